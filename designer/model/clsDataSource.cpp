/*
 * Wraps the project's question table and item table. Calls forward to the question table, and
 * raise RecordsetNotAvailable while a table is absent; GetDataMember creates both tables on first
 * use. The store also holds references to the project's Id counter and title list, and snapshot
 * and restore carry both of them along with the snapshots of the two tables.
 */
#include "clsDataSource.h"

#include "DesignerError.h"
#include "DesignerState.h"

namespace tessaly {

namespace {

DesignerError notAvailable()
{
    return DesignerError(DesignerError::RecordsetNotAvailable, QStringLiteral("Recordset isn't available yet"));
}

} // namespace

// Stores references, so the counter and the title list must outlive the store.
clsDataSource::clsDataSource(qint32& maxId, QStringList& titleList) : m_maxId(maxId), m_titleList(titleList)
{}

clsDataSource::clsDataSource(DesignerState& state) : clsDataSource(state.MaxId, state.TitleList)
{}

clsDataSource::~clsDataSource()
{
    // Closing empties each table and emits its reset signals before the table is destroyed.
    if (m_questions)
        m_questions->close();
    if (m_items)
        m_items->close();
}

RecordTable& clsDataSource::Recordset() const
{
    if (!m_questions)
        throw notAvailable();
    return *m_questions;
}

RecordTable& clsDataSource::ChildRecordset() const
{
    if (!m_items)
        throw notAvailable();
    return *m_items;
}

bool clsDataSource::Eof() const
{
    return Recordset().isEOF();
}
bool clsDataSource::Bof() const
{
    return Recordset().isBOF();
}
int clsDataSource::RecordCount() const
{
    return Recordset().recordCount();
}
RecordBookmark clsDataSource::Bookmark() const
{
    return Recordset().bookmark();
}
void clsDataSource::setBookmark(RecordBookmark bookmark)
{
    Recordset().setBookmark(bookmark);
}
void clsDataSource::MoveFirst()
{
    Recordset().moveFirst();
}
void clsDataSource::MoveLast()
{
    Recordset().moveLast();
}
void clsDataSource::AddNew()
{
    Recordset().addNew();
}
void clsDataSource::AddNewChild()
{
    ChildRecordset().addNew();
}
void clsDataSource::Delete()
{
    Recordset().deleteCurrent();
}

// Never leaves the cursor at EOF: from the last of 3 rows it steps to EOF and back to row 2, and
// on an empty table it ends at -1.
void clsDataSource::MoveNext()
{
    RecordTable& table = Recordset();
    if (!table.isEOF())
        table.moveNext();
    if (table.isEOF())
        table.moveLast();
}

void clsDataSource::clearTable(RecordTable& table)
{
    if (table.recordCount() <= 0)
        return;
    // Deletes the first visible record until none remain; moveFirst after each delete clears the
    // deleted flag. Under a filter only visible records are deleted, and hidden ones stay.
    table.moveFirst();
    while (!table.isEOF() && !table.isBOF()) {
        table.deleteCurrent();
        if (table.recordCount() < 1)
            return;
        table.moveFirst();
    }
}

void clsDataSource::Clear()
{
    clearTable(Recordset());
}

void clsDataSource::ClearChild()
{
    // The Id counter restarts at 1 before the items are cleared.
    m_maxId = 1;
    clearTable(ChildRecordset());
}

bool clsDataSource::ColumnNameExist(const QString& name)
{
    RecordTable& table = Recordset();
    // An empty table answers false without touching the cursor; otherwise bookmark() raises when
    // the cursor is at BOF or EOF.
    if (table.recordCount() < 1)
        return false;
    const RecordBookmark current = table.bookmark();
    bool found = false;
    table.moveFirst();
    while (!table.isEOF()) {
        if (table.value(ColumnName).toString() == name) {
            found = true;
            break;
        }
        table.moveNext();
    }
    // Restores the cursor to its starting record. Only visible records are searched, and names
    // must match exactly.
    table.setBookmark(current);
    return found;
}

bool clsDataSource::ColumnNameExist2(const QString& name)
{
    RecordTable& table = Recordset();
    // There is no empty-table check here, so on an empty table this call raises. The starting
    // record itself is skipped, so the search finds only another record with the name.
    const RecordBookmark current = table.bookmark();
    bool found = false;
    table.moveFirst();
    while (!table.isEOF()) {
        if (table.value(ColumnName).toString() == name && table.bookmark() != current) {
            found = true;
            break;
        }
        table.moveNext();
    }
    table.setBookmark(current);
    return found;
}

RecordTable& clsDataSource::GetDataMember(const QString& dataMember)
{
    Q_UNUSED(dataMember);
    using F = RecordTable::FieldType;
    if (!m_questions) {
        // The field order must match QuestionField and ItemField, which address these fields by
        // index.
        m_questions = std::make_unique<RecordTable>(
            QList<RecordTable::Field>{{QStringLiteral("Order"), F::Integer}, {QStringLiteral("Title"), F::String},
                {QStringLiteral("Question"), F::String}, {QStringLiteral("Type"), F::String},
                {QStringLiteral("ColumnName"), F::String}, {QStringLiteral("Id"), F::Integer}});
    }
    if (!m_items) {
        m_items = std::make_unique<RecordTable>(
            QList<RecordTable::Field>{{QStringLiteral("Id"), F::Integer}, {QStringLiteral("Item"), F::String}});
    }
    return *m_questions;
}

clsDataSource::Snapshot clsDataSource::snapshot() const
{
    return Snapshot{Recordset().snapshot(), ChildRecordset().snapshot(), m_maxId, m_titleList};
}

bool clsDataSource::restore(const Snapshot& snapshot, int questionRow)
{
    RecordTable& questions = Recordset();
    RecordTable& items = ChildRecordset();
    bool changed = false;
    // holds() ignores the filter, so a filtered item table is restored even when its records
    // match, which also removes the filter.
    if (!items.holds(snapshot.items) || items.isFiltered()) {
        items.restore(snapshot.items, 0);
        changed = true;
    }
    if (!questions.holds(snapshot.questions)) {
        questions.restore(snapshot.questions, questionRow);
        changed = true;
    }
    // The counter and titles are set back whether or not a table changed; the return value reports
    // only the tables.
    m_maxId = snapshot.MaxId;
    m_titleList = snapshot.TitleList;
    return changed;
}

} // namespace tessaly
