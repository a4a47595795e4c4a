/*
 * Converts twips to pixels at 15 twips a pixel and places a link label over the words it stands
 * for in another label's caption. The position of those words is found by laying the caption out
 * again with the label's font and wrap setting.
 */
#include "appInfoForm_geometry.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace tessaly {

int twipsToPixels(int twips)
{
    // Rounds to the nearest pixel: 1500 twips give 100 pixels, 500 twips give 33.
    return static_cast<int>(std::lround(twips / 15.0));
}

int pixelsToTwips(int pixels)
{
    // The conversion back is exact, so a round trip can drift: 33 pixels come back as 495 twips.
    return pixels * 15;
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

QPoint captionPosition(const QLabel* label, int index)
{
    const QString caption = label->text();
    QTextLayout layout(caption, label->font());
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    QPoint found;
    bool located = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label->wordWrap() ? label->width() : 1e6);
        line.setPosition(QPointF(0, y));
        const int end = line.textStart() + line.textLength();
        // An index at the caption's very end matches the last line and gives the point just past
        // its last character. An index that is never matched leaves (0, 0).
        if (!located && index >= line.textStart() && (index < end || end == caption.size())) {
            found = QPoint(static_cast<int>(std::lround(line.cursorToX(index))), static_cast<int>(std::lround(y)));
            located = true;
        }
        y += line.height();
    }
    layout.endLayout();
    return found;
}

void overlayLink(const QLabel* text, QLabel* link, const QString& words)
{
    link->adjustSize();
    const int index = text->text().indexOf(words.isEmpty() ? link->text() : words);
    QPoint offset;
    if (index >= 0) {
        offset = captionPosition(text, index);
    } else {
        // A continuation: the words follow the caption after one blank.
        const QString caption = text->text();
        offset = captionPosition(text, static_cast<int>(caption.size()));
        offset.rx() += QFontMetrics(text->font()).horizontalAdvance(caption.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "));
    }
    // The offset is in the caption label's coordinates and pos() is in its parent's, so both
    // labels must share a parent. Raising keeps the link drawn above the caption.
    link->move(text->pos() + offset);
    link->raise();
}

} // namespace tessaly
