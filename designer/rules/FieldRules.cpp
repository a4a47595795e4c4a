/*
 * Checks the header fields of the project steps. Each validate function trims its text and runs
 * its tests in order. Through fail, it raises the shared flag and returns the first failing
 * message. isValidFolderName holds the path test that validateDataFolder uses. Lengths count
 * characters as the user sees them, with a surrogate pair counted as one.
 */
#include "FieldRules.h"

#include "CharacterRules.h"

#include "Limits.h"

#include <QList>

namespace tessaly {

namespace {

// Limits as counted by characterCount; a text exactly at its limit passes, since the checks test
// for more than it.
constexpr qsizetype maxNameLength = 24;
constexpr qsizetype maxVersionLength = 32;
constexpr qsizetype maxDescriptionLength = 200;

// A character outside the basic plane counts once, as the user sees it.
qsizetype characterCount(const QString& text)
{
    // toUcs4 joins each surrogate pair into one code point, so a 23-letter name plus one such
    // character counts 24.
    return text.toUcs4().size();
}

bool containsAnyOf(QStringView text, QStringView characters)
{
    for (QChar c : text) {
        if (characters.contains(c))
            return true;
    }
    return false;
}

// Only ever sets the flag and never clears it, which lets several checks share one flag.
QString fail(bool& failed, const QString& message)
{
    failed = true;
    return message;
}

} // namespace

QString validateFormName(QString& text, bool& failed)
{
    text = trimBlanks(text);
    // Tests run in this order: empty, length, file-name characters, space, then characters the
    // handheld lacks. "my form" passes the first three and fails on the space.
    if (text.isEmpty())
        return fail(failed, QStringLiteral("Please enter a name for your Tessaly."));
    if (characterCount(text) > maxNameLength)
        return fail(failed, QStringLiteral("Please keep the Tessaly name under 24 characters in length."));
    if (containsAnyOf(text, u"\"\\/:*?<>|"))
        return fail(failed, QStringLiteral("\"\\/:*?<>|are not allowed for file name"));
    if (text.contains(u' '))
        return fail(failed, QStringLiteral("Spaces in the Tessaly name are not allowed."));
    // The name is also the database's name on the handheld, where such a character becomes "?".
    if (const QString lacking = charactersTheHandheldLacks(text); !lacking.isEmpty())
        return fail(failed,
            listedCharacters(lacking)
                + QStringLiteral(" cannot be used in the Tessaly name: the handheld "
                                 "has no such character."));
    return {};
}

QString validateFormVersion(QString& text, bool& failed)
{
    text = trimBlanks(text);
    // An empty version passes, since only its length, spaces and quotes are tested.
    if (characterCount(text) > maxVersionLength)
        return fail(failed, QStringLiteral("Please keep your Tessaly Version under 32 characters in length."));
    if (text.contains(u' '))
        return fail(failed, QStringLiteral("Spaces in the Tessaly Version are not allowed."));
    if (text.contains(u'"'))
        return fail(failed, QStringLiteral("Double Quotes in the Tessaly Version are not allowed."));
    return {};
}

QString validateFormDescription(QString& text, bool& failed)
{
    text = trimBlanks(text);
    // An empty description passes too; only its length and line breaks are tested.
    if (characterCount(text) > maxDescriptionLength)
        return fail(failed, QStringLiteral("Please keep your Tessaly description under 200 characters in length."));
    if (containsAnyOf(text, u"\r\n"))
        return fail(failed, QStringLiteral("Carriage returns are not allowed in description."));
    return {};
}

QString validateQuestionCount(int questionCount, bool& failed)
{
    // Zero or a negative count fails, and the upper bound comes from maxQuestions.
    if (questionCount < 1)
        return fail(failed, QStringLiteral("Your Tessaly requires a minimum of one question."));
    if (questionCount > maxQuestions)
        return fail(failed, QStringLiteral("The maximum number of questions is 128."));
    return {};
}

QString validateDataFolder(QString& text, bool& failed)
{
    text = trimBlanks(text);
    if (text.isEmpty())
        return fail(failed, QStringLiteral("Please provide a default data directory path."));
    if (!isValidFolderName(text))
        return fail(failed, QStringLiteral("This is not a valid directory name."));
    return {};
}

bool isValidFolderName(const QString& text)
{
    // The shortest accepted path has three characters, such as "C:\"; "C:" alone fails.
    if (text.size() < 3)
        return false;
    const char16_t drive = text.at(0).unicode();
    const bool asciiLetter = (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
    if (!asciiLetter || text.at(1) != u':' || text.at(2) != u'\\')
        return false;
    // The scan starts at the backslash (index 2), so the drive's own colon at index 1 is not
    // counted. "C:\a:b" fails and "C:\a\b" passes.
    const QStringView afterDrive = QStringView(text).mid(2);
    if (containsAnyOf(afterDrive, u"\":"))
        return false;
    // A line break cannot be part of a folder name; in the script it would end the "sdir" string.
    return !containsAnyOf(text, u"?>*/|<\r\n");
}

} // namespace tessaly
