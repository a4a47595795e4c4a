/*
 * Tests clsDataSource, a store that keeps a question table and a child item table and shares a
 * DesignerState that holds the MaxId counter. Nothing works until GetDataMember binds the store,
 * which creates both tables empty. After that, questions are appended with AddNew and edited
 * through Recordset, and items go through AddNewChild and ChildRecordset. The tests cover the 1001
 * error before binding, MoveNext clamping, Clear versus ClearChild and the counter, the two
 * column-name checks, and how Delete treats items and bookmarks.
 */
#include "DesignerError.h"
#include "ErrorNumber.h"
#include "DesignerState.h"
#include "clsDataSource.h"

#include <QTest>
#include <functional>

using namespace tessaly;

namespace {

// Writes a Text question whose title and question text come from its order, so order 2 gives T2
// and Q2; the column and Id are passed separately so tests can repeat them.
void addQuestion(clsDataSource& store, int order, const QString& column, int id)
{
    store.AddNew();
    RecordTable& table = store.Recordset();
    table.setValue(clsDataSource::Order, order);
    table.setValue(clsDataSource::Title, QStringLiteral("T%1").arg(order));
    table.setValue(clsDataSource::Question, QStringLiteral("Q%1").arg(order));
    table.setValue(clsDataSource::Type, QStringLiteral("Text"));
    table.setValue(clsDataSource::ColumnName, column);
    table.setValue(clsDataSource::Id, id);
}

QString currentColumn(clsDataSource& store)
{
    return store.Recordset().value(clsDataSource::ColumnName).toString();
}

} // namespace

class StoreTest : public QObject {
    Q_OBJECT
private slots:
    void unboundStoreRaises1001()
    {
        DesignerState state;
        clsDataSource store(state);
        // Each of these members raises error number 1001 while the store is unbound.
        const QList<std::function<void()>> members{
            [&] { store.RecordCount(); },
            [&] { store.Eof(); },
            [&] { store.Bof(); },
            [&] { store.MoveFirst(); },
            [&] { store.MoveNext(); },
            [&] { store.AddNew(); },
            [&] { store.AddNewChild(); },
            [&] { store.Delete(); },
            [&] { store.ChildRecordset(); },
        };
        for (const auto& member : members)
            QCOMPARE(errorNumberOf(member), 1001);
        // Recordset is checked by the description of the error it raises rather than by its
        // number.
        try {
            store.Recordset();
            QFAIL("no error");
        } catch (const DesignerError& error) {
            QCOMPARE(error.description(), QStringLiteral("Recordset isn't available yet"));
        }
    }

    void bindingCreatesEmptyTablesAndAnswersTheQuestionTable()
    {
        DesignerState state;
        clsDataSource store(state);
        // The data member name does not pick a table: "Items" returns the question table, and a
        // later empty name returns that same table.
        RecordTable& bound = store.GetDataMember(QStringLiteral("Items"));
        QCOMPARE(&bound, &store.Recordset());
        QVERIFY(&bound != &store.ChildRecordset());
        // Six fields, matching the six that addQuestion writes, from Order through Id.
        QCOMPARE(bound.fields().size(), 6);
        QCOMPARE(store.RecordCount(), 0);
        QVERIFY(store.Eof());
        QVERIFY(store.Bof());
        QCOMPARE(&store.GetDataMember(QString()), &bound); // a second binding keeps the tables
    }

    void moveNextIsClampedToTheLastQuestion()
    {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        for (int i = 1; i <= 3; ++i)
            addQuestion(store, i, QStringLiteral("C%1").arg(i), i);
        store.MoveFirst();
        store.MoveNext();
        store.MoveNext();
        QCOMPARE(currentColumn(store), QStringLiteral("C3"));
        // At the last question MoveNext stays on C3 and never reaches EOF, unlike a RecordTable
        // moving past its last row.
        store.MoveNext();
        QVERIFY(!store.Eof());
        QCOMPARE(currentColumn(store), QStringLiteral("C3"));
    }

    void clearAndClearChild()
    {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        state.MaxId = 9;
        // ClearChild resets MaxId to 1 even with no items present; Clear below empties only the
        // questions, leaves the four items and does not touch MaxId.
        store.ClearChild(); // empty item table: the counter is reset all the same
        QCOMPARE(state.MaxId, 1);

        for (int i = 1; i <= 5; ++i)
            addQuestion(store, i, QStringLiteral("C%1").arg(i), i);
        for (int i = 0; i < 4; ++i) {
            store.AddNewChild();
            store.ChildRecordset().setValue(QStringLiteral("Id"), 2);
            store.ChildRecordset().setValue(QStringLiteral("Item"), QStringLiteral("I%1").arg(i));
        }
        state.MaxId = 6;
        store.Clear();
        QCOMPARE(store.RecordCount(), 0);
        QCOMPARE(state.MaxId, 6); // Clear never touches the counter
        QCOMPARE(store.ChildRecordset().recordCount(), 4);
        store.ClearChild();
        QCOMPARE(store.ChildRecordset().recordCount(), 0);
        QCOMPARE(state.MaxId, 1);
    }

    void columnNameExistIsExactAndKeepsTheCursor()
    {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        // On an empty table ColumnNameExist returns false rather than raising.
        QVERIFY(!store.ColumnNameExist(QStringLiteral("Age"))); // empty table, no error
        addQuestion(store, 1, QStringLiteral("Age"), 1);
        addQuestion(store, 2, QStringLiteral("Name"), 2);
        addQuestion(store, 3, QStringLiteral("it's \"quoted\""), 3);
        store.MoveFirst();
        store.MoveNext(); // on Name

        // Matching is exact: case and a trailing blank count, quotes in a name are compared as
        // plain text, and a null name never matches; after each check the cursor must still be on
        // Name.
        const QList<std::pair<QString, bool>> cases{
            {QStringLiteral("Age"), true},
            {QStringLiteral("age"), false},
            {QStringLiteral("Age "), false},
            {QStringLiteral("Name"), true},
            {QStringLiteral("it's \"quoted\""), true},
            {QStringLiteral("it's"), false},
            {QString(), false},
        };
        for (const auto& [name, expected] : cases) {
            QCOMPARE(store.ColumnNameExist(name), expected);
            QCOMPARE(currentColumn(store), QStringLiteral("Name"));
        }
    }

    void columnNameExist2IgnoresTheCurrentQuestion()
    {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        addQuestion(store, 1, QStringLiteral("Age"), 1);
        addQuestion(store, 2, QStringLiteral("Name"), 2);
        store.MoveFirst();
        // ColumnNameExist2 leaves out the current question: standing on Age it does not count Age
        // itself but does find Name; once a second Age exists it answers true, and the cursor is
        // still on Id 1.
        QVERIFY(!store.ColumnNameExist2(QStringLiteral("Age")));
        QVERIFY(store.ColumnNameExist2(QStringLiteral("Name")));
        QCOMPARE(currentColumn(store), QStringLiteral("Age"));

        addQuestion(store, 3, QStringLiteral("Age"), 3);
        store.MoveFirst();
        QVERIFY(store.ColumnNameExist2(QStringLiteral("Age")));
        QCOMPARE(store.Recordset().value(clsDataSource::Id).toInt(), 1);
    }

    void deleteLeavesItemsAndBookmarksSurvive()
    {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        for (int i = 1; i <= 4; ++i)
            addQuestion(store, i, QStringLiteral("C%1").arg(i), i);
        store.AddNewChild();
        store.ChildRecordset().setValue(QStringLiteral("Id"), 2);
        store.ChildRecordset().setValue(QStringLiteral("Item"), QStringLiteral("kept"));

        store.MoveLast();
        const RecordBookmark last = store.Bookmark();
        store.MoveFirst();
        store.MoveNext(); // C2
        // Deleting C2 leaves its item, whose owner Id is 2, in the item table, and the bookmark
        // for C4 still works after an earlier row has been removed.
        store.Delete();
        QCOMPARE(store.RecordCount(), 3);
        QCOMPARE(store.ChildRecordset().recordCount(), 1);
        store.setBookmark(last);
        QCOMPARE(currentColumn(store), QStringLiteral("C4"));
    }
};

QTEST_GUILESS_MAIN(StoreTest)
#include "test_store.moc"
