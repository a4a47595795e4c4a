/*
 * Asks a question in a message box titled with the program title and maps its result. askYesNo
 * takes any result but Yes as No, and askYesNoCancel any result but Yes or No as Cancel.
 */
#include "widgets/Prompts.h"

#include "MessageService.h"
#include "ProgramTitle.h"

namespace tessaly {

Answer askYesNo(MessageService& messages, const QString& prompt)
{
    const MessageResult answer
        = messages.showMessage({MessageIcon::Question, programTitle, prompt, MessageButtons::YesNo, 2});
    return answer == MessageResult::Yes ? Answer::Yes : Answer::No;
}

Answer askYesNoCancel(MessageService& messages, const QString& prompt)
{
    const MessageResult answer
        = messages.showMessage({MessageIcon::Question, programTitle, prompt, MessageButtons::YesNoCancel, 3});
    switch (answer) {
    case MessageResult::Yes: return Answer::Yes;
    case MessageResult::No: return Answer::No;
    default: return Answer::Cancel;
    }
}

} // namespace tessaly
