#pragma once

#include "Limits.h"
#include <QString>
#include <functional>
#include <optional>

namespace tessaly {

// The column name of a copy: `source` as stored (ColumnNames.h), then "(" counter ")".
// Age gives Age(1), Age(2), ...; Age(1) gives Age(1)(1).
QString copyColumnName(const QString& source, int counter);

// The first of copyColumnName(source, 1), (source, 2), ... that `taken` answers false for; nothing
// once a candidate is longer than maxColumnNameLength, so the caller can refuse the copy.
std::optional<QString> uniqueCopyColumnName(const QString& source, const std::function<bool(const QString&)>& taken);

} // namespace tessaly
