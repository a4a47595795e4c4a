#include "RecoveryStore.h"

#include "ProjectFile.h"
#include "UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

using namespace userfiles;

namespace {

const QString sessionPrefix = QStringLiteral("session-");
const QString lockSuffix = QStringLiteral(".lock");
const QString originSuffix = QStringLiteral(".origin");
const QString newSuffix = QStringLiteral(".new");
const QString copySuffix = QStringLiteral(".tsp");
const QString unreadableFolder = QStringLiteral("unreadable");

// Every entry of `folder` named `pattern`, whatever it is: links, FIFOs and broken links included.
QStringList entriesIn(const QString& folder, const QString& pattern)
{
    return QDir(folder).entryList(
        {pattern}, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

bool isLockName(const QString& name)
{
    return name.endsWith(lockSuffix) || name.contains(lockSuffix + QLatin1Char('.'));
}

// A lock file that Qt cannot read (cut short, or filled with anything else) names no designer, and
// Qt would keep it for ever. Every running designer holds an exclusive lock on its lock file while
// the file is there; when nobody does and the file is not brand new (a designer writes it just after
// taking it), it is stale and goes.
bool removeUnheldLock(const QString& lockPath)
{
    const QByteArray path = QFile::encodeName(lockPath);
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && QDateTime::currentSecsSinceEpoch() - info.st_mtime >= 2;
    if (stale)
        stale = ::unlink(path.constData()) == 0;
    ::close(fd);
    return stale;
}

// The lock lies beside the session folder and is taken before the folder is made, so that no one
// ever sees a session folder of a running designer without its lock.
std::unique_ptr<QLockFile> lockSession(const QString& sessionFolder, QString* problem = nullptr)
{
    const QString lockPath = sessionFolder + lockSuffix;
    // Qt reads a lock file it finds with an ordinary open and without a limit: a FIFO would hold it up
    // for ever, a huge file would take all memory.
    if (!unusableReason(lockPath, maxLockFileSize).isEmpty()) {
        if (problem)
            *problem = QStringLiteral("the lock is not a lock file");
        return nullptr;
    }
    const EntryKind kind = entryKind(lockPath);
    auto lock = std::make_unique<QLockFile>(lockPath);
    // Only a designer that is no longer running lets go of a session; a long-running one keeps it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0))
        return lock;
    if (problem) {
        *problem = lock->error() == QLockFile::PermissionError ? QStringLiteral("no permission to write there")
                                                               : QStringLiteral("the lock file cannot be made");
    }
    qint64 pid = 0;
    QString host;
    QString application;
    if (kind != EntryKind::RegularFile || lock->error() != QLockFile::LockFailedError
        || lock->getLockInfo(&pid, &host, &application) || !removeUnheldLock(lockPath) || !lock->tryLock(0))
        return nullptr;
    return lock;
}

// At most this many bytes of the project's name go into the name of its copy: the file system takes
// names of 255 bytes, and the copy's name grows by a session's name when it is set aside. The full
// path of the original is in the file beside the copy.
constexpr qsizetype maxCopyNameBytes = 96;

// `text` cut to at most `bytes` bytes of UTF-8, never within a character.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    QString cut;
    qsizetype used = 0;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        used += character.toUtf8().size();
        if (used > bytes)
            break;
        cut += character;
        i += length;
    }
    return cut;
}

QString copyNameFor(const QString& originalPath)
{
    const QString base
        = originalPath.isEmpty() ? QString() : cutToBytes(QFileInfo(originalPath).completeBaseName(), maxCopyNameBytes);
    return (base.isEmpty() ? QStringLiteral("Untitled") : base) + copySuffix;
}

// The copies in a session: regular files only; anything else named like one is not the designer's.
QStringList copiesIn(const QString& sessionFolder)
{
    QStringList files;
    const QDir dir(sessionFolder);
    for (const QString& name : entriesIn(sessionFolder, QLatin1Char('*') + copySuffix)) {
        if (entryKind(dir.filePath(name)) == EntryKind::RegularFile)
            files.append(dir.filePath(name));
    }
    return files;
}

// The files a designer writes beside its copies, and the new files of a write cut short.
void removeDesignerFiles(const QString& sessionFolder)
{
    for (const QString& pattern : {QLatin1Char('*') + copySuffix + originSuffix,
             QLatin1Char('*') + copySuffix + newSuffix, QLatin1Char('*') + copySuffix + originSuffix + newSuffix}) {
        for (const QString& name : entriesIn(sessionFolder, pattern))
            removeFileIn(sessionFolder, name);
    }
}

void removeCopyFiles(const QString& copyFile)
{
    const QFileInfo info(copyFile);
    const QString folder = info.absolutePath();
    const QString name = info.fileName();
    for (const QString& file : {name, name + originSuffix, name + newSuffix, name + originSuffix + newSuffix})
        removeFileIn(folder, file);
}

QString kindDescription(EntryKind kind)
{
    switch (kind) {
    case EntryKind::Link: return QStringLiteral("a link");
    case EntryKind::Folder: return QStringLiteral("a folder");
    case EntryKind::RegularFile: return QStringLiteral("a file");
    case EntryKind::Other: return QStringLiteral("a FIFO, socket or device");
    case EntryKind::Missing: break;
    }
    return QStringLiteral("gone");
}

} // namespace

QString RecoveryCopy::projectName() const
{
    return originalPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(originalPath).fileName();
}

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder))
{}

RecoveryStore::~RecoveryStore()
{
    if (m_lock)
        endSession(m_sessionFolder, true);
    for (auto& taken : m_taken)
        taken.second->unlock();
}

bool RecoveryStore::open()
{
    if (m_lock)
        return true;
    m_openError.clear();
    const QString name = sessionPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString sessionFolder = QDir(m_folder).filePath(name);
    if (!QDir().mkpath(m_folder)) {
        m_openError = entryKind(m_folder) == EntryKind::Missing ? QStringLiteral("the folder cannot be made")
                                                                : QStringLiteral("not a folder");
        return false;
    }
    std::unique_ptr<QLockFile> lock = lockSession(sessionFolder, &m_openError);
    if (!lock)
        return false;
    // Its own, never one that was there already, and private: others on the machine have no
    // business with the user's unsaved work.
    if (!makePrivateFolder(sessionFolder, &m_openError))
        return false; // the lock goes with `lock`
    m_openError.clear();
    m_lock = std::move(lock);
    m_sessionFolder = sessionFolder;
    return true;
}

QString RecoveryStore::originFile(const QString& copyFile)
{
    return copyFile + originSuffix;
}

bool RecoveryStore::write(const QByteArray& projectBytes, const QString& originalPath, QString* errorDescription)
{
    if (!m_lock)
        return false;
    const QString name = copyNameFor(originalPath);
    const QString target = QDir(m_sessionFolder).filePath(name);
    // The original path first: a copy is never without the place it belongs to. It is written
    // only when it changes, so that a copy costs no more than a save.
    const bool sameOrigin = target == m_copyFile && originalPath == m_copyOrigin;
    if ((!sameOrigin && !writeFileIn(m_sessionFolder, name + originSuffix, originalPath.toUtf8(), errorDescription))
        || !writeFileIn(m_sessionFolder, name, projectBytes, errorDescription))
        return false;
    if (!m_copyFile.isEmpty() && m_copyFile != target)
        removeCopy();
    m_copyFile = target;
    m_copyOrigin = originalPath;
    return true;
}

void RecoveryStore::removeCopy()
{
    if (m_copyFile.isEmpty())
        return;
    removeCopyFiles(m_copyFile);
    m_copyFile.clear();
    m_copyOrigin.clear();
}

QList<RecoveryCopy> RecoveryStore::takeOrphans()
{
    m_unrecoverable.clear();
    QList<RecoveryCopy> orphans;
    const QDir root(m_folder);
    // However much was planted here, a start looks at no more than this; sessions without a copy go
    // as they are looked at, so what is left over is looked at by the next starts.
    int examined = 0;
    for (const QString& name : entriesIn(m_folder, sessionPrefix + QLatin1Char('*'))) {
        if (isLockName(name))
            continue;
        if (++examined > maxSessionsExamined)
            break;
        const QString path = root.filePath(name);
        if (path == m_sessionFolder || m_taken.count(path))
            continue;
        const EntryKind kind = entryKind(path);
        if (kind == EntryKind::Folder) {
            takeSession(path, orphans);
        } else if (kind != EntryKind::Missing) {
            // Never a designer's: each makes its session a folder of its own.
            const QString aside = moveAside(m_folder, name, name);
            if (!aside.isEmpty() || entryKind(path) != EntryKind::Missing)
                reportUnrecoverable(
                    aside.isEmpty() ? path : aside, kindDescription(kind) + QStringLiteral(", not a folder"));
        }
    }
    return orphans;
}

void RecoveryStore::takeSession(const QString& sessionFolder, QList<RecoveryCopy>& orphans)
{
    // No designer's lock is anything but a small file: this one names no designer, and goes aside
    // unread, so that the session can be taken.
    const QString lockName = QFileInfo(sessionFolder).fileName() + lockSuffix;
    if (const QString problem = unusableReason(sessionFolder + lockSuffix, maxLockFileSize); !problem.isEmpty()) {
        const QString aside = moveAside(m_folder, lockName, lockName);
        reportUnrecoverable(
            aside.isEmpty() ? sessionFolder + lockSuffix : aside, problem + QStringLiteral(", not a lock file"));
        if (aside.isEmpty())
            return;
    }
    std::unique_ptr<QLockFile> lock = lockSession(sessionFolder);
    if (!lock)
        return; // its designer is running
    const qsizetype before = orphans.size();
    for (const QString& name : entriesIn(sessionFolder, QLatin1Char('*') + copySuffix)) {
        if (std::optional<RecoveryCopy> copy = orphanCopy(sessionFolder, name))
            orphans.append(*copy);
    }
    if (orphans.size() == before) {
        // At most an original path without its copy; anything else in it stays, and so does the folder.
        removeDesignerFiles(sessionFolder);
        removeEmptyFolder(sessionFolder);
        lock->unlock();
        return;
    }
    m_taken[sessionFolder] = std::move(lock);
}

// The copy `name` of a session, when it can be offered; otherwise it is set aside and reported.
std::optional<RecoveryCopy> RecoveryStore::orphanCopy(const QString& sessionFolder, const QString& name)
{
    const QString file = QDir(sessionFolder).filePath(name);
    const EntryKind kind = entryKind(file);
    if (kind == EntryKind::Folder || kind == EntryKind::Missing)
        return std::nullopt; // not a copy, and none of the designer's business
    QString problem;
    std::optional<QByteArray> origin;
    if (kind != EntryKind::RegularFile) {
        problem = kindDescription(kind) + QStringLiteral(", not a file");
    } else if (regularFileSize(file).value_or(0) > maxProjectFileSize) {
        problem
            = QStringLiteral("too large for a project file (more than %1 MB)").arg(maxProjectFileSize / (1024 * 1024));
    } else if (entryKind(originFile(file)) == EntryKind::Missing) {
        origin = QByteArray();
    } else {
        origin = readFileIn(sessionFolder, name + originSuffix, maxOriginFileSize, &problem);
        if (!origin)
            problem = QStringLiteral("the path of its original: ") + problem;
    }
    if (!problem.isEmpty()) {
        const QString newName = QFileInfo(sessionFolder).fileName() + QLatin1Char('-') + name;
        const QString aside = moveAside(sessionFolder, name, newName);
        if (!aside.isEmpty())
            moveAside(sessionFolder, name + originSuffix, QFileInfo(aside).fileName() + originSuffix);
        reportUnrecoverable(aside.isEmpty() ? file : aside, problem);
        return std::nullopt;
    }
    RecoveryCopy copy;
    copy.file = file;
    copy.originalPath = QString::fromUtf8(*origin);
    copy.written = QFileInfo(file).lastModified();
    return copy;
}

void RecoveryStore::reportUnrecoverable(const QString& path, const QString& reason)
{
    m_unrecoverable.append({path, reason});
}

// Moves an entry into the folder "unreadable" without opening it, as `newName` or, when that is
// taken, a numbered form of it; answers its new path, empty when it could not move.
QString RecoveryStore::moveAside(const QString& from, const QString& name, const QString& newName)
{
    if (entryKind(QDir(from).filePath(name)) == EntryKind::Missing)
        return {};
    const QString aside = QDir(m_folder).filePath(unreadableFolder);
    if (entryKind(aside) == EntryKind::Missing)
        makePrivateFolder(aside);
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString candidate = attempt == 1 ? newName : newName + QStringLiteral("-%1").arg(attempt);
        if (moveEntry(from, name, aside, candidate))
            return QDir(aside).filePath(candidate);
        if (entryKind(QDir(aside).filePath(candidate)) == EntryKind::Missing)
            return {}; // not a clash of names: the move itself failed
    }
    return {};
}

std::optional<QByteArray> RecoveryStore::readCopy(const QString& copyFile, QString* problem)
{
    const QFileInfo info(copyFile);
    return readFileIn(info.absolutePath(), info.fileName(), maxProjectFileSize, problem);
}

QString RecoveryStore::sessionOf(const QString& copyFile) const
{
    return QFileInfo(copyFile).absolutePath();
}

// Lets go of a session; with `removeFiles` the files a designer writes there go, and then the folder,
// unless something else is left in it.
void RecoveryStore::endSession(const QString& sessionFolder, bool removeFiles)
{
    const bool own = sessionFolder == m_sessionFolder;
    if (own && removeFiles)
        removeCopy();
    if (removeFiles) {
        removeDesignerFiles(sessionFolder);
        removeEmptyFolder(sessionFolder);
    }
    if (own) {
        m_lock->unlock();
        m_lock.reset();
        m_sessionFolder.clear();
    } else if (const auto taken = m_taken.find(sessionFolder); taken != m_taken.end()) {
        taken->second->unlock();
        m_taken.erase(taken);
    }
}

bool RecoveryStore::adopt(const RecoveryCopy& copy)
{
    if (!m_lock)
        return false;
    const QString session = sessionOf(copy.file);
    removeCopy();
    const QString name = QFileInfo(copy.file).fileName();
    if (!moveEntry(session, name, m_sessionFolder, name))
        return false;
    moveEntry(session, name + originSuffix, m_sessionFolder, name + originSuffix);
    m_copyFile = QDir(m_sessionFolder).filePath(name);
    m_copyOrigin = copy.originalPath;
    if (copiesIn(session).isEmpty())
        endSession(session, true);
    return true;
}

void RecoveryStore::discard(const RecoveryCopy& copy)
{
    const QString session = sessionOf(copy.file);
    removeCopyFiles(copy.file);
    if (copiesIn(session).isEmpty())
        endSession(session, true);
}

void RecoveryStore::keepForLater(const RecoveryCopy& copy)
{
    endSession(sessionOf(copy.file), false);
}

QString RecoveryStore::setAside(const RecoveryCopy& copy)
{
    const QString session = sessionOf(copy.file);
    const QString name = QFileInfo(copy.file).fileName();
    // The session's name keeps copies of the same project apart.
    const QString target = moveAside(session, name, QFileInfo(session).fileName() + QLatin1Char('-') + name);
    if (target.isEmpty())
        return {};
    moveAside(session, name + originSuffix, QFileInfo(target).fileName() + originSuffix);
    if (copiesIn(session).isEmpty())
        endSession(session, true);
    return target;
}

} // namespace tessaly
