/*
 * Returns the paper column of the type's catalogue row, or a default PaperAnswer when none
 * matches.
 */
#include "PaperAnswer.h"

#include "AnswerType.h"

namespace tessaly {

PaperAnswer paperAnswer(const QString& type)
{
    const AnswerTypeInfo* row = answerTypeInfo(type);
    return row ? row->paper : PaperAnswer{};
}

} // namespace tessaly
