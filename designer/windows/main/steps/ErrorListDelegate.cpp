#include "main/steps/ErrorListDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>

namespace tessaly {

namespace {

// An entry's two parts: the step (or "Warning") before the tabs, the message after them.
struct EntryParts {
    QString step;
    QString message;
};

EntryParts splitEntry(const QString& text)
{
    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return {text, QString()};
    qsizetype messageStart = tab;
    while (messageStart < text.size() && text.at(messageStart) == QLatin1Char('\t'))
        ++messageStart;
    return {text.left(tab), text.mid(messageStart)};
}

constexpr int iconGap = 3;
constexpr int wrapFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

// The width a message may take in its column before it wraps: what the list shows of an entry.
int messageRoom(const QStyleOptionViewItem& item, int messageX, int margin)
{
    const auto* view = qobject_cast<const QAbstractItemView*>(item.widget);
    return view ? view->viewport()->width() - messageX - margin : 0;
}

int textMargin(const QStyleOptionViewItem& item)
{
    return (item.widget ? item.widget->style() : QApplication::style())
               ->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget)
        + 1;
}

} // namespace

void ErrorListDelegate::setColumns(int stepX, int messageX)
{
    m_stepX = stepX;
    m_messageX = messageX;
}

void ErrorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const EntryParts parts = splitEntry(item.text);
    const QIcon icon = item.features & QStyleOptionViewItem::HasDecoration ? item.icon : QIcon();
    // The style draws the background, selection and focus; the columns and the icon come here.
    item.text.clear();
    item.icon = QIcon();
    item.features &= ~QStyleOptionViewItem::HasDecoration;
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (item.state & QStyle::State_Active)                                ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    const QRect& r = item.rect;
    // The step and the icon stand on the first line of a wrapped message.
    QRect stepRect(r.left() + m_stepX, r.top(), std::max(0, m_messageX - m_stepX),
        std::min(r.height(), lineHeight(option, index)));
    QString step = parts.step;
    if (!icon.isNull()) {
        // A small icon of the text's height; where the column cannot hold the word beside it, the icon says it alone.
        const int side = std::min(item.fontMetrics.height(), stepRect.height());
        const QRect iconRect(stepRect.left(), r.top() + (stepRect.height() - side) / 2, side, side);
        icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        stepRect.setLeft(iconRect.right() + 1 + iconGap);
        if (item.fontMetrics.horizontalAdvance(step) > stepRect.width())
            step.clear();
    }
    const QRect messageRect(
        r.left() + m_messageX, r.top(), std::max(0, r.right() + 1 - (r.left() + m_messageX)), r.height());

    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(stepRect, flags, item.fontMetrics.elidedText(step, Qt::ElideRight, stepRect.width()));
    if (item.fontMetrics.horizontalAdvance(parts.message) <= messageRect.width()
        || r.height() <= lineHeight(option, index)) {
        painter->drawText(
            messageRect, flags, item.fontMetrics.elidedText(parts.message, Qt::ElideRight, messageRect.width()));
    } else {
        // A long message wraps in its column; the step stays on the first line.
        const int padding = (lineHeight(option, index) - item.fontMetrics.height()) / 2;
        painter->drawText(messageRect.adjusted(0, padding, 0, 0), wrapFlags, parts.message);
    }
    painter->restore();
}

// As wide as the message drawn in its column, not as the whole text with its tabs expanded, and a
// message longer than the list shows wraps onto more lines, so that the list scrolls sideways only
// for a word that no line can hold.
QSize ErrorListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const EntryParts parts = splitEntry(item.text);
    const int margin = textMargin(item);
    int stepWidth = item.fontMetrics.horizontalAdvance(parts.step);
    if (item.features & QStyleOptionViewItem::HasDecoration)
        stepWidth += item.fontMetrics.height() + iconGap;
    const int line = lineHeight(option, index);
    if (parts.message.isEmpty())
        return {m_stepX + stepWidth + margin, line};

    const int messageWidth = item.fontMetrics.horizontalAdvance(parts.message);
    const int room = messageRoom(item, m_messageX, margin);
    if (messageWidth <= room || room <= 0)
        return {std::max(m_stepX + stepWidth, m_messageX + messageWidth) + margin, line};
    const QRect wrapped = item.fontMetrics.boundingRect(QRect(0, 0, room, 1 << 20), wrapFlags, parts.message);
    return {std::max(m_stepX + stepWidth, m_messageX + wrapped.width()) + margin,
        std::max(line, wrapped.height() + line - item.fontMetrics.height())};
}

int ErrorListDelegate::lineHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return std::max(QStyledItemDelegate::sizeHint(option, index).height(), option.fontMetrics.height());
}

} // namespace tessaly
