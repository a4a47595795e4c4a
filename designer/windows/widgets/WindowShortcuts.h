#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>

class QAction;
class QKeyEvent;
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
    // What the keys of a disabled action do in the window's text boxes.
    enum class WhenDisabled {
        LeaveToBoxes,  // the box uses them as its own (File: Ctrl+A selects all while Save As is off)
        KeepFromBoxes, // nothing happens (Undo and Redo: a box must not undo on its own)
    };

    explicit WindowShortcuts(QWidget& window);

    // Gives `action` the window's scope (Qt::WindowShortcut), adds it to the window so that it acts
    // while its menu is closed, and lets its shortcuts win over the window's text boxes. The action's
    // shortcuts may change later. `alsoKeeps` names further keys that, with KeepFromBoxes, never
    // reach a box either (the platform's own Undo keys, say).
    void add(QAction* action, WhenDisabled rule = WhenDisabled::LeaveToBoxes,
        QKeySequence::StandardKey alsoKeeps = QKeySequence::UnknownKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry {
        QPointer<QAction> action;
        WhenDisabled rule;
        QKeySequence::StandardKey alsoKeeps;
    };
    enum class Claim { None, Shortcut, Kept };
    Claim claim(const QKeyEvent& key) const;

    QWidget& m_window;
    QList<Entry> m_entries;
};

} // namespace tessaly
