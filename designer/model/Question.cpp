/*
 * Reads questions and their items out of the store by row index, so neither table's cursor moves.
 * questionAt scans every item row for one question. projectQuestions first groups every item by
 * owner id, then fills each question from that table.
 */
#include "Question.h"

#include "clsDataSource.h"

#include <QHash>

namespace tessaly {

namespace {

// number is the 1-based row and count the table's size; row 0 of 128 shows as "1 of 128".
Question questionOnRow(const RecordTable& table, int row)
{
    using Q = clsDataSource::QuestionField;
    Question question;
    question.order = table.valueAt(row, Q::Order).toInt();
    question.id = table.valueAt(row, Q::Id).toInt();
    question.type = table.valueAt(row, Q::Type).toString();
    question.title = table.valueAt(row, Q::Title).toString();
    question.question = table.valueAt(row, Q::Question).toString();
    question.columnName = table.valueAt(row, Q::ColumnName).toString();
    question.number = row + 1;
    question.count = table.recordCount();
    return question;
}

} // namespace

Question questionAt(const clsDataSource& store, int row)
{
    const RecordTable& table = store.Recordset();
    // A row outside the table gives a default Question: id 0, no items, number 0.
    if (row < 0 || row >= table.recordCount())
        return Question();
    Question question = questionOnRow(table, row);
    const RecordTable& items = store.ChildRecordset();
    // Every item row is checked, and those whose owner id equals the question's id are kept in
    // table order.
    for (int item = 0; item < items.recordCount(); ++item) {
        if (items.valueAt(item, clsDataSource::ItemOwnerId).toInt() == question.id)
            question.items.append(items.valueAt(item, clsDataSource::ItemText).toString());
    }
    return question;
}

QList<Question> projectQuestions(const clsDataSource& store)
{
    // One pass over the items for all questions: a question of many would otherwise cost a pass each.
    const RecordTable& items = store.ChildRecordset();
    // Keyed by owner id; items whose id matches no question are gathered here and never read.
    QHash<qint32, QStringList> itemsByOwner;
    for (int item = 0; item < items.recordCount(); ++item) {
        itemsByOwner[items.valueAt(item, clsDataSource::ItemOwnerId).toInt()].append(
            items.valueAt(item, clsDataSource::ItemText).toString());
    }
    const RecordTable& table = store.Recordset();
    QList<Question> questions;
    questions.reserve(table.recordCount());
    for (int row = 0; row < table.recordCount(); ++row) {
        Question question = questionOnRow(table, row);
        // value() gives an empty list for a question that owns no items, such as a Text question.
        question.items = itemsByOwner.value(question.id);
        questions.append(std::move(question));
    }
    return questions;
}

} // namespace tessaly
