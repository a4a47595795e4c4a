#include "QuestionListExport.h"

#include "AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace tessaly {

namespace {

// Each item on a line of its own inside the cell: a spreadsheet shows them one under the other, and
// no item can hold a line break, so the cell splits back into exactly its items.
const QChar itemSeparator = u'\n';

// A spreadsheet runs a cell that starts like a formula, so a question text could run a command on the
// computer that opens the list. A leading apostrophe makes such a cell plain text, and spreadsheets hide it.
QString neutralised(const QString& text)
{
    static const QStringView formulaStarts = u"=+-@\t\r";
    if (!text.isEmpty() && formulaStarts.contains(text.front()))
        return QLatin1Char('\'') + text;
    return text;
}

QString csvField(const QString& cell)
{
    const QString text = neutralised(cell);
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void appendCsvRecord(QString& out, const QStringList& fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += QLatin1Char(',');
        out += csvField(fields.at(i));
    }
    out += QLatin1String("\r\n");
}

// XML 1.0 holds neither these control characters nor the two non-characters, escaped or not. Every
// line break becomes a line feed, which is what any reader of the page makes of CR LF and of CR.
QString pageText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        if (u == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            kept += u'\n';
            continue;
        }
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            continue;
        kept += text.at(i);
    }
    return kept;
}

// Printing keeps the lines of a text as they were typed.
const char* const pageStyle
    = "body{font-family:sans-serif;margin:2em;color:#000}"
      "h1{font-size:1.6em;margin-bottom:.3em}"
      "dl.project,dl.details{display:grid;grid-template-columns:max-content auto;gap:.2em 1em;margin:.5em 0}"
      "dt{font-weight:bold}dd{margin:0}"
      ".question{border-top:1px solid #888;padding:.6em 0;break-inside:avoid;page-break-inside:avoid}"
      "h2{font-size:1.15em;margin:.2em 0}"
      ".text,.description,dd,li{white-space:pre-wrap}";

class Page {
public:
    explicit Page(QByteArray* bytes) : m_xml(bytes) {}

    QXmlStreamWriter& xml() { return m_xml; }

    void start(const char* element, const char* className = nullptr)
    {
        m_xml.writeStartElement(QLatin1String(element));
        if (className)
            m_xml.writeAttribute(QStringLiteral("class"), QLatin1String(className));
    }

    // An empty element still gets its end tag: HTML would read <p/> as an unclosed <p>.
    void text(const char* element, const char* className, const QString& content)
    {
        start(element, className);
        m_xml.writeCharacters(pageText(content));
        m_xml.writeEndElement();
    }

    void end() { m_xml.writeEndElement(); }

    void term(const char* label, const char* className, const QString& content)
    {
        text("dt", nullptr, QLatin1String(label));
        text("dd", className, content);
    }

private:
    QXmlStreamWriter m_xml;
};

void writeQuestion(Page& page, const Question& question)
{
    page.start("section", "question");
    page.start("h2");
    page.xml().writeCharacters(QString()); // keeps the heading's line free of indentation
    page.text("span", "order", QString::number(question.order));
    page.xml().writeCharacters(QStringLiteral(". "));
    page.text("span", "title", question.title);
    page.end();
    page.text("p", "text", question.question);
    page.start("dl", "details");
    page.term("Type", "type", question.type);
    page.term("Column name", "column-name", question.columnName);
    page.end();
    if (!question.items.isEmpty()) {
        page.start("ol", "items");
        for (const QString& item : question.items)
            page.text("li", "item", item);
        page.end();
    }
    page.end();
}

} // namespace

QByteArray questionListCsv(const QList<Question>& questions)
{
    QString text;
    appendCsvRecord(text,
        {QStringLiteral("Order"), QStringLiteral("Title"), QStringLiteral("Question"), QStringLiteral("Type"),
            QStringLiteral("ColumnName"), QStringLiteral("Items")});
    for (const Question& question : questions) {
        appendCsvRecord(text,
            {QString::number(question.order), question.title, question.question, question.type, question.columnName,
                question.items.join(itemSeparator)});
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

QByteArray questionListHtml(const ProjectHeader& header, const QList<Question>& questions)
{
    QByteArray bytes;
    Page page(&bytes);
    QXmlStreamWriter& xml = page.xml();
    xml.writeDTD(QStringLiteral("<!DOCTYPE html>")); // first in the file: formatting would put a line break before it
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartElement(QStringLiteral("html"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/1999/xhtml"));
    xml.writeAttribute(QStringLiteral("lang"), QStringLiteral("en"));

    page.start("head");
    xml.writeEmptyElement(QStringLiteral("meta"));
    xml.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
    page.text("title", nullptr, QStringLiteral("Question list: ") + header.formName);
    page.text("style", nullptr, QLatin1String(pageStyle));
    page.end();

    page.start("body");
    page.text("h1", "form-name", header.formName);
    page.start("dl", "project");
    page.term("Version", "version", header.formVersion);
    page.term("Description", "description", header.description);
    page.term("Data folder", "data-folder", header.formPath);
    page.end();
    for (const Question& question : questions)
        writeQuestion(page, question);
    page.end(); // body
    xml.writeEndDocument();
    return bytes;
}

QuestionListFormat questionListFormatFor(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("html"), Qt::CaseInsensitive) == 0
        || suffix.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0)
        return QuestionListFormat::Html;
    return QuestionListFormat::Csv;
}

namespace {

QString refusal(const QString& subject, const QString& target, const QString& reason)
{
    return QStringLiteral("%1 cannot be written to %2: %3.")
        .arg(subject, QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()), reason);
}

} // namespace

QString exportTargetRefusal(const QString& target, const QString& projectPath, const QString& subject)
{
#ifdef Q_OS_UNIX
    // Asked of the file itself, through links: a link to the project is the project.
    struct stat targetStatus {};
    if (::stat(QFile::encodeName(target).constData(), &targetStatus) != 0) {
        struct stat nameStatus {};
        if (::lstat(QFile::encodeName(target).constData(), &nameStatus) == 0 && S_ISLNK(nameStatus.st_mode))
            return refusal(subject, target, QStringLiteral("it is a link that leads nowhere"));
        return {}; // nothing there yet (or nothing that can be asked): the write will tell
    }
    struct stat projectStatus {};
    if (!projectPath.isEmpty() && ::stat(QFile::encodeName(projectPath).constData(), &projectStatus) == 0
        && projectStatus.st_dev == targetStatus.st_dev && projectStatus.st_ino == targetStatus.st_ino)
        return refusal(subject, target, QStringLiteral("it is the project being exported"));
    // A link is not replaced either, nor written through: the list would land where the link leads.
    struct stat nameStatus {};
    if (::lstat(QFile::encodeName(target).constData(), &nameStatus) == 0 && S_ISLNK(nameStatus.st_mode))
        return refusal(subject, target, QStringLiteral("it is a link, not a regular file"));
    if (S_ISDIR(targetStatus.st_mode))
        return refusal(subject, target, QStringLiteral("it is a folder"));
    if (S_ISFIFO(targetStatus.st_mode))
        return refusal(subject, target, QStringLiteral("it is a named pipe, not a regular file"));
    if (S_ISCHR(targetStatus.st_mode) || S_ISBLK(targetStatus.st_mode))
        return refusal(subject, target, QStringLiteral("it is a device, not a regular file"));
    if (!S_ISREG(targetStatus.st_mode))
        return refusal(subject, target, QStringLiteral("it is not a regular file"));
#else
    const QFileInfo info(target);
    if (!info.exists())
        return {};
    if (!projectPath.isEmpty() && info.canonicalFilePath() == QFileInfo(projectPath).canonicalFilePath())
        return refusal(subject, target, QStringLiteral("it is the project being exported"));
    if (info.isDir())
        return refusal(subject, target, QStringLiteral("it is a folder"));
    if (!info.isFile())
        return refusal(subject, target, QStringLiteral("it is not a regular file"));
#endif
    return {};
}

bool exportQuestionList(const QString& path, QuestionListFormat format, const ProjectHeader& header,
    const clsDataSource& store, QString* errorDescription, const QString& backupFolder, const QString& projectPath)
{
    const QList<Question> questions = questionEntries(store);
    const QByteArray bytes
        = format == QuestionListFormat::Html ? questionListHtml(header, questions) : questionListCsv(questions);
    FileWriteOptions options;
    options.backupFolder = backupFolder;
    options.protectedFile = projectPath;
    return writeFileAtomically(path, bytes, errorDescription, options);
}

} // namespace tessaly
