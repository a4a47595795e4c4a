#pragma once

#include "main/state/ChangePlace.h"

#include <QObject>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QToolButton;
class QUndoStack;
class QWidget;

namespace tessaly {

class HeaderFields;
class MessageService;
class WindowShortcuts;
struct DesignerState;

// Undo and Redo: one history of the whole project, shown in the Edit menu and on two toolbar
// buttons. Each change of the project is one step; typing in a header box merges into one step per
// box. The history's clean point is the saved file, and the document's `projectDirty` follows it.
class ProjectHistory : public QObject {
    Q_OBJECT
public:
    // How the history reads the project and puts an earlier state of it back, showing the user
    // where the step that was undone or redone had acted.
    struct Project {
        std::function<ProjectState()> capture;
        std::function<void(const ProjectState&, const ChangeSight&)> restore;
    };

    // `stack` is the document's own history, whose clean point says whether the project is saved.
    ProjectHistory(const DesignerState& state, QUndoStack& stack, Project project, HeaderFields& fields,
        MessageService& messages, QObject* parent);

    // The Edit menu before `before` in the window's menu bar, its Undo and Redo, and their buttons
    // on `toolbar`; the keys act anywhere in the window, the header boxes included.
    void buildControls(QMainWindow& window, QMenu* before, QWidget* toolbar, WindowShortcuts& keys);
    QMenu* editMenu() const { return m_menu; }
    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }
    QToolButton* undoButton() const { return m_undoButton; }
    QToolButton* redoButton() const { return m_redoButton; }

    QUndoStack& stack() { return *m_stack; }

    // Runs `change` and records what it changed as one step named `actionText` (for example
    // "Delete Question"); nothing is recorded when nothing changed. Typing inside belongs to the step.
    void record(const QString& actionText, const std::function<void()>& change);
    // A recorder for a dialog that makes several changes: each call records one step of what
    // changed since the previous call (the first: since the recorder was asked for).
    std::function<void()> recorder(const QString& actionText);

    // A new project: the history starts again from what the window shows now.
    void restart();
    // No point of this history is the file on disk (a restored recovery copy).
    void markUnsaved();

signals:
    // The project moved away from or back to the saved file, or took one more step.
    void changed();

private:
    void push(const QString& actionText, const ProjectState& before, const ProjectState& after, int mergeId = -1);
    void boxEdited(int box);
    void restore(const ProjectState& state, const ChangeSight& sight);
    void follow();

    const DesignerState& m_state;
    Project m_project;
    HeaderFields& m_fields;
    MessageService& m_messages;
    QUndoStack* m_stack;
    QMenu* m_menu = nullptr;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
    QToolButton* m_undoButton = nullptr;
    QToolButton* m_redoButton = nullptr;
    ProjectHeader m_recordedHeader; // the boxes as the history last saw them
    int m_recordingDepth = 0;
    bool m_restoring = false;
};

} // namespace tessaly
