#include "ProjectFile.h"

#include "DesignerState.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "Project.h"
#include "XmlTree.h"
#include "clsDataSource.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace tessaly {

namespace {

struct InvalidProject : std::runtime_error {
    InvalidProject() : std::runtime_error("not a valid TSP file") {}
};

// Only the decimal form the writer produces, with blanks around it.
qint32 integerText(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    const QStringView digits = QStringView(text).mid(first, last - first);
    // The form QString::number gives: a minus only before a number other than 0, no leading zeros.
    const QStringView magnitude = digits.startsWith(u'-') ? digits.sliced(1) : digits;
    const bool canonical = !magnitude.isEmpty()
                           && std::all_of(magnitude.begin(), magnitude.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })
                           && (magnitude.size() == 1 || magnitude.front() != u'0')
                           && !(magnitude.size() < digits.size() && magnitude == u"0");
    bool ok = false;
    const qint32 number = digits.toInt(&ok, 10);
    if (!ok || !canonical)
        throw InvalidProject();
    return number;
}

int required(const XmlTree& tree, int parent, QStringView name)
{
    const int element = parent < 0 ? -1 : tree.childElement(parent, name);
    if (element < 0)
        throw InvalidProject();
    return element;
}

QString requiredText(const XmlTree& tree, int parent, QStringView name)
{
    return tree.text(required(tree, parent, name));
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
// with what was read of it, as one filled in field by field would be.
class RecordReader {
public:
    RecordReader(const XmlTree& tree, int record, RecordTable& table, int fieldCount)
        : m_tree(tree), m_record(record), m_table(table), m_values(fieldCount)
    {
    }
    ~RecordReader()
    {
        if (!m_stored)
            m_table.appendRecord(std::move(m_values));
    }
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    void text(int field, QStringView name) { m_values[field] = requiredText(m_tree, m_record, name); }
    qint32 integer(int field, QStringView name)
    {
        const qint32 number = integerText(requiredText(m_tree, m_record, name));
        m_values[field] = number;
        return number;
    }
    void store()
    {
        m_stored = true;
        m_table.appendRecord(std::move(m_values));
    }

private:
    const XmlTree& m_tree;
    int m_record;
    RecordTable& m_table;
    QList<QVariant> m_values;
    bool m_stored = false;
};

void readQuestion(const XmlTree& tree, int record, clsDataSource& store, qint32& maxId)
{
    using Q = clsDataSource::QuestionField;
    RecordReader fields(tree, record, store.Recordset(), 6);
    fields.integer(Q::Order, u"Order");
    fields.text(Q::Type, u"Type");
    fields.text(Q::Title, u"Title");
    fields.text(Q::ColumnName, u"ColumnName");
    fields.text(Q::Question, u"Question");
    keepMaxIdPast(maxId, fields.integer(Q::Id, u"Id"));
    fields.store();
}

// An item whose owner is no question of the file would be taken over by the new question given that Id.
void readItem(const XmlTree& tree, int record, clsDataSource& store, qint32& maxId)
{
    RecordReader fields(tree, record, store.ChildRecordset(), 2);
    keepMaxIdPast(maxId, fields.integer(clsDataSource::ItemOwnerId, u"Id"));
    fields.text(clsDataSource::ItemText, u"Item");
    fields.store();
}

// Fills the targets in file order and stops at the first fault, so that everything read before it stays.
void readInto(const QByteArray& bytes, const Targets& into)
{
    ProjectHeader& header = into.header;
    clsDataSource& store = into.store;
    const std::optional<XmlTree> parsed = XmlTree::parse(bytes);
    if (!parsed)
        throw InvalidProject();
    const XmlTree& tree = *parsed;
    const int root = tree.documentElement();

    const int company = tree.childElement(root, u"Company");
    const QString companyText = company < 0 ? QString() : tree.text(company);
    if (companyText != QLatin1String("Corvantis Data Collect") && companyText != QLatin1String("Ardeno Data Collect"))
        throw InvalidProject();

    header.formName = requiredText(tree, root, u"FormName");
    header.formVersion = requiredText(tree, root, u"FormVersion");
    header.description = requiredText(tree, root, u"Description");
    header.formPath = requiredText(tree, root, u"FormPath");
    into.maxId = integerText(requiredText(tree, root, u"MaxId"));

    const int questions = required(tree, root, u"rcMain");
    for (int record = tree.firstChild(questions); record >= 0; record = tree.nextSibling(record))
        readQuestion(tree, record, store, into.maxId);

    const int items = required(tree, root, u"rcChilds");
    for (int record = tree.firstChild(items); record >= 0; record = tree.nextSibling(record))
        readItem(tree, record, store, into.maxId);

    const int titles = required(tree, root, u"TitleList");
    int index = 0;
    for (int title = tree.firstChild(titles); title >= 0; title = tree.nextSibling(title), ++index) {
        into.titles.resize(index + 1);
        into.titles[index] = tree.text(title);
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
    const QString tooLarge = QStringLiteral("too large for a project file (more than %1 MB)")
                                 .arg(maxProjectFileSize / (1024 * 1024));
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
