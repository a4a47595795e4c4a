/*
 * Runs tsbuild's paper-form command, which writes a project's form as a PDF. paperRequested spots
 * its options in the raw arguments, so main hands over before building its own application.
 * runPaper makes a DrawingRun and parses its own options, then reads the project and prints the
 * review. It writes the PDF only when the review allows Create. addPaperHelp uses the same option
 * builders, so the main help lists identical options.
 */
#include "tsbuild_paper.h"

#include "ConsoleLine.h"
#include "DrawingRun.h"
#include "PaperFormSource.h"
#include "PaperPdf.h"
#include "Project.h"
#include "ProjectArgument.h"
#include "ProjectFile.h"
#include "QuestionListExport.h"
#include "Review.h"
#include "ReviewReport.h"
#include "ReviewWarnings.h"
#include "clsDataSource.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace tessaly;
using namespace tsbuild;

namespace {

// Built fresh on each call, so addPaperHelp and runPaper each hold their own copy with the same
// name and help.
QCommandLineOption pdfOption()
{
    return QCommandLineOption(QStringLiteral("export-pdf"),
        QStringLiteral("Write the form on paper, a PDF to print and fill in by hand, to FILE "
                       "instead of creating."),
        QStringLiteral("FILE"));
}

QCommandLineOption pageSizeOption()
{
    return QCommandLineOption(QStringLiteral("page-size"),
        QStringLiteral("With --export-pdf: A4 or Letter (default: the one the system's "
                       "locale uses)."),
        QStringLiteral("SIZE"));
}

QCommandLineOption withScreensOption()
{
    return QCommandLineOption(QStringLiteral("with-screens"),
        QStringLiteral("With --export-pdf: each question's handheld screen beside it."));
}

} // namespace

// Any of the three routes here, so --page-size or --with-screens without --export-pdf reaches
// runPaper and is refused there as a usage error.
bool paperRequested(int argc, char* argv[])
{
    return commandLineNames(argc, argv, {"--export-pdf", "--page-size", "--with-screens"});
}

void addPaperHelp(QCommandLineParser& parser)
{
    parser.addOption(pdfOption());
    parser.addOption(pageSizeOption());
    parser.addOption(withScreensOption());
}

int runPaper(int argc, char* argv[])
{
    DrawingRun run(argc, argv);

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption pdf = pdfOption();
    const QCommandLineOption pageSize = pageSizeOption();
    const QCommandLineOption withScreens = withScreensOption();
    const QCommandLineOption quiet = noWarningsOption();
    parser.addOptions({pdf, pageSize, withScreens, quiet});
    parser.addPositionalArgument(QStringLiteral("PROJECT.tsp"), QStringLiteral("The project file."));
    const QString usage = QStringLiteral("tsbuild: --export-pdf takes one file and one project file, --page-size "
                                         "A4 or Letter; see --help.");
    if (const std::optional<int> exitCode = run.parse(parser))
        return *exitCode;
    const QStringList positional = parser.positionalArguments();
    // Qt's parser keeps every repeat, so values().size() counts them: two --export-pdf FILE pairs
    // give 2 and a usage error.
    if (!parser.isSet(pdf) || parser.values(pdf).size() != 1 || positional.size() != 1
        || parser.values(pageSize).size() > 1) {
        printLine(stderr, usage);
        return Usage;
    }
    PaperOptions options;
    options.locale = QLocale::system();
    // The locale's size stays unless a recognised name replaces it; an unrecognised name is a
    // usage error, not a fallback.
    options.pageSize = paperSizeFor(options.locale);
    if (parser.isSet(pageSize)) {
        const std::optional<QPageSize> named = paperSizeNamed(parser.value(pageSize));
        if (!named) {
            printLine(stderr, usage);
            return Usage;
        }
        options.pageSize = *named;
    }
    options.withScreens = parser.isSet(withScreens);

    // Read only after the command line checks pass, so a usage error never opens the project file.
    const std::unique_ptr<Project> project = readProjectArgument(positional.first());
    if (!project)
        return InvalidProject;
    clsDataSource& store = project->store();

    // The paper form is the handheld form on paper: it is made from a project Create would accept.
    const ReviewOutcome review = reviewWithWarnings(project->header(), store);
    printReview(review, !parser.isSet(quiet));
    if (!review.createAllowed)
        return ReviewErrors;

    const QString path = parser.value(pdf);
    // Checked after the review, so a project with errors exits 3 before the target is looked at.
    if (const QString refusal = exportTargetRefusal(path, project->path(), QStringLiteral("The paper form"));
        !refusal.isEmpty()) {
        printLine(stderr, refusal);
        return CannotWrite;
    }
    QString error;
    if (!exportPaperForm(path, paperForm(review.header, store), options, &error)) {
        printLine(
            stderr, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
        return CannotWrite;
    }
    // The absolute path is printed, so a relative FILE shows fixed against the current folder.
    printLine(stdout, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    return Written;
}
