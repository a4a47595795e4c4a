/*
 * Compiles a form's resource script into a Palm database by running two outside tools, pilrc and
 * then build-prc. findTool finds each tool. The two command builders give the argument list that
 * is started and a separate quoted line for messages. runAndWait runs one command through
 * ProcessService, and BuildPRC chains the two runs, clearing old outputs first and the
 * intermediate files afterwards.
 */
#include "BuildPipeline.h"

#include "FileErrors.h"
#include "MessageService.h"

#include <QDir>
#include <QStandardPaths>

namespace tessaly {

namespace {

QString quotedArgument(const QString& text)
{
    // Quotes without escaping. The text goes only into the line shown to the user, never into the
    // arguments that are started.
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString inFolder(const QString& folder, const QString& fileName)
{
    // Always adds a separator, so on Windows the folder "C:/p" and "f.rcp" give "C:\p\f.rcp".
    return QDir::toNativeSeparators(folder) + QDir::separator() + fileName;
}

QString outputOf(const ProcessOutcome& outcome)
{
    // Standard output comes first, then standard error, each whole, so lines the tool interleaved
    // lose their order.
    return QString::fromLocal8Bit(outcome.standardOutput) + QString::fromLocal8Bit(outcome.standardError);
}

} // namespace

QString findTool(const QString& name, const QString& toolsFolder)
{
    QString path;
    // An empty tools folder skips the first search and goes straight to PATH.
    if (!toolsFolder.isEmpty())
        path = QStandardPaths::findExecutable(name, {toolsFolder});
    if (path.isEmpty())
        path = QStandardPaths::findExecutable(name);
    return path.isEmpty() ? name : path;
}

ToolCommand pilrcCommand(const QString& name, const BuildFolders& folders)
{
    const QString programFolder = QDir::toNativeSeparators(folders.programFolder);
    const QString script = inFolder(folders.programFolder, name + QLatin1String(".rcp"));
    ToolCommand command;
    command.program = findTool(QStringLiteral("pilrc"), folders.toolsFolder);
    // "--" keeps a form name that starts with '-' from being read as an option; the command line
    // shown to the user stays as the designer has always written it.
    command.arguments = {QStringLiteral("-ro"), QStringLiteral("-I"), programFolder, QStringLiteral("--"), script};
    command.commandLine
        = QLatin1String("pilrc -ro -I ") + quotedArgument(programFolder) + QLatin1Char(' ') + quotedArgument(script);
    command.workingFolder = folders.programFolder;
    return command;
}

ToolCommand buildPrcCommand(const QString& name, const QString& folder, const BuildFolders& folders)
{
    const QString database = inFolder(folder, name + QLatin1String(".prc"));
    // Left relative, so it is resolved against the working folder set below, which is the program
    // folder where BuildPRC deletes the compiled resources.
    const QString resources = name + QLatin1String(".ro");
    ToolCommand command;
    command.program = findTool(QStringLiteral("build-prc"), folders.toolsFolder);
    command.arguments = {QStringLiteral("-t"), QStringLiteral("tsrm"), QStringLiteral("--hidden"),
        QStringLiteral("--no-check-resources"), QStringLiteral("--"), database, name, QStringLiteral("Tvlc"),
        resources};
    // The shown line leaves out the "--" that the started arguments carry.
    command.commandLine = QLatin1String("build-prc -t tsrm --hidden --no-check-resources ") + quotedArgument(database)
        + QLatin1Char(' ') + name + QLatin1String(" Tvlc ") + resources;
    command.workingFolder = folders.programFolder;
    return command;
}

ProcessOutcome runAndWait(const ToolCommand& command, ProcessService& processes, MessageService& messages)
{
    const ProcessOutcome outcome = processes.runAndWait({command.program, command.arguments, command.workingFolder});
    // Only a tool that could not start is reported here. One that ran and failed is judged by the
    // caller from its output and from the missing database.
    if (!outcome.started) {
        messages.inform(MessageIcon::Exclamation, QStringLiteral("Error"),
            QLatin1String("Error starting task ") + command.commandLine + QLatin1String("\r\n") + outcome.errorString);
    }
    return outcome;
}

BuildOutcome BuildPRC(const QString& name, const QString& folder, const BuildFolders& folders,
    ProcessService& processes, MessageService& messages)
{
    const QString resources = inFolder(folders.programFolder, name + QLatin1String(".ro"));
    const QString script = inFolder(folders.programFolder, name + QLatin1String(".rcp"));
    // Removed first so that build-prc cannot pick up resources left by an earlier run when pilrc
    // fails.
    removeFileIfExists(resources);
    // An old database must not survive a failed build and pass for its result.
    removeFileIfExists(inFolder(folder, name + QLatin1String(".prc")));

    BuildOutcome outcome;
    outcome.toolOutput += outputOf(runAndWait(pilrcCommand(name, folders), processes, messages));
    // build-prc runs even when pilrc failed, and its output is collected as well.
    outcome.toolOutput += outputOf(runAndWait(buildPrcCommand(name, folder, folders), processes, messages));

    removeFileIfExists(resources);
    // The script is deleted as well, so each build needs a freshly written one.
    removeFileIfExists(script);
    return outcome;
}

} // namespace tessaly
