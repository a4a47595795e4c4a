#pragma once

#include "MessageService.h"

#include <cstdio>

namespace tessaly {

// Message boxes for programs without windows: each box's text goes to a stream (standard error
// unless told otherwise), one line per line of the box, and the box answers its default button,
// as if Enter had been pressed.
class ConsoleMessageService : public MessageService {
public:
    explicit ConsoleMessageService(std::FILE* stream = stderr) : m_stream(stream) {}
    MessageResult showMessage(const MessageRequest& request) override;

private:
    std::FILE* m_stream;
};

} // namespace tessaly
