#pragma once

#include "HandheldForm.h"

#include <optional>

namespace tessaly {

class clsDataSource;

// The store's current question with its items, as the handheld view draws it; none when the store
// has no current question. The question table's cursor stays where it is.
std::optional<Question> currentHandheldQuestion(clsDataSource& store);

} // namespace tessaly
