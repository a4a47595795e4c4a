#pragma once

#include "ProcessService.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class MessageService;

// One run of an outside tool: the program and its arguments as they are started (no shell in
// between, so no name or folder can change the command), and the command line shown when the
// tool cannot be started.
struct ToolCommand {
    QString program;
    QStringList arguments;
    QString commandLine;
    QString workingFolder;
};

// Where the build runs: the program folder holds the script and receives the compiled resources
// (the tools run there); the tools folder is searched for the tools before PATH.
struct BuildFolders {
    QString programFolder;
    QString toolsFolder;
};

// What the tools printed, in the order they ran; for the user when no database came out.
struct BuildOutcome {
    QString toolOutput;
};

// The tool's path: in the tools folder first, then on PATH; the bare name when neither has it,
// so that starting it fails with the system's own description.
QString findTool(const QString& name, const QString& toolsFolder);

ToolCommand pilrcCommand(const QString& name, const BuildFolders& folders);
ToolCommand buildPrcCommand(const QString& name, const QString& folder, const BuildFolders& folders);

// Starts the tool and waits for it to end. When it cannot be started the user sees
// "Error starting task " + the command line + CR LF + the system's description.
ProcessOutcome runAndWait(const ToolCommand& command, ProcessService& processes, MessageService& messages);

// Compiles the form's script into folder + separator + name + ".prc": deletes the old compiled
// resources and database, runs pilrc and build-prc one after the other, and deletes the compiled
// resources and the script whatever the tools did. Raises DesignerError when a deletion fails.
BuildOutcome BuildPRC(const QString& name, const QString& folder, const BuildFolders& folders,
    ProcessService& processes, MessageService& messages);

} // namespace tessaly
