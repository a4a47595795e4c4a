// Boxes that report many things of one kind name a few and keep the rest behind "Show Details":
// the pictures an export could not write, and the planted files of the recovery folder.

#include "ScreenExport.h"
#include "main/ScreenExportMessage.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QTest>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Fills %1 in the pattern with i padded to three digits with zeros; for example a count of 2 with
// "%1-Q.png" gives "001-Q.png" and "002-Q.png".
QStringList numbered(int count, const QString& pattern)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << pattern.arg(i, 3, 10, QLatin1Char('0'));
    return lines;
}

} // namespace

class TestLongMessages : public QObject {
    Q_OBJECT

private slots:
    void screenExportFailure_data();
    void screenExportFailure();
    void plantedRecoveryFilesAreSummedUp();
    void picturesTheWindowCannotWriteAreSummedUp();
};

void TestLongMessages::screenExportFailure_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QStringList>("problems");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("details"); // every problem behind "Show Details"

    // 128 problems with one shared reason: the headline gives the count and that reason, three
    // problems follow, then "…and 125 more." (128 minus 3).
    const QStringList full = numbered(128, QStringLiteral("Cannot write /out/%1-Q.png: No space left on device"));
    QTest::newRow("128 on a full disk") << 128 << QStringList{} << full
                                        << QStringLiteral(
                                               "128 pictures could not be written into /out: No space left on device\n")
            + full.mid(0, 3).join('\n') + QStringLiteral("\n\u2026and 125 more.")
                                        << true;
    // 130 questions with 2 pictures written still leaves the same 128 problems, and the expected
    // text is the same as in the row above.
    QTest::newRow("some written, then the disk is full")
        << 130 << QStringList{"/out/001-Q.png", "/out/002-Q.png"} << full
        << QStringLiteral("128 pictures could not be written into /out: No space left on device\n")
            + full.mid(0, 3).join('\n') + QStringLiteral("\n\u2026and 125 more.")
        << true;
    // Five problems with different reasons, one of them not a write failure, so no single reason
    // goes into a headline.
    const QStringList mixed{"Cannot write /out/01-A.png: Permission denied", "Question 2 cannot be drawn: no form",
        "Cannot write /out/03-C.png: it is not a file.", "Cannot write /out/04-D.png: Full",
        "Cannot write /out/05-E.png: Full"};
    // One of six written: the headline gives "1 of 6", three problems are listed, then "…and 2
    // more." (5 minus 3).
    QTest::newRow("different reasons, some written")
        << 6 << QStringList{"/out/06-F.png"} << mixed
        << QStringLiteral("1 of 6 pictures were written to /out; these were not:\n") + mixed.mid(0, 3).join('\n')
            + QStringLiteral("\n\u2026and 2 more.")
        << true;
    QTest::newRow("different reasons, none written") << 5 << QStringList{} << mixed
                                                     << QStringLiteral("No picture could be written into /out:\n")
            + mixed.mid(0, 3).join('\n') + QStringLiteral("\n\u2026and 2 more.")
                                                     << true;
    // A single problem is the whole text, with no headline and no details.
    QTest::newRow("one problem") << 1 << QStringList{} << QStringList{"/out is not a folder."}
                                 << QStringLiteral("/out is not a folder.") << false;
    // With two problems, both are listed with no "more" line and the details stay empty.
    QTest::newRow("two problems, one written")
        << 3 << QStringList{"/out/1.png"} << mixed.mid(0, 2)
        << QStringLiteral("1 of 3 pictures were written to /out; these were not:\n") + mixed.mid(0, 2).join('\n')
        << false;
}

void TestLongMessages::screenExportFailure()
{
    QFETCH(int, questions);
    QFETCH(QStringList, written);
    QFETCH(QStringList, problems);
    QFETCH(QString, text);
    QFETCH(bool, details);
    ScreenExportResult result;
    result.written = written;
    result.problems = problems;
    // Qualified because the test slot has the same name, and unqualified lookup inside the member
    // would find the slot first.
    const MessageText message = tessaly::screenExportFailure(result, questions, QStringLiteral("/out"));
    QCOMPARE(message.text, text);
    // Where details are expected they hold every problem, one per line; otherwise they are an
    // empty QString.
    QCOMPARE(message.details, details ? problems.join('\n') : QString());
    // What the box shows needs no further cut.
    QCOMPARE(fitMessage(message.text, message.details).text, message.text);
}

// 150 links planted in the recovery folder: one box, three of them named, all in its details.
void TestLongMessages::plantedRecoveryFilesAreSummedUp()
{
    FormWorld world(QString(), false);
    const QString recovery = FormWorld::userStatePaths(world.userState.path()).recoveryFolder;
    QVERIFY(QDir().mkpath(recovery));
    const QString target = QDir(world.userState.path()).filePath(QStringLiteral("elsewhere"));
    QVERIFY(QDir().mkpath(target));
    // Links named session-001 to session-150, each pointing at a folder outside the recovery
    // folder.
    for (int i = 1; i <= 150; ++i)
        QVERIFY(
            QFile::link(target, QDir(recovery).filePath(QStringLiteral("session-%1").arg(i, 3, 10, QLatin1Char('0')))));
    // Load runs only after the links exist, so the recovery check meets all 150 at once.
    world.form->Form_Load();

    QCOMPARE(world.desktop.messages.size(), 1);
    const MessageRequest& box = world.desktop.messages.first();
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    // Five lines: the headline, three named paths, and "…and 147 more." (150 minus 3).
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.first(),
        QStringLiteral("150 recovery copies of unsaved work could not be read. They have been kept at:"));
    QCOMPARE(lines.last(), QStringLiteral("\u2026and 147 more."));
    const QStringList listed = box.details.split(QLatin1Char('\n'));
    QCOMPARE(listed.size(), 150);
    // The three named lines must each be among the 150 detail lines, and every detail line is a
    // native-separator path under the recovery folder.
    for (int i = 1; i <= 3; ++i)
        QVERIFY(listed.contains(lines.at(i)));
    for (const QString& path : listed)
        QVERIFY2(path.startsWith(QDir::toNativeSeparators(recovery)), qPrintable(path));
    QCOMPARE(fitMessage(box.text, box.details).text, box.text);
}

// Every picture's name already taken by a folder: each picture fails for the same reason.
void TestLongMessages::picturesTheWindowCannotWriteAreSummedUp()
{
    FormWorld world;
    // Forty Numeric questions; each picture's file name is first taken by a folder made with
    // mkpath, so no picture can be written and all fail for one reason.
    const int count = 40;
    const QDir folder(QDir(world.userDocuments.path()).filePath(QStringLiteral("screens")));
    for (int i = 1; i <= count; ++i) {
        const QString column = QStringLiteral("Q%1").arg(i);
        world.addQuestion(column, QStringLiteral("Numeric"), column);
        QVERIFY(folder.mkpath(screenFileName(i, count, column)));
    }
    world.desktop.clearRecords();
    world.desktop.answerNextFileDialog({false, folder.path()});
    world.desktop.answerNextMessage(MessageResult::Yes); // should it ask to replace them
    ui(world.form).mnuFileScreens->trigger();

    QVERIFY(!world.desktop.messages.isEmpty());
    // The last message is taken because the Yes answered just above may go to a box that comes
    // before the failure box.
    const MessageRequest& box = world.desktop.messages.last();
    QCOMPARE(box.icon, MessageIcon::Critical);
    const QStringList lines = box.text.split(QLatin1Char('\n'));
    // The headline names 40 and the native path of the folder, three problems follow, then "…and
    // 37 more."
    QCOMPARE(lines.size(), 5);
    QVERIFY2(lines.first().startsWith(QStringLiteral("%1 pictures could not be written into %2: ")
                                          .arg(count)
                                          .arg(QDir::toNativeSeparators(folder.path()))),
        qPrintable(lines.first()));
    QCOMPARE(lines.last(), QStringLiteral("\u2026and %1 more.").arg(count - 3));
    QCOMPARE(box.details.split(QLatin1Char('\n')).size(), count);
}

QTEST_MAIN(TestLongMessages)
#include "test_long_messages.moc"
