#include "main/appInfoForm.h"

#include "DesignerError.h"
#include "widgets/ExactTextEdit.h"
#include "FileErrors.h"
#include "main/state/HeaderFields.h"
#include "ProjectFile.h"
#include "widgets/Prompts.h"
#include "main/questions/QuestionGrid.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

// New, Open, Save, Save As, Exit and closing the window, with the question that guards unsaved work.

namespace tessaly {

namespace {

const QString saveTitle = QStringLiteral("Save File As ");
const QString saveFilter = QStringLiteral("TSP file (*.tsp)");
const QString openTitle = QStringLiteral("Open File ");
const QString openFilter = QStringLiteral("TSP Files (*.tsp)");

int lastSeparator(const QString& path)
{
    return static_cast<int>(std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QDir::separator())));
}

} // namespace

void appInfoForm::saveXML(const QString& path)
{
    QString description;
    m_project.setHeader(headerFromFields());
    // On success the project belongs to `path` and its history's clean point is now.
    if (!saveProject(m_project, path, &description, backupFolder()))
        throw DesignerError(FileAccessError, description);
    projectSaved();
}

void appInfoForm::readProject()
{
    readProjectFrom(m_project.path());
}

// Reads the file at `path` into the emptied project, which then belongs to it; a file not taken
// whole (after its one message) leaves the project with what was read and without a file.
void appInfoForm::readProjectFrom(const QString& path)
{
    // The rows the reader passes through are not the user's clicks.
    m_state.gridClicked = false;
    m_project.setHeader(ProjectHeader{});
    const bool whole = readNamedProject(path, m_project, m_platform.messages);
    // A copy: the boxes hand each change back to the project while they take the header in.
    const ProjectHeader header = m_project.header();
    m_fields->show(header);
    m_project.setPath(whole ? path : QString());
}

void appInfoForm::resetProject()
{
    m_project.TitleList = QStringList{QString()};
    m_project.titlesChanged();
    m_fields->clear();
    m_project.setHeader(ProjectHeader{});
    lstError->clear();
    resetStepMarks();
}

// The question before New, Open, Exit and the close box. Answers whether the command goes on.
bool appInfoForm::askSaveChanges(bool continueAfterAbortedSave, bool* savedFirst)
{
    if (savedFirst)
        *savedFirst = false;
    if (!m_project.projectDirty())
        return true;
    m_state.saveAborted = false;
    const Answer answer
        = askYesNoCancel(m_platform.messages, QStringLiteral("Do you want to save changes to your Tessaly project?"));
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes) {
        if (savedFirst)
            *savedFirst = true;
        mnuFileSave_Click();
        const bool aborted = m_state.saveAborted;
        m_state.saveAborted = false;
        if (aborted && !continueAfterAbortedSave)
            return false;
    }
    return true;
}

// Shows the save dialog and writes the chosen file. A cancelled dialog or a failed write ends the
// save and sets `saveAborted`; only the failure is shown.
void appInfoForm::saveWithDialog(const QString& initialFolder, const QString& fileName)
{
    try {
        FileDialogRequest request;
        request.title = saveTitle;
        request.filter = saveFilter;
        request.initialFolder = initialFolder;
        request.fileName = fileName;
        request.defaultSuffix = QStringLiteral("tsp");
        const FileDialogResult chosen = m_platform.files.saveFile(request);
        if (chosen.cancelled) {
            m_state.saveAborted = true;
            return;
        }
        saveXML(chosen.path);
    } catch (const DesignerError& error) {
        m_state.saveAborted = true;
        showError(error.description());
    }
}

void appInfoForm::mnuFileSave_Click()
{
    const QString path = m_project.path();
    if (path.isEmpty()) {
        saveWithDialog(m_state.documentsFolder, QString());
        return;
    }
    try {
        saveXML(path);
    } catch (const DesignerError& error) {
        m_state.saveAborted = true;
        showError(error.description());
    }
}

void appInfoForm::mnuFileSaveAS_Click()
{
    const QString path = m_project.path();
    if (path.isEmpty()) {
        saveWithDialog(m_state.documentsFolder, QString());
        return;
    }
    const int separator = lastSeparator(path);
    if (separator < 0)
        saveWithDialog(m_programFolder, QString());
    else
        saveWithDialog(path.left(separator), path.mid(separator + 1));
}

void appInfoForm::emptyStore()
{
    m_project.store().Clear();
    m_project.store().ClearChild();
}

void appInfoForm::mnuFileNew_Click()
{
    if (!askSaveChanges(false))
        return;
    emptyStore();
    resetProject();
    clearGrid();
    SSTab1->setCurrentIndex(0);
    m_project.setPath(QString());
    projectReplaced();
}

void appInfoForm::mnuFileOpen_Click()
{
    if (!askSaveChanges(true))
        return;
    FileDialogRequest request;
    request.title = openTitle;
    request.initialFolder = m_state.documentsFolder;
    request.filter = openFilter;
    const FileDialogResult chosen = m_platform.files.openFile(request);
    if (chosen.cancelled)
        return;
    openProject(chosen.path);
}

// Open's work once the file is chosen; the recent projects open this way too.
void appInfoForm::openProject(const QString& path)
{
    emptyStore();
    resetProject();
    clearGrid();
    readProjectFrom(path);
    reviewForm(false);
    SSTab1->setCurrentIndex(0);
    projectReplaced();
}

void appInfoForm::cmdToolbar_Click(int index)
{
    switch (index) {
    case 0: mnuFileNew_Click(); break;
    case 1: mnuFileSave_Click(); break;
    case 2: mnuFileOpen_Click(); break;
    default: break;
    }
}

// The grid lets go of the store; the store itself lives as long as the window.
void appInfoForm::releaseStore()
{
    if (m_grid)
        m_grid->unbind();
}

void appInfoForm::mnuFileExit_Click()
{
    if (!askSaveChanges(false))
        return;
    releaseStore();
    m_closingByProgram = true;
    close();
}

void appInfoForm::closeEvent(QCloseEvent* event)
{
    bool cancel = false;
    const bool byUser = !m_closingByProgram;
    m_closingByProgram = false;
    runCommand([this, &cancel, byUser] {
        if (byUser) {
            bool saved = false;
            if (!askSaveChanges(false, &saved))
                cancel = true;
            else if (!saved)
                releaseStore();
        }
    });
    // Help windows close with the window, and also when the closing was just cancelled.
    closeHelpWindows();
    if (cancel)
        event->ignore();
    else
        event->accept();
}

} // namespace tessaly
