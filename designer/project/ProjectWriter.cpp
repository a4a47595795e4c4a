#include "ProjectFile.h"

#include "DesignerError.h"
#include "DesignerState.h"
#include "clsDataSource.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <bitset>

namespace tessaly {

namespace {

const QString crlf = QStringLiteral("\r\n");
constexpr char32_t carriageReturn = 0x0D;

// The characters windows-1252 holds, taken from the codec itself. Its five unassigned bytes decode to
// C1 control characters, which are not counted: other readers of the file may refuse them.
const std::bitset<0x10000>& windows1252Characters()
{
    static const std::bitset<0x10000> characters = [] {
        std::bitset<0x10000> set;
        QByteArray bytes(256, '\0');
        for (int b = 0; b < 256; ++b)
            bytes[b] = static_cast<char>(b);
        QStringDecoder decoder("windows-1252");
        const QString decoded = decoder.decode(bytes);
        for (const QChar c : decoded) {
            if (c.unicode() < 0x80 || c.unicode() > 0x9F)
                set.set(c.unicode());
        }
        return set;
    }();
    return characters;
}

bool xmlCanCarry(char32_t c)
{
    return c == 0x09 || c == 0x0A || c == 0x0D || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
        || (c >= 0x10000 && c <= 0x10FFFF);
}

bool fitsInCdata(char32_t c)
{
    return c != carriageReturn && c < 0x10000 && windows1252Characters().test(c);
}

QString fieldText(const RecordTable& table, int field)
{
    return table.value(field).toString();
}

QString line(const QString& tag, const QString& value)
{
    return QLatin1Char('<') + tag + QLatin1Char('>') + wrapCdata(value) + QLatin1String("</") + tag
        + QLatin1Char('>');
}

void appendQuestions(QString& out, clsDataSource& store)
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
        out += crlf + QLatin1String("<record>");
        out += crlf + line(QStringLiteral("Order"), fieldText(questions, clsDataSource::Order));
        out += crlf + line(QStringLiteral("Type"), fieldText(questions, clsDataSource::Type));
        out += crlf + line(QStringLiteral("Title"), fieldText(questions, clsDataSource::Title));
        out += crlf + line(QStringLiteral("ColumnName"), fieldText(questions, clsDataSource::ColumnName));
        out += crlf + line(QStringLiteral("Question"), fieldText(questions, clsDataSource::Question));
        out += crlf + line(QStringLiteral("Id"), fieldText(questions, clsDataSource::Id));
        out += crlf + QLatin1String("</record>");
        questions.moveNext();
    }
    if (hasCurrent)
        questions.setBookmark(remembered);
    else
        questions.setCursorRow(rememberedRow);
}

void appendItems(QString& out, clsDataSource& store)
{
    RecordTable& items = store.ChildRecordset();
    if (items.recordCount() < 1)
        return;
    items.moveFirst();
    while (!items.isEOF()) {
        out += crlf + QLatin1String("<record>");
        out += crlf + line(QStringLiteral("Id"), fieldText(items, clsDataSource::ItemOwnerId));
        out += crlf + line(QStringLiteral("Item"), fieldText(items, clsDataSource::ItemText));
        out += crlf + QLatin1String("</record>");
        items.moveNext();
    }
}

void appendTitles(QString& out, const QStringList& titles)
{
    if (titles.value(0).isEmpty())
        return;
    for (const QString& title : titles)
        out += crlf + QLatin1String("<Item>") + wrapCdata(title) + crlf + QLatin1String("</Item>");
}

// Unbuffered, so that a short write shows here with its reason: Qt's commit() does not notice a
// buffered write that the disk cut short, and would put the truncated file in place of the old one.
bool writeWhole(QSaveFile& file, const QByteArray& bytes)
{
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    qint64 written = 0;
    while (written < bytes.size()) {
        const qint64 count = file.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0)
            return false;
        written += count;
    }
    return true;
}

} // namespace

QString wrapCdata(const QString& value)
{
    QList<char32_t> characters;
    for (const char32_t c : value.toUcs4()) {
        if (xmlCanCarry(c))
            characters.append(c);
    }
    qsizetype first = 0;
    qsizetype last = characters.size();
    while (first < last && characters[first] == U' ')
        ++first;
    while (last > first && characters[last - 1] == U' ')
        --last;
    if (first == last)
        return QString();

    QString out;
    out.reserve((last - first) + 12);
    bool inSection = false;
    int closingBrackets = 0; // "]" just written inside the open section
    for (qsizetype i = first; i < last; ++i) {
        const char32_t c = characters[i];
        if (!fitsInCdata(c)) {
            if (inSection)
                out += QLatin1String("]]>");
            inSection = false;
            out += QLatin1String("&#") + QString::number(static_cast<uint>(c)) + QLatin1Char(';');
            continue;
        }
        if (!inSection) {
            out += QLatin1String("<![CDATA[");
            inSection = true;
            closingBrackets = 0;
        }
        if (c == U'>' && closingBrackets >= 2)
            out += QLatin1String("]]><![CDATA["); // "]]>" cannot stand inside one section
        closingBrackets = c == U']' ? closingBrackets + 1 : 0;
        out += QChar(static_cast<char16_t>(c));
    }
    // Ending on a section keeps a reference apart from a line break written after the value, which a
    // reader would otherwise take as part of the same text.
    out += inSection ? QLatin1String("]]>") : QLatin1String("<![CDATA[]]>");
    return out;
}

QByteArray projectFileBytes(const ProjectHeader& header, clsDataSource& store, const DesignerState& state)
{
    QString first = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>") + crlf
        + QLatin1String("<root>") + crlf + QLatin1String("<Company>Corvantis Data Collect</Company>") + crlf
        + line(QStringLiteral("FormName"), header.formName) + crlf
        + line(QStringLiteral("FormVersion"), header.formVersion) + crlf
        + line(QStringLiteral("Description"), header.description) + crlf
        + line(QStringLiteral("FormPath"), header.formPath) + crlf
        + line(QStringLiteral("MaxId"), QString::number(state.MaxId)) + crlf + QLatin1String("<rcMain>");
    appendQuestions(first, store);
    first += crlf + QLatin1String("</rcMain>");

    QString second = crlf + QLatin1String("<rcChilds>");
    appendItems(second, store);
    second += crlf + QLatin1String("</rcChilds>") + crlf + QLatin1String("<TitleList>");
    appendTitles(second, state.TitleList);
    second += crlf + QLatin1String("</TitleList>") + crlf + QLatin1String("</root>");

    QStringEncoder encoder("windows-1252");
    if (!encoder.isValid()) // a Qt built without ICU
        throw DesignerError(5, QStringLiteral("The windows-1252 code page is not available."));
    return encoder.encode(first + crlf + second + crlf);
}

bool saveProject(const QString& path, const ProjectHeader& header, clsDataSource& store, DesignerState& state,
                 QString* errorDescription)
{
    QByteArray bytes;
    try {
        bytes = projectFileBytes(header, store, state);
    } catch (const DesignerError& error) {
        if (errorDescription)
            *errorDescription = error.description();
        return false;
    }
    QSaveFile file(path);
    if (!writeWhole(file, bytes) || !file.commit()) {
        if (errorDescription)
            *errorDescription = file.errorString();
        return false; // the unfinished temporary file goes with `file`
    }
    state.projectDirty = false;
    state.projectPath = path;
    return true;
}

} // namespace tessaly
