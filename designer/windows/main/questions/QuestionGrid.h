#pragma once

#include "main/questions/QuestionGridModel.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QTableView;
class QWidget;

namespace tessaly {

class clsDataSource;

// Gives the grid's five visible columns their widths within `availableWidth` pixels: the design's
// proportions (500, 1500, 2500, 1500, 1500 twips), each column at least as wide as its heading and
// the Type column as the answer-type names; `Id` hidden.
void applyGridColumns(QTableView& grid, int availableWidth);

// What the visible columns share of a grid `gridWidth` pixels wide: all but its frame and the room
// of the vertical scroll bar, so that the columns never need a horizontal one.
int gridColumnsWidth(const QTableView& grid, int gridWidth);

// The Question column takes what a grid `gridWidth` pixels wide has left after the other visible
// columns, and never less than its heading.
void applyQuestionColumnWidth(QTableView& grid, int gridWidth);

// Binds the question grid `DataGrid1` to a question store. While bound, the grid's current row and
// the question table's cursor are one: moving either moves the other. A cursor before the first or
// after the last question leaves the grid without a current cell.
//
// `rowColChanged` comes out whenever the current cell moves. It tells the moves the user makes in
// the grid (a click with any button, a key, type-to-search, tabbing into a grid without a current
// row) from the grid following the store's cursor, which the commands move.
class QuestionGrid : public QObject {
    Q_OBJECT
public:
    // Lives as a child of `grid` unless given another parent. Its owner destroys it before the grid:
    // the grid's viewport is destroyed among the grid's children, after the grid's own destructors,
    // and its last events must not reach a filter that looks at the half-destroyed grid.
    explicit QuestionGrid(QTableView& grid, QObject* parent = nullptr);
    ~QuestionGrid() override;

    QTableView& view() const { return m_grid; }
    QuestionGridModel* model() const { return m_model; }

    // Asks the store for its data member (which creates its tables) and shows its questions.
    void bind(clsDataSource& store);
    void unbind();

    // Empties `store` and binds the grid to it again, keeping the widths of the five visible columns
    // and hiding `Id`. The Id counter goes on, so that no Id is handed out twice.
    void clearGrid(clsDataSource& store);

signals:
    // `userMovedRow`: the user has moved the grid to another row (not just another column).
    void rowColChanged(bool userMovedRow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followCursor(int row);
    void currentCellChanged(const QModelIndex& current, const QModelIndex& previous);
    void showCursor(int row);
    void keepCurrentRowSelected();
    void endTableChange();

    QTableView& m_grid;
    // Kept apart from the view, so that the filter never has to ask a view that is being destroyed.
    QPointer<QWidget> m_viewport;
    QPointer<QuestionGridModel> m_model;
    // While the table adds, removes or resets rows the grid moves its current cell on its own;
    // those moves are not the user's and must neither move the cursor nor count as row changes.
    int m_tableChanging = 0;
    // Set while the grid is being moved to the cursor, so the move does not travel back.
    bool m_followingCursor = false;
};

} // namespace tessaly
