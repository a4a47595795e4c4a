#pragma once

#include "palmrc/form_decoder.h"

#include <algorithm>

// How the handheld view, Try the Form and the fit check read the Palm OS documentation ("Exploring
// Palm OS: User Interface", the UI Guidelines, the SDK reference on UI resources, the PilRC manual)
// where what the handheld shows depends on it. Where the documentation leaves a question open, the
// reading that warns the author sooner is kept. Every reading is listed here once; the code that
// applies one names it. The README lists the same readings.
namespace tessaly::palmReadings {

// Settled by the documentation
// ----------------------------
// Triggers resize to their label: "This function resizes the width of the control to the size of
// the new label" (CtlSetLabel), and the anchor bit says which edge stays (leftAnchor: "set if bounds
// expand to the right"; PilRC's LEFTANCHOR, also its default). No figure is published for the room
// a trigger keeps beside its text; PilRC's AUTO width is the nearest one: text + 18 for a pop-up
// trigger, text + 6 for a selector trigger.
inline constexpr int popupTriggerMargin = 18;
inline constexpr int selectorTriggerMargin = 6;

// Borders are drawn outside an object's bounds: "to align the button with the left edge of the
// form, the button must begin at pixel 1. Its border is then drawn at pixel 0" (UI Guidelines).
inline constexpr int borderOutside = 1;

// No scroll bar until there is more than a screenful: "Palm OS ensures that the scroll bar does not
// appear until there is more than a screenful of information". A bar whose maximum is its minimum
// is not drawn.
inline constexpr bool hideScrollBarWithoutRange = true;

// A list's width: "12 + width of longest item if list is scrollable"; PilRC's AUTO list adds 6 to
// its longest item otherwise.
inline constexpr int scrollingListMargin = 12;
inline constexpr int listMargin = 6;

// "First List Item Is Default Selection" (PilRC writes current item 0): a list opens with its first
// item highlighted until something is chosen.
inline constexpr int defaultListSelection = 0;

// Left open, read so that the author is warned
// --------------------------------------------
// A label with a line feed: its later lines are drawn below the label's one-line bounds, over
// whatever lies there, and the fit check says so.
// A list wider than the screen: cut at the screen's edge; its items are measured against what shows.
// A check box's text: begins 16 pixels after the box's left edge (12 for the box, 4 between).
inline constexpr int checkboxTextOffset = 16;
// The title tab: the text 2 pixels in, the tab 2 pixels past the text with its top corners cut,
// over a two-pixel line across the screen; the tab must end before any object in the title bar.
inline constexpr int titleTextLeft = 2;
inline constexpr int titleTabEnd = 2;

// The bounds a trigger takes once `labelWidth` pixels of label are set on it: PilRC's AUTO width
// for its kind, growing away from its anchored edge.
inline palmrc::Bounds resizedTrigger(const palmrc::DecodedObject& trigger, int labelWidth)
{
    palmrc::Bounds b = trigger.bounds;
    const int margin
        = trigger.control == palmrc::ControlKind::SelectorTrigger ? selectorTriggerMargin : popupTriggerMargin;
    const int width = std::max(0, labelWidth) + margin;
    if (!trigger.leftAnchor)
        b.x = b.x + b.w - width;
    b.w = width;
    return b;
}

} // namespace tessaly::palmReadings
