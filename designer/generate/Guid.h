#pragma once

#include <QString>

namespace tessaly {

// A new GUID in registry form, {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} in upper case;
// empty when none can be made.
QString CreateGUID();

// The 32 hexadecimal digits of a GUID text: every "-", "{" and "}" removed.
QString guidDigits(const QString& guid);

} // namespace tessaly
