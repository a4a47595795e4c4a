#include "ProjectFile.h"

#include "DesignerState.h"
#include "MessageService.h"

#include <QDir>
#include <QFileInfo>

// Reading a project the user named: a failure says which file it was and why before the reader's
// own message.

namespace tessaly {

namespace {

// Puts a line before the text of the first message shown through it.
class LeadingLine : public MessageService {
public:
    LeadingLine(MessageService& messages, QString line) : m_messages(messages), m_line(std::move(line)) {}

    MessageResult showMessage(const MessageRequest& request) override
    {
        MessageRequest named = request;
        if (!m_line.isEmpty()) {
            named.text = m_line + QStringLiteral("\r\n") + request.text;
            m_line.clear();
        }
        return m_messages.showMessage(named);
    }

private:
    MessageService& m_messages;
    QString m_line;
};

} // namespace

bool readNamedProject(ProjectHeader& header, clsDataSource& store, DesignerState& state, MessageService& messages)
{
    const QString path = state.projectPath;
    if (path.isEmpty())
        return readProjectBytes(QByteArray(), header, store, state, messages);
    QString problem;
    const std::optional<QByteArray> bytes = readProjectFileBytes(path, &problem);
    if (bytes)
        problem = QStringLiteral("not a project file");
    LeadingLine named(messages, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral(": ") + problem);
    return readProjectBytes(bytes.value_or(QByteArray()), header, store, state, named);
}

} // namespace tessaly
