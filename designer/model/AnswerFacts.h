#pragma once

#include <QString>

// The kinds of fact a row of the answer-type catalogue (AnswerType.h) holds for the outputs: how a
// type appears on a phone and on paper. They are plain values so that each output reads its
// column without knowing the others.

namespace tessaly {

namespace phone {

// Where a question's choices come from on a phone.
enum class ChoiceSource {
    None,
    Items, // the question's own items, one choice each
    YesNo, // the shared list "yes_no": Yes and No
};

// How one answer type appears on a phone, in both the XLSForm's words and the XForm's.
struct PhoneMapping {
    const char* xlsType;    // XLSForm survey type; a select gets " LIST" appended
    const char* appearance; // XLSForm appearance, the XForm control's appearance attribute
    const char* constraint; // XPath the answer must meet; empty for none
    const char* hint;       // shown under the question; empty for none
    const char* control;    // XForm body element
    const char* bindType;   // XForm bind type
    const char* mediatype;  // the upload control's mediatype; empty for the others
    ChoiceSource choices;
    const char* recordedNote; // how the phone records the answer unlike the Palm's CSV; empty when alike
};

} // namespace phone

// How an answer type is answered on paper; the drawing code asks this, never the type's name.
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
    int lines = 3;       // RuledLines: as many as the handheld's field shows
    int digits = 0;      // DigitBoxes, CurrencyBoxes: the handheld field's digits before any decimal point
    int decimals = 0;    // CurrencyBoxes: digits after the point
    QString instruction; // shown under the question text, e.g. "choose one"; may be empty
};

} // namespace tessaly
