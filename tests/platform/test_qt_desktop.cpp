/*
 * Drives QtDesktop's real dialogs inside a widget application. Each test arms a zero-delay timer
 * before the blocking call. Once the dialog's own event loop runs, the timer finds the active
 * modal widget, records what it shows into locals captured by reference, and answers it by key,
 * click, close or reject. Because the blocking call returns only after that action, the locals are
 * filled by the time the checks run. The tests cover default and cancel answers, plain-text
 * rendering, box size against the title and the screen, an input prompt that must not load what it
 * names, and a cancelled print dialog.
 */
#include "FifoTrap.h"
#include "MessageFit.h"
#include "widgets/Prompts.h"
#include "QtDesktop.h"

#include <QApplication>
#include <QInputDialog>
#include <QScreen>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace tessaly;

namespace {

// Acts on the message box once it is up; the box's own event loop delivers the timer.
void whenBoxShows(std::function<void(QMessageBox&)> action)
{
    // If the box is not active yet, the timer re-arms itself until it is. So whenBoxShows must be
    // called before the call that opens the box, whose modal loop then delivers the timer.
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            whenBoxShows(action);
            return;
        }
        action(*box);
    });
}

// Same polling as whenBoxShows, but it waits for a QInputDialog instead.
void whenInputShows(std::function<void(QInputDialog&)> action)
{
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            whenInputShows(action);
            return;
        }
        action(*dialog);
    });
}

} // namespace

class QtDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void enterAnswersTheDefaultButton()
    {
        QtDesktop desktop;
        // Return presses the default button, so the expected answers mean askYesNo defaults to No
        // and askYesNoCancel to Cancel.
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(askYesNo(desktop, QStringLiteral("Delete?")), Answer::No);
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), Answer::Cancel);
    }

    void escapeAndTheCloseBoxAnswerCancel()
    {
        QtDesktop desktop;
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), Answer::Cancel);
        // Closing the window is a separate path from the Escape key, and it must also map to
        // Cancel.
        whenBoxShows([](QMessageBox& box) { box.close(); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), Answer::Cancel);
    }

    void boxShowsWhatWasAsked()
    {
        QtDesktop desktop;
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        int buttonCount = 0;
        whenBoxShows([&](QMessageBox& box) {
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttonCount = static_cast<int>(box.buttons().size());
            // The values are read before the click, while the box still exists; clicking Yes is
            // what makes showMessage return MessageResult::Yes.
            box.button(QMessageBox::Yes)->click();
        });
        const MessageResult answer = desktop.showMessage({MessageIcon::Critical, QStringLiteral("Error"),
            QStringLiteral("line 1\nline 2"), MessageButtons::YesNo, 1});
        QCOMPARE(answer, MessageResult::Yes);
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("line 1\nline 2"));
        QCOMPARE(icon, QMessageBox::Critical);
        // YesNo must yield exactly two buttons, so no extra Cancel or OK is added.
        QCOMPARE(buttonCount, 2);
    }

    // Paths and the user's texts are shown as they are: a file named like markup is no heading.
    void textIsShownAsPlainText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("path with a heading") << QStringLiteral("The project /tmp/<h1>BIG</h1>.tsp cannot be found.");
        QTest::newRow("whole text is markup") << QStringLiteral("<b>bold</b>");
        QTest::newRow("entity and link") << QStringLiteral("R&amp;D <a href=\"x\">Survey</a>.tsp");
    }
    void textIsShownAsPlainText()
    {
        QFETCH(QString, text);
        QtDesktop desktop;
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        whenBoxShows([&](QMessageBox& box) {
            // Finds QMessageBox's inner label by its object name. If no label is found, shown
            // stays empty and the comparison below fails.
            auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            format = label ? label->textFormat() : box.textFormat();
            shown = label ? label->text() : QString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        desktop.inform(MessageIcon::Critical, QStringLiteral("Tessaly Designer"), text);
        // AutoText would render tags and entities as rich text, so the test requires PlainText.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    // A box as wide as its text alone cut the title to "Tessa...igner": the box leaves room for the
    // title in a bold title-bar font and the frame's icon and three buttons beside it.
    void narrowBoxesShowTheirTitle_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        for (const char* title : {"Tessaly Designer", "Tessaly Update", "Error"}) {
            for (const char* text :
                {"OK", "Please select a question.", "Help File Not Found!", "Double quotes are not allowed."})
                QTest::addRow("%s: %s", title, text) << QString::fromLatin1(title) << QString::fromLatin1(text);
        }
    }
    void narrowBoxesShowTheirTitle()
    {
        QFETCH(QString, title);
        QFETCH(QString, text);
        QtDesktop desktop;
        int width = 0;
        int needed = 0;
        whenBoxShows([&](QMessageBox& box) {
            QFont titleFont = box.font();
            titleFont.setBold(true);
            const QFontMetrics metrics(titleFont);
            // Leaves four squares, each the bold font's height plus 8 pixels, for the frame's icon
            // and three buttons. A 16-pixel font height gives 4 × 24 = 96 pixels beyond the
            // title's own width.
            const int squares = 4 * (metrics.height() + 8);
            needed = metrics.horizontalAdvance(box.windowTitle()) + squares;
            width = box.frameGeometry().width();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        desktop.inform(MessageIcon::Exclamation, title, text);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // 2,000 planted links once made a box 32,767 pixels tall, its OK far below the screen. The box
    // shows the start of a long text and keeps all of it, then the caller's details, behind "Show Details".
    void longTextsLeaveTheBoxOnTheScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("details");
        QStringList links;
        for (int i = 0; i < 2000; ++i)
            links << QStringLiteral("/home/me/.local/share/Tessaly Designer/recovery/unreadable/link-%1").arg(i);
        QTest::newRow("2,000 lines") << links.join('\n') << QString();
        QTest::newRow("one endless line") << QString(200000, QLatin1Char('x')) << QString();
        QTest::newRow("a summed-up list") << QStringLiteral("128 pictures could not be written.") << links.join('\n');
    }
    void longTextsLeaveTheBoxOnTheScreen()
    {
        QFETCH(QString, text);
        QFETCH(QString, details);
        QtDesktop desktop;
        QRect box, screen, ok;
        QString shownDetails;
        whenBoxShows([&](QMessageBox& shown) {
            box = shown.frameGeometry();
            // availableGeometry leaves out panels and taskbars, so the box must fit the usable
            // area.
            screen = shown.screen()->availableGeometry();
            QAbstractButton* button = shown.button(QMessageBox::Ok);
            // The button's top-left corner is mapped to global coordinates so it can be compared
            // with the screen rectangle.
            ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
            shownDetails = shown.detailedText();
            QTest::keyClick(&shown, Qt::Key_Return);
        });
        MessageRequest request{MessageIcon::Critical, QStringLiteral("Tessaly Designer"), text, MessageButtons::OK, 1};
        request.details = details;
        QCOMPARE(desktop.showMessage(request), MessageResult::OK);
        QVERIFY2(
            box.height() <= screen.height(), qPrintable(QStringLiteral("%1 x %2").arg(box.width()).arg(box.height())));
        QVERIFY2(screen.contains(ok.center()), "OK is off the screen");
        // The shown details must equal fitMessage's details for the same inputs, which ties the
        // box to the fitting rules tested elsewhere.
        QCOMPARE(shownDetails, fitMessage(text, details).details);
        // A 5000-character head of the whole text, or of the caller's details when given, must be
        // present, not just a summary.
        QVERIFY(shownDetails.contains(details.isEmpty() ? text.left(5000) : details.left(5000)));
    }

    // The input box's prompt may quote what the user typed; markup in it is never obeyed, so a
    // picture it names is never opened.
    void inputPromptIsShownAsPlainText()
    {
        // The trap gives a path in trap.path() and reports through wasRead() whether that path was
        // read. The prompt names it in an img tag, so obeyed markup would try to load it.
        tessaly::testing::FifoTrap trap;
        QVERIFY(trap.isSet());
        const QString prompt = QStringLiteral("<img src=%1>").arg(trap.path());
        QtDesktop desktop;
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        whenInputShows([&](QInputDialog& dialog) {
            // The first QLabel child is taken as the prompt; if none is found, format stays
            // AutoText and the check fails.
            if (auto* label = dialog.findChild<QLabel*>()) {
                format = label->textFormat();
                shown = label->text();
            }
            dialog.grab(); // lays the prompt out, as showing it does
            dialog.reject();
        });
        // Rejecting the dialog must come back as not accepted.
        QVERIFY(!desktop.askText(prompt, QStringLiteral("New Item"), QString()).accepted);
        QVERIFY2(!trap.wasRead(), "the input box opened the file its prompt names");
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, prompt);
    }

    // Print… shows Qt's print dialog with the command's title; cancelling it prints nothing.
    void cancelledPrintDialogDrawsNothing()
    {
        QtDesktop desktop;
        QString shownTitle;
        std::function<void()> closeDialog;
        // closeDialog captures itself by reference so it can re-arm until the print dialog is
        // active; the std::function is declared first so the lambda can name it.
        closeDialog = [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) {
                QTimer::singleShot(0, closeDialog);
                return;
            }
            shownTitle = dialog->windowTitle();
            dialog->reject();
        };
        QTimer::singleShot(0, closeDialog);
        bool painted = false;
        PrintRequest request;
        request.title = QStringLiteral("Print");
        request.documentName = QStringLiteral("Survey");
        // The callback only records that it ran; a cancelled dialog must never call it.
        request.paint = [&painted](QPagedPaintDevice&, QString*) { return painted = true; };
        const PrintResult result = desktop.print(request);
        // A cancel is reported as cancelled and not ok, which lets callers tell it apart from a
        // failed print.
        QVERIFY(result.cancelled);
        QVERIFY(!result.ok);
        QVERIFY(!painted);
        QCOMPARE(shownTitle, QStringLiteral("Print"));
    }
};

QTEST_MAIN(QtDesktopTest)
#include "test_qt_desktop.moc"
