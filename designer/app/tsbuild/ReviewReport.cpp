#include "ReviewReport.h"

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

void printReview(const ReviewOutcome& review, bool withWarnings)
{
    QTextStream out(stderr);
    for (const QString& error : review.errorEntries)
        out << error << '\n';
    if (!withWarnings)
        return;
    for (const ReviewWarning& warning : review.warnings)
        out << warningEntry(warning) << '\n';
}

} // namespace tessaly
