/*
 * Builds the options of tsbuild's Create and question-list commands and formats usage errors. The
 * constructor makes each option once. addTo registers them with a parser, and after parsing
 * givenIn names those the command line set. Both walk the same fixed list, so givenIn names
 * options in that order. usageLine wraps a problem in tsbuild's usage format.
 */
#include "CreateOptions.h"

#include "ReviewReport.h"

#include <QCommandLineParser>
#include <QStringList>

namespace tsbuild {

// noWarnings comes from noWarningsOption, so its name and help match the one the paper command
// builds.
CreateOptions::CreateOptions()
    : outputDir(QStringLiteral("output-dir"),
        QStringLiteral("Folder that receives the result (default: \"My Tessaly\" in the documents folder)."),
        QStringLiteral("DIR"))
    , scriptOnly(QStringLiteral("script-only"), QStringLiteral("Write NAME.rcp into the output folder and stop."))
    , exportCsv(QStringLiteral("export-csv"),
          QStringLiteral("Write the question list as CSV to FILE instead of creating."), QStringLiteral("FILE"))
    , exportHtml(QStringLiteral("export-html"),
          QStringLiteral("Write the question list as an HTML page to FILE instead of creating."),
          QStringLiteral("FILE"))
    , noWarnings(tessaly::noWarningsOption())
{}

void CreateOptions::addTo(QCommandLineParser& parser) const
{
    for (const QCommandLineOption* option : {&outputDir, &scriptOnly, &exportCsv, &exportHtml, &noWarnings})
        parser.addOption(*option);
}

QString CreateOptions::givenIn(const QCommandLineParser& parser) const
{
    QStringList given;
    for (const QCommandLineOption* option : {&outputDir, &scriptOnly, &exportCsv, &exportHtml, &noWarnings}) {
        if (parser.isSet(*option))
            given << QStringLiteral("--") + option->names().constFirst();
    }
    return given.join(QStringLiteral(", "));
}

QString usageLine(const QString& problem)
{
    QString text = problem;
    // Only one final full stop is chopped: "bad input." becomes "tsbuild: bad input; see --help.".
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return QStringLiteral("tsbuild: ") + text + QStringLiteral("; see --help.");
}

} // namespace tsbuild
