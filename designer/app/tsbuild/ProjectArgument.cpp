/*
 * Makes the argument absolute against the current folder, then reads it with a console message
 * service made for this call.
 */
#include "ProjectArgument.h"

#include "ConsoleMessageService.h"
#include "Project.h"
#include "ProjectFile.h"

#include <QFileInfo>

namespace tessaly {

std::unique_ptr<Project> readProjectArgument(const QString& argument)
{
    ConsoleMessageService console;
    return readNamedProject(QFileInfo(argument).absoluteFilePath(), console);
}

} // namespace tessaly
