/*
 * Guards the folders Qt derives from the environment: a temporary folder that exists, and XDG
 * variables cleared when relative.
 */
#include "UserFolders.h"

#include <QDir>
#include <QFileInfo>

namespace tessaly {

QString temporaryFolder()
{
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty() && QFileInfo(temp).isDir())
        return temp;
    return QStringLiteral("/tmp");
}

void ignoreRelativeXdgFolders()
{
    for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        const QString value = qEnvironmentVariable(name);
        if (!value.isEmpty() && QDir::isRelativePath(value))
            qunsetenv(name);
    }
}

} // namespace tessaly
