/*
 * Turns a button set into its answers in left-to-right order, from which the default answer is
 * picked by position and the Escape answer by what the set contains.
 */
#include "MessageButtonsLayout.h"

namespace tessaly {

QList<MessageResult> buttonsOf(MessageButtons buttons)
{
    using R = MessageResult;
    switch (buttons) {
    case MessageButtons::OK: return {R::OK};
    case MessageButtons::OKCancel: return {R::OK, R::Cancel};
    case MessageButtons::YesNo: return {R::Yes, R::No};
    case MessageButtons::YesNoCancel: return {R::Yes, R::No, R::Cancel};
    case MessageButtons::RetryCancel: return {R::Retry, R::Cancel};
    case MessageButtons::AbortRetryIgnore: return {R::Abort, R::Retry, R::Ignore};
    }
    // Each list returned holds at least one answer, so first() below never meets an empty list.
    return {R::OK};
}

MessageResult defaultAnswer(const MessageRequest& request)
{
    const QList<MessageResult> all = buttonsOf(request.buttons);
    // For YesNoCancel, defaultButton 2 gives index 1, No; a defaultButton of 0 or 4 falls back to
    // Yes.
    const int index = request.defaultButton - 1;
    return index >= 0 && index < all.size() ? all[index] : all.first();
}

bool escapeAnswer(MessageButtons buttons, MessageResult* answer)
{
    const QList<MessageResult> all = buttonsOf(buttons);
    if (all.contains(MessageResult::Cancel)) {
        *answer = MessageResult::Cancel;
        return true;
    }
    if (buttons == MessageButtons::OK) {
        *answer = MessageResult::OK;
        return true;
    }
    return false;
}

} // namespace tessaly
