/*
 * Tests createTessaly, the step that writes a form's script and runs pilrc then build-prc to make
 * the database. CreateWorld gives each test temporary program, tools and output folders, an old
 * database to replace and a two-question project; writeWorkingTools puts small shell scripts named
 * pilrc and build-prc in the tools folder. ScriptedPlatform records the processes started, message
 * boxes shown and files opened, and the tests compare those records with the expected commands and
 * texts. Tests with the real tools run only when TESSALY_TOOLS_DIR is defined; the rest check
 * findTool, creationFailureText and firstLines directly.
 */
#include "BuildPipeline.h"
#include "CreateTessaly.h"
#include "FileErrors.h"
#include "ScriptedPlatform.h"
#include "ProjectFile.h"
#include "TestProject.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

namespace {

void writeTool(const QString& path, const QString& body)
{
    // The scripts set their own PATH so cp, cat and basename are found even when a test has
    // emptied PATH.
    writeBytes(path, ("#!/bin/sh\nPATH=/usr/bin:/bin\n" + body).toUtf8());
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    // The old value is read before the new one is set, and the destructor puts it back; m_name
    // must outlive the object, as string literals do here.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)) { qputenv(name, value); }
    ~ScopedEnv() { qputenv(m_name, m_old); }

private:
    const char* m_name;
    QByteArray m_old;
};

// A program folder, a tools folder and an output folder holding an old database of the form.
struct CreateWorld {
    CreateWorld()
    {
        programFolder = root.filePath("program");
        toolsFolder = root.filePath("tools");
        outputFolder = root.filePath("My Tessaly");
        for (const QString& folder : {programFolder, toolsFolder, outputFolder})
            QDir().mkpath(folder);
        // "Survey1" is TestProject's default form name; "OLD DATABASE" lets tests tell a replaced
        // database from one left alone.
        database = outputFolder + "/Survey1.prc";
        writeBytes(database, "OLD DATABASE");
        project.add({"Name", "Your name?", "Text", "Name", {}});
        project.add({"Pick", "Pick one", "Pulldown List", "Pick", {"a", "b"}});
    }

    CreateRequest request() const
    {
        return CreateRequest{project.header, programFolder, toolsFolder, outputFolder, fixtureGuid};
    }

    // pilrc notes whether the old database still exists, then compiles by copying the script;
    // build-prc copies the compiled resources into the database.
    void writeWorkingTools(const QString& buildPrcBody = "cat \"$9\" > \"$6\"\n")
    {
        // Arguments to pilrc are -ro, -I, folder, --, script, so $5 is the script; the log records
        // whether the old database exists when pilrc runs, and copying the script to "<name>.ro"
        // in the working folder stands for compiling.
        writeTool(toolsFolder + "/pilrc",
            "if [ -e '" + database + "' ]; then echo present; else echo absent; fi > '" + root.filePath("log")
                + "'\ncp \"$5\" \"$(basename \"$5\" .rcp).ro\"\necho pilrc ran\n");
        // build-prc gets -t tsrm --hidden --no-check-resources -- database name Tvlc file, so the
        // default body copies $9 (Survey1.ro) into $6 (the database).
        writeTool(toolsFolder + "/build-prc", buildPrcBody);
    }

    bool intermediatesGone() const
    {
        // True when neither the script nor the compiled file is left in the program folder.
        return !QFileInfo::exists(programFolder + "/Survey1.rcp") && !QFileInfo::exists(programFolder + "/Survey1.ro");
    }

    QTemporaryDir root;
    QString programFolder, toolsFolder, outputFolder, database;
    TestProject project;
};

} // namespace

class TestCreate : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void createsReportsAndOpens();
    void buildWithoutDatabaseShowsToolOutput();
    void missingToolsAreReported();
    void listWithoutItemsStopsBeforeTheBuild();
    void undeletableOldDatabaseStopsTheBuild();
    void refusedAccessShowsItsDescription();
    void realToolsBuildTheExpectedDatabase();
    void realToolsTakeANameStartingWithADash_data();
    void realToolsTakeANameStartingWithADash();
    void toolsBesideTheDesignerComeFirst();
    void failureTexts_data();
    void failureTexts();
    void firstLinesOfOutput();
};

void TestCreate::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestCreate::createsReportsAndOpens()
{
    CreateWorld world;
    world.writeWorkingTools();
    ScriptedPlatform platform;
    CreateResult result;
    QVERIFY(createTessaly(world.request(), *world.project.store, platform.platform(), &result));

    const QString sep = QDir::separator();
    QCOMPARE(platform.processes.size(), 2);
    const ProcessRequest pilrc = platform.processes.at(0);
    QCOMPARE(pilrc.program, world.toolsFolder + "/pilrc");
    // The "--" before the script path keeps a file name beginning with a dash from being read as
    // an option.
    QCOMPARE(pilrc.arguments,
        (QStringList{"-ro", "-I", world.programFolder, "--", world.programFolder + sep + "Survey1.rcp"}));
    QCOMPARE(pilrc.workingFolder, world.programFolder);
    const ProcessRequest buildPrc = platform.processes.at(1);
    QCOMPARE(buildPrc.program, world.toolsFolder + "/build-prc");
    QCOMPARE(buildPrc.arguments,
        (QStringList{"-t", "tsrm", "--hidden", "--no-check-resources", "--",
            world.outputFolder + sep + sep + "Survey1.prc", "Survey1", "Tvlc", "Survey1.ro"}));
    QCOMPARE(buildPrc.workingFolder, world.programFolder);

    // "absent" shows the old database was deleted before pilrc started.
    QCOMPARE(readBytes(world.root.filePath("log")), QByteArray("absent\n"));
    // The database holds the script text, since pilrc copied the script and build-prc copied that
    // into the database.
    QVERIFY(readBytes(world.database).startsWith("hex\"flds\" ID 1000\r\n0x00 0x02\r\n"));
    QVERIFY(world.intermediatesGone());
    QCOMPARE(result.databasePath, world.database);

    QCOMPARE(platform.messages.size(), 1);
    const MessageRequest report = platform.messages.first();
    QCOMPARE(report.icon, MessageIcon::Information);
    QCOMPARE(report.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(report.text,
        world.outputFolder + sep
            + "Survey1.prc has been created. You may now install it onto your Palm handheld "
              "(using the Palm Install Tool) to use with Tessaly Viewer.");
    QVERIFY(QFileInfo::exists(report.text.section(QStringLiteral(" has been created"), 0, 0)));
    // The database is opened first, then the output folder, given with a trailing separator.
    QCOMPARE(platform.opened.size(), 2);
    QCOMPARE(platform.opened.at(0).kind, ScriptedPlatform::OpenCall::File);
    QCOMPARE(platform.opened.at(0).target, world.database);
    QCOMPARE(platform.opened.at(1).kind, ScriptedPlatform::OpenCall::Folder);
    QCOMPARE(platform.opened.at(1).target, world.outputFolder + sep);
}

void TestCreate::buildWithoutDatabaseShowsToolOutput()
{
    CreateWorld world;
    world.writeWorkingTools("echo \"build-prc: can't read raw file '$9'\" >&2\nexit 1\n");
    ScriptedPlatform platform;
    QVERIFY(!createTessaly(world.request(), *world.project.store, platform.platform()));

    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(platform.messages.first().title, QStringLiteral("Tessaly Designer"));
    // Tool output lines are joined with CRLF and followed by the fixed failure line.
    QCOMPARE(platform.messages.first().text,
        QStringLiteral("pilrc ran\r\nbuild-prc: can't read raw file 'Survey1.ro'\r\nError in Tessaly Creation!"));
    QVERIFY(platform.opened.isEmpty());
    // The old database is gone, since it is deleted before the tools run, and no new one was
    // built.
    QVERIFY(!QFileInfo::exists(world.database));
    QVERIFY(world.intermediatesGone());
}

void TestCreate::missingToolsAreReported()
{
    CreateWorld world;
    QTemporaryDir emptyPath;
    // With PATH empty and the tools folder empty, neither tool can be found, so each fails to
    // start.
    const ScopedEnv path("PATH", QFile::encodeName(emptyPath.path()));
    ScriptedPlatform platform;
    QVERIFY(!createTessaly(world.request(), *world.project.store, platform.platform()));

    const QString sep = QDir::separator();
    QCOMPARE(platform.messages.size(), 3);
    const QString pilrcLine = "Error starting task pilrc -ro -I \"" + world.programFolder + "\" \""
        + world.programFolder + sep + "Survey1.rcp\"\r\n";
    const QString buildPrcLine = "Error starting task build-prc -t tsrm --hidden --no-check-resources \""
        + world.outputFolder + sep + sep + "Survey1.prc\" Survey1 Tvlc Survey1.ro\r\n";
    for (int i = 0; i < 2; ++i) {
        const MessageRequest box = platform.messages.at(i);
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QCOMPARE(box.title, QStringLiteral("Error"));
        const QString start = i == 0 ? pilrcLine : buildPrcLine;
        // Each box begins with the command as quoted text and must carry more after it.
        QVERIFY2(box.text.startsWith(start) && box.text.size() > start.size(), qPrintable(box.text));
    }
    QCOMPARE(platform.messages.at(2).icon, MessageIcon::Critical);
    QCOMPARE(platform.messages.at(2).text, QStringLiteral("Error in Tessaly Creation!"));
    QVERIFY(platform.opened.isEmpty());
    QVERIFY(!QFileInfo::exists(world.database));
    QVERIFY(world.intermediatesGone());
}

void TestCreate::listWithoutItemsStopsBeforeTheBuild()
{
    CreateWorld world;
    world.writeWorkingTools();
    // A Checkboxes question with no items stops creation before any process: the script stays
    // written and the old database is kept.
    world.project.add({"Empty", "Nothing to pick", "Checkboxes", "Empty", {}});
    ScriptedPlatform platform;
    QVERIFY(!createTessaly(world.request(), *world.project.store, platform.platform()));

    QVERIFY(platform.processes.isEmpty());
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(platform.messages.first().title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(platform.messages.first().text, QStringLiteral("Error in Tessaly Creation!"));
    QVERIFY(QFileInfo::exists(world.programFolder + "/Survey1.rcp"));
    QCOMPARE(readBytes(world.database), QByteArray("OLD DATABASE"));
}

void TestCreate::undeletableOldDatabaseStopsTheBuild()
{
    CreateWorld world;
    world.writeWorkingTools();
    QVERIFY(QFile::remove(world.database));
    // The database path becomes a non-empty folder, so deleting it fails and no tool runs.
    QVERIFY(QDir().mkpath(world.database + "/inside"));
    ScriptedPlatform platform;
    QVERIFY(!createTessaly(world.request(), *world.project.store, platform.platform()));

    QVERIFY(platform.processes.isEmpty());
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.first().text, QStringLiteral("Error in Tessaly Creation!"));
}

void TestCreate::refusedAccessShowsItsDescription()
{
    CreateWorld world;
    world.writeWorkingTools();
    // Skipped when no folder on this machine refuses the current user.
    world.programFolder = refusingFolder(world.root.path());
    if (world.programFolder.isEmpty())
        QSKIP("no folder here refuses this user");
    ScriptedPlatform platform;
    QVERIFY(!createTessaly(world.request(), *world.project.store, platform.platform()));

    QVERIFY(platform.processes.isEmpty());
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(platform.messages.first().title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(platform.messages.first().text, QStringLiteral("Permission denied\r\nError in Tessaly Creation!"));
}

void TestCreate::realToolsBuildTheExpectedDatabase()
{
#ifndef TESSALY_TOOLS_DIR
    QSKIP("pilrc and build-prc are not part of this build");
#else
    CreateWorld world;
    world.toolsFolder = QStringLiteral(TESSALY_TOOLS_DIR);
    const QString caseFolder = palmFixtures() + "/all-ten-types";
    TestProject project;
    project.state.projectPath = caseFolder + "/project.tsp";
    ScriptedPlatform platform;
    QVERIFY(readProject(project.header, *project.store, project.state, platform));
    CreateRequest request{project.header, world.programFolder, world.toolsFolder, world.outputFolder, fixtureGuid};
    QVERIFY(createTessaly(request, *project.store, platform.platform()));
    QCOMPARE(platform.processes.at(0).program, world.toolsFolder + "/pilrc");

    // Only the creation and modification dates differ from build to build.
    QByteArray built = readBytes(world.database);
    QByteArray expected = readBytes(caseFolder + "/expected.prc");
    // Sizes are compared first so the eight-byte replace at offset 36 covers the same range in
    // both files.
    QCOMPARE(built.size(), expected.size());
    built.replace(36, 8, QByteArray(8, '\0'));
    expected.replace(36, 8, QByteArray(8, '\0'));
    QVERIFY(built == expected);
    QVERIFY(world.intermediatesGone());
#endif
}

void TestCreate::realToolsTakeANameStartingWithADash_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("-Survey") << "-Survey";
    QTest::newRow("--help") << "--help";
    QTest::newRow("-t") << "-t";
    QTest::newRow("--") << "--";
}

// Form names that look like options must reach the tools as names: the database starts with the
// name and a NUL, and bytes 60 to 67 read "tsrmTvlc".
void TestCreate::realToolsTakeANameStartingWithADash()
{
#ifndef TESSALY_TOOLS_DIR
    QSKIP("pilrc and build-prc are not part of this build");
#else
    QFETCH(QString, name);
    CreateWorld world;
    world.toolsFolder = QStringLiteral(TESSALY_TOOLS_DIR);
    world.project.header.formName = name;
    ScriptedPlatform platform;
    QVERIFY(createTessaly(world.request(), *world.project.store, platform.platform()));
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(platform.messages.first().icon, MessageIcon::Information);
    const QByteArray database = readBytes(world.outputFolder + "/" + name + ".prc");
    QCOMPARE(database.left(name.size() + 1), name.toLatin1() + '\0');
    QCOMPARE(database.mid(60, 8), QByteArray("tsrmTvlc"));
    QVERIFY(!QFileInfo::exists(world.programFolder + "/" + name + ".rcp"));
    QVERIFY(!QFileInfo::exists(world.programFolder + "/" + name + ".ro"));
#endif
}

void TestCreate::toolsBesideTheDesignerComeFirst()
{
    QTemporaryDir beside, onPath;
    writeTool(onPath.filePath("pilrc"), "exit 0\n");
    writeTool(onPath.filePath("build-prc"), "exit 0\n");
    writeTool(beside.filePath("pilrc"), "exit 0\n");
    const ScopedEnv path("PATH", QFile::encodeName(onPath.path()));
    // A tool in the given folder wins over PATH; otherwise PATH is searched, also when the folder
    // is empty; an unknown tool comes back as its bare name.
    QCOMPARE(findTool("pilrc", beside.path()), beside.filePath("pilrc"));
    QCOMPARE(findTool("build-prc", beside.path()), onPath.filePath("build-prc"));
    QCOMPARE(findTool("build-prc", QString()), onPath.filePath("build-prc"));
    QCOMPARE(findTool("absent-tool", beside.path()), QStringLiteral("absent-tool"));
}

void TestCreate::failureTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // Refused access and a read-only file system both put the description before the failure line;
    // any other file error and an invalid argument give only the failure line.
    QTest::newRow("refused access")
        << fileError(std::make_error_code(std::errc::permission_denied), "Permission denied").number()
        << "Permission denied\r\nError in Tessaly Creation!";
    QTest::newRow("read-only file system")
        << fileError(std::make_error_code(std::errc::read_only_file_system), "Permission denied").number()
        << "Permission denied\r\nError in Tessaly Creation!";
    QTest::newRow("other file failure")
        << fileError(std::make_error_code(std::errc::no_such_file_or_directory), "Permission denied").number()
        << "Error in Tessaly Creation!";
    QTest::newRow("invalid argument") << InvalidArgumentError << "Error in Tessaly Creation!";
}

void TestCreate::failureTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(creationFailureText(number, "Permission denied"), text);
}

void TestCreate::firstLinesOfOutput()
{
    // LF and CRLF both become CRLF, trailing empty lines are dropped, at most count lines are
    // kept, and empty input gives an empty string.
    QCOMPARE(firstLines("a\nb\r\nc\n\n", 10), QStringLiteral("a\r\nb\r\nc"));
    QCOMPARE(firstLines("1\n2\n3\n4\n", 2), QStringLiteral("1\r\n2"));
    QCOMPARE(firstLines(QString(), 10), QString());
}

QTEST_GUILESS_MAIN(TestCreate)
#include "test_create.moc"
