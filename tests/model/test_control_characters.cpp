/*
 * Checks escapedControlCharacters with a data-driven table: ordinary text passes through
 * unchanged, and each control character becomes a printable escape.
 */
#include "ControlCharacters.h"

#include <QTest>

using namespace tessaly;

class ControlCharactersTest : public QObject {
    Q_OBJECT
private slots:
    void escaped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // Non-ASCII letters, typographic quotes, an emoji outside the BMP and an existing
        // backslash are all left as they are.
        QTest::newRow("nothing to escape") << QStringLiteral("Müller's \u201cSurvey\u201d \U0001F600 C:\\Data")
                                           << QStringLiteral("Müller's \u201cSurvey\u201d \U0001F600 C:\\Data");
        QTest::newRow("line breaks and tabs") << QStringLiteral("a\nb\r\nc\td") << QStringLiteral("a\\nb\\r\\nc\\td");
        QTest::newRow("other C0 characters")
            << QString::fromUtf16(u"\x01\x1b[31m\x07\x1f") << QStringLiteral("\\x01\\x1b[31m\\x07\\x1f");
        QTest::newRow("NUL") << QString(QChar(0)) << QStringLiteral("\\x00");
        QTest::newRow("DEL and C1") << QString::fromUtf16(u"\x7f\x85\x9b") << QStringLiteral("\\x7f\\x85\\x9b");
        QTest::newRow("line and paragraph separators")
            << QString::fromUtf16(u"a\u2028b\u2029") << QStringLiteral("a\\u2028b\\u2029");
    }
    void escaped()
    {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(escapedControlCharacters(text), escaped);
    }
};

QTEST_GUILESS_MAIN(ControlCharactersTest)
#include "test_control_characters.moc"
