/*
 * Paints a decoded form onto a fresh canvas through FormObjects, then scales the 1× screen for a
 * zoom level or for a display's pixel ratio. Both scaling paths first clamp the zoom and sample
 * the nearest pixel, so each handheld pixel stays a sharp square.
 */
#include "FormPainter.h"

#include "FormObjects.h"

#include <algorithm>
#include <cmath>

namespace tessaly {

QImage FormPainter::paint(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state)
{
    ScreenCanvas canvas;
    FormObjects objects(canvas, m_text, form, content, state);
    objects.drawAll();
    return canvas.image();
}

QImage FormPainter::paint(
    const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state, int zoom)
{
    return zoomed(paint(form, content, state), zoom);
}

QImage FormPainter::zoomed(const QImage& screen, int zoom)
{
    zoom = clampedZoom(zoom);
    if (zoom == 1)
        return screen;
    return screen.scaled(screen.width() * zoom, screen.height() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage FormPainter::forDisplay(const QImage& screen, int zoom, qreal devicePixelRatio)
{
    zoom = clampedZoom(zoom);
    // A zoom of 2 at a ratio of 1.25 gives lround(2.5) = 3 image pixels per handheld pixel. A
    // ratio of 0.6 would give lround(1.2) = 1. The ratio is floored at 0.25 and the result at 1.
    const int pixels = std::max(1, int(std::lround(zoom * std::max<qreal>(devicePixelRatio, 0.25))));
    QImage shown = screen.scaled(
        screen.width() * pixels, screen.height() * pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    shown.setDevicePixelRatio(qreal(pixels) / zoom);
    return shown;
}

} // namespace tessaly
