#include "QtDesktop.h"
#include "basShared.h"

#include <QApplication>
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
    QTimer::singleShot(0, [action] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            whenBoxShows(action);
            return;
        }
        action(*box);
    });
}

} // namespace

class QtDesktopTest : public QObject {
    Q_OBJECT
private slots:
    void enterAnswersTheDefaultButton()
    {
        QtDesktop desktop;
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(askYesNo(desktop, QStringLiteral("Delete?")), QStringLiteral("No"));
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), QStringLiteral("Cancel"));
    }

    void escapeAndTheCloseBoxAnswerCancel()
    {
        QtDesktop desktop;
        whenBoxShows([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), QStringLiteral("Cancel"));
        whenBoxShows([](QMessageBox& box) { box.close(); });
        QCOMPARE(askYesNoCancel(desktop, QStringLiteral("Save?")), QStringLiteral("Cancel"));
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
            box.button(QMessageBox::Yes)->click();
        });
        const MessageResult answer = desktop.showMessage(
            {MessageIcon::Critical, QStringLiteral("Error"), QStringLiteral("line 1\nline 2"), MessageButtons::YesNo, 1});
        QCOMPARE(answer, MessageResult::Yes);
        QCOMPARE(title, QStringLiteral("Error"));
        QCOMPARE(text, QStringLiteral("line 1\nline 2"));
        QCOMPARE(icon, QMessageBox::Critical);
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
            auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            format = label ? label->textFormat() : box.textFormat();
            shown = label ? label->text() : QString();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        desktop.inform(MessageIcon::Critical, QStringLiteral("Tessaly Designer"), text);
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
            for (const char* text : {"OK", "Please select a question.", "Help File Not Found!",
                                     "Double quotes are not allowed."})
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
            const int squares = 4 * (metrics.height() + 8);
            needed = metrics.horizontalAdvance(box.windowTitle()) + squares;
            width = box.frameGeometry().width();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        desktop.inform(MessageIcon::Exclamation, title, text);
        QVERIFY2(width >= needed, qPrintable(QStringLiteral("%1 < %2").arg(width).arg(needed)));
    }

    // Print… shows Qt's print dialog with the command's title; cancelling it prints nothing.
    void cancelledPrintDialogDrawsNothing()
    {
        QtDesktop desktop;
        QString shownTitle;
        std::function<void()> closeDialog;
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
        request.paint = [&painted](QPagedPaintDevice&, QString*) { return painted = true; };
        const PrintResult result = desktop.print(request);
        QVERIFY(result.cancelled);
        QVERIFY(!result.ok);
        QVERIFY(!painted);
        QCOMPARE(shownTitle, QStringLiteral("Print"));
    }
};

QTEST_MAIN(QtDesktopTest)
#include "test_qt_desktop.moc"
