#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <optional>

namespace tessaly {

// Identifies one record for as long as it exists, whatever happens to the records around it.
using RecordBookmark = quint64;

// An in-memory table with record-set behaviour: a cursor with EOF and BOF, append, delete of the
// current record, bookmarks, a filter on one integer field and a forward find. The cursor may sit
// on a deleted record until the next move, as a client-side static cursor does.
class RecordTable : public QObject {
    Q_OBJECT
    struct Record {
        RecordBookmark id;
        QList<QVariant> values;
        // Bookmarks do not count: two tables with the same values in the same order hold the same records.
        bool operator==(const Record& other) const { return values == other.values; }
    };
    class SnapshotWalk;

public:
    enum class FieldType { Integer, String };
    struct Field {
        QString name;
        FieldType type;
    };

    // Every record of the table with its field values, whatever the filter; a plain value. The
    // records are held in blocks, and a block that did not change since the table's previous
    // snapshot is shared with it, so that a history of snapshots keeps each change once, not the
    // whole table once per change.
    class Snapshot {
    public:
        // The same values in the same order; bookmarks do not count.
        bool operator==(const Snapshot& other) const;
        int size() const { return m_size; }
        // The field values of every record, in the table's order.
        QList<QList<QVariant>> records() const;

    private:
        friend class RecordTable;
        friend class SnapshotWalk;
        QList<QList<Record>> m_blocks;
        int m_size = 0;
        RecordBookmark m_nextId = 1;
    };

    explicit RecordTable(QList<Field> fields, QObject* parent = nullptr);

    const QList<Field>& fields() const { return m_fields; }
    int fieldIndex(const QString& name) const; // -1 when there is no such field

    // Field values of the current record. Integer fields take numbers, or text holding a decimal number.
    QVariant value(int field) const;
    QVariant value(const QString& field) const;
    void setValue(int field, const QVariant& value);
    void setValue(const QString& field, const QVariant& value);

    // Field values of a visible row, without moving the cursor (for views).
    QVariant valueAt(int row, int field) const;
    void setValueAt(int row, int field, const QVariant& value);

    void addNew();
    // Appends a record holding `values` (one per field, converted as setValue converts them; fewer
    // leave the rest empty) with the cursor on it: addNew and setValue in one step, without a
    // valueChanged for each field.
    void appendRecord(QList<QVariant> values);
    void deleteCurrent();
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    bool isEOF() const;
    bool isBOF() const;
    int recordCount() const { return static_cast<int>(m_visible.size()); }

    // Row of the cursor among the visible records; -1 before the first, recordCount() after the last.
    int cursorRow() const { return m_position; }
    void setCursorRow(int row);

    RecordBookmark bookmark() const;
    void setBookmark(RecordBookmark bookmark);

    // Shows only the records whose `field` equals `value`; clearFilter() shows all again.
    // The cursor goes to the first visible record.
    void setFilter(const QString& field, qint32 value);
    void clearFilter();
    bool isFiltered() const { return m_filterField >= 0; }

    // Searches forward from the current record (inclusive) for the first record whose `field`
    // equals `value` exactly; without a match the cursor ends at EOF.
    bool find(const QString& field, const QVariant& value);

    void close();

    Snapshot snapshot() const;
    bool holds(const Snapshot& snapshot) const;
    // Puts the records back exactly as the snapshot holds them, shows all of them (no filter) and
    // puts the cursor on `cursorRow`, or on the nearest row there is.
    void restore(const Snapshot& snapshot, int cursorRow);

signals:
    void aboutToAppend(int row);
    void appended();
    void aboutToRemove(int row);
    void removed();
    void aboutToReset();
    void reset();
    void valueChanged(int row, int field);
    void cursorMoved(int row);

private:
    int checkedField(const QString& name) const;
    QVariant converted(int field, const QVariant& value) const;
    int currentStorageIndex() const;
    void changed() { ++m_revision; }
    Record& currentRecord();
    const Record& currentRecord() const;
    void rebuildVisible();
    void moveTo(int row);
    bool matchesFilter(const Record& record) const;
    int storageIndexOf(RecordBookmark id) const;

    QList<Field> m_fields;
    QList<Record> m_records; // every record, in append order
    quint64 m_revision = 0;  // counts the changes of m_records
    mutable Snapshot m_lastSnapshot;
    mutable quint64 m_lastSnapshotRevision = ~quint64(0);
    QList<int> m_visible; // indices into m_records that pass the filter
    int m_position = -1;
    bool m_currentDeleted = false;
    RecordBookmark m_nextId = 1;
    int m_filterField = -1;
    qint32 m_filterValue = 0;
};

} // namespace tessaly
