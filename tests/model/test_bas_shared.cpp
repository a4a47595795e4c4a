/*
 * Checks the fixed list of question type names and the two hex codes each name maps to, one for
 * the question and one for the field. A data-driven test feeds each name with its expected pair.
 * Question codes run from 0x00 to 0x09, while several field codes fall together on shared values,
 * and any name that is not matched exactly gets 0x10 for both.
 */
#include "basShared.h"

#include <QTest>

using namespace tessaly;

class BasSharedTest : public QObject {
    Q_OBJECT
private slots:
    void typeNamesInOrder()
    {
        QCOMPARE(questionTypeNames(),
            (QStringList{"Text", "Numeric", "Pulldown List", "Yes/No", "Signature", "Notes", "Date/Time", "Currency",
                "Scanned Barcode", "Checkboxes"}));
    }

    void codes_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("questionCode");
        QTest::addColumn<QString>("fieldCode");
        // Yes/No, Pulldown List and Scanned Barcode share field code 0x00 with Text, and Signature
        // and Notes share 0x02; the last three rows show that matching is exact about case and
        // trailing blanks.
        const QList<std::tuple<const char*, const char*, const char*>> rows{
            {"Text", "0x00", "0x00"},
            {"Numeric", "0x01", "0x01"},
            {"Yes/No", "0x02", "0x00"},
            {"Date/Time", "0x03", "0x03"},
            {"Pulldown List", "0x04", "0x00"},
            {"Signature", "0x05", "0x02"},
            {"Notes", "0x06", "0x02"},
            {"Scanned Barcode", "0x07", "0x00"},
            {"Currency", "0x08", "0x05"},
            {"Checkboxes", "0x09", "0x04"},
            {"scanned barcode", "0x10", "0x10"},
            {"", "0x10", "0x10"},
            {"Text ", "0x10", "0x10"},
        };
        // The type string doubles as the row name, so the empty type gives a row with an empty
        // name.
        for (const auto& [type, q, f] : rows)
            QTest::newRow(type) << QString::fromLatin1(type) << QString::fromLatin1(q) << QString::fromLatin1(f);
    }

    void codes()
    {
        QFETCH(QString, type);
        QFETCH(QString, questionCode);
        QFETCH(QString, fieldCode);
        QCOMPARE(questionTypeCode(type), questionCode);
        QCOMPARE(fieldTypeCode(type), fieldCode);
    }
};

QTEST_GUILESS_MAIN(BasSharedTest)
#include "test_bas_shared.moc"
