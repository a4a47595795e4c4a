#include "CurrentQuestion.h"

#include "clsDataSource.h"

namespace tessaly {

std::optional<HandheldQuestion> currentHandheldQuestion(clsDataSource& store)
{
    if (store.RecordCount() == 0 || store.Eof() || store.Bof())
        return std::nullopt;

    RecordTable& questions = store.Recordset();
    HandheldQuestion question;
    question.title = questions.value(clsDataSource::Title).toString();
    question.question = questions.value(clsDataSource::Question).toString();
    question.type = questions.value(clsDataSource::Type).toString();
    question.columnName = questions.value(clsDataSource::ColumnName).toString();

    RecordTable& items = store.ChildRecordset();
    items.setFilter(QStringLiteral("Id"), questions.value(clsDataSource::Id).toInt());
    if (items.recordCount() > 0) {
        items.moveFirst();
        while (!items.isEOF()) {
            question.items.append(items.value(clsDataSource::ItemText).toString());
            items.moveNext();
        }
    }
    items.clearFilter();
    return question;
}

} // namespace tessaly
