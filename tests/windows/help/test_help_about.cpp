/*
 * Tests the help opener and the About box. `openHelp` with a context from 1 to 14 opens a single
 * `HelpWindow` scrolled to that topic's `context-N` anchor. The display-topic command and unknown
 * contexts show topic 0 at the top. An empty path is reported through the platform's message list.
 * A missing file opens a window at topic −1 that names the path. The About box is checked against
 * its layout given in twips, its version text, its link label and its Enter/Esc results. `cleanup`
 * closes every help window and clears the application version after each test.
 */
#include "help/HelpWindow.h"
#include "LoadImage.h"
#include "ScriptedPlatform.h"
#include "help/frmAbout.h"
#include "help/myHelp.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

using namespace tessaly;

namespace {

// Converts twips to pixels at 15 twips per pixel, rounded. For example, 5730 gives 382 and 3555
// gives 237.
int px(int twips)
{
    return qRound(twips / 15.0);
}

// The help file the build puts beside the programs.
QString installedHelpFile()
{
    // The directory of the running test program.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html"));
}

// The text block that holds the named anchor, or an invalid block.
QTextBlock anchorBlock(const QTextDocument& document, const QString& anchor)
{
    // Scans every fragment of every block for the anchor name and returns the first block that has
    // it. A default `QTextBlock` is invalid.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorNames().contains(anchor))
                return block;
        }
    }
    return {};
}

HelpWindow* onlyHelpWindow()
{
    // Returns null when no window or more than one is open, so a null result also fails the "only
    // one window" expectation.
    const QList<HelpWindow*> windows = HelpWindow::openWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

} // namespace

class TestHelpAbout : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after each test, so every test starts with no help window and with the built version.
    void cleanup()
    {
        myHelp::closeAllHelpWindows();
        QCoreApplication::setApplicationVersion(QString());
    }

    void contextOpensItsTopic_data()
    {
        QTest::addColumn<int>("context");
        for (int context = 1; context <= 14; ++context)
            QTest::addRow("context %d", context) << context;
    }
    void contextOpensItsTopic()
    {
        QFETCH(int, context);
        QVERIFY(QFileInfo::exists(installedHelpFile()));
        ScriptedPlatform platform;
        myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, context, platform);
        HelpWindow* window = onlyHelpWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->currentTopic(), context);
        QVERIFY(!window->browser()->isBackwardAvailable()); // its history starts at the asked topic

        // The topic's heading is in view.
        QTextBrowser* browser = window->browser();
        const QTextBlock heading = anchorBlock(*browser->document(), QStringLiteral("context-%1").arg(context));
        QVERIFY(heading.isValid());
        QVERIFY(!heading.text().trimmed().isEmpty());
        // The block's rectangle is in document coordinates. The scroll bar's value is the document
        // offset of the viewport's top, so the heading must lie wholly between that offset and
        // that offset plus the viewport height.
        const QRectF where = browser->document()->documentLayout()->blockBoundingRect(heading);
        const int top = browser->verticalScrollBar()->value();
        QVERIFY2(
            where.top() >= top && where.bottom() <= top + browser->viewport()->height(), qPrintable(heading.text()));
        // Only topic 1 may sit at the very top. Every later topic must have scrolled.
        if (context > 1)
            QVERIFY(top > 0);
        QVERIFY(platform.messages.isEmpty());
    }

    void topicsHaveTheirOwnHeadings()
    {
        ScriptedPlatform platform;
        myHelp::openHelp(installedHelpFile(), myHelp::HH_DISPLAY_TOPIC, 0, platform);
        const QTextDocument* document = onlyHelpWindow()->browser()->document();
        QStringList headings;
        for (int context = 1; context <= 14; ++context)
            headings << anchorBlock(*document, QStringLiteral("context-%1").arg(context)).text();
        headings.removeDuplicates();
        // All 14 headings must differ, so no two contexts share a heading.
        QCOMPARE(headings.size(), 14);
    }

    void contentsShowsTheFirstTopicAndReusesTheWindow()
    {
        ScriptedPlatform platform;
        myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, 12, platform);
        HelpWindow* window = onlyHelpWindow();
        QVERIFY(window);
        // A second call on the same file reuses the window and moves it to topic 0 at the top.
        myHelp::openHelp(installedHelpFile(), myHelp::HH_DISPLAY_TOPIC, 0, platform);
        QCOMPARE(onlyHelpWindow(), window);
        QCOMPARE(window->currentTopic(), 0);
        QCOMPARE(window->browser()->verticalScrollBar()->value(), 0);
        QVERIFY(window->browser()->toPlainText().startsWith(QStringLiteral("Tessaly Designer Help")));
        QCOMPARE(window->windowTitle(), QStringLiteral("Tessaly Designer Help"));
    }

    void unknownContextShowsTheFirstTopic()
    {
        ScriptedPlatform platform;
        // Context 99 is outside 1–14, so the opener falls back to topic 0.
        myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, 99, platform);
        QCOMPARE(onlyHelpWindow()->currentTopic(), 0);
        QCOMPARE(onlyHelpWindow()->browser()->verticalScrollBar()->value(), 0);
    }

    void emptyPathIsReported()
    {
        ScriptedPlatform platform;
        // An empty path gives exactly one information message, titled with the application's
        // display name and with only OK, and opens no window.
        myHelp::openHelp(QString(), myHelp::HH_HELP_CONTEXT, 5, platform);
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages.first().text, QStringLiteral("Help File Not Found!"));
        QCOMPARE(platform.messages.first().icon, MessageIcon::Information);
        QCOMPARE(platform.messages.first().title, QGuiApplication::applicationDisplayName());
        QCOMPARE(platform.messages.first().buttons, MessageButtons::OK);
        QVERIFY(HelpWindow::openWindows().isEmpty());
    }

    void missingFileShowsNoMessageOfOurs()
    {
        QTemporaryDir folder;
        const QString missing = folder.filePath(QStringLiteral("Tessaly_Help.html"));
        ScriptedPlatform platform;
        myHelp::openHelp(missing, myHelp::HH_HELP_CONTEXT, 5, platform);
        // Both calls share one window, since `onlyHelpWindow` would return null for two. It shows
        // the missing path at topic −1, with no message box.
        myHelp::openHelp(missing, myHelp::HH_DISPLAY_TOPIC, 0, platform);
        QVERIFY(platform.messages.isEmpty());
        HelpWindow* window = onlyHelpWindow();
        QVERIFY(window);
        QCOMPARE(window->currentTopic(), -1);
        QVERIFY(window->browser()->toPlainText().contains(missing));
    }

    void closeAllClosesEveryHelpWindow()
    {
        QTemporaryDir folder;
        // A second file name gives a second window. `closeAllHelpWindows` must close both.
        QVERIFY(QFile::copy(installedHelpFile(), folder.filePath(QStringLiteral("Other.html"))));
        ScriptedPlatform platform;
        myHelp::openHelp(installedHelpFile(), myHelp::HH_HELP_CONTEXT, 2, platform);
        myHelp::openHelp(folder.filePath(QStringLiteral("Other.html")), myHelp::HH_HELP_CONTEXT, 3, platform);
        QCOMPARE(HelpWindow::openWindows().size(), 2);
        myHelp::closeAllHelpWindows();
        QVERIFY(HelpWindow::openWindows().isEmpty());
    }

    void aboutBoxControls()
    {
        ScriptedPlatform platform;
        frmAbout about(platform);
        QCOMPARE(about.windowTitle(), QStringLiteral("About Tessaly Designer"));
        // The box's size and the places below are given in twips and converted with `px`.
        QCOMPARE(about.size(), QSize(px(5730), px(3555)));
        QCOMPARE(about.lblTitle->text(), QStringLiteral("Tessaly Designer"));
        QCOMPARE(about.lblVersion->text(), QStringLiteral("Version 1.1.2"));
        QCOMPARE(about.lblDisclaimer->text(), QStringLiteral("Support and Updates:"));
        QVERIFY(about.lblDescription->text().contains(QStringLiteral("Corvantis")));
        // The icon must equal the image `LoadImage(113)` returns.
        QCOMPARE(about.picIcon->pixmap().toImage(), LoadImage(113).toImage());
        QVERIFY(!about.windowIcon().isNull());

        const QList<std::pair<QWidget*, QRect>> places{{about.lblTitle, QRect(px(1410), px(240), px(3885), px(240))},
            {about.lblVersion, QRect(px(1410), px(540), px(3885), px(225))},
            {about.lblDescription, QRect(px(1410), px(885), px(4125), px(1410))},
            {about.lblDisclaimer, QRect(px(240), px(2625), px(3870), px(225))},
            {about.lblurl, QRect(px(240), px(2880), px(3375), px(255))},
            {about.cmdOK, QRect(px(4245), px(2625), px(1260), px(345))}};
        for (const auto& [control, rect] : places) {
            QCOMPARE(control->geometry(), rect);
            // The first child found by this object name is the same control.
            QCOMPARE(about.findChild<QWidget*>(control->objectName()), control);
        }
        QCOMPARE(about.picIcon->pos(), QPoint(px(120), px(240)));

        QVERIFY(about.lblurl->font().underline());
        QCOMPARE(about.lblurl->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // `BitmapCursor` means the label uses a custom pixmap cursor.
        QCOMPARE(about.lblurl->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(about.cmdOK->text(), QStringLiteral("OK"));
        QVERIFY(about.cmdOK->isDefault());
    }

    void versionFollowsTheRunningProgram_data()
    {
        QTest::addColumn<QString>("applicationVersion");
        QTest::addColumn<QString>("shown");
        // The shown version takes three parts: an empty version falls back to 1.1.2, a fourth part
        // is dropped and a missing third part becomes 0.
        QTest::newRow("not set: the built version") << ""
                                                    << "Version 1.1.2";
        QTest::newRow("three parts") << "2.0.7"
                                     << "Version 2.0.7";
        QTest::newRow("build number dropped") << "1.4.3.120"
                                              << "Version 1.4.3";
        QTest::newRow("missing revision") << "3.1"
                                          << "Version 3.1.0";
    }
    void versionFollowsTheRunningProgram()
    {
        QFETCH(QString, applicationVersion);
        QFETCH(QString, shown);
        QCoreApplication::setApplicationVersion(applicationVersion);
        ScriptedPlatform platform;
        frmAbout about(platform);
        QCOMPARE(about.lblVersion->text(), shown);
    }

    void urlLabelOpensTheWebPage()
    {
        ScriptedPlatform platform;
        frmAbout about(platform);
        about.show();
        QTest::mouseClick(about.lblurl, Qt::LeftButton);
        // Clicking the link label asks the platform to open exactly one URL, the label's own text.
        QCOMPARE(platform.opened.size(), 1);
        QCOMPARE(platform.opened.first().kind, ScriptedPlatform::OpenCall::Url);
        QCOMPARE(platform.opened.first().target, about.lblurl->text());
        QVERIFY(about.lblurl->text().startsWith(QStringLiteral("http")));
    }

    void enterAndEscapeClose_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void enterAndEscapeClose()
    {
        QFETCH(int, key);
        QFETCH(int, result);
        ScriptedPlatform platform;
        frmAbout about(platform);
        about.show();
        QVERIFY(QTest::qWaitForWindowExposed(&about));
        // The result is set to −1 first, so the check reads the value the key produced. Enter and
        // keypad Enter accept, Esc rejects, and none of them opens the link.
        about.setResult(-1);
        QTest::keyClick(&about, Qt::Key(key));
        QVERIFY(!about.isVisible());
        QCOMPARE(about.result(), result);
        QVERIFY(platform.opened.isEmpty());
    }
};

QTEST_MAIN(TestHelpAbout)
#include "test_help_about.moc"
