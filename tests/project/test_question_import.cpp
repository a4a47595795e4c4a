// Questions pulled in from another project: reading the other file apart from the open project,
// appending the chosen questions with new Ids, renamed column names, copied items and the limit.

#include "ProjectFile.h"
#include "ProjectWorld.h"
#include "QuestionImport.h"
#include "Blanks.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

namespace {

using Q = clsDataSource::QuestionField;

// The Id 99 and the order 1 are placeholders that the import is expected to replace. The question
// text is the title with "?" appended.
Question entry(const QString& title, const QString& column, const QString& type = QStringLiteral("Text"),
    const QStringList& items = {})
{
    Question question;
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
    // Order follows the current record count, and each Id is taken from MaxId before it is raised.
    // For example, fill(world, {"Age", "Town"}) gives Ids 1 and 2 and leaves MaxId at 3. The
    // title, column name and question are all the column name.
    for (const QString& column : columns)
        world.addQuestion(
            world.store.RecordCount() + 1, QStringLiteral("Text"), column, column, column, world.state.MaxId++);
}

// valueAt reads by row index without moving the cursor, so tests that check the cursor are not
// disturbed.
QStringList columnNames(const clsDataSource& store)
{
    QStringList names;
    for (int row = 0; row < store.Recordset().recordCount(); ++row)
        names.append(store.Recordset().valueAt(row, Q::ColumnName).toString());
    return names;
}

// Each pair is the owner's Id and the item text, in the child table's row order.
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

QStringList skippedColumns(const QList<SkippedQuestion>& skipped)
{
    QStringList list;
    for (const SkippedQuestion& question : skipped)
        list.append(question.question.columnName);
    return list;
}

} // namespace

class TestQuestionImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Each slot is defined below, outside the class.
    void columnNamesAndLimit_data();
    void columnNamesAndLimit();
    void idsOrderItemsAndCursor();
    void refusedImportChangesNothing();
    void readsAnotherProjectWithoutTouchingTheOpenOne();
    void brokenFileOffersNothing_data();
    void brokenFileOffersNothing();
    void limitMessageSaysWhatIsLeft_data();
    void limitMessageSaysWhatIsLeft();
    void rulesOfTheEditors_data();
    void rulesOfTheEditors();
    void storesTextsAsTheEditorsWould();
    void reportNamesTheSkippedAndRenamedQuestions();
};

void TestQuestionImport::columnNamesAndLimit_data()
{
    QTest::addColumn<QStringList>("existing");
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QStringList>("expectedColumns"); // of the whole project afterwards
    QTest::addColumn<QStringList>("skipped");
    QTest::addColumn<bool>("refused");

    // The limit for a column name is 255 characters. 252 + "(1)" is 255 and fits, while 253 +
    // "(1)" would be 256.
    const QString long252(252, u'x');
    const QString long253(253, u'y');
    QStringList full;
    // 126 existing questions leave 2 of the 128 places.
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
    // The imported "Name(1)" collides with the name just given to the first import, so "(1)" is
    // appended to the whole name: "Name(1)(1)". The counter inside is not raised.
    QTest::newRow("renamed one then collides with the next")
        << QStringList{"Name"} << QStringList{"Name", "Name(1)"} << QStringList{"Name", "Name(1)", "Name(1)(1)"}
        << QStringList{} << false;
    // Names are compared with letter case, so "name" and "Name" do not collide.
    QTest::newRow("letter case makes a different name")
        << QStringList{"name"} << QStringList{"Name"} << QStringList{"name", "Name"} << QStringList{} << false;
    // The existing name keeps its blanks, while the imported one is trimmed and then renamed,
    // because the names are compared trimmed.
    QTest::newRow("blanks around a colliding name are dropped")
        << QStringList{" Name "} << QStringList{" Name "} << QStringList{" Name ", "Name(1)"} << QStringList{} << false;
    // The writer drops blanks at the ends, so these would be the same name after a save.
    QTest::newRow("a trailing blank in the project")
        << QStringList{"Store "} << QStringList{"Store"} << QStringList{"Store ", "Store(1)"} << QStringList{} << false;
    QTest::newRow("a trailing blank in the import")
        << QStringList{"Store"} << QStringList{"Store "} << QStringList{"Store", "Store(1)"} << QStringList{} << false;
    QTest::newRow("blanks on both imported ones") << QStringList{} << QStringList{" Store", "Store  "}
                                                  << QStringList{"Store", "Store(1)"} << QStringList{} << false;
    QTest::newRow("252 characters still get (1)") << QStringList{long252} << QStringList{long252}
                                                  << QStringList{long252, long252 + "(1)"} << QStringList{} << false;
    // A question whose name cannot be made unique is skipped alone. The others still come in, and
    // the import is not refused.
    QTest::newRow("253 characters cannot be made unique")
        << QStringList{long253} << QStringList{long253, "Other"} << QStringList{long253, "Other"}
        << QStringList{long253} << false;
    QTest::newRow("253 characters without a collision come in")
        << QStringList{} << QStringList{long253} << QStringList{long253} << QStringList{} << false;
    QTest::newRow("fills the last two places")
        << full << QStringList{"A", "B"} << (full + QStringList{"A", "B"}) << QStringList{} << false;
    // The limit is all or nothing: three questions for two places refuse the whole import.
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
    QList<Question> chosen;
    for (const QString& column : imported)
        chosen.append(entry(QStringLiteral("Q%1").arg(chosen.size() + 1), column));

    const ImportOutcome outcome = importQuestions(world.store, chosen);
    QCOMPARE(outcome.refused, refused);
    // roomLeft counts the places before the import: 128 minus the existing questions.
    QCOMPARE(outcome.roomLeft, 128 - static_cast<int>(existing.size()));
    QCOMPARE(skippedColumns(outcome.skipped), skipped);
    for (const SkippedQuestion& question : outcome.skipped)
        QCOMPARE(question.reason, QStringLiteral("its column name cannot be made unique within 255 characters"));
    QCOMPARE(outcome.imported, refused ? 0 : static_cast<int>(imported.size() - skipped.size()));
    QCOMPARE(columnNames(world.store), expectedColumns);
    // Each question, from the fill or from the import, takes one Id, so MaxId ends at 1 + the
    // final question count.
    QCOMPARE(world.state.MaxId, 1 + static_cast<int>(expectedColumns.size()));
}

void TestQuestionImport::idsOrderItemsAndCursor()
{
    ProjectWorld world;
    fill(world, {"Age", "Town"});
    world.state.MaxId = 40; // Ids are never reused, so the counter may be far ahead of the rows
    world.addItem(1, QStringLiteral("not ours"));
    // The cursor is put on the first question so that the test can show that the import moves it.
    world.store.MoveFirst();

    const QList<Question> chosen{
        entry(QStringLiteral("Colour"), QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green"}),
        entry(QStringLiteral("Remarks"), QStringLiteral("Remarks"), QStringLiteral("Notes"), {"stray item"}),
        entry(QStringLiteral("Extras"), QStringLiteral("Extras"), QStringLiteral("Checkboxes"), {"Bag", "Box", "Card"}),
    };
    const ImportOutcome outcome = importQuestions(world.store, chosen);
    QCOMPARE(outcome.imported, 3);

    const RecordTable& questions = world.store.Recordset();
    QCOMPARE(questions.recordCount(), 5);
    for (int row = 0; row < 5; ++row)
        QCOMPARE(questions.valueAt(row, Q::Order).toInt(), row + 1);
    // New Ids continue from MaxId (40), not from the row count, while Order continues from the
    // rows (3, 4, 5) whatever order the entries carried.
    QCOMPARE(questions.valueAt(2, Q::Id).toInt(), 40);
    QCOMPARE(questions.valueAt(3, Q::Id).toInt(), 41);
    QCOMPARE(questions.valueAt(4, Q::Id).toInt(), 42);
    QCOMPARE(world.state.MaxId, 43);
    QCOMPARE(questions.valueAt(3, Q::Title).toString(), QStringLiteral("Remarks"));
    QCOMPARE(questions.valueAt(3, Q::Question).toString(), QStringLiteral("Remarks?"));
    // The Notes question keeps its texts, but its "stray item" is not copied, as the expected
    // items below show.
    QCOMPARE(questions.valueAt(3, Q::Type).toString(), QStringLiteral("Notes"));

    // Only the two list types bring their items, under the new Id, in their order.
    const QList<QPair<int, QString>> expectedItems{
        {1, "not ours"}, {40, "Red"}, {40, "Green"}, {42, "Bag"}, {42, "Box"}, {42, "Card"}};
    QCOMPARE(itemRecords(world.store), expectedItems);
    // The child table is left unfiltered, so every item stays visible after the import.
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
    // The cursor is left on the second question so that a refused import can be seen to keep it
    // there.
    world.store.MoveNext();

    const ImportOutcome outcome = importQuestions(world.store, {entry("A", "A")});
    QVERIFY(outcome.refused);
    QCOMPARE(outcome.roomLeft, 0);
    QCOMPARE(world.store.RecordCount(), 128);
    QCOMPARE(world.state.MaxId, 129);
    QCOMPARE(world.store.Recordset().cursorRow(), 1);
    // The room left is 0 after the refusal, so the count of questions did not change.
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
        other.addQuestion(
            2, QStringLiteral("Text"), QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("Your name?"), 3);
        other.addItem(7, QStringLiteral("Bag"));
        // The item "left over" is owned by a Text question and sits between the Checkboxes items
        // in the file.
        other.addItem(3, QStringLiteral("left over"));
        other.addItem(7, QStringLiteral("Box"));
        other.state.MaxId = 8;
        QString error;
        QVERIFY2(saveProject(path, other.header, other.store, other.state, &error), qPrintable(error));
    }

    ProjectWorld open;
    fill(open, {"Age"});
    open.state.projectPath = QStringLiteral("/somewhere/open.tsp");
    const std::optional<QList<Question>> source = readImportSource(path, open.platform);
    QVERIFY(source.has_value());
    QCOMPARE(source->size(), 2);
    QCOMPARE(source->at(0).order, 1);
    QCOMPARE(source->at(0).title, QStringLiteral("Extras"));
    QCOMPARE(source->at(0).question, QStringLiteral("Which extras?"));
    QCOMPARE(source->at(0).type, QStringLiteral("Checkboxes"));
    // Items keep their order in the file and are gathered by owner Id.
    QCOMPARE(source->at(0).items, (QStringList{"Bag", "Box"}));
    QCOMPARE(source->at(1).columnName, QStringLiteral("Name"));
    QVERIFY(source->at(1).items.isEmpty()); // a Text question owns no items, whatever the file says

    QVERIFY(open.platform.messages.isEmpty());
    QCOMPARE(open.state.projectPath, QStringLiteral("/somewhere/open.tsp"));
    // Reading the other file leaves the open project as it was: same path, MaxId and question
    // count.
    QCOMPARE(open.state.MaxId, 2);
    QCOMPARE(open.store.RecordCount(), 1);
}

void TestQuestionImport::brokenFileOffersNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head
        = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<root>\r\n<Company>Corvantis Data Collect</Company>\r\n"
          "<FormName>F</FormName>\r\n<FormVersion/>\r\n<Description/>\r\n<FormPath/>\r\n<MaxId>3</MaxId>\r\n"
          "<rcMain>\r\n<record>\r\n<Order>1</Order>\r\n<Type>Text</Type>\r\n<Title>T</Title>\r\n"
          "<ColumnName>C</ColumnName>\r\n<Question>Q</Question>\r\n<Id>1</Id>\r\n</record>\r\n</rcMain>\r\n"
          "<rcChilds>\r\n</rcChilds>\r\n";
    // The questions come before the fault: a reader that kept them would offer them.
    QTest::newRow("no title list") << head + "</root>\r\n";
    // The head alone stops inside open elements, so it is not well-formed XML.
    QTest::newRow("not XML") << head;
    // Only the company line differs from a valid file.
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
    // Exactly one critical message is shown, and the open project keeps its one question and its
    // MaxId.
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
    // The first line is fixed. The second depends on the count: 0 says no more can be added, 1
    // uses the singular, and anything more the plural.
    QCOMPARE(questionLimitMessage(roomLeft), QStringLiteral("The maximum number of questions is 128.\n") + lastLine);
}

void TestQuestionImport::rulesOfTheEditors_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("reason"); // empty: imported

    // Each row starts from a valid Pulldown List question with two items and applies one change.
    auto with = [](auto change) {
        Question question = entry(
            QStringLiteral("Colour"), QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Blue"});
        change(question);
        return question;
    };
    QStringList items255;
    // Building 256 items and removing the last gives both list sizes from one loop.
    for (int n = 1; n <= 256; ++n)
        items255.append(QString::number(n));
    const QStringList items256 = items255;
    items255.removeLast();

    QTest::newRow("a good list question") << with([](Question&) {}) << QString();
    QTest::newRow("unknown type") << with([](Question& q) { q.type = "Foo"; })
                                  << "its type \"Foo\" is not one of the answer types";
    // Type names are compared with letter case, so "text" is refused.
    QTest::newRow("type in other case") << with([](Question& q) { q.type = "text"; })
                                        << "its type \"text\" is not one of the answer types";
    QTest::newRow("title of 20") << with([](Question& q) { q.title = QString(20, u't'); }) << QString();
    // The length is counted after trimming: 2 + 20 + 1 characters pass as a title of 20.
    QTest::newRow("title of 20 and blanks")
        << with([](Question& q) { q.title = "  " + QString(20, u't') + " "; }) << QString();
    QTest::newRow("title of 60") << with([](Question& q) { q.title = QString(60, u't'); })
                                 << "its title is longer than 20 characters";
    QTest::newRow("quote in title") << with([](Question& q) { q.title = "Col\"our"; })
                                    << "its title holds a double quote";
    QTest::newRow("no question text") << with([](Question& q) { q.question = "   "; }) << "it has no question text";
    QTest::newRow("line break in question")
        << with([](Question& q) { q.question = "Which\ncolour?"; }) << "its question holds a line break";
    // 255 characters are still allowed; the limit is inclusive.
    QTest::newRow("question of 255") << with([](Question& q) { q.question = QString(255, u'q'); }) << QString();
    QTest::newRow("question of 360") << with([](Question& q) { q.question = QString(360, u'q'); })
                                     << "its question is longer than 255 characters";
    QTest::newRow("no column name") << with([](Question& q) { q.columnName = " "; }) << "it has no column name";
    QTest::newRow("column name of 256") << with([](Question& q) { q.columnName = QString(256, u'c'); })
                                        << "its column name is longer than 255 characters";
    QTest::newRow("quote in column name")
        << with([](Question& q) { q.columnName = "Col\"our"; }) << "its column name holds a double quote";
    QTest::newRow("list without items") << with([](Question& q) { q.items.clear(); }) << "it has no items";
    QTest::newRow("255 list items") << with([&](Question& q) { q.items = items255; }) << QString();
    QTest::newRow("256 list items") << with([&](Question& q) { q.items = items256; }) << "it has more than 255 items";
    // Checkboxes allow only 32 items, while the list types allow 255.
    QTest::newRow("32 check boxes") << with([&](Question& q) {
        q.type = "Checkboxes";
        q.items = items255.mid(0, 32);
    }) << QString();
    QTest::newRow("33 check boxes") << with([&](Question& q) {
        q.type = "Checkboxes";
        q.items = items255.mid(0, 33);
    }) << "it has more than 32 items";
    QTest::newRow("item of 33") << with([](Question& q) { q.items.append(QString(33, u'i')); })
                                << "one of its items is longer than 32 characters";
    QTest::newRow("blank item") << with([](Question& q) { q.items.append("  "); }) << "one of its items is blank";
    QTest::newRow("quote in item") << with([](Question& q) { q.items.append("\"Red\""); })
                                   << "one of its items holds a double quote";
    QTest::newRow("line break in item") << with([](Question& q) { q.items.append("Dark\rred"); })
                                        << "one of its items holds a line break";
    // " Red" is the same as "Red" after trimming, so it counts as a second copy.
    QTest::newRow("item twice") << with([](Question& q) { q.items.append(" Red"); })
                                << "one of its items is there twice";
    // The items of a Text question are not checked, since they are not imported.
    QTest::newRow("items of a text question do not count") << with([](Question& q) {
        q.type = "Text";
        q.items = {QString(40, u'i'), "\""};
    }) << QString();
}

// The rules of the wizard and the properties dialog hold for imported questions too.
void TestQuestionImport::rulesOfTheEditors()
{
    QFETCH(Question, question);
    QFETCH(QString, reason);

    ProjectWorld world;
    fill(world, {"Age"});
    Question good = entry(QStringLiteral("Town"), QStringLiteral("Town"));
    good.order = 2;
    // The good question comes after the bad one, to show that a skip does not stop the rest of the
    // import.
    const ImportOutcome outcome = importQuestions(world.store, {question, good});
    QCOMPARE(outcome.imported, reason.isEmpty() ? 2 : 1);
    if (reason.isEmpty()) {
        QVERIFY(outcome.skipped.isEmpty());
        // The stored column name is the trimmed one.
        QCOMPARE(columnNames(world.store), (QStringList{"Age", trimBlanks(question.columnName), "Town"}));
    } else {
        QCOMPARE(outcome.skipped.size(), 1);
        QCOMPARE(outcome.skipped.first().reason, reason);
        QCOMPARE(outcome.skipped.first().question.title, question.title);
        QCOMPARE(columnNames(world.store), (QStringList{"Age", "Town"}));
        // "Age" took Id 1 and "Town" took Id 2, so MaxId is 3 only if the skipped question took no
        // Id.
        QCOMPARE(world.state.MaxId, 3); // a skipped question takes no Id
        QCOMPARE(itemRecords(world.store), (QList<QPair<int, QString>>{}));
    }
}

void TestQuestionImport::storesTextsAsTheEditorsWould()
{
    ProjectWorld world;
    Question question = entry(
        QStringLiteral("  Colour "), QStringLiteral(" Colour  "), QStringLiteral("Checkboxes"), {" Red", "Blue  "});
    question.question = QStringLiteral("  Which colour? ");
    // The world starts empty, so the one import takes Id 1, which owns both items.
    QCOMPARE(importQuestions(world.store, {question}).imported, 1);
    const RecordTable& questions = world.store.Recordset();
    QCOMPARE(questions.valueAt(0, Q::Title).toString(), QStringLiteral("Colour"));
    QCOMPARE(questions.valueAt(0, Q::Question).toString(), QStringLiteral("Which colour?"));
    QCOMPARE(questions.valueAt(0, Q::ColumnName).toString(), QStringLiteral("Colour"));
    // Every text is stored trimmed: title, question, column name and each item.
    QCOMPARE(itemRecords(world.store), (QList<QPair<int, QString>>{{1, "Red"}, {1, "Blue"}}));
}

void TestQuestionImport::reportNamesTheSkippedAndRenamedQuestions()
{
    ImportOutcome outcome;
    outcome.imported = 1;
    // An outcome with only an import count gives a single sentence in the singular.
    QCOMPARE(importReport(outcome), QStringLiteral("1 question was imported."));

    // Through the import itself: the reasons and the new names come from it.
    ProjectWorld world;
    fill(world, {"VisitDate", "Store"});
    Question visit = entry(QStringLiteral("Visit"), QStringLiteral("VisitDate"), QStringLiteral("Date/Time"));
    visit.order = 3;
    Question foo = entry(QStringLiteral("Odd"), QStringLiteral("Odd"), QStringLiteral("Foo"));
    foo.order = 4;
    Question wordy = entry(QString(60, u'w'), QStringLiteral("Wordy"));
    wordy.order = 5;
    Question store = entry(QStringLiteral("Shop"), QStringLiteral("Store "));
    store.order = 6;
    Question untitled = entry(QString(), QStringLiteral("Untitled"));
    untitled.order = 7;
    untitled.question = QString(360, u'q');
    // Traced: "VisitDate" collides and becomes "VisitDate(1)". "Foo" is not a type. The
    // 60-character title is too long. "Store " is trimmed, collides and becomes "Store(1)". The
    // 360-character question is too long. So 2 questions come in.
    outcome = importQuestions(world.store, {visit, foo, wordy, store, untitled});
    // Each line names a question by order and title. A long title is cut and ends in an ellipsis,
    // and an empty title leaves only the order ("7"). A renamed line shows the trimmed old name
    // and the new one.
    QCOMPARE(importReport(outcome),
        QStringLiteral("2 questions were imported.\n\n"
                       "Not imported:\n"
                       "4. Odd: its type \"Foo\" is not one of the answer types.\n"
                       "5. wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww\u2026: its title is longer than 20 characters.\n"
                       "7: its question is longer than 255 characters.\n\n"
                       "Column names changed, because the project already has them (the collected data will "
                       "carry the new names):\n"
                       "3. Visit: VisitDate \u2192 VisitDate(1)\n"
                       "6. Shop: Store \u2192 Store(1)"));
}

QTEST_GUILESS_MAIN(TestQuestionImport)
#include "test_question_import.moc"
