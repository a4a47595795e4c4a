#pragma once

#include "AnswerType.h"

#include <QString>

namespace tessaly {

class MessageService;

// Confirmation prompts titled "Tessaly Designer"; the safe answer is the default button.
QString askYesNo(MessageService& messages, const QString& prompt);       // "Yes" or "No"
QString askYesNoCancel(MessageService& messages, const QString& prompt); // "Yes", "No" or "Cancel"

} // namespace tessaly
