#pragma once

#include <QSet>
#include <QString>

namespace tessaly::phone {

// `text` as a name an XForm accepts: ASCII letters, digits, "_", "-" and ".", starting with a
// letter or "_". Accents are dropped (é becomes e), every run of other characters becomes one "_"
// (none at either end), a name that would start with a digit, "-", "." or "xml" (which XML keeps
// for itself) gets a leading "_". Empty when nothing of the text is left.
QString phoneName(const QString& text);

// Hands out names that are unique within one scope, compared without regard to letter case (the
// servers turn them into database columns): a name already given gets "_2", "_3", ... appended.
class UniqueNames {
public:
    explicit UniqueNames(qsizetype expected = 0) { m_taken.reserve(expected); }
    void reserve(const QString& name);
    // phoneName(text), or `fallback` when that is empty, made unique.
    QString take(const QString& text, const QString& fallback);
    // The same with the fallback `prefix` and `number` ("item7"), made only when it is needed.
    QString take(const QString& text, const char* prefix, qsizetype number);

private:
    QString unique(const QString& base);

    QSet<QString> m_taken; // case-folded
};

} // namespace tessaly::phone
