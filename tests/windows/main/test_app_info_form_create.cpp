// Step 2's list commands as the window runs them, step 3's folder picker, step 4's review and error
// list, and the whole road from an empty window to the handheld database.

#include "main/questions/PreviewPanel.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Returns the row of the grid's current index, which is -1 when the grid has no current index.
int gridRow(const appInfoForm& form)
{
    return ui(form).DataGrid1->selectionModel()->currentIndex().row();
}

// Clicks the centre of the column-1 cell of the given row, on the viewport, which is the widget an
// item view takes mouse events on.
void clickGridRow(appInfoForm& form, int row)
{
    QTableView* grid = ui(form).DataGrid1;
    const QRect cell = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// Gives an empty array when the file cannot be opened, so the size checks that follow fail instead
// of reading missing bytes.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAppInfoFormCreate : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths return test-only locations, so the tests leave the user's
    // real folders alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void listCommandsKeepGridAndStoreTogether();
    void listCommandGuardsShowTheirBoxes();
    void browseFillsTheDataFolderUnlessCancelled();

    void reviewListsErrorsAndMarksSteps();
    void silentReviewListsNothing();
    void doubleClickOnAnErrorGoesToItsField_data();
    void doubleClickOnAnErrorGoesToItsField();
    void doubleClickBesideTheEntriesDoesNothing();

    void wholeRoadToTheHandheldDatabase();
    void createWorksWhenTheProgramFolderCannotBeWritten();
};

void TestAppInfoFormCreate::listCommandsKeepGridAndStoreTogether()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    world.addQuestion(QStringLiteral("One"), QStringLiteral("Text"), QStringLiteral("One"));
    world.addQuestion(QStringLiteral("Two"), QStringLiteral("Checkboxes"), QStringLiteral("Two"),
        {QStringLiteral("a"), QStringLiteral("b")});
    world.addQuestion(QStringLiteral("Three"), QStringLiteral("Numeric"), QStringLiteral("Three"));
    ui(form).SSTab1->setCurrentIndex(1);

    // Clicking a grid row moves the store's cursor to that row and shows that question in the
    // preview panel.
    clickGridRow(form, 1);
    QCOMPARE(world.store().Recordset().cursorRow(), 1);
    QCOMPARE(ui(form).picPalm->lblTitle->text(), QStringLiteral("Two"));

    // Marking the project clean first means projectDirty afterwards can only come from the move.
    world.project().markClean();
    // Moving "Two" down from row 1 puts it at row 2 of three. The cursor and the grid selection
    // follow it, and the preview counter reads "3 of 3".
    ui(form).cmdDown->click();
    QCOMPARE(world.store().Recordset().value(clsDataSource::Title).toString(), QStringLiteral("Two"));
    QCOMPARE(world.store().Recordset().cursorRow(), 2);
    QCOMPARE(gridRow(form), 2);
    QCOMPARE(ui(form).picPalm->lblq_num->text(), QStringLiteral("3 of 3"));
    QVERIFY(world.project().projectDirty());

    ui(form).cmdUp->click();
    QCOMPARE(gridRow(form), 1);
    QCOMPARE(world.store().Recordset().cursorRow(), 1);

    // Duplicate asks for confirmation. With Yes, the copy is appended as row 3 with the name
    // "Two(1)", and the selection stays on row 1.
    world.desktop.answerNextMessage(MessageResult::Yes);
    ui(form).cmdDuplic->click();
    QCOMPARE(world.store().RecordCount(), 4);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 4);
    QCOMPARE(gridRow(form), 1);
    QCOMPARE(
        ui(form).DataGrid1->model()->index(3, clsDataSource::ColumnName).data().toString(), QStringLiteral("Two(1)"));

    world.desktop.answerNextMessage(MessageResult::Yes);
    // Deleting row 1 ("Two") leaves three questions. The cursor stays on row 1, which now holds
    // "Three", so the preview shows "Three" and "2 of 3".
    ui(form).cmdDel->click();
    QCOMPARE(world.store().RecordCount(), 3);
    QCOMPARE(gridRow(form), 1);
    QCOMPARE(world.store().Recordset().cursorRow(), 1);
    QCOMPARE(ui(form).picPalm->lblTitle->text(), QStringLiteral("Three"));
    QCOMPARE(ui(form).picPalm->lblq_num->text(), QStringLiteral("2 of 3"));

    // Deleting every question leaves a fresh store bound to the grid, with its columns kept.
    const int titleWidth = ui(form).DataGrid1->columnWidth(1);
    // Every deletion asks for confirmation, so a Yes is queued before each of the three clicks.
    for (int left = 3; left > 0; --left) {
        world.desktop.answerNextMessage(MessageResult::Yes);
        ui(form).cmdDel->click();
    }
    QCOMPARE(world.store().RecordCount(), 0);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 0);
    QCOMPARE(ui(form).DataGrid1->columnWidth(1), titleWidth);
    QVERIFY(ui(form).DataGrid1->isColumnHidden(5));
    QVERIFY(ui(form).picPalm->lblTitle->text().isEmpty());

    // The fresh store is the one the grid shows: a new question appears there.
    world.addQuestion(QStringLiteral("Again"), QStringLiteral("Text"), QStringLiteral("Again"));
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 1);
}

void TestAppInfoFormCreate::listCommandGuardsShowTheirBoxes()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // With no question selected, each of these five buttons shows the same exclamation message;
    // the records are cleared each time so every message is checked on its own.
    for (QPushButton* button :
        {ui(form).cmdView, ui(form).cmdDel, ui(form).cmdDuplic, ui(form).cmdUp, ui(form).cmdDown}) {
        world.desktop.clearRecords();
        button->click();
        QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Please select a question.")});
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    }
    // 128 questions is the limit, so the Add that follows is refused and the count stays at 128.
    for (int n = 0; n < 128; ++n)
        world.addQuestion(QStringLiteral("Q%1").arg(n), QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    world.desktop.clearRecords();
    ui(form).cmdAdd->click();
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("The maximum number of questions is 128.")});
    QCOMPARE(world.store().RecordCount(), 128);
}

void TestAppInfoFormCreate::browseFillsTheDataFolderUnlessCancelled()
{
    FormWorld world;
    ui(world.form).txt3_appDir->setText(QStringLiteral("C:\\Before"));
    // No answer is queued for this first dialog, so it counts as cancelled and the box keeps
    // "C:\Before".
    ui(world.form).cmdBrowse->click();
    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    QCOMPARE(world.desktop.fileDialogs.first().kind, ScriptedPlatform::FileDialogCall::Folder);
    QCOMPARE(world.desktop.fileDialogs.first().request.title, QStringLiteral("Select a folder"));
    QCOMPARE(ui(world.form).txt3_appDir->text(), QStringLiteral("C:\\Before"));

#ifdef Q_OS_WIN
    // On Windows the chosen folder comes back in native separators and goes into the box
    // unchanged.
    const QString chosen = QDir::toNativeSeparators(world.userDocuments.path());
    world.desktop.answerNextFileDialog({false, chosen});
    ui(world.form).cmdBrowse->click();
    QCOMPARE(ui(world.form).txt3_appDir->text(), chosen);
#else
    // Without drive letters, a folder of a Wine prefix is written as Windows knows it.
    QDir documents(world.userDocuments.path());
    // Making dosdevices beside drive_c gives the folder the layout the form converts: the expected
    // text turns drive_c into C: and ends with a backslash.
    documents.mkpath(QStringLiteral("wine/drive_c/Data"));
    documents.mkpath(QStringLiteral("wine/dosdevices"));
    world.desktop.answerNextFileDialog({false, documents.filePath(QStringLiteral("wine/drive_c/Data"))});
    ui(world.form).cmdBrowse->click();
    QCOMPARE(ui(world.form).txt3_appDir->text(), QStringLiteral("C:\\Data\\"));
#endif
}

void TestAppInfoFormCreate::reviewListsErrorsAndMarksSteps()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // 129 questions is one more than the limit, which gives the step-2 error.
    for (int n = 0; n < 129; ++n)
        world.addQuestion(QStringLiteral("Q%1").arg(n), QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    // The trailing space is trimmed by the review, as the check of the box's text below shows, and
    // the folder counts as valid.
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data "));
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();

    QCOMPARE(ui(form).lstError->count(), 2);
    QCOMPARE(ui(form).lstError->item(0)->text(), QStringLiteral("Step1\t\tPlease enter a name for your Tessaly."));
    QCOMPARE(ui(form).lstError->item(1)->text(), QStringLiteral("Step2\t\tThe maximum number of questions is 128."));
    // Only step 3 is ticked, since its folder passed; step 4 stays empty and Create stays disabled
    // while there are any errors.
    QCOMPARE(form.stepMark(0), appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(1), appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(2), appInfoForm::StepMark::Ticked);
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Empty);
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(ui(form).txt3_appDir->text(), QStringLiteral("C:\\Data"));
    QCOMPARE(world.messageTexts(),
        QStringList{QStringLiteral("There are errors in your Tessaly. Please check the Error List for details.")});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);

    // A review that passes empties the list, ticks every step and enables Create.
    world.desktop.clearRecords();
    // Setting a name and deleting the last question, which brings the count back to 128, clears
    // both errors.
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    world.store().MoveLast();
    world.store().Delete();
    ui(form).cmdReviewForm->click();
    QCOMPARE(ui(form).lstError->count(), 0);
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Ticked);
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(world.messageTexts(),
        QStringList{QStringLiteral("Your Tessaly has been validated successfully!\r\n"
                                   "Press the Create Tessaly button to create it.")});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);
}

// A review called with false still clears the old list and updates the step marks, but it adds no
// entries and shows no message.
void TestAppInfoFormCreate::silentReviewListsNothing()
{
    FormWorld world;
    ui(world.form).lstError->addItem(QStringLiteral("Step3\t\tstale"));
    ui(world.form).txt3_appDir->setText(QStringLiteral("relative\\path"));
    world.form->reviewForm(false);
    QCOMPARE(ui(world.form).lstError->count(), 0);
    QVERIFY(world.desktop.messages.isEmpty());
    // The relative path still leaves step 3 unticked, even though nothing is listed.
    QCOMPARE(world.form->stepMark(2), appInfoForm::StepMark::Empty);
}

void TestAppInfoFormCreate::doubleClickOnAnErrorGoesToItsField_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus"); // empty: the focus stays where the tab change put it
    // The entry index follows the order of the five errors that the review below produces; the
    // question-count row has no field, so only the tab is checked.
    QTest::newRow("name") << 0 << 0 << "txtAppName";
    QTest::newRow("version") << 1 << 0 << "txtAppVersion";
    QTest::newRow("description leads to the name") << 2 << 0 << "txtAppName";
    QTest::newRow("question count") << 3 << 1 << QString();
    QTest::newRow("data folder") << 4 << 2 << "txt3_appDir";
}

void TestAppInfoFormCreate::doubleClickOnAnErrorGoesToItsField()
{
    QFETCH(int, entry);
    QFETCH(int, tab);
    QFETCH(QString, focus);
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    // Each of these values, together with the empty question list, yields one error, for five
    // entries in all.
    ui(form).txtAppName->setText(QStringLiteral("My Form"));
    ui(form).txtAppVersion->setText(QStringLiteral("1 0"));
    ui(form).txtAppDesc->setPlainText(QStringLiteral("two\nlines"));
    ui(form).txt3_appDir->setText(QStringLiteral("Data"));
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();
    QCOMPARE(ui(form).lstError->count(), 5);

    QListWidgetItem* item = ui(form).lstError->item(entry);
    const QRect rect = ui(form).lstError->visualItemRect(item);
    // A single click first selects the entry, then the double click opens it.
    QTest::mouseClick(ui(form).lstError->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(ui(form).lstError->viewport(), Qt::LeftButton, {}, rect.center());
    QCOMPARE(ui(form).SSTab1->currentIndex(), tab);
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestAppInfoFormCreate::doubleClickBesideTheEntriesDoesNothing()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();
    QVERIFY(ui(form).lstError->count() > 0);
    // With nothing selected, a double click near the bottom of the viewport hits no entry and
    // leaves the review tab showing.
    ui(form).lstError->clearSelection();
    const QPoint below(5, ui(form).lstError->viewport()->height() - 3);
    QTest::mouseDClick(ui(form).lstError->viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 3);
}

void TestAppInfoFormCreate::wholeRoadToTheHandheldDatabase()
{
    // This test fails rather than skips when the external build tools are missing, because it runs
    // them to make the real database.
    if (!palmToolsBuilt())
        QFAIL("pilrc and build-prc must be built beside the tests (target pilrc, build-prc)");

    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);

    ui(form).txtAppName->setFocus();
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey1"));
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("1.0"));
    // The quotes in the description check that the text reaches the database byte for byte, as the
    // contains check at the end shows.
    QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral("Visitors' \"short\" survey"));
    ui(form).cmd1_Next->click();
    QCOMPARE(ui(form).SSTab1->currentIndex(), 1);

    world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Name"));
    world.addQuestion(QStringLiteral("Colours"), QStringLiteral("Checkboxes"), QStringLiteral("Colours"),
        {QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
    world.addQuestion(QStringLiteral("Visits"), QStringLiteral("Numeric"), QStringLiteral("Visits"));
    world.addQuestion(QStringLiteral("When"), QStringLiteral("Date/Time"), QStringLiteral("When"));
    ui(form).cmd2_Next->click();
    QCOMPARE(ui(form).SSTab1->currentIndex(), 2);

    QTest::keyClicks(ui(form).txt3_appDir, QStringLiteral("C:\\Tessaly\\Data"));
    ui(form).cmd3_Next->click();
    QCOMPARE(ui(form).SSTab1->currentIndex(), 3);
    // Reaching step 4 through Next runs no review: no message is shown and Create stays disabled
    // until Review is clicked.
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QVERIFY(world.desktop.messages.isEmpty());

    ui(form).cmdReviewForm->click();
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    world.desktop.clearRecords();
    ui(form).cmdCreateForm->click();

    // The database is written to the documents folder from the world's state, and the success
    // message begins with that folder.
    const QString output = world.state().documentsFolder;
    const QString database = QDir(output).filePath(QStringLiteral("Survey1.prc"));
    QCOMPARE(world.messageTexts(),
        QStringList{output
            + QStringLiteral("Survey1.prc has been created. You may now install it onto your Palm "
                             "handheld (using the Palm Install Tool) to use with Tessaly Viewer.")});
    // The desktop records two external processes for one Create.
    QCOMPARE(world.desktop.processes.size(), 2);
    QVERIFY(QFileInfo::exists(database));
    const QByteArray prc = fileBytes(database);
    QVERIFY(prc.size() > 78);
    // The database begins with its name, padded with zero bytes to eight.
    QCOMPARE(prc.left(8), QByteArray("Survey1\0", 8));
    QCOMPARE(prc.mid(60, 8), QByteArray("tsrmTvlc"));
    // The two bytes are read as one big-endian 16-bit word, and the two flags named in the
    // messages are tested.
    const quint16 attributes = quint16((quint8(prc[32]) << 8) | quint8(prc[33]));
    QVERIFY2(attributes & 0x0001, "a resource database");
    QVERIFY2(attributes & 0x0100, "hidden");
    const quint16 resources = quint16((quint8(prc[76]) << 8) | quint8(prc[77]));
    // Four questions give 7 + 2 * 4 + 2 = 17 resources.
    QCOMPARE(int(resources), 7 + 2 * 4 + 2); // data resources, a form and a navigation table each, icon name, version
    QVERIFY(prc.contains("Visitors' \"short\" survey"));

    // After Create, the desktop opens the database file first and then a folder.
    QCOMPARE(world.desktop.opened.size(), 2);
    QCOMPARE(world.desktop.opened[0].kind, ScriptedPlatform::OpenCall::File);
    QCOMPARE(QDir::cleanPath(world.desktop.opened[0].target), QDir::cleanPath(database));
    QCOMPARE(world.desktop.opened[1].kind, ScriptedPlatform::OpenCall::Folder);
    // The intermediate files are gone from the program folder.
    QCOMPARE(QDir(world.programFolder.path()).entryList({QStringLiteral("Survey1.*")}, QDir::Files), QStringList());
}

// Removing the program folder checks that Create writes only to the documents folder and never
// needs or rebuilds the program folder.
void TestAppInfoFormCreate::createWorksWhenTheProgramFolderCannotBeWritten()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).txtAppName->setText(QStringLiteral("Installed"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Name"));
    // An installed program's folder is read-only to its users; here it is gone altogether.
    QVERIFY(world.programFolder.remove());
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click();
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    world.desktop.clearRecords();
    ui(form).cmdCreateForm->click();

    QVERIFY(QFileInfo::exists(QDir(world.state().documentsFolder).filePath(QStringLiteral("Installed.prc"))));
    // The only message is the information box for success, so no error was shown for the missing
    // folder.
    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);
    QVERIFY(!QFileInfo::exists(world.programFolder.path()));
}

QTEST_MAIN(TestAppInfoFormCreate)
#include "test_app_info_form_create.moc"
