#include "MessageFit.h"

#include <algorithm>

namespace tessaly {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

// Never between the two halves of a character outside the Basic Multilingual Plane.
qsizetype onCharacterBoundary(const QString& text, qsizetype position)
{
    if (position > 0 && position < text.size() && text.at(position - 1).isHighSurrogate())
        return position - 1;
    return position;
}

// How much of `text` a box shows (its length when all of it), and whether the cut falls at the
// end of a line. A line of n characters takes n / shownMessageLineLength lines of the box, one at least.
qsizetype shownLength(const QString& text, bool* atLineEnd)
{
    // One line of the box stays free for the "…" that says the text goes on.
    const int room = maxShownMessageLines - 1;
    int used = 0;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        const qsizetype length = end - start;
        const auto rows
            = static_cast<int>(std::max<qsizetype>(1, (length + shownMessageLineLength - 1) / shownMessageLineLength));
        if (used + rows > maxShownMessageLines || (used + rows == maxShownMessageLines && end < text.size())) {
            *atLineEnd = used > 0;
            if (used > 0)
                return start - 1; // before the line break
            return onCharacterBoundary(text, start + qsizetype(room) * shownMessageLineLength);
        }
        used += rows;
        start = end + 1;
    }
    *atLineEnd = true;
    return text.size();
}

QString bounded(const QString& details)
{
    if (details.size() <= maxMessageDetailsLength)
        return details;
    return details.left(onCharacterBoundary(details, maxMessageDetailsLength)) + QLatin1Char('\n') + ellipsis;
}

} // namespace

MessageText fitMessage(const QString& text, const QString& details)
{
    bool atLineEnd = true;
    const qsizetype shown = shownLength(text, &atLineEnd);
    if (shown >= text.size())
        return {text, bounded(details)};
    QString cut = text.left(shown);
    if (cut.endsWith(QLatin1Char('\r')))
        cut.chop(1);
    cut += atLineEnd ? QLatin1Char('\n') + ellipsis : ellipsis;
    return {cut, bounded(details.isEmpty() ? text : text + QStringLiteral("\n\n") + details)};
}

MessageText listedInShort(const QString& headline, const QStringList& lines, int shown)
{
    QString text = headline;
    for (const QString& line : lines.mid(0, shown))
        text += QLatin1Char('\n') + line;
    if (lines.size() <= shown)
        return {text, QString()};
    text += QLatin1Char('\n') + ellipsis + QStringLiteral("and %1 more.").arg(lines.size() - shown);
    return {text, lines.join(QLatin1Char('\n'))};
}

QString sharedReason(const QStringList& lines)
{
    QString reason;
    for (const QString& line : lines) {
        const qsizetype colon = line.lastIndexOf(QLatin1String(": "));
        if (colon < 0)
            return QString();
        const QString own = line.mid(colon + 2);
        if (own.isEmpty() || (!reason.isEmpty() && own != reason))
            return QString();
        reason = own;
    }
    return reason;
}

} // namespace tessaly
