// Questions pulled in from another project: reading the other file apart from the open project,
// appending the chosen questions with new Ids, renamed column names, copied items and the limit.

#include "ProjectFile.h"
#include "ProjectWorld.h"
#include "QuestionImport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace tessaly;

namespace {

using Q = clsDataSource::QuestionField;

QuestionEntry entry(const QString& title, const QString& column, const QString& type = QStringLiteral("Text"),
                    const QStringList& items = {})
{
    QuestionEntry question;
    question.order = 1;
    question.title = title;
    question.question = title + QStringLiteral("?");
    question.type = type;
    question.columnName = column;
    question.id = 99;
    question.items = items;
    return question;
}

// A project holding one question per column name, with Ids 1.. and MaxId after them.
void fill(ProjectWorld& world, const QStringList& columns)
{
    for (const QString& column : columns)
        world.addQuestion(world.store.RecordCount() + 1, QStringLiteral("Text"), column, column, column, world.state.MaxId++);
}

QStringList columnNames(const clsDataSource& store)
{
    QStringList names;
    for (int row = 0; row < store.Recordset().recordCount(); ++row)
        names.append(store.Recordset().valueAt(row, Q::ColumnName).toString());
    return names;
}

QList<QPair<int, QString>> itemRecords(const clsDataSource& store)
{
    QList<QPair<int, QString>> records;
    const RecordTable& items = store.ChildRecordset();
    for (int row = 0; row < items.recordCount(); ++row) {
        records.append({items.valueAt(row, clsDataSource::ItemOwnerId).toInt(),
                        items.valueAt(row, clsDataSource::ItemText).toString()});
    }
    return records;
}

QStringList titles(const QList<QuestionEntry>& questions)
{
    QStringList list;
    for (const QuestionEntry& question : questions)
        list.append(question.title);
    return list;
}

} // namespace

class TestQuestionImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void columnNamesAndLimit_data();
    void columnNamesAndLimit();
    void idsOrderItemsAndCursor();
    void refusedImportChangesNothing();
    void readsAnotherProjectWithoutTouchingTheOpenOne();
    void brokenFileOffersNothing_data();
    void brokenFileOffersNothing();
    void limitMessageSaysWhatIsLeft_data();
    void limitMessageSaysWhatIsLeft();
    void reportNamesTheSkippedQuestions();
};

void TestQuestionImport::columnNamesAndLimit_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("expectedColumns"); // of the whole project afterwards
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<bool>("refused");

    const QString long252(252, u'x');
    const QString long253(253, u'y');
    QStringList full;
    for (int n = 1; n <= 126; ++n)
        full.append(QStringLiteral("Q%1").arg(n));

    QTest::newRow("no collision") << QStringList{"Age"} << QStringList{"Name"} << QStringList{"Age", "Name"}
                                  << QStringList{} << false;
    QTest::newRow("collides once") << QStringList{"Name"} << QStringList{"Name"} << QStringList{"Name", "Name(1)"}
                                   << QStringList{} << false;
    QTest::newRow("collides twice") << QStringList{"Name", "Name(1)"} << QStringList{"Name"}
                                    << QStringList{"Name", "Name(1)", "Name(2)"} << QStringList{} << false;
    QTest::newRow("collides with an earlier imported one")
        << QStringList{} << QStringList{"Name", "Name"} << QStringList{"Name", "Name(1)"} << QStringList{} << false;
    QTest::newRow("renamed one then collides with the next")
        << QStringList{"Name"} << QStringList{"Name", "Name(1)"} << QStringList{"Name", "Name(1)", "Name(1)(1)"}
        << QStringList{} << false;
    QTest::newRow("letter case makes a different name")
        << QStringList{"name"} << QStringList{"Name"} << QStringList{"name", "Name"} << QStringList{} << false;
    QTest::newRow("blanks around a colliding name are dropped")
        << QStringList{" Name "} << QStringList{" Name "} << QStringList{" Name ", "Name(1)"} << QStringList{} << false;
    QTest::newRow("252 characters still get (1)")
        << QStringList{long252} << QStringList{long252} << QStringList{long252, long252 + "(1)"} << QStringList{}
        << false;
    QTest::newRow("253 characters cannot be made unique")
        << QStringList{long253} << QStringList{long253, "Other"} << QStringList{long253, "Other"}
        << QStringList{long253} << false;
    QTest::newRow("253 characters without a collision come in")
        << QStringList{} << QStringList{long253} << QStringList{long253} << QStringList{} << false;
    QTest::newRow("fills the last two places") << full << QStringList{"A", "B"} << (full + QStringList{"A", "B"})
                                               << QStringList{} << false;
    QTest::newRow("one more than the places left refuses all")
        << full << QStringList{"A", "B", "C"} << full << QStringList{} << true;
}

void TestQuestionImport::columnNamesAndLimit()
{
    QFETCH(QStringList, existing);
    QFETCH(QStringList, imported);
    QFETCH(QStringList, expectedColumns);
    QFETCH(QStringList, skipped);
    QFETCH(bool, refused);

    ProjectWorld world;
    fill(world, existing);
    QList<QuestionEntry> chosen;
    for (const QString& column : imported)
        chosen.append(entry(column, column)); // the title names the question in the report

    const ImportOutcome outcome = importQuestions(world.store, world.state, chosen);
    QCOMPARE(outcome.refused, refused);
    QCOMPARE(outcome.roomLeft, 128 - static_cast<int>(existing.size()));
    QCOMPARE(titles(outcome.skipped), skipped);
    QCOMPARE(outcome.imported, refused ? 0 : static_cast<int>(imported.size() - skipped.size()));
    QCOMPARE(columnNames(world.store), expectedColumns);
    QCOMPARE(world.state.MaxId, 1 + static_cast<int>(expectedColumns.size()));
}

void TestQuestionImport::idsOrderItemsAndCursor()
{
    ProjectWorld world;
    fill(world, {"Age", "Town"});
    world.state.MaxId = 40; // Ids are never reused, so the counter may be far ahead of the rows
    world.addItem(1, QStringLiteral("not ours"));
    world.store.MoveFirst();

    const QList<QuestionEntry> chosen{
        entry(QStringLiteral("Colour"), QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green"}),
        entry(QStringLiteral("Remarks"), QStringLiteral("Remarks"), QStringLiteral("Notes"), {"stray item"}),
        entry(QStringLiteral("Extras"), QStringLiteral("Extras"), QStringLiteral("Checkboxes"), {"Bag", "Box", "Card"}),
        entry(QStringLiteral("Empty list"), QStringLiteral("Empty"), QStringLiteral("Pulldown List"), {}),
    };
    const ImportOutcome outcome = importQuestions(world.store, world.state, chosen);
    QCOMPARE(outcome.imported, 4);

    const RecordTable& questions = world.store.Recordset();
    QCOMPARE(questions.recordCount(), 6);
    for (int row = 0; row < 6; ++row)
        QCOMPARE(questions.valueAt(row, Q::Order).toInt(), row + 1);
    QCOMPARE(questions.valueAt(2, Q::Id).toInt(), 40);
    QCOMPARE(questions.valueAt(3, Q::Id).toInt(), 41);
    QCOMPARE(questions.valueAt(4, Q::Id).toInt(), 42);
    QCOMPARE(questions.valueAt(5, Q::Id).toInt(), 43);
    QCOMPARE(world.state.MaxId, 44);
    QCOMPARE(questions.valueAt(3, Q::Title).toString(), QStringLiteral("Remarks"));
    QCOMPARE(questions.valueAt(3, Q::Question).toString(), QStringLiteral("Remarks?"));
    QCOMPARE(questions.valueAt(3, Q::Type).toString(), QStringLiteral("Notes"));

    // Only the two list types bring their items, under the new Id, in their order.
    const QList<QPair<int, QString>> expectedItems{
        {1, "not ours"}, {40, "Red"}, {40, "Green"}, {42, "Bag"}, {42, "Box"}, {42, "Card"}};
    QCOMPARE(itemRecords(world.store), expectedItems);
    QVERIFY(!world.store.ChildRecordset().isFiltered());

    // The first imported question is the current one.
    QCOMPARE(questions.cursorRow(), 2);
}

void TestQuestionImport::refusedImportChangesNothing()
{
    ProjectWorld world;
    QStringList full;
    for (int n = 1; n <= 128; ++n)
        full.append(QStringLiteral("Q%1").arg(n));
    fill(world, full);
    world.store.MoveFirst();
    world.store.MoveNext();

    const ImportOutcome outcome = importQuestions(world.store, world.state, {entry("A", "A")});
    QVERIFY(outcome.refused);
    QCOMPARE(outcome.roomLeft, 0);
    QCOMPARE(world.store.RecordCount(), 128);
    QCOMPARE(world.state.MaxId, 129);
    QCOMPARE(world.store.Recordset().cursorRow(), 1);
    QCOMPARE(questionRoomLeft(world.store), 0);
}

void TestQuestionImport::readsAnotherProjectWithoutTouchingTheOpenOne()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("other.tsp"));
    {
        ProjectWorld other;
        other.addQuestion(1, QStringLiteral("Checkboxes"), QStringLiteral("Extras"), QStringLiteral("Extras"),
                          QStringLiteral("Which extras?"), 7);
        other.addQuestion(2, QStringLiteral("Text"), QStringLiteral("Name"), QStringLiteral("Name"),
                          QStringLiteral("Your name?"), 3);
        other.addItem(7, QStringLiteral("Bag"));
        other.addItem(3, QStringLiteral("left over"));
        other.addItem(7, QStringLiteral("Box"));
        other.state.MaxId = 8;
        QString error;
        QVERIFY2(saveProject(path, other.header, other.store, other.state, &error), qPrintable(error));
    }

    ProjectWorld open;
    fill(open, {"Age"});
    open.state.projectPath = QStringLiteral("/somewhere/open.tsp");
    const std::optional<QList<QuestionEntry>> source = readImportSource(path, open.platform);
    QVERIFY(source.has_value());
    QCOMPARE(source->size(), 2);
    QCOMPARE(source->at(0).order, 1);
    QCOMPARE(source->at(0).title, QStringLiteral("Extras"));
    QCOMPARE(source->at(0).question, QStringLiteral("Which extras?"));
    QCOMPARE(source->at(0).type, QStringLiteral("Checkboxes"));
    QCOMPARE(source->at(0).items, (QStringList{"Bag", "Box"}));
    QCOMPARE(source->at(1).columnName, QStringLiteral("Name"));
    QVERIFY(source->at(1).items.isEmpty()); // a Text question owns no items, whatever the file says

    QVERIFY(open.platform.messages.isEmpty());
    QCOMPARE(open.state.projectPath, QStringLiteral("/somewhere/open.tsp"));
    QCOMPARE(open.state.MaxId, 2);
    QCOMPARE(open.store.RecordCount(), 1);
}

void TestQuestionImport::brokenFileOffersNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<root>\r\n<Company>Corvantis Data Collect</Company>\r\n"
        "<FormName>F</FormName>\r\n<FormVersion/>\r\n<Description/>\r\n<FormPath/>\r\n<MaxId>3</MaxId>\r\n"
        "<rcMain>\r\n<record>\r\n<Order>1</Order>\r\n<Type>Text</Type>\r\n<Title>T</Title>\r\n"
        "<ColumnName>C</ColumnName>\r\n<Question>Q</Question>\r\n<Id>1</Id>\r\n</record>\r\n</rcMain>\r\n"
        "<rcChilds>\r\n</rcChilds>\r\n";
    // The questions come before the fault: a reader that kept them would offer them.
    QTest::newRow("no title list") << head + "</root>\r\n";
    QTest::newRow("not XML") << head;
    QTest::newRow("foreign company") << QByteArray(head).replace("Corvantis", "Acme") + "<TitleList/></root>";
    QTest::newRow("empty file") << QByteArray();
}

void TestQuestionImport::brokenFileOffersNothing()
{
    QFETCH(QByteArray, bytes);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("broken.tsp"));
    QVERIFY(writeBytes(path, bytes));

    ProjectWorld open;
    fill(open, {"Age"});
    QVERIFY(!readImportSource(path, open.platform).has_value());
    QCOMPARE(open.platform.messages.size(), 1);
    QCOMPARE(open.platform.messages.first().text, QStringLiteral("This file is not a valid TSP file."));
    QCOMPARE(open.platform.messages.first().icon, MessageIcon::Critical);
    QCOMPARE(open.store.RecordCount(), 1);
    QCOMPARE(open.state.MaxId, 2);
}

void TestQuestionImport::limitMessageSaysWhatIsLeft_data()
{
    QTest::addColumn<int>("roomLeft");
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("none") << 0 << "No more questions can be added.";
    QTest::newRow("one") << 1 << "Only 1 more question can be added.";
    QTest::newRow("several") << 5 << "Only 5 more questions can be added.";
}

void TestQuestionImport::limitMessageSaysWhatIsLeft()
{
    QFETCH(int, roomLeft);
    QFETCH(QString, lastLine);
    QCOMPARE(questionLimitMessage(roomLeft), QStringLiteral("The maximum number of questions is 128.\n") + lastLine);
}

void TestQuestionImport::reportNamesTheSkippedQuestions()
{
    ImportOutcome outcome;
    outcome.imported = 1;
    QCOMPARE(importReport(outcome), QStringLiteral("1 question was imported."));

    outcome.imported = 2;
    QuestionEntry skipped = entry(QStringLiteral("Long one"), QString(253, u'z'));
    skipped.order = 7;
    outcome.skipped = {skipped};
    const QString report = importReport(outcome);
    QVERIFY(report.startsWith(QStringLiteral("2 questions were imported.\n\n")));
    QVERIFY(report.endsWith(QStringLiteral("\n7. Long one")));
}

QTEST_GUILESS_MAIN(TestQuestionImport)
#include "test_question_import.moc"
