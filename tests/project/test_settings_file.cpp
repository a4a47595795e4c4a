/*
 * Tests for SettingsFile: where it puts settings.ini, how it reads the ShowOpenForm choice from
 * that XML file, and how it writes the choice back. Most tests build folders under a QTemporaryDir
 * and construct a SettingsFile. They call readSettings, saveShowOpenForm or ensureSettingsFile
 * with a ScriptedPlatform, which collects message boxes in its messages list instead of showing
 * them. Each test then checks the returned value, the collected messages and the bytes left on
 * disk. Tests that depend on file permissions or planted files run their calls inside
 * unprivileged::run and get the outcome back as newline-joined text; a "skip: " prefix skips the
 * test.
 */
#include "SettingsFile.h"
#include "DesignerError.h"
#include "ProjectWorld.h"
#include "Unprivileged.h"
#include "UserFiles.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tessaly;

namespace {

// The exact bytes a first start writes, with CRLF line ends; several tests compare whole files
// against it, so it must stay byte-equal to what SettingsFile writes.
const QByteArray defaultSettings = "<Tsdesigner>\r\n<ShowOpenForm>1</ShowOpenForm>\r\n</Tsdesigner>";

// The message that must come with a -1 result: exactly one box, plain OK, no icon.
void verifySettingsBug(const ScriptedPlatform& platform)
{
    QCOMPARE(platform.messages.size(), 1);
    const MessageRequest& box = platform.messages.first();
    QCOMPARE(box.text, QStringLiteral("There is a bug with setting file."));
    QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(box.icon, MessageIcon::None);
    QCOMPARE(box.buttons, MessageButtons::OK);
}

// What the settings file answered in a child process: the result, then each message.
QString readSettingsAnswer(SettingsFile& settings)
{
    // A fresh platform for each call, so a second call in the same child counts only its own
    // messages.
    ScriptedPlatform platform;
    // The result goes first, so a caller that splits on newlines finds it at index 0 and the
    // messages after it; for example, 1 with one message gives the two lines "1" and the message
    // text.
    QStringList answer{QString::number(settings.readSettings(platform))};
    for (const MessageRequest& box : platform.messages)
        answer.append(box.text);
    return answer.join(QLatin1Char('\n'));
}

// Costs no disk: the file is all one hole.
bool makeSparseFile(const QString& path, qint64 size)
{
    QFile file(path);
    // Resizing an empty file extends it without writing data; this returns false if either step
    // fails.
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Makes the entry named by kind at path; elsewhere is the target for the link kinds. An unknown
// kind returns false, so the caller's QVERIFY fails instead of testing nothing.
bool plant(const QString& kind, const QString& path, const QString& elsewhere)
{
    if (kind == QLatin1String("FIFO"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("sparse 30 GB"))
        return makeSparseFile(path, 30LL * 1024 * 1024 * 1024);
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("dangling link"))
        return QFile::link(elsewhere, path);
    if (kind == QLatin1String("link to a settings file"))
        return writeBytes(elsewhere, defaultSettings) && QFile::link(elsewhere, path);
    if (kind == QLatin1String("folder"))
        return QDir().mkpath(path);
    return false;
}

} // namespace

class SettingsFileTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode makes QStandardPaths give test locations, so standardUserFolder stays out of the
    // real user configuration.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pathIsBesideTheProgramOrInTheUsersFolder()
    {
        const QString program = QStringLiteral("/opt/tessaly");
        const QString user = QStringLiteral("/home/ann/.config/Tessaly");
        // Only path() is asked, so neither folder has to exist; the access flag alone picks the
        // folder, and the name is settings.ini in both cases.
        QCOMPARE(SettingsFile(program, user, SettingsFile::ProgramFolder::Writable).path(),
            QStringLiteral("/opt/tessaly/settings.ini"));
        QCOMPARE(SettingsFile(program, user, SettingsFile::ProgramFolder::ReadOnly).path(),
            QStringLiteral("/home/ann/.config/Tessaly/settings.ini"));
    }

    void theProgramFoldersAccessDecidesWhereTheFileLives()
    {
        QTemporaryDir dir;
        // The one-argument constructor judges the folder's access itself; a fresh temporary folder
        // is writable, so the file stays beside the program.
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
        // A null QByteArray means no file at all, while QByteArray("") means an empty file; the
        // "user file empty" row depends on the difference.
        QTest::addColumn<QByteArray>("programFile"); // null: none
        QTest::addColumn<QByteArray>("userFile");    // null: none
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("userFileAfter"); // null: none
        const QByteArray none;
        const QByteArray off = "<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>";
        const QByteArray on = "<Tsdesigner><ShowOpenForm>1</ShowOpenForm></Tsdesigner>";
        const QByteArray broken = "ShowOpenForm=0";
        // Neither file exists: the result is 1, and the default is written only in the user's
        // folder.
        QTest::newRow("first start") << none << none << 1 << defaultSettings;
        // Reading the program folder's default does not copy it to the user's folder.
        QTest::newRow("program default off") << off << none << 0 << none;
        QTest::newRow("program default on") << on << none << 1 << none;
        QTest::newRow("user off over default on") << on << off << 0 << off;
        QTest::newRow("user on over default off") << off << on << 1 << on;
        // A broken user file gives -1 even though the program default is valid; there is no
        // fallback to the default.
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
        // This folder does not exist yet; it is made at the next steps only when a user file is
        // planted.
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
        // Whether the user's file exists afterwards must match the row, which also checks that
        // reading a program default creates no user file.
        QCOMPARE(QFileInfo::exists(settings.path()), !userFileAfter.isNull());
        if (!userFileAfter.isNull())
            QCOMPARE(fileBytes(settings.path()), userFileAfter);
        // The program folder's file must be left exactly as planted.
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
        SettingsFile settings(
            program.path(), home.filePath(QStringLiteral("config/Tessaly")), SettingsFile::ProgramFolder::ReadOnly);
        ScriptedPlatform platform;
        // The first read takes its 1 from the default (or from the file just written); the save
        // then writes 0 into the user's file.
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(settings.saveShowOpenForm(platform));
        QVERIFY(platform.messages.isEmpty());
        // The rewritten layout differs from defaultSettings: no CRLF between elements, and one
        // CRLF at the end.
        QCOMPARE(fileBytes(settings.path()), QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n"));
        // The user's 0 now wins over a program default of 1.
        QCOMPARE(settings.readSettings(platform), 0);
        QVERIFY(platform.messages.isEmpty());
        // The program folder is never written.
        QCOMPARE(QFileInfo::exists(programPath), !programFile.isNull());
        if (!programFile.isNull())
            QCOMPARE(fileBytes(programPath), programFile);
    }

    // Where no settings can be kept, the user is told where, once, and the designer starts with the
    // default: the welcome dialog.
    void noFolderToWriteIsReported()
    {
        QTemporaryDir home;
        // A regular file named config blocks making config/Tessaly, and the program folder does
        // not exist, so there is no folder to write.
        QVERIFY(writeBytes(home.filePath(QStringLiteral("config")), "a file, not a folder"));
        const QString user = home.filePath(QStringLiteral("config/Tessaly"));
        SettingsFile settings(home.filePath(QStringLiteral("program")), user, SettingsFile::ProgramFolder::ReadOnly);
        ScriptedPlatform platform;
        // The start still gives 1, the welcome dialog, with one message naming the user folder.
        QCOMPARE(settings.readSettings(platform), 1);
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages.first().title, QStringLiteral("Tessaly Designer"));
        QVERIFY2(platform.messages.first().text.startsWith(QStringLiteral("The settings cannot be kept in ")
                     + QDir::toNativeSeparators(user) + QStringLiteral(": ")),
            qPrintable(platform.messages.first().text));
        // Saving fails and adds a second message; ensureSettingsFile throws instead of returning.
        QVERIFY(!settings.saveShowOpenForm(platform));
        QCOMPARE(platform.messages.size(), 2);
        QVERIFY_THROWS_EXCEPTION(DesignerError, settings.ensureSettingsFile());
    }

    // A home folder the user cannot write: root could, so the check runs as a user without privileges.
    void unwritableHomeStartsWithTheDefault()
    {
        QTemporaryDir home;
        const QString user = home.filePath(QStringLiteral(".config/Corvantis/Tessaly Designer"));
        const QString answer = unprivileged::run(home.path(), [&] {
            // 0555 takes write access away from everyone; root would still write, which is why
            // this runs without privileges.
            if (::chmod(QFile::encodeName(home.path()).constData(), 0555) != 0)
                return QStringLiteral("skip: no chmod");
            SettingsFile settings(
                home.filePath(QStringLiteral("program")), user, SettingsFile::ProgramFolder::ReadOnly);
            return readSettingsAnswer(settings);
        });
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        const QStringList lines = answer.split(QLatin1Char('\n'));
        // Exactly two lines: the result and one message, and that message is not the settings-bug
        // text.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first(), QStringLiteral("1"));
        QVERIFY2(
            lines.last().startsWith(QStringLiteral("The settings cannot be kept in ") + QDir::toNativeSeparators(user)),
            qPrintable(lines.last()));
        QVERIFY(!lines.last().contains(QLatin1String("bug")));
    }

    // Only a small regular file is read; anything else at the file's name would hold the start up for
    // ever (a FIFO), take all memory (a huge file, a link to a device), or have its target made (a
    // dangling link). The start goes on with the default, says so once, and moves the thing aside.
    void hostileSettingsFileIsSetAside_data()
    {
        QTest::addColumn<QString>("kind");
        // Only four kinds get an installed row; the link to a settings file and the folder are
        // tested with a writable program folder only.
        QTest::addColumn<bool>("installed"); // the program folder's file, under a read-only program folder
        for (const char* kind :
            {"FIFO", "sparse 30 GB", "link to /dev/zero", "dangling link", "link to a settings file", "folder"})
            QTest::newRow(kind) << QString::fromLatin1(kind) << false;
        for (const char* kind : {"FIFO", "sparse 30 GB", "link to /dev/zero", "dangling link"})
            QTest::newRow(qPrintable(QStringLiteral("installed, ") + QLatin1String(kind)))
                << QString::fromLatin1(kind) << true;
    }

    void hostileSettingsFileIsSetAside()
    {
        QFETCH(QString, kind);
        QFETCH(bool, installed);
        QTemporaryDir home;
        const QString program = home.filePath(QStringLiteral("program"));
        const QString user = home.filePath(QStringLiteral("config/Tessaly"));
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere/target.ini"));
        QVERIFY(QDir().mkpath(program));
        QVERIFY(QDir().mkpath(QFileInfo(elsewhere).path()));
        const QString planted = QDir(program).filePath(QStringLiteral("settings.ini"));
        QVERIFY(plant(kind, planted, elsewhere));
        // Kept so the test can prove the link's target was not changed.
        const QByteArray elsewhereBefore = fileBytes(elsewhere);
        const SettingsFile::ProgramFolder access
            = installed ? SettingsFile::ProgramFolder::ReadOnly : SettingsFile::ProgramFolder::Writable;

        // Both reads run in one child: the first meets the planted entry, and the second must read
        // the default the first one left.
        const QString answer = unprivileged::run(home.path(), [&] {
            SettingsFile settings(program, user, access);
            const QString first = readSettingsAnswer(settings);
            // Said once: the next start reads the default it left.
            return first + QStringLiteral("\n--\n") + readSettingsAnswer(settings);
        });
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        const QStringList lines = answer.split(QLatin1Char('\n'));
        // Four lines: "1", the single message, the "--" separator, then "1" with no message from
        // the second read.
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("1"));
        QVERIFY2(lines.at(1).startsWith(QStringLiteral("The settings file ") + QDir::toNativeSeparators(planted)
                     + QStringLiteral(" cannot be used: it is ")),
            qPrintable(lines.at(1)));
        QVERIFY(lines.at(1).endsWith(QLatin1String("The designer goes on with its default settings.")));
        QCOMPARE(lines.at(3), QStringLiteral("1"));

        // Nothing a link points to was made or changed.
        QCOMPARE(QFileInfo::exists(elsewhere), kind == QLatin1String("link to a settings file"));
        QCOMPARE(fileBytes(elsewhere), elsewhereBefore);
        // With a read-only program folder, the default goes to the user's folder; otherwise it
        // replaces the planted name in the program folder.
        const QString written = installed ? QDir(user).filePath(QStringLiteral("settings.ini")) : planted;
        // A regular file, not a link through which the write could have gone elsewhere.
        QCOMPARE(userfiles::entryKind(written), userfiles::EntryKind::RegularFile);
        QCOMPARE(fileBytes(written), defaultSettings);
        // Only a writable program folder gets the planted entry renamed with ".unusable", and the
        // message names that new path.
        if (!installed) {
            QVERIFY(lines.at(1).contains(QStringLiteral(" It has been moved to ") + QDir::toNativeSeparators(planted)
                + QStringLiteral(".unusable.")));
            QVERIFY(userfiles::entryKind(planted + QStringLiteral(".unusable")) != userfiles::EntryKind::Missing);
        }
    }

    // A second (hard) link of the settings file shares its contents with another file: a write
    // replaces the settings file's name, and leaves the other file as it was.
    void turningOffNeverWritesThroughAHardLink()
    {
        QTemporaryDir dir;
        const QString other = dir.filePath(QStringLiteral("other.ini"));
        QVERIFY(writeBytes(other, defaultSettings));
        SettingsFile settings(dir.path());
        // The hard link is made before the child runs, so settings.ini and other.ini share one
        // inode.
        QCOMPARE(::link(QFile::encodeName(other).constData(), QFile::encodeName(settings.path()).constData()), 0);
        const QString answer = unprivileged::run(dir.path(), [&] {
            ScriptedPlatform platform;
            return QStringLiteral("%1 %2 %3")
                .arg(settings.readSettings(platform))
                .arg(settings.saveShowOpenForm(platform))
                .arg(platform.messages.size());
        });
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        // "1 1 0": the read gives 1, the save succeeds (true prints as 1), and no message is
        // shown.
        QCOMPARE(answer, QStringLiteral("1 1 0"));
        // other.ini still holds the default, so the save replaced the settings file's name rather
        // than writing into the shared inode.
        QCOMPARE(fileBytes(other), defaultSettings);
        QCOMPARE(showOpenFormValue(fileBytes(settings.path())), 0);
    }

    void firstStartWritesTheDefault()
    {
        QTemporaryDir dir;
        SettingsFile settings(dir.path());
        ScriptedPlatform platform;
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(platform.messages.isEmpty());
        // The first read writes the default file before returning.
        QCOMPARE(fileBytes(settings.path()), defaultSettings);
        // On a file that already exists, ensureSettingsFile returns 1.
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
        QTest::newRow("rewritten layout")
            << QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n") << 0;
        // The element's text is read as a number: blanks around it are trimmed, and 0.0 counts as
        // 0.
        QTest::newRow("number with blanks")
            << QByteArray("<Tsdesigner><ShowOpenForm> 1 </ShowOpenForm></Tsdesigner>") << 1;
        QTest::newRow("number written 0.0")
            << QByteArray("<Tsdesigner><ShowOpenForm>0.0</ShowOpenForm></Tsdesigner>") << 0;
        QTest::newRow("not XML") << QByteArray("ShowOpenForm=1") << -1;
        // A null QByteArray written here gives an empty file, which is rejected like any other
        // unreadable content.
        QTest::newRow("empty file") << QByteArray() << -1;
        QTest::newRow("other root") << QByteArray("<Settings><ShowOpenForm>1</ShowOpenForm></Settings>") << -1;
        QTest::newRow("element missing") << QByteArray("<Tsdesigner><ShowForm>1</ShowForm></Tsdesigner>") << -1;
        // The element must be a direct child of the Tsdesigner root; a deeper one is not found.
        QTest::newRow("element one level down")
            << QByteArray("<Tsdesigner><x><ShowOpenForm>1</ShowOpenForm></x></Tsdesigner>") << -1;
        QTest::newRow("empty text") << QByteArray("<Tsdesigner><ShowOpenForm></ShowOpenForm></Tsdesigner>") << -1;
        QTest::newRow("not a number") << QByteArray("<Tsdesigner><ShowOpenForm>yes</ShowOpenForm></Tsdesigner>") << -1;
        // Only 0 and 1 are accepted; 2 and -1 are numbers but still give -1.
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
        // A rejected file is left as it was, whatever the result.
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
        QCOMPARE(fileBytes(settings.path()), QByteArray("<Tsdesigner><ShowOpenForm>0</ShowOpenForm></Tsdesigner>\r\n"));
        QCOMPARE(settings.readSettings(platform), 0);

        // Deleting the file brings the welcome dialog back.
        QVERIFY(QFile::remove(settings.path()));
        // With the file gone, this is a first start again: 1, with no message.
        QCOMPARE(settings.readSettings(platform), 1);
        QVERIFY(platform.messages.isEmpty());
    }

    void turningOffAnUnusableFileIsReported_data()
    {
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QByteArray>("content");
        // Unlike reading, saving does not create a missing file; it fails with the settings-bug
        // message.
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
        // A failed save leaves the file as it was, or still missing.
        QCOMPARE(QFile::exists(settings.path()), exists);
        if (exists)
            QCOMPARE(fileBytes(settings.path()), content);
    }

    void turningOffReplacesWhateverTheElementHeld()
    {
        // A comment and a nested element test that only the element's content is replaced.
        const std::optional<QByteArray> rewritten
            = withShowOpenFormOff("<Tsdesigner><!-- keep --><ShowOpenForm>1<b>x</b></ShowOpenForm></Tsdesigner>");
        QVERIFY(rewritten);
        // The layout is the XML library's; only the element's content is ours.
        QVERIFY(rewritten->contains("<!-- keep -->"));
        // The nested b element is gone; the element now holds only the text 0.
        QVERIFY(rewritten->contains("<ShowOpenForm>0</ShowOpenForm>"));
        QVERIFY(rewritten->endsWith("</Tsdesigner>\r\n"));
        QCOMPARE(showOpenFormValue(*rewritten), 0);
    }
};

// The tests need no GUI, so a QCoreApplication runs them.
QTEST_GUILESS_MAIN(SettingsFileTest)
#include "test_settings_file.moc"
