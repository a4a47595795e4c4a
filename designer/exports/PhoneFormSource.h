#pragma once

#include "PhoneForm.h"

#include <optional>

namespace tessaly {

struct ProjectHeader;
struct Question;

namespace phone {

using tessaly::answerTypeNamed;

// The form as the phone writers read it, made from the project's header and questions. A question
// whose type is none of the ten has no place on a phone: then there is no form and `*error` says
// which question it is.
std::optional<PhoneForm> phoneFormFrom(const ProjectHeader& header, const QList<Question>& questions, QString* error);

} // namespace phone
} // namespace tessaly
