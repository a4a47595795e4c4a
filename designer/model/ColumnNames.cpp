/*
 * Normalizes column names through storedText and checks uniqueness over every question row.
 */
#include "ColumnNames.h"

#include "StoredText.h"
#include "clsDataSource.h"

namespace tessaly {

QString storedColumnName(const QString& name)
{
    return storedText(name);
}

bool columnNameTaken(const clsDataSource& store, const QString& name, int exceptRow)
{
    const QString wanted = storedColumnName(name);
    const RecordTable& questions = store.Recordset();
    // Reads each row with valueAt, so the cursor stays put; exceptRow -1 matches no row, so every
    // question is compared.
    for (int row = 0; row < questions.recordCount(); ++row) {
        if (row != exceptRow
            && storedColumnName(questions.valueAt(row, clsDataSource::ColumnName).toString()) == wanted)
            return true;
    }
    return false;
}

} // namespace tessaly
