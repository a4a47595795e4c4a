/*
 * Tests the project writer: how wrapCdata escapes one value, the exact windows-1252 bytes with
 * CRLF line ends that projectFileBytes produces, and what saveProject does to the path, the dirty
 * flag and the file on disk. Each case fills a ProjectWorld (header, store, state) and compares
 * the produced bytes, or the saved file, with the expected bytes. Round-trip cases read the bytes
 * back with readProjectBytes or readProject. On Unix, further cases fork a child process that
 * drops to an unprivileged user or lowers the file-size limit, so that a folder refusing new
 * files, or a write cut short, really happens. The child reports its result to the test as text
 * through a pipe.
 */
#include "ProjectFile.h"
#include "ProjectWorld.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tessaly;

namespace {

// The whole file of a project without questions or items, with the given lines in place of the
// defaults; `titles` are the lines between "<TitleList>" and "</TitleList>".
const QByteArray emptyName = "<FormName></FormName>";
const QByteArray emptyDescription = "<Description></Description>";
// Like every value, MaxId is written inside a CDATA section. The value 1 is the one the
// empty-project rows expect.
const QByteArray maxIdOne = "<MaxId><![CDATA[1]]></MaxId>";

QByteArray emptyProjectFile(const QByteArray& name = emptyName, const QByteArray& description = emptyDescription,
    const QByteArray& maxId = maxIdOne, const QByteArray& titles = QByteArray())
{
    // Every line ends in CRLF, and a blank line separates the empty rcMain and rcChilds sections.
    // The expected files must match projectFileBytes byte for byte, so any change to the writer's
    // layout has to be made here too.
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<root>\r\n"
           "<Company>Corvantis Data Collect</Company>\r\n"
        + name + "\r\n<FormVersion></FormVersion>\r\n" + description + "\r\n<FormPath></FormPath>\r\n" + maxId
        + "\r\n<rcMain>\r\n</rcMain>\r\n\r\n<rcChilds>\r\n</rcChilds>\r\n<TitleList>\r\n" + titles
        + "</TitleList>\r\n</root>\r\n";
}

#ifdef Q_OS_UNIX
// _exit leaves the child without running atexit handlers or static destructors copied from the
// parent. The exit code is 0 only when one write took the whole answer.
[[noreturn]] void answerAndExit(int channel, const QByteArray& answer)
{
    const ssize_t written = write(channel, answer.constData(), size_t(answer.size()));
    _exit(written == answer.size() ? 0 : 1);
}

// Saves in a child process as a user without privileges ("nobody" when the test runs as root, who may
// create files anywhere), so that a folder's refusal really applies. The child answers "saved",
// "failed: " + the reported reason, or "skip: " + why the situation could not be set up.
QString saveAsUnprivilegedUser(ProjectWorld& world, const QString& path, bool folderRefuses, rlim_t fileSizeLimit)
{
    // channel[0] is the read end kept by the parent, and channel[1] is the write end used by the
    // child.
    int channel[2];
    if (pipe(channel) != 0)
        return QStringLiteral("skip: no pipe");
    // The child gets a copy of the world. Its save therefore changes the file system but not the
    // parent's state, and the parent learns the result only from the answer text.
    const pid_t child = fork();
    if (child < 0)
        return QStringLiteral("skip: no child process");
    if (child == 0) {
        close(channel[0]);
        // Only root has to switch users, because an ordinary user is already bound by the folder's
        // permissions. The order matters: groups are dropped and the group is set while the
        // process is still root, since setuid removes the right to change them.
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (!nobody)
                answerAndExit(channel[1], "skip: no user 'nobody' to save as");
            if (setgroups(0, nullptr) != 0 || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0)
                answerAndExit(channel[1], "skip: cannot become 'nobody'");
        }
        // Trying to create a fresh file beside the target shows whether this user may add files to
        // the folder. The probe is removed again so that the folder listing checked later holds
        // only the two expected names.
        QFile probe(QFileInfo(path).path() + QStringLiteral("/probe"));
        const bool folderTakesFiles = probe.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        probe.remove();
        // If the folder does not behave as the row assumes, the case is skipped rather than
        // failed, for example on a file system that ignores permission bits.
        if (folderTakesFiles == folderRefuses)
            answerAndExit(channel[1], "skip: the folder does not behave as this case needs");
        if (fileSizeLimit > 0) {
            // With SIGXFSZ ignored, a write past the limit fails with an error the saver can
            // report, instead of killing the child. Both the soft and the hard limit are lowered.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                answerAndExit(channel[1], "skip: no file size limit");
        }
        QString error;
        const bool saved = saveProject(path, world.header, world.store, world.state, &error);
        // A failure answer carries the saver's reason, encoded as UTF-8 and decoded again by the
        // parent.
        answerAndExit(channel[1], saved ? QByteArray("saved") : "failed: " + error.toUtf8());
    }
    // The parent must close its copy of the write end, or read would never see end-of-file and the
    // loop below would block.
    close(channel[1]);
    QByteArray answer;
    char buffer[512];
    // The answer may arrive in several pieces, so reading goes on until end-of-file or an error.
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(channel[0]);
    int status = 0;
    // waitpid reaps the child, but its status is not used: the answer text alone decides the
    // outcome. An empty answer fails the comparisons instead of skipping.
    waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}
#endif

} // namespace

class ProjectWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at separate test locations, so the run does not touch the
    // user's own folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void wrapCdata_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("wrapped");
        // An empty value, or one holding only spaces, is written as nothing at all, with no empty
        // CDATA section.
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("blanks only") << QStringLiteral("   ") << QString();
        // Only spaces at the two ends are trimmed. Inner spaces stay, and the next row shows that
        // tabs are not trimmed.
        QTest::newRow("blanks at the ends") << QStringLiteral("  a b  ") << QStringLiteral("<![CDATA[a b]]>");
        QTest::newRow("tabs are not blanks") << QStringLiteral("\tx\t") << QStringLiteral("<![CDATA[\tx\t]]>");
        QTest::newRow("markup characters")
            << QStringLiteral("<a href=\"x\">&amp;'") << QStringLiteral("<![CDATA[<a href=\"x\">&amp;']]>");
        QTest::newRow("windows-1252") << QStringLiteral("€ é ß “q”") << QStringLiteral("<![CDATA[€ é ß “q”]]>");
        // A "]]>" inside the value would end the section, so the section is split between "]]" and
        // ">": "a]]" is closed and a new section starts with ">b".
        QTest::newRow("section end") << QStringLiteral("a]]>b") << QStringLiteral("<![CDATA[a]]]]><![CDATA[>b]]>");
        // Each "]]>" is split the same way, so two of them give three sections.
        QTest::newRow("section end twice")
            << QStringLiteral("]]]>]]>") << QStringLiteral("<![CDATA[]]]]]><![CDATA[>]]]]><![CDATA[>]]>");
        // A carriage return cannot be carried inside CDATA, so it is written as the reference
        // &#13; between two sections.
        QTest::newRow("carriage return") << QStringLiteral("a\r\nb")
                                         << QStringLiteral("<![CDATA[a]]>&#13;<![CDATA[\nb]]>");
        // After a reference at the end, an empty section is still opened. A value that starts with
        // a reference gets no empty section before it, as the next row shows.
        QTest::newRow("ends on a reference")
            << QStringLiteral("a\r") << QStringLiteral("<![CDATA[a]]>&#13;<![CDATA[]]>");
        // A character that has no windows-1252 byte becomes a decimal reference: U+0100 gives
        // &#256;.
        QTest::newRow("outside windows-1252") << QStringLiteral("Āx") << QStringLiteral("&#256;<![CDATA[x]]>");
        QTest::newRow("unassigned byte") << QStringLiteral("\u0081") << QStringLiteral("&#129;<![CDATA[]]>");
        // A character beyond 16 bits becomes one reference for the whole surrogate pair: U+1F600
        // gives &#128512;.
        QTest::newRow("beyond 16 bits") << QStringLiteral("x\U0001F600")
                                        << QStringLiteral("<![CDATA[x]]>&#128512;<![CDATA[]]>");
        // Control characters that XML does not allow are dropped without a trace.
        QTest::newRow("not for XML") << QStringLiteral("a\u0001b\u001F") << QStringLiteral("<![CDATA[ab]]>");
        // An unpaired surrogate is written as the replacement character U+FFFD, which is &#65533;.
        QTest::newRow("lone surrogate becomes U+FFFD")
            << (QStringLiteral("a") + QChar(0xD800)) << QStringLiteral("<![CDATA[a]]>&#65533;<![CDATA[]]>");
        QTest::newRow("blank beside a dropped character")
            << QStringLiteral(" \u0002 x \u0002 ") << QStringLiteral("<![CDATA[x]]>");
    }

    void wrapCdata()
    {
        QFETCH(QString, value);
        QFETCH(QString, wrapped);
        // The qualified name is needed because this slot has the same name as the free function
        // and would hide it.
        QCOMPARE(tessaly::wrapCdata(value), wrapped);
    }

    void writesExactBytes_data()
    {
        QTest::addColumn<QString>("formName");
        QTest::addColumn<QString>("description");
        QTest::addColumn<int>("maxId");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QByteArray>("expected");
        // A title list that holds only one empty entry writes no Item elements.
        QTest::newRow("empty project") << QString() << QString() << 1 << QStringList{QString()} << emptyProjectFile();
        QTest::newRow("trimmed name") << QStringLiteral(" Survey ") << QString() << 1 << QStringList{QString()}
                                      << emptyProjectFile("<FormName><![CDATA[Survey]]></FormName>");
        QTest::newRow("blank-only description")
            << QString() << QStringLiteral("    ") << 1 << QStringList{QString()} << emptyProjectFile();
        QTest::newRow("MaxId 7") << QString() << QString() << 7 << QStringList{QString()}
                                 << emptyProjectFile(emptyName, emptyDescription, "<MaxId><![CDATA[7]]></MaxId>");
        QTest::newRow("two titles") << QString() << QString() << 1
                                    << QStringList{QStringLiteral("Age"), QStringLiteral("Name")}
                                    << emptyProjectFile(emptyName, emptyDescription, maxIdOne,
                                           "<Item><![CDATA[Age]]>\r\n</Item>\r\n<Item><![CDATA[Name]]>\r\n</Item>\r\n");
        // Once the first title is empty, the later titles are not written either.
        QTest::newRow("titles after an empty first entry are not written")
            << QString() << QString() << 1 << QStringList{QString(), QStringLiteral("Age")} << emptyProjectFile();
        // The name is encoded as windows-1252 bytes, so é becomes 0xE9 and € becomes 0x80.
        QTest::newRow("windows-1252 bytes") << QStringLiteral("Café €") << QString() << 1 << QStringList{QString()}
                                            << emptyProjectFile("<FormName><![CDATA[Caf\xe9 \x80]]></FormName>");
        // A character with no byte (Ω, written as &#937;) does not switch the rest of the value
        // away from windows-1252 bytes.
        QTest::newRow("windows-1252 after a character it lacks")
            << QStringLiteral("Ω café €“ß") << QString() << 1 << QStringList{QString()}
            << emptyProjectFile("<FormName>&#937;<![CDATA[ caf\xe9 \x80\x93\xdf]]></FormName>");
    }

    void writesExactBytes()
    {
        QFETCH(QString, formName);
        QFETCH(QString, description);
        QFETCH(int, maxId);
        QFETCH(QStringList, titles);
        QFETCH(QByteArray, expected);
        // Only the header and the state are set, so the store's empty tables give the empty rcMain
        // and rcChilds sections.
        ProjectWorld world;
        world.header.formName = formName;
        world.header.description = description;
        world.state.MaxId = maxId;
        world.state.TitleList = titles;
        QCOMPARE(projectFileBytes(world.header, world.store, world.state), expected);
    }

    void writesRecordsInFileOrder()
    {
        ProjectWorld world;
        world.addQuestion(
            1, QStringLiteral("Checkboxes"), QStringLiteral("T"), QStringLiteral("C"), QStringLiteral("Q?"), 4);
        world.addItem(4, QStringLiteral("one"));
        world.addItem(4, QString());
        // The fields are written in the order Order, Type, Title, ColumnName, Question, Id, and
        // each item becomes its own child record carrying the owner's Id. The empty item is
        // written as a bare <Item></Item>.
        const QByteArray bytes = projectFileBytes(world.header, world.store, world.state);
        const QByteArray expected
            = "<rcMain>\r\n<record>\r\n<Order><![CDATA[1]]></Order>\r\n"
              "<Type><![CDATA[Checkboxes]]></Type>\r\n<Title><![CDATA[T]]></Title>\r\n"
              "<ColumnName><![CDATA[C]]></ColumnName>\r\n<Question><![CDATA[Q?]]></Question>\r\n"
              "<Id><![CDATA[4]]></Id>\r\n</record>\r\n</rcMain>\r\n\r\n<rcChilds>\r\n"
              "<record>\r\n<Id><![CDATA[4]]></Id>\r\n<Item><![CDATA[one]]></Item>\r\n</record>\r\n"
              "<record>\r\n<Id><![CDATA[4]]></Id>\r\n<Item></Item>\r\n</record>\r\n</rcChilds>\r\n";
        // contains() checks only the record sections, so the header lines are not spelled out
        // again. On failure the whole output is printed.
        QVERIFY2(bytes.contains(expected), bytes.constData());
    }

    void keepsTheQuestionCursor_data()
    {
        QTest::addColumn<int>("row");
        QTest::newRow("first") << 0;
        QTest::newRow("middle") << 1;
        QTest::newRow("last") << 2;
        QTest::newRow("after the last") << 3;
        // Rows -1 and 3 put the cursor before the first and after the last record. The writer
        // walks all records, yet must leave these positions as they were.
        QTest::newRow("before the first") << -1;
    }

    void keepsTheQuestionCursor()
    {
        QFETCH(int, row);
        ProjectWorld world;
        for (int i = 1; i <= 3; ++i)
            world.addQuestion(i, QStringLiteral("Text"), QString(), QStringLiteral("C%1").arg(i), QString(), i);
        world.store.Recordset().setCursorRow(row);
        const bool hasCurrent = row >= 0 && row < 3;
        // A bookmark is only asked for when the cursor is on a record.
        const RecordBookmark before = hasCurrent ? world.store.Bookmark() : 0;
        projectFileBytes(world.header, world.store, world.state);
        QCOMPARE(world.store.Recordset().cursorRow(), row);
        if (hasCurrent)
            QCOMPARE(world.store.Bookmark(), before);
    }

    // Every field read back as it was written, whatever characters a field before it held.
    void mixedTextsSurviveSaveAndRead()
    {
        // The text mixes windows-1252 characters, characters that need references (Ω, 名, and an
        // emoji beyond 16 bits) and a lone surrogate, so every kind of escape comes before the
        // next field.
        const QString mixed = QStringLiteral("Ω café € “q” ß 名 😀 é") + QChar(0xD800) + QStringLiteral("é");
        const QString readBack = QString(mixed).replace(QChar(0xD800), QChar(QChar::ReplacementCharacter));
        ProjectWorld written;
        // The four header strings are formName, formVersion, description and formPath, as the loop
        // below reads them.
        written.header = ProjectHeader{mixed, mixed, mixed, mixed};
        written.addQuestion(1, mixed, mixed, mixed, mixed, 1);
        written.addItem(1, mixed);
        written.state.TitleList = QStringList{mixed, mixed};
        const QByteArray bytes = projectFileBytes(written.header, written.store, written.state);

        ProjectWorld read;
        QVERIFY(readProjectBytes(bytes, read.header, read.store, read.state, read.platform));
        // A clean read shows no message through the platform.
        QVERIFY(read.platform.messages.isEmpty());
        for (const QString& text :
            {read.header.formName, read.header.formVersion, read.header.description, read.header.formPath})
            QCOMPARE(text, readBack);
        // moveFirst makes value() read the first record, wherever the reader left the cursor.
        read.store.Recordset().moveFirst();
        for (const int field :
            {clsDataSource::Title, clsDataSource::Question, clsDataSource::Type, clsDataSource::ColumnName})
            QCOMPARE(read.store.Recordset().value(field).toString(), readBack);
        read.store.ChildRecordset().moveFirst();
        QCOMPARE(read.store.ChildRecordset().value(clsDataSource::ItemText).toString(), readBack);
        // The titles are compared too, because a fault in escaping one title could shift the
        // second.
        QCOMPARE(read.state.TitleList, (QStringList{readBack, readBack}));
    }

    // Reading a file the designer wrote and saving it again gives the same bytes.
    void fixturesSurviveReadAndWrite_data()
    {
        QTest::addColumn<QString>("fixture");
        for (const char* name : {"all-ten-types", "cp1252-characters", "empty-version-and-description",
                 "quotes-and-backslashes", "checkboxes-32-items"})
            QTest::newRow(name) << fixturePath(QString::fromLatin1(name) + QLatin1String(".tsp"));
    }

    void fixturesSurviveReadAndWrite()
    {
        QFETCH(QString, fixture);
        const QByteArray original = fileBytes(fixture);
        // An empty read means the fixture is missing or empty. Stopping here gives a clearer
        // failure than the byte comparison would.
        QVERIFY(!original.isEmpty());
        ProjectWorld world;
        world.state.projectPath = fixture;
        QVERIFY(readProject(world.header, world.store, world.state, world.platform));
        QVERIFY(world.platform.messages.isEmpty());
        // Equality here means that the writer reproduces the encoding, line ends and layout of
        // each fixture exactly.
        QCOMPARE(projectFileBytes(world.header, world.store, world.state), original);
    }

    void saveSetsPathAndClearsDirty()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.tsp"));
        ProjectWorld world;
        world.header.formName = QStringLiteral("Survey");
        world.state.projectDirty = true;
        QString error;
        QVERIFY(saveProject(path, world.header, world.store, world.state, &error));
        QCOMPARE(world.state.projectPath, path);
        QVERIFY(!world.state.projectDirty);
        // The saved file holds exactly the bytes that projectFileBytes gives for the same world.
        QCOMPARE(fileBytes(path), projectFileBytes(world.header, world.store, world.state));
    }

    void failedSaveIntoMissingFolderReportsIt()
    {
        QTemporaryDir dir;
        ProjectWorld world;
        world.state.projectDirty = true;
        world.state.projectPath = QStringLiteral("old.tsp");
        QString error;
        // Saving into a folder that does not exist must fail with a reason and leave the state as
        // it was: still dirty, with the old path.
        QVERIFY(!saveProject(
            dir.filePath(QStringLiteral("missing/p.tsp")), world.header, world.store, world.state, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(world.state.projectDirty);
        QCOMPARE(world.state.projectPath, QStringLiteral("old.tsp"));
    }

    void failedSaveFromTheStoreLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.tsp"));
        QVERIFY(writeBytes(path, "old contents"));
        DesignerState state;
        // The store was never bound to tables, so the writer fails before any byte is produced.
        clsDataSource unbound(state); // no tables yet: the writer cannot reach the questions
        state.projectDirty = true;
        QString error;
        QVERIFY(!saveProject(path, ProjectHeader{}, unbound, state, &error));
        QCOMPARE(error, QStringLiteral("Recordset isn't available yet"));
        // The old file must survive, so the bytes have to be built before the file is opened for
        // writing.
        QCOMPARE(fileBytes(path), QByteArray("old contents"));
        QVERIFY(state.projectDirty);
        QVERIFY(state.projectPath.isEmpty());
    }

#ifdef Q_OS_UNIX
    void folderThatRefusesNewFiles_data()
    {
        QTest::addColumn<bool>("folderRefuses");
        QTest::addColumn<bool>("fileWritable");
        // The size limit applies only to the child that saves, and only when it is above 0.
        QTest::addColumn<int>("fileSizeLimit"); // 0: none
        QTest::addColumn<bool>("saved");
        // inPlace says whether the existing file was rewritten (a hard link to it sees the new
        // bytes) or replaced by a new file (the link keeps the old bytes).
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("folder takes new files: replaced whole") << false << true << 0 << true << false;
        QTest::newRow("folder refuses new files: written in place") << true << true << 0 << true << true;
        // A read-only file in a folder that refuses new files can be neither replaced nor
        // rewritten, so the save fails and the old bytes stay.
        QTest::newRow("read-only file in such a folder") << true << false << 0 << false << false;
        // The 4000-character description makes the file larger than 1024 bytes, so rewriting in
        // place stops part-way and the save must report a failure.
        QTest::newRow("write in place cut short") << true << true << 1024 << false << true;
    }

    void folderThatRefusesNewFiles()
    {
        QFETCH(bool, folderRefuses);
        QFETCH(bool, fileWritable);
        QFETCH(int, fileSizeLimit);
        QFETCH(bool, saved);
        QFETCH(bool, inPlace);
        QTemporaryDir root;
        const QString folder = root.filePath(QStringLiteral("shared"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/p.tsp");
        // A hard link shares the file's contents. After the save, its bytes show whether the file
        // was rewritten or replaced.
        const QString link = folder + QStringLiteral("/p.link"); // the same file under a second name
        const QByteArray old = "old contents";
        QVERIFY(writeBytes(path, old));
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);
        QCOMPARE(chmod(QFile::encodeName(path).constData(), fileWritable ? 0666 : 0444), 0);
        QCOMPARE(chmod(QFile::encodeName(folder).constData(), folderRefuses ? 0555 : 0777), 0);
        // The unprivileged child must be able to pass through the temporary root to reach the
        // folder; 0711 allows that without allowing it to list the root.
        QCOMPARE(chmod(QFile::encodeName(root.path()).constData(), 0711), 0);
        // The folder is made writable again when the test leaves, so that the temporary directory
        // can delete its contents.
        const auto restore = qScopeGuard([&] { chmod(QFile::encodeName(folder).constData(), 0755); });

        ProjectWorld world;
        world.header.formName = QStringLiteral("Survey");
        world.header.description = QString(4000, QLatin1Char('d'));
        // The expected bytes are computed in the parent before the fork; the child saves the same
        // world.
        const QByteArray expected = projectFileBytes(world.header, world.store, world.state);
        const QString answer = saveAsUnprivilegedUser(world, path, folderRefuses, rlim_t(fileSizeLimit));
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));

        // Exactly the two names remain, so no temporary or probe file is left behind, whether the
        // save worked or not.
        QCOMPARE(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("p.link"), QStringLiteral("p.tsp")}));
        if (saved) {
            QCOMPARE(answer, QStringLiteral("saved"));
            QCOMPARE(fileBytes(path), expected);
            QCOMPARE(fileBytes(link), inPlace ? expected : old);
        } else {
            // "failed: " is 8 characters long, so the size check demands a non-empty reason after
            // it.
            QVERIFY2(answer.startsWith(QLatin1String("failed: ")) && answer.size() > 8, qPrintable(answer));
            // After a failed write in place the file may be partly overwritten, so its contents
            // are only checked when nothing was written into it.
            if (!inPlace)
                QCOMPARE(fileBytes(path), old);
        }
    }

    // A write that fails half-way (here: the file-size limit) must not cost the user the old file.
    void failedWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.tsp"));
        const QByteArray old = "old contents";
        QVERIFY(writeBytes(path, old));
        ProjectWorld world;
        // 4000 characters make the file exceed the 1024-byte limit set below, while the folder
        // still accepts new files.
        world.header.description = QString(4000, QLatin1Char('d'));
        world.state.projectDirty = true;

        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // With SIGXFSZ ignored, writing past the limit returns an error instead of killing the
        // whole test process.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = saved;
        // Only the soft limit is lowered, so the unprivileged test can raise it back to the saved
        // value afterwards.
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        QString error;
        const bool savedOk = saveProject(path, world.header, world.store, world.state, &error);
        // The limit and the handler are restored before any check, because a failing check leaves
        // the function early.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);

        QVERIFY(!savedOk);
        QVERIFY(!error.isEmpty());
        QCOMPARE(fileBytes(path), old);
        QVERIFY(world.state.projectDirty);
        // The write that was cut short leaves no partial file beside the project.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("p.tsp")});
    }
#endif
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(ProjectWriterTest)
#include "test_project_writer.moc"
