#pragma once

#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessaly {

class MessageService;
struct DesignerState;

// One value as the project file holds it: blanks at the ends removed, the rest in CDATA. Characters a
// CDATA section cannot carry unchanged (a carriage return, anything windows-1252 lacks) become numeric
// character references between sections, "]]>" is split over two sections, and the few characters
// XML 1.0 cannot hold at all are dropped. An empty value gives the empty string.
QString wrapCdata(const QString& value);

// The exact bytes of the project file (windows-1252, CR LF). The question cursor is the same before
// and after; the item table is left at its end. Store errors reach the caller as DesignerError.
QByteArray projectFileBytes(const ProjectHeader& header, clsDataSource& store, const DesignerState& state);
// The same bytes from a snapshot of the store: no live store moves, so no view follows.
QByteArray projectFileBytes(const ProjectHeader& header, const clsDataSource::Snapshot& snapshot);

// Writes the project file to `path`, replacing any file there only once the new one is complete; in a
// folder that refuses new files an existing writable file is written in place instead, guarded by a
// copy kept in `backupFolder` (see writeFileAtomically). On success `projectDirty` is false and
// `projectPath` is `path`; on failure the state is unchanged, the reason is in `*errorDescription`,
// and the old file is as it was.
bool saveProject(const QString& path, const ProjectHeader& header, clsDataSource& store, DesignerState& state,
                 QString* errorDescription, const QString& backupFolder = QString());

// Far beyond the largest legal project (128 questions of 32,640 items make about 3.5 MB).
inline constexpr qint64 maxProjectFileSize = 64 * 1024 * 1024;

// The bytes of a project file: only a regular file of at most maxProjectFileSize bytes is read, since
// nothing else can be a project and reading it might never end (a FIFO, a device). Nothing when it
// cannot be read, with the reason in `*problem` ("no such file", "a folder", ...).
std::optional<QByteArray> readProjectFileBytes(const QString& path, QString* problem = nullptr);

// Reads the file named by `state.projectPath` into `header`, `state.MaxId`, the store (appending; the
// caller has emptied it) and `state.TitleList`. `MaxId` ends past the highest Id read (of a question
// or of an item's owner), whatever the file says, so that no new question takes an Id in use. Any
// fault shows "This file is not a valid TSP file." once, empties `projectPath` and returns false;
// what was read before the fault stays.
bool readProject(ProjectHeader& header, clsDataSource& store, DesignerState& state, MessageService& messages);

// The same from bytes already in memory (`projectPath` is only emptied on a fault).
bool readProjectBytes(const QByteArray& bytes, ProjectHeader& header, clsDataSource& store, DesignerState& state,
                      MessageService& messages);

// readProject for a file the user named (on a command line, in Open): when it fails, its one message
// begins with a line that names the file and says why it was not taken ("/x/a.tsp: no such file",
// "...: a folder, not a file", "...: not a project file"). With no path there is no such line.
bool readNamedProject(ProjectHeader& header, clsDataSource& store, DesignerState& state, MessageService& messages);

} // namespace tessaly
