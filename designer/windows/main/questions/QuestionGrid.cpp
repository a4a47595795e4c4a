#include "main/questions/QuestionGrid.h"

#include "main/questions/QuestionGridModel.h"
#include "widgets/Twips.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>
#include <array>
#include <cmath>

namespace tessaly {

namespace {

constexpr int idColumn = clsDataSource::Id;
constexpr int typeColumn = clsDataSource::Type;
constexpr std::array<int, 5> designWidthsTwips{500, 1500, 2500, 1500, 1500};

// The width a cell needs to show `text` whole: the text, the item's margins and the grid line.
int cellWidthFor(const QTableView& grid, const QString& text)
{
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    return grid.fontMetrics().horizontalAdvance(text) + 2 * margin + (grid.showGrid() ? 1 : 0);
}

// What a column must show whole: its heading, and in the Type column every answer type's name.
int contentWidth(const QTableView& grid, int column)
{
    int width = grid.horizontalHeader()->sectionSizeHint(column);
    if (column == typeColumn) {
        for (const QString& name : questionTypeNames())
            width = std::max(width, cellWidthFor(grid, name));
    }
    return width;
}

} // namespace

// The design widths share the grid in the proportions 500 : 1500 : 2500 : 1500 : 1500. A column
// that then cannot show its heading (or, for Type, every answer type's name) whole gets what it
// needs, and the columns that have room give it up in proportion, so that the Question column stays
// the widest wherever the font allows.
int gridColumnsWidth(const QTableView& grid, int gridWidth)
{
    return gridWidth - 2 * grid.frameWidth() - grid.verticalScrollBar()->sizeHint().width();
}

void applyQuestionColumnWidth(QTableView& grid, int gridWidth)
{
    constexpr int questionColumn = 2;
    int others = 0;
    for (int column : {0, 1, 3, 4})
        others += grid.columnWidth(column);
    const int inside = gridColumnsWidth(grid, gridWidth);
    const int heading = grid.horizontalHeader()->sectionSizeHint(questionColumn);
    grid.setColumnWidth(questionColumn, std::max(inside - others, heading));
}

void applyGridColumns(QTableView& grid, int availableWidth)
{
    constexpr int count = int(designWidthsTwips.size());
    std::array<double, count> widths{};
    std::array<bool, count> atNeed{};
    bool raised = true;
    while (raised) {
        raised = false;
        double shared = availableWidth;
        double designShare = 0;
        for (int column = 0; column < count; ++column) {
            if (atNeed[column])
                shared -= widths[column];
            else
                designShare += designWidthsTwips[column];
        }
        for (int column = 0; column < count; ++column) {
            if (atNeed[column])
                continue;
            widths[column] = designShare > 0 ? std::max(0.0, shared) * designWidthsTwips[column] / designShare : 0;
            const int need = contentWidth(grid, column);
            if (widths[column] < need) {
                widths[column] = need;
                atNeed[column] = true;
                raised = true;
            }
        }
    }
    for (int column = 0; column < count; ++column)
        grid.setColumnWidth(column, static_cast<int>(std::ceil(widths[column])));
    grid.setColumnHidden(idColumn, true);
}

QuestionGrid::QuestionGrid(QTableView& grid, QObject* parent)
    : QObject(parent ? parent : &grid), m_grid(grid), m_viewport(grid.viewport())
{
    // One current question at a time, shown as a whole row.
    m_grid.setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid is one stop in the window's tab order: Tab and Shift+Tab leave it.
    m_grid.setTabKeyNavigation(false);
    m_viewport->installEventFilter(this);
}

QuestionGrid::~QuestionGrid()
{
    if (m_viewport)
        m_viewport->removeEventFilter(this);
}

void QuestionGrid::bind(clsDataSource& store)
{
    unbind();
    RecordTable& table = store.GetDataMember(QString());

    // The grid must know that rows are changing before the model tells the grid's selection.
    connect(&table, &RecordTable::aboutToAppend, this, [this] { ++m_tableChanging; });
    connect(&table, &RecordTable::aboutToRemove, this, [this] { ++m_tableChanging; });
    connect(&table, &RecordTable::aboutToReset, this, [this] { ++m_tableChanging; });

    m_model = new QuestionGridModel(table, this);

    // ...and hears that they have changed only after the model and the grid have.
    connect(&table, &RecordTable::appended, this, &QuestionGrid::endTableChange);
    connect(&table, &RecordTable::removed, this, &QuestionGrid::endTableChange);
    connect(&table, &RecordTable::reset, this, &QuestionGrid::endTableChange);
    connect(&table, &RecordTable::cursorMoved, this, &QuestionGrid::followCursor);

    QItemSelectionModel* oldSelection = m_grid.selectionModel();
    m_grid.setModel(m_model);
    delete oldSelection;
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this, &QuestionGrid::currentCellChanged);
    connect(
        m_grid.selectionModel(), &QItemSelectionModel::selectionChanged, this, &QuestionGrid::keepCurrentRowSelected);

    followCursor(table.cursorRow());
}

void QuestionGrid::unbind()
{
    if (!m_model)
        return;
    if (RecordTable* table = m_model->table())
        disconnect(table, nullptr, this, nullptr);
    QItemSelectionModel* oldSelection = m_grid.selectionModel();
    m_grid.setModel(nullptr);
    delete oldSelection;
    delete m_model;
    m_tableChanging = 0;
}

void QuestionGrid::clearGrid(clsDataSource& store)
{
    std::array<int, designWidthsTwips.size()> widths{};
    for (int column = 0; column < int(widths.size()); ++column)
        widths[column] = m_grid.columnWidth(column);

    unbind();
    const qint32 nextId = store.maxId();
    store.Clear();
    store.ChildRecordset().clearFilter();
    store.ClearChild();
    store.maxId() = nextId;
    bind(store);

    for (int column = 0; column < int(widths.size()); ++column)
        m_grid.setColumnWidth(column, widths[column]);
    m_grid.setColumnHidden(idColumn, true);
}

void QuestionGrid::showCursor(int row)
{
    QItemSelectionModel* selection = m_grid.selectionModel();
    if (!m_model || !selection)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        selection->clearCurrentIndex();
        selection->clearSelection();
        return;
    }
    int column = selection->currentIndex().column();
    if (column < 0 || m_grid.isColumnHidden(column))
        column = 0;
    selection->setCurrentIndex(
        m_model->index(row, column), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void QuestionGrid::followCursor(int row)
{
    if (m_tableChanging > 0 || m_followingCursor)
        return;
    m_followingCursor = true;
    showCursor(row);
    m_followingCursor = false;
}

void QuestionGrid::endTableChange()
{
    // The grid has placed its current cell by itself; put it back on the cursor quietly.
    if (m_model && m_model->table())
        showCursor(m_model->table()->cursorRow());
    m_tableChanging = std::max(0, m_tableChanging - 1);
}

// A click below the rows or a Ctrl+click would leave the current question unmarked.
void QuestionGrid::keepCurrentRowSelected()
{
    QItemSelectionModel* selection = m_grid.selectionModel();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && !selection->isRowSelected(current.row(), {}))
        selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Every move of the current cell that the grid does not make itself, to follow the cursor or while
// the table changes, is the view answering the user.
void QuestionGrid::currentCellChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (m_tableChanging > 0)
        return;
    const bool byUser = !m_followingCursor;
    const int row = current.row();
    RecordTable* table = m_model ? m_model->table() : nullptr;
    if (byUser && table && row >= 0 && row != table->cursorRow()) {
        m_followingCursor = true;
        table->setCursorRow(row);
        m_followingCursor = false;
    }
    emit rowColChanged(byUser && row >= 0 && row != previous.row());
}

bool QuestionGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Dragging with the button held would move the current row on: a click moves it once, at the press.
    if (event->type() == QEvent::MouseMove && watched == m_viewport
        && (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton))
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
