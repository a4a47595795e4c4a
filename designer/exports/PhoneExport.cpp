/*
 * Turns a project's header and question store into phone-form bytes, and writes them to a file.
 * phoneExport builds a PhoneForm and plans it. It stamps the plan with a content version, then
 * serialises it as an XForm or as an XLSForm workbook. exportPhoneForm writes the result
 * atomically and hands back the change report only once the write has succeeded.
 */
#include "PhoneExport.h"

#include "AtomicFile.h"
#include "PhoneFormPlan.h"
#include "PhoneFormSource.h"
#include "ProjectHeader.h"
#include "QuestionEntries.h"
#include "XFormWriter.h"
#include "XlsFormWriter.h"

#include <QFileInfo>

namespace tessaly::phone {

PhoneFormat phoneFormatFor(const QString& path)
{
    // Only the suffix is compared, so "form.XLSX" gives XlsForm, while "form.xls" or a path with
    // no suffix gives XForm.
    return QFileInfo(path).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0 ? PhoneFormat::XlsForm
                                                                                             : PhoneFormat::XForm;
}

std::optional<PhoneExport> phoneExport(
    const ProjectHeader& header, const clsDataSource& store, PhoneFormat format, QString* error)
{
    const std::optional<PhoneForm> form = phoneFormFrom(header, questionEntries(store), error);
    if (!form)
        return std::nullopt;
    // The version is stamped after planning, so the digest covers the final names and choices.
    const PhoneFormPlan plan = withContentVersion(planPhoneForm(*form));
    PhoneExport result;
    result.report = plan.report;
    if (format == PhoneFormat::XForm) {
        result.bytes = xformBytes(plan);
        return result;
    }
    // Of the two writers, only the workbook one reports a failure.
    std::optional<QByteArray> workbook = xlsformBytes(plan, error);
    if (!workbook)
        return std::nullopt;
    result.bytes = std::move(*workbook);
    return result;
}

bool exportPhoneForm(const QString& path, PhoneFormat format, const ProjectHeader& header, const clsDataSource& store,
    QString* error, QStringList* report, const QString& backupFolder)
{
    const std::optional<PhoneExport> result = phoneExport(header, store, format, error);
    // `*report` is set only after the file is written, so a failed export leaves it untouched.
    if (!result || !writeFileAtomically(path, result->bytes, error, backupFolder))
        return false;
    if (report)
        *report = result->report;
    return true;
}

} // namespace tessaly::phone
