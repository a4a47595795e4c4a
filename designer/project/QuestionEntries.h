#pragma once

#include "Question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// The store's questions in table order, each with its items in table order (none for a type that
// owns no items). Reads without moving either cursor, so a bound grid sees nothing of it.
QList<Question> questionEntries(const clsDataSource& store);

} // namespace tessaly
