/*
 * Tests the question list's commands (add, edit, delete, duplicate, move up and down) against a
 * store bound to a grid over a real table view. World builds the same wiring the main window uses:
 * the commands reach the store through a callback, report through a scripted platform that records
 * each message box and answers as told, and call two hooks, one that clears the grid and one that
 * redraws the preview. Each test fills a World, puts the cursor on a row, runs one command, then
 * checks the boxes shown, the question and item tables, the cursor, the grid's current cell, the
 * preview redraws and whether the store's snapshot moved.
 */
#include "DesignerState.h"
#include "main/questions/QuestionGrid.h"
#include "main/questions/QuestionListCommands.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

using namespace tessaly;

namespace {

using F = clsDataSource::QuestionField;

// The tests compare these exact texts with the boxes the commands show, so any change to a
// command's wording has to be made here too.
const QString selectQuestion = QStringLiteral("Please select a question.");
const QString maximum = QStringLiteral("The maximum number of questions is 128.");
const QString tooLong = QStringLiteral("Column Name is too long to copy");
const QString confirmDelete = QStringLiteral("Are you sure you want to delete this question?");
const QString confirmDuplicate = QStringLiteral("Are you sure you want to duplicate this question?");

// An empty column makes add use the title as the column name; each entry in items becomes a child
// record owned by the question's Id.
struct Question {
    QString title;
    QString type = QStringLiteral("Text");
    QString column = {};
    QStringList items = {};
};

// The main window's side of the commands: one store bound to one grid, the hooks, the events wired.
struct World {
    // Shared by the store and the commands; MaxId and gridClicked live here.
    DesignerState state;
    ScriptedPlatform platform;
    QTableView view;
    QuestionGrid grid{view};
    // Held by pointer so a test can swap in a different store; the commands see the swap because
    // they fetch the store through the callback below on every call.
    std::unique_ptr<clsDataSource> store = std::make_unique<clsDataSource>(state);
    // Counts calls of the first hook; only emptying the list is expected to make one.
    int clearGridCalls = 0;
    QStringList previews; // the title each redraw saw; empty for an empty preview
    // Members are built in declaration order, so state, platform, view, grid and store all exist
    // before the commands take their references and hooks.
    QuestionListCommands commands{[this]() -> clsDataSource& { return *store; }, state, platform,
        {[this] {
             ++clearGridCalls;
             grid.clearGrid(*store);
         },
            [this] { previews << previewTitle(); }}};

    explicit World(const QList<Question>& questions = {})
    {
        grid.bind(*store);
        applyGridColumns(view, 475);
        // Forwards the grid's row change with whether the user moved it; gridEvents shows only a
        // user move redraws the preview.
        QObject::connect(&grid, &QuestionGrid::rowColChanged,
            [this](bool userMovedRow) { commands.gridRowColChange(userMovedRow); });
        for (const Question& question : questions)
            add(question);
        // With no questions the store is left empty, so the cursor starts at Eof, which the
        // refusals test relies on.
        if (!questions.isEmpty())
            store->MoveFirst();
        // The snapshot and the cleared click flag come after setup, so projectChanged and
        // gridClicked report only what a test does afterwards.
        state.gridClicked = false;
        before = store->snapshot();
    }

    // Whether a command changed the project (what the window's history then records as a step).
    bool projectChanged() const { return !(store->snapshot() == before); }
    clsDataSource::Snapshot before;

    void add(const Question& question)
    {
        RecordTable& table = store->Recordset();
        store->AddNew();
        // Order is the record count after AddNew, so orders run 1 to n: the third question added
        // gets 3.
        table.setValue(F::Order, store->RecordCount());
        table.setValue(F::Title, question.title);
        // The question text is the title plus "?"; the duplicate test expects " Source  ?" for a
        // title padded with blanks.
        table.setValue(F::Question, question.title + QStringLiteral("?"));
        table.setValue(F::Type, question.type);
        table.setValue(F::ColumnName, question.column.isEmpty() ? question.title : question.column);
        // Ids come from MaxId, which starts at 1 here: fourQuestions gets Ids 1 to 4, leaving
        // MaxId at 5, and each item's owner is that same Id.
        table.setValue(F::Id, state.MaxId);
        for (const QString& item : question.items) {
            store->AddNewChild();
            store->ChildRecordset().setValue(clsDataSource::ItemOwnerId, state.MaxId);
            store->ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
        ++state.MaxId;
    }

    RecordTable& questions() const { return store->Recordset(); }
    void select(int row) { questions().setCursorRow(row); }

    QString previewTitle() const
    {
        // No current record when the list is empty or the cursor is off either end; a redraw then
        // records an empty string.
        if (store->RecordCount() == 0 || store->Eof() || store->Bof())
            return {};
        return questions().value(F::Title).toString();
    }
    QString current(int field) const { return questions().value(field).toString(); }

    QStringList column(int field) const
    {
        QStringList values;
        // Reads every row by index, whatever row the cursor is on.
        for (int row = 0; row < questions().recordCount(); ++row)
            values << questions().valueAt(row, field).toString();
        return values;
    }
    QStringList ordersExpected() const
    {
        // Strings, because column converts every value to a string before comparing.
        QStringList orders;
        for (int i = 1; i <= questions().recordCount(); ++i)
            orders << QString::number(i);
        return orders;
    }
    QStringList itemsOf(int id) const
    {
        // Picks items by owner Id itself, so the tests also check that the child table is left
        // unfiltered.
        const RecordTable& items = store->ChildRecordset();
        QStringList texts;
        for (int row = 0; row < items.recordCount(); ++row) {
            if (items.valueAt(row, clsDataSource::ItemOwnerId).toInt() == id)
                texts << items.valueAt(row, clsDataSource::ItemText).toString();
        }
        return texts;
    }
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageRequest& message : platform.messages)
            texts << message.text;
        return texts;
    }
    bool gridOnCursor() const
    {
        // The view's current cell must sit on the cursor's row, or there must be no current cell
        // when the cursor is off the records.
        const int cursor = questions().cursorRow();
        const QModelIndex currentCell = view.selectionModel()->currentIndex();
        if (cursor < 0 || cursor >= questions().recordCount())
            return !currentCell.isValid();
        return currentCell.isValid() && currentCell.row() == cursor;
    }
};

QList<Question> fourQuestions()
{
    // Ids 1 to 4 and columns colA to colD; the moves test relies on the column being "col" plus
    // the title.
    return {{"A", "Pulldown List", "colA", {"a1", "a2"}}, {"B", "Checkboxes", "colB", {"b1"}},
        {"C", "Pulldown List", "colC", {"c1", "c2", "c3"}}, {"D", "Text", "colD"}};
}

// Titles T1 to Tn of the default type Text, each column name equal to its title.
QList<Question> numbered(int count)
{
    QList<Question> questions;
    for (int i = 1; i <= count; ++i)
        questions.append({QStringLiteral("T%1").arg(i)});
    return questions;
}

enum class Command { Add, Edit, Delete, Duplicate, Up, Down };

// Only add and edit take the editor; the other commands ignore it.
void run(World& w, Command command, const std::function<void()>& editor = {})
{
    switch (command) {
    case Command::Add: w.commands.addQuestion(editor); break;
    case Command::Edit: w.commands.editQuestion(editor); break;
    case Command::Delete: w.commands.deleteQuestion(); break;
    case Command::Duplicate: w.commands.duplicateQuestion(); break;
    case Command::Up: w.commands.moveQuestionUp(); break;
    case Command::Down: w.commands.moveQuestionDown(); break;
    }
}

} // namespace

// Registers Command so it can be a QTest data column.
Q_DECLARE_METATYPE(Command)

class ListCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void refusals_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("questions");
        QTest::addColumn<bool>("pastTheEnd");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit, empty") << Command::Edit << 0 << false << selectQuestion;
        QTest::newRow("delete, empty") << Command::Delete << 0 << false << selectQuestion;
        QTest::newRow("duplicate, empty") << Command::Duplicate << 0 << false << selectQuestion;
        QTest::newRow("up, empty") << Command::Up << 0 << false << selectQuestion;
        QTest::newRow("down, empty") << Command::Down << 0 << false << selectQuestion;
        // Three questions with the cursor moved one row past the last.
        QTest::newRow("edit, past the end") << Command::Edit << 3 << true << selectQuestion;
        QTest::newRow("delete, past the end") << Command::Delete << 3 << true << selectQuestion;
        QTest::newRow("duplicate, past the end") << Command::Duplicate << 3 << true << selectQuestion;
        QTest::newRow("up, past the end") << Command::Up << 3 << true << selectQuestion;
        QTest::newRow("down, past the end") << Command::Down << 3 << true << selectQuestion;
        // At 128 questions add and duplicate both refuse with the maximum's message.
        QTest::newRow("add, 128") << Command::Add << 128 << false << maximum;
        QTest::newRow("duplicate, 128") << Command::Duplicate << 128 << false << maximum;
    }
    void refusals()
    {
        QFETCH(Command, command);
        QFETCH(int, questions);
        QFETCH(bool, pastTheEnd);
        QFETCH(QString, message);
        World w(numbered(questions));
        if (pastTheEnd)
            w.store->MoveLast(), w.questions().moveNext();
        const QStringList titles = w.column(F::Title);
        bool editorOpened = false;

        run(w, command, [&] { editorOpened = true; });

        // Exactly one box, with exactly this text.
        QCOMPARE(w.messageTexts(), QStringList{message});
        const MessageRequest& box = w.platform.messages.first();
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QCOMPARE(box.buttons, MessageButtons::OK);
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QVERIFY(!editorOpened);
        QCOMPARE(w.column(F::Title), titles);
        QVERIFY(!w.projectChanged());
        QVERIFY(w.previews.isEmpty());
        // A refusal leaves the cursor where it was: Eof stays true when it was past the end or the
        // list was empty.
        QCOMPARE(w.store->Eof(), pastTheEnd || questions == 0);
    }

    void editorsOpenWhenAllowed_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("add with 127") << Command::Add;
        QTest::newRow("edit") << Command::Edit;
    }
    void editorsOpenWhenAllowed()
    {
        QFETCH(Command, command);
        // 127 is one below the maximum, so add is allowed; select(4) makes T5 the question drawn
        // once in the preview.
        World w(numbered(127));
        w.select(4);
        bool editorOpened = false;
        run(w, command, [&] { editorOpened = true; });
        QVERIFY(editorOpened);
        QVERIFY(w.platform.messages.isEmpty());
        QCOMPARE(w.previews, QStringList{"T5"});
    }

    void deleteRenumbersAndTakesItemsAlong_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("current");
        QTest::newRow("first") << 0 << QStringList{"B", "C", "D"} << "B";
        QTest::newRow("second") << 1 << QStringList{"A", "C", "D"} << "C";
        QTest::newRow("third") << 2 << QStringList{"A", "B", "D"} << "D";
        // Deleting the last row makes the previous one, C, current; otherwise the next question
        // moves up into the deleted row and becomes current.
        QTest::newRow("last") << 3 << QStringList{"A", "B", "C"} << "C";
    }
    void deleteRenumbersAndTakesItemsAlong()
    {
        QFETCH(int, row);
        QFETCH(QStringList, titles);
        QFETCH(QString, current);
        World w(fourQuestions());
        w.select(row);
        // The Id is read before deleting, to check afterwards that its items went with it.
        const int deletedId = w.current(F::Id).toInt();
        QMap<QString, QStringList> itemsBefore;
        // Items are recorded by title, because rows shift once the question is gone.
        for (int r = 0; r < 4; ++r)
            itemsBefore[w.questions().valueAt(r, F::Title).toString()]
                = w.itemsOf(w.questions().valueAt(r, F::Id).toInt());
        // The confirmation box gets Yes.
        w.platform.answerNextMessage(MessageResult::Yes);

        w.commands.deleteQuestion();

        QCOMPARE(w.messageTexts(), QStringList{confirmDelete});
        QCOMPARE(w.platform.messages.first().icon, MessageIcon::Question);
        QCOMPARE(w.platform.messages.first().buttons, MessageButtons::YesNo);
        QCOMPARE(w.column(F::Title), titles);
        QCOMPARE(w.column(F::Order), w.ordersExpected());
        QCOMPARE(w.current(F::Title), current);
        QVERIFY(w.gridOnCursor());
        QVERIFY(w.itemsOf(deletedId).isEmpty());
        for (int r = 0; r < 3; ++r)
            QCOMPARE(w.itemsOf(w.questions().valueAt(r, F::Id).toInt()), itemsBefore[titles[r]]);
        QVERIFY(!w.store->ChildRecordset().isFiltered());
        // The clear hook is for an emptied list only; deleting one of four never calls it.
        QCOMPARE(w.clearGridCalls, 0);
        QCOMPARE(w.previews, QStringList{current});
        QVERIFY(w.projectChanged());
    }

    void deleteAnsweredNoKeepsEverything()
    {
        World w(fourQuestions());
        w.select(1);
        w.commands.deleteQuestion(); // the unscripted box answers its default button, No
        QCOMPARE(w.messageTexts(), QStringList{confirmDelete});
        QCOMPARE(w.column(F::Title), (QStringList{"A", "B", "C", "D"}));
        // Id 2 is B, the second question added.
        QCOMPARE(w.itemsOf(2), QStringList{"b1"});
        QCOMPARE(w.current(F::Title), QStringLiteral("B"));
        QVERIFY(!w.projectChanged());
        QVERIFY(w.previews.isEmpty());
    }

    void deletingTheLastQuestionClearsTheGrid()
    {
        World w({{"Only", "Checkboxes", "col", {"x", "y"}}});
        // Widths set before the delete; after the grid is cleared the hidden Id column and both
        // widths must still be as they were.
        w.view.setColumnWidth(2, 250);
        const int titleWidth = w.view.columnWidth(1);
        const clsDataSource* old = w.store.get();
        w.platform.answerNextMessage(MessageResult::Yes);

        w.commands.deleteQuestion();

        QCOMPARE(w.clearGridCalls, 1);
        QCOMPARE(w.store.get(), old); // emptied, never replaced: whoever follows it keeps following it
        QCOMPARE(w.store->RecordCount(), 0);
        QCOMPARE(w.store->ChildRecordset().recordCount(), 0);
        QCOMPARE(w.view.model()->rowCount(), 0);
        QVERIFY(w.view.isColumnHidden(F::Id));
        QCOMPARE(w.view.columnWidth(1), titleWidth);
        QCOMPARE(w.view.columnWidth(2), 250);
        // One redraw, with nothing current, so its title is empty.
        QCOMPARE(w.previews, QStringList{QString()});
        // The only question took Id 1.
        QCOMPARE(w.state.MaxId, 2); // Ids are never reused
        QVERIFY(w.projectChanged());
        QCOMPARE(w.messageTexts(), QStringList{confirmDelete});
    }

    void moves_data()
    {
        QTest::addColumn<Command>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("currentRow");
        QTest::newRow("up from the third") << Command::Up << 2 << QStringList{"A", "C", "B", "D"} << 1;
        QTest::newRow("up from the second") << Command::Up << 1 << QStringList{"B", "A", "C", "D"} << 0;
        QTest::newRow("down from the second") << Command::Down << 1 << QStringList{"A", "C", "B", "D"} << 2;
        QTest::newRow("down from the third") << Command::Down << 2 << QStringList{"A", "B", "D", "C"} << 3;
        // At either end the command does nothing: no box, no move, no redraw, no change to the
        // project.
        QTest::newRow("up on the first") << Command::Up << 0 << QStringList{"A", "B", "C", "D"} << 0;
        QTest::newRow("down on the last") << Command::Down << 3 << QStringList{"A", "B", "C", "D"} << 3;
    }
    void moves()
    {
        QFETCH(Command, command);
        QFETCH(int, row);
        QFETCH(QStringList, titles);
        QFETCH(int, currentRow);
        World w(fourQuestions());
        w.select(row);
        const QString moved = w.current(F::Title);
        const int movedId = w.current(F::Id).toInt();
        const QStringList movedItems = w.itemsOf(movedId);
        // An unchanged row means the list is unchanged, so no change to the project and no redraw.
        const bool moves = currentRow != row;

        run(w, command);

        QVERIFY(w.platform.messages.isEmpty());
        QCOMPARE(w.column(F::Title), titles);
        QCOMPARE(w.column(F::Order), w.ordersExpected());
        QCOMPARE(w.questions().cursorRow(), currentRow);
        QVERIFY(w.gridOnCursor());
        QCOMPARE(w.current(F::Title), moved);
        QCOMPARE(w.current(F::Id).toInt(), movedId);
        QCOMPARE(w.itemsOf(movedId), movedItems);
        // The column name travels with its question: moving B keeps colB.
        QCOMPARE(w.current(F::ColumnName), QStringLiteral("col") + moved);
        QCOMPARE(w.projectChanged(), moves);
        QCOMPARE(w.previews, moves ? QStringList{moved} : QStringList{});
    }

    void duplicateNamesTheCopy_data()
    {
        // "(1)" adds three characters: 252 becomes 255 and is taken, 253 would become 256 and is
        // refused.
        const QString long252(252, QLatin1Char('x'));
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("expected"); // empty: refused as too long
        QTest::newRow("first copy") << QStringList{"Age"} << "Age(1)";
        QTest::newRow("copy of a copy") << QStringList{"Age(1)"} << "Age(1)(1)";
        QTest::newRow("next free counter") << QStringList{"Name", "Name(1)", "Name(2)"} << "Name(3)";
        // The existing "name(1)" differs in case, so "Name(1)" still counts as free.
        QTest::newRow("case counts") << QStringList{"Name", "name(1)"} << "Name(1)";
        // Blanks are trimmed before the counter is added.
        QTest::newRow("blanks dropped") << QStringList{"  Name "} << "Name(1)";
        QTest::newRow("252 characters") << QStringList{long252} << long252 + "(1)";
        QTest::newRow("253 characters") << QStringList{long252 + "x"} << QString();
        QStringList taken{long252};
        // With (1) to (9) taken, the next name would be 252 characters plus "(10)", 256 in all, so
        // the copy is refused.
        for (int n = 1; n <= 9; ++n)
            taken << long252 + QStringLiteral("(%1)").arg(n);
        QTest::newRow("counter runs out of room") << taken << QString();
        // A quote in the names must not stop the search from finding (1) taken.
        QTest::newRow("quote in the name") << QStringList{"it's", "it's(1)"} << "it's(2)";
    }
    void duplicateNamesTheCopy()
    {
        QFETCH(QStringList, columns);
        QFETCH(QString, expected);
        QList<Question> questions;
        for (const QString& column : columns)
            questions.append({QStringLiteral("T"), QStringLiteral("Text"), column});
        World w(questions);
        const int count = w.store->RecordCount();
        w.platform.answerNextMessage(MessageResult::Yes);

        w.commands.duplicateQuestion();

        QCOMPARE(w.questions().cursorRow(), 0); // the source stays current, copy or not
        QVERIFY(w.gridOnCursor());
        if (expected.isEmpty()) {
            // The confirmation is asked first; the name's length is refused only after Yes.
            QCOMPARE(w.messageTexts(), (QStringList{confirmDuplicate, tooLong}));
            QCOMPARE(w.platform.messages.last().icon, MessageIcon::Exclamation);
            QCOMPARE(w.store->RecordCount(), count);
            QVERIFY(!w.projectChanged());
        } else {
            QCOMPARE(w.messageTexts(), QStringList{confirmDuplicate});
            QCOMPARE(w.store->RecordCount(), count + 1);
            QCOMPARE(w.column(F::ColumnName).last(), expected);
            QVERIFY(w.projectChanged());
        }
    }

    void duplicateAppendsACopyWithItsItems_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("check boxes") << "Checkboxes" << QStringList{"one", "two", "three", "four", "five"};
        QTest::newRow("pull-down list") << "Pulldown List" << QStringList{"b", "a"};
        QTest::newRow("text") << "Text" << QStringList{};
    }
    void duplicateAppendsACopyWithItsItems()
    {
        QFETCH(QString, type);
        QFETCH(QStringList, items);
        // The padded source title shows the copy's title trimmed to "Source" while its question
        // text is copied as is; Source has Id 2 and Last Id 3.
        World w({{"First"}, {" Source  ", type, "col", items}, {"Last", "Pulldown List", "last", {"z"}}});
        w.select(1);
        // With three questions MaxId is 4, the Id the copy must take.
        const int copyId = w.state.MaxId;
        w.platform.answerNextMessage(MessageResult::Yes);

        w.commands.duplicateQuestion();

        QCOMPARE(w.store->RecordCount(), 4);
        const int last = 3;
        QCOMPARE(w.questions().valueAt(last, F::Order).toInt(), 4);
        QCOMPARE(w.questions().valueAt(last, F::Title).toString(), QStringLiteral("Source"));
        QCOMPARE(w.questions().valueAt(last, F::Question).toString(), QStringLiteral(" Source  ?"));
        QCOMPARE(w.questions().valueAt(last, F::Type).toString(), type);
        QCOMPARE(w.questions().valueAt(last, F::ColumnName).toString(), QStringLiteral("col(1)"));
        QCOMPARE(w.questions().valueAt(last, F::Id).toInt(), copyId);
        QCOMPARE(w.state.MaxId, copyId + 1);
        QCOMPARE(w.itemsOf(copyId), items);
        // The source keeps its items; the copy's are the same in the same order, which "b", "a"
        // checks, not sorted.
        QCOMPARE(w.itemsOf(2), items);
        QCOMPARE(w.itemsOf(3), QStringList{"z"});
        QVERIFY(!w.store->ChildRecordset().isFiltered());

        QCOMPARE(w.questions().cursorRow(), 1);
        QVERIFY(w.gridOnCursor());
        QVERIFY(!w.state.gridClicked);
        QCOMPARE(w.previews, QStringList{" Source  "}); // one redraw, at the end, of the source
        QVERIFY(w.projectChanged());
    }

    void duplicateFillsTheList()
    {
        World w(numbered(127));
        // The copy of the last of 127 is question 128 with Order 128.
        w.select(126);
        w.platform.answerNextMessage(MessageResult::Yes);
        w.commands.duplicateQuestion();
        QCOMPARE(w.store->RecordCount(), 128);
        QCOMPARE(w.questions().valueAt(127, F::Order).toInt(), 128);

        // Now at the maximum: only one confirmation in all, so the second duplicate is refused
        // before any question is asked.
        w.commands.duplicateQuestion();
        QCOMPARE(w.messageTexts(), (QStringList{confirmDuplicate, maximum}));
        QCOMPARE(w.store->RecordCount(), 128);
    }

    void duplicateAnsweredNoKeepsEverything()
    {
        World w(fourQuestions());
        w.select(2);
        // Nothing scripted, so the box answers No; MaxId stays at 5, one past Ids 1 to 4.
        w.commands.duplicateQuestion();
        QCOMPARE(w.messageTexts(), QStringList{confirmDuplicate});
        QCOMPARE(w.store->RecordCount(), 4);
        QCOMPARE(w.state.MaxId, 5);
        QVERIFY(!w.projectChanged());
        QCOMPARE(w.questions().cursorRow(), 2);
    }

    void errorsEndInACriticalBox_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("add") << Command::Add;
        QTest::newRow("edit") << Command::Edit;
        QTest::newRow("delete") << Command::Delete;
        QTest::newRow("duplicate") << Command::Duplicate;
        QTest::newRow("up") << Command::Up;
        QTest::newRow("down") << Command::Down;
    }
    void errorsEndInACriticalBox()
    {
        QFETCH(Command, command);
        World w;
        // The grid lets go and a fresh store no grid was bound to takes its place; the commands
        // reach it through the callback, and each command ends in the critical box.
        w.grid.unbind();
        w.store = std::make_unique<clsDataSource>(w.state); // no grid asked for its tables

        run(w, command);

        QCOMPARE(w.messageTexts(), QStringList{"Recordset isn't available yet"});
        QCOMPARE(w.platform.messages.first().icon, MessageIcon::Critical);
        QCOMPARE(w.platform.messages.first().title, QStringLiteral("Tessaly Designer"));
    }

    void gridEvents()
    {
        World w(fourQuestions());
        // Only a row change the user made redraws the preview.
        w.commands.gridRowColChange(false);
        QVERIFY(w.previews.isEmpty());
        w.commands.gridRowColChange(true);
        QCOMPARE(w.previews, QStringList{"A"});
        w.select(2);
        QCOMPARE(w.previews, QStringList{"A"}); // the grid follows the cursor without a redraw
    }

    void theUsersGridMovesShowInThePreview()
    {
        World w(fourQuestions());
        w.view.resize(500, 300);
        w.view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.view));

        // The click draws the row clicked, once; the moves a command makes afterwards draw nothing.
        const QRect rowC = w.view.visualRect(w.view.model()->index(2, 1));
        // The click lands on row 2, column 1, the title of C.
        QTest::mouseClick(w.view.viewport(), Qt::LeftButton, {}, rowC.center());
        QCOMPARE(w.previews, (QStringList{"C"}));
        w.platform.answerNextMessage(MessageResult::Yes);
        // Up makes the list A C B D with C current and draws C; deleting C after Yes makes B, the
        // next row, current and draws B.
        w.commands.moveQuestionUp();
        w.commands.deleteQuestion();
        QCOMPARE(w.previews, (QStringList{"C", "C", "B"})); // once at the end of each command
        QCOMPARE(w.column(F::Title), (QStringList{"A", "B", "D"}));

        // A drag with the button held leaves the clicked row current, as the preview shows it.
        const QRect rowA = w.view.visualRect(w.view.model()->index(0, 1));
        const QRect rowD = w.view.visualRect(w.view.model()->index(2, 1));
        QTest::mousePress(w.view.viewport(), Qt::LeftButton, {}, rowA.center());
        // The move event is built by hand so that it carries the left button held.
        QMouseEvent drag(QEvent::MouseMove, rowD.center(), w.view.viewport()->mapToGlobal(rowD.center()), Qt::NoButton,
            Qt::LeftButton, {});
        QApplication::sendEvent(w.view.viewport(), &drag);
        QTest::mouseRelease(w.view.viewport(), Qt::LeftButton, {}, rowD.center());
        QCOMPARE(w.previews.last(), QStringLiteral("A"));
        QCOMPARE(w.questions().cursorRow(), 0);
        QVERIFY(w.gridOnCursor());
        // The cursor goes to row 1 before the keys, so Down reaches D at row 2 and Page Up then
        // goes to A at row 0.
        w.select(1);
        w.previews.clear();

        QTest::keyClick(&w.view, Qt::Key_Down);
        QCOMPARE(w.previews, QStringList{"D"});
        QTest::keyClick(&w.view, Qt::Key_PageUp);
        QCOMPARE(w.previews.last(), QStringLiteral("A"));
        QCOMPARE(w.questions().cursorRow(), 0);
        // Across the whole test the only box is the single delete confirmation.
        QCOMPARE(w.messageTexts(), QStringList{confirmDelete});
    }
};

QTEST_MAIN(ListCommandsTest)
#include "test_list_commands.moc"
