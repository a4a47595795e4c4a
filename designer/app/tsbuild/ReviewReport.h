#pragma once

#include <QCommandLineOption>

class QCommandLineParser;

namespace tessaly {

struct ReviewOutcome;

// The review as tsbuild reports it on standard error: the error list's entries, errors first, then
// the warnings unless the command line silences them; one entry a line, the control characters of
// the project's texts escaped.
QCommandLineOption noWarningsOption();
void printReview(const ReviewOutcome& review, bool withWarnings);

} // namespace tessaly
