// The main window by keyboard and at its smallest: the Tab order of the steps, the help links reached
// and followed with keys, Alt keys in the boxes, and the minimum size that keeps the steps usable.

#include "HandheldPreview.h"
#include "HelpWindow.h"
#include "PreviewPanel.h"
#include "myHelp.h"
#include "test_app_info_form_world.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QToolButton>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The objectNames of the widgets that take the focus on each of `count` presses of Tab.
QStringList tabStops(int count, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QStringList names;
    for (int press = 0; press < count; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
        names.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QStringLiteral("none"));
    }
    return names;
}

// Whether `control` lies wholly inside its window and inside every widget that holds it, so that
// no edge cuts it off.
bool wholeInWindow(const QWidget* control)
{
    const QWidget* window = control->window();
    const QRect inWindow(control->mapTo(window, QPoint(0, 0)), control->size());
    for (const QWidget* holder = control->parentWidget(); holder; holder = holder->parentWidget()) {
        const QRect holderInWindow(holder->mapTo(window, QPoint(0, 0)), holder->size());
        if (!holderInWindow.contains(inWindow))
            return false;
    }
    return true;
}

} // namespace

class TestAppInfoFormKeyboard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { myHelp::closeAllHelpWindows(); }

    void tabStaysWithinTheStepAndItsButtons_data();
    void tabStaysWithinTheStepAndItsButtons();
    void helpLinksAreReachedAndFollowedWithKeys();
    void altLetterTypesNothingInTheHeaderBoxes();
    void minimumSizeKeepsBackNextAndPreviewWhole();
};

void TestAppInfoFormKeyboard::tabStaysWithinTheStepAndItsButtons_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("stops");
    const QString tabs = QStringLiteral("qt_tabwidget_tabbar");
    QTest::newRow("step 1") << 0 << "txtAppName"
                            << QStringList{"txtAppVersion", "txtAppDesc", "Label13",     "lblLinkName", "lblLinkVersion",
                                           "Label14",       "cmd1_Next",  tabs,          "txtAppName"};
    QTest::newRow("step 2") << 1 << "cmdUp"
                            << QStringList{"cmdDown", "cmdAdd",    "cmdDel",     "cmdView",   "cmdDuplic",
                                           "DataGrid1", "optTypePicture", // one stop for the pair
                                           "lblAdd",  "lblEdit",   "lblDelete",  "lblReorder", "Label10",
                                           "cmdTryForm2", "cmd2_Back", "cmd2_Next", tabs,       "cmdUp"};
    QTest::newRow("step 3") << 2 << "txt3_appDir"
                            << QStringList{"cmdBrowse", "Label15", "Label16", "cmd3_Back", "cmd3_Next", tabs,
                                           "txt3_appDir"};
    QTest::newRow("step 4") << 3 << "cmdReviewForm"
                            << QStringList{"lstError", "Label17", "lblErrorList", "cmdTryForm4", "cmd4_back", tabs, "cmdReviewForm"};
}

// No toolbar button is a Tab stop: Tab goes round the step on show, its help links and Back and Next.
void TestAppInfoFormKeyboard::tabStaysWithinTheStepAndItsButtons()
{
    QFETCH(int, step);
    QFETCH(QString, first);
    QFETCH(QStringList, stops);
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    form.SSTab1->setCurrentIndex(step);
    QWidget* start = form.findChild<QWidget*>(first);
    QVERIFY(start);
    start->setFocus();
    QCOMPARE(tabStops(int(stops.size())), stops);

    // Shift+Tab goes the same way back.
    QStringList back = stops;
    std::reverse(back.begin(), back.end());
    back.removeFirst();
    back.append(first);
    QCOMPARE(tabStops(int(back.size()), Qt::ShiftModifier), back);

    const QList<QToolButton*> toolbar =
        form.centralWidget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(toolbar.size(), 5); // New, Save, Open, Undo, Redo
    for (QToolButton* button : toolbar)
        QVERIFY2(!(button->focusPolicy() & Qt::TabFocus), qPrintable(button->objectName()));
}

void TestAppInfoFormKeyboard::helpLinksAreReachedAndFollowedWithKeys()
{
    FormWorld world(QString(), false);
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html")),
                QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html")));
    world.form->Form_Load();
    appInfoForm& form = *world.form;
    activate(&form);
    form.txtAppDesc->setFocus();
    auto* link = world.control<QLabel>("Label13");
    const QImage unfocused = link->grab().toImage();
    QTest::keyClick(form.txtAppDesc, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    // The link shows that it has the focus.
    QVERIFY(link->grab().toImage() != unfocused);

    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(HelpWindow::openWindows().size(), 1);
    QCOMPARE(HelpWindow::openWindows().first()->currentTopic(), 1);

    form.SSTab1->setCurrentIndex(2);
    activate(&form);
    auto* csv = world.control<QLabel>("Label16");
    csv->setFocus(Qt::TabFocusReason);
    QTest::keyClick(csv, Qt::Key_Space);
    QCOMPARE(HelpWindow::openWindows().first()->currentTopic(), 12);
    QVERIFY(world.desktop.messages.isEmpty());
}

// An Alt key that no menu takes is no character: the boxes do not type its letter.
void TestAppInfoFormKeyboard::altLetterTypesNothingInTheHeaderBoxes()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    form.txtAppName->setFocus();
    QTest::keyClicks(form.txtAppName, QStringLiteral("Survey"));
    QTest::keyClick(form.txtAppName, 'q', Qt::AltModifier);
    QCOMPARE(form.txtAppName->text(), QStringLiteral("Survey"));
    form.txtAppDesc->setFocus();
    QTest::keyClick(form.txtAppDesc, 'q', Qt::AltModifier);
    QVERIFY(form.txtAppDesc->toPlainText().isEmpty());
    QVERIFY(world.desktop.messages.isEmpty());
}

void TestAppInfoFormKeyboard::minimumSizeKeepsBackNextAndPreviewWhole()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTRY_VERIFY(form.minimumSize().width() > 100 && form.minimumSize().height() > 100);
    // Never more than the size the window is designed for.
    QVERIFY(form.minimumSize().width() <= 790);
    QVERIFY(form.minimumSize().height() <= 576);

    // Larger first, so that nothing stays where the design size happened to put it.
    form.resize(1100, 800);
    form.resize(200, 150);
    QCOMPARE(form.size(), form.minimumSize());
    const QList<QPair<int, QList<QWidget*>>> steps{
        {0, {form.cmd1_Back, form.cmd1_Next}},
        {1, {form.cmd2_Back, form.cmd2_Next, form.picPalm, form.picPalm->handheld()->choice()}},
        {2, {form.cmd3_Back, form.cmd3_Next}},
        {3, {form.cmd4_back, form.cmd4_next}}};
    QVERIFY(wholeInWindow(form.SSTab1));
    for (const auto& [step, controls] : steps) {
        form.SSTab1->setCurrentIndex(step);
        for (QWidget* control : controls)
            QVERIFY2(wholeInWindow(control), qPrintable(control->objectName()));
    }
}

QTEST_MAIN(TestAppInfoFormKeyboard)
#include "test_app_info_form_keyboard.moc"
