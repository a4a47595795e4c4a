/*
 * Looks up the main window's controls by object name and exposes them as typed pointers, so tests
 * can drive the window without access to its members. The constructor first walks the window's
 * QObject tree breadth-first. It records each non-empty name once and collects any name seen
 * again. Dialog children are not entered, so a dialog and everything under it are left out. Each
 * field is then filled by find, which ends the process on a name that is missing, duplicated or of
 * the wrong type. After construction every field is therefore non-null. The ui helpers build a
 * fresh snapshot on each call, so controls created after a call are not seen by it.
 */
#pragma once

// The main window's controls, found by their object names as a user's tools (and the tests) see
// them; the window itself keeps them to itself.

#include "widgets/ExactTextEdit.h"
#include "widgets/LinkLabel.h"
#include "main/questions/PreviewPanel.h"
#include "main/appInfoForm.h"

#include <QAction>
#include <QDialog>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QQueue>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <array>
#include <memory>

namespace tessaly::testing {

// The pointers are not owned and stay valid only while the window and its controls live.
struct MainWindowControls {
    QTabWidget* SSTab1 = nullptr;
    // Filled from "cmdToolbar_0" to "cmdToolbar_2", index for index.
    std::array<QToolButton*, 3> cmdToolbar{};

    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileOpen = nullptr;
    QAction* mnuFileBar1 = nullptr;
    QAction* mnuFileSave = nullptr;
    QAction* mnuFileSaveAS = nullptr;
    QAction* mnuFileBar3 = nullptr;
    QAction* mnuFileImport = nullptr;
    QAction* mnuFileExport = nullptr;
    QAction* mnuFileScreens = nullptr;
    QAction* mnuFilePhones = nullptr;
    QAction* mnuFileExportPdf = nullptr;
    QAction* mnuFileBarPrint = nullptr;
    QAction* mnuFilePrint = nullptr;
    QAction* mnuFileBar5 = nullptr;
    QAction* mnuFileExit = nullptr;
    QAction* mnuFileBarRecent = nullptr;
    // Filled from "mnuFileRecent_0" to "mnuFileRecent_7"; all eight must exist, whether or not the
    // menu shows them.
    std::array<QAction*, 8> mnuFileRecent{};
    QAction* mnuFileRecentClear = nullptr;
    QMenu* mnuEdit = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QToolButton* cmdUndo = nullptr;
    QToolButton* cmdRedo = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuContents = nullptr;
    QAction* mnuTessaly_Designer = nullptr;

    // Step 1
    QLabel* Label1 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* lblFormName = nullptr;
    QLineEdit* txtAppName = nullptr;
    QLabel* lblFormVesion = nullptr;
    QLineEdit* txtAppVersion = nullptr;
    QLabel* lblFormDesc = nullptr;
    ExactTextEdit* txtAppDesc = nullptr;
    LinkLabel* Label13 = nullptr;
    LinkLabel* lblLinkName = nullptr;
    LinkLabel* lblLinkVersion = nullptr;
    LinkLabel* Label14 = nullptr;
    QPushButton* cmd1_Back = nullptr;
    QPushButton* cmd1_Next = nullptr;

    // Step 2
    QLabel* Label4 = nullptr;
    QLabel* Label11 = nullptr;
    QLabel* Label12 = nullptr;
    QLabel* Label5 = nullptr;
    LinkLabel* lblAdd = nullptr;
    LinkLabel* lblEdit = nullptr;
    LinkLabel* lblDelete = nullptr;
    LinkLabel* lblReorder = nullptr;
    LinkLabel* Label10 = nullptr;
    QTableView* DataGrid1 = nullptr;
    PreviewPanel* picPalm = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdDuplic = nullptr;
    QPushButton* cmd2_Back = nullptr;
    QPushButton* cmd2_Next = nullptr;
    QPushButton* cmdTryForm2 = nullptr;

    // Step 3
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label6 = nullptr;
    LinkLabel* Label15 = nullptr;
    LinkLabel* Label16 = nullptr;
    QLineEdit* txt3_appDir = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmd3_Back = nullptr;
    QPushButton* cmd3_Next = nullptr;

    // Step 4
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    LinkLabel* Label17 = nullptr;
    QPushButton* cmdReviewForm = nullptr;
    LinkLabel* lblErrorList = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;
    QLabel* lblStepNum = nullptr;
    QListWidget* lstError = nullptr;
    QPushButton* cmdCreateForm = nullptr;
    QPushButton* cmd4_back = nullptr;
    QPushButton* cmd4_next = nullptr;
    QPushButton* cmdTryForm4 = nullptr;

    // Takes the window by const reference but hands out non-const pointers so tests can click and
    // type into the controls.
    explicit MainWindowControls(const appInfoForm& window)
    {
        // Nearest first; the window's own dialogs are windows of their own and keep their names to themselves.
        QQueue<QObject*> waiting;
        // The queue holds non-const pointers, so the window's constness is cast away to start the
        // walk.
        waiting.enqueue(const_cast<appInfoForm*>(&window));
        // Breadth-first order means a parent is seen before its children, though duplicates are
        // rejected whatever their depth.
        while (!waiting.isEmpty()) {
            QObject* object = waiting.dequeue();
            const QString name = object->objectName();
            // A repeated name goes into m_twice while the first object stays in m_named; find
            // checks m_twice first, so the duplicate is still reported.
            if (m_named.contains(name))
                m_twice.insert(name);
            else if (!name.isEmpty())
                m_named.insert(name, object);
            // Only children are tested for being a dialog; the window itself is always walked.
            for (QObject* child : object->children()) {
                // A dialog child is not enqueued, so its whole subtree, with any names that clash
                // with the window's, is skipped.
                if (qobject_cast<QDialog*>(child) == nullptr)
                    waiting.enqueue(child);
            }
        }
        // Each lookup can end the process, so the first missing or duplicated name in this order
        // is the one reported.
        SSTab1 = find<QTabWidget>(QStringLiteral("SSTab1"));
        // For index 1 the name is "cmdToolbar_1"; the array size fixes how many numbered buttons
        // are required.
        for (std::size_t index = 0; index < cmdToolbar.size(); ++index)
            cmdToolbar[index] = find<QToolButton>(QStringLiteral("cmdToolbar_%1").arg(index));
        mnuFile = find<QMenu>(QStringLiteral("mnuFile"));
        mnuFileNew = find<QAction>(QStringLiteral("mnuFileNew"));
        mnuFileOpen = find<QAction>(QStringLiteral("mnuFileOpen"));
        mnuFileBar1 = find<QAction>(QStringLiteral("mnuFileBar1"));
        mnuFileSave = find<QAction>(QStringLiteral("mnuFileSave"));
        mnuFileSaveAS = find<QAction>(QStringLiteral("mnuFileSaveAS"));
        mnuFileBar3 = find<QAction>(QStringLiteral("mnuFileBar3"));
        mnuFileImport = find<QAction>(QStringLiteral("mnuFileImport"));
        mnuFileExport = find<QAction>(QStringLiteral("mnuFileExport"));
        mnuFileScreens = find<QAction>(QStringLiteral("mnuFileScreens"));
        mnuFilePhones = find<QAction>(QStringLiteral("mnuFilePhones"));
        mnuFileExportPdf = find<QAction>(QStringLiteral("mnuFileExportPdf"));
        mnuFileBarPrint = find<QAction>(QStringLiteral("mnuFileBarPrint"));
        mnuFilePrint = find<QAction>(QStringLiteral("mnuFilePrint"));
        mnuFileBar5 = find<QAction>(QStringLiteral("mnuFileBar5"));
        mnuFileExit = find<QAction>(QStringLiteral("mnuFileExit"));
        mnuFileBarRecent = find<QAction>(QStringLiteral("mnuFileBarRecent"));
        // Same numbering as the toolbar loop, from 0 up to 7 for the eight recent-file actions.
        for (std::size_t index = 0; index < mnuFileRecent.size(); ++index)
            mnuFileRecent[index] = find<QAction>(QStringLiteral("mnuFileRecent_%1").arg(index));
        mnuFileRecentClear = find<QAction>(QStringLiteral("mnuFileRecentClear"));
        mnuEdit = find<QMenu>(QStringLiteral("mnuEdit"));
        mnuEditUndo = find<QAction>(QStringLiteral("mnuEditUndo"));
        mnuEditRedo = find<QAction>(QStringLiteral("mnuEditRedo"));
        cmdUndo = find<QToolButton>(QStringLiteral("cmdUndo"));
        cmdRedo = find<QToolButton>(QStringLiteral("cmdRedo"));
        mnuHelp = find<QMenu>(QStringLiteral("mnuHelp"));
        mnuContents = find<QAction>(QStringLiteral("mnuContents"));
        mnuTessaly_Designer = find<QAction>(QStringLiteral("mnuTessaly_Designer"));
        Label1 = find<QLabel>(QStringLiteral("Label1"));
        Label9 = find<QLabel>(QStringLiteral("Label9"));
        lblFormName = find<QLabel>(QStringLiteral("lblFormName"));
        txtAppName = find<QLineEdit>(QStringLiteral("txtAppName"));
        lblFormVesion = find<QLabel>(QStringLiteral("lblFormVesion"));
        txtAppVersion = find<QLineEdit>(QStringLiteral("txtAppVersion"));
        lblFormDesc = find<QLabel>(QStringLiteral("lblFormDesc"));
        // Typed as the program's own widget class, so qobject_cast fails here if the control is a
        // plain text edit.
        txtAppDesc = find<ExactTextEdit>(QStringLiteral("txtAppDesc"));
        Label13 = find<LinkLabel>(QStringLiteral("Label13"));
        lblLinkName = find<LinkLabel>(QStringLiteral("lblLinkName"));
        lblLinkVersion = find<LinkLabel>(QStringLiteral("lblLinkVersion"));
        Label14 = find<LinkLabel>(QStringLiteral("Label14"));
        cmd1_Back = find<QPushButton>(QStringLiteral("cmd1_Back"));
        cmd1_Next = find<QPushButton>(QStringLiteral("cmd1_Next"));
        Label4 = find<QLabel>(QStringLiteral("Label4"));
        Label11 = find<QLabel>(QStringLiteral("Label11"));
        Label12 = find<QLabel>(QStringLiteral("Label12"));
        Label5 = find<QLabel>(QStringLiteral("Label5"));
        lblAdd = find<LinkLabel>(QStringLiteral("lblAdd"));
        lblEdit = find<LinkLabel>(QStringLiteral("lblEdit"));
        lblDelete = find<LinkLabel>(QStringLiteral("lblDelete"));
        lblReorder = find<LinkLabel>(QStringLiteral("lblReorder"));
        Label10 = find<LinkLabel>(QStringLiteral("Label10"));
        DataGrid1 = find<QTableView>(QStringLiteral("DataGrid1"));
        // qobject_cast needs PreviewPanel to carry the Q_OBJECT meta-object, or this lookup cannot
        // succeed.
        picPalm = find<PreviewPanel>(QStringLiteral("picPalm"));
        cmdUp = find<QPushButton>(QStringLiteral("cmdUp"));
        cmdDown = find<QPushButton>(QStringLiteral("cmdDown"));
        cmdAdd = find<QPushButton>(QStringLiteral("cmdAdd"));
        cmdDel = find<QPushButton>(QStringLiteral("cmdDel"));
        cmdView = find<QPushButton>(QStringLiteral("cmdView"));
        cmdDuplic = find<QPushButton>(QStringLiteral("cmdDuplic"));
        cmd2_Back = find<QPushButton>(QStringLiteral("cmd2_Back"));
        cmd2_Next = find<QPushButton>(QStringLiteral("cmd2_Next"));
        cmdTryForm2 = find<QPushButton>(QStringLiteral("cmdTryForm2"));
        Label2 = find<QLabel>(QStringLiteral("Label2"));
        Label3 = find<QLabel>(QStringLiteral("Label3"));
        Label6 = find<QLabel>(QStringLiteral("Label6"));
        Label15 = find<LinkLabel>(QStringLiteral("Label15"));
        Label16 = find<LinkLabel>(QStringLiteral("Label16"));
        txt3_appDir = find<QLineEdit>(QStringLiteral("txt3_appDir"));
        cmdBrowse = find<QPushButton>(QStringLiteral("cmdBrowse"));
        cmd3_Back = find<QPushButton>(QStringLiteral("cmd3_Back"));
        cmd3_Next = find<QPushButton>(QStringLiteral("cmd3_Next"));
        Label7 = find<QLabel>(QStringLiteral("Label7"));
        Label8 = find<QLabel>(QStringLiteral("Label8"));
        Label17 = find<LinkLabel>(QStringLiteral("Label17"));
        cmdReviewForm = find<QPushButton>(QStringLiteral("cmdReviewForm"));
        lblErrorList = find<LinkLabel>(QStringLiteral("lblErrorList"));
        Label18 = find<QLabel>(QStringLiteral("Label18"));
        Label19 = find<QLabel>(QStringLiteral("Label19"));
        lblStepNum = find<QLabel>(QStringLiteral("lblStepNum"));
        lstError = find<QListWidget>(QStringLiteral("lstError"));
        cmdCreateForm = find<QPushButton>(QStringLiteral("cmdCreateForm"));
        cmd4_back = find<QPushButton>(QStringLiteral("cmd4_back"));
        cmd4_next = find<QPushButton>(QStringLiteral("cmd4_next"));
        cmdTryForm4 = find<QPushButton>(QStringLiteral("cmdTryForm4"));
    }

private:
    // A control the window does not have, or has twice, is a fault of the window, told by name.
    template <typename T>
    T* find(const QString& name) const
    {
        // Checked before the lookup, because m_named still holds the first of the duplicates and
        // would otherwise pass.
        if (m_twice.contains(name))
            qFatal("The main window has two controls named %s", qPrintable(name));
        // value() yields nullptr for an unknown name, and qobject_cast yields nullptr both for
        // that and for an object of another type.
        T* control = qobject_cast<T*>(m_named.value(name));
        if (control == nullptr)
            qFatal("The main window has no %s named %s", T::staticMetaObject.className(), qPrintable(name));
        // qFatal does not return, so every control handed back here is non-null.
        return control;
    }

    // Maps each name to the first object found with it during the walk.
    QHash<QString, QObject*> m_named;
    // Names met more than once during the walk; any field asking for one of them is fatal.
    QSet<QString> m_twice;
};

// Each call walks the window's tree again, so hold on to the result when many controls are needed.
inline MainWindowControls ui(const appInfoForm& window)
{
    return MainWindowControls(window);
}

// Dereferences the pointer, so the window must not be null.
inline MainWindowControls ui(const appInfoForm* window)
{
    return MainWindowControls(*window);
}

inline MainWindowControls ui(const std::unique_ptr<appInfoForm>& window)
{
    // Dereferences the owned window, so the pointer must hold one.
    return MainWindowControls(*window);
}

} // namespace tessaly::testing
