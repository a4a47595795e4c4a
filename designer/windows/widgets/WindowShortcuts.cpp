#include "WindowShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tessaly {

WindowShortcuts::WindowShortcuts(QWidget& window) : QObject(&window), m_window(window)
{
    // ShortcutOverride goes to the focus widget; only the application sees it before the text box.
    qApp->installEventFilter(this);
}

void WindowShortcuts::add(QAction* action)
{
    action->setShortcutContext(Qt::WindowShortcut);
    if (!m_window.actions().contains(action))
        m_window.addAction(action);
    m_actions.append(action);
}

bool WindowShortcuts::claimedByAnAction(const QKeySequence& keys) const
{
    for (const QPointer<QAction>& action : m_actions) {
        if (action && action->isEnabled() && action->shortcuts().contains(keys))
            return true;
    }
    return false;
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &m_window)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (!claimedByAnAction(QKeySequence(key->keyCombination())))
        return false;
    // Not accepted: no widget overrides the shortcut, so the window's action gets the key.
    event->ignore();
    return true;
}

} // namespace tessaly
