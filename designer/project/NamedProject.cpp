#include "ProjectFile.h"

#include "DesignerState.h"
#include "MessageService.h"
#include "Project.h"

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

// The bytes of the named file (none when it cannot be read), and the line that names it and says
// why it would not be taken.
QByteArray namedBytes(const QString& path, QString* line)
{
    QString problem;
    const std::optional<QByteArray> bytes = readProjectFileBytes(path, &problem);
    if (bytes)
        problem = QStringLiteral("not a project file");
    *line = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral(": ") + problem;
    return bytes.value_or(QByteArray());
}

} // namespace

bool readNamedProject(ProjectHeader& header, clsDataSource& store, DesignerState& state, MessageService& messages)
{
    const QString path = state.projectPath;
    if (path.isEmpty())
        return readProjectBytes(QByteArray(), header, store, state, messages);
    QString line;
    const QByteArray bytes = namedBytes(path, &line);
    LeadingLine named(messages, line);
    return readProjectBytes(bytes, header, store, state, named);
}

bool readNamedProject(const QString& path, Project& project, MessageService& messages)
{
    QString line;
    const QByteArray bytes = path.isEmpty() ? QByteArray() : namedBytes(path, &line);
    if (readProjectInto(bytes, project))
        return true;
    LeadingLine named(messages, line);
    tellNotAProject(named);
    return false;
}

std::unique_ptr<Project> readNamedProject(const QString& path, MessageService& messages)
{
    if (path.isEmpty())
        return readProject(QByteArray(), messages);
    QString line;
    const QByteArray bytes = namedBytes(path, &line);
    LeadingLine named(messages, line);
    std::unique_ptr<Project> project = readProject(bytes, named);
    if (project)
        project->setPath(path);
    return project;
}

} // namespace tessaly
