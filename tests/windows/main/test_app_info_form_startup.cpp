// The main window's start: splash, settings and welcome dialog without a project on the command
// line; a project named on the command line opened straight away.

#include "FakeUpdateServer.h"
#include "startup/fileOpenForm.h"
#include "startup/logoForm.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTabWidget>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The settings written when no file exists. Its ShowOpenForm of 1 is the value that shows the
// welcome dialog.
const QByteArray defaultSettings = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";
const QString settingsBug = QStringLiteral("There is a bug with setting file.");
const QString notValid = QStringLiteral("This file is not a valid TSP file.");

// A world whose window is started with a given command line and update server; it records the
// windows the start-up runs, with the number of message boxes shown before each.
struct StartupWorld {
    // The window is built in start rather than here, so that a test can write settings, queue
    // answers and change answerWelcome before the start-up runs.
    FormWorld world{QString(), false};
    std::unique_ptr<appInfoForm> form;
    // Object names of the dialogs the start-up ran, in the order they ran.
    QStringList windows;
    // For each entry in windows, the number of message boxes shown before that dialog, which tells
    // whether a box came before or after it.
    QList<int> messagesBefore;
    // By default the welcome dialog is not shown at all: it is answered as rejected at once.
    std::function<int(fileOpenForm&)> answerWelcome = [](fileOpenForm&) { return int(QDialog::Rejected); };

    // Every dialog passes through this handler. Only the welcome dialog is answered by the script;
    // any other dialog, such as the splash, runs its own exec.
    StartupWorld()
    {
        // The splash runs for real, with a short delay: it shows, checks and closes by itself.
        world.dialogs.setHandler([this](QDialog& dialog) {
            windows.append(dialog.objectName());
            messagesBefore.append(static_cast<int>(world.desktop.messages.size()));
            if (auto* welcome = qobject_cast<fileOpenForm*>(&dialog))
                return answerWelcome(*welcome);
            return dialog.exec();
        });
    }

    // A failed open ends this helper through QVERIFY. The file is closed when the QFile goes out
    // of scope.
    void writeSettings(const QByteArray& content) const
    {
        QFile file(settingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QString settingsPath() const { return QDir(world.programFolder.path()).filePath(QStringLiteral("settings.ini")); }

    void start(const QString& commandLine = QString(), const QString& updateServer = QString())
    {
        // The window gets the scripted platform and dialogs, the two folders, the command line and
        // the update server. Form_Load then runs the whole start-up.
        form = std::make_unique<appInfoForm>(AppInfoFormContext{world.desktop.platform(), world.dialogs,
            world.programFolder.path(), world.userDocuments.path(), commandLine, updateServer, 20});
        form->Form_Load();
    }

    QStringList messageTexts() const { return world.messageTexts(); }
};

// A new project: no path, no questions, an empty name, nothing changed, the form loaded and shown
// at the first tab, with all four step marks empty.
void verifyNewProject(appInfoForm& form)
{
    QVERIFY(form.project().path().isEmpty());
    QCOMPARE(form.questionStore().RecordCount(), 0);
    QVERIFY(ui(form).txtAppName->text().isEmpty());
    QVERIFY(!form.project().projectDirty());
    QVERIFY(form.state().formLoaded);
    QVERIFY(ui(form).SSTab1->isVisible());
    QCOMPARE(ui(form).SSTab1->currentIndex(), 0);
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Empty);
}

// The fixture's name is "CustomerSurvey" and it holds 10 questions. Both paths are cleaned because
// the project may hold the path spelt another way.
void verifySurveyOpened(appInfoForm& form, const QString& path)
{
    QCOMPARE(QDir::cleanPath(form.project().path()), QDir::cleanPath(path));
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("CustomerSurvey"));
    QCOMPARE(form.questionStore().RecordCount(), 10);
    QVERIFY(!form.project().projectDirty());
    // The silent review marked every step.
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Ticked);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 0);
}

// Makes the current folder another one for as long as it lives.
class CurrentFolder {
public:
    // Keeps the current folder so that the destructor can restore it, even when a check fails in
    // between.
    explicit CurrentFolder(const QString& folder) : m_previous(QDir::currentPath()) { QDir::setCurrent(folder); }
    ~CurrentFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

class TestAppInfoFormStartup : public QObject {
    Q_OBJECT
private slots:
    // Keeps the standard locations away from the user's own ones for the whole run.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void settingsDecideTheWelcomeDialog_data();
    void settingsDecideTheWelcomeDialog();
    void welcomeAnswerDecidesTheProject_data();
    void welcomeAnswerDecidesTheProject();
    void splashAsksTheConfiguredServerOnce();
    void commandLineProjectOpensWithoutStartupWindows();
    void bareProjectNameIsLookedForHereThenBesideTheProgram_data();
    void bareProjectNameIsLookedForHereThenBesideTheProgram();
};

// Only a readable file with ShowOpenForm 1, or no file at all, leads to the welcome dialog. Text
// that is not XML, any other value and a missing element each give the settings message and the
// splash alone.
void TestAppInfoFormStartup::settingsDecideTheWelcomeDialog_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QStringList>("messages");

    const QStringList splashOnly{QStringLiteral("logoForm")};
    const QStringList both{QStringLiteral("logoForm"), QStringLiteral("fileOpenForm")};
    QTest::newRow("first start: no settings file") << false << QByteArray() << both << QStringList();
    QTest::newRow("ShowOpenForm 1") << true << defaultSettings << both << QStringList();
    QTest::newRow("ShowOpenForm 0") << true
                                    << QByteArray("<Tsdesigner>\r\n<ShowOpenForm>0</ShowOpenForm>\r\n</Tsdesigner>")
                                    << splashOnly << QStringList();
    QTest::newRow("not XML") << true << QByteArray("ShowOpenForm=1") << splashOnly << QStringList{settingsBug};
    QTest::newRow("ShowOpenForm 2") << true << QByteArray("<Tsdesigner><ShowOpenForm>2</ShowOpenForm></Tsdesigner>")
                                    << splashOnly << QStringList{settingsBug};
    QTest::newRow("element missing") << true << QByteArray("<Tsdesigner/>") << splashOnly << QStringList{settingsBug};
}

void TestAppInfoFormStartup::settingsDecideTheWelcomeDialog()
{
    QFETCH(bool, present);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, windows);
    QFETCH(QStringList, messages);
    StartupWorld startup;
    if (present)
        startup.writeSettings(content);

    startup.start();

    QCOMPARE(startup.windows, windows);
    // The settings are read once the splash has closed, and a broken file is reported once.
    QCOMPARE(startup.messagesBefore.first(), 0);
    QCOMPARE(startup.messageTexts(), messages);
    for (const MessageRequest& box : startup.world.desktop.messages) {
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box.icon, MessageIcon::None);
    }
    verifyNewProject(*startup.form);
    // A missing file is made with the default; a broken one is left as it was.
    QFile settings(startup.settingsPath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    // A missing file is written with defaultSettings. A file that is present is read back byte for
    // byte as the test wrote it, even a broken one.
    QCOMPARE(settings.readAll(), present ? content : defaultSettings);
}

void TestAppInfoFormStartup::welcomeAnswerDecidesTheProject_data()
{
    // How the welcome dialog is left: "ok" or "close", after the steps "choose" (the fixture in the
    // Open dialog), "choose broken" (a file that is no project), "new" (back to a new form).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("OK on a new form") << QStringList{"ok"} << false << QStringList();
    QTest::newRow("OK on a chosen file") << QStringList{"choose", "ok"} << true << QStringList();
    QTest::newRow("closed with no file chosen") << QStringList{"close"} << false << QStringList();
    // Closing the dialog still keeps a file that was already chosen.
    QTest::newRow("closed after a file was chosen") << QStringList{"choose", "close"} << true << QStringList();
    // Choosing a new form after a file drops the file again.
    QTest::newRow("file chosen, then a new form") << QStringList{"choose", "new", "ok"} << false << QStringList();
    QTest::newRow("OK on a file that is no project")
        << QStringList{"choose broken", "ok"} << false << QStringList{"Broken.tsp: not a project file\r\n" + notValid};
}

void TestAppInfoFormStartup::welcomeAnswerDecidesTheProject()
{
    QFETCH(QStringList, steps);
    QFETCH(bool, opened);
    QFETCH(QStringList, messages);
    StartupWorld startup;
    // A file the user chose is named in full.
    for (QString& message : messages) {
        // The message names the file by its full native path, so the expected text is given the
        // documents folder in front.
        if (message.startsWith(QLatin1String("Broken.tsp")))
            message.prepend(QDir::toNativeSeparators(startup.world.userDocuments.path()) + QDir::separator());
    }
    const QString survey = startup.world.copyFixture(
        QStringLiteral("Survey.tsp"), startup.world.userDocuments.path(), QStringLiteral("Survey.tsp"));
    const QString broken = QDir(startup.world.userDocuments.path()).filePath(QStringLiteral("Broken.tsp"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a project");
    }
    // The steps run in order against the real welcome dialog. "choose" and "choose broken" queue
    // the Open dialog's answer and then click the second option. "new" clicks the first option,
    // "ok" clicks Command1, and any other step closes the dialog. The dialog's result is handed
    // back as exec would give it.
    startup.answerWelcome = [&](fileOpenForm& welcome) {
        for (const QString& step : steps) {
            if (step == QLatin1String("choose") || step == QLatin1String("choose broken")) {
                startup.world.desktop.answerNextFileDialog({false, step == QLatin1String("choose") ? survey : broken});
                welcome.Option1[1]->click();
            } else if (step == QLatin1String("new")) {
                welcome.Option1[0]->click();
            } else if (step == QLatin1String("ok")) {
                welcome.Command1->click();
            } else {
                welcome.close();
            }
        }
        return welcome.result();
    };

    startup.start();

    QCOMPARE(startup.windows, (QStringList{QStringLiteral("logoForm"), QStringLiteral("fileOpenForm")}));
    QCOMPARE(startup.messageTexts(), messages);
    if (opened)
        verifySurveyOpened(*startup.form, survey);
    else
        verifyNewProject(*startup.form);
}

void TestAppInfoFormStartup::splashAsksTheConfiguredServerOnce()
{
    FakeUpdateServer server;
    QVERIFY(server.listen());
    // The server reports 1.1.3 as the available version, which makes the splash ask about
    // downloading. The queued No turns the download down, so nothing is opened.
    server.body = "1.1.3";
    StartupWorld startup;
    startup.world.desktop.answerNextMessage(MessageResult::No);

    startup.start(QString(), server.address());

    QCOMPARE(server.connections(), 1);
    QCOMPARE(startup.messageTexts(),
        QStringList{
            QStringLiteral("A new version of Tessaly is available for download.  Would you like to download it?")});
    QVERIFY(startup.world.desktop.opened.isEmpty());
    // The welcome dialog came after the splash and its question.
    QCOMPARE(startup.windows, (QStringList{QStringLiteral("logoForm"), QStringLiteral("fileOpenForm")}));
    // The download question came before the welcome dialog: one box had been shown by then.
    QCOMPARE(startup.messagesBefore.last(), 1);
    verifyNewProject(*startup.form);
}

// With a project on the command line, the start-up skips the splash and the welcome dialog. It
// never asks the server, even when the server offers 9.9.9, and it neither reads nor writes the
// settings.
void TestAppInfoFormStartup::commandLineProjectOpensWithoutStartupWindows()
{
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.body = "9.9.9";
    StartupWorld startup;
    const QString survey = startup.world.copyFixture(
        QStringLiteral("Survey.tsp"), startup.world.userDocuments.path(), QStringLiteral("Survey.tsp"));

    startup.start(survey, server.address());

    QVERIFY(startup.windows.isEmpty());
    QCOMPARE(server.connections(), 0);
    QVERIFY(startup.world.desktop.messages.isEmpty());
    QVERIFY2(!QFileInfo::exists(startup.settingsPath()), "the settings are not read");
    verifySurveyOpened(*startup.form, survey);
}

void TestAppInfoFormStartup::bareProjectNameIsLookedForHereThenBesideTheProgram_data()
{
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("inProgramFolder");
    QTest::newRow("only in the current folder") << true << false;
    QTest::newRow("in both: the current folder's") << true << true;
    QTest::newRow("only beside the program") << false << true;
    QTest::newRow("in neither") << false << false;
}

// A bare file name is looked for first in the current folder and then in the program folder. The
// first one found is opened.
void TestAppInfoFormStartup::bareProjectNameIsLookedForHereThenBesideTheProgram()
{
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, inProgramFolder);
    StartupWorld startup;
    QTemporaryDir current;
    const QString name = QStringLiteral("Survey.tsp");
    if (inCurrentFolder)
        startup.world.copyFixture(name, current.path(), name);
    if (inProgramFolder) {
        // A different form beside the program shows which file was read.
        const QString copy = startup.world.copyFixture(name, startup.world.programFolder.path(), name);
        QFile file(copy);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QByteArray content = file.readAll();
        file.close();
        // The name is changed so that the form shown tells which copy was read.
        content.replace("CustomerSurvey", "BesideTheProgram");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    {
        // The block keeps the changed current folder only for the start-up; the previous folder
        // comes back at its end.
        CurrentFolder here(current.path());
        startup.start(name);
    }

    QVERIFY(startup.windows.isEmpty());
    appInfoForm& form = *startup.form;
    if (inCurrentFolder) {
        QVERIFY(startup.world.desktop.messages.isEmpty());
        QCOMPARE(QDir::cleanPath(form.project().path()), QDir::cleanPath(QDir(current.path()).filePath(name)));
        QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("CustomerSurvey"));
    } else if (inProgramFolder) {
        QVERIFY(startup.world.desktop.messages.isEmpty());
        QCOMPARE(QDir::cleanPath(form.project().path()),
            QDir::cleanPath(QDir(startup.world.programFolder.path()).filePath(name)));
        QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("BesideTheProgram"));
    } else {
        // The file that was looked for last is named.
        const QString looked = QDir(startup.world.programFolder.path()).filePath(name);
        QCOMPARE(startup.messageTexts(),
            QStringList{QDir::toNativeSeparators(looked) + QStringLiteral(": no such file\r\n") + notValid});
        verifyNewProject(form);
    }
}

QTEST_MAIN(TestAppInfoFormStartup)
#include "test_app_info_form_startup.moc"
