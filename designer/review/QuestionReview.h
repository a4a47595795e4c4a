#pragma once

#include <QList>
#include <QString>

namespace tessaly {

class clsDataSource;

// A question that breaks a rule of the question editors. Such a question can only come from a file
// written elsewhere (or by hand): the editors never store one.
struct QuestionError {
    int row = -1;    // the question's row in store order (0 is the first)
    QString message; // names the question, then the rule as the editors word it
};

// Every rule of the editors (QuestionRules.h) that each question of `store` breaks, taken as the
// project file will keep it: the faults the properties dialog's OK finds (a column name an earlier
// question already has among them), the item count and the items. A list question without items is
// not among them: the review names it in its own words (listsWithoutItems). Left to the fit check's
// warnings, as Create carries them faithfully: line breaks in a question (the handheld shows its
// lines) and long items (the editors' own lists of countries hold some). The type is not checked,
// as the properties dialog keeps a type it does not know. In table order; the cursors are not moved.
QList<QuestionError> questionRuleErrors(const clsDataSource& store);

} // namespace tessaly
