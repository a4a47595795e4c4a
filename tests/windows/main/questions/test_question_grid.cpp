/*
 * Checks QuestionGrid, which binds a QTableView to a clsDataSource's question recordset. After
 * bind, the view's model mirrors the recordset's rows and six fields, read-only, and the view's
 * current row tracks the recordset cursor in both directions. Tests drive the store through
 * AddNew, moves, bookmarks, Delete and Clear, and drive the view through setCurrentIndex, mouse
 * clicks and keys, then compare cursor and current index with gridFollowsCursor. The grid's
 * rowColChanged signal is checked for when it fires and for its first argument, expected true for
 * the user's moves in the view and false for the program's. applyGridColumns and clearGrid are
 * checked for column widths, the hidden Id column and keeping the same store and model.
 */
#include "DesignerState.h"
#include "main/questions/QuestionGrid.h"
#include "main/questions/QuestionGridModel.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

using namespace tessaly;

namespace {

// Appends through the store's AddNew, whose new record is then filled; RecordCount already
// includes it, so Order is the count and Id is ten times it, giving the third question Id 30.
void appendQuestion(clsDataSource& store, const QString& title)
{
    store.AddNew();
    RecordTable& table = store.Recordset();
    table.setValue(clsDataSource::Order, store.RecordCount());
    table.setValue(clsDataSource::Title, title);
    table.setValue(clsDataSource::Question, title + QStringLiteral("?"));
    table.setValue(clsDataSource::Type, QStringLiteral("Text"));
    table.setValue(clsDataSource::ColumnName, title);
    table.setValue(clsDataSource::Id, store.RecordCount() * 10);
}

// The grid's current row is the table's cursor; a cursor off the rows leaves no current cell.
bool gridFollowsCursor(const QTableView& view, const clsDataSource& store)
{
    // A cursor below zero or at or past RecordCount must leave the view without a current index,
    // while a cursor on a row must make that row both current and selected.
    const int cursor = store.Recordset().cursorRow();
    const QModelIndex current = view.selectionModel()->currentIndex();
    if (cursor < 0 || cursor >= store.RecordCount())
        return !current.isValid();
    return current.isValid() && current.row() == cursor && view.selectionModel()->isRowSelected(cursor, {});
}

// The store is the last member built and the first destroyed, so the grid and view outlive it;
// holding it in a unique_ptr lets a test destroy it while the grid is still bound.
struct BoundGrid {
    DesignerState state;
    QTableView view;
    QuestionGrid grid{view};
    std::unique_ptr<clsDataSource> store = std::make_unique<clsDataSource>(state);

    explicit BoundGrid(int questions)
    {
        // Binding comes before the appends, so every row reaches the view through the bound model
        // rather than being present at bind time.
        grid.bind(*store);
        for (int i = 0; i < questions; ++i)
            appendQuestion(*store, QStringLiteral("Q%1").arg(i + 1));
    }
    // Reads a cell's display value as text, so numbers such as Id compare as strings.
    QString cell(int row, int column) const { return view.model()->index(row, column).data().toString(); }
};

} // namespace

class QuestionGridTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void bindingCreatesTablesAndShowsTheFields()
    {
        DesignerState state;
        clsDataSource store(state);
        QTableView view;
        QuestionGrid grid(view);
        grid.bind(store);
        // Binding a fresh store leaves it with no records but gives the model all six fields in
        // order, Id last, with the field names as headers.
        QCOMPARE(store.RecordCount(), 0);
        QCOMPARE(view.model()->columnCount(), 6);
        QStringList headers;
        for (int column = 0; column < 6; ++column)
            headers << view.model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(headers, (QStringList{"Order", "Title", "Question", "Type", "ColumnName", "Id"}));
    }

    void tableChangesShowAtOnce()
    {
        BoundGrid g(3);
        QCOMPARE(g.view.model()->rowCount(), 3);
        QCOMPARE(g.cell(2, clsDataSource::Title), QStringLiteral("Q3"));
        QCOMPARE(g.cell(2, clsDataSource::Id), QStringLiteral("30"));

        // Row 1 is not the cursor's row (the last append left it on row 2), and the model must
        // still show the write without any refresh call.
        g.store->Recordset().setValueAt(1, clsDataSource::Title, QStringLiteral("Renamed"));
        QCOMPARE(g.cell(1, clsDataSource::Title), QStringLiteral("Renamed"));

        // Deleting the first record shifts the renamed row up to row 0.
        g.store->MoveFirst();
        g.store->Delete();
        QCOMPARE(g.view.model()->rowCount(), 2);
        QCOMPARE(g.cell(0, clsDataSource::Title), QStringLiteral("Renamed"));

        g.store->Clear();
        QCOMPARE(g.view.model()->rowCount(), 0);
    }

    void cellsAreReadOnly()
    {
        BoundGrid g(1);
        for (int column = 0; column < 6; ++column) {
            const QModelIndex cell = g.view.model()->index(0, column);
            // Every cell refuses editing both by its flags and through setData, and the view opens
            // no editor on any trigger.
            QVERIFY(!(cell.flags() & Qt::ItemIsEditable));
            QVERIFY(!g.view.model()->setData(cell, QStringLiteral("x")));
        }
        QCOMPARE(g.view.editTriggers(), QAbstractItemView::NoEditTriggers);
    }

    void gridFollowsEveryCursorMove()
    {
        BoundGrid g(4);
        QVERIFY(gridFollowsCursor(g.view, *g.store)); // the append left the cursor on the last row

        // The moves run in sequence from row 3 of 4: first, next, last, past the end where no cell
        // may be current, a step back, a bookmark jump back to row 0 via the last row, before the
        // first, then an append of a fifth row; each step is checked by name.
        const QList<std::pair<const char*, std::function<void(clsDataSource&)>>> moves{
            {"first", [](clsDataSource& s) { s.MoveFirst(); }},
            {"next", [](clsDataSource& s) { s.Recordset().moveNext(); }},
            {"last", [](clsDataSource& s) { s.MoveLast(); }},
            {"past the end", [](clsDataSource& s) { s.Recordset().moveNext(); }},
            {"previous from the end", [](clsDataSource& s) { s.Recordset().movePrevious(); }},
            {"bookmark",
                [](clsDataSource& s) {
                    s.MoveFirst();
                    const RecordBookmark first = s.Bookmark();
                    s.MoveLast();
                    s.setBookmark(first);
                }},
            {"before the first", [](clsDataSource& s) { s.Recordset().movePrevious(); }},
            {"append", [](clsDataSource& s) { appendQuestion(s, QStringLiteral("Q5")); }},
        };
        for (const auto& [name, move] : moves) {
            move(*g.store);
            QVERIFY2(gridFollowsCursor(g.view, *g.store), name);
        }
    }

    void cursorFollowsTheUser()
    {
        BoundGrid g(4);
        // The view must be shown and exposed, so mouse clicks hit real cell rectangles and key
        // presses reach it.
        g.view.resize(400, 300);
        g.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.view));

        // Making row 1, column 2 current moves the cursor to row 1; the column plays no part in
        // the cursor.
        g.view.setCurrentIndex(g.view.model()->index(1, 2));
        QCOMPARE(g.store->Recordset().cursorRow(), 1);

        const QRect row2 = g.view.visualRect(g.view.model()->index(2, 1));
        QTest::mouseClick(g.view.viewport(), Qt::LeftButton, {}, row2.center());
        QCOMPARE(g.store->Recordset().cursorRow(), 2);

        // Down and Up move the cursor one row each way, ending on row 2, whose Title is Q3.
        QTest::keyClick(&g.view, Qt::Key_Down);
        QCOMPARE(g.store->Recordset().cursorRow(), 3);
        QTest::keyClick(&g.view, Qt::Key_Up);
        QCOMPARE(g.store->Recordset().cursorRow(), 2);
        QCOMPARE(g.store->Recordset().value(clsDataSource::Title).toString(), QStringLiteral("Q3"));
        QVERIFY(gridFollowsCursor(g.view, *g.store));
    }

    void deletingLeavesTheCursorToTheTable()
    {
        // After a delete the cursor rests on the removed record until the next move, and that move
        // reaches the record that followed it; the grid's own reaction must not disturb this.
        BoundGrid g(3);
        g.view.setCurrentIndex(g.view.model()->index(1, 1));
        // Row 1 is current when Q2 is deleted; no rowColChanged may fire, and MoveNext must then
        // land on Q3 rather than skip it.
        QSignalSpy rowChanges(&g.grid, &QuestionGrid::rowColChanged);
        g.store->Delete();
        QCOMPARE(rowChanges.count(), 0);
        g.store->MoveNext();
        QCOMPARE(g.store->Recordset().value(clsDataSource::Title).toString(), QStringLiteral("Q3"));
        QVERIFY(gridFollowsCursor(g.view, *g.store));
    }

    void rowChangesAreReportedForProgramAndUserMoves()
    {
        BoundGrid g(3);
        QSignalSpy rowChanges(&g.grid, &QuestionGrid::rowColChanged);
        g.store->MoveFirst();
        // Only a change reports: a second MoveFirst while already on row 0 does not, but a move
        // through the view to another column of the current row does.
        QCOMPARE(rowChanges.count(), 1);
        g.store->MoveFirst();
        QCOMPARE(rowChanges.count(), 1); // no move, no change
        g.view.setCurrentIndex(g.view.model()->index(2, 0));
        QCOMPARE(rowChanges.count(), 2);
        g.view.setCurrentIndex(g.view.model()->index(2, 3)); // another column of the same row
        QCOMPARE(rowChanges.count(), 3);
        QCOMPARE(g.store->Recordset().cursorRow(), 2);
    }

    // The view's own moves come from the user; the grid following the cursor is the program's.
    void userMovesAreToldFromProgramMoves()
    {
        BoundGrid g(3);
        g.view.resize(400, 300);
        g.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.view));
        QSignalSpy changes(&g.grid, &QuestionGrid::rowColChanged);
        // Reads the first argument of each recorded signal, the user-or-program flag, and clears
        // the spy so each check sees only the signals of the step just taken.
        const auto told = [&changes] {
            QList<bool> values;
            for (const QList<QVariant>& change : std::as_const(changes))
                values << change.at(0).toBool();
            changes.clear();
            return values;
        };

        g.store->MoveFirst();
        QCOMPARE(told(), QList<bool>{false});
        // Left and right clicks on a new row both count as the user's; a left click on another
        // column of the same row still reports, but flagged false.
        QTest::mouseClick(
            g.view.viewport(), Qt::LeftButton, {}, g.view.visualRect(g.view.model()->index(1, 1)).center());
        QCOMPARE(told(), QList<bool>{true});
        QTest::mouseClick(
            g.view.viewport(), Qt::RightButton, {}, g.view.visualRect(g.view.model()->index(2, 1)).center());
        QCOMPARE(told(), QList<bool>{true});
        QTest::mouseClick(
            g.view.viewport(), Qt::LeftButton, {}, g.view.visualRect(g.view.model()->index(2, 3)).center());
        QCOMPARE(told(), QList<bool>{false}); // another column of the same row
        QTest::keyClick(&g.view, Qt::Key_Up);
        QCOMPARE(told(), QList<bool>{true});
        // Store moves and appends report false; after clearGrid the first append must not be taken
        // for a user move, and it leaves the cursor on row 0.
        g.store->MoveLast();
        QCOMPARE(told(), QList<bool>{false});
        appendQuestion(*g.store, QStringLiteral("Q4"));
        QCOMPARE(told(), QList<bool>{false});
        g.grid.clearGrid(*g.store);
        appendQuestion(*g.store, QStringLiteral("New"));
        QVERIFY(!told().contains(true));
        QCOMPARE(g.store->Recordset().cursorRow(), 0);
    }

    void tabLeavesTheGrid()
    {
        QWidget window;
        QTableView view(&window);
        QuestionGrid grid(view);
        QLineEdit after(&window);
        DesignerState state;
        clsDataSource store(state);
        grid.bind(store);
        appendQuestion(store, QStringLiteral("Q1"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        view.setFocus();
        // Tab must move focus out of the view to the next widget instead of stepping across cells,
        // leaving the current column at 0.
        QTest::keyClick(&view, Qt::Key_Tab);
        QCOMPARE(window.focusWidget(), &after);
        QCOMPARE(view.currentIndex().column(), 0);
    }

    void designColumns_data()
    {
        QTest::addColumn<int>("available");
        // Three widths: the grid's width at the window's design size, one roomy enough for the
        // design proportions, and one in between.
        QTest::newRow("the window's grid at its design size") << 475;
        QTest::newRow("room for every column") << 1200;
        QTest::newRow("a little more than the design") << 560;
    }

    // The design's proportions as far as headings and type names allow; the Question column widest.
    void designColumns()
    {
        QFETCH(int, available);
        BoundGrid g(0);
        // Only the five visible columns are summed; Id is hidden and takes no share, and the total
        // may differ from available by at most 5 px.
        applyGridColumns(g.view, available);
        QList<int> widths;
        int total = 0;
        for (int column = 0; column < 5; ++column) {
            widths << g.view.columnWidth(column);
            total += widths.last();
        }
        QVERIFY2(qAbs(total - available) <= 5, qPrintable(QString::number(total)));
        QHeaderView& header = *g.view.horizontalHeader();
        for (int column = 0; column < 5; ++column) {
            // No column may be narrower than its header's size hint, and the Question column,
            // index 2, must be wider than each of the others.
            QVERIFY(widths[column] >= header.sectionSizeHint(column));
            if (column != 2)
                QVERIFY2(widths[2] > widths[column], qPrintable(QString::number(column)));
        }
        // The Type column must be wider than the widest type name from questionTypeNames.
        for (const QString& type : questionTypeNames())
            QVERIFY(widths[3] > g.view.fontMetrics().horizontalAdvance(type));
        QVERIFY(widths[0] < widths[1]);
        // With room for all, exactly the design's proportions: 1 : 3 : 5 : 3 : 3.
        if (available >= 1200) {
            // The weights sum to 7500, so at 1200 px the columns come to 80, 240, 400, 240 and 240
            // px, each allowed 1 px of slack.
            const QList<int> design{500, 1500, 2500, 1500, 1500};
            for (int column = 0; column < 5; ++column)
                QVERIFY(qAbs(widths[column] - available * design[column] / 7500) <= 1);
        }
        QVERIFY(g.view.isColumnHidden(clsDataSource::Id));
        for (int column = 0; column < 5; ++column)
            QVERIFY(!g.view.isColumnHidden(column));
    }

    void clearGridEmptiesTheStoreKeepingTheColumns()
    {
        BoundGrid g(3);
        // The Question column is widened by hand, to check that clearGrid keeps widths set after
        // applyGridColumns.
        applyGridColumns(g.view, 475);
        g.view.setColumnWidth(2, 321); // as the window's layout widens the question column
        const QList<int> widthsBefore{g.view.columnWidth(0)};
        const clsDataSource* old = g.store.get();
        const qint32 nextId = g.store->maxId();

        // clearGrid empties both recordsets of the same store in place and keeps the model, the
        // widths, the hidden Id column and maxId, so an append afterwards shows in the grid and
        // becomes current.
        g.grid.clearGrid(*g.store);

        QCOMPARE(g.store.get(), old); // emptied, never replaced: whoever follows the store keeps following it
        QCOMPARE(g.store->RecordCount(), 0);
        QCOMPARE(g.store->ChildRecordset().recordCount(), 0);
        QCOMPARE(g.store->maxId(), nextId); // no Id is handed out twice
        QCOMPARE(g.view.model()->rowCount(), 0);
        QCOMPARE(g.view.model(), g.grid.model());
        QCOMPARE(g.view.columnWidth(0), widthsBefore[0]);
        QCOMPARE(g.view.columnWidth(2), 321);
        QVERIFY(g.view.isColumnHidden(clsDataSource::Id));

        appendQuestion(*g.store, QStringLiteral("New"));
        QCOMPARE(g.cell(0, clsDataSource::Title), QStringLiteral("New"));
        QVERIFY(gridFollowsCursor(g.view, *g.store));
    }

    void releasingABoundStoreEmptiesTheGrid()
    {
        BoundGrid g(2);
        // Destroying the store while it is bound must leave the view with no rows and no current
        // index rather than keep showing its records.
        g.store.reset();
        QCOMPARE(g.view.model()->rowCount(), 0);
        QVERIFY(!g.view.selectionModel()->currentIndex().isValid());
    }
};

QTEST_MAIN(QuestionGridTest)
#include "test_question_grid.moc"
