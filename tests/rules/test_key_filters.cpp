/*
 * Checks each per-keystroke filter against every key below U+0300 plus one key outside the basic
 * plane. A filter must return a message request for exactly the keys listed in its row, and
 * nothing for any other key. Each request is checked for its exclamation icon, title, text and
 * single OK button. The number of refusals must equal the length of the key string, so a listed
 * key that goes unrefused shows up.
 */
#include "KeyFilters.h"

#include <QTest>

#include <string>

using namespace tessaly;

using KeyFilter = std::optional<MessageRequest> (*)(char32_t);
// Registers the function-pointer type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(KeyFilter)

class KeyFiltersTest : public QObject {
    Q_OBJECT
private slots:
    void refusesExactlyItsKeys_data();
    void refusesExactlyItsKeys();
};

void KeyFiltersTest::refusesExactlyItsKeys_data()
{
    QTest::addColumn<KeyFilter>("filter");
    QTest::addColumn<QString>("refusedKeys");
    QTest::addColumn<QString>("message");
    const QString quotes = QStringLiteral("Double quotes are not allowed.");

    QTest::newRow("txtAppName") << KeyFilter(filterAppNameKey)
                                << QString::fromLatin1("\x22\x2a\x2f\x3a\x3c\x3e\x3f\x5c\x7c")
                                << QStringLiteral("\"\\/:*?<>|are not allowed for file name");
    QTest::newRow("txtAppVersion") << KeyFilter(filterAppVersionKey) << QStringLiteral("\"") << quotes;
    // The description and question-text filters refuse both CR and LF, so both appear in the key
    // string.
    QTest::newRow("txtAppDesc") << KeyFilter(filterAppDescKey) << QStringLiteral("\r\n")
                                << QStringLiteral("Carriage returns are not allowed.");
    QTest::newRow("txt3_appDir") << KeyFilter(filterAppDirKey) << QStringLiteral("\"") << quotes;
    QTest::newRow("question title") << KeyFilter(filterQuestionTitleKey) << QStringLiteral("\"") << quotes;
    QTest::newRow("column name") << KeyFilter(filterColumnNameKey) << QStringLiteral("\"") << quotes;
    QTest::newRow("question text") << KeyFilter(filterQuestionTextKey) << QStringLiteral("\r\n")
                                   << QStringLiteral("Carriage returns are not allowed.");
}

void KeyFiltersTest::refusesExactlyItsKeys()
{
    QFETCH(KeyFilter, filter);
    QFETCH(QString, refusedKeys);
    QFETCH(QString, message);

    // Every key up to U+02FF, plus one outside the basic plane; the space is never filtered.
    std::u32string keys;
    for (char32_t key = 0; key < 0x300; ++key)
        keys += key;
    keys += U'\U0001F600';

    int refusedCount = 0;
    for (char32_t key : keys) {
        const auto box = filter(key);
        // Only ASCII keys can be expected refusals; the row's key string decides which ones.
        const bool expected = key < 0x80 && refusedKeys.contains(QChar(key));
        QVERIFY2(box.has_value() == expected, qPrintable(QStringLiteral("key %1").arg(uint(key))));
        if (!box)
            continue;
        ++refusedCount;
        QCOMPARE(box->icon, MessageIcon::Exclamation);
        QCOMPARE(box->title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box->text, message);
        QCOMPARE(box->buttons, MessageButtons::OK);
    }
    // The key string's length must match the refusals found in the scan.
    QCOMPARE(refusedCount, refusedKeys.size());
}

QTEST_GUILESS_MAIN(KeyFiltersTest)
#include "test_key_filters.moc"
