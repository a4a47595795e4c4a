/*
 * Reads a type's phone mapping from its answer-type catalogue row.
 */
#include "PhoneMapping.h"

namespace tessaly::phone {

const PhoneMapping& phoneMapping(AnswerType type)
{
    return answerTypeInfo(type).phone;
}

} // namespace tessaly::phone
