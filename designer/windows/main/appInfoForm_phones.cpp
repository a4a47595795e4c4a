#include "main/appInfoForm.h"

#include "PhoneExport.h"
#include "PhoneNames.h"
#include "ProgramTitle.h"
#include "QuestionListExport.h"
#include "Review.h"
#include "clsDataSource.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

// Export for Phones…: the project as an XForm or an XLSForm for ODK Collect and the form servers.

namespace tessaly {

namespace {

// A box has no room for a report of thousands of renamed choices: the first lines, then how many more.
constexpr int reportLinesShown = 20;

QString phoneReportText(const QString& path, const QStringList& report)
{
    QString text = QStringLiteral("The form for phones was written to %1.").arg(QDir::toNativeSeparators(path));
    if (report.isEmpty())
        return text;
    text += QStringLiteral("\n\nWhat changed on the way:\n");
    text += report.mid(0, reportLinesShown).join(QLatin1Char('\n'));
    if (report.size() > reportLinesShown)
        text += QStringLiteral("\n\u2026 and %1 more.").arg(report.size() - reportLinesShown);
    return text;
}

} // namespace

void appInfoForm::mnuFilePhones_Click()
{
    // The review that guards Create guards this export too; its errors are listed as the Review
    // button lists them.
    const ReviewOutcome review = reviewProject(headerFromFields(), std::as_const(m_project.store()));
    if (!review.createAllowed) {
        reviewForm(true);
        return;
    }

    FileDialogRequest request;
    request.title = QStringLiteral("Export for Phones");
    request.initialFolder = m_state.documentsFolder;
    // The form id is a safe file name; the type the user picks supplies the suffix.
    request.fileName = phone::phoneName(review.header.formName);
    request.filter = QStringLiteral("XForm for ODK Collect and form servers (*.xml);;XLSForm workbook (*.xlsx)");
    request.defaultSuffix = QStringLiteral("xml");
    const FileDialogResult chosen = m_platform.files.saveFile(request);
    if (chosen.cancelled)
        return;
    if (const QString refusal = exportTargetRefusal(chosen.path, m_project.path(), QStringLiteral("The phone form"));
        !refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    QString error;
    QStringList report;
    if (!phone::exportPhoneForm(chosen.path, phone::phoneFormatFor(chosen.path), review.header, m_project.store(),
            &error, &report, backupFolder())) {
        showError(QStringLiteral("The phone form cannot be written to %1: %2")
                      .arg(QDir::toNativeSeparators(QFileInfo(chosen.path).absoluteFilePath()), error));
        return;
    }
    m_platform.messages.inform(
        MessageIcon::Information, programTitle, phoneReportText(QFileInfo(chosen.path).absoluteFilePath(), report));
}

} // namespace tessaly
