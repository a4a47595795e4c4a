/*
 * Draws a paper copy of a form onto a paged paint device, and turns that drawing into PDF bytes or
 * a written file. paintPaperForm starts a painter and measures fonts against the device. When
 * asked, it renders each question's handheld screen as an image. It then passes everything to
 * layOutPaperForm and paints each laid-out page's marks and a page-number footer, starting a new
 * device page before each page after the first. paperFormPdf runs this on a QPdfWriter over an
 * in-memory buffer with zero margins. exportPaperForm treats empty bytes as failure and otherwise
 * hands them to writeFileAtomically.
 */
#include "PaperPdf.h"

#include "AtomicFile.h"
#include "FormPainter.h"
#include "FormState.h"
#include "HandheldForm.h"
#include "PaperLayout.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>

namespace tessaly {

namespace {

constexpr int screenZoom = 2; // 320 pixels across 120 points: sharp on paper

// Each question's screen as the handheld view draws it; a null picture where one cannot be made.
QList<QImage> handheldScreens(const PaperForm& form)
{
    // The result lines up with form.questions by index, one entry per question, so the layout can
    // find each question's screen at its own position.
    QList<QImage> screens;
    screens.reserve(form.questions.size());
    // One painter is reused for every question's screen.
    FormPainter painter;
    for (const PaperQuestion& question : form.questions) {
        // The count is the size of the whole form, so each screen shows the question's place among
        // all of them.
        const HandheldFormResult built = buildHandheldForm(Question{.type = question.type,
            .title = question.title,
            .question = question.text,
            .columnName = question.columnName,
            .items = question.items,
            .number = question.number,
            .count = int(form.questions.size())});
        // A failed build still pushes a null image, so the later screens stay on their own
        // questions.
        if (!built.ok) {
            screens << QImage();
            continue;
        }
        screens << painter.paint(built.form.form, built.form.content, FormState(), screenZoom);
    }
    return screens;
}

// The lines, boxes and circles of a page go out as one path per pen: a few thousand small shapes each
// drawn alone would each carry the pen's whole state into the file.
void paintPage(
    QPainter& painter, const PaperPage& page, const PaperLayout& layout, const PaperFonts& fonts, double unit)
{
    QPainterPath ink;
    QPainterPath rules;
    // Holds the address of the last font set, so setFont runs only when a text mark's font differs
    // from the one before.
    const QFont* current = nullptr;
    // Text is drawn at once with this black pen; lines, boxes and circles are only collected here
    // and stroked after the loop.
    painter.setPen(Qt::black);
    for (const PaperMark& mark : page.marks) {
        switch (mark.kind) {
        case PaperMark::Text:
            if (current != &fonts.font(mark.font)) {
                current = &fonts.font(mark.font);
                painter.setFont(*current);
            }
            painter.drawText(mark.at, mark.text);
            break;
        case PaperMark::Line:
            (mark.light ? rules : ink).moveTo(mark.line.p1());
            (mark.light ? rules : ink).lineTo(mark.line.p2());
            break;
        case PaperMark::Box: ink.addRect(mark.rect); break;
        case PaperMark::Circle: ink.addEllipse(mark.rect); break;
        case PaperMark::Image:
            // The image is drawn straight away, and its rectangle joins the rules, so it gets a
            // thin grey frame.
            painter.drawImage(mark.rect, layout.images.at(mark.image));
            rules.addRect(mark.rect);
            break;
        }
    }
    // With no brush, the boxes and circles in the paths are outlined, not filled.
    painter.setBrush(Qt::NoBrush);
    // Widths are in points times device pixels per point; at 600 dpi the unit is 600/72 = 8.33, so
    // this pen is 5 device units wide.
    painter.setPen(QPen(Qt::black, 0.6 * unit));
    // Both paths are stroked after all text and images, and the ink path before the rules.
    painter.drawPath(ink);
    painter.setPen(QPen(QColor(150, 150, 150), 0.5 * unit));
    painter.drawPath(rules);
}

void paintFooter(QPainter& painter, const PaperLayout& layout, const PaperFonts& fonts, const QString& formName,
    int number, int count)
{
    const QFont& font = fonts.font(PaperFont::Small);
    const QFontMetricsF m(font, fonts.device());
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF& foot = layout.footerRect;
    // The baseline sits one descent above the footer's bottom, so descenders stay inside
    // footerRect.
    const double baseline = foot.bottom() - m.descent();
    const QString pageText = QStringLiteral("Page %1 of %2").arg(number).arg(count);
    const double pageWidth = m.horizontalAdvance(pageText);
    // The page text is right-aligned, and the name gets what is left minus 20; in a 500-wide
    // footer with a 60-wide page text, the name is elided to 420.
    painter.drawText(QPointF(foot.right() - pageWidth, baseline), pageText);
    // The form name is short (24 characters); a hand-edited longer one yields the room to the number.
    painter.drawText(QPointF(foot.left(), baseline),
        m.elidedText(formName.simplified(), Qt::ElideRight, foot.width() - pageWidth - 20));
}

} // namespace

QPageSize paperSizeFor(const QLocale& locale)
{
    // Only ImperialUSSystem picks Letter, so the UK imperial and metric systems get A4.
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter : QPageSize::A4);
}

std::optional<QPageSize> paperSizeNamed(const QString& name)
{
    // The name is matched whole and not trimmed, so " A4" gives nothing.
    if (name.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::A4);
    if (name.compare(QLatin1String("Letter"), Qt::CaseInsensitive) == 0)
        return QPageSize(QPageSize::Letter);
    return std::nullopt;
}

bool paintPaperForm(
    QPagedPaintDevice& device, const PaperForm& form, const PaperOptions& options, QString* errorDescription)
{
    QPainter painter;
    // If begin fails, the function returns before any layout or screen rendering.
    if (!painter.begin(&device)) {
        if (errorDescription)
            *errorDescription = QStringLiteral("the pages could not be started");
        return false;
    }
    // Fonts are measured against the device itself, so the widths the layout plans match the
    // widths drawn.
    const PaperFonts fonts(&device);
    PaperLayoutOptions layoutOptions;
    // For example, at 1200 dpi this is 1200/72 = 16.67 device pixels per point.
    layoutOptions.pixelsPerPoint = device.logicalDpiY() / 72.0;
    layoutOptions.pageSize = QSizeF(device.width(), device.height());
    layoutOptions.locale = options.locale;
    if (options.withScreens)
        layoutOptions.screens = handheldScreens(form);
    const PaperLayout layout = layOutPaperForm(form, fonts, layoutOptions);

    // The page count is fixed here, before any page is drawn, because every footer's "of M" needs
    // it.
    const int count = int(layout.pages.size());
    for (int i = 0; i < count; ++i) {
        // begin has already opened the first page, so newPage is called only between pages. On
        // failure the painter is ended before returning.
        if (i > 0 && !device.newPage()) {
            painter.end();
            if (errorDescription)
                *errorDescription = QStringLiteral("page %1 could not be started").arg(i + 1);
            return false;
        }
        paintPage(painter, layout.pages.at(i), layout, fonts, layoutOptions.pixelsPerPoint);
        paintFooter(painter, layout, fonts, form.name, i + 1, count);
    }
    // end's result is checked separately, because finishing can fail even after every page was
    // drawn.
    if (!painter.end()) {
        if (errorDescription)
            *errorDescription = QStringLiteral("the pages could not be finished");
        return false;
    }
    return true;
}

QByteArray paperFormPdf(const PaperForm& form, const PaperOptions& options, QString* errorDescription)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes into `bytes`, so the PDF ends up in that array.
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block, so it is destroyed before the buffer is closed and
        // the bytes are returned.
        QPdfWriter writer(&buffer);
        writer.setTitle(form.name);
        writer.setCreator(QStringLiteral("Tessaly Designer"));
        // The margins are the form's own, the same on every printer.
        writer.setPageLayout(QPageLayout(options.pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // On failure an empty array is returned; the empty result is the failure signal the
        // callers test.
        if (!paintPaperForm(writer, form, options, errorDescription))
            return {};
    }
    buffer.close();
    return bytes;
}

bool exportPaperForm(const QString& path, const PaperForm& form, const PaperOptions& options, QString* errorDescription,
    const QString& backupFolder)
{
    const QByteArray bytes = paperFormPdf(form, options, errorDescription);
    // Emptiness is the only failure check, and errorDescription has already been filled by
    // paperFormPdf.
    if (bytes.isEmpty())
        return false;
    return writeFileAtomically(path, bytes, errorDescription, backupFolder);
}

} // namespace tessaly
