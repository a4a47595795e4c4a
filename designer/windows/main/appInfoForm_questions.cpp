#include "main/appInfoForm.h"

#include "DialogRunner.h"
#include "main/questions/GridEditTrigger.h"
#include "main/questions/QuestionGrid.h"
#include "main/questions/QuestionListCommands.h"
#include "widgets/Twips.h"
#include "clsDataSource.h"
#include "editors/frmWizard.h"
#include "editors/propertyForm.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

// Step 2: the grid bound to the store, and the list commands on it.

namespace tessaly {

void appInfoForm::bindGrid()
{
    if (!m_grid) {
        m_grid = new QuestionGrid(*DataGrid1);
        connect(m_grid, &QuestionGrid::rowColChanged, this,
            [this](bool userMovedRow) { m_listCommands->gridRowColChange(userMovedRow); });
        // A double-click on a row, or Enter in the grid, edits that row's question.
        auto* editTrigger = new GridEditTrigger(*DataGrid1);
        connect(editTrigger, &GridEditTrigger::editRequested, this, [this](int row) {
            runCommand([this, row] {
                const QModelIndex current = DataGrid1->currentIndex();
                if (row >= 0 && row != current.row())
                    DataGrid1->setCurrentIndex(DataGrid1->model()->index(row, std::max(0, current.column())));
                cmdView_Click();
            });
        });
    }
    m_grid->bind(m_project.store());
}

// The columns are shared out once, at the grid's design size; a wider window gives its gain to the
// Question column alone.
void appInfoForm::applyGridColumns()
{
    tessaly::applyGridColumns(*DataGrid1, gridColumnsWidth(*DataGrid1, DataGrid1->width()));
}

void appInfoForm::clearGrid()
{
    m_grid->clearGrid(m_project.store());
}

void appInfoForm::cmdAdd_Click()
{
    m_listCommands->addQuestion([this] {
        frmWizard wizard(
            m_project.store(), m_state, m_platform, helpOpener(), [this] { RefreshPreview(); }, this);
        // One step per stored question: a wizard that stores three questions gives three steps.
        const std::function<void()> recordStored = changeRecorder(QStringLiteral("Add Question"));
        connect(&wizard, &frmWizard::questionStored, this, recordStored);
        m_dialogs.exec(wizard);
    });
}

void appInfoForm::cmdView_Click()
{
    m_listCommands->editQuestion([this] {
        recordProjectChange(QStringLiteral("Edit Question"), [this] {
            propertyForm properties(m_project.store(), m_state, m_platform, helpOpener(), this);
            m_dialogs.exec(properties);
        });
    });
}

void appInfoForm::cmdDel_Click()
{
    recordProjectChange(QStringLiteral("Delete Question"), [this] { m_listCommands->deleteQuestion(); });
}

void appInfoForm::cmdDuplic_Click()
{
    recordProjectChange(QStringLiteral("Duplicate Question"), [this] { m_listCommands->duplicateQuestion(); });
}

void appInfoForm::cmdUp_Click()
{
    recordProjectChange(QStringLiteral("Move Question Up"), [this] { m_listCommands->moveQuestionUp(); });
}

void appInfoForm::cmdDown_Click()
{
    recordProjectChange(QStringLiteral("Move Question Down"), [this] { m_listCommands->moveQuestionDown(); });
}

} // namespace tessaly
