#include "basShared.h"

#include "MessageService.h"
#include "ProgramTitle.h"


namespace tessaly {

QString askYesNo(MessageService& messages, const QString& prompt)
{
    const MessageResult answer = messages.showMessage(
        {MessageIcon::Question, programTitle, prompt, MessageButtons::YesNo, 2});
    return answer == MessageResult::Yes ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString askYesNoCancel(MessageService& messages, const QString& prompt)
{
    const MessageResult answer = messages.showMessage(
        {MessageIcon::Question, programTitle, prompt, MessageButtons::YesNoCancel, 3});
    switch (answer) {
    case MessageResult::Yes: return QStringLiteral("Yes");
    case MessageResult::No: return QStringLiteral("No");
    default: return QStringLiteral("Cancel");
    }
}

} // namespace tessaly
