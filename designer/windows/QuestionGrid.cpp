#include "QuestionGrid.h"

#include "QuestionGridModel.h"
#include "clsDataSource.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTableView>
#include <array>

namespace tessaly {

namespace {

constexpr int idColumn = clsDataSource::Id;
constexpr std::array<int, 5> designWidthsTwips{500, 1500, 2500, 1500, 1500};

int twipsToPixels(int twips)
{
    return qRound(twips / 15.0);
}

} // namespace

void applyGridColumns(QTableView& grid)
{
    for (int column = 0; column < int(designWidthsTwips.size()); ++column)
        grid.setColumnWidth(column, twipsToPixels(designWidthsTwips[column]));
    grid.setColumnHidden(idColumn, true);
}

QuestionGrid::QuestionGrid(QTableView& grid, QObject* parent)
    : QObject(parent ? parent : &grid), m_grid(grid)
{
    // One current question at a time, shown as a whole row.
    m_grid.setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid.installEventFilter(this);
    m_grid.viewport()->installEventFilter(this);
    m_filteredGrid = &m_grid;
    m_filteredViewport = m_grid.viewport();
}

QuestionGrid::~QuestionGrid()
{
    if (m_filteredViewport)
        m_filteredViewport->removeEventFilter(this);
    if (m_filteredGrid)
        m_filteredGrid->removeEventFilter(this);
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
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { currentCellChanged(current.row()); });

    showCursor(table.cursorRow());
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

void QuestionGrid::clearGrid(std::unique_ptr<clsDataSource>& store, DesignerState& state)
{
    std::array<int, designWidthsTwips.size()> widths{};
    for (int column = 0; column < int(widths.size()); ++column)
        widths[column] = m_grid.columnWidth(column);

    unbind();
    store = std::make_unique<clsDataSource>(state);
    bind(*store);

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
    selection->setCurrentIndex(m_model->index(row, column),
                               QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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

void QuestionGrid::currentCellChanged(int row)
{
    if (m_tableChanging > 0)
        return;
    RecordTable* table = m_model ? m_model->table() : nullptr;
    if (!m_followingCursor && table && row >= 0 && row != table->cursorRow()) {
        m_followingCursor = true;
        table->setCursorRow(row);
        m_followingCursor = false;
    }
    emit rowColChanged();
}

bool QuestionGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_grid && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            emit keyReleased(key->key());
    } else if (watched == m_grid.viewport() && event->type() == QEvent::MouseButtonPress) {
        // The click comes out before the grid moves its current row, so that the row change the
        // click causes is the one that consumes it; a later row change made by a command is not.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            emit clicked();
    } else if (watched == m_grid.viewport() && event->type() == QEvent::MouseMove) {
        // Dragging with the button held would move the current row after the click has been
        // used up, leaving the preview on the row pressed: a click moves the row once, at the press.
        if (static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
