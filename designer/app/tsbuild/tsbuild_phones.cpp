/*
 * Adds and reads tsbuild's two phone-form export options, then runs the export. main calls
 * addPhoneExportOptions while setting up its parser. It calls requestedPhoneFormat and
 * requestedPhoneFile after parsing, and exportPhoneForm once the project is read. The export
 * reviews without warnings and refuses a bad target before it writes.
 */
#include "tsbuild_phones.h"

#include "ConsoleLine.h"
#include "QuestionListExport.h"
#include "Review.h"
#include "ReviewReport.h"
#include "clsDataSource.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

using namespace tsbuild;

namespace tessaly {

PhoneExportOptions addPhoneExportOptions(QCommandLineParser& parser)
{
    PhoneExportOptions options{
        QCommandLineOption(QStringLiteral("export-xform"),
            QStringLiteral("Write the form for phones as an ODK XForm to FILE instead of creating."),
            QStringLiteral("FILE")),
        QCommandLineOption(QStringLiteral("export-xlsform"),
            QStringLiteral("Write the form for phones as an XLSForm workbook (.xlsx) to FILE instead "
                           "of creating."),
            QStringLiteral("FILE")),
    };
    parser.addOption(options.xform);
    parser.addOption(options.xlsform);
    return options;
}

std::optional<phone::PhoneFormat> requestedPhoneFormat(
    const QCommandLineParser& parser, const PhoneExportOptions& options, bool* twice)
{
    const bool xform = parser.isSet(options.xform);
    const bool xlsform = parser.isSet(options.xlsform);
    *twice = (xform && xlsform) || parser.values(options.xform).size() > 1 || parser.values(options.xlsform).size() > 1;
    // XForm is checked first, so with both set the answer is XForm and the caller relies on *twice
    // to refuse the run.
    if (xform)
        return phone::PhoneFormat::XForm;
    if (xlsform)
        return phone::PhoneFormat::XlsForm;
    return std::nullopt;
}

QString requestedPhoneFile(
    const QCommandLineParser& parser, const PhoneExportOptions& options, phone::PhoneFormat format)
{
    return parser.value(format == phone::PhoneFormat::XForm ? options.xform : options.xlsform);
}

int exportPhoneForm(const QString& path, phone::PhoneFormat format, const ProjectHeader& header,
    const clsDataSource& store, const QString& projectPath)
{
    // The phone shows every text whole, so the handheld's warnings have nothing to say here.
    const ReviewOutcome review = reviewProject(header, store);
    // false drops the warnings even without --no-warnings; the review's errors are still printed.
    printReview(review, false);
    if (!review.createAllowed)
        return ReviewErrors;
    if (const QString refusal = exportTargetRefusal(path, projectPath, QStringLiteral("The phone form"));
        !refusal.isEmpty()) {
        printLine(stderr, refusal);
        return CannotWrite;
    }
    QString error;
    QStringList report;
    if (!phone::exportPhoneForm(path, format, review.header, store, &error, &report)) {
        printLine(
            stderr, QStringLiteral("Cannot write ") + QDir::toNativeSeparators(path) + QStringLiteral(": ") + error);
        return CannotWrite;
    }
    // The exporter's report lines go to stderr only after a successful write, leaving stdout for
    // the path alone.
    for (const QString& line : std::as_const(report))
        printLine(stderr, line);
    printLine(stdout, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
    return Written;
}

} // namespace tessaly
