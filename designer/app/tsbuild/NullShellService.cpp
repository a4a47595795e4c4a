/*
 * Implements the shell service as no-ops that each report success.
 */
#include "NullShellService.h"

namespace tessaly {

bool NullShellService::openFile(const QString&)
{
    return true;
}
bool NullShellService::openFolder(const QString&)
{
    return true;
}
bool NullShellService::openUrl(const QString&)
{
    return true;
}

} // namespace tessaly
