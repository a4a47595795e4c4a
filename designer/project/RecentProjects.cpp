#include "RecentProjects.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace tessaly {

namespace {

const QString listKey = QStringLiteral("RecentProjects/Files");

// One spelling per file, so that the same project opened by two routes is one entry.
QString normalised(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
}

} // namespace

RecentProjects::RecentProjects(QString settingsFile) : m_settingsFile(std::move(settingsFile)) {}

QString RecentProjects::standardSettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QCoreApplication::organizationName(),
                     QCoreApplication::applicationName())
        .fileName();
}

QStringList RecentProjects::paths() const
{
    if (m_settingsFile.isEmpty())
        return {};
    QStringList paths = QSettings(m_settingsFile, QSettings::IniFormat).value(listKey).toStringList();
    paths.removeAll(QString());
    return paths.mid(0, limit);
}

void RecentProjects::store(const QStringList& paths)
{
    if (m_settingsFile.isEmpty())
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
