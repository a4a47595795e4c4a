/*
 * Builds numbered copy names and tries counters from 1 upward until one is free or grows too long.
 */
#include "ColumnNameCopy.h"

#include "ColumnNames.h"

namespace tessaly {

QString copyColumnName(const QString& source, int counter)
{
    return storedColumnName(source) + QLatin1Char('(') + QString::number(counter) + QLatin1Char(')');
}

std::optional<QString> uniqueCopyColumnName(const QString& source, const std::function<bool(const QString&)>& taken)
{
    // The counter has no bound of its own; the length check ends the loop. A stored name of 252
    // characters gives up at counter 10, since "(10)" makes 256.
    for (int counter = 1;; ++counter) {
        QString candidate = copyColumnName(source, counter);
        if (candidate.size() > maxColumnNameLength)
            return std::nullopt;
        if (!taken(candidate))
            return candidate;
    }
}

} // namespace tessaly
