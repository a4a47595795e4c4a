#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <optional>

class QLockFile;

namespace tessaly {

// The most that the file beside a copy may hold: a path, never anything near this long.
inline constexpr qint64 maxOriginFileSize = 4096;

// The most that a session's lock file may hold: a process id, a host and a program name.
inline constexpr qint64 maxLockFileSize = 4096;

// The most sessions one start looks at.
inline constexpr int maxSessionsExamined = 200;

// Whether a project may be saved over `originalPath` without the user choosing the file: only when
// that is an absolute path ending in ".tsp" where nothing is yet, or a regular project file that the
// project reader accepts. A path read from somewhere the user does not look (a recovery copy) may name any file.
bool mayReplaceWithProject(const QString& originalPath);

// A recovery copy that a designer left behind when it did not end normally.
struct RecoveryCopy {
    QString file;         // the copy itself, a project file
    QString originalPath; // the full path where the project was last saved; empty for a project never saved
    QDateTime written;    // when the copy was written

    // The original's file name, or "Untitled".
    QString projectName() const;
    // Whether the restored project may be saved to `originalPath`; otherwise its first Save asks
    // for a file.
    bool maySaveToOrigin() const { return mayReplaceWithProject(originalPath); }
};

// Something in the recovery folder that looks like a session or a copy and cannot be recovered: a
// link, a FIFO, a file too large to be a project. It is moved into the folder "unreadable", where it
// is neither offered nor reported again; what it points to is never touched.
struct UnrecoverableEntry {
    QString path;   // where it is now
    QString reason; // what it is, e.g. "a link, not a folder"
};

// The recovery copies of the designers on this account. Each running designer has a session folder
// of its own inside `folder`, held by a lock file beside it while the designer runs; its copy lives
// there, named after the project, with the original path in a file beside it. A session whose lock
// nobody holds any more belongs to a designer that did not end normally: its copy is an orphan.
// The store follows no link inside `folder` and removes only the files it writes, by their names.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder);
    // A normal end: this designer's copy and session go; orphans taken and not dealt with stay.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return m_folder; }

    // Starts this designer's session; false when its folder or lock cannot be made, with the
    // reason in openError().
    bool open();
    bool isOpen() const { return static_cast<bool>(m_lock); }
    const QString& openError() const { return m_openError; }
    const QString& sessionFolder() const { return m_sessionFolder; }

    // Replaces this designer's copy, atomically, by `projectBytes`, named after the file of
    // `originalPath` (or "Untitled"), and records `originalPath` beside it.
    bool write(const QByteArray& projectBytes, const QString& originalPath, QString* errorDescription = nullptr);
    void removeCopy();
    const QString& copyFile() const { return m_copyFile; }

    // The copies of sessions whose designer is gone. This store holds their sessions from now on,
    // until each copy is adopted, discarded, kept for later or set aside. Sessions without a copy
    // lose the files a designer writes there, and go when nothing else is left in them. What cannot
    // be recovered is set aside and listed in unrecoverable() until the next call.
    QList<RecoveryCopy> takeOrphans();
    const QList<UnrecoverableEntry>& unrecoverable() const { return m_unrecoverable; }

    // The bytes of a copy, read as the project reader reads a project: a regular file of at most
    // maxProjectFileSize bytes, never through a link and never waiting on a FIFO.
    static std::optional<QByteArray> readCopy(const QString& copyFile, QString* problem = nullptr);

    // Makes an orphan this designer's own copy, as if this designer had written it.
    bool adopt(const RecoveryCopy& copy);
    // Deletes an orphan and its session.
    void discard(const RecoveryCopy& copy);
    // Leaves an orphan for a later start and lets go of its session.
    void keepForLater(const RecoveryCopy& copy);
    // Moves an orphan that cannot be read out of the sessions, into the folder "unreadable", where
    // it is neither offered nor deleted again; answers its new path (empty when it could not move).
    QString setAside(const RecoveryCopy& copy);

private:
    static QString originFile(const QString& copyFile);
    QString sessionOf(const QString& copyFile) const;
    void endSession(const QString& sessionFolder, bool removeFiles);
    void takeSession(const QString& sessionFolder, QList<RecoveryCopy>& orphans);
    std::optional<RecoveryCopy> orphanCopy(const QString& sessionFolder, const QString& name);
    QString moveAside(const QString& from, const QString& name, const QString& newName);
    void reportUnrecoverable(const QString& path, const QString& reason);

    QString m_folder;
    QString m_sessionFolder;
    QString m_openError;
    std::unique_ptr<QLockFile> m_lock;
    QString m_copyFile;
    QString m_copyOrigin;
    std::map<QString, std::unique_ptr<QLockFile>> m_taken; // orphaned sessions by folder
    QList<UnrecoverableEntry> m_unrecoverable;
};

} // namespace tessaly
