#pragma once

#include <QString>
#include <memory>

namespace tessaly {

class Project;

// Reads the project named on tsbuild's command line, its path made absolute against the current
// folder. A file that cannot be read or is not a project is named with the reason on standard error,
// then the reader's own message follows, and nothing is answered.
std::unique_ptr<Project> readProjectArgument(const QString& argument);

} // namespace tessaly
