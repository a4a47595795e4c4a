#include "ProjectFile.h"

#include "DesignerState.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "Project.h"
#include "ProjectXml.h"
#include "clsDataSource.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <limits>
#include <stdexcept>

namespace tessaly {

namespace {

struct InvalidProject : std::runtime_error {
    InvalidProject() : std::runtime_error("not a valid TSP file") {}
};

qint32 integerText(QStringView text)
{
    const std::optional<qint32> number = ProjectXml::number(text);
    if (!number)
        throw InvalidProject();
    return *number;
}

QString requiredValue(ProjectXml& xml, ProjectXml::Value value)
{
    if (!xml.values[value])
        throw InvalidProject();
    return std::move(*xml.values[value]);
}

// A file whose counter is not past every Id in it (written by hand, by another program, by an old
// version) would hand out an Id again, and the new question would take over the other one's items.
void keepMaxIdPast(qint32& maxId, qint32 id)
{
    if (id >= maxId)
        maxId = id == std::numeric_limits<qint32>::max() ? id : id + 1;
}

// Where the reading goes: a project's parts, wherever they are held.
struct Targets {
    ProjectHeader& header;
    clsDataSource& store;
    qint32& maxId;
    QStringList& titles;
};

// The fields of one record in the order the file is checked; a record cut short by a fault is kept
// with what was checked of it, as one filled in field by field would be.
class RecordReader {
public:
    RecordReader(ProjectXml::Record& record, RecordTable& table) : m_record(record), m_table(table) {}
    ~RecordReader()
    {
        if (m_stored)
            return;
        for (int field = 0; field < m_record.values.size(); ++field) {
            if ((m_checked & (1u << field)) == 0)
                m_record.values[field] = QVariant();
        }
        m_table.appendRecord(std::move(m_record.values));
    }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    void text(int field)
    {
        if (!m_record.has(field))
            throw InvalidProject();
        m_checked |= 1u << field;
    }
    qint32 integer(int field)
    {
        if (!m_record.has(field) || !m_record.hasNumber(field))
            throw InvalidProject();
        m_checked |= 1u << field;
        return m_record.values[field].toInt();
    }
    void store()
    {
        m_stored = true;
        m_table.appendRecord(std::move(m_record.values));
    }

private:
    ProjectXml::Record& m_record;
    RecordTable& m_table;
    quint32 m_checked = 0;
    bool m_stored = false;
};

void readQuestion(ProjectXml::Record& record, clsDataSource& store, qint32& maxId)
{
    using Q = clsDataSource::QuestionField;
    RecordReader fields(record, store.Recordset());
    fields.integer(Q::Order);
    fields.text(Q::Type);
    fields.text(Q::Title);
    fields.text(Q::ColumnName);
    fields.text(Q::Question);
    keepMaxIdPast(maxId, fields.integer(Q::Id));
    fields.store();
}

// An item whose owner is no question of the file would be taken over by the new question given that Id.
void readItem(ProjectXml::Record& record, clsDataSource& store, qint32& maxId)
{
    RecordReader fields(record, store.ChildRecordset());
    keepMaxIdPast(maxId, fields.integer(clsDataSource::ItemOwnerId));
    fields.text(clsDataSource::ItemText);
    fields.store();
}

// Fills the targets in file order and stops at the first fault, so that everything read before it
// stays. A document that is not well-formed fills nothing.
void readInto(const QByteArray& bytes, const Targets& into)
{
    ProjectHeader& header = into.header;
    clsDataSource& store = into.store;
    std::optional<ProjectXml> parsed = ProjectXml::read(bytes);
    if (!parsed)
        throw InvalidProject();
    ProjectXml& xml = *parsed;

    const QString companyText = xml.values[ProjectXml::Company].value_or(QString());
    if (companyText != QLatin1String("Corvantis Data Collect") && companyText != QLatin1String("Ardeno Data Collect"))
        throw InvalidProject();

    header.formName = requiredValue(xml, ProjectXml::FormName);
    header.formVersion = requiredValue(xml, ProjectXml::FormVersion);
    header.description = requiredValue(xml, ProjectXml::Description);
    header.formPath = requiredValue(xml, ProjectXml::FormPath);
    into.maxId = integerText(requiredValue(xml, ProjectXml::MaxId));

    if (!xml.questions.present)
        throw InvalidProject();
    for (ProjectXml::Record& record : xml.questions.records)
        readQuestion(record, store, into.maxId);

    if (!xml.items.present)
        throw InvalidProject();
    for (ProjectXml::Record& record : xml.items.records)
        readItem(record, store, into.maxId);

    if (!xml.titles)
        throw InvalidProject();
    int index = 0;
    for (QString& title : *xml.titles) {
        into.titles.resize(index + 1);
        into.titles[index] = std::move(title);
        ++index;
    }
}

} // namespace

void tellNotAProject(MessageService& messages)
{
    messages.inform(MessageIcon::Critical, programTitle, QStringLiteral("This file is not a valid TSP file."));
}

bool readProjectBytes(const QByteArray& bytes, ProjectHeader& header, clsDataSource& store, DesignerState& state,
    MessageService& messages)
{
    state.gridClicked = false;
    try {
        readInto(bytes, {header, store, state.MaxId, state.TitleList});
        return true;
    } catch (const std::exception&) {
        // Store errors (DesignerError) and parse faults alike make the file unusable.
        tellNotAProject(messages);
        state.projectPath.clear();
        return false;
    }
}

bool readProjectInto(const QByteArray& bytes, Project& project)
{
    // The header is set whole, also after a fault, so that what was read of it stays.
    ProjectHeader header = project.header();
    bool ok = true;
    try {
        readInto(bytes, {header, project.store(), project.MaxId, project.TitleList});
    } catch (const std::exception&) {
        ok = false;
    }
    project.setHeader(header);
    project.titlesChanged();
    return ok;
}

std::unique_ptr<Project> readProject(const QByteArray& bytes)
{
    auto project = std::make_unique<Project>();
    {
        // Nobody follows a project still being made: its tables need not tell anyone of each value.
        const QSignalBlocker questions(project->store().Recordset());
        const QSignalBlocker items(project->store().ChildRecordset());
        if (!readProjectInto(bytes, *project))
            return nullptr;
    }
    return project;
}

std::unique_ptr<Project> readProject(const QByteArray& bytes, MessageService& messages)
{
    std::unique_ptr<Project> project = readProject(bytes);
    if (!project)
        tellNotAProject(messages);
    return project;
}

bool isProjectBytes(const QByteArray& bytes)
{
    return readProject(bytes) != nullptr;
}

std::optional<QByteArray> readProjectFileBytes(const QString& path, QString* problem)
{
    const auto fail = [problem](const QString& reason) -> std::optional<QByteArray> {
        if (problem)
            *problem = reason;
        return std::nullopt;
    };
    // Asked before opening: opening a FIFO waits for a writer that may never come.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("no such file"));
    if (info.isDir())
        return fail(QStringLiteral("a folder, not a file"));
    if (!info.isFile())
        return fail(QStringLiteral("not a regular file"));
    const QString tooLarge
        = QStringLiteral("too large for a project file (more than %1 MB)").arg(maxProjectFileSize / (1024 * 1024));
    if (info.size() > maxProjectFileSize)
        return fail(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.isSequential())
        return fail(QStringLiteral("not a regular file"));
    // A file that grows while it is read is still held to the limit.
    QByteArray bytes = file.read(maxProjectFileSize + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (bytes.size() > maxProjectFileSize)
        return fail(tooLarge);
    return bytes;
}

bool readProject(ProjectHeader& header, clsDataSource& store, DesignerState& state, MessageService& messages)
{
    // A file that cannot be read is read as nothing, which is not a TSP file.
    const std::optional<QByteArray> bytes = readProjectFileBytes(state.projectPath);
    return readProjectBytes(bytes.value_or(QByteArray()), header, store, state, messages);
}

} // namespace tessaly
