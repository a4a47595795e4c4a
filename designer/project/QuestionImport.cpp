/*
 * Takes questions from another project file into the open store and reports what happened.
 * readImportSource reads the file into a Project of its own and lists its questions.
 * importQuestions first checks the whole choice against the room left, then turns each question
 * into its stored form, checks it against the editors' rules and renames a clashing column name
 * before appendQuestion writes it. A set of taken names grows with each import, so later choices
 * clash with earlier ones. importReport turns the outcome into text.
 */
#include "QuestionImport.h"

#include "Blanks.h"
#include "ColumnNameCopy.h"
#include "ColumnNames.h"
#include "Limits.h"
#include "Project.h"
#include "ProjectFile.h"
#include "QuestionRules.h"
#include "StoredText.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QSet>

namespace tessaly {

namespace {

using Q = clsDataSource::QuestionField;

// Names are compared as the project file will keep them.
QSet<QString> storedColumnNamesOf(const clsDataSource& store)
{
    const RecordTable& questions = store.Recordset();
    QSet<QString> names;
    for (int row = 0; row < questions.recordCount(); ++row)
        names.insert(storedColumnName(questions.valueAt(row, Q::ColumnName).toString()));
    return names;
}

Question storedFields(const Question& source)
{
    // The source's order and Id are not carried over: appendQuestion takes both from the target
    // store.
    Question fields{.type = source.type,
        .title = storedText(source.title),
        .question = storedText(source.question),
        .columnName = storedColumnName(source.columnName)};
    if (typeHasItems(source.type)) {
        for (const QString& item : source.items)
            fields.items.append(storedText(item));
    }
    return fields;
}

void appendQuestion(clsDataSource& store, const Question& source)
{
    store.AddNew();
    RecordTable& questions = store.Recordset();
    // The Id is read before the count moves on: with MaxId 7 this question gets Id 7 and the store
    // keeps 8 for the next one.
    const qint32 id = store.maxId();
    questions.setValue(Q::Order, store.RecordCount());
    questions.setValue(Q::Title, source.title);
    questions.setValue(Q::Question, source.question);
    questions.setValue(Q::Type, source.type);
    questions.setValue(Q::ColumnName, source.columnName);
    questions.setValue(Q::Id, id);
    ++store.maxId();

    RecordTable& items = store.ChildRecordset();
    for (const QString& item : source.items) {
        store.AddNewChild();
        // Each item is tied to its question only by this owner Id.
        items.setValue(clsDataSource::ItemOwnerId, id);
        items.setValue(clsDataSource::ItemText, item);
    }
}

// A title in a report line: long ones cut, so that one question cannot fill the box.
QString reportName(const Question& question)
{
    constexpr qsizetype longest = 40;
    QString title = trimBlanks(question.title);
    // A 50-character title becomes its first 39 characters plus an ellipsis, which makes 40.
    if (title.size() > longest)
        title = title.left(longest - 1) + QChar(0x2026);
    // A question with an empty title is named by its order number alone.
    if (title.isEmpty())
        return QString::number(question.order);
    return QStringLiteral("%1. %2").arg(question.order).arg(title);
}

} // namespace

std::optional<QList<Question>> readImportSource(const QString& path, MessageService& messages)
{
    // A file that cannot be read is read as nothing, which is not a project.
    const std::unique_ptr<Project> project = readProject(readProjectFileBytes(path).value_or(QByteArray()), messages);
    if (!project)
        return std::nullopt;
    return questionEntries(project->store());
}

int questionRoomLeft(const clsDataSource& store)
{
    // A store already past the limit gives 0, not a negative count.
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

ImportOutcome importQuestions(clsDataSource& store, const QList<Question>& chosen)
{
    ImportOutcome outcome;
    outcome.roomLeft = questionRoomLeft(store);
    // All or nothing: with 3 places left and 4 chosen, nothing is appended.
    if (chosen.size() > outcome.roomLeft) {
        outcome.refused = true;
        return outcome;
    }

    // Seeded from the store, and grown at each import, so two chosen questions named "Age" both
    // get in, the second one renamed.
    QSet<QString> taken = storedColumnNamesOf(store);
    // Taken before any append, so that it is the row of the first imported question.
    const int firstNewRow = store.RecordCount();
    for (const Question& source : chosen) {
        Question fields = storedFields(source);
        // The rules are checked on the stored form, so blanks at the ends do not count against a
        // limit.
        if (const QString reason = brokenQuestionRule(fields); !reason.isEmpty()) {
            outcome.skipped.append({source, reason});
            continue;
        }
        if (taken.contains(fields.columnName)) {
            const std::optional<QString> free
                = uniqueCopyColumnName(fields.columnName, [&](const QString& name) { return taken.contains(name); });
            if (!free) {
                outcome.skipped.append({source,
                    QStringLiteral("its column name cannot be made unique within %1 characters")
                        .arg(maxColumnNameLength)});
                continue;
            }
            // The report needs the source, which still holds the old name, alongside the new one.
            outcome.renamed.append({source, *free});
            fields.columnName = *free;
        }
        appendQuestion(store, fields);
        taken.insert(fields.columnName);
        ++outcome.imported;
    }
    // When nothing was imported, the cursor stays where it was.
    if (outcome.imported > 0)
        store.Recordset().setCursorRow(firstNewRow);
    return outcome;
}

QString importReport(const ImportOutcome& outcome)
{
    QString text = outcome.imported == 1 ? QStringLiteral("1 question was imported.")
                                         : QStringLiteral("%1 questions were imported.").arg(outcome.imported);
    if (!outcome.skipped.isEmpty()) {
        text += QStringLiteral("\n\nNot imported:");
        for (const SkippedQuestion& skipped : outcome.skipped)
            text += QStringLiteral("\n%1: %2.").arg(reportName(skipped.question), skipped.reason);
    }
    if (!outcome.renamed.isEmpty()) {
        text += QStringLiteral("\n\nColumn names changed, because the project already has them (the collected "
                               "data will carry the new names):");
        for (const RenamedColumn& renamed : outcome.renamed) {
            // The old name is trimmed here because the source question was never put into its
            // stored form.
            text += QStringLiteral("\n%1: %2 \u2192 %3")
                        .arg(reportName(renamed.question), trimBlanks(renamed.question.columnName), renamed.columnName);
        }
    }
    return text;
}

} // namespace tessaly
