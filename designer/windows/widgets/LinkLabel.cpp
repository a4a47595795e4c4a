/*
 * A blue, underlined, plain-text label works as a link: it emits clicked on a left-button release
 * or on plain Enter, Return or Space, and draws a focus frame while focused. makeHelpLink builds
 * one that opens a help topic. overlayLink places a link over words of another label's caption and
 * attaches a CaptionUnderLinks filter that repaints that caption with those words transparent.
 * captionPosition and the filter both lay the caption out through layOutCaption, so the computed
 * positions match the painted words.
 */
#include "widgets/LinkLabel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QTextLayout>
#include <QTextOption>
#include <cmath>

namespace tessaly {

LinkLabel::LinkLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    // Plain text keeps a caption that looks like markup from being read as markup.
    setTextFormat(Qt::PlainText);
    QFont underlined = font();
    underlined.setUnderline(true);
    setFont(underlined);
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    setPalette(blue);
    // Reached with Tab only: a click follows the link without taking the focus from the box.
    setFocusPolicy(Qt::TabFocus);
}

LinkLabel* makeHelpLink(
    QWidget* parent, QAnyStringView name, const QString& caption, int topic, std::function<void(int topic)> open)
{
    auto* link = new LinkLabel(caption, parent);
    link->setObjectName(name);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    link->setProperty("HelpContext", topic);
    // The link is the connection's context object, so the lambda and its moved-in `open` go away
    // with the link.
    QObject::connect(link, &LinkLabel::clicked, link, [topic, open = std::move(open)] { open(topic); });
    return link;
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    emit clicked();
}

void LinkLabel::keyPressEvent(QKeyEvent* event)
{
    // The keypad flag is masked out so keypad Enter counts as plain; any Shift, Ctrl or Alt sends
    // the key on to QLabel.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const int key = event->key();
    if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        // Taken here, so that a dialog's default button does not answer Enter as well.
        event->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

void LinkLabel::paintEvent(QPaintEvent* event)
{
    // The frame is drawn over the label's own painting and covers the whole widget rect that
    // initFrom takes.
    QLabel::paintEvent(event);
    if (!hasFocus())
        return;
    QStylePainter painter(this);
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    frame.backgroundColor = palette().color(backgroundRole());
    painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

namespace {

// Breaks a label's caption into lines as the label shows it.
void layOutCaption(const QLabel* label, QTextLayout& layout)
{
    QTextOption option;
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Unwrapped, the width is set far beyond any caption, so no line breaks for lack of room.
        line.setLineWidth(label->wordWrap() ? label->width() : 1e6);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
}

// Paints a label's caption with the words that link labels lie over left out, so that the links can
// sit on the page's own background instead of hiding the words with a box of their own.
class CaptionUnderLinks : public QObject {
public:
    // Parented to the label, the filter is destroyed with it.
    explicit CaptionUnderLinks(QLabel* label) : QObject(label) { label->installEventFilter(this); }

    static CaptionUnderLinks* of(QLabel* label)
    {
        // Reusing the existing child lets several overlayLink calls on one label collect their
        // gaps in one filter, instead of stacking filters that each paint the caption.
        if (auto* existing = label->findChild<CaptionUnderLinks*>(QString(), Qt::FindDirectChildrenOnly))
            return existing;
        return new CaptionUnderLinks(label);
    }

    void leaveOut(int start, int length)
    {
        QTextLayout::FormatRange gap;
        gap.start = start;
        gap.length = length;
        // A transparent pen keeps the words' width in the layout, so the rest of the caption stays
        // where it was and captionPosition still matches.
        gap.format.setForeground(Qt::transparent);
        m_gaps.append(gap);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto* label = static_cast<QLabel*>(watched);
        QTextLayout layout(label->text(), label->font());
        layout.setFormats(m_gaps);
        layOutCaption(label, layout);
        QPainter painter(label);
        const QPalette::ColorGroup group = label->isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter.setPen(label->palette().color(group, label->foregroundRole()));
        layout.draw(&painter, label->contentsRect().topLeft());
        // Returning true skips QLabel's own paint, so the caption is drawn once, by this layout;
        // other events went on unchanged above.
        return true;
    }

private:
    QList<QTextLayout::FormatRange> m_gaps;
};

} // namespace

QPoint captionPosition(const QLabel* label, int index)
{
    const QString caption = label->text();
    QTextLayout layout(caption, label->font());
    layOutCaption(label, layout);
    for (int n = 0; n < layout.lineCount(); ++n) {
        const QTextLine line = layout.lineAt(n);
        const int end = line.textStart() + line.textLength();
        // The `end == caption.size()` case lets the index just past the last character match the
        // last line: for "Open help" (9 characters) on one line, index 9 gives the x after "p".
        if (index >= line.textStart() && (index < end || end == caption.size()))
            return QPoint(
                static_cast<int>(std::lround(line.cursorToX(index))), static_cast<int>(std::lround(line.y())));
    }
    // An index on no line gives (0, 0).
    return {};
}

void overlayLink(QLabel* text, QLabel* link, const QString& words)
{
    // The link takes its caption's size before it is placed.
    link->adjustSize();
    const QString covered = words.isEmpty() ? link->text() : words;
    // Only the first occurrence is covered.
    const int index = static_cast<int>(text->text().indexOf(covered));
    QPoint offset;
    if (index >= 0) {
        offset = captionPosition(text, index);
        CaptionUnderLinks::of(text)->leaveOut(index, static_cast<int>(covered.size()));
    } else {
        // A continuation: the words follow the caption after one blank.
        const QString caption = text->text();
        offset = captionPosition(text, static_cast<int>(caption.size()));
        // The advance of an empty string is 0, so a caption already ending in a blank gets no
        // extra space.
        offset.rx() += QFontMetrics(text->font())
                           .horizontalAdvance(caption.endsWith(QLatin1Char(' ')) ? QString() : QStringLiteral(" "));
    }
    // text->pos() is in text's parent's coordinates, so the offset lands right only when link
    // shares that parent.
    link->move(text->pos() + offset);
    // Raised above the caption label, the link gets the clicks on the covered words.
    link->raise();
}

} // namespace tessaly
