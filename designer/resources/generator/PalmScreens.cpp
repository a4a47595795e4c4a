/*
 * Draws the preview picture of each answer type as a 160 x 160 handheld screen. drawPalmScreen
 * wraps a fresh image in a PalmCanvas, whose painter keeps a black pen and the plain handheld font
 * between calls. It then draws the title tab, the menu symbol, the type's control and the three
 * navigation buttons, in that order. Helpers that change the pen or font put them back before
 * returning, so the next helper can rely on them.
 */
#include "Drawing.h"

#include <QPainter>
#include <QPainterPath>

// A handheld form as the viewer shows it on a 160 x 160 screen: title tab, menu symbol, the
// Prev / Clear / Next buttons, and between them the control of the answer type. The preview lays
// its title, counter and question labels over the top rows, so the controls start below them.

namespace {

constexpr int screenSize = 160;
// Buttons start at row 146 and are 13 high, filling the bottom rows of the screen.
constexpr int buttonTop = 146;
constexpr int buttonHeight = 13;

QFont palmFont(bool bold = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(10);
    font.setBold(bold);
    // Text is drawn in hard pixels, and with no render hint set the shapes are too.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

class PalmCanvas {
public:
    explicit PalmCanvas(QImage& image) : p(&image)
    {
        // RGB32 pixels start undefined, so the whole screen is cleared to white first.
        p.fillRect(image.rect(), Qt::white);
        p.setPen(Qt::black);
        p.setFont(palmFont());
    }

    void titleTab()
    {
        QPainterPath tab;
        tab.moveTo(0, 0);
        tab.lineTo(100, 0);
        tab.quadTo(104, 0, 104, 4);
        tab.lineTo(104, 13);
        tab.lineTo(0, 13);
        tab.closeSubpath();
        p.fillPath(tab, Qt::black);
        // A 2-pixel bar across the full width underlines the 104-wide tab, whose top-right corner
        // is rounded.
        p.fillRect(0, 12, screenSize, 2, Qt::black);
        p.setPen(Qt::white);
        p.setFont(palmFont(true));
        p.drawText(QRect(3, 0, 98, 12), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Title"));
        p.setFont(palmFont());
        p.setPen(Qt::black);
    }

    void menuSymbol()
    {
        p.fillRect(146, 1, 13, 10, Qt::black);
        // Three white lines, at rows 3, 5 and 7, inside the black box.
        for (int y = 3; y <= 7; y += 2)
            p.fillRect(148, y, 9, 1, Qt::white);
    }

    void button(int left, int width, const QString& text)
    {
        const QRect frame(left, buttonTop, width, buttonHeight);
        p.drawRoundedRect(frame, 3, 3);
        p.drawText(frame, Qt::AlignCenter, text);
    }

    void navigation()
    {
        // Three 36-wide buttons at 1, 41 and 81, 4 pixels apart; ScannedBarcode adds a fourth at
        // 121.
        button(1, 36, QStringLiteral("Prev"));
        button(41, 36, QStringLiteral("Clear"));
        button(81, 36, QStringLiteral("Next"));
    }

    void dottedLine(int left, int right, int y)
    {
        // Every other pixel, so a line from 3 to 61 has 30 dots.
        for (int x = left; x <= right; x += 2)
            p.drawPoint(x, y);
    }

    void text(int left, int baselineTop, const QString& value, bool bold = false)
    {
        p.setFont(palmFont(bold));
        // baselineTop is the top of a 12-high box reaching the right edge, with the text centred
        // in it vertically.
        p.drawText(QRect(left, baselineTop, screenSize - left, 12), Qt::AlignLeft | Qt::AlignVCenter, value);
        p.setFont(palmFont());
    }

    void checkBox(int left, int top, bool ticked = false)
    {
        p.drawRoundedRect(QRect(left, top, 9, 9), 1, 1);
        if (ticked) {
            p.drawLine(left + 2, top + 4, left + 4, top + 6);
            p.drawLine(left + 4, top + 6, left + 8, top + 1);
        }
    }

    void frame(const QRect& rect) { p.drawRect(rect); }

    void selector(const QRect& rect, const QString& label)
    {
        QPen dotted(Qt::black, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(rect);
        p.setPen(Qt::black);
        p.drawText(rect, Qt::AlignCenter, label);
    }

    void downTriangle(int left, int top)
    {
        // Rows 7, 5, 3 and 1 pixels wide, narrowing downward; upTriangle draws the same rows in
        // reverse order.
        for (int row = 0; row < 4; ++row)
            p.drawLine(left + row, top + row, left + 6 - row, top + row);
    }

    void upTriangle(int left, int top)
    {
        for (int row = 0; row < 4; ++row)
            p.drawLine(left + 3 - row, top + row, left + 3 + row, top + row);
    }

    void scrollBar(int left, int top, int height)
    {
        upTriangle(left + 1, top + 2);
        downTriangle(left + 1, top + height - 6);
        p.drawLine(left + 4, top + 8, left + 4, top + height - 9);
        // The thumb is a fixed 5 x 24 block near the top and shows no real position.
        p.fillRect(left + 2, top + 10, 5, 24, Qt::black);
    }

    QPainter p;
};

void drawControl(PalmCanvas& c, tessaly::AnswerType type)
{
    using tessaly::AnswerType;
    switch (type) {
    case AnswerType::PulldownList:
        c.downTriangle(4, 58);
        c.text(13, 54, QStringLiteral("Select an item"));
        break;
    case AnswerType::Checkboxes:
        // Six rows 14 pixels apart, with boxes from y 53 to 123, inside a frame from 48 to 141;
        // the line at x 145 splits off the scroll bar.
        c.frame(QRect(3, 48, 153, 93));
        for (int row = 0; row < 6; ++row) {
            c.checkBox(7, 53 + row * 14);
            c.text(21, 52 + row * 14, QStringLiteral("Item %1").arg(row + 1));
        }
        c.p.drawLine(145, 49, 145, 140);
        c.scrollBar(146, 49, 92);
        break;
    case AnswerType::YesNo:
        c.checkBox(6, 58);
        c.text(20, 57, QStringLiteral("Yes"), true);
        c.checkBox(6, 78);
        c.text(20, 77, QStringLiteral("No"), true);
        break;
    case AnswerType::Currency:
        c.text(3, 56, QStringLiteral("$"), true);
        c.dottedLine(12, 90, 67);
        break;
    case AnswerType::DateTime:
        c.text(4, 58, QStringLiteral("Date:"), true);
        c.selector(QRect(40, 56, 72, 14), QStringLiteral("Select Date"));
        c.text(4, 82, QStringLiteral("Time:"), true);
        c.selector(QRect(40, 80, 72, 14), QStringLiteral("Select Time"));
        break;
    case AnswerType::Notes: c.frame(QRect(2, 50, 155, 91)); break;
    case AnswerType::Numeric: c.dottedLine(3, 61, 67); break;
    case AnswerType::Signature:
        // The signature box spans rows 92 to 140, with an x and a line near its bottom.
        c.frame(QRect(2, 92, 155, 49));
        c.text(6, 122, QStringLiteral("x"));
        c.dottedLine(14, 150, 131);
        break;
    case AnswerType::ScannedBarcode:
        // Text and ScannedBarcode share five answer lines at y 62, 78, 94, 110 and 126.
        for (int line = 0; line < 5; ++line)
            c.dottedLine(3, 156, 62 + line * 16);
        c.button(121, 36, QStringLiteral("Scan"));
        break;
    case AnswerType::Text:
        for (int line = 0; line < 5; ++line)
            c.dottedLine(3, 156, 62 + line * 16);
        break;
    }
}

} // namespace

QImage drawPalmScreen(tessaly::AnswerType type)
{
    QImage image(screenSize, screenSize, QImage::Format_RGB32);
    PalmCanvas canvas(image);
    canvas.titleTab();
    canvas.menuSymbol();
    // A type with no case in drawControl gets only the title, menu and buttons.
    drawControl(canvas, type);
    canvas.navigation();
    return image;
}
