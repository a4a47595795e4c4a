#include "QuestionRules.h"

#include "Limits.h"
#include "basShared.h"

#include <QSet>

namespace tessaly {

namespace {

bool hasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

QString brokenItemRule(const QString& type, const QStringList& items)
{
    if (items.isEmpty())
        return QStringLiteral("it has no items");
    if (type == QLatin1String("Pulldown List") && items.size() > maxListItems)
        return QStringLiteral("it has more than %1 items").arg(maxListItems);
    if (type == QLatin1String("Checkboxes") && items.size() > maxCheckBoxes)
        return QStringLiteral("it has more than %1 items").arg(maxCheckBoxes);
    QSet<QString> seen;
    for (const QString& item : items) {
        if (item.isEmpty())
            return QStringLiteral("one of its items is blank");
        if (item.size() > maxItemLength)
            return QStringLiteral("one of its items is longer than %1 characters").arg(maxItemLength);
        if (item.contains(u'"'))
            return QStringLiteral("one of its items holds a double quote");
        if (hasLineBreak(item))
            return QStringLiteral("one of its items holds a line break");
        if (seen.contains(item))
            return QStringLiteral("one of its items is there twice");
        seen.insert(item);
    }
    return {};
}

} // namespace

QString brokenQuestionRule(const QuestionFields& question)
{
    if (!questionTypeNames().contains(question.type))
        return QStringLiteral("its type \"%1\" is not one of the answer types").arg(question.type);
    if (question.title.size() > maxTitleLength)
        return QStringLiteral("its title is longer than %1 characters").arg(maxTitleLength);
    if (question.title.contains(u'"'))
        return QStringLiteral("its title holds a double quote");
    if (question.question.isEmpty())
        return QStringLiteral("it has no question text");
    if (hasLineBreak(question.question))
        return QStringLiteral("its question holds a line break");
    if (question.question.size() > maxQuestionLength)
        return QStringLiteral("its question is longer than %1 characters").arg(maxQuestionLength);
    if (question.columnName.isEmpty())
        return QStringLiteral("it has no column name");
    if (question.columnName.size() > maxColumnNameLength)
        return QStringLiteral("its column name is longer than %1 characters").arg(maxColumnNameLength);
    if (question.columnName.contains(u'"'))
        return QStringLiteral("its column name holds a double quote");
    if (typeHasItems(question.type))
        return brokenItemRule(question.type, question.items);
    return {};
}

} // namespace tessaly
