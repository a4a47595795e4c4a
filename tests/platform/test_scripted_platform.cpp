/*
 * Checks the test double ScriptedPlatform. With nothing scripted, it answers each message box with
 * its default button, cancels file, text and print dialogs, and records every request in a public
 * list per kind. Answers queued in advance are used first, in the order they were queued.
 * Processes really run, and each run is recorded whether it started or not.
 */
#include "ScriptedPlatform.h"

#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

class ScriptedPlatformTest : public QObject {
    Q_OBJECT
private slots:
    void unscriptedAnswers()
    {
        ScriptedPlatform desktop;
        // The last field picks the default button counting from 1, so on Abort, Retry, Ignore the
        // number 2 lands on Retry.
        QCOMPARE(desktop.showMessage({MessageIcon::None, "t", "x", MessageButtons::AbortRetryIgnore, 2}),
            MessageResult::Retry);
        QCOMPARE(desktop.showMessage({MessageIcon::None, "t", "x", MessageButtons::OKCancel, 7}),
            MessageResult::OK); // an impossible default falls back to the first button
        QVERIFY(desktop.saveFile({}).cancelled);
        QVERIFY(!desktop.askText("p", "t", "d").accepted);
        // Only the two message boxes count here; the save dialog and the text prompt go to their
        // own lists, checked below.
        QCOMPARE(desktop.messages.size(), 2);
        // What a box keeps behind "Show Details" is recorded with the rest of the request.
        MessageRequest listed{MessageIcon::Critical, "t", "128 pictures could not be written.", MessageButtons::OK, 1};
        listed.details = QStringLiteral("/out/001.png\n/out/002.png");
        desktop.showMessage(listed);
        QCOMPARE(desktop.messages.last().details, listed.details);
        desktop.messages.removeLast();
        // The cancelled save dialog is still recorded.
        QCOMPARE(desktop.fileDialogs.size(), 1);
        QCOMPARE(desktop.inputs.size(), 1);
    }

    // Without a device from the test the print dialog is cancelled: nothing is drawn, the call is kept.
    void unscriptedPrintIsCancelled()
    {
        ScriptedPlatform desktop;
        bool painted = false;
        PrintRequest request;
        request.title = QStringLiteral("Print");
        // The lambda sets the flag and returns true, so the flag stays false only if the cancelled
        // dialog never calls paint.
        request.paint = [&painted](QPagedPaintDevice&, QString*) { return painted = true; };
        const PrintResult result = desktop.print(request);
        QVERIFY(result.cancelled);
        QVERIFY(!painted);
        QCOMPARE(desktop.prints.size(), 1);
        QCOMPARE(desktop.prints.first().title, QStringLiteral("Print"));
        // clearRecords empties the recorded prints along with the other request lists.
        desktop.clearRecords();
        QVERIFY(desktop.prints.isEmpty());
    }

    void scriptedAnswersComeInOrder()
    {
        ScriptedPlatform desktop;
        // Queued answers override the request's default: 3 on Yes, No, Cancel would give Cancel,
        // yet the first queued answer, Yes, comes back.
        desktop.answerNextMessage(MessageResult::Yes);
        desktop.answerNextMessage(MessageResult::Cancel);
        // A file dialog answer that is not cancelled and carries a path, taken by the next file
        // dialog, here openFile.
        desktop.answerNextFileDialog({false, QStringLiteral("/tmp/a.tsp")});
        QCOMPARE(desktop.showMessage({MessageIcon::None, "", "", MessageButtons::YesNoCancel, 3}), MessageResult::Yes);
        QCOMPARE(
            desktop.showMessage({MessageIcon::None, "", "", MessageButtons::YesNoCancel, 1}), MessageResult::Cancel);
        QCOMPARE(desktop.openFile(FileDialogRequest{}).path, QStringLiteral("/tmp/a.tsp"));
    }

    void processesRunForReal()
    {
        ScriptedPlatform desktop;
        QTemporaryDir folder;
        // The empty temporary folder holds no such program, so the run does not start and its
        // error text is filled.
        const ProcessOutcome missing = desktop.runAndWait({folder.filePath("no-such-tool"), {}, folder.path()});
        QVERIFY(!missing.started);
        QVERIFY(!missing.errorString.isEmpty());

        // With sh -c, the word after the script becomes $0 and the next becomes $1, which printf
        // writes out unchanged before exit 3 sets the exit code.
        const ProcessOutcome echoed = desktop.runAndWait(
            {QStringLiteral("sh"), {"-c", "printf '%s' \"$1\"; exit 3", "sh", "a b;$(x)"}, folder.path()});
        QVERIFY(echoed.started);
        QCOMPARE(echoed.exitCode, 3);
        QCOMPARE(echoed.standardOutput, QByteArray("a b;$(x)")); // an argument is never re-read by a shell
        // The run that never started is recorded too.
        QCOMPARE(desktop.processes.size(), 2);
    }
};

QTEST_GUILESS_MAIN(ScriptedPlatformTest)
#include "test_scripted_platform.moc"
