#include "QuestionEntries.h"

#include "basShared.h"
#include "clsDataSource.h"

#include <QHash>

namespace tessaly {

QList<QuestionEntry> questionEntries(const clsDataSource& store)
{
    using Q = clsDataSource::QuestionField;
    const RecordTable& items = store.ChildRecordset();
    QHash<qint32, QStringList> itemsByOwner;
    for (int row = 0; row < items.recordCount(); ++row) {
        itemsByOwner[items.valueAt(row, clsDataSource::ItemOwnerId).toInt()].append(
            items.valueAt(row, clsDataSource::ItemText).toString());
    }

    const RecordTable& questions = store.Recordset();
    QList<QuestionEntry> entries;
    entries.reserve(questions.recordCount());
    for (int row = 0; row < questions.recordCount(); ++row) {
        QuestionEntry entry;
        entry.order = questions.valueAt(row, Q::Order).toInt();
        entry.title = questions.valueAt(row, Q::Title).toString();
        entry.question = questions.valueAt(row, Q::Question).toString();
        entry.type = questions.valueAt(row, Q::Type).toString();
        entry.columnName = questions.valueAt(row, Q::ColumnName).toString();
        entry.id = questions.valueAt(row, Q::Id).toInt();
        if (typeHasItems(entry.type))
            entry.items = itemsByOwner.value(entry.id);
        entries.append(std::move(entry));
    }
    return entries;
}

} // namespace tessaly
