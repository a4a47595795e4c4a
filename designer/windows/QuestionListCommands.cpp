/*
 * Runs the question list's commands (add, edit, delete, move and duplicate) on the question store,
 * which each command fetches anew through the accessor so that a store replaced by clearGrid is
 * picked up. Each command runs through runCommand, which turns a thrown error into a critical
 * message box. The checks for a selected question and for the question limit come first. Commands
 * that go ahead refresh the preview, and delete, move and duplicate also mark the project dirty. A
 * question's items are found by its Id.
 */
#include "QuestionListCommands.h"

#include "DesignerError.h"
#include "DesignerState.h"
#include "MessageService.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QStringList>

namespace tessaly {

namespace {

const QString designerTitle = QStringLiteral("Tessaly Designer");
constexpr int maxQuestions = 128;
constexpr int maxColumnNameLength = 255;

using Q = clsDataSource::QuestionField;

// Strips only spaces from both ends, not tabs or other white space: "  Age " becomes "Age".
QString trimmedBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

// The column name of a copy: " Age " with counter 2 gives "Age(2)".
QString copyColumnName(const QString& source, int counter)
{
    return trimmedBlanks(source) + QLatin1Char('(') + QString::number(counter) + QLatin1Char(')');
}

// Narrows the item table to one question's items and shows all items again on leaving, so that
// the rest of the program never meets a filtered item table.
class ItemsOf {
public:
    // The destructor lifts the filter however the scope ends, an exception included.
    ItemsOf(RecordTable& items, qint32 id) : m_items(items) { m_items.setFilter(QStringLiteral("Id"), id); }
    ~ItemsOf() { m_items.clearFilter(); }
    ItemsOf(const ItemsOf&) = delete;
    ItemsOf& operator=(const ItemsOf&) = delete;

private:
    RecordTable& m_items;
};

} // namespace

QuestionListCommands::QuestionListCommands(std::function<clsDataSource&()> store, DesignerState& state,
                                           MessageService& messages, Hooks hooks)
    : m_store(std::move(store)), m_state(state), m_messages(messages), m_hooks(std::move(hooks))
{
}

// A command that throws nothing returns here, so only a failure shows a box. The text comes from
// the program's own error, from a standard exception's what() read as UTF-8, or is a fixed text.
void QuestionListCommands::runCommand(const std::function<void()>& command)
{
    QString description;
    try {
        command();
        return;
    } catch (const DesignerError& error) {
        description = error.description();
    } catch (const std::exception& error) {
        description = QString::fromUtf8(error.what());
    } catch (...) {
        description = QStringLiteral("Unknown error");
    }
    m_messages.inform(MessageIcon::Critical, designerTitle, description);
}

void QuestionListCommands::warn(const QString& text)
{
    m_messages.inform(MessageIcon::Exclamation, designerTitle, text);
}

bool QuestionListCommands::selectionMissing(clsDataSource& store)
{
    // A question counts as selected only when there is at least one and the cursor sits on a
    // record, neither before the first nor after the last.
    if (store.RecordCount() >= 1 && !store.Eof() && !store.Bof())
        return false;
    warn(QStringLiteral("Please select a question."));
    return true;
}

bool QuestionListCommands::questionLimitReached(clsDataSource& store)
{
    // With 127 questions one more may still be added; at 128 the command stops.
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
        // Only the answer "No" cancels; any other answer goes ahead.
        if (askYesNo(m_messages, QStringLiteral("Are you sure you want to delete this question?")) == QLatin1String("No"))
            return;

        RecordTable& questions = store.Recordset();
        // The Id and the bookmark are taken first, because the renumbering walk moves the cursor
        // away.
        const qint32 deletedId = questions.value(Q::Id).toInt();
        const RecordBookmark deleted = store.Bookmark();

        // Every later question moves up one place.
        questions.moveNext();
        while (!questions.isEOF()) {
            questions.setValue(Q::Order, questions.value(Q::Order).toInt() - 1);
            questions.moveNext();
        }

        store.setBookmark(deleted);
        store.Delete();
        // From the deleted record the cursor moves on, and if that passes the end, MoveLast puts
        // it on the last question. Deleting the second of four renumbers the third and fourth
        // questions to 2 and 3.
        if (store.RecordCount() > 0) {
            store.MoveNext();
            if (store.Eof())
                store.MoveLast();
        }

        RecordTable& items = store.ChildRecordset();
        {
            // The filter limits the loop to the deleted question's items and is lifted when this
            // block ends, before the grid may be cleared.
            ItemsOf owned(items, deletedId);
            if (items.recordCount() > 0) {
                items.moveFirst();
                while (!items.isEOF()) {
                    items.deleteCurrent();
                    items.moveNext();
                }
            }
        }

        // clearGrid replaces the store: nothing below may touch the old one.
        if (store.RecordCount() == 0)
            m_hooks.clearGrid();
        m_hooks.refreshPreview();
        m_state.projectDirty = true;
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
    // Example: on a list of four, moving question 3 down swaps it with question 4. The first
    // question cannot go up and the last cannot go down.
    const int order = questions.value(Q::Order).toInt();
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
        for (int field = Q::Order; field <= Q::Id; ++field)
            fields.append(questions.value(field).toString());
        return fields;
    };
    // `Order` stays with the position; the rest of the record, `Id` and with it the items, travels.
    const auto writeAllButOrder = [&](const QStringList& fields) {
        for (int field = Q::Title; field <= Q::Id; ++field)
            questions.setValue(field, fields.at(field));
    };

    // The swap copies field values. The moving record is read, its neighbour is read and
    // overwritten, and then the first row takes the neighbour's values. The final move leaves the
    // cursor on the moved question at its new place.
    const QStringList moving = readAll();
    move(step);
    const QStringList neighbour = readAll();
    writeAllButOrder(moving);
    move(-step);
    writeAllButOrder(neighbour);
    move(step);

    m_state.projectDirty = true;
    m_hooks.refreshPreview();
}

void QuestionListCommands::duplicateQuestion()
{
    runCommand([&] {
        clsDataSource& store = m_store();
        if (selectionMissing(store) || questionLimitReached(store))
            return;
        if (askYesNo(m_messages, QStringLiteral("Are you sure you want to duplicate this question?")) == QLatin1String("No"))
            return;

        RecordTable& questions = store.Recordset();
        const RecordBookmark source = store.Bookmark();
        const QString type = questions.value(Q::Type).toString();
        const QString title = questions.value(Q::Title).toString();
        const QString columnName = questions.value(Q::ColumnName).toString();
        const QString questionText = questions.value(Q::Question).toString();
        const qint32 sourceId = questions.value(Q::Id).toInt();

        const QString tooLong = QStringLiteral("Column Name is too long to copy");
        // The first free name is searched from the top each time: "Age" gives "Age(1)", or
        // "Age(2)" when "Age(1)" exists. A name past 255 characters stops the copy with a warning.
        int counter = 1;
        QString candidate = copyColumnName(columnName, counter);
        if (candidate.size() > maxColumnNameLength) {
            warn(tooLong);
            return;
        }
        store.MoveFirst();
        while (questions.find(QStringLiteral("ColumnName"), candidate)) {
            candidate = copyColumnName(columnName, ++counter);
            if (candidate.size() > maxColumnNameLength) {
                warn(tooLong);
                // The searches moved the cursor, so it goes back to the source question.
                store.setBookmark(source);
                return;
            }
            store.MoveFirst();
        }

        // The rows the append passes through are not the user's choice: no preview for them.
        m_state.gridClicked = false;
        store.AddNew();
        // MaxId supplies the copy's Id and is then raised, so the next new question gets a
        // different one.
        const qint32 copyId = m_state.MaxId;
        // Set after AddNew, the count already includes the new record, so the copy takes the last
        // place, for example sixth of six.
        questions.setValue(Q::Order, store.RecordCount());
        questions.setValue(Q::Type, type);
        questions.setValue(Q::Title, trimmedBlanks(title));
        questions.setValue(Q::ColumnName, candidate);
        questions.setValue(Q::Question, questionText);
        questions.setValue(Q::Id, copyId);
        ++m_state.MaxId;

        if (typeHasItems(type))
            copyItems(store, sourceId, copyId);

        store.ChildRecordset().clearFilter();
        store.setBookmark(source);
        m_hooks.refreshPreview();
        m_state.projectDirty = true;
    });
}

void QuestionListCommands::copyItems(clsDataSource& store, int fromId, int toId)
{
    RecordTable& items = store.ChildRecordset();
    items.clearFilter();
    QStringList texts;
    {
        ItemsOf owned(items, fromId);
        for (items.moveFirst(); !items.isEOF(); items.moveNext())
            texts.append(items.value(clsDataSource::ItemText).toString());
    }
    for (const QString& text : texts) {
        store.AddNewChild();
        items.setValue(clsDataSource::ItemOwnerId, toId);
        items.setValue(clsDataSource::ItemText, text);
    }
}

// The preview follows the grid: a row the user moves to is drawn once, as it becomes current. The
// moves a command makes draw nothing by themselves; each command draws once at its end.
void QuestionListCommands::gridRowColChange(bool userMovedRow)
{
    if (!userMovedRow)
        return;
    // The refresh runs through runCommand, so a failure shows a box instead of leaving the grid's
    // signal with an exception.
    runCommand([&] { m_hooks.refreshPreview(); });
}

} // namespace tessaly
