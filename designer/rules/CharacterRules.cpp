/*
 * Finds the characters of a text that windows-1252 cannot hold and words them for messages. Each
 * distinct character is listed once, and a surrogate pair stays together as one character.
 */
#include "CharacterRules.h"

#include "Windows1252.h"

#include <QStringList>

namespace tessaly {

QString charactersTheHandheldLacks(const QString& text)
{
    QStringList lacking;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A surrogate pair is always reported, as windows-1252 holds nothing outside the basic
        // plane. A lone unit is reported when windows1252Byte gives 0 for it, except NUL itself.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        if (!pair && (c == 0 || windows1252Byte(c) != 0))
            continue;
        const QString character = text.mid(i, pair ? 2 : 1);
        // Steps past the low half of a pair so it is not read again as a lone unit.
        i += pair ? 1 : 0;
        if (!lacking.contains(character))
            lacking.append(character);
    }
    return lacking.join(QString());
}

QString listedCharacters(const QString& characters)
{
    QStringList quoted;
    for (qsizetype i = 0; i < characters.size(); ++i) {
        QString character(characters.at(i));
        // Keeps a pair's two halves inside one set of quotes, so "ab" gives “a”, “b” while one
        // emoji gives a single quoted entry.
        if (characters.at(i).isHighSurrogate() && i + 1 < characters.size())
            character += characters.at(++i);
        quoted.append(QStringLiteral("\u201c") + character + QStringLiteral("\u201d"));
    }
    return quoted.join(QStringLiteral(", "));
}

} // namespace tessaly
