#include "SettingsFile.h"
#include "DesignerError.h"
#include "ProjectWorld.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

namespace {

const QByteArray defaultSettings = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";

void verifySettingsBug(const ScriptedPlatform& platform)
{
    QCOMPARE(platform.messages.size(), 1);
    const MessageRequest& box = platform.messages.first();
    QCOMPARE(box.text, QStringLiteral("There is a bug with setting file."));
    QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::OK);
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pathIsBesideTheProgramOrInTheUsersFolder()
    {
        const QString program = QStringLiteral("/opt/tessaly");
        const QString user = QStringLiteral("/home/ann/.config/Tessaly");
        QCOMPARE(SettingsFile(program, user, SettingsFile::ProgramFolder::Writable).path(),
                 QStringLiteral("/opt/tessaly/settings.ini"));
        QCOMPARE(SettingsFile(program, user, SettingsFile::ProgramFolder::ReadOnly).path(),
                 QStringLiteral("/home/ann/.config/Tessaly/settings.ini"));
    }

    void theProgramFoldersAccessDecidesWhereTheFileLives()
    {
        QTemporaryDir dir;
        QCOMPARE(SettingsFile(dir.path()).path(), dir.filePath(QStringLiteral("settings.ini")));
        // A folder nobody can write, such as one that is not there, sends the file to the user's folder.
        const QString user = SettingsFile::standardUserFolder();
        QVERIFY(!user.isEmpty());
        QCOMPARE(SettingsFile(dir.filePath(QStringLiteral("missing"))).path(), user + QStringLiteral("/settings.ini"));
    }

    // An installed program: the user's file first, the program folder's file as the default, and a
    // new file only ever in the user's folder.
    void readOnlyProgramFolderReadsTheUsersFileFirst_data()
    {
        QTest::addColumn<QByteArray>("programFile"); // null: none
        QTest::addColumn<QByteArray>("userFile");    // null: none
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("userFileAfter"); // null: none
        const QByteArray none;
        const QByteArray off = "<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>";
        const QByteArray on = "<Tsdesigner><ShowOpenForm>1</ShowOpenForm></Tsdesigner>";
        const QByteArray broken = "ShowOpenForm=0";
        QTest::newRow("first start") << none << none << 1 << defaultSettings;
        QTest::newRow("program default off") << off << none << 0 << none;
        QTest::newRow("program default on") << on << none << 1 << none;
        QTest::newRow("user off over default on") << on << off << 0 << off;
        QTest::newRow("user on over default off") << off << on << 1 << on;
        QTest::newRow("user file broken") << off << broken << -1 << broken;
        QTest::newRow("user file empty") << on << QByteArray("") << -1 << QByteArray("");
        QTest::newRow("program default broken") << broken << none << -1 << none;
    }

    void readOnlyProgramFolderReadsTheUsersFileFirst()
    {
        QFETCH(QByteArray, programFile);
        QFETCH(QByteArray, userFile);
        QFETCH(int, result);
        QFETCH(QByteArray, userFileAfter);
        QTemporaryDir program;
        QTemporaryDir home;
        const QString user = home.filePath(QStringLiteral("config/Tessaly"));
        SettingsFile settings(program.path(), user, SettingsFile::ProgramFolder::ReadOnly);
        const QString programPath = program.filePath(QStringLiteral("settings.ini"));
        if (!programFile.isNull())
            QVERIFY(writeBytes(programPath, programFile));
        if (!userFile.isNull()) {
            QVERIFY(QDir().mkpath(user));
            QVERIFY(writeBytes(settings.path(), userFile));
        }
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), result);
        if (result == -1)
            verifySettingsBug(platform);
        else
            QVERIFY(platform.messages.isEmpty());
        QCOMPARE(QFileInfo::exists(settings.path()), !userFileAfter.isNull());
        if (!userFileAfter.isNull())
            QCOMPARE(fileBytes(settings.path()), userFileAfter);
        QCOMPARE(QFileInfo::exists(programPath), !programFile.isNull());
        if (!programFile.isNull())
            QCOMPARE(fileBytes(programPath), programFile);
    }

    void readOnlyProgramFolderRemembersTheChoiceForTheUser_data()
    {
        QTest::addColumn<QByteArray>("programFile"); // null: none
        QTest::newRow("no default") << QByteArray();
        QTest::newRow("default in the program folder") << defaultSettings;
    }

    void readOnlyProgramFolderRemembersTheChoiceForTheUser()
    {
        QFETCH(QByteArray, programFile);
        QTemporaryDir program;
        QTemporaryDir home;
        const QString programPath = program.filePath(QStringLiteral("settings.ini"));
        if (!programFile.isNull())
            QVERIFY(writeBytes(programPath, programFile));
        SettingsFile settings(program.path(), home.filePath(QStringLiteral("config/Tessaly")),
                              SettingsFile::ProgramFolder::ReadOnly);
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(settings.saveShowOpenForm(platform));
        QVERIFY(platform.messages.isEmpty());
        QCOMPARE(fileBytes(settings.path()),
                 QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n"));
        QCOMPARE(settings.readSettings(platform), 0);
        QVERIFY(platform.messages.isEmpty());
        // The program folder is never written.
        QCOMPARE(QFileInfo::exists(programPath), !programFile.isNull());
        if (!programFile.isNull())
            QCOMPARE(fileBytes(programPath), programFile);
    }

    void noFolderToWriteIsReported()
    {
        QTemporaryDir home;
        QVERIFY(writeBytes(home.filePath(QStringLiteral("config")), "a file, not a folder"));
        SettingsFile settings(home.filePath(QStringLiteral("program")), home.filePath(QStringLiteral("config/Tessaly")),
                              SettingsFile::ProgramFolder::ReadOnly);
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), -1);
        verifySettingsBug(platform);
        QVERIFY(!settings.saveShowOpenForm(platform));
        QCOMPARE(platform.messages.size(), 2);
        QVERIFY_THROWS_EXCEPTION(DesignerError, settings.ensureSettingsFile());
    }

    void firstStartWritesTheDefault()
    {
        QTemporaryDir dir;
        SettingsFile settings(dir.path());
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(platform.messages.isEmpty());
        QCOMPARE(fileBytes(settings.path()), defaultSettings);
        QCOMPARE(settings.ensureSettingsFile(), 1);
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(platform.messages.isEmpty());
    }

    void readsTheStoredChoice_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("result");
        QTest::newRow("1") << defaultSettings << 1;
        QTest::newRow("0") << QByteArray("<Tsdesigner>\r\n<ShowOpenForm>0</ShowOpenForm>\r\n</Tsdesigner>") << 0;
        QTest::newRow("rewritten layout") << QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n") << 0;
        QTest::newRow("number with blanks") << QByteArray("<Tsdesigner><ShowOpenForm> 1 </ShowOpenForm></Tsdesigner>") << 1;
        QTest::newRow("number written 0.0") << QByteArray("<Tsdesigner><ShowOpenForm>0.0</ShowOpenForm></Tsdesigner>") << 0;
        QTest::newRow("not XML") << QByteArray("ShowOpenForm=1") << -1;
        QTest::newRow("empty file") << QByteArray() << -1;
        QTest::newRow("other root") << QByteArray("<Settings><ShowOpenForm>1</ShowOpenForm></Settings>") << -1;
        QTest::newRow("element missing") << QByteArray("<Tsdesigner><ShowForm>1</ShowForm></Tsdesigner>") << -1;
        QTest::newRow("element one level down")
            << QByteArray("<Tsdesigner><x><ShowOpenForm>1</ShowOpenForm></x></Tsdesigner>") << -1;
        QTest::newRow("empty text") << QByteArray("<Tsdesigner><ShowOpenForm></ShowOpenForm></Tsdesigner>") << -1;
        QTest::newRow("not a number") << QByteArray("<Tsdesigner><ShowOpenForm>yes</ShowOpenForm></Tsdesigner>") << -1;
        QTest::newRow("2") << QByteArray("<Tsdesigner><ShowOpenForm>2</ShowOpenForm></Tsdesigner>") << -1;
        QTest::newRow("-1") << QByteArray("<Tsdesigner><ShowOpenForm>-1</ShowOpenForm></Tsdesigner>") << -1;
    }

    void readsTheStoredChoice()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, result);
        QTemporaryDir dir;
        SettingsFile settings(dir.path());
        QVERIFY(writeBytes(settings.path(), content));
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), result);
        if (result == -1)
            verifySettingsBug(platform);
        else
            QVERIFY(platform.messages.isEmpty());
        QCOMPARE(fileBytes(settings.path()), content); // never repaired
    }

    void turningTheWelcomeOffIsRemembered()
    {
        QTemporaryDir dir;
        SettingsFile settings(dir.path());
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(settings.saveShowOpenForm(platform));
        QVERIFY(platform.messages.isEmpty());
        QCOMPARE(fileBytes(settings.path()),
                 QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n"));
        QCOMPARE(settings.readSettings(platform), 0);

        // Deleting the file brings the welcome dialog back.
        QVERIFY(QFile::remove(settings.path()));
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(platform.messages.isEmpty());
    }

    void turningOffAnUnusableFileIsReported_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << false << QByteArray();
        QTest::newRow("not XML") << true << QByteArray("ShowOpenForm=1");
        QTest::newRow("element missing") << true << QByteArray("<Tsdesigner/>");
    }

    void turningOffAnUnusableFileIsReported()
    {
        QFETCH(bool, exists);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        SettingsFile settings(dir.path());
        if (exists)
            QVERIFY(writeBytes(settings.path(), content));
        ScriptedPlatform platform;
        QVERIFY(!settings.saveShowOpenForm(platform));
        verifySettingsBug(platform);
        QCOMPARE(QFile::exists(settings.path()), exists);
        if (exists)
            QCOMPARE(fileBytes(settings.path()), content);
    }

    void turningOffReplacesWhateverTheElementHeld()
    {
        const std::optional<QByteArray> rewritten =
            withShowOpenFormOff("<Tsdesigner><!-- keep --><ShowOpenForm>1<b>x</b></ShowOpenForm></Tsdesigner>");
        QVERIFY(rewritten);
        // The layout is the XML library's; only the element's content is ours.
        QVERIFY(rewritten->contains("<!-- keep -->"));
        QVERIFY(rewritten->contains("<ShowOpenForm>0</ShowOpenForm>"));
        QVERIFY(rewritten->endsWith("</Tsdesigner>\r\n"));
        QCOMPARE(showOpenFormValue(*rewritten), 0);
    }
};

QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
