/*
 * Low-level POSIX operations on files in folders the user controls. A folder is opened once as a
 * descriptor with O_NOFOLLOW, and the entry is then reached relative to it with the *at calls.
 * Reads go through readAt, which judges the opened descriptor's type and size before and while
 * reading. Writes go through writeFileIn, which builds NAME.new and renames it over NAME.
 */
#include "UserFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly::userfiles {

namespace {

// Owns one file descriptor and closes it on leaving scope; a negative value means none and is
// never closed. Copying is deleted so no descriptor is closed twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Reads errno as it is now, so it must be called before any other call that may change it.
QString lastError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

void fail(QString* description, const QString& reason)
{
    if (description)
        *description = reason;
}

// The folder itself: a link to a folder is refused, so the entries below are the folder's own.
Descriptor openFolder(const QString& path)
{
    return Descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// ELOOP comes from O_NOFOLLOW on a link and ENOTDIR from O_DIRECTORY on a file; both share one
// wording.
QString folderProblem()
{
    return errno == ELOOP || errno == ENOTDIR ? QStringLiteral("not a folder of its own (a link or a file)")
                                              : lastError();
}

bool existsIn(int folder, const QByteArray& name)
{
    struct stat info {};
    // Any failure but ENOENT counts as present, so a name that cannot be checked is treated as
    // taken.
    return ::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT;
}

} // namespace

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        // Zero bytes taken ends the loop rather than retrying, with ENOSPC set so that lastError
        // reports a cause.
        if (count <= 0) {
            if (count == 0)
                errno = ENOSPC;
            return false;
        }
        written += count;
    }
    return true;
}

EntryKind entryKind(const QString& path)
{
    struct stat info {};
    // Any lstat failure, not only a missing entry, answers Missing.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return EntryKind::Missing;
    if (S_ISLNK(info.st_mode))
        return EntryKind::Link;
    if (S_ISDIR(info.st_mode))
        return EntryKind::Folder;
    if (S_ISREG(info.st_mode))
        return EntryKind::RegularFile;
    return EntryKind::Other;
}

bool makePrivateFolder(const QString& path, QString* errorDescription)
{
    // mkdir does not follow a link at the last step and fails with EEXIST for anything present, a
    // link included; the process umask can narrow S_IRWXU further.
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0) {
        fail(errorDescription, lastError());
        return false;
    }
    return true;
}

bool writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes, QString* errorDescription)
{
    const Descriptor dir = openFolder(folder);
    if (!dir) {
        fail(errorDescription, folderProblem());
        return false;
    }
    const QByteArray finalName = QFile::encodeName(name);
    // For "settings.ini" the file written first is "settings.ini.new" in the same opened folder,
    // so the rename stays within one file system.
    const QByteArray newName = finalName + ".new";
    // A new file left by a designer that stopped while writing, or anything put in its place: only
    // the name goes, never what a link points to.
    ::unlinkat(dir.get(), newName.constData(), 0);
    // O_EXCL with O_NOFOLLOW fails if anything appeared at the name after the unlink, instead of
    // opening it.
    Descriptor file(::openat(
        dir.get(), newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file) {
        fail(errorDescription, lastError());
        return false;
    }
    // The bytes are flushed to disk before the rename, so after a crash the final name does not
    // hold a file whose contents were never stored.
    const bool written = writeAll(file.get(), bytes) && ::fsync(file.get()) == 0;
    // errno is saved now because the close below may overwrite it.
    const QString writeError = written ? QString() : lastError();
    // release keeps the Descriptor from closing a second time; a failed close also fails the
    // write.
    const bool closed = ::close(file.release()) == 0;
    if (!written || !closed || ::renameat(dir.get(), newName.constData(), dir.get(), finalName.constData()) != 0) {
        // After a good write the errno of close or renameat is reported, otherwise the saved write
        // error; the .new file is removed either way.
        fail(errorDescription, written ? lastError() : writeError);
        ::unlinkat(dir.get(), newName.constData(), 0);
        return false;
    }
    return true;
}

namespace {

// Never waits: a FIFO opens at once without a writer, and is then refused for what it is.
std::optional<QByteArray> readAt(int folder, const QByteArray& name, qint64 limit, QString* problem)
{
    const Descriptor file(::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file) {
        fail(problem, errno == ELOOP ? QStringLiteral("a link, not a file") : lastError());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        fail(problem, lastError());
        return std::nullopt;
    }
    // The type is checked on the open descriptor, so the thing actually opened is judged, not what
    // an earlier lstat saw.
    if (!S_ISREG(info.st_mode)) {
        fail(problem, QStringLiteral("not a regular file"));
        return std::nullopt;
    }
    const QString tooLarge = QStringLiteral("larger than %1 bytes").arg(limit);
    if (info.st_size > limit) {
        fail(problem, tooLarge);
        return std::nullopt;
    }
    // A file that grows while it is read is still held to the limit.
    QByteArray bytes;
    char buffer[65536];
    // Stops once more than limit bytes are held: with limit 65536, a growing file stops after two
    // full buffers, 131072 bytes.
    while (bytes.size() <= limit) {
        const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            fail(problem, lastError());
            return std::nullopt;
        }
        if (count == 0)
            break;
        bytes.append(buffer, count);
    }
    if (bytes.size() > limit) {
        fail(problem, tooLarge);
        return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> readFileIn(const QString& folder, const QString& name, qint64 limit, QString* problem)
{
    const Descriptor dir = openFolder(folder);
    if (!dir) {
        fail(problem, folderProblem());
        return std::nullopt;
    }
    return readAt(dir.get(), QFile::encodeName(name), limit, problem);
}

std::optional<QByteArray> readFile(const QString& path, qint64 limit, QString* problem)
{
    // AT_FDCWD resolves a relative path against the current folder; links among its folders are
    // followed, and only a link at the last step is refused.
    return readAt(AT_FDCWD, QFile::encodeName(path), limit, problem);
}

bool writeFile(const QString& path, const QByteArray& bytes, QString* errorDescription)
{
    const QFileInfo info(path);
    return writeFileIn(info.absolutePath(), info.fileName(), bytes, errorDescription);
}

QString unusableReason(const QString& path, qint64 limit)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {}; // nothing that could be read either
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a link");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("a folder");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("a FIFO, socket or device");
    if (info.st_size > limit)
        return QStringLiteral("larger than %1 bytes").arg(limit);
    return {};
}

QString setAside(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // Names tried are NAME.unusable, then NAME.unusable-2 up to NAME.unusable-100; after that the
    // entry stays and empty is answered.
    for (int attempt = 1; attempt <= 100; ++attempt) {
        const QString name = info.fileName() + QStringLiteral(".unusable")
            + (attempt == 1 ? QString() : QStringLiteral("-%1").arg(attempt));
        if (moveEntry(folder, info.fileName(), folder, name))
            return QDir(folder).filePath(name);
        if (entryKind(QDir(folder).filePath(name)) == EntryKind::Missing)
            return {}; // not a clash of names: the move itself failed
    }
    return {};
}

bool removeFileIn(const QString& folder, const QString& name)
{
    const Descriptor dir = openFolder(folder);
    if (!dir)
        return false;
    const QByteArray entry = QFile::encodeName(name);
    struct stat info {};
    // fstatat without following links decides, so a link or folder named like the file is left in
    // place.
    if (::fstatat(dir.get(), entry.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
        return false;
    return ::unlinkat(dir.get(), entry.constData(), 0) == 0;
}

bool moveEntry(const QString& from, const QString& name, const QString& to, const QString& newName)
{
    const Descriptor source = openFolder(from);
    const Descriptor target = openFolder(to);
    if (!source || !target)
        return false;
    const QByteArray oldEntry = QFile::encodeName(name);
    const QByteArray newEntry = QFile::encodeName(newName);
    if (::renameat2(source.get(), oldEntry.constData(), target.get(), newEntry.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A file system without the exclusive rename: asked first instead.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // Checks for newName before a plain renameat, which would otherwise replace an existing entry.
    return !existsIn(target.get(), newEntry)
        && ::renameat(source.get(), oldEntry.constData(), target.get(), newEntry.constData()) == 0;
}

bool removeEmptyFolder(const QString& path)
{
    // A link to a folder is not Folder here, so it is never removed; rmdir itself fails for a
    // folder that is not empty.
    return entryKind(path) == EntryKind::Folder && ::rmdir(QFile::encodeName(path).constData()) == 0;
}

std::optional<qint64> regularFileSize(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return qint64(info.st_size);
}

} // namespace tessaly::userfiles
