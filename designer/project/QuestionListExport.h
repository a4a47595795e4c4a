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
// list question are joined by " | ".
QByteArray questionListCsv(const QList<QuestionEntry>& questions);

// The question list as a page for printing: form name, version, description and data folder, then
// one block per question with its items as a list. UTF-8, well-formed (XHTML syntax that browsers
// read as HTML), every text escaped; line breaks are written as line feeds, and characters XML cannot
// hold are left out.
QByteArray questionListHtml(const ProjectHeader& header, const QList<QuestionEntry>& questions);

// HTML for a file name ending in .html or .htm (any letter case), CSV for any other.
QuestionListFormat questionListFormatFor(const QString& path);

// Writes the store's question list to `path` in `format`, replacing any file there only once the new
// one is complete. On failure the old file is untouched and the reason is in `*errorDescription`.
bool exportQuestionList(const QString& path, QuestionListFormat format, const ProjectHeader& header,
                        const clsDataSource& store, QString* errorDescription);

} // namespace tessaly
