#include "Drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// The product symbol: a slanted sheet holding a list of ticked and open entries. Drawn on a
// 64-unit grid and scaled, so the same drawing serves the 64 x 64 picture and every icon size.
QImage drawProductSymbol(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);

    p.translate(32, 33);
    p.rotate(-14);
    const QRectF sheet(-19, -25, 38, 50);

    QPainterPath shadow;
    shadow.addRoundedRect(sheet.translated(2.5, 2.5), 3, 3);
    p.fillPath(shadow, QColor(0, 0, 0, 70));

    QLinearGradient paper(sheet.topLeft(), sheet.bottomRight());
    paper.setColorAt(0, QColor(255, 255, 255));
    paper.setColorAt(1, QColor(222, 232, 245));
    p.setBrush(paper);
    p.setPen(QPen(QColor(22, 60, 120), 1.6));
    p.drawRoundedRect(sheet, 3, 3);

    p.fillRect(QRectF(-19, -25, 38, 9), QColor(22, 60, 120));
    p.fillRect(QRectF(-15, -22, 16, 3), QColor(255, 255, 255));

    for (int row = 0; row < 4; ++row) {
        const qreal top = -12 + row * 9;
        p.setPen(QPen(QColor(22, 60, 120), 1.3));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(-14, top, 6, 6));
        if (row != 2) {
            QPainterPath tick;
            tick.moveTo(-13, top + 3);
            tick.lineTo(-11, top + 5.2);
            tick.lineTo(-6.5, top - 1.5);
            p.setPen(QPen(QColor(30, 150, 60), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
        p.fillRect(QRectF(-4, top + 2, row % 2 ? 15 : 19, 2.2), QColor(90, 110, 140));
    }
    return image;
}
