/*
 * Writes the palmrc resource script of a project: the data resources (question count, type codes,
 * description, column names, data folder, identifier), one form and navigation table per question,
 * and then the icon name and version. formHeader and formBody build each form, and
 * questionFormScript reuses them, so a preview compiles the same text the file gets. writeScript
 * walks the store's shared Recordset several times, each time from moveFirst, and reads list items
 * through the ChildRecordset filter. ScriptFile encodes each piece and turns any I/O failure into
 * a DesignerError.
 */
#include "ScriptWriter.h"

#include "FileErrors.h"
#include "Guid.h"
#include "HandheldScreen.h"
#include "QuestionFormLayout.h"
#include "ScriptText.h"
#include "TypeTemplates.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QFile>

#include <cerrno>

namespace tessaly {

namespace {

QString scriptString(const QString& text)
{
    return QLatin1Char('"') + escapeScriptText(text) + QLatin1Char('"');
}

// The script file, written piece by piece so that a failure leaves the pieces before it in place.
class ScriptFile {
public:
    explicit ScriptFile(const QString& path) : m_file(path)
    {
        // errno is cleared first so that the value read after a failed open belongs to that open;
        // Qt's errorString supplies the description.
        errno = 0;
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            const int systemError = errno;
            throw fileError(std::error_code(systemError, std::generic_category()), m_file.errorString());
        }
    }

    void write(const QString& piece)
    {
        const QByteArray bytes = encodeScriptText(piece);
        errno = 0;
        // A short write or a failed flush both fail; flushing every piece keeps the earlier pieces
        // on disk when a later one fails.
        if (m_file.write(bytes) != bytes.size() || !m_file.flush())
            fail();
    }

    void close()
    {
        // close returns nothing, so the device's error state is checked after it.
        m_file.close();
        if (m_file.error() != QFileDevice::NoError)
            fail();
    }

private:
    // errno becomes a generic-category error_code so fileError can tell refused access apart; an
    // errno of 0 gives FileAccessError.
    [[noreturn]] void fail()
    {
        const int systemError = errno;
        throw fileError(std::error_code(systemError, std::generic_category()), m_file.errorString());
    }

    QFile m_file;
};

// Filters the child recordset on the question's Id, gathers each Item text and clears the filter
// again before returning. An empty result throws InvalidArgumentError after the filter has been
// cleared.
QStringList itemsOf(clsDataSource& store, qint32 questionId)
{
    RecordTable& items = store.ChildRecordset();
    items.setFilter(QStringLiteral("Id"), questionId);
    QStringList texts;
    if (items.recordCount() >= 1) {
        items.moveFirst();
        while (!items.isEOF()) {
            texts.append(items.value(QStringLiteral("Item")).toString());
            items.moveNext();
        }
    }
    items.clearFilter();
    if (texts.isEmpty())
        throw DesignerError(InvalidArgumentError, QStringLiteral("Invalid procedure call or argument"));
    return texts;
}

QString scriptNumber(int n)
{
    return QString::number(n);
}

// The form fills the 160 by 160 screen, and the question label sits at (10 34) in the bold font
// under the ID the viewer looks for.
QString formHeader(int formNumber, const QString& title, const QString& question)
{
    using namespace questionForm;
    const QString screen = scriptNumber(handheldScreenSize);
    return QLatin1String("FORM ID ") + scriptNumber(formNumber) + QLatin1String(" at (0 0 ") + screen + QLatin1Char(' ')
        + screen + QLatin1Char(')') + crlf + QLatin1String("noframe") + crlf + QLatin1String("nosavebehind") + crlf
        + QLatin1String("begin") + crlf + QLatin1String("title ") + scriptString(title) + crlf + QLatin1String("label ")
        + scriptString(question) + QLatin1String(" id ") + scriptNumber(questionLabelId)
        + QLatin1String(" AT (10 34) FONT ") + scriptNumber(palmFont::bold) + crlf;
}

// Controls shared by every question, then its navigation table. Next is placed from Prev: Prev's
// right edge 2 + 35 = 37, plus 85, puts Next at x 122 with the same top and size. Clear then
// copies Next's width and height.
QString formFooter(int formNumber, const QString& type)
{
    using namespace questionForm;
    const QString symbolFont = scriptNumber(palmFont::symbol);
    return QLatin1String("BUTTON \"\\v\" ID ") + scriptNumber(noteButtonId) + QLatin1String(" AT (150 33 8 13) FONT ")
        + symbolFont + QLatin1String(" NOFRAME") + crlf + QLatin1String("FIELD id ") + scriptNumber(positionFieldId)
        + QLatin1String(" at (10 21 80 13) MAXCHARS 15 NONEDITABLE") + crlf + QLatin1String("BUTTON \"Prev\" id ")
        + scriptNumber(prevButtonId) + QLatin1String(" at (2 144 35 15)") + crlf + QLatin1String("BUTTON \"Next\" id ")
        + scriptNumber(nextButtonId) + QLatin1String(" at (PREVRIGHT+85 PREVTOP PREVWIDTH PREVHEIGHT)") + crlf
        + QLatin1String("BUTTON \"Clear\" id ") + scriptNumber(clearButtonId)
        + QLatin1String(" at (64 144 PREVWIDTH PREVHEIGHT)") + crlf + QLatin1String("BUTTON \"\\t\" id ")
        + scriptNumber(infoButtonId) + QLatin1String(" at (148 2 8 11) FONT ") + symbolFont + QLatin1String(" NOFRAME")
        + crlf + QLatin1String("end") + crlf + QLatin1String("NAVIGATION ID ") + scriptNumber(formNumber) + crlf
        + buildNavigation(type) + crlf;
}

QString formBody(int formNumber, const QString& type, const QStringList& items)
{
    return buildTypeControls(type, items) + formFooter(formNumber, type);
}

// One code per question in store order, each followed by a space.
QString codeLine(RecordTable& questions, QString (*code)(const QString&))
{
    QString line;
    // The rewind makes each call cover every question, wherever the previous walk left the shared
    // Recordset.
    questions.moveFirst();
    while (!questions.isEOF()) {
        line += code(questions.value(QStringLiteral("Type")).toString()) + QLatin1Char(' ');
        questions.moveNext();
    }
    return line + crlf;
}

} // namespace

// Example: 26 questions give 26 / 16 = 1 and 26 % 16 = 10, so the line is "0x00 0x1A".
QString fldsDataLine(int questionCount)
{
    return QLatin1String("0x00 0x") + QString::number(questionCount / 16, 16).toUpper()
        + QString::number(questionCount % 16, 16).toUpper();
}

QString sdirText(const QString& dataFolder)
{
    QString folder = dataFolder;
    if (!folder.endsWith(QLatin1Char('\\')))
        folder += QLatin1Char('\\');
    return folder.replace(QLatin1String("\\"), QLatin1String("\\\\"));
}

QString questionFormScript(
    int formNumber, const QString& title, const QString& question, const QString& type, const QStringList& items)
{
    return formHeader(formNumber, title, question) + formBody(formNumber, type, items);
}

void writeScript(const QString& scriptPath, const ProjectHeader& header, const QString& guid, clsDataSource& store)
{
    // The identifier goes into the file as bare digits, with no braces or dashes.
    const QString identifier = guidDigits(guid);
    ScriptFile script(scriptPath);
    script.write(QLatin1String("hex\"flds\" ID 1000") + crlf + fldsDataLine(store.RecordCount()) + crlf);

    // Every walk below moves the shared Recordset, so the current question is saved here and
    // restored at the end.
    const RecordBookmark remembered = store.Bookmark();
    RecordTable& questions = store.Recordset();
    script.write(QLatin1String("hex\"fldt\" ID 1001") + crlf);
    script.write(codeLine(questions, fieldTypeCode));
    script.write(QLatin1String("hex\"ques\" ID 1002") + crlf);
    script.write(codeLine(questions, questionTypeCode));
    script.write(QLatin1String("hex\"desc\" ID 1003") + crlf + scriptString(header.description) + QLatin1String(" 0x00")
        + crlf + crlf);

    // The string table opens with an empty string, then holds one column name per question in
    // store order.
    QString columns = QLatin1String("STRINGTABLE ID 1004 \"\"");
    questions.moveFirst();
    while (!questions.isEOF()) {
        columns += QLatin1Char(' ') + scriptString(questions.value(QStringLiteral("ColumnName")).toString());
        questions.moveNext();
    }
    script.write(columns + crlf + crlf + QLatin1String("HEX \"sdir\" id 1005") + crlf + QLatin1Char('"')
        + sdirText(header.formPath) + QLatin1String("\" 0x00") + crlf + crlf + QLatin1String("HEX \"guid\" id 1006")
        + crlf + QLatin1Char('"') + identifier + QLatin1String("\" 0x00") + crlf + crlf);

    // Forms are numbered from 1 in store order, the same count compileQuestionForm is given.
    int formNumber = 1;
    questions.moveFirst();
    while (!questions.isEOF()) {
        const QString type = questions.value(QStringLiteral("Type")).toString();
        // The form's first lines are in the file before its items are looked for.
        script.write(formHeader(formNumber, questions.value(QStringLiteral("Title")).toString(),
            questions.value(QStringLiteral("Question")).toString()));
        QStringList items;
        if (typeHasItems(type))
            items = itemsOf(store, questions.value(QStringLiteral("Id")).toInt());
        script.write(formBody(formNumber, type, items));
        ++formNumber;
        questions.moveNext();
    }

    script.write(QLatin1String("applicationiconname id 1000 ") + scriptString(header.formName) + crlf
        + QLatin1String("version id 1 ") + scriptString(header.formVersion) + crlf);
    // The bookmark is restored before close, so a close that fails still leaves the store on its
    // original question.
    store.setBookmark(remembered);
    script.close();
}

} // namespace tessaly
