/*
 * Decides, once, every name, text, choice and report line that both phone writers put into their
 * files. planPhoneForm cleans texts with phoneText and hands out names from UniqueNames scopes in
 * a fixed order: the reserved metadata names first, then columns, the note, screens and lists.
 * Names taken earlier win clashes. It then builds each select's choices and the report.
 * withContentVersion hashes everything the writers emit through ContentHash and attaches the first
 * eight hex digits to the project's version.
 */
#include "PhoneFormPlan.h"

#include "PhoneMapping.h"
#include "PhoneNames.h"

#include <QCryptographicHash>

#include <algorithm>

namespace tessaly::phone {

namespace {

// Text as an XML document may hold it: line breaks as line feeds, no control characters, no
// non-characters. The same text goes into both files, so they agree.
bool plainText(const QString& text)
{
    // This quick scan lets the usual clean text be returned as it is, with no copy.
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF;
    });
}

QString phoneText(const QString& text)
{
    if (plainText(text))
        return text;
    QString kept;
    kept.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // A CR before an LF is dropped and a lone CR becomes an LF, so "a\r\nb\rc" comes out as
        // "a\nb\nc".
        if (u == u'\r') {
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                continue;
            kept += u'\n';
            continue;
        }
        // Drops the same characters that plainText rejects: controls below 0x20 other than tab and
        // LF, and U+FFFE and U+FFFF.
        if ((u < 0x20 && u != u'\t' && u != u'\n') || u == 0xFFFE || u == 0xFFFF)
            continue;
        kept += text.at(i);
    }
    return kept;
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QList<PhoneChoice> choicesOf(const PhoneQuestion& question, int order, QStringList& report)
{
    QList<PhoneChoice> choices;
    choices.reserve(question.items.size());
    // A fresh scope for each question, so choice values need only be unique within their own list.
    UniqueNames values(question.items.size());
    const QString where = QStringLiteral("Question ") + QString::number(order) + QStringLiteral(", choice \"");
    for (qsizetype index = 0; index < question.items.size(); ++index) {
        const QString label = phoneText(question.items.at(index));
        const QString value = values.take(label, "item", index + 1);
        // Only changed values are reported: "Yes" stays "Yes" and adds no line, while "Très bien"
        // becomes "Tres_bien" and adds one.
        if (value != label) {
            // Built in one buffer: a line for each renamed choice, and a large list renames many.
            QString line;
            line.reserve(where.size() + label.size() + value.size() + 4);
            line += where;
            line += label;
            line += QStringLiteral("\" → ");
            line += value;
            report << line;
        }
        choices.append({value, label});
    }
    return choices;
}

} // namespace

PhoneFormPlan planPhoneForm(const PhoneForm& form)
{
    PhoneFormPlan plan;
    plan.title = phoneText(form.name);
    // The form id comes from the raw form name, so a name with no usable characters falls back to
    // the fixed id.
    plan.formId = phoneName(form.name);
    if (plan.formId.isEmpty())
        plan.formId = QStringLiteral("tessaly_form");
    plan.version = phoneText(form.version);

    // The columns are named first, so that they win over the names this export makes up.
    UniqueNames names;
    // Reserving these means no column can take them; a column named "meta" becomes "meta_2".
    names.reserve(QLatin1String(metaName));
    names.reserve(QLatin1String(instanceIdName));
    QStringList renamed;
    plan.questions.reserve(form.questions.size());
    for (qsizetype index = 0; index < form.questions.size(); ++index) {
        const PhoneQuestion& source = form.questions.at(index);
        PlannedQuestion question;
        question.type = source.type;
        // A column that gives no name falls back to "q" plus its 1-based position, for example
        // "q3" for the third question.
        question.name = names.take(source.columnName, QStringLiteral("q") + QString::number(index + 1));
        // The comparison is with the raw column name, so a column that only had a space replaced
        // is reported too.
        if (question.name != source.columnName)
            renamed << QStringLiteral("Column %1 → %2").arg(quoted(source.columnName), question.name);
        question.screenLabel = phoneText(source.title);
        question.label = phoneText(source.text.isEmpty() ? source.title : source.text);
        plan.questions.append(question);
    }
    // A description of only whitespace gets no note.
    if (!form.description.trimmed().isEmpty()) {
        // The note is named after the columns, so a column called "description" keeps its name and
        // the note becomes "description_2".
        plan.noteName = names.take(QStringLiteral("description"), QStringLiteral("description"));
        plan.noteText = phoneText(form.description);
    }
    // Screen names share the scope and come after every column and the note, so "age" gets
    // "age_screen" unless that is already taken.
    for (PlannedQuestion& question : plan.questions)
        question.screenName = names.take(question.name + QStringLiteral("_screen"), QString());

    // A list takes its question's name; the Yes/No list's name is kept for it.
    UniqueNames lists;
    lists.reserve(QLatin1String(yesNoListName));
    QStringList choiceLines;
    for (qsizetype index = 0; index < plan.questions.size(); ++index) {
        PlannedQuestion& question = plan.questions[index];
        const PhoneMapping& mapping = phoneMapping(question.type);
        if (mapping.choices == ChoiceSource::YesNo) {
            question.listName = QLatin1String(yesNoListName);
            plan.usesYesNo = true;
        } else if (mapping.choices == ChoiceSource::Items) {
            question.listName = lists.take(question.name, QString());
            // plan.questions was built one-to-one with form.questions, so the same index finds the
            // source items.
            question.choices = choicesOf(form.questions.at(index), int(index + 1), choiceLines);
        }
    }
    // The shared Yes/No list is filled only when at least one question uses it.
    if (plan.usesYesNo)
        plan.yesNoChoices
            = {{QStringLiteral("yes"), QStringLiteral("Yes")}, {QStringLiteral("no"), QStringLiteral("No")}};

    // The report order is renamed columns, then renamed choices, then the recording notes.
    plan.report = renamed + choiceLines;
    // Adds at most one line per answer type, in type order: only for types that have a note and at
    // least one question.
    for (int type = 0; type < answerTypeCount; ++type) {
        const PhoneMapping& mapping = phoneMapping(AnswerType(type));
        // An empty note string means the type has nothing to report.
        if (*mapping.recordedNote == '\0')
            continue;
        for (const PlannedQuestion& question : std::as_const(plan.questions)) {
            if (question.type == AnswerType(type)) {
                plan.report << QStringLiteral("%1 answers are recorded as %2.")
                                   .arg(answerTypeName(AnswerType(type)), QLatin1String(mapping.recordedNote));
                break;
            }
        }
    }
    return plan;
}

namespace {

// Everything of the plan that either writer puts into a file, the version aside, each field in
// UTF-8 followed by a NUL, which no text holds (phoneText drops it), so that no two different forms
// give the same stream.
class ContentHash {
public:
    // Reserving the estimate up front means the stream is usually built without reallocating.
    explicit ContentHash(qsizetype expected) { m_content.reserve(expected); }
    void add(QStringView text)
    {
        // Plain ASCII, the usual case, is its own UTF-8: copied a character a byte, no conversion.
        const qsizetype start = m_content.size();
        // The buffer grows by the text's length plus the NUL. At the first non-ASCII character,
        // the partial copy is cut off and the whole text is appended as UTF-8.
        m_content.resize(start + text.size() + 1);
        char* out = m_content.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            if (u >= 0x80) {
                m_content.truncate(start);
                m_content += text.toUtf8();
                m_content += '\0';
                return;
            }
            out[i] = char(u);
        }
        out[text.size()] = '\0';
    }
    // Mapping facts are fixed UTF-8 strings and are appended as they are.
    void add(const char* text)
    {
        m_content += text;
        m_content += '\0';
    }
    // The SHA-256 of the whole stream, in lowercase hex.
    QByteArray hex() const { return QCryptographicHash::hash(m_content, QCryptographicHash::Sha256).toHex(); }

private:
    QByteArray m_content;
};

// Only sets the reservation: a low estimate costs reallocations, never correctness.
qsizetype expectedContent(const PhoneFormPlan& plan)
{
    qsizetype size = 1024 + plan.title.size() + plan.noteText.size();
    for (const PlannedQuestion& question : plan.questions) {
        // A question's name counts three times, because its screen and list names are built from
        // it.
        size += 256 + question.name.size() * 3 + question.label.size() + question.screenLabel.size();
        for (const PhoneChoice& choice : question.choices)
            size += 2 + choice.value.size() + choice.label.size();
    }
    return size;
}

QByteArray contentDigest(const PhoneFormPlan& plan)
{
    ContentHash hash(expectedContent(plan));
    hash.add(plan.title);
    hash.add(plan.formId);
    hash.add(plan.noteName);
    hash.add(plan.noteText);
    const auto addChoices = [&hash](const QList<PhoneChoice>& choices) {
        // Each list's count goes in before its entries, so one list's end cannot be read as the
        // next question's fields.
        hash.add(QString::number(choices.size()));
        for (const PhoneChoice& choice : choices) {
            hash.add(choice.value);
            hash.add(choice.label);
        }
    };
    for (const PlannedQuestion& question : plan.questions) {
        const PhoneMapping& mapping = phoneMapping(question.type);
        // The mapping facts are hashed for each question, so changing a type's mapping changes the
        // version even when no text changes.
        for (const char* fact : {mapping.xlsType, mapping.appearance, mapping.constraint, mapping.hint, mapping.control,
                 mapping.bindType, mapping.mediatype})
            hash.add(fact);
        for (const QString* text :
            {&question.name, &question.screenName, &question.screenLabel, &question.label, &question.listName})
            hash.add(*text);
        addChoices(question.choices);
    }
    addChoices(plan.yesNoChoices);
    return hash.hex();
}

} // namespace

PhoneFormPlan withContentVersion(PhoneFormPlan plan)
{
    const QString projectVersion = plan.version;
    // Eight hex characters, that is 32 bits of the digest.
    const QByteArray digest = contentDigest(plan).left(8);
    // For example, project version "2" with a digest starting "3fa9c01b" gives "2-3fa9c01b"; an
    // empty project version leaves the digest alone.
    plan.version = projectVersion.isEmpty() ? QString::fromLatin1(digest)
                                            : projectVersion + QLatin1Char('-') + QString::fromLatin1(digest);
    return plan;
}

} // namespace tessaly::phone
