#pragma once

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QString>

#include <map>
#include <set>
#include <vector>

namespace tessaly {

// What the viewer program puts into the areas of a form that it draws itself, keyed by object ID.
struct ViewerContent {
    std::map<int, QString> gadgetNames;                // a gadget's name, shown while it is empty
    std::map<int, std::vector<QByteArray>> tableItems; // a check-box table's rows, windows-1252
    std::map<int, int> tableScrollBars;                // table ID → the scroll bar that scrolls it
    std::map<int, QString> fieldTexts; // what the viewer program writes into a field (the position: "3 of 10")
    std::set<int> writingGadgets;      // gadgets the user writes in (Notes), which show an insertion point
};

// The handheld's Graffiti shift state, which its indicator shows (nothing when none is active).
enum class GraffitiShift { None, Punctuation, Extended, Upper, CapsLock };

// What the user has done on a form so far. Empty, it is the form as it first appears.
struct FormState {
    std::map<int, QString> fieldTexts;        // a field's or a Notes gadget's text
    std::set<int> checkedControls;            // check boxes that are marked
    std::map<int, QString> triggerLabels;     // what a selector or pop-up trigger shows: the chosen date, item …
    std::map<int, std::set<int>> checkedRows; // table ID → marked items, by their index among all items
    std::map<int, int> tableTops;             // table ID → the item shown in its first row
    std::map<int, int> tableCursors;          // table ID → the item the keys are on, while the table has the focus
    std::map<int, std::vector<std::vector<QPoint>>> strokes; // a Signature gadget's lines, in screen pixels
    // 0: nothing has the focus; a field shows its insertion point at the end of its text and scrolls
    // to keep it in view.
    int focusId = 0;
    int openListId = 0;     // a pop-up list shown open over the form
    int listTop = 0;        // the open list's first shown item
    int listSelection = -1; // the open list's highlighted item
    int pressedId = 0;      // a button the pen holds down, drawn pressed
    GraffitiShift shift = GraffitiShift::None;
};

} // namespace tessaly
