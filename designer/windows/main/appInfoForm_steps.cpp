#include "main/appInfoForm.h"

#include "BuildPipeline.h"
#include "CreateTessaly.h"
#include "widgets/EditorKeyFilter.h"
#include "main/steps/ErrorList.h"
#include "widgets/ExactTextEdit.h"
#include "FieldRules.h"
#include "Guid.h"
#include "main/state/HeaderFields.h"
#include "KeyFilters.h"
#include "widgets/LinkLabel.h"
#include "main/questions/PreviewPanel.h"
#include "main/steps/StepChecks.h"
#include "ProgramTitle.h"
#include "Review.h"
#include "ReviewWarnings.h"
#include "UserFolders.h"
#include "WineFolder.h"
#include "clsDataSource.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>
#include <utility>

// Moving between the four steps, the checks that guard it, the step marks and the help links.

namespace tessaly {

void appInfoForm::connectHandlers()
{
    using Handler = void (appInfoForm::*)();
    const std::pair<QAbstractButton*, Handler> buttons[] = {
        {cmd1_Next, &appInfoForm::cmd1_Next_Click},
        {cmd2_Next, &appInfoForm::cmd2_Next_Click},
        {cmd3_Next, &appInfoForm::cmd3_Next_Click},
        {cmd2_Back, &appInfoForm::cmd2_Back_Click},
        {cmd3_Back, &appInfoForm::cmd3_Back_Click},
        {cmd4_back, &appInfoForm::cmd4_back_Click},
        {cmdAdd, &appInfoForm::cmdAdd_Click},
        {cmdView, &appInfoForm::cmdView_Click},
        {cmdDel, &appInfoForm::cmdDel_Click},
        {cmdDuplic, &appInfoForm::cmdDuplic_Click},
        {cmdUp, &appInfoForm::cmdUp_Click},
        {cmdDown, &appInfoForm::cmdDown_Click},
        {cmdBrowse, &appInfoForm::cmdBrowse_Click},
        {cmdReviewForm, &appInfoForm::cmdReviewForm_Click},
        {cmdCreateForm, &appInfoForm::cmdCreateForm_Click},
        {cmdTryForm2, &appInfoForm::cmdTryForm_Click},
        {cmdTryForm4, &appInfoForm::cmdTryForm_Click},
    };
    // Bound by name, not by a structured binding, which clang's lambdas cannot capture.
    for (const auto& entry : buttons) {
        const Handler handler = entry.second;
        connect(entry.first, &QAbstractButton::clicked, this,
            [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    }
    const std::pair<QAction*, Handler> actions[] = {
        {mnuFileNew, &appInfoForm::mnuFileNew_Click},
        {mnuFileOpen, &appInfoForm::mnuFileOpen_Click},
        {mnuFileSave, &appInfoForm::mnuFileSave_Click},
        {mnuFileSaveAS, &appInfoForm::mnuFileSaveAS_Click},
        {mnuFileExit, &appInfoForm::mnuFileExit_Click},
        {mnuContents, &appInfoForm::mnuContents_Click},
        {mnuTessaly_Designer, &appInfoForm::mnuTessaly_Designer_Click},
    };
    for (const auto& entry : actions) {
        const Handler handler = entry.second;
        connect(entry.first, &QAction::triggered, this,
            [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    }

    for (int index = 0; index < 3; ++index) {
        connect(cmdToolbar[static_cast<std::size_t>(index)], &QToolButton::clicked, this,
            [this, index] { runCommand([this, index] { cmdToolbar_Click(index); }); });
    }

    connect(SSTab1, &QTabWidget::currentChanged, this, &appInfoForm::onTabChanged);
    connect(lstError, &QListWidget::itemDoubleClicked, this, [this] { runCommand([this] { lstError_DblClick(); }); });
    watchHeaderKeys();
}

// The keys each header box refuses are dropped with their message.
void appInfoForm::watchHeaderKeys()
{
    auto* keys = new EditorKeyFilter(m_platform.messages, this);
    // Enter in a step's box goes on to the next step, as the step's Next button does; it puts no
    // line break into the description.
    auto stepOneNext = [this] { cmd1_Next->click(); };
    keys->watch(txtAppName, filterAppNameKey, stepOneNext);
    keys->watch(txtAppVersion, filterAppVersionKey, stepOneNext);
    keys->watch(txtAppDesc, filterAppDescKey, stepOneNext);
    keys->watch(txt3_appDir, filterAppDirKey, [this] { cmd3_Next->click(); });
}

ProjectHeader appInfoForm::headerFromFields() const
{
    return m_fields->header();
}

// The checks of steps 0 to 2, as their Next buttons and the tabs run them: the fields are left
// trimmed, and `message` gets the text of the box a Next button shows. Answers whether the step passed.
bool appInfoForm::checkStep(int step, QString* message)
{
    ProjectHeader header = headerFromFields();
    const bool passed = stepPasses(step, header, message);
    m_fields->show(header);
    return passed;
}

// The checks of step `step` on `header`, which they leave trimmed; the boxes are not touched.
bool appInfoForm::stepPasses(int step, ProjectHeader& header, QString* message) const
{
    return tessaly::stepPasses(step, header, m_project.store().RecordCount(), message);
}

void appInfoForm::cmd1_Next_Click()
{
    QString message;
    if (!checkStep(0, &message)) {
        showExclamation(message);
        // The box whose fault the message names first takes the focus, so that typing can mend it.
        ProjectHeader header = headerFromFields();
        bool failed = false;
        validateFormName(header.formName, failed);
        QWidget* box = txtAppName;
        if (!failed) {
            validateFormVersion(header.formVersion, failed);
            box = failed ? static_cast<QWidget*>(txtAppVersion) : txtAppDesc;
        }
        box->setFocus();
        return;
    }
    SSTab1->setCurrentIndex(1);
}

void appInfoForm::cmd2_Next_Click()
{
    QString message;
    if (!checkStep(1, &message)) {
        showExclamation(message);
        return;
    }
    SSTab1->setCurrentIndex(2);
}

void appInfoForm::cmd3_Next_Click()
{
    QString message;
    if (!checkStep(2, &message)) {
        showExclamation(message);
        txt3_appDir->setFocus();
        return;
    }
    SSTab1->setCurrentIndex(3);
}

void appInfoForm::cmd2_Back_Click()
{
    SSTab1->setCurrentIndex(0);
}

void appInfoForm::cmd3_Back_Click()
{
    SSTab1->setCurrentIndex(1);
}

void appInfoForm::cmd4_back_Click()
{
    SSTab1->setCurrentIndex(2);
}

void appInfoForm::onTabChanged(int index)
{
    const int left = m_currentTab;
    m_currentTab = index;
    runCommand([this, left] { SSTab1_Click(left); });
}

void appInfoForm::SSTab1_Click(int previousTab)
{
    // Undo and Redo only show the project they put back: the boxes keep the texts they restored.
    if (previousTab >= 0 && previousTab <= 2) {
        ProjectHeader shown = headerFromFields();
        const bool passed = m_showingChange ? stepPasses(previousTab, shown, nullptr) : checkStep(previousTab, nullptr);
        judgeStep(previousTab, passed);
    }

    switch (SSTab1->currentIndex()) {
    case 0: txtAppName->setFocus(); break;
    case 1:
        if (!m_showingChange) // Undo and Redo draw it once the whole state is back
            RefreshPreview();
        break;
    case 2: txt3_appDir->setFocus(); break;
    case 3:
        // The last review stands while the project is the one it judged (a double click on its list
        // may have led away and back); otherwise it is gone, list and all, and Create waits for another.
        if (reviewStillHolds())
            break;
        m_errors->clear();
        m_marks->forget(3); // not reviewed yet
        cmdCreateForm->setEnabled(false);
        break;
    default: break;
    }
    layoutSteps();
}

void appInfoForm::resetStepMarks()
{
    m_marks->reset();
}

void appInfoForm::judgeStep(int tab, bool passed)
{
    m_marks->judge(tab, passed);
}

// After Undo and Redo the marks that judged a step judge it again, on the project as it is now; a
// step not judged yet keeps its empty mark. Tab 4 judges the whole project as the silent review does.
void appInfoForm::followStepMarks()
{
    const ProjectHeader header = headerFromFields();
    for (int tab = 0; tab <= 2; ++tab) {
        ProjectHeader checked = header;
        if (m_marks->judged(tab))
            m_marks->rejudge(tab, stepPasses(tab, checked, nullptr));
    }
    if (m_marks->judged(3))
        m_marks->rejudge(3, reviewProject(header, std::as_const(m_project.store())).createAllowed);
}

// The review of the whole project and the way from an error-list entry to its field.

void appInfoForm::reviewForm(bool show)
{
    // The warnings need every form compiled; a silent review (start-up, Open) only sets the marks.
    const ReviewOutcome outcome = show ? reviewWithWarnings(headerFromFields(), m_project.store())
                                       : reviewProject(headerFromFields(), std::as_const(m_project.store()));
    m_fields->show(outcome.header);

    judgeStep(0, !outcome.step1Failed);
    judgeStep(1, !outcome.step2Failed);
    judgeStep(2, !outcome.step3Failed);
    m_errors->clear();

    cmdCreateForm->setEnabled(outcome.createAllowed);
    judgeStep(3, outcome.createAllowed);
    if (!show)
        return;
    // What was reviewed, with the boxes as the review left them: while the project stays so, the
    // list and Create keep this outcome when the user looks elsewhere and comes back.
    m_errors->show(outcome, projectState());
    m_platform.messages.showMessage(reviewSummaryBox(outcome));
}

// Whether the project is still the one the last shown review judged.
bool appInfoForm::reviewStillHolds() const
{
    return m_errors->holds(projectState());
}

void appInfoForm::cmdReviewForm_Click()
{
    reviewForm(true);
}

void appInfoForm::lstError_DblClick()
{
    const std::optional<ErrorList::Destination> chosen = m_errors->chosen();
    if (!chosen)
        return;
    switch (chosen->target) {
    case ErrorEntryTarget::NameField:
        SSTab1->setCurrentIndex(0);
        txtAppName->setFocus();
        break;
    case ErrorEntryTarget::VersionField:
        SSTab1->setCurrentIndex(0);
        txtAppVersion->setFocus();
        break;
    case ErrorEntryTarget::QuestionsStep:
        if (chosen->warning && chosen->question >= 0) {
            // A warning is about how the handheld shows the question: show it there.
            showQuestion(chosen->question);
            picPalm->showInHandheldView(chosen->item);
        } else if (chosen->question >= 0) {
            // An error about a question: its row, ready for Edit.
            showQuestion(chosen->question);
        } else
            SSTab1->setCurrentIndex(1);
        break;
    case ErrorEntryTarget::DataFolderField:
        SSTab1->setCurrentIndex(2);
        txt3_appDir->setFocus();
        break;
    case ErrorEntryTarget::None: break;
    }
}

void appInfoForm::showQuestion(int row)
{
    SSTab1->setCurrentIndex(1);
    if (row < 0 || row >= DataGrid1->model()->rowCount())
        return;
    const int column = std::max(0, DataGrid1->currentIndex().column());
    DataGrid1->setCurrentIndex(DataGrid1->model()->index(row, column));
    DataGrid1->scrollTo(DataGrid1->currentIndex());
    DataGrid1->setFocus();
}

// Create: the handheld database from the reviewed project; and the folder picker of step 3.

QString appInfoForm::CreateGUID() const
{
    return tessaly::CreateGUID();
}

// The build step of Create: the tools come with the program and are looked for in `folders`, beside
// the running executable first.
BuildOutcome appInfoForm::BuildPRC(const QString& formName, const QString& folder, const BuildFolders& folders)
{
    return tessaly::BuildPRC(formName, folder, folders, m_platform.processes, m_platform.messages);
}

void appInfoForm::cmdCreateForm_Click()
{
    CreateRequest request;
    request.header = headerFromFields();
    request.programFolder = m_programFolder;
    // An installed program's folder is read-only to its users: the script and the intermediate
    // file then go to a private work folder, removed when Create ends.
    std::optional<QTemporaryDir> workFolder;
    if (!QFileInfo(m_programFolder).isWritable()) {
        workFolder.emplace(
            QDir(temporaryFolder()).filePath(QCoreApplication::applicationName() + QStringLiteral("-XXXXXX")));
        if (workFolder->isValid())
            request.programFolder = workFolder->path();
    }
    request.toolsFolder = QCoreApplication::applicationDirPath();
    request.outputFolder = m_state.documentsFolder;
    request.guid = CreateGUID();
    request.build = [this](const QString& name, const QString& folder, const BuildFolders& folders) {
        return BuildPRC(name, folder, folders);
    };
    createTessaly(request, m_project.store(), m_platform);
}

QString appInfoForm::browseForFolder()
{
    const FileDialogResult chosen = m_platform.files.browseFolder(QStringLiteral("Select a folder"), QString());
    return chosen.cancelled ? QString() : chosen.path;
}

// The data folder names a folder on the Windows PC that receives the data through HotSync. Where the
// designer itself runs without drive letters, only a folder of a Wine prefix has a Windows name.
void appInfoForm::cmdBrowse_Click()
{
    const QString folder = browseForFolder();
    if (folder.isEmpty())
        return;
#ifdef Q_OS_WIN
    const QString windowsFolder = QDir::toNativeSeparators(folder);
#else
    const QString windowsFolder = windowsFormOfWineFolder(folder);
    if (windowsFolder.isEmpty()) {
        m_platform.messages.inform(MessageIcon::Information, programTitle,
            QStringLiteral("The data folder is a folder on the Windows PC that runs HotSync. "
                           "Please type its path, such as C:\\Tessaly Data\\, into the box."));
        return;
    }
#endif
    recordProjectChange(
        QStringLiteral("Choose Data Folder"), [this, &windowsFolder] { txt3_appDir->setText(windowsFolder); });
}

} // namespace tessaly
