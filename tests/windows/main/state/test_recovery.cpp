// Crash recovery: a copy of unsaved work written now and then into the user's data folder, removed
// when the work is saved or dropped or the designer ends normally, and offered back at the next
// start when a designer was killed. The killed designer is a child process (this program started
// again in a child mode), so its lock file and copy are left exactly as a crash leaves them.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "DialogRunner.h"
#include "ProjectFile.h"
#include "RecoveryStore.h"
#include "startup/frmRecovery.h"

#include <QDirIterator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <cstdio>

using namespace tessaly;
using namespace tessaly::testing;
using namespace std::chrono_literals;

namespace {

const QString saveQuestion = QStringLiteral("Do you want to save changes to your Tessaly project?");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every recovery copy below `folder`, as paths relative to it.
QStringList copiesUnder(const QString& folder)
{
    QStringList found;
    QDirIterator it(folder, {QStringLiteral("*.tsp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        found.append(QDir(folder).relativeFilePath(it.next()));
    found.sort();
    return found;
}

QStringList sessionsUnder(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("session-*")}, QDir::Dirs);
}

// What a designer that was killed leaves behind: a session folder nobody holds, with a copy in it.
QString leaveOrphan(const QString& recoveryFolder, const QString& session, const QString& copyName,
    const QByteArray& bytes, const QString& originalPath)
{
    const QString copy = QDir(recoveryFolder).filePath(session + QLatin1Char('/') + copyName);
    writeAll(copy, bytes);
    writeAll(copy + QStringLiteral(".origin"), originalPath.toUtf8());
    return copy;
}

QByteArray currentProjectBytes(FormWorld& world)
{
    const appInfoForm& form = *world.form;
    const ProjectHeader header{ui(form).txtAppName->text(), ui(form).txtAppVersion->text(),
        ui(form).txtAppDesc->toPlainText(), ui(form).txt3_appDir->text()};
    return projectFileBytes(header, world.store().snapshot());
}

// A small project saved by a designer of its own; answers its path.
QString saveSmallProject(const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    FormWorld maker;
    ui(maker.form).txtAppName->setText(name);
    maker.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), QStringLiteral("Colour"),
        {QStringLiteral("Red"), QStringLiteral("Green")});
    const QString path = QDir(folder).filePath(name + QStringLiteral(".tsp"));
    maker.form->saveXML(path);
    return path;
}

enum class Choice { Restore, Discard, Later };

// Answers the start-up recovery dialog with `choice` on its first row and notes what it listed; a
// Discard is confirmed or refused with `confirmDiscard`. Every other dialog is closed at once.
struct RecoveryAnswer {
    Choice choice = Choice::Later;
    MessageResult confirmDiscard = MessageResult::Yes;
    int shown = 0;
    QStringList dialogs; // every dialog of the start, in order
    QStringList projects;
    QStringList folders;
    QStringList times;
    QStringList toolTips;

    void install(DialogRunner& runner, ScriptedPlatform& desktop)
    {
        runner.setHandler([this, &desktop](QDialog& dialog) {
            dialogs << dialog.objectName();
            auto* recovery = qobject_cast<frmRecovery*>(&dialog);
            if (!recovery)
                return int(QDialog::Rejected);
            ++shown;
            for (int row = 0; row < recovery->lstRecovery->topLevelItemCount(); ++row) {
                const QTreeWidgetItem* item = recovery->lstRecovery->topLevelItem(row);
                projects << item->text(0);
                folders << item->text(1);
                times << item->text(2);
                // As a reader sees it: the tool tip is escaped markup, so that no markup of a path is obeyed.
                toolTips << QTextDocumentFragment::fromHtml(item->toolTip(0)).toPlainText();
            }
            recovery->lstRecovery->setCurrentItem(recovery->lstRecovery->topLevelItem(0));
            QPushButton* button = choice == Choice::Restore ? recovery->cmdRestore
                : choice == Choice::Discard                 ? recovery->cmdDiscard
                                                            : recovery->cmdLater;
            if (choice == Choice::Discard)
                desktop.answerNextMessage(confirmDiscard);
            button->click();
            return recovery->result();
        });
    }
};

// A designer started with the given user state and recovery interval.
std::unique_ptr<FormWorld> startDesigner(const QString& userState, RecoveryAnswer* answer = nullptr,
    const QString& commandLine = QString(), std::chrono::milliseconds interval = 0ms)
{
    auto world = std::make_unique<FormWorld>(commandLine, false);
    world->form->useUserState(FormWorld::userStatePaths(userState));
    world->form->setRecoveryInterval(interval);
    if (answer)
        answer->install(world->dialogs, world->desktop);
    world->form->Form_Load();
    return world;
}

// The child: opens the project, changes it, says "written" once its copy is on disk, then waits to
// be killed. Its folders lie inside the parent's, which removes them.
int runCrashingDesigner(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString userState = QString::fromLocal8Bit(argv[2]);
    const QString project = QString::fromLocal8Bit(argv[3]);
    const QString program = QDir(userState).filePath(QStringLiteral("child-program"));
    const QString documents = QDir(userState).filePath(QStringLiteral("child-documents"));
    QDir().mkpath(program);
    QDir().mkpath(documents);
    ScriptedPlatform desktop;
    DialogRunner dialogs;
    appInfoForm form({desktop.platform(), dialogs, program, documents, project});
    form.useUserState(FormWorld::userStatePaths(userState));
    form.setRecoveryInterval(0ms);
    form.Form_Load();
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral(" after lunch"));
    form.recordProjectChange(QStringLiteral("Add Question"), [&] {
        clsDataSource& store = form.questionStore();
        store.AddNew();
        RecordTable& questions = store.Recordset();
        questions.setValue(clsDataSource::Order, store.RecordCount());
        questions.setValue(clsDataSource::Title, QStringLiteral("Age"));
        questions.setValue(clsDataSource::Question, QStringLiteral("Age?"));
        questions.setValue(clsDataSource::Type, QStringLiteral("Numeric"));
        questions.setValue(clsDataSource::ColumnName, QStringLiteral("Age"));
        questions.setValue(clsDataSource::Id, form.project().MaxId++);
    });
    const ProjectHeader header{ui(form).txtAppName->text(), ui(form).txtAppVersion->text(),
        ui(form).txtAppDesc->toPlainText(), ui(form).txt3_appDir->text()};
    const QByteArray expected = projectFileBytes(header, form.questionStore().snapshot());
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString copy = form.recoveryStore().copyFile();
        if (!copy.isEmpty() && readAll(copy) == expected) {
            std::fputs("written\n", stdout);
            std::fflush(stdout);
            poll.stop();
        }
    });
    poll.start(10);
    return app.exec();
}

} // namespace

Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(MessageResult)

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void copyIsWrittenAfterAChangeAndNotBefore();
    void copyIsRemovedWhenTheWorkIsSavedOrDropped_data();
    void copyIsRemovedWhenTheWorkIsSavedOrDropped();
    void undoingBackToTheSavedFileRemovesTheCopy();
    void killedDesignerOffersItsWorkAtTheNextStart();
    void discardAndLater_data();
    void discardAndLater();
    void aRestoredCopySavesToItsOriginOnlyWhereThatIsSafe_data();
    void aRestoredCopySavesToItsOriginOnlyWhereThatIsSafe();
    void aProjectOpenedOnTheCommandLineStaysUnlessTheUserAgrees_data();
    void aProjectOpenedOnTheCommandLineStaysUnlessTheUserAgrees();
    void aRestoredCopyKeepsTheHeaderAsItWasWritten();
    void anUnreadableCopyIsReportedOnceAndKeptAside();
    void whatCannotHoldCopiesIsReportedOnce_data();
    void whatCannotHoldCopiesIsReportedOnce();
    void twoDesignersNeverTakeEachOthersCopies();
};

void TestRecovery::copyIsWrittenAfterAChangeAndNotBefore()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), nullptr, QString(), 1h);
    appInfoForm& form = *world->form;

    // Nothing changed: nothing is written, however long the designer waits.
    form.setRecoveryInterval(0ms);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QVERIFY(copiesUnder(recovery).isEmpty());
    QCOMPARE(sessionsUnder(recovery).size(), 1);

    // A change: the copy follows after the interval, the same bytes a save writes, and the path
    // of the original (none yet) beside it.
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    QTRY_VERIFY(!form.recoveryStore().copyFile().isEmpty());
    const QString copy = form.recoveryStore().copyFile();
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("Untitled.tsp"));
    QCOMPARE(readAll(copy), currentProjectBytes(*world));
    QCOMPARE(readAll(copy + QStringLiteral(".origin")), QByteArray());
    QCOMPARE(copiesUnder(recovery).size(), 1);

    // At most once per interval: a change waits for the interval before it is written.
    form.setRecoveryInterval(1h);
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("2"));
    QCoreApplication::processEvents();
    QVERIFY(readAll(copy) != currentProjectBytes(*world));
    form.setRecoveryInterval(0ms);
    QTRY_COMPARE(readAll(copy), currentProjectBytes(*world));

    // A saved project's copy is named after it and knows where it belongs.
    const QString path = QDir(world->userDocuments.path()).filePath(QStringLiteral("Field Work.tsp"));
    form.saveXML(path);
    QVERIFY(copiesUnder(recovery).isEmpty());
    QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral("Spring"));
    QTRY_VERIFY(!form.recoveryStore().copyFile().isEmpty());
    QCOMPARE(QFileInfo(form.recoveryStore().copyFile()).fileName(), QStringLiteral("Field Work.tsp"));
    QCOMPARE(QString::fromUtf8(readAll(form.recoveryStore().copyFile() + QStringLiteral(".origin"))), path);
    QVERIFY(!copy.startsWith(QDir(world->userDocuments.path()).path())); // never beside the project

    // A normal end takes the copy and the session with it.
    world.reset();
    QVERIFY(copiesUnder(recovery).isEmpty());
    QVERIFY(sessionsUnder(recovery).isEmpty());
}

void TestRecovery::copyIsRemovedWhenTheWorkIsSavedOrDropped_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Save") << "Save";
    QTest::newRow("New, not saved") << "New";
    QTest::newRow("Open, not saved") << "Open";
    QTest::newRow("Open, dialog cancelled") << "Open cancelled";
}

void TestRecovery::copyIsRemovedWhenTheWorkIsSavedOrDropped()
{
    QFETCH(QString, command);
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path());
    appInfoForm& form = *world->form;
    const QString other = saveSmallProject(world->userDocuments.path(), QStringLiteral("Other"));
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    QTRY_COMPARE(copiesUnder(recovery).size(), 1);

    if (command == QLatin1String("Save")) {
        world->desktop.answerNextFileDialog(
            {false, QDir(world->userDocuments.path()).filePath(QStringLiteral("S.tsp"))});
        ui(form).mnuFileSave->trigger();
    } else {
        world->desktop.answerNextMessage(MessageResult::No);
        if (command == QLatin1String("New")) {
            ui(form).mnuFileNew->trigger();
        } else {
            world->desktop.answerNextFileDialog(
                command == QLatin1String("Open") ? FileDialogResult{false, other} : FileDialogResult{true, {}});
            ui(form).mnuFileOpen->trigger();
        }
    }
    // An Open given up in its dialog leaves the work, and its copy, as they were.
    const bool kept = command == QLatin1String("Open cancelled");
    QCOMPARE(copiesUnder(recovery).size(), kept ? 1 : 0);
    QCOMPARE(world->project().projectDirty(), kept);
    QCoreApplication::processEvents();
    QCOMPARE(copiesUnder(recovery).size(), kept ? 1 : 0);
}

void TestRecovery::undoingBackToTheSavedFileRemovesTheCopy()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString project = saveSmallProject(userState.path(), QStringLiteral("Survey"));
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), nullptr, project);
    QTest::keyClicks(ui(world->form).txtAppVersion, QStringLiteral("3"));
    QTRY_COMPARE(copiesUnder(recovery).size(), 1);
    ui(world->form).mnuEditUndo->trigger();
    QVERIFY(!world->project().projectDirty());
    QTRY_VERIFY(copiesUnder(recovery).isEmpty());
}

void TestRecovery::killedDesignerOffersItsWorkAtTheNextStart()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString project = saveSmallProject(userState.path(), QStringLiteral("Survey"));
    const QByteArray savedBefore = readAll(project);

    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(
        QCoreApplication::applicationFilePath(), {QStringLiteral("--crashing-designer"), userState.path(), project});
    QByteArray said;
    while (!said.contains("written") && child.waitForReadyRead(60000))
        said += child.readAllStandardOutput();
    QVERIFY2(said.contains("written"), said.constData());

    // While it runs, its copy is its own.
    {
        RecoveryStore onlyLooking(recovery);
        QVERIFY(onlyLooking.takeOrphans().isEmpty());
    }
    child.kill();
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(copiesUnder(recovery).size(), 1);
    const QByteArray copyBytes = readAll(QDir(recovery).filePath(copiesUnder(recovery).first()));

    RecoveryAnswer answer;
    answer.choice = Choice::Restore;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    appInfoForm& form = *world->form;
    QCOMPARE(answer.shown, 1);
    QCOMPARE(answer.projects, QStringList{"Survey.tsp"});
    QCOMPARE(answer.folders, QStringList{QDir::toNativeSeparators(QFileInfo(project).path())});
    QCOMPARE(answer.toolTips, QStringList{QDir::toNativeSeparators(project)});
    QCOMPARE(answer.times.size(), 1);
    QVERIFY(!answer.times.first().isEmpty());
    // Offered before the welcome dialog, which a restored project makes unnecessary.
    QCOMPARE(answer.dialogs, (QStringList{"logoForm", "frmRecovery"}));

    // The work is back, unsaved, on the project it came from.
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey after lunch"));
    QCOMPARE(world->store().RecordCount(), 2);
    QCOMPARE(currentProjectBytes(*world), copyBytes);
    QCOMPARE(world->project().path(), project);
    QVERIFY(world->project().projectDirty());
    QVERIFY(!form.history().canUndo());
    QCOMPARE(readAll(project), savedBefore);

    // Save writes the original, without a dialog, and the copy has done its work.
    ui(form).mnuFileSave->trigger();
    QVERIFY(world->desktop.fileDialogs.isEmpty());
    QCOMPARE(readAll(project), copyBytes);
    QVERIFY(!world->project().projectDirty());
    QVERIFY(copiesUnder(recovery).isEmpty());
    QCOMPARE(sessionsUnder(recovery).size(), 1); // this designer's own

    // Nothing is offered again.
    world.reset();
    RecoveryAnswer again;
    startDesigner(userState.path(), &again);
    QCOMPARE(again.shown, 0);
}

void TestRecovery::discardAndLater_data()
{
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<MessageResult>("confirmation");
    QTest::newRow("Discard, confirmed") << Choice::Discard << MessageResult::Yes;
    QTest::newRow("Discard, thought better of") << Choice::Discard << MessageResult::No;
    QTest::newRow("Later") << Choice::Later << MessageResult::Yes;
}

void TestRecovery::discardAndLater()
{
    QFETCH(Choice, choice);
    QFETCH(MessageResult, confirmation);
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString project = saveSmallProject(userState.path(), QStringLiteral("Survey"));
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Survey.tsp"), readAll(project), project);

    RecoveryAnswer answer;
    answer.choice = choice;
    answer.confirmDiscard = confirmation;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 1);
    // Nothing restored: the welcome dialog follows the recovery dialog.
    QCOMPARE(answer.dialogs, (QStringList{"logoForm", "frmRecovery", "fileOpenForm"}));
    // Either way the window starts on its own project, unchanged.
    QVERIFY(ui(world->form).txtAppName->text().isEmpty());
    QVERIFY(!world->project().projectDirty());

    // Discard deletes for good only once the user has said so, and No is the answer of Enter.
    const bool discarded = choice == Choice::Discard && confirmation == MessageResult::Yes;
    if (choice == Choice::Discard) {
        QCOMPARE(world->desktop.messages.size(), 1);
        const MessageRequest& question = world->desktop.messages.first();
        QCOMPARE(question.icon, MessageIcon::Question);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
        QCOMPARE(question.defaultButton, 2);
        QVERIFY2(question.text.contains(QStringLiteral("Survey.tsp")), qPrintable(question.text));
    } else {
        QVERIFY(world->desktop.messages.isEmpty());
    }
    QCOMPARE(copiesUnder(recovery), discarded ? QStringList() : QStringList{"session-gone/Survey.tsp"});

    // What was not discarded waits for the next start, also while this designer still runs.
    RecoveryAnswer next;
    startDesigner(userState.path(), &next);
    QCOMPARE(next.shown, discarded ? 0 : 1);
}

// The path beside a copy may name any file: Restore then Save writes it only where it is a project
// file or nothing at all; anywhere else the first Save asks where, as for a project never saved.
void TestRecovery::aRestoredCopySavesToItsOriginOnlyWhereThatIsSafe_data()
{
    QTest::addColumn<QString>("origin");         // relative to the user's folder
    QTest::addColumn<QByteArray>("originBytes"); // what is there before; empty: nothing
    QTest::addColumn<bool>("savesToOrigin");
    QTest::newRow("a project file") << "Survey.tsp" << QByteArray("project") << true;
    QTest::newRow("nothing there") << "Later.tsp" << QByteArray() << true;
    QTest::newRow("nothing there, not named as a project") << ".ssh/authorized_keys" << QByteArray() << false;
    QTest::newRow("a text file") << "notes.txt" << QByteArray("Dear diary") << false;
    QTest::newRow("not a project, named like one") << "thesis.tsp" << QByteArray("Chapter one") << false;
    QTest::newRow("a folder") << "Photos" << QByteArray("folder") << false;
    QTest::newRow("a relative path") << "relative" << QByteArray() << false;
}

void TestRecovery::aRestoredCopySavesToItsOriginOnlyWhereThatIsSafe()
{
    QFETCH(QString, origin);
    QFETCH(QByteArray, originBytes);
    QFETCH(bool, savesToOrigin);
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    QString originPath = QDir(userState.path()).filePath(origin);
    if (originBytes == "project")
        saveSmallProject(userState.path(), QStringLiteral("Survey"));
    else if (originBytes == "folder")
        QVERIFY(QDir().mkpath(originPath));
    else if (!originBytes.isEmpty())
        QVERIFY(writeAll(originPath, originBytes));
    if (origin == QLatin1String("relative"))
        originPath = QStringLiteral("Survey.tsp");
    const QByteArray before = readAll(originPath);

    const QString madeBy
        = saveSmallProject(QDir(userState.path()).filePath(QStringLiteral("maker")), QStringLiteral("Recovered"));
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Recovered.tsp"), readAll(madeBy), originPath);

    RecoveryAnswer answer;
    answer.choice = Choice::Restore;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 1);
    QCOMPARE(ui(world->form).txtAppName->text(), QStringLiteral("Recovered"));
    QVERIFY(world->project().projectDirty());
    QCOMPARE(world->project().path(), savesToOrigin ? originPath : QString());

    world->desktop.answerNextFileDialog({true, {}});
    ui(world->form).mnuFileSave->trigger();
    if (savesToOrigin) {
        QVERIFY(world->desktop.fileDialogs.isEmpty());
        QCOMPARE(readAll(originPath), readAll(madeBy));
    } else {
        QCOMPARE(world->desktop.fileDialogs.size(), 1);
        QCOMPARE(world->desktop.fileDialogs.first().kind, ScriptedPlatform::FileDialogCall::Save);
        QCOMPARE(world->desktop.fileDialogs.first().request.initialFolder, world->state().documentsFolder);
        QCOMPARE(readAll(originPath), before);
        QCOMPARE(QFileInfo::exists(originPath), !originBytes.isEmpty());
        QVERIFY(world->project().projectDirty());
    }

    // The dialog names the whole path, whatever Save will do with it.
    QCOMPARE(answer.projects, QStringList{QFileInfo(originPath).fileName()});
    QCOMPARE(answer.folders, QStringList{QDir::toNativeSeparators(QFileInfo(originPath).path())});
    QVERIFY2(
        answer.toolTips.first().startsWith(QDir::toNativeSeparators(originPath)), qPrintable(answer.toolTips.first()));
    QCOMPARE(answer.toolTips.first().contains(QStringLiteral("Save will ask")), !savesToOrigin);
}

// A project named on the command line is open before the copies are offered; a restore replaces it
// only when the user agrees, and a copy not restored waits for the next start.
void TestRecovery::aProjectOpenedOnTheCommandLineStaysUnlessTheUserAgrees_data()
{
    QTest::addColumn<MessageResult>("replace");
    QTest::newRow("replace it") << MessageResult::Yes;
    QTest::newRow("keep it") << MessageResult::No;
}

void TestRecovery::aProjectOpenedOnTheCommandLineStaysUnlessTheUserAgrees()
{
    QFETCH(MessageResult, replace);
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString opened = saveSmallProject(userState.path(), QStringLiteral("Opened"));
    const QString lost
        = saveSmallProject(QDir(userState.path()).filePath(QStringLiteral("lost")), QStringLiteral("Lost"));
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Lost.tsp"), readAll(lost), lost);

    RecoveryAnswer answer;
    answer.choice = Choice::Restore;
    auto world = std::make_unique<FormWorld>(opened, false);
    world->form->useUserState(FormWorld::userStatePaths(userState.path()));
    answer.install(world->dialogs, world->desktop);
    world->desktop.answerNextMessage(replace);
    world->form->Form_Load();

    QCOMPARE(answer.dialogs, QStringList{"frmRecovery"});
    QCOMPARE(world->desktop.messages.size(), 1);
    const MessageRequest& question = world->desktop.messages.first();
    QCOMPARE(question.buttons, MessageButtons::YesNo);
    QCOMPARE(question.defaultButton, 2);
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(opened)), qPrintable(question.text));
    QVERIFY2(question.text.contains(QDir::toNativeSeparators(lost)), qPrintable(question.text));

    const bool replaced = replace == MessageResult::Yes;
    QCOMPARE(ui(world->form).txtAppName->text(), replaced ? QStringLiteral("Lost") : QStringLiteral("Opened"));
    QCOMPARE(world->project().path(), replaced ? lost : opened);
    QCOMPARE(world->project().projectDirty(), replaced);
    world.reset();

    RecoveryAnswer next;
    startDesigner(userState.path(), &next);
    QCOMPARE(next.shown, replaced ? 0 : 1);
}

// The description comes back character for character, as Open brings it back: its line breaks
// and no-break spaces are the user's.
void TestRecovery::aRestoredCopyKeepsTheHeaderAsItWasWritten()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString project = QDir(userState.path()).filePath(QStringLiteral("Notes.tsp"));
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    const ProjectHeader header{QStringLiteral("Notes"), QStringLiteral("2"),
        QStringLiteral("First line\r\nsecond\u00a0line\rthird"), QStringLiteral("C:\\Data\\")};
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Notes.tsp"),
        projectFileBytes(header, store, state), project);

    RecoveryAnswer answer;
    answer.choice = Choice::Restore;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 1);
    const appInfoForm& form = *world->form;
    QCOMPARE(ui(form).txtAppName->text(), header.formName);
    QCOMPARE(ui(form).txtAppVersion->text(), header.formVersion);
    QCOMPARE(ui(form).txtAppDesc->exactText(), header.description);
    QCOMPARE(ui(form).txt3_appDir->text(), header.formPath);
}

// Copies are listed by what the folder says of them, and none is read before the user restores it:
// one that turns out not to be a project is then reported, once, and kept aside.
void TestRecovery::anUnreadableCopyIsReportedOnceAndKeptAside()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QByteArray broken("<?xml version=\"1.0\"?><root><Company>Corvantis Data");
    leaveOrphan(recovery, QStringLiteral("session-broken"), QStringLiteral("Survey.tsp"), broken, QString());

    RecoveryAnswer answer;
    answer.choice = Choice::Restore;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 1);
    QCOMPARE(answer.projects, QStringList{QStringLiteral("Untitled")});
    QCOMPARE(world->desktop.messages.size(), 1);
    const MessageRequest& report = world->desktop.messages.first();
    QCOMPARE(report.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(report.icon, MessageIcon::Exclamation);
    const QStringList kept = copiesUnder(recovery);
    QCOMPARE(kept, QStringList{"unreadable/session-broken-Survey.tsp"});
    QVERIFY(report.text.contains(QDir::toNativeSeparators(QDir(recovery).filePath(kept.first()))));
    QCOMPARE(readAll(QDir(recovery).filePath(kept.first())), broken);
    QVERIFY(!world->project().projectDirty());
    QVERIFY(world->project().path().isEmpty());
    world.reset();

    RecoveryAnswer next;
    std::unique_ptr<FormWorld> later = startDesigner(userState.path(), &next);
    QVERIFY(later->desktop.messages.isEmpty());
    QCOMPARE(next.shown, 0);
    QCOMPARE(copiesUnder(recovery), kept);
}

void TestRecovery::whatCannotHoldCopiesIsReportedOnce_data()
{
    QTest::addColumn<bool>("sessionLink"); // else a file where the recovery folder belongs
    QTest::newRow("a link named like a session") << true;
    QTest::newRow("a file in place of the recovery folder") << false;
}

void TestRecovery::whatCannotHoldCopiesIsReportedOnce()
{
    QFETCH(bool, sessionLink);
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    const QString thesis = QDir(userState.path()).filePath(QStringLiteral("thesis/chapter1.txt"));
    QVERIFY(writeAll(thesis, "It was a dark night."));
    if (sessionLink) {
        QVERIFY(QDir().mkpath(recovery));
        QVERIFY(QFile::link(QFileInfo(thesis).path(), QDir(recovery).filePath(QStringLiteral("session-x"))));
    } else {
        QVERIFY(writeAll(recovery, "a file"));
    }

    RecoveryAnswer answer;
    std::unique_ptr<FormWorld> world = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 0);
    QCOMPARE(world->desktop.messages.size(), 1);
    const QString where = sessionLink ? QDir(recovery).filePath(QStringLiteral("unreadable/session-x")) : recovery;
    QVERIFY2(world->desktop.messages.first().text.contains(QDir::toNativeSeparators(where)),
        qPrintable(world->desktop.messages.first().text));
    QCOMPARE(readAll(thesis), QByteArray("It was a dark night."));
    world.reset();

    // The link was reported once; a folder that cannot be used is reported at each start, once.
    std::unique_ptr<FormWorld> next = startDesigner(userState.path(), &answer);
    QCOMPARE(next->desktop.messages.size(), sessionLink ? 0 : 1);
    QCOMPARE(readAll(thesis), QByteArray("It was a dark night."));
}

void TestRecovery::twoDesignersNeverTakeEachOthersCopies()
{
    QTemporaryDir userState;
    const QString recovery = FormWorld::userStatePaths(userState.path()).recoveryFolder;
    std::unique_ptr<FormWorld> first = startDesigner(userState.path());
    QTest::keyClicks(ui(first->form).txtAppName, QStringLiteral("First"));
    QTRY_VERIFY(!first->form->recoveryStore().copyFile().isEmpty());
    const QString firstCopy = first->form->recoveryStore().copyFile();

    RecoveryAnswer answer;
    std::unique_ptr<FormWorld> second = startDesigner(userState.path(), &answer);
    QCOMPARE(answer.shown, 0);
    QTest::keyClicks(ui(second->form).txtAppName, QStringLiteral("Second"));
    QTRY_VERIFY(!second->form->recoveryStore().copyFile().isEmpty());
    QVERIFY(second->form->recoveryStore().copyFile() != firstCopy);
    QCOMPARE(sessionsUnder(recovery).size(), 2);
    QCOMPARE(copiesUnder(recovery).size(), 2);

    // Each one's normal end takes only its own copy.
    second.reset();
    QCOMPARE(copiesUnder(recovery).size(), 1);
    QVERIFY(QFile::exists(firstCopy));
    QCOMPARE(readAll(firstCopy), currentProjectBytes(*first));
    first.reset();
    QVERIFY(copiesUnder(recovery).isEmpty());
    QVERIFY(sessionsUnder(recovery).isEmpty());
}

int main(int argc, char** argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "--crashing-designer")
        return runCrashingDesigner(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestRecovery test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_recovery.moc"
