/*
 * Normalises text the way the project file stores it.
 */
#include "StoredText.h"

#include "Blanks.h"

namespace tessaly {

bool droppedFromProjectFile(char16_t c)
{
    return (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || c == 0xFFFE || c == 0xFFFF;
}

QString storedText(const QString& text)
{
    QString kept = text;
    // Dropped characters go first, so blanks next to them at the ends are trimmed too.
    kept.removeIf([](QChar c) { return droppedFromProjectFile(c.unicode()); });
    return trimBlanks(kept);
}

} // namespace tessaly
