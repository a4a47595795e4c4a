#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QWidget;

namespace tessaly {

// Keyboard shortcuts that belong to one window: they act while the focus is anywhere in that
// window, also in a text box that would otherwise use the same keys itself (a line edit's
// select-all on Ctrl+A, its own undo on Ctrl+Z), and never in another window.
//
// A text box claims such keys by accepting Qt's ShortcutOverride event; for the keys of the actions
// added here, the claim is turned down, so the window's shortcut map gets them. Lives as a child
// of the window.
class WindowShortcuts : public QObject {
    Q_OBJECT
public:
    explicit WindowShortcuts(QWidget& window);

    // Gives `action` the window's scope (Qt::WindowShortcut), adds it to the window so that it acts
    // while its menu is closed, and lets its shortcuts win over the window's text boxes. The action's
    // shortcuts may change later; a disabled action leaves its keys to the text boxes.
    void add(QAction* action);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool claimedByAnAction(const QKeySequence& keys) const;

    QWidget& m_window;
    QList<QPointer<QAction>> m_actions;
};

} // namespace tessaly
