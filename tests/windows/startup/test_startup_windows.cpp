// The splash with its update check, and the welcome dialog, each on its own.

#include "DesignerError.h"
#include "DesignerState.h"
#include "FakeUpdateServer.h"
#include "ScriptedPlatform.h"
#include "startup/fileOpenForm.h"
#include "help/frmAbout.h"
#include "startup/logoForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tessaly;
using tessaly::testing::FakeUpdateServer;

namespace {

// Converts twips to pixels at 15 twips per pixel, rounded to the nearest pixel. For example,
// px(6585) is 439, px(4395) is 293 and px(195) is 13.
int px(int twips)
{
    return qRound(twips / 15.0);
}

// Converts each of the four values on its own. For example, twips(2880, 1320, 960, 960) gives
// QRect(192, 88, 64, 64).
QRect twips(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

// Allows a difference of one pixel on each axis, because halving an odd difference between the
// screen size and the window size cannot land on a whole pixel.
void verifyCentredOnScreen(const QWidget& window)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(qAbs(window.geometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window.geometry().center().y() - screen.center().y()) <= 1);
}

// A desktop whose Open dialog fails with an error of its own when told to.
class FailingChooser : public ScriptedPlatform {
public:
    using ScriptedPlatform::openFile;
    // While empty, Open dialogs behave as scripted. Once set, it is never cleared, so every later
    // Open call in the test fails.
    QString failure;
    // Records the call in fileDialogs before throwing, so a test still sees that the dialog was
    // requested even though it failed.
    FileDialogResult openFile(const FileDialogRequest& request) override
    {
        if (!failure.isEmpty()) {
            fileDialogs.append({FileDialogCall::Open, request});
            throw DesignerError(75, failure);
        }
        return ScriptedPlatform::openFile(request);
    }
};

// Written byte for byte into the settings file before each welcome form is built. Rows that expect
// the setting to stay 1 compare the file's content against it exactly, CRLF line ends included.
const QByteArray defaultSettings = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";

} // namespace

class TestStartupWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void splashShowsNameSymbolVersionAndMaker();
    void splashClosesItselfAfterOneCheck_data();
    void splashClosesItselfAfterOneCheck();
    void splashCannotBeClosedBeforeItsCheck();
    void splashChecksOnlyOnce();

    void welcomeControlsSitInPlaceAndInTabOrder();
    void welcomeEdgeCases_data();
    void welcomeEdgeCases();
    void welcomeOpenDialogStartsInMyTessaly();
};

void TestStartupWindows::splashShowsNameSymbolVersionAndMaker()
{
    ScriptedPlatform desktop;
    logoForm splash({}, desktop, desktop);

    // This comes to 439 by 293 pixels.
    QCOMPARE(splash.size(), QSize(px(6585), px(4395)));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(splash.windowTitle().isEmpty());
    QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
    verifyCentredOnScreen(splash);

    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Image1")), splash.Image1);
    QCOMPARE(splash.Image1->geometry(), twips(2880, 1320, 960, 960));
    // Image1 is 64 by 64 pixels, so its pixmap exactly fills the place it is given.
    QCOMPARE(splash.Image1->pixmap().size(), QSize(64, 64));
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Image2")), splash.Image2);
    QCOMPARE(splash.Image2->geometry(), twips(480, 3240, 2655, 615));
    QCOMPARE(splash.Image2->pixmap().size(), QSize(114, 30));
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Label5")), splash.Label5);
    QCOMPARE(splash.Label5->geometry(), twips(2520, 3480, 2775, 195));
    QVERIFY(!splash.Label5->text().isEmpty());
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Label4")), splash.Label4);
    QCOMPARE(splash.Label4->geometry(), twips(2520, 3240, 4455, 195));
    QVERIFY(!splash.Label4->text().isEmpty());

    // The name and the version stand whole, centred on the symbol, at their own heights.
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Label1")), splash.Label1);
    QCOMPARE(splash.Label1->text(), QStringLiteral("Tessaly Designer"));
    QCOMPARE(splash.Label1->font().pointSizeF(), 24.0);
    QCOMPARE(splash.findChild<QLabel*>(QStringLiteral("Label6")), splash.Label6);
    QCOMPARE(splash.Label6->text(), QStringLiteral("Version ") + frmAbout::programVersion());
    QCOMPARE(frmAbout::programVersion(), QStringLiteral("1.1.2"));
    // The splash's own rectangle, in the coordinates its children use, so each label must lie
    // wholly inside the window.
    const QRect top{QPoint(0, 0), splash.size()};
    for (QLabel* label : {splash.Label1, splash.Label6}) {
        // A width at least as large as the size hint means the text is not clipped.
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        QVERIFY(top.contains(label->geometry()));
        // Image1 is placed at QRect(192, 88, 64, 64), whose centre has x = (192 + 255) / 2 = 223.
        // Each label's centre must be within one pixel of that.
        QVERIFY(qAbs(label->geometry().center().x() - splash.Image1->geometry().center().x()) <= 1);
    }
    // The expected heights are px(720) = 48 and px(2400) = 160.
    QCOMPARE(splash.Label1->y(), px(720));
    QCOMPARE(splash.Label6->y(), px(2400));
    for (QLabel* label : {splash.Label4, splash.Label5})
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));

    QCOMPARE(splash.findChild<QTimer*>(QStringLiteral("Timer1")), splash.Timer1);
    // A single-shot timer of 3000 ms, so it fires at most once per start.
    QCOMPARE(splash.Timer1->interval(), 3000);
    QVERIFY(splash.Timer1->isSingleShot());
}

// The server returns a version string. "1.1.2" equals the running version, so no question is
// asked. "1.1.3" is newer, so one question is shown and answered Yes.
void TestStartupWindows::splashClosesItselfAfterOneCheck_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("asked");
    QTest::newRow("no newer version") << QByteArray("1.1.2") << false;
    QTest::newRow("newer version, answered Yes") << QByteArray("1.1.3") << true;
}

void TestStartupWindows::splashClosesItselfAfterOneCheck()
{
    QFETCH(QByteArray, document);
    QFETCH(bool, asked);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.body = document;
    ScriptedPlatform desktop;
    // Yes is queued in both rows. In the first row it stays unused and no message is recorded.
    desktop.answerNextMessage(MessageResult::Yes);
    logoForm splash({server.address(), QVersionNumber(1, 1, 2)}, desktop, desktop, nullptr, 20);

    // A real modal run: the splash shows, checks once when its timer fires, and closes itself.
    QCOMPARE(splash.exec(), int(QDialog::Accepted));

    // After exec returns, the check has been made and the splash has hidden itself.
    QVERIFY(splash.updateChecked());
    QVERIFY(!splash.isVisible());
    QCOMPARE(server.connections(), 1);
    QCOMPARE(desktop.messages.size(), asked ? 1 : 0);
    QCOMPARE(desktop.opened.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(desktop.messages.first().title, QStringLiteral("Tessaly Update"));
        // The Yes answer opens the server's download page, for example the address followed by
        // "/download.htm#try".
        QCOMPARE(desktop.opened.first().target, server.address() + QStringLiteral("/download.htm#try"));
    }
}

// Neither Escape nor close() hides the splash while its timer is still running and the update
// check has not yet been made.
void TestStartupWindows::splashCannotBeClosedBeforeItsCheck()
{
    ScriptedPlatform desktop;
    logoForm splash({}, desktop, desktop, nullptr, 60000);
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    QTest::keyClick(&splash, Qt::Key_Escape);
    QVERIFY(splash.isVisible());
    splash.close();
    QVERIFY(splash.isVisible());
    QVERIFY(splash.Timer1->isActive());
    QVERIFY(!splash.updateChecked());
}

// The check is asked for three times: directly, by the timer during exec, and directly again. One
// connection and one message show that only the first reached the server.
void TestStartupWindows::splashChecksOnlyOnce()
{
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.body = "1.1.3";
    ScriptedPlatform desktop;
    logoForm splash({server.address(), QVersionNumber(1, 1, 2)}, desktop, desktop, nullptr, 20);

    splash.checkForUpdate();
    QCOMPARE(splash.exec(), int(QDialog::Accepted)); // its timer comes after the check was made
    splash.checkForUpdate();

    QCOMPARE(server.connections(), 1);
    QCOMPARE(desktop.messages.size(), 1);
}

void TestStartupWindows::welcomeControlsSitInPlaceAndInTabOrder()
{
    DesignerState state;
    ScriptedPlatform desktop;
    QTemporaryDir program;
    fileOpenForm welcome(state, desktop, desktop, program.path());

    QCOMPARE(welcome.windowTitle(), QStringLiteral("Welcome"));
    QVERIFY(!welcome.windowIcon().isNull());
    // This comes to 439 by 266 pixels.
    QCOMPARE(welcome.size(), QSize(px(6585), px(3990)));
    verifyCentredOnScreen(welcome);

    // Each entry holds the expected object name, the widget, its text and its place in twips.
    const struct {
        const char* name;
        QWidget* control;
        QString text;
        QRect place;
    } controls[] = {
        {"Command1", welcome.Command1, QStringLiteral("OK"), twips(2880, 3360, 975, 315)},
        {"Option1_0", welcome.Option1[0], QStringLiteral("Create a new Tessaly"), twips(1560, 1440, 3375, 195)},
        {"Option1_1", welcome.Option1[1], QStringLiteral("Open an existing Tessaly"), twips(1560, 1920, 3495, 195)},
        {"txtFileName", welcome.txtFileName, QString(), twips(1860, 2280, 3195, 285)},
        {"chkShowThis", welcome.chkShowThis, QStringLiteral("Show me this message next time"),
            twips(1560, 2760, 3255, 255)},
        {"Label2", welcome.Label2, QStringLiteral("Get started in two ways: "), twips(480, 840, 3000, 350)},
        {"Label1", welcome.Label1, QStringLiteral("Welcome to Tessaly Designer!"), twips(480, 360, 4815, 350)},
    };
    // Each control is looked up by its object name, checked for its place, and has its text read
    // through whichever of the three widget types it is.
    for (const auto& expected : controls) {
        QCOMPARE(welcome.findChild<QWidget*>(QLatin1String(expected.name)), expected.control);
        QCOMPARE(expected.control->geometry(), expected.place);
        QString text;
        if (auto* button = qobject_cast<QAbstractButton*>(expected.control))
            text = button->text();
        else if (auto* label = qobject_cast<QLabel*>(expected.control))
            text = label->text();
        else if (auto* box = qobject_cast<QLineEdit*>(expected.control))
            text = box->text();
        QCOMPARE(text, expected.text);
    }
    // The second option carries the dynamic property Index set to 1.
    QCOMPARE(welcome.Option1[1]->property("Index").toInt(), 1);
    QVERIFY(welcome.Option1[0]->isChecked());
    QVERIFY(welcome.chkShowThis->isChecked());
    QVERIFY(welcome.txtFileName->isReadOnly());
    QVERIFY(welcome.Label1->font().bold());
    QCOMPARE(welcome.Label1->font().pointSizeF(), 12.0);
    QCOMPARE(welcome.Label2->font().pointSizeF(), 9.75);
    // openChoice stays empty until OK is pressed. See the rows of welcomeEdgeCases that close
    // without OK.
    QVERIFY(welcome.openChoice.isEmpty());

    // The focus chain runs through the controls in their order.
    QList<QWidget*> chain;
    // Walks the focus ring from Command1 until it comes back to Command1. Only widgets that take
    // Tab focus are kept, so the labels drop out.
    QWidget* widget = welcome.Command1;
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            chain.append(widget);
        widget = widget->nextInFocusChain();
    } while (widget != welcome.Command1);
    const QList<QWidget*> order{
        welcome.Command1, welcome.Option1[0], welcome.Option1[1], welcome.txtFileName, welcome.chkShowThis};
    QCOMPARE(chain, order);

    // Tab from OK visits the selected option, the path box and the check box, then OK again.
    welcome.show();
    welcome.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&welcome));
    QCOMPARE(QApplication::focusWidget(), welcome.Command1);
    // Option1[1] is in the focus chain but is skipped here. In a group of auto-exclusive radio
    // buttons, Qt's Tab stops only on the checked one.
    const QList<QWidget*> stops{welcome.Option1[0], welcome.txtFileName, welcome.chkShowThis, welcome.Command1};
    for (QWidget* stop : stops) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), stop);
    }
    // Moving focus through the path box did not open the Open dialog.
    QVERIFY(desktop.fileDialogs.isEmpty());
}

void TestStartupWindows::welcomeEdgeCases_data()
{
    // Steps: "choose:NAME" picks that file in the Open dialog through "Open an existing Tessaly",
    // "cancel" cancels the dialog, "fail" makes it fail, "new" clicks "Create a new Tessaly",
    // "untick" clears the check box, "ok" presses OK, "close" closes the dialog without OK.
    QTest::addColumn<QStringList>("steps");
    // When true, a folder named settings.ini takes the settings file's place, so the settings
    // cannot be written.
    QTest::addColumn<bool>("settingsIsAFolder");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("openChoice");
    QTest::addColumn<QString>("chosen"); // file name of projectPath and of the path box, or empty
    QTest::addColumn<int>("selected");   // the index of the selected option
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("showOpenForm"); // the setting afterwards; empty: not looked at

    // OK leads to Accepted and a close without OK leads to Rejected.
    const int ok = QDialog::Accepted;
    const int closed = QDialog::Rejected;
    const QStringList none;
    const QStringList settingsBug{QStringLiteral("There is a bug with setting file.")};
    const QStringList chooserError{QStringLiteral("The chooser broke.")};

    // In every row that ends in "close", openChoice is empty and the setting stays 1. A choice or
    // an untick is therefore only acted on at OK, even though a chosen path is already shown.
    QTest::newRow("OK untouched") << QStringList{"ok"} << false << ok << "New" << QString() << 0 << none
                                  << QByteArray("1");
    QTest::newRow("file chosen, OK") << QStringList{"choose:Survey.tsp", "ok"} << false << ok << "Existing"
                                     << "Survey.tsp" << 1 << none << QByteArray("1");
    QTest::newRow("Open cancelled") << QStringList{"cancel", "close"} << false << closed << QString() << QString() << 0
                                    << none << QByteArray("1");
    QTest::newRow("Open cancelled, OK") << QStringList{"cancel", "ok"} << false << ok << "New" << QString() << 0 << none
                                        << QByteArray("1");
    QTest::newRow("Open fails") << QStringList{"fail", "close"} << false << closed << QString() << QString() << 0
                                << chooserError << QByteArray("1");
    QTest::newRow("second choice replaces the first")
        << QStringList{"choose:First.tsp", "choose:Second.tsp", "ok"} << false << ok << "Existing"
        << "Second.tsp" << 1 << none << QByteArray("1");
    // A cancelled dialog drops back to "Create a new Tessaly" and empties the path, even after an
    // earlier successful choice.
    QTest::newRow("choice cancelled the second time") << QStringList{"choose:First.tsp", "cancel", "ok"} << false << ok
                                                      << "New" << QString() << 0 << none << QByteArray("1");
    QTest::newRow("file chosen, then a new form") << QStringList{"choose:Survey.tsp", "new", "ok"} << false << ok
                                                  << "New" << QString() << 0 << none << QByteArray("1");
    QTest::newRow("box cleared, OK") << QStringList{"untick", "ok"} << false << ok << "New" << QString() << 0 << none
                                     << QByteArray("0");
    QTest::newRow("box cleared, file chosen, OK")
        << QStringList{"untick", "choose:Survey.tsp", "ok"} << false << ok << "Existing"
        << "Survey.tsp" << 1 << none << QByteArray("0");
    // The settings file is not read afterwards in this row, since it is a folder. Only the message
    // is checked.
    QTest::newRow("box cleared, settings cannot be written")
        << QStringList{"untick", "ok"} << true << ok << "New" << QString() << 0 << settingsBug << QByteArray();
    QTest::newRow("closed untouched") << QStringList{"close"} << false << closed << QString() << QString() << 0 << none
                                      << QByteArray("1");
    QTest::newRow("box cleared, closed") << QStringList{"untick", "close"} << false << closed << QString() << QString()
                                         << 0 << none << QByteArray("1");
    QTest::newRow("file chosen, closed") << QStringList{"choose:Survey.tsp", "close"} << false << closed << QString()
                                         << "Survey.tsp" << 1 << none << QByteArray("1");
}

void TestStartupWindows::welcomeEdgeCases()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, settingsIsAFolder);
    QFETCH(int, result);
    QFETCH(QString, openChoice);
    QFETCH(QString, chosen);
    QFETCH(int, selected);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, showOpenForm);

    QTemporaryDir program;
    QTemporaryDir documents;
    // The settings file lives in the program folder that the form is given.
    const QString settingsPath = QDir(program.path()).filePath(QStringLiteral("settings.ini"));
    if (settingsIsAFolder) {
        QVERIFY(QDir(program.path()).mkdir(QStringLiteral("settings.ini")));
    } else {
        QFile settings(settingsPath);
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(defaultSettings);
    }
    DesignerState state;
    // The documents folder is given a trailing slash.
    state.documentsFolder = documents.path() + QLatin1Char('/');
    // FailingChooser is used on every row. It fails only on rows with a "fail" step.
    FailingChooser desktop;
    fileOpenForm welcome(state, desktop, desktop, program.path());
    welcome.show();

    for (const QString& step : steps) {
        if (step.startsWith(QLatin1String("choose:"))) {
            // The answer is queued before the click that opens the dialog. step.mid(7) strips the
            // 7-character "choose:" prefix, leaving the file name.
            desktop.answerNextFileDialog({false, QDir(documents.path()).filePath(step.mid(7))});
            welcome.Option1[1]->click();
        } else if (step == QLatin1String("cancel")) {
            // In these rows, a default-constructed answer stands for a cancelled dialog.
            desktop.answerNextFileDialog({});
            welcome.Option1[1]->click();
        } else if (step == QLatin1String("fail")) {
            desktop.failure = QStringLiteral("The chooser broke.");
            welcome.Option1[1]->click();
        } else if (step == QLatin1String("new")) {
            welcome.Option1[0]->click();
        } else if (step == QLatin1String("untick")) {
            welcome.chkShowThis->click();
        } else if (step == QLatin1String("ok")) {
            welcome.Command1->click();
        } else if (step == QLatin1String("close")) {
            welcome.close();
        } else {
            // An unknown step name fails the test, naming the step.
            QFAIL(qPrintable(step));
        }
    }

    // Both OK and close leave the form hidden.
    QVERIFY(!welcome.isVisible());
    QCOMPARE(welcome.result(), result);
    QCOMPARE(welcome.openChoice, openChoice);
    // An empty chosen name means no path at all. Otherwise the name is joined to the documents
    // folder, and the path box shows the same path with native separators.
    const QString expectedPath = chosen.isEmpty() ? QString() : QDir(documents.path()).filePath(chosen);
    QCOMPARE(welcome.chosenPath, expectedPath);
    QCOMPARE(welcome.txtFileName->text(), QDir::toNativeSeparators(expectedPath));
    QVERIFY(welcome.Option1[static_cast<std::size_t>(selected)]->isChecked());
    QStringList shown;
    // Every message carries the program's title and only an OK button. The settings message has no
    // icon, while the chooser's failure is shown as Critical.
    for (const MessageRequest& box : desktop.messages) {
        shown.append(box.text);
        const bool settingsBox = box.text == QLatin1String("There is a bug with setting file.");
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box.icon, settingsBox ? MessageIcon::None : MessageIcon::Critical);
        QCOMPARE(box.buttons, MessageButtons::OK);
    }
    QCOMPARE(shown, messages);
    // With the setting still 1, the file must be byte-identical to defaultSettings. With 0, only
    // the ShowOpenForm element is checked.
    if (!showOpenForm.isEmpty()) {
        QFile settings(settingsPath);
        QVERIFY(settings.open(QIODevice::ReadOnly));
        const QByteArray content = settings.readAll();
        QVERIFY2(content.contains("<ShowOpenForm>" + showOpenForm + "</ShowOpenForm>"), content.constData());
        if (showOpenForm == "1")
            QCOMPARE(content, defaultSettings); // untouched
    }
}

void TestStartupWindows::welcomeOpenDialogStartsInMyTessaly()
{
    DesignerState state;
    // The folder need not exist, because the fake desktop only records the request that carries
    // it.
    state.documentsFolder = QStringLiteral("/home/someone/Documents/My Tessaly/");
    ScriptedPlatform desktop;
    QTemporaryDir program;
    fileOpenForm welcome(state, desktop, desktop, program.path());
    // No answer is queued, and the check of Option1[0] below relies on the fake dialog coming back
    // cancelled.
    welcome.Option1[1]->click();

    QCOMPARE(desktop.fileDialogs.size(), 1);
    const ScriptedPlatform::FileDialogCall& call = desktop.fileDialogs.first();
    QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Open);
    QCOMPARE(call.request.initialFolder, state.documentsFolder);
    // The dialog lists only .tsp files.
    QCOMPARE(call.request.filter, QStringLiteral("TSP Files (*.tsp)"));
    // Cancelled: back on a new form, silently.
    QVERIFY(welcome.Option1[0]->isChecked());
    QVERIFY(desktop.messages.isEmpty());
}

QTEST_MAIN(TestStartupWindows)
#include "test_startup_windows.moc"
