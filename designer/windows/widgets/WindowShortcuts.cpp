#include "widgets/WindowShortcuts.h"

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

void WindowShortcuts::add(QAction* action, WhenDisabled rule, QKeySequence::StandardKey alsoKeeps)
{
    action->setShortcutContext(Qt::WindowShortcut);
    if (!m_window.actions().contains(action))
        m_window.addAction(action);
    m_entries.append({action, rule, alsoKeeps});
}

// An enabled action's key goes to the window's shortcut; a disabled one's is kept from the boxes
// only where the action's rule says so.
WindowShortcuts::Claim WindowShortcuts::claim(const QKeyEvent& key) const
{
    const QKeySequence pressed(key.keyCombination());
    Claim found = Claim::None;
    for (const Entry& entry : m_entries) {
        if (!entry.action)
            continue;
        const bool own = entry.action->shortcuts().contains(pressed);
        if (own && entry.action->isEnabled())
            return Claim::Shortcut;
        if (entry.rule == WhenDisabled::KeepFromBoxes
            && (own || (entry.alsoKeeps != QKeySequence::UnknownKey && key.matches(entry.alsoKeeps))))
            found = Claim::Kept;
    }
    return found;
}

bool WindowShortcuts::eventFilter(QObject* watched, QEvent* event)
{
    const bool override = event->type() == QEvent::ShortcutOverride;
    if ((!override && event->type() != QEvent::KeyPress) || !watched->isWidgetType())
        return false;
    if (static_cast<QWidget*>(watched)->window() != &m_window)
        return false;
    const Claim claimed = claim(*static_cast<QKeyEvent*>(event));
    if (claimed == Claim::None || (claimed == Claim::Shortcut && !override))
        return false;
    // Not accepted: no widget overrides the shortcut, so the window's action gets the key; a key
    // kept from the boxes is dropped when it comes back as a key press.
    if (override)
        event->ignore();
    return true;
}

} // namespace tessaly
