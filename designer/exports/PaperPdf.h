#pragma once

#include "PaperForm.h"

#include <QByteArray>
#include <QLocale>
#include <QPageSize>
#include <QString>

#include <optional>

class QPagedPaintDevice;

namespace tessaly {

struct PaperOptions {
    QPageSize pageSize = QPageSize(QPageSize::A4);
    QLocale locale;           // the order of the date's boxes
    bool withScreens = false; // each question's handheld screen beside it
};

// Letter where the locale measures in inches (the United States), A4 elsewhere.
QPageSize paperSizeFor(const QLocale& locale);
// "A4" or "Letter" in any letter case; nothing for another name.
std::optional<QPageSize> paperSizeNamed(const QString& name);

// Draws the form onto `device`, from its first page on, each page the size the device has: the
// header, every question with its answer area, "Page N of M" in each footer. Needs a QGuiApplication.
// Answers false with the reason in `*errorDescription` when the device takes no drawing.
bool paintPaperForm(
    QPagedPaintDevice& device, const PaperForm& form, const PaperOptions& options, QString* errorDescription);

// The form as a PDF document, with its text as text in an embedded font. Empty on failure, the reason
// in `*errorDescription`.
QByteArray paperFormPdf(const PaperForm& form, const PaperOptions& options, QString* errorDescription);

// Writes the PDF to `path` whole or not at all (see writeFileAtomically). The caller asks
// exportTargetRefusal first.
bool exportPaperForm(const QString& path, const PaperForm& form, const PaperOptions& options, QString* errorDescription,
    const QString& backupFolder = QString());

} // namespace tessaly
