/*
 * Checks the text helpers behind the script writer: escapeScriptText and encodeScriptText against
 * fixed pairs, encodeScriptText again on thousands of random texts, and CreateGUID with
 * guidDigits. Escaping doubles each backslash and puts a backslash before quotes and line breaks.
 * Encoding turns each character into its windows-1252 byte, or into one "?" when the code page
 * lacks it. The random test builds each text and its expected bytes side by side from a table
 * written by hand.
 */
#include "Guid.h"
#include "ScriptText.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <utility>

using namespace tessaly;

class TestScriptText : public QObject {
    Q_OBJECT
private slots:
    void escaping_data();
    void escaping();
    void encoding_data();
    void encoding();
    void randomTextsKeepEveryHeldCharacter();
    void guid();
};

void TestScriptText::escaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");

    QTest::newRow("plain") << "Plain text, with a comma"
                           << "Plain text, with a comma";
    QTest::newRow("quotes") << "Is \"A\" better?"
                            << "Is \\\"A\\\" better?";
    // A backslash before a quote is doubled and the quote then gets its own backslash, so each
    // backslash-quote pair comes out as three backslashes and a quote.
    QTest::newRow("backslash already before a quote") << "\\\"x\\\""
                                                      << "\\\\\\\"x\\\\\\\"";
    QTest::newRow("folder") << "C:\\Data\\new"
                            << "C:\\\\Data\\\\new";
    QTest::newRow("trailing backslash") << "end\\"
                                        << "end\\\\";
    QTest::newRow("line breaks") << "one\r\ntwo\nthree"
                                 << "one\\r\\ntwo\\nthree";
    // A backslash before t or v is doubled like any other and is never read as a tab or vertical
    // tab.
    QTest::newRow("escape-like letters stay") << "\\t and \\v"
                                              << "\\\\t and \\\\v";
    QTest::newRow("empty") << ""
                           << "";
}

void TestScriptText::escaping()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QCOMPARE(escapeScriptText(text), escaped);
}

void TestScriptText::encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("ascii") << "abc \"x\"\r\n" << QByteArray("abc \"x\"\r\n");
    QTest::newRow("windows-1252") << QString::fromUtf8("\u00e9\u00fc\u00df\u20ac\u00a9\u2019")
                                  << QByteArray("\xe9\xfc\xdf\x80\xa9\x92");
    QTest::newRow("not in windows-1252") << QString::fromUtf8("a\u2603b\u4e2dc") << QByteArray("a?b?c");
    // This character takes two UTF-16 units, yet it gives a single "?", not two.
    QTest::newRow("outside the basic plane is one ?") << QString::fromUtf8("x\U0001F600y") << QByteArray("x?y");
    // A surrogate with no partner stands for no character, so it also becomes "?".
    QTest::newRow("lone surrogate") << QString(QChar(0xd800)) << QByteArray("?");
    // Only the character windows-1252 lacks becomes "?"; every one after it keeps its byte.
    QTest::newRow("omega before cafe") << QString::fromUtf8("Ω café") << QByteArray("? caf\xe9");
    QTest::newRow("omega before euro") << QString::fromUtf8("Ω then € 5") << QByteArray("? then \x80 5");
    QTest::newRow("omega e-acute") << QString::fromUtf8("Ωé") << QByteArray("?\xe9");
    QTest::newRow("kanji before quotes") << QString::fromUtf8("名前 “ß”") << QByteArray("?? \x93\xdf\x94");
    QTest::newRow("emoji before four") << QString::fromUtf8("😀 é€“ß") << QByteArray("? \xe9\x80\x93\xdf");
    QTest::newRow("lone high surrogate first")
        << QString(QChar(0xd83d)) + QString::fromUtf8("é€") << QByteArray("?\xe9\x80");
    QTest::newRow("lone low surrogate inside")
        << QString::fromUtf8("é") + QChar(0xde00) + QString::fromUtf8("ß") << QByteArray("\xe9?\xdf");
    QTest::newRow("unassigned C1 control") << QString::fromUtf8("é") << QByteArray("?\xe9");
}

void TestScriptText::encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(encodeScriptText(text), bytes);
}

namespace {

// windows-1252 written out by hand, so the test does not ask the code under test what it holds:
// 0x80 to 0x9F as the code page assigns them (five are unassigned), then Latin-1 from 0xA0.
QList<std::pair<char16_t, char>> heldCharacters()
{
    QList<std::pair<char16_t, char>> held;
    // Printable ASCII, 0x20 to 0x7E, keeps its own value as its byte; control characters are left
    // out of the table.
    for (int b = 0x20; b < 0x7f; ++b)
        held.append({char16_t(b), char(b)});
    // Each pair is a character and the byte it is written as. The unassigned bytes are absent, so
    // they are never drawn as held characters.
    const std::pair<char16_t, unsigned char> high[] = {{0x20AC, 0x80}, {0x201A, 0x82}, {0x0192, 0x83}, {0x201E, 0x84},
        {0x2026, 0x85}, {0x2020, 0x86}, {0x2021, 0x87}, {0x02C6, 0x88}, {0x2030, 0x89}, {0x0160, 0x8A}, {0x2039, 0x8B},
        {0x0152, 0x8C}, {0x017D, 0x8E}, {0x2018, 0x91}, {0x2019, 0x92}, {0x201C, 0x93}, {0x201D, 0x94}, {0x2022, 0x95},
        {0x2013, 0x96}, {0x2014, 0x97}, {0x02DC, 0x98}, {0x2122, 0x99}, {0x0161, 0x9A}, {0x203A, 0x9B}, {0x0153, 0x9C},
        {0x017E, 0x9E}, {0x0178, 0x9F}};
    for (const auto& [c, b] : high)
        held.append({c, char(b)});
    // From 0xA0 to 0xFF the character's code equals its byte.
    for (int b = 0xA0; b <= 0xFF; ++b)
        held.append({char16_t(b), char(b)});
    return held;
}

// One character windows-1252 lacks: from the rest of the basic plane, outside it, or a lone half of
// a surrogate pair.
QString unheldCharacter(QRandomGenerator& random, const QList<std::pair<char16_t, char>>& held)
{
    // The four cases are equally likely: case 0 draws above the basic plane, case 1 draws a lone
    // surrogate, and the other two draw from the basic plane.
    switch (random.bounded(4)) {
    case 0: {
        // 0x10000 plus a value below 0x100000 gives a code point from 0x10000 to 0x10FFFF, the
        // whole range above the basic plane.
        const char32_t astral = 0x10000 + random.bounded(0x100000);
        return QString::fromUcs4(&astral, 1);
    }
    // 0xD800 plus a value below 0x800 covers both high and low halves, 0xD800 to 0xDFFF.
    case 1: return QString(QChar(char16_t(0xD800 + random.bounded(0x800))));
    default:
        for (;;) {
            // Draws from 0x80 up to 0xFFFD, so ASCII control characters are never drawn. It
            // retries until the character is neither in the table nor a surrogate.
            const auto c = char16_t(0x80 + random.bounded(0xFFFE - 0x80));
            const bool isHeld = std::any_of(held.begin(), held.end(), [c](const auto& h) { return h.first == c; });
            if (!isHeld && !QChar::isSurrogate(c))
                return QString(QChar(c));
        }
    }
}

} // namespace

void TestScriptText::randomTextsKeepEveryHeldCharacter()
{
    const QList<std::pair<char16_t, char>> held = heldCharacters();
    // A fixed seed draws the same 2000 texts on every run, so a failure repeats.
    QRandomGenerator random(12345);
    for (int round = 0; round < 2000; ++round) {
        QString text;
        QByteArray expected;
        // bounded(1, 40) excludes its upper end, so texts are 1 to 39 characters long.
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i) {
            // A lone high half must not meet a following low half and make a pair by chance.
            const bool afterHighHalf = !text.isEmpty() && text.back().isHighSurrogate();
            // Roughly one position in three gets a character the code page lacks, and each one
            // adds exactly one "?" to the expected bytes.
            if (random.bounded(3) == 0 && !afterHighHalf) {
                text += unheldCharacter(random, held);
                expected += '?';
            } else {
                const auto& [c, b] = held.at(random.bounded(held.size()));
                text += QChar(c);
                expected += b;
            }
        }
        QCOMPARE(encodeScriptText(text), expected);
    }
}

void TestScriptText::guid()
{
    const QString first = CreateGUID();
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    // 38 characters: 32 hex digits, four hyphens and two braces.
    QCOMPARE(first.size(), 38);
    QVERIFY2(form.match(first).hasMatch(), qPrintable(first));
    // Two calls must not return the same value.
    QVERIFY(CreateGUID() != first);
    QCOMPARE(guidDigits(QStringLiteral("{01234567-89AB-CDEF-0123-456789ABCDEF}")),
        QStringLiteral("0123456789ABCDEF0123456789ABCDEF"));
    // An empty text gives an empty result.
    QCOMPARE(guidDigits(QString()), QString());
}

QTEST_GUILESS_MAIN(TestScriptText)
#include "test_script_text.moc"
