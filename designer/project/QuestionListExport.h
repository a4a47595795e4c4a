#pragma once

#include "ProjectHeader.h"
#include "QuestionEntries.h"

#include <QByteArray>
#include <QString>

namespace tessaly {

class clsDataSource;

enum class QuestionListFormat { Csv, Html };

// The question list as a spreadsheet reads it: RFC 4180 (comma separator, CR LF line ends, a field
// with a comma, a double quote or a line break in double quotes, its double quotes doubled), UTF-8
// with a byte-order mark. Columns Order, Title, Question, Type, ColumnName, Items; the items of a
// list question are one per line in their cell. A cell that starts with "=", "+", "-", "@", a tab or a
// carriage return gets a leading "'", so that no spreadsheet takes it for a formula.
QByteArray questionListCsv(const QList<Question>& questions);

// The question list as a page for printing: form name, version, description and data folder, then
// one block per question with its items as a list. UTF-8, well-formed (XHTML syntax that browsers
// read as HTML), every text escaped; line breaks are written as line feeds, and characters XML cannot
// hold are left out.
QByteArray questionListHtml(const ProjectHeader& header, const QList<Question>& questions);

// HTML for a file name ending in .html or .htm (any letter case), CSV for any other.
QuestionListFormat questionListFormatFor(const QString& path);

// Why the question list may not be written to `target`, as a sentence for a box or a console; empty
// when it may. Refused are the project file being exported (`projectPath`; the same file under any
// name, through a link or another hard link), a link (written through, the list would land where it
// leads) and an existing target that is not a regular file (a folder, a pipe, a device), which the
// write would replace by a regular file.
// `subject` names what is being written.
QString exportTargetRefusal(
    const QString& target, const QString& projectPath, const QString& subject = QStringLiteral("The question list"));

// Writes the store's question list to `path` in `format`, replacing any file there only once the new
// one is complete (in a folder that refuses new files, in place, guarded by a copy kept in
// `backupFolder`; see writeFileAtomically). On failure the old file is as it was and the reason is in
// `*errorDescription`. The caller asks exportTargetRefusal first; whatever is put under the name after
// that question is replaced, never written through, and the project (`projectPath`) is never written,
// whatever name it has by then.
bool exportQuestionList(const QString& path, QuestionListFormat format, const ProjectHeader& header,
    const clsDataSource& store, QString* errorDescription, const QString& backupFolder = QString(),
    const QString& projectPath = QString());

} // namespace tessaly
