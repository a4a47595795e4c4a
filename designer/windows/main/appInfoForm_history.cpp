#include "appInfoForm.h"

#include "HandheldPreview.h"
#include "HeaderFields.h"
#include "ProjectFile.h"
#include "PreviewPanel.h"
#include "ProjectHistory.h"
#include "RecentProjects.h"
#include "RecentProjectsMenu.h"
#include "RecoveryKeeper.h"
#include "RecoveryStore.h"
#include "clsDataSource.h"

#include <QDir>
#include <QMenu>
#include <QStandardPaths>
#include <QTabWidget>
#include <QUndoStack>
#include <algorithm>

// The window's side of the history, the recovery copies and the recent projects: what each of them
// needs of the project, and the moments when the project is replaced or saved.

namespace tessaly {

UserStatePaths UserStatePaths::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return {data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery")),
            RecentProjects::standardSettingsFile()};
}

// Made with the window: the history with its Edit menu and buttons, the recovery copies, the recent projects.
void appInfoForm::buildHistory()
{
    m_history = new ProjectHistory(
        m_state, {[this] { return projectState(); }, [this](const ProjectState& state) { restoreProjectState(state); }},
        *m_fields, m_platform.messages, this);
    m_history->buildControls(*this, mnuHelp, centralWidget(), *m_shortcuts);
    mnuEdit = m_history->editMenu();
    mnuEditUndo = m_history->undoAction();
    mnuEditRedo = m_history->redoAction();
    cmdUndo = m_history->undoButton();
    cmdRedo = m_history->redoButton();

    // Written from a snapshot, so that the grid's cursor never moves under the user's hands.
    m_recovery = new RecoveryKeeper(
        m_state,
        {[this] { return projectFileBytes(headerFromFields(), m_questionStore->snapshot()); },
         [this](const QByteArray& bytes, const QString& originalPath) { restoreRecoveryCopy(bytes, originalPath); }},
        m_platform.messages, m_dialogs, *this);
    connect(m_history, &ProjectHistory::changed, m_recovery, &RecoveryKeeper::projectChanged);

    m_recent = new RecentProjectsMenu(*mnuFile, mnuFileBar5, m_platform.messages, this);
    mnuFileBarRecent = m_recent->separator();
    mnuFileRecent = m_recent->entries();
    mnuFileRecentClear = m_recent->clearAction();
    connect(m_recent, &RecentProjectsMenu::openRequested, this, &appInfoForm::openRecentProject);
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

void appInfoForm::useUserState(const UserStatePaths& paths)
{
    m_recovery->useFolder(paths.recoveryFolder);
    m_recent->useSettingsFile(paths.recentProjectsFile);
    picPalm->handheld()->useSettingsFile(paths.recentProjectsFile);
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
    state.store = m_questionStore->snapshot();
    state.header = headerFromFields();
    state.currentRow = m_questionStore->Recordset().cursorRow();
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

void appInfoForm::restoreProjectState(const ProjectState& state)
{
    // The rows the grid passes through are not the user's clicks.
    m_state.gridClicked = false;
    m_questionStore->restore(state.store, state.currentRow);
    m_fields->show(state.header);
    RefreshPreview();
}

// The end of start-up: what start-up put into the boxes is no step of the history, the project it
// opened is a recent one, and work a crashed designer left behind is offered back.
void appInfoForm::startUserState()
{
    projectReplaced();
    m_recovery->start();
}

// New, Open and Restore begin a new history; the copy of the project that was there goes.
void appInfoForm::projectReplaced()
{
    m_history->restart();
    m_recovery->projectReplaced();
    if (!m_state.projectPath.isEmpty())
        m_recent->add(m_state.projectPath);
    else
        m_recent->refresh();
}

void appInfoForm::projectSaved()
{
    m_history->markSaved();
    m_recovery->projectReplaced();
    m_recent->add(m_state.projectPath);
}

// No file dialog follows in which to think again, so a save that did not happen keeps the project.
void appInfoForm::openRecentProject(const QString& path)
{
    if (!askSaveChanges(false))
        return;
    openProject(path);
}

// A recovery copy comes back as unsaved work on the project it was made from: Save writes the original.
void appInfoForm::restoreRecoveryCopy(const QByteArray& bytes, const QString& originalPath)
{
    emptyStore();
    resetProject();
    clearGrid();
    ProjectHeader header;
    readProjectBytes(bytes, header, *m_questionStore, m_state, m_platform.messages);
    m_fields->show(header);
    m_state.projectPath = originalPath;
    reviewForm(false);
    SSTab1->setCurrentIndex(0);

    m_history->restart();
    m_history->markUnsaved();
}

} // namespace tessaly
