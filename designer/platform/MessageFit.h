#pragma once

#include <QString>
#include <QStringList>

namespace tessaly {

// What a message box shows: a text that leaves the box and its buttons on the screen, and the
// details behind "Show Details".
struct MessageText {
    QString text;
    QString details;
};

// A box's text is cut after this many lines (a long line counts as the lines it wraps into) ...
constexpr int maxShownMessageLines = 20;
// ... wrapped at about this many characters ...
constexpr int shownMessageLineLength = 80;
// ... and its details after this many characters.
constexpr int maxMessageDetailsLength = 200000;

// `text` and `details` as a box shows them. A text longer than the box holds is cut at the end of a
// line where it can, and "…" says that it goes on; the whole text then comes first in the details.
MessageText fitMessage(const QString& text, const QString& details = QString());

// A message about many lines of one kind: `headline`, then the first `shown` lines and how many
// more there are; every line goes into the details when some are left out.
MessageText listedInShort(const QString& headline, const QStringList& lines, int shown = 3);

// The reason every line gives after its last ": " ("No space left on device"), when they all give
// the same one; empty otherwise.
QString sharedReason(const QStringList& lines);

} // namespace tessaly
