#include "ProjectArgument.h"

#include "ConsoleMessageService.h"
#include "ProjectFile.h"

#include <QFileInfo>

namespace tessaly {

std::unique_ptr<ProjectArgument> readProjectArgument(const QString& argument)
{
    auto project = std::make_unique<ProjectArgument>();
    project->state.projectPath = QFileInfo(argument).absoluteFilePath();
    project->store.GetDataMember(QString());
    ConsoleMessageService console;
    if (!readNamedProject(project->header, project->store, project->state, console))
        return nullptr;
    return project;
}

} // namespace tessaly
