// The main window's file commands: New, Open, Save, Save As, Exit and the close box, with the
// question that guards unsaved work and the file dialogs they show.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The exact wording the unsaved-changes prompt must have. Tests compare the whole list of recorded
// messages against it, so any extra message box also fails them.
const QString saveQuestion = QStringLiteral("Do you want to save changes to your Tessaly project?");

// The four ways of leaving the current project that must all pass through the same unsaved-changes
// question.
enum class Command { New, Open, Exit, CloseBox };
// How the scripted desktop answers the Save dialog that follows a Yes: it is not scripted at all,
// it is cancelled, or a file is chosen.
enum class SaveDialog { NotShown, Cancelled, Chosen };

// Starts a command the way a user would. The three menu items are triggered as actions, so their
// slots run before trigger returns. The close box goes through QWidget::close, which sends a close
// event the form may refuse, leaving it visible.
void run(appInfoForm& form, Command command)
{
    switch (command) {
    case Command::New: ui(form).mnuFileNew->trigger(); break;
    case Command::Open: ui(form).mnuFileOpen->trigger(); break;
    case Command::Exit: ui(form).mnuFileExit->trigger(); break;
    case Command::CloseBox: form.close(); break;
    }
}

// Reduces the recorded file-dialog calls to their kinds, in the order they were shown. One
// QCOMPARE can then check the whole sequence, e.g. {Save, Open} when Open is answered Yes and goes
// on.
QList<ScriptedPlatform::FileDialogCall::Kind> dialogKinds(const ScriptedPlatform& desktop)
{
    QList<ScriptedPlatform::FileDialogCall::Kind> kinds;
    for (const auto& call : desktop.fileDialogs)
        kinds.append(call.kind);
    return kinds;
}

} // namespace

// Registers the two local enums and MessageResult with the meta-type system, so that
// QTest::addColumn and QFETCH can carry them in data rows.
Q_DECLARE_METATYPE(Command)
Q_DECLARE_METATYPE(SaveDialog)
Q_DECLARE_METATYPE(MessageResult)

class TestAppInfoFormFile : public QObject {
    Q_OBJECT
private slots:
    // Test mode moves QStandardPaths locations into test-only folders, so the documents folder the
    // dialogs start in is not the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void saveChangesQuestionPaths_data();
    void saveChangesQuestionPaths();
    void unchangedProjectAsksNothing_data();
    void unchangedProjectAsksNothing();
    void closeBoxSavesAfterAnEarlierCancelledSave();

    void saveDialogsOfferTheirFoldersAndNames_data();
    void saveDialogsOfferTheirFoldersAndNames();
    void saveWithAFileNameWritesWithoutADialog();
    void failedSaveIsShownAndKeepsTheProjectChanged();
    void openShowsItsDialogAndReadsTheFile();
    void openOfABadFileStillReviewsAndShowsStepOne();
    void aFileThatCannotBeOpenedIsNamedWithTheReason_data();
    void aFileThatCannotBeOpenedIsNamedWithTheReason();
    void openPutsTheIdCounterPastTheFilesIds();
    void newEmptiesEverything();
    void toolbarRunsNewSaveAndOpen();
    void ctrlAIsSaveAsEvenInATextBox();
};

// Builds 16 rows: each of the four commands crossed with Cancel, No, Yes with a successful save,
// and Yes with a cancelled save. goesOn says whether the command then carries out its own action.
void TestAppInfoFormFile::saveChangesQuestionPaths_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<SaveDialog>("saveDialog");
    QTest::addColumn<bool>("goesOn");

    // Pairs each command with the label its row names use, e.g. "Exit, No".
    const std::pair<Command, const char*> commands[]
        = {{Command::New, "New"}, {Command::Open, "Open"}, {Command::Exit, "Exit"}, {Command::CloseBox, "close box"}};
    for (const auto& [command, name] : commands) {
        QTest::addRow("%s, Cancel", name) << command << MessageResult::Cancel << SaveDialog::NotShown << false;
        QTest::addRow("%s, No", name) << command << MessageResult::No << SaveDialog::NotShown << true;
        QTest::addRow("%s, Yes, saved", name) << command << MessageResult::Yes << SaveDialog::Chosen << true;
        // Open goes on even when the save did not happen.
        QTest::addRow("%s, Yes, save cancelled", name)
            << command << MessageResult::Yes << SaveDialog::Cancelled << (command == Command::Open);
    }
}

// Starts from a changed project and scripts the answers to the question and the Save dialog. It
// then runs the command and checks the question, the file written, the dialogs shown and what the
// command did.
void TestAppInfoFormFile::saveChangesQuestionPaths()
{
    QFETCH(Command, command);
    QFETCH(MessageResult, answer);
    QFETCH(SaveDialog, saveDialog);
    QFETCH(bool, goesOn);

    FormWorld world;
    appInfoForm& form = *world.form;
    // Both the name and the added question make the project dirty. The question also lets New be
    // seen emptying the record store: 1 record before, 0 after.
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    QVERIFY(world.project().projectDirty());

    // The save target lies in the world's documents folder. It must exist afterwards only for the
    // Chosen rows.
    const QString target = QDir(world.userDocuments.path()).filePath(QStringLiteral("Saved.tsp"));
    // Scripted answers are used in order: the first message answer goes to the save question, the
    // first file-dialog answer to the Save dialog.
    world.desktop.answerNextMessage(answer);
    if (saveDialog == SaveDialog::Chosen)
        world.desktop.answerNextFileDialog({false, target});
    else if (saveDialog == SaveDialog::Cancelled)
        world.desktop.answerNextFileDialog({true, QString()});
    // Open's own dialog is then cancelled (the unscripted answer): the project stays as it is.

    run(form, command);

    // Exactly one message, the save question. A cancelled save must not add an error box, nor a
    // second question.
    QCOMPARE(world.messageTexts(), QStringList{saveQuestion});
    const MessageRequest& question = world.desktop.messages.first();
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QCOMPARE(question.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(QFileInfo::exists(target), saveDialog == SaveDialog::Chosen);
    // The test expects the flag to be clear once the command has finished, even in the rows where
    // the Save dialog was cancelled.
    QVERIFY(!world.state().saveAborted);

    // The expected order is a Save dialog whenever one was scripted, then Open's own dialog only
    // if Open went on. For example, "Open, Yes, save cancelled" expects {Save, Open}, and "Open,
    // Cancel" expects an empty list.
    QList<ScriptedPlatform::FileDialogCall::Kind> expectedDialogs;
    if (saveDialog != SaveDialog::NotShown)
        expectedDialogs.append(ScriptedPlatform::FileDialogCall::Save);
    if (command == Command::Open && goesOn)
        expectedDialogs.append(ScriptedPlatform::FileDialogCall::Open);
    QCOMPARE(dialogKinds(world.desktop), expectedDialogs);

    // Each command's own effect. New empties the name and the store only when it went on, so "New,
    // Cancel" keeps "Survey" and 1 record.
    switch (command) {
    case Command::New:
        QCOMPARE(ui(form).txtAppName->text().isEmpty(), goesOn);
        QCOMPARE(world.store().RecordCount(), goesOn ? 0 : 1);
        break;
    case Command::Open:
        // The open dialog was cancelled, so nothing else changed.
        QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
        QCOMPARE(world.store().RecordCount(), 1);
        break;
    case Command::Exit:
    // Exit and the close box hide the window when they go on and leave it shown when stopped.
    case Command::CloseBox: QCOMPARE(form.isVisible(), !goesOn); break;
    }
    // Every path that stops must leave the dirty flag set, so the question is asked again next
    // time.
    if (!goesOn)
        QVERIFY2(world.project().projectDirty(), "a project that was not saved stays changed");
}

// One row per command, run on a fresh world with nothing changed.
void TestAppInfoFormFile::unchangedProjectAsksNothing_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("New") << Command::New;
    QTest::newRow("Open") << Command::Open;
    QTest::newRow("Exit") << Command::Exit;
    QTest::newRow("close box") << Command::CloseBox;
}

// A fresh project is clean, so no command may ask the question. Exit and the close box hide the
// window at once. Open goes straight to its own dialog, which the unscripted answer cancels.
void TestAppInfoFormFile::unchangedProjectAsksNothing()
{
    QFETCH(Command, command);
    FormWorld world;
    run(*world.form, command);
    QVERIFY(world.desktop.messages.isEmpty());
    if (command == Command::Exit || command == Command::CloseBox)
        QVERIFY(!world.form->isVisible());
    if (command == Command::Open)
        QCOMPARE(dialogKinds(world.desktop), QList{ScriptedPlatform::FileDialogCall::Open});
}

// A close refused because the Save dialog was cancelled must not block a later close. The first
// close leaves the window shown; the second, given a file, writes it and closes, for two save
// questions in all.
void TestAppInfoFormFile::closeBoxSavesAfterAnEarlierCancelledSave()
{
    FormWorld world;
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    world.desktop.answerNextMessage(MessageResult::Yes);
    world.desktop.answerNextFileDialog({true, QString()});
    world.form->close();
    QVERIFY(world.form->isVisible());

    const QString target = QDir(world.userDocuments.path()).filePath(QStringLiteral("Later.tsp"));
    world.desktop.answerNextMessage(MessageResult::Yes);
    world.desktop.answerNextFileDialog({false, target});
    world.form->close();
    QVERIFY(!world.form->isVisible());
    QVERIFY(QFileInfo::exists(target));
    QCOMPARE(world.desktop.messages.size(), 2);
}

// Rows cover three cases. A new project offers the documents folder and no name. A full path
// offers its own folder and file name. A bare file name with no folder starts in the program
// folder and offers no name.
void TestAppInfoFormFile::saveDialogsOfferTheirFoldersAndNames_data()
{
    QTest::addColumn<bool>("saveAs");
    QTest::addColumn<QString>("projectPath");   // "@" stands for a temporary folder
    QTest::addColumn<QString>("initialFolder"); // "docs", "program", or a path with "@"
    QTest::addColumn<QString>("fileName");
    QTest::newRow("Save of a new project") << false << QString() << "docs" << QString();
    QTest::newRow("Save As of a new project") << true << QString() << "docs" << QString();
    QTest::newRow("Save As of a saved project") << true << "@/Forms/Survey.tsp"
                                                << "@/Forms"
                                                << "Survey.tsp";
    QTest::newRow("Save As of a bare file name") << true << "Survey.tsp"
                                                 << "program" << QString();
}

// Sets the project path, triggers Save or Save As, and checks the one Save dialog that results.
// Its answer is not scripted, so the dialog is cancelled.
void TestAppInfoFormFile::saveDialogsOfferTheirFoldersAndNames()
{
    QFETCH(bool, saveAs);
    QFETCH(QString, projectPath);
    QFETCH(QString, initialFolder);
    QFETCH(QString, fileName);
    FormWorld world;
    QTemporaryDir temporary;
    // QString::replace changes projectPath in place and returns it, so the empty paths of the
    // new-project rows stay empty.
    world.project().setPath(projectPath.replace(QLatin1Char('@'), temporary.path()));
    (saveAs ? ui(world.form).mnuFileSaveAS : ui(world.form).mnuFileSave)->trigger();

    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    const auto& call = world.desktop.fileDialogs.first();
    QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Save);
    QCOMPARE(call.request.title, QStringLiteral("Save File As "));
    QCOMPARE(call.request.filter, QStringLiteral("TSP file (*.tsp)"));
    QCOMPARE(call.request.defaultSuffix, QStringLiteral("tsp"));
    // Maps the row's keyword to a real folder. Any other value has '@' replaced by the temporary
    // folder, e.g. "@/Forms" becomes the temporary folder's Forms subfolder.
    QString expectedFolder = initialFolder == QLatin1String("docs") ? world.state().documentsFolder
        : initialFolder == QLatin1String("program")                 ? world.programFolder.path()
                                                                    : initialFolder.replace('@', temporary.path());
    QCOMPARE(call.request.initialFolder, expectedFolder);
    QCOMPARE(call.request.fileName, fileName);
    // The dialog was cancelled: silently, and the save counts as aborted.
    QVERIFY(world.desktop.messages.isEmpty());
    QVERIFY(world.state().saveAborted);
}

// With a path already set, Save writes straight to it: no dialog, no message, and the project is
// clean afterwards.
void TestAppInfoFormFile::saveWithAFileNameWritesWithoutADialog()
{
    FormWorld world;
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("Known.tsp"));
    world.project().setPath(path);
    ui(world.form).txtAppName->setText(QStringLiteral("Known"));
    ui(world.form).mnuFileSave->trigger();
    QVERIFY(world.desktop.fileDialogs.isEmpty());
    QVERIFY(world.desktop.messages.isEmpty());
    QVERIFY(!world.project().projectDirty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The saved form name appears in a CDATA element ending in CRLF, showing that the text typed
    // in the box reached the file.
    QVERIFY(file.readAll().contains("<FormName><![CDATA[Known]]></FormName>\r\n"));
}

// A save to a folder that does not exist must report one critical error and change nothing else.
// The save counts as aborted, the project stays dirty and takes no path, and the name text is
// kept.
void TestAppInfoFormFile::failedSaveIsShownAndKeepsTheProjectChanged()
{
    FormWorld world;
    ui(world.form).txtAppName->setText(QStringLiteral("Lost"));
    // The subfolder is never created, so writing the chosen file must fail.
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("no such folder/Lost.tsp"));
    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileSave->trigger();
    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(world.desktop.messages.first().title, QStringLiteral("Tessaly Designer"));
    QVERIFY(!world.desktop.messages.first().text.isEmpty());
    QVERIFY(world.state().saveAborted);
    QVERIFY(world.project().projectDirty());
    QVERIFY(world.project().path().isEmpty());
    QCOMPARE(ui(world.form).txtAppName->text(), QStringLiteral("Lost"));
}

// Opens a copy of the fixture while a later tab is showing, then checks the Open dialog and the
// loaded project. Finally it checks that Save As writes a byte-identical file.
void TestAppInfoFormFile::openShowsItsDialogAndReadsTheFile()
{
    FormWorld world;
    const QString path
        = world.copyFixture(QStringLiteral("Survey.tsp"), world.userDocuments.path(), QStringLiteral("Survey.tsp"));
    // Index 2 is chosen so the test can see Open return the form to the first tab.
    ui(world.form).SSTab1->setCurrentIndex(2);
    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileOpen->trigger();

    const auto& call = world.desktop.fileDialogs.first();
    QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Open);
    QCOMPARE(call.request.title, QStringLiteral("Open File "));
    QCOMPARE(call.request.filter, QStringLiteral("TSP Files (*.tsp)"));
    QCOMPARE(call.request.initialFolder, world.state().documentsFolder);

    QVERIFY(world.desktop.messages.isEmpty());
    QCOMPARE(world.project().path(), path);
    QCOMPARE(ui(world.form).txtAppName->text(), QStringLiteral("CustomerSurvey"));
    QCOMPARE(world.store().RecordCount(), 10);
    QCOMPARE(ui(world.form).DataGrid1->model()->rowCount(), 10);
    // The counter read back matches the MaxId of 11 that the fixture file holds.
    QCOMPARE(world.project().MaxId, 11);
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 0);
    QVERIFY(!world.project().projectDirty());
    QCOMPARE(world.form->stepMark(2), appInfoForm::StepMark::Ticked);

    // Saved again under another name and reopened, the project is the same.
    const QString copy = QDir(world.userDocuments.path()).filePath(QStringLiteral("Copy.tsp"));
    world.desktop.answerNextFileDialog({false, copy});
    ui(world.form).mnuFileSaveAS->trigger();
    QCOMPARE(world.project().path(), copy);
    // A load followed by a save must reproduce the fixture byte for byte, line endings included.
    QFile original(path), saved(copy);
    QVERIFY(original.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), original.readAll());
}

// A well-formed XML file that is not a project. Open reports it, and the form still ends up as
// after New: no path, an empty name, a clean project and the first tab.
void TestAppInfoFormFile::openOfABadFileStillReviewsAndShowsStepOne()
{
    FormWorld world;
    QTemporaryDir folder;
    const QString bad = QDir(folder.path()).filePath(QStringLiteral("Bad.tsp"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // XML content without the elements of a project file.
    file.write("<root><Company>corvantis data collect</Company></root>");
    file.close();
    ui(world.form).txtAppName->setText(QStringLiteral("Before"));
    // Marking the project clean means no save question comes before the Open dialog, so the error
    // is the only message.
    world.project().markClean();
    ui(world.form).SSTab1->setCurrentIndex(3);
    world.desktop.answerNextFileDialog({false, bad});
    ui(world.form).mnuFileOpen->trigger();
    // The message is the native-separator path, ": ", the reason, then a fixed second line, joined
    // by CRLF.
    QCOMPARE(world.messageTexts(),
        QStringList{QDir::toNativeSeparators(bad)
            + QStringLiteral(": not a project file\r\nThis file is not a valid TSP file.")});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    QVERIFY(world.project().path().isEmpty());
    QVERIFY(ui(world.form).txtAppName->text().isEmpty());
    QVERIFY(!world.project().projectDirty());
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 0);
}

// Four kinds of unusable file, each tried from the command line and through Open. The reason
// column is the text expected after the file name.
void TestAppInfoFormFile::aFileThatCannotBeOpenedIsNamedWithTheReason_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("onTheCommandLine");
    QTest::addColumn<QString>("reason");
    // The loop runs for true and then false, so each kind appears twice, e.g. "command line,
    // missing" and "Open, missing".
    for (const bool commandLine : {true, false}) {
        const char* route = commandLine ? "command line" : "Open";
        QTest::addRow("%s, missing", route) << "missing" << commandLine << "no such file";
        QTest::addRow("%s, a folder", route) << "folder" << commandLine << "a folder, not a file";
        QTest::addRow("%s, too large", route)
            << "too large" << commandLine << "too large for a project file (more than 64 MB)";
        QTest::addRow("%s, not a project", route) << "text" << commandLine << "not a project file";
    }
}

void TestAppInfoFormFile::aFileThatCannotBeOpenedIsNamedWithTheReason()
{
    QFETCH(QString, kind);
    QFETCH(bool, onTheCommandLine);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("Survey.tsp"));
    // For "missing" nothing is created, so the path names no file. For "folder" a directory takes
    // the .tsp name.
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("too large")) {
        QFile file(path);
        // 64 * 1024 * 1024 + 1 is 67108865 bytes, one byte over the limit named in the reason.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1)); // sparse
    } else if (kind == QLatin1String("text")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Dear diary,\n") > 0);
    }

    // Held in a unique_ptr because the command-line route hands the path to the constructor, while
    // the Open route builds a default world first.
    std::unique_ptr<FormWorld> world;
    if (onTheCommandLine) {
        world = std::make_unique<FormWorld>(path);
    } else {
        world = std::make_unique<FormWorld>();
        world->desktop.answerNextFileDialog({false, path});
        ui(world->form).mnuFileOpen->trigger();
    }
    // Both routes must give the same single critical message and leave no path and no records.
    QCOMPARE(world->messageTexts(),
        QStringList{QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason
            + QStringLiteral("\r\nThis file is not a valid TSP file.")});
    QCOMPARE(world->desktop.messages.first().icon, MessageIcon::Critical);
    QVERIFY(world->project().path().isEmpty());
    QCOMPARE(world->store().RecordCount(), 0);
}

// A file written elsewhere may hold a counter that would give a new question an Id in use.
void TestAppInfoFormFile::openPutsTheIdCounterPastTheFilesIds()
{
    // Copies the fixture, rewrites its counter from 11 down to 2, and opens it.
    FormWorld world;
    const QString path
        = world.copyFixture(QStringLiteral("Survey.tsp"), world.userDocuments.path(), QStringLiteral("Survey.tsp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    // Confirms the fixture still holds counter 11 before rewriting it. If the fixture changed, the
    // test fails here instead of the replace quietly doing nothing.
    QVERIFY(bytes.contains("<MaxId><![CDATA[11]]></MaxId>"));
    bytes.replace("<MaxId><![CDATA[11]]></MaxId>", "<MaxId><![CDATA[2]]></MaxId>");
    // Truncate drops the old contents, and the write must store every byte of the edited data.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
    file.close();

    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileOpen->trigger();
    QVERIFY(world.desktop.messages.isEmpty());
    QCOMPARE(world.store().RecordCount(), 10);
    // The file said 2, yet the counter is 11 after opening, raised past the Ids of the 10 loaded
    // questions.
    QCOMPARE(world.project().MaxId, 11);
}

// Fills every part of the project, then checks that New clears it all without asking, since the
// project was marked clean.
void TestAppInfoFormFile::newEmptiesEverything()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    ui(form).txtAppVersion->setText(QStringLiteral("2"));
    ui(form).txtAppDesc->setPlainText(QStringLiteral("About"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    world.addQuestion(QStringLiteral("Colour"), QStringLiteral("Checkboxes"), QStringLiteral("Colour"),
        {QStringLiteral("Red"), QStringLiteral("Blue")});
    // TitleList is given a non-default value, so its reset to a list holding one empty string can
    // be seen.
    world.project().TitleList = QStringList{QStringLiteral("Colour")};
    // Runs the review so that its results exist before New clears them.
    ui(form).cmdReviewForm->click();
    // With a path set and a clean project, New must drop the path and ask nothing.
    world.project().setPath(QStringLiteral("/somewhere/Survey.tsp"));
    world.project().markClean();
    // The first column's width is recorded so the test can check that New keeps the grid's layout.
    const int firstColumn = ui(form).DataGrid1->columnWidth(0);
    // Forgets what was recorded so far, so the message check sees only what New produced.
    world.desktop.clearRecords();

    ui(form).SSTab1->setCurrentIndex(2);
    ui(form).mnuFileNew->trigger();
    QVERIFY(world.desktop.messages.isEmpty());
    for (const QString& text : {ui(form).txtAppName->text(), ui(form).txtAppVersion->text(),
             ui(form).txtAppDesc->toPlainText(), ui(form).txt3_appDir->text()})
        QVERIFY(text.isEmpty());
    QCOMPARE(world.store().RecordCount(), 0);
    QCOMPARE(world.store().ChildRecordset().recordCount(), 0);
    // New restarts the Id counter at 1.
    QCOMPARE(world.project().MaxId, 1);
    QCOMPARE(world.project().TitleList, QStringList{QString()});
    QCOMPARE(ui(form).lstError->count(), 0);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 0);
    QVERIFY(world.project().path().isEmpty());
    QVERIFY(!world.project().projectDirty());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(1), appInfoForm::StepMark::Empty);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 0);
    QCOMPARE(ui(form).DataGrid1->columnWidth(0), firstColumn);
    // Column 5 stays hidden after New empties the grid's model.
    QVERIFY(ui(form).DataGrid1->isColumnHidden(5));
}

// Toolbar buttons 0, 1 and 2 act as New, Save and Open. Button 1 on the unsaved project shows the
// Save dialog, which is cancelled, so the project stays dirty for the next two clicks.
void TestAppInfoFormFile::toolbarRunsNewSaveAndOpen()
{
    FormWorld world;
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    ui(world.form).cmdToolbar[1]->click();
    QCOMPARE(dialogKinds(world.desktop), QList{ScriptedPlatform::FileDialogCall::Save});
    world.desktop.answerNextMessage(MessageResult::Cancel);
    ui(world.form).cmdToolbar[2]->click();
    QCOMPARE(world.messageTexts(), QStringList{saveQuestion});
    // Still only one dialog: the Cancel at the question stops Open before its own dialog.
    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    world.desktop.clearRecords();
    // Answering No discards the changes, so New then empties the name.
    world.desktop.answerNextMessage(MessageResult::No);
    ui(world.form).cmdToolbar[0]->click();
    QVERIFY(ui(world.form).txtAppName->text().isEmpty());
}

// Ctrl+A in a line edit must act as Save As rather than select all. The Save dialog shows, and the
// text is neither selected nor changed.
void TestAppInfoFormFile::ctrlAIsSaveAsEvenInATextBox()
{
    FormWorld world;
    world.form->activateWindow();
    // Qt matches window shortcuts against the active window, so the test waits for activation
    // before typing.
    QVERIFY(QTest::qWaitForWindowActive(world.form.get()));
    ui(world.form).txtAppName->setFocus();
    QTest::keyClicks(ui(world.form).txtAppName, QStringLiteral("Survey"));
    QTest::keyClick(ui(world.form).txtAppName, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(dialogKinds(world.desktop), QList{ScriptedPlatform::FileDialogCall::Save});
    QVERIFY(!ui(world.form).txtAppName->hasSelectedText());
    QCOMPARE(ui(world.form).txtAppName->text(), QStringLiteral("Survey"));
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestAppInfoFormFile)
#include "test_app_info_form_file.moc"
