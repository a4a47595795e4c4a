// The File shortcuts belong to the main window: they act from every one of its controls, text boxes
// included, and in no other window.

#include "help/HelpWindow.h"
#include "widgets/WindowShortcuts.h"
#include "main_window_controls.h"
#include "help/myHelp.h"
#include "test_app_info_form_world.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

struct ShortcutSpies {
    QSignalSpy newProject, open, save, saveAs;
    explicit ShortcutSpies(appInfoForm& form)
        : newProject(ui(form).mnuFileNew, &QAction::triggered)
        , open(ui(form).mnuFileOpen, &QAction::triggered)
        , save(ui(form).mnuFileSave, &QAction::triggered)
        , saveAs(ui(form).mnuFileSaveAS, &QAction::triggered)
    {}
    // "N", "O", "S", "A" for each action triggered, in that order.
    QString fired() const
    {
        // The string groups letters by action in the fixed order New, Open, Save, Save As, so it
        // records how often each action fired, not the order they fired in. One Save gives "S",
        // two Saves give "SS", and nothing gives an empty string.
        return QString(newProject.count(), QLatin1Char('N')) + QString(open.count(), QLatin1Char('O'))
            + QString(save.count(), QLatin1Char('S')) + QString(saveAs.count(), QLatin1Char('A'));
    }
};

// The result is false if the window is not active within the default timeout of
// QTest::qWaitForWindowActive. Callers wrap the call in QVERIFY, so a test stops there instead of
// sending keys to an inactive window.
bool showAndActivate(QWidget* window)
{
    window->show();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

} // namespace

class TestWindowShortcuts : public QObject {
    Q_OBJECT
private slots:
    // Test mode points the standard locations at test folders, so runs leave the user's own
    // settings and data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after every row of every test. Closing the help windows here lets
    // fileShortcutsDoNothingInOtherWindows count exactly one open HelpWindow on each row.
    void cleanup() { myHelp::closeAllHelpWindows(); }

    void fileShortcutsActInEveryControlOfTheMainWindow_data();
    void fileShortcutsActInEveryControlOfTheMainWindow();
    void fileShortcutsDoNothingInOtherWindows_data();
    void fileShortcutsDoNothingInOtherWindows();
    void aDisabledActionLeavesItsKeysToTheTextBox();
};

// The two nested loops give 10 controls times 4 keys, which is 40 rows, each named like
// "txtAppName Ctrl+N".
void TestWindowShortcuts::fileShortcutsActInEveryControlOfTheMainWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("fired");

    // Each control is paired with the SSTab1 page it sits on, for example DataGrid1 with page 1,
    // so the test can show that page before focusing the control.
    const QList<std::pair<const char*, int>> controls{{"txtAppName", 0}, {"txtAppVersion", 0}, {"txtAppDesc", 0},
        {"cmd1_Next", 0}, {"DataGrid1", 1}, {"cmdAdd", 1}, {"txt3_appDir", 2}, {"cmdBrowse", 2}, {"lstError", 3},
        {"cmdReviewForm", 3}};
    const QList<std::pair<int, const char*>> keys{
        {Qt::Key_N, "N"}, {Qt::Key_O, "O"}, {Qt::Key_S, "S"}, {Qt::Key_A, "A"}};
    for (const auto& [control, step] : controls) {
        for (const auto& [key, fired] : keys) {
            QTest::addRow("%s Ctrl+%s", control, fired)
                << QString::fromLatin1(control) << step << key << QString::fromLatin1(fired);
        }
    }
}

void TestWindowShortcuts::fileShortcutsActInEveryControlOfTheMainWindow()
{
    QFETCH(QString, control);
    QFETCH(int, step);
    QFETCH(int, key);
    QFETCH(QString, fired);

    FormWorld world;
    appInfoForm& form = *world.form;
    // The filled text boxes give the final checks something to lose: any shortcut other than New
    // must leave "Survey" in place.
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    ui(form).txtAppDesc->setPlainText(QStringLiteral("All about it"));
    ui(form).lstError->addItem(QStringLiteral("Step1\t\tPlease enter a name for your Tessaly."));
    form.project().markClean();
    QVERIFY(showAndActivate(&form));
    // The page is switched before focusing, because a control on a page that is not shown cannot
    // take focus.
    ui(form).SSTab1->setCurrentIndex(step);
    auto* target = form.findChild<QWidget*>(control);
    QVERIFY(target);
    target->setFocus();
    // QTRY_COMPARE polls until focus settles, since the window activation and the focus change may
    // arrive later through the event loop.
    QTRY_COMPARE(QApplication::focusWidget(), target);

    // The spies are created only after all setup, so only the key click below is counted.
    ShortcutSpies spies(form);
    // The key goes to the focused control itself, so it passes through that control's own key
    // handling before any window shortcut can act.
    QTest::keyClick(target, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(spies.fired(), fired);
    // The text boxes select nothing; only New empties them.
    if (fired != QLatin1String("N"))
        QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    // In a text box, Ctrl+A would normally select all. No selection in either box shows that Save
    // As took the key instead.
    QVERIFY(!ui(form).txtAppName->hasSelectedText());
    QVERIFY(!ui(form).txtAppDesc->textCursor().hasSelection());
}

void TestWindowShortcuts::fileShortcutsDoNothingInOtherWindows_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Ctrl+N") << int(Qt::Key_N);
    QTest::newRow("Ctrl+O") << int(Qt::Key_O);
    QTest::newRow("Ctrl+S") << int(Qt::Key_S);
    QTest::newRow("Ctrl+A") << int(Qt::Key_A);
}

void TestWindowShortcuts::fileShortcutsDoNothingInOtherWindows()
{
    QFETCH(int, key);
    FormWorld world(QString(), true);
    // Writes a small help page into the program folder, so openHelp has a file to load.
    QFile help(QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html")));
    QVERIFY(help.open(QIODevice::WriteOnly));
    help.write("<html><body><h2 id=\"context-1\">One</h2><p>Text</p></body></html>");
    help.close();
    myHelp::openHelp(world.form->helpFilePath(), myHelp::HH_HELP_CONTEXT, 1, world.desktop);
    QCOMPARE(HelpWindow::openWindows().size(), 1);
    HelpWindow* helpWindow = HelpWindow::openWindows().first();
    QVERIFY(showAndActivate(helpWindow));
    // Focus sits inside the help window's browser, a control of a separate top-level window.
    helpWindow->browser()->setFocus();

    // A bare line edit acts as a second unrelated top-level window.
    QLineEdit otherWindow;
    QVERIFY(showAndActivate(&otherWindow));

    ShortcutSpies spies(*world.form);
    // Each window is made active again right before its key click, since whether a shortcut
    // applies depends on which window is active.
    QVERIFY(showAndActivate(helpWindow));
    QTest::keyClick(helpWindow->browser(), Qt::Key(key), Qt::ControlModifier);
    QVERIFY(showAndActivate(&otherWindow));
    QTest::keyClick(&otherWindow, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(spies.fired(), QString());
    // No file dialog was requested from the fake desktop either.
    QVERIFY(world.desktop.fileDialogs.isEmpty());
    // The help window is still visible, so the key did not close it.
    QVERIFY(helpWindow->isVisible());
}

// The default rule, which the File commands follow: an action that is off leaves its key to the text
// box. (Undo and Redo use the same mechanism with the other rule, KeepFromBoxes.)
void TestWindowShortcuts::aDisabledActionLeavesItsKeysToTheTextBox()
{
    // A standalone window with no main form, so only the WindowShortcuts rule decides where the
    // key goes.
    QWidget window;
    auto* box = new QLineEdit(&window);
    auto* undo = new QAction(&window);
    undo->setShortcut(QKeySequence::Undo);
    WindowShortcuts shortcuts(window);
    shortcuts.add(undo);
    QVERIFY(showAndActivate(&window));
    box->setFocus();
    // Typing "ab" gives the line edit an edit that its own undo could revert.
    QTest::keyClicks(box, QStringLiteral("ab"));
    QSignalSpy undone(undo, &QAction::triggered);

    // While the action is enabled, it fires and the text stays "ab", so the action took the key
    // and the box did not undo.
    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(undone.count(), 1);
    QCOMPARE(box->text(), QStringLiteral("ab"));

    // Once disabled, the action no longer fires and the box performs its own undo, which changes
    // the text.
    undo->setEnabled(false);
    QTest::keySequence(box, QKeySequence::Undo);
    QCOMPARE(undone.count(), 1);
    QVERIFY(box->text() != QStringLiteral("ab"));
}

QTEST_MAIN(TestWindowShortcuts)
#include "test_window_shortcuts.moc"
