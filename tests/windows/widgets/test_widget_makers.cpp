// The button and help-link makers that the editors and the main window's steps share.

#include "widgets/LinkLabel.h"
#include "widgets/PushButtons.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tessaly;

// Registers the enum with the meta-type system so the data table's column and QFETCH can carry it
// through QVariant.
Q_DECLARE_METATYPE(tessaly::FocusedEnter)

class WidgetMakersTest : public QObject {
    Q_OBJECT
private slots:
    void buttonCarriesNameCaptionAndTip()
    {
        QDialog dialog;
        QPushButton* button = makeButton(&dialog, "cmdSort", QStringLiteral("Sort"), QStringLiteral("Sort items"));
        QCOMPARE(button->parent(), &dialog);
        QCOMPARE(button->objectName(), QStringLiteral("cmdSort"));
        QCOMPARE(button->text(), QStringLiteral("Sort"));
        QCOMPARE(button->toolTip(), QStringLiteral("Sort items"));

        // The object name may be a built string as well as a literal, here giving "cmdNav_3".
        QPushButton* plain = makeButton(&dialog, QStringLiteral("cmdNav_%1").arg(3), QStringLiteral("&Next >"));
        QCOMPARE(plain->objectName(), QStringLiteral("cmdNav_3"));
        QCOMPARE(plain->text(), QStringLiteral("&Next >"));
        // With no tip passed, the button gets an empty tool tip.
        QVERIFY(plain->toolTip().isEmpty());
    }

    // Enter on a focused button of a dialog: the button itself, or the dialog's default button.
    void enterOnFocusedButton_data()
    {
        QTest::addColumn<FocusedEnter>("enter");
        QTest::addColumn<bool>("buttonPressed");
        QTest::newRow("presses it") << FocusedEnter::PressesIt << true;
        QTest::newRow("goes to the default") << FocusedEnter::GoesToDefault << false;
    }

    void enterOnFocusedButton()
    {
        QFETCH(FocusedEnter, enter);
        QFETCH(bool, buttonPressed);
        QDialog dialog;
        // OK is the dialog's default button, so it is the one that takes Enter when the focused
        // button passes it on.
        QPushButton* ok = makeButton(&dialog, "cmdOK", QStringLiteral("OK"), QString(), FocusedEnter::PressesIt);
        ok->setDefault(true);
        QPushButton* other = makeButton(&dialog, "cmdOther", QStringLiteral("Other"), QString(), enter);
        // Moves the second button below OK so the two do not overlap in the shown dialog.
        other->move(0, 40);
        QSignalSpy okPressed(ok, &QPushButton::clicked);
        QSignalSpy otherPressed(other, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        other->setFocus();
        // The FocusedEnter choice shows up as the button's autoDefault flag: true for PressesIt,
        // false for GoesToDefault.
        QCOMPARE(other->autoDefault(), buttonPressed);
        // A focused autoDefault button clicks itself on Return. Without autoDefault, the QDialog
        // sends Return to its default button, so OK gets the click.
        QTest::keyClick(other, Qt::Key_Return);
        QCOMPARE(otherPressed.count(), buttonPressed ? 1 : 0);
        QCOMPARE(okPressed.count(), buttonPressed ? 0 : 1);
    }

    void helpLinkOpensItsTopic()
    {
        QWidget page;
        QList<int> opened;
        LinkLabel* link = makeHelpLink(
            &page, "lblLkWzTitle", QStringLiteral("title."), 7, [&opened](int topic) { opened.append(topic); });
        QCOMPARE(link->parent(), &page);
        QCOMPARE(link->objectName(), QStringLiteral("lblLkWzTitle"));
        QCOMPARE(link->text(), QStringLiteral("title."));
        // The topic number is also kept on the label as the HelpContext property, where code that
        // does not hold the label's callback can read it.
        QCOMPARE(link->property("HelpContext").toInt(), 7);
        QCOMPARE(link->alignment(), Qt::AlignLeft | Qt::AlignTop);
        // Sizes the label to its text so the clicks, which land at the widget's centre, fall on
        // the link.
        link->adjustSize();
        QTest::mouseClick(link, Qt::RightButton);
        // A right click opens no topic. Only the left click below calls the callback, once, with
        // the topic 7 given at creation.
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opened, QList<int>{7});
    }
};

QTEST_MAIN(WidgetMakersTest)
#include "test_widget_makers.moc"
