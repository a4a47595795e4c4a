#include "main/questions/QuestionGridModel.h"

#include "RecordTable.h"

namespace tessaly {

QuestionGridModel::QuestionGridModel(RecordTable& questions, QObject* parent)
    : QAbstractTableModel(parent), m_table(&questions), m_columns(static_cast<int>(questions.fields().size()))
{
    connect(&questions, &RecordTable::aboutToAppend, this, [this](int row) { beginInsertRows({}, row, row); });
    connect(&questions, &RecordTable::appended, this, [this] { endInsertRows(); });
    connect(&questions, &RecordTable::aboutToRemove, this, [this](int row) { beginRemoveRows({}, row, row); });
    connect(&questions, &RecordTable::removed, this, [this] { endRemoveRows(); });
    connect(&questions, &RecordTable::aboutToReset, this, [this] { beginResetModel(); });
    connect(&questions, &RecordTable::reset, this, [this] { endResetModel(); });
    connect(&questions, &RecordTable::valueChanged, this, [this](int row, int field) {
        const QModelIndex cell = index(row, field);
        emit dataChanged(cell, cell, {Qt::DisplayRole});
    });
    // A store released while still shown leaves an empty grid rather than a dangling one.
    connect(&questions, &QObject::destroyed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int QuestionGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_table ? 0 : m_table->recordCount();
}

int QuestionGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant QuestionGridModel::data(const QModelIndex& index, int role) const
{
    if (!m_table || !index.isValid() || role != Qt::DisplayRole)
        return {};
    return m_table->valueAt(index.row(), index.column());
}

QVariant QuestionGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || !m_table)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section < 0 || section >= m_table->fields().size())
        return {};
    return m_table->fields().at(section).name;
}

Qt::ItemFlags QuestionGridModel::flags(const QModelIndex& index) const
{
    // Every change of a question goes through the list commands and the editors, which keep the
    // items and the unsaved-changes flag in step; the grid only shows.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace tessaly
