#include "AtomicFile.h"

#include <QSaveFile>

namespace tessaly {

namespace {

// Unbuffered, so that a short write shows here with its reason: Qt's commit() does not notice a
// buffered write that the disk cut short, and would put the truncated file in place of the old one.
bool writeWhole(QSaveFile& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription)
{
    QSaveFile file(path);
    // A folder may let the user change the files in it but not add one (no room for the temporary
    // file): then the file is written in place, as a plain overwrite would, and a failure is still
    // reported, though the old contents are gone by then.
    file.setDirectWriteFallback(true);
    if (!writeWhole(file, bytes) || !file.commit()) {
        if (errorDescription)
            *errorDescription = file.errorString();
        return false; // the unfinished temporary file goes with `file`
    }
    return true;
}

} // namespace tessaly
