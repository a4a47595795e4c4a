// The question grid of the main window: the preview keeps in step with every way the user moves the
// current row, and the grid shows its columns whole without a horizontal scroll bar.

#include "main/questions/PreviewPanel.h"
#include "basShared.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The text of the message the preview raises for an unknown question type. Counting it counts the
// redraws.
const QString wrongType = QStringLiteral("This type is wrong!");

// A window on step 2 whose questions all have a type the designer does not know, so that every
// redraw of the preview shows one "This type is wrong!" box: the boxes count the redraws.
struct GridWorld {
    // Declared first because form and grid are bound from it, and members are initialised in
    // declaration order.
    FormWorld world;
    appInfoForm& form = *world.form;
    QTableView& grid = *ui(form).DataGrid1;

    // Adds the given number of "Mystery" questions named Q1, Q2 and so on, then shows the grid's
    // tab. It makes row 0 current, activates the window and focuses the grid, so key moves start
    // from a known place.
    explicit GridWorld(int questions)
    {
        for (int i = 1; i <= questions; ++i)
            world.addQuestion(QStringLiteral("Q%1").arg(i), QStringLiteral("Mystery"), QStringLiteral("C%1").arg(i));
        ui(form).SSTab1->setCurrentIndex(1);
        // Makes row 0 current, which the expected rows rely on, e.g. Down ending on row 1.
        world.store().MoveFirst();
        form.activateWindow();
        // Mouse and key tests need the window active. On failure QVERIFY returns from the
        // constructor and the test is marked failed.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        grid.setFocus();
        // Drops the wrong-type boxes raised while the questions were added, so later counts start
        // at zero.
        world.desktop.clearRecords();
    }

    QRect cell(int row, int column) const { return grid.visualRect(grid.model()->index(row, column)); }
    // The number of wrong-type boxes recorded since the last clear.
    int redraws() const { return static_cast<int>(world.messageTexts().count(wrongType)); }
    // True only when every recorded message is a wrong-type box, so no other dialog appeared.
    bool onlyRedrawBoxes() const { return world.messageTexts().count(wrongType) == world.messageTexts().size(); }
};

// Clicks the centre of a cell on the viewport, which is the widget that receives the table's mouse
// input, with no modifiers.
void click(QTableView& grid, Qt::MouseButton button, const QRect& cell)
{
    QTest::mouseClick(grid.viewport(), button, {}, cell.center());
}

} // namespace

class TestAppInfoFormGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void previewFollowsEveryWayOfMoving_data();
    void previewFollowsEveryWayOfMoving();
    void aClickDrawsOnlyTheRowClicked();
    void movesMadeByCommandsDrawOnceAtTheirEnd();

    void columnsShowHeadingsAndTypeNamesWhole();
    void noHorizontalScrollBarAtOrAboveDesignSize_data();
    void noHorizontalScrollBarAtOrAboveDesignSize();
    void questionColumnTakesWhatTheGridGains();
    void noRowNumbersAndASteadyHeading();
};

// Each row gives a move starting from row 0 of five, the row current afterwards, the preview
// redraws, and whether focus stays on the grid. Moves that keep the row, such as End or Right,
// expect 0 redraws. "Down, Down, Up" expects 3, one per row change.
void TestAppInfoFormGrid::previewFollowsEveryWayOfMoving_data()
{
    QTest::addColumn<std::function<void(GridWorld&)>>("move");
    QTest::addColumn<int>("row");     // the current row afterwards, 0-based
    QTest::addColumn<int>("redraws"); // of the preview
    QTest::addColumn<bool>("gridKeepsFocus");

    using Move = std::function<void(GridWorld&)>;
    QTest::newRow("left click") << Move([](GridWorld& g) { click(g.grid, Qt::LeftButton, g.cell(2, 1)); }) << 2 << 1
                                << true;
    QTest::newRow("right click") << Move([](GridWorld& g) { click(g.grid, Qt::RightButton, g.cell(3, 3)); }) << 3 << 1
                                 << true;
    QTest::newRow("middle click") << Move([](GridWorld& g) { click(g.grid, Qt::MiddleButton, g.cell(1, 4)); }) << 1 << 1
                                  << true;
    QTest::newRow("double click") << Move([](GridWorld& g) {
        QTest::mouseDClick(g.grid.viewport(), Qt::LeftButton, {}, g.cell(4, 0).center());
    }) << 4 << 1 << true;
    QTest::newRow("click on the current row")
        << Move([](GridWorld& g) { click(g.grid, Qt::LeftButton, g.cell(0, 2)); }) << 0 << 0 << true;
    // A point 60 pixels below the last row's centre lies in the empty viewport, so the click must
    // change nothing.
    QTest::newRow("click below the rows") << Move([](GridWorld& g) {
        click(g.grid, Qt::LeftButton, QRect(g.cell(4, 1).center() + QPoint(0, 60), QSize(1, 1)));
    }) << 0 << 0 << true;
    QTest::newRow("Down") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_Down); }) << 1 << 1 << true;
    QTest::newRow("Page Down") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_PageDown); }) << 4 << 1
                               << true;
    QTest::newRow("End, within the row") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_End); }) << 0 << 0
                                         << true;
    QTest::newRow("Ctrl+End") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_End, Qt::ControlModifier); })
                              << 4 << 1 << true;
    QTest::newRow("Down, Down, Up") << Move([](GridWorld& g) {
        QTest::keyClick(&g.grid, Qt::Key_Down);
        QTest::keyClick(&g.grid, Qt::Key_Down);
        QTest::keyClick(&g.grid, Qt::Key_Up);
    }) << 1 << 3 << true;
    QTest::newRow("Up on the first row") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_Up); }) << 0 << 0
                                         << true;
    QTest::newRow("Right, within the row")
        << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_Right); }) << 0 << 0 << true;
    // Type-to-search looks in the current column, Order: "4" finds the fourth question.
    QTest::newRow("type-to-search") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_4); }) << 3 << 1
                                    << true;
    // Tab and Shift+Tab move focus out of the grid instead of between cells, leaving the row and
    // the preview as they were.
    QTest::newRow("Tab") << Move([](GridWorld& g) { QTest::keyClick(&g.grid, Qt::Key_Tab); }) << 0 << 0 << false;
    QTest::newRow("Shift+Tab") << Move([](GridWorld& g) {
        QTest::keyClick(&g.grid, Qt::Key_Backtab, Qt::ShiftModifier);
    }) << 0 << 0 << false;
}

// Draws the preview for row 0, runs the move, then checks that the grid, its selection, the
// store's cursor and the preview label agree on one row.
void TestAppInfoFormGrid::previewFollowsEveryWayOfMoving()
{
    QFETCH(std::function<void(GridWorld&)>, move);
    QFETCH(int, row);
    QFETCH(int, redraws);
    QFETCH(bool, gridKeepsFocus);

    GridWorld g(5);
    // Draws once for row 0 and then forgets that box, so only the move's own redraws are counted.
    ui(g.form).picPalm->refresh(g.world.store());
    g.world.desktop.clearRecords();
    QCOMPARE(ui(g.form).picPalm->lblq_num->text(), QStringLiteral("1 of 5"));

    move(g);

    QCOMPARE(g.grid.currentIndex().row(), row);
    QVERIFY(g.grid.selectionModel()->isRowSelected(row, {}));
    QCOMPARE(g.world.store().Recordset().cursorRow(), row);
    // The label is one-based, e.g. row 3 reads "4 of 5".
    QCOMPARE(ui(g.form).picPalm->lblq_num->text(), QStringLiteral("%1 of 5").arg(row + 1));
    QCOMPARE(g.redraws(), redraws);
    QVERIFY(g.onlyRedrawBoxes());
    QCOMPARE(g.form.focusWidget() == &g.grid, gridKeepsFocus);
}

// The preview was drawn for the row being left as well, showing its wrong type once more.
void TestAppInfoFormGrid::aClickDrawsOnlyTheRowClicked()
{
    // Starts empty and adds three questions with only the middle one of an unknown type. A
    // wrong-type box can then come only from drawing row 1.
    GridWorld g(0);
    g.world.addQuestion(QStringLiteral("Known"), QStringLiteral("Text"), QStringLiteral("K"));
    g.world.addQuestion(QStringLiteral("Unknown"), QStringLiteral("Mystery"), QStringLiteral("U"));
    g.world.addQuestion(QStringLiteral("Known too"), QStringLiteral("Notes"), QStringLiteral("K2"));
    // Makes the unknown question current and draws it once, checking the setup shows exactly one
    // box.
    g.world.store().Recordset().setCursorRow(1);
    g.form.RefreshPreview();
    QCOMPARE(g.world.messageTexts(), QStringList{wrongType});
    g.world.desktop.clearRecords();

    // Moving from row 1 to row 2 must draw only row 2, whose type is known. Any box therefore
    // means row 1 was drawn again.
    click(g.grid, Qt::LeftButton, g.cell(2, 1));
    QVERIFY(g.world.messageTexts().isEmpty());
    QCOMPARE(ui(g.form).picPalm->lblTitle->text(), QStringLiteral("Known too"));

    // A drag with the button held leaves the row pressed current, as the preview shows it.
    const QPoint from = g.cell(0, 1).center();
    const QPoint to = g.cell(1, 1).center();
    QTest::mousePress(g.grid.viewport(), Qt::LeftButton, {}, from);
    // A move event built with the left button among its held buttons, so the grid sees a drag
    // between the press and the release.
    QMouseEvent drag(QEvent::MouseMove, to, g.grid.viewport()->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(g.grid.viewport(), &drag);
    QTest::mouseRelease(g.grid.viewport(), Qt::LeftButton, {}, to);
    // The store stays on row 0, where the press was, not on row 1 under the release.
    QCOMPARE(g.world.store().Recordset().cursorRow(), 0);
    QCOMPARE(ui(g.form).picPalm->lblTitle->text(), QStringLiteral("Known"));
    QVERIFY(g.world.messageTexts().isEmpty());
}

// Commands that move the current row must leave exactly one redraw at their end.
void TestAppInfoFormGrid::movesMadeByCommandsDrawOnceAtTheirEnd()
{
    GridWorld g(4);
    click(g.grid, Qt::LeftButton, g.cell(2, 1));
    QCOMPARE(g.redraws(), 1);
    g.world.desktop.clearRecords();

    // From row 2, Up moves to row 1, shown as "2 of 4".
    ui(g.form).cmdUp->click();
    QCOMPARE(g.redraws(), 1);
    QCOMPARE(ui(g.form).picPalm->lblq_num->text(), QStringLiteral("2 of 4"));
    g.world.desktop.clearRecords();

    // Yes answers the delete confirmation. The recorded messages must then be that question
    // followed by exactly one wrong-type box.
    g.world.desktop.answerNextMessage(MessageResult::Yes);
    ui(g.form).cmdDel->click();
    QCOMPARE(g.world.messageTexts(),
        (QStringList{QStringLiteral("Are you sure you want to delete this question?"), wrongType}));
    // After deleting row 1, three questions remain and row 1 is current again.
    QCOMPARE(ui(g.form).picPalm->lblq_num->text(), QStringLiteral("2 of 3"));
    QCOMPARE(g.grid.currentIndex().row(), 1);
}

// Adds one question of each known type name, so the Type column must fit the longest name.
void TestAppInfoFormGrid::columnsShowHeadingsAndTypeNamesWhole()
{
    GridWorld g(0);
    for (const QString& type : questionTypeNames())
        g.world.addQuestion(type, type, type);
    QHeaderView& header = *g.grid.horizontalHeader();
    // Each of the five columns must be at least as wide as its heading asks; the failure message
    // names the heading.
    for (int column = 0; column < 5; ++column) {
        QVERIFY2(header.sectionSize(column) >= header.sectionSizeHint(column),
            qPrintable(header.model()->headerData(column, Qt::Horizontal).toString()));
    }
    // The option takes the grid's own style and font, so the delegate's size hint matches what it
    // paints.
    QStyleOptionViewItem option;
    option.initFrom(&g.grid);
    option.font = g.grid.font();
    for (int row = 0; row < g.grid.model()->rowCount(); ++row) {
        const QModelIndex type = g.grid.model()->index(row, clsDataSource::Type);
        const int needed = g.grid.itemDelegateForIndex(type)->sizeHint(option, type).width();
        // Strictly wider than the widest type name needs.
        QVERIFY2(g.grid.columnWidth(clsDataSource::Type) > needed, qPrintable(type.data().toString()));
    }
    // The design's proportions as far as the font allows: the Question column the widest, Order the narrowest.
    for (int column : {0, 1, 3, 4}) {
        QVERIFY2(g.grid.columnWidth(2) > g.grid.columnWidth(column), qPrintable(QString::number(column)));
        QVERIFY(g.grid.columnWidth(0) <= g.grid.columnWidth(column));
    }
    // The Id column stays out of sight.
    QVERIFY(g.grid.isColumnHidden(clsDataSource::Id));
}

// Rows at the design size of 790 by 576 with few and many questions, and at larger sizes. Forty
// questions are enough to need the vertical bar.
void TestAppInfoFormGrid::noHorizontalScrollBarAtOrAboveDesignSize_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("empty, design size") << 0 << QSize(790, 576);
    QTest::newRow("one, design size") << 1 << QSize(790, 576);
    QTest::newRow("ten, design size") << 10 << QSize(790, 576);
    QTest::newRow("forty (vertical bar), design size") << 40 << QSize(790, 576);
    QTest::newRow("forty, wider and taller") << 40 << QSize(1000, 700);
    QTest::newRow("three, wider") << 3 << QSize(1203, 576);
}

void TestAppInfoFormGrid::noHorizontalScrollBarAtOrAboveDesignSize()
{
    QFETCH(int, questions);
    QFETCH(QSize, windowSize);
    GridWorld g(questions);
    g.form.resize(windowSize);
    // The resize takes effect through events, so QTRY_COMPARE waits for it. processEvents then
    // lets the grid lay out its columns again before the bars are checked.
    QTRY_COMPARE(g.form.size(), windowSize);
    QCoreApplication::processEvents();
    QVERIFY(!g.grid.horizontalScrollBar()->isVisible());
    // A maximum of 0 means there is nothing to scroll sideways.
    QCOMPARE(g.grid.horizontalScrollBar()->maximum(), 0);
    // The vertical bar is shown only in the rows with 40 questions.
    QCOMPARE(g.grid.verticalScrollBar()->isVisible(), questions >= 40);
}

// Growing the window by 137 pixels must add all 137 to column 2, the Question column. The other
// four keep their widths, and the extra 40 of height affects no column.
void TestAppInfoFormGrid::questionColumnTakesWhatTheGridGains()
{
    GridWorld g(3);
    QList<int> before;
    for (int column = 0; column < 5; ++column)
        before << g.grid.columnWidth(column);
    g.form.resize(790 + 137, 576 + 40);
    QCOMPARE(g.grid.columnWidth(2), before[2] + 137);
    for (int column : {0, 1, 3, 4})
        QCOMPARE(g.grid.columnWidth(column), before[column]);
}

// Rows carry no number heading, and the column headings look the same with and without a
// selection. This is checked by comparing grabbed images pixel for pixel.
void TestAppInfoFormGrid::noRowNumbersAndASteadyHeading()
{
    GridWorld g(3);
    QVERIFY(g.grid.verticalHeader()->isHidden());
    QHeaderView& header = *g.grid.horizontalHeader();
    const QImage withSelection = header.grab().toImage();
    g.grid.selectionModel()->clearSelection();
    const QImage withoutSelection = header.grab().toImage();
    QCOMPARE(withSelection, withoutSelection);
}

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestAppInfoFormGrid)
#include "test_app_info_form_grid.moc"
