/*
 * Carries out the question list's commands on whatever store m_store returns at the moment of the
 * call. Each public command runs under runGuarded with the message service, checks for a current
 * question or for room for another, and asks before deleting or duplicating. It then changes the
 * question and item tables and ends with the refreshPreview hook. Deleting the last question calls
 * the clearGrid hook instead of touching the store again. gridRowColChange redraws only for rows
 * the user moved to.
 */
#include "main/questions/QuestionListCommands.h"

#include "Blanks.h"
#include "ColumnNameCopy.h"
#include "ColumnNames.h"
#include "widgets/CommandGuard.h"
#include "DesignerState.h"
#include "Limits.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "widgets/Prompts.h"
#include "QuestionItems.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QStringList>

namespace tessaly {

namespace {

using Q = clsDataSource::QuestionField;

} // namespace

// The store is reached through a function on every use, because clearGrid can replace it.
QuestionListCommands::QuestionListCommands(
    std::function<clsDataSource&()> store, DesignerState& state, MessageService& messages, Hooks hooks)
    : m_store(std::move(store)), m_state(state), m_messages(messages), m_hooks(std::move(hooks))
{}

void QuestionListCommands::runCommand(const std::function<void()>& command)
{
    runGuarded(m_messages, command);
}

void QuestionListCommands::warn(const QString& text)
{
    m_messages.inform(MessageIcon::Exclamation, programTitle, text);
}

bool QuestionListCommands::selectionMissing(clsDataSource& store)
{
    // A current question needs at least one record and a cursor neither before the first record
    // nor after the last.
    if (store.RecordCount() >= 1 && !store.Eof() && !store.Bof())
        return false;
    warn(QStringLiteral("Please select a question."));
    return true;
}

bool QuestionListCommands::questionLimitReached(clsDataSource& store)
{
    // Checked before an add, so a store already holding maxQuestions refuses one more.
    if (store.RecordCount() < maxQuestions)
        return false;
    warn(QStringLiteral("The maximum number of questions is 128."));
    return true;
}

void QuestionListCommands::addQuestion(const std::function<void()>& openWizard)
{
    runCommand([&] {
        if (questionLimitReached(m_store()))
            return;
        // With no wizard given, the preview is still redrawn.
        if (openWizard)
            openWizard();
        m_hooks.refreshPreview();
    });
}

void QuestionListCommands::editQuestion(const std::function<void()>& openProperties)
{
    runCommand([&] {
        if (selectionMissing(m_store()))
            return;
        if (openProperties)
            openProperties();
        m_hooks.refreshPreview();
    });
}

void QuestionListCommands::deleteQuestion()
{
    runCommand([&] {
        clsDataSource& store = m_store();
        if (selectionMissing(store))
            return;
        if (askYesNo(m_messages, QStringLiteral("Are you sure you want to delete this question?")) == Answer::No)
            return;

        RecordTable& questions = store.Recordset();
        // The Id and bookmark are taken before the cursor moves, so the record can be found again
        // and its items deleted once it is gone.
        const qint32 deletedId = questions.value(Q::Id).toInt();
        const RecordBookmark deleted = store.Bookmark();

        // Every later question moves up one place.
        questions.moveNext();
        // Deleting Order 2 of 4 turns Orders 3 and 4 into 2 and 3, keeping the numbering free of
        // gaps.
        while (!questions.isEOF()) {
            questions.setValue(Q::Order, questions.value(Q::Order).toInt() - 1);
            questions.moveNext();
        }

        store.setBookmark(deleted);
        store.Delete();
        // The cursor goes to the record after the deleted one, or to the last when the deleted one
        // was last; an empty store is left as it is.
        if (store.RecordCount() > 0) {
            store.MoveNext();
            if (store.Eof())
                store.MoveLast();
        }

        // Items are found by the saved Id, since the question record no longer exists.
        deleteQuestionItems(store, deletedId);

        // clearGrid replaces the store: nothing below may touch the old one.
        if (store.RecordCount() == 0)
            m_hooks.clearGrid();
        m_hooks.refreshPreview();
    });
}

void QuestionListCommands::moveQuestionUp()
{
    runCommand([&] { moveQuestion(-1); });
}

void QuestionListCommands::moveQuestionDown()
{
    runCommand([&] { moveQuestion(+1); });
}

void QuestionListCommands::moveQuestion(int step)
{
    clsDataSource& store = m_store();
    if (selectionMissing(store))
        return;
    RecordTable& questions = store.Recordset();
    const int order = questions.value(Q::Order).toInt();
    // The first question cannot move up and the one whose Order equals the count cannot move down;
    // the command then does nothing, with no message.
    if ((step < 0 && order == 1) || (step > 0 && order == store.RecordCount()))
        return;

    const auto move = [&](int direction) {
        if (direction < 0)
            questions.movePrevious();
        else
            questions.moveNext();
    };
    const auto readAll = [&] {
        QStringList fields;
        // writeAllButOrder looks fields up by field number, so this list starts at Order and holds
        // every field up to Id in enum order.
        for (int field = Q::Order; field <= Q::Id; ++field)
            fields.append(questions.value(field).toString());
        return fields;
    };
    // `Order` stays with the position; the rest of the record, `Id` and with it the items, travels.
    const auto writeAllButOrder = [&](const QStringList& fields) {
        for (int field = Q::Title; field <= Q::Id; ++field)
            questions.setValue(field, fields.at(field));
    };

    // Swaps the records. It reads the current one, steps to the neighbour, reads it, and writes
    // the current fields there. It then steps back, writes the neighbour's fields, and steps
    // again, so the cursor ends on the moved question. Moving Order 2 up leaves the old second
    // question at Order 1, with the cursor on it.
    const QStringList moving = readAll();
    move(step);
    const QStringList neighbour = readAll();
    writeAllButOrder(moving);
    move(-step);
    writeAllButOrder(neighbour);
    move(step);

    m_hooks.refreshPreview();
}

void QuestionListCommands::duplicateQuestion()
{
    runCommand([&] {
        clsDataSource& store = m_store();
        // Duplicating needs both a current question and room for one more.
        if (selectionMissing(store) || questionLimitReached(store))
            return;
        if (askYesNo(m_messages, QStringLiteral("Are you sure you want to duplicate this question?")) == Answer::No)
            return;

        RecordTable& questions = store.Recordset();
        const RecordBookmark source = store.Bookmark();
        const QString type = questions.value(Q::Type).toString();
        const QString title = questions.value(Q::Title).toString();
        const QString columnName = questions.value(Q::ColumnName).toString();
        const QString questionText = questions.value(Q::Question).toString();
        const qint32 sourceId = questions.value(Q::Id).toInt();

        // Names compared as they will be stored, as the editors compare them.
        const std::optional<QString> candidate
            = uniqueCopyColumnName(columnName, [&](const QString& name) { return columnNameTaken(store, name); });
        // When no copy name fits, nothing is added and the cursor returns to the source question.
        if (!candidate) {
            warn(QStringLiteral("Column Name is too long to copy"));
            store.setBookmark(source);
            return;
        }

        // The rows the append passes through are not the user's choice: no preview for them.
        m_state.gridClicked = false;
        // The copy goes last: with 5 questions it gets Order 6. It takes the Id from maxId, which
        // is then increased so the next add gets a new one.
        store.AddNew();
        const qint32 copyId = store.maxId();
        questions.setValue(Q::Order, store.RecordCount());
        questions.setValue(Q::Type, type);
        questions.setValue(Q::Title, trimBlanks(title));
        questions.setValue(Q::ColumnName, *candidate);
        questions.setValue(Q::Question, questionText);
        questions.setValue(Q::Id, copyId);
        ++store.maxId();

        // Items are copied only for types that have them, from the source's Id to the copy's.
        if (typeHasItems(type))
            copyItems(store, sourceId, copyId);

        // The filter that copying leaves is cleared, and the cursor returns to the source
        // question, not the copy.
        store.ChildRecordset().clearFilter();
        store.setBookmark(source);
        m_hooks.refreshPreview();
    });
}

void QuestionListCommands::copyItems(clsDataSource& store, int fromId, int toId)
{
    // The filter is cleared first so questionItems reads from the whole child table.
    store.ChildRecordset().clearFilter();
    appendQuestionItems(store, toId, questionItems(store, fromId));
}

// The preview follows the grid: a row the user moves to is drawn once, as it becomes current. The
// moves a command makes draw nothing by themselves; each command draws once at its end.
void QuestionListCommands::gridRowColChange(bool userMovedRow)
{
    // Moves between columns, and moves the grid made to follow the cursor, draw nothing.
    if (!userMovedRow)
        return;
    runCommand([&] { m_hooks.refreshPreview(); });
}

} // namespace tessaly
