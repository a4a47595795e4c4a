// The main window by keyboard and at its smallest: the Tab order of the steps, the help links reached
// and followed with keys, Alt keys in the boxes, and the minimum size that keeps the steps usable.

#include "handheld/HandheldPreview.h"
#include "help/HelpWindow.h"
#include "main/questions/PreviewPanel.h"
#include "main_window_controls.h"
#include "help/myHelp.h"
#include "test_app_info_form_world.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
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

// A button's caption as it is shown: the access key's marker is not drawn, "&&" shows one "&".
QString shownCaption(QString text)
{
    static const QRegularExpression marker(QStringLiteral("&(.)"));
    return text.replace(marker, QStringLiteral("\\1"));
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
    void stepButtonsHaveAccessKeys();
    void enterInAStepsBoxGoesToNext_data();
    void enterInAStepsBoxGoesToNext();
    void backStaysBesideNextInALargeWindow();
    void minimumSizeKeepsBackNextAndPreviewWhole();
};

void TestAppInfoFormKeyboard::tabStaysWithinTheStepAndItsButtons_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("stops");
    const QString tabs = QStringLiteral("qt_tabwidget_tabbar");
    QTest::newRow("step 1") << 0 << "txtAppName"
                            << QStringList{"txtAppVersion", "txtAppDesc", "Label13", "lblLinkName", "lblLinkVersion",
                                   "Label14", "cmd1_Next", tabs, "txtAppName"};
    QTest::newRow("step 2") << 1 << "cmdUp"
                            << QStringList{"cmdDown", "cmdAdd", "cmdDel", "cmdView", "cmdDuplic", "DataGrid1",
                                   "optTypePicture", // one stop for the pair
                                   "lblAdd", "lblEdit", "lblDelete", "lblReorder", "Label10", "cmdTryForm2",
                                   "cmd2_Back", "cmd2_Next", tabs, "cmdUp"};
    QTest::newRow("step 3") << 2 << "txt3_appDir"
                            << QStringList{
                                   "cmdBrowse", "Label15", "Label16", "cmd3_Back", "cmd3_Next", tabs, "txt3_appDir"};
    QTest::newRow("step 4") << 3 << "cmdReviewForm"
                            << QStringList{"lstError", "Label17", "lblErrorList", "cmdTryForm4", "cmd4_back", tabs,
                                   "cmdReviewForm"};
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
    ui(form).SSTab1->setCurrentIndex(step);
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

    const QList<QToolButton*> toolbar
        = form.centralWidget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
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
    ui(form).txtAppDesc->setFocus();
    auto* link = world.control<QLabel>("Label13");
    const QImage unfocused = link->grab().toImage();
    QTest::keyClick(ui(form).txtAppDesc, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), link);
    // The link shows that it has the focus.
    QVERIFY(link->grab().toImage() != unfocused);

    QTest::keyClick(link, Qt::Key_Return);
    QCOMPARE(HelpWindow::openWindows().size(), 1);
    QCOMPARE(HelpWindow::openWindows().first()->currentTopic(), 1);

    ui(form).SSTab1->setCurrentIndex(2);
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
    ui(form).txtAppName->setFocus();
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    QTest::keyClick(ui(form).txtAppName, 'q', Qt::AltModifier);
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    ui(form).txtAppDesc->setFocus();
    QTest::keyClick(ui(form).txtAppDesc, 'q', Qt::AltModifier);
    QVERIFY(ui(form).txtAppDesc->toPlainText().isEmpty());
    QVERIFY(world.desktop.messages.isEmpty());
}

// Alt and the underlined letter press Back, Next, Review it! and Create it!; the captions read as
// before, only the letter is underlined.
void TestAppInfoFormKeyboard::stepButtonsHaveAccessKeys()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QList<std::tuple<QPushButton*, QString, int>> buttons{{ui(form).cmd1_Back, "Back", Qt::Key_B},
        {ui(form).cmd2_Back, "Back", Qt::Key_B}, {ui(form).cmd3_Back, "Back", Qt::Key_B},
        {ui(form).cmd4_back, "Back", Qt::Key_B}, {ui(form).cmd1_Next, "Next", Qt::Key_N},
        {ui(form).cmd2_Next, "Next", Qt::Key_N}, {ui(form).cmd3_Next, "Next", Qt::Key_N},
        {ui(form).cmd4_next, "Next", Qt::Key_N}, {ui(form).cmdReviewForm, "Review it!", Qt::Key_R},
        {ui(form).cmdCreateForm, "Create it!", Qt::Key_C}};
    for (const auto& [button, caption, key] : buttons) {
        QCOMPARE(shownCaption(button->text()), caption);
        QCOMPARE(QKeySequence::mnemonic(button->text()), QKeySequence(Qt::ALT | key));
    }

    activate(&form);
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    ui(form).txtAppName->setFocus();
    // Only the buttons of the step on show answer: each step has its own Back and Next.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(ui(form).SSTab1->currentIndex(), 1); // a mnemonic clicks with a short animation
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(ui(form).SSTab1->currentIndex(), 0);
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    ui(form).SSTab1->setCurrentIndex(3);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
    QTRY_VERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(world.messageTexts().size(), 1);
    QVERIFY(world.messageTexts().first().startsWith(QLatin1String("Your Tessaly has been validated successfully!")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    QTRY_COMPARE(ui(form).SSTab1->currentIndex(), 2);
}

void TestAppInfoFormKeyboard::enterInAStepsBoxGoesToNext_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("stepAfter");
    QTest::newRow("name") << "txtAppName" << int(Qt::NoModifier) << 1;
    QTest::newRow("version") << "txtAppVersion" << int(Qt::NoModifier) << 1;
    QTest::newRow("description") << "txtAppDesc" << int(Qt::NoModifier) << 1;
    QTest::newRow("description, Ctrl+Enter") << "txtAppDesc" << int(Qt::ControlModifier) << 1;
    QTest::newRow("data folder") << "txt3_appDir" << int(Qt::NoModifier) << 3;
}

// Enter in a step's box is that step's Next, checks and all; it puts nothing into the box.
void TestAppInfoFormKeyboard::enterInAStepsBoxGoesToNext()
{
    QFETCH(QString, box);
    QFETCH(int, modifiers);
    QFETCH(int, stepAfter);
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    QWidget* field = form.findChild<QWidget*>(box);
    QVERIFY(field);
    ui(form).SSTab1->setCurrentWidget(field->parentWidget());
    const int step = ui(form).SSTab1->currentIndex();
    auto text = [field] {
        if (auto* line = qobject_cast<QLineEdit*>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(field)->toPlainText();
    };

    // A step that fails its checks shows Next's box and stays.
    ui(form).txt3_appDir->setText(QStringLiteral("C:"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(ui(form).SSTab1->currentIndex(), step);

    world.desktop.clearRecords();
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    const QString before = text();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QVERIFY2(world.desktop.messages.isEmpty(), qPrintable(world.messageTexts().join('|')));
    QCOMPARE(ui(form).SSTab1->currentIndex(), stepAfter);
    QCOMPARE(text(), before);
}

// However wide the window grows, Back stays where the design size has it beside Next.
void TestAppInfoFormKeyboard::backStaysBesideNextInALargeWindow()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QList<QPair<QPushButton*, QPushButton*>> pairs{{ui(form).cmd1_Back, ui(form).cmd1_Next},
        {ui(form).cmd2_Back, ui(form).cmd2_Next}, {ui(form).cmd3_Back, ui(form).cmd3_Next},
        {ui(form).cmd4_back, ui(form).cmd4_next}};
    QList<int> gaps;
    for (const auto& [back, next] : pairs)
        gaps.append(next->x() - back->x());
    QCOMPARE(gaps.first(), qRound(1575 / 15.0));

    form.resize(1400, 900);
    for (int step = 0; step < 4; ++step) {
        ui(form).SSTab1->setCurrentIndex(step);
        const auto& [back, next] = pairs.at(step);
        QCOMPARE(next->x() - back->x(), gaps.at(step));
        QCOMPARE(back->y(), next->y());
        QVERIFY2(next->x() > 790, "Next follows the window's right edge");
    }
    // And back at the design size, where they began.
    form.resize(790, 576);
    ui(form).SSTab1->setCurrentIndex(1);
    QCOMPARE(ui(form).cmd2_Next->x() - ui(form).cmd2_Back->x(), gaps.at(1));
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
    const QList<QPair<int, QList<QWidget*>>> steps{{0, {ui(form).cmd1_Back, ui(form).cmd1_Next}},
        {1, {ui(form).cmd2_Back, ui(form).cmd2_Next, ui(form).picPalm, ui(form).picPalm->handheld()->choice()}},
        {2, {ui(form).cmd3_Back, ui(form).cmd3_Next}}, {3, {ui(form).cmd4_back, ui(form).cmd4_next}}};
    QVERIFY(wholeInWindow(ui(form).SSTab1));
    for (const auto& [step, controls] : steps) {
        ui(form).SSTab1->setCurrentIndex(step);
        for (QWidget* control : controls)
            QVERIFY2(wholeInWindow(control), qPrintable(control->objectName()));
    }
}

QTEST_MAIN(TestAppInfoFormKeyboard)
#include "test_app_info_form_keyboard.moc"
