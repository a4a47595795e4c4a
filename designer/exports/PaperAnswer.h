#pragma once

#include "AnswerFacts.h"

#include <QString>

namespace tessaly {

// How a question of `type` is answered on paper: the paper column of its row in the answer-type
// catalogue. A name outside the ten gets three ruled lines, room for any answer.
PaperAnswer paperAnswer(const QString& type);

} // namespace tessaly
