#pragma once

#include <QByteArray>

namespace tessaly::phone {

struct PhoneFormPlan;

// The plan as an ODK XForm (UTF-8): the title, an instance whose root carries the form id and
// version, a bind per answer with its type and constraint, meta/instanceID preloaded with a uid,
// and a body where each question is a field-list group, labelled with its title, around its control.
// The description, when there is one, is a note on the first screen.
QByteArray xformBytes(const PhoneFormPlan& plan);

} // namespace tessaly::phone
