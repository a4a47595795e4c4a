#pragma once

#include "DesignerError.h"

#include <QString>

#include <system_error>

namespace tessaly {

// Error numbers of the file failures the Create command tells apart.
inline constexpr int PermissionDeniedError = 70;
inline constexpr int FileAccessError = 75;
inline constexpr int InvalidArgumentError = 5;

// The error for a failed file operation, given the system's error and description:
// a refused access becomes PermissionDeniedError, anything else FileAccessError.
DesignerError fileError(std::error_code systemError, const QString& description);

// Deletes the file when it exists; raises fileError when it exists and cannot be deleted.
void removeFileIfExists(const QString& path);

} // namespace tessaly
