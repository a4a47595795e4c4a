#include "ReviewReport.h"

#include "ControlCharacters.h"
#include "Review.h"
#include "ReviewWarnings.h"

#include <QTextStream>

namespace tessaly {

QCommandLineOption noWarningsOption()
{
    return QCommandLineOption(QStringLiteral("no-warnings"),
        QStringLiteral("Do not print the review's warnings (texts the handheld cuts or cannot "
                       "show); they never stop a build."));
}

namespace {

// An entry is its kind ("Step2", "Warning"), two tabs and the message; the message quotes the
// project's texts, whose line breaks and tabs must not split the entry over several lines.
QString consoleEntry(const QString& entry)
{
    const QString separator = QStringLiteral("\t\t");
    const qsizetype kindEnd = entry.indexOf(separator);
    if (kindEnd < 0)
        return escapedControlCharacters(entry);
    return entry.left(kindEnd + separator.size()) + escapedControlCharacters(entry.mid(kindEnd + separator.size()));
}

} // namespace

void printReview(const ReviewOutcome& review, bool withWarnings)
{
    QTextStream out(stderr);
    for (const QString& error : review.errorEntries)
        out << consoleEntry(error) << '\n';
    if (!withWarnings)
        return;
    for (const ReviewWarning& warning : review.warnings)
        out << consoleEntry(warningEntry(warning)) << '\n';
}

} // namespace tessaly
