/*
 * Exercises Project as a document over its store of questions and items: reading questions into
 * Question values, the changed signal tagged by Place, the path signal, the dirty flag tied to the
 * undo stack's clean point, and the MaxId reset. The helpers write records straight into the
 * store's two tables through AddNew and AddNewChild. An item belongs to a question only through an
 * ItemOwnerId equal to that question's Id.
 */
#include "Project.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>

using namespace tessaly;

namespace {

// AddNew must come first, so that the setValue calls land on the new row; the question text is the
// title followed by a question mark.
void addQuestion(Project& project, int order, const QString& type, const QString& title, qint32 id)
{
    clsDataSource& store = project.store();
    store.AddNew();
    RecordTable& q = store.Recordset();
    q.setValue(clsDataSource::Order, order);
    q.setValue(clsDataSource::Title, title);
    q.setValue(clsDataSource::Question, title + QStringLiteral("?"));
    q.setValue(clsDataSource::Type, type);
    q.setValue(clsDataSource::ColumnName, title);
    q.setValue(clsDataSource::Id, id);
}

// The item goes into the child table and points at its question only through the owner Id.
void addItem(Project& project, qint32 owner, const QString& text)
{
    clsDataSource& store = project.store();
    store.AddNewChild();
    store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, owner);
    store.ChildRecordset().setValue(clsDataSource::ItemText, text);
}

// Three questions, the middle one a list whose items are interleaved with another list's.
void fill(Project& project)
{
    addQuestion(project, 1, QStringLiteral("Text"), QStringLiteral("Name"), 1);
    addQuestion(project, 2, QStringLiteral("Pulldown List"), QStringLiteral("Colour"), 2);
    addQuestion(project, 3, QStringLiteral("Checkboxes"), QStringLiteral("Extras"), 3);
    addItem(project, 2, QStringLiteral("Red"));
    addItem(project, 3, QStringLiteral("Bag"));
    // Green is added after Bag, so collecting Colour's items must skip the other owner's row
    // between them and still keep Red before Green.
    addItem(project, 2, QStringLiteral("Green"));
}

// A command that does nothing, enough to move the undo stack's index away from its clean point and
// back.
class Change : public QUndoCommand {
public:
    void undo() override {}
    void redo() override {}
};

} // namespace

class TestProjectDocument : public QObject {
    Q_OBJECT
private slots:
    // Reading the questions, one or all, leaves both cursors where they were: a grid bound to the
    // store would otherwise step through every row.
    void readingQuestionsMovesNoCursor()
    {
        Project project;
        fill(project);
        // The cursor is left on the second question, row 1, which the reads below must not move.
        project.store().MoveFirst();
        project.store().MoveNext();
        QSignalSpy questionCursor(&project.store().Recordset(), &RecordTable::cursorMoved);
        QSignalSpy itemCursor(&project.store().ChildRecordset(), &RecordTable::cursorMoved);
        QSignalSpy current(&project, &Project::currentQuestionChanged);

        const QList<Question> all = project.questions();
        const Question middle = project.questionAt(1);

        QCOMPARE(questionCursor.count(), 0);
        QCOMPARE(itemCursor.count(), 0);
        QCOMPARE(current.count(), 0);
        QCOMPARE(project.currentRow(), 1);
        QCOMPARE(all.size(), 3);
        QCOMPARE(all.at(1), middle);
        QCOMPARE(middle.items, (QStringList{"Red", "Green"}));
        QCOMPARE(all.at(2).items, QStringList{"Bag"});
        QCOMPARE(all.at(0).items, QStringList());
        QCOMPARE(middle.type, QStringLiteral("Pulldown List"));
        QCOMPARE(middle.id, 2);
        QCOMPARE(middle.order, 2);
        QCOMPARE(middle.number, 2);
        QCOMPARE(middle.count, 3);
        // Index 3 is past the end of three questions and gives a default Question rather than an
        // error.
        QCOMPARE(project.questionAt(3), Question());
    }

    void storeChangesAreSignalledByPlace()
    {
        Project project;
        QSignalSpy changed(&project, &Project::changed);
        addQuestion(project, 1, QStringLiteral("Text"), QStringLiteral("Name"), 1);
        QVERIFY(!changed.isEmpty());
        // However many changed signals the append and its six field writes raise, every one must
        // name Place::Questions.
        QVERIFY(std::all_of(changed.begin(), changed.end(), [](const QList<QVariant>& signal) {
            return signal.at(0).value<Project::Place>() == Project::Place::Questions;
        }));
        changed.clear();
        addItem(project, 1, QStringLiteral("Red"));
        QVERIFY(!changed.isEmpty());
        // Only the last signal is checked here, so the earlier ones raised while adding the item
        // are not constrained.
        QCOMPARE(changed.last().at(0).value<Project::Place>(), Project::Place::Items);

        changed.clear();
        project.setHeader({QStringLiteral("Survey"), QString(), QString(), QString()});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.at(0).at(0).value<Project::Place>(), Project::Place::Header);
        // Setting an equal header emits nothing, so the count stays at 1.
        project.setHeader(project.header()); // the same header is no change
        QCOMPARE(changed.count(), 1);
    }

    void pathIsSignalledOnlyWhenItChanges()
    {
        Project project;
        QSignalSpy path(&project, &Project::pathChanged);
        project.setPath(QStringLiteral("/tmp/a.tsp"));
        // The second call with the same path emits nothing.
        project.setPath(QStringLiteral("/tmp/a.tsp"));
        QCOMPARE(path.count(), 1);
        QCOMPARE(path.at(0).at(0).toString(), QStringLiteral("/tmp/a.tsp"));
        QCOMPARE(project.path(), QStringLiteral("/tmp/a.tsp"));
    }

    // The dirty flag is the history's distance from its clean point, nothing else.
    void dirtyFollowsTheCleanPoint()
    {
        Project project;
        QVERIFY(!project.projectDirty());
        QSignalSpy clean(&project, &Project::cleanChanged);
        project.undoStack().push(new Change);
        QVERIFY(project.projectDirty());
        project.markClean();
        QVERIFY(!project.projectDirty());
        project.undoStack().undo();
        QVERIFY(project.projectDirty());
        project.undoStack().redo();
        QVERIFY(!project.projectDirty());
        // The flag flips four times: the push makes it dirty, markClean makes it clean, undo makes
        // it dirty and redo returns it to the clean point; each flip is one cleanChanged.
        QCOMPARE(clean.count(), 4);
    }

    // Emptying the item table starts the Id counter again, as it does for the window's store.
    void emptyingTheItemsResetsTheProjectsCounter()
    {
        Project project;
        project.MaxId = 40;
        // The item table is already empty here, yet ClearChild still sets MaxId from 40 back to 1.
        project.store().ClearChild();
        QCOMPARE(project.MaxId, 1);
    }
};

QTEST_GUILESS_MAIN(TestProjectDocument)
#include "test_project_document.moc"
