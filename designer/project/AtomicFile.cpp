#include "AtomicFile.h"

#include "UserFiles.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace tessaly {

namespace {

constexpr qint64 chunkSize = 1 << 16;

// Closes the descriptor it holds when it goes.
class FdGuard {
public:
    explicit FdGuard(int fd = -1) : m_fd(fd) {}
    ~FdGuard()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

QString errnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Asked through links: a link to the project is the project.
std::optional<struct stat> protectedStatus(const QString& path)
{
    struct stat status {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return status;
}

// Whether the entry `name`, as it stands (`entry`) or where it leads, is the protected file.
bool isProtected(
    int folder, const QByteArray& name, const struct stat& entry, const std::optional<struct stat>& guarded)
{
    if (!guarded)
        return false;
    if (sameFile(entry, *guarded))
        return true;
    struct stat target {};
    return S_ISLNK(entry.st_mode) && ::fstatat(folder, name.constData(), &target, 0) == 0 && sameFile(target, *guarded);
}

QString protectedRefusal(const QString& path)
{
    return QStringLiteral("%1 is the project being exported; it was left as it is.")
        .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
}

// "NAME.XXXXXX" beside the file; a name too long for that loses its end (on a character's boundary)
// rather than the write failing.
QByteArray newFileName(const QByteArray& name)
{
    QByteArray base = name;
    if (base.size() > maxReplacedNameBytes) {
        base.truncate(maxReplacedNameBytes);
        qsizetype start = base.size() - 1;
        while (start > 0 && (uchar(base.at(start)) & 0xC0) == 0x80)
            --start;
        const uchar lead = uchar(base.at(start));
        const qsizetype length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (start + length > base.size())
            base.truncate(start);
    }
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    base += '.';
    for (int i = 0; i < 6; ++i)
        base += letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)];
    return base;
}

// Unbuffered, so that a short write shows here with its reason.
bool writeAll(QFileDevice& file, const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 count = file.write(data + written, size - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

// Copies what `from` holds, from its start, over the start of `to`, without cutting `to` first: the
// blocks the old contents hold stay the file's own, so putting back contents of the same size cannot
// run out of room.
bool copyContents(QFile& from, QFile& to, QString* error)
{
    if (!from.seek(0) || !to.seek(0)) {
        *error = from.error() != QFileDevice::NoError ? from.errorString() : to.errorString();
        return false;
    }
    while (!from.atEnd()) {
        const QByteArray chunk = from.read(chunkSize);
        if (from.error() != QFileDevice::NoError) {
            *error = from.errorString();
            return false;
        }
        if (chunk.isEmpty())
            break;
        if (!writeAll(to, chunk.constData(), chunk.size())) {
            *error = to.errorString();
            return false;
        }
    }
    if (!to.resize(from.size()) || !to.flush()) {
        *error = to.errorString();
        return false;
    }
    return true;
}

// On the disk, not only in the system's cache: the copy must outlive a crash during the write in
// place, and the new contents must be there before the copy goes.
bool syncToDisk(QFileDevice& file)
{
    return file.flush() && ::fsync(file.handle()) == 0;
}

bool writeInPlace(QFile& target, const QByteArray& bytes)
{
    return target.seek(0) && writeAll(target, bytes.constData(), bytes.size()) && target.resize(bytes.size())
        && syncToDisk(target);
}

// The file exists but its folder takes no new file: write it in place, guarded by a copy. Whether it
// may be written is asked of the file that is open, so that nothing put under its name since it was
// looked at (a link, a pipe, another name of the project) is written.
bool writeInPlaceWithCopy(int folder, const QByteArray& name, const QString& path, const QByteArray& bytes,
    QString* errorDescription, const FileWriteOptions& options, const std::optional<struct stat>& guarded)
{
    const auto fail = [errorDescription](const QString& reason) {
        if (errorDescription)
            *errorDescription = reason;
        return false;
    };
    const auto refuse = [&](const QString& reason) {
        return fail(QStringLiteral("The folder of %1 takes no new file, and the file is not written in place: %2.")
                        .arg(QDir::toNativeSeparators(path), reason));
    };
    FdGuard opened(::openat(folder, name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!opened)
        return errno == ELOOP ? refuse(QStringLiteral("it is a link")) : fail(errnoText(errno));
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0)
        return fail(errnoText(errno));
    if (!S_ISREG(status.st_mode))
        return refuse(QStringLiteral("it is not a regular file"));
    if (guarded && sameFile(status, *guarded))
        return fail(protectedRefusal(path));
    if (status.st_nlink > 1 && !options.inPlaceThroughOtherNames)
        return refuse(QStringLiteral("it has other names (hard links), whose contents would change with it"));
    if (const int flags = ::fcntl(opened.get(), F_GETFL); flags >= 0)
        ::fcntl(opened.get(), F_SETFL, flags & ~O_NONBLOCK);

    QFile target;
    if (!target.open(opened.get(), QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return fail(target.errorString());
    opened.release();

    const QString backupFolder = options.backupFolder.isEmpty() ? temporaryFolder() : options.backupFolder;
    QDir().mkpath(backupFolder);
    QTemporaryFile copy(QDir(backupFolder).filePath(QFileInfo(path).fileName() + QStringLiteral(".original-XXXXXX")));
    QString copyError;
    if (!copy.open() || !copyContents(target, copy, &copyError) || !syncToDisk(copy)) {
        return fail(QStringLiteral("The folder of %1 takes no new file, and no copy of the file could be kept in "
                                   "%2 before writing it in place (%3). The file was left as it was.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(backupFolder),
                            copyError.isEmpty() ? copy.errorString() : copyError));
    }

    if (writeInPlace(target, bytes))
        return true; // the copy goes with `copy`
    const QString reason = target.errorString();
    if (copyContents(copy, target, &copyError))
        return fail(reason);
    copy.setAutoRemove(false);
    return fail(QStringLiteral("%1\nThe file could not be put back as it was (%2); its old contents are kept in %3.")
                    .arg(reason, copyError, QDir::toNativeSeparators(copy.fileName())));
}

} // namespace

bool writeFileAtomically(
    const QString& path, const QByteArray& bytes, QString* errorDescription, const FileWriteOptions& options)
{
    const auto fail = [errorDescription](const QString& reason) {
        if (errorDescription)
            *errorDescription = reason;
        return false;
    };
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return fail(QStringLiteral("%1 is not a file name.").arg(QDir::toNativeSeparators(path)));
    const FdGuard folder(
        ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return fail(errnoText(errno));

    // What the name holds now, a link taken as a link. It is replaced, never opened.
    struct stat old {};
    const bool exists = ::fstatat(folder.get(), name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0;
    const std::optional<struct stat> guarded = protectedStatus(options.protectedFile);
    if (exists && isProtected(folder.get(), name, old, guarded))
        return fail(protectedRefusal(path));
    if (exists && S_ISREG(old.st_mode) && ::faccessat(folder.get(), name.constData(), W_OK, AT_EACCESS) != 0)
        return fail(QStringLiteral("%1 is read-only.").arg(QDir::toNativeSeparators(path)));

    QByteArray newName;
    FdGuard file;
    for (int attempt = 0; attempt < 100 && !file; ++attempt) {
        newName = newFileName(name);
        file.reset(
            ::openat(folder.get(), newName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!file && errno != EEXIST)
            break;
    }
    if (!file) {
        const int error = errno;
        // Most often the folder refuses the new file; then only an existing file can be written.
        if (exists && (error == EACCES || error == EPERM))
            return writeInPlaceWithCopy(folder.get(), name, path, bytes, errorDescription, options, guarded);
        return fail(errnoText(error));
    }

    bool written = userfiles::writeAll(file.get(), bytes) && (!options.syncBeforeReplacing || ::fsync(file.get()) == 0);
    int error = errno;
    // The replacement keeps who may read the old file.
    if (written && exists && S_ISREG(old.st_mode))
        ::fchmod(file.get(), old.st_mode & 0777);
    if (::close(file.release()) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written) {
        // The last look before the rename: the name may have become another name of the project since.
        struct stat now {};
        if (guarded && ::fstatat(folder.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0
            && isProtected(folder.get(), name, now, guarded)) {
            ::unlinkat(folder.get(), newName.constData(), 0);
            return fail(protectedRefusal(path));
        }
        if (::renameat(folder.get(), newName.constData(), folder.get(), name.constData()) == 0)
            return true;
        error = errno;
    }
    ::unlinkat(folder.get(), newName.constData(), 0);
    return fail(errnoText(error));
}

bool writeFileAtomically(
    const QString& path, const QByteArray& bytes, QString* errorDescription, const QString& backupFolder)
{
    FileWriteOptions options;
    options.backupFolder = backupFolder;
    options.inPlaceThroughOtherNames = true;
    return writeFileAtomically(path, bytes, errorDescription, options);
}

} // namespace tessaly
