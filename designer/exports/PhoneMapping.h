#pragma once

#include "PhoneForm.h"

namespace tessaly::phone {

// The phone column of `type`'s row in the answer-type catalogue. Both phone writers and the change
// report read it.
const PhoneMapping& phoneMapping(AnswerType type);

// The shared list of Yes/No questions.
inline constexpr const char* yesNoListName = "yes_no";

} // namespace tessaly::phone
