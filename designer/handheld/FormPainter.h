#pragma once

#include "FormState.h"
#include "PalmText.h"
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

private:
    PalmText m_text;
};

} // namespace tessaly
