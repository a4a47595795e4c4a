#include "RecoveryStore.h"

#include "ProjectFile.h"
#include "UserFiles.h"

#include <QFileInfo>

namespace tessaly {

namespace {

bool isProjectFile(const QString& path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("tsp"), Qt::CaseInsensitive) != 0)
        return false;
    // Through a link too: a user may keep a project behind one. The reader refuses anything but a
    // regular file of a project's size.
    const std::optional<QByteArray> bytes = readProjectFileBytes(path);
    return bytes && isProjectBytes(*bytes);
}

} // namespace

bool mayReplaceWithProject(const QString& originalPath)
{
    // A relative path would land wherever the designer happens to run.
    if (originalPath.isEmpty() || QFileInfo(originalPath).isRelative())
        return false;
    // Nothing there at all, and named as a project, so that no other kind of file is made: a broken
    // link is something, and saving would create its target.
    if (userfiles::entryKind(originalPath) == userfiles::EntryKind::Missing)
        return QFileInfo(originalPath).suffix().compare(QLatin1String("tsp"), Qt::CaseInsensitive) == 0;
    return isProjectFile(originalPath);
}

} // namespace tessaly
