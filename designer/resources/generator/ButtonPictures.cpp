/*
 * Draws the designer's button pictures from vector shapes on a 32-unit grid, one picture per id.
 * drawButtonPicture sizes a transparent image, scales the painter so the 32-unit coordinates fill
 * it, and hands it to draw, which dispatches to the shape helpers. Some pictures combine helpers
 * painted in sequence, later ones over earlier. Redo (116) is never drawn directly but mirrored
 * from Undo (115), and an id with no case yields a fully transparent picture.
 */
#include "Drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

// Button pictures, drawn on a 32-unit grid: 32 x 32 for the step and list buttons, 16 x 16 for the
// toolbar (109..111, and Undo and Redo, 115 and 116).

namespace {

enum class Direction { Left, Right, Up, Down };

QColor darker(const QColor& colour)
{
    // The edge colour of an arrow: darker(150) leaves two thirds of the fill's brightness.
    return colour.darker(150);
}

void arrow(QPainter& p, Direction direction, const QColor& colour)
{
    // Pointing right, then turned into place.
    QPainterPath shape;
    // The shaft runs from x 4 to 16 and the head from 16 to 28, spanning y 5 to 27, so the shape
    // is centred on (16, 16).
    shape.moveTo(4, 12);
    shape.lineTo(16, 12);
    shape.lineTo(16, 5);
    shape.lineTo(28, 16);
    shape.lineTo(16, 27);
    shape.lineTo(16, 20);
    shape.lineTo(4, 20);
    shape.closeSubpath();
    // Moving the origin to the centre, turning and moving back rotates about (16, 16); y grows
    // downward, so 90 degrees turns right into down and -90 into up.
    QTransform turn;
    turn.translate(16, 16);
    switch (direction) {
    case Direction::Left: turn.rotate(180); break;
    case Direction::Up: turn.rotate(-90); break;
    case Direction::Down: turn.rotate(90); break;
    case Direction::Right: break;
    }
    turn.translate(-16, -16);
    shape = turn.map(shape);

    // The gradient is set after the turn, so every direction is lighter at the top and full colour
    // at the bottom.
    QLinearGradient fill(0, 4, 0, 28);
    fill.setColorAt(0, colour.lighter(140));
    fill.setColorAt(1, colour);
    p.setBrush(fill);
    p.setPen(QPen(darker(colour), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(shape);
}

void page(QPainter& p, const QRectF& area)
{
    // For the full page (width 20) the fold is 6: the top edge stops at x 20 and the cut meets the
    // right edge at y 8.
    const qreal fold = area.width() * 0.3;
    QPainterPath sheet;
    sheet.moveTo(area.topLeft());
    sheet.lineTo(area.right() - fold, area.top());
    sheet.lineTo(area.right(), area.top() + fold);
    sheet.lineTo(area.bottomRight());
    sheet.lineTo(area.bottomLeft());
    sheet.closeSubpath();
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(90, 90, 90), 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(sheet);
    // The folded corner is drawn after the sheet and over it, keeping the sheet's pen.
    QPainterPath corner;
    corner.moveTo(area.right() - fold, area.top());
    corner.lineTo(area.right() - fold, area.top() + fold);
    corner.lineTo(area.right(), area.top() + fold);
    p.setBrush(QColor(215, 215, 215));
    p.drawPath(corner);
}

void pageLines(QPainter& p, const QRectF& area, int count)
{
    p.setPen(QPen(QColor(150, 160, 180), 1.2));
    for (int line = 0; line < count; ++line) {
        // Lines start 10 units below the top, 4 apart and inset 4 on each side; in picture 107
        // they lie at y 11 and 15, from x 7 to 18.
        const qreal y = area.top() + 10 + line * 4;
        p.drawLine(QPointF(area.left() + 4, y), QPointF(area.right() - 4, y));
    }
}

void redCross(QPainter& p)
{
    // Each stroke is drawn twice, wide and dark, then narrower and bright, so the cross gets a
    // dark outline.
    p.setPen(QPen(QColor(150, 0, 0), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
    p.setPen(QPen(QColor(225, 30, 30), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 8), QPointF(24, 24));
    p.drawLine(QPointF(24, 8), QPointF(8, 24));
}

void magnifier(QPainter& p)
{
    p.setPen(QPen(QColor(80, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    // The handle is drawn first; the lens, radius 6.5 round (17, 17), reaches 23.5 and covers the
    // handle's inner end at (22, 22).
    p.drawLine(QPointF(22, 22), QPointF(29, 29));
    p.setBrush(QColor(190, 225, 255, 200));
    p.setPen(QPen(QColor(60, 60, 60), 2.2));
    p.drawEllipse(QPointF(17, 17), 6.5, 6.5);
}

void closedFolder(QPainter& p)
{
    const QColor edge(150, 110, 20);
    QPainterPath back;
    back.moveTo(3, 8);
    back.lineTo(12, 8);
    back.lineTo(15, 11);
    back.lineTo(29, 11);
    back.lineTo(29, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    QLinearGradient fill(0, 8, 0, 27);
    fill.setColorAt(0, QColor(255, 225, 120));
    fill.setColorAt(1, QColor(235, 185, 50));
    p.setBrush(fill);
    p.setPen(QPen(edge, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(back);
    // This line marks the top of the folder's front.
    p.drawLine(QPointF(3, 14), QPointF(29, 14));
}

void openFolder(QPainter& p)
{
    const QColor edge(150, 110, 20);
    QPainterPath back;
    back.moveTo(3, 7);
    back.lineTo(11, 7);
    back.lineTo(14, 10);
    back.lineTo(25, 10);
    back.lineTo(25, 14);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.setBrush(QColor(230, 180, 50));
    p.setPen(QPen(edge, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(back);
    // The lighter front panel is drawn after the back and covers most of it, slanting out to x 30
    // at its top right.
    QPainterPath front;
    front.moveTo(8, 14);
    front.lineTo(30, 14);
    front.lineTo(25, 27);
    front.lineTo(3, 27);
    front.closeSubpath();
    p.setBrush(QColor(255, 222, 110));
    p.drawPath(front);
}

void diskette(QPainter& p)
{
    QPainterPath body;
    body.moveTo(3, 3);
    body.lineTo(26, 3);
    body.lineTo(29, 6);
    body.lineTo(29, 29);
    body.lineTo(3, 29);
    body.closeSubpath();
    p.setBrush(QColor(40, 80, 170));
    p.setPen(QPen(QColor(15, 35, 90), 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawPath(body);
    // The shutter, then its slot in the body colour over it, then the white label with two ruled
    // lines.
    p.fillRect(QRectF(9, 3.8, 14, 9), QColor(200, 200, 205));
    p.fillRect(QRectF(18, 5, 3, 6.5), QColor(40, 80, 170));
    p.fillRect(QRectF(7, 17, 18, 11), Qt::white);
    p.setPen(QPen(QColor(150, 150, 160), 1.2));
    p.drawLine(QPointF(9, 21), QPointF(23, 21));
    p.drawLine(QPointF(9, 24.5), QPointF(23, 24.5));
}

// A bent arrow that turns back to the left: undo. Redo is its mirror image.
void turningArrow(QPainter& p)
{
    const QColor fill(40, 100, 210);
    QPainterPath bend;
    bend.moveTo(11, 11);
    bend.lineTo(19, 11);
    // The band runs right from x 11, curves down to about x 28 at mid-height and comes back to x
    // 13 at the bottom.
    bend.cubicTo(31, 11, 31, 28, 19, 28);
    bend.lineTo(13, 28);
    // NoBrush keeps the open path from being filled across its ends; stroking twice, wide dark
    // under narrow light, outlines the band.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(fill.darker(150), 7.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(bend);
    p.setPen(QPen(fill.lighter(130), 4.5, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(bend);

    // The head points left at (2, 11) and is drawn last, covering the band's start at (11, 11).
    QPainterPath head;
    head.moveTo(2, 11);
    head.lineTo(13, 2);
    head.lineTo(13, 20);
    head.closeSubpath();
    p.setBrush(fill);
    p.setPen(QPen(fill.darker(150), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    p.drawPath(head);
}

void tick(QPainter& p)
{
    QPainterPath mark;
    mark.moveTo(10, 19);
    mark.lineTo(14, 24);
    mark.lineTo(23, 11);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(20, 140, 40), 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);
}

void draw(QPainter& p, int id)
{
    const QColor green(40, 160, 50);
    const QColor grey(150, 150, 150);
    const QColor blue(40, 100, 210);
    const QRectF fullPage(6, 2, 20, 28);
    switch (id) {
    case 101: arrow(p, Direction::Left, green); break;
    case 102: arrow(p, Direction::Right, green); break;
    case 103: arrow(p, Direction::Up, blue); break;
    case 104: arrow(p, Direction::Down, blue); break;
    // 105 and 109 share the full page; 109 comes out at the 16-pixel toolbar size.
    case 105:
    case 109: page(p, fullPage); break;
    case 106: redCross(p); break;
    case 107:
        page(p, QRectF(3, 1, 19, 26));
        pageLines(p, QRectF(3, 1, 19, 26), 2);
        magnifier(p);
        break;
    case 108: closedFolder(p); break;
    case 110: diskette(p); break;
    case 111: openFolder(p); break;
    case 112:
        page(p, fullPage);
        tick(p);
        break;
    // 113 and 114 are the step arrows of 101 and 102 in grey.
    case 113: arrow(p, Direction::Left, grey); break;
    case 114: arrow(p, Direction::Right, grey); break;
    case 115: turningArrow(p); break;
    default: break;
    }
}

} // namespace

QImage drawButtonPicture(int id)
{
    // 116 is 115 flipped left to right, so undo and redo stay exact mirrors.
    if (id == 116)
        return drawButtonPicture(115).mirrored(true, false);
    // Toolbar pictures are 16 pixels, and the 0.5 scale maps the 32-unit grid onto them: the arrow
    // tip at 28 lands at 14.
    const bool toolbar = (id >= 109 && id <= 111) || id == 115 || id == 116;
    const int size = toolbar ? 16 : 32;
    QImage image(size, size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is cleared to transparent before anything is
    // drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    draw(p, id);
    return image;
}
