#pragma once

#include "main/state/ChangePlace.h"

#include <QUndoCommand>
#include <functional>

namespace tessaly {

// One undoable step: the project before and after one change, and where the change was made. Undo
// and Redo put one of the two back through `restore`, with what to bring into sight there; neither
// runs the command or dialog that made the change again.
class ProjectStep : public QUndoCommand {
public:
    using Restore = std::function<void(const ProjectState&, const ChangeSight&)>;

    // `mergeId` -1 keeps the step apart; steps of one id that follow each other become one.
    ProjectStep(
        const QString& text, ProjectState before, ProjectState after, ChangePlace place, int mergeId, Restore restore);

    void undo() override;
    void redo() override;
    int id() const override { return m_mergeId; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    ProjectState m_before;
    ProjectState m_after;
    ChangePlace m_place;
    int m_mergeId;
    Restore m_restore;
    bool m_done = true; // pushed after the change was made, so the first redo has nothing to do
};

} // namespace tessaly
