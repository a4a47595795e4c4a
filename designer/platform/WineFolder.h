#pragma once

#include <QString>

namespace tessaly {

// The Windows form of a local folder inside a Wine prefix: a folder under the prefix's "drive_c" is
// "C:\...\", one reached through its "dosdevices" links ("dosdevices/d:/...") is "D:\...\". The
// path is looked at as given and, failing that, with its links resolved. Any other folder gives an
// empty text: it has no drive letter that a Windows PC would know.
QString windowsFormOfWineFolder(const QString& localFolder);

} // namespace tessaly
