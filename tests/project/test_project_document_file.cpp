#include "Project.h"
#include "ProjectFile.h"
#include "ProjectWorld.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>

using namespace tessaly;

namespace {

class Change : public QUndoCommand {
public:
    void undo() override {}
    void redo() override {}
};

// The window's way of holding a project, filled with two questions, items and titles.
void fill(ProjectWorld& world)
{
    world.header = {
        QStringLiteral("Survey"), QStringLiteral("1.0"), QStringLiteral("A <test> & more"), QStringLiteral("C:\\Data")};
    world.addQuestion(1, QStringLiteral("Pulldown List"), QStringLiteral("Colour"), QStringLiteral("Colour"),
        QStringLiteral("Which colour?"), 4);
    world.addQuestion(2, QStringLiteral("Text"), QStringLiteral("Name"), QStringLiteral("Name"),
        QStringLiteral("Your name? ]]> \u20ac \u4e00"), 7);
    world.addItem(4, QStringLiteral("Red"));
    world.addItem(4, QStringLiteral("Green"));
    world.state.MaxId = 9;
    world.state.TitleList = QStringList{QStringLiteral("Colour"), QStringLiteral("Name")};
}

} // namespace

class TestProjectDocumentFile : public QObject {
    Q_OBJECT
private slots:
    // A project read from bytes holds every part of the file, and writes the same bytes back.
    void readsWholeProjectsAndWritesThemBack()
    {
        ProjectWorld world;
        fill(world);
        const QByteArray bytes = projectFileBytes(world.header, world.store, world.state);

        const std::unique_ptr<Project> project = readProject(bytes);
        QVERIFY(project);
        QCOMPARE(project->header(), world.header);
        QCOMPARE(project->MaxId, 9);
        QCOMPARE(project->TitleList, world.state.TitleList);
        QCOMPARE(project->path(), QString());
        QVERIFY(!project->projectDirty());
        const QList<Question> questions = project->questions();
        QCOMPARE(questions.size(), 2);
        QCOMPARE(questions.at(0).items, (QStringList{"Red", "Green"}));
        QCOMPARE(questions.at(1).question, QStringLiteral("Your name? ]]> \u20ac \u4e00"));
        QCOMPARE(projectFileBytes(*project), bytes);
        QVERIFY(isProjectBytes(bytes));
    }

    void refusesWhatIsNoProject_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("not XML") << QByteArray("hello");
        QTest::newRow("foreign company") << QByteArray("<root><Company>Other</Company></root>");
        QByteArray noTitles = projectFileBytes(Project());
        noTitles.replace("<TitleList>", "<Other>").replace("</TitleList>", "</Other>");
        QTest::newRow("no title list") << noTitles;
    }

    void refusesWhatIsNoProject()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!readProject(bytes));
        QVERIFY(!isProjectBytes(bytes));
        ScriptedPlatform platform;
        QVERIFY(!readProject(bytes, platform));
        QCOMPARE(platform.messages.size(), 1);
        QCOMPARE(platform.messages.at(0).text, QStringLiteral("This file is not a valid TSP file."));
        QCOMPARE(platform.messages.at(0).icon, MessageIcon::Critical);
    }

    // Reading into a live project keeps what was read before a fault, as the window's reader does.
    void readingIntoAProjectKeepsWhatCameBeforeAFault()
    {
        ProjectWorld world;
        fill(world);
        QByteArray bytes = projectFileBytes(world.header, world.store, world.state);
        bytes.replace("<TitleList>", "<Other>").replace("</TitleList>", "</Other>");
        Project project;
        QVERIFY(!readProjectInto(bytes, project));
        QCOMPARE(project.header(), world.header);
        QCOMPARE(project.store().RecordCount(), 2);
        QCOMPARE(project.MaxId, 9);
    }

    // Saving takes the path as a value: the project then belongs to it and has no unsaved changes.
    void savingSetsThePathAndTheCleanPoint()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        ProjectWorld world;
        fill(world);
        const std::unique_ptr<Project> project = readProject(projectFileBytes(world.header, world.store, world.state));
        QVERIFY(project);
        project->undoStack().push(new Change);
        QVERIFY(project->projectDirty());
        QSignalSpy path(project.get(), &Project::pathChanged);

        const QString file = folder.filePath(QStringLiteral("a.tsp"));
        QString error;
        QVERIFY2(saveProject(*project, file, &error), qPrintable(error));
        QCOMPARE(project->path(), file);
        QCOMPARE(path.count(), 1);
        QVERIFY(!project->projectDirty());

        // The same bytes as the window's own save of the same project.
        const QString other = folder.filePath(QStringLiteral("b.tsp"));
        QVERIFY(saveProject(other, world.header, world.store, world.state, &error));
        QCOMPARE(fileBytes(file), fileBytes(other));
    }

    void aFailedSaveChangesNothing()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        Project project;
        project.setPath(folder.filePath(QStringLiteral("old.tsp")));
        project.undoStack().push(new Change);
        QString error;
        // A folder stands where the file would go.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken.tsp")));
        QVERIFY(!saveProject(project, folder.filePath(QStringLiteral("taken.tsp")), &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(project.path(), folder.filePath(QStringLiteral("old.tsp")));
        QVERIFY(project.projectDirty());
    }

    // Writing the window's store moves no question cursor, so a grid bound to it does not follow.
    void writingMovesNoQuestionCursor()
    {
        ProjectWorld world;
        fill(world);
        world.store.MoveFirst();
        world.store.MoveNext();
        QSignalSpy moved(&world.store.Recordset(), &RecordTable::cursorMoved);
        projectFileBytes(world.header, world.store, world.state);
        QCOMPARE(moved.count(), 0);
        QCOMPARE(world.store.Recordset().cursorRow(), 1);
        // The item table is left at its end, as before.
        QVERIFY(world.store.ChildRecordset().isEOF());
    }

    // A snapshot writes the bytes of the store it was taken from.
    void aSnapshotWritesTheSameBytes()
    {
        ProjectWorld world;
        fill(world);
        QCOMPARE(projectFileBytes(world.header, world.store.snapshot()),
            projectFileBytes(world.header, world.store, world.state));
    }
};

QTEST_GUILESS_MAIN(TestProjectDocumentFile)
#include "test_project_document_file.moc"
