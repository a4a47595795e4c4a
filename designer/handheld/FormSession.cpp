/*
 * Steps through a list of questions, each built once into a handheld form, and keeps a page of
 * form state for each one. Taps, drags, lifts, wheel turns, keys and typed text change that state
 * the way the handheld would. Calls act only on the current entry; past the last question there is
 * none, and currentPage gives m_endPage. A pen gesture begins in tap and keeps its target in
 * m_pressedId, m_drawingId or m_draggingBarId until lift or endPen clears it, and every move
 * between questions calls endPen first. record reads each entry's answer according to its answer
 * type's record kind.
 */
#include "FormSession.h"

#include "AnswerType.h"
#include "FormObjects.h"
#include "PalmReadings.h"
#include "PalmText.h"
#include "ScreenCanvas.h"
#include "ScrollShapes.h"
#include "Windows1252.h"

#include <QStringList>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

using palmrc::ControlKind;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

using questionForm::answerId;
// A bit in a navigation entry's flags; moveFocus leaves entries with it set out of the focus
// order.
constexpr int skipFlag = 0x0001;

// The row of the question's type; an empty row, which has every fact off, for a name none of the
// ten.
const AnswerTypeInfo& factsOf(const Question& question)
{
    // A question whose type has no row gets this default row, so callers can read its facts
    // without checking for null.
    static const AnswerTypeInfo none{};
    const AnswerTypeInfo* row = answerTypeInfo(question.type);
    return row ? *row : none;
}

// An object takes typed text only when it is usable and is either an editable field or, for a
// question whose viewer is the notes area, a gadget.
bool takesText(const DecodedObject& o, const Question& question)
{
    if (!o.usable)
        return false;
    if (o.kind == FormObjectKind::Field)
        return o.editable;
    return o.kind == FormObjectKind::Gadget && factsOf(question).viewer == ViewerArea::NotesArea;
}

} // namespace

FormSession::FormSession(const QList<Question>& questions)
{
    m_questions.reserve(size_t(questions.size()));
    for (const Question& question : questions) {
        Entry entry;
        entry.question = question;
        // A failed build leaves the entry without a form and keeps the error as its problem, which
        // currentProblem reports. freshPage and answerOf then give empty results for it.
        HandheldFormResult built = buildHandheldForm(question);
        if (built.ok)
            entry.form = std::move(built.form);
        else
            entry.problem = built.error;
        m_questions.push_back(std::move(entry));
    }
    // Pages are filled only after every entry is in place, because freshPage passes the total
    // count to positionText.
    for (size_t i = 0; i < m_questions.size(); ++i)
        m_questions[i].page = freshPage(i);
}

FormSession::Entry* FormSession::currentEntry()
{
    return atEnd() ? nullptr : &m_questions[size_t(m_current)];
}

const FormSession::Entry* FormSession::currentEntry() const
{
    return atEnd() ? nullptr : &m_questions[size_t(m_current)];
}

const HandheldForm* FormSession::currentForm() const
{
    const Entry* entry = currentEntry();
    // Null both at the end and for a question whose form failed to build.
    return entry && entry->form ? &*entry->form : nullptr;
}

QString FormSession::currentProblem() const
{
    const Entry* entry = currentEntry();
    return entry ? entry->problem : QString();
}

const QuestionPage& FormSession::currentPage() const
{
    const Entry* entry = currentEntry();
    // Past the last question there is no entry, so m_endPage stands in as a page that stays empty.
    return entry ? entry->page : m_endPage;
}

QuestionPage FormSession::freshPage(size_t index) const
{
    QuestionPage page;
    const Entry& entry = m_questions[index];
    if (!entry.form)
        return page;
    // The position field of the first of four questions gets positionText(1, 4).
    for (const DecodedObject& o : entry.form->form.objects)
        if (o.kind == FormObjectKind::Field && o.id == questionForm::positionFieldId)
            page.state.fieldTexts[questionForm::positionFieldId]
                = positionText(int(index) + 1, int(m_questions.size()));
    // The form opens with the focus where its navigation table starts it.
    const int initial = entry.form->navigation.initialObjectId;
    // The focus is set only when the initial id is nonzero and names a usable object that is not a
    // label; otherwise focusId keeps its default.
    for (const DecodedObject& o : entry.form->form.objects)
        if (initial != 0 && o.id == initial && o.usable && o.kind != FormObjectKind::Label)
            page.state.focusId = initial;
    return page;
}

// Looks up a current object by id, skipping popup links, the title and the graffiti indicator. A
// popup link carries its trigger's id, as openList shows, so this returns the trigger itself. Id 0
// finds nothing.
const DecodedObject* FormSession::object(int id) const
{
    const HandheldForm* form = currentForm();
    if (!form || id == 0)
        return nullptr;
    for (const DecodedObject& o : form->form.objects)
        if (o.id == id && o.kind != FormObjectKind::PopupLink && o.kind != FormObjectKind::Title
            && o.kind != FormObjectKind::GraffitiIndicator)
            return &o;
    return nullptr;
}

const DecodedObject* FormSession::objectAt(QPoint point) const
{
    // The last object drawn lies on top. Labels, the title and the graffiti indicator take no taps.
    const HandheldForm* form = currentForm();
    if (!form)
        return nullptr;
    // Searches from the back so the topmost object wins, using shownBounds so that a trigger
    // counts at the width of its label.
    for (auto o = form->form.objects.rbegin(); o != form->form.objects.rend(); ++o) {
        if (!o->usable || o->kind == FormObjectKind::Label || o->kind == FormObjectKind::Title
            || o->kind == FormObjectKind::PopupLink || o->kind == FormObjectKind::GraffitiIndicator)
            continue;
        if (shownBounds(*o, currentState()).contains(point))
            return &*o;
    }
    return nullptr;
}

void FormSession::next()
{
    endPen();
    // At the end there is no entry and nothing moves. Otherwise any open list is closed before
    // leaving, and the step past the last question reaches the end.
    if (Entry* entry = currentEntry()) {
        entry->page.state.openListId = 0;
        ++m_current;
    }
}

void FormSession::previous()
{
    endPen();
    if (m_current > 0) {
        if (Entry* entry = currentEntry())
            entry->page.state.openListId = 0;
        --m_current;
    }
}

// Drops everything entered on this page, including texts, marks, choices and strokes, and rebuilds
// it as it was when the question was first built.
void FormSession::clear()
{
    endPen();
    if (Entry* entry = currentEntry())
        entry->page = freshPage(size_t(m_current));
}

void FormSession::restart()
{
    endPen();
    for (size_t i = 0; i < m_questions.size(); ++i)
        m_questions[i].page = freshPage(i);
    m_current = 0;
}

ChooserRequest FormSession::tap(QPoint point)
{
    endPen();
    if (!currentForm())
        return {};
    // While a list is open, every tap goes to the list, even one far outside it.
    if (currentState().openListId != 0) {
        tapOpenList(point);
        return {};
    }
    const DecodedObject* o = objectAt(point);
    return o ? activate(*o, point, true) : ChooserRequest{};
}

// byPen tells a pen tap from the Select key; for a key, point is empty and no pen-only step runs.
// The only request returned asks for a date or time chooser.
ChooserRequest FormSession::activate(const DecodedObject& o, QPoint point, bool byPen)
{
    Entry& entry = *currentEntry();
    FormState& state = entry.page.state;
    switch (o.kind) {
    case FormObjectKind::Control:
        switch (o.control) {
        case ControlKind::Button:
            // The focus stays where it was. Under the pen a button shows its pressed look and acts
            // when the pen is lifted over it, as the handheld's buttons do.
            if (byPen) {
                state.pressedId = o.id;
                m_pressedId = o.id;
            } else {
                pressButton(o.id);
            }
            return {};
        case ControlKind::Checkbox:
            state.focusId = o.id;
            toggleCheckbox(o);
            return {};
        case ControlKind::PopupTrigger:
            state.focusId = o.id;
            openList(o.id);
            return {};
        case ControlKind::SelectorTrigger:
            state.focusId = o.id;
            // Only date-and-time answers open a chooser. The second answer trigger asks for a
            // time, and any other asks for a date.
            if (factsOf(entry.question).record == AnswerRecord::DateAndTime)
                return {o.id == questionForm::secondAnswerId ? ChooserRequest::Kind::Time : ChooserRequest::Kind::Date,
                    o.id};
            return {};
        }
        return {};
    case FormObjectKind::Field:
        if (o.editable)
            state.focusId = o.id;
        return {};
    case FormObjectKind::Gadget:
        state.focusId = o.id;
        if (byPen && factsOf(entry.question).viewer == ViewerArea::SignatureArea) {
            // A new stroke's first point is clamped two pixels inside the gadget. Later points
            // added in drag are only kept on the screen.
            const QRect inside = rectOf(o.bounds).adjusted(2, 2, -2, -2);
            state.strokes[o.id].push_back({QPoint(std::clamp(point.x(), inside.left(), inside.right()),
                std::clamp(point.y(), inside.top(), inside.bottom()))});
            m_drawingId = o.id;
        }
        return {};
    case FormObjectKind::Table:
        state.focusId = o.id;
        if (byPen)
            tapTable(o, point);
        return {};
    case FormObjectKind::ScrollBar:
        if (byPen)
            tapScrollBar(o, point);
        return {};
    default: return {};
    }
}

QString FormSession::takeNotice()
{
    // Hands out the pending message once and clears it, so a second call gives an empty string.
    return std::exchange(m_notice, QString());
}

void FormSession::pressButton(int id)
{
    switch (id) {
    case questionForm::prevButtonId: previous(); break;
    case questionForm::nextButtonId: next(); break;
    case questionForm::clearButtonId: clear(); break;
    case questionForm::noteButtonId:
        m_notice = QStringLiteral("On the handheld, the note button at the right of the question opens a note to "
                                  "keep with this answer. Try the Form keeps no notes.");
        break;
    // This id acts as a scan button only when the answer type has one; otherwise pressing it does
    // nothing.
    case questionForm::secondAnswerId:
        if (currentEntry() && factsOf(currentEntry()->question).scanButton)
            m_notice = QStringLiteral("On the handheld, Scan reads a barcode with its scanner into the field "
                                      "above. Here, type the code instead.");
        break;
    default: break;
    }
}

void FormSession::toggleCheckbox(const DecodedObject& o)
{
    // In a group at most one check box is marked: marking one unmarks the others.
    std::set<int>& checked = currentEntry()->page.state.checkedControls;
    // A second tap on a marked box unmarks it and leaves the others as they are.
    if (checked.erase(o.id) > 0)
        return;
    // Group 0 means the box stands alone, so nothing else is unmarked.
    if (o.group != 0)
        for (const DecodedObject& other : currentForm()->form.objects)
            if (other.kind == FormObjectKind::Control && other.control == ControlKind::Checkbox
                && other.group == o.group)
                checked.erase(other.id);
    checked.insert(o.id);
}

void FormSession::openList(int triggerId)
{
    for (const DecodedObject& link : currentForm()->form.objects) {
        if (link.kind != FormObjectKind::PopupLink || link.id != triggerId)
            continue;
        // A trigger with no popup link, or a link whose list is missing or is not a list, opens
        // nothing.
        const DecodedObject* list = object(link.listId);
        if (!list || list->kind != FormObjectKind::List)
            return;
        QuestionPage& page = currentEntry()->page;
        const auto chosen = page.chosenItems.find(triggerId);
        // "First List Item Is Default Selection": until something is chosen the first item is
        // highlighted, and Select takes it.
        const int selection = chosen == page.chosenItems.end()
            ? (list->items.empty() ? -1 : palmReadings::defaultListSelection)
            : chosen->second;
        page.state.openListId = list->id;
        page.state.listSelection = selection;
        // The wanted top is passed to listShape, and the top it returns is kept, as everywhere a
        // list scrolls. An empty list asks for top 0.
        page.state.listTop = listShape(*list, std::max(0, selection)).top;
        return;
    }
}

void FormSession::tapOpenList(QPoint point)
{
    FormState& state = currentEntry()->page.state;
    const DecodedObject* list = object(state.openListId);
    if (!list) {
        state.openListId = 0;
        return;
    }
    const ListShape shape = listShape(*list, state.listTop);
    // A page moves one row less than is shown, so one item stays in view. With 6 items shown the
    // list moves by 5, and it always moves by at least 1.
    const int page = std::max(1, shape.shown - 1);
    if (shape.upArrow.contains(point)) {
        state.listTop = listShape(*list, shape.top - page).top;
    } else if (shape.downArrow.contains(point)) {
        state.listTop = listShape(*list, shape.top + page).top;
    } else if (shape.items.contains(point)) {
        // With a font 11 pixels high, a tap 25 pixels below the items' top at top 3 picks item 3 +
        // 25 / 11 = 5. A row below the last item chooses nothing.
        const int index = shape.top + (point.y() - shape.items.top()) / std::max(1, PalmText::height(list->font));
        if (index < int(list->items.size()))
            chooseListItem(index);
    } else if (!rectOf(list->bounds).adjusted(-1, -1, 1, 1).contains(point)) {
        // A tap beside the list closes it and chooses nothing.
        state.openListId = 0;
        state.listSelection = -1;
    }
}

void FormSession::moveListSelection(int by)
{
    FormState& state = currentEntry()->page.state;
    const DecodedObject* list = object(state.openListId);
    if (!list || list->items.empty())
        return;
    const int count = int(list->items.size());
    // With nothing selected, the first Up or Down selects item 0. After that the selection stops
    // at the first and last items.
    state.listSelection = state.listSelection < 0 ? 0 : std::clamp(state.listSelection + by, 0, count - 1);
    const ListShape shape = listShape(*list, state.listTop);
    int top = shape.top;
    // Scrolls just enough to bring the selection into view, above or below.
    if (state.listSelection < top)
        top = state.listSelection;
    if (state.listSelection >= top + shape.shown)
        top = state.listSelection - shape.shown + 1;
    state.listTop = listShape(*list, top).top;
}

void FormSession::chooseListItem(int index)
{
    QuestionPage& page = currentEntry()->page;
    const DecodedObject* list = object(page.state.openListId);
    // The list closes even when the index is out of range.
    page.state.openListId = 0;
    page.state.listSelection = -1;
    if (!list || index < 0 || index >= int(list->items.size()))
        return;
    // Every trigger linked to this list gets the choice and shows the item as its label.
    for (const DecodedObject& link : currentForm()->form.objects) {
        if (link.kind == FormObjectKind::PopupLink && link.listId == list->id) {
            page.chosenItems[link.id] = index;
            page.state.triggerLabels[link.id] = fromWindows1252(list->items[size_t(index)]);
        }
    }
}

void FormSession::tapTable(const DecodedObject& table, QPoint point)
{
    const HandheldForm& form = *currentForm();
    const auto items = form.content.tableItems.find(table.id);
    if (items == form.content.tableItems.end() || table.rowHeight <= 0)
        return;
    FormState& state = currentEntry()->page.state;
    // With a row height of 12, a tap at y 40 on a table at y 10 is row 2. When the table is
    // scrolled to item 3, that row is item 5.
    const int row = (point.y() - table.bounds.y) / table.rowHeight;
    if (row < 0 || row >= table.rows)
        return;
    const auto top = state.tableTops.find(table.id);
    const int index = (top == state.tableTops.end() ? 0 : top->second) + row;
    if (index >= int(items->second.size()))
        return;
    std::set<int>& checked = state.checkedRows[table.id];
    // A tap toggles the item's mark and moves the keyboard cursor onto it.
    if (checked.erase(index) == 0)
        checked.insert(index);
    state.tableCursors[table.id] = index;
}

bool FormSession::moveTableCursor(const DecodedObject& table, int by)
{
    // Up and Down go through the table's items, scrolling it; past its first or last item the
    // focus leaves it.
    const HandheldForm& form = *currentForm();
    const auto items = form.content.tableItems.find(table.id);
    FormState& state = currentEntry()->page.state;
    const int count = items == form.content.tableItems.end() ? 0 : int(items->second.size());
    const auto cursor = state.tableCursors.find(table.id);
    const auto top = state.tableTops.find(table.id);
    const int shownTop = top == state.tableTops.end() ? 0 : top->second;
    // Without a cursor, Down starts at the first item shown, while Up gives -1 and leaves the
    // table.
    const int next = cursor == state.tableCursors.end() ? (by > 0 ? shownTop : -1) : cursor->second + by;
    // Returning false lets press go on to moveFocus, so the focus leaves the table.
    if (next < 0 || next >= count) {
        state.tableCursors.erase(table.id);
        return false;
    }
    state.tableCursors[table.id] = next;
    // Scrolls by just enough to show the cursor. Scrolled to 0 with 5 rows, a cursor on item 5
    // scrolls by 5 - 4 = 1.
    if (next < shownTop)
        scrollTable(table.id, next - shownTop);
    else if (next >= shownTop + table.rows)
        scrollTable(table.id, next - (shownTop + table.rows - 1));
    return true;
}

void FormSession::tickTableCursor(const DecodedObject& table)
{
    FormState& state = currentEntry()->page.state;
    // Without a cursor, Select first puts one on the first item shown. In an empty table nothing
    // is ticked.
    if (!state.tableCursors.count(table.id) && !moveTableCursor(table, 1))
        return;
    const int index = state.tableCursors[table.id];
    std::set<int>& checked = state.checkedRows[table.id];
    if (checked.erase(index) == 0)
        checked.insert(index);
}

void FormSession::tapScrollBar(const DecodedObject& bar, QPoint point)
{
    const HandheldForm& form = *currentForm();
    int tableId = 0;
    // Only a bar paired with a table in the content's table scroll bars acts. Any other tap on a
    // bar does nothing.
    for (const auto& [table, barId] : form.content.tableScrollBars)
        if (barId == bar.id)
            tableId = table;
    if (tableId == 0)
        return;
    const QRect b = rectOf(bar.bounds);
    const ScrollValues values = scrollValues(form.form, form.content, currentState(), bar);
    const ScrollBarShape shape = scrollBarShape(b, values);
    const int y = point.y();
    // Each arrow reaches arrowRows plus one pixel in from its end of the bar and scrolls by one
    // line. A tap on the track above or below the car scrolls by a page, and a tap on the car
    // starts a drag, remembering where on the car the pen went down.
    if (y < b.top() + shape.arrowRows + 1) {
        scrollTable(tableId, -1);
    } else if (y > b.bottom() - shape.arrowRows - 1) {
        scrollTable(tableId, 1);
    } else if (shape.hasCar) {
        if (y < shape.carTop) {
            scrollTable(tableId, -values.page);
        } else if (y >= shape.carTop + shape.carHeight) {
            scrollTable(tableId, values.page);
        } else {
            m_draggingBarId = bar.id;
            m_dragOffset = y - shape.carTop;
        }
    }
}

void FormSession::dragCar(QPoint point)
{
    const DecodedObject* bar = object(m_draggingBarId);
    if (!bar)
        return;
    const HandheldForm& form = *currentForm();
    const ScrollValues values = scrollValues(form.form, form.content, currentState(), *bar);
    const ScrollBarShape shape = scrollBarShape(rectOf(bar->bounds), values);
    // The car can move through the track's length less its own height. A 40-row track with a
    // 10-row car gives 30.
    const int travel = (shape.trackBottom - shape.trackTop + 1) - shape.carHeight;
    if (!shape.hasCar || travel <= 0)
        return;
    const int carTop = std::clamp(point.y() - m_dragOffset, shape.trackTop, shape.trackTop + travel);
    const int span = values.maximum - values.minimum;
    // Maps the car's position linearly onto minimum to maximum, rounded to the nearest value. With
    // minimum 0, maximum 12 and travel 30, a car 15 pixels down gives (180 + 15) / 30 = 6.
    const int value = values.minimum + ((carTop - shape.trackTop) * span + travel / 2) / travel;
    for (const auto& [table, barId] : form.content.tableScrollBars)
        if (barId == bar->id) {
            const auto top = currentState().tableTops.find(table);
            // Scrolls by the difference from the current top, so scrollTable's clamping still
            // holds.
            scrollTable(table, value - (top == currentState().tableTops.end() ? 0 : top->second));
        }
}

void FormSession::scrollTable(int tableId, int lines)
{
    const HandheldForm& form = *currentForm();
    const DecodedObject* table = object(tableId);
    const auto items = form.content.tableItems.find(tableId);
    if (!table || items == form.content.tableItems.end())
        return;
    // The top stays between 0 and the item count less the rows. Eight items in 5 rows allow tops 0
    // to 3.
    const int last = std::max(0, int(items->second.size()) - table->rows);
    // A table never scrolled has no entry; operator[] starts it at 0.
    int& top = currentEntry()->page.state.tableTops[tableId];
    top = std::clamp(top + lines, 0, last);
}

void FormSession::drag(QPoint point)
{
    if (m_pressedId != 0 && currentForm()) {
        const DecodedObject* button = object(m_pressedId);
        // The pressed look follows the pen: it goes off when the pen leaves the button and comes
        // back when the pen returns.
        currentEntry()->page.state.pressedId
            = button && shownBounds(*button, currentState()).contains(point) ? m_pressedId : 0;
    }
    if (m_drawingId != 0 && currentForm()) {
        const DecodedObject* gadget = object(m_drawingId);
        auto& strokes = currentEntry()->page.state.strokes[m_drawingId];
        // With no stroke begun, there is nothing to extend.
        if (!gadget || strokes.empty())
            return;
        // The line follows the pen out of the box too; drawn, it is cut at the box's edge, as the
        // handheld cuts it, instead of running along the border. Points stay on the screen.
        const QPoint kept(
            std::clamp(point.x(), 0, handheldScreenSize - 1), std::clamp(point.y(), 0, handheldScreenSize - 1));
        // A point equal to the last one is not added again.
        if (strokes.back().back() != kept)
            strokes.back().push_back(kept);
    }
    if (m_draggingBarId != 0 && currentForm())
        dragCar(point);
}

void FormSession::lift()
{
    // Read before endPen clears it: the button acts only if it still shows pressed, that is, when
    // the pen is lifted over it.
    const int pressed = m_pressedId != 0 && currentForm() && currentState().pressedId == m_pressedId ? m_pressedId : 0;
    endPen();
    // Pressing after endPen matters, since pressButton may move to another question.
    if (pressed != 0)
        pressButton(pressed);
}

void FormSession::endPen()
{
    if (m_pressedId != 0 && currentEntry())
        currentEntry()->page.state.pressedId = 0;
    m_pressedId = 0;
    m_drawingId = 0;
    m_draggingBarId = 0;
    m_dragOffset = 0;
}

void FormSession::scroll(QPoint point, int lines)
{
    if (!currentForm() || lines == 0)
        return;
    FormState& state = currentEntry()->page.state;
    // With a list open, the wheel scrolls the list wherever the pointer is.
    if (state.openListId != 0) {
        if (const DecodedObject* list = object(state.openListId))
            state.listTop = listShape(*list, state.listTop + lines).top;
        return;
    }
    const DecodedObject* o = objectAt(point);
    if (!o)
        return;
    // Over a table the wheel scrolls it. Over a scroll bar it scrolls each table paired with that
    // bar.
    if (o->kind == FormObjectKind::Table)
        scrollTable(o->id, lines);
    if (o->kind == FormObjectKind::ScrollBar)
        for (const auto& [table, barId] : currentForm()->content.tableScrollBars)
            if (barId == o->id)
                scrollTable(table, lines);
}

bool FormSession::focusTakesText() const
{
    const Entry* entry = currentEntry();
    const DecodedObject* o = object(currentState().focusId);
    return entry && o && takesText(*o, entry->question);
}

ChooserRequest FormSession::press(HandheldKey key)
{
    if (!currentForm())
        return {};
    FormState& state = currentEntry()->page.state;
    // While a list is open it takes every key.
    if (state.openListId != 0) {
        switch (key) {
        case HandheldKey::Up: moveListSelection(-1); break;
        case HandheldKey::Down: moveListSelection(1); break;
        case HandheldKey::Select:
        case HandheldKey::Enter:
            if (state.listSelection >= 0) {
                chooseListItem(state.listSelection);
                break;
            }
            // Select or Enter with nothing selected closes the list like Escape does.
            [[fallthrough]];
        case HandheldKey::Escape:
            state.openListId = 0;
            state.listSelection = -1;
            break;
        default: break;
        }
        return {};
    }
    const DecodedObject* focused = object(state.focusId);
    const bool onTable = focused && focused->kind == FormObjectKind::Table;
    // Up and Down move through a focused table's items. Only when the cursor leaves the table do
    // they go on to moveFocus.
    if (onTable && (key == HandheldKey::Up || key == HandheldKey::Down)
        && moveTableCursor(*focused, key == HandheldKey::Down ? 1 : -1))
        return {};
    if (onTable && (key == HandheldKey::Select || key == HandheldKey::Enter)) {
        tickTableCursor(*focused);
        return {};
    }
    switch (key) {
    case HandheldKey::Up:
    case HandheldKey::Down:
    case HandheldKey::Left:
    case HandheldKey::Right: moveFocus(key); return {};
    // In a text-taking focus, Enter writes a line feed. Elsewhere it acts as Select.
    case HandheldKey::Enter:
        if (focusTakesText()) {
            write(QStringLiteral("\n"));
            return {};
        }
        [[fallthrough]];
    case HandheldKey::Select:
        if (const DecodedObject* o = object(state.focusId))
            return activate(*o, QPoint(), false);
        return {};
    case HandheldKey::Backspace:
        if (focusTakesText()) {
            QString& text = state.fieldTexts[state.focusId];
            // Removes the last character; on an empty text nothing changes.
            text.chop(1);
        }
        return {};
    case HandheldKey::Escape: return {};
    }
    return {};
}

void FormSession::moveFocus(HandheldKey key)
{
    // Up and down follow the navigation table's links; left and right go through its objects in
    // the table's order, round from the last to the first.
    FormState& state = currentEntry()->page.state;
    const palmrc::Navigation& navigation = currentForm()->navigation;
    std::vector<const palmrc::NavigationEntry*> order;
    const palmrc::NavigationEntry* focused = nullptr;
    for (const palmrc::NavigationEntry& entry : navigation.entries) {
        // The order keeps only entries without the skip bit whose objects object() finds.
        if (entry.flags & skipFlag || !object(entry.objectId))
            continue;
        if (entry.objectId == state.focusId)
            focused = &entry;
        order.push_back(&entry);
    }
    // When the focus is not in the order, a key moves it to the form's initial object, if that
    // exists.
    if (!focused) {
        if (object(navigation.initialObjectId))
            state.focusId = navigation.initialObjectId;
        return;
    }
    int target = 0;
    if (key == HandheldKey::Up)
        target = focused->aboveId;
    else if (key == HandheldKey::Down)
        target = focused->belowId;
    else {
        const auto at = std::find(order.begin(), order.end(), focused) - order.begin();
        const auto count = std::ptrdiff_t(order.size());
        // Left adds count - 1 to wrap back one place: from position 0 of 4 it goes to position 3.
        target = order[size_t((at + (key == HandheldKey::Right ? 1 : count - 1)) % count)]->objectId;
    }
    // A link of 0, or to an object that cannot be found, leaves the focus where it is.
    if (target != 0 && object(target))
        state.focusId = target;
}

bool FormSession::write(const QString& text)
{
    if (!currentForm())
        return false;
    bool kept = false;
    for (const QChar c : text)
        kept = writeCharacter(c) || kept;
    return kept;
}

bool FormSession::writeCharacter(QChar c)
{
    // A field keeps what the handheld lets its user write: within its MAXCHARS, only digits in a
    // numeric field (and one decimal point in the currency field), a line feed only where there are
    // several lines, and only the characters the handheld's character set holds.
    Entry& entry = *currentEntry();
    FormState& state = entry.page.state;
    const DecodedObject* o = object(state.focusId);
    if (!o || !takesText(*o, entry.question))
        return false;
    const bool isField = o->kind == FormObjectKind::Field;
    QString& current = state.fieldTexts[o->id];
    if (c == QLatin1Char('\n')) {
        if (isField && !o->multipleLines)
            return false;
    } else if (c.unicode() < 0x20 || windows1252Byte(c.unicode()) == 0) {
        return false;
    }
    if (isField) {
        // A maxChars of 0 sets no limit. With maxChars 4 and "1234" already written, a fifth
        // character is refused.
        if (o->maxChars > 0 && current.size() >= o->maxChars)
            return false;
        if (o->numeric) {
            // The decimal point is let through only for answer types that allow one, and only once
            // per field.
            const bool decimalPoint
                = factsOf(entry.question).decimalPoint && c == QLatin1Char('.') && !current.contains(QLatin1Char('.'));
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !decimalPoint)
                return false;
        }
    }
    current.append(c);
    return true;
}

void FormSession::chooseDate(int triggerId, const QDate& date)
{
    Entry* entry = currentEntry();
    // An invalid value, or a trigger that cannot be found on the current form, changes nothing.
    // Otherwise the value is recorded and shown as the trigger's label.
    if (!entry || !date.isValid() || !object(triggerId))
        return;
    entry->page.dates[triggerId] = date;
    entry->page.state.triggerLabels[triggerId] = dateText(date);
}

void FormSession::chooseTime(int triggerId, const QTime& time)
{
    Entry* entry = currentEntry();
    if (!entry || !time.isValid() || !object(triggerId))
        return;
    entry->page.times[triggerId] = time;
    entry->page.state.triggerLabels[triggerId] = timeText(time);
}

QString FormSession::dateText(const QDate& date)
{
    // Month and day without leading zeros, then the four-digit year.
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QString FormSession::timeText(const QTime& time)
{
    // The hour without a leading zero, two-digit minutes and an AM or PM marker.
    return time.toString(QStringLiteral("h:mm ap"));
}

std::vector<RecordColumn> FormSession::record() const
{
    std::vector<RecordColumn> columns;
    columns.reserve(m_questions.size());
    // One column per question in question order, including questions whose form failed to build,
    // which give an empty answer.
    for (const Entry& entry : m_questions)
        columns.push_back({entry.question.columnName, answerOf(entry)});
    return columns;
}

QString FormSession::answerOf(const Entry& entry) const
{
    if (!entry.form)
        return QString();
    const QuestionPage& page = entry.page;
    const FormState& state = page.state;
    const auto textOf = [&](int id) {
        const auto found = state.fieldTexts.find(id);
        return found == state.fieldTexts.end() ? QString() : found->second;
    };
    switch (factsOf(entry.question).record) {
    case AnswerRecord::CheckedBox:
        // The first checked control in form order gives its text.
        for (const DecodedObject& o : entry.form->form.objects)
            if (o.kind == FormObjectKind::Control && state.checkedControls.count(o.id) > 0)
                return fromWindows1252(o.text);
        return QString();
    case AnswerRecord::DateAndTime: {
        QStringList parts;
        // All chosen dates come first, then all chosen times, joined by spaces.
        for (const auto& [id, date] : page.dates)
            parts.append(dateText(date));
        for (const auto& [id, time] : page.times)
            parts.append(timeText(time));
        return parts.join(QLatin1Char(' '));
    }
    case AnswerRecord::ChosenItem: {
        const auto chosen = state.triggerLabels.find(answerId);
        return chosen == state.triggerLabels.end() ? QString() : chosen->second;
    }
    case AnswerRecord::MarkedItems: {
        QStringList marked;
        const auto items = entry.form->content.tableItems.find(answerId);
        const auto checked = state.checkedRows.find(answerId);
        // Marked rows come out in ascending item order, joined by commas; indices outside the
        // items are skipped.
        if (items != entry.form->content.tableItems.end() && checked != state.checkedRows.end())
            for (const int index : checked->second)
                if (index >= 0 && index < int(items->second.size()))
                    marked.append(fromWindows1252(items->second[size_t(index)].toStdString()));
        return marked.join(QLatin1String(", "));
    }
    case AnswerRecord::SignedMark: {
        const auto strokes = state.strokes.find(answerId);
        // The answer counts as signed only when at least one stroke holds a point.
        const bool signed_ = strokes != state.strokes.end()
            && std::any_of(strokes->second.begin(), strokes->second.end(),
                [](const std::vector<QPoint>& stroke) { return !stroke.empty(); });
        return signed_ ? QStringLiteral("(signature)") : QString();
    }
    case AnswerRecord::FieldText: break;
    }
    // Field-text answers read the answer field's text, which is empty when nothing was written.
    return textOf(answerId);
}

} // namespace tessaly
