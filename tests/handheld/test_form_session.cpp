// The whole form tried as the handheld runs it: typing kept within each field's rules, the Yes/No
// group, the lists, the table with its scroll bar, the signature, the focus moving as the form's
// navigation table says, and the record the answers make at the end.
#include "FormObjects.h"
#include "FormPainter.h"
#include "FormSession.h"
#include "HandheldForm.h"
#include "ScrollShapes.h"
#include "TestProject.h"

#include <QTest>

using namespace tessaly;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

Q_DECLARE_METATYPE(HandheldKey)

class TestFormSession : public QObject {
    Q_OBJECT
private slots:
    void typingKeepsTheFieldRules_data();
    void typingKeepsTheFieldRules();
    void backspaceTakesTheLastCharacter();
    void typingNeedsAFieldWithTheFocus();
    void yesNoGroupHoldsOneMark();
    void arrowsFollowTheNavigationTable_data();
    void arrowsFollowTheNavigationTable();
    void arrowsGoRoundTheTableInOrder();
    void nextPrevAndClear();
    void popupListChoosesAndScrolls();
    void popupListByKeys();
    void tapBesideAnOpenListClosesIt();
    void tableRowsCheckAndScroll();
    void scrollBarCarIsDragged();
    void signatureTakesALine();
    void selectorTriggersAskForTheirChooser();
    void recordHoldsEveryAnswerUnderItsColumn();
    void formThatCannotBeMadeIsPassedOver();
    void projectWithoutQuestionsIsAtTheEnd();
    void fieldScrollsToItsInsertionPoint();
    void tableByKeyboard();
};

namespace {

const QStringList someItems{"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Black", "White", "Grey"};

QList<Question> questionsOf(const QList<TestQuestion>& list)
{
    TestProject project;
    for (const TestQuestion& q : list)
        project.add(q);
    return handheldQuestions(*project.store);
}

FormSession sessionOf(const QString& type, const QStringList& items = someItems)
{
    return FormSession(questionsOf({{"Colour", "Which one?", type, "Colour", items}}));
}

const DecodedObject& objectOf(const FormSession& session, FormObjectKind kind, int id = -1)
{
    for (const DecodedObject& o : session.currentForm()->form.objects)
        if (o.kind == kind && (id < 0 || o.id == id))
            return o;
    qFatal("no object of kind %d id %d", int(kind), id);
}

QRect rectOf(const DecodedObject& o)
{
    return QRect(o.bounds.x, o.bounds.y, o.bounds.w, o.bounds.h);
}

QPoint centreOf(const FormSession& session, FormObjectKind kind, int id = -1)
{
    return rectOf(objectOf(session, kind, id)).center();
}

QString fieldText(const FormSession& session, int id = 2)
{
    const auto found = session.currentState().fieldTexts.find(id);
    return found == session.currentState().fieldTexts.end() ? QString() : found->second;
}

int inkIn(const QImage& image, const QRect& r)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.rect().contains(x, y) && image.pixel(x, y) == inkColour ? 1 : 0;
    return count;
}

// Presses `key`, and again while the check-box table has the focus and the key goes through its
// items (see tableByKeyboard), so that the focus follows the navigation table's link.
void pressPastTheTable(FormSession& session, HandheldKey key)
{
    const int from = session.currentState().focusId;
    session.press(key);
    for (int i = 0;
         i < 20 && session.currentState().focusId == from && session.currentForm()->content.tableItems.count(from) > 0;
         ++i)
        session.press(key);
}

constexpr int prevId = 99;
constexpr int nextId = 100;
constexpr int clearId = 101;

// The shortest run of Up and Down presses that the table's links lead from its first object to `id`.
std::vector<HandheldKey> pathTo(const palmrc::Navigation& navigation, int id)
{
    std::map<int, std::vector<HandheldKey>> reached{{navigation.initialObjectId, {}}};
    std::vector<int> frontier{navigation.initialObjectId};
    while (!frontier.empty() && !reached.count(id)) {
        std::vector<int> further;
        for (const int from : frontier)
            for (const palmrc::NavigationEntry& entry : navigation.entries) {
                if (entry.objectId != from)
                    continue;
                for (const auto& [key, to] :
                    {std::pair{HandheldKey::Up, entry.aboveId}, {HandheldKey::Down, entry.belowId}})
                    if (to != 0 && !reached.count(to)) {
                        reached[to] = reached[from];
                        reached[to].push_back(key);
                        further.push_back(to);
                    }
            }
        frontier = further;
    }
    if (!reached.count(id))
        qFatal("object %d cannot be reached", id);
    return reached[id];
}

// A button acts when the pen that went down on it is lifted.
void tapButton(FormSession& session, int id)
{
    session.tap(centreOf(session, FormObjectKind::Control, id));
    session.lift();
}

} // namespace

void TestFormSession::typingKeepsTheFieldRules_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("numeric digits only") << "Numeric"
                                         << "1a2-3.4 5"
                                         << "12345";
    QTest::newRow("numeric within MAXCHARS 9") << "Numeric"
                                               << "123456789012"
                                               << "123456789";
    QTest::newRow("numeric no line feed") << "Numeric"
                                          << "1\n2"
                                          << "12";
    QTest::newRow("currency one decimal point") << "Currency"
                                                << "12.5.0"
                                                << "12.50";
    QTest::newRow("currency no sign") << "Currency"
                                      << "-3,50"
                                      << "350";
    QTest::newRow("currency within MAXCHARS 10") << "Currency"
                                                 << "1234567.8901"
                                                 << "1234567.89";
    QTest::newRow("text lines") << "Text"
                                << "ab\ncd"
                                << "ab\ncd";
    QTest::newRow("text within MAXCHARS 255") << "Text" << QString(300, 'x') << QString(255, 'x');
    QTest::newRow("barcode handheld characters")
        << "Scanned Barcode" << QString::fromUtf8("x€é✓y\t") << QString::fromUtf8("x€éy");
    QTest::newRow("notes lines") << "Notes"
                                 << "Line one\nLine two"
                                 << "Line one\nLine two";
}

void TestFormSession::typingKeepsTheFieldRules()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    FormSession session = sessionOf(type);
    QCOMPARE(session.currentState().focusId, 2); // the form starts on its answer
    QVERIFY(session.focusTakesText());
    session.write(typed);
    QCOMPARE(fieldText(session), kept);
    // The Enter key writes a line feed where one is kept, and nothing elsewhere.
    const QString before = fieldText(session);
    session.press(HandheldKey::Enter);
    const bool lines = type == "Text" || type == "Scanned Barcode" || type == "Notes";
    QCOMPARE(fieldText(session), lines && before.size() < 255 ? before + "\n" : before);
}

void TestFormSession::backspaceTakesTheLastCharacter()
{
    FormSession session = sessionOf("Currency");
    session.write("12.5");
    session.press(HandheldKey::Backspace);
    session.press(HandheldKey::Backspace);
    QCOMPARE(fieldText(session), QString("12"));
    QVERIFY(session.write(".")); // the decimal point is free again
    QVERIFY(!session.write("."));
    for (int i = 0; i < 5; ++i)
        session.press(HandheldKey::Backspace);
    QCOMPARE(fieldText(session), QString());
}

void TestFormSession::typingNeedsAFieldWithTheFocus()
{
    FormSession session = sessionOf("Numeric");
    session.press(HandheldKey::Down); // to Next
    QCOMPARE(session.currentState().focusId, nextId);
    QVERIFY(!session.focusTakesText());
    QVERIFY(!session.write("42"));
    QCOMPARE(fieldText(session), QString());
    // A tap on the field gives it the focus back; the question's field 98 takes none.
    session.tap(centreOf(session, FormObjectKind::Field, 98));
    QCOMPARE(session.currentState().focusId, nextId);
    session.tap(centreOf(session, FormObjectKind::Field, 2));
    QCOMPARE(session.currentState().focusId, 2);
    QVERIFY(session.write("42"));
    QCOMPARE(fieldText(session), QString("42"));
}

void TestFormSession::yesNoGroupHoldsOneMark()
{
    FormSession session = sessionOf("Yes/No");
    const QPoint yes = centreOf(session, FormObjectKind::Control, 2);
    const QPoint no = centreOf(session, FormObjectKind::Control, 3);
    const auto marked = [&] { return session.currentState().checkedControls; };
    session.tap(yes);
    QCOMPARE(marked(), (std::set<int>{2}));
    session.tap(no);
    QCOMPARE(marked(), (std::set<int>{3}));
    QCOMPARE(session.record().front().value, QString("No"));
    session.tap(no); // a second tap takes the mark away
    QCOMPARE(marked(), std::set<int>{});
    // The navigator's centre marks the focused box.
    session.press(HandheldKey::Up);
    QCOMPARE(session.currentState().focusId, 2);
    session.press(HandheldKey::Select);
    QCOMPARE(marked(), (std::set<int>{2}));
    QCOMPARE(session.record().front().value, QString("Yes"));
}

void TestFormSession::arrowsFollowTheNavigationTable_data()
{
    QTest::addColumn<QString>("type");
    for (const QString type : {"Text", "Numeric", "Currency", "Notes", "Yes/No", "Date/Time", "Signature",
             "Scanned Barcode", "Checkboxes", "Pulldown List"})
        QTest::newRow(qPrintable(type)) << type;
}

void TestFormSession::arrowsFollowTheNavigationTable()
{
    // From every object of the table, Up goes to its ABOVE and Down to its BELOW; where the table
    // names none the focus stays.
    QFETCH(QString, type);
    FormSession session = sessionOf(type);
    const palmrc::Navigation& navigation = session.currentForm()->navigation;
    QVERIFY(navigation.entries.size() >= 4);
    QCOMPARE(session.currentState().focusId, navigation.initialObjectId);
    for (const palmrc::NavigationEntry& entry : navigation.entries) {
        for (const HandheldKey key : {HandheldKey::Up, HandheldKey::Down}) {
            // Reach the entry's object from the start along the table's own links.
            session.clear();
            for (const HandheldKey step : pathTo(navigation, entry.objectId))
                pressPastTheTable(session, step);
            QCOMPARE(session.currentState().focusId, entry.objectId);
            pressPastTheTable(session, key);
            const int linked = key == HandheldKey::Up ? entry.aboveId : entry.belowId;
            QCOMPARE(session.currentState().focusId, linked != 0 ? linked : entry.objectId);
        }
    }
}

void TestFormSession::arrowsGoRoundTheTableInOrder()
{
    struct Case {
        const char* type;
        std::vector<int> rightwards; // from the start, pressing Right
    };
    const Case cases[] = {{"Yes/No", {3, 99, 101, 100, 2}}, {"Numeric", {99, 101, 100, 2}}};
    for (const Case& c : cases) {
        FormSession session = sessionOf(c.type);
        for (const int expected : c.rightwards) {
            session.press(HandheldKey::Right);
            QCOMPARE(session.currentState().focusId, expected);
        }
        session.press(HandheldKey::Left);
        QCOMPARE(session.currentState().focusId, c.rightwards[c.rightwards.size() - 2]);
    }
}

void TestFormSession::nextPrevAndClear()
{
    FormSession session(questionsOf({{"Age", "How old?", "Numeric", "Age", {}}, {"Name", "Who?", "Text", "Name", {}}}));
    QCOMPARE(session.questionCount(), 2);
    QCOMPARE(fieldText(session, 98), QString("1 of 2")); // which question of how many, as the viewer shows it
    tapButton(session, prevId);                          // nothing before the first
    QCOMPARE(session.currentIndex(), 0);
    session.write("42");
    tapButton(session, nextId);
    QCOMPARE(session.currentIndex(), 1);
    QCOMPARE(fieldText(session), QString());
    QCOMPARE(fieldText(session, 98), QString("2 of 2"));
    session.write("Ann");
    tapButton(session, prevId);
    QCOMPARE(session.currentIndex(), 0);
    QCOMPARE(fieldText(session), QString("42")); // each question keeps its answer
    tapButton(session, clearId);
    QCOMPARE(fieldText(session), QString());
    QCOMPARE(session.currentState().focusId, 2);
    QCOMPARE(fieldText(session, 98), QString("1 of 2"));
    // The navigator's centre on Next, then Next on the last question: the end.
    session.press(HandheldKey::Down);
    QCOMPARE(session.currentState().focusId, nextId);
    session.press(HandheldKey::Select);
    QCOMPARE(session.currentIndex(), 1);
    tapButton(session, nextId);
    QVERIFY(session.atEnd());
    QCOMPARE(session.currentForm(), nullptr);
    session.next(); // nothing after the end
    QCOMPARE(session.currentIndex(), 2);
    session.previous();
    QCOMPARE(fieldText(session), QString("Ann"));
    session.restart();
    QCOMPARE(session.currentIndex(), 0);
    QCOMPARE(session.record().back().value, QString());
}

void TestFormSession::popupListChoosesAndScrolls()
{
    QStringList twelve;
    for (int i = 1; i <= 12; ++i)
        twelve << QString("Item %1").arg(i);
    FormSession session = sessionOf("Pulldown List", twelve);
    const DecodedObject& list = objectOf(session, FormObjectKind::List, 3);
    const int lineHeight = list.bounds.h / 8;
    session.tap(centreOf(session, FormObjectKind::Control, 2));
    QCOMPARE(session.currentState().openListId, 3);
    QCOMPARE(session.currentState().listTop, 0);
    // Eight shown; the down arrow pages on, leaving the last shown item in view.
    const ListShape shape = listShape(list, 0);
    QCOMPARE(shape.shown, 8);
    QVERIFY(shape.upArrow.isEmpty());
    QVERIFY(!shape.downArrow.isEmpty());
    session.tap(shape.downArrow.center());
    QCOMPARE(session.currentState().listTop, 4); // 12 items, 8 shown: as far as it goes
    QVERIFY(listShape(list, 4).downArrow.isEmpty());
    session.tap(listShape(list, 4).upArrow.center());
    QCOMPARE(session.currentState().listTop, 0);
    session.scroll(QPoint(0, 0), 3); // the wheel
    QCOMPARE(session.currentState().listTop, 3);
    // A tap on the third shown row chooses "Item 6"; the list closes and the trigger shows it.
    session.tap(QPoint(list.bounds.x + 5, list.bounds.y + 2 * lineHeight + 2));
    QCOMPARE(session.currentState().openListId, 0);
    QCOMPARE(session.currentState().triggerLabels.at(2), QString("Item 6"));
    QCOMPARE(session.record().front().value, QString("Item 6"));
    // Opened again, it shows the chosen item highlighted.
    session.tap(centreOf(session, FormObjectKind::Control, 2));
    QCOMPARE(session.currentState().listSelection, 5);
    QVERIFY(session.currentState().listTop <= 5 && session.currentState().listTop + 8 > 5);
}

void TestFormSession::popupListByKeys()
{
    FormSession session = sessionOf("Pulldown List");
    session.press(HandheldKey::Select); // the trigger has the focus
    QCOMPARE(session.currentState().openListId, 3);
    for (int i = 0; i < 9; ++i)
        session.press(HandheldKey::Down);
    QCOMPARE(session.currentState().listSelection, 8); // the last of nine
    QCOMPARE(session.currentState().listTop, 1);       // scrolled to show it
    session.press(HandheldKey::Up);
    session.press(HandheldKey::Enter);
    QCOMPARE(session.currentState().openListId, 0);
    QCOMPARE(session.record().front().value, QString("White"));
    session.press(HandheldKey::Select);
    session.press(HandheldKey::Escape);
    QCOMPARE(session.currentState().openListId, 0);
    QCOMPARE(session.record().front().value, QString("White"));
}

void TestFormSession::tapBesideAnOpenListClosesIt()
{
    FormSession session = sessionOf("Pulldown List");
    session.tap(centreOf(session, FormObjectKind::Control, 2));
    QCOMPARE(session.currentState().openListId, 3);
    // Next lies beside the list: the tap closes the list and does nothing else.
    tapButton(session, nextId);
    QCOMPARE(session.currentState().openListId, 0);
    QCOMPARE(session.currentIndex(), 0);
    QVERIFY(session.currentState().triggerLabels.empty());
}

void TestFormSession::tableRowsCheckAndScroll()
{
    FormSession session = sessionOf("Checkboxes"); // nine items, seven rows
    const DecodedObject& table = objectOf(session, FormObjectKind::Table, 2);
    const DecodedObject& bar = objectOf(session, FormObjectKind::ScrollBar, 3);
    const auto rowPoint
        = [&](int row) { return QPoint(table.bounds.x + 3, table.bounds.y + row * table.rowHeight + 2); };
    const auto top
        = [&] { return session.currentState().tableTops.count(2) ? session.currentState().tableTops.at(2) : 0; };
    session.tap(rowPoint(0));
    session.tap(rowPoint(2));
    QCOMPARE(session.currentState().checkedRows.at(2), (std::set<int>{0, 2}));
    // The bar's down arrow scrolls by one row, as far as the last item.
    const QPoint down(bar.bounds.x + bar.bounds.w / 2, bar.bounds.y + bar.bounds.h - 2);
    const QPoint up(bar.bounds.x + bar.bounds.w / 2, bar.bounds.y + 1);
    session.tap(down);
    QCOMPARE(top(), 1);
    session.tap(down);
    session.tap(down);
    QCOMPARE(top(), 2);
    // A row now holds the item two further on: the first row is the third item.
    session.tap(rowPoint(0));
    QCOMPARE(session.currentState().checkedRows.at(2), (std::set<int>{0}));
    session.tap(rowPoint(0));
    QCOMPARE(session.currentState().checkedRows.at(2), (std::set<int>{0, 2}));
    session.tap(rowPoint(6));
    QCOMPARE(session.currentState().checkedRows.at(2), (std::set<int>{0, 2, 8}));
    session.tap(up);
    QCOMPARE(top(), 1);
    session.scroll(rowPoint(3), -5);
    QCOMPARE(top(), 0);
    // A row below the last item checks nothing.
    FormSession few = sessionOf("Checkboxes", {"One", "Two"});
    few.tap(QPoint(table.bounds.x + 3, table.bounds.y + 4 * table.rowHeight + 2));
    QVERIFY(few.currentState().checkedRows.empty() || few.currentState().checkedRows.at(2).empty());
    QCOMPARE(session.record().front().value, QString("Red, Blue, Grey"));
}

void TestFormSession::scrollBarCarIsDragged()
{
    QStringList many;
    for (int i = 1; i <= 32; ++i)
        many << QString("Item %1").arg(i);
    FormSession session = sessionOf("Checkboxes", many);
    const HandheldForm& form = *session.currentForm();
    const DecodedObject& bar = objectOf(session, FormObjectKind::ScrollBar, 3);
    const auto shape = [&] {
        return scrollBarShape(rectOf(bar), scrollValues(form.form, form.content, session.currentState(), bar));
    };
    const auto top
        = [&] { return session.currentState().tableTops.count(2) ? session.currentState().tableTops.at(2) : 0; };
    const ScrollBarShape start = shape();
    QVERIFY(start.hasCar);
    // The track below the car pages down by the table's seven rows.
    session.tap(QPoint(start.middle, start.trackBottom - 1));
    QCOMPARE(top(), 7);
    session.tap(QPoint(start.middle, shape().carTop + 1));
    session.drag(QPoint(start.middle, 159));
    QCOMPARE(top(), 32 - 7);
    session.drag(QPoint(start.middle, 0));
    QCOMPARE(top(), 0);
    session.lift();
    session.drag(QPoint(start.middle, 159)); // the pen is up: nothing follows
    QCOMPARE(top(), 0);
}

void TestFormSession::signatureTakesALine()
{
    FormSession session = sessionOf("Signature");
    const DecodedObject& gadget = objectOf(session, FormObjectKind::Gadget, 2);
    QCOMPARE(session.record().front().value, QString());
    const QPoint start(gadget.bounds.x + 10, gadget.bounds.y + 10);
    session.tap(start);
    session.drag(start + QPoint(20, 5));
    session.drag(start + QPoint(40, -100)); // off the gadget, and off the screen
    session.lift();
    const auto& strokes = session.currentState().strokes.at(2);
    QCOMPARE(strokes.size(), size_t(1));
    QCOMPARE(strokes[0].size(), size_t(3));
    QCOMPARE(strokes[0][1], start + QPoint(20, 5));
    QCOMPARE(strokes[0][2], QPoint(start.x() + 40, 0)); // kept on the screen
    // Drawn, the line is cut where it leaves the box: it does not run along the box's top edge.
    {
        FormPainter painter;
        const HandheldForm& form = *session.currentForm();
        const QImage image = painter.paint(form.form, form.content, session.currentState());
        const QRect inside = rectOf(gadget).adjusted(2, 2, -2, -2);
        const int onTopRow = inkIn(image, QRect(start.x() + 20, inside.top(), 21, 1));
        QVERIFY2(onTopRow >= 1 && onTopRow <= 2, qPrintable(QString::number(onTopRow)));
        QCOMPARE(inkIn(image, QRect(inside.left(), inside.top() - 1, inside.width(), 1)), 0);
    }
    session.tap(start + QPoint(60, 0));
    QCOMPARE(session.currentState().strokes.at(2).size(), size_t(2));
    QCOMPARE(session.record().front().value, QString("(signature)"));
    tapButton(session, clearId);
    QVERIFY(session.currentState().strokes.empty());
    // Writing does not go into a signature.
    QVERIFY(!session.write("abc"));
}

void TestFormSession::selectorTriggersAskForTheirChooser()
{
    FormSession session = sessionOf("Date/Time");
    const ChooserRequest date = session.tap(centreOf(session, FormObjectKind::Control, 2));
    QCOMPARE(int(date.kind), int(ChooserRequest::Kind::Date));
    QCOMPARE(date.triggerId, 2);
    session.press(HandheldKey::Down);
    const ChooserRequest time = session.press(HandheldKey::Select);
    QCOMPARE(int(time.kind), int(ChooserRequest::Kind::Time));
    QCOMPARE(time.triggerId, 3);
    QVERIFY(!session.tap(QPoint(1, 100))); // nothing there
    session.chooseTime(3, QTime(14, 5));
    QCOMPARE(session.record().front().value, QString("2:05 pm"));
    session.chooseDate(2, QDate(2024, 3, 9));
    QCOMPARE(session.currentState().triggerLabels.at(2), QString("3/9/2024"));
    QCOMPARE(session.currentState().triggerLabels.at(3), QString("2:05 pm"));
    QCOMPARE(session.currentPage().dates.at(2), QDate(2024, 3, 9));
    QCOMPARE(session.record().front().value, QString("3/9/2024 2:05 pm"));
}

void TestFormSession::recordHoldsEveryAnswerUnderItsColumn()
{
    FormSession session(questionsOf({{"Name", "Who?", "Text", "Name", {}}, {"Age", "How old?", "Numeric", "Age", {}},
        {"Colour", "Which?", "Pulldown List", "Colour", someItems}, {"Agree", "Agree?", "Yes/No", "Agreed", {}},
        {"Paid", "How much?", "Currency", "Amount", {}}, {"Note", "Notes?", "Notes", "Remarks", {}},
        {"Sign", "Sign here", "Signature", "Signature", {}}, {"Skipped", "Anything?", "Text", "Skipped", {}}}));
    session.write("Ann Lee");
    session.next();
    session.write("42");
    session.next();
    session.tap(centreOf(session, FormObjectKind::Control, 2)); // the list opens on its first item
    session.press(HandheldKey::Down);
    session.press(HandheldKey::Select);
    session.next();
    session.tap(centreOf(session, FormObjectKind::Control, 3));
    session.next();
    session.write("19.99");
    session.next();
    session.write("Call\nback");
    session.next();
    session.tap(centreOf(session, FormObjectKind::Gadget, 2));
    session.next();
    session.next();
    QVERIFY(session.atEnd());
    const std::vector<RecordColumn> record = session.record();
    const std::vector<std::pair<QString, QString>> expected{{"Name", "Ann Lee"}, {"Age", "42"}, {"Colour", "Green"},
        {"Agreed", "No"}, {"Amount", "19.99"}, {"Remarks", "Call\nback"}, {"Signature", "(signature)"},
        {"Skipped", ""}};
    QCOMPARE(record.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(record[i].columnName, expected[i].first);
        QCOMPARE(record[i].value, expected[i].second);
    }
}

void TestFormSession::formThatCannotBeMadeIsPassedOver()
{
    FormSession session(questionsOf({{"Odd", "Odd?", "text", "Odd", {}}, {"Age", "How old?", "Numeric", "Age", {}}}));
    QCOMPARE(session.currentForm(), nullptr);
    QVERIFY(!session.currentProblem().isEmpty());
    QVERIFY(!session.tap(QPoint(80, 80)));
    QVERIFY(!session.write("x"));
    session.press(HandheldKey::Down);
    session.next();
    QVERIFY(session.currentForm());
    QCOMPARE(session.record().front().value, QString());
}

void TestFormSession::projectWithoutQuestionsIsAtTheEnd()
{
    TestProject empty;
    const QList<Question> none = handheldQuestions(*empty.store);
    QVERIFY(none.isEmpty());
    FormSession session(none);
    QVERIFY(session.atEnd());
    QVERIFY(session.record().empty());
    session.previous();
    QVERIFY(session.atEnd());
    QVERIFY(!session.tap(QPoint(80, 80)));
}

void TestFormSession::fieldScrollsToItsInsertionPoint()
{
    // 255 characters fill more lines than the Text field shows: the field shows its last lines,
    // with the insertion point after the text; Backspace takes the last character away in sight.
    FormSession session = sessionOf("Text");
    QCOMPARE(session.currentState().focusId, 2);
    QString typed;
    for (int i = 0; typed.size() < 255; ++i)
        typed += QString("word%1 ").arg(i % 10);
    typed.truncate(255);
    QVERIFY(session.write(typed));
    QCOMPARE(fieldText(session).size(), 255);
    const DecodedObject& field = objectOf(session, FormObjectKind::Field, 2);
    const QRect b = rectOf(field);
    const int lineHeight = PalmText::height(field.font);
    const int shown = b.height() / lineHeight;
    const std::string bytes = typed.toStdString();
    const auto lines = FormObjects::fieldLines(field.font, bytes, b.width(), true);
    QVERIFY(int(lines.size()) > shown);
    FormPainter painter;
    const HandheldForm& form = *session.currentForm();
    const QImage full = painter.paint(form.form, form.content, session.currentState());
    // The insertion point stands after the last line's text, on the field's last shown line.
    const int caretX = b.left() + PalmText::width(field.font, lines.back());
    const int caretTop = b.top() + (shown - 1) * lineHeight;
    QVERIFY(inkIn(full, QRect(caretX, caretTop, 1, lineHeight - 1)) >= lineHeight - 2);
    // The last lines show, not the first: the first shown line is the one `shown` from the end.
    FormState firstOnly;
    firstOnly.fieldTexts[2] = QString::fromStdString(std::string(lines[lines.size() - size_t(shown)]));
    const QImage firstShown = painter.paint(form.form, form.content, firstOnly);
    QCOMPARE(full.copy(b.left(), b.top(), b.width(), lineHeight - 1),
        firstShown.copy(b.left(), b.top(), b.width(), lineHeight - 1));
    session.press(HandheldKey::Backspace);
    QCOMPARE(fieldText(session), typed.left(254));
    const QImage after = painter.paint(form.form, form.content, session.currentState());
    QVERIFY(after != full);
    QVERIFY(
        inkIn(after, QRect(caretX - PalmText::charWidth(field.font, quint8(bytes.back())), caretTop, 1, lineHeight - 1))
        >= lineHeight - 2);
}

void TestFormSession::tableByKeyboard()
{
    // With the focus on the check-box table, Down and Up go through its items, scrolling it, and
    // Space (Select) or Enter ticks the item the keys are on.
    FormSession session = sessionOf("Checkboxes");
    QCOMPARE(session.currentState().focusId, 2);
    session.press(HandheldKey::Down);
    QCOMPARE(session.currentState().tableCursors.at(2), 0);
    session.press(HandheldKey::Select);
    QCOMPARE(session.currentState().checkedRows.at(2), std::set<int>{0});
    for (int i = 0; i < 8; ++i)
        session.press(HandheldKey::Down);
    QCOMPARE(session.currentState().tableCursors.at(2), 8); // the ninth and last item
    QCOMPARE(session.currentState().tableTops.at(2), 2);    // scrolled to show it
    session.press(HandheldKey::Enter);
    QCOMPARE(session.currentState().checkedRows.at(2), (std::set<int>{0, 8}));
    QCOMPARE(session.record().front().value, QString("Red, Grey"));
    session.press(HandheldKey::Enter);
    QCOMPARE(session.currentState().checkedRows.at(2), std::set<int>{0});
    // The ring is drawn around the row the keys are on.
    FormPainter painter;
    const HandheldForm& form = *session.currentForm();
    const DecodedObject& table = objectOf(session, FormObjectKind::Table);
    const QImage image = painter.paint(form.form, form.content, session.currentState());
    const int lastRowTop = table.bounds.y + (table.rows - 1) * table.rowHeight;
    QCOMPARE(image.pixel(table.bounds.x - 2, lastRowTop + 2), focusColour);
    QVERIFY(image.pixel(table.bounds.x - 2, table.bounds.y + 2) != focusColour);
    // Past the last item the focus leaves the table, as the navigation table leads.
    session.press(HandheldKey::Down);
    QVERIFY(session.currentState().focusId != 2);
}

QTEST_GUILESS_MAIN(TestFormSession)
#include "test_form_session.moc"
