#include "RecentProjects.h"

#include "SettingsGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#endif

namespace tessaly {

namespace {

const QString listKey = QStringLiteral("RecentProjects/Files");

// One spelling per file, so that the same project opened by two routes is one entry.
QString normalised(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

// What stands at `path` when it is not a regular file, as the rest of a sentence about it; empty for
// a regular file. Links are followed: a link to a folder is a folder, one to nothing is missing.
QString whatIsThere(const QString& path)
{
    const QString missing = QStringLiteral("cannot be found.");
#ifdef Q_OS_UNIX
    struct stat status {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return missing;
        return QStringLiteral("cannot be reached: %1.").arg(qt_error_string(errno));
    }
    if (S_ISREG(status.st_mode))
        return {};
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("is a folder, not a project file.");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("is a named pipe, not a project file.");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("is a device, not a project file.");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("is a socket, not a project file.");
    return QStringLiteral("is not a regular file.");
#else
    const QFileInfo info(path);
    if (!info.exists())
        return missing;
    if (info.isFile())
        return {};
    if (info.isDir())
        return QStringLiteral("is a folder, not a project file.");
    return QStringLiteral("is not a regular file.");
#endif
}

} // namespace

QString RecentProjects::removalOffer(const QString& path)
{
    const QString problem = whatIsThere(path);
    if (problem.isEmpty())
        return {};
    return QStringLiteral("The project %1 %2\nDo you want to remove it from the list of recent projects?")
        .arg(QDir::toNativeSeparators(path), problem);
}

RecentProjects::RecentProjects(QString settingsFile) : m_settingsFile(std::move(settingsFile))
{}

// Where QSettings keeps the user's ini file, worked out without a QSettings object: making one reads
// the file at once, before anything could see what it is.
QString RecentProjects::standardSettingsFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        return {};
    return QDir(config).filePath(QCoreApplication::organizationName() + QLatin1Char('/')
        + QCoreApplication::applicationName() + QStringLiteral(".ini"));
}

QStringList RecentProjects::paths() const
{
    if (m_settingsFile.isEmpty() || !settingsFileUsable(m_settingsFile))
        return {};
    QStringList paths = QSettings(m_settingsFile, QSettings::IniFormat).value(listKey).toStringList();
    paths.removeAll(QString());
    return paths.mid(0, limit);
}

void RecentProjects::store(const QStringList& paths)
{
    if (m_settingsFile.isEmpty() || !settingsFileUsable(m_settingsFile))
        return;
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(listKey, paths);
}

void RecentProjects::add(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString entry = normalised(path);
    QStringList list = paths();
    list.removeAll(entry);
    list.prepend(entry);
    store(list.mid(0, limit));
}

void RecentProjects::remove(const QString& path)
{
    QStringList list = paths();
    if (list.removeAll(path) + list.removeAll(normalised(path)) > 0)
        store(list);
}

void RecentProjects::clear()
{
    store({});
}

} // namespace tessaly
