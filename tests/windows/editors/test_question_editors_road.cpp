// Add and Edit in the main window, with the grid's double-click and Enter, and the whole road from
// an empty designer to a handheld database: ten questions made in the wizard, one changed in the
// properties dialog, saved, reopened and created with the bundled tools.

#include "main/questions/PreviewPanel.h"
#include "basShared.h"
#include "editors/frmWizard.h"
#include "main_window_controls.h"
#include "editors/propertyForm.h"
#include "test_app_info_form_world.h"

#include "palmrc/database.h"

#include <QAction>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QUndoStack>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Returns the on-screen rectangle of column 1 in the given grid row, so the mouse tests can click
// inside that row; the rectangle is in viewport coordinates, which is why callers send their
// events to DataGrid1's viewport.
QRect gridCell(const appInfoForm& form, int row)
{
    QTableView* grid = ui(form).DataGrid1;
    return grid->visualRect(grid->model()->index(row, 1));
}

// Reads a whole file into memory; a path that cannot be opened gives an empty array rather than an
// error, so a missing database shows up later as a failed palmrc::readDatabase with its error
// text.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One question for makeQuestion to make: its type as it appears in the wizard's type list, the
// items to add on the list step, and whether the country list is added too. Non-list types leave
// both list fields unused, since makeQuestion reaches the item step only when typeHasItems says
// so.
struct Planned {
    QString type;
    QStringList addedItems; // typed into the "New Item" box
    // When true, makeQuestion clicks cmd_AddCountry after the typed items, so those items come
    // first in the list.
    bool countries = false;
};

// Makes one question on a wizard that shows step 1.
void makeQuestion(FormWorld& world, frmWizard& wizard, int number, const Planned& plan, MessageResult another)
{
    wizard.show();
    // Every caller must hand over a wizard on step 1: a fresh one, or one that has just restarted
    // after a Yes to the "another one" question.
    QCOMPARE(wizard.currentStep(), 1);
    // findItems gives an empty list for an unknown type and value(0) then yields null, so a
    // misspelt type leaves no type chosen and the Next below is refused.
    wizard.lstWiz1_1->setCurrentItem(wizard.lstWiz1_1->findItems(plan.type, Qt::MatchExactly).value(0));
    // cmdNav[3] is Next and cmdNav[4] is Finish, in the button order the wizard tests check.
    wizard.cmdNav[3]->click();
    // The title box of a new question is empty, so the typed text is the whole title; question 3
    // gets "Title 3".
    QTest::keyClicks(wizard.cboWiz2_1->lineEdit(), QStringLiteral("Title %1").arg(number));
    wizard.cmdNav[3]->click();
    // The column suggestion counts the questions already stored plus one; with two stored,
    // question 3 sees "Question_3". A caller passing a number out of step with the store fails
    // here.
    QCOMPARE(wizard.txtWiz5_1->text(), QStringLiteral("Question_%1").arg(number));
    // The suggestion arrives selected, so the typed text replaces it instead of being appended:
    // the column becomes "Column3", not "Question_3Column3".
    QTest::keyClicks(wizard.txtWiz5_1, QStringLiteral("Column%1").arg(number));
    wizard.cmdNav[3]->click();
    QTest::keyClicks(wizard.txtWiz3_1, QStringLiteral("Question number %1?").arg(number));
    // Only the list types have a fifth step for items; the other types finish from the question
    // step, where Next is disabled.
    if (typeHasItems(plan.type)) {
        wizard.cmdNav[3]->click();
        for (const QString& item : plan.addedItems) {
            // Each Add click opens one input prompt and consumes one queued answer, so one answer
            // is queued just before each click; true accepts the prompt with the given text.
            world.desktop.answerNextInput({true, item});
            wizard.cmdWiz4_Add->click();
        }
        if (plan.countries)
            wizard.cmd_AddCountry->click();
    }
    // Queued before Finish because the "another one" question is asked while Finish is handled:
    // Yes leaves the wizard on step 1 for the next call, No closes it.
    world.desktop.answerNextMessage(another);
    wizard.cmdNav[4]->click();
}

} // namespace

// Each test slot builds its own FormWorld, so no project, store or history carries over from one
// test to the next.
class TestQuestionEditorsRoad : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths return test folders instead of the user's own, so the folders
    // the code writes into are the test ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void addOpensAFreshWizardAndRedraws();
    void editOpensThePropertiesOnTheCurrentQuestion();
    void doubleClickAndEnterEditThatRow();
    void eachStoredQuestionAndEachOkIsOneStep();
    void wholeRoadFromNothingToTheDatabase();
};

void TestQuestionEditorsRoad::addOpensAFreshWizardAndRedraws()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QList<QDialog*> opened;
    // The handler runs in place of each dialog the form opens; it records every dialog, drives a
    // wizard through one question and returns the result the form receives. Any other dialog is
    // rejected without being used.
    world.dialogs.setHandler([&](QDialog& dialog) {
        opened.append(&dialog);
        auto* wizard = qobject_cast<frmWizard*>(&dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        // QCOMPARE returns from the enclosing function when it fails, which a handler returning
        // int cannot do; the inner void lambda gives the comparisons a place to return from.
        [&] {
            makeQuestion(
                world, *wizard, world.store().RecordCount() + 1, {QStringLiteral("Signature")}, MessageResult::No);
        }();
        // The wizard's own result, set when it closed after storing, is passed back as the
        // dialog's outcome.
        return wizard->result();
    });
    // Tab 1 is selected before Add, Edit and the grid are used, as in every test here.
    ui(form).SSTab1->setCurrentIndex(1);
    ui(form).cmdAdd->click();
    QCOMPARE(opened.size(), 1);
    // One stored question shows both in the store and as one grid row, and the preview title shows
    // it too, so Add refreshes the grid and the preview after the wizard closes.
    QCOMPARE(world.store().RecordCount(), 1);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 1);
    QCOMPARE(ui(form).picPalm->lblTitle->text(), QStringLiteral("Title 1"));
    QVERIFY(world.project().projectDirty());

    // A second Add opens a wizard of its own, which offers the recent title.
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto* wizard = qobject_cast<frmWizard*>(&dialog);
        if (wizard)
            [&] { QCOMPARE(wizard->cboWiz2_1->count(), 1); }();
        opened.append(&dialog);
        // Rejecting here plays a cancelled wizard, so the store keeps its single question.
        return int(QDialog::Rejected);
    });
    ui(form).cmdAdd->click();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(world.store().RecordCount(), 1);

    // With 128 questions no wizard opens.
    for (int n = 2; n <= 128; ++n)
        world.addQuestion(QStringLiteral("Q%1").arg(n), QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    // Questions 2 to 128 were added directly, making 128 in all; earlier messages are cleared so
    // the check below sees only what the third Add shows.
    world.desktop.clearRecords();
    ui(form).cmdAdd->click();
    // At 128 questions Add refuses before creating a wizard: the handler does not run a third time
    // and only the limit message appears.
    QCOMPARE(opened.size(), 2);
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("The maximum number of questions is 128.")});
}

void TestQuestionEditorsRoad::editOpensThePropertiesOnTheCurrentQuestion()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    int opened = 0;
    // The properties dialog must open on the current question, the second one; its title is
    // changed and OK clicked inside a void lambda so that a failing QCOMPARE can return.
    world.dialogs.setHandler([&](QDialog& dialog) {
        ++opened;
        auto* properties = qobject_cast<propertyForm*>(&dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->show();
        [&] {
            QCOMPARE(properties->txtOrder->text(), QStringLiteral("2"));
            QCOMPARE(properties->txtTitle->text(), QStringLiteral("Two"));
            properties->txtTitle->setText(QStringLiteral("Second"));
            properties->cmdOK->click();
        }();
        return properties->result();
    });

    // With no questions nothing is current, so Edit shows a message and opens no dialog.
    ui(form).cmdView->click();
    QCOMPARE(opened, 0);
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Please select a question.")});

    world.addQuestion(QStringLiteral("One"), QStringLiteral("Text"), QStringLiteral("One"));
    world.addQuestion(QStringLiteral("Two"), QStringLiteral("Checkboxes"), QStringLiteral("Two"), {"a"});
    ui(form).SSTab1->setCurrentIndex(1);
    // Marked clean after the adds, so the dirty flag checked at the end can only come from the
    // edit.
    world.project().markClean();
    // After the two adds the cursor rests on the second question, which is why the dialog sees
    // Order 2 and the title "Two".
    ui(form).cmdView->click();
    QCOMPARE(opened, 1);
    // value() reads the cursor row, still the edited question; the grid row and the preview title
    // show the new title too, so Edit refreshes both.
    QCOMPARE(world.store().Recordset().value(clsDataSource::Title).toString(), QStringLiteral("Second"));
    QCOMPARE(ui(form).DataGrid1->model()->index(1, clsDataSource::Title).data().toString(), QStringLiteral("Second"));
    QCOMPARE(ui(form).picPalm->lblTitle->text(), QStringLiteral("Second"));
    QVERIFY(world.project().projectDirty());
}

// The history records what the editors change: each question the wizard stores, each OK of the
// properties dialog; a cancelled editor records nothing.
void TestQuestionEditorsRoad::eachStoredQuestionAndEachOkIsOneStep()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(1);
    // Reads every row's title by index with valueAt, so the list does not depend on where the
    // cursor is.
    auto titles = [&] {
        QStringList values;
        for (int row = 0; row < world.store().RecordCount(); ++row)
            values.append(world.store().Recordset().valueAt(row, clsDataSource::Title).toString());
        return values;
    };

    // One wizard storing three questions gives three steps.
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto* wizard = qobject_cast<frmWizard*>(&dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        [&] {
            // Yes after the first two questions restarts the same wizard on step 1; No after the
            // third closes it, and the handler returns its result.
            makeQuestion(world, *wizard, 1, {QStringLiteral("Text")}, MessageResult::Yes);
            makeQuestion(world, *wizard, 2, {QStringLiteral("Checkboxes"), {"a", "b"}}, MessageResult::Yes);
            makeQuestion(world, *wizard, 3, {QStringLiteral("Numeric")}, MessageResult::No);
        }();
        return wizard->result();
    });
    ui(form).cmdAdd->click();
    QCOMPARE(titles(), (QStringList{"Title 1", "Title 2", "Title 3"}));
    // Three stores make three history steps even though a single Add opened a single wizard.
    QCOMPARE(form.history().count(), 3);
    // The undo action's tooltip names the newest step.
    QCOMPARE(ui(form).mnuEditUndo->toolTip(), QStringLiteral("Undo Add Question"));

    // A wizard cancelled on its first question records nothing.
    world.dialogs.setHandler([](QDialog&) { return int(QDialog::Rejected); });
    // Rejecting without driving the wizard plays one cancelled on its first question.
    ui(form).cmdAdd->click();
    QCOMPARE(form.history().count(), 3);

    // OK in the properties dialog is one step, fields and items together; Cancel is none.
    world.store().Recordset().setCursorRow(1);
    // accept chooses OK or Cancel in the handler below; both runs make the same changes, so only
    // the button differs.
    bool accept = true;
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto* properties = qobject_cast<propertyForm*>(&dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->show();
        properties->txtTitle->setText(QStringLiteral("Changed"));
        // The item list is replaced by the single item "z", so undo and redo can be seen in the
        // child records as well as in the title.
        properties->lstSelection->clear();
        properties->lstSelection->addItem(QStringLiteral("z"));
        (accept ? properties->cmdOK : properties->cmdCancel)->click();
        return properties->result();
    });
    ui(form).cmdView->click();
    // OK adds one step that covers the title and the items together.
    QCOMPARE(form.history().count(), 4);
    QCOMPARE(ui(form).mnuEditUndo->toolTip(), QStringLiteral("Undo Edit Question"));
    QCOMPARE(titles(), (QStringList{"Title 1", "Changed", "Title 3"}));
    accept = false;
    // Cancel after the same changes adds no step.
    ui(form).cmdView->click();
    QCOMPARE(form.history().count(), 4);

    // Undoing the edit brings back "Title 2" and both original items; only this question has
    // items, so the child recordset holds 2 with "a" first.
    ui(form).mnuEditUndo->trigger();
    QCOMPARE(titles(), (QStringList{"Title 1", "Title 2", "Title 3"}));
    QCOMPARE(world.store().ChildRecordset().recordCount(), 2);
    QCOMPARE(world.store().ChildRecordset().valueAt(0, clsDataSource::ItemText).toString(), QStringLiteral("a"));
    // Undoing the third add removes that question and takes MaxId back: it went from 1 to 4 over
    // three stores and is now 3.
    ui(form).mnuEditUndo->trigger();
    QCOMPARE(titles(), (QStringList{"Title 1", "Title 2"}));
    QCOMPARE(world.project().MaxId, 3);
    // Two more undos remove the first two questions; with every step undone the project counts as
    // unchanged again.
    ui(form).mnuEditUndo->trigger();
    ui(form).mnuEditUndo->trigger();
    QCOMPARE(world.store().RecordCount(), 0);
    QVERIFY(!world.project().projectDirty());
    // Redoing all four steps restores the three questions and the edit, the "z" item included, and
    // marks the project changed.
    for (int step = 0; step < 4; ++step)
        ui(form).mnuEditRedo->trigger();
    QCOMPARE(titles(), (QStringList{"Title 1", "Changed", "Title 3"}));
    QCOMPARE(world.store().ChildRecordset().valueAt(0, clsDataSource::ItemText).toString(), QStringLiteral("z"));
    QVERIFY(world.project().projectDirty());
}

void TestQuestionEditorsRoad::doubleClickAndEnterEditThatRow()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // The form is made the active window so the focus and key clicks on the grid behave as in use.
    activate(&form);
    QStringList editedOrders;
    // The handler only records the Order each properties dialog shows and rejects it, so nothing
    // changes and each edit attempt leaves one entry.
    world.dialogs.setHandler([&](QDialog& dialog) {
        if (auto* properties = qobject_cast<propertyForm*>(&dialog))
            editedOrders.append(properties->txtOrder->text());
        return int(QDialog::Rejected);
    });
    for (int n = 1; n <= 3; ++n)
        world.addQuestion(QStringLiteral("Q%1").arg(n), QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    ui(form).SSTab1->setCurrentIndex(1);

    // A single click first makes row 1 current; the double-click on the same cell then edits it,
    // showing Order "2".
    QTest::mouseClick(ui(form).DataGrid1->viewport(), Qt::LeftButton, {}, gridCell(form, 1).center());
    QTest::mouseDClick(ui(form).DataGrid1->viewport(), Qt::LeftButton, {}, gridCell(form, 1).center());
    QCOMPARE(editedOrders, QStringList{"2"});

    ui(form).DataGrid1->setFocus();
    // Down moves the current row to the third question, and Return edits it.
    QTest::keyClick(ui(form).DataGrid1, Qt::Key_Down);
    QTest::keyClick(ui(form).DataGrid1, Qt::Key_Return);
    QCOMPARE(editedOrders, (QStringList{"2", "3"}));
    // Keypad Enter, sent with its keypad modifier, acts as Return on the same row, so "3" appears
    // twice.
    QTest::keyClick(ui(form).DataGrid1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(editedOrders, (QStringList{"2", "3", "3"}));

    // Below the last row there is nothing to edit.
    const QPoint below(5, ui(form).DataGrid1->viewport()->height() - 3);
    QVERIFY(!ui(form).DataGrid1->indexAt(below).isValid());
    QTest::mouseDClick(ui(form).DataGrid1->viewport(), Qt::LeftButton, {}, below);
    // Double-clicking empty space opens no dialog and does not show the "Please select a
    // question." message either.
    QCOMPARE(editedOrders.size(), 3);
    QVERIFY(world.desktop.messages.isEmpty());
}

void TestQuestionEditorsRoad::wholeRoadFromNothingToTheDatabase()
{
    // The test needs the bundled pilrc and build-prc tools to create the database, so it fails at
    // once without them instead of later at Create.
    if (!palmToolsBuilt())
        QFAIL("pilrc and build-prc must be built beside the tests (target pilrc, build-prc)");

    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    // The application name "Road" later names the created database, Road.prc.
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Road"));
    // Next on the first tab moves on to tab 1, where questions are added.
    ui(form).cmd1_Next->click();
    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);

    // One question of each type, all in one wizard.
    const QList<Planned> plan{
        {QStringLiteral("Text")},
        {QStringLiteral("Numeric")},
        {QStringLiteral("Pulldown List"), {QStringLiteral("  Elsewhere ")}, true},
        {QStringLiteral("Yes/No")},
        {QStringLiteral("Signature")},
        {QStringLiteral("Notes")},
        {QStringLiteral("Date/Time")},
        {QStringLiteral("Currency")},
        {QStringLiteral("Scanned Barcode")},
        {QStringLiteral("Checkboxes"), {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")}},
    };
    // Counts dialogs so the test can show that a single wizard made all ten questions.
    int wizards = 0;
    world.dialogs.setHandler([&](QDialog& dialog) {
        ++wizards;
        auto* wizard = qobject_cast<frmWizard*>(&dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        // Yes after every question but the last keeps the same wizard open; question n gets number
        // n+1, matching its column suggestion.
        for (int n = 0; n < plan.size(); ++n)
            makeQuestion(world, *wizard, n + 1, plan[n], n + 1 < plan.size() ? MessageResult::Yes : MessageResult::No);
        return wizard->result();
    });
    ui(form).cmdAdd->click();
    QCOMPARE(wizards, 1);
    // MaxId starts at 1 and each store takes the current value as the new Id and adds one, so ten
    // stores give 1 + 10 = 11.
    QCOMPARE(world.store().RecordCount(), 10);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 10);
    QCOMPARE(world.project().MaxId, 11);
    // Ten distinct titles exactly fill the recent-title list, which keeps the newest ten.
    QCOMPARE(world.project().TitleList.size(), 10);
    QStringList messages = world.messageTexts();
    // One message per Finish; the last one still carries the "another one" wording, even though
    // its answer was No.
    QCOMPARE(messages.size(), 10);
    QCOMPARE(messages.last(),
        QStringLiteral("You have successfully created a question.\r\nWould you like to create "
                       "another one?"));

    // The text question becomes a pulldown list of the states.
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto* properties = qobject_cast<propertyForm*>(&dialog);
        if (!properties)
            return int(QDialog::Rejected);
        properties->show();
        [&] {
            QCOMPARE(properties->txtTitle->text(), QStringLiteral("Title 1"));
            // The type is switched before the states are added, and the states give 51 items.
            properties->cboType->setCurrentText(QStringLiteral("Pulldown List"));
            properties->cmd_AddState->click();
            QCOMPARE(properties->lstSelection->count(), 51);
            // The old question text is replaced, so form 0 is checked below for "Which state?"
            // instead of "Question number 1?".
            properties->txtQuestion->setPlainText(QStringLiteral("Which state?"));
            properties->cmdOK->click();
        }();
        return properties->result();
    });
    // Clicking row 0 makes the former Text question current, since Edit opens on the current
    // question.
    QTest::mouseClick(ui(form).DataGrid1->viewport(), Qt::LeftButton, {}, gridCell(form, 0).center());
    ui(form).cmdView->click();
    QCOMPARE(world.store().Recordset().value(clsDataSource::Type).toString(), QStringLiteral("Pulldown List"));

    // Saved, emptied, reopened.
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("road.tsp"));
    // The save dialog's answer is queued first; it names road.tsp in the test documents folder.
    world.desktop.answerNextFileDialog({false, path});
    ui(form).mnuFileSave->trigger();
    QVERIFY(QFileInfo::exists(path));
    // A successful save clears the dirty flag, so File New below finds nothing unsaved.
    QVERIFY(!world.project().projectDirty());
    ui(form).mnuFileNew->trigger();
    QCOMPARE(world.store().RecordCount(), 0);
    world.desktop.answerNextFileDialog({false, path});
    // Reopening reads back every question, the application name and the item records, and MaxId
    // keeps its saved value 11.
    ui(form).mnuFileOpen->trigger();
    QCOMPARE(world.store().RecordCount(), 10);
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Road"));
    QStringList types;
    RecordTable& questions = world.store().Recordset();
    for (int row = 0; row < 10; ++row)
        types.append(questions.valueAt(row, clsDataSource::Type).toString());
    QCOMPARE(types,
        (QStringList{"Pulldown List", "Numeric", "Pulldown List", "Yes/No", "Signature", "Notes", "Date/Time",
            "Currency", "Scanned Barcode", "Checkboxes"}));
    // Only three questions carry items: the first has the 51 states, the third its added item and
    // the countries (241 together), and the last its three colours.
    QCOMPARE(world.store().ChildRecordset().recordCount(), 51 + 241 + 3);
    QCOMPARE(world.project().MaxId, 11);

    // Created with the bundled tools and read back.
    ui(form).SSTab1->setCurrentIndex(2);
    // A data folder is entered on tab 2 before the review on tab 3.
    QTest::keyClicks(ui(form).txt3_appDir, QStringLiteral("C:\\Road\\Data"));
    ui(form).SSTab1->setCurrentIndex(3);
    world.desktop.clearRecords();
    // Review must enable Create; if it does not, the messages it showed are printed with the
    // failure.
    ui(form).cmdReviewForm->click();
    QVERIFY2(ui(form).cmdCreateForm->isEnabled(), qPrintable(world.messageTexts().join('|')));
    world.desktop.clearRecords();
    ui(form).cmdCreateForm->click();
    // The database is written into the documents folder and named from the application name plus
    // ".prc".
    const QString database = QDir(world.state().documentsFolder).filePath(QStringLiteral("Road.prc"));
    QVERIFY2(QFileInfo::exists(database), qPrintable(world.messageTexts().join('|')));

    const QByteArray bytes = fileBytes(database);
    // readDatabase works on palmrc::Bytes, so the file's bytes are copied into that container.
    const palmrc::Bytes file(bytes.begin(), bytes.end());
    const palmrc::ReadDatabaseResult read = palmrc::readDatabase(file);
    QVERIFY2(read.ok, read.error.c_str());
    QList<QByteArray> forms;
    QByteArray questionTypes;
    // Form resources are collected in file order, one per question; the ques resource is kept
    // whole for the byte comparison.
    for (const palmrc::ResourceView& resource : read.resources) {
        const QByteArray data(reinterpret_cast<const char*>(resource.data.data()), qsizetype(resource.data.size()));
        if (palmrc::typeText(resource.type) == "tFRM")
            forms.append(data);
        if (palmrc::typeText(resource.type) == "ques")
            questionTypes = data;
    }
    QCOMPARE(forms.size(), 10);
    // Only the first ten bytes of the ques resource are compared; anything after them is not
    // checked.
    QCOMPARE(questionTypes.left(10), QByteArray::fromHex("04010402050603080709"));
    // Each form holds its question's title; the question text is checked only from the second form
    // on, because the first question's text was replaced.
    for (int n = 0; n < 10; ++n) {
        const QByteArray title = QStringLiteral("Title %1").arg(n + 1).toLatin1();
        QVERIFY2(forms[n].contains(title), title.constData());
        if (n > 0)
            QVERIFY(forms[n].contains(QStringLiteral("Question number %1?").arg(n + 1).toLatin1()));
    }
    QVERIFY(forms[0].contains("Which state?"));
    // "Wyoming" comes from the state list and "Zimbabwe" from the country list.
    QVERIFY(forms[0].contains("Wyoming"));
    // The item typed as "  Elsewhere " is written trimmed and followed by a zero byte, so neither
    // its leading nor its trailing blanks reach the form.
    QVERIFY(forms[2].contains(QByteArray("Elsewhere\0", 10)));
    QVERIFY(!forms[2].contains("  Elsewhere"));
    QVERIFY(forms[2].contains("Zimbabwe"));
    // The three checkbox items appear in the tenth form, the one for the Checkboxes question.
    for (const char* colour : {"Red", "Green", "Blue"})
        QVERIFY(forms[9].contains(colour));
}

QTEST_MAIN(TestQuestionEditorsRoad)
#include "test_question_editors_road.moc"
