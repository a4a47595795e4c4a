#pragma once

#include <QString>

namespace tessaly {

class clsDataSource;

// The column name as the project keeps it (StoredText.h). The editors store this form, and every
// uniqueness check compares it, so that "C1 " and "C1" are one name, as they are once saved.
QString storedColumnName(const QString& name);

// Whether a question of `store` other than the one at row `exceptRow` (-1: none) has the column
// name `name`, both compared as stored. The store's cursors are not moved.
bool columnNameTaken(const clsDataSource& store, const QString& name, int exceptRow = -1);

} // namespace tessaly
