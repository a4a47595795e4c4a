#pragma once

#include "MessageService.h"
#include "ProjectHeader.h"
#include "QuestionReview.h"
#include "ReviewWarning.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// What a review of the whole project found. A step flag is set when a check of that step failed;
// the window shows the empty mark on that step's tab and the ticked mark otherwise.
struct ReviewOutcome {
    bool step1Failed = false; // name, version and description
    bool step2Failed = false; // question count
    bool step3Failed = false; // data folder

    // One message per check, empty when the check passed.
    QString nameMessage;
    QString versionMessage;
    QString descriptionMessage;
    QString countMessage;
    QString folderMessage;
    // One per list question without items, in the order of the questions (step 2).
    QStringList itemMessages;
    // The rules of the question editors that questions break, in the order of the questions (step 2).
    QList<QuestionError> questionErrors;

    // The error list: "Step1", "Step2" or "Step3", two tabs, the message; steps in order and, within
    // step 1, name before version before description; step 2's count message comes before its item
    // messages, and they before the question errors. Filled whatever the window then shows.
    QStringList errorEntries;
    // For each entry of errorEntries, the row (store order) of the question it names, or -1.
    QList<int> errorRows;
    // What Create can live with, to be listed after the errors (ReviewWarnings.h); no effect on the marks.
    QList<ReviewWarning> warnings;

    // Create may be used, and step 4 gets the ticked mark, only when no check failed.
    bool createAllowed = false;

    // The header as the checks left it: name, version, description and data folder trimmed,
    // to be written back into the fields.
    ProjectHeader header;
};

// A list question that owns no item, as the review names it.
struct ListWithoutItems {
    int order = 0;
    QString title;
    int row = -1; // in store order
};

ReviewOutcome reviewProject(const ProjectHeader& header, int questionCount,
    const QList<ListWithoutItems>& listsWithoutItems = {}, const QList<QuestionError>& questionErrors = {});
// The same for the questions of `store`, read without moving its cursors: every question is held to
// the editors' rules (QuestionReview.h).
ReviewOutcome reviewProject(const ProjectHeader& header, const clsDataSource& store);

// The list questions of `store` that own no item, in table order.
QList<ListWithoutItems> listsWithoutItems(const clsDataSource& store);

// The box a review shown to the user ends with: success (information icon) or errors (critical icon).
MessageRequest reviewSummaryBox(const ReviewOutcome& outcome);

// Where a double click on an error-list entry leads. The description's entries lead to the name
// field, since only "Version" is looked for.
enum class ErrorEntryTarget { None, NameField, VersionField, QuestionsStep, DataFolderField };
ErrorEntryTarget errorEntryTarget(const QString& entry);

} // namespace tessaly
