#pragma once

#include "ProjectHeader.h"
#include "clsDataSource.h"

namespace tessaly {

// The whole project at one moment: the store with the Id counter and title history, and the four
// header boxes. `currentRow` is the grid's current row then, so that going back to this state
// also goes back to the question the change was made on.
struct ProjectState {
    clsDataSource::Snapshot store;
    ProjectHeader header;
    int currentRow = -1;

    // The same project, wherever the grid stands.
    bool sameProject(const ProjectState& other) const { return store == other.store && header == other.header; }
};

} // namespace tessaly
