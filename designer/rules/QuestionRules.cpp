/*
 * Holds the question editors' rules in two layers. titleFaults, questionTextFaults,
 * columnNameFaults and itemCountFaults report bare fault kinds. editorFaults turns those kinds
 * into the editor dialog's messages, and itemFaults words each item's problem. brokenQuestionRule
 * picks the first rule a stored question breaks, as a phrase starting with "it" or "its". Items
 * are checked one at a time against the earlier ones through a set of seen texts.
 */
#include "QuestionRules.h"

#include "AnswerType.h"
#include "Limits.h"

#include <QSet>

namespace tessaly {

namespace {

bool hasQuote(const QString& text)
{
    return text.contains(QLatin1Char('"'));
}

bool hasLineBreak(const QString& text)
{
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
}

// Returns at the first item that breaks a rule, testing blank, length, quote, line break, then
// duplicate. Items "a", "a", "" stop at the second "a" as a duplicate, before the blank is
// reached.
QString itemRuleBroken(const QStringList& items)
{
    QSet<QString> seen;
    for (const QString& item : items) {
        if (item.isEmpty())
            return QStringLiteral("one of its items is blank");
        if (item.size() > maxItemLength)
            return QStringLiteral("one of its items is longer than %1 characters").arg(maxItemLength);
        if (hasQuote(item))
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

// Messages come in a fixed order: title length, question text, column name, the shared quote
// message, then the taken column name. The item count is kept apart in itemCount. A quote in the
// title and one in the column name give a single message between them.
EditorFaults editorFaults(const Question& question, bool columnNameTaken, bool lineBreaksAllowed)
{
    EditorFaults faults;
    QStringList& fields = faults.fields;
    const QList<QuestionFault> ofTitle = titleFaults(question.title);
    if (ofTitle.contains(QuestionFault::TooLong))
        fields.append(QStringLiteral("Please keep the title length to 20 characters or less."));
    for (QuestionFault found : questionTextFaults(question.question)) {
        if (found == QuestionFault::Empty)
            fields.append(QStringLiteral("Please enter a question."));
        else if (found == QuestionFault::LineBreak) {
            // lineBreaksAllowed silences only this message; an empty or over-long text is still
            // reported.
            if (!lineBreaksAllowed)
                fields.append(QStringLiteral("Carriage returns are not allowed in a question."));
        } else
            fields.append(QStringLiteral("Please keep the question length to 255 characters or less."));
    }
    const QList<QuestionFault> ofColumn = columnNameFaults(question.columnName);
    if (ofColumn.contains(QuestionFault::Empty))
        fields.append(QStringLiteral("Please enter a column name."));
    if (ofColumn.contains(QuestionFault::TooLong))
        fields.append(QStringLiteral("Please keep the column name length to 255 characters or less."));
    if (ofTitle.contains(QuestionFault::Quote) || ofColumn.contains(QuestionFault::Quote))
        fields.append(QStringLiteral("Double quotes are not allowed in Title and Column Name."));
    if (columnNameTaken)
        fields.append(QStringLiteral("The column name already exists. Please enter a different name."));

    if (typeHasItems(question.type)) {
        const QList<QuestionFault> ofItems = itemCountFaults(question.type, int(question.items.size()));
        if (ofItems.contains(QuestionFault::Empty))
            faults.itemCount = QStringLiteral("Please enter at least one item.");
        else if (!ofItems.isEmpty())
            faults.itemCount = QLatin1String(answerTypeInfo(question.type)->itemLimitText);
    }
    return faults;
}

QList<ItemFault> itemFaults(const QStringList& items)
{
    QList<ItemFault> faults;
    QSet<QString> seen;
    // Each item gets at most one message, from the first test it fails. Items without a fault are
    // left out, and each fault carries its item's index.
    for (int index = 0; index < items.size(); ++index) {
        const QString& item = items.at(index);
        QString message;
        if (item.isEmpty())
            message = QStringLiteral("The item is blank.");
        else if (hasQuote(item))
            message = QStringLiteral("Double quotes are not allowed.");
        else if (hasLineBreak(item))
            message = QStringLiteral("Carriage returns are not allowed.");
        else if (seen.contains(item))
            message = QStringLiteral("The item already exists. Please enter a different name.");
        // Every item joins seen, even a faulty one. So ["a", "", "a"] reports index 1 as blank and
        // index 2 as already there, while ["", ""] reports both as blank.
        seen.insert(item);
        if (!message.isEmpty())
            faults.append({index, message});
    }
    return faults;
}

QList<QuestionFault> titleFaults(const QString& title)
{
    QList<QuestionFault> faults;
    // Lengths in these checks are QString sizes, counted in UTF-16 units.
    if (title.size() > maxTitleLength)
        faults.append(QuestionFault::TooLong);
    if (hasQuote(title))
        faults.append(QuestionFault::Quote);
    return faults;
}

QList<QuestionFault> questionTextFaults(const QString& text)
{
    QList<QuestionFault> faults;
    if (text.isEmpty())
        faults.append(QuestionFault::Empty);
    if (hasLineBreak(text))
        faults.append(QuestionFault::LineBreak);
    if (text.size() > maxQuestionLength)
        faults.append(QuestionFault::TooLong);
    return faults;
}

QList<QuestionFault> columnNameFaults(const QString& name)
{
    QList<QuestionFault> faults;
    if (name.isEmpty())
        faults.append(QuestionFault::Empty);
    if (name.size() > maxColumnNameLength)
        faults.append(QuestionFault::TooLong);
    if (hasQuote(name))
        faults.append(QuestionFault::Quote);
    return faults;
}

QList<QuestionFault> itemCountFaults(const QString& type, int count)
{
    // No items is Empty whatever the type. An unknown type, or one whose row has no item choice,
    // has no upper limit.
    if (count == 0)
        return {QuestionFault::Empty};
    const AnswerTypeInfo* row = answerTypeInfo(type);
    if (row && row->items != ItemChoice::None && count > row->itemLimit)
        return {QuestionFault::TooManyItems};
    return {};
}

QString brokenQuestionRule(const Question& question)
{
    // Rules are tried in this order: type, title, question text, column name, item count, items.
    // Only the first broken one is worded, so a title both too long and quoted gives the length
    // phrase, since titleFaults puts TooLong first.
    if (!questionTypeNames().contains(question.type))
        return QStringLiteral("its type \"%1\" is not one of the answer types").arg(question.type);
    const QList<QuestionFault> title = titleFaults(question.title);
    if (!title.isEmpty()) {
        return title.first() == QuestionFault::TooLong
            ? QStringLiteral("its title is longer than %1 characters").arg(maxTitleLength)
            : QStringLiteral("its title holds a double quote");
    }
    const QList<QuestionFault> text = questionTextFaults(question.question);
    if (!text.isEmpty()) {
        switch (text.first()) {
        case QuestionFault::Empty: return QStringLiteral("it has no question text");
        case QuestionFault::LineBreak: return QStringLiteral("its question holds a line break");
        default: return QStringLiteral("its question is longer than %1 characters").arg(maxQuestionLength);
        }
    }
    const QList<QuestionFault> column = columnNameFaults(question.columnName);
    if (!column.isEmpty()) {
        switch (column.first()) {
        case QuestionFault::Empty: return QStringLiteral("it has no column name");
        case QuestionFault::TooLong:
            return QStringLiteral("its column name is longer than %1 characters").arg(maxColumnNameLength);
        default: return QStringLiteral("its column name holds a double quote");
        }
    }
    // Types without items stop here, so any items they carry are never looked at.
    if (!typeHasItems(question.type))
        return {};
    const QList<QuestionFault> count = itemCountFaults(question.type, int(question.items.size()));
    if (!count.isEmpty()) {
        return count.first() == QuestionFault::Empty
            ? QStringLiteral("it has no items")
            : QStringLiteral("it has more than %1 items").arg(answerTypeInfo(question.type)->itemLimit);
    }
    return itemRuleBroken(question.items);
}

} // namespace tessaly
