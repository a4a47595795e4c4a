#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

class MessageService;

// The ten answer types, in the order the editors offer them.
const QStringList& questionTypeNames();

// The type codes the handheld viewer reads, "0x10" for any other text.
QString questionTypeCode(const QString& typeName);
QString fieldTypeCode(const QString& typeName);

// Only list and check-box questions own items.
bool typeHasItems(const QString& typeName);

// Confirmation prompts titled "Tessaly Designer"; the safe answer is the default button.
QString askYesNo(MessageService& messages, const QString& prompt);       // "Yes" or "No"
QString askYesNoCancel(MessageService& messages, const QString& prompt); // "Yes", "No" or "Cancel"

} // namespace tessaly
