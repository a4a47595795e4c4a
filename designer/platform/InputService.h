#pragma once

#include <QString>

namespace tessaly {

struct InputResult {
    bool accepted = false; // false when the box was cancelled or closed
    QString text;
};

// A modal text input box.
class InputService {
public:
    virtual ~InputService() = default;
    virtual InputResult askText(const QString& prompt, const QString& title, const QString& defaultText) = 0;
};

} // namespace tessaly
