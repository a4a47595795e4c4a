#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// One question as the editors would store it: texts without blanks at their ends, the items only
// for a type that owns them.
struct QuestionFields {
    QString type;
    QString title;
    QString question;
    QString columnName;
    QStringList items;
};

// The first rule of the question editors (wizard, properties dialog, item list tools) that the
// question breaks, as a reason a report can give after the question's name ("its title is longer
// than 20 characters"); empty when it keeps them all. The column name's uniqueness is the caller's.
QString brokenQuestionRule(const QuestionFields& question);

} // namespace tessaly
