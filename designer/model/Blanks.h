#pragma once

#include <QString>

namespace tessaly {

// Removes leading and trailing spaces (32) only; tabs and line breaks stay.
QString trimBlanks(const QString& text);

} // namespace tessaly
