#include "appInfoForm.h"

#include "QuestionGrid.h"
#include "QuestionListCommands.h"
#include "appInfoForm_geometry.h"
#include "clsDataSource.h"

#include <QTableView>

// Step 2: the grid bound to the store, and the list commands on it.

namespace tessaly {

namespace {

constexpr int questionColumn = 2;

} // namespace

void appInfoForm::bindGrid()
{
    if (!m_grid) {
        m_grid = new QuestionGrid(*DataGrid1);
        connect(m_grid, &QuestionGrid::clicked, this, [this] { m_listCommands->gridClick(); });
        connect(m_grid, &QuestionGrid::keyReleased, this, [this](int key) { m_listCommands->gridKeyUp(key); });
        connect(m_grid, &QuestionGrid::rowColChanged, this, [this] { m_listCommands->gridRowColChange(); });
    }
    m_grid->bind(*m_questionStore);
}

void appInfoForm::applyGridColumns()
{
    tessaly::applyGridColumns(*DataGrid1);
}

// The question column takes what the grid has left after the other visible columns.
void appInfoForm::applyQuestionColumnWidth(int gridWidthTwips)
{
    int others = 0;
    for (int column : {0, 1, 3, 4})
        others += pixelsToTwips(DataGrid1->columnWidth(column));
    DataGrid1->setColumnWidth(questionColumn, twipsToPixels(gridWidthTwips - others - 315));
}

void appInfoForm::clearGrid()
{
    m_grid->clearGrid(m_questionStore, m_state);
}

void appInfoForm::cmdAdd_Click()
{
    // The question wizard comes later; the limit already holds.
    m_listCommands->addQuestion({});
}

void appInfoForm::cmdView_Click()
{
    // The properties dialog comes later; the selection guard already holds.
    m_listCommands->editQuestion({});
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
