/*
 * Measures one decoded handheld form against the screen and turns each problem into a message that
 * names the question: cut titles, cut label lines, cut table, list and trigger items, and objects
 * that leave the screen or overlap. FormCheck gathers the drawn objects once, then run() calls its
 * checks in a fixed order, and each check appends to one warning list. reportItems also records
 * which item its warning quotes, keyed by that warning's index, so run() can pair them. Widths
 * come from palmrc's per-character font widths. Quoted text is decoded from Windows-1252 and
 * trimmed to 40 characters. fitWarnings keeps only the messages that fitFindings returns.
 */
#include "FitRules.h"

#include "PalmReadings.h"
#include "Windows1252.h"
#include "palmrc/fonts.h"

#include <QHash>

#include <algorithm>
#include <string_view>
#include <vector>

namespace tessaly {

using palmrc::DecodedForm;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

namespace {

// The longest piece of cut text a message quotes.
constexpr qsizetype quotedLength = 40;

QString quoted(const QString& text)
{
    return QStringLiteral("\u201c") + text + QStringLiteral("\u201d");
}

// What the handheld keeps of `text`: its first `shown` bytes, as a message quotes them (the end,
// where the cut is, when they are long).
QString keptPart(std::string_view text, std::size_t shown)
{
    // For example, 55 kept characters become an ellipsis plus the last 39, so the quote is 40
    // characters long and ends where the handheld cuts.
    QString part = fromWindows1252(text.substr(0, shown));
    if (part.size() > quotedLength)
        part = QStringLiteral("\u2026") + part.right(quotedLength - 1);
    return quoted(part);
}

// "3", "3 and 7", "3, 4 and 7".
QString numberList(const std::vector<int>& numbers)
{
    // Callers pass at least one number, since takeLast needs a non-empty list; a single number is
    // returned alone.
    QStringList parts;
    for (const int n : numbers)
        parts << QString::number(n);
    const QString last = parts.takeLast();
    return parts.isEmpty() ? last : parts.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

// How many bytes of `text` show whole within `room` pixels; a character cut through counts as cut.
std::size_t shownBytes(int font, std::string_view text, int room)
{
    // x is the right edge of character i, so the first character whose edge passes `room` is the
    // first one cut, and its index is the count of whole bytes. For example, widths 5, 5, 5 with
    // room 12 give edges 5, 10, 15, and the result is 2.
    int x = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        x += palmrc::charWidth(font, static_cast<std::uint8_t>(text[i]));
        if (x > room)
            return i;
    }
    return text.size();
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// The leading space lets callers append the result straight after a noun, as in "the field at (10,
// 40)".
QString at(const palmrc::Bounds& b)
{
    return QStringLiteral(" at (%1, %2)").arg(b.x).arg(b.y);
}

bool symbolFont(int font)
{
    return palmFont::isSymbol(font);
}

bool readableText(const DecodedObject& o)
{
    // Text in a symbol font, or text with a byte below 0x20, would not quote as readable words.
    // Such objects are named by kind and position instead.
    if (o.text.empty() || symbolFont(o.font))
        return false;
    return std::none_of(o.text.begin(), o.text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

// The object as the author would point at it on the screen.
QString describe(const DecodedObject& o)
{
    switch (o.kind) {
    case FormObjectKind::Label: return QStringLiteral("the label ") + quoted(fromWindows1252(o.text));
    case FormObjectKind::Field: return QStringLiteral("the field") + at(o.bounds);
    case FormObjectKind::Control:
        // The viewer's note button is a picture of a note in the symbol font.
        if (o.control == palmrc::ControlKind::Button && symbolFont(o.font) && o.text == "\x0B")
            return o.bounds.x >= handheldScreenSize / 2 ? QStringLiteral("the note button at the right")
                                                        : QStringLiteral("the note button");
        // A control whose text is not readable is named by kind and position. Only the pop-up
        // trigger gets its own name; every other kind is called a button.
        if (!readableText(o))
            return o.control == palmrc::ControlKind::PopupTrigger ? QStringLiteral("the pop-up trigger") + at(o.bounds)
                                                                  : QStringLiteral("the button") + at(o.bounds);
        switch (o.control) {
        case palmrc::ControlKind::Button:
            return QStringLiteral("the ") + quoted(fromWindows1252(o.text)) + QStringLiteral(" button");
        case palmrc::ControlKind::Checkbox:
            return QStringLiteral("the ") + quoted(fromWindows1252(o.text)) + QStringLiteral(" check box");
        case palmrc::ControlKind::PopupTrigger:
        case palmrc::ControlKind::SelectorTrigger:
            return QStringLiteral("the ") + quoted(fromWindows1252(o.text)) + QStringLiteral(" trigger");
        }
        // A control kind not named in the inner switch ends up at the generic "an object at (x,
        // y)", as do titles and pop-up links.
        break;
    case FormObjectKind::List: return QStringLiteral("the list") + at(o.bounds);
    case FormObjectKind::Table: return QStringLiteral("the table") + at(o.bounds);
    case FormObjectKind::Gadget: return QStringLiteral("the answer area") + at(o.bounds);
    case FormObjectKind::ScrollBar: return QStringLiteral("the scroll bar") + at(o.bounds);
    case FormObjectKind::GraffitiIndicator: return QStringLiteral("the Graffiti indicator");
    case FormObjectKind::Title:
    case FormObjectKind::PopupLink: break;
    }
    return QStringLiteral("an object") + at(o.bounds);
}

bool isPopupList(const DecodedForm& form, const DecodedObject& o)
{
    // A list is a pop-up list when any pop-up link in the form names its id. Each call searches
    // all objects.
    if (o.kind != FormObjectKind::List)
        return false;
    return std::any_of(form.objects.begin(), form.objects.end(),
        [&](const DecodedObject& link) { return link.kind == FormObjectKind::PopupLink && link.listId == o.id; });
}

// The objects the handheld draws, with bounds: the usable ones and the lists their triggers open.
std::vector<const DecodedObject*> drawnObjects(const DecodedForm& form)
{
    // The pointers point into form.objects, so the form must outlive the returned list.
    std::vector<const DecodedObject*> drawn;
    for (const DecodedObject& o : form.objects) {
        // Titles are measured by checkTitle. Pop-up links only join a trigger to its list, so
        // neither takes part in the geometry checks.
        if (o.kind == FormObjectKind::Title || o.kind == FormObjectKind::PopupLink)
            continue;
        if (o.usable || isPopupList(form, o))
            drawn.push_back(&o);
    }
    return drawn;
}

std::vector<std::string_view> labelLines(std::string_view text)
{
    // Text splits only at line feeds. Empty text gives one empty line, and a trailing feed adds an
    // empty last line that measures 0 wide.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 1;
    }
}

class FormCheck {
public:
    // The check keeps a reference to the form and pointers into its objects, so a FormCheck must
    // not outlive `form`. fitFindings builds a temporary one for each call.
    FormCheck(const DecodedForm& form, int questionNumber)
        : m_form(form), m_drawn(drawnObjects(form)), m_question(QString::number(questionNumber))
    {}

    QList<FitWarning> run()
    {
        // The checks append in this order, so messages come out as the title first, then labels in
        // form order, table items, pop-up list items, trigger items and placement.
        checkTitle();
        for (const DecodedObject* o : m_drawn) {
            if (o->kind == FormObjectKind::Label)
                checkLabel(*o);
        }
        checkTableItems();
        checkPopupListItems();
        checkTriggerItems();
        checkPlacement();
        QList<FitWarning> found;
        // Each warning is paired with the item that reportItems recorded at its index; a warning
        // without one gets -1.
        for (qsizetype i = 0; i < m_warnings.size(); ++i)
            found.append({m_warnings[i], m_items.value(i, -1)});
        return found;
    }

private:
    void checkTitle()
    {
        const std::string title = palmrc::formTitle(m_form);
        if (title.empty())
            return;
        // The title is measured in the bold font, both to find the cut and to find the kept part.
        // The room and the full width come from the title bar that titleBar gives for this form.
        const int font = palmFont::bold;
        const TitleBar bar = titleBar(m_form);
        const int room = bar.room;
        const int width = bar.textWidth;
        if (bar.cut()) {
            m_warnings << QStringLiteral("The title of question %1 is %2 pixels wide; the title bar shows only %3 "
                                         "(%4 pixels).")
                              .arg(m_question)
                              .arg(width)
                              .arg(keptPart(title, shownBytes(font, title, room)))
                              .arg(room);
        }
    }

    QString labelSubject(const DecodedObject& label, std::size_t line, bool severalLines) const
    {
        const QString owner = label.id == questionForm::questionLabelId
            ? QStringLiteral("question ") + m_question
            : QStringLiteral("the label %1 of question %2").arg(quoted(fromWindows1252(label.text)), m_question);
        return severalLines ? QStringLiteral("Line %1 of %2").arg(line + 1).arg(owner) : capitalized(owner);
    }

    // A pop-up list opens over the form when asked for; until then the label's text shows there.
    bool coversLabels(const DecodedObject* o, const DecodedObject& label) const
    {
        return o != &label && !isPopupList(m_form, *o);
    }

    void checkLabel(const DecodedObject& label)
    {
        // A label in an unknown font is skipped, since there are no widths to measure it with.
        if (!palmrc::isKnownFont(label.font))
            return;
        const int lineHeight = palmrc::fontHeight(label.font);
        const std::vector<std::string_view> lines = labelLines(label.text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string_view line = lines[i];
            // Line i starts i font heights below the label's top, and it occupies the rows from
            // top up to, but not including, bottom.
            const int top = label.bounds.y + int(i) * lineHeight;
            const int bottom = top + lineHeight;
            const QString subject = labelSubject(label, i, lines.size() > 1);

            // The line ends at the screen's edge or at the first object that stands in its way.
            int end = handheldScreenSize;
            const DecodedObject* inTheWay = nullptr;
            for (const DecodedObject* o : m_drawn) {
                // An object stands in the way when it spans part of the line's height, reaches
                // right of the label's left edge and starts no lower than the line's top. Objects
                // that start lower are left to the covering loop below, so no object is counted by
                // both.
                if (!coversLabels(o, label) || o->bounds.y >= bottom || o->bounds.y + o->bounds.h <= top
                    || o->bounds.x + o->bounds.w <= label.bounds.x || o->bounds.y > top)
                    continue;
                // An object that begins left of the label but reaches into it gives an edge at the
                // label's x, which makes room 0. For example, a label at x 10 with a button at x
                // 100 beside it has 90 pixels.
                const int edge = std::max(o->bounds.x, label.bounds.x);
                if (edge < end) {
                    end = edge;
                    inTheWay = o;
                }
            }
            const int room = std::max(0, end - label.bounds.x);
            const int width = palmrc::textWidth(label.font, line);
            if (width > room) {
                const QString where = inTheWay ? QStringLiteral(" before ") + describe(*inTheWay) : QString();
                m_warnings << QStringLiteral("%1 is %2 pixels wide; the handheld shows only %3 (%4 pixels)%5.")
                                  .arg(subject)
                                  .arg(width)
                                  .arg(keptPart(line, shownBytes(label.font, line, room)))
                                  .arg(room)
                                  .arg(where);
            }

            // Objects that begin below the line's top but above its bottom cover part of its height.
            const int shownEnd = label.bounds.x + std::min(width, room);
            // Only the part of the line that is shown can be covered, so the test stops at
            // shownEnd rather than at the full width.
            for (const DecodedObject* o : m_drawn) {
                if (!coversLabels(o, label) || o->bounds.y <= top || o->bounds.y >= bottom || o->bounds.x >= shownEnd
                    || o->bounds.x + o->bounds.w <= label.bounds.x)
                    continue;
                // For example, a line from row 20 to row 31 with a field whose top is at 27 runs 4
                // pixels into the field.
                m_warnings << QStringLiteral("%1 runs %2 pixels into %3 below it: %4 is partly covered.")
                                  .arg(subject)
                                  .arg(bottom - o->bounds.y)
                                  .arg(describe(*o), coveredPart(label, line, *o));
            }
        }
    }

    // The characters of a label's line that lie over `o`.
    static QString coveredPart(const DecodedObject& label, std::string_view line, const DecodedObject& o)
    {
        // first starts past the end and last starts at 0. When no character lies over o, first
        // stays at least last and the result is an empty quote.
        std::size_t first = line.size();
        std::size_t last = 0;
        int x = label.bounds.x;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const int next = x + palmrc::charWidth(label.font, static_cast<std::uint8_t>(line[i]));
            // A character counts when its span from x to next overlaps the object's span at all,
            // even by one pixel.
            if (next > o.bounds.x && x < o.bounds.x + o.bounds.w) {
                first = std::min(first, i);
                last = i + 1;
            }
            x = next;
        }
        if (first >= last)
            return quoted(QString());
        QString part = fromWindows1252(line.substr(first, last - first));
        // Unlike keptPart, this keeps the start of a long stretch. Ellipses on either side mark
        // text that continues beyond the covered part.
        if (part.size() > quotedLength)
            part = part.left(quotedLength - 1) + QStringLiteral("\u2026");
        return quoted((first > 0 ? QStringLiteral("\u2026") : QString()) + part
            + (last < line.size() ? QStringLiteral("\u2026") : QString()));
    }

    // The widest of `items` that does not fit `room`, with how many others do not either.
    void reportItems(const std::vector<std::string>& items, int font, int room, const QString& place)
    {
        // widest stays -1 until some item is cut. The strict comparison keeps the first of several
        // equally wide items.
        int widest = -1;
        int widestWidth = 0;
        std::vector<int> cut; // the items cut, counting from 1
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int width = palmrc::textWidth(font, items[i]);
            if (width <= room)
                continue;
            cut.push_back(int(i) + 1);
            if (width > widestWidth) {
                widestWidth = width;
                widest = int(i);
            }
        }
        if (widest < 0)
            return;
        const std::string& item = items[std::size_t(widest)];
        QString message = QStringLiteral("Item %1 of question %2 is %3 pixels wide; %4 shows only %5 (%6 pixels).")
                              .arg(widest + 1)
                              .arg(m_question)
                              .arg(widestWidth)
                              .arg(place, keptPart(item, shownBytes(font, item, room)))
                              .arg(room);
        // The quoted item is removed from the list of other cut items. Its index is stored under
        // the number the message is about to get, because the message is appended last.
        cut.erase(std::find(cut.begin(), cut.end(), widest + 1));
        m_items[m_warnings.size()] = widest;
        constexpr std::size_t namedItems = 5;
        // For example, cut items 2, 4, 6, 7, 8, 9 and 10, with 4 the widest, leave six others, so
        // the message gives the count and names items 2, 6, 7, 8 and 9.
        if (cut.size() == 1)
            message += QStringLiteral(" Item %1 is cut off too.").arg(cut.front());
        else if (cut.size() <= namedItems && !cut.empty())
            message += QStringLiteral(" Items %1 are cut off too.").arg(numberList(cut));
        else if (!cut.empty())
            message += QStringLiteral(" %1 more items are cut off too, the first of them items %2.")
                           .arg(cut.size())
                           .arg(numberList(std::vector<int>(cut.begin(), cut.begin() + namedItems)));
        m_warnings << message;
    }

    // The viewer fills a table's rows with the question's items, taken from the form's hidden list.
    void checkTableItems()
    {
        // The item source is the first list that is neither drawn nor opened by a trigger. Without
        // one there is nothing to measure.
        const DecodedObject* source = nullptr;
        for (const DecodedObject& o : m_form.objects) {
            if (o.kind == FormObjectKind::List && !o.usable && !isPopupList(m_form, o)) {
                source = &o;
                break;
            }
        }
        if (!source)
            return;
        // An unknown font falls back to font 0 here, whereas pop-up lists and triggers in an
        // unknown font are skipped.
        const int font = palmrc::isKnownFont(source->font) ? source->font : 0;
        // Each drawn table that has column widths is measured against its last column.
        for (const DecodedObject* o : m_drawn) {
            if (o->kind == FormObjectKind::Table && !o->columnWidths.empty())
                reportItems(source->items, font, o->columnWidths.back(), QStringLiteral("its column"));
        }
    }

    void checkPopupListItems()
    {
        for (const DecodedObject* o : m_drawn) {
            if (!isPopupList(m_form, *o) || !palmrc::isKnownFont(o->font))
                continue;
            // A list wider than the screen is cut at its edge (see PalmReadings.h), and one that
            // scrolls keeps 12 pixels beside its items for its arrows ("12 + width of longest item
            // if list is scrollable").
            const int shownWidth = std::min(o->bounds.x + o->bounds.w, handheldScreenSize) - std::max(o->bounds.x, 0);
            // The visible rows are the list's height divided by the font height, with the divisor
            // kept at 1 or more in case the height is 0.
            const int visible = o->bounds.h / std::max(1, palmrc::fontHeight(o->font));
            // A list with more items than visible rows scrolls, so it takes the scrolling margin.
            const int margin
                = int(o->items.size()) > visible ? palmReadings::scrollingListMargin : palmReadings::listMargin;
            reportItems(o->items, o->font, std::max(0, shownWidth - margin), QStringLiteral("the list"));
        }
    }

    // A pop-up trigger takes the width of the item chosen from its list (CtlSetLabel resizes it),
    // growing away from its anchored edge; an item whose trigger would leave the screen is cut.
    void checkTriggerItems()
    {
        for (const DecodedObject* trigger : m_drawn) {
            if (trigger->kind != FormObjectKind::Control || trigger->control != palmrc::ControlKind::PopupTrigger
                || !palmrc::isKnownFont(trigger->font))
                continue;
            for (const DecodedObject& link : m_form.objects) {
                // A pop-up link joins a trigger, through the link's id, to a list, through its
                // listId. Every list that matches is measured.
                if (link.kind != FormObjectKind::PopupLink || link.id != trigger->id)
                    continue;
                for (const DecodedObject& list : m_form.objects) {
                    if (list.kind != FormObjectKind::List || list.id != link.listId)
                        continue;
                    // `none` is the trigger as palmReadings::resizedTrigger gives it for 0. When
                    // the trigger is anchored left, the room runs from that right edge to the
                    // screen's edge. Otherwise the room is the trigger's fixed right edge less
                    // none.w. For example, a right edge at 150 with none.w 12 leaves 138.
                    const palmrc::Bounds none = palmReadings::resizedTrigger(*trigger, 0);
                    const int room = trigger->leftAnchor ? handheldScreenSize - none.x - none.w
                                                         : trigger->bounds.x + trigger->bounds.w - none.w;
                    reportItems(list.items, trigger->font, std::max(0, room), QStringLiteral("its trigger"));
                }
            }
        }
    }

    // Labels have their own lines checked above, and a pop-up list opens over the form on purpose
    // (its width shows in its items).
    void checkPlacement()
    {
        std::vector<const DecodedObject*> placed;
        for (const DecodedObject* o : m_drawn) {
            if (o->kind != FormObjectKind::Label)
                placed.push_back(o);
        }
        for (const DecodedObject* o : placed) {
            const palmrc::Bounds& b = o->bounds;
            const bool popup = isPopupList(m_form, *o);
            // Every object is tested for leaving the screen at the top or bottom; only pop-up
            // lists skip the left and right test, since their cut width is reported with their
            // items. For example, b.y of -3 gives 3.
            int beyond = std::max({b.y + b.h - handheldScreenSize, -b.y});
            if (!popup)
                beyond = std::max({beyond, b.x + b.w - handheldScreenSize, -b.x});
            if (beyond > 0) {
                m_warnings << QStringLiteral("%1 of question %2 leaves the screen by %3 pixels.")
                                  .arg(capitalized(describe(*o)), m_question)
                                  .arg(beyond);
            }
        }
        // Each pair is tested once, because j starts after i, and a pop-up list on either side is
        // skipped.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (isPopupList(m_form, *placed[i]))
                continue;
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                if (isPopupList(m_form, *placed[j]))
                    continue;
                const palmrc::Bounds& a = placed[i]->bounds;
                const palmrc::Bounds& b = placed[j]->bounds;
                // w and h are the size of the intersection, and touching edges give 0, which is
                // not reported. For example, boxes at (0, 0) and (15, 5), each 20 x 10, overlap by
                // 5 x 5.
                const int w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const int h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                if (w > 0 && h > 0) {
                    m_warnings << QStringLiteral("%1 of question %2 overlaps %3 by %4 \u00d7 %5 pixels.")
                                      .arg(capitalized(describe(*placed[i])), m_question, describe(*placed[j]))
                                      .arg(w)
                                      .arg(h);
                }
            }
        }
    }

    const DecodedForm& m_form;
    // Pointers into m_form's objects, in form order; every check reads from this list.
    std::vector<const DecodedObject*> m_drawn;
    QString m_question;
    // Messages in the order the checks found them. The index of a message here is its key in
    // m_items.
    QStringList m_warnings;
    QHash<qsizetype, int> m_items; // a warning's index → the item it quotes
};

} // namespace

QList<FitWarning> fitFindings(const DecodedForm& form, int questionNumber)
{
    // A fresh FormCheck is built and run once for each call, so no state carries over between
    // forms.
    return FormCheck(form, questionNumber).run();
}

QStringList fitWarnings(const DecodedForm& form, int questionNumber)
{
    // Only the messages of fitFindings are kept; the item each one quotes is dropped.
    QStringList messages;
    for (const FitWarning& warning : fitFindings(form, questionNumber))
        messages << warning.message;
    return messages;
}

} // namespace tessaly
