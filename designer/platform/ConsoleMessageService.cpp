#include "ConsoleMessageService.h"

#include "MessageButtonsLayout.h"

namespace tessaly {

MessageResult ConsoleMessageService::showMessage(const MessageRequest& request)
{
    QString text = request.text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), m_stream);
    std::fflush(m_stream);
    return defaultAnswer(request);
}

} // namespace tessaly
