#include "ProjectFile.h"

#include "AtomicFile.h"
#include "DesignerError.h"
#include "DesignerState.h"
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
        for (const QChar c : run)
            *target++ = static_cast<char>(windows1252Byte(c.unicode()));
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
        while (end < last && value[end] != u'>' && !isDropped(value[end].unicode())
               && fitsInCdata(value[end].unicode()))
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

void appendField(Windows1252Text& out, QLatin1StringView tag, const RecordTable& table, int field)
{
    appendLine(out, tag, table.value(field).toString());
}

void appendQuestions(Windows1252Text& out, clsDataSource& store)
{
    RecordTable& questions = store.Recordset();
    if (questions.recordCount() < 1)
        return;
    // A cursor without a current record cannot give a bookmark; its row is put back instead.
    const bool hasCurrent = !questions.isEOF() && !questions.isBOF();
    const RecordBookmark remembered = hasCurrent ? questions.bookmark() : 0;
    const int rememberedRow = questions.cursorRow();
    questions.moveFirst();
    while (!questions.isEOF()) {
        out.markup(QLatin1StringView("\r\n<record>"));
        appendField(out, QLatin1StringView("Order"), questions, clsDataSource::Order);
        appendField(out, QLatin1StringView("Type"), questions, clsDataSource::Type);
        appendField(out, QLatin1StringView("Title"), questions, clsDataSource::Title);
        appendField(out, QLatin1StringView("ColumnName"), questions, clsDataSource::ColumnName);
        appendField(out, QLatin1StringView("Question"), questions, clsDataSource::Question);
        appendField(out, QLatin1StringView("Id"), questions, clsDataSource::Id);
        out.markup(QLatin1StringView("\r\n</record>"));
        questions.moveNext();
    }
    if (hasCurrent)
        questions.setBookmark(remembered);
    else
        questions.setCursorRow(rememberedRow);
}

void appendItems(Windows1252Text& out, clsDataSource& store)
{
    RecordTable& items = store.ChildRecordset();
    if (items.recordCount() < 1)
        return;
    items.moveFirst();
    while (!items.isEOF()) {
        out.markup(QLatin1StringView("\r\n<record>"));
        appendField(out, QLatin1StringView("Id"), items, clsDataSource::ItemOwnerId);
        appendField(out, QLatin1StringView("Item"), items, clsDataSource::ItemText);
        out.markup(QLatin1StringView("\r\n</record>"));
        items.moveNext();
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

QByteArray projectFileBytes(const ProjectHeader& header, clsDataSource& store, const DesignerState& state)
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
    appendLine(out, QLatin1StringView("MaxId"), QString::number(state.MaxId));
    out.markup(QLatin1StringView("\r\n<rcMain>"));
    appendQuestions(out, store);
    out.markup(QLatin1StringView("\r\n</rcMain>\r\n"));

    out.markup(QLatin1StringView("\r\n<rcChilds>"));
    appendItems(out, store);
    out.markup(QLatin1StringView("\r\n</rcChilds>\r\n<TitleList>"));
    appendTitles(out, state.TitleList);
    out.markup(QLatin1StringView("\r\n</TitleList>\r\n</root>\r\n"));
    return out.take();
}

QByteArray projectFileBytes(const ProjectHeader& header, const clsDataSource::Snapshot& snapshot)
{
    DesignerState state;
    clsDataSource copy(state);
    copy.GetDataMember(QString());
    copy.restore(snapshot, 0);
    return projectFileBytes(header, copy, state);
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
    // A project opened through a link is saved where the link leads, as before: the link stays, and the
    // file it names is replaced by a new one (nothing is written through the link).
    const QFileInfo named(path);
    const QString target = named.isSymLink() && !named.canonicalFilePath().isEmpty() ? named.canonicalFilePath() : path;
    if (!writeFileAtomically(target, bytes, errorDescription, backupFolder))
        return false;
    state.projectDirty = false;
    state.projectPath = path;
    return true;
}

} // namespace tessaly
