/*
 * Checks how the yes/no and yes/no/cancel prompts map a scripted desktop's message results to
 * answers, and what box they ask for. Each test drives a ScriptedPlatform that records every
 * message request and returns a queued result when one is set.
 */
#include "widgets/Prompts.h"
#include "ScriptedPlatform.h"

#include <QTest>

using namespace tessaly;

class PromptsTest : public QObject {
    Q_OBJECT
private slots:
    void askYesNoDefaultsToNo()
    {
        ScriptedPlatform desktop;
        // With no result queued, the box behaves as if Enter were pressed, so the answer is the
        // default button's.
        QCOMPARE(askYesNo(desktop, QStringLiteral("Delete?")), Answer::No); // Enter
        desktop.answerNextMessage(MessageResult::Yes);
        QCOMPARE(askYesNo(desktop, QStringLiteral("Delete?")), Answer::Yes);
        desktop.answerNextMessage(MessageResult::Cancel); // the box closed without a button
        // A box closed without a button counts as No, not as a third answer.
        QCOMPARE(askYesNo(desktop, QStringLiteral("Delete?")), Answer::No);
        // The first recorded request is the unscripted call, so its fields show the box as the
        // user would first see it.
        const MessageRequest& box = desktop.messages.first();
        QCOMPARE(box.icon, MessageIcon::Question);
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box.text, QStringLiteral("Delete?"));
        QCOMPARE(box.buttons, MessageButtons::YesNo);
        // The second button, No, is the default, which matches the No from the unscripted call.
        QCOMPARE(box.defaultButton, 2);
    }

    void askYesNoCancelDefaultsToCancel()
    {
        ScriptedPlatform desktop;
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), Answer::Cancel); // Enter
        for (auto [result, answer] : {std::pair{MessageResult::Yes, Answer::Yes},
                 std::pair{MessageResult::No, Answer::No}, std::pair{MessageResult::Cancel, Answer::Cancel}}) {
            desktop.answerNextMessage(result);
            QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), answer);
        }
        QCOMPARE(desktop.messages.first().buttons, MessageButtons::YesNoCancel);
        // The third button, Cancel, is the default here, matching the first unscripted call.
        QCOMPARE(desktop.messages.first().defaultButton, 3);
    }
};

QTEST_GUILESS_MAIN(PromptsTest)
#include "test_prompts.moc"
