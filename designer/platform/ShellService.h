#pragma once

#include <QString>

namespace tessaly {

// Opens a file, a folder or a URL with the program the desktop associates with it.
class ShellService {
public:
    virtual ~ShellService() = default;
    virtual bool openFile(const QString& path) = 0;
    virtual bool openFolder(const QString& path) = 0;
    virtual bool openUrl(const QString& url) = 0;
};

} // namespace tessaly
