#pragma once

#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace tessaly {

class MessageService;
class Project;
struct DesignerState;

// One value as the project file holds it: blanks at the ends removed, the rest in CDATA. Characters a
// CDATA section cannot carry unchanged (a carriage return, anything windows-1252 lacks) become numeric
// character references between sections, "]]>" is split over two sections, and the few characters
// XML 1.0 cannot hold at all are dropped. An empty value gives the empty string.
QString wrapCdata(const QString& value);

// The exact bytes of the project file (windows-1252, CR LF). Neither of the store's cursors moves.
// Store errors reach the caller as DesignerError.
QByteArray projectFileBytes(const Project& project);
// The same for a store the window holds; the question cursor is the same before and after, the item
// table is left at its end.
QByteArray projectFileBytes(const ProjectHeader& header, clsDataSource& store, const DesignerState& state);
// The same bytes from a snapshot of the store: no live store moves, so no view follows.
QByteArray projectFileBytes(const ProjectHeader& header, const clsDataSource::Snapshot& snapshot);

// Writes the project file to `path` as the overload below does; on success the project belongs to
// `path` and its history's clean point is now.
bool saveProject(Project& project, const QString& path, QString* errorDescription = nullptr,
    const QString& backupFolder = QString());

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

// A project read from the bytes of a file; nothing when the bytes are not a whole project file.
std::unique_ptr<Project> readProject(const QByteArray& bytes);
// The same, telling the user "This file is not a valid TSP file." when the bytes are not one.
std::unique_ptr<Project> readProject(const QByteArray& bytes, MessageService& messages);
// That message, as every reader shows it.
void tellNotAProject(MessageService& messages);

// Reads the bytes into `project` (the caller has emptied it) as readProjectBytes does, without a
// message: false on a fault, with what was read before it left in the project.
bool readProjectInto(const QByteArray& bytes, Project& project);

// Whether the bytes are a project file the reader takes whole.
bool isProjectBytes(const QByteArray& bytes);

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
// The same into `project` (the caller has emptied it): false, after the one message, when the file is
// not taken whole, with what was read before the fault left in the project. The path is the caller's.
bool readNamedProject(const QString& path, Project& project, MessageService& messages);
// The same as a project that belongs to `path`; nothing when the file is not taken whole.
std::unique_ptr<Project> readNamedProject(const QString& path, MessageService& messages);

} // namespace tessaly
