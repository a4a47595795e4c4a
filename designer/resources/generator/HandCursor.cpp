/*
 * Draws the 32 x 32 pointing hand for links: the finger, palm and thumb shapes are merged into one
 * outline, filled white and stroked black, with short lines between the fingers.
 */
#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>

// The pointing hand of link labels: the tip of the index finger is the hot spot.
QImage drawHandCursor()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    QPainterPath hand;
    hand.addRoundedRect(QRectF(7.5, 0.5, 5, 17), 2.5, 2.5);    // index finger
    hand.addRoundedRect(QRectF(12.5, 7.5, 4.5, 10), 2.2, 2.2); // middle finger
    hand.addRoundedRect(QRectF(17, 8.5, 4.5, 9), 2.2, 2.2);    // ring finger
    hand.addRoundedRect(QRectF(21.5, 10, 4, 8), 2, 2);         // little finger
    QPainterPath thumb;
    thumb.moveTo(8, 19);
    thumb.lineTo(3, 13.5);
    thumb.quadTo(1, 12, 2, 15.5);
    thumb.lineTo(7, 24);
    thumb.closeSubpath();
    QPainterPath palm;
    palm.addRoundedRect(QRectF(7.5, 13, 18, 13), 4, 4);
    // Merging and simplifying leaves a single outline, so no inner edges of overlapping shapes get
    // stroked.
    const QPainterPath outline = hand.united(palm).united(thumb).simplified();

    p.fillPath(outline, Qt::white);
    p.setPen(QPen(Qt::black, 1.2));
    p.drawPath(outline);
    p.setPen(QPen(Qt::black, 0.9));
    p.drawLine(QPointF(12.5, 13), QPointF(12.5, 17));
    p.drawLine(QPointF(17, 13), QPointF(17, 17));
    p.drawLine(QPointF(21.5, 13), QPointF(21.5, 17.5));
    // Painting ends before the text is set and the image returned.
    p.end();

    // The index finger spans x 7.5 to 12.5, so x 10 is its middle and y 0 its tip; resourceCursor
    // reads this pair back.
    image.setText(QStringLiteral("HotSpot"), QStringLiteral("10,0"));
    return image;
}
