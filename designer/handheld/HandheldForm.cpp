/*
 * Turns one question into the form the handheld shows, and into the states used to preview it.
 * buildHandheldForm compiles the question, then adds what the viewer program draws itself: a Notes
 * or Signature area's name, a check-box table's rows and scroll bar, and the "n of m" position
 * field. stateShowingItem builds a FormState in which a given item is visible.
 * handheldQuestionAtCursor reads the question at the data source's cursor row.
 */
#include "HandheldForm.h"

#include "AnswerType.h"
#include "QuestionForm.h"
#include "QuestionItems.h"
#include "ScrollShapes.h"
#include "clsDataSource.h"

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// Every question is compiled under this one form number.
constexpr int formNumber = 1;
using questionForm::answerId;

ViewerContent viewerContent(const QString& type, const palmrc::DecodedForm& form)
{
    ViewerContent content;
    const AnswerTypeInfo* row = answerTypeInfo(type);
    // A type with no info row counts as None, so the content stays empty.
    const ViewerArea area = row ? row->viewer : ViewerArea::None;
    // The viewer program names an empty Notes or Signature area after its type.
    if (area == ViewerArea::NotesArea || area == ViewerArea::SignatureArea)
        content.gadgetNames[answerId] = QLatin1String(row->name);
    if (area == ViewerArea::NotesArea)
        content.writingGadgets.insert(answerId);
    // The table's rows are the items of the compiled list with ID tableItemsListId, copied as raw
    // bytes with no re-encoding. The table is scrolled by the bar with ID secondAnswerId.
    if (area == ViewerArea::CheckboxTable) {
        for (const palmrc::DecodedObject& o : form.objects) {
            if (o.kind == palmrc::FormObjectKind::List && o.id == questionForm::tableItemsListId) {
                std::vector<QByteArray>& items = content.tableItems[answerId];
                for (const std::string& item : o.items)
                    items.emplace_back(item.data(), qsizetype(item.size()));
            }
        }
        content.tableScrollBars[answerId] = questionForm::secondAnswerId;
    }
    return content;
}

} // namespace

HandheldFormResult buildHandheldForm(const Question& question)
{
    HandheldFormResult result;
    QuestionForm compiled
        = compileQuestionForm(formNumber, question.title, question.question, question.type, question.items);
    if (!compiled.ok) {
        result.error = QString::fromStdString(compiled.error);
        return result;
    }
    result.form.content = viewerContent(question.type, compiled.form);
    // A number of 0 leaves the position field empty. For example, number 3 of count 10 shows "3 of
    // 10".
    if (question.number > 0)
        result.form.content.fieldTexts[questionForm::positionFieldId] = positionText(question.number, question.count);
    result.form.form = std::move(compiled.form);
    result.form.navigation = std::move(compiled.navigation);
    result.ok = true;
    return result;
}

QString positionText(int number, int count)
{
    return QStringLiteral("%1 of %2").arg(number).arg(count);
}

FormState stateShowingItem(const HandheldForm& form, int item)
{
    using palmrc::FormObjectKind;
    FormState state;
    // A negative item yields the form as it first appears.
    if (item < 0)
        return state;
    const auto find = [&](int id, FormObjectKind kind) -> const palmrc::DecodedObject* {
        for (const palmrc::DecodedObject& o : form.form.objects)
            if (o.id == id && o.kind == kind)
                return &o;
        return nullptr;
    };
    for (const auto& [tableId, items] : form.content.tableItems) {
        const palmrc::DecodedObject* table = find(tableId, FormObjectKind::Table);
        if (!table || item >= int(items.size()))
            continue;
        // The top is clamped so the last page stays full. With 10 items and 4 rows, item 8 gives
        // clamp(8, 0, 6) = 6, and item 2 gives top 2.
        state.tableTops[tableId] = std::clamp(item, 0, std::max(0, int(items.size()) - table->rows));
        state.focusId = tableId;
        state.tableCursors[tableId] = item;
        return state;
    }
    // This is reached only when no table holds the item. The first pop-up link whose list has that
    // many items opens its list with the item highlighted, scrolled as listShape places it.
    for (const palmrc::DecodedObject& link : form.form.objects) {
        if (link.kind != FormObjectKind::PopupLink)
            continue;
        const palmrc::DecodedObject* list = find(link.listId, FormObjectKind::List);
        if (!list || item >= int(list->items.size()))
            continue;
        state.openListId = list->id;
        state.listSelection = item;
        state.listTop = listShape(*list, item).top;
        return state;
    }
    return state;
}

Question handheldQuestionAtCursor(clsDataSource& store)
{
    const RecordTable& questions = store.Recordset();
    Question question;
    // A cursor outside the rows leaves number and count at 0, so buildHandheldForm writes no
    // position text.
    if (questions.cursorRow() >= 0 && questions.cursorRow() < questions.recordCount()) {
        question.number = questions.cursorRow() + 1;
        question.count = questions.recordCount();
    }
    question.order = questions.value(clsDataSource::Order).toInt();
    question.id = questions.value(clsDataSource::Id).toInt();
    question.title = questions.value(clsDataSource::Title).toString();
    question.question = questions.value(clsDataSource::Question).toString();
    question.type = questions.value(clsDataSource::Type).toString();
    question.columnName = questions.value(clsDataSource::ColumnName).toString();
    question.items = questionItems(store, question.id);
    return question;
}

QList<Question> handheldQuestions(const clsDataSource& store)
{
    return projectQuestions(store);
}

} // namespace tessaly
