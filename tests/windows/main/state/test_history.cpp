// Undo and Redo of the main window: every change of the project is one step, undoing walks back
// through exactly the files saved along the way, the saved file is the history's clean point, and
// Ctrl+Z / Ctrl+Y belong to the project history anywhere in the window, and nowhere else.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "main/questions/PreviewPanel.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <QVBoxLayout>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

using Q = clsDataSource::QuestionField;

// The exact wording of the save-changes prompt; cleanPointDecidesTheSaveChangesQuestion compares
// the shown messages against this string, so a change to the prompt's text must be made here too.
const QString saveQuestion = QStringLiteral("Do you want to save changes to your Tessaly project?");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which will not compare equal to any real
    // saved project, so a failed save shows up as a mismatch rather than being skipped.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the question wizard does for each question it stores, Finish by Finish.
void storeQuestion(FormWorld& world, const QString& title, const QString& type, const QStringList& items = {})
{
    // The title is passed twice, so the question's text and its title are the same in these tests.
    world.addQuestion(title, type, title, items);
    QStringList& titles = world.project().TitleList;
    // A title list whose first entry is empty is cleared before the new title goes in front, so
    // the list stays newest first with no empty entry: {""} then "Colour" gives {"Colour"}, then
    // "Age" gives {"Age", "Colour"}.
    if (titles.value(0).isEmpty())
        titles.clear();
    titles.prepend(title);
}

// What the properties dialog's OK does: the fields rewritten, the items deleted and written anew.
void editCurrentQuestion(FormWorld& world, const QString& title, const QString& type, const QStringList& items)
{
    RecordTable& questions = world.store().Recordset();
    // The id is read from the current row before anything is rewritten, because the child items
    // are matched to the question by this id.
    const qint32 id = questions.value(Q::Id).toInt();
    questions.setValue(Q::Title, title);
    questions.setValue(Q::Type, type);
    RecordTable& all = world.store().ChildRecordset();
    all.setFilter(QStringLiteral("Id"), id);
    // moveFirst before each delete puts the cursor back on a remaining item, whatever record
    // deleteCurrent leaves it on; the loop ends only when the filter shows no items for this
    // question.
    while (all.recordCount() > 0) {
        all.moveFirst();
        all.deleteCurrent();
    }
    // The filter is lifted before the new items are added, so each new child row is written with
    // its owner id set explicitly rather than picked up from the filter.
    all.clearFilter();
    for (const QString& item : items) {
        world.store().AddNewChild();
        all.setValue(clsDataSource::ItemOwnerId, id);
        all.setValue(clsDataSource::ItemText, item);
    }
}

QString undoText(const appInfoForm& form)
{
    // The tooltip carries the step name, "Undo " plus the step's text, and is a bare "Undo" when
    // there is nothing left to undo.
    return ui(form).mnuEditUndo->toolTip();
}

QString currentTitle(FormWorld& world)
{
    return world.store().Recordset().value(Q::Title).toString();
}

// The grid shows what the store holds, its current row is the store's cursor.
void checkGridBound(FormWorld& world)
{
    QTableView* grid = ui(world.form).DataGrid1;
    // The grid must mirror the store row for row, titles included, or undo has left it bound to
    // stale data.
    QCOMPARE(grid->model()->rowCount(), world.store().RecordCount());
    for (int row = 0; row < world.store().RecordCount(); ++row)
        QCOMPARE(grid->model()->index(row, Q::Title).data().toString(),
            world.store().Recordset().valueAt(row, Q::Title).toString());
    // An empty store has no current row, so the cursor is compared only when records exist.
    if (world.store().RecordCount() > 0)
        QCOMPARE(grid->currentIndex().row(), world.store().Recordset().cursorRow());
    QVERIFY(grid->isColumnHidden(Q::Id));
}

} // namespace

class TestHistory : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends standard locations to test-only folders, so saving and opening projects
    // never touch the user's real documents.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void undoWalksBackThroughTheSavedFiles();
    void undoingTheLastDeleteBringsTheQuestionBackIntoTheGrid();
    void editMenuAndToolbar();
    void typingMergesPerBox();
    void typingBackToTheStartIsNoStep();
    void cleanPointDecidesTheSaveChangesQuestion();
    void aBranchLosesTheCleanPoint();
    void newAndOpenClearTheHistory_data();
    void newAndOpenClearTheHistory();
    void unchangedCommandsRecordNothing();
    void aThousandStepsAllUndo();
    void keysActOnTheProjectEvenInATextBox_data();
    void keysActOnTheProjectEvenInATextBox();
    void aBoxNeverUndoesOnItsOwn();
    void keysInAnotherWindowAreThatWindowsOwn();
    void boxMenusOfferTheProjectHistory();
};

// A scripted session touching every kind of step, with the project saved after each step. Undo
// then walks back through the same files byte for byte, puts the grid on the question each step
// touched and redraws the preview; redo walks forward through them again.
void TestHistory::undoWalksBackThroughTheSavedFiles()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QDir files(world.userDocuments.path());
    auto save = [&](const QString& name) {
        const QString path = files.filePath(name);
        // Each save writes the project through the form's own XML writer and returns the bytes, so
        // states are compared as whole files.
        form.saveXML(path);
        return readAll(path);
    };
    RecordTable& questions = world.store().Recordset();
    auto row = [&] { return world.store().Recordset().cursorRow(); };

    // saved[0] is the project before any step, so after k steps saved holds k + 1 files and
    // undoing step k must reproduce saved[k - 1].
    QList<QByteArray> saved{save(QStringLiteral("step0.tsp"))};
    QStringList texts;
    // The row of the question each step changed, or of its neighbour where undoing the step removes
    // it; -1 where the grid is not concerned.
    QList<int> touched;
    // After each step: one more step in the history, named after it, and its file.
    auto stepDone = [&](const QString& text, int touchedRow) {
        // Before this step's file is appended, saved holds one file per earlier step plus the
        // start, so its size equals the new step count: after the first step, count 1 and one file
        // (step0).
        QCOMPARE(form.history().count(), saved.size());
        QCOMPARE(undoText(form), QStringLiteral("Undo ") + text);
        QCOMPARE(ui(form).cmdUndo->toolTip(), QStringLiteral("Undo ") + text);
        texts.append(text);
        touched.append(touchedRow);
        saved.append(save(QStringLiteral("step%1.tsp").arg(saved.size())));
    };

    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    // Each box's typing is one step named after the box's label; -1 because typing does not move
    // the grid.
    stepDone(QStringLiteral("Typing in Name"), -1);
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("1.2"));
    stepDone(QStringLiteral("Typing in Version"), -1);
    QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral("Customer survey"));
    stepDone(QStringLiteral("Typing in Description"), -1);
    QTest::keyClicks(ui(form).txt3_appDir, QStringLiteral("C:\\Data"));
    stepDone(QStringLiteral("Typing in Data Folder"), -1);

    // The wizard's hook: one step per question stored, three from one wizard.
    const std::function<void()> stored = form.changeRecorder(QStringLiteral("Add Question"));
    storeQuestion(world, QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green", "Blue"});
    stored();
    // -1 because undoing the first add leaves no question to select.
    stepDone(QStringLiteral("Add Question"), -1);
    storeQuestion(world, QStringLiteral("Age"), QStringLiteral("Numeric"));
    stored();
    stepDone(QStringLiteral("Add Question"), 0);
    storeQuestion(world, QStringLiteral("Pets"), QStringLiteral("Checkboxes"), {"Cat", "Dog"});
    stored();
    stepDone(QStringLiteral("Add Question"), 1);

    // The properties dialog's OK: fields and items together.
    questions.setCursorRow(0);
    // Fields and items are rewritten inside one recorded change, so the whole dialog OK undoes as
    // a single step.
    form.recordProjectChange(QStringLiteral("Edit Question"), [&] {
        editCurrentQuestion(world, QStringLiteral("Hue"), QStringLiteral("Checkboxes"), {"Cyan", "Magenta"});
    });
    stepDone(QStringLiteral("Edit Question"), 0);

    questions.setCursorRow(0);
    // Duplicate asks a confirmation first; it is answered Yes so the command goes ahead.
    world.desktop.answerNextMessage(MessageResult::Yes);
    ui(form).cmdDuplic->click();
    stepDone(QStringLiteral("Duplicate Question"), 2); // the copy went last, after row 2

    questions.setCursorRow(2);
    ui(form).cmdUp->click();
    // Moving row 2 up lands the cursor on row 1; undoing it must put the grid back on row 2.
    QCOMPARE(row(), 1);
    stepDone(QStringLiteral("Move Question Up"), 2);

    questions.setCursorRow(0);
    ui(form).cmdDown->click();
    stepDone(QStringLiteral("Move Question Down"), 0);

    questions.setCursorRow(1);
    world.desktop.answerNextMessage(MessageResult::Yes);
    ui(form).cmdDel->click();
    stepDone(QStringLiteral("Delete Question"), 1);

    // Both folders are created before the file dialog is answered with the Collected folder, so
    // the chosen path exists when Browse runs.
    QDir(world.userDocuments.path()).mkpath(QStringLiteral("wine/drive_c/Collected"));
    QDir(world.userDocuments.path()).mkpath(QStringLiteral("wine/dosdevices"));
    world.desktop.answerNextFileDialog({false, files.filePath(QStringLiteral("wine/drive_c/Collected"))});
    ui(form).cmdBrowse->click();
    stepDone(QStringLiteral("Choose Data Folder"), -1);
    // Exactly two messages so far: the duplicate and delete confirmations.
    QCOMPARE(world.messageTexts().size(), 2); // the two confirmations, nothing else

    // Walks from the last step down: undoing step k must reproduce saved[k - 1] byte for byte, put
    // the grid on the row recorded for that step, and leave the preview showing the current
    // question's title, or nothing once the store is empty.
    for (int step = texts.size(); step > 0; --step) {
        QVERIFY(ui(form).mnuEditUndo->isEnabled());
        ui(form).mnuEditUndo->trigger();
        checkGridBound(world);
        QVERIFY2(save(QStringLiteral("undone%1.tsp").arg(step)) == saved.at(step - 1),
            qPrintable(QStringLiteral("after undoing %1").arg(texts.at(step - 1))));
        if (touched.at(step - 1) >= 0)
            QCOMPARE(row(), touched.at(step - 1));
        if (world.store().RecordCount() > 0)
            QCOMPARE(ui(form).picPalm->lblTitle->text(), currentTitle(world));
        else
            QVERIFY(ui(form).picPalm->lblTitle->text().isEmpty());
    }
    // At the bottom of the history Undo is disabled and its tooltip has no step name.
    QVERIFY(!ui(form).mnuEditUndo->isEnabled());
    QCOMPARE(ui(form).mnuEditUndo->toolTip(), QStringLiteral("Undo"));

    for (int step = 1; step <= texts.size(); ++step) {
        // Before each redo the tooltip names the step about to be redone; afterwards the file must
        // equal saved[step], the state right after that step.
        QCOMPARE(ui(form).mnuEditRedo->toolTip(), QStringLiteral("Redo ") + texts.at(step - 1));
        ui(form).mnuEditRedo->trigger();
        checkGridBound(world);
        QVERIFY2(save(QStringLiteral("redone%1.tsp").arg(step)) == saved.at(step),
            qPrintable(QStringLiteral("after redoing %1").arg(texts.at(step - 1))));
    }
    QVERIFY(!ui(form).mnuEditRedo->isEnabled());
    // Still only the two confirmations: undo and redo replay steps without asking or opening
    // dialogs.
    QCOMPARE(world.messageTexts().size(), 2); // undo and redo ask nothing, run no dialog
}

void TestHistory::undoingTheLastDeleteBringsTheQuestionBackIntoTheGrid()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // Both questions are added inside one recorded change, so that setup counts as a single step.
    form.recordProjectChange(QStringLiteral("Add Question"), [&] {
        storeQuestion(world, QStringLiteral("Colour"), QStringLiteral("Pulldown List"), {"Red", "Green"});
        storeQuestion(world, QStringLiteral("Pets"), QStringLiteral("Checkboxes"), {"Cat", "Dog", "Fish"});
    });
    // A column width and a tab are set before the deletes, so the test can check that restoring
    // the store keeps the grid's own layout (checked at the end with width 123).
    ui(form).DataGrid1->setColumnWidth(1, 123);
    ui(form).SSTab1->setCurrentIndex(1);

    // Delete the first, then the last one left: the grid gets a fresh store.
    for (int i = 0; i < 2; ++i) {
        world.store().Recordset().setCursorRow(0);
        world.desktop.answerNextMessage(MessageResult::Yes);
        ui(form).cmdDel->click();
    }
    QCOMPARE(world.store().RecordCount(), 0);
    QVERIFY(ui(form).picPalm->lblTitle->text().isEmpty());

    // The first undo reverses only the last delete, bringing back Pets with all three of its items
    // in the preview's checkbox list.
    ui(form).mnuEditUndo->trigger();
    QCOMPARE(world.store().RecordCount(), 1);
    QCOMPARE(currentTitle(world), QStringLiteral("Pets"));
    QCOMPARE(ui(form).picPalm->lblTitle->text(), QStringLiteral("Pets"));
    QCOMPARE(ui(form).picPalm->lstCheckBox->count(), 3);
    checkGridBound(world);

    ui(form).mnuEditUndo->trigger();
    // The second undo restores both questions, their order values, all 2 + 3 = 5 items and the id
    // counter, with the cursor on the question that step deleted.
    QCOMPARE(world.store().RecordCount(), 2);
    QCOMPARE(currentTitle(world), QStringLiteral("Colour")); // the question that step deleted
    QCOMPARE(world.store().Recordset().valueAt(1, Q::Order).toInt(), 2);
    QCOMPARE(world.store().ChildRecordset().recordCount(), 5);
    QCOMPARE(world.project().MaxId, 3);
    checkGridBound(world);
    QCOMPARE(ui(form).DataGrid1->columnWidth(1), 123);

    // The grid still follows the store, and the store the grid.
    ui(form).DataGrid1->selectRow(1);
    QCOMPARE(world.store().Recordset().cursorRow(), 1);
}

void TestHistory::editMenuAndToolbar()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QStringList titles;
    for (QAction* menu : form.menuBar()->actions())
        titles.append(menu->text());
    // The menu bar holds exactly File, Edit and Help in that order, and Edit holds only Undo and
    // Redo.
    QCOMPARE(titles, QStringList({"&File", "&Edit", "&Help"}));
    QCOMPARE(ui(form).mnuEdit->actions(), QList<QAction*>({ui(form).mnuEditUndo, ui(form).mnuEditRedo}));
    QCOMPARE(ui(form).mnuEditUndo->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))});
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z.
    QCOMPARE(ui(form).mnuEditRedo->shortcuts(),
        QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Y")), QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
    QCOMPARE(ui(form).mnuEditUndo->text(), QStringLiteral("&Undo"));
    QVERIFY(!ui(form).mnuEditUndo->isEnabled());
    QVERIFY(!ui(form).mnuEditRedo->isEnabled());

    // After the three file buttons, with pictures of their own.
    const int fileRight = ui(form).cmdToolbar[2]->geometry().right();
    QVERIFY(ui(form).cmdUndo->x() > fileRight);
    QVERIFY(ui(form).cmdRedo->x() > ui(form).cmdUndo->geometry().right());
    QCOMPARE(ui(form).cmdUndo->y(), ui(form).cmdToolbar[0]->y());
    QCOMPARE(ui(form).cmdUndo->size(), ui(form).cmdToolbar[0]->size());
    QVERIFY(!ui(form).cmdUndo->icon().isNull());
    QVERIFY(!ui(form).cmdRedo->icon().isNull());
    QVERIFY(!ui(form).cmdUndo->isEnabled());

    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    // The menu text keeps its mnemonic and adds the step's name, for example "&Undo Typing in
    // Name".
    QCOMPARE(ui(form).mnuEditUndo->text(), QStringLiteral("&Undo Typing in Name"));
    QVERIFY(ui(form).cmdUndo->isEnabled());
    ui(form).cmdUndo->click();
    QVERIFY(ui(form).txtAppName->text().isEmpty());
    QCOMPARE(ui(form).cmdRedo->toolTip(), QStringLiteral("Redo Typing in Name"));
    ui(form).cmdRedo->click();
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
}

void TestHistory::typingMergesPerBox()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("1.0"));
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral(" 2024"));
    QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral("About"));
    // Typing merges only while it stays in one box: Name, Version, Name again and Description make
    // four steps, because Version breaks the first run of Name typing.
    QCOMPARE(form.history().count(), 4);

    ui(form).mnuEditUndo->trigger();
    QVERIFY(ui(form).txtAppDesc->toPlainText().isEmpty());
    QCOMPARE(undoText(form), QStringLiteral("Undo Typing in Name"));
    ui(form).mnuEditUndo->trigger();
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    QCOMPARE(undoText(form), QStringLiteral("Undo Typing in Version"));
    ui(form).mnuEditUndo->trigger();
    QVERIFY(ui(form).txtAppVersion->text().isEmpty());
    ui(form).mnuEditUndo->trigger();
    QVERIFY(ui(form).txtAppName->text().isEmpty());
    // Undoing every step returns to the unchanged project, which is not dirty.
    QVERIFY(!world.project().projectDirty());
}

void TestHistory::typingBackToTheStartIsNoStep()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("ab"));
    QVERIFY(world.project().projectDirty());
    // Two backspaces undo the two typed characters, so the box is back where it started.
    QTest::keyClick(ui(form).txtAppVersion, Qt::Key_Backspace);
    QTest::keyClick(ui(form).txtAppVersion, Qt::Key_Backspace);
    // Typing that ends where it began leaves no step and no dirty flag, so New afterwards asks
    // nothing.
    QCOMPARE(form.history().count(), 0);
    QVERIFY(!world.project().projectDirty());
    ui(form).mnuFileNew->trigger();
    QVERIFY(world.desktop.messages.isEmpty());
}

// The save-changes question is asked exactly when the file and the window differ.
void TestHistory::cleanPointDecidesTheSaveChangesQuestion()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("Clean.tsp"));
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    form.saveXML(path);
    QVERIFY(!world.project().projectDirty());
    // Typing after the save is a step of its own, not part of the saved typing.
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("s"));
    QCOMPARE(form.history().count(), 2);
    QVERIFY(world.project().projectDirty());

    ui(form).mnuEditUndo->trigger();
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    QVERIFY(!world.project().projectDirty());
    // Undoing past the saved state makes the project dirty again, and redoing back to it makes it
    // clean.
    ui(form).mnuEditUndo->trigger(); // before the save: differs again
    QVERIFY(world.project().projectDirty());
    ui(form).mnuEditRedo->trigger();
    QVERIFY(!world.project().projectDirty());

    // Back at the saved file nothing is asked; away from it, the question comes.
    form.close();
    QVERIFY(world.desktop.messages.isEmpty());
    form.show();
    // Redo moves away from the save to "Surveys"; New then asks the save question, and Cancel
    // leaves the text in place.
    ui(form).mnuEditRedo->trigger();
    world.desktop.answerNextMessage(MessageResult::Cancel);
    ui(form).mnuFileNew->trigger();
    QCOMPARE(world.messageTexts(), QStringList{saveQuestion});
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Surveys"));
}

void TestHistory::aBranchLosesTheCleanPoint()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("A"));
    form.saveXML(QDir(world.userDocuments.path()).filePath(QStringLiteral("Branch.tsp")));
    ui(form).mnuEditUndo->trigger();
    // A new step after an undo drops the redo of "A", so the saved state can no longer be reached.
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("1"));
    ui(form).mnuEditUndo->trigger();
    // The saved state ("A") can no longer be reached: every state now differs from the file.
    QVERIFY(ui(form).txtAppName->text().isEmpty());
    QVERIFY(world.project().projectDirty());
    // Redo now offers the Version typing, not the dropped Name typing.
    QVERIFY(!ui(form).mnuEditRedo->toolTip().contains(QStringLiteral("Name")));
}

void TestHistory::newAndOpenClearTheHistory_data()
{
    QTest::addColumn<bool>("open");
    QTest::newRow("New") << false;
    QTest::newRow("Open") << true;
}

void TestHistory::newAndOpenClearTheHistory()
{
    QFETCH(bool, open);
    FormWorld world;
    appInfoForm& form = *world.form;
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("Other.tsp"));
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Other"));
    form.saveXML(path);
    // Version is typed and then undone, which leaves a redo available and puts the project back at
    // the saved state, so neither New nor Open asks to save and no message answer is needed.
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("2"));
    ui(form).mnuEditUndo->trigger();
    QVERIFY(ui(form).mnuEditRedo->isEnabled());

    if (open) {
        world.desktop.answerNextFileDialog({false, path});
        ui(form).mnuFileOpen->trigger();
        QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Other"));
    } else {
        ui(form).mnuFileNew->trigger();
        QVERIFY(ui(form).txtAppName->text().isEmpty());
    }
    // Whether New or Open was used, the history is empty, both actions are disabled and the
    // project is clean.
    QCOMPARE(form.history().count(), 0);
    QVERIFY(!ui(form).mnuEditUndo->isEnabled());
    QVERIFY(!ui(form).mnuEditRedo->isEnabled());
    QVERIFY(!world.project().projectDirty());
}

void TestHistory::unchangedCommandsRecordNothing()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // The question is added straight into the store outside any recorded change, so it is not a
    // step; the count of 0 below depends on that.
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.store().MoveFirst();
    ui(form).cmdUp->click();                            // already first
    world.desktop.answerNextMessage(MessageResult::No); // delete refused
    ui(form).cmdDel->click();
    world.desktop.answerNextMessage(MessageResult::No); // duplicate refused
    ui(form).cmdDuplic->click();
    // No file dialog answer is queued, so Browse runs as a cancelled choice.
    ui(form).cmdBrowse->click();                                      // folder dialog cancelled
    // A recorded change whose function alters nothing leaves no step.
    form.recordProjectChange(QStringLiteral("Edit Question"), [] {}); // properties dialog cancelled
    QCOMPARE(form.history().count(), 0);
    QVERIFY(!world.project().projectDirty());
}

void TestHistory::aThousandStepsAllUndo()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // Each recorded change is one step, and the count check shows that all 1000 are kept.
    for (int step = 1; step <= 1000; ++step) {
        form.recordProjectChange(
            QStringLiteral("Edit Question"), [&] { ui(form).txtAppVersion->setText(QString::number(step)); });
    }
    QCOMPARE(form.history().count(), 1000);
    // Undoing every step brings Version back to empty and the project back to clean.
    while (form.history().canUndo())
        form.history().undo();
    QVERIFY(ui(form).txtAppVersion->text().isEmpty());
    QVERIFY(!world.project().projectDirty());
}

void TestHistory::keysActOnTheProjectEvenInATextBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("redoKey");
    QTest::addColumn<int>("redoModifiers");
    // Each of the three boxes is paired with both redo keys, giving six data rows.
    for (const char* box : {"txtAppName", "txtAppDesc", "txt3_appDir"}) {
        QTest::addRow("%s, Ctrl+Y", box) << box << int(Qt::Key_Y) << int(Qt::ControlModifier);
        QTest::addRow("%s, Ctrl+Shift+Z", box) << box << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier);
    }
}

void TestHistory::keysActOnTheProjectEvenInATextBox()
{
    QFETCH(QString, box);
    QFETCH(int, redoKey);
    QFETCH(int, redoModifiers);
    FormWorld world;
    appInfoForm& form = *world.form;
    // The window is made active so that its shortcuts receive the key presses.
    activate(&form);
    QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("7.1"));
    // The question is added outside any recorded change, so the history has exactly two steps: the
    // Version typing and the delete.
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.store().MoveFirst();
    world.desktop.answerNextMessage(MessageResult::Yes);
    ui(form).cmdDel->click();

    // The focus is in a box whose own typing is not the last step: the keys still undo the project.
    auto* target = form.findChild<QWidget*>(box);
    // The data-folder box is on tab 2 and the other boxes on tab 0; the box's tab is shown so the
    // box can take focus.
    ui(form).SSTab1->setCurrentIndex(box == QLatin1String("txt3_appDir") ? 2 : 0);
    target->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), target);
    // The first Ctrl+Z undoes the delete and the second undoes the Version typing, even though the
    // focused box did no typing of its own.
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(world.store().RecordCount(), 1);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(ui(form).txtAppVersion->text().isEmpty());
    // Each redo key replays the typing first and then the delete.
    QTest::keyClick(target, Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
    QCOMPARE(ui(form).txtAppVersion->text(), QStringLiteral("7.1"));
    QTest::keyClick(target, Qt::Key(redoKey), Qt::KeyboardModifiers(redoModifiers));
    QCOMPARE(world.store().RecordCount(), 0);
}

void TestHistory::aBoxNeverUndoesOnItsOwn()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    ui(form).txtAppName->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(ui(form).txtAppName));
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("abc"));
    QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral("def"));
    // With the project history cleared, Ctrl+Z has nothing to undo; the boxes keep their text, so
    // they have no undo of their own.
    form.history().clear(); // nothing left to undo in the project
    for (QWidget* box : {static_cast<QWidget*>(ui(form).txtAppName), static_cast<QWidget*>(ui(form).txtAppDesc)}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    }
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("abc"));
    QCOMPARE(ui(form).txtAppDesc->toPlainText(), QStringLiteral("def"));
}

void TestHistory::keysInAnotherWindowAreThatWindowsOwn()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));

    // A separate dialog with its own line edit, owned by the form but active on its own.
    QDialog dialog(&form);
    auto* box = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(box);
    dialog.show();
    activate(&dialog);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("xyz"));
    // Ctrl+Z in the dialog undoes only the dialog box's typing; the main window's name and history
    // index stay where they were.
    QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(box->text().isEmpty()); // the dialog's box undid its own typing
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("Survey"));
    QCOMPARE(form.history().index(), 1);
}

void TestHistory::boxMenusOfferTheProjectHistory()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
    for (QWidget* box : {static_cast<QWidget*>(ui(form).txtAppName), static_cast<QWidget*>(ui(form).txtAppDesc)}) {
        // The context-menu signal is emitted directly; the menu is then found as the visible
        // top-level QMenu.
        emit box->customContextMenuRequested(QPoint(2, 2));
        QMenu* menu = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* candidate = qobject_cast<QMenu*>(top); candidate && candidate->isVisible())
                menu = candidate;
        }
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QVERIFY(actions.contains(ui(form).mnuEditUndo));
        QVERIFY(actions.contains(ui(form).mnuEditRedo));
        // The box's own two are gone: the only undo and redo are the window's.
        int undoRedo = 0;
        for (QAction* action : actions)
            undoRedo
                += action->text().contains(QStringLiteral("&Undo")) || action->text().contains(QStringLiteral("&Redo"));
        QCOMPARE(undoRedo, 2);
        QVERIFY(actions.size() > 4); // cut, copy, paste and the rest stay
        // The menu is closed so the next box's search does not find this one.
        menu->close();
    }
}

// Creates the application and runs every test slot in order.
QTEST_MAIN(TestHistory)
#include "test_history.moc"
