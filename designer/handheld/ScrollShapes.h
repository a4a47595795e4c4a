#pragma once

#include "FormState.h"
#include "palmrc/form_decoder.h"

#include <QRect>

namespace tessaly {

// A scroll bar's values: the first shown line (`value`) within minimum to maximum, a page of lines.
struct ScrollValues {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
    int page = 0;
};

// Where the parts of a scroll bar lie on the screen: an arrow at each end, the track between them
// and the car on the track that shows the value. Drawing and tapping both go by it.
struct ScrollBarShape {
    int arrowWidth = 0;
    int arrowRows = 0;
    int trackTop = 0;
    int trackBottom = -1; // below trackTop when the bar is too short for a track
    int middle = 0;       // the track's x
    bool hasCar = false;  // only while there is something to scroll
    int carTop = 0;
    int carHeight = 0;
};

ScrollBarShape scrollBarShape(const QRect& bounds, const ScrollValues& values);

// The values of scroll bar `bar` as the form shows them: the compiled ones, or, for the bar of a
// check-box table, those the viewer program sets from the table's items and its first shown one.
ScrollValues scrollValues(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state,
    const palmrc::DecodedObject& bar);

// An open list that holds more items than it shows: its items leave a strip at the right for an
// arrow at the top (when items lie above) and at the bottom (when items lie below), as the
// handheld's lists show them.
struct ListShape {
    int shown = 1;   // the items it has room for
    int top = 0;     // the first shown item, kept within the items
    QRect items;     // where the items' texts go
    QRect upArrow;   // empty when nothing lies above
    QRect downArrow; // empty when nothing lies below
};

inline constexpr int listArrowStrip = 8;

ListShape listShape(const palmrc::DecodedObject& list, int top);

} // namespace tessaly
