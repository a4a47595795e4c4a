#include "appInfoForm.h"

#include "QuestionGrid.h"
#include "QuestionListCommands.h"
#include "appInfoForm_geometry.h"
#include "clsDataSource.h"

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
    }
    m_grid->bind(*m_questionStore);
}

void appInfoForm::applyGridColumns()
{
    tessaly::applyGridColumns(*DataGrid1);
}

// The question column takes what the grid has left after the other visible columns, leaving room
// for the vertical scroll bar, so that the columns never need a horizontal one.
void appInfoForm::applyQuestionColumnWidth(int gridWidthTwips)
{
    int others = 0;
    for (int column : {0, 1, 3, 4})
        others += DataGrid1->columnWidth(column);
    const int inside = twipsToPixels(gridWidthTwips) - 2 * DataGrid1->frameWidth()
                       - DataGrid1->verticalScrollBar()->sizeHint().width();
    const int heading = DataGrid1->horizontalHeader()->sectionSizeHint(questionColumn);
    DataGrid1->setColumnWidth(questionColumn, std::max(inside - others, heading));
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
    m_listCommands->deleteQuestion();
}

void appInfoForm::cmdDuplic_Click()
{
    m_listCommands->duplicateQuestion();
}

void appInfoForm::cmdUp_Click()
{
    m_listCommands->moveQuestionUp();
}

void appInfoForm::cmdDown_Click()
{
    m_listCommands->moveQuestionDown();
}

} // namespace tessaly
