// The help window: every topic opens at the top of the window, the window carries the program's
// icon and opens beside the main window, or centred on it where the screen has no room beside it.

#include "help/HelpWindow.h"
#include "Resources.h"
#include "main_window_controls.h"
#include "help/myHelp.h"
#include "test_app_info_form_world.h"

#include <QLabel>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

QString installedHelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html"));
}

// Where the line holding the anchor is drawn, from the top of the browser's viewport.
int anchorTop(QTextBrowser& browser, const QString& anchor)
{
    // Walks every fragment of every block for the anchor, then measures the block's start in
    // viewport coordinates, so 0 means the anchor's line is at the top.
    for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return browser.cursorRect(QTextCursor(block)).top();
        }
    }
    // Far from 0, so a missing anchor fails the one-pixel checks.
    return -1000;
}

HelpWindow* onlyHelpWindow()
{
    // Null when none or more than one is open, so opening twice also checks that the window was
    // reused.
    const QList<HelpWindow*> windows = HelpWindow::openWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

} // namespace

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { myHelp::closeAllHelpWindows(); }

    void everyTopicOpensAtTheTop_data();
    void everyTopicOpensAtTheTop();
    void aTopicStaysAtTheTopWhenTheWindowGrows();
    void carriesTheProgramIcon();
    void placeBeside_data();
    void placeBeside();
    void opensBesideOrCentredOnTheMainWindow();
};

void TestHelpWindow::everyTopicOpensAtTheTop_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("windowOpenAlready");
    // Topics 1 to 23, each opened in a new window and in one already showing another topic.
    for (int context = 1; context <= 23; ++context) {
        QTest::addRow("context %d, new window", context) << context << false;
        QTest::addRow("context %d, open window", context) << context << true;
    }
}

void TestHelpWindow::everyTopicOpensAtTheTop()
{
    QFETCH(int, context);
    QFETCH(bool, windowOpenAlready);
    ScriptedPlatform platform;
    if (windowOpenAlready)
        myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, context == 14 ? 1 : 14, platform);
    myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, context, platform);
    HelpWindow* window = onlyHelpWindow();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->currentTopic(), context);
    // Retried because the scroll may land after layout; the anchor must be within a pixel of the
    // viewport's top, and the message gives the top measured.
    QTRY_VERIFY2(qAbs(anchorTop(*window->browser(), QStringLiteral("context-%1").arg(context))) <= 1,
        qPrintable(QString::number(anchorTop(*window->browser(), QStringLiteral("context-%1").arg(context)))));
}

void TestHelpWindow::aTopicStaysAtTheTopWhenTheWindowGrows()
{
    ScriptedPlatform platform;
    myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, 13, platform);
    HelpWindow* window = onlyHelpWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The window grows 200 pixels before topic 14 opens in it; the anchor must still land at the
    // viewport's top.
    window->resize(window->width(), window->height() + 200);
    myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, 14, platform);
    QTRY_VERIFY(qAbs(anchorTop(*window->browser(), QStringLiteral("context-14"))) <= 1);
}

void TestHelpWindow::carriesTheProgramIcon()
{
    ScriptedPlatform platform;
    myHelp::openHelp(installedHelpFile(), myHelp::HH_DISPLAY_TOPIC, 0, platform);
    const QIcon icon = onlyHelpWindow()->windowIcon();
    const QIcon program = resourceIcon(101);
    QVERIFY(!program.isNull());
    // Sizes and a 32-pixel image must both match, so any other icon fails, not only a null one.
    QCOMPARE(icon.availableSizes(), program.availableSizes());
    QCOMPARE(icon.pixmap(32, 32).toImage(), program.pixmap(32, 32).toImage());
}

void TestHelpWindow::placeBeside_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QPoint>("expected");
    // On a 1920 x 1080 screen, for a help window of 680 x 560.
    QTest::newRow("room on the right") << QRect(100, 100, 790, 576) << QPoint(100 + 790 + 8, 100);
    // Right of it would end at 1000 + 790 + 8 + 680 = 2478, past 1920, so the left side is used:
    // 1000 - 8 - 680 = 312.
    QTest::newRow("room on the left only") << QRect(1000, 200, 790, 576) << QPoint(1000 - 8 - 680, 200);
    // Each side has 565 pixels, less than 680 + 8, so it is centred on the owner: centre (959,
    // 539) minus half the help window's size.
    QTest::newRow("no room beside: centred") << QRect(565, 252, 790, 576) << QPoint(959 - 340, 539 - 280);
    // Centred would put the top at 987 - 280 = 707 and the bottom at 1267, so it is pulled up to
    // 1080 - 560 = 520.
    QTest::newRow("centred, kept on the screen") << QRect(600, 700, 790, 576) << QPoint(994 - 340, 1080 - 560);
    // Beside on the right, but y 900 would run off the bottom, so y is pulled up to 520.
    QTest::newRow("beside, low on the screen") << QRect(10, 900, 790, 576) << QPoint(10 + 790 + 8, 1080 - 560);
}

void TestHelpWindow::placeBeside()
{
    QFETCH(QRect, owner);
    QFETCH(QPoint, expected);
    QCOMPARE(HelpWindow::placeBeside(owner, QSize(680, 560), QRect(0, 0, 1920, 1080)), expected);
}

void TestHelpWindow::opensBesideOrCentredOnTheMainWindow()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QFile::copy(installedHelpFile(), QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html")));
    ui(form).SSTab1->setCurrentIndex(3);
    // The error list's label on tab 3 asks for topic 14, which the next check confirms.
    QTest::mouseClick(ui(form).lblErrorList, Qt::LeftButton);
    HelpWindow* window = onlyHelpWindow();
    QVERIFY(window);
    QCOMPARE(window->currentTopic(), 14);
    const QRect available = form.screen()->availableGeometry();
    const QRect main = form.frameGeometry();
    const QRect help = window->frameGeometry();
    QVERIFY(available.contains(help));
    // Beside means the frames don't overlap across; centred allows 4 pixels of slack either way.
    const bool beside = help.left() > main.right() || help.right() < main.left();
    const QPoint offCentre = help.center() - main.center();
    const bool centred = qAbs(offCentre.x()) <= 4 && qAbs(offCentre.y()) <= 4;
    QVERIFY(beside || centred);
    QTRY_VERIFY(qAbs(anchorTop(*window->browser(), QStringLiteral("context-14"))) <= 1);
}

QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
