#include "main/appInfoForm.h"

#include "DialogRunner.h"
#include "ProgramTitle.h"
#include "FormPainter.h"
#include "HandheldForm.h"
#include "handheld/HandheldPreview.h"
#include "main/questions/PreviewPanel.h"
#include "QuestionImport.h"
#include "QuestionListExport.h"
#include "ScreenExport.h"
#include "main/ScreenExportMessage.h"
#include "clsDataSource.h"
#include "exchange/frmImportQuestions.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>

// Import Questions…, Export Question List… and Export Handheld Screens…: questions pulled in from
// another project, the question list handed out as a spreadsheet or a page for printing, and each
// question's screen as a picture.

namespace tessaly {

namespace {

// The form name as a file name, without the characters Windows refuses in one; empty when nothing is left.
QString exportFileName(const QString& formName)
{
    QString name = formName.trimmed();
    name.remove(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]")));
    return name.trimmed();
}

} // namespace

void appInfoForm::buildExchangeMenu()
{
    auto insert = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, mnuFile);
        action->setObjectName(QLatin1String(name));
        mnuFile->insertAction(mnuFileBar5, action);
        return action;
    };
    mnuFileBar3 = mnuFile->insertSeparator(mnuFileBar5);
    mnuFileBar3->setObjectName(QStringLiteral("mnuFileBar3"));
    mnuFileImport = insert("mnuFileImport", QStringLiteral("&Import Questions\u2026"));
    mnuFileExport = insert("mnuFileExport", QStringLiteral("&Export Question List\u2026"));
    mnuFileScreens = insert("mnuFileScreens", QStringLiteral("Export &Handheld Screens\u2026"));
    mnuFilePhones = insert("mnuFilePhones", QStringLiteral("Export for &Phones\u2026"));
    connect(mnuFileImport, &QAction::triggered, this, [this] { runCommand([this] { mnuFileImport_Click(); }); });
    connect(mnuFileExport, &QAction::triggered, this, [this] { runCommand([this] { mnuFileExport_Click(); }); });
    connect(mnuFilePhones, &QAction::triggered, this, [this] { runCommand([this] { mnuFilePhones_Click(); }); });
    connect(mnuFileScreens, &QAction::triggered, this, [this] { runCommand([this] { mnuFileScreens_Click(); }); });
}

ImportOutcome appInfoForm::importQuestions(const QList<Question>& chosen)
{
    ImportOutcome outcome;
    // The whole import is one step of the history.
    recordProjectChange(QStringLiteral("Import Questions"), [&] {
        m_state.gridClicked = false; // the rows the appends pass through are not the user's choice
        outcome = tessaly::importQuestions(m_project.store(), chosen);
        if (outcome.imported > 0)
            RefreshPreview();
    });
    return outcome;
}

void appInfoForm::mnuFileImport_Click()
{
    const int roomLeft = questionRoomLeft(m_project.store());
    if (roomLeft == 0) {
        showExclamation(questionLimitMessage(roomLeft));
        return;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Import Questions");
    request.initialFolder = m_state.documentsFolder;
    request.filter = QStringLiteral("TSP Files (*.tsp)");
    const FileDialogResult chosen = m_platform.files.openFile(request);
    if (chosen.cancelled)
        return;

    const std::optional<QList<Question>> source = readImportSource(chosen.path, m_platform.messages);
    if (!source)
        return;
    if (source->isEmpty()) {
        m_platform.messages.inform(
            MessageIcon::Information, programTitle, QStringLiteral("This project has no questions to import."));
        return;
    }
    frmImportQuestions dialog(
        QFileInfo(chosen.path).fileName(), *source, roomLeft, m_platform.messages, helpOpener(), this);
    if (m_dialogs.exec(dialog) != QDialog::Accepted)
        return;

    const ImportOutcome outcome = importQuestions(dialog.tickedQuestions());
    if (outcome.refused) {
        showExclamation(questionLimitMessage(outcome.roomLeft));
        return;
    }
    m_platform.messages.inform(outcome.skipped.isEmpty() ? MessageIcon::Information : MessageIcon::Exclamation,
        programTitle, importReport(outcome));
}

void appInfoForm::mnuFileExport_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Export Question List");
    request.initialFolder = m_state.documentsFolder;
    // No suffix in the proposed name: the type the user picks supplies it.
    request.fileName = exportFileName(txtAppName->text());
    request.filter = QStringLiteral("CSV file (*.csv);;HTML page (*.html *.htm)");
    request.defaultSuffix = QStringLiteral("csv");
    const FileDialogResult chosen = m_platform.files.saveFile(request);
    if (chosen.cancelled)
        return;
    if (const QString refusal = exportTargetRefusal(chosen.path, m_project.path()); !refusal.isEmpty()) {
        showError(refusal);
        return;
    }
    QString description;
    if (!exportQuestionList(chosen.path, questionListFormatFor(chosen.path), headerFromFields(), m_project.store(),
            &description, backupFolder(), m_project.path()))
        showError(description);
}

void appInfoForm::mnuFileScreens_Click()
{
    if (m_project.store().RecordCount() == 0) {
        showExclamation(QStringLiteral("This Tessaly has no questions to draw."));
        return;
    }
    // The pictures are drawn at the view's zoom, which the dialog and the closing message name.
    const int zoom = picPalm->handheld()->zoom();
    const FileDialogResult chosen = m_platform.files.browseFolder(
        QStringLiteral("Export Handheld Screens at %1").arg(screenZoomText(zoom)), m_state.documentsFolder);
    if (chosen.cancelled)
        return;

    const QList<Question> questions = m_project.questions();
    // Only pictures are replaced: a link, a pipe or the project under a picture's name is left alone
    // (and reported), so it is not offered for replacing either.
    const QStringList replaced = screenPicturesToReplace(questions, chosen.path, m_project.path());
    if (!replaced.isEmpty()) {
        const QString text
            = QStringLiteral("%1 already holds %2 of these pictures (%3). Replace them?")
                  .arg(QDir::toNativeSeparators(chosen.path))
                  .arg(replaced.size())
                  .arg(replaced.size() > 3 ? replaced.mid(0, 3).join(QStringLiteral(", ")) + QStringLiteral(", \u2026")
                                           : replaced.join(QStringLiteral(", ")));
        if (m_platform.messages.showMessage({MessageIcon::Question, programTitle, text, MessageButtons::YesNo, 2})
            != MessageResult::Yes)
            return;
    }

    FormPainter painter;
    const ScreenExportResult result
        = exportHandheldScreens(questions, chosen.path, zoom, painter, m_project.path(), backupFolder());
    if (!result.problems.isEmpty() || !result.ok) {
        const MessageText failure = screenExportFailure(result, int(questions.size()), chosen.path);
        m_platform.messages.showMessage(
            {MessageIcon::Critical, programTitle, failure.text, MessageButtons::OK, 1, failure.details});
        return;
    }
    m_platform.messages.inform(MessageIcon::Information, programTitle,
        QStringLiteral("%1 pictures at %2 were written to %3.")
            .arg(result.written.size())
            .arg(screenZoomText(zoom), QDir::toNativeSeparators(chosen.path)));
}

} // namespace tessaly
