#pragma once

#include "HandheldScreen.h"
#include "QuestionForm.h"
#include "QuestionFormLayout.h"
#include "palmrc/form_decoder.h"

#include <QString>
#include <QStringList>

namespace tessaly {

// The fit check of one decoded form: every text the handheld cuts and every object that overlaps
// another or leaves the screen, as messages that name question `questionNumber` (counting from 1),
// what is cut and by how many pixels. Empty when everything shows whole. The title is measured
// against the title bar the handheld view draws (HandheldScreen.h).
//
// A label breaks into lines only at its line feeds (a label has no width of its own to wrap in);
// each line is cut at the screen's edge or at the first object beside it, and a line that reaches
// into an object below it is reported with the text that object covers. A table's items are
// measured against its last column (the viewer draws the question's items there), a pop-up list's
// items against the list's width on the screen. Objects that are not drawn (not usable) do not
// count, except a list that a pop-up trigger opens.
QStringList fitWarnings(const palmrc::DecodedForm& form, int questionNumber);

// A fit warning with the item of the question's items it quotes (0 is the first; -1 for none).
struct FitWarning {
    QString message;
    int item = -1;
};
QList<FitWarning> fitFindings(const palmrc::DecodedForm& form, int questionNumber);

} // namespace tessaly
