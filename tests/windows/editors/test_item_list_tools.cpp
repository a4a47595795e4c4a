// The item commands shared by the question wizard and the properties dialog, and the two sort
// routines, on a list of their own.

#include "editors/ItemListTools.h"
#include "question_editor_world.h"

#include <QListWidget>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTest>
#include <algorithm>

using namespace tessaly;

namespace {

// Which rules the tools get: the wizard's, as a pulldown list or as check boxes, or the properties
// dialog's.
enum class Editor { WizardPulldown, WizardCheckboxes, Properties };
// The order must match the byCommand array in ToolsWorld::click, which is indexed by the enum
// value.
enum class Command { Add, Remove, Up, Down, Clear, Sort, States, Countries };

// A marker in the inputAnswers column that scripts a cancelled input box instead of a typed
// answer.
const QString cancelled = QStringLiteral("<cancel>");

// One list with its buttons and tools, as one of the editors sets them up.
struct ToolsWorld {
    DesignerState state;
    ScriptedPlatform desktop;
    QWidget window;
    // The list, the buttons and the tools are all children of window, so they go with the world.
    QListWidget* list = new QListWidget(&window);
    // Object names are given in the order add, remove, up, down, sort, clear, states, countries.
    // buttonsCarryTheirCaptionsAndTips checks that each button carries its name.
    ItemListButtons buttons
        = makeItemListButtons(&window, {"add", "remove", "up", "down", "sort", "clear", "states", "countries"});
    // The question type the wizard rules read through the lambda on every check. It stays empty
    // for the properties dialog.
    QString type;
    ItemListTools* tools = nullptr;

    explicit ToolsWorld(Editor editor, const QStringList& entries = {})
    {
        // Both lists are set on the state before the tools are built, from resources 101 and 102,
        // which names() splits for the expected entries.
        state.statesList = resourceString(101);
        state.countriesList = resourceString(102);
        if (editor == Editor::Properties) {
            // The scripted desktop is passed for both service arguments, so every input box and
            // message lands in its records.
            tools = new ItemListTools(*list, buttons, propertiesItemRules(), desktop, desktop, state, &window);
        } else {
            type = editor == Editor::WizardPulldown ? QStringLiteral("Pulldown List") : QStringLiteral("Checkboxes");
            // The lambda captures this and reads type each time. The world must therefore outlive
            // the tools, which holds because window owns them.
            tools = new ItemListTools(
                *list, buttons, wizardItemRules([this] { return type; }), desktop, desktop, state, &window);
        }
        // The starting entries are added only after the tools are in place.
        list->addItems(entries);
    }

    QStringList entries() const { return testing::listEntries(list); }

    // Rows come in ascending order and are read from each item's selection flag, not from the
    // current row.
    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->isSelected())
                rows.append(row);
        }
        return rows;
    }

    QStringList messageTexts() const
    {
        QStringList texts;
        for (const MessageRequest& request : desktop.messages)
            texts.append(request.text);
        return texts;
    }

    QStringList inputCalls() const
    {
        QStringList calls;
        for (const ScriptedPlatform::InputCall& call : desktop.inputs)
            calls.append(call.title + QLatin1Char('|') + call.prompt + QLatin1Char('|') + call.defaultText);
        return calls;
    }

    void click(Command command) const
    {
        // The order follows the Command enum and differs from the object-name order above, where
        // sort comes before clear.
        QPushButton* const byCommand[] = {buttons.add, buttons.remove, buttons.up, buttons.down, buttons.clear,
            buttons.sort, buttons.addStates, buttons.addCountries};
        byCommand[static_cast<int>(command)]->click();
    }
};

QStringList numbered(const QString& stem, int count)
{
    return testing::numberedTexts(stem, count);
}

// The resource lists are separated by semicolons. names(101) is the full states list in resource
// order.
QStringList names(int id)
{
    return resourceString(id).split(QLatin1Char(';'));
}

// The wizard and the properties dialog word the first add prompt differently.
const QString firstWizardPrompt = QStringLiteral("Please add an item to the List.");
const QString firstPropertiesPrompt = QStringLiteral("Please add the item to the List.");
// The limits the rows below run into are 255 list entries, 32 check boxes and 32 characters per
// item.
const QString listLimit = QStringLiteral("Please keep the list to 255 items or less.");
const QString checkBoxLimit = QStringLiteral("Please keep the Check Box to 32 items or less.");
const QString itemLength = QStringLiteral("Please keep the item length to 32 characters or less.");
const QString quotes = QStringLiteral("Double quotes are not allowed.");
const QString exists = QStringLiteral("The item already exists. Please enter a different name.");
const QString selectQuestion = QStringLiteral("Please select a question.");
const QString onlyOne = QStringLiteral("Please select only one item.");
const QString clearPrompt = QStringLiteral("Are you sure you want to delete all the items?");

} // namespace

// Registered so the two enums can serve as test data columns.
Q_DECLARE_METATYPE(Editor)
Q_DECLARE_METATYPE(Command)

class TestItemListTools : public QObject {
    Q_OBJECT
private slots:
    void commands_data();
    void commands();
    void sortAlternatesFromAscending();
    void quickSortAgreesWithCodeUnitOrder_data();
    void quickSortAgreesWithCodeUnitOrder();
    void quickSortKeepsOutsideTheRange();
    void buttonsCarryTheirCaptionsAndTips();
};

void TestItemListTools::commands_data()
{
    // Each row gives the editor, the starting entries and selection, the command clicked and the
    // scripted answers. It then gives the expected entries, message texts and input boxes, and for
    // moves the selection.
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<Command>("command");
    QTest::addColumn<QStringList>("inputAnswers");  // "<cancel>" cancels the box
    QTest::addColumn<QList<int>>("messageAnswers"); // MessageResult values, in order
    QTest::addColumn<QStringList>("expectedEntries");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<QStringList>("expectedInputs"); // title|prompt|default
    QTest::addColumn<QList<int>>("expectedSelected");

    const QStringList abcd{"a", "b", "c", "d"};
    const QStringList none;
    const QList<int> no;
    const QString wizardAsk = "New Item|" + firstWizardPrompt + "|";
    const QString propertiesAsk = "New Item|" + firstPropertiesPrompt + "|";
    // A repeated ask always uses the wizard's wording, even in the properties dialog. It carries
    // the rejected answer as its default.
    const QString askAgain = "New Item|" + firstWizardPrompt + "|";
    // All states but Texas, because the list under test already holds " Texas ".
    QStringList statesButTexas = names(101);
    statesButTexas.removeAll("Texas");
    // One character over the 32-character item limit, and exactly at it.
    const QString long33 = QString(33, QLatin1Char('x'));
    const QString long32 = QString(32, QLatin1Char('y'));

    // Add
    QTest::newRow("add trims the first answer")
        << Editor::WizardPulldown << QStringList{"Blue"} << no << Command::Add << QStringList{"  Red  "} << no
        << QStringList{"Blue", "Red"} << none << QStringList{wizardAsk} << no;
    QTest::newRow("add asks the properties dialog's way")
        << Editor::Properties << none << no << Command::Add << QStringList{"Red"} << no << QStringList{"Red"} << none
        << QStringList{propertiesAsk} << no;
    QTest::newRow("add 32 characters") << Editor::Properties << none << no << Command::Add << QStringList{long32} << no
                                       << QStringList{long32} << none << QStringList{propertiesAsk} << no;
    // After a rejected first answer, the next one is added as typed. " Blue " keeps its spaces.
    QTest::newRow("add re-asks a long answer with it as default, then keeps blanks")
        << Editor::Properties << none << no << Command::Add << QStringList{long33, " Blue "} << no
        << QStringList{" Blue "} << QStringList{itemLength} << QStringList{propertiesAsk, askAgain + long33} << no;
    QTest::newRow("add re-asks a quote") << Editor::WizardCheckboxes << none << no << Command::Add
                                         << QStringList{"say \"hi\"", "say hi"} << no << QStringList{"say hi"}
                                         << QStringList{quotes} << QStringList{wizardAsk, askAgain + "say \"hi\""}
                                         << no;
    // Each rejection shows one message and asks again with the rejected answer as default, until
    // an answer passes.
    QTest::newRow("add re-asks until the answer fits")
        << Editor::WizardPulldown << none << no << Command::Add << QStringList{long33, "\"", "ok"} << no
        << QStringList{"ok"} << QStringList{itemLength, quotes}
        << QStringList{wizardAsk, askAgain + long33, askAgain + "\""} << no;
    QTest::newRow("add cancelled") << Editor::WizardPulldown << abcd << no << Command::Add << QStringList{cancelled}
                                   << no << abcd << none << QStringList{wizardAsk} << no;
    // Cancelling a repeated ask adds nothing but leaves the earlier message in place.
    QTest::newRow("add cancelled on the second box")
        << Editor::WizardPulldown << none << no << Command::Add << QStringList{long33, cancelled} << no << none
        << QStringList{itemLength} << QStringList{wizardAsk, askAgain + long33} << no;
    // An answer of only blanks adds nothing and shows no message, on the first box or a later one.
    QTest::newRow("add blanks only") << Editor::Properties << abcd << no << Command::Add << QStringList{"   "} << no
                                     << abcd << none << QStringList{propertiesAsk} << no;
    QTest::newRow("add blanks only on the second box")
        << Editor::Properties << none << no << Command::Add << QStringList{long33, "  "} << no << none
        << QStringList{itemLength} << QStringList{propertiesAsk, askAgain + long33} << no;
    // The duplicate check uses the trimmed answer and exact letter case, so " Red" matches "Red"
    // but "red" does not.
    QTest::newRow("add a duplicate") << Editor::WizardPulldown << QStringList{"Red"} << no << Command::Add
                                     << QStringList{" Red"} << no << QStringList{"Red"} << QStringList{exists}
                                     << QStringList{wizardAsk} << no;
    QTest::newRow("add in other letter case")
        << Editor::WizardPulldown << QStringList{"Red"} << no << Command::Add << QStringList{"red"} << no
        << QStringList{"Red", "red"} << none << QStringList{wizardAsk} << no;
    // At the limit no input box opens at all; only the limit message is shown.
    QTest::newRow("add to 255 pulldown entries")
        << Editor::WizardPulldown << numbered("i", 255) << no << Command::Add << none << no << numbered("i", 255)
        << QStringList{listLimit} << none << no;
    QTest::newRow("add to 254 pulldown entries")
        << Editor::WizardPulldown << numbered("i", 254) << no << Command::Add << QStringList{"last"} << no
        << numbered("i", 254) + QStringList{"last"} << none << QStringList{wizardAsk} << no;
    // Wizard check boxes stop at 32, while the properties dialog accepts a 33rd and stops only at
    // 255.
    QTest::newRow("add to 32 check boxes")
        << Editor::WizardCheckboxes << numbered("i", 32) << no << Command::Add << none << no << numbered("i", 32)
        << QStringList{checkBoxLimit} << none << no;
    QTest::newRow("add the 33rd in the properties")
        << Editor::Properties << numbered("i", 32) << no << Command::Add << QStringList{"i33"} << no
        << numbered("i", 33) << none << QStringList{propertiesAsk} << no;
    QTest::newRow("add to 255 in the properties")
        << Editor::Properties << numbered("i", 255) << no << Command::Add << none << no << numbered("i", 255)
        << QStringList{listLimit} << none << no;

    // Remove
    QTest::newRow("remove the second and third") << Editor::Properties << abcd << QList<int>{1, 2} << Command::Remove
                                                 << none << no << QStringList{"a", "d"} << none << none << no;
    QTest::newRow("remove all") << Editor::WizardPulldown << abcd << QList<int>{0, 1, 2, 3} << Command::Remove << none
                                << no << none << none << none << no;
    // With nothing selected the list stays and a message asks for a selection.
    QTest::newRow("remove with none selected") << Editor::WizardPulldown << abcd << no << Command::Remove << none << no
                                               << abcd << QStringList{"Please select an item to delete."} << none << no;

    // Move
    QTest::newRow("up") << Editor::Properties << abcd << QList<int>{2} << Command::Up << none << no
                        << QStringList{"a", "c", "b", "d"} << none << none << QList<int>{1};
    QTest::newRow("down") << Editor::WizardPulldown << abcd << QList<int>{1} << Command::Down << none << no
                          << QStringList{"a", "c", "b", "d"} << none << none << QList<int>{2};
    // Moving past either end leaves the list and selection unchanged, with no message.
    QTest::newRow("up from the top") << Editor::Properties << abcd << QList<int>{0} << Command::Up << none << no << abcd
                                     << none << none << QList<int>{0};
    QTest::newRow("down from the bottom") << Editor::Properties << abcd << QList<int>{3} << Command::Down << none << no
                                          << abcd << none << none << QList<int>{3};
    // Two selected rows refuse a move with a message and keep their selection.
    QTest::newRow("up with two selected") << Editor::Properties << abcd << QList<int>{1, 2} << Command::Up << none << no
                                          << abcd << QStringList{onlyOne} << none << QList<int>{1, 2};
    QTest::newRow("down with two selected") << Editor::WizardCheckboxes << abcd << QList<int>{0, 3} << Command::Down
                                            << none << no << abcd << QStringList{onlyOne} << none << QList<int>{0, 3};
    // With none selected the message asks for a question, not an item.
    QTest::newRow("up with none selected") << Editor::Properties << abcd << no << Command::Up << none << no << abcd
                                           << QStringList{selectQuestion} << none << no;
    QTest::newRow("down with none selected") << Editor::Properties << abcd << no << Command::Down << none << no << abcd
                                             << QStringList{selectQuestion} << none << no;

    // Clear
    QTest::newRow("clear an empty list") << Editor::Properties << none << no << Command::Clear << none << no << none
                                         << none << none << no;
    // The clear prompt is answered by the scripted message answer: No keeps the list, Yes empties
    // it.
    QTest::newRow("clear answered No") << Editor::Properties << abcd << no << Command::Clear << none
                                       << QList<int>{int(MessageResult::No)} << abcd << QStringList{clearPrompt} << none
                                       << no;
    QTest::newRow("clear answered Yes") << Editor::WizardPulldown << abcd << no << Command::Clear << none
                                        << QList<int>{int(MessageResult::Yes)} << none << QStringList{clearPrompt}
                                        << none << no;

    // Sort
    QTest::newRow("sort") << Editor::Properties << QStringList{"b", "A", "a", "B"} << no << Command::Sort << none << no
                          << QStringList{"A", "B", "a", "b"} << none << none << no;
    // A shorter prefix sorts first, so App comes before Apple.
    QTest::newRow("sort capitals first") << Editor::WizardPulldown << QStringList{"apple", "Zebra", "Apple", "App"}
                                         << no << Command::Sort << none << no
                                         << QStringList{"App", "Apple", "Zebra", "apple"} << none << none << no;
    QTest::newRow("sort an empty list") << Editor::Properties << none << no << Command::Sort << none << no << none
                                        << none << none << no;

    // States and countries
    QTest::newRow("states") << Editor::WizardPulldown << none << no << Command::States << none << no << names(101)
                            << none << none << no;
    // States are appended after the existing entries. An entry blocks a state when it equals it
    // after trimming with the same letter case, so " Texas " blocks Texas but "ohio" lets Ohio in.
    QTest::newRow("states skip what is there, trimmed, with letter case")
        << Editor::Properties << QStringList{" Texas ", "ohio", "Zanzibar"} << no << Command::States << none << no
        << QStringList{" Texas ", "ohio", "Zanzibar"} + statesButTexas << none << none << no;
    QTest::newRow("countries") << Editor::Properties << none << no << Command::Countries << none << no << names(102)
                               << none << none << no;
    // The limit counts the whole countries list, duplicates included. 16 entries that are all
    // countries get the limit message, while 15 other entries still take the full list.
    QTest::newRow("countries on 15 entries") << Editor::Properties << numbered("c", 15) << no << Command::Countries
                                             << none << no << numbered("c", 15) + names(102) << none << none << no;
    QTest::newRow("countries on 16 entries, all of them countries")
        << Editor::WizardPulldown << names(102).mid(0, 16) << no << Command::Countries << none << no
        << names(102).mid(0, 16) << QStringList{listLimit} << none << no;
    QTest::newRow("states on the countries") << Editor::Properties << names(102) << no << Command::States << none << no
                                             << names(102) << QStringList{listLimit} << none << no;
}

void TestItemListTools::commands()
{
    QFETCH(Editor, editor);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, selected);
    QFETCH(Command, command);
    QFETCH(QStringList, inputAnswers);
    QFETCH(QList<int>, messageAnswers);
    QFETCH(QStringList, expectedEntries);
    QFETCH(QStringList, expectedMessages);
    QFETCH(QStringList, expectedInputs);
    QFETCH(QList<int>, expectedSelected);

    ToolsWorld world(editor, entries);
    for (int row : selected)
        world.list->item(row)->setSelected(true);
    // NoUpdate makes the first selected row current without changing the selection set just above.
    if (!selected.isEmpty())
        world.list->setCurrentRow(selected.first(), QItemSelectionModel::NoUpdate);
    for (const QString& answer : inputAnswers)
        world.desktop.answerNextInput(answer == cancelled ? InputResult{} : InputResult{true, answer});
    for (int answer : messageAnswers)
        world.desktop.answerNextMessage(MessageResult(answer));

    world.click(command);

    QCOMPARE(world.entries(), expectedEntries);
    QCOMPARE(world.messageTexts(), expectedMessages);
    // Every message has the designer title; only the clear prompt is a question, and the rest are
    // warnings.
    for (const MessageRequest& request : world.desktop.messages) {
        QCOMPARE(request.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(request.icon, request.text == clearPrompt ? MessageIcon::Question : MessageIcon::Exclamation);
    }
    QCOMPARE(world.inputCalls(), expectedInputs);
    // Selection is checked only for moves, and the current row too when a single row stays
    // selected.
    if (command == Command::Up || command == Command::Down) {
        QCOMPARE(world.selectedRows(), expectedSelected);
        if (expectedSelected.size() == 1)
            QCOMPARE(world.list->currentRow(), expectedSelected.first());
    }
}

void TestItemListTools::sortAlternatesFromAscending()
{
    for (Editor editor : {Editor::WizardPulldown, Editor::Properties}) {
        ToolsWorld world(editor, {"b", "A", "a", "B"});
        // A fresh list starts as not ascending, so the first Sort ascends and each later one flips
        // the direction.
        QVERIFY(!world.tools->sortedAscending());
        world.click(Command::Sort);
        QCOMPARE(world.entries(), (QStringList{"A", "B", "a", "b"}));
        QVERIFY(world.tools->sortedAscending());
        world.click(Command::Sort);
        // The second Sort gives the exact reverse of the ascending code-unit order.
        QCOMPARE(world.entries(), (QStringList{"b", "a", "B", "A"}));
        QVERIFY(!world.tools->sortedAscending());
    }

    // One entry stays as it is and still turns the direction.
    ToolsWorld single(Editor::Properties, {"only"});
    single.click(Command::Sort);
    QCOMPARE(single.entries(), QStringList{"only"});
    QVERIFY(single.tools->sortedAscending());
    single.click(Command::Sort);
    QVERIFY(!single.tools->sortedAscending());

    // Moving the third of five up twice makes it the first, still selected and current.
    ToolsWorld moving(Editor::WizardPulldown, {"a", "b", "c", "d", "e"});
    // setCurrentRow also selects row 2, so Up has one selected row to move.
    moving.list->setCurrentRow(2);
    moving.click(Command::Up);
    moving.click(Command::Up);
    QCOMPARE(moving.entries(), (QStringList{"c", "a", "b", "d", "e"}));
    QCOMPARE(moving.selectedRows(), QList<int>{0});
    QCOMPARE(moving.list->currentRow(), 0);

    // Adding the states twice adds nothing the second time and says nothing.
    ToolsWorld states(Editor::WizardPulldown);
    states.click(Command::States);
    states.click(Command::States);
    QCOMPARE(states.entries(), names(101));
    // Resource order is kept: Alabama first and Wyoming last.
    QCOMPARE(states.entries().first(), QStringLiteral("Alabama"));
    QCOMPARE(states.entries().last(), QStringLiteral("Wyoming"));
    // The second press skips every state already present and stays under the limit, so no message
    // is shown.
    QVERIFY(states.desktop.messages.isEmpty());
}

void TestItemListTools::quickSortAgreesWithCodeUnitOrder_data()
{
    QTest::addColumn<QStringList>("items");
    // The rows cover sizes 0 to 4, equal texts, prefixes with the empty string, accents and case,
    // and surrogate pairs, plus 20 random lists.
    QTest::newRow("empty") << QStringList{};
    QTest::newRow("two") << QStringList{"b", "a"};
    QTest::newRow("three") << QStringList{"c", "a", "b"};
    QTest::newRow("four") << QStringList{"d", "c", "b", "a"};
    QTest::newRow("equal texts") << QStringList{"x", "y", "x", "x", "y", "x"};
    QTest::newRow("prefixes") << QStringList{"abc", "ab", "a", "abcd", ""};
    QTest::newRow("accents and case") << QStringList{"\u00e9t\u00e9", "ete", "Ete", "zoo", "Zoo", "\u00c9t\u00e9"};
    // Characters beyond U+FFFF take two UTF-16 code units starting below U+FFFD, so code-unit
    // order puts them before U+FFFD.
    QTest::newRow("outside the basic plane") << QStringList{"\U0001F600", "\uFFFD", "a", "\U00010000"};
    // The fixed seed makes the random rows the same on every run.
    QRandomGenerator random(12345);
    for (int round = 0; round < 20; ++round) {
        QStringList items;
        // Between 1 and 255 items, each 0 to 5 characters long.
        const int count = random.bounded(1, 256);
        for (int n = 0; n < count; ++n) {
            QString text;
            const int length = random.bounded(0, 6);
            for (int c = 0; c < length; ++c)
                text.append(QChar(u"aAbBzZ 09\u00e9"[random.bounded(11)]));
            items.append(text);
        }
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(round))) << items;
    }
}

void TestItemListTools::quickSortAgreesWithCodeUnitOrder()
{
    QFETCH(QStringList, items);
    // last is the inclusive top index, and -1 for an empty list.
    const qint32 last = qint32(items.size()) - 1;

    QStringList ascending = items;
    frmWizard::QuickSortAscending(ascending, 0, last);
    QStringList expected = items;
    // The expected order compares raw UTF-16 code units, with no locale or case folding.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    });
    QCOMPARE(ascending, expected);

    QStringList descending = items;
    frmWizard::QuickSortDecending(descending, 0, last);
    // Descending must be exactly the ascending result reversed, equal texts included.
    std::reverse(expected.begin(), expected.end());
    QCOMPARE(descending, expected);
}

void TestItemListTools::quickSortKeepsOutsideTheRange()
{
    QStringList items{"z", "d", "c", "b", "a", "y"};
    // Sorting indexes 1 to 4 turns d, c, b, a into a, b, c, d and leaves z and y where they are.
    frmWizard::QuickSortAscending(items, 1, 4);
    QCOMPARE(items, (QStringList{"z", "a", "b", "c", "d", "y"}));
    // Sorting indexes 2 to 5 descending turns b, c, d, y into y, d, c, b.
    frmWizard::QuickSortDecending(items, 2, 5);
    QCOMPARE(items, (QStringList{"z", "a", "y", "d", "c", "b"}));
    // A range outside the array, or backwards, sorts nothing.
    frmWizard::QuickSortAscending(items, 3, 9);
    frmWizard::QuickSortAscending(items, 4, 3);
    frmWizard::QuickSortDecending(items, -1, 2);
    QCOMPARE(items, (QStringList{"z", "a", "y", "d", "c", "b"}));
}

void TestItemListTools::buttonsCarryTheirCaptionsAndTips()
{
    ToolsWorld world(Editor::Properties);
    const ItemListButtons& b = world.buttons;
    // Each entry lists object name, caption and tool tip. An empty caption only requires some
    // caption, not a fixed one.
    const QList<QPair<QPushButton*, QStringList>> expected{{b.add, {"add", "+", "Add item"}},
        {b.remove, {"remove", "-", "Remove item"}}, {b.up, {"up", "", "Move item up"}},
        {b.down, {"down", "", "Move item down"}}, {b.sort, {"sort", "Sort", "Sort items"}},
        {b.clear, {"clear", "Clear", "Clear items"}}, {b.addStates, {"states", "States", "Add states"}},
        {b.addCountries, {"countries", "Countries", "Add countries"}}};
    for (const auto& [button, texts] : expected) {
        QCOMPARE(button->objectName(), texts[0]);
        if (!texts[1].isEmpty())
            QCOMPARE(button->text(), texts[1]);
        else
            QVERIFY(!button->text().isEmpty());
        QCOMPARE(button->toolTip(), texts[2]);
    }
}

QTEST_MAIN(TestItemListTools)
#include "test_item_list_tools.moc"
