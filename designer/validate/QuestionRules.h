#pragma once

#include <QList>
#include <QString>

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
// The item count of a list question of `type`: Empty or TooManyItems ("Pulldown List" and
// "Checkboxes" each have their limit); no fault for any other count or type.
QList<QuestionFault> itemCountFaults(const QString& type, int count);

} // namespace tessaly
