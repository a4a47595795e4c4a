/*
 * Trims by walking two indices inward past spaces and returning the span between them; text of
 * only spaces gives an empty string.
 */
#include "Blanks.h"

namespace tessaly {

QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == u' ')
        ++first;
    while (last > first && text.at(last - 1) == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace tessaly
