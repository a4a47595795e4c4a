#pragma once

#include "MessageFit.h"

namespace tessaly {

struct ScreenExportResult;

// The box after an export of handheld screens that did not write every picture. One problem is told
// as it is; many are summed up in the first line ("128 pictures could not be written into FOLDER: No
// space left on device" when they share their reason), the first few named and all of them listed in
// the details.
MessageText screenExportFailure(const ScreenExportResult& result, int questionCount, const QString& folder);

} // namespace tessaly
