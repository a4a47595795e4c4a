// Help asked for from a dialog while the dialog is open: the help window takes clicks, lies beside
// the dialog without covering it, inside the screen, and stays open once the dialog is closed.
// Runs on a screen of an ordinary desktop's size, so that there is room beside a dialog.

#include "help/HelpWindow.h"
#include "exchange/frmImportQuestions.h"
#include "startup/frmRecovery.h"
#include "editors/frmWizard.h"
#include "main_window_controls.h"
#include "help/myHelp.h"
#include "editors/propertyForm.h"
#include "test_app_info_form_world.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QWindow>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

QString installedHelpFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html"));
}

HelpWindow* onlyHelpWindow()
{
    const QList<HelpWindow*> windows = HelpWindow::openWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// As exec shows it, without a modal loop the test would wait in.
void showModal(QDialog& dialog)
{
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
}

enum class Asker { WizardLink, WizardHelp, Properties, Import, Recovery };

// Presses the dialog's way to its help.
void askForHelp(QDialog& dialog, Asker asker)
{
    switch (asker) {
    case Asker::WizardLink: QTest::mouseClick(static_cast<frmWizard&>(dialog).lblLkWzType, Qt::LeftButton); break;
    case Asker::WizardHelp: static_cast<frmWizard&>(dialog).cmdNav[0]->click(); break;
    case Asker::Properties: static_cast<propertyForm&>(dialog).cmdHelp->click(); break;
    case Asker::Import: static_cast<frmImportQuestions&>(dialog).cmdHelp->click(); break;
    case Asker::Recovery: static_cast<frmRecovery&>(dialog).cmdHelp->click(); break;
    }
}

// The help window shows `context`, belongs to the open dialog, takes a click delivered as the
// window system delivers it (a window a modal dialog blocks never gets one), and leaves the
// dialog in sight.
void checkHelpBesideOpenDialog(QDialog& dialog, int context)
{
    HelpWindow* help = onlyHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(help));
    QCOMPARE(help->currentTopic(), context);
    QVERIFY(dialog.isVisible());
    QCOMPARE(help->parentWidget(), &dialog);
    QCOMPARE(help->windowHandle()->transientParent(), dialog.windowHandle());

    auto* contents = help->findChild<QPushButton*>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(contents);
    QCOMPARE(contents->text(), QStringLiteral("&Contents"));
    QTest::mouseClick(help->windowHandle(), Qt::LeftButton, {}, contents->mapTo(help, contents->rect().center()));
    QTRY_COMPARE(help->currentTopic(), 0);

    const QRect available = dialog.screen()->availableGeometry();
    const QRect helpFrame = help->frameGeometry();
    QVERIFY2(available.contains(helpFrame),
        qPrintable(QStringLiteral("%1,%2 %3x%4")
                       .arg(helpFrame.x())
                       .arg(helpFrame.y())
                       .arg(helpFrame.width())
                       .arg(helpFrame.height())));
    QVERIFY(!helpFrame.intersects(dialog.frameGeometry()));
}

struct Expected {
    int context = 0;
    bool checked = false;
};

} // namespace

class TestHelpFromDialogs : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup() { myHelp::closeAllHelpWindows(); }

    void helpOfTheMainWindowsDialogs_data();
    void helpOfTheMainWindowsDialogs();
    void helpOfTheRecoveryDialog();
    void placeClearOf_data();
    void placeClearOf();
};

void TestHelpFromDialogs::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCOMPARE(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1280, 1024));
}

void TestHelpFromDialogs::helpOfTheMainWindowsDialogs_data()
{
    QTest::addColumn<Asker>("asker");
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("helpOpenBefore"); // the main window's help is open when the dialog asks
    QTest::newRow("wizard link") << Asker::WizardLink << 6 << false;
    QTest::newRow("wizard Help") << Asker::WizardHelp << 6 << false;
    QTest::newRow("wizard Help, main window's help open") << Asker::WizardHelp << 6 << true;
    QTest::newRow("properties Help") << Asker::Properties << propertyForm::helpContext << false;
    QTest::newRow("properties Help, main window's help open") << Asker::Properties << propertyForm::helpContext << true;
    QTest::newRow("import Help") << Asker::Import << frmImportQuestions::helpContext << false;
}

void TestHelpFromDialogs::helpOfTheMainWindowsDialogs()
{
    QFETCH(Asker, asker);
    QFETCH(int, context);
    QFETCH(bool, helpOpenBefore);

    FormWorld world;
    appInfoForm& form = *world.form;
    QFile::copy(installedHelpFile(), QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html")));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.store().MoveFirst();
    if (helpOpenBefore) {
        ui(form).SSTab1->setCurrentIndex(3);
        QTest::mouseClick(ui(form).lblErrorList, Qt::LeftButton);
        QVERIFY(onlyHelpWindow());
        QCOMPARE(onlyHelpWindow()->parentWidget(), nullptr);
    }

    Expected seen;
    world.dialogs.setHandler([&](QDialog& dialog) {
        showModal(dialog);
        askForHelp(dialog, asker);
        checkHelpBesideOpenDialog(dialog, context);
        seen = {context, !QTest::currentTestFailed()};
        dialog.hide();
        return int(QDialog::Rejected);
    });
    switch (asker) {
    case Asker::WizardLink:
    case Asker::WizardHelp: ui(form).cmdAdd->click(); break;
    case Asker::Properties: ui(form).cmdView->click(); break;
    case Asker::Import:
        world.desktop.answerNextFileDialog({false,
            world.copyFixture(QStringLiteral("Survey.tsp"), world.userDocuments.path(), QStringLiteral("Source.tsp"))});
        ui(form).mnuFileImport->trigger();
        break;
    case Asker::Recovery: QFAIL("the recovery dialog opens at start-up");
    }
    QVERIFY(seen.checked);

    // The dialog is gone; the help the user was reading stays.
    HelpWindow* help = onlyHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QCOMPARE(help->parentWidget(), nullptr);
    QCOMPARE(help->owner(), nullptr);
}

void TestHelpFromDialogs::helpOfTheRecoveryDialog()
{
    ScriptedPlatform desktop;
    const RecoveryCopy copy{
        QStringLiteral("/nowhere/copy.tsp"), QStringLiteral("/home/me/Survey.tsp"), QDateTime::currentDateTime()};
    frmRecovery dialog(
        {copy}, [](const RecoveryCopy&) {}, desktop,
        [&desktop](QWidget& asking, int command, int data) {
            myHelp::openHelp(installedHelpFile(), command, data, desktop, &asking);
        });
    showModal(dialog);
    askForHelp(dialog, Asker::Recovery);
    checkHelpBesideOpenDialog(dialog, frmRecovery::helpContext);
}

void TestHelpFromDialogs::placeClearOf_data()
{
    QTest::addColumn<QRect>("owner");
    QTest::addColumn<QRect>("expected");
    // On a 1280 x 1024 screen, for a help window of 680 x 560.
    QTest::newRow("room on the right") << QRect(10, 100, 477, 334) << QRect(10 + 477 + 8, 100, 680, 560);
    QTest::newRow("room on the left only") << QRect(760, 100, 477, 334) << QRect(760 - 8 - 680, 100, 680, 560);
    QTest::newRow("beside, kept on the screen") << QRect(10, 900, 477, 100) << QRect(495, 1024 - 560, 680, 560);
    QTest::newRow("no room beside: below") << QRect(300, 10, 700, 300) << QRect(300, 318, 680, 560);
    QTest::newRow("no room beside: above") << QRect(300, 700, 700, 300) << QRect(300, 700 - 8 - 560, 680, 560);
    // Centred: 401 pixels each side; narrower on the right, the side the help window tries first.
    QTest::newRow("narrower beside") << QRect(401, 345, 477, 334) << QRect(886, 345, 394, 560);
    // Centred 640 x 260: 320 pixels each side, 382 above and below; more room below than beside.
    QTest::newRow("lower below") << QRect(320, 382, 640, 260) << QRect(320, 650, 680, 374);
    QTest::newRow("no room anywhere: centred") << QRect(100, 100, 1080, 824) << QRect(299, 231, 680, 560);
}

void TestHelpFromDialogs::placeClearOf()
{
    QFETCH(QRect, owner);
    QFETCH(QRect, expected);
    const QRect available(0, 0, 1280, 1024);
    const QRect place = HelpWindow::placeClearOf(owner, QSize(680, 560), available);
    QCOMPARE(place, expected);
    QVERIFY(available.contains(place));
}

int main(int argc, char** argv)
{
    // The offscreen platform's screen, made the size of an ordinary desktop.
    QTemporaryFile screens(QDir::tempPath() + QStringLiteral("/screens-XXXXXX.json"));
    if (!screens.open())
        return 1;
    screens.write(R"({"screens": [{"name": "Desktop", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    screens.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    TestHelpFromDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_help_from_dialogs.moc"
