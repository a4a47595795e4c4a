#pragma once

#include "PaperForm.h"

#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QLocale>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPaintDevice;

namespace tessaly {

// The paper form is made in two passes: the layout places every mark on its page, then the painter
// draws the pages, knowing by then how many there are ("Page N of M").

enum class PaperFont { FormName, Heading, Body, Instruction, Small };

// The five fonts of the form, sized for one paint device. A real TrueType face (DejaVu Sans, found
// through fontconfig), so that the PDF carries the text itself with the font embedded.
class PaperFonts {
public:
    explicit PaperFonts(QPaintDevice* device);
    const QFont& font(PaperFont role) const { return m_fonts[int(role)]; }
    QPaintDevice* device() const { return m_device; }

private:
    QPaintDevice* m_device;
    QFont m_fonts[5];
};

struct PaperMark {
    enum Kind { Text, Line, Box, Circle, Image };
    Kind kind = Text;
    PaperFont font = PaperFont::Body;
    QPointF at;         // Text: the start of its baseline
    QString text;       // Text
    QLineF line;        // Line
    QRectF rect;        // Box, Circle, Image
    bool light = false; // Line: a grey rule between parts rather than a line to write on
    int image = -1;     // Image: index into PaperLayout::images
};

struct PaperPage {
    QList<PaperMark> marks;
};

struct PaperLayoutOptions {
    QSizeF pageSize; // in device pixels
    double pixelsPerPoint = 1;
    QLocale locale;        // the date's order
    QList<QImage> screens; // empty, or one handheld screen per question, in question order (null when not drawable)
};

struct PaperLayout {
    QList<PaperPage> pages;
    QList<QImage> images;
    QRectF contentRect; // inside the margins, footer excluded
    QRectF footerRect;  // inside the margins, at the foot of each page
};

// Places the header, every question and its answer area on pages.
PaperLayout layOutPaperForm(const PaperForm& form, const PaperFonts& fonts, const PaperLayoutOptions& options);

// The three parts of a date in the locale's order, as 'd', 'M' and 'y', and the character between them.
struct DateOrder {
    QString parts;
    QChar separator;
};
DateOrder dateOrder(const QLocale& locale);

} // namespace tessaly
