/*
 * Data-driven Qt tests for the field rules. Each text rule takes the field by reference plus a
 * failure flag, and returns a message that is empty when the value passes. Every row checks three
 * things: the returned message, whether the flag was raised, and how the field was left after
 * trimming. The checkTextRule helper runs each row a second time with the flag already raised, to
 * show that a rule does not clear an earlier failure, so several checks can share one flag. Since
 * only one message comes back, rows with two problems pin the order in which a rule reports them.
 */
#include "FieldRules.h"

#include <QTest>

using namespace tessaly;

namespace {

// Expected message for every reserved-character row of the form name; it must match the rule's
// text character for character.
const QString badNameChars = QStringLiteral("\"\\/:*?<>|are not allowed for file name");

using TextRule = QString (*)(QString&, bool&);

// Runs a text rule twice: once with a fresh flag, once with a flag already set by an earlier check.
void checkTextRule(TextRule rule, const QString& input, const QString& trimmed, const QString& message)
{
    // Works on a copy, because the rule trims in place and the second run needs the untouched
    // input.
    QString field = input;
    bool failed = false;
    QCOMPARE(rule(field, failed), message);
    // The flag must be raised exactly when a message comes back.
    QCOMPARE(failed, !message.isEmpty());
    // Trimming happens even when validation fails, e.g. 24 N's followed by "/ " are left as 24 N's
    // and "/" while tooLong is still returned.
    QCOMPARE(field, trimmed);

    QString again = input;
    // Starting at true shows that a passing value leaves an earlier failure in place rather than
    // resetting the flag.
    bool alreadyFailed = true;
    QCOMPARE(rule(again, alreadyFailed), message);
    QVERIFY(alreadyFailed);
}

} // namespace

class FieldRulesTest : public QObject {
    Q_OBJECT
private slots:
    void trimsBlanksOnly();
    void formName_data();
    void formName();
    void formVersion_data();
    void formVersion();
    void formDescription_data();
    void formDescription();
    void questionCount_data();
    void questionCount();
    void dataFolder_data();
    void dataFolder();
};

// trimBlanks strips only the plain space: tabs, newlines and the no-break space U+00A0 survive,
// and a string of spaces alone comes back empty.
void FieldRulesTest::trimsBlanksOnly()
{
    QCOMPARE(trimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    QCOMPARE(trimBlanks(QStringLiteral("\ta\n")), QStringLiteral("\ta\n"));
    QCOMPARE(trimBlanks(QStringLiteral(" \u00a0 ")), QStringLiteral("\u00a0"));
    QCOMPARE(trimBlanks(QStringLiteral("   ")), QString());
}

void FieldRulesTest::formName_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("message");
    const QString empty = QStringLiteral("Please enter a name for your Tessaly.");
    const QString tooLong = QStringLiteral("Please keep the Tessaly name under 24 characters in length.");
    const QString spaces = QStringLiteral("Spaces in the Tessaly name are not allowed.");
    // Exactly the 24-character limit, the longest name that passes.
    const QString n24(24, u'N');

    QTest::newRow("plain") << "Survey"
                           << "Survey"
                           << "";
    QTest::newRow("empty") << ""
                           << "" << empty;
    QTest::newRow("blanks only") << "    "
                                 << "" << empty;
    // Only spaces are trimmed, so the leading tab stays, and the tab passes the space rule as
    // well.
    QTest::newRow("tab is not trimmed") << "\tSurvey"
                                        << "\tSurvey"
                                        << "";
    QTest::newRow("24 pass") << n24 << n24 << "";
    QTest::newRow("25 fail") << n24 + u'N' << n24 + u'N' << tooLong;
    QTest::newRow("24 after trimming") << "  " + n24 + "  " << n24 << "";
    // Counted as 24, so the length passes; the handheld has no such character, though.
    QTest::newRow("24 characters outside the basic plane")
        << QString::fromUcs4(std::u32string(24, U'\U0001F600').c_str(), 24)
        << QString::fromUcs4(std::u32string(24, U'\U0001F600').c_str(), 24)
        << QString::fromUtf8("“😀” cannot be used in the Tessaly name: the handheld has no such character.");
    // Accented letters, the euro sign and ß pass, while characters the handheld lacks are quoted
    // by name in the message.
    QTest::newRow("windows-1252 letters pass") << QString::fromUtf8("Café€ß") << QString::fromUtf8("Café€ß") << "";
    QTest::newRow("omega named") << QString::fromUtf8("CaféΩ") << QString::fromUtf8("CaféΩ")
                                 << QString::fromUtf8(
                                        "“Ω” cannot be used in the Tessaly name: the handheld has no such character.");
    // Each unsupported character is listed once, in order of first appearance, so "Ωa中Ω" names Ω
    // and then 中, and the repeated Ω is dropped.
    QTest::newRow("each lacking character once, in order")
        << QString::fromUtf8("Ωa中Ω") << QString::fromUtf8("Ωa中Ω")
        << QString::fromUtf8("“Ω”, “中” cannot be used in the Tessaly name: the handheld has no such character.");
    // Spaces are checked before unsupported characters, so only the space message appears.
    QTest::newRow("space before omega") << QString::fromUtf8("a Ω") << QString::fromUtf8("a Ω") << spaces;
    // Length is checked on the trimmed value before reserved characters: 24 N's plus "/" make 25,
    // so tooLong wins over the slash.
    QTest::newRow("too long before bad characters") << n24 + "/ " << n24 + "/" << tooLong;
    QTest::newRow("trimmed and passes") << "  MyForm  "
                                        << "MyForm"
                                        << "";
    QTest::newRow("inner space") << "My Form"
                                 << "My Form" << spaces;
    // Reserved characters are reported before spaces.
    QTest::newRow("slash before space") << "My/Form x"
                                        << "My/Form x" << badNameChars;
    // One row per reserved character, each wrapped between letters so that trimming plays no part.
    for (QChar c : QStringLiteral("\"\\/:*?<>|"))
        QTest::addRow("refuses %c", c.toLatin1())
            << QStringLiteral("a") + c + "b" << QStringLiteral("a") + c + "b" << badNameChars;
    // Punctuation outside the reserved set passes.
    QTest::newRow("other punctuation") << "a-b_c.d'e,f;g&h"
                                       << "a-b_c.d'e,f;g&h"
                                       << "";
}

void FieldRulesTest::formName()
{
    QFETCH(QString, input);
    QFETCH(QString, trimmed);
    QFETCH(QString, message);
    checkTextRule(validateFormName, input, trimmed, message);
}

void FieldRulesTest::formVersion_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("Please keep your Tessaly Version under 32 characters in length.");
    const QString spaces = QStringLiteral("Spaces in the Tessaly Version are not allowed.");
    const QString quotes = QStringLiteral("Double Quotes in the Tessaly Version are not allowed.");
    const QString v32(32, u'1');

    // Unlike the name, an empty or all-blank version is accepted.
    QTest::newRow("empty passes") << ""
                                  << ""
                                  << "";
    QTest::newRow("blanks only pass") << "   "
                                      << ""
                                      << "";
    QTest::newRow("plain") << " 1.0 "
                           << "1.0"
                           << "";
    QTest::newRow("32 pass") << v32 << v32 << "";
    QTest::newRow("33 fail") << v32 + u'1' << v32 + u'1' << tooLong;
    // Length comes before spaces: 32 ones plus " 1" make 34 characters, so tooLong is reported
    // even though a space is present.
    QTest::newRow("too long before space") << v32 + " 1" << v32 + " 1" << tooLong;
    // Spaces are checked before double quotes.
    QTest::newRow("space before quote") << "1 \"0"
                                        << "1 \"0" << spaces;
    QTest::newRow("quote") << "1\"0"
                           << "1\"0" << quotes;
    // The version refuses only spaces and double quotes; the slash and colon that names refuse
    // pass here.
    QTest::newRow("slash allowed") << "1/0:beta"
                                   << "1/0:beta"
                                   << "";
}

void FieldRulesTest::formVersion()
{
    QFETCH(QString, input);
    QFETCH(QString, trimmed);
    QFETCH(QString, message);
    checkTextRule(validateFormVersion, input, trimmed, message);
}

void FieldRulesTest::formDescription_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("message");
    const QString tooLong = QStringLiteral("Please keep your Tessaly description under 200 characters in length.");
    const QString breaks = QStringLiteral("Carriage returns are not allowed in description.");
    const QString d200(200, u'd');

    QTest::newRow("empty passes") << ""
                                  << ""
                                  << "";
    QTest::newRow("blanks only pass") << "  "
                                      << ""
                                      << "";
    // Spaces and double quotes, refused in other fields, pass in the description.
    QTest::newRow("spaces and quotes pass") << " A \"quoted\" text "
                                            << "A \"quoted\" text"
                                            << "";
    QTest::newRow("200 pass") << d200 << d200 << "";
    QTest::newRow("201 fail") << d200 + u'd' << d200 + u'd' << tooLong;
    QTest::newRow("200 after trimming") << " " + d200 + " " << d200 << "";
    // Length wins over line breaks: 200 d's plus CR LF make 202 characters.
    QTest::newRow("too long before line break") << d200 + "\r\n" << d200 + "\r\n" << tooLong;
    QTest::newRow("carriage return") << "a\rb"
                                     << "a\rb" << breaks;
    QTest::newRow("line feed") << "a\nb"
                               << "a\nb" << breaks;
    // Trimming removes only the trailing space, so the CR LF stays and still triggers the
    // line-break message.
    QTest::newRow("trailing line break kept") << "ab\r\n "
                                              << "ab\r\n"
                                              << breaks;
    // Only CR and LF are refused; a tab passes.
    QTest::newRow("tab passes") << "a\tb"
                                << "a\tb"
                                << "";
}

void FieldRulesTest::formDescription()
{
    QFETCH(QString, input);
    QFETCH(QString, trimmed);
    QFETCH(QString, message);
    checkTextRule(validateFormDescription, input, trimmed, message);
}

// Bounds are inclusive, 1 to 128, and the rows sit on each side of both edges.
void FieldRulesTest::questionCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("message");
    const QString none = QStringLiteral("Your Tessaly requires a minimum of one question.");
    const QString tooMany = QStringLiteral("The maximum number of questions is 128.");
    QTest::newRow("0") << 0 << none;
    QTest::newRow("1") << 1 << "";
    QTest::newRow("128") << 128 << "";
    QTest::newRow("129") << 129 << tooMany;
}

void FieldRulesTest::questionCount()
{
    QFETCH(int, count);
    QFETCH(QString, message);
    bool failed = false;
    QCOMPARE(validateQuestionCount(count, failed), message);
    QCOMPARE(failed, !message.isEmpty());
    bool alreadyFailed = true;
    // The message is ignored here; only the flag matters, and it must stay raised.
    validateQuestionCount(count, alreadyFailed);
    QVERIFY(alreadyFailed);
}

void FieldRulesTest::dataFolder_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("message");
    const QString empty = QStringLiteral("Please provide a default data directory path.");
    const QString invalid = QStringLiteral("This is not a valid directory name.");

    // Accepted paths start with a drive letter, a colon and a backslash; a lowercase drive letter
    // passes too.
    QTest::newRow("C:\\Data") << "C:\\Data"
                              << "C:\\Data"
                              << "";
    QTest::newRow("c:\\") << "c:\\"
                          << "c:\\"
                          << "";
    QTest::newRow("D:\\") << "D:\\"
                          << "D:\\"
                          << "";
    QTest::newRow("trimmed") << "  C:\\My Data  "
                             << "C:\\My Data"
                             << "";
    QTest::newRow("empty") << ""
                           << "" << empty;
    QTest::newRow("blanks only") << "   "
                                 << "" << empty;
    // A drive with no backslash after the colon is refused, whether or not more text follows.
    QTest::newRow("C:") << "C:"
                        << "C:" << invalid;
    QTest::newRow("C:Data") << "C:Data"
                            << "C:Data" << invalid;
    // A second colon after the drive prefix is refused.
    QTest::newRow("C:\\Data:1") << "C:\\Data:1"
                                << "C:\\Data:1" << invalid;
    QTest::newRow("quote after drive") << "C:\\\"Data\""
                                       << "C:\\\"Data\"" << invalid;
    // The drive must be an ASCII letter, so a digit or Ä fails.
    QTest::newRow("1:\\Data") << "1:\\Data"
                              << "1:\\Data" << invalid;
    QTest::newRow("non-ASCII letter") << "\u00c4:\\Data"
                                      << "\u00c4:\\Data" << invalid;
    // Network and relative paths are refused.
    QTest::newRow("network path") << "\\\\server\\share"
                                  << "\\\\server\\share" << invalid;
    QTest::newRow("relative") << "Data\\Sub"
                              << "Data\\Sub" << invalid;
    // Only spaces are trimmed, so a leading tab stays in front of the drive letter and the path
    // fails.
    QTest::newRow("leading tab") << "\tC:\\Data"
                                 << "\tC:\\Data" << invalid;
    // One row per character refused after the drive, wrapped in letters; the double quote has its
    // own row above.
    for (QChar c : QStringLiteral("?>*/|<"))
        QTest::addRow("refuses %c", c.toLatin1())
            << QStringLiteral("C:\\a") + c + "b" << QStringLiteral("C:\\a") + c + "b" << invalid;
    QTest::newRow("line feed inside") << "C:\\Data\nSub"
                                      << "C:\\Data\nSub" << invalid;
    QTest::newRow("carriage return inside") << "C:\\Data\rSub"
                                            << "C:\\Data\rSub" << invalid;
    // Line breaks are refused anywhere, even at the end, since trimming leaves them in place.
    QTest::newRow("line break at the end") << "C:\\Data\r\n"
                                           << "C:\\Data\r\n"
                                           << invalid;
    QTest::newRow("line feed right after the drive") << "C:\\\n"
                                                     << "C:\\\n"
                                                     << invalid;
    // Common punctuation in folder names passes.
    QTest::newRow("other characters pass") << "C:\\a#b%c&d'e(f)[g]"
                                           << "C:\\a#b%c&d'e(f)[g]"
                                           << "";
}

void FieldRulesTest::dataFolder()
{
    QFETCH(QString, input);
    QFETCH(QString, trimmed);
    QFETCH(QString, message);
    checkTextRule(validateDataFolder, input, trimmed, message);
    // isValidFolderName is checked on the trimmed text: it is false for empty text and otherwise
    // agrees with validateDataFolder, e.g. "C:" gives false and "C:\Data" gives true.
    QCOMPARE(isValidFolderName(trimmed), trimmed.isEmpty() ? false : message.isEmpty());
}

// Runs with a QCoreApplication and no GUI, since the rules only handle strings.
QTEST_GUILESS_MAIN(FieldRulesTest)
#include "test_field_rules.moc"
