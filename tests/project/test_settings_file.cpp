#include "SettingsFile.h"
#include "DesignerError.h"
#include "ProjectWorld.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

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

    void pathIsBesideTheProgram()
    {
        QCOMPARE(SettingsFile(QStringLiteral("/opt/tessaly")).path(), QStringLiteral("/opt/tessaly/settings.ini"));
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

    void unwritableFolderIsReported()
    {
        QTemporaryDir dir;
        SettingsFile settings(dir.filePath(QStringLiteral("missing")));
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), -1);
        verifySettingsBug(platform);
        QVERIFY_THROWS_EXCEPTION(DesignerError, settings.ensureSettingsFile());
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
