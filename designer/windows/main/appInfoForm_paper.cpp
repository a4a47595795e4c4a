/*
 * Adds Export PDF and Print to the File menu and runs both, building the paper form each time from
 * the header boxes and the question store. Both commands first check the project as Create does;
 * when Create would refuse it, they show the review and stop. Export PDF asks for the paper and
 * whether to include screens, then for a file name, and refuses a target that exportTargetRefusal
 * rejects before anything is written. Print gives the platform's printing service two ways to
 * produce the same form: painting on a printer, and writing a file at a page size in points.
 */
#include "main/appInfoForm.h"

#include "DialogRunner.h"
#include "PaperFormSource.h"
#include "PaperPdf.h"
#include "ProgramTitle.h"
#include "QuestionListExport.h"
#include "Review.h"
#include "clsDataSource.h"
#include "exchange/frmExportPdf.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QRegularExpression>

#include <utility>

// Export PDF… and Print…: the form on paper, for filling in by hand when a handheld fails, for
// review before a survey goes out, and for training.

namespace tessaly {

namespace {

// The form name as a file name, without the characters Windows refuses in one.
QString paperFileName(const QString& formName)
{
    QString name = formName.trimmed();
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]")));
    return name.trimmed();
}

} // namespace

void appInfoForm::buildPaperMenu()
{
    // Each action goes in just before mnuFileBar5, so successive inserts keep their order: Export
    // PDF, a separator, then Print.
    auto insert = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, mnuFile);
        action->setObjectName(QLatin1String(name));
        mnuFile->insertAction(mnuFileBar5, action);
        return action;
    };
    mnuFileExportPdf = insert("mnuFileExportPdf", QStringLiteral("Export P&DF\u2026"));
    mnuFileBarPrint = mnuFile->insertSeparator(mnuFileBar5);
    mnuFileBarPrint->setObjectName(QStringLiteral("mnuFileBarPrint"));
    mnuFilePrint = insert("mnuFilePrint", QStringLiteral("&Print\u2026"));
    mnuFilePrint->setShortcut(QKeySequence::Print);
    connect(mnuFileExportPdf, &QAction::triggered, this, [this] { runCommand([this] { mnuFileExportPdf_Click(); }); });
    connect(mnuFilePrint, &QAction::triggered, this, [this] { runCommand([this] { mnuFilePrint_Click(); }); });
}

// The paper form is the handheld form on paper: a project that Create refuses shows its review instead,
// errors in the list and the summary box, as Review does.
bool appInfoForm::paperFormAllowed()
{
    // Only createAllowed matters here; the review's details are shown by reviewForm(true) when it
    // is false.
    if (reviewProject(headerFromFields(), std::as_const(m_project.store())).createAllowed)
        return true;
    reviewForm(true);
    return false;
}

void appInfoForm::mnuFileExportPdf_Click()
{
    if (!paperFormAllowed())
        return;
    const QLocale locale = QLocale::system();
    // The dialog starts on Letter when the system locale's paper size is Letter, and on A4
    // otherwise.
    frmExportPdf options(paperSizeFor(locale).id() == QPageSize::Letter, this);
    if (m_dialogs.exec(options) != QDialog::Accepted)
        return;

    FileDialogRequest request;
    request.title = QStringLiteral("Export PDF");
    request.initialFolder = m_state.documentsFolder;
    request.fileName = paperFileName(txtAppName->text());
    request.filter = QStringLiteral("PDF document (*.pdf)");
    request.defaultSuffix = QStringLiteral("pdf");
    const FileDialogResult chosen = m_platform.files.saveFile(request);
    if (chosen.cancelled)
        return;
    // The check runs before the form is built, so a refused path writes nothing, and the user sees
    // the refusal text as it is.
    if (const QString refusal = exportTargetRefusal(chosen.path, m_project.path(), QStringLiteral("The paper form"));
        !refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    PaperOptions paper;
    paper.locale = locale;
    paper.pageSize = QPageSize(options.letterPaper() ? QPageSize::Letter : QPageSize::A4);
    paper.withScreens = options.withScreens();
    QString description;
    // The recovery folder is passed to exportPaperForm along with the path.
    if (!exportPaperForm(
            chosen.path, paperForm(headerFromFields(), m_project.store()), paper, &description, backupFolder()))
        showError(QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(chosen.path), description));
}

void appInfoForm::mnuFilePrint_Click()
{
    if (!paperFormAllowed())
        return;
    // The form is built once, before the print dialog. Both closures hold it by reference, so it
    // must outlive the print call.
    const PaperForm form = paperForm(headerFromFields(), m_project.store());
    PrintRequest request;
    request.title = QStringLiteral("Print");
    request.documentName = form.name;
    request.paint = [&form](QPagedPaintDevice& printer, QString* errorDescription) {
        PaperOptions options;
        options.locale = QLocale::system();
        QString reason;
        if (paintPaperForm(printer, form, options, &reason))
            return true;
        *errorDescription = QStringLiteral("The form could not be printed: %1.").arg(reason);
        return false;
    };
    // The file path comes from the printing side and is checked against the project file just as
    // in Export PDF.
    request.writeFile = [this, &form](const QString& path, const QSizeF& pageSize, QString* errorDescription) {
        if (const QString refusal = exportTargetRefusal(path, m_project.path(), QStringLiteral("The paper form"));
            !refusal.isEmpty()) {
            *errorDescription = refusal;
            return false;
        }
        PaperOptions options;
        options.locale = QLocale::system();
        // The page size arrives in points, so A4 comes in as about 595 by 842.
        options.pageSize = QPageSize(pageSize, QPageSize::Point);
        QString reason;
        if (exportPaperForm(path, form, options, &reason, backupFolder()))
            return true;
        *errorDescription = QStringLiteral("Cannot write %1: %2").arg(QDir::toNativeSeparators(path), reason);
        return false;
    };
    const PrintResult printed = m_platform.printing.print(request);
    // A cancelled print shows nothing; only a failure that was not cancelled shows the
    // description.
    if (!printed.cancelled && !printed.ok)
        showError(printed.errorDescription);
}

} // namespace tessaly
