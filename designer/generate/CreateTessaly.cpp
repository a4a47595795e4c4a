/*
 * Runs the Create command from end to end: it writes the script, builds it into a database and
 * reports the outcome to the user. createTessaly drives these steps and turns every failure into a
 * message box. creationFailureText chooses the wording for a caught error, and firstLines trims
 * the tools' output when a build left no file. The second overload takes its services from a
 * Platform.
 */
#include "CreateTessaly.h"

#include "BuildPipeline.h"
#include "DesignerError.h"
#include "FileErrors.h"
#include "Platform.h"
#include "ProgramTitle.h"
#include "ScriptWriter.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace tessaly {

namespace {

const QString failureMessage = QStringLiteral("Error in Tessaly Creation!");

void showFailure(MessageService& messages, const QString& text)
{
    messages.inform(MessageIcon::Critical, programTitle, text);
}

QString withClosingSeparator(const QString& folder)
{
    QString native = QDir::toNativeSeparators(folder);
    // Adds the separator only when it is missing, so "out" and "out/" give the same result.
    if (!native.endsWith(QDir::separator()))
        native += QDir::separator();
    return native;
}

} // namespace

QString creationFailureText(int errorNumber, const QString& description)
{
    // Only refused access gets its description shown; every other error number gives the bare
    // failure message.
    if (errorNumber == PermissionDeniedError)
        return description + QLatin1String("\r\n") + failureMessage;
    return failureMessage;
}

QString firstLines(const QString& output, int maxLines)
{
    // For example, "a\r\nb\n\n" splits into "a\r", "b", "" and "". The carriage return is dropped,
    // the blank tail is removed, and the result is "a\r\nb". Empty output gives an empty string.
    QStringList lines = output.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.mid(0, maxLines).join(QLatin1String("\r\n"));
}

bool createTessaly(const CreateRequest& request, clsDataSource& store, MessageService& messages, ShellService& shell,
    ProcessService& processes, CreateResult* result)
{
    CreateResult local;
    // Fields are filled in as the steps pass, so a caller's result keeps whatever paths were
    // reached before a failure.
    CreateResult& outcome = result ? *result : local;
    const QString name = request.header.formName;
    const QString outputFolder = withClosingSeparator(request.outputFolder);
    try {
        outcome.scriptPath = QDir(request.programFolder).filePath(name + QLatin1String(".rcp"));
        writeScript(outcome.scriptPath, request.header, request.guid, store);

        const BuildFolders folders{request.programFolder, request.toolsFolder};
        // A build supplied in the request replaces BuildPRC, and only its tool output is kept.
        outcome.toolOutput = request.build ? request.build(name, outputFolder, folders).toolOutput
                                           : BuildPRC(name, outputFolder, folders, processes, messages).toolOutput;
        outcome.databasePath = QDir(outputFolder).filePath(name + QLatin1String(".prc"));

        // A build that left no database is a failure, and what the tools said is the only clue.
        if (!QFileInfo::exists(outcome.databasePath)) {
            const QString said = firstLines(outcome.toolOutput, request.toolLinesShown);
            // With no tool output the box shows just the failure message.
            showFailure(messages, said.isEmpty() ? failureMessage : said + QLatin1String("\r\n") + failureMessage);
            return false;
        }

        // The file as build-prc named it: ".Prc" would name another file on a case-sensitive file system.
        const QString reportPath = outputFolder + name + QLatin1String(".prc");
        messages.inform(MessageIcon::Information, programTitle,
            reportPath
                + QLatin1String(" has been created. You may now install it onto your Palm handheld "
                                "(using the Palm Install Tool) to use with Tessaly Viewer."));
        // The database and its folder are opened only after the success report.
        shell.openFile(QDir::toNativeSeparators(outcome.databasePath));
        shell.openFolder(outputFolder);
        return true;
    } catch (const DesignerError& error) {
        showFailure(messages, creationFailureText(error.number(), error.description()));
    } catch (const std::exception&) {
        showFailure(messages, failureMessage);
    }
    return false;
}

bool createTessaly(const CreateRequest& request, clsDataSource& store, const Platform& platform, CreateResult* result)
{
    return createTessaly(request, store, platform.messages, platform.shell, platform.processes, result);
}

} // namespace tessaly
