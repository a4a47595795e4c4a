#pragma once

// The shared module of the designer: the type-code tables (`questionTypeCode`, `fieldTypeCode`) are
// lookups in the answer-type catalogue; the two confirmation prompts ask the user, so they live with
// the windows (Prompts.h) and the model stays free of the message seam.
#include "AnswerType.h"
