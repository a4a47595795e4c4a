#pragma once

#include "HandheldForm.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class FormPainter;

struct ScreenExportResult {
    bool ok = false;
    QStringList written; // the pictures' paths, in question order
    QStringList problems; // one line each: what could not be drawn or written
};

// "01-ColumnName.png": the question's number, with as many digits as the last number needs (two at
// least), so that the files sort in question order. Characters no file name may hold become "_", and
// only the first 100 characters of the column name are taken.
QString screenFileName(int number, int questionCount, const QString& columnName);

// Draws every question's form at `zoom` (1 to 4) and writes it as a PNG into `folder`, which is made
// when missing. Fails when `folder` is something else than a folder or cannot be made, and reports each
// question that cannot be drawn or written while still writing the others.
ScreenExportResult exportHandheldScreens(const QList<HandheldQuestion>& questions, const QString& folder, int zoom,
                                         FormPainter& painter);

} // namespace tessaly
