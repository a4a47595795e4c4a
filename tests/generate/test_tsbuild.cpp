/*
 * Runs the tsbuild command-line program as a separate process and checks its exit code, standard
 * output, standard error and the files it leaves behind, mostly against fixture projects under
 * palmFixtures(). Most slots first write an altered copy of a fixture project into the shared
 * temporary folder m_work, then start tsbuild through runProgram, or through tsbuild() with the
 * system environment. The expected exit codes sort the outcomes: 0 for success, 1 for a usage
 * error, 2 for a project that cannot be read, 3 for content errors found before anything is built,
 * and 4 for a refused write or a failed tool. Some slots put shell-script tools beside a copy of
 * tsbuild, and the Unix-only cases add FIFOs, links and a thread that renames files. initTestCase
 * runs first; it enables standard-paths test mode and checks that m_work and the program exist.
 */
#include "TestProject.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <atomic>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#endif

namespace {

// Captured result of one child process. exitCode stays -1 when the process could not start, did
// not finish or crashed, so it never matches any of the expected codes 0 to 4.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Waits with no time limit (-1) both to start and to finish, so a tsbuild that never ends stalls
// the test; specialFilesExit2WithTheirCause uses its own bounded QProcess for that reason. An
// empty working folder leaves the child in the test's current folder.
Run runProgram(const QString& program, const QStringList& arguments,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& workingFolder = QString())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingFolder);
    process.start(program, arguments);
    Run run;
    // When the start or the wait fails, the default Run comes back with exitCode -1 and empty
    // streams, and nothing is read.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return run;
    // After a crash QProcess reports CrashExit and exitCode() carries no meaning, so -1 is stored
    // instead.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Both streams are read only after the process has finished; QProcess has buffered them
    // separately until then.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run tsbuild(const QStringList& arguments)
{
    // TSBUILD_PATH is a compile-time macro that names the program under test.
    return runProgram(QStringLiteral(TSBUILD_PATH), arguments);
}

QString caseProject(const QString& name)
{
    // Each case is a folder under palmFixtures() holding project.tsp, for example
    // caseProject("all-ten-types") gives palmFixtures() + "/all-ten-types/project.tsp".
    return palmFixtures() + "/" + name + "/project.tsp";
}

void makeExecutable(const QString& path)
{
    // Adds the owner execute bit and keeps every other permission bit, so the copied tsbuild and
    // the written shell scripts can be started.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
}

} // namespace

class TestTsbuild : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void scriptOnlyWritesEachFixtureScript_data();
    void scriptOnlyWritesEachFixtureScript();
    void invalidProjectExits2();
    void specialFilesExit2WithTheirCause_data();
    void specialFilesExit2WithTheirCause();
    void reviewErrorsExit3();
    void lineBreakInDataFolderExits3_data();
    void lineBreakInDataFolderExits3();
    void listWithoutItemsExits3();
    void questionsBreakingTheEditorsRulesExit3();
    void exportRefusesTheProjectAndSpecialFiles_data();
    void exportRefusesTheProjectAndSpecialFiles();
    void exportTargetSwappedWhileTheListIsWritten_data();
    void exportTargetSwappedWhileTheListIsWritten();
    void fakeToolsBesideTsbuild();
    void realTools();
    void relativeFoldersMeanTheCurrentFolder_data();
    void relativeFoldersMeanTheCurrentFolder();
    void defaultOutputFolderIsMyTessaly();
    void missingTemporaryFolderFallsBackToTmp();
    void helpAndVersion();
    void usageNamesTheRealProblem_data();
    void usageNamesTheRealProblem();
    void reviewLinesEscapeControlCharacters();

private:
    // One temporary folder shared by all slots. Each slot writes under its own names (out2, out3,
    // fake-out and so on), and the folder is removed when the test object is destroyed.
    QTemporaryDir m_work;
};

void TestTsbuild::initTestCase()
{
    // Switches QStandardPaths in this test process to its test locations; the tsbuild children get
    // only the environment that runProgram passes them.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_work.isValid());
    // Every slot starts this path, so a missing build fails once here rather than in each row.
    QVERIFY(QFileInfo::exists(QStringLiteral(TSBUILD_PATH)));
}

void TestTsbuild::scriptOnlyWritesEachFixtureScript_data()
{
    QTest::addColumn<QString>("caseName");
    // Every sub-folder of the fixtures is a candidate case.
    const QStringList cases = QDir(palmFixtures()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // At least 12 case folders are required, so a fixtures path pointing to the wrong place fails
    // here rather than producing an almost empty table.
    QVERIFY(cases.size() >= 12);
    for (const QString& name : cases) {
        // Only cases that hold a reference script.rcp become rows; the other folders are skipped.
        if (QFileInfo::exists(palmFixtures() + "/" + name + "/script.rcp"))
            QTest::newRow(qPrintable(name)) << name;
    }
}

void TestTsbuild::scriptOnlyWritesEachFixtureScript()
{
    QFETCH(QString, caseName);
    const QString output = m_work.filePath("script-only/" + caseName);
    // With --script-only, tsbuild writes just the script and prints its path on standard output.
    const Run run = tsbuild({"--script-only", "--output-dir", output, caseProject(caseName)});
    QCOMPARE(run.exitCode, 0);
    const QStringList written = QDir(output).entryList({"*.rcp"}, QDir::Files);
    // Exactly one .rcp must appear in the fresh output folder, whatever file name tsbuild chose.
    QCOMPARE(written.size(), 1);
    const QString scriptPath = QDir(output).filePath(written.first());
    // The printed path is compared in native separators, the form tsbuild prints it in.
    QCOMPARE(QString::fromLocal8Bit(run.out).trimmed(), QDir::toNativeSeparators(scriptPath));

    const QByteArray script = readBytes(scriptPath);
    // maskGuidLine runs on both sides. The check that the masked bytes differ from the raw bytes
    // proves a guid line was present, and the masked script must then match the masked reference
    // byte for byte.
    const QByteArray masked = maskGuidLine(script);
    QVERIFY2(masked != script, "the script has a fresh 32-digit guid line");
    QCOMPARE(masked, maskGuidLine(readBytes(palmFixtures() + "/" + caseName + "/script.rcp")));
}

void TestTsbuild::invalidProjectExits2()
{
    const QString path = m_work.filePath("broken.tsp");
    // The XML element is never closed, so the project cannot be parsed at all.
    writeBytes(path, "<root><FormName>unclosed");
    const Run run = tsbuild({"--output-dir", m_work.filePath("out2"), path});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains("This file is not a valid TSP file."), run.err.constData());
    // A failed run writes nothing to standard output, which carries only the result path on
    // success.
    QVERIFY(run.out.isEmpty());
}

void TestTsbuild::specialFilesExit2WithTheirCause_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    // Each row pairs a kind of path with the cause tsbuild must print between the path and the
    // generic last line.
    QTest::newRow("missing") << "missing"
                             << "no such file";
    QTest::newRow("folder") << "folder"
                            << "a folder, not a file";
    QTest::newRow("FIFO") << "fifo"
                          << "not a regular file";
    QTest::newRow("endless device") << "device"
                                    << "not a regular file";
    // The limit is 64 MB; the file written below is 64 * 1024 * 1024 + 1 = 67108865 bytes, one
    // byte over.
    QTest::newRow("too large") << "too large"
                               << "too large for a project file (more than 64 MB)";
    QTest::newRow("not a project") << "text"
                                   << "not a project file";
}

void TestTsbuild::specialFilesExit2WithTheirCause()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QString path = dir.filePath("special.tsp");
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
#ifdef Q_OS_UNIX
        // Mode 0600 makes a named pipe. Opening it for reading would block until a writer appears,
        // which is why the run below has a time limit.
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("no FIFOs here");
#endif
    } else if (kind == "device") {
        // The path becomes /dev/zero, which returns zero bytes without end, so a reader that
        // ignores the file type would never stop.
        path = "/dev/zero";
        if (!QFileInfo::exists(path))
            QSKIP("no /dev/zero here");
    } else if (kind == "too large") {
        QFile file(path);
        // resize extends the empty file to the size without writing data by hand.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(64 * 1024 * 1024 + 1));
    } else if (kind == "text") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("Dear diary,\n") > 0);
    }

    // Bounded: a reader that waits on a FIFO or reads a device for ever must fail here, not hang.
    QProcess process;
    // This slot starts QProcess itself instead of calling runProgram, so the wait below can have a
    // bound.
    process.start(QStringLiteral(TSBUILD_PATH), {"--output-dir", dir.filePath("out"), path});
    // 60000 ms bounds the wait.
    const bool finished = process.waitForFinished(60000);
    if (!finished)
        process.kill();
    QVERIFY2(finished, "tsbuild did not finish");
    QCOMPARE(process.exitCode(), 2);
    // All of standard error is compared exactly: the native path, a colon, the row's cause, then
    // the generic line.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()),
        QDir::toNativeSeparators(path) + ": " + cause + "\nThis file is not a valid TSP file.\n");
    QVERIFY(process.readAllStandardOutput().isEmpty());
}

void TestTsbuild::reviewErrorsExit3()
{
    QByteArray project = readBytes(caseProject("all-ten-types"));
    // A name with a space breaks the Step1 rule.
    project.replace("<![CDATA[Survey1]]>", "<![CDATA[My Survey]]>");
    // A relative data folder breaks the Step3 rule. Both errors appear, one per line, in step
    // order.
    project.replace("<![CDATA[C:\\Data]]>", "<![CDATA[Data]]>");
    const QString path = m_work.filePath("errors.tsp");
    writeBytes(path, project);
    const Run run = tsbuild({"--output-dir", m_work.filePath("out3"), path});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err,
        QByteArray("Step1\t\tSpaces in the Tessaly name are not allowed.\n"
                   "Step3\t\tThis is not a valid directory name.\n"));
    // Errors stop tsbuild before it creates the output folder.
    QVERIFY(!QFileInfo::exists(m_work.filePath("out3")));
}

void TestTsbuild::lineBreakInDataFolderExits3_data()
{
    // Each row holds the FormPath content as raw XML text.
    QTest::addColumn<QByteArray>("folder"); // as the crafted file holds it
    QTest::addColumn<QStringList>("options");
    // A literal line feed inside the CDATA section.
    QTest::newRow("line feed") << QByteArray("<![CDATA[C:\\Data\nSub]]>") << QStringList();
    // A carriage return inside CDATA would become a line feed under XML line-end handling, so
    // &#13; between two CDATA sections is used to keep a real carriage return in the parsed folder
    // name.
    QTest::newRow("carriage return") << QByteArray("<![CDATA[C:\\Data]]>&#13;<![CDATA[Sub]]>") << QStringList();
    // A trailing line feed with --script-only shows that the check also runs when only the script
    // is written.
    QTest::newRow("line feed, script only") << QByteArray("<![CDATA[C:\\Data\n]]>") << QStringList{"--script-only"};
}

void TestTsbuild::lineBreakInDataFolderExits3()
{
    QFETCH(QByteArray, folder);
    QFETCH(QStringList, options);
    QByteArray project = readBytes(caseProject("all-ten-types"));
    // The exact element must be present; otherwise replace would do nothing and the unchanged
    // fixture would be tested.
    QVERIFY(project.contains("<FormPath><![CDATA[C:\\Data]]></FormPath>"));
    project.replace("<FormPath><![CDATA[C:\\Data]]></FormPath>", "<FormPath>" + folder + "</FormPath>");
    const QString path = m_work.filePath("linebreak.tsp");
    writeBytes(path, project);
    const QString output = m_work.filePath("out-linebreak");
    const Run run = tsbuild(options + QStringList{"--output-dir", output, path});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.err, QByteArray("Step3\t\tThis is not a valid directory name.\n"));
    QVERIFY(!QFileInfo::exists(output));
}

// Only a file written elsewhere holds such a question; the review names it before anything is built.
void TestTsbuild::listWithoutItemsExits3()
{
    QByteArray project = readBytes(caseProject("all-ten-types"));
    // Only the Id 3 that is directly followed by an Item, with the fixture's CRLF, becomes 99. The
    // expected error shows that tsbuild then counts no items for question 3, "State".
    project.replace("<Id><![CDATA[3]]></Id>\r\n<Item>", "<Id><![CDATA[99]]></Id>\r\n<Item>");
    const QString path = m_work.filePath("noitems.tsp");
    writeBytes(path, project);
    // The same project is run once with --script-only and once without; both must report the same
    // error and create no output folder.
    for (const QStringList& options : {QStringList{"--script-only"}, QStringList{}}) {
        const QString output = m_work.filePath("out-noitems");
        const Run run = tsbuild(options + QStringList{"--output-dir", output, path});
        QCOMPARE(run.exitCode, 3);
        QCOMPARE(run.err, QByteArray("Step2\t\tQuestion 3 \"State\" requires a minimum of one item.\n"));
        QVERIFY(!QFileInfo::exists(output));
    }
}

// What no editor lets through, a file may hold: each question is held to the editors' rules, and
// every rule it breaks is named before anything is built.
void TestTsbuild::questionsBreakingTheEditorsRulesExit3()
{
    QByteArray project = readBytes(caseProject("all-ten-types"));
    // Each change first checks that its text exists, so an edited fixture cannot make the test
    // pass on an unchanged project. A failed QVERIFY2 returns from the lambda only, but it still
    // marks the slot as failed.
    auto change = [&project](const QByteArray& from, const QByteArray& to) {
        QVERIFY2(project.contains(from), from.constData());
        project.replace(from, to);
    };
    // A 300-character title for question 1; the message quotes only its first 20 characters plus
    // an ellipsis.
    change("<Title><![CDATA[Name]]></Title>", "<Title><![CDATA[" + QByteArray(300, 'T') + "]]></Title>");
    // A question of only spaces counts as empty: "Please enter a question."
    change("<Question><![CDATA[What is your name?]]>", "<Question><![CDATA[   ]]>");
    // Question 2's column becomes "Name " with a trailing space. The expected error shows it
    // clashes with the existing "Name" column.
    change("<ColumnName><![CDATA[Age]]></ColumnName>", "<ColumnName><![CDATA[Name ]]></ColumnName>");
    // A double quote in a title is refused, and the message quotes the title with the quote
    // unescaped.
    change("<Title><![CDATA[Member]]></Title>", "<Title><![CDATA[Mem\"ber]]></Title>");
    // 3000 characters break the 255-character limit for question text.
    change("<Question><![CDATA[Are you a member?]]>", "<Question><![CDATA[" + QByteArray(3000, 'q') + "]]>");
    const QString path = m_work.filePath("rules.tsp");
    writeBytes(path, project);
    for (const QStringList& options : {QStringList{"--script-only"}, QStringList{}}) {
        const QString output = m_work.filePath("out-rules");
        // Without the warnings about the long texts, which the handheld would cut.
        const Run run = tsbuild(options + QStringList{"--no-warnings", "--output-dir", output, path});
        QCOMPARE(run.exitCode, 3);
        // 20 'T' characters followed by U+2026 in UTF-8 (E2 80 A6), the same quoted prefix used
        // for both errors of question 1.
        const QByteArray longTitle = "Question 1 \"" + QByteArray(20, 'T') + "\xE2\x80\xA6\": ";
        // Errors come in question order. Within a question they come in rule order: question 1
        // gets title length and then the empty question, and question 4 gets question length and
        // then the double quote.
        QCOMPARE(run.err,
            "Step2\t\t" + longTitle
                + "Please keep the title length to 20 characters or less.\n"
                  "Step2\t\t"
                + longTitle
                + "Please enter a question.\n"
                  "Step2\t\tQuestion 2 \"Age\": The column name already exists. Please enter a "
                  "different name.\n"
                  "Step2\t\tQuestion 4 \"Mem\"ber\": Please keep the question length to 255 characters "
                  "or less.\n"
                  "Step2\t\tQuestion 4 \"Mem\"ber\": Double quotes are not allowed in Title and Column "
                  "Name.\n");
        QVERIFY(!QFileInfo::exists(output));
    }
}

void TestTsbuild::exportRefusesTheProjectAndSpecialFiles_data()
{
    // Rows name the export target and the reason expected in the refusal.
    QTest::addColumn<QString>("target"); // "P" stands for the project's folder
    QTest::addColumn<QString>("reason");
    const QString project = QStringLiteral("it is the project being exported");
    QTest::newRow("the project") << "P/survey.tsp" << project;
    // The dots resolve to the project itself, so the check must compare the file the path reaches,
    // not the text of the path.
    QTest::newRow("the project by another path") << "P/./sub/../survey.tsp" << project;
#ifdef Q_OS_UNIX
    QTest::newRow("a link to the project") << "P/link.tsp" << project;
    // A hard link is a regular file, yet it is the same file as the project and must be refused as
    // the project.
    QTest::newRow("a hard link to the project") << "P/hard.tsp" << project;
    QTest::newRow("a link to another file") << "P/other.lnk" << QStringLiteral("it is a link, not a regular file");
    QTest::newRow("a link that leads nowhere") << "P/gone.lnk" << QStringLiteral("it is a link that leads nowhere");
    QTest::newRow("a named pipe") << "P/pipe" << QStringLiteral("it is a named pipe, not a regular file");
    // /dev/null has no "P/" prefix and is used as it stands.
    QTest::newRow("a device") << "/dev/null" << QStringLiteral("it is a device, not a regular file");
#endif
    QTest::newRow("a folder") << "P/sub" << QStringLiteral("it is a folder");
}

// Nothing may be replaced but a regular file that is not the project.
void TestTsbuild::exportRefusesTheProjectAndSpecialFiles()
{
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir folder;
    const QString project = folder.filePath("survey.tsp");
    const QByteArray original = readBytes(caseProject("all-ten-types"));
    writeBytes(project, original);
    QVERIFY(QDir(folder.path()).mkdir("sub"));
#ifdef Q_OS_UNIX
    QVERIFY(QFile::link(project, folder.filePath("link.tsp")));
    QCOMPARE(
        ::link(QFile::encodeName(project).constData(), QFile::encodeName(folder.filePath("hard.tsp")).constData()), 0);
    QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("pipe")).constData(), 0600), 0);
    writeBytes(folder.filePath("other.txt"), "other");
    QVERIFY(QFile::link(folder.filePath("other.txt"), folder.filePath("other.lnk")));
    QVERIFY(QFile::link(folder.filePath("sub/gone.csv"), folder.filePath("gone.lnk")));
#endif
    // Only the "P/" prefix is replaced by the temporary folder, so "/dev/null" stays unchanged.
    target.replace(QLatin1String("P/"), folder.path() + QLatin1Char('/'));
    // Both export options must refuse the same target with the same message.
    for (const char* option : {"--export-html", "--export-csv"}) {
        const Run run = tsbuild({option, target, project});
        QCOMPARE(run.exitCode, 4);
        QCOMPARE(QString::fromLocal8Bit(run.err),
            "The question list cannot be written to " + QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath())
                + ": " + reason + ".\n");
        QVERIFY(run.out.isEmpty());
    }
    // After every refusal the project still holds its original bytes.
    QCOMPARE(readBytes(project), original);
#ifdef Q_OS_UNIX
    // Each special file is still in place and of the same kind, so a refusal never removes or
    // replaces the target.
    QVERIFY(QFileInfo(folder.filePath("link.tsp")).isSymLink());
    QVERIFY(!QFileInfo(folder.filePath("pipe")).isFile());
    QVERIFY(QFileInfo::exists(folder.filePath("pipe")));
#endif
    QVERIFY(QFileInfo(folder.filePath("sub")).isDir());
#ifdef Q_OS_UNIX
    QCOMPARE(readBytes(folder.filePath("other.txt")), QByteArray("other"));
    QVERIFY(QFileInfo(folder.filePath("other.lnk")).isSymLink());
    // The dangling link's target was not created by following the link.
    QVERIFY(!QFileInfo::exists(folder.filePath("sub/gone.csv")));
#endif
}

void TestTsbuild::exportTargetSwappedWhileTheListIsWritten_data()
{
    // Chooses whether the spare name is a hard link or a symbolic link to the project.
    QTest::addColumn<bool>("hardLink");
    QTest::newRow("a link to the project") << false;
    QTest::newRow("a hard link to the project") << true;
}

// The list's name swapped again and again between an older list and another name of the project while
// tsbuild checks it and writes: whichever it finds, the project stays whole.
void TestTsbuild::exportTargetSwappedWhileTheListIsWritten()
{
#ifndef Q_OS_UNIX
    // renameat2 and RENAME_EXCHANGE are used only in the Unix branch, so other platforms skip.
    QSKIP("names are swapped with renameat2");
#else
    QFETCH(bool, hardLink);
    QTemporaryDir folder;
    const QString project = folder.filePath("survey.tsp");
    const QByteArray original = readBytes(caseProject("all-ten-types"));
    writeBytes(project, original);
    const QByteArray list = QFile::encodeName(folder.filePath("list.csv"));
    const QByteArray spare = QFile::encodeName(folder.filePath("spare"));
    // 20 rounds give the race several chances to fall between tsbuild's checks and its write.
    for (int run = 0; run < 20; ++run) {
        ::unlink(list.constData());
        ::unlink(spare.constData());
        // Both names are reset each round, since the swaps of the last round can leave either file
        // under either name.
        writeBytes(QFile::decodeName(list), "an older list");
        if (hardLink)
            QCOMPARE(::link(QFile::encodeName(project).constData(), spare.constData()), 0);
        else
            QVERIFY(QFile::link(project, QFile::decodeName(spare)));
        std::atomic<bool> stop = false;
        // RENAME_EXCHANGE swaps the two names in one step; the thread repeats it until stop is
        // set, and the return value is ignored.
        std::thread swapper([&] {
            while (!stop)
                ::renameat2(AT_FDCWD, list.constData(), AT_FDCWD, spare.constData(), RENAME_EXCHANGE);
        });
        // The export runs while the names keep changing places under it.
        const Run result = tsbuild({"--export-csv", QFile::decodeName(list), project});
        stop = true;
        swapper.join();
        // Either outcome is accepted, because timing decides whether tsbuild sees the older list
        // or the project under the list's name.
        QVERIFY2(result.exitCode == 0 || result.exitCode == 4, result.err.constData());
        // In every round the project keeps its original bytes.
        QCOMPARE(readBytes(project), original);
    }
#endif
}

void TestTsbuild::fakeToolsBesideTsbuild()
{
    // A copy of tsbuild with its own tools beside it: they come before anything on PATH.
    const QString bin = m_work.filePath("fakebin");
    QVERIFY(QDir().mkpath(bin));
    const QString program = bin + "/tsbuild";
    QVERIFY(QFile::copy(QStringLiteral(TSBUILD_PATH), program));
    makeExecutable(program);
    // The fake pilrc copies its fifth argument, the script, to a .ro file named after it in the
    // current folder. PATH is reset so cp and basename come from the system.
    writeBytes(bin + "/pilrc", "#!/bin/sh\nPATH=/usr/bin:/bin\ncp \"$5\" \"$(basename \"$5\" .rcp).ro\"\n");
    makeExecutable(bin + "/pilrc");
    // The fake build-prc copies its ninth argument into its sixth, so the database ends up with
    // the compiled bytes and the check below can compare it with the reference script.
    writeBytes(bin + "/build-prc", "#!/bin/sh\nPATH=/usr/bin:/bin\ncat \"$9\" > \"$6\"\n");
    makeExecutable(bin + "/build-prc");

    const QString output = m_work.filePath("fake-out");
    const Run built = runProgram(program, {"--output-dir", output, caseProject("all-ten-types")});
    // A successful build prints only the database path.
    QCOMPARE(built.exitCode, 0);
    const QString database = output + "/Survey1.prc";
    QCOMPARE(QString::fromLocal8Bit(built.out).trimmed(), QDir::toNativeSeparators(database));
    QCOMPARE(maskGuidLine(readBytes(database)), maskGuidLine(readBytes(palmFixtures() + "/all-ten-types/script.rcp")));

    // This build-prc prints one line and fails.
    writeBytes(bin + "/build-prc", "#!/bin/sh\necho 'build-prc: out of cheese' >&2\nexit 1\n");
    const Run failed = runProgram(program, {"--output-dir", output, caseProject("all-ten-types")});
    QCOMPARE(failed.exitCode, 4);
    // The first run had written a database at this path, so a failed build must also remove the
    // old one.
    QVERIFY(!QFileInfo::exists(database));
    // The tools' output once, in the failure text; standard output is for the result alone.
    QVERIFY2(failed.out.isEmpty(), failed.out.constData());
    // The tool's message appears exactly once.
    QCOMPARE(failed.err.count("build-prc: out of cheese"), 1);
    QVERIFY2(failed.err.endsWith("Error in Tessaly Creation!\n"), failed.err.constData());

    // All of it, however long: a console has room for more than a box.
    QByteArray manyLines = "#!/bin/sh\n";
    // 30 lines of complaint; all of them must reach standard error, the last one just before the
    // final error line.
    for (int line = 1; line <= 30; ++line)
        manyLines += "echo 'build-prc: complaint " + QByteArray::number(line) + "' >&2\n";
    writeBytes(bin + "/build-prc", manyLines + "exit 1\n");
    const Run verbose = runProgram(program, {"--output-dir", output, caseProject("all-ten-types")});
    QCOMPARE(verbose.exitCode, 4);
    QCOMPARE(verbose.err.count("build-prc: complaint "), 30);
    QVERIFY(verbose.err.contains("complaint 30\nError in Tessaly Creation!\n"));
}

void TestTsbuild::realTools()
{
#ifndef TESSALY_REAL_TOOLS
    // Without real tools these checks cannot run.
    QSKIP("pilrc and build-prc are not part of this build");
#else
    const QString output = m_work.filePath("real-out");
    const Run built = tsbuild({"--output-dir", output, caseProject("all-ten-types")});
    QCOMPARE(built.exitCode, 0);
    const QByteArray database = readBytes(output + "/Survey1.prc");
    // Only the name at the start and the eight bytes at offset 60 are checked.
    QVERIFY(database.startsWith("Survey1"));
    QCOMPARE(database.mid(60, 8), QByteArray("tsrmTvlc"));

    // The wrong-type fixture makes the real compiler fail, and the Survey1.prc left by the run
    // above must be gone.
    const Run failed = tsbuild({"--output-dir", output, caseProject("wrong-type")});
    QCOMPARE(failed.exitCode, 4);
    QVERIFY(!QFileInfo::exists(output + "/Survey1.prc"));
    QVERIFY(failed.out.isEmpty());
    QCOMPARE(failed.err.count("Unknown token: Wrong"), 1);
#endif
}

void TestTsbuild::relativeFoldersMeanTheCurrentFolder_data()
{
    QTest::addColumn<QString>("outputDir");
    QTest::addColumn<QString>("expectedFolder"); // below the run's own folder
    // Each row pairs an --output-dir value, relative to the "here" folder tsbuild runs in, with
    // the folder expected below the run's temporary folder; for example "../sibling" from run/here
    // gives run/sibling.
    QTest::newRow(".") << "."
                       << "here";
    QTest::newRow("sub-folder") << "out"
                                << "here/out";
    // ".." from run/here is the run folder itself, so the expected folder is empty.
    QTest::newRow("..") << ".."
                        << "";
    QTest::newRow("../sibling") << "../sibling"
                                << "sibling";
}

void TestTsbuild::relativeFoldersMeanTheCurrentFolder()
{
#ifndef TESSALY_REAL_TOOLS
    QSKIP("pilrc and build-prc are not part of this build");
#else
    QFETCH(QString, outputDir);
    QFETCH(QString, expectedFolder);
    QTemporaryDir run;
    const QString here = run.filePath("here");
    QVERIFY(QDir().mkpath(here));
    QVERIFY(QFile::copy(caseProject("all-ten-types"), here + "/project.tsp"));
    // cleanPath normalizes the joined path, which matters for the row whose expected folder is
    // empty.
    const QString database = QDir::cleanPath(run.filePath(expectedFolder) + "/Survey1.prc");
    QVERIFY(QDir().mkpath(QFileInfo(database).path()));
    // An old database is placed in advance so the run must replace it.
    writeBytes(database, "an old database");

    // The working folder is "here", so both the relative project path and the output folder are
    // resolved from it.
    const Run built = runProgram(QStringLiteral(TSBUILD_PATH), {"--output-dir", outputDir, "project.tsp"},
        QProcessEnvironment::systemEnvironment(), here);
    QVERIFY2(built.exitCode == 0, built.err.constData());
    QCOMPARE(QString::fromLocal8Bit(built.out).trimmed(), QDir::toNativeSeparators(database));
    // The old content has been replaced.
    QVERIFY(readBytes(database).startsWith("Survey1"));

    const Run scriptOnly = runProgram(QStringLiteral(TSBUILD_PATH),
        {"--script-only", "--output-dir", outputDir, "project.tsp"}, QProcessEnvironment::systemEnvironment(), here);
    QCOMPARE(scriptOnly.exitCode, 0);
    // The script is expected in the same folder as the database.
    const QString script = QFileInfo(database).path() + "/Survey1.rcp";
    QCOMPARE(QString::fromLocal8Bit(scriptOnly.out).trimmed(), QDir::toNativeSeparators(script));
    QVERIFY(QFileInfo::exists(script));
#endif
}

void TestTsbuild::defaultOutputFolderIsMyTessaly()
{
    const QString home = m_work.filePath("home");
    QVERIFY(QDir().mkpath(home));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // HOME points into m_work, and XDG_CONFIG_HOME points to a folder with no user-dirs settings.
    environment.insert("HOME", home);
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    // Without XDG_DOCUMENTS_DIR the documents location becomes HOME/Documents, the base of the
    // expected default folder.
    environment.remove("XDG_DOCUMENTS_DIR");
    // No --output-dir is given, so tsbuild must choose its default folder.
    const Run run
        = runProgram(QStringLiteral(TSBUILD_PATH), {"--script-only", caseProject("ten-questions")}, environment);
    QCOMPARE(run.exitCode, 0);
    const QStringList written = QDir(home + "/Documents/My Tessaly").entryList({"*.rcp"}, QDir::Files);
    QCOMPARE(written.size(), 1);
}

// A TMPDIR that names no folder: Qt's temporary path is then empty, and the work folder was made at
// the root of the file system (as root) or not at all. It goes to /tmp instead.
void TestTsbuild::missingTemporaryFolderFallsBackToTmp()
{
    // A separate copy of tsbuild gets its own tools, so this pilrc can record where it ran.
    const QString bin = m_work.filePath("tmpdir-bin");
    QVERIFY(QDir().mkpath(bin));
    const QString program = bin + "/tsbuild";
    QVERIFY(QFile::copy(QStringLiteral(TSBUILD_PATH), program));
    makeExecutable(program);
    const QString workLog = m_work.filePath("work-folder.txt");
    // The script lies in the work folder; the fake compiler notes where.
    writeBytes(bin + "/pilrc",
        "#!/bin/sh\nPATH=/usr/bin:/bin\ndirname \"$5\" > '" + QFile::encodeName(workLog)
            + "'\ncp \"$5\" \"$(basename \"$5\" .rcp).ro\"\n");
    makeExecutable(bin + "/pilrc");
    writeBytes(bin + "/build-prc", "#!/bin/sh\nPATH=/usr/bin:/bin\ncat \"$9\" > \"$6\"\n");
    makeExecutable(bin + "/build-prc");

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // TMPDIR names a folder that does not exist.
    environment.insert("TMPDIR", m_work.filePath("no such folder"));
    const QString output = m_work.filePath("tmpdir-out");
    const Run built = runProgram(program, {"--output-dir", output, caseProject("all-ten-types")}, environment);
    QCOMPARE(built.exitCode, 0);
    const QString workFolder = QString::fromLocal8Bit(readBytes(workLog)).trimmed();
    // The work folder must have been made under /tmp with the tsbuild- prefix.
    QVERIFY2(workFolder.startsWith(QStringLiteral("/tmp/tsbuild-")), qPrintable(workFolder));
    QVERIFY(!QFileInfo::exists(workFolder)); // removed when Create ends
    QVERIFY(QFileInfo::exists(output + "/Survey1.prc"));
}

void TestTsbuild::helpAndVersion()
{
    // --help must mention both options and exit with 0.
    const Run help = tsbuild({"--help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("--script-only") && help.out.contains("--output-dir"));
    const Run version = tsbuild({"--version"});
    QCOMPARE(version.exitCode, 0);
    // The version line starts with the program name.
    QVERIFY(version.out.startsWith("tsbuild "));
    // No arguments at all is a usage error, exit code 1.
    QCOMPARE(tsbuild({}).exitCode, 1);
}

// Each option tsbuild knows is named as misplaced, never as unknown; "P" is the project, "D" a folder.
void TestTsbuild::usageNamesTheRealProblem_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("message");
    // Every row that uses --zoom without --screens expects the same message.
    const QByteArray zoomAlone("tsbuild: --zoom needs --screens; see --help.\n");
    QTest::newRow("--zoom with Create's options")
        << QStringList{"--zoom", "3", "--output-dir", "D", "--no-warnings", "P"} << zoomAlone;
    QTest::newRow("--zoom= alone") << QStringList{"--zoom=2", "P"} << zoomAlone;
    QTest::newRow("--zoom with --script-only") << QStringList{"--script-only", "--zoom", "1", "P"} << zoomAlone;
    QTest::newRow("--screens with Create's options")
        << QStringList{"--screens", "D", "--output-dir", "D", "--no-warnings", "P"}
        << QByteArray("tsbuild: --screens goes with --zoom only, not with --output-dir, --no-warnings; see --help.\n");
    QTest::newRow("--screens with an export")
        << QStringList{"--screens", "D", "--zoom", "2", "--export-csv", "D/list.csv", "P"}
        << QByteArray("tsbuild: --screens goes with --zoom only, not with --export-csv; see --help.\n");
    // An option tsbuild does not know is named as unknown, even when --screens is also present.
    QTest::newRow("an unknown option beside --screens") << QStringList{
        "--screens", "D", "--colour", "P"} << QByteArray("tsbuild: Unknown option 'colour'; see --help.\n");
    QTest::newRow("an unknown option beside --export-pdf") << QStringList{
        "--export-pdf", "D/form.pdf", "--colour", "P"} << QByteArray("tsbuild: Unknown option 'colour'; see --help.\n");
}

void TestTsbuild::usageNamesTheRealProblem()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, message);
    const QString folder = m_work.filePath("usage-out");
    // Placeholders are replaced in place. "P" must match exactly, while any argument starting with
    // "D" gets that first character replaced by the folder, for example "D/list.csv" becomes
    // folder + "/list.csv".
    for (QString& argument : arguments) {
        if (argument == "P")
            argument = caseProject("all-ten-types");
        else if (argument.startsWith("D"))
            argument.replace(0, 1, folder);
    }
    const Run run = tsbuild(arguments);
    // Every usage problem exits with 1.
    QCOMPARE(run.exitCode, 1);
    // Qt's own notes on the display may come first.
    QVERIFY2(run.err.endsWith(message) && run.err.count("tsbuild:") == 1, run.err.constData());
    QVERIFY(run.out.isEmpty());
    // A usage error stops tsbuild before it creates the output folder.
    QVERIFY(!QFileInfo::exists(folder));
}

// A project's texts may hold line breaks and tabs: each entry stays on one line of its own.
void TestTsbuild::reviewLinesEscapeControlCharacters()
{
    QByteArray project = readBytes(caseProject("all-ten-types"));
    // The exact element must exist, or the replace below would change nothing.
    const QByteArray question("<Question><![CDATA[Which colors do you like?]]></Question>");
    QVERIFY(project.contains(question));
    // The second line is too wide for the screen: the warning quotes what the handheld keeps of it.
    project.replace(question,
        "<Question><![CDATA[Which colors\ndo\tyou like best of all the colors the shop sells "
        "in town?]]></Question>");
    const QString path = m_work.filePath("controls.tsp");
    writeBytes(path, project);
    // Warnings alone do not stop the run, so the exit code is 0.
    const Run run = tsbuild({"--script-only", "--output-dir", m_work.filePath("out-controls"), path});
    QCOMPARE(run.exitCode, 0);
    // The final empty piece after the last line feed is skipped in the loop below.
    const QList<QByteArray> lines = run.err.split('\n');
    // The warning quotes the text after the line break, opening with U+201C (E2 80 9C in UTF-8),
    // and writes its tab as a backslash and t.
    QVERIFY2(run.err.contains("\xe2\x80\x9c"
                              "do\\tyou like"),
        run.err.constData());
    // Every non-empty line must start with a known prefix; a raw line break in a quoted text would
    // start a line without one.
    for (const QByteArray& line : lines) {
        if (!line.isEmpty())
            QVERIFY2(line.startsWith("Warning\t\t") || line.startsWith("Step"), line.constData());
    }

    // An error quotes the title of a list question without items.
    project.replace("<Title><![CDATA[State]]></Title>", "<Title><![CDATA[Sta\tte\n]]></Title>");
    // Removing question 3's items again brings back the no-items error, this time quoting the
    // changed title.
    project.replace("<Id><![CDATA[3]]></Id>\r\n<Item>", "<Id><![CDATA[99]]></Id>\r\n<Item>");
    writeBytes(path, project);
    const Run errors = tsbuild({"--script-only", "--output-dir", m_work.filePath("out-controls"), path});
    // Content errors exit with 3 even with --script-only.
    QCOMPARE(errors.exitCode, 3);
    // The tab and the line feed in the title appear as \t and \n inside the quotes, so the error
    // stays on one line.
    QVERIFY2(errors.err.startsWith("Step2\t\tQuestion 3 \"Sta\\tte\\n\" requires a minimum of one item.\n"),
        errors.err.constData());
}

// Runs the tests without a GUI application object. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestTsbuild)
#include "test_tsbuild.moc"
