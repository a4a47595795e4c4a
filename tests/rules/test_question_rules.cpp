/*
 * Tests for the question rules, which return a list of fault codes instead of a message, so one
 * value can show several faults in a fixed order. Each boundary comes from the constants in
 * Limits.h and is tested at the limit and one over, so the tests follow any change to those
 * values. Titles may be empty but must avoid double quotes. Question texts and column names must
 * not be empty, and item counts are checked per question type.
 */
#include "Limits.h"
#include "QuestionRules.h"

#include <QTest>

using namespace tessaly;

using Faults = QList<QuestionFault>;
// Registers the fault list so it can be a QTest data column compared with QCOMPARE.
Q_DECLARE_METATYPE(Faults)

class QuestionRulesTest : public QObject {
    Q_OBJECT
private slots:
    void titles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<Faults>("faults");
        QTest::newRow("empty is allowed") << QString() << Faults{};
        QTest::newRow("at the limit") << QString(maxTitleLength, QLatin1Char('t')) << Faults{};
        QTest::newRow("one over") << QString(maxTitleLength + 1, QLatin1Char('t')) << Faults{QuestionFault::TooLong};
        QTest::newRow("quote") << QStringLiteral("a\"b") << Faults{QuestionFault::Quote};
        // A title of double quotes one over the limit yields both faults, with TooLong listed
        // before Quote.
        QTest::newRow("both, length first")
            << QString(maxTitleLength + 1, QLatin1Char('"')) << Faults{QuestionFault::TooLong, QuestionFault::Quote};
    }
    void titles()
    {
        QFETCH(QString, title);
        QFETCH(Faults, faults);
        QCOMPARE(titleFaults(title), faults);
    }

    void questionTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Faults>("faults");
        QTest::newRow("empty") << QString() << Faults{QuestionFault::Empty};
        QTest::newRow("at the limit") << QString(maxQuestionLength, QLatin1Char('q')) << Faults{};
        QTest::newRow("one over") << QString(maxQuestionLength + 1, QLatin1Char('q')) << Faults{QuestionFault::TooLong};
        QTest::newRow("carriage return") << QStringLiteral("a\rb") << Faults{QuestionFault::LineBreak};
        QTest::newRow("line feed") << QStringLiteral("a\nb") << Faults{QuestionFault::LineBreak};
        // Question texts list LineBreak before TooLong: the limit plus a newline is one over and
        // also contains a break.
        QTest::newRow("break and length") << QString(maxQuestionLength, QLatin1Char('q')) + QLatin1Char('\n')
                                          << Faults{QuestionFault::LineBreak, QuestionFault::TooLong};
    }
    void questionTexts()
    {
        QFETCH(QString, text);
        QFETCH(Faults, faults);
        QCOMPARE(questionTextFaults(text), faults);
    }

    void columnNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Faults>("faults");
        QTest::newRow("empty") << QString() << Faults{QuestionFault::Empty};
        QTest::newRow("at the limit") << QString(maxColumnNameLength, QLatin1Char('c')) << Faults{};
        QTest::newRow("one over") << QString(maxColumnNameLength + 1, QLatin1Char('c'))
                                  << Faults{QuestionFault::TooLong};
        // A column name made of just a double quote is a Quote fault only, since it is neither
        // empty nor too long.
        QTest::newRow("quote") << QStringLiteral("\"") << Faults{QuestionFault::Quote};
    }
    void columnNames()
    {
        QFETCH(QString, name);
        QFETCH(Faults, faults);
        QCOMPARE(columnNameFaults(name), faults);
    }

    // The limit is chosen by the type name: "Pulldown List" uses maxListItems and "Checkboxes"
    // uses maxCheckBoxes.
    void itemCounts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("count");
        QTest::addColumn<Faults>("faults");
        const QString list = QStringLiteral("Pulldown List");
        const QString boxes = QStringLiteral("Checkboxes");
        // Zero items is an Empty fault rather than a count fault.
        QTest::newRow("no items") << list << 0 << Faults{QuestionFault::Empty};
        QTest::newRow("list at the limit") << list << maxListItems << Faults{};
        QTest::newRow("list one over") << list << maxListItems + 1 << Faults{QuestionFault::TooManyItems};
        QTest::newRow("boxes at the limit") << boxes << maxCheckBoxes << Faults{};
        QTest::newRow("boxes one over") << boxes << maxCheckBoxes + 1 << Faults{QuestionFault::TooManyItems};
        // A type without a limit, such as Text, reports nothing even at 1000 items.
        QTest::newRow("other type, many") << QStringLiteral("Text") << 1000 << Faults{};
    }
    void itemCounts()
    {
        QFETCH(QString, type);
        QFETCH(int, count);
        QFETCH(Faults, faults);
        QCOMPARE(itemCountFaults(type, count), faults);
    }
};

// No application object is created, since the rules only inspect strings and counts.
QTEST_APPLESS_MAIN(QuestionRulesTest)
#include "test_question_rules.moc"
