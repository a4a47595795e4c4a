#pragma once

#include "FormState.h"
#include "Question.h"
#include "QuestionFormLayout.h"
#include "palmrc/form_decoder.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// "3 of 10": the position field's text.
QString positionText(int number, int count);

// A question's form as the handheld has it: compiled and read back, with what the viewer program
// fills in.
struct HandheldForm {
    palmrc::DecodedForm form;
    palmrc::Navigation navigation;
    ViewerContent content;
};

struct HandheldFormResult {
    bool ok = false;
    QString error; // when !ok: why the form could not be made
    HandheldForm form;
};

// Writes the question's form with the script writer Create uses, compiles it in memory with palmrc
// and decodes it. Never throws.
HandheldFormResult buildHandheldForm(const Question& question);

// The form as it first appears but with item `item` (0 is the first) of the question's items in
// view: the check-box table scrolled to it with the keys' ring on its row, or the pop-up list open at
// it with it highlighted. The form as it first appears when it has neither or `item` is not there.
FormState stateShowingItem(const HandheldForm& form, int item);

// The question on the store's cursor, with its items.
Question handheldQuestionAtCursor(clsDataSource& store);

// The project's questions in order with their items, read without moving the store's cursors.
QList<Question> handheldQuestions(const clsDataSource& store);

} // namespace tessaly
