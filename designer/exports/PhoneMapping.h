#pragma once

#include "PhoneForm.h"

namespace tessaly::phone {

// Where a question's choices come from on a phone.
enum class ChoiceSource {
    None,
    Items, // the question's own items, one choice each
    YesNo, // the shared list "yes_no": Yes and No
};

// How one answer type appears on a phone, in both the XLSForm's words and the XForm's. Each field
// is one fact of the type, so the row can join the rest of what the designer knows of it.
struct PhoneMapping {
    const char* typeName;      // the project's name of the type
    const char* xlsType;       // XLSForm survey type; a select gets " LIST" appended
    const char* appearance;    // XLSForm appearance, the XForm control's appearance attribute
    const char* constraint;    // XPath the answer must meet; empty for none
    const char* hint;          // shown under the question; empty for none
    const char* control;       // XForm body element
    const char* bindType;      // XForm bind type
    const char* mediatype;     // the upload control's mediatype; empty for the others
    ChoiceSource choices;
    const char* recordedNote;  // how the phone records the answer unlike the Palm's CSV; empty when alike
};

// The row of `type`. Both phone writers and the change report read this one table.
const PhoneMapping& phoneMapping(AnswerType type);

// The shared list of Yes/No questions.
inline constexpr const char* yesNoListName = "yes_no";

} // namespace tessaly::phone
