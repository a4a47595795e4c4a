#pragma once

#include "BuildPipeline.h"
#include "ProjectHeader.h"

#include <QString>
#include <functional>

namespace tessaly {

class clsDataSource;
class MessageService;
class ProcessService;
class ShellService;
struct Platform;

// What the Create command works on. The header comes from a review without errors (name trimmed).
struct CreateRequest {
    ProjectHeader header;
    QString programFolder;   // the script is written here and the tools run here
    QString toolsFolder;     // searched for pilrc and build-prc before PATH
    QString outputFolder;    // receives the database ("My Tessaly")
    QString guid;            // the form's identifier, as CreateGUID gives it
    int toolLinesShown = 10; // of the tools' output, in the box of a build that left no database
    // The build of the written script; BuildPRC with the request's folders when not given (the
    // window hands in its own BuildPRC, which does the same).
    std::function<BuildOutcome(const QString& name, const QString& folder, const BuildFolders& folders)> build;
};

struct CreateResult {
    QString scriptPath;
    QString databasePath; // the database the build was asked for
    QString toolOutput;   // what the tools printed
};

// The Create command: writes the script, builds the database and reports. Every outcome is shown
// through `messages`: a tool that cannot be started, a failure ("Error in Tessaly Creation!",
// after the error's description when access was refused), a build that left no database (the
// tools' first lines of output, then the same text), or the success report, after which the
// database and its folder are opened through `shell`. Answers whether the database was created.
bool createTessaly(const CreateRequest& request, clsDataSource& store, MessageService& messages, ShellService& shell,
    ProcessService& processes, CreateResult* result = nullptr);
bool createTessaly(
    const CreateRequest& request, clsDataSource& store, const Platform& platform, CreateResult* result = nullptr);

// The text of the failure box for an error of the given number and description.
QString creationFailureText(int errorNumber, const QString& description);

// The first lines of the tools' output, at most `maxLines`, for a box.
QString firstLines(const QString& output, int maxLines);

} // namespace tessaly
