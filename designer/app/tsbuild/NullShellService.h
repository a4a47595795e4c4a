#pragma once

#include "ShellService.h"

namespace tessaly {

// A headless run opens nothing: the path it prints is the result.
class NullShellService : public ShellService {
public:
    bool openFile(const QString& path) override;
    bool openFolder(const QString& path) override;
    bool openUrl(const QString& url) override;
};

} // namespace tessaly
