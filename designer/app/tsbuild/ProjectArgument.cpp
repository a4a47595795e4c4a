#include "ProjectArgument.h"

#include "ConsoleMessageService.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "clsDataSource.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace tessaly {

bool readProjectArgument(const QString& argument, ProjectHeader& header, clsDataSource& store, DesignerState& state)
{
    state.projectPath = QFileInfo(argument).absoluteFilePath();
    store.GetDataMember(QString());
    QString problem;
    const std::optional<QByteArray> bytes = readProjectFileBytes(state.projectPath, &problem);
    if (!bytes)
        QTextStream(stderr) << QDir::toNativeSeparators(state.projectPath) << ": " << problem << '\n';
    ConsoleMessageService console;
    return readProjectBytes(bytes.value_or(QByteArray()), header, store, state, console);
}

} // namespace tessaly
