#pragma once

#include "ProjectHeader.h"

#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// The data line of the "flds" resource: the question count as "0x00 0x" + its sixteens and units.
QString fldsDataLine(int questionCount);

// The "sdir" text: the data folder with a closing backslash, every backslash doubled.
QString sdirText(const QString& dataFolder);

// The form and navigation table of one question, numbered `formNumber`, exactly as writeScript
// writes them (CR LF line ends, not yet in windows-1252). `items` are the question's list entries;
// unlike writeScript this takes an empty list as it is, for drawing a question still being made.
QString questionFormScript(
    int formNumber, const QString& title, const QString& question, const QString& type, const QStringList& items);

// Writes the resource script of the project to `scriptPath` (overwriting it), in windows-1252 with
// CR LF line ends: the data resources, one form and navigation table per question, the icon name and
// the version. `guid` is the identifier as CreateGUID gives it. The store's current question is
// the same afterwards, and the items filter is cleared after each list question.
// Raises DesignerError on any failure and leaves what was written so far in the file; a list
// question without items is such a failure.
void writeScript(const QString& scriptPath, const ProjectHeader& header, const QString& guid, clsDataSource& store);

} // namespace tessaly
