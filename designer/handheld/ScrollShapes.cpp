/*
 * Computes where the parts of scroll bars and open lists lie, from their bounds and values, so
 * that drawing and tapping use the same geometry. scrollValues picks a bar's values, replacing the
 * compiled ones for a check-box table's bar with those the table's items and its first shown row
 * give; scrollBarShape then places arrows, track and car; listShape decides how many items fit and
 * where the list's arrows go.
 */
#include "ScrollShapes.h"

#include "PalmText.h"

#include <algorithm>

namespace tessaly {

ScrollBarShape scrollBarShape(const QRect& b, const ScrollValues& v)
{
    ScrollBarShape shape;
    // The arrow needs an odd width to come to a point: width 8 gives 7, and 4 rows of triangle.
    shape.arrowWidth = b.width() % 2 == 1 ? b.width() : b.width() - 1;
    shape.arrowRows = (shape.arrowWidth + 1) / 2;
    shape.trackTop = b.top() + shape.arrowRows + 1;
    shape.trackBottom = b.bottom() - shape.arrowRows - 1;
    shape.middle = b.left() + shape.arrowWidth / 2;
    // With no track or nothing to scroll there is no car, which also keeps the division below from
    // dividing by zero.
    if (shape.trackBottom <= shape.trackTop || v.maximum <= v.minimum)
        return shape;
    const int track = shape.trackBottom - shape.trackTop + 1;
    const int span = v.maximum - v.minimum + std::max(0, v.page);
    shape.hasCar = true;
    // The car covers the page's share of the track. Track 40 rows, minimum 0, maximum 10, page 5:
    // span 15, car 40 × 5 / 15 = 13 rows.
    shape.carHeight = std::clamp(span > 0 ? track * std::max(1, v.page) / span : track, 4, track);
    // The car moves over the rows it leaves free; with value 4 in the example, 25 + 27 × 4 / 10
    // gives 35 when the track starts at 25.
    shape.carTop = shape.trackTop
        + (track - shape.carHeight) * (std::clamp(v.value, v.minimum, v.maximum) - v.minimum) / (v.maximum - v.minimum);
    return shape;
}

ScrollValues scrollValues(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state,
    const palmrc::DecodedObject& bar)
{
    ScrollValues values{bar.value, bar.minValue, bar.maxValue, bar.pageSize};
    for (const auto& [tableId, barId] : content.tableScrollBars) {
        if (barId != bar.id)
            continue;
        // If several tables name this bar, the last one found sets the values.
        for (const palmrc::DecodedObject& table : form.objects) {
            if (table.kind != palmrc::FormObjectKind::Table || table.id != tableId)
                continue;
            const auto items = content.tableItems.find(tableId);
            const int count = items == content.tableItems.end() ? 0 : int(items->second.size());
            const auto top = state.tableTops.find(tableId);
            values.minimum = 0;
            // 12 items in a table of 5 rows give maximum 7; a first shown row of 9 is clamped to
            // 7.
            values.maximum = std::max(0, count - table.rows);
            values.page = table.rows;
            values.value = std::clamp(top == state.tableTops.end() ? 0 : top->second, values.minimum, values.maximum);
        }
    }
    return values;
}

ListShape listShape(const palmrc::DecodedObject& list, int top)
{
    ListShape shape;
    const QRect b(list.bounds.x, list.bounds.y, list.bounds.w, list.bounds.h);
    // At least 1, so the division below never divides by zero.
    const int lineHeight = std::max(1, PalmText::height(list.font));
    const int count = int(list.items.size());
    shape.shown = std::max(1, b.height() / lineHeight);
    // Keeps a full list of lines shown: height 44 with 11-pixel lines shows 4, and with 10 items a
    // top of 8 becomes 6.
    shape.top = std::clamp(top, 0, std::max(0, count - shape.shown));
    shape.items = b;
    if (count <= shape.shown)
        return shape;
    // The strip is taken from the items only when they do not all fit; a list that fits keeps its
    // whole width and has no arrows.
    shape.items.setRight(b.right() - listArrowStrip);
    const QRect strip(b.right() - listArrowStrip + 1, b.top(), listArrowStrip, b.height());
    if (shape.top > 0)
        shape.upArrow = QRect(strip.left(), b.top(), strip.width(), lineHeight);
    if (shape.top + shape.shown < count)
        shape.downArrow = QRect(strip.left(), b.top() + (shape.shown - 1) * lineHeight, strip.width(), lineHeight);
    return shape;
}

} // namespace tessaly
