#pragma once

#include "QuestionEntries.h"

#include <QList>
#include <QString>
#include <optional>

namespace tessaly {

class MessageService;
class clsDataSource;

// The questions of the project file at `path`, read into a store of their own: the open project is not
// touched. A file that is not a valid project gives nothing, after the reader has shown its message
// through `messages`; nothing partly read from it is offered.
std::optional<QList<Question>> readImportSource(const QString& path, MessageService& messages);

// How many questions the store can still take before it holds the most a project may have.
int questionRoomLeft(const clsDataSource& store);

// The refusal when more questions were chosen than the store can take.
QString questionLimitMessage(int roomLeft);

// A question the import left out, and why ("its title is longer than 20 characters").
struct SkippedQuestion {
    Question question;
    QString reason;
};

// A question that came in under another column name, since the project already had its own.
struct RenamedColumn {
    Question question;
    QString columnName; // the name it carries now
};

struct ImportOutcome {
    bool refused = false; // more were chosen than the store could take: nothing was imported
    int roomLeft = 0;     // what the store could still take when the import began
    int imported = 0;
    QList<SkippedQuestion> skipped; // breaking an editor's rule, or no unique column name within the limit
    QList<RenamedColumn> renamed;
};

// Appends `chosen` at the end of the store, in their order, as the editors would have stored them: texts
// without blanks at their ends, each question taking the store's `MaxId` (which then counts on) as its Id, the next
// Order, its items when its type owns any, and its column name, or, when that is already in the project
// (imported ones included; names compared as they will be stored), the first free "Name(n)" as Duplicate
// makes it. A question that breaks a rule of the editors, or whose name cannot be made unique within
// 255 characters, is skipped with its reason. When `chosen` holds more than the store can take, nothing
// changes and the outcome says so. Afterwards the first imported question is current; when none was
// imported the cursor is where it was.
ImportOutcome importQuestions(clsDataSource& store, const QList<Question>& chosen);

// What the import did, for the box that closes it: the number imported, the skipped ones by their order
// and title in the other project with the reason, and the renamed columns, whose new names are the ones
// the collected data will carry.
QString importReport(const ImportOutcome& outcome);

} // namespace tessaly
