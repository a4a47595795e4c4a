#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The file operations on the user's own files: the recovery folder, the settings file and the
// settings of recent projects. They lie in folders where anything may have been put by the user, a
// sync tool or a script, so none of these follows a link at the last step of a path, opens anything
// but a regular file, waits on a FIFO, or reads without a limit; a write puts a new file in place by
// renaming it, so that neither a link nor a second (hard) link of the old file is written through.
namespace tessaly::userfiles {

enum class EntryKind { Missing, Folder, RegularFile, Link, Other };

// What is at `path` itself, a link taken as a link.
EntryKind entryKind(const QString& path);

// Makes the folder `path`, readable by its owner only; false when anything is there already.
bool makePrivateFolder(const QString& path, QString* errorDescription = nullptr);

// Replaces the file `name` in the real folder `folder` (never a link to one) by `bytes`: a new file
// is written beside it and renamed over it, so whatever was there, a link included, is replaced and
// never written through.
bool writeFileIn(
    const QString& folder, const QString& name, const QByteArray& bytes, QString* errorDescription = nullptr);

// Writes all of `bytes` to the open descriptor `fd`, again after an interruption; false with errno
// saying why (ENOSPC for a write that took nothing).
bool writeAll(int fd, const QByteArray& bytes);

// The bytes of the regular file `name` in the real folder `folder`, at most `limit` of them. Nothing
// for a link, a FIFO, a device or a larger file, without waiting on any of them; the reason goes to
// `*problem`.
std::optional<QByteArray> readFileIn(
    const QString& folder, const QString& name, qint64 limit, QString* problem = nullptr);

// Removes the entry `name` of the real folder `folder` when it is a regular file.
bool removeFileIn(const QString& folder, const QString& name);

// Moves the entry `name` of the real folder `from`, whatever it is, into the real folder `to` as
// `newName`, never replacing anything there.
bool moveEntry(const QString& from, const QString& name, const QString& to, const QString& newName);

// Removes the real folder `path` when it is empty.
bool removeEmptyFolder(const QString& path);

// The size of the regular file at `path`; nothing for anything else.
std::optional<qint64> regularFileSize(const QString& path);

// Why the entry at `path` may not be read as a file of at most `limit` bytes, judged without opening
// it: "a link", "a folder", "a FIFO, socket or device", "larger than N bytes"; empty for such a
// regular file, and where nothing can be seen at all. For what others open by name (QSettings, QLockFile).
QString unusableReason(const QString& path, qint64 limit);

// readFileIn and writeFileIn for a path: the folder is the path's own, links to it followed.
std::optional<QByteArray> readFile(const QString& path, qint64 limit, QString* problem = nullptr);
bool writeFile(const QString& path, const QByteArray& bytes, QString* errorDescription = nullptr);

// Moves the entry at `path`, whatever it is, to a free name beside it ("settings.ini.unusable",
// then numbered), without opening it; answers the new path, empty when it could not move.
QString setAside(const QString& path);

} // namespace tessaly::userfiles
