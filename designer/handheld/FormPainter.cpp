#include "FormPainter.h"

#include "FormObjects.h"

#include <algorithm>

namespace tessaly {

QImage FormPainter::paint(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state)
{
    ScreenCanvas canvas;
    FormObjects objects(canvas, m_text, form, content, state);
    objects.drawAll();
    return canvas.image();
}

QImage FormPainter::paint(const palmrc::DecodedForm& form, const ViewerContent& content, const FormState& state,
                          int zoom)
{
    return zoomed(paint(form, content, state), zoom);
}

QImage FormPainter::zoomed(const QImage& screen, int zoom)
{
    zoom = std::clamp(zoom, 1, 4);
    if (zoom == 1)
        return screen;
    return screen.scaled(screen.width() * zoom, screen.height() * zoom, Qt::IgnoreAspectRatio,
                         Qt::FastTransformation);
}

} // namespace tessaly
