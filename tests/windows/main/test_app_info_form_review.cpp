#include "test_app_info_form_world.h"

#include "FormPainter.h"
#include "HandheldForm.h"
#include "handheld/HandheldView.h"
#include "main/questions/PreviewPanel.h"
#include "ReviewWarnings.h"
#include "main_window_controls.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tessaly;
using namespace tessaly::testing;

// The review's list in the main window: errors, then warnings, and where a double click leads.
class TestAppInfoFormReview : public QObject {
    Q_OBJECT

private slots:
    void warningsFollowErrorsAndLeaveCreateAlone_data();
    void warningsFollowErrorsAndLeaveCreateAlone();
    void doubleClickOnAQuestionWarningShowsThatQuestion();
    void reviewStandsWhileTheProjectIsUnchanged();
    void doubleClickOnAQuestionErrorShowsThatQuestion();
    void doubleClickOnAnItemWarningShowsThatItem_data();
    void doubleClickOnAnItemWarningShowsThatItem();
    void noSidewaysScrollingForEntriesThatFit();
    void theErrorListGrowsWithTheWindow();
};

namespace {

const QString longQuestion = QStringLiteral(
    "How many receipts did the shop hand out today before the lunch break, counting the returned ones?");

// Two questions, the second one too long for the handheld's screen.
void fillProject(FormWorld& world, bool withName)
{
    appInfoForm& form = *world.form;
    ui(form).txtAppName->setText(withName ? QStringLiteral("Survey") : QString());
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.addQuestion(QStringLiteral("Receipts"), QStringLiteral("Numeric"), QStringLiteral("Receipts"));
    world.store().Recordset().setValue(clsDataSource::Question, longQuestion);
}

QStringList listTexts(const QListWidget& list)
{
    QStringList texts;
    for (int row = 0; row < list.count(); ++row)
        texts << list.item(row)->text();
    return texts;
}

} // namespace

void TestAppInfoFormReview::warningsFollowErrorsAndLeaveCreateAlone_data()
{
    QTest::addColumn<bool>("withName");
    QTest::newRow("warnings only") << true;
    QTest::newRow("an error and warnings") << false;
}

void TestAppInfoFormReview::warningsFollowErrorsAndLeaveCreateAlone()
{
    QFETCH(bool, withName);
    FormWorld world;
    appInfoForm& form = *world.form;
    fillProject(world, withName);
    ui(form).SSTab1->setCurrentIndex(3);

    const ReviewOutcome expected = reviewWithWarnings(ProjectHeader{}, world.store());
    QVERIFY(!expected.warnings.isEmpty());
    ui(form).cmdReviewForm->click();

    const QStringList texts = listTexts(*ui(form).lstError);
    int errors = 0;
    while (errors < texts.size() && !texts[errors].startsWith(QLatin1String("Warning")))
        ++errors;
    QCOMPARE(errors > 0, !withName);
    // The warnings come after the errors and carry the warning icon; errors carry none.
    QCOMPARE(texts.size() - errors, expected.warnings.size());
    for (int row = 0; row < texts.size(); ++row) {
        const bool warning = row >= errors;
        QVERIFY(texts[row].startsWith(QLatin1String(warning ? "Warning\t\t" : "Step")));
        QCOMPARE(!ui(form).lstError->item(row)->icon().isNull(), warning);
    }
    QVERIFY(texts.join(QLatin1Char('\n')).contains(QLatin1String("Question 2")));
    // Create, the marks and the closing box follow the errors alone.
    QCOMPARE(ui(form).cmdCreateForm->isEnabled(), withName);
    QCOMPARE(form.stepMark(3), withName ? appInfoForm::StepMark::Ticked : appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(2), appInfoForm::StepMark::Ticked);
    QCOMPARE(form.stepMark(1), appInfoForm::StepMark::Ticked);
    QCOMPARE(world.desktop.messages.last().icon, withName ? MessageIcon::Information : MessageIcon::Critical);
    if (withName)
        QVERIFY(world.desktop.messages.last().text.startsWith(
            QLatin1String("Your Tessaly has been validated successfully!")));
}

void TestAppInfoFormReview::doubleClickOnAQuestionWarningShowsThatQuestion()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    fillProject(world, true);
    world.store().MoveFirst();
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();

    QListWidgetItem* warning = nullptr;
    for (int row = 0; row < ui(form).lstError->count() && !warning; ++row) {
        if (ui(form).lstError->item(row)->text().contains(QLatin1String("Question 2")))
            warning = ui(form).lstError->item(row);
    }
    QVERIFY(warning);
    ui(form).lstError->setCurrentItem(warning);
    emit ui(form).lstError->itemDoubleClicked(warning);

    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);
    QCOMPARE(ui(form).DataGrid1->currentIndex().row(), 1);
    QCOMPARE(world.store().Recordset().cursorRow(), 1);
    QCOMPARE(world.store().Recordset().value(clsDataSource::Question).toString(), longQuestion);
    // …in the handheld view, whatever the preview showed before.
    auto* view = form.findChild<HandheldView*>(QStringLiteral("handheldView"));
    QVERIFY(view && view->isVisible());
    QVERIFY(!ui(form).picPalm->isVisible());
    const HandheldFormResult built = buildHandheldForm(handheldQuestionAtCursor(world.store()));
    QVERIFY(built.ok);
    QCOMPARE(view->image(), FormPainter().paint(built.form.form, built.form.content, FormState{}, view->shownZoom()));

    // The same way in from the window's own call, for any row; a row past the end only shows the step.
    form.showQuestion(0);
    QCOMPARE(ui(form).DataGrid1->currentIndex().row(), 0);
    ui(form).SSTab1->setCurrentIndex(0);
    form.showQuestion(7);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);
    QCOMPARE(ui(form).DataGrid1->currentIndex().row(), 0);
}

// Looking at what an entry names and coming back changes nothing: the list and Create stay as the
// review left them. Once the project has changed, both are gone until the next review.
void TestAppInfoFormReview::reviewStandsWhileTheProjectIsUnchanged()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    fillProject(world, true);
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    const QStringList reviewed = listTexts(*ui(form).lstError);
    QVERIFY(!reviewed.isEmpty());

    QListWidgetItem* warning = ui(form).lstError->findItems(QStringLiteral("Question 2"), Qt::MatchContains).value(0);
    QVERIFY(warning);
    ui(form).lstError->setCurrentItem(warning);
    emit ui(form).lstError->itemDoubleClicked(warning);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);
    ui(form).cmd2_Next->click();
    ui(form).cmd3_Next->click();
    QCOMPARE(ui(form).SSTab1->currentIndex(), 3);
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Ticked);
    QCOMPARE(listTexts(*ui(form).lstError), reviewed);

    // By the tab as well, and by way of step 1, where the boxes are looked at but not changed.
    ui(form).SSTab1->setCurrentIndex(0);
    ui(form).SSTab1->setCurrentIndex(3);
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(listTexts(*ui(form).lstError), reviewed);

    // A change: the old list would describe another project.
    ui(form).SSTab1->setCurrentIndex(1);
    world.store().Recordset().setValue(clsDataSource::Question, QStringLiteral("How many?"));
    ui(form).SSTab1->setCurrentIndex(3);
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Empty);
    QCOMPARE(ui(form).lstError->count(), 0);

    // A failed review stands the same way: Create stays off, the errors stay listed.
    ui(form).txtAppName->clear();
    ui(form).cmdReviewForm->click();
    const QStringList failed = listTexts(*ui(form).lstError);
    QVERIFY(failed.first().startsWith(QLatin1String("Step1")));
    ui(form).SSTab1->setCurrentIndex(2);
    ui(form).SSTab1->setCurrentIndex(3);
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(listTexts(*ui(form).lstError), failed);
}

// An error about one question (a file may hold what no editor lets through) leads to its row.
void TestAppInfoFormReview::doubleClickOnAQuestionErrorShowsThatQuestion()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    fillProject(world, true);
    world.addQuestion(QStringLiteral("Again"), QStringLiteral("Text"), QStringLiteral("Age "));
    world.store().MoveFirst();
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(1), appInfoForm::StepMark::Empty);
    QListWidgetItem* error = ui(form).lstError->item(0);
    QCOMPARE(error->text(),
        QStringLiteral("Step2\t\tQuestion 3 \"Again\": The column name already exists. Please "
                       "enter a different name."));
    ui(form).lstError->setCurrentItem(error);
    emit ui(form).lstError->itemDoubleClicked(error);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);
    QCOMPARE(ui(form).DataGrid1->currentIndex().row(), 2);
    QCOMPARE(world.store().Recordset().cursorRow(), 2);
}

void TestAppInfoFormReview::doubleClickOnAnItemWarningShowsThatItem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("item12"); // what makes item 12 of 14 worth a warning
    const QString tooWide = QStringLiteral("Riverside Market Hall North Wing and the Old Quay");
    QTest::newRow("check boxes, cut") << QStringLiteral("Checkboxes") << tooWide;
    QTest::newRow("pull-down list, cut") << QStringLiteral("Pulldown List") << tooWide;
    QTest::newRow("check boxes, a character") << QStringLiteral("Checkboxes") << QStringLiteral("Caf\u0107");
    QTest::newRow("pull-down list, a character") << QStringLiteral("Pulldown List") << QStringLiteral("Caf\u0107");
}

// The handheld view shows the item a warning is about: the table scrolled to it, the list open at it.
void TestAppInfoFormReview::doubleClickOnAnItemWarningShowsThatItem()
{
    QFETCH(QString, type);
    QFETCH(QString, item12);
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    QStringList items;
    for (int i = 1; i <= 14; ++i)
        items << (i == 12 ? item12 : QStringLiteral("Stall %1").arg(i));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.addQuestion(QStringLiteral("Stall"), type, QStringLiteral("Stall"), items);
    world.store().MoveFirst();
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();

    QListWidgetItem* warning = nullptr;
    for (int row = 0; row < ui(form).lstError->count() && !warning; ++row) {
        if (ui(form).lstError->item(row)->text().contains(QLatin1String("tem 12 of question 2")))
            warning = ui(form).lstError->item(row);
    }
    QVERIFY2(warning, qPrintable(listTexts(*ui(form).lstError).join(QLatin1Char('\n'))));
    ui(form).lstError->setCurrentItem(warning);
    emit ui(form).lstError->itemDoubleClicked(warning);

    QCOMPARE(world.store().Recordset().cursorRow(), 1);
    auto* view = form.findChild<HandheldView*>(QStringLiteral("handheldView"));
    QVERIFY(view && view->isVisible());
    const HandheldFormResult built = buildHandheldForm(handheldQuestionAtCursor(world.store()));
    QVERIFY(built.ok);
    const FormState state = stateShowingItem(built.form, 11);
    if (type == QLatin1String("Checkboxes")) {
        QCOMPARE(state.tableTops.size(), std::size_t(1));
        const int table = state.tableTops.begin()->first;
        const int top = state.tableTops.begin()->second;
        QVERIFY(top > 0 && top <= 11);
        QCOMPARE(state.tableCursors.at(table), 11);
    } else {
        QVERIFY(state.openListId != 0);
        QCOMPARE(state.listSelection, 11);
        QVERIFY(state.listTop > 0 && state.listTop <= 11);
    }
    QCOMPARE(view->image(), FormPainter().paint(built.form.form, built.form.content, state, view->shownZoom()));
    QVERIFY(view->image() != FormPainter().paint(built.form.form, built.form.content, FormState{}, view->shownZoom()));

    // Another question shown afterwards appears as it first does.
    form.showQuestion(0);
    form.showQuestion(1);
    QCOMPARE(view->image(), FormPainter().paint(built.form.form, built.form.content, FormState{}, view->shownZoom()));
}

// The list scrolls sideways only for an entry wider than it; the review's own entries all fit.
void TestAppInfoFormReview::noSidewaysScrollingForEntriesThatFit()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click(); // an empty project: an error on every step
    QVERIFY(ui(form).lstError->count() >= 3);
    QCoreApplication::processEvents();
    QCOMPARE(ui(form).lstError->horizontalScrollBar()->maximum(), 0);

    // A long message wraps onto more lines instead.
    const int oneLine = ui(form).lstError->visualItemRect(ui(form).lstError->item(0)).height();
    QStringList words;
    for (int i = 0; i < 60; ++i)
        words << QStringLiteral("word%1").arg(i);
    ui(form).lstError->addItem(QStringLiteral("Warning\t\t") + words.join(QLatin1Char(' ')));
    QListWidgetItem* longEntry = ui(form).lstError->item(ui(form).lstError->count() - 1);
    QTRY_VERIFY(ui(form).lstError->visualItemRect(longEntry).height() >= 3 * oneLine);
    QCOMPARE(ui(form).lstError->horizontalScrollBar()->maximum(), 0);
    // Narrower, it takes more lines.
    const int wide = ui(form).lstError->visualItemRect(longEntry).height();
    ui(form).lstError->resize(ui(form).lstError->width() * 2 / 3, ui(form).lstError->height());
    QTRY_VERIFY(ui(form).lstError->visualItemRect(longEntry).height() > wide);
    QCOMPARE(ui(form).lstError->horizontalScrollBar()->maximum(), 0);

    // A word no line can hold may still be scrolled to.
    ui(form).lstError->addItem(QStringLiteral("Warning\t\t") + QString(300, QLatin1Char('W')));
    QTRY_VERIFY(ui(form).lstError->horizontalScrollBar()->maximum() > 0);
}

// What a larger window gains goes to the list, Create keeping to the list's right and Back and Next
// staying clear below it; at the design size it is as designed.
void TestAppInfoFormReview::theErrorListGrowsWithTheWindow()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(3);
    const QSize designSize = form.size();
    const QRect listAlone = ui(form).lstError->geometry();
    const QRect createAlone = ui(form).cmdCreateForm->geometry();

    form.resize(designSize + QSize(400, 300));
    const QRect list = ui(form).lstError->geometry();
    QCOMPARE(list.topLeft(), listAlone.topLeft());
    QVERIFY2(list.width() >= listAlone.width() + 390, qPrintable(QString::number(list.width())));
    QVERIFY2(list.height() >= listAlone.height() + 290, qPrintable(QString::number(list.height())));
    const QRect create = ui(form).cmdCreateForm->geometry();
    QCOMPARE(create.size(), createAlone.size());
    QCOMPARE(create.top(), createAlone.top());
    QCOMPARE(create.left() - list.right(), createAlone.left() - listAlone.right());
    QVERIFY(create.right() < ui(form).SSTab1->currentWidget()->width());
    QVERIFY(list.bottom() < ui(form).cmd4_back->y() && list.bottom() < ui(form).cmd4_next->y());
    QVERIFY(list.bottom() < ui(form).cmdTryForm4->y());

    form.resize(designSize);
    QCOMPARE(ui(form).lstError->geometry(), listAlone);
    QCOMPARE(ui(form).cmdCreateForm->geometry(), createAlone);
}

QTEST_MAIN(TestAppInfoFormReview)
#include "test_app_info_form_review.moc"
