#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <map>
#include <memory>

class QLockFile;

namespace tessaly {

// A recovery copy that a designer left behind when it did not end normally.
struct RecoveryCopy {
    QString file;         // the copy itself, a project file
    QString originalPath; // where the project was last saved; empty for a project never saved
    QDateTime written;    // when the copy was written

    // The original's file name, or "Untitled".
    QString projectName() const;
};

// The recovery copies of the designers on this account. Each running designer has a session folder
// of its own inside `folder`, held by a lock file beside it while the designer runs; its copy lives
// there, named after the project, with the original path in a file beside it. A session whose lock nobody holds any
// more belongs to a designer that did not end normally: its copy is an orphan.
class RecoveryStore {
public:
    explicit RecoveryStore(QString folder);
    // A normal end: this designer's copy and session go; orphans taken and not dealt with stay.
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore&) = delete;
    RecoveryStore& operator=(const RecoveryStore&) = delete;

    const QString& folder() const { return m_folder; }

    // Starts this designer's session; false when its folder or lock cannot be made.
    bool open();
    bool isOpen() const { return static_cast<bool>(m_lock); }

    // Replaces this designer's copy, atomically, by `projectBytes`, named after the file of
    // `originalPath` (or "Untitled"), and records `originalPath` beside it.
    bool write(const QByteArray& projectBytes, const QString& originalPath, QString* errorDescription = nullptr);
    void removeCopy();
    const QString& copyFile() const { return m_copyFile; }

    // The copies of sessions whose designer is gone. This store holds their sessions from now on,
    // until each copy is adopted, discarded, kept for later or set aside. Empty sessions are removed.
    QList<RecoveryCopy> takeOrphans();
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

    QString m_folder;
    QString m_sessionFolder;
    std::unique_ptr<QLockFile> m_lock;
    QString m_copyFile;
    QString m_copyOrigin;
    std::map<QString, std::unique_ptr<QLockFile>> m_taken; // orphaned sessions by folder
};

} // namespace tessaly
