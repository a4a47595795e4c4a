#pragma once

#include <QByteArray>
#include <QString>

namespace tessaly {

// Writes `bytes` to `path`, replacing any file there only once the new one is complete: on failure
// the old file is as it was, no half-written file is left and the reason is in `*errorDescription`.
//
// A folder may let the user change the files in it but not add one, so there is no room for the
// temporary file. Then an existing file is written in place, after a copy of it has been kept in
// `backupFolder` (a folder of the user's own, made when missing; the system's temporary folder when
// empty): any failure puts the copy back, and the copy goes once the new contents are whole. Without
// a copy nothing is written in place. Should putting the copy back fail as well, the copy stays and
// the message says where it is.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* errorDescription,
                         const QString& backupFolder = QString());

} // namespace tessaly
