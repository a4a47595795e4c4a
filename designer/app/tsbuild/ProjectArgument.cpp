#include "ProjectArgument.h"

#include "ConsoleMessageService.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "clsDataSource.h"

#include <QFileInfo>

namespace tessaly {

bool readProjectArgument(const QString& argument, ProjectHeader& header, clsDataSource& store, DesignerState& state)
{
    state.projectPath = QFileInfo(argument).absoluteFilePath();
    store.GetDataMember(QString());
    ConsoleMessageService console;
    return readNamedProject(header, store, state, console);
}

} // namespace tessaly
