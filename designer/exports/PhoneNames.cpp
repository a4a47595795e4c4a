#include "PhoneNames.h"

#include <algorithm>

namespace tessaly::phone {

namespace {

bool nameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_' || u == u'-'
        || u == u'.';
}

} // namespace

QString phoneName(const QString& text)
{
    // Decomposed, an accented letter is its base letter followed by marks that can be dropped. Plain
    // ASCII, the usual case, has nothing to decompose.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString decomposed = ascii ? text : text.normalized(QString::NormalizationForm_KD);
    QString name;
    name.reserve(decomposed.size() + 1);
    bool gap = false;
    for (const QChar c : decomposed) {
        if (!ascii && c.category() == QChar::Mark_NonSpacing)
            continue;
        if (!nameCharacter(c)) {
            gap = true;
            continue;
        }
        if (name.isEmpty()) {
            // Decided at the first character rather than prepended after: many labels start with one.
            if (c.isDigit() || c == u'-' || c == u'.')
                name += u'_';
        } else if (gap) {
            name += u'_';
        }
        gap = false;
        name += c;
    }
    if (name.startsWith(QLatin1String("xml"), Qt::CaseInsensitive))
        name.prepend(u'_');
    return name;
}

void UniqueNames::reserve(const QString& name)
{
    m_taken.insert(name.toCaseFolded());
}

namespace {

// Plain ASCII folds to its lower case; anything else is left to Unicode's folding.
QString foldedName(const QString& name)
{
    QString folded = name;
    char16_t* out = nullptr;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t u = name.at(i).unicode();
        if (u >= 0x80)
            return name.toCaseFolded();
        if (u >= u'A' && u <= u'Z') {
            if (!out)
                out = reinterpret_cast<char16_t*>(folded.data());
            out[i] = char16_t(u + (u'a' - u'A'));
        }
    }
    return folded;
}

} // namespace

QString UniqueNames::take(const QString& text, const QString& fallback)
{
    QString base = phoneName(text);
    if (base.isEmpty())
        base = fallback;
    return unique(base);
}

QString UniqueNames::take(const QString& text, const char* prefix, qsizetype number)
{
    QString base = phoneName(text);
    if (base.isEmpty())
        base = QLatin1String(prefix) + QString::number(number);
    return unique(base);
}

QString UniqueNames::unique(const QString& base)
{
    QString name = base;
    QString folded = foldedName(name);
    for (int suffix = 2; m_taken.contains(folded); ++suffix) {
        name = base + QLatin1Char('_') + QString::number(suffix);
        folded = foldedName(name);
    }
    m_taken.insert(folded);
    return name;
}

} // namespace tessaly::phone
