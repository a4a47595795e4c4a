#include "ErrorListDelegate.h"

#include <QApplication>
#include <QPainter>

namespace tessaly {

void ErrorListDelegate::setColumns(int stepX, int messageX)
{
    m_stepX = stepX;
    m_messageX = messageX;
}

void ErrorListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear(); // the style draws the background, selection and focus; the columns come here
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);

    const qsizetype tab = text.indexOf(QLatin1Char('\t'));
    const QString step = tab < 0 ? text : text.left(tab);
    qsizetype messageStart = tab;
    while (messageStart >= 0 && messageStart < text.size() && text.at(messageStart) == QLatin1Char('\t'))
        ++messageStart;
    const QString message = tab < 0 ? QString() : text.mid(messageStart);

    const QPalette::ColorGroup group = !(item.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (item.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect& r = item.rect;
    const QRect stepRect(r.left() + m_stepX, r.top(), std::max(0, m_messageX - m_stepX), r.height());
    const QRect messageRect(r.left() + m_messageX, r.top(), std::max(0, r.right() + 1 - (r.left() + m_messageX)), r.height());
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    painter->drawText(stepRect, flags, item.fontMetrics.elidedText(step, Qt::ElideRight, stepRect.width()));
    painter->drawText(messageRect, flags, item.fontMetrics.elidedText(message, Qt::ElideRight, messageRect.width()));
    painter->restore();
}

} // namespace tessaly
