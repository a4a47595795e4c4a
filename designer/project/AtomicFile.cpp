#include "AtomicFile.h"

#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace tessaly {

namespace {

constexpr qint64 chunkSize = 1 << 16;

// Unbuffered, so that a short write shows here with its reason: Qt's commit() does not notice a
// buffered write that the disk cut short, and would put the truncated file in place of the old one.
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
    if (!file.flush())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return true;
#endif
}

bool writeInPlace(QFile& target, const QByteArray& bytes)
{
    return target.seek(0) && writeAll(target, bytes.constData(), bytes.size()) && target.resize(bytes.size())
        && syncToDisk(target);
}

// The file exists but its folder takes no new file: write it in place, guarded by a copy.
bool writeInPlaceWithCopy(const QString& path, const QByteArray& bytes, QString* errorDescription,
                          const QString& backupFolder)
{
    const auto fail = [errorDescription](const QString& reason) {
        if (errorDescription)
            *errorDescription = reason;
        return false;
    };
    QFile target(path);
    if (!target.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return fail(target.errorString());

    const QString folder = backupFolder.isEmpty() ? temporaryFolder() : backupFolder;
    QDir().mkpath(folder);
    QTemporaryFile copy(QDir(folder).filePath(QFileInfo(path).fileName() + QStringLiteral(".original-XXXXXX")));
    QString copyError;
    if (!copy.open() || !copyContents(target, copy, &copyError) || !syncToDisk(copy)) {
        return fail(QStringLiteral("The folder of %1 takes no new file, and no copy of the file could be kept in "
                                   "%2 before writing it in place (%3). The file was left as it was.")
                        .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(folder),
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

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription,
                         const QString& backupFolder)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        if (writeAll(file, bytes.constData(), bytes.size()) && file.commit())
            return true;
        if (errorDescription)
            *errorDescription = file.errorString();
        return false; // the unfinished temporary file goes with `file`
    }
    // Most often the folder refuses the temporary file; then only an existing file can be written.
    if (QFileInfo(path).isFile() && QFileInfo(path).isWritable())
        return writeInPlaceWithCopy(path, bytes, errorDescription, backupFolder);
    if (errorDescription)
        *errorDescription = file.errorString();
    return false;
}

} // namespace tessaly
