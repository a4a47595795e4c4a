#include "PhoneFormPlan.h"

#include "PhoneMapping.h"
#include "PhoneNames.h"
#include "XFormWriter.h"

#include <QCryptographicHash>

namespace tessaly::phone {

namespace {

// Text as an XML document may hold it: line breaks as line feeds, no control characters, no
// non-characters. The same text goes into both files, so they agree.
QString phoneText(const QString& text)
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

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QList<PhoneChoice> choicesOf(const PhoneQuestion& question, int order, QStringList& report)
{
    QList<PhoneChoice> choices;
    choices.reserve(question.items.size());
    UniqueNames values;
    for (qsizetype index = 0; index < question.items.size(); ++index) {
        const QString label = phoneText(question.items.at(index));
        const QString value = values.take(label, QStringLiteral("item") + QString::number(index + 1));
        if (value != label)
            report << QStringLiteral("Question %1, choice %2 → %3").arg(order).arg(quoted(label), value);
        choices.append({value, label});
    }
    return choices;
}

} // namespace

PhoneFormPlan planPhoneForm(const PhoneForm& form)
{
    PhoneFormPlan plan;
    plan.title = phoneText(form.name);
    plan.formId = phoneName(form.name);
    if (plan.formId.isEmpty())
        plan.formId = QStringLiteral("tessaly_form");
    plan.version = phoneText(form.version);

    // The columns are named first, so that they win over the names this export makes up.
    UniqueNames names;
    names.reserve(QLatin1String(metaName));
    names.reserve(QLatin1String(instanceIdName));
    QStringList renamed;
    plan.questions.reserve(form.questions.size());
    for (qsizetype index = 0; index < form.questions.size(); ++index) {
        const PhoneQuestion& source = form.questions.at(index);
        PlannedQuestion question;
        question.type = source.type;
        question.name = names.take(source.columnName, QStringLiteral("q") + QString::number(index + 1));
        if (question.name != source.columnName)
            renamed << QStringLiteral("Column %1 → %2").arg(quoted(source.columnName), question.name);
        question.screenLabel = phoneText(source.title);
        question.label = phoneText(source.text.isEmpty() ? source.title : source.text);
        plan.questions.append(question);
    }
    if (!form.description.trimmed().isEmpty()) {
        plan.noteName = names.take(QStringLiteral("description"), QStringLiteral("description"));
        plan.noteText = phoneText(form.description);
    }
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
            question.choices = choicesOf(form.questions.at(index), int(index + 1), choiceLines);
        }
    }
    if (plan.usesYesNo)
        plan.yesNoChoices = {{QStringLiteral("yes"), QStringLiteral("Yes")}, {QStringLiteral("no"), QStringLiteral("No")}};

    plan.report = renamed + choiceLines;
    for (int type = 0; type < answerTypeCount; ++type) {
        const PhoneMapping& mapping = phoneMapping(AnswerType(type));
        if (*mapping.recordedNote == '\0')
            continue;
        for (const PlannedQuestion& question : std::as_const(plan.questions)) {
            if (question.type == AnswerType(type)) {
                plan.report << QStringLiteral("%1 answers are recorded as %2.")
                                   .arg(QLatin1String(mapping.typeName), QLatin1String(mapping.recordedNote));
                break;
            }
        }
    }
    return plan;
}

PhoneFormPlan withContentVersion(PhoneFormPlan plan)
{
    const QString projectVersion = plan.version;
    plan.version.clear();
    const QByteArray digest =
        QCryptographicHash::hash(xformBytes(plan), QCryptographicHash::Sha256).toHex().left(8);
    plan.version = projectVersion.isEmpty() ? QString::fromLatin1(digest)
                                            : projectVersion + QLatin1Char('-') + QString::fromLatin1(digest);
    return plan;
}

} // namespace tessaly::phone
