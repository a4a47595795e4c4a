// The handheld view of step 2: chosen beside the type picture and remembered, made only when first
// shown, and always the painter's picture of the current question at the chosen zoom.

#include "FormPainter.h"
#include "HandheldForm.h"
#include "handheld/HandheldPreview.h"
#include "handheld/HandheldView.h"
#include "main/questions/PreviewPanel.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QRadioButton>
#include <QScrollBar>
#include <QUndoStack>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// The picture the painter makes of the project's question at `row`, as the view should show it.
QImage expectedScreen(clsDataSource& store, int row, int zoom)
{
    const QList<Question> questions = handheldQuestions(store);
    if (row < 0 || row >= questions.size())
        return {};
    const HandheldFormResult built = buildHandheldForm(questions.at(row));
    if (!built.ok)
        return {};
    return FormPainter().paint(built.form.form, built.form.content, FormState{}, zoom);
}

struct ViewWorld {
    FormWorld world;
    appInfoForm& form = *world.form;
    QSize designSize;

    ViewWorld()
    {
        world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Name"));
        world.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), QStringLiteral("Pets"),
            {QStringLiteral("Cat"), QStringLiteral("Dog"), QStringLiteral("Fish")});
        world.addQuestion(QStringLiteral("Paid"), QStringLiteral("Yes/No"), QStringLiteral("Paid"));
        world.store().MoveFirst();
        form.RefreshPreview();
        // Room for the view at every zoom; the design size has its own test.
        designSize = form.size();
        form.resize(1600, 1200);
    }

    template <typename T>
    T* control(const char* name) const
    {
        return world.control<T>(name);
    }
    HandheldView* view() const { return control<HandheldView>("handheldView"); }
    QWidget* picture() const { return control<QWidget>("picPalm"); }
    void toStep2() const { ui(form).SSTab1->setCurrentIndex(1); }
    void chooseHandheld() const { control<QRadioButton>("optHandheldView")->click(); }
    void chooseTypePicture() const { control<QRadioButton>("optTypePicture")->click(); }
    void useUserStateOf(const FormWorld& other) const
    {
        form.useUserState(FormWorld::userStatePaths(other.userState.path()));
    }
    int row() const { return world.store().Recordset().cursorRow(); }
    void verifyShowsRow(int row, int zoom) const
    {
        QVERIFY(view());
        const QImage expected = expectedScreen(world.store(), row, zoom);
        QVERIFY(!expected.isNull());
        QCOMPARE(view()->image().size(), QSize(160 * zoom, 160 * zoom));
        QCOMPARE(view()->image(), expected);
    }
};

} // namespace

class TestHandheldView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void nothingIsMadeBeforeTheViewIsFirstShown()
    {
        ViewWorld w;
        w.toStep2();
        QVERIFY(w.form.isVisible());
        QVERIFY(!w.view()); // the type picture is the first choice
        QVERIFY(w.picture()->isVisible());

        w.chooseHandheld();
        QVERIFY(w.view());
        QVERIFY(w.view()->isVisible());

        // Chosen in an earlier window, it waits for step 2 to be shown.
        ViewWorld later;
        later.useUserStateOf(w.world);
        QCOMPARE(ui(later.form).SSTab1->currentIndex(), 0);
        QVERIFY(!later.view());
        later.form.RefreshPreview();
        QVERIFY(!later.view());
        later.toStep2();
        QVERIFY(later.view());
        QVERIFY(later.view()->isVisible());
        later.verifyShowsRow(later.row(), 2);
    }

    void theChoiceShowsOneOfTheTwoAndIsRemembered()
    {
        ViewWorld w;
        w.toStep2();
        w.chooseHandheld();
        QVERIFY(w.view()->isVisible());
        QVERIFY(!w.picture()->isVisible());
        QVERIFY(w.control<QRadioButton>("optHandheldView")->isChecked());
        QVERIFY(!w.control<QRadioButton>("optTypePicture")->isChecked());

        ViewWorld second;
        second.useUserStateOf(w.world);
        second.toStep2();
        QVERIFY(second.control<QRadioButton>("optHandheldView")->isChecked());
        QVERIFY(second.view() && second.view()->isVisible());
        QVERIFY(!second.picture()->isVisible());

        second.chooseTypePicture();
        QVERIFY(second.picture()->isVisible());
        QVERIFY(!second.view()->isVisible());
        QVERIFY(!second.control<QComboBox>("cboZoom")->isEnabled());

        ViewWorld third;
        third.useUserStateOf(w.world);
        third.toStep2();
        QVERIFY(third.control<QRadioButton>("optTypePicture")->isChecked());
        QVERIFY(third.picture()->isVisible());
        QVERIFY(!third.view());
    }

    void theZoomIsTwoUntilChosenAndIsRemembered()
    {
        ViewWorld w;
        w.toStep2();
        w.chooseHandheld();
        auto* zoom = w.control<QComboBox>("cboZoom");
        QVERIFY(zoom->isEnabled());
        QCOMPARE(zoom->currentData().toInt(), 2);
        w.verifyShowsRow(w.row(), 2);

        QTest::keyClick(zoom, Qt::Key_Down); // the user picks 3×
        QCOMPARE(zoom->currentData().toInt(), 3);
        QCOMPARE(w.view()->zoom(), 3);
        w.verifyShowsRow(w.row(), 3);
        QTest::keyClick(zoom, Qt::Key_Down);
        w.verifyShowsRow(w.row(), 4);
        QTest::keyClick(zoom, Qt::Key_Home);
        w.verifyShowsRow(w.row(), 1);
        QTest::keyClick(zoom, Qt::Key_Down);
        QTest::keyClick(zoom, Qt::Key_Down);

        ViewWorld second;
        second.useUserStateOf(w.world);
        second.toStep2();
        QCOMPARE(second.control<QComboBox>("cboZoom")->currentData().toInt(), 3);
        second.verifyShowsRow(second.row(), 3);
    }

    // The view draws at the chosen zoom where the window has room for it, and steps down where it has
    // not, so that the screen is never shown cut; the column widens into what the grid gains.
    void theViewFitsItsColumn()
    {
        ViewWorld w;
        w.toStep2();
        QTableView& grid = *ui(w.form).DataGrid1;
        const QRect gridAlone = grid.geometry();
        const QRect pictureAlone = w.picture()->geometry();
        w.chooseHandheld();
        HandheldView& view = *w.view();
        QCOMPARE(view.zoom(), 2);
        QCOMPARE(view.shownZoom(), 2);
        QVERIFY(view.width() >= HandheldView::sizeFor(2).width());
        QVERIFY(view.height() >= HandheldView::sizeFor(2).height());
        QVERIFY(!view.horizontalScrollBar()->isVisible() && !view.verticalScrollBar()->isVisible());
        QVERIFY(grid.geometry().right() < view.geometry().left());
        QVERIFY(std::abs(view.geometry().right() - pictureAlone.right()) <= 1); // the column widens to the left
        QVERIFY(view.toolTip().isEmpty());
        QVERIFY(!w.control<QLabel>("lblZoomShown")->isVisible());

        // Back to the type picture: the picture and the grid take their places again.
        w.chooseTypePicture();
        QCOMPARE(w.picture()->geometry(), pictureAlone);
        QCOMPARE(grid.geometry(), gridAlone);

        // At the design size only 1× fits; the view says why it shows less than chosen.
        w.chooseHandheld();
        w.form.resize(w.designSize);
        QCOMPARE(view.zoom(), 2);
        QCOMPARE(view.shownZoom(), 1);
        QCOMPARE(view.image().size(), QSize(160, 160));
        QVERIFY(!view.horizontalScrollBar()->isVisible() && !view.verticalScrollBar()->isVisible());
        QVERIFY(view.toolTip().contains(QStringLiteral("2\u00d7")));
        // And beside the Zoom box, where the zoom is chosen.
        auto* shown = w.control<QLabel>("lblZoomShown");
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->text(), QStringLiteral("Shown at 1\u00d7 (no room)"));
        QVERIFY(grid.geometry().right() < view.geometry().left());
        w.verifyShowsRow(w.row(), 1);
        w.form.resize(1600, 1200);
        QCOMPARE(view.shownZoom(), 2);
        QVERIFY(!shown->isVisible());
    }

    // The column is as wide as the zoom the view draws, not the one chosen, so that the grid keeps
    // what the view cannot use.
    void theColumnTakesTheWidthOfTheZoomDrawn_data()
    {
        QTest::addColumn<QSize>("windowSize");
        QTest::addColumn<int>("chosen");
        QTest::newRow("1280 x 900 at 4x") << QSize(1280, 900) << 4;
        QTest::newRow("1280 x 900 at 3x") << QSize(1280, 900) << 3;
        QTest::newRow("1600 x 1200 at 4x") << QSize(1600, 1200) << 4;
        QTest::newRow("1024 x 700 at 4x") << QSize(1024, 700) << 4;
    }

    void theColumnTakesTheWidthOfTheZoomDrawn()
    {
        QFETCH(QSize, windowSize);
        QFETCH(int, chosen);
        ViewWorld w;
        w.toStep2();
        w.chooseHandheld();
        auto* zoom = w.control<QComboBox>("cboZoom");
        zoom->setCurrentIndex(zoom->findData(chosen));
        emit zoom->activated(zoom->currentIndex());
        w.form.resize(windowSize);
        HandheldView& view = *w.view();
        QCOMPARE(view.zoom(), chosen);
        const int shown = view.shownZoom();
        QVERIFY(shown >= 1 && shown <= chosen);
        // Exactly the drawn zoom's width, and the next zoom up would not have fitted the height.
        QCOMPARE(view.width(), std::max(w.picture()->width(), HandheldView::sizeFor(shown).width()));
        QVERIFY(view.height() >= HandheldView::sizeFor(shown).height());
        if (shown < chosen)
            QVERIFY(view.height() < HandheldView::sizeFor(shown + 1).height()
                || ui(w.form).DataGrid1->width() < HandheldView::sizeFor(shown + 1).width());
        QVERIFY(!view.horizontalScrollBar()->isVisible() && !view.verticalScrollBar()->isVisible());
        auto* note = w.control<QLabel>("lblZoomShown");
        QCOMPARE(note->isVisible(), shown < chosen);
        if (shown < chosen) {
            QCOMPARE(note->text(), QStringLiteral("Shown at %1\u00d7 (no room)").arg(shown));
            QVERIFY(note->geometry().bottom() < note->parentWidget()->height());
            QVERIFY(note->height() >= note->sizeHint().height() && note->width() >= note->sizeHint().width());
        }
        w.verifyShowsRow(w.row(), shown);
    }

    void theViewFollowsTheCurrentQuestion()
    {
        ViewWorld w;
        w.toStep2();
        w.chooseHandheld();
        QCOMPARE(w.row(), 0);
        w.verifyShowsRow(0, 2);
        const QImage first = w.view()->image();

        // A grid row change.
        QTableView& grid = *ui(w.form).DataGrid1;
        grid.setCurrentIndex(grid.model()->index(1, 1));
        QCOMPARE(w.row(), 1);
        w.verifyShowsRow(1, 2);
        QVERIFY(w.view()->image() != first);

        // A properties edit and its undo.
        const QImage before = w.view()->image();
        w.form.recordProjectChange(QStringLiteral("Edit Question"), [&] {
            w.world.store().Recordset().setValue(clsDataSource::Question, QStringLiteral("Which pets live with you?"));
        });
        w.form.RefreshPreview();
        w.verifyShowsRow(1, 2);
        QVERIFY(w.view()->image() != before);
        w.form.history().undo();
        QCOMPARE(w.row(), 1);
        w.verifyShowsRow(1, 2);
        QCOMPARE(w.view()->image(), before);

        // A change straight in the store, then the redraw every command ends with.
        w.world.store().Recordset().setValue(clsDataSource::Title, QStringLiteral("Animals"));
        w.form.RefreshPreview();
        w.verifyShowsRow(1, 2);
        QVERIFY(w.view()->image() != before);
    }

    void aHiddenViewCatchesUpWhenChosenAgain()
    {
        ViewWorld w;
        w.toStep2();
        w.chooseHandheld();
        w.chooseTypePicture();
        QTableView& grid = *ui(w.form).DataGrid1;
        grid.setCurrentIndex(grid.model()->index(2, 1));
        w.chooseHandheld();
        w.verifyShowsRow(2, 2);
    }

    void anEmptyProjectShowsNoScreen()
    {
        FormWorld world;
        ui(world.form).SSTab1->setCurrentIndex(1);
        world.control<QRadioButton>("optHandheldView")->click();
        auto* view = world.control<HandheldView>("handheldView");
        QVERIFY(view);
        QVERIFY(view->image().isNull());
        world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
        world.form->RefreshPreview();
        QVERIFY(!view->image().isNull());
    }
};

QTEST_MAIN(TestHandheldView)
#include "test_handheld_view.moc"
