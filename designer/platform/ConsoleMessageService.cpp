#include "ConsoleMessageService.h"

#include "MessageButtonsLayout.h"

namespace tessaly {

MessageResult ConsoleMessageService::showMessage(const MessageRequest& request)
{
    // A console has the room a box has not: the details follow the text.
    QString text = request.details.isEmpty() ? request.text : request.text + QLatin1Char('\n') + request.details;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), m_stream);
    std::fflush(m_stream);
    return defaultAnswer(request);
}

} // namespace tessaly
