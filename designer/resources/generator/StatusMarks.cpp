/*
 * Draws a 20 x 20 sunken check box on a transparent image: a white square with dark lines along
 * its top and left edges and light lines along its bottom and right, plus a green tick when
 * `ticked` is true.
 */
#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>

// The step marks on the tab headers: a sunken check box, empty or ticked.
QImage drawStatusMark(bool ticked)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.fillRect(3, 3, 14, 14, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(3, 3, 16, 3);
    p.drawLine(3, 3, 3, 16);
    p.setPen(QColor(64, 64, 64));
    p.drawLine(4, 4, 15, 4);
    p.drawLine(4, 4, 4, 15);
    p.setPen(QColor(212, 208, 200));
    p.drawLine(4, 16, 16, 16);
    p.drawLine(16, 4, 16, 16);
    if (ticked) {
        // Antialiasing is switched on only for the tick, so the one-pixel edge lines of the box
        // stay crisp.
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath tick;
        tick.moveTo(6.5, 10.0);
        tick.lineTo(9.0, 13.0);
        tick.lineTo(14.5, 6.5);
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
    }
    return image;
}
