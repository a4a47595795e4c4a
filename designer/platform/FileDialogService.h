#pragma once

#include <QString>

namespace tessaly {

struct FileDialogRequest {
    QString title;
    QString filter; // Qt filter text, e.g. "Tessaly Project Files (*.tsp)"
    QString initialFolder;
    QString fileName;      // proposed file name, may be empty
    QString defaultSuffix; // added when the user types a name without one, e.g. "tsp"
};

struct FileDialogResult {
    bool cancelled = true;
    QString path;
};

// The Open and Save dialogs and the folder browser; cancelling is its own result.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileDialogResult openFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult saveFile(const FileDialogRequest& request) = 0;
    virtual FileDialogResult browseFolder(const QString& title, const QString& initialFolder) = 0;
};

} // namespace tessaly
