#include "QuestionReview.h"

#include "ColumnNames.h"
#include "Limits.h"
#include "QuestionRules.h"
#include "StoredText.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QHash>
#include <QSet>

namespace tessaly {

namespace {

// "Question 3 "Age"": a long title cut at the length a title may have, and no control character,
// so that one entry stays one line of the error list.
QString questionName(int order, const QString& title)
{
    QString shown = title;
    for (QChar& c : shown) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char(' ');
    }
    if (shown.size() > maxTitleLength)
        shown = shown.left(maxTitleLength) + QChar(0x2026);
    if (shown.isEmpty())
        return QStringLiteral("Question %1").arg(order);
    return QStringLiteral("Question %1 \"%2\"").arg(order).arg(shown);
}

QHash<qint32, QStringList> itemsByOwner(const clsDataSource& store)
{
    const RecordTable& items = store.ChildRecordset();
    QHash<qint32, QStringList> owned;
    for (int row = 0; row < items.recordCount(); ++row) {
        owned[items.valueAt(row, clsDataSource::ItemOwnerId).toInt()].append(
            storedText(items.valueAt(row, clsDataSource::ItemText).toString()));
    }
    return owned;
}

} // namespace

QList<QuestionError> questionRuleErrors(const clsDataSource& store)
{
    const QHash<qint32, QStringList> items = itemsByOwner(store);
    const RecordTable& questions = store.Recordset();
    QSet<QString> earlierNames;
    QList<QuestionError> errors;
    for (int row = 0; row < questions.recordCount(); ++row) {
        auto text = [&](int field) { return questions.valueAt(row, field).toString(); };
        Question question{.type = text(clsDataSource::Type),
            .title = storedText(text(clsDataSource::Title)),
            .question = storedText(text(clsDataSource::Question)),
            .columnName = storedColumnName(text(clsDataSource::ColumnName))};
        if (typeHasItems(question.type))
            question.items = items.value(questions.valueAt(row, clsDataSource::Id).toInt());
        const bool taken = earlierNames.contains(question.columnName);
        earlierNames.insert(question.columnName);

        const QString name = questionName(questions.valueAt(row, clsDataSource::Order).toInt(), question.title);
        auto add = [&](const QString& message) { errors.append({row, name + QStringLiteral(": ") + message}); };
        // A line break in a question from a file is kept: the handheld shows the question in lines,
        // and the fit check warns where one is cut.
        const EditorFaults faults = editorFaults(question, taken, true);
        for (const QString& fault : faults.fields)
            add(fault);
        if (!faults.itemCount.isEmpty() && !question.items.isEmpty())
            add(faults.itemCount);
        // The first broken item of a question stands for the rest: a list of hundreds would bury
        // everything else.
        const QList<ItemFault> brokenItems = itemFaults(question.items);
        if (!brokenItems.isEmpty()) {
            const ItemFault& first = brokenItems.first();
            QString message = name + QStringLiteral(", item %1: ").arg(first.index + 1) + first.message;
            if (brokenItems.size() == 2)
                message += QStringLiteral(" (1 more item breaks the item rules.)");
            else if (brokenItems.size() > 2)
                message += QStringLiteral(" (%1 more items break the item rules.)").arg(brokenItems.size() - 1);
            errors.append({row, message});
        }
    }
    return errors;
}

} // namespace tessaly
