#pragma once

#include <QString>

namespace tessaly {

// The most that a settings file of the user's may hold: a few short entries, and room to spare.
inline constexpr qint64 maxUserSettingsFileSize = 256 * 1024;

// Whether QSettings may be let near the ini file `path`. QSettings opens the file and the lock file
// beside it ("PATH.lock") by name, waiting on a FIFO, following links (and creating a missing link
// target) and reading them whole; so each must be nothing or a regular file of at most
// maxUserSettingsFileSize bytes.
bool settingsFileUsable(const QString& path);

// At start-up: moves the ini file `path` or its lock aside when they are unusable, so that the next
// start is not told again. Answers what the user is to be told, empty when all is well; `*usable` is
// false when something unusable could not be moved, and the file is then not to be used at all.
QString setAsideUnusableSettings(const QString& path, bool* usable);

// What the user is told about a settings file that is not used: `problem` says what it is ("a link"),
// `aside` where it went (empty when it stayed).
QString unusableSettingsText(const QString& path, const QString& problem, const QString& aside);

} // namespace tessaly
