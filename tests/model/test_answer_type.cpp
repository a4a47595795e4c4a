// The catalogue of answer types: each row answers for its own name, the item limits agree with the
// refusals that state them, and a name that is none of the ten has no row anywhere.
#include "AnswerType.h"

#include <QSet>
#include <QTest>

using namespace tessaly;

class TestAnswerType : public QObject {
    Q_OBJECT
private slots:
    // Reaching a row by enum, by its own name and by name lookup must give the very same row,
    // compared by address, and questionTypeNames must list the names in enum order.
    void rowsFollowTheEnum()
    {
        for (int index = 0; index < answerTypeCount; ++index) {
            const auto type = AnswerType(index);
            const AnswerTypeInfo& row = answerTypeInfo(type);
            QCOMPARE(row.type, type);
            QCOMPARE(answerTypeNamed(QLatin1String(row.name)), std::optional<AnswerType>(type));
            QCOMPARE(answerTypeInfo(QLatin1String(row.name)), &row);
            QCOMPARE(questionTypeNames().at(index), answerTypeName(type));
        }
    }

    // Two types with items and two without: a limit of 0 goes with an empty refusal, and the
    // limits 255 and 32 must appear word for word in their refusal sentences.
    void itemLimitsAndTheirRefusalsAgree_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("list") << "Pulldown List" << 255 << "Please keep the list to 255 items or less.";
        QTest::newRow("check boxes") << "Checkboxes" << 32 << "Please keep the Check Box to 32 items or less.";
        QTest::newRow("text") << "Text" << 0 << "";
        QTest::newRow("yes/no") << "Yes/No" << 0 << "";
    }

    void itemLimitsAndTheirRefusalsAgree()
    {
        QFETCH(QString, type);
        QFETCH(int, limit);
        QFETCH(QString, refusal);
        const AnswerTypeInfo* row = answerTypeInfo(type);
        QVERIFY(row);
        QCOMPARE(row->itemLimit, limit);
        QCOMPARE(QString::fromLatin1(row->itemLimitText), refusal);
        // Having items is tied to a positive limit in two ways, through typeHasItems and through
        // the row's items choice.
        QCOMPARE(typeHasItems(type), limit > 0);
        QCOMPARE(row->items != ItemChoice::None, limit > 0);
    }

    void everyTypeHasItsOwnPicture()
    {
        QSet<int> pictures;
        for (const AnswerTypeInfo& row : answerTypes()) {
            // Ids 103 to 112 give room for ten pictures; a set as large as answerTypeCount means
            // no two types share a picture.
            QVERIFY2(row.pictureId >= 103 && row.pictureId <= 112, row.name);
            pictures.insert(row.pictureId);
        }
        QCOMPARE(pictures.size(), answerTypeCount);
    }

    // Lookup is exact, so a different case, a trailing blank, the empty string and an unlisted
    // word all miss.
    void unknownNamesHaveNoRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << "text";
        QTest::newRow("blank after") << "Text ";
        QTest::newRow("empty") << "";
        QTest::newRow("another word") << "Essay";
    }

    void unknownNamesHaveNoRow()
    {
        QFETCH(QString, name);
        QCOMPARE(answerTypeInfo(name), nullptr);
        QVERIFY(!answerTypeNamed(name).has_value());
        QVERIFY(!typeHasItems(name));
        // An unknown name is not an error for the code functions: both answer 0x10.
        QCOMPARE(questionTypeCode(name), QStringLiteral("0x10"));
        QCOMPARE(fieldTypeCode(name), QStringLiteral("0x10"));
    }
};

QTEST_APPLESS_MAIN(TestAnswerType)
#include "test_answer_type.moc"
