#pragma once

#include "Question.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// The rules of a question's fields, shared by the question wizard and the properties dialog. Each
// check answers the faults of one field, in a fixed order; the editor words each fault, picks the
// ones it shows and puts the focus its own way.
enum class QuestionFault {
    Empty,        // a required field (question text, column name) or an item list is empty
    TooLong,      // longer than the field's limit in Limits.h
    LineBreak,    // the question text holds a carriage return or a line feed
    Quote,        // a double quote in the title or the column name
    TooManyItems, // more items than the question's type allows
};

// TooLong, Quote.
QList<QuestionFault> titleFaults(const QString& title);
// Empty, LineBreak, TooLong: an empty text has no other fault.
QList<QuestionFault> questionTextFaults(const QString& text);
// Empty, TooLong, Quote.
QList<QuestionFault> columnNameFaults(const QString& name);
// The item count of a list question of `type`: Empty or TooManyItems (past the item limit of the
// type's row in the answer-type catalogue); no fault for any other count or type.
QList<QuestionFault> itemCountFaults(const QString& type, int count);

// The faults of a question as the properties dialog's OK words them, in its order: title, question
// text, column name, double quotes in either, `columnNameTaken` (another question has the name),
// each one message; then the item count's message, the only one the dialog ends without a line feed.
// The type is not checked: the dialog keeps a type it does not know. With `lineBreaksAllowed` a
// line break in the question text is no fault (for a text the editors did not type).
struct EditorFaults {
    QStringList fields;
    QString itemCount; // empty when the count is right or the type owns no items
    bool isEmpty() const { return fields.isEmpty() && itemCount.isEmpty(); }
};
EditorFaults editorFaults(const Question& question, bool columnNameTaken, bool lineBreaksAllowed = false);

// The item list tools' rules for each item (they refuse such an item when it is typed): one message
// per broken item, with its place in the list (0 is the first), as the tools word it. The length is
// not among them: the tools' own lists of states and countries hold longer names.
struct ItemFault {
    int index = 0;
    QString message;
};
QList<ItemFault> itemFaults(const QStringList& items);

// The first of the rules above (and of the item list tools' rules for each item) that the question
// breaks, as a reason a report can give after the question's name ("its title is longer than 20
// characters"); empty when it keeps them all. The column name's uniqueness is the caller's.
QString brokenQuestionRule(const Question& question);

} // namespace tessaly
