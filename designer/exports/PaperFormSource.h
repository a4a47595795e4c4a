#pragma once

#include "PaperForm.h"

namespace tessaly {

class clsDataSource;
struct ProjectHeader;

// The project as the paper form reads it: header and questions in table order, items included.
// Moves neither of the store's cursors.
PaperForm paperForm(const ProjectHeader& header, const clsDataSource& store);

} // namespace tessaly
