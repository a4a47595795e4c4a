/*
 * Reads, deletes or appends one question's items. The reads and deletes narrow the item table to
 * that id through a scoped filter and walk it with the cursor, so its position changes.
 */
#include "QuestionItems.h"

#include "clsDataSource.h"

namespace tessaly {

namespace {

// Narrows the item table to one question's items for as long as it lives.
class ItemFilter {
public:
    // Filters the item table's "Id" field by the given id until the destructor clears the filter,
    // also when the function leaves early or throws.
    ItemFilter(RecordTable& items, qint32 id) : m_items(items) { m_items.setFilter(QStringLiteral("Id"), id); }
    ~ItemFilter() { m_items.clearFilter(); }
    ItemFilter(const ItemFilter&) = delete;
    ItemFilter& operator=(const ItemFilter&) = delete;

private:
    RecordTable& m_items;
};

} // namespace

QStringList questionItems(clsDataSource& store, qint32 id)
{
    RecordTable& items = store.ChildRecordset();
    ItemFilter owned(items, id);
    QStringList texts;
    // The walk starts only when the filter leaves a row, so moveFirst is never called on an empty
    // set.
    if (items.recordCount() > 0) {
        for (items.moveFirst(); !items.isEOF(); items.moveNext())
            texts.append(items.value(clsDataSource::ItemText).toString());
    }
    return texts;
}

void deleteQuestionItems(clsDataSource& store, qint32 id)
{
    RecordTable& items = store.ChildRecordset();
    ItemFilter owned(items, id);
    if (items.recordCount() > 0) {
        items.moveFirst();
        // Each current row is deleted and the cursor then moves on, until it passes the last
        // filtered row.
        while (!items.isEOF()) {
            items.deleteCurrent();
            items.moveNext();
        }
    }
}

void appendQuestionItems(clsDataSource& store, qint32 id, const QStringList& texts)
{
    RecordTable& items = store.ChildRecordset();
    for (const QString& text : texts) {
        // Adds a child row and writes its owner id and text; no filter is set, and the texts keep
        // the list's order.
        store.AddNewChild();
        items.setValue(clsDataSource::ItemOwnerId, id);
        items.setValue(clsDataSource::ItemText, text);
    }
}

} // namespace tessaly
