#pragma once

#include "QuestionGridModel.h"

#include <QObject>
#include <QPointer>
#include <memory>

class QTableView;

namespace tessaly {

class clsDataSource;
struct DesignerState;

// The grid's design column widths (500, 1500, 2500, 1500, 1500 twips) with the `Id` column hidden.
void applyGridColumns(QTableView& grid);

// Binds the question grid `DataGrid1` to a question store. While bound, the grid's current row and
// the question table's cursor are one: moving either moves the other. A cursor before the first or
// after the last question leaves the grid without a current cell.
//
// The grid's events come out as signals for the window's handlers: `clicked` for a mouse click
// anywhere in the grid (before the row it lands on becomes current), `keyReleased` with the Qt key code, and `rowColChanged` whenever the
// current cell moves, whether the user or a command moved it.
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

    // Replaces `store` by a fresh, empty one bound to the grid, keeping the widths of the five
    // visible columns and hiding `Id`.
    void clearGrid(std::unique_ptr<clsDataSource>& store, DesignerState& state);

signals:
    void clicked();
    void keyReleased(int key);
    void rowColChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followCursor(int row);
    void currentCellChanged(int row);
    void showCursor(int row);
    void endTableChange();

    QTableView& m_grid;
    // What the filters were installed on, to take them off again whichever goes first.
    QPointer<QObject> m_filteredGrid;
    QPointer<QObject> m_filteredViewport;
    QPointer<QuestionGridModel> m_model;
    // While the table adds, removes or resets rows the grid moves its current cell on its own;
    // those moves are not the user's and must neither move the cursor nor count as row changes.
    int m_tableChanging = 0;
    // Set while the grid is being moved to the cursor, so the move does not travel back.
    bool m_followingCursor = false;
};

} // namespace tessaly
