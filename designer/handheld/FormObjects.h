#pragma once

#include "FormState.h"
#include "PalmText.h"
#include "ScreenCanvas.h"
#include "palmrc/form_decoder.h"

#include <string>
#include <string_view>
#include <vector>

namespace tessaly {

// Draws the objects of one form, one kind each, the way the handheld's standard controls look.
class FormObjects {
public:
    FormObjects(ScreenCanvas& canvas, PalmText& text, const palmrc::DecodedForm& form, const ViewerContent& content,
        const FormState& state);

    void drawAll();

    // The lines a field shows `text` in: broken at line feeds and, in a multi-line field, after
    // the last space that fits (or inside a word longer than the line), as the handheld wraps.
    static std::vector<std::string_view> fieldLines(int font, std::string_view text, int width, bool multipleLines);

private:
    void drawTitle(const palmrc::DecodedObject& o);
    void drawLabel(const palmrc::DecodedObject& o);
    void drawField(const palmrc::DecodedObject& o);
    void drawControl(const palmrc::DecodedObject& o);
    void drawList(const palmrc::DecodedObject& o);
    void drawTable(const palmrc::DecodedObject& o);
    void drawScrollBar(const palmrc::DecodedObject& o);
    void drawGadget(const palmrc::DecodedObject& o);
    void drawGraffitiIndicator(const palmrc::DecodedObject& o);
    void drawFocus();

    // A line of text with its top at `y`, cut at the canvas clip.
    int text(int font, std::string_view s, int x, int y, QRgb colour = inkColour);

    ScreenCanvas& m_canvas;
    PalmText& m_text;
    const palmrc::DecodedForm& m_form;
    const ViewerContent& m_content;
    const FormState& m_state;
};

// Where an object lies on the screen in `state`: its compiled bounds, but for a trigger whose label
// was set, which takes the width of its label.
QRect shownBounds(const palmrc::DecodedObject& o, const FormState& state);

// A text of the state in the handheld's character set; a character windows-1252 lacks becomes "?".
std::string handheldBytes(const QString& text);

} // namespace tessaly
