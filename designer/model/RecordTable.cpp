#include "RecordTable.h"

#include "DesignerError.h"

#include <algorithm>
#include <numeric>

namespace tessaly {

namespace {

DesignerError noCurrentRecord()
{
    return DesignerError(DesignerError::NoCurrentRecord,
                         QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                        "Requested operation requires a current record."));
}

} // namespace

RecordTable::RecordTable(QList<Field> fields, QObject* parent)
    : QObject(parent), m_fields(std::move(fields))
{
}

int RecordTable::fieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name == name)
            return i;
    }
    return -1;
}

int RecordTable::checkedField(const QString& name) const
{
    const int index = fieldIndex(name);
    if (index < 0) {
        throw DesignerError(DesignerError::UnknownField,
                            QStringLiteral("Item cannot be found in the collection corresponding to the "
                                           "requested name or ordinal."));
    }
    return index;
}

QVariant RecordTable::converted(int field, const QVariant& value) const
{
    if (field < 0 || field >= m_fields.size()) {
        throw DesignerError(DesignerError::UnknownField,
                            QStringLiteral("Item cannot be found in the collection corresponding to the "
                                           "requested name or ordinal."));
    }
    if (value.isNull())
        return QVariant();
    if (m_fields[field].type == FieldType::String)
        return value.toString();

    bool ok = false;
    qint32 number = 0;
    if (value.typeId() == QMetaType::QString) {
        number = value.toString().trimmed().toInt(&ok, 10);
    } else {
        const qlonglong wide = value.toLongLong(&ok);
        ok = ok && wide >= std::numeric_limits<qint32>::min() && wide <= std::numeric_limits<qint32>::max();
        number = static_cast<qint32>(wide);
    }
    if (!ok)
        throw DesignerError(DesignerError::TypeMismatch, QStringLiteral("Type mismatch"));
    return number;
}

int RecordTable::currentStorageIndex() const
{
    if (m_currentDeleted || m_position < 0 || m_position >= m_visible.size())
        throw noCurrentRecord();
    return m_visible[m_position];
}

RecordTable::Record& RecordTable::currentRecord()
{
    return m_records[currentStorageIndex()];
}

// Reading must not take the records apart from a snapshot that shares them.
const RecordTable::Record& RecordTable::currentRecord() const
{
    return m_records.at(currentStorageIndex());
}

QVariant RecordTable::value(int field) const
{
    const Record& record = currentRecord();
    if (field < 0 || field >= m_fields.size())
        converted(field, QVariant()); // raises the unknown-field error
    return record.values.at(field);
}

QVariant RecordTable::value(const QString& field) const
{
    return value(checkedField(field));
}

void RecordTable::setValue(int field, const QVariant& value)
{
    Record& record = currentRecord();
    record.values[field] = converted(field, value);
    emit valueChanged(m_position, field);
}

void RecordTable::setValue(const QString& field, const QVariant& value)
{
    setValue(checkedField(field), value);
}

QVariant RecordTable::valueAt(int row, int field) const
{
    if (row < 0 || row >= m_visible.size() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_records.at(m_visible.at(row)).values.at(field);
}

void RecordTable::setValueAt(int row, int field, const QVariant& value)
{
    if (row < 0 || row >= m_visible.size())
        throw noCurrentRecord();
    m_records[m_visible[row]].values[field] = converted(field, value);
    emit valueChanged(row, field);
}

void RecordTable::addNew()
{
    const int row = static_cast<int>(m_visible.size());
    emit aboutToAppend(row);
    Record record{m_nextId++, QList<QVariant>(m_fields.size())};
    m_records.append(std::move(record));
    m_visible.append(static_cast<int>(m_records.size()) - 1);
    emit appended();
    moveTo(row);
}

void RecordTable::deleteCurrent()
{
    currentRecord(); // raises when there is nothing to delete
    const int row = m_position;
    const int storage = m_visible[row];
    emit aboutToRemove(row);
    m_records.removeAt(storage);
    m_visible.removeAt(row);
    for (int& index : m_visible) {
        if (index > storage)
            --index;
    }
    m_currentDeleted = true;
    emit removed();
}

void RecordTable::moveTo(int row)
{
    const int size = static_cast<int>(m_visible.size());
    m_position = std::clamp(row, -1, size);
    if (size == 0)
        m_position = -1;
    m_currentDeleted = false;
    emit cursorMoved(m_position);
}

void RecordTable::moveFirst()
{
    moveTo(0);
}

void RecordTable::moveLast()
{
    moveTo(static_cast<int>(m_visible.size()) - 1);
}

void RecordTable::moveNext()
{
    if (m_currentDeleted) {
        // The record that followed the deleted one now holds its row.
        moveTo(m_position);
        return;
    }
    if (isEOF())
        throw noCurrentRecord();
    moveTo(m_position + 1);
}

void RecordTable::movePrevious()
{
    if (m_currentDeleted) {
        moveTo(m_position - 1);
        return;
    }
    if (isBOF())
        throw noCurrentRecord();
    moveTo(m_position - 1);
}

bool RecordTable::isEOF() const
{
    if (m_visible.isEmpty())
        return true;
    return !m_currentDeleted && m_position >= m_visible.size();
}

bool RecordTable::isBOF() const
{
    if (m_visible.isEmpty())
        return true;
    return !m_currentDeleted && m_position < 0;
}

void RecordTable::setCursorRow(int row)
{
    if (row == m_position && !m_currentDeleted)
        return;
    moveTo(row);
}

RecordBookmark RecordTable::bookmark() const
{
    return currentRecord().id;
}

int RecordTable::storageIndexOf(RecordBookmark id) const
{
    for (int i = 0; i < m_records.size(); ++i) {
        if (m_records.at(i).id == id)
            return i;
    }
    return -1;
}

void RecordTable::setBookmark(RecordBookmark bookmark)
{
    const int storage = storageIndexOf(bookmark);
    const int row = storage < 0 ? -1 : static_cast<int>(m_visible.indexOf(storage));
    if (row < 0) {
        throw DesignerError(DesignerError::BadBookmark,
                            QStringLiteral("The bookmark is invalid or no longer refers to a record."));
    }
    moveTo(row);
}

bool RecordTable::matchesFilter(const Record& record) const
{
    if (m_filterField < 0)
        return true;
    const QVariant& value = record.values[m_filterField];
    return !value.isNull() && value.toInt() == m_filterValue;
}

void RecordTable::rebuildVisible()
{
    emit aboutToReset();
    m_visible.clear();
    for (int i = 0; i < m_records.size(); ++i) {
        if (matchesFilter(m_records.at(i)))
            m_visible.append(i);
    }
    m_position = m_visible.isEmpty() ? -1 : 0;
    m_currentDeleted = false;
    emit reset();
    emit cursorMoved(m_position);
}

void RecordTable::setFilter(const QString& field, qint32 value)
{
    m_filterField = checkedField(field);
    m_filterValue = value;
    rebuildVisible();
}

void RecordTable::clearFilter()
{
    m_filterField = -1;
    rebuildVisible();
}

bool RecordTable::find(const QString& field, const QVariant& value)
{
    const int index = checkedField(field);
    const QVariant wanted = converted(index, value);
    int row = m_currentDeleted ? m_position : std::max(m_position, 0);
    for (; row < m_visible.size(); ++row) {
        const QVariant& candidate = m_records.at(m_visible.at(row)).values.at(index);
        if (!candidate.isNull() && candidate == wanted) {
            moveTo(row);
            return true;
        }
    }
    moveTo(static_cast<int>(m_visible.size()));
    return false;
}

void RecordTable::close()
{
    emit aboutToReset();
    m_records.clear();
    m_visible.clear();
    m_position = -1;
    m_currentDeleted = false;
    m_filterField = -1;
    emit reset();
}

RecordTable::Snapshot RecordTable::snapshot() const
{
    Snapshot snapshot;
    snapshot.m_records = m_records;
    snapshot.m_nextId = m_nextId;
    return snapshot;
}

bool RecordTable::holds(const Snapshot& snapshot) const
{
    return m_records == snapshot.m_records;
}

void RecordTable::restore(const Snapshot& snapshot, int cursorRow)
{
    emit aboutToReset();
    m_records = snapshot.m_records;
    // Bookmarks handed out since the snapshot must never come to mean another record.
    m_nextId = std::max(m_nextId, snapshot.m_nextId);
    m_filterField = -1;
    m_visible.resize(m_records.size());
    std::iota(m_visible.begin(), m_visible.end(), 0);
    m_position = m_visible.isEmpty() ? -1 : std::clamp(cursorRow, 0, static_cast<int>(m_visible.size()) - 1);
    m_currentDeleted = false;
    emit reset();
    emit cursorMoved(m_position);
}

} // namespace tessaly
