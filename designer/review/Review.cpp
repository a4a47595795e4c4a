/*
 * Checks a project before Create. reviewProject runs the step-field checks of FieldRules on a copy
 * of the header. It counts list questions without items and question-rule errors as step 2 faults,
 * then flattens every failed message into tab-separated error-list entries, keeping the question
 * row beside each. The store overload gathers those question findings itself without moving the
 * cursors. reviewSummaryBox turns an outcome into the closing box, and errorEntryTarget reads an
 * entry's step prefix back to find where a double click leads.
 */
#include "Review.h"

#include "FieldRules.h"
#include "ProgramTitle.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QSet>

namespace tessaly {

namespace {

// An empty message is skipped, so a passing check leaves no line. Each call appends to
// errorEntries and errorRows together, so the two lists keep the same length and an index into one
// finds its row in the other.
void addEntry(ReviewOutcome& outcome, const QString& step, const QString& message, int row = -1)
{
    if (message.isEmpty())
        return;
    outcome.errorEntries.append(step + QStringLiteral("\t\t") + message);
    outcome.errorRows.append(row);
}

// Such a question can only come from a file written elsewhere: the editors never store one.
QString itemsMessage(const ListWithoutItems& question)
{
    // An untitled question is named by its order alone: order 3 gives "Question 3 requires a
    // minimum of one item."
    if (question.title.isEmpty())
        return QStringLiteral("Question %1 requires a minimum of one item.").arg(question.order);
    return QStringLiteral("Question %1 \"%2\" requires a minimum of one item.").arg(question.order).arg(question.title);
}

} // namespace

QList<ListWithoutItems> listsWithoutItems(const clsDataSource& store)
{
    // Both tables are read by row through valueAt, so the cursors stay put. The owner ids are
    // gathered first, so each question's lookup is one set test rather than a scan of the items.
    const RecordTable& items = store.ChildRecordset();
    QSet<qint32> owners;
    for (int row = 0; row < items.recordCount(); ++row)
        owners.insert(items.valueAt(row, clsDataSource::ItemOwnerId).toInt());

    const RecordTable& questions = store.Recordset();
    QList<ListWithoutItems> found;
    for (int row = 0; row < questions.recordCount(); ++row) {
        // A question counts only when its type takes items and no item row carries its id. Its
        // title is trimmed, and its row is kept so the error list can lead back to it.
        if (typeHasItems(questions.valueAt(row, clsDataSource::Type).toString())
            && !owners.contains(questions.valueAt(row, clsDataSource::Id).toInt())) {
            found.append({questions.valueAt(row, clsDataSource::Order).toInt(),
                trimBlanks(questions.valueAt(row, clsDataSource::Title).toString()), row});
        }
    }
    return found;
}

ReviewOutcome reviewProject(const ProjectHeader& header, const clsDataSource& store)
{
    return reviewProject(header, store.Recordset().recordCount(), listsWithoutItems(store), questionRuleErrors(store));
}

ReviewOutcome reviewProject(const ProjectHeader& header, int questionCount,
    const QList<ListWithoutItems>& listsWithoutItems, const QList<QuestionError>& questionErrors)
{
    ReviewOutcome outcome;
    outcome.header = header;
    // fields aliases the outcome's copy, so the trimming the checks do lands in outcome.header and
    // never in the caller's header.
    ProjectHeader& fields = outcome.header;

    outcome.nameMessage = validateFormName(fields.formName, outcome.step1Failed);
    outcome.versionMessage = validateFormVersion(fields.formVersion, outcome.step1Failed);
    outcome.descriptionMessage = validateFormDescription(fields.description, outcome.step1Failed);
    outcome.countMessage = validateQuestionCount(questionCount, outcome.step2Failed);
    outcome.folderMessage = validateDataFolder(fields.formPath, outcome.step3Failed);
    for (const ListWithoutItems& question : listsWithoutItems)
        outcome.itemMessages.append(itemsMessage(question));
    outcome.questionErrors = questionErrors;
    // Missing items or broken question rules fail step 2 even when the count check passed.
    if (!outcome.itemMessages.isEmpty() || !outcome.questionErrors.isEmpty())
        outcome.step2Failed = true;

    outcome.createAllowed = !outcome.step1Failed && !outcome.step2Failed && !outcome.step3Failed;

    const QString step1 = QStringLiteral("Step1");
    const QString step2 = QStringLiteral("Step2");
    // A step's entries are written only when its flag is set. Inside, addEntry drops the checks
    // that passed, so a bad version alone gives a single Step1 line.
    if (outcome.step1Failed) {
        addEntry(outcome, step1, outcome.nameMessage);
        addEntry(outcome, step1, outcome.versionMessage);
        addEntry(outcome, step1, outcome.descriptionMessage);
    }
    if (outcome.step2Failed) {
        addEntry(outcome, step2, outcome.countMessage);
        for (qsizetype index = 0; index < outcome.itemMessages.size(); ++index)
            addEntry(outcome, step2, outcome.itemMessages.at(index), listsWithoutItems.at(index).row);
        for (const QuestionError& error : outcome.questionErrors)
            addEntry(outcome, step2, error.message, error.row);
    }
    if (outcome.step3Failed)
        addEntry(outcome, QStringLiteral("Step3"), outcome.folderMessage);
    return outcome;
}

MessageRequest reviewSummaryBox(const ReviewOutcome& outcome)
{
    const QString title = programTitle;
    // Both boxes carry the program title and a single OK button, and differ only in icon and text.
    if (outcome.createAllowed) {
        return {MessageIcon::Information, title,
            QStringLiteral("Your Tessaly has been validated successfully!") + QStringLiteral("\r\n")
                + QStringLiteral("Press the Create Tessaly button to create it."),
            MessageButtons::OK, 1};
    }
    return {MessageIcon::Critical, title,
        QStringLiteral("There are errors in your Tessaly. Please check the Error List for details."),
        MessageButtons::OK, 1};
}

ErrorEntryTarget errorEntryTarget(const QString& entry)
{
    // The step is read from the first five characters, the length of "Step1". A warning line
    // ("Warning\t\t...") matches no step and gets None.
    QStringView step = QStringView(entry).left(5);
    while (step.startsWith(u' '))
        step = step.mid(1);
    if (step == u"Step1")
        return entry.contains(u"Version") ? ErrorEntryTarget::VersionField : ErrorEntryTarget::NameField;
    if (step == u"Step2")
        return ErrorEntryTarget::QuestionsStep;
    if (step == u"Step3")
        return ErrorEntryTarget::DataFolderField;
    return ErrorEntryTarget::None;
}

} // namespace tessaly
