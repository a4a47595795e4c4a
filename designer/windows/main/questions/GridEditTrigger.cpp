/*
 * Turns a double-click on a valid cell, or an unrepeated Enter pressed while the grid has focus,
 * into editRequested with a row number. The filter watches the grid's own key events and swallows
 * the Enter it acts on, so the grid never sees it.
 */
#include "main/questions/GridEditTrigger.h"

#include <QKeyEvent>
#include <QTableView>

namespace tessaly {

GridEditTrigger::GridEditTrigger(QTableView& grid) : QObject(&grid), m_grid(grid)
{
    connect(&grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit editRequested(index.row());
    });
    grid.installEventFilter(this);
}

bool GridEditTrigger::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // The keypad's Enter carries the keypad modifier, so it is masked off; Shift+Enter or
        // Ctrl+Enter pass on to the grid untouched.
        if (enter && !key->isAutoRepeat() && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            const QModelIndex current = m_grid.currentIndex();
            emit editRequested(current.isValid() ? current.row() : -1);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tessaly
