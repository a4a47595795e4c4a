#pragma once

#include "MessageService.h"

#include <QList>

namespace tessaly {

// The buttons of a box in their left-to-right order.
QList<MessageResult> buttonsOf(MessageButtons buttons);

// The answer of the default button (1-based), falling back to the first button.
MessageResult defaultAnswer(const MessageRequest& request);

// The answer of Escape or the close box: Cancel where the box offers it (Abort for Abort/Retry/Ignore,
// OK for a lone OK), nothing otherwise.
bool escapeAnswer(MessageButtons buttons, MessageResult* answer);

} // namespace tessaly
