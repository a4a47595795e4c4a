#include "ErrorListDelegate.h"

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
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    const QRect& r = item.rect;
    QRect stepRect(r.left() + m_stepX, r.top(), std::max(0, m_messageX - m_stepX), r.height());
    QString step = parts.step;
    if (!icon.isNull()) {
        // A small icon of the text's height; where the column cannot hold the word beside it, the icon says it alone.
        const int side = std::min(item.fontMetrics.height(), r.height());
        const QRect iconRect(stepRect.left(), r.top() + (r.height() - side) / 2, side, side);
        icon.paint(painter, iconRect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        stepRect.setLeft(iconRect.right() + 1 + iconGap);
        if (item.fontMetrics.horizontalAdvance(step) > stepRect.width())
            step.clear();
    }
    const QRect messageRect(r.left() + m_messageX, r.top(), std::max(0, r.right() + 1 - (r.left() + m_messageX)), r.height());

    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(stepRect, flags, item.fontMetrics.elidedText(step, Qt::ElideRight, stepRect.width()));
    painter->drawText(messageRect, flags, item.fontMetrics.elidedText(parts.message, Qt::ElideRight, messageRect.width()));
    painter->restore();
}

// As wide as the message drawn in its column, not as the whole text with its tabs expanded, so
// that the list scrolls sideways only for a message that does not fit.
QSize ErrorListDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const EntryParts parts = splitEntry(item.text);
    const int margin = (item.widget ? item.widget->style() : QApplication::style())
                           ->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, item.widget) + 1;
    int stepWidth = item.fontMetrics.horizontalAdvance(parts.step);
    if (item.features & QStyleOptionViewItem::HasDecoration)
        stepWidth += item.fontMetrics.height() + iconGap;
    const int width = parts.message.isEmpty()
                          ? m_stepX + stepWidth + margin
                          : std::max(m_stepX + stepWidth, m_messageX + item.fontMetrics.horizontalAdvance(parts.message))
                                + margin;
    const int height = std::max(QStyledItemDelegate::sizeHint(option, index).height(), item.fontMetrics.height());
    return {width, height};
}

} // namespace tessaly
