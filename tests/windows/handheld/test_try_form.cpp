// Try the Form, opened from steps 2 and 4: the questions run on the handheld's screen with the mouse
// as the stylus and the keyboard as writing, the choosers through the dialog seam, and at the end
// the record of the answers under the column names.

#include "handheld/DateTimeChooser.h"
#include "FormPainter.h"
#include "handheld/HandheldPreview.h"
#include "main/questions/PreviewPanel.h"
#include "handheld/TryFormScreen.h"
#include "handheld/TryFormWindow.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>

using namespace tessaly;
using namespace tessaly::testing;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

namespace {

// Test fixture with five questions, one of each kind used below: Text, Pulldown List, Yes/No,
// Date/Time and Numeric. Every chooser that opens through the dialog seam is accepted at once with
// a fixed date and time. `shown` lists the object names of the dialogs in the order they opened.
struct TryWorld {
    FormWorld world;
    // This is declared after `world` so that `world` is built before this reference binds to its
    // form. Declaring it first would bind the reference through a member that does not exist yet.
    appInfoForm& form = *world.form;
    QStringList shown; // the choosers opened, by name

    TryWorld()
    {
        world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("FullName"));
        world.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), QStringLiteral("Colour"),
            {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
        world.addQuestion(QStringLiteral("Agree"), QStringLiteral("Yes/No"), QStringLiteral("Agreed"));
        world.addQuestion(QStringLiteral("When"), QStringLiteral("Date/Time"), QStringLiteral("Visited"));
        world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
        // The store is put on its first record and the preview is built from the five questions.
        // `followsTheProject` later calls `RefreshPreview` again to make an open window notice a
        // changed project.
        world.store().MoveFirst();
        form.RefreshPreview();
        // The choosers answer as a user who picks 9 March 2024 and 2:05 pm.
        world.dialogs.setHandler([this](QDialog& dialog) {
            shown.append(dialog.objectName());
            if (auto* calendar = dialog.findChild<QCalendarWidget*>(QStringLiteral("calChooseDate")))
                calendar->setSelectedDate(QDate(2024, 3, 9));
            if (auto* time = dialog.findChild<QTimeEdit*>(QStringLiteral("timChooseTime")))
                time->setTime(QTime(14, 5));
            return int(QDialog::Accepted);
        });
    }

    // Selects the step's tab (tabs count from zero, so step 2 is index 1) and clicks that step's
    // Try button. Returns null if the button is missing or hidden. Otherwise returns the form's
    // first `TryFormWindow` child, which is null if the click opened none.
    TryFormWindow* open(int step)
    {
        form.show();
        ui(form).SSTab1->setCurrentIndex(step - 1);
        auto* button = world.control<QPushButton>(step == 2 ? "cmdTryForm2" : "cmdTryForm4");
        if (!button || !button->isVisible())
            return nullptr;
        button->click();
        return form.findChild<TryFormWindow*>();
    }
};

// Linear search of the current form's objects for a matching kind and id. `qFatal` ends the run
// when nothing matches, so no caller ever gets an invalid reference. The reference points into the
// current form, so callers use it before the session moves to another question.
const DecodedObject& objectOf(const FormSession& session, FormObjectKind kind, int id)
{
    for (const DecodedObject& o : session.currentForm()->form.objects)
        if (o.kind == kind && o.id == id)
            return o;
    qFatal("no object %d", id);
}

// Clicks the handheld point `p` on the screen shown at its zoom.
void tapAt(TryFormScreen* screen, QPoint p)
{
    // The 160×160 handheld screen, scaled by zoom, is centred in the widget. For example, a widget
    // 400 wide at zoom 2 gives an origin x of (400 − 320) / 2 = 40. The added (1,1) lands inside
    // the scaled pixel rather than on its top-left edge, so handheld (10,20) at zoom 2 is clicked
    // at (61, …).
    const QPoint origin((screen->width() - 160 * screen->zoom()) / 2, (screen->height() - 160 * screen->zoom()) / 2);
    QTest::mouseClick(screen, Qt::LeftButton, {}, origin + p * screen->zoom() + QPoint(1, 1));
}

void tapObject(TryFormScreen* screen, const FormSession& session, FormObjectKind kind, int id)
{
    // Taps the centre of the object's bounds, halved with integer division: x 10 and w 31 give
    // handheld x 25.
    const DecodedObject& o = objectOf(session, kind, id);
    tapAt(screen, QPoint(o.bounds.x + o.bounds.w / 2, o.bounds.y + o.bounds.h / 2));
}

} // namespace

class TestTryForm : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends `QStandardPaths` to test locations, so settings written by the window stay
    // out of the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Both Try buttons must exist, carry the label, overlap no visible sibling and lie wholly
    // inside their parent. `QTRY_VERIFY` waits because the button's visibility follows the tab
    // change.
    void buttonsSitOnStepsTwoAndFourClearOfTheirControls()
    {
        TryWorld w;
        w.form.show();
        for (const int step : {2, 4}) {
            ui(w.form).SSTab1->setCurrentIndex(step - 1);
            auto* button = w.world.control<QPushButton>(step == 2 ? "cmdTryForm2" : "cmdTryForm4");
            QVERIFY(button);
            QTRY_VERIFY(button->isVisible());
            QCOMPARE(button->text(), QStringLiteral("Try the Form…"));
            // Only direct children are checked, which are the button's siblings. The failure
            // message names the overlapping widget.
            for (QWidget* other : button->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (other != button && other->isVisible())
                    QVERIFY2(!other->geometry().intersects(button->geometry()), qPrintable(other->objectName()));
            QVERIFY(button->parentWidget()->rect().contains(button->geometry()));
        }
    }

    // Walks all five questions in order and checks the record built from the answers, then Back,
    // Start Over and Close.
    void answersEveryQuestionToTheRecord()
    {
        TryWorld w;
        TryFormWindow* window = w.open(2);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        FormSession& session = window->session();
        TryFormScreen* screen = window->screen();
        // The run takes its zoom from the preview panel's handheld when there is one, and uses 2
        // when there is none.
        QCOMPARE(screen->zoom(), ui(w.form).picPalm->handheld() ? ui(w.form).picPalm->handheld()->zoom() : 2);
        // The image is 160×160 handheld pixels times zoom, for example 320×320 at zoom 2.
        QCOMPARE(screen->image().size(), QSize(160, 160) * screen->zoom());
        QCOMPARE(window->findChild<QLabel*>("lblTryQuestion")->text(), QStringLiteral("Question 1 of 5: FullName"));

        // Typed into the field the form starts on; the screen shows it as the painter draws it.
        QTest::keyClicks(screen, "Ann Lee");
        // `fieldTexts` is keyed by object id, and the text field on this question's form is id 2.
        QCOMPARE(session.currentState().fieldTexts.at(2), QStringLiteral("Ann Lee"));
        const HandheldForm* form = session.currentForm();
        // The image is compared with a fresh paint at zoom 2 of the same form, content and state.
        QCOMPARE(screen->image(), FormPainter().paint(form->form, form->content, session.currentState(), 2));
        tapObject(screen, session, FormObjectKind::Control, 100); // Next
        QCOMPARE(session.currentIndex(), 1);

        // The pop-up list opens over the form; its second item is chosen.
        tapObject(screen, session, FormObjectKind::Control, 2);
        QCOMPARE(session.currentState().openListId, 3);
        const DecodedObject& list = objectOf(session, FormObjectKind::List, 3);
        // Taps 4 pixels in from the list's left edge, and an eighth of its height plus 3 down from
        // its top. For a list 48 high that is y + 9. The check below expects this point to be the
        // second item, Green.
        tapAt(screen, QPoint(list.bounds.x + 4, list.bounds.y + list.bounds.h / 8 + 3));
        QCOMPARE(session.currentState().triggerLabels.at(2), QStringLiteral("Green"));
        QTest::keyClick(screen, Qt::Key_Down); // to Next, as the navigation table says
        QCOMPARE(session.currentState().focusId, 100);
        // Space acts on the focused control, which is Next (100), so the run moves to the Yes/No
        // question at index 2.
        QTest::keyClick(screen, Qt::Key_Space);
        QCOMPARE(session.currentIndex(), 2);

        // On the Yes/No form, control 2 is Yes and control 100 is Next.
        tapObject(screen, session, FormObjectKind::Control, 2); // Yes
        tapObject(screen, session, FormObjectKind::Control, 100);

        // The selector triggers open their choosers through the seam.
        tapObject(screen, session, FormObjectKind::Control, 2);
        // On the Date/Time form, control 2 opens the date chooser and control 3 the time chooser.
        // The `QTRY_` checks wait for each chooser's result to reach its trigger's label.
        QTRY_COMPARE(w.shown, QStringList{"dlgChooseDate"});
        QTRY_COMPARE(session.currentState().triggerLabels.count(2), size_t(1));
        tapObject(screen, session, FormObjectKind::Control, 3);
        QTRY_COMPARE(session.currentState().triggerLabels.count(3), size_t(1));
        QCOMPARE(w.shown, (QStringList{"dlgChooseDate", "dlgChooseTime"}));
        // PageDown moves on to the next question, here the Numeric one.
        QTest::keyClick(screen, Qt::Key_PageDown);

        // The record below shows 42, so the numeric field takes no `x`.
        QTest::keyClicks(screen, "4x2");
        QTest::keyClick(screen, Qt::Key_Return); // on a field that takes no line feed: nothing
        tapObject(screen, session, FormObjectKind::Control, 100);
        // Next on the last question ends the run, and the window shows the record table.
        QVERIFY(session.atEnd());

        auto* record = window->findChild<QTableWidget*>("tblRecord");
        QVERIFY(record);
        QTRY_VERIFY(record->isVisible());
        const QStringList columns{"FullName", "Colour", "Agreed", "Visited", "Age"};
        // The handler's 9 March 2024, 14:05 appears as month/day/year with a 12-hour clock.
        const QStringList values{"Ann Lee", "Green", "Yes", "3/9/2024 2:05 pm", "42"};
        QCOMPARE(record->columnCount(), columns.size());
        QCOMPARE(record->rowCount(), 1);
        for (int c = 0; c < columns.size(); ++c) {
            QCOMPARE(record->horizontalHeaderItem(c)->text(), columns[c]);
            QCOMPARE(record->item(0, c)->text(), values[c]);
        }

        // Back to the last question, its answer kept; Start Over clears them all.
        window->findChild<QPushButton*>("cmdTryBack")->click();
        // Index 4 is the fifth and last question, since indexes count from zero, and the screen
        // comes back in place of the record.
        QCOMPARE(session.currentIndex(), 4);
        QTRY_VERIFY(screen->isVisible());
        window->findChild<QPushButton*>("cmdTryRestart")->click();
        QCOMPARE(session.currentIndex(), 0);
        QCOMPARE(session.currentState().fieldTexts.count(2), size_t(0));
        // `QPointer` turns null once the window is deleted. Close deletes it, and `QTRY_VERIFY`
        // waits in case the deletion is run later from the event loop.
        QPointer<TryFormWindow> closing(window);
        window->findChild<QPushButton*>("cmdTryClose")->click();
        QTRY_VERIFY(closing.isNull());
    }

    // A drag inside the signature gadget (id 2) must become one stroke, with points in handheld
    // coordinates.
    void signatureFollowsTheMouse()
    {
        FormWorld world;
        world.addQuestion(QStringLiteral("Sign"), QStringLiteral("Signature"), QStringLiteral("Signed"));
        world.store().MoveFirst();
        TryFormWindow window(handheldQuestions(world.store()), world.dialogs);
        window.show();
        TryFormScreen* screen = window.screen();
        const DecodedObject& gadget = objectOf(window.session(), FormObjectKind::Gadget, 2);
        const QPoint origin(
            (screen->width() - 160 * screen->zoom()) / 2, (screen->height() - 160 * screen->zoom()) / 2);
        QCOMPARE(screen->zoom(), 2);
        // The press starts 10 handheld pixels right of and below the gadget's corner, scaled by
        // zoom 2.
        const QPoint from = origin + QPoint(gadget.bounds.x + 10, gadget.bounds.y + 10) * 2;
        QTest::mousePress(screen, Qt::LeftButton, {}, from);
        // `QTest::mouseMove` sends no held buttons, so the move is built by hand with Left held.
        // The widget moves by (60,20), which is (30,10) handheld pixels at zoom 2. The last point
        // is therefore the gadget corner plus (10 + 30, 10 + 10) = (40, 20).
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(60, 20)),
            screen->mapToGlobal(QPointF(from + QPoint(60, 20))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(screen, &move);
        QTest::mouseRelease(screen, Qt::LeftButton, {}, from + QPoint(60, 20));
        const auto& strokes = window.session().currentState().strokes.at(2);
        QCOMPARE(strokes.size(), size_t(1));
        QCOMPARE(strokes[0].back(), QPoint(gadget.bounds.x + 40, gadget.bounds.y + 20));
    }

    // Left and Right move the handheld's focus; Tab leaves the screen for the window's buttons and comes back.
    void tabReachesTheWindowsButtons()
    {
        FormWorld world;
        world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Name"));
        world.store().MoveFirst();
        TryFormWindow window(handheldQuestions(world.store()), world.dialogs);
        // The window lives on the stack, so deleting it on close would free it twice when Esc
        // closes it at the end.
        window.setAttribute(Qt::WA_DeleteOnClose, false); // it lives on this stack
        window.show();
        // The window must be active before Tab can move keyboard focus between its widgets.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        TryFormScreen* screen = window.screen();
        screen->setFocus();
        QTRY_VERIFY(screen->hasFocus());
        const int handheldFocus = window.session().currentState().focusId;
        QStringList visited;
        // Three Tabs from the screen must reach the Restart and Close buttons. Leaving the screen
        // must not move the handheld's own focus.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QVERIFY2(visited.contains(QStringLiteral("cmdTryRestart")), qPrintable(visited.join(' ')));
        QVERIFY2(visited.contains(QStringLiteral("cmdTryClose")), qPrintable(visited.join(' ')));
        QCOMPARE(window.session().currentState().focusId, handheldFocus);
        // Up to four more Tabs cycle focus back to the screen.
        for (int i = 0; i < 4 && !screen->hasFocus(); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(screen->hasFocus());

        // Esc with no list open closes the window.
        QTest::keyClick(screen, Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // A question added while the window is open: the run goes on with the old questions and says
    // that the project changed; Start Over runs the new ones.
    void followsTheProject()
    {
        // Checks that the window notices a project change but keeps its run until Start Over.
        TryWorld w;
        TryFormWindow* window = w.open(2);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        QTest::keyClicks(window->screen(), "Ann");
        auto* changed = window->findChild<QLabel*>("lblTryChanged");
        QVERIFY(changed);
        // `isVisibleTo(window)` asks about the label relative to the window, so the window's own
        // state does not matter.
        QVERIFY(!changed->isVisibleTo(window));
        w.form.RefreshPreview(); // nothing changed
        QVERIFY(!changed->isVisibleTo(window));

        w.world.addQuestion(QStringLiteral("Town"), QStringLiteral("Text"), QStringLiteral("Town"));
        w.form.RefreshPreview();
        QVERIFY(changed->isVisibleTo(window));
        QVERIFY(window->behindTheProject());
        QCOMPARE(window->session().questionCount(), 5);
        QCOMPARE(window->session().currentState().fieldTexts.at(2), QStringLiteral("Ann"));
        // Opening it again brings this window to the front, as it is.
        w.open(2);
        QCOMPARE(w.form.findChildren<TryFormWindow*>().size(), 1);
        QCOMPARE(window->session().currentState().fieldTexts.at(2), QStringLiteral("Ann"));

        window->findChild<QPushButton*>("cmdTryRestart")->click();
        QCOMPARE(window->session().questionCount(), 6);
        QVERIFY(!changed->isVisibleTo(window));
        QVERIFY(!window->behindTheProject());
        QCOMPARE(window->findChild<QLabel*>("lblTryQuestion")->text(), QStringLiteral("Question 1 of 6: FullName"));
    }

    // A long answer keeps the record's columns readable: elided, whole in its tool tip; Back gives
    // the window its size back.
    void recordPageKeepsColumnsReadable()
    {
        // Checks column widths on the record page and that Back restores the window size.
        TryWorld w;
        TryFormWindow* window = w.open(2);
        QVERIFY(window);
        QTRY_VERIFY(window->isVisible());
        const QSize questionSize = window->size();
        const QString longAnswer = QString("Riverside Market Hall North Wing ").repeated(5).trimmed();
        // The long answer goes straight into the session at the first question. Five PageDowns
        // then pass all five questions and reach the record.
        window->session().write(longAnswer);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(window->screen(), Qt::Key_PageDown);
        auto* record = window->findChild<QTableWidget*>("tblRecord");
        QTRY_VERIFY(record->isVisible());
        QCOMPARE(record->item(0, 0)->text(), longAnswer);
        QVERIFY(record->item(0, 0)->toolTip().contains(longAnswer));
        // The first column is capped at 220 pixels. Every other column is at least as wide as its
        // header text.
        QVERIFY2(record->columnWidth(0) <= 220, qPrintable(QString::number(record->columnWidth(0))));
        for (int c = 1; c < record->columnCount(); ++c)
            QVERIFY(record->columnWidth(c)
                >= record->fontMetrics().horizontalAdvance(record->horizontalHeaderItem(c)->text()));
        window->findChild<QPushButton*>("cmdTryBack")->click();
        QCOMPARE(window->size(), questionSize);
    }

    // A project with no questions opens a run that is already at its end, with a record of no
    // columns and Back disabled. The failure message lists any messages the form showed instead.
    void openFromStepFourWithNoQuestionsShowsAnEmptyRecord()
    {
        FormWorld world;
        auto* button = world.control<QPushButton>("cmdTryForm4");
        QVERIFY(button);
        world.form->show();
        ui(world.form).SSTab1->setCurrentIndex(3);
        button->click();
        auto* window = world.form->findChild<TryFormWindow*>();
        QVERIFY2(window, qPrintable(world.messageTexts().join("; ")));
        QVERIFY(window->session().atEnd());
        auto* record = window->findChild<QTableWidget*>("tblRecord");
        QTRY_VERIFY(record->isVisible());
        QCOMPARE(record->columnCount(), 0);
        QVERIFY(!window->findChild<QPushButton*>("cmdTryBack")->isEnabled());
        // A second click brings the open window to the front instead of starting again.
        QPointer<TryFormWindow> first(window);
        button->click();
        QCOMPARE(world.form->findChildren<TryFormWindow*>().size(), 1);
        QCOMPARE(world.form->findChild<TryFormWindow*>(), first.data());
    }
};

QTEST_MAIN(TestTryForm)
#include "test_try_form.moc"
