// The store's snapshot: a plain value of both tables, the Id counter and the title history, which
// puts the store back exactly (order, values, Ids, items and their order) and which later changes
// of the store never reach.

#include "DesignerState.h"
#include "clsDataSource.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

using namespace tessaly;

namespace {

using Q = clsDataSource::QuestionField;

struct Store {
    DesignerState state;
    clsDataSource store{state};
    Store() { store.GetDataMember(QString()); }

    void addQuestion(const QString& title, const QString& type, const QStringList& items = {})
    {
        const qint32 id = state.MaxId++;
        store.AddNew();
        RecordTable& q = store.Recordset();
        q.setValue(Q::Order, store.RecordCount());
        q.setValue(Q::Title, title);
        q.setValue(Q::Question, title + QStringLiteral("?"));
        q.setValue(Q::Type, type);
        q.setValue(Q::ColumnName, title);
        q.setValue(Q::Id, id);
        for (const QString& item : items) {
            store.AddNewChild();
            store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
            store.ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
    }

    // Every record as text, in table order: what a saved file would show.
    QStringList questions() const
    {
        QStringList rows;
        const RecordTable& q = store.Recordset();
        for (int row = 0; row < q.recordCount(); ++row) {
            QStringList fields;
            for (int field = Q::Order; field <= Q::Id; ++field)
                fields << q.valueAt(row, field).toString();
            rows << fields.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList items() const
    {
        QStringList rows;
        const RecordTable& i = store.ChildRecordset();
        for (int row = 0; row < i.recordCount(); ++row)
            rows << i.valueAt(row, 0).toString() + QLatin1Char('|') + i.valueAt(row, 1).toString();
        return rows;
    }
};

} // namespace

class StoreSnapshotTest : public QObject {
    Q_OBJECT
private slots:
    void restorePutsBackExactlyWhatWasTaken()
    {
        Store s;
        s.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green", "Blue"});
        s.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"));
        s.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), {"Cat", "Dog"});
        // Items of two owners interleaved: their order across owners counts too.
        s.store.AddNewChild();
        s.store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, 1);
        s.store.ChildRecordset().setValue(clsDataSource::ItemText, QStringLiteral("Black"));
        s.state.TitleList = {QStringLiteral("Colour"), QStringLiteral("Age")};
        const QStringList questions = s.questions();
        const QStringList items = s.items();
        const clsDataSource::Snapshot taken = s.store.snapshot();

        // Everything changes: a question goes, another is rewritten, items are replaced, the counter
        // moves on and the titles change.
        s.store.Recordset().moveFirst();
        s.store.Delete();
        s.store.MoveFirst();
        s.store.Recordset().setValue(Q::Title, QStringLiteral("Years"));
        s.store.ChildRecordset().moveLast();
        s.store.ChildRecordset().deleteCurrent();
        s.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"));
        s.state.TitleList = {QString()};
        QVERIFY(!(s.store.snapshot() == taken));

        QVERIFY(s.store.restore(taken, 1));
        QCOMPARE(s.questions(), questions);
        QCOMPARE(s.items(), items);
        QCOMPARE(s.state.MaxId, 4);
        QCOMPARE(s.state.TitleList, QStringList({"Colour", "Age"}));
        QCOMPARE(s.store.Recordset().value(Q::Title).toString(), QStringLiteral("Age"));
        QVERIFY(s.store.snapshot() == taken);
    }

    void laterChangesNeverReachASnapshot()
    {
        Store s;
        s.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red"});
        const clsDataSource::Snapshot taken = s.store.snapshot();
        const QStringList questions = s.questions();

        s.store.MoveFirst();
        s.store.Recordset().setValue(Q::Title, QStringLiteral("Hue"));
        s.store.ChildRecordset().moveFirst();
        s.store.ChildRecordset().setValue(clsDataSource::ItemText, QStringLiteral("Crimson"));

        Store other;
        other.store.restore(taken, 0);
        QCOMPARE(other.questions(), questions);
        QCOMPARE(other.items(), QStringList{"1|Red"});
        // ...nor does restoring it into one store tie it to that store.
        other.store.Recordset().setValue(Q::Title, QStringLiteral("Shade"));
        Store third;
        third.store.restore(taken, 0);
        QCOMPARE(third.questions(), questions);
    }

    void restoreShowsAllItemsAndTellsTheViews()
    {
        Store s;
        s.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green"});
        s.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), {"Cat"});
        const clsDataSource::Snapshot taken = s.store.snapshot();
        s.store.Clear();
        s.store.ChildRecordset().setFilter(QStringLiteral("Id"), 2);

        QSignalSpy resets(&s.store.Recordset(), &RecordTable::reset);
        QSignalSpy moves(&s.store.Recordset(), &RecordTable::cursorMoved);
        s.store.restore(taken, 7); // a row past the end puts the cursor on the last question
        QVERIFY(!s.store.ChildRecordset().isFiltered());
        QCOMPARE(s.store.ChildRecordset().recordCount(), 3);
        QCOMPARE(resets.count(), 1);
        QCOMPARE(moves.last().at(0).toInt(), 1);
        QCOMPARE(s.store.Recordset().value(Q::Title).toString(), QStringLiteral("Pets"));
    }

    void anUnchangedTableIsLeftAlone()
    {
        Store s;
        s.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"));
        s.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"));
        clsDataSource::Snapshot taken = s.store.snapshot();
        taken.TitleList = {QStringLiteral("Age")};
        s.store.MoveFirst();

        QSignalSpy resets(&s.store.Recordset(), &RecordTable::reset);
        QVERIFY(!s.store.restore(taken, 1));
        QCOMPARE(resets.count(), 0);
        QCOMPARE(s.store.Recordset().cursorRow(), 0); // the cursor stays where the user put it
        QCOMPARE(s.state.TitleList, QStringList{"Age"});
    }

    void equalityIsAboutValuesNotBookmarks()
    {
        Store a;
        Store b;
        for (Store* s : {&a, &b}) {
            s->addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"));
            s->addQuestion(QStringLiteral("Name"), QStringLiteral("Text"));
        }
        // The same records reached another way: appended, deleted and appended again.
        b.addQuestion(QStringLiteral("Spare"), QStringLiteral("Text"));
        b.store.Delete();
        b.state.MaxId = a.state.MaxId;
        QVERIFY(a.store.snapshot() == b.store.snapshot());
        b.store.MoveFirst();
        b.store.Recordset().setValue(Q::Question, QStringLiteral("Age? "));
        QVERIFY(!(a.store.snapshot() == b.store.snapshot()));
    }

    // Long tables are kept in blocks shared between snapshots: random deletes, edits and appends in
    // between many snapshots must still give every one of them back exactly.
    void longTablesComeBackExactlyAfterManyChanges()
    {
        Store s;
        RecordTable& items = s.store.ChildRecordset();
        for (int i = 0; i < 1500; ++i) {
            s.store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, i % 37);
            items.setValue(clsDataSource::ItemText, QStringLiteral("item %1").arg(i));
        }
        QRandomGenerator random(12345);
        QList<clsDataSource::Snapshot> snapshots;
        QList<QStringList> contents;
        for (int round = 0; round < 40; ++round) {
            snapshots.append(s.store.snapshot());
            contents.append(s.items());
            const int count = items.recordCount();
            switch (round % 3) {
            case 0: // a run taken out of the middle
                for (int n = random.bounded(1, 90), row = random.bounded(count - 100); n > 0; --n) {
                    items.setCursorRow(row);
                    items.deleteCurrent();
                }
                break;
            case 1: // some texts rewritten
                for (int n = 0; n < 5; ++n)
                    items.setValueAt(
                        random.bounded(count), clsDataSource::ItemText, QStringLiteral("edit %1").arg(round));
                break;
            default: // appended at the end
                for (int n = random.bounded(1, 300); n > 0; --n) {
                    s.store.AddNewChild();
                    items.setValue(clsDataSource::ItemOwnerId, n);
                    items.setValue(clsDataSource::ItemText, QStringLiteral("new %1 %2").arg(round).arg(n));
                }
                break;
            }
        }
        for (int index = int(snapshots.size()) - 1; index >= 0; index -= 3) {
            // Read from the snapshot itself, as the history reads it to find what a step changed.
            QStringList held;
            for (const QList<QVariant>& record : snapshots.at(index).items.records())
                held << record.at(0).toString() + QLatin1Char('|') + record.at(1).toString();
            QCOMPARE(held, contents.at(index));
            s.store.restore(snapshots.at(index), 0);
            QCOMPARE(s.items(), contents.at(index));
            QVERIFY(s.store.snapshot() == snapshots.at(index));
            if (index > 0)
                QVERIFY(!(snapshots.at(index) == snapshots.at(index - 1)));
        }

        // The same values reached by other records (other bookmarks, other blocks) are the same table.
        Store other;
        for (const QString& row : contents.at(7)) {
            other.store.AddNewChild();
            other.store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, row.section(QLatin1Char('|'), 0, 0));
            other.store.ChildRecordset().setValue(clsDataSource::ItemText, row.section(QLatin1Char('|'), 1));
        }
        QVERIFY(other.store.snapshot().items == snapshots.at(7).items);
        QVERIFY(other.store.ChildRecordset().holds(snapshots.at(7).items));
        QVERIFY(!other.store.ChildRecordset().holds(snapshots.at(8).items));
    }

    void bookmarksAreNeverReusedAfterARestore()
    {
        Store s;
        s.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"));
        const clsDataSource::Snapshot empty = [] {
            Store fresh;
            return fresh.store.snapshot();
        }();
        const RecordBookmark age = s.store.Bookmark();
        s.store.restore(empty, 0);
        s.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"));
        QVERIFY(s.store.Bookmark() != age);
    }
};

QTEST_GUILESS_MAIN(StoreSnapshotTest)
#include "test_store_snapshot.moc"
