#pragma once

#include <QString>

namespace tessaly {

enum class MessageIcon { None, Critical, Question, Exclamation, Information };
enum class MessageButtons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
// Closed is never returned: a box that offers Cancel answers Cancel for Escape and the close box,
// and a box without Cancel cannot be closed without one of its buttons.
enum class MessageResult { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct MessageRequest {
    MessageIcon icon = MessageIcon::None;
    QString title;
    QString text;
    MessageButtons buttons = MessageButtons::OK;
    int defaultButton = 1; // 1-based position among the buttons, as laid out left to right
    // What the box keeps behind "Show Details": the whole of a long list the text sums up.
    QString details;
};

// A modal message box: shows the request and answers the button that was pressed.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageResult showMessage(const MessageRequest& request) = 0;

    // Shorthand for a box with a single OK button.
    void inform(MessageIcon icon, const QString& title, const QString& text)
    {
        showMessage({icon, title, text, MessageButtons::OK, 1});
    }
};

} // namespace tessaly
