/*
 * Checks the pure text-fitting helpers from MessageFit.h: fitMessage, listedInShort and
 * sharedReason. Data functions feed rows through QFETCH into the matching test. A text that fits
 * comes back unchanged, with the caller's details untouched. A longer text is cut to at most
 * maxShownMessageLines box lines and ends in an ellipsis, while the details keep the whole text.
 * The details themselves are capped near maxMessageDetailsLength.
 */
#include "MessageFit.h"

#include <QTest>

using namespace tessaly;

namespace {

// How many lines of the box a text takes, a long line counted as the lines it wraps into.
int boxLines(const QString& text)
{
    // Each line counts as the ceiling of its length over shownMessageLineLength, and at least 1 so
    // empty lines count. Were that length 80, a 161-character line would count (161+79)/80 = 3
    // lines.
    int lines = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines += std::max<int>(1, int((line.size() + shownMessageLineLength - 1) / shownMessageLineLength));
    return lines;
}

// Fills %1 in the pattern with 1 through count, so numbered(3, "copy-%1") gives copy-1, copy-2,
// copy-3; a count of 0 gives an empty list.
QStringList numbered(int count, const QString& pattern)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << pattern.arg(i);
    return lines;
}

} // namespace

class MessageFitTest : public QObject {
    Q_OBJECT
private slots:
    void shortTextsStayAsTheyAre_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("one line") << QStringLiteral("Please select a question.");
        QTest::newRow("CRLF lines") << QStringLiteral("Your Tessaly has been validated successfully!\r\nPress Create.");
        // Exactly the line budget is the boundary where no cut may happen yet.
        QTest::newRow("as many lines as fit") << numbered(maxShownMessageLines, QStringLiteral("line %1")).join('\n');
        // A single line that wraps into exactly maxShownMessageLines box lines is the other
        // boundary.
        QTest::newRow("a long line that fits")
            << QString(shownMessageLineLength * maxShownMessageLines, QLatin1Char('x'));
    }
    void shortTextsStayAsTheyAre()
    {
        QFETCH(QString, text);
        const MessageText fitted = fitMessage(text);
        QCOMPARE(fitted.text, text);
        QVERIFY(fitted.details.isEmpty());
        // When the text fits, the caller's details pass through alone, with no copy of the text
        // put in front of them.
        QCOMPARE(fitMessage(text, QStringLiteral("all of it")).details, QStringLiteral("all of it"));
    }

    // The box shows the start and says it goes on; the details hold the whole text, then the caller's details.
    void longTextsAreCutAndKeptWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shownStart");
        const QString paths = numbered(2000, QStringLiteral("/home/me/.local/share/recovery/link-%1")).join('\n');
        // The expected start includes the newline, so the first path must be shown whole.
        QTest::newRow("2,000 lines") << paths << QStringLiteral("/home/me/.local/share/recovery/link-1\n");
        QTest::newRow("one line of 100,000 characters") << QString(100000, QLatin1Char('y')) << QStringLiteral("yyy");
        // The endless line is not shown in part: the ellipsis follows the headline directly.
        QTest::newRow("a headline, then one endless line") << QStringLiteral("Cannot write:\n")
                + QString(5000, QLatin1Char('z')) << QStringLiteral("Cannot write:\n\u2026");
        // CRLF line ends must survive the cut as they are.
        QTest::newRow("CRLF lines") << numbered(50, QStringLiteral("line %1")).join(QStringLiteral("\r\n"))
                                    << QStringLiteral("line 1\r\nline 2");
    }
    void longTextsAreCutAndKeptWhole()
    {
        QFETCH(QString, text);
        QFETCH(QString, shownStart);
        const MessageText fitted = fitMessage(text, QStringLiteral("the caller's details"));
        QVERIFY(fitted.text.startsWith(shownStart));
        QVERIFY(fitted.text.endsWith(QStringLiteral("\u2026")));
        QVERIFY2(boxLines(fitted.text) <= maxShownMessageLines, qPrintable(QString::number(boxLines(fitted.text))));
        // Checking only the first 1000 characters lets the details be capped and still begin with
        // the whole text.
        QVERIFY(fitted.details.startsWith(text.left(1000)));
        // Either the caller's details follow after a blank line, or the capped details end in an
        // ellipsis instead.
        QVERIFY(fitted.details.endsWith(QStringLiteral("\n\nthe caller's details"))
            || fitted.details.endsWith(QStringLiteral("\u2026")));
        // The +2 leaves room for the "\n…" added after a cut, as detailsAreBounded pins down
        // exactly.
        QVERIFY(fitted.details.size() <= maxMessageDetailsLength + 2);
    }

    void neverSplitsACharacter()
    {
        // One character that takes two UTF-16 units, a surrogate pair.
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // One letter first, so that every cut at an even length falls inside an emoji.
        QString text = QStringLiteral("a");
        while (text.size() < 10000)
            text += emoji;
        const MessageText fitted = fitMessage(text);
        // Drops the trailing ellipsis so only the shown characters are checked.
        const QString shown = fitted.text.chopped(1);
        QVERIFY(shown.size() > 1);
        // The "a" sits at index 0 and each pair fills the next two units, so a cut between
        // characters leaves an odd size ending on a low surrogate: "a" plus 2 emoji is 5 units.
        QVERIFY(shown.back().isLowSurrogate());
        QCOMPARE(shown.size() % 2, 1);
    }

    void detailsAreBounded()
    {
        const QString details(maxMessageDetailsLength * 3, QLatin1Char('d'));
        const MessageText fitted = fitMessage(QStringLiteral("Short."), details);
        QCOMPARE(fitted.text, QStringLiteral("Short."));
        // Details over the cap are cut to exactly maxMessageDetailsLength, and "\n…" is appended.
        QCOMPARE(fitted.details, details.left(maxMessageDetailsLength) + QStringLiteral("\n\u2026"));
    }

    void listsNameTheFirstFewAndKeepAllInTheDetails()
    {
        const QStringList few = numbered(3, QStringLiteral("copy-%1"));
        const MessageText short_ = listedInShort(QStringLiteral("Kept at:"), few);
        QCOMPARE(short_.text, QStringLiteral("Kept at:\ncopy-1\ncopy-2\ncopy-3"));
        QVERIFY(short_.details.isEmpty());

        const QStringList many = numbered(128, QStringLiteral("copy-%1"));
        const MessageText summed = listedInShort(QStringLiteral("Kept at:"), many);
        // Only the first three items are named and the rest are counted, 128 − 3 = 125; the
        // details list every item without the heading.
        QCOMPARE(summed.text, QStringLiteral("Kept at:\ncopy-1\ncopy-2\ncopy-3\n\u2026and 125 more."));
        QCOMPARE(summed.details, many.join('\n'));
    }

    void sharedReason_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("reason");
        // The reason is the text after the last ": ", and it is returned only when every line has
        // one and all of them agree; otherwise the result is empty, as the rows below show.
        QTest::newRow("the same reason") << numbered(
            128, QStringLiteral("Cannot write /out/%1.png: No space left on device"))
                                         << QStringLiteral("No space left on device");
        QTest::newRow("colons in the name")
            << QStringList{"Cannot write /a: b/1.png: Full", "Cannot write /c.png: Full"} << QStringLiteral("Full");
        QTest::newRow("two reasons") << QStringList{"Cannot write /1.png: Full", "Cannot write /2.png: Denied"}
                                     << QString();
        QTest::newRow("a line without a reason")
            << QStringList{"Cannot write /1.png: Full", "Question 2 is odd"} << QString();
        QTest::newRow("no lines") << QStringList{} << QString();
    }
    void sharedReason()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, reason);
        QCOMPARE(tessaly::sharedReason(lines), reason);
    }
};

QTEST_GUILESS_MAIN(MessageFitTest)
#include "test_message_fit.moc"
