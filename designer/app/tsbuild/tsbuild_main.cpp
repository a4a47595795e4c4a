// tsbuild [--output-dir DIR] [--script-only] [--no-warnings] PROJECT.tsp
// tsbuild --export-csv FILE PROJECT.tsp, tsbuild --export-html FILE PROJECT.tsp
// tsbuild --export-xform FILE PROJECT.tsp, tsbuild --export-xlsform FILE PROJECT.tsp (see tsbuild_phones.h)
// tsbuild --screens DIR [--zoom N] PROJECT.tsp (see tsbuild_screens.h)
// tsbuild --export-pdf FILE [--page-size A4|Letter] [--with-screens] PROJECT.tsp (see tsbuild_paper.h)
// Exit codes: 0 created (or exported), 1 wrong usage, 2 the project cannot be read, 3 the review found
// errors (warnings alone do not count), 4 Create failed (no database, or no script with --script-only)
// or the export file could not be written or was refused (the project itself, or something other
// than a regular file).

#include "ConsoleLine.h"
#include "ConsoleMessageService.h"
#include "CreateOptions.h"
#include "CreateTessaly.h"
#include "DesignerError.h"
#include "Guid.h"
#include "NullShellService.h"
#include "Project.h"
#include "ProjectArgument.h"
#include "ProjectFile.h"
#include "QuestionListExport.h"
#include "QtProcessService.h"
#include "Review.h"
#include "ReviewReport.h"
#include "ReviewWarnings.h"
#include "ScriptWriter.h"
#include "clsDataSource.h"
#include "UserFolders.h"
#include "tsbuild_phones.h"
#include "tsbuild_paper.h"
#include "tsbuild_screens.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <exception>
#include <limits>

using namespace tessaly;
using namespace tsbuild;

namespace {

QString defaultOutputFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
        .filePath(QStringLiteral("My Tessaly"));
}

int writeScriptOnly(const ProjectHeader& header, clsDataSource& store, const QString& outputFolder)
{
    const QString scriptPath = QDir(outputFolder).filePath(header.formName + QLatin1String(".rcp"));
    try {
        writeScript(scriptPath, header, CreateGUID(), store);
    } catch (const DesignerError& error) {
        printLine(stderr,
            creationFailureText(error.number(), error.description())
                .replace(QLatin1String("\r\n"), QLatin1String("\n")));
        return CreateFailed;
    } catch (const std::exception&) {
        printLine(stderr, creationFailureText(0, QString()));
        return CreateFailed;
    }
    printLine(stdout, QDir::toNativeSeparators(scriptPath));
    return Created;
}

int create(const ProjectHeader& header, clsDataSource& store, const QString& outputFolder, MessageService& console)
{
    // The script and the compiled resources stay private to this run, whoever else builds.
    const QString temporary = temporaryFolder();
    QTemporaryDir workFolder(QDir(temporary).filePath(QStringLiteral("tsbuild-XXXXXX")));
    if (!workFolder.isValid()) {
        printLine(stderr,
            QStringLiteral("Cannot create a work folder in %1: %2")
                .arg(QDir::toNativeSeparators(temporary), workFolder.errorString()));
        return CreateFailed;
    }
    CreateRequest request;
    request.header = header;
    request.programFolder = workFolder.path();
    request.toolsFolder = QCoreApplication::applicationDirPath();
    request.outputFolder = outputFolder;
    request.guid = CreateGUID();
    // The failure text carries the tools' output, all of it: a console has the room a box has not.
    request.toolLinesShown = std::numeric_limits<int>::max();

    NullShellService shell;
    QtProcessService processes;
    CreateResult result;
    if (!createTessaly(request, store, console, shell, processes, &result))
        return CreateFailed;
    printLine(stdout, QDir::toNativeSeparators(result.databasePath));
    return Created;
}

// The question list needs no review: an unfinished project can be handed round for comments too.
// Where the target's folder takes no new file, the copy that guards the write in place goes to the
// temporary folder (TMPDIR, or /tmp when that names no folder).
int exportList(const QString& path, QuestionListFormat format, const ProjectHeader& header, clsDataSource& store,
    const QString& projectPath)
{
    if (const QString refusal = exportTargetRefusal(path, projectPath); !refusal.isEmpty()) {
        printLine(stderr, refusal);
        return CreateFailed;
    }
    QString error;
    if (!exportQuestionList(path, format, header, store, &error, QString(), projectPath)) {
        printLine(
            stderr, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
        return CreateFailed;
    }
    printLine(stdout, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    return Created;
}

} // namespace

int main(int argc, char* argv[])
{
    ignoreRelativeXdgFolders();
    if (screensRequested(argc, argv))
        return runScreens(argc, argv);
    if (paperRequested(argc, argv))
        return runPaper(argc, argv);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tsbuild"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSALY_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Creates the Palm database (.prc) of a Tessaly project, as the designer's Create button does."));
    parser.addHelpOption();
    parser.addVersionOption();
    const CreateOptions options;
    options.addTo(parser);
    const QCommandLineOption& outputOption = options.outputDir;
    const QCommandLineOption& scriptOnlyOption = options.scriptOnly;
    const QCommandLineOption& csvOption = options.exportCsv;
    const QCommandLineOption& htmlOption = options.exportHtml;
    const QCommandLineOption& quietOption = options.noWarnings;
    const PhoneExportOptions phoneOptions = addPhoneExportOptions(parser);
    addScreensHelp(parser);
    addPaperHelp(parser);
    parser.addPositionalArgument(QStringLiteral("PROJECT.tsp"), QStringLiteral("The project file."));
    parser.process(app);

    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1) {
        printLine(stderr, QStringLiteral("tsbuild: expected one project file; see --help."));
        return Usage;
    }
    const bool exportCsv = parser.isSet(csvOption);
    const bool exportHtml = parser.isSet(htmlOption);
    if ((exportCsv || exportHtml)
        && (exportCsv == exportHtml || parser.isSet(outputOption) || parser.isSet(scriptOnlyOption))) {
        printLine(stderr,
            QStringLiteral("tsbuild: --export-csv and --export-html take one file each and go with "
                           "no other option; see --help."));
        return Usage;
    }

    bool phoneTwice = false;
    const std::optional<phone::PhoneFormat> phoneFormat = requestedPhoneFormat(parser, phoneOptions, &phoneTwice);
    if (phoneFormat
        && (phoneTwice || exportCsv || exportHtml || parser.isSet(outputOption) || parser.isSet(scriptOnlyOption))) {
        printLine(stderr,
            QStringLiteral("tsbuild: --export-xform and --export-xlsform take one file each and go "
                           "with no other option; see --help."));
        return Usage;
    }

    // Both paths are fixed against the current folder now: the tools run in a work folder of their own.
    const std::unique_ptr<Project> project = readProjectArgument(positional.first());
    if (!project)
        return InvalidProject;
    const ProjectHeader& header = project->header();
    clsDataSource& store = project->store();
    if (exportCsv)
        return exportList(parser.value(csvOption), QuestionListFormat::Csv, header, store, project->path());
    if (exportHtml)
        return exportList(parser.value(htmlOption), QuestionListFormat::Html, header, store, project->path());
    if (phoneFormat)
        return exportPhoneForm(
            requestedPhoneFile(parser, phoneOptions, *phoneFormat), *phoneFormat, header, store, project->path());

    const ReviewOutcome review = reviewWithWarnings(project->header(), store);
    printReview(review, !parser.isSet(quietOption));
    if (!review.createAllowed)
        return ReviewErrors;

    const QString outputFolder = QDir::cleanPath(QDir::current().absoluteFilePath(
        parser.isSet(outputOption) ? parser.value(outputOption) : defaultOutputFolder()));
    if (!QDir().mkpath(outputFolder)) {
        printLine(stderr, QStringLiteral("Cannot create the output folder ") + QDir::toNativeSeparators(outputFolder));
        return CreateFailed;
    }
    if (parser.isSet(scriptOnlyOption))
        return writeScriptOnly(review.header, store, outputFolder);
    ConsoleMessageService console;
    return create(review.header, store, outputFolder, console);
}
