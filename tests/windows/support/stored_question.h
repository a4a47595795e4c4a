#pragma once

// Puts a question straight into a store, as the editors would store it: the next Id from the store's MaxId,
// Order at the end of the list, its items owned by the new Id; the new question is current.

#include "clsDataSource.h"

#include <QStringList>

namespace tessaly::testing {

inline qint32 storeQuestion(clsDataSource& store, const QString& title, const QString& type, const QString& column,
    const QStringList& items = {})
{
    const qint32 id = store.maxId()++;
    store.AddNew();
    RecordTable& table = store.Recordset();
    table.setValue(clsDataSource::Order, store.RecordCount());
    table.setValue(clsDataSource::Title, title);
    table.setValue(clsDataSource::Question, title + QStringLiteral("?"));
    table.setValue(clsDataSource::Type, type);
    table.setValue(clsDataSource::ColumnName, column);
    table.setValue(clsDataSource::Id, id);
    for (const QString& item : items) {
        store.AddNewChild();
        store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
        store.ChildRecordset().setValue(clsDataSource::ItemText, item);
    }
    return id;
}

} // namespace tessaly::testing
