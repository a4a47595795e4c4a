// The File menu's recent projects: the last eight opened or saved, most recent first, kept in the
// user's own settings file; choosing one asks about unsaved work and opens it; a missing one is
// offered for removal, as is one that is a folder or a device, saying so; the list can be cleared.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "RecentProjects.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QSettings>
#include <QStandardPaths>
#include <QTextDocumentFragment>
#include <QUndoStack>

#include <sys/stat.h>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The question shown before unsaved work would be replaced; a test expects it only when the name
// box was typed into first.
const QString saveQuestion = QStringLiteral("Do you want to save changes to your Tessaly project?");

// A project file of the given name in `folder`, holding that name as the form name.
QString makeProject(const QString& folder, const QString& name)
{
    // The file is written by a designer of its own, not by the form under test; the name's base
    // goes into the name box, so "P1.tsp" holds "P1".
    FormWorld maker;
    ui(maker.form).txtAppName->setText(QFileInfo(name).completeBaseName());
    const QString path = QDir(folder).filePath(name);
    maker.form->saveXML(path);
    // Native separators, because the menu's tool tips and the recent list hold paths in that form
    // and are compared with this value.
    return QDir::toNativeSeparators(path);
}

// The recent items the menu shows, as (text, tool tip) pairs; a tool tip as a reader sees it (it is
// escaped markup, so that no markup of a file name is obeyed).
QList<std::pair<QString, QString>> shownItems(appInfoForm& form)
{
    // Emitting aboutToShow is what a user's opening of the File menu does, so the recent actions
    // are brought up to date before they are read.
    emit ui(form).mnuFile->aboutToShow();
    QList<std::pair<QString, QString>> items;
    for (QAction* action : ui(form).mnuFileRecent) {
        // Only visible actions are items; hidden ones are slots the list does not fill.
        if (action->isVisible())
            items.append({action->text(), QTextDocumentFragment::fromHtml(action->toolTip()).toPlainText()});
    }
    return items;
}

} // namespace

// QtTest runs each private slot in turn, and a slot with a matching _data slot once per row added
// there.
class TestRecentProjects : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths answer test locations, so no real user's settings are read or
    // written.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void openedAndSavedComeFirstUpToEight();
    void theListOutlivesTheWindowInTheUsersSettings();
    void choosingOneAsksAboutUnsavedWorkAndOpensIt_data();
    void choosingOneAsksAboutUnsavedWorkAndOpensIt();
    void aMissingProjectIsOfferedForRemoval_data();
    void aMissingProjectIsOfferedForRemoval();
    void anEntryThatIsNoFileSaysWhatItIs_data();
    void anEntryThatIsNoFileSaysWhatItIs();
    void clearEmptiesTheList();
    void anUnreadableFileIsNotAdded();
    void aSettingsFileThatIsNoFileIsSetAsideAndSaidOnce();
};

void TestRecentProjects::openedAndSavedComeFirstUpToEight()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString folder = world.userDocuments.path();
    // A new designer shows no recent items, and with an empty list neither the Clear entry nor
    // mnuFileBarRecent is visible.
    QVERIFY(shownItems(form).isEmpty());
    QVERIFY(!ui(form).mnuFileRecentClear->isVisible());
    QVERIFY(!ui(form).mnuFileBarRecent->isVisible());

    QStringList paths;
    // Nine projects, one more than the list holds, so the oldest must drop out.
    for (int i = 1; i <= 9; ++i)
        paths.append(makeProject(folder, QStringLiteral("P%1.tsp").arg(i)));
    // Each is opened through the Open dialog, so P1 is the oldest and P9 the most recent: the list
    // becomes P9 down to P2, and P1 is gone.
    for (const QString& path : paths) {
        world.desktop.answerNextFileDialog({false, path});
        ui(form).mnuFileOpen->trigger();
    }
    // Opening one again, and saving another under a new name, bring them to the top.
    world.desktop.answerNextFileDialog({false, paths.at(4)});
    // Reopening P5 moves it to the top: P5, P9, P8, P7, P6, P4, P3, P2.
    ui(form).mnuFileOpen->trigger();
    // A name holding "&" checks that the menu text escapes it; Save As then puts it first and
    // pushes P2 out.
    const QString savedAs = QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("R&D Survey.tsp")));
    world.desktop.answerNextFileDialog({false, savedAs});
    ui(form).mnuFileSaveAS->trigger();

    const QList<std::pair<QString, QString>> items = shownItems(form);
    // The "&1" to "&8" prefixes are the items' keys, and "R&&D" is how the menu text shows a plain
    // ampersand; the second of each pair is the full native path.
    const QList<std::pair<QString, QString>> expected = {
        {"&1 R&&D Survey.tsp", savedAs},
        {"&2 P5.tsp", paths.at(4)},
        {"&3 P9.tsp", paths.at(8)},
        {"&4 P8.tsp", paths.at(7)},
        {"&5 P7.tsp", paths.at(6)},
        {"&6 P6.tsp", paths.at(5)},
        {"&7 P4.tsp", paths.at(3)},
        {"&8 P3.tsp", paths.at(2)},
    };
    QCOMPARE(items, expected);
    QCOMPARE(form.recentProjects().paths().size(), 8); // the oldest has gone from the list itself
    QVERIFY(ui(form).mnuFileRecentClear->isVisible());
    QCOMPARE(ui(form).mnuFileRecentClear->text(), QStringLiteral("Clear Recent Projects"));
    // Tool tips must be on for the menu to show each item's full path.
    QVERIFY(ui(form).mnuFile->toolTipsVisible());
}

void TestRecentProjects::theListOutlivesTheWindowInTheUsersSettings()
{
    // All designers below share this user state, so the recent list lives in one settings file
    // under it.
    QTemporaryDir userState;
    const UserStatePaths paths = FormWorld::userStatePaths(userState.path());
    const QString project = makeProject(userState.path(), QStringLiteral("Kept.tsp"));
    const QString other = makeProject(userState.path(), QStringLiteral("Other.tsp"));
    {
        // The inner block ends both designers before `later` starts, so what `later` reads is only
        // what was written to the settings file.
        FormWorld world(QString(), false);
        world.form->useUserState(paths);
        world.form->Form_Load();
        world.desktop.answerNextFileDialog({false, project});
        ui(world.form).mnuFileOpen->trigger();

        // A second designer, started with a project on its command line, adds to the same list,
        // and the first one's menu shows it.
        FormWorld second(other, false);
        second.form->useUserState(paths);
        second.form->Form_Load();
        // The first designer's menu is rebuilt after the second one opened its command-line
        // project, so the entry written by the second is seen.
        const QList<std::pair<QString, QString>> items = shownItems(*world.form);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.first().second, other);
    }
    FormWorld later(QString(), false);
    later.form->useUserState(paths);
    later.form->Form_Load();
    // Most recent first: the second designer's project, then the one opened in the first.
    QCOMPARE(later.form->recentProjects().paths(), QStringList({other, project}));
}

void TestRecentProjects::choosingOneAsksAboutUnsavedWorkAndOpensIt_data()
{
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("saveCancelled");
    QTest::addColumn<bool>("opens");
    // OK marks the row where nothing was typed, so no question is asked.
    QTest::newRow("unchanged") << MessageResult::OK << false << true;
    QTest::newRow("No") << MessageResult::No << false << true;
    QTest::newRow("Cancel") << MessageResult::Cancel << false << false;
    QTest::newRow("Yes, saved") << MessageResult::Yes << false << true;
    // No dialog follows in which to think again: unsaved work is never dropped this way.
    QTest::newRow("Yes, save cancelled") << MessageResult::Yes << true << false;
}

void TestRecentProjects::choosingOneAsksAboutUnsavedWorkAndOpensIt()
{
    QFETCH(MessageResult, answer);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, opens);
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString project = makeProject(world.userDocuments.path(), QStringLiteral("Survey.tsp"));
    world.form->recentProjects().add(project);
    // Every other row types into the name box first, so the project has unsaved work.
    const bool changed = answer != MessageResult::OK;
    if (changed) {
        QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Unsaved"));
        world.desktop.answerNextMessage(answer);
        // Yes is followed by a save dialog; saveCancelled answers that dialog with Cancel.
        if (answer == MessageResult::Yes)
            world.desktop.answerNextFileDialog({saveCancelled, QDir(world.userDocuments.path()).filePath("Mine.tsp")});
    }
    // The menu is filled before its first item, the only recent project, is chosen.
    shownItems(form);
    ui(form).mnuFileRecent[0]->trigger();

    QCOMPARE(world.messageTexts(), changed ? QStringList{saveQuestion} : QStringList());
    // The opened project holds "Survey" as its name; when nothing opens, the typed "Unsaved"
    // stays.
    QCOMPARE(ui(form).txtAppName->text(), opens ? QStringLiteral("Survey") : QStringLiteral("Unsaved"));
    if (opens) {
        QCOMPARE(world.project().path(), project);
        // An opened project starts clean, with nothing to undo.
        QVERIFY(!world.project().projectDirty());
        QVERIFY(!form.history().canUndo());
    } else {
        // Cancel, or a cancelled save, leaves the work unsaved.
        QVERIFY(world.project().projectDirty());
    }
}

void TestRecentProjects::aMissingProjectIsOfferedForRemoval_data()
{
    QTest::addColumn<MessageResult>("answer");
    QTest::newRow("removed") << MessageResult::Yes;
    QTest::newRow("kept") << MessageResult::No;
}

void TestRecentProjects::aMissingProjectIsOfferedForRemoval()
{
    QFETCH(MessageResult, answer);
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString there = makeProject(world.userDocuments.path(), QStringLiteral("There.tsp"));
    const QString gone = makeProject(world.userDocuments.path(), QStringLiteral("Gone.tsp"));
    // Gone is added last, so it is the first item.
    form.recentProjects().add(there);
    form.recentProjects().add(gone);
    // Only the file goes; its entry stays in the list.
    QFile::remove(gone);
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Unsaved"));

    world.desktop.answerNextMessage(answer);
    shownItems(form);
    ui(form).mnuFileRecent[0]->trigger();

    // Only the removal is asked: the work in the window is not touched.
    QCOMPARE(world.desktop.messages.size(), 1);
    const MessageRequest& offer = world.desktop.messages.first();
    QVERIFY(offer.text.contains(gone));
    QCOMPARE(offer.buttons, MessageButtons::YesNo);
    QCOMPARE(offer.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Unsaved"));
    // With Yes only There is left; with No both stay, Gone still first.
    QCOMPARE(
        form.recentProjects().paths(), answer == MessageResult::Yes ? QStringList{there} : QStringList({gone, there}));
    QCOMPARE(shownItems(form).size(), answer == MessageResult::Yes ? 1 : 2);
}

void TestRecentProjects::anEntryThatIsNoFileSaysWhatItIs_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("says");
    // An empty target means a folder is made at the entry's path; otherwise the entry is a
    // symbolic link to the device.
    QTest::newRow("folder") << QString() << QStringLiteral("is a folder, not a project file.");
    QTest::newRow("device") << QStringLiteral("/dev/null") << QStringLiteral("is a device, not a project file.");
}

void TestRecentProjects::anEntryThatIsNoFileSaysWhatItIs()
{
    QFETCH(QString, target);
    QFETCH(QString, says);
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString entry = QDir(world.userDocuments.path()).filePath(QStringLiteral("Survey.tsp"));
    // QFile::link makes a symbolic link, so the entry names a device while ending in ".tsp".
    QVERIFY(target.isEmpty() ? QDir().mkdir(entry) : QFile::link(target, entry));
    form.recentProjects().add(entry);

    world.desktop.answerNextMessage(MessageResult::Yes);
    shownItems(form);
    ui(form).mnuFileRecent[0]->trigger();

    // The whole text is compared: the native path, what the entry is, and the offer to remove it.
    const QString offer
        = QStringLiteral("The project %1 %2\nDo you want to remove it from the list of recent projects?")
              .arg(QDir::toNativeSeparators(entry), says);
    QCOMPARE(world.messageTexts(), QStringList{offer});
    // The answer was Yes, so the single entry is removed and the list is empty.
    QVERIFY(form.recentProjects().paths().isEmpty());
}

void TestRecentProjects::clearEmptiesTheList()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    form.recentProjects().add(makeProject(world.userDocuments.path(), QStringLiteral("A.tsp")));
    form.recentProjects().add(makeProject(world.userDocuments.path(), QStringLiteral("B.tsp")));
    QCOMPARE(shownItems(form).size(), 2);
    ui(form).mnuFileRecentClear->trigger();
    QVERIFY(shownItems(form).isEmpty());
    QVERIFY(form.recentProjects().paths().isEmpty());
    // With the list empty the Clear entry hides again.
    QVERIFY(!ui(form).mnuFileRecentClear->isVisible());
}

void TestRecentProjects::anUnreadableFileIsNotAdded()
{
    FormWorld world;
    const QString bad = QDir(world.userDocuments.path()).filePath(QStringLiteral("Bad.tsp"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Bytes that are not a project, under a project's name.
    file.write("not a project");
    file.close();
    world.desktop.answerNextFileDialog({false, bad});
    ui(world.form).mnuFileOpen->trigger();
    // The message joins the path and its reason with a carriage return and line feed.
    QCOMPARE(world.messageTexts(),
        QStringList{QDir::toNativeSeparators(bad) + ": not a project file\r\nThis file is not a valid TSP file."});
    // An open that fails adds nothing to the list.
    QVERIFY(world.form->recentProjects().paths().isEmpty());
}

// A FIFO in place of the user's settings file held the start up for ever (QSettings opens it
// blocking). It goes aside unread, the user is told once the window shows, and the list works.
void TestRecentProjects::aSettingsFileThatIsNoFileIsSetAsideAndSaidOnce()
{
    FormWorld world(QString(), false);
    const UserStatePaths paths = FormWorld::userStatePaths(world.userState.path());
    // mkfifo returns 0 once the FIFO is made, with read and write for the owner only.
    QCOMPARE(::mkfifo(QFile::encodeName(paths.recentProjectsFile).constData(), 0600), 0);
    world.form->useUserState(paths);
    QVERIFY(world.desktop.messages.isEmpty()); // not before the window is up
    world.form->Form_Load();
    // Form_Load reports it, once.
    QCOMPARE(world.desktop.messages.size(), 1);
    const QString file = QDir::toNativeSeparators(paths.recentProjectsFile);
    QCOMPARE(world.desktop.messages.first().text,
        QStringLiteral("The settings file %1 cannot be used: it is a FIFO, socket or device. It has been moved to "
                       "%1.unusable. The designer goes on with its default settings.")
            .arg(file));
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    // The FIFO is kept under its old name with ".unusable" added.
    QVERIFY(QFileInfo::exists(paths.recentProjectsFile + QStringLiteral(".unusable")));

    const QString project = makeProject(world.userDocuments.path(), QStringLiteral("P1.tsp"));
    world.form->recentProjects().add(project);
    // The list works from its defaults: one entry after one add.
    QCOMPARE(world.form->recentProjects().paths().size(), 1);
    // Adding writes a regular settings file where the FIFO was.
    QVERIFY(QFileInfo(paths.recentProjectsFile).isFile());
}

// QTEST_MAIN makes the program's main, which runs every test slot of this class.
QTEST_MAIN(TestRecentProjects)
#include "test_recent_projects.moc"
