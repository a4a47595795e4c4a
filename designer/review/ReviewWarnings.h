#pragma once

#include "Review.h"
#include "ReviewWarning.h"

#include <QList>
#include <QString>

namespace tessaly {

class clsDataSource;

// The warnings of a project, in this order: its own texts (description, version, data folder),
// then question by question the texts that hold characters the handheld cannot show, and the fit
// check of the question's form as Create compiles it (FitRules.h). A list question without items
// gets no fit check: it cannot be created at all. The store's cursors are left where they are;
// a filter on the item table is cleared.
QList<ReviewWarning> projectWarnings(const ProjectHeader& header, clsDataSource& store);

// The review of reviewProject(header, store) with the project's warnings, found with the header as
// the checks left it. The warnings never change the errors, the marks or createAllowed.
ReviewOutcome reviewWithWarnings(const ProjectHeader& header, clsDataSource& store);

// A warning's line in the error list, and what tsbuild prints: "Warning", two tabs, the message.
QString warningEntry(const ReviewWarning& warning);

// One line of the error list: the errors first (errorEntries), then the warnings.
struct ReviewListEntry {
    QString text;
    bool warning = false;
    // Where a double click leads. A warning about a question leads to QuestionsStep with `question`
    // set to its row in store order; a warning about a project field to that field (the description
    // to the name field, as its errors do). An error about a question carries its row as well.
    ErrorEntryTarget target = ErrorEntryTarget::None;
    int question = -1;
    int item = -1; // the question's item the warning is about (0 is the first), shown in the handheld view
};
QList<ReviewListEntry> reviewListEntries(const ReviewOutcome& outcome);

} // namespace tessaly
