#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// The longest file name, in bytes, whose new file ("NAME.XXXXXX" beside it) still fits the file
// system's limit of 255 bytes a name. Longer names are written too, under a shortened new name.
inline constexpr qsizetype maxReplacedNameBytes = 255 - 7;

struct FileWriteOptions {
    // Where the copy that guards a write in place is kept (a folder of the user's own, made when
    // missing); the system's temporary folder when empty.
    QString backupFolder;
    // A file that is never written or replaced, whatever name it is reached by (a link, another hard
    // link): the project an export comes from. Empty when there is none.
    QString protectedFile;
    // Whether a file with other names (hard links) may be written in place, which changes what those
    // names hold as well: the project's own save may, an export never (its target could be a second
    // name of any file).
    bool inPlaceThroughOtherNames = false;
    // Whether the new contents reach the disk before they take the old ones' place. A picture can be
    // made again and skips it: on a busy disk the sync costs several times the picture itself.
    bool syncBeforeReplacing = true;
};

// Writes `bytes` to `path`: a new file is written beside it and renamed over the name, so whatever the
// name held (a file, a link, a pipe) is replaced and never opened, nor written through; on failure
// the old file is as it was, no half-written file is left and the reason is in `*errorDescription`.
// A read-only file is not replaced.
//
// A folder may let the user change the files in it but not add one, so there is no room for the new
// file. Then an existing regular file is written in place, after a copy of it has been kept in the
// backup folder: any failure puts the copy back, and the copy goes once the new contents are whole.
// What is written in place is decided on the file that is open, never on a name looked at before:
// it is opened without following a link and without waiting, and refused unless it is a regular file
// that is not the protected file (and has no other names, unless allowed). Without a copy nothing is
// written in place. Should putting the copy back fail as well, the copy stays and the message says
// where it is.
bool writeFileAtomically(
    const QString& path, const QByteArray& bytes, QString* errorDescription, const FileWriteOptions& options);

// The project's own save: its other hard links are the same project and are written with it in place.
bool writeFileAtomically(
    const QString& path, const QByteArray& bytes, QString* errorDescription, const QString& backupFolder = QString());

} // namespace tessaly
