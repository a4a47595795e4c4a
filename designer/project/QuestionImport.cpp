#include "QuestionImport.h"

#include "ColumnNameCopy.h"
#include "Limits.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QSet>

namespace tessaly {

namespace {


using Q = clsDataSource::QuestionField;

QSet<QString> columnNamesOf(const clsDataSource& store)
{
    const RecordTable& questions = store.Recordset();
    QSet<QString> names;
    for (int row = 0; row < questions.recordCount(); ++row)
        names.insert(questions.valueAt(row, Q::ColumnName).toString());
    return names;
}

void appendQuestion(clsDataSource& store, DesignerState& state, const QuestionEntry& source, const QString& columnName)
{
    store.AddNew();
    RecordTable& questions = store.Recordset();
    const qint32 id = state.MaxId;
    questions.setValue(Q::Order, store.RecordCount());
    questions.setValue(Q::Title, source.title);
    questions.setValue(Q::Question, source.question);
    questions.setValue(Q::Type, source.type);
    questions.setValue(Q::ColumnName, columnName);
    questions.setValue(Q::Id, id);
    ++state.MaxId;

    if (!typeHasItems(source.type))
        return;
    RecordTable& items = store.ChildRecordset();
    for (const QString& item : source.items) {
        store.AddNewChild();
        items.setValue(clsDataSource::ItemOwnerId, id);
        items.setValue(clsDataSource::ItemText, item);
    }
}

} // namespace

std::optional<QList<QuestionEntry>> readImportSource(const QString& path, MessageService& messages)
{
    DesignerState state;
    state.projectPath = path;
    clsDataSource store(state);
    store.GetDataMember(QString());
    ProjectHeader header;
    if (!readProject(header, store, state, messages))
        return std::nullopt;
    return questionEntries(store);
}

int questionRoomLeft(const clsDataSource& store)
{
    return std::max(0, maxQuestions - store.Recordset().recordCount());
}

QString questionLimitMessage(int roomLeft)
{
    QString text = QStringLiteral("The maximum number of questions is 128.\n");
    if (roomLeft <= 0)
        return text + QStringLiteral("No more questions can be added.");
    if (roomLeft == 1)
        return text + QStringLiteral("Only 1 more question can be added.");
    return text + QStringLiteral("Only %1 more questions can be added.").arg(roomLeft);
}

ImportOutcome importQuestions(clsDataSource& store, DesignerState& state, const QList<QuestionEntry>& chosen)
{
    ImportOutcome outcome;
    outcome.roomLeft = questionRoomLeft(store);
    if (chosen.size() > outcome.roomLeft) {
        outcome.refused = true;
        return outcome;
    }

    QSet<QString> taken = columnNamesOf(store);
    const int firstNewRow = store.RecordCount();
    for (const QuestionEntry& source : chosen) {
        std::optional<QString> columnName = source.columnName;
        if (taken.contains(source.columnName))
            columnName = uniqueCopyColumnName(source.columnName, [&](const QString& name) { return taken.contains(name); });
        if (!columnName) {
            outcome.skipped.append(source);
            continue;
        }
        appendQuestion(store, state, source, *columnName);
        taken.insert(*columnName);
        ++outcome.imported;
    }
    if (outcome.imported > 0)
        store.Recordset().setCursorRow(firstNewRow);
    return outcome;
}

QString importReport(const ImportOutcome& outcome)
{
    QString text = outcome.imported == 1 ? QStringLiteral("1 question was imported.")
                                         : QStringLiteral("%1 questions were imported.").arg(outcome.imported);
    if (outcome.skipped.isEmpty())
        return text;
    text += QStringLiteral("\n\nNot imported, because their column name cannot be made unique within 255 "
                           "characters:");
    for (const QuestionEntry& question : outcome.skipped)
        text += QStringLiteral("\n%1. %2").arg(question.order).arg(question.title);
    return text;
}

} // namespace tessaly
