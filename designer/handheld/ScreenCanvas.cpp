/*
 * Draws the handheld's screen pixel by pixel into a 160 × 160 image filled with paper colour.
 * Every shape ends in fill or pixel, and both respect the clip rectangle, which setClip keeps
 * inside the screen, so nothing is written outside the image. Lines, frames and dotted variants
 * are built from these two primitives.
 */
#include "ScreenCanvas.h"

#include <cstdlib>

namespace tessaly {

namespace {
const QRect screen(0, 0, handheldScreenSize, handheldScreenSize);
}

ScreenCanvas::ScreenCanvas() : m_image(handheldScreenSize, handheldScreenSize, QImage::Format_RGB32), m_clip(screen)
{
    m_image.fill(paperColour);
}

void ScreenCanvas::setClip(const QRect& clip)
{
    // Intersecting with the screen lets pixel and fill index the image without further bounds
    // checks.
    m_clip = clip.intersected(screen);
}

void ScreenCanvas::resetClip()
{
    m_clip = screen;
}

void ScreenCanvas::pixel(int x, int y, QRgb colour)
{
    if (m_clip.contains(x, y))
        reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = colour;
}

void ScreenCanvas::fill(const QRect& r, QRgb colour)
{
    // An empty intersection gives bottom above top, so neither loop runs.
    const QRect area = r.intersected(m_clip);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(m_image.scanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            row[x] = colour;
    }
}

void ScreenCanvas::horizontal(int x1, int x2, int y, QRgb colour)
{
    fill(QRect(QPoint(x1, y), QPoint(x2, y)), colour);
}

void ScreenCanvas::vertical(int x, int y1, int y2, QRgb colour)
{
    fill(QRect(QPoint(x, y1), QPoint(x, y2)), colour);
}

void ScreenCanvas::dottedHorizontal(int x1, int x2, int y, QRgb colour)
{
    // The parity is taken from screen coordinates, not from x1, so dotted lines meeting at a
    // corner fall on the same checkerboard.
    for (int x = x1; x <= x2; ++x)
        if ((x + y) % 2 == 0)
            pixel(x, y, colour);
}

void ScreenCanvas::dottedVertical(int x, int y1, int y2, QRgb colour)
{
    for (int y = y1; y <= y2; ++y)
        if ((x + y) % 2 == 0)
            pixel(x, y, colour);
}

void ScreenCanvas::frame(const QRect& r, QRgb colour)
{
    if (r.isEmpty())
        return;
    horizontal(r.left(), r.right(), r.top(), colour);
    horizontal(r.left(), r.right(), r.bottom(), colour);
    vertical(r.left(), r.top(), r.bottom(), colour);
    vertical(r.right(), r.top(), r.bottom(), colour);
}

void ScreenCanvas::dottedFrame(const QRect& r, QRgb colour)
{
    if (r.isEmpty())
        return;
    dottedHorizontal(r.left(), r.right(), r.top(), colour);
    dottedHorizontal(r.left(), r.right(), r.bottom(), colour);
    dottedVertical(r.left(), r.top(), r.bottom(), colour);
    dottedVertical(r.right(), r.top(), r.bottom(), colour);
}

void ScreenCanvas::roundFrame(const QRect& r, QRgb colour)
{
    // Too small for the cut corners; a plain frame is drawn instead.
    if (r.width() < 5 || r.height() < 5) {
        frame(r, colour);
        return;
    }
    // Edges stop two pixels short of each corner and a single diagonal pixel joins them: a 5 × 5
    // rectangle gets one pixel in the middle of each edge.
    horizontal(r.left() + 2, r.right() - 2, r.top(), colour);
    horizontal(r.left() + 2, r.right() - 2, r.bottom(), colour);
    vertical(r.left(), r.top() + 2, r.bottom() - 2, colour);
    vertical(r.right(), r.top() + 2, r.bottom() - 2, colour);
    pixel(r.left() + 1, r.top() + 1, colour);
    pixel(r.right() - 1, r.top() + 1, colour);
    pixel(r.left() + 1, r.bottom() - 1, colour);
    pixel(r.right() - 1, r.bottom() - 1, colour);
}

void ScreenCanvas::line(QPoint from, QPoint to, QRgb colour)
{
    // Bresenham: whole pixels, both ends included.
    int x = from.x(), y = from.y();
    // dy is kept negative so that error = dx + dy balances the steps in x against those in y.
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        pixel(x, y, colour);
        if (x == to.x() && y == to.y())
            break;
        // From (0,0) to (3,1): dx 3, dy -1, error 2; the pixels drawn are (0,0), (1,0), (2,1) and
        // (3,1).
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

} // namespace tessaly
