#pragma once

#include "palmrc/form_decoder.h"

// The handheld's screen as every drawing and measuring part of the designer sees it: its size, its
// fonts by name and the title bar of a full-screen form. The handheld view, Try the Form, the
// exported screens and the fit check all take them from here, so they cannot disagree.
namespace tessaly {

// The screen is square, this many pixels each way.
inline constexpr int handheldScreenSize = 160;

// The Palm OS built-in fonts, by their numbers in a script's FONT clause.
namespace palmFont {
inline constexpr int standard = 0;
inline constexpr int bold = 1;
inline constexpr int large = 2;
inline constexpr int symbol = 3;
inline constexpr int symbol11 = 4; // the check box's pictures
inline constexpr int symbol7 = 5;
inline constexpr int led = 6;
inline constexpr int largeBold = 7;

// The three fonts of pictures rather than letters.
constexpr bool isSymbol(int font)
{
    return font >= symbol && font <= symbol7;
}
} // namespace palmFont

// A full-screen form's title bar: a black tab from the left edge holding the title in the bold font,
// over a two-pixel line across the screen. See PalmReadings.h for where the text and the tab begin
// and end. The tab grows with the title until it reaches an object in the bar (the info button) or
// the screen's edge; there the title is cut.
struct TitleBar {
    int height = 0;    // the tab's rows; the line lies below them
    int textLeft = 0;  // the title's first column
    int textWidth = 0; // the whole title's width
    int room = 0;      // how many of its pixels the tab shows
    int textRight = 0; // the column after the last one of the title that shows
    int tabRight = 0;  // the tab's last column

    bool cut() const { return textWidth > room; }
};

// The title bar of `form`, from its title and the objects the handheld draws in the bar.
TitleBar titleBar(const palmrc::DecodedForm& form);

} // namespace tessaly
