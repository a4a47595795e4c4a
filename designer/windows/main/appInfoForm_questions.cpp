#include "appInfoForm.h"

#include "DialogRunner.h"
#include "GridEditTrigger.h"
#include "QuestionGrid.h"
#include "QuestionListCommands.h"
#include "Twips.h"
#include "clsDataSource.h"
#include "frmWizard.h"
#include "propertyForm.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

// Step 2: the grid bound to the store, and the list commands on it.

namespace tessaly {

namespace {

constexpr int questionColumn = 2;

} // namespace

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
    m_grid->bind(*m_questionStore);
}

namespace {

// What the visible columns share of a grid `gridWidth` pixels wide: all but its frame and the room
// of the vertical scroll bar, so that the columns never need a horizontal one.
int columnsWidth(const QTableView& grid, int gridWidth)
{
    return gridWidth - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width();
}

} // namespace

// The columns are shared out once, at the grid's design size; a wider window gives its gain to the
// Question column alone.
void appInfoForm::applyGridColumns()
{
    tessaly::applyGridColumns(*DataGrid1, columnsWidth(*DataGrid1, DataGrid1->width()));
}

// The question column takes what the grid has left after the other visible columns.
void appInfoForm::applyQuestionColumnWidth(int gridWidthTwips)
{
    int others = 0;
    for (int column : {0, 1, 3, 4})
        others += DataGrid1->columnWidth(column);
    const int inside = columnsWidth(*DataGrid1, twipsToPixels(gridWidthTwips));
    const int heading = DataGrid1->horizontalHeader()->sectionSizeHint(questionColumn);
    DataGrid1->setColumnWidth(questionColumn, std::max(inside - others, heading));
}

void appInfoForm::clearGrid()
{
    m_grid->clearGrid(m_questionStore, m_state);
}

void appInfoForm::cmdAdd_Click()
{
    m_listCommands->addQuestion([this] {
        frmWizard wizard(*m_questionStore, m_state, m_platform, helpOpener(), [this] { RefreshPreview(); }, this);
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
            propertyForm properties(*m_questionStore, m_state, m_platform, helpOpener(), this);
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
