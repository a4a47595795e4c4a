#pragma once

#include "palmrc/form_decoder.h"

#include <QString>
#include <QStringList>

#include <string>

namespace tessaly {

// One question's form as the handheld gets it: the script Create writes for it, compiled by palmrc
// in memory and read back into its objects and navigation table.
struct QuestionForm {
    bool ok = false;
    std::string error; // why there is no form, when !ok
    palmrc::DecodedForm form;
    palmrc::Navigation navigation;
};

// `formNumber` is the question's position counting from 1, as in the script; `items` are its
// list items when its type has them (an empty list is taken as it is, for a question still being
// made). Never throws.
QuestionForm compileQuestionForm(
    int formNumber, const QString& title, const QString& question, const QString& type, const QStringList& items);

} // namespace tessaly
