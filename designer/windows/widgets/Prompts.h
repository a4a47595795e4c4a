#pragma once

#include <QString>

namespace tessaly {

class MessageService;

// The answer to a confirmation prompt.
enum class Answer { Yes, No, Cancel };

// Confirmation prompts titled "Tessaly Designer"; the safe answer is the default button. A box
// closed without a button counts as that safe answer: No, or Cancel where there is one.
Answer askYesNo(MessageService& messages, const QString& prompt);
Answer askYesNoCancel(MessageService& messages, const QString& prompt);

} // namespace tessaly
