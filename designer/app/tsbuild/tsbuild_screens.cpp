/*
 * Runs tsbuild's screens command, which draws each handheld question's screen as a PNG into a
 * folder. screensRequested routes any run naming --screens or --zoom here before main builds its
 * own application. runScreens parses through a DrawingRun, also knowing the Create options so they
 * are reported as conflicting. It checks the folder and zoom, reads the project and hands its
 * questions to exportHandheldScreens. Last it prints the files written and any problems.
 */
#include "tsbuild_screens.h"

#include "ConsoleLine.h"
#include "CreateOptions.h"
#include "DrawingRun.h"
#include "FormPainter.h"
#include "HandheldForm.h"
#include "Project.h"
#include "ProjectArgument.h"
#include "ProjectFile.h"
#include "ScreenExport.h"
#include "clsDataSource.h"

#include <QCommandLineParser>
#include <QDir>

using namespace tessaly;
using namespace tsbuild;

namespace {

const QString screensName = QStringLiteral("screens");
const QString zoomName = QStringLiteral("zoom");

QCommandLineOption screensOption()
{
    return QCommandLineOption(screensName,
        QStringLiteral("Write the handheld's screen of each question as a PNG into DIR "
                       "(01-ColumnName.png, ...) instead of creating."),
        QStringLiteral("DIR"));
}

QCommandLineOption zoomOption()
{
    // With the default "2", value(zoom) is "2" when --zoom is absent, so the number check below
    // passes without it.
    return QCommandLineOption(zoomName,
        QStringLiteral("With --screens: each handheld pixel as N x N pixels, "
                       "1 to 4 (default 2)."),
        QStringLiteral("N"), QStringLiteral("2"));
}

} // namespace

bool screensRequested(int argc, char* argv[])
{
    return commandLineNames(argc, argv, {"--screens", "--zoom"});
}

void addScreensHelp(QCommandLineParser& parser)
{
    parser.addOption(screensOption());
    parser.addOption(zoomOption());
}

int runScreens(int argc, char* argv[])
{
    DrawingRun run(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption screens = screensOption();
    const QCommandLineOption zoom = zoomOption();
    parser.addOption(screens);
    parser.addOption(zoom);
    const CreateOptions createOptions;
    createOptions.addTo(parser);
    parser.addPositionalArgument(QStringLiteral("PROJECT.tsp"), QStringLiteral("The project file."));
    if (const std::optional<int> exitCode = run.parse(parser))
        return *exitCode;
    // Here because --zoom was given: it means nothing without --screens.
    if (!parser.isSet(screens)) {
        printLine(stderr, usageLine(QStringLiteral("--zoom needs --screens")));
        return Usage;
    }
    // Example: --screens out --script-only p.tsp prints "tsbuild: --screens goes with --zoom only,
    // not with --script-only; see --help.".
    if (const QString others = createOptions.givenIn(parser); !others.isEmpty()) {
        printLine(stderr, usageLine(QStringLiteral("--screens goes with --zoom only, not with ") + others));
        return Usage;
    }
    bool zoomIsNumber = false;
    const int zoomFactor = parser.value(zoom).toInt(&zoomIsNumber);
    const QStringList positional = parser.positionalArguments();
    // Example: --zoom 2 --zoom 3 gives two values, and "0x2" fails the base-ten toInt; both are
    // usage errors.
    if (!parser.isSet(screens) || positional.size() != 1 || parser.values(screens).size() != 1
        || parser.values(zoom).size() > 1 || !zoomIsNumber || zoomFactor < minZoom || zoomFactor > maxZoom) {
        printLine(stderr,
            QStringLiteral("tsbuild: --screens takes one folder and one project file, --zoom a "
                           "number from 1 to 4; see --help."));
        return Usage;
    }

    const std::unique_ptr<Project> project = readProjectArgument(positional.first());
    if (!project)
        return InvalidProject;
    clsDataSource& store = project->store();

    // Made absolute and cleaned against the current folder, so "out/../shots" becomes the current
    // folder's "shots".
    const QString folder = QDir::cleanPath(QDir::current().absoluteFilePath(parser.value(screens)));
    FormPainter painter;
    const QList<Question> questions = handheldQuestions(store);
    // An empty project still goes on to the export, whose result decides the exit code; the note
    // only explains why no files appear.
    if (questions.isEmpty())
        printLine(stderr, QStringLiteral("tsbuild: the project has no questions; no screens were written."));
    // The project is never written, under whatever name it stands in the folder; the copy that guards
    // a picture written in place (a folder that takes no new file) goes to the temporary folder.
    const ScreenExportResult result
        = exportHandheldScreens(questions, folder, zoomFactor, painter, positional.first(), QString());
    for (const QString& path : result.written)
        printLine(stdout, QDir::toNativeSeparators(path));
    for (const QString& line : result.problems)
        printLine(stderr, line);
    // The paths in written are printed even when ok is false, so a failed run can still list files
    // it wrote.
    return result.ok ? Written : CannotWrite;
}
