#pragma once

#include "BuildPipeline.h"
#include "main/state/ChangePlace.h"
#include "DesignerState.h"
#include "widgets/ExactTextEdit.h"
#include "widgets/LinkLabel.h"
#include "Platform.h"
#include "Project.h"
#include "ProjectHeader.h"
#include "main/state/ProjectState.h"
#include "main/steps/StepMarks.h"
#include "help/myHelp.h"

#include <QMainWindow>
#include <QPixmap>
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QUndoStack;

namespace tessaly {

class DialogRunner;
class ErrorList;
class HeaderFields;
struct ImportOutcome;
class ProjectHistory;
struct Question;
class RecentProjects;
class RecentProjectsMenu;
class RecoveryKeeper;
struct RecoveryCopy;
class RecoveryStore;
class StepPage;
class TryFormLauncher;
class QuestionGrid;
class QuestionListCommands;
class WindowShortcuts;
class PreviewPanel;
class clsDataSource;
class frmAbout;

// What the main window needs from the outside world; tests hand in their own doubles and folders.
struct AppInfoFormContext {
    Platform platform;
    DialogRunner& dialogs;
    QString programFolder; // the executable's folder: help file, settings, scripts, bare project names
    QString userDocuments; // the user's documents folder; "My Tessaly" is made inside it
    QString commandLine;   // the path of a project to open, or empty
    // A start without a project shows the splash for this long, then asks this update server (none when empty).
    QString updateServer;
    int splashMilliseconds = 3000;
};

// Where the designer keeps what outlives one run. An empty path turns that keeping off, which is
// what a window gets unless told otherwise, so that no test reaches the user's real folders.
struct UserStatePaths {
    QString recoveryFolder;     // recovery copies of unsaved work
    QString recentProjectsFile; // the recent projects list (a settings file of the user's)

    // The user's data folder ("recovery") and configuration folder.
    static UserStatePaths standard();
};

// The designer's main window: the four steps, the question list with its preview, review and Create,
// and the file commands. It owns the program-wide state and the one question store; its handlers
// hand the work on to the classes that own the rest of its state: the history of changes, the
// recovery copies, the recent projects and the header boxes.
class appInfoForm : public QMainWindow {
    Q_OBJECT
public:
    explicit appInfoForm(AppInfoFormContext context, QWidget* parent = nullptr);
    ~appInfoForm() override;

    // The start-up sequence: sets up the window, shows it and opens the command-line project.
    void Form_Load();

    // The window's flags; what the project is lives in project().
    DesignerState& state() { return m_state; }
    // The open project: New and Open replace its content, never the object, so whoever follows it
    // keeps following the project the window shows.
    Project& project() { return m_project; }
    clsDataSource& questionStore() { return m_project.store(); }
    qint32& MaxId() { return m_project.MaxId; }
    QStringList& TitleList() { return m_project.TitleList; }
    bool projectDirty() const { return m_project.projectDirty(); }
    const QString& helpFilePath() const { return m_helpFile; }
    // How the window's dialogs open topics of the help file.
    myHelp::HelpOpener helpOpener();

    // The window's public operations: the project file, the grid, the preview, the pictures, the
    // form's identifier and the build of the database.
    void saveXML(const QString& path);
    void clearGrid();
    void RefreshPreview();
    QPixmap LoadImage(int id) const;
    QString CreateGUID() const;
    BuildOutcome BuildPRC(const QString& formName, const QString& folder, const BuildFolders& folders);

    // Appends the chosen questions of another project as one change (Import Questions…).
    ImportOutcome importQuestions(const QList<Question>& chosen);

    void readProject();
    void resetProject();
    void reviewForm(bool show);
    // Brings step 2 to the front with the question of `row` (store order) as the grid's current row.
    void showQuestion(int row);
    void resetStepMarks();
    void layoutSteps();
    void layoutStep(int step);
    void setupLinkLabels();
    int readSettings();

    // Undo and Redo (ProjectHistory). Each change of the project is one step on the window's
    // history; the history's clean point is the saved file, and `projectDirty` follows it.
    QUndoStack& history();
    ProjectState projectState() const;
    // Runs `change` and records what it changed as one step named `actionText` (for example
    // "Delete Question"); nothing is recorded when nothing changed. Typing inside belongs to the step.
    void recordProjectChange(const QString& actionText, const std::function<void()>& change);
    // A recorder for a dialog that makes several changes: each call records one step of what
    // changed since the previous call (the first: since changeRecorder was asked for).
    std::function<void()> changeRecorder(const QString& actionText);

    // Recovery copies and recent projects (RecoveryKeeper, RecentProjectsMenu); set before
    // Form_Load. The interval is how long changes rest before their recovery copy is written.
    void useUserState(const UserStatePaths& paths);
    void setRecoveryInterval(std::chrono::milliseconds interval);
    RecentProjects& recentProjects();
    RecoveryStore& recoveryStore();

    using StepMark = StepMarks::Mark;
    StepMark stepMark(int tab) const { return m_marks->mark(tab); }

    // Design size in twips; the layout follows resizes above it, and a smaller window keeps the
    // places of the design size.
    static constexpr int designWidthTwips = 11850;
    static constexpr int designHeightTwips = 8640;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Construction, help, the preview and Try the Form (appInfoForm.cpp)
    void buildMenus();
    void buildToolbar();
    void buildSteps();
    void connectHandlers();
    void loadPictures();
    void placeLinks();
    void orderTabs();
    QSize layoutClientSize() const;
    void keepStepsWhole();
    void linkLabel_Click(int helpContext);
    void mnuContents_Click();
    void mnuTessaly_Designer_Click();
    void closeHelpWindows();
    void cmdTryForm_Click();
    // An open Try the Form window learns of the project's questions as they are now.
    void tellTryFormOfChanges();

    // Start-up (appInfoForm_startup.cpp)
    void showSplash();
    QString showWelcome(QString* chosenPath);
    QString commandLineProjectPath() const;

    // Steps, review and Create (appInfoForm_steps.cpp)
    void cmd1_Next_Click();
    void cmd2_Next_Click();
    void cmd3_Next_Click();
    void cmd2_Back_Click();
    void cmd3_Back_Click();
    void cmd4_back_Click();
    void SSTab1_Click(int previousTab);
    void onTabChanged(int index);
    void judgeStep(int tab, bool passed);
    void followStepMarks();
    ProjectHeader headerFromFields() const;
    bool checkStep(int step, QString* message);
    bool stepPasses(int step, ProjectHeader& header, QString* message) const;
    void watchHeaderKeys();
    void cmdReviewForm_Click();
    void lstError_DblClick();
    bool reviewStillHolds() const;
    void cmdCreateForm_Click();
    void cmdBrowse_Click();
    QString browseForFolder();

    // Questions (appInfoForm_questions.cpp)
    void bindGrid();
    void applyGridColumns();
    void cmdAdd_Click();
    void cmdView_Click();
    void cmdDel_Click();
    void cmdDuplic_Click();
    void cmdUp_Click();
    void cmdDown_Click();

    // File commands (appInfoForm_file.cpp)
    bool askSaveChanges(bool continueAfterAbortedSave, bool* savedFirst = nullptr);
    void readProjectFrom(const QString& path);
    void mnuFileNew_Click();
    void mnuFileOpen_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAS_Click();
    void mnuFileExit_Click();
    void cmdToolbar_Click(int index);
    void saveWithDialog(const QString& initialFolder, const QString& fileName);
    void emptyStore();
    void releaseStore();

    // Import and export of questions (appInfoForm_exchange.cpp)
    void buildExchangeMenu();
    void mnuFileImport_Click();
    void mnuFileExport_Click();
    void mnuFileScreens_Click();
    void mnuFilePhones_Click();

    // The form on paper (appInfoForm_paper.cpp)
    void buildPaperMenu();
    bool paperFormAllowed();
    void mnuFileExportPdf_Click();
    void mnuFilePrint_Click();

    // History, recovery and recent projects (appInfoForm_history.cpp)
    void buildHistory();
    void restoreProjectState(const ProjectState& state, const ChangeSight& sight);
    void showChange(const ChangeSight& sight);
    void startUserState(const std::optional<RecoveryCopy>& recoveredBefore);
    void reportSettingsSetAside();
    void projectReplaced();
    void projectSaved();
    void showCaption();
    void openProject(const QString& path);
    void openRecentProject(const QString& path);
    void restoreRecoveryCopy(const QByteArray& bytes, const QString& savePath);
    // Where a file written in place keeps its old contents until the write is whole.
    QString backupFolder() const;

    // Every command handler runs through here: an error raised inside is shown, never escapes.
    void runCommand(const std::function<void()>& command);
    void showError(const QString& description);
    void showExclamation(const QString& text);

    // The controls the handlers use, named as the user-facing design names them; tests and tools find
    // them, and the step pages' captions and links, by these object names.
    QTabWidget* SSTab1 = nullptr;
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
    QLineEdit* txtAppName = nullptr;
    QLineEdit* txtAppVersion = nullptr;
    ExactTextEdit* txtAppDesc = nullptr;
    QPushButton* cmd1_Back = nullptr;
    QPushButton* cmd1_Next = nullptr;

    // Step 2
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
    QLineEdit* txt3_appDir = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QPushButton* cmd3_Back = nullptr;
    QPushButton* cmd3_Next = nullptr;

    // Step 4
    QPushButton* cmdReviewForm = nullptr;
    QListWidget* lstError = nullptr;
    QPushButton* cmdCreateForm = nullptr;
    QPushButton* cmd4_back = nullptr;
    QPushButton* cmd4_next = nullptr;
    QPushButton* cmdTryForm4 = nullptr;

private:
    Platform m_platform;
    DialogRunner& m_dialogs;
    QString m_programFolder;
    QString m_userDocuments;
    QString m_commandLine;
    QString m_updateServer;
    int m_splashMilliseconds;
    QString m_helpFile;

    DesignerState m_state;
    Project m_project;
    QuestionGrid* m_grid = nullptr; // lives as a child of the grid view
    std::unique_ptr<QuestionListCommands> m_listCommands;
    std::unique_ptr<frmAbout> m_about; // made on first use
    // Children of the window.
    WindowShortcuts* m_shortcuts = nullptr;
    HeaderFields* m_fields = nullptr;
    ProjectHistory* m_history = nullptr;
    RecoveryKeeper* m_recovery = nullptr;
    RecentProjectsMenu* m_recent = nullptr;
    QString m_settingsReport; // what was set aside of the user's settings, said once the window is up

    std::unique_ptr<StepMarks> m_marks;
    std::array<StepPage*, 4> m_steps{}; // pages of the tab control, built from their tables of controls
    QList<LinkLabel*> m_linkLabels;
    int m_currentTab = 0;
    bool m_closingByProgram = false;
    bool m_showingChange = false; // Undo or Redo is bringing the place of its change to the front
    // The entries of the last review shown to the user, and the project it judged.
    std::unique_ptr<ErrorList> m_errors;
    std::unique_ptr<TryFormLauncher> m_tryForm;
};

} // namespace tessaly
