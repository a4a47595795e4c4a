#pragma once

#include "Blanks.h"

#include <QString>

namespace tessaly {

// The checks of the step fields. Each one that checks a text trims `text` in place first, so the
// field is left trimmed whether it passes or not. On failure it sets `failed` and returns the
// rule's message; on a pass it leaves `failed` alone and returns an empty text, so one flag can
// collect the outcome of several checks. Only the first failing test of a check gives its message.
QString validateFormName(QString& text, bool& failed);
QString validateFormVersion(QString& text, bool& failed);
QString validateFormDescription(QString& text, bool& failed);
QString validateQuestionCount(int questionCount, bool& failed);
QString validateDataFolder(QString& text, bool& failed);

// A drive letter, a colon and a backslash, then no quote or further colon, and none of ?>*/|<
// anywhere. The folder does not have to exist.
bool isValidFolderName(const QString& text);

} // namespace tessaly
