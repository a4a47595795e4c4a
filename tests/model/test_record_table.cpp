/*
 * Tests RecordTable, a cursor-based table of typed fields with BOF/EOF edges, bookmarks, a filter
 * on one field's value and a forward find, using errorNumberOf to check which DesignerError a call
 * raises. Every test builds a two-field table through itemTable, with Id as Integer and Item as
 * String. append leaves the cursor on the new row, so its setValue calls fill that row.
 * visibleItems reads by row index through valueAt, so it sees only the rows the filter lets
 * through.
 */
#include "DesignerError.h"
#include "ErrorNumber.h"
#include "RecordTable.h"

#include <QSignalSpy>
#include <QTest>

using namespace tessaly;

namespace {

RecordTable itemTable()
{
    return RecordTable({{QStringLiteral("Id"), RecordTable::FieldType::Integer},
        {QStringLiteral("Item"), RecordTable::FieldType::String}});
}

void append(RecordTable& table, int id, const QString& item)
{
    table.addNew();
    table.setValue(QStringLiteral("Id"), id);
    table.setValue(QStringLiteral("Item"), item);
}

QStringList visibleItems(RecordTable& table)
{
    QStringList items;
    for (int row = 0; row < table.recordCount(); ++row)
        items << table.valueAt(row, 1).toString();
    return items;
}

} // namespace

class RecordTableTest : public QObject {
    Q_OBJECT
private slots:
    void cursorEdges()
    {
        RecordTable table = itemTable();
        // An empty table is at both BOF and EOF, and any call that needs a current record raises
        // NoCurrentRecord.
        QVERIFY(table.isEOF() && table.isBOF());
        QCOMPARE(errorNumberOf([&] { table.bookmark(); }), DesignerError::NoCurrentRecord);
        QCOMPARE(errorNumberOf([&] { table.value(0); }), DesignerError::NoCurrentRecord);
        append(table, 1, QStringLiteral("a"));
        append(table, 1, QStringLiteral("b"));
        QCOMPARE(table.recordCount(), 2); // counted at once, no commit
        table.moveFirst();
        // Stepping back from the first row gives BOF without an error, while stepping forward
        // again from EOF raises NoCurrentRecord.
        table.movePrevious();
        QVERIFY(table.isBOF() && !table.isEOF());
        table.moveLast();
        table.moveNext();
        QVERIFY(table.isEOF() && !table.isBOF());
        QCOMPARE(errorNumberOf([&] { table.moveNext(); }), DesignerError::NoCurrentRecord);
    }

    void integerFieldsTakeDecimalText()
    {
        RecordTable table = itemTable();
        table.addNew();
        // Text written to an integer field has its surrounding blanks trimmed, so " 42 " reads as
        // 42; a fraction, a word or 99999999999, which does not fit an int, raises TypeMismatch.
        table.setValue(0, QStringLiteral(" 42 "));
        QCOMPARE(table.value(0).toInt(), 42);
        for (const QString& bad : {QStringLiteral("4.5"), QStringLiteral("x"), QStringLiteral("99999999999")})
            QCOMPARE(errorNumberOf([&] { table.setValue(0, bad); }), DesignerError::TypeMismatch);
        QCOMPARE(errorNumberOf([&] { table.value(QStringLiteral("Nope")); }), DesignerError::UnknownField);
    }

    void deletedRecordStaysCurrentUntilTheNextMove()
    {
        RecordTable table = itemTable();
        for (const char* item : {"a", "b", "c"})
            append(table, 1, QLatin1String(item));
        table.moveFirst();
        table.moveNext(); // b
        // After b is deleted the cursor keeps its place: reading there raises NoCurrentRecord but
        // the table is not at EOF, and the next move lands on c.
        table.deleteCurrent();
        QCOMPARE(errorNumberOf([&] { table.value(1); }), DesignerError::NoCurrentRecord);
        QVERIFY(!table.isEOF());
        table.moveNext();
        QCOMPARE(table.value(1).toString(), QStringLiteral("c"));

        // Deleting c, the last row, and moving on reaches EOF; deleting a, the only row left,
        // empties the table, which is then both BOF and EOF.
        table.deleteCurrent(); // the last one
        table.moveNext();
        QVERIFY(table.isEOF());
        table.moveFirst();
        table.deleteCurrent();
        QVERIFY(table.isEOF() && table.isBOF());
    }

    void filterByOwnerId()
    {
        RecordTable table = itemTable();
        append(table, 1, QStringLiteral("a"));
        append(table, 2, QStringLiteral("b"));
        append(table, 1, QStringLiteral("c"));
        append(table, 12, QStringLiteral("d"));
        // The filter matches the Id exactly, so 12 does not count as 1, and the cursor goes to the
        // first match. A filter that matches nothing leaves an empty view at BOF and EOF, and
        // clearFilter shows all four rows again.
        table.setFilter(QStringLiteral("Id"), 1);
        QCOMPARE(visibleItems(table), (QStringList{QStringLiteral("a"), QStringLiteral("c")}));
        QCOMPARE(table.value(1).toString(), QStringLiteral("a")); // the cursor is on the first match
        table.setFilter(QStringLiteral("Id"), 3);
        QCOMPARE(table.recordCount(), 0);
        QVERIFY(table.isEOF() && table.isBOF());
        table.clearFilter();
        QCOMPARE(table.recordCount(), 4);
    }

    void bookmarksSurviveDeletesAndFilters()
    {
        RecordTable table = itemTable();
        // The Ids alternate 0, 1, 0, 1, 0 for the items "0" to "4".
        for (int i = 0; i < 5; ++i)
            append(table, i % 2, QString::number(i));
        table.moveLast();
        const RecordBookmark four = table.bookmark();
        table.moveFirst();
        // The two deletes remove "0" and "1" from the front; the bookmark taken on "4" still finds
        // it after the rows before it are gone.
        table.deleteCurrent();
        table.moveFirst();
        table.deleteCurrent();
        table.setBookmark(four);
        QCOMPARE(table.value(1).toString(), QStringLiteral("4"));

        table.setFilter(QStringLiteral("Id"), 1); // "4" has Id 0 and is hidden
        // With the filter on Id 1, "4" is hidden, so its bookmark raises BadBookmark; once the
        // record itself is deleted, the bookmark stays bad even with no filter.
        QCOMPARE(errorNumberOf([&] { table.setBookmark(four); }), DesignerError::BadBookmark);
        table.clearFilter();
        table.setBookmark(four);
        table.deleteCurrent();
        QCOMPARE(errorNumberOf([&] { table.setBookmark(four); }), DesignerError::BadBookmark);
    }

    void findIsForwardExactAndQuoteSafe()
    {
        RecordTable table = itemTable();
        // Values holding quotes, one of them shaped like an SQL condition, are matched only as
        // plain text. find starts at the current record, moves forward and compares case by case,
        // so from row 1 the next O'Brien is row 3, and a miss leaves the cursor at EOF.
        const QStringList items{QStringLiteral("O'Brien"), QStringLiteral("x' OR '1'='1"), QStringLiteral("o'brien"),
            QStringLiteral("O'Brien")};
        for (const QString& item : items)
            append(table, 1, item);
        table.moveFirst();
        QVERIFY(table.find(QStringLiteral("Item"), QStringLiteral("O'Brien")));
        QCOMPARE(table.cursorRow(), 0); // the current record counts
        table.moveNext();
        QVERIFY(table.find(QStringLiteral("Item"), QStringLiteral("O'Brien")));
        QCOMPARE(table.cursorRow(), 3);
        table.moveFirst();
        QVERIFY(table.find(QStringLiteral("Item"), QStringLiteral("x' OR '1'='1")));
        QCOMPARE(table.cursorRow(), 1);
        table.moveFirst();
        QVERIFY(!table.find(QStringLiteral("Item"), QStringLiteral("O'BRIEN")));
        QVERIFY(table.isEOF());
    }

    void viewsAreToldOfEveryChange()
    {
        RecordTable table = itemTable();
        QSignalSpy appended(&table, &RecordTable::appended);
        QSignalSpy removed(&table, &RecordTable::removed);
        QSignalSpy changed(&table, &RecordTable::valueChanged);
        QSignalSpy moved(&table, &RecordTable::cursorMoved);
        append(table, 1, QStringLiteral("a"));
        append(table, 1, QStringLiteral("b"));
        QCOMPARE(appended.count(), 2);
        // Each append raises one appended and two valueChanged, one for Id and one for Item, so
        // two appends give 2 and 4; cursorMoved carries the new row index.
        QCOMPARE(changed.count(), 4);
        QCOMPARE(moved.last().first().toInt(), 1);
        table.moveFirst();
        QCOMPARE(moved.last().first().toInt(), 0);
        table.deleteCurrent();
        QCOMPARE(removed.count(), 1);
    }
};

QTEST_GUILESS_MAIN(RecordTableTest)
#include "test_record_table.moc"
