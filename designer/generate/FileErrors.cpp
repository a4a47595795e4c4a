/*
 * Maps a std::error_code to a DesignerError and deletes files through std::filesystem, raising
 * that error when a deletion fails.
 */
#include "FileErrors.h"

#include <filesystem>

namespace tessaly {

DesignerError fileError(std::error_code systemError, const QString& description)
{
    const bool refused = systemError == std::errc::permission_denied
        || systemError == std::errc::operation_not_permitted || systemError == std::errc::read_only_file_system;
    return DesignerError(refused ? PermissionDeniedError : FileAccessError, description);
}

void removeFileIfExists(const QString& path)
{
    std::error_code error;
    // The error_code overload does not throw, and a missing file sets no error, so only a failed
    // deletion reaches the throw.
    std::filesystem::remove(std::filesystem::path(path.toStdU16String()), error);
    if (error)
        throw fileError(error, QString::fromStdString(error.message()));
}

} // namespace tessaly
