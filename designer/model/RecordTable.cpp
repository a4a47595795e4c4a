/*
 * Keeps every record in append order in m_records and shows a filtered subset through m_visible, a
 * list of storage indices that the cursor m_position walks as row numbers. Every change to
 * m_records raises m_revision. snapshot() compares that revision against the revision of its
 * cached m_lastSnapshot to decide whether to rebuild. Snapshots cut the records into blocks at
 * bookmarks that are multiples of blockMark and reuse unchanged blocks of the previous snapshot,
 * so equality and holds can skip blocks that two snapshots share. Structural changes are bracketed
 * by about-to and done signals, and cursorMoved follows once the cursor settles.
 */
#include "RecordTable.h"

#include "DesignerError.h"

#include <QHash>

#include <algorithm>
#include <numeric>

namespace tessaly {

namespace {

DesignerError noCurrentRecord()
{
    // One error covers every case without a usable current record: an empty table, a cursor at BOF
    // or EOF, a cursor still on a deleted record, or a bad row given to setValueAt.
    return DesignerError(DesignerError::NoCurrentRecord,
        QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                       "Requested operation requires a current record."));
}

} // namespace

RecordTable::RecordTable(QList<Field> fields, QObject* parent) : QObject(parent), m_fields(std::move(fields))
{}

// Linear search by exact, case-sensitive name; when names repeat, the first field wins.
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

// Checks the index, then turns `value` into what the field stores: null stays null, String fields
// take toString(), and Integer fields take a qint32. Text is trimmed and read in base 10, so "  42
// " gives 42 and "4x" raises TypeMismatch; other values go through toLongLong and must fit in
// qint32, so 3000000000 raises TypeMismatch.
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

// The deleted flag is checked first because after deleteCurrent m_position already names the
// record that followed, which is a valid row.
int RecordTable::currentStorageIndex() const
{
    if (m_currentDeleted || m_position < 0 || m_position >= m_visible.size())
        throw noCurrentRecord();
    return m_visible[m_position];
}

// Every writer passes here, so m_revision rises before the write; if the write then raises, the
// next snapshot() is merely rebuilt from the unchanged records.
RecordTable::Record& RecordTable::currentRecord()
{
    const int index = currentStorageIndex();
    changed(); // only writers ask for a record they can change
    return m_records[index];
}

// Reading must not take the records apart from a snapshot that shares them.
const RecordTable::Record& RecordTable::currentRecord() const
{
    return m_records.at(currentStorageIndex());
}

QVariant RecordTable::value(int field) const
{
    // The record is fetched first, so with no current record the no-current-record error wins over
    // a bad field index.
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
    // C++17 evaluates the right side of an assignment first, so converted raises on a bad index
    // before values[field] is touched.
    record.values[field] = converted(field, value);
    emit valueChanged(m_position, field);
}

void RecordTable::setValue(const QString& field, const QVariant& value)
{
    setValue(checkedField(field), value);
}

QVariant RecordTable::valueAt(int row, int field) const
{
    // Out-of-range rows or fields give a null value instead of raising.
    if (row < 0 || row >= m_visible.size() || field < 0 || field >= m_fields.size())
        return QVariant();
    return m_records.at(m_visible.at(row)).values.at(field);
}

void RecordTable::setValueAt(int row, int field, const QVariant& value)
{
    // Unlike valueAt, a bad row raises; converted runs before the store and changed() after it, so
    // a failed conversion leaves both the record and m_revision untouched.
    if (row < 0 || row >= m_visible.size())
        throw noCurrentRecord();
    m_records[m_visible[row]].values[field] = converted(field, value);
    changed();
    emit valueChanged(row, field);
}

void RecordTable::addNew()
{
    // The old visible count is the row the new record takes, which views learn through
    // aboutToAppend before anything changes.
    const int row = static_cast<int>(m_visible.size());
    emit aboutToAppend(row);
    // Takes the next bookmark and holds one null value per field.
    Record record{m_nextId++, QList<QVariant>(m_fields.size())};
    m_records.append(std::move(record));
    changed();
    // The record is shown even when a filter is set that its values would not pass; only setFilter
    // or clearFilter decides again.
    m_visible.append(static_cast<int>(m_records.size()) - 1);
    emit appended();
    moveTo(row);
}

void RecordTable::appendRecord(QList<QVariant> values)
{
    // Pads missing values with null QVariants and drops any beyond the last field.
    values.resize(m_fields.size());
    for (int field = 0; field < m_fields.size(); ++field) {
        // A reader hands most values over already in the field's type; converting them again would
        // copy each one for nothing.
        const QMetaType type = values[field].metaType();
        // An invalid meta type is a default-constructed QVariant and stays null, as converted
        // would leave it; any other type that is not exactly QString or qint32 is converted and
        // may raise before any signal or append happens.
        const bool ready = !type.isValid()
            || type
                == (m_fields[field].type == FieldType::String ? QMetaType::fromType<QString>()
                                                              : QMetaType::fromType<qint32>());
        if (!ready)
            values[field] = converted(field, values[field]);
    }
    const int row = static_cast<int>(m_visible.size());
    emit aboutToAppend(row);
    m_records.append(Record{m_nextId++, std::move(values)});
    changed();
    m_visible.append(static_cast<int>(m_records.size()) - 1);
    emit appended();
    moveTo(row);
}

void RecordTable::deleteCurrent()
{
    currentRecord(); // raises when there is nothing to delete
    const int row = m_position;
    // Row and storage index are read before removal; afterwards every visible index above the
    // removed slot shifts down by one so that the visible indices still point at the right
    // records.
    const int storage = m_visible[row];
    emit aboutToRemove(row);
    m_records.removeAt(storage);
    changed();
    m_visible.removeAt(row);
    for (int& index : m_visible) {
        if (index > storage)
            --index;
    }
    // m_position is left unchanged, so it now names the follower: with rows A, B, C and the cursor
    // on B, the row stays 1, now C, but reads raise until a move clears the flag.
    m_currentDeleted = true;
    emit removed();
}

void RecordTable::moveTo(int row)
{
    const int size = static_cast<int>(m_visible.size());
    // Clamps to -1 through size, the BOF and EOF positions; on an empty table both become -1.
    // Every move clears the deleted flag.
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
    // Stepping from EOF raises, but stepping onto EOF from the last row does not.
    if (isEOF())
        throw noCurrentRecord();
    moveTo(m_position + 1);
}

void RecordTable::movePrevious()
{
    if (m_currentDeleted) {
        // Lands on the deleted record's predecessor; if the deleted record was first, this gives
        // -1, which is BOF.
        moveTo(m_position - 1);
        return;
    }
    if (isBOF())
        throw noCurrentRecord();
    moveTo(m_position - 1);
}

// An empty table is at EOF and BOF at once. While the cursor sits on a deleted record, neither
// holds, even if its row equals the visible count; the following moveNext then lands on EOF.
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
    // Skips moveTo, and with it cursorMoved, when the cursor is already on that live row.
    if (row == m_position && !m_currentDeleted)
        return;
    moveTo(row);
}

RecordBookmark RecordTable::bookmark() const
{
    // Raises through currentRecord when there is no current record.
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
    // The bookmark must name a record that still exists and passes the current filter; either
    // failure gives BadBookmark and leaves the cursor where it was.
    const int row = storage < 0 ? -1 : static_cast<int>(m_visible.indexOf(storage));
    if (row < 0) {
        throw DesignerError(
            DesignerError::BadBookmark, QStringLiteral("The bookmark is invalid or no longer refers to a record."));
    }
    moveTo(row);
}

bool RecordTable::matchesFilter(const Record& record) const
{
    if (m_filterField < 0)
        return true;
    const QVariant& value = record.values[m_filterField];
    // Null values never pass; other values are compared through toInt().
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
    // After every rebuild the cursor goes to the first visible row, or to -1 when no record
    // passes.
    m_position = m_visible.isEmpty() ? -1 : 0;
    m_currentDeleted = false;
    emit reset();
    emit cursorMoved(m_position);
}

void RecordTable::setFilter(const QString& field, qint32 value)
{
    // checkedField raises before any state changes, so a bad name keeps the old filter.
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
    // The wanted value is converted as a stored one is, so "7" finds 7 in an Integer field, and
    // bad text raises before the cursor moves.
    const QVariant wanted = converted(index, value);
    // Starts at the current row, inclusive. On a deleted record that is the follower now holding
    // the row, and from BOF it starts at row 0.
    int row = m_currentDeleted ? m_position : std::max(m_position, 0);
    for (; row < m_visible.size(); ++row) {
        const QVariant& candidate = m_records.at(m_visible.at(row)).values.at(index);
        // Null fields never match, so searching for a null value always ends at EOF.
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
    // Empties records and filter but keeps m_nextId, so bookmarks issued before close are never
    // issued again.
    emit aboutToReset();
    m_records.clear();
    changed();
    m_visible.clear();
    m_position = -1;
    m_currentDeleted = false;
    m_filterField = -1;
    emit reset();
}

namespace {

// A block of a snapshot ends before every record whose bookmark is a multiple of this. Bookmarks
// stay with their records, so a change in one place leaves the blocks elsewhere as they were,
// whatever was deleted or added before them; a long run without such a record is cut anyway.
constexpr RecordBookmark blockMark = 64;
// A run of bookmarks containing no multiple of blockMark is still cut after 256 records.
constexpr qsizetype longestBlock = 4 * blockMark;

} // namespace

// Walks the records of a snapshot in order, a block at a time where two walks share blocks.
class RecordTable::SnapshotWalk {
public:
    // Keeps a reference to the snapshot's block list, so the snapshot must outlive the walk.
    explicit SnapshotWalk(const Snapshot& snapshot) : m_blocks(snapshot.m_blocks) {}

    bool atEnd() const { return m_block >= m_blocks.size(); }
    const Record& record() const { return m_blocks.at(m_block).at(m_offset); }
    void next()
    {
        // Every block that snapshot() builds holds at least one record, so reaching the block size
        // is the only way to move on to the next block.
        if (++m_offset == m_blocks.at(m_block).size()) {
            ++m_block;
            m_offset = 0;
        }
    }
    // Both at the start of one and the same block: step over it whole.
    bool skipSharedBlock(SnapshotWalk& other)
    {
        if (m_offset != 0 || other.m_offset != 0 || atEnd() || other.atEnd())
            return false;
        const QList<Record>& mine = m_blocks.at(m_block);
        const QList<Record>& theirs = other.m_blocks.at(other.m_block);
        // The same data pointer and size mean both lists share one storage, so their records are
        // equal without comparing them.
        if (mine.constData() != theirs.constData() || mine.size() != theirs.size())
            return false;
        ++m_block;
        ++other.m_block;
        return true;
    }

private:
    const QList<QList<Record>>& m_blocks;
    qsizetype m_block = 0;
    qsizetype m_offset = 0;
};

bool RecordTable::Snapshot::operator==(const Snapshot& other) const
{
    // With equal sizes both walks end together, so only `mine` is tested. The two snapshots may
    // cut their blocks differently; where blocks are not shared, records are compared one by one
    // with bookmarks ignored.
    if (m_size != other.m_size)
        return false;
    SnapshotWalk mine(*this);
    SnapshotWalk theirs(other);
    while (!mine.atEnd()) {
        if (mine.skipSharedBlock(theirs))
            continue;
        if (!(mine.record() == theirs.record()))
            return false;
        mine.next();
        theirs.next();
    }
    return true;
}

QList<QList<QVariant>> RecordTable::Snapshot::records() const
{
    QList<QList<QVariant>> values;
    values.reserve(m_size);
    for (SnapshotWalk walk(*this); !walk.atEnd(); walk.next())
        values.append(walk.record().values);
    return values;
}

RecordTable::Snapshot RecordTable::snapshot() const
{
    // The cache is current while the revision is unchanged; m_lastSnapshotRevision starts at ~0,
    // so the first call always builds.
    if (m_lastSnapshotRevision == m_revision)
        return m_lastSnapshot;
    // The previous snapshot's blocks by their first record, to be shared where nothing changed.
    QHash<RecordBookmark, const QList<Record>*> previous;
    // Keyed by the bookmark of each block's first record. The pointers point into m_lastSnapshot,
    // which is why it is replaced only after the loop.
    for (const QList<Record>& block : m_lastSnapshot.m_blocks)
        previous.insert(block.first().id, &block);
    const auto sameRecords = [](const Record* records, const QList<Record>& block) {
        for (const Record& kept : block) {
            // A reused block must match record for record in bookmark as well as values, which is
            // stricter than Record's operator==.
            if (records->id != kept.id || records->values != kept.values)
                return false;
            ++records;
        }
        return true;
    };

    Snapshot snapshot;
    snapshot.m_size = static_cast<int>(m_records.size());
    snapshot.m_nextId = m_nextId;
    qsizetype start = 0;
    while (start < m_records.size()) {
        qsizetype end = start + 1;
        // With bookmarks 1 to 200 the blocks are 1–63, 64–127, 128–191 and 192–200. Deleting
        // bookmark 70 changes only the second block's length, so the other three are shared with
        // the previous snapshot.
        while (end < m_records.size() && m_records.at(end).id % blockMark != 0 && end - start < longestBlock)
            ++end;
        const qsizetype length = end - start;
        const QList<Record>* kept = previous.value(m_records.at(start).id);
        // Appending the kept list shares its storage with the previous snapshot instead of copying
        // its records.
        if (kept && kept->size() == length && sameRecords(m_records.constData() + start, *kept))
            snapshot.m_blocks.append(*kept);
        else
            snapshot.m_blocks.append(m_records.mid(start, length));
        start = end;
    }
    m_lastSnapshot = snapshot;
    m_lastSnapshotRevision = m_revision;
    return snapshot;
}

bool RecordTable::holds(const Snapshot& snapshot) const
{
    // A current cache equal to `snapshot` is settled quickly through shared blocks; otherwise all
    // records are compared in storage order, ignoring bookmarks and the filter.
    if (m_lastSnapshotRevision == m_revision && m_lastSnapshot == snapshot)
        return true;
    if (m_records.size() != snapshot.m_size)
        return false;
    qsizetype row = 0;
    for (SnapshotWalk walk(snapshot); !walk.atEnd(); walk.next()) {
        if (!(m_records.at(row++) == walk.record()))
            return false;
    }
    return true;
}

void RecordTable::restore(const Snapshot& snapshot, int cursorRow)
{
    emit aboutToReset();
    m_records.clear();
    m_records.reserve(snapshot.m_size);
    for (const QList<Record>& block : snapshot.m_blocks)
        m_records.append(block);
    // The restored snapshot becomes the cache at the new revision, so the next snapshot() returns
    // it and later ones share its blocks.
    changed();
    m_lastSnapshot = snapshot;
    m_lastSnapshotRevision = m_revision;
    // Bookmarks handed out since the snapshot must never come to mean another record.
    m_nextId = std::max(m_nextId, snapshot.m_nextId);
    m_filterField = -1;
    m_visible.resize(m_records.size());
    std::iota(m_visible.begin(), m_visible.end(), 0);
    // All records are visible, so the row is clamped to 0 through n-1, or to -1 on an empty table;
    // row 7 in a 3-record table becomes 2.
    m_position = m_visible.isEmpty() ? -1 : std::clamp(cursorRow, 0, static_cast<int>(m_visible.size()) - 1);
    m_currentDeleted = false;
    emit reset();
    emit cursorMoved(m_position);
}

} // namespace tessaly
