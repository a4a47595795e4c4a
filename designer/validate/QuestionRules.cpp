/*
 * Each check collects the faults of one field into a list, in the order its tests run, and returns
 * an empty list when the field keeps every rule. Lengths are compared with the Limits.h constants,
 * and the two item-limited types are matched by their exact names.
 */
#include "QuestionRules.h"

#include "Limits.h"

namespace tessaly {

namespace {

// Only the straight double quote counts; single quotes pass.
bool hasQuote(const QString& text)
{
    return text.contains(QLatin1Char('"'));
}

} // namespace

QList<QuestionFault> titleFaults(const QString& title)
{
    QList<QuestionFault> faults;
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
    // Either character alone is a break, so a lone \r or \n counts as well as a \r\n pair.
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n')))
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
    // An empty list is Empty for every type, even one with no item limit.
    if (count == 0)
        return {QuestionFault::Empty};
    if (type == QLatin1String("Pulldown List") && count > maxListItems)
        return {QuestionFault::TooManyItems};
    if (type == QLatin1String("Checkboxes") && count > maxCheckBoxes)
        return {QuestionFault::TooManyItems};
    return {};
}

} // namespace tessaly
