#pragma once

#include <QString>

namespace tessaly {

// The system's temporary folder: TMPDIR when it names a folder, else "/tmp". Qt answers an empty
// path for a TMPDIR that names nothing, and a work folder made from it would land at the root.
QString temporaryFolder();

// The XDG base directory rules say that a relative XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME or
// XDG_STATE_HOME is to be ignored; Qt would take it relative to the current folder. Removes such
// variables from the environment, so that the standard locations and QSettings take the defaults.
// Called first thing in main(), before anything asks for a location.
void ignoreRelativeXdgFolders();

} // namespace tessaly
