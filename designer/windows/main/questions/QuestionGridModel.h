#pragma once

#include "RecordTable.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace tessaly {

// The question table as the grid sees it: one row per question, one column per field, read-only.
// It follows the table's signals, so every append, delete, reset and value change shows at once.
class QuestionGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QuestionGridModel(RecordTable& questions, QObject* parent = nullptr);

    RecordTable* table() const { return m_table; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QPointer<RecordTable> m_table;
    int m_columns;
};

} // namespace tessaly
