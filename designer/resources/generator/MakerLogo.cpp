/*
 * Draws the 114 x 30 maker logo: a ring holding three rising bars on the left, and the name beside
 * it in bold, underlined.
 */
#include "Drawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Corvantis, the maker: three rising bars in a ring, then the name.
QImage drawMakerLogo()
{
    QImage image(114, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    const QColor navy(20, 50, 110);
    const QColor teal(0, 140, 150);
    p.setPen(QPen(navy, 2.2));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: the ring starts at 40 degrees and runs 280, leaving a
    // gap on its right side.
    p.drawArc(QRectF(2, 2, 26, 26), 40 * 16, 280 * 16);
    for (int bar = 0; bar < 3; ++bar) {
        // The bars are 6, 10 and 14 high at x 9, 14 and 19, all ending at y 22; the last one is
        // teal.
        const qreal height = 6 + bar * 4;
        p.fillRect(QRectF(9 + bar * 5, 22 - height, 3.5, height), bar == 2 ? teal : navy);
    }

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    font.setBold(true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.3);
    p.setFont(font);
    p.setPen(navy);
    p.drawText(QRectF(31, 0, 83, 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Corvantis"));
    p.fillRect(QRectF(32, 23, 80, 1.5), teal);
    return image;
}
