#pragma once

#include <QString>

namespace tessaly {

// How each answer type is answered on paper. Every per-type decision of the paper form is one row
// of the table behind paperAnswer(); the drawing code asks the row, never the type's name.
enum class PaperAnswerKind {
    RuledLines,    // lines to write on
    DigitBoxes,    // one box per digit
    CurrencyBoxes, // "$", the whole digits' boxes, the decimal point, the cents' boxes
    CopyLine,      // one long line to copy a code onto
    ChooseOne,     // a circle per item
    ChooseAll,     // a square per item
    YesNo,         // two squares, "Yes" and "No"
    DateTime,      // the date's boxes in the locale's order, the time's with am/pm
    SignatureBox,  // a framed box
};

struct PaperAnswer {
    PaperAnswerKind kind = PaperAnswerKind::RuledLines;
    int lines = 3;      // RuledLines: as many as the handheld's field shows
    int digits = 0;     // DigitBoxes, CurrencyBoxes: the handheld field's digits before any decimal point
    int decimals = 0;   // CurrencyBoxes: digits after the point
    QString instruction; // shown under the question text, e.g. "choose one"; may be empty
};

// The row of `type`; a name outside the ten gets three ruled lines, room for any answer.
PaperAnswer paperAnswer(const QString& type);

} // namespace tessaly
