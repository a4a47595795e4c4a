#pragma once

#include <QSizeF>
#include <QString>

#include <functional>

class QPagedPaintDevice;

namespace tessaly {

struct PrintRequest {
    QString title;        // the print dialog's title
    QString documentName; // the job's name in the printer's queue
    // Draws the document onto the chosen printer, every page the size the printer has, from the top
    // left corner of the paper; answers false with the reason when it could not.
    std::function<bool(QPagedPaintDevice& printer, QString* errorDescription)> paint;
    // Where the user prints to a file instead (the dialog's "Print to File"), the file is written as an
    // export is: refused over the project or a special file, whole or not at all. `pageSize` is the paper
    // chosen in the dialog, in points.
    std::function<bool(const QString& path, const QSizeF& pageSize, QString* errorDescription)> writeFile;
};

struct PrintResult {
    bool cancelled = true;
    bool ok = false;
    QString errorDescription; // when neither cancelled nor ok: a sentence for a box
};

// The platform's print dialog, then the printing itself; cancelling is its own result.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual PrintResult print(const PrintRequest& request) = 0;
};

} // namespace tessaly
