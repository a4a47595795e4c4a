/*
 * Checks a project's header and its question count in three steps and keeps each check's message
 * and whether its step failed. The failed steps' messages become tab-separated error-list entries.
 * A summary box is then chosen from the result. errorEntryTarget maps an entry back to the field
 * it concerns by reading the step name that addEntry puts in its first five characters.
 */
#include "Review.h"

#include "FieldRules.h"
#include "ProgramTitle.h"

namespace tessaly {

namespace {

void addEntry(QStringList& entries, const QString& step, const QString& message)
{
    // An empty message adds no row, so a failed step lists only the checks that wrote something.
    if (!message.isEmpty())
        entries.append(step + QStringLiteral("\t\t") + message);
}

} // namespace

ReviewOutcome reviewProject(const ProjectHeader& header, int questionCount)
{
    ReviewOutcome outcome;
    outcome.header = header;
    // The checks are handed the outcome's own copy of the header, so the caller's header is left
    // as it was.
    ProjectHeader& fields = outcome.header;

    outcome.nameMessage = validateFormName(fields.formName, outcome.step1Failed);
    outcome.versionMessage = validateFormVersion(fields.formVersion, outcome.step1Failed);
    outcome.descriptionMessage = validateFormDescription(fields.description, outcome.step1Failed);
    outcome.countMessage = validateQuestionCount(questionCount, outcome.step2Failed);
    outcome.folderMessage = validateDataFolder(fields.formPath, outcome.step3Failed);

    outcome.createAllowed = !outcome.step1Failed && !outcome.step2Failed && !outcome.step3Failed;

    // Messages of a step that passed stay in the outcome but are not listed.
    if (outcome.step1Failed) {
        addEntry(outcome.errorEntries, QStringLiteral("Step1"), outcome.nameMessage);
        addEntry(outcome.errorEntries, QStringLiteral("Step1"), outcome.versionMessage);
        addEntry(outcome.errorEntries, QStringLiteral("Step1"), outcome.descriptionMessage);
    }
    if (outcome.step2Failed)
        addEntry(outcome.errorEntries, QStringLiteral("Step2"), outcome.countMessage);
    if (outcome.step3Failed)
        addEntry(outcome.errorEntries, QStringLiteral("Step3"), outcome.folderMessage);
    return outcome;
}

MessageRequest reviewSummaryBox(const ReviewOutcome& outcome)
{
    const QString title = programTitle;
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
    QStringView step = QStringView(entry).left(5);
    while (step.startsWith(u' '))
        step = step.mid(1);
    // Any Step1 entry that names Version goes to the version field; the name and description
    // entries both go to the name field.
    if (step == u"Step1")
        return entry.contains(u"Version") ? ErrorEntryTarget::VersionField : ErrorEntryTarget::NameField;
    if (step == u"Step2")
        return ErrorEntryTarget::QuestionsStep;
    if (step == u"Step3")
        return ErrorEntryTarget::DataFolderField;
    return ErrorEntryTarget::None;
}

} // namespace tessaly
