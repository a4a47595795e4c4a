/*
 * Turns a PaperForm into pages of positioned marks, measured in device pixels. Composer builds
 * Rows: marks placed relative to the row's top left, plus the height the row takes, with sizes
 * given in points and converted through pixelsPerPoint. Pager then places the rows top down,
 * moving the marks to page coordinates and opening a new page when a row does not fit.
 * layOutPaperForm builds the header rows first, then each question's block, with an optional
 * handheld picture on the right. It keeps a question's head with its first answer row and repeats
 * the heading, marked "(continued)", when a question breaks across pages. dateOrder reads the
 * locale's short date format to order the date boxes.
 */
#include "PaperLayout.h"

#include "HandheldScreen.h"
#include "PaperAnswer.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tessaly {

namespace {

// Measures in points; the layout turns them into device pixels.
constexpr double margin = 42; // about 15 mm: inside any printer's unprintable edge
// Space reserved under the content rectangle on every page for the footer.
constexpr double footerHeight = 20;
constexpr double questionGap = 8;
constexpr double screenWidth = handheldScreenSize * 0.75; // three quarters of a point per pixel
constexpr double screenGap = 14;
constexpr double boxWidth = 16;
constexpr double boxHeight = 20;
constexpr double boxGap = 2;
constexpr double ruleSpacing = 22;
constexpr double markerSize = 9;
constexpr double markerGap = 5;
constexpr double itemGap = 14;
constexpr double signatureHeight = 80;
// Choice lists never use more than four columns, however narrow their items.
constexpr int mostItemColumns = 4;
// The number of PaperFont roles; Composer measures roles 0 to 4, matching the five fonts
// PaperFonts builds.
constexpr int fontRoles = 5;

// One line of the flow: marks relative to the row's top left, and the height it takes.
struct Row {
    // In device pixels; Pager advances its y by this amount after placing the row.
    double height = 0;
    QList<PaperMark> marks;
};

// Text as it may be drawn: the lines as typed, tabs as blanks, no control characters.
QStringList paragraphs(const QString& text)
{
    // Each CR LF pair and each lone CR become one line break, tabs become blanks, and any other
    // character below 0x20 is dropped: "a\r\nb\rc\td" gives "a", "b" and "c d".
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r') {
            // Skips the CR of a CR LF pair; the LF that follows adds the break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            clean += u'\n';
        } else if (c == u'\t') {
            clean += u' ';
        } else if (c == u'\n' || c.unicode() >= 0x20) {
            clean += c;
        }
    }
    // Split keeps empty parts, so blank lines survive as empty paragraphs, and empty text gives
    // one empty paragraph.
    return clean.split(u'\n');
}

// Builds rows with x measured from 0 and converts points to pixels; holds one font metrics object
// per role, made once per layout.
class Composer {
public:
    Composer(const PaperFonts& fonts, double pixelsPerPoint) : m_fonts(fonts), m_unit(pixelsPerPoint)
    {
        // Indexed by role value and measured for the paint device, so widths match the pixels the
        // painter will use.
        for (int role = 0; role < fontRoles; ++role)
            m_metrics.emplace_back(fonts.font(PaperFont(role)), fonts.device());
    }

    // Points to device pixels: with pixelsPerPoint 2, pt(42) is 84.
    double pt(double points) const { return points * m_unit; }

    const QFontMetricsF& metrics(PaperFont role) const { return m_metrics[size_t(role)]; }

    // Wrapped at word boundaries, and anywhere in a word longer than the line: never cut.
    QStringList wrap(const QString& text, PaperFont role, double width) const
    {
        QStringList lines;
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        for (const QString& paragraph : paragraphs(text)) {
            // A blank or whitespace-only paragraph gives one empty line, which addText turns into
            // an empty row of full line height.
            if (paragraph.trimmed().isEmpty()) {
                lines << QString();
                continue;
            }
            QTextLayout layout(paragraph, m_fonts.font(role), m_fonts.device());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                // Every line gets the same width; the loop runs until the layout has no more text,
                // so the whole paragraph is laid out.
                line.setLineWidth(width);
                QString piece = paragraph.mid(line.textStart(), line.textLength());
                // Drops the blanks at the break, so a drawn line carries no trailing spaces.
                while (!piece.isEmpty() && piece.back().isSpace())
                    piece.chop(1);
                lines << piece;
            }
            layout.endLayout();
        }
        return lines;
    }

    PaperMark text(PaperFont role, double x, double baseline, const QString& content) const
    {
        PaperMark mark;
        mark.kind = PaperMark::Text;
        mark.font = role;
        mark.at = QPointF(x, baseline);
        mark.text = content;
        return mark;
    }

    static PaperMark shape(PaperMark::Kind kind, const QRectF& rect)
    {
        PaperMark mark;
        mark.kind = kind;
        mark.rect = rect;
        return mark;
    }

    static PaperMark line(const QLineF& line, bool light = false)
    {
        PaperMark mark;
        mark.kind = PaperMark::Line;
        mark.line = line;
        mark.light = light;
        return mark;
    }

    // One row per wrapped line, starting at `indent`.
    void addText(QList<Row>& rows, const QString& text, PaperFont role, double width, double indent = 0) const
    {
        const QFontMetricsF& m = metrics(role);
        // The indent narrows the wrapping width and becomes the x of each text mark.
        for (const QString& piece : wrap(text, role, width - indent)) {
            Row row;
            // Each row is one line spacing high, with the baseline at the font's ascent below the
            // row's top.
            row.height = m.lineSpacing();
            if (!piece.isEmpty())
                row.marks << this->text(role, indent, m.ascent(), piece);
            rows << row;
        }
    }

    Row space(double points) const
    {
        Row row;
        row.height = pt(points);
        return row;
    }

    // A row of `count` boxes from `x`; answers where the next mark may go.
    double addBoxes(Row& row, double x, int count, double top) const
    {
        for (int i = 0; i < count; ++i) {
            row.marks << shape(PaperMark::Box, QRectF(x, top, pt(boxWidth), pt(boxHeight)));
            x += pt(boxWidth + boxGap);
        }
        return x;
    }

    // A label set on the boxes' baseline.
    double addLabel(Row& row, double x, double boxTop, const QString& label, PaperFont role = PaperFont::Body) const
    {
        const QFontMetricsF& m = metrics(role);
        // The baseline sits 5 points above the box bottom, so the label lines up with the boxes.
        // The returned x is the label's right end.
        row.marks << text(role, x, boxTop + pt(boxHeight) - pt(5), label);
        return x + m.horizontalAdvance(label);
    }

    // A caption centred under a group of boxes.
    void addCaption(Row& row, double left, double right, double boxTop, const QString& caption) const
    {
        const QFontMetricsF& m = metrics(PaperFont::Small);
        // Centred by halving the room left over; the baseline is one ascent plus 1 point below the
        // boxes, so the caption starts just under them.
        const double x = (left + right - m.horizontalAdvance(caption)) / 2;
        row.marks << text(PaperFont::Small, x, boxTop + pt(boxHeight) + m.ascent() + pt(1), caption);
    }

    void addAnswer(QList<Row>& rows, const PaperAnswer& answer, const PaperQuestion& question, double width,
        const QLocale& locale) const;

private:
    void addRuledLines(QList<Row>& rows, int count, double width) const;
    void addItems(QList<Row>& rows, const QStringList& items, PaperMark::Kind marker, double width) const;
    void addDateTime(QList<Row>& rows, const QLocale& locale) const;

    const PaperFonts& m_fonts;
    double m_unit;
    std::vector<QFontMetricsF> m_metrics;
};

void Composer::addRuledLines(QList<Row>& rows, int count, double width) const
{
    // At least three lines: a count of 5 gives five rows, a count of 0 or 1 gives three.
    for (int i = 0; i < std::max(3, count); ++i) {
        Row row;
        row.height = pt(ruleSpacing);
        // Each rule is drawn 2 points above its row's bottom.
        row.marks << line(QLineF(0, row.height - pt(2), width, row.height - pt(2)));
        rows << row;
    }
}

void Composer::addItems(QList<Row>& rows, const QStringList& items, PaperMark::Kind marker, double width) const
{
    const QFontMetricsF& m = metrics(PaperFont::Body);
    // Each item measured once: a list may hold 255 of them, and measuring is shaping.
    std::vector<double> widths;
    widths.reserve(size_t(items.size()));
    double widest = 0;
    for (const QString& item : items) {
        widths.push_back(m.horizontalAdvance(item));
        widest = std::max(widest, widths.back());
    }
    // Every column is as wide as the widest item plus its marker and spacing.
    const double cell = pt(markerSize + markerGap + itemGap) + widest;
    // Example: a width of 500 pixels with 120-pixel cells gives 4 columns. A cell wider than the
    // whole width gives 0 columns, clamped to 1.
    const int columns = std::clamp(int(width / cell), 1, mostItemColumns);
    // The columns share the whole width equally, so each is at least one cell wide.
    const double columnWidth = width / columns;
    const double textWidth = columnWidth - pt(markerSize + markerGap);
    // Puts the marker's bottom half a point below the first line's baseline.
    const double markerTop = m.ascent() - pt(markerSize) + pt(0.5);

    // Across, then down: read line by line, the items come in their order.
    for (qsizetype first = 0; first < items.size(); first += columns) {
        Row row;
        int lineCount = 1;
        for (int column = 0; column < columns && first + column < items.size(); ++column) {
            const double x = column * columnWidth;
            row.marks << shape(marker, QRectF(x, markerTop, pt(markerSize), pt(markerSize)));
            const QString& item = items.at(first + column);
            // An item that fits is kept whole, using the width measured above; only longer items
            // are wrapped.
            const QStringList lines = widths[size_t(first + column)] <= textWidth
                ? QStringList{item}
                : wrap(item, PaperFont::Body, textWidth);
            for (qsizetype l = 0; l < lines.size(); ++l)
                row.marks << text(
                    PaperFont::Body, x + pt(markerSize + markerGap), m.ascent() + l * m.lineSpacing(), lines.at(l));
            lineCount = std::max(lineCount, int(lines.size()));
        }
        // The row is as tall as its tallest item, plus 4 points. An empty item list adds no rows
        // at all.
        row.height = lineCount * m.lineSpacing() + pt(4);
        rows << row;
    }
}

void Composer::addDateTime(QList<Row>& rows, const QLocale& locale) const
{
    const QFontMetricsF& small = metrics(PaperFont::Small);
    // Both rows use the wider of the two labels, so the date boxes and the time boxes start at the
    // same x.
    const double labelWidth = std::max(metrics(PaperFont::Body).horizontalAdvance(QStringLiteral("Date:")),
                                  metrics(PaperFont::Body).horizontalAdvance(QStringLiteral("Time:")))
        + pt(8);
    const double top = pt(2);
    // Room for the boxes, the caption line under them, and 6 points below.
    const double height = top + pt(boxHeight) + small.lineSpacing() + pt(6);

    Row date;
    date.height = height;
    addLabel(date, 0, top, QStringLiteral("Date:"));
    const DateOrder order = dateOrder(locale);
    double x = labelWidth;
    for (qsizetype i = 0; i < order.parts.size(); ++i) {
        if (i > 0)
            x = addLabel(date, x + pt(2), top, QString(order.separator)) + pt(4);
        const QChar part = order.parts.at(i);
        // For a format such as "dd.MM.yyyy", the row reads: two day boxes, ".", two month boxes,
        // ".", four year boxes.
        const int digits = part == u'y' ? 4 : 2;
        const double left = x;
        x = addBoxes(date, x, digits, top);
        // Subtracting the gap gives the right edge of the last box, so the caption is centred on
        // the boxes alone.
        addCaption(date, left, x - pt(boxGap), top,
            part == u'd'       ? QStringLiteral("day")
                : part == u'M' ? QStringLiteral("month")
                               : QStringLiteral("year"));
    }
    rows << date;

    Row time;
    time.height = height;
    addLabel(time, 0, top, QStringLiteral("Time:"));
    x = labelWidth;
    double left = x;
    x = addBoxes(time, x, 2, top);
    addCaption(time, left, x - pt(boxGap), top, QStringLiteral("hour"));
    x = addLabel(time, x + pt(2), top, QStringLiteral(":")) + pt(4);
    left = x;
    x = addBoxes(time, x, 2, top);
    addCaption(time, left, x - pt(boxGap), top, QStringLiteral("minutes"));
    x += pt(12);
    for (const QString& half : {QStringLiteral("am"), QStringLiteral("pm")}) {
        // Centres each am/pm marker vertically on the boxes.
        const double markerTop = top + (pt(boxHeight) - pt(markerSize)) / 2;
        time.marks << shape(PaperMark::Circle, QRectF(x, markerTop, pt(markerSize), pt(markerSize)));
        x = addLabel(time, x + pt(markerSize + markerGap), top, half) + pt(itemGap);
    }
    rows << time;
}

void Composer::addAnswer(QList<Row>& rows, const PaperAnswer& answer, const PaperQuestion& question, double width,
    const QLocale& locale) const
{
    const double top = pt(2);
    Row row;
    row.height = top + pt(boxHeight) + pt(6);
    // Kinds that build their own rows return from the switch; the others fill the single row made
    // above, which is appended at the end.
    switch (answer.kind) {
    case PaperAnswerKind::RuledLines: addRuledLines(rows, answer.lines, width); return;
    case PaperAnswerKind::DigitBoxes: addBoxes(row, 0, answer.digits, top); break;
    case PaperAnswerKind::CurrencyBoxes: {
        // For example, 4 digits and 2 decimals give "$", four boxes, ".", then two boxes.
        double x = addLabel(row, 0, top, QStringLiteral("$")) + pt(4);
        x = addBoxes(row, x, answer.digits, top);
        x = addLabel(row, x + pt(1), top, QStringLiteral(".")) + pt(3);
        addBoxes(row, x, answer.decimals, top);
        break;
    }
    case PaperAnswerKind::CopyLine:
        // A single rule 4 points above the row's bottom, across the whole text width.
        row.height = pt(ruleSpacing + 6);
        row.marks << line(QLineF(0, row.height - pt(4), width, row.height - pt(4)));
        break;
    case PaperAnswerKind::ChooseOne: addItems(rows, question.items, PaperMark::Circle, width); return;
    case PaperAnswerKind::ChooseAll: addItems(rows, question.items, PaperMark::Box, width); return;
    case PaperAnswerKind::YesNo: {
        double x = 0;
        for (const QString& choice : {QStringLiteral("Yes"), QStringLiteral("No")}) {
            row.marks << shape(
                PaperMark::Box, QRectF(x, top + (pt(boxHeight) - pt(markerSize)) / 2, pt(markerSize), pt(markerSize)));
            // Leaves twice the item gap between Yes and No.
            x = addLabel(row, x + pt(markerSize + markerGap), top, choice) + pt(itemGap * 2);
        }
        break;
    }
    case PaperAnswerKind::DateTime: addDateTime(rows, locale); return;
    case PaperAnswerKind::SignatureBox:
        row.height = top + pt(signatureHeight) + pt(4);
        // The signature box is at most 360 points wide, and narrower when the text column is.
        row.marks << shape(PaperMark::Box, QRectF(0, top, std::min(width, pt(360)), pt(signatureHeight)));
        break;
    }
    rows << row;
}

// Moves all three geometry fields whatever the kind; a kind only reads its own field.
void moveMark(PaperMark& mark, double dx, double dy)
{
    mark.at += QPointF(dx, dy);
    mark.line.translate(dx, dy);
    mark.rect.translate(dx, dy);
}

// Fills pages from the top down; a new page starts when a row does not fit.
class Pager {
public:
    // Opens the first page at once, so pages.last() always exists.
    Pager(PaperLayout& layout) : m_layout(layout) { newPage(); }

    // Can go negative after a row taller than the space left has been placed.
    double room() const { return m_layout.contentRect.bottom() - m_y; }
    double pageHeight() const { return m_layout.contentRect.height(); }
    // True on a page with nothing placed yet. Callers never open a new page from here, so a row
    // taller than a page is placed anyway instead of producing endless pages.
    bool atTop() const { return m_y <= m_layout.contentRect.top(); }
    double y() const { return m_y; }

    void newPage()
    {
        m_layout.pages.append(PaperPage());
        m_y = m_layout.contentRect.top();
    }

    void place(const Row& row, double left)
    {
        PaperPage& page = m_layout.pages.last();
        // Works on copies, so the row's own marks stay relative to the row.
        for (PaperMark mark : row.marks) {
            moveMark(mark, left, m_y);
            page.marks << mark;
        }
        m_y += row.height;
    }

    // The mark already has page coordinates, so it is moved by zero.
    void placeMark(PaperMark mark)
    {
        moveMark(mark, 0, 0);
        m_layout.pages.last().marks << mark;
    }

    void skip(double height) { m_y += height; }

private:
    PaperLayout& m_layout;
    double m_y = 0;
};

// A negative to means up to the end. sum(rows, 0, keep) gives the height of the first keep rows.
double sum(const QList<Row>& rows, qsizetype from = 0, qsizetype to = -1)
{
    double total = 0;
    for (qsizetype i = from; i < (to < 0 ? rows.size() : to); ++i)
        total += rows.at(i).height;
    return total;
}

} // namespace

PaperFonts::PaperFonts(QPaintDevice* device) : m_device(device)
{
    // In PaperFont order: form name 18 bold, heading 11 bold, body 10, instruction 8.5 italic,
    // small 7.5. The array order must match the enum.
    const struct {
        double points;
        bool bold;
        bool italic;
    } sizes[5] = {{18, true, false}, {11, true, false}, {10, false, false}, {8.5, false, true}, {7.5, false, false}};
    for (int i = 0; i < 5; ++i) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setStyleHint(QFont::SansSerif);
        font.setPointSizeF(sizes[i].points);
        font.setBold(sizes[i].bold);
        font.setItalic(sizes[i].italic);
        font.setKerning(false); // the same text measures the same in the layout and on the page
        // Any letter spacing turns ligatures off: "fi" stays two letters that search and copy find.
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.05);
        m_fonts[i] = font;
    }
}

DateOrder dateOrder(const QLocale& locale)
{
    // Orders the parts by where 'd', 'M' and 'y' first appear in the format: "M/d/yy" gives "Mdy"
    // with '/'.
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    DateOrder order;
    QList<std::pair<qsizetype, QChar>> found;
    for (const QChar part : {u'd', u'M', u'y'}) {
        const qsizetype at = format.indexOf(part);
        // A missing letter gets a position past the end, larger than any before it, so missing
        // parts follow the found ones in d, M, y order.
        found.append({at < 0 ? format.size() + found.size() : at, part});
    }
    std::sort(found.begin(), found.end());
    for (const auto& [at, part] : found)
        order.parts += part;
    order.separator = u'/';
    // The separator is the first character that is not a letter, a blank or a quote (quotes
    // enclose literal text in the format). "d MMM yyyy" has none, so it keeps '/'.
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace() && c != u'\'') {
            order.separator = c;
            break;
        }
    }
    return order;
}

PaperLayout layOutPaperForm(const PaperForm& form, const PaperFonts& fonts, const PaperLayoutOptions& options)
{
    const Composer c(fonts, options.pixelsPerPoint);
    PaperLayout layout;
    // The margin is taken off all four sides and the footer off the bottom. At 1 pixel per point
    // on a 595 by 842 page, this gives x and y of 42, a width of 511 and a height of 738; the
    // footer then starts at 780.
    layout.contentRect = QRectF(c.pt(margin), c.pt(margin), options.pageSize.width() - 2 * c.pt(margin),
        options.pageSize.height() - 2 * c.pt(margin) - c.pt(footerHeight));
    layout.footerRect = QRectF(
        layout.contentRect.left(), layout.contentRect.bottom(), layout.contentRect.width(), c.pt(footerHeight));
    const double left = layout.contentRect.left();
    const double width = layout.contentRect.width();
    Pager pager(layout);

    // The header: what the form is, then room for who asked and when.
    QList<Row> header;
    c.addText(header, form.name, PaperFont::FormName, width);
    if (!form.version.trimmed().isEmpty())
        c.addText(header, QStringLiteral("Version ") + form.version, PaperFont::Body, width);
    if (!form.description.trimmed().isEmpty()) {
        header << c.space(4);
        c.addText(header, form.description, PaperFont::Body, width);
    }
    header << c.space(12);
    {
        const QFontMetricsF& m = c.metrics(PaperFont::Body);
        Row fill;
        fill.height = m.lineSpacing() + c.pt(8);
        const double baseline = m.ascent() + c.pt(4);
        const QString interviewer = QStringLiteral("Interviewer:");
        const QString date = QStringLiteral("Date:");
        // The date field starts at 62% of the width, and the interviewer line stops 16 points
        // before it.
        const double dateLeft = width * 0.62;
        fill.marks << c.text(PaperFont::Body, 0, baseline, interviewer);
        fill.marks << Composer::line(QLineF(
            m.horizontalAdvance(interviewer) + c.pt(6), baseline + c.pt(2), dateLeft - c.pt(16), baseline + c.pt(2)));
        fill.marks << c.text(PaperFont::Body, dateLeft, baseline, date);
        fill.marks << Composer::line(
            QLineF(dateLeft + m.horizontalAdvance(date) + c.pt(6), baseline + c.pt(2), width, baseline + c.pt(2)));
        header << fill;
    }
    header << c.space(6);
    // Each header row that does not fit starts a new page, unless the page is still empty.
    for (const Row& row : header) {
        if (row.height > pager.room() && !pager.atTop())
            pager.newPage();
        pager.place(row, left);
    }

    for (qsizetype q = 0; q < form.questions.size(); ++q) {
        const PaperQuestion& question = form.questions.at(q);
        // The screen list may be empty or shorter than the question list; a missing or null
        // picture means no picture and full-width text.
        const QImage screen = q < options.screens.size() ? options.screens.at(q) : QImage();
        const bool withScreen = !screen.isNull();
        // Narrows the text by the picture's width plus the gap, so the picture sits on the right.
        const double textWidth = withScreen ? width - c.pt(screenWidth + screenGap) : width;
        const PaperAnswer answer = paperAnswer(question.type);

        QList<Row> rows;
        Row rule;
        rule.height = c.pt(questionGap);
        rule.marks << Composer::line(QLineF(0, c.pt(2), width, c.pt(2)), true);
        rows << rule;
        const QString heading = QString::number(question.number) + QStringLiteral(". ") + question.title;
        c.addText(rows, heading, PaperFont::Heading, textWidth);
        c.addText(rows, QStringLiteral("Column: ") + question.columnName, PaperFont::Small, textWidth);
        rows << c.space(3);
        c.addText(rows, question.text, PaperFont::Body, textWidth);
        if (!answer.instruction.isEmpty())
            c.addText(
                rows, QLatin1Char('(') + answer.instruction + QLatin1Char(')'), PaperFont::Instruction, textWidth);
        rows << c.space(4);
        // Index of the first answer row; the rows before it are the question's head.
        const qsizetype head = rows.size();
        c.addAnswer(rows, answer, question, textWidth, options.locale);
        // The head and the first line of the answer stay together in any case.
        const qsizetype keep = std::min(rows.size(), head + 1);
        rows << c.space(8);

        double screenHeight = 0;
        if (withScreen)
            screenHeight = c.pt(questionGap) + c.pt(screenWidth) * screen.height() / std::max(1, screen.width());
        // The block is as tall as the taller of the text column and the picture.
        const double height = std::max(sum(rows), screenHeight);

        // A new page opens only if the block does not fit, the page already holds something, and
        // either the whole block fits on a fresh page or the kept head does not fit here. A block
        // taller than a page whose head fits therefore starts here and breaks inside.
        if (height > pager.room() && !pager.atTop()
            && (height <= pager.pageHeight() || sum(rows, 0, keep) > pager.room()))
            pager.newPage();

        if (withScreen) {
            PaperMark picture;
            picture.kind = PaperMark::Image;
            // The index is taken before appending, so it points at this picture.
            picture.image = int(layout.images.size());
            // The picture's top lies one question gap below the current y, under the rule row.
            picture.rect = QRectF(left + width - c.pt(screenWidth), pager.y() + c.pt(questionGap), c.pt(screenWidth),
                screenHeight - c.pt(questionGap));
            layout.images << screen;
            pager.placeMark(picture);
        }
        const double questionTop = pager.y();
        const int firstPage = int(layout.pages.size());
        for (qsizetype r = 0; r < rows.size(); ++r) {
            // Only rows from the keep index on can start a page, so the decision above alone
            // decides where the kept head goes.
            if (rows.at(r).height > pager.room() && r >= keep) {
                if (r == rows.size() - 1)
                    break; // the closing space is not worth a page of its own
                pager.newPage();
                QList<Row> continued;
                c.addText(continued, heading + QStringLiteral(" (continued)"), PaperFont::Heading, textWidth);
                continued << c.space(4);
                for (const Row& row : continued)
                    pager.place(row, left);
            }
            pager.place(rows.at(r), left);
        }
        // If the question stayed on one page and its text is shorter than its picture, y moves
        // past the picture so the next question does not overlap it.
        if (int(layout.pages.size()) == firstPage && pager.y() < questionTop + screenHeight)
            pager.skip(questionTop + screenHeight - pager.y());
    }
    return layout;
}

} // namespace tessaly
