#pragma once

#include "HandheldForm.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class FormPainter;

struct ScreenExportResult {
    bool ok = false;
    QStringList written;  // the pictures' paths, in question order
    QStringList problems; // one line each: what could not be drawn or written
};

// "01-ColumnName.png": the question's number, with as many digits as the last number needs (two at
// least), so that the files sort in question order. Characters no file name may hold become "_". Of
// the column name at most its first 100 characters are taken, and no more than keep the whole name
// within the file system's limit (in bytes of the names' encoding, with room for the new file that
// replaces it); the name is cut between two characters as the reader sees them, never inside one.
QString screenFileName(int number, int questionCount, const QString& columnName);

// The pictures' size at `zoom`, as a text for the user: "2× (320 × 320 pixels)".
QString screenZoomText(int zoom);

// The names of the pictures already in `folder` that an export would replace: regular files only. A
// link, a pipe or a folder under a picture's name is not replaced, nor the project (`projectPath`)
// under any name.
QStringList screenPicturesToReplace(
    const QList<Question>& questions, const QString& folder, const QString& projectPath);

// Draws every question's form at `zoom` (1 to 4) and writes it as a PNG into `folder`, which is made
// when missing. Fails when `folder` is something else than a folder or cannot be made, and reports each
// question that cannot be drawn or written while still writing the others. Each picture is a new file
// renamed over its name: nothing is written through a link or into a pipe, the project
// (`projectPath`) is never written under any name, and a picture that fails leaves the older one of
// its name whole. Where the folder takes no new file, an older picture is written in place, guarded by
// a copy kept in `backupFolder` (see writeFileAtomically).
ScreenExportResult exportHandheldScreens(const QList<Question>& questions, const QString& folder, int zoom,
    FormPainter& painter, const QString& projectPath = QString(), const QString& backupFolder = QString());

} // namespace tessaly
