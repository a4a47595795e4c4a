#include "RecoveryStore.h"

#include "AtomicFile.h"
#include "ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUuid>

namespace tessaly {

namespace {

const QString sessionPrefix = QStringLiteral("session-");
const QString lockSuffix = QStringLiteral(".lock");
const QString originSuffix = QStringLiteral(".origin");
const QString unreadableFolder = QStringLiteral("unreadable");

// The lock lies beside the session folder and is taken before the folder is made, so that no one
// ever sees a session folder of a running designer without its lock.
std::unique_ptr<QLockFile> lockSession(const QString& sessionFolder)
{
    auto lock = std::make_unique<QLockFile>(sessionFolder + lockSuffix);
    // Only a designer that is no longer running lets go of a session; a long-running one keeps it.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return nullptr;
    return lock;
}

QString copyNameFor(const QString& originalPath)
{
    const QString base = originalPath.isEmpty() ? QString() : QFileInfo(originalPath).completeBaseName();
    return (base.isEmpty() ? QStringLiteral("Untitled") : base) + QStringLiteral(".tsp");
}

QStringList copiesIn(const QString& sessionFolder)
{
    QStringList files;
    const QDir dir(sessionFolder);
    for (const QString& name : dir.entryList({QStringLiteral("*.tsp")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

} // namespace

QString RecoveryCopy::projectName() const
{
    return originalPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(originalPath).fileName();
}

RecoveryStore::RecoveryStore(QString folder) : m_folder(std::move(folder)) {}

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
    const QString name = sessionPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString sessionFolder = QDir(m_folder).filePath(name);
    if (!QDir().mkpath(m_folder))
        return false;
    std::unique_ptr<QLockFile> lock = lockSession(sessionFolder);
    if (!lock)
        return false;
    if (!QDir().mkpath(sessionFolder))
        return false; // the lock goes with `lock`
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
    const QString target = QDir(m_sessionFolder).filePath(copyNameFor(originalPath));
    // The original path first: a copy is never without the place it belongs to. It is written
    // only when it changes, so that a copy costs no more than a save.
    const bool sameOrigin = target == m_copyFile && originalPath == m_copyOrigin;
    if ((!sameOrigin && !writeFileAtomically(originFile(target), originalPath.toUtf8(), errorDescription))
        || !writeFileAtomically(target, projectBytes, errorDescription))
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
    QFile::remove(m_copyFile);
    QFile::remove(originFile(m_copyFile));
    m_copyFile.clear();
    m_copyOrigin.clear();
}

QList<RecoveryCopy> RecoveryStore::takeOrphans()
{
    QList<RecoveryCopy> orphans;
    const QDir root(m_folder);
    const QStringList sessions = root.entryList({sessionPrefix + QLatin1Char('*')}, QDir::Dirs, QDir::Name);
    for (const QString& name : sessions) {
        const QString sessionFolder = root.filePath(name);
        if (sessionFolder == m_sessionFolder || m_taken.count(sessionFolder))
            continue;
        std::unique_ptr<QLockFile> lock = lockSession(sessionFolder);
        if (!lock)
            continue; // its designer is running
        const QStringList copies = copiesIn(sessionFolder);
        if (copies.isEmpty()) {
            QDir(sessionFolder).removeRecursively(); // at most an original path without its copy
            lock->unlock();
            continue;
        }
        for (const QString& file : copies) {
            RecoveryCopy copy;
            copy.file = file;
            QFile origin(originFile(file));
            if (origin.open(QIODevice::ReadOnly))
                copy.originalPath = QString::fromUtf8(origin.readAll());
            copy.written = QFileInfo(file).lastModified();
            orphans.append(copy);
        }
        m_taken[sessionFolder] = std::move(lock);
    }
    return orphans;
}

QString RecoveryStore::sessionOf(const QString& copyFile) const
{
    return QFileInfo(copyFile).absolutePath();
}

// Lets go of a session; with `removeFiles` its folder goes first, unless something unexpected is
// left in it after its own files.
void RecoveryStore::endSession(const QString& sessionFolder, bool removeFiles)
{
    const bool own = sessionFolder == m_sessionFolder;
    if (own && removeFiles)
        removeCopy();
    if (removeFiles)
        QDir().rmdir(sessionFolder);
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
    const QString target = QDir(m_sessionFolder).filePath(QFileInfo(copy.file).fileName());
    if (!QFile::rename(copy.file, target))
        return false;
    QFile::rename(originFile(copy.file), originFile(target));
    m_copyFile = target;
    m_copyOrigin = copy.originalPath;
    if (copiesIn(session).isEmpty())
        endSession(session, true);
    return true;
}

void RecoveryStore::discard(const RecoveryCopy& copy)
{
    const QString session = sessionOf(copy.file);
    QFile::remove(copy.file);
    QFile::remove(originFile(copy.file));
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
    const QDir aside(QDir(m_folder).filePath(unreadableFolder));
    if (!aside.mkpath(QStringLiteral(".")))
        return {};
    // The session's name keeps copies of the same project apart.
    const QString target = aside.filePath(QFileInfo(session).fileName() + QLatin1Char('-') + QFileInfo(copy.file).fileName());
    if (!QFile::rename(copy.file, target))
        return {};
    QFile::rename(originFile(copy.file), originFile(target));
    if (copiesIn(session).isEmpty())
        endSession(session, true);
    return target;
}

} // namespace tessaly
