#pragma once

#include "FormState.h"
#include "PalmText.h"
#include "ScreenZoom.h"
#include "palmrc/form_decoder.h"

#include <QImage>

namespace tessaly {

// Draws a decoded form as the handheld shows it: every object at its compiled bounds on the
// 160 × 160 screen, in the order of the form, with the Palm fonts' widths and heights. One painter
// keeps the glyphs it has drawn, so reuse it for many pictures; it is not for several threads.
class FormPainter {
public:
    // The screen at 1×, one image pixel per handheld pixel.
    QImage paint(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state = {});
    // The same at `zoom` (1 to 4), each handheld pixel a sharp zoom × zoom square.
    QImage paint(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state, int zoom);

    static QImage zoomed(const QImage& screen, int zoom);
    // The 1× `screen` for a display of `devicePixelRatio` showing it `zoom` times as large: each
    // handheld pixel a square of a whole number of display pixels (zoom × ratio, rounded), the
    // picture's own ratio set so that it still takes 160 × zoom logical pixels. Qt would otherwise
    // resample a picture of ratio 1 unevenly at 125 % or 150 % scaling.
    static QImage forDisplay(const QImage& screen, int zoom, qreal devicePixelRatio);

private:
    PalmText m_text;
};

} // namespace tessaly
