#pragma once

#include "DesignerState.h"
#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QString>

#include <memory>

namespace tessaly {

// The project named on tsbuild's command line, as every command reads it.
struct ProjectArgument {
    DesignerState state;
    clsDataSource store{state};
    ProjectHeader header;
    // Absolute: the commands may work in another folder.
    const QString& path() const { return state.projectPath; }
};

// Reads the project named on tsbuild's command line, its path made absolute against the current
// folder. A file that cannot be read or is not a project is named with the reason on standard error,
// then the reader's own message follows, and the answer is empty.
std::unique_ptr<ProjectArgument> readProjectArgument(const QString& argument);

} // namespace tessaly
