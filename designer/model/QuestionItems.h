#pragma once

#include <QStringList>

namespace tessaly {

class clsDataSource;

// The item records of one question, as the question editors read and write them. Each routine
// leaves the item table unfiltered, also when the table raises an error.

// The `Item` texts owned by question `id`, in store order.
QStringList questionItems(clsDataSource& store, qint32 id);

// Deletes every item record owned by question `id`.
void deleteQuestionItems(clsDataSource& store, qint32 id);

// Appends one item record per text, owned by question `id`, in the order given.
void appendQuestionItems(clsDataSource& store, qint32 id, const QStringList& texts);

} // namespace tessaly
