#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The projects last opened or saved, most recent first, kept in a settings file of the user's own
// (not the program folder's settings file). Every call reads or writes the file afresh, so that
// designers running side by side share one list. A file (or its lock) that is anything but a small
// regular file is neither read nor written: the list is then empty.
class RecentProjects {
public:
    static constexpr int limit = 8;

    // An empty `settingsFile` keeps no list at all.
    explicit RecentProjects(QString settingsFile);

    // The standard place: the user's configuration folder.
    static QString standardSettingsFile();

    QStringList paths() const;
    // Puts `path` first, dropping an older entry of the same file and what falls beyond the limit.
    void add(const QString& path);
    void remove(const QString& path);
    void clear();

    // The question that offers to drop `path` from the list when it cannot be opened as a project,
    // saying what is there instead (nothing, a folder, a named pipe, a device...); empty when it is
    // a regular file.
    static QString removalOffer(const QString& path);

private:
    void store(const QStringList& paths);

    QString m_settingsFile;
};

} // namespace tessaly
