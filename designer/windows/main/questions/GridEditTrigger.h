#pragma once

#include <QObject>

class QTableView;

namespace tessaly {

// A double-click on a row of the question grid, or Enter while the grid has the focus, asks for
// that row's question to be edited, as users expect of a list.
class GridEditTrigger : public QObject {
    Q_OBJECT
public:
    // Lives as a child of `grid`.
    explicit GridEditTrigger(QTableView& grid);

signals:
    // `row` is the row double-clicked, or the grid's current row for Enter (-1 when it has none).
    void editRequested(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& m_grid;
};

} // namespace tessaly
