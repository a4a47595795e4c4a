#include "FormObjects.h"

#include "HandheldScreen.h"
#include "PalmReadings.h"
#include "ScrollShapes.h"
#include "Windows1252.h"

#include <algorithm>

namespace tessaly {

namespace {

using palmrc::ControlKind;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

constexpr int checkboxFont = palmFont::symbol11;
// The check box picture before a check box's text; where the text begins is left open by the
// documentation (see PalmReadings.h).
constexpr int checkboxTextGap = palmReadings::checkboxTextOffset;
constexpr int popupArrowWidth = 7;
constexpr int popupTextOffset = 12;

std::string_view bytesOf(const std::string& s)
{
    return std::string_view(s);
}

// A triangle pointing up or down whose widest row is `width` pixels; dotted when `gray`.
void arrow(ScreenCanvas& canvas, int x, int top, int width, bool down, bool gray)
{
    const int rows = (width + 1) / 2;
    for (int i = 0; i < rows; ++i) {
        const int y = down ? top + i : top + rows - 1 - i;
        if (gray)
            canvas.dottedHorizontal(x + i, x + width - 1 - i, y, inkColour);
        else
            canvas.horizontal(x + i, x + width - 1 - i, y, inkColour);
    }
}

} // namespace

QRect shownBounds(const DecodedObject& o, const FormState& state)
{
    // Triggers resize to their label (CtlSetLabel), growing away from their anchored edge; see
    // PalmReadings.h for the width.
    const bool trigger = o.kind == FormObjectKind::Control
        && (o.control == ControlKind::PopupTrigger || o.control == ControlKind::SelectorTrigger);
    const auto chosen = state.triggerLabels.find(o.id);
    if (!trigger || chosen == state.triggerLabels.end())
        return rectOf(o.bounds);
    return rectOf(palmReadings::resizedTrigger(o, PalmText::width(o.font, handheldBytes(chosen->second))));
}

std::string handheldBytes(const QString& text)
{
    return toWindows1252(text).toStdString();
}

FormObjects::FormObjects(ScreenCanvas& canvas, PalmText& text, const palmrc::DecodedForm& form,
    const ViewerContent& content, const FormState& state)
    : m_canvas(canvas), m_text(text), m_form(form), m_content(content), m_state(state)
{}

void FormObjects::drawAll()
{
    for (const DecodedObject& o : m_form.objects) {
        m_canvas.resetClip();
        switch (o.kind) {
        case FormObjectKind::Title: drawTitle(o); break;
        case FormObjectKind::Label: drawLabel(o); break;
        case FormObjectKind::Field: drawField(o); break;
        case FormObjectKind::Control: drawControl(o); break;
        case FormObjectKind::List: drawList(o); break;
        case FormObjectKind::Table: drawTable(o); break;
        case FormObjectKind::ScrollBar: drawScrollBar(o); break;
        case FormObjectKind::Gadget: drawGadget(o); break;
        case FormObjectKind::GraffitiIndicator: drawGraffitiIndicator(o); break;
        case FormObjectKind::PopupLink: break; // it only ties a trigger to its list
        }
    }
    m_canvas.resetClip();
    drawFocus();
    // An open pop-up list lies over everything else.
    for (const DecodedObject& o : m_form.objects)
        if (o.kind == FormObjectKind::List && o.id == m_state.openListId && !o.usable) {
            m_canvas.resetClip();
            drawList(o);
        }
    m_canvas.resetClip();
}

int FormObjects::text(int font, std::string_view s, int x, int y, QRgb colour)
{
    return m_text.draw(m_canvas, font, s, x, y, colour);
}

void FormObjects::drawTitle(const DecodedObject& o)
{
    // The bar the fit check measures: a title it reports as cut is cut here at the same column.
    const TitleBar bar = titleBar(m_form);
    const QRect tab(QPoint(0, 0), QPoint(bar.tabRight, bar.height - 1));
    m_canvas.fill(tab, inkColour);
    m_canvas.pixel(0, 0, paperColour);
    m_canvas.pixel(bar.tabRight, 0, paperColour);
    m_canvas.fill(QRect(0, bar.height, handheldScreenSize, 2), inkColour);
    m_canvas.setClip(bar.cut() ? QRect(QPoint(0, 0), QPoint(bar.textRight - 1, bar.height - 1)) : tab);
    text(palmFont::bold, o.text, bar.textLeft, 1, paperColour);
}

void FormObjects::drawLabel(const DecodedObject& o)
{
    // A label's lines break only at its line feeds; each is cut at the label's right edge and at the
    // screen's. The lines after the first lie below the label's one-line bounds, as on the handheld.
    if (!o.usable)
        return;
    const QRect b = rectOf(o.bounds);
    m_canvas.setClip(QRect(QPoint(b.left(), 0), QPoint(b.right(), handheldScreenSize - 1)));
    const std::string_view s = bytesOf(o.text);
    int y = b.top();
    size_t start = 0;
    for (;;) {
        const size_t end = s.find('\n', start);
        text(
            o.font, s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start), b.left(), y);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
        y += PalmText::height(o.font);
    }
}

std::vector<std::string_view> FormObjects::fieldLines(int font, std::string_view s, int width, bool multipleLines)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start <= s.size()) {
        const size_t feed = s.find('\n', start);
        const size_t end = feed == std::string_view::npos ? s.size() : feed;
        if (!multipleLines) {
            lines.push_back(s.substr(start, end - start));
            break;
        }
        // Wrap the paragraph [start, end).
        size_t lineStart = start;
        while (true) {
            int used = 0;
            size_t i = lineStart;
            size_t lastBreak = std::string_view::npos;
            while (i < end && used + PalmText::charWidth(font, quint8(s[i])) <= width) {
                used += PalmText::charWidth(font, quint8(s[i]));
                if (s[i] == ' ')
                    lastBreak = i + 1;
                ++i;
            }
            if (i >= end) {
                lines.push_back(s.substr(lineStart, end - lineStart));
                break;
            }
            // Spaces may hang past the edge; a line breaks after them.
            size_t next = lastBreak != std::string_view::npos ? lastBreak : std::max(i, lineStart + 1);
            while (next < end && s[next] == ' ')
                ++next;
            lines.push_back(s.substr(lineStart, next - lineStart));
            lineStart = next;
            if (lineStart >= end)
                break;
        }
        if (feed == std::string_view::npos)
            break;
        start = feed + 1;
    }
    return lines;
}

void FormObjects::drawField(const DecodedObject& o)
{
    if (!o.usable)
        return;
    const QRect b = rectOf(o.bounds);
    m_canvas.setClip(b);
    m_canvas.fill(b, paperColour);
    const int lineHeight = PalmText::height(o.font);
    const int lineCount = o.multipleLines ? std::max(1, b.height() / lineHeight) : 1;
    if (o.underlined)
        for (int i = 0; i < lineCount; ++i)
            m_canvas.dottedHorizontal(b.left(), b.right(), b.top() + (i + 1) * lineHeight - 1, inkColour);

    // What the user typed, or else what the viewer program writes there (the position "3 of 10").
    const auto typed = m_state.fieldTexts.find(o.id);
    const auto written = m_content.fieldTexts.find(o.id);
    const std::string bytes = typed != m_state.fieldTexts.end() ? handheldBytes(typed->second)
        : written != m_content.fieldTexts.end()                 ? handheldBytes(written->second)
                                                                : std::string();
    const std::vector<std::string_view> lines = fieldLines(o.font, bytes, b.width(), o.multipleLines);
    // The insertion point stays at the end of the text, and the field scrolls to keep its line in
    // view, as a handheld field does while its user writes.
    const size_t firstShown = lines.size() > size_t(lineCount) ? lines.size() - size_t(lineCount) : 0;
    int endX = b.left();
    int endY = b.top();
    for (size_t i = firstShown; i < lines.size(); ++i) {
        endY = b.top() + int(i - firstShown) * lineHeight;
        endX = text(o.font, lines[i], b.left(), endY);
    }
    if (m_state.focusId == o.id && o.editable)
        m_canvas.vertical(std::min(endX, b.right()), endY, endY + lineHeight - 2, inkColour);
}

void FormObjects::drawControl(const DecodedObject& o)
{
    if (!o.usable)
        return;
    const QRect b = shownBounds(o, m_state);
    // Borders are drawn outside an object's bounds (UI Guidelines; see PalmReadings.h).
    const QRect border = b.adjusted(-palmReadings::borderOutside, -palmReadings::borderOutside,
        palmReadings::borderOutside, palmReadings::borderOutside);
    m_canvas.setClip(b);
    m_canvas.fill(b, paperColour);
    const int lineHeight = PalmText::height(o.font);
    const int textTop = b.top() + (b.height() - lineHeight) / 2;
    const auto chosen = m_state.triggerLabels.find(o.id);
    const std::string label = chosen == m_state.triggerLabels.end() ? o.text : handheldBytes(chosen->second);
    const int labelWidth = PalmText::width(o.font, label);
    const int centredX = b.left() + (b.width() - labelWidth) / 2;

    switch (o.control) {
    case ControlKind::Button: {
        // A button the pen holds down is drawn inverted inside its frame.
        const bool pressed = m_state.pressedId == o.id;
        if (o.framed) {
            m_canvas.setClip(border);
            m_canvas.roundFrame(border, inkColour);
        }
        m_canvas.setClip(b);
        if (pressed)
            m_canvas.fill(b, inkColour);
        text(o.font, label, centredX, textTop, pressed ? paperColour : inkColour);
        break;
    }
    case ControlKind::Checkbox: {
        const bool checked = m_state.checkedControls.count(o.id) > 0;
        const int boxTop = b.top() + (b.height() - PalmText::height(checkboxFont)) / 2;
        text(checkboxFont, std::string(1, checked ? '\1' : '\0'), b.left(), boxTop);
        text(o.font, label, b.left() + checkboxTextGap, textTop);
        break;
    }
    case ControlKind::PopupTrigger: {
        const int arrowRows = (popupArrowWidth + 1) / 2;
        arrow(m_canvas, b.left() + 1, b.top() + (b.height() - arrowRows) / 2, popupArrowWidth, true, false);
        text(o.font, label, b.left() + popupTextOffset, textTop);
        break;
    }
    case ControlKind::SelectorTrigger:
        // A gray frame around the text, which the handheld centres.
        m_canvas.setClip(border);
        m_canvas.dottedFrame(border, inkColour);
        m_canvas.setClip(b);
        text(o.font, label, centredX, textTop);
        break;
    }
}

void FormObjects::drawList(const DecodedObject& o)
{
    // A list the form hides is the viewer program's own (a pop-up's list, the check-box items): it
    // shows only when opened.
    const bool open = o.id == m_state.openListId;
    if (!o.usable && !open)
        return;
    // The handheld draws a list's frame around its bounds, which hold exactly its visible items.
    const QRect b = rectOf(o.bounds);
    const QRect framed = b.adjusted(-1, -1, 1, 1);
    m_canvas.setClip(framed);
    m_canvas.fill(framed, paperColour);
    m_canvas.frame(framed, inkColour);
    const int lineHeight = std::max(1, PalmText::height(o.font));
    const ListShape shape = listShape(o, open ? m_state.listTop : 0);
    const int count = int(o.items.size());
    for (int row = 0; row < shape.shown && shape.top + row < count; ++row) {
        const int index = shape.top + row;
        const int y = b.top() + row * lineHeight;
        const bool selected = open && index == m_state.listSelection;
        m_canvas.setClip(b);
        if (selected)
            m_canvas.fill(QRect(b.left(), y, b.width(), lineHeight), inkColour);
        m_canvas.setClip(QRect(shape.items.left(), y, shape.items.width(), lineHeight).intersected(b));
        text(o.font, o.items[size_t(index)], b.left() + 1, y, selected ? paperColour : inkColour);
    }
    // The arrows keep a clear cell of their own, on a highlighted row too.
    m_canvas.setClip(b);
    for (const QRect& cell : {shape.upArrow, shape.downArrow})
        if (!cell.isEmpty())
            m_canvas.fill(cell, paperColour);
    if (!shape.upArrow.isEmpty())
        arrow(m_canvas, shape.upArrow.left() + 1, shape.upArrow.top() + 3, listArrowStrip - 1, false, false);
    if (!shape.downArrow.isEmpty())
        arrow(m_canvas, shape.downArrow.left() + 1, shape.downArrow.top() + 3, listArrowStrip - 1, true, false);
}

void FormObjects::drawTable(const DecodedObject& o)
{
    // The viewer program's check-box table: a check box and an item per row, the items in order
    // from the first shown one, each cut at its column.
    if (!o.usable)
        return;
    const QRect b = rectOf(o.bounds);
    const auto found = m_content.tableItems.find(o.id);
    if (found == m_content.tableItems.end() || o.columnWidths.empty())
        return;
    const std::vector<QByteArray>& items = found->second;
    const auto topFound = m_state.tableTops.find(o.id);
    const int top = topFound == m_state.tableTops.end() ? 0 : topFound->second;
    const auto checkedFound = m_state.checkedRows.find(o.id);
    const int rowHeight = o.rowHeight > 0 ? o.rowHeight : PalmText::height(0);
    for (int row = 0; row < o.rows; ++row) {
        const int index = top + row;
        if (index < 0 || index >= int(items.size()))
            break;
        const int y = b.top() + row * rowHeight;
        const bool checked = checkedFound != m_state.checkedRows.end() && checkedFound->second.count(index) > 0;
        int x = b.left();
        for (size_t column = 0; column < o.columnWidths.size(); ++column) {
            const QRect cell(x, y, o.columnWidths[column], rowHeight);
            m_canvas.setClip(cell.intersected(b));
            if (column == 0) {
                const int boxTop = y + (rowHeight - PalmText::height(checkboxFont)) / 2;
                text(checkboxFont, std::string(1, checked ? '\1' : '\0'), x, boxTop);
            } else if (column == 1) {
                const QByteArray& item = items[size_t(index)];
                text(0, std::string_view(item.constData(), size_t(item.size())), x,
                    y + (rowHeight - PalmText::height(0)) / 2);
            }
            x += o.columnWidths[column] + o.columnSpacing;
        }
    }
}

void FormObjects::drawScrollBar(const DecodedObject& o)
{
    if (!o.usable)
        return;
    const QRect b = rectOf(o.bounds);
    m_canvas.setClip(b);
    const ScrollValues v = scrollValues(m_form, m_content, m_state, o);
    // No scroll bar until there is more than a screenful (see PalmReadings.h).
    if (palmReadings::hideScrollBarWithoutRange && v.maximum <= v.minimum)
        return;
    const ScrollBarShape shape = scrollBarShape(b, v);
    arrow(m_canvas, b.left(), b.top(), shape.arrowWidth, false, v.value <= v.minimum);
    arrow(m_canvas, b.left(), b.bottom() - shape.arrowRows + 1, shape.arrowWidth, true, v.value >= v.maximum);
    if (shape.trackBottom <= shape.trackTop)
        return;
    m_canvas.dottedVertical(shape.middle, shape.trackTop, shape.trackBottom, inkColour);
    if (shape.hasCar)
        m_canvas.fill(QRect(shape.middle - 1, shape.carTop, 3, shape.carHeight), inkColour);
}

void FormObjects::drawGadget(const DecodedObject& o)
{
    // The viewer program draws its gadgets itself: a framed area, named while it is empty.
    if (!o.usable)
        return;
    const QRect b = rectOf(o.bounds);
    m_canvas.setClip(b);
    m_canvas.frame(b, inkColour);
    const QRect inside = b.adjusted(2, 2, -2, -2);
    m_canvas.setClip(inside);
    const auto typed = m_state.fieldTexts.find(o.id);
    const auto drawn = m_state.strokes.find(o.id);
    bool empty = true;
    const int lineHeight = PalmText::height(0);
    int endX = inside.left();
    int endY = inside.top();
    if (typed != m_state.fieldTexts.end() && !typed->second.isEmpty()) {
        empty = false;
        // Like a field, the area scrolls to keep the end of its text, where one writes, in view.
        const std::string bytes = handheldBytes(typed->second);
        const std::vector<std::string_view> lines = fieldLines(0, bytes, inside.width(), true);
        const size_t shown = size_t(std::max(1, inside.height() / lineHeight));
        const size_t first = lines.size() > shown ? lines.size() - shown : 0;
        for (size_t i = first; i < lines.size(); ++i) {
            endY = inside.top() + int(i - first) * lineHeight;
            endX = text(0, lines[i], inside.left(), endY);
        }
    }
    if (m_state.focusId == o.id && m_content.writingGadgets.count(o.id) > 0)
        m_canvas.vertical(std::min(endX, inside.right()), endY, endY + lineHeight - 2, inkColour);
    if (drawn != m_state.strokes.end()) {
        for (const std::vector<QPoint>& stroke : drawn->second) {
            empty = empty && stroke.empty();
            for (size_t i = 0; i < stroke.size(); ++i)
                m_canvas.line(stroke[i > 0 ? i - 1 : 0], stroke[i], inkColour);
        }
    }
    const auto name = m_content.gadgetNames.find(o.id);
    if (empty && name != m_content.gadgetNames.end()) {
        const std::string bytes = handheldBytes(name->second);
        const int w = PalmText::width(0, bytes);
        text(0, bytes, b.left() + (b.width() - w) / 2, b.top() + (b.height() - PalmText::height(0)) / 2);
    }
}

void FormObjects::drawGraffitiIndicator(const DecodedObject& o)
{
    // Blank while no shift is active, as on the handheld.
    char symbol = 0;
    switch (m_state.shift) {
    case GraffitiShift::None: return;
    case GraffitiShift::Punctuation: symbol = 0x10; break;
    case GraffitiShift::Extended: symbol = 0x11; break;
    case GraffitiShift::Upper: symbol = 0x0F; break;
    case GraffitiShift::CapsLock: symbol = 0x0D; break;
    }
    const QRect b = rectOf(o.bounds);
    m_canvas.setClip(b);
    text(3, std::string(1, symbol), b.left(), b.top());
}

void FormObjects::drawFocus()
{
    // The five-way navigator's ring around a control that has the focus; a field shows its
    // insertion point instead.
    if (m_state.focusId == 0)
        return;
    for (const DecodedObject& o : m_form.objects) {
        if (o.id != m_state.focusId || !o.usable || o.kind == FormObjectKind::Field || o.kind == FormObjectKind::Title
            || o.kind == FormObjectKind::PopupLink || o.kind == FormObjectKind::GraffitiIndicator)
            continue;
        QRect ring = rectOf(o.bounds).adjusted(-2, -2, 2, 2);
        // In a table the keys move through the rows: the ring goes around the row they are on.
        const auto cursor = m_state.tableCursors.find(o.id);
        if (o.kind == FormObjectKind::Table && cursor != m_state.tableCursors.end() && o.rowHeight > 0) {
            const auto top = m_state.tableTops.find(o.id);
            const int row = cursor->second - (top == m_state.tableTops.end() ? 0 : top->second);
            if (row >= 0 && row < o.rows)
                ring = QRect(o.bounds.x, o.bounds.y + row * o.rowHeight, o.bounds.w, o.rowHeight).adjusted(-2, 0, 1, 0);
        }
        m_canvas.frame(ring, focusColour);
        m_canvas.frame(ring.adjusted(1, 1, -1, -1), focusColour);
        return;
    }
}

} // namespace tessaly
