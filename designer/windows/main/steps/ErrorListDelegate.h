#pragma once

#include <QStyledItemDelegate>

namespace tessaly {

// Draws the error list's entries, "Step1" + two tabs + the message, as two columns: the step at
// `stepX` and the message at `messageX`, both counted from an entry's left edge, so that each
// column stands under its heading; an entry's icon (a warning's) stands before its step. A message
// longer than the list shows wraps in its column. The entries' texts stay as they are.
class ErrorListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setColumns(int stepX, int messageX);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    // The height of an entry of one line.
    int lineHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    int m_stepX = 0;
    int m_messageX = 0;
};

} // namespace tessaly
