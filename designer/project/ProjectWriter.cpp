#include "ProjectFile.h"

#include "AtomicFile.h"
#include "DesignerError.h"
#include "DesignerState.h"
#include "Project.h"
#include "StoredText.h"
#include "Windows1252.h"
#include "clsDataSource.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace tessaly {

namespace {

// Characters XML 1.0 cannot hold in any form (StoredText.h, which the editors' checks share); a lone
// surrogate is not among them, it is read as U+FFFD.
bool isDropped(char16_t c)
{
    return droppedFromProjectFile(c);
}

// A carriage return inside CDATA would be read as a line feed.
bool fitsInCdata(char16_t c)
{
    return c != u'\r' && windows1252Byte(c) != 0;
}

// Printable ASCII other than ">": nearly every character of a project, written as it is without
// asking the code page.
bool isPlain(char16_t c)
{
    return c >= 0x20 && c < 0x7F && c != u'>';
}

// Where wrapCdata's text goes: a QString for the function itself, windows-1252 bytes for the file.
class UnicodeText {
public:
    void markup(QLatin1StringView ascii) { m_text += ascii; }
    void text(QStringView run) { m_text += run; }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

class Windows1252Text {
public:
    void markup(QLatin1StringView ascii)
    {
        std::memcpy(room(ascii.size()), ascii.data(), static_cast<size_t>(ascii.size()));
    }
    // Only characters of the code page come here (wrapCdata turns every other into a reference).
    void text(QStringView run)
    {
        char* target = room(run.size());
        for (const QChar c : run) {
            const char16_t u = c.unicode();
            *target++ = static_cast<char>(u < 0x80 ? u : windows1252Byte(u));
        }
    }
    QByteArray take()
    {
        m_bytes.truncate(m_size);
        return std::move(m_bytes);
    }

private:
    // Grows the buffer geometrically and hands out the next `count` bytes of it.
    char* room(qsizetype count)
    {
        if (m_size + count > m_bytes.size())
            m_bytes.resize(std::max(m_bytes.size() * 2, m_size + count + (1 << 16)));
        char* start = m_bytes.data() + m_size;
        m_size += count;
        return start;
    }

    QByteArray m_bytes;
    qsizetype m_size = 0;
};

// Writes the value as wrapCdata describes it, copying runs of plain characters in one piece.
template <typename Output>
void appendWrapped(Output& out, QStringView value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && (value[first] == u' ' || isDropped(value[first].unicode())))
        ++first;
    while (last > first && (value[last - 1] == u' ' || isDropped(value[last - 1].unicode())))
        --last;
    if (first == last)
        return;

    bool inSection = false;
    qsizetype closingBrackets = 0; // "]" written last inside the open section
    qsizetype i = first;
    while (i < last) {
        const char16_t c = value[i].unicode();
        if (isDropped(c)) {
            ++i;
            continue;
        }
        if (!fitsInCdata(c)) {
            char32_t codePoint = c;
            if (QChar::isHighSurrogate(c) && i + 1 < last && QChar::isLowSurrogate(value[i + 1].unicode()))
                codePoint = QChar::surrogateToUcs4(c, value[++i].unicode());
            else if (QChar::isSurrogate(c))
                codePoint = QChar::ReplacementCharacter;
            ++i;
            if (inSection)
                out.markup(QLatin1StringView("]]>"));
            inSection = false;
            out.markup(QLatin1StringView("&#"));
            out.markup(QLatin1StringView(QByteArray::number(static_cast<uint>(codePoint))));
            out.markup(QLatin1StringView(";"));
            continue;
        }
        if (!inSection) {
            out.markup(QLatin1StringView("<![CDATA["));
            inSection = true;
            closingBrackets = 0;
        }
        if (c == u'>') {
            if (closingBrackets >= 2)
                out.markup(QLatin1StringView("]]><![CDATA[")); // "]]>" cannot stand inside one section
            out.markup(QLatin1StringView(">"));
            closingBrackets = 0;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < last
            && (isPlain(value[end].unicode())
                || (value[end] != u'>' && !isDropped(value[end].unicode()) && fitsInCdata(value[end].unicode()))))
            ++end;
        const QStringView run = value.sliced(i, end - i);
        out.text(run);
        qsizetype brackets = 0;
        while (brackets < run.size() && run[run.size() - 1 - brackets] == u']')
            ++brackets;
        closingBrackets = brackets == run.size() ? closingBrackets + brackets : brackets;
        i = end;
    }
    // Ending on a section keeps a reference apart from a line break written after the value, which a
    // reader would otherwise take as part of the same text.
    out.markup(inSection ? QLatin1StringView("]]>") : QLatin1StringView("<![CDATA[]]>"));
}

// One line of the file: CR LF, then the element with its wrapped value.
void appendLine(Windows1252Text& out, QLatin1StringView tag, QStringView value)
{
    out.markup(QLatin1StringView("\r\n<"));
    out.markup(tag);
    out.markup(QLatin1StringView(">"));
    appendWrapped(out, value);
    out.markup(QLatin1StringView("</"));
    out.markup(tag);
    out.markup(QLatin1StringView(">"));
}

// The project's two tables as rows of field values, read without moving any cursor.
class StoreRows {
public:
    explicit StoreRows(const clsDataSource& store) : m_questions(store.Recordset()), m_items(store.ChildRecordset()) {}
    int questionCount() const { return m_questions.recordCount(); }
    QVariant question(int row, int field) const { return m_questions.valueAt(row, field); }
    int itemCount() const { return m_items.recordCount(); }
    QVariant item(int row, int field) const { return m_items.valueAt(row, field); }

private:
    const RecordTable& m_questions;
    const RecordTable& m_items;
};

class SnapshotRows {
public:
    explicit SnapshotRows(const clsDataSource::Snapshot& snapshot)
        : m_questions(snapshot.questions.records()), m_items(snapshot.items.records())
    {}
    int questionCount() const { return int(m_questions.size()); }
    QVariant question(int row, int field) const { return m_questions.at(row).at(field); }
    int itemCount() const { return int(m_items.size()); }
    QVariant item(int row, int field) const { return m_items.at(row).at(field); }

private:
    QList<QList<QVariant>> m_questions;
    QList<QList<QVariant>> m_items;
};

template <typename Rows>
void appendQuestions(Windows1252Text& out, const Rows& rows)
{
    using Q = clsDataSource::QuestionField;
    for (int row = 0; row < rows.questionCount(); ++row) {
        out.markup(QLatin1StringView("\r\n<record>"));
        appendLine(out, QLatin1StringView("Order"), rows.question(row, Q::Order).toString());
        appendLine(out, QLatin1StringView("Type"), rows.question(row, Q::Type).toString());
        appendLine(out, QLatin1StringView("Title"), rows.question(row, Q::Title).toString());
        appendLine(out, QLatin1StringView("ColumnName"), rows.question(row, Q::ColumnName).toString());
        appendLine(out, QLatin1StringView("Question"), rows.question(row, Q::Question).toString());
        appendLine(out, QLatin1StringView("Id"), rows.question(row, Q::Id).toString());
        out.markup(QLatin1StringView("\r\n</record>"));
    }
}

template <typename Rows>
void appendItems(Windows1252Text& out, const Rows& rows)
{
    for (int row = 0; row < rows.itemCount(); ++row) {
        out.markup(QLatin1StringView("\r\n<record>"));
        appendLine(out, QLatin1StringView("Id"), rows.item(row, clsDataSource::ItemOwnerId).toString());
        appendLine(out, QLatin1StringView("Item"), rows.item(row, clsDataSource::ItemText).toString());
        out.markup(QLatin1StringView("\r\n</record>"));
    }
}

void appendTitles(Windows1252Text& out, const QStringList& titles)
{
    if (titles.value(0).isEmpty())
        return;
    for (const QString& title : titles) {
        out.markup(QLatin1StringView("\r\n<Item>"));
        appendWrapped(out, title);
        out.markup(QLatin1StringView("\r\n</Item>"));
    }
}

} // namespace

QString wrapCdata(const QString& value)
{
    UnicodeText out;
    appendWrapped(out, value);
    return out.take();
}

namespace {

template <typename Rows>
QByteArray fileBytes(const ProjectHeader& header, const Rows& rows, qint32 maxId, const QStringList& titles)
{
    if (!windows1252Available()) // a Qt built without ICU
        throw DesignerError(5, QStringLiteral("The windows-1252 code page is not available."));
    // The file is written in two pieces, each ending with a line break; the second starts with one.
    Windows1252Text out;
    out.markup(QLatin1StringView("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<root>\r\n"
                                 "<Company>Corvantis Data Collect</Company>"));
    appendLine(out, QLatin1StringView("FormName"), header.formName);
    appendLine(out, QLatin1StringView("FormVersion"), header.formVersion);
    appendLine(out, QLatin1StringView("Description"), header.description);
    appendLine(out, QLatin1StringView("FormPath"), header.formPath);
    appendLine(out, QLatin1StringView("MaxId"), QString::number(maxId));
    out.markup(QLatin1StringView("\r\n<rcMain>"));
    appendQuestions(out, rows);
    out.markup(QLatin1StringView("\r\n</rcMain>\r\n"));

    out.markup(QLatin1StringView("\r\n<rcChilds>"));
    appendItems(out, rows);
    out.markup(QLatin1StringView("\r\n</rcChilds>\r\n<TitleList>"));
    appendTitles(out, titles);
    out.markup(QLatin1StringView("\r\n</TitleList>\r\n</root>\r\n"));
    return out.take();
}

// Writes the bytes, following a link to the file it names: the link stays, and that file is replaced
// by a new one (nothing is written through the link).
bool writeProjectFile(
    const QString& path, const QByteArray& bytes, QString* errorDescription, const QString& backupFolder)
{
    const QFileInfo named(path);
    const QString target = named.isSymLink() && !named.canonicalFilePath().isEmpty() ? named.canonicalFilePath() : path;
    return writeFileAtomically(target, bytes, errorDescription, backupFolder);
}

} // namespace

QByteArray projectFileBytes(const Project& project)
{
    return fileBytes(project.header(), StoreRows(project.store()), project.MaxId, project.TitleList);
}

QByteArray projectFileBytes(const ProjectHeader& header, clsDataSource& store, const DesignerState& state)
{
    QByteArray bytes = fileBytes(header, StoreRows(store), state.MaxId, state.TitleList);
    RecordTable& items = store.ChildRecordset();
    if (items.recordCount() > 0)
        items.setCursorRow(items.recordCount());
    return bytes;
}

QByteArray projectFileBytes(const ProjectHeader& header, const clsDataSource::Snapshot& snapshot)
{
    return fileBytes(header, SnapshotRows(snapshot), snapshot.MaxId, snapshot.TitleList);
}

bool saveProject(Project& project, const QString& path, QString* errorDescription, const QString& backupFolder)
{
    QByteArray bytes;
    try {
        bytes = projectFileBytes(project);
    } catch (const DesignerError& error) {
        if (errorDescription)
            *errorDescription = error.description();
        return false;
    }
    if (!writeProjectFile(path, bytes, errorDescription, backupFolder))
        return false;
    project.setPath(path);
    project.markClean();
    return true;
}

bool saveProject(const QString& path, const ProjectHeader& header, clsDataSource& store, DesignerState& state,
    QString* errorDescription, const QString& backupFolder)
{
    QByteArray bytes;
    try {
        bytes = projectFileBytes(header, store, state);
    } catch (const DesignerError& error) {
        if (errorDescription)
            *errorDescription = error.description();
        return false;
    }
    if (!writeProjectFile(path, bytes, errorDescription, backupFolder))
        return false;
    state.projectDirty = false;
    state.projectPath = path;
    return true;
}

} // namespace tessaly
