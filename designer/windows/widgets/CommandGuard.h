#pragma once

#include <functional>

namespace tessaly {

class MessageService;

// Runs one command of a window: an error raised inside is shown in a critical box titled
// "Tessaly Designer" and goes no further.
void runGuarded(MessageService& messages, const std::function<void()>& command);

} // namespace tessaly
