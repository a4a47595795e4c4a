#pragma once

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
};

struct PrintResult {
    bool cancelled = true;
    bool ok = false;
    QString errorDescription; // when neither cancelled nor ok
};

// The platform's print dialog, then the printing itself; cancelling is its own result.
class PrintService {
public:
    virtual ~PrintService() = default;
    virtual PrintResult print(const PrintRequest& request) = 0;
};

} // namespace tessaly
