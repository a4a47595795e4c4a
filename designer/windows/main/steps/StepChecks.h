#pragma once

#include "ProjectHeader.h"

#include <QString>

namespace tessaly {

// The checks of the first three steps (`step` 0 to 2) on `header`, which they leave trimmed, with
// the project's question count for step 2: whether the step passed, and in `message` the text of
// the box the step's Next button shows.
bool stepPasses(int step, ProjectHeader& header, int questionCount, QString* message);

} // namespace tessaly
