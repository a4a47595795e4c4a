#pragma once

#include <QString>

namespace tessaly {

class clsDataSource;
struct DesignerState;
struct ProjectHeader;

// Reads the project named on tsbuild's command line into `header`, `store` and `state`, its path
// made absolute against the current folder. A file that cannot be read or is not a project is named
// with the reason on standard error, then the reader's own message follows. Answers whether it is a
// valid project.
bool readProjectArgument(const QString& argument, ProjectHeader& header, clsDataSource& store, DesignerState& state);

} // namespace tessaly
