#pragma once

#include <QImage>
#include <QRect>

#include "HandheldScreen.h"
#include "palmrc/form_decoder.h"

namespace tessaly {

inline constexpr QRgb inkColour = 0xff000000;
inline constexpr QRgb paperColour = 0xffffffff;
inline constexpr QRgb focusColour = 0xff3060c0; // the five-way navigator's focus ring

// An object's bounds as a rectangle of screen pixels.
inline QRect rectOf(const palmrc::Bounds& b)
{
    return QRect(b.x, b.y, b.w, b.h);
}

// The handheld's 160 × 160 screen as whole pixels: everything drawn on it stays inside the clip
// rectangle, which never reaches past the screen.
class ScreenCanvas {
public:
    ScreenCanvas();

    QImage& image() { return m_image; }
    const QImage& image() const { return m_image; }

    // Limits drawing to `clip` within the screen; resetClip gives the whole screen back.
    void setClip(const QRect& clip);
    void resetClip();
    QRect clip() const { return m_clip; }

    void pixel(int x, int y, QRgb colour);
    void fill(const QRect& r, QRgb colour);
    void horizontal(int x1, int x2, int y, QRgb colour);
    void vertical(int x, int y1, int y2, QRgb colour);
    // Every other pixel, in the checkerboard the handheld uses for gray lines.
    void dottedHorizontal(int x1, int x2, int y, QRgb colour);
    void dottedVertical(int x, int y1, int y2, QRgb colour);
    // A one-pixel frame on the inner edge of `r`.
    void frame(const QRect& r, QRgb colour);
    void dottedFrame(const QRect& r, QRgb colour);
    // A frame on the inner edge of `r` whose corners are cut, as the handheld's buttons have.
    void roundFrame(const QRect& r, QRgb colour);
    void line(QPoint from, QPoint to, QRgb colour);

private:
    QImage m_image;
    QRect m_clip;
};

} // namespace tessaly
