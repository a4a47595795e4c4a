#include "main/appInfoForm.h"

#include "handheld/HandheldPreview.h"
#include "main/state/HeaderFields.h"
#include "MessageService.h"
#include "ProjectFile.h"
#include "widgets/PlainText.h"
#include "main/questions/PreviewPanel.h"
#include "main/state/ProjectHistory.h"
#include "RecentProjects.h"
#include "main/state/RecentProjectsMenu.h"
#include "main/state/RecoveryKeeper.h"
#include "RecoveryStore.h"
#include "SettingsGuard.h"
#include "ProgramTitle.h"
#include "clsDataSource.h"

#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QScopedValueRollback>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>
#include <algorithm>
#include <utility>

// The window's side of the history, the recovery copies and the recent projects: what each of them
// needs of the project, and the moments when the project is replaced or saved.

namespace tessaly {

namespace {

// The caption names the project and marks unsaved changes the platform's way ("[*]").
void showProjectInTitle(QWidget& window, const QString& projectPath, bool unsaved)
{
    const QString name = projectPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(projectPath).fileName();
    window.setWindowFilePath(projectPath);
    window.setWindowTitle(plainWindowTitle(name) + QStringLiteral("[*] \u2014 ") + programTitle);
    window.setWindowModified(unsaved);
}

} // namespace

UserStatePaths UserStatePaths::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return {data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery")),
        RecentProjects::standardSettingsFile()};
}

// Made with the window: the history with its Edit menu and buttons, the recovery copies, the recent projects.
void appInfoForm::buildHistory()
{
    m_history = new ProjectHistory(m_state, m_project.undoStack(),
        {[this] { return projectState(); },
            [this](const ProjectState& state, const ChangeSight& sight) { restoreProjectState(state, sight); }},
        *m_fields, m_platform.messages, this);
    m_history->buildControls(*this, mnuHelp, centralWidget(), *m_shortcuts);
    mnuEdit = m_history->editMenu();
    mnuEditUndo = m_history->undoAction();
    mnuEditRedo = m_history->redoAction();
    cmdUndo = m_history->undoButton();
    cmdRedo = m_history->redoButton();

    // Written from a snapshot, so that the grid's cursor never moves under the user's hands.
    m_recovery = new RecoveryKeeper(m_project,
        {[this] { return projectFileBytes(headerFromFields(), m_project.store().snapshot()); },
            [this](const QByteArray& bytes, const QString& savePath) { restoreRecoveryCopy(bytes, savePath); }},
        m_platform.messages, m_dialogs, *this);
    m_recovery->useHelp(helpOpener());
    connect(m_history, &ProjectHistory::changed, m_recovery, &RecoveryKeeper::projectChanged);
    // The caption names the project's file and shows whether it differs from that file.
    connect(&m_project, &Project::pathChanged, this, &appInfoForm::showCaption);
    connect(&m_project, &Project::cleanChanged, this, &appInfoForm::showCaption);
    showCaption();

    m_recent = new RecentProjectsMenu(*mnuFile, mnuFileBar5, m_platform.messages, this);
    mnuFileBarRecent = m_recent->separator();
    mnuFileRecent = m_recent->entries();
    mnuFileRecentClear = m_recent->clearAction();
    connect(m_recent, &RecentProjectsMenu::openRequested, this, &appInfoForm::openRecentProject);
    // A project that comes to belong to a file makes that file a recent project.
    connect(&m_project, &Project::pathChanged, this, [this](const QString& path) {
        if (!path.isEmpty())
            m_recent->add(path);
    });
}

void appInfoForm::showCaption()
{
    showProjectInTitle(*this, m_project.path(), m_project.projectDirty());
}

QUndoStack& appInfoForm::history()
{
    return m_history->stack();
}

RecentProjects& appInfoForm::recentProjects()
{
    return m_recent->list();
}

RecoveryStore& appInfoForm::recoveryStore()
{
    return *m_recovery->store();
}

// A settings file that is anything but a small regular file goes aside, once, with a word to the user
// when the window is up;
// where it cannot, the recent projects and the preview's choice last only as long as this run.
void appInfoForm::useUserState(const UserStatePaths& paths)
{
    m_recovery->useFolder(paths.recoveryFolder);
    QString settingsFile = paths.recentProjectsFile;
    if (!settingsFile.isEmpty()) {
        bool usable = true;
        const QString report = setAsideUnusableSettings(settingsFile, &usable);
        m_settingsReport = report;
        if (!usable)
            settingsFile.clear();
    }
    m_recent->useSettingsFile(settingsFile);
    picPalm->handheld()->useSettingsFile(settingsFile);
}

// Said as soon as the window shows, before anything else of the start.
void appInfoForm::reportSettingsSetAside()
{
    if (!m_settingsReport.isEmpty())
        m_platform.messages.inform(MessageIcon::Exclamation, programTitle, std::exchange(m_settingsReport, QString()));
}

// The recovery folder is the user's own; without one, the system's temporary folder.
QString appInfoForm::backupFolder() const
{
    return m_recovery->folder();
}

void appInfoForm::setRecoveryInterval(std::chrono::milliseconds interval)
{
    m_recovery->setPacing(interval, std::max(interval, RecoveryKeeper::defaultLongestWait));
}

ProjectState appInfoForm::projectState() const
{
    ProjectState state;
    state.store = m_project.store().snapshot();
    state.header = headerFromFields();
    state.currentRow = m_project.currentRow();
    return state;
}

void appInfoForm::recordProjectChange(const QString& actionText, const std::function<void()>& change)
{
    m_history->record(actionText, change);
}

std::function<void()> appInfoForm::changeRecorder(const QString& actionText)
{
    return m_history->recorder(actionText);
}

void appInfoForm::restoreProjectState(const ProjectState& state, const ChangeSight& sight)
{
    // The rows the grid passes through are not the user's clicks.
    m_state.gridClicked = false;
    m_project.store().restore(state.store, state.currentRow);
    m_fields->show(state.header);
    m_project.setHeader(state.header);
    showChange(sight);
    followStepMarks();
    RefreshPreview();
}

// Undo and Redo act in sight: the step that holds the change comes to the front, with the question
// it changed current in the grid, and the focus where the change was made.
void appInfoForm::showChange(const ChangeSight& sight)
{
    const int questions = m_project.store().RecordCount();
    if (sight.row >= 0 && questions > 0)
        m_project.store().Recordset().setCursorRow(std::min(sight.row, questions - 1));
    if (sight.step >= 0) {
        const QScopedValueRollback showing(m_showingChange, true);
        SSTab1->setCurrentIndex(sight.step);
    }
    QWidget* focus = nullptr;
    if (sight.box >= 0)
        focus = m_fields->boxes().at(static_cast<std::size_t>(sight.box));
    else if (sight.step == ChangePlace::QuestionsStep)
        focus = DataGrid1;
    if (!focus)
        return;
    if (focus == DataGrid1 && DataGrid1->currentIndex().isValid())
        DataGrid1->scrollTo(DataGrid1->currentIndex());
    focus->setFocus();
}

// The end of start-up: what start-up put into the boxes is no step of the history, the project it
// opened is a recent one, and the work a crashed designer left behind comes back when the user chose
// it. A project named on the command line is open before the copies are offered, and stays unless
// the user agrees to replace it.
void appInfoForm::startUserState(const std::optional<RecoveryCopy>& recoveredBefore)
{
    projectReplaced();
    std::optional<RecoveryCopy> recovered = recoveredBefore;
    if (!m_commandLine.isEmpty())
        recovered = m_recovery->start(m_project.path());
    if (recovered)
        m_recovery->restore(*recovered);
}

// New, Open and Restore begin a new history; the copy of the project that was there goes.
void appInfoForm::projectReplaced()
{
    m_history->restart();
    m_recovery->projectReplaced();
    m_recent->refresh();
}

void appInfoForm::projectSaved()
{
    m_recovery->projectReplaced();
}

// No file dialog follows in which to think again, so a save that did not happen keeps the project.
void appInfoForm::openRecentProject(const QString& path)
{
    if (!askSaveChanges(false))
        return;
    openProject(path);
}

// A recovery copy comes back as unsaved work; Save writes `savePath`, or asks where when it is empty.
void appInfoForm::restoreRecoveryCopy(const QByteArray& bytes, const QString& savePath)
{
    emptyStore();
    resetProject();
    clearGrid();
    m_state.gridClicked = false;
    m_project.setHeader(ProjectHeader{});
    if (!readProjectInto(bytes, m_project))
        tellNotAProject(m_platform.messages);
    const ProjectHeader header = m_project.header(); // the boxes hand each change back to the project
    m_fields->show(header);
    m_project.setPath(savePath);
    reviewForm(false);
    SSTab1->setCurrentIndex(0);

    m_history->restart();
    m_history->markUnsaved();
}

} // namespace tessaly
