#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// The ten answer types, in the order the editors offer them.
const QStringList& questionTypeNames();

// The type codes the handheld viewer reads, "0x10" for any other text.
QString questionTypeCode(const QString& typeName);
QString fieldTypeCode(const QString& typeName);

// Only list and check-box questions own items.
bool typeHasItems(const QString& typeName);

} // namespace tessaly
