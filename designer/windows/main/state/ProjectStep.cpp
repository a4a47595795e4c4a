/*
 * Each step holds two whole project states and shows one of them through the restore callback.
 * Undo always puts back the before state. Redo skips its first call, because the change is already
 * made. Merging takes on the newer step's after state.
 */
#include "main/state/ProjectStep.h"

namespace tessaly {

ProjectStep::ProjectStep(
    const QString& text, ProjectState before, ProjectState after, ChangePlace place, int mergeId, Restore restore)
    : m_before(std::move(before))
    , m_after(std::move(after))
    , m_place(place)
    , m_mergeId(mergeId)
    , m_restore(std::move(restore))
{
    setText(text);
}

void ProjectStep::undo()
{
    m_restore(m_before, m_place.sightBefore());
    m_done = false;
}

void ProjectStep::redo()
{
    if (!m_done)
        m_restore(m_after, m_place.sightAfter());
    m_done = true;
}

bool ProjectStep::mergeWith(const QUndoCommand* other)
{
    if (other->id() != id() || m_mergeId == -1)
        return false;
    // Taking the other step's after state makes this step cover both edits, while keeping its own
    // before state.
    m_after = static_cast<const ProjectStep*>(other)->m_after;
    // Typing that ends where it began is no step at all.
    setObsolete(m_before.sameProject(m_after));
    return true;
}

} // namespace tessaly
