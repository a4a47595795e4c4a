// Import Questions…, Export Question List… and Export Handheld Screens… in the main window's File
// menu: the file dialogs, the dialog that lists the other project's questions, and what the project
// and the chosen folder look like afterwards.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "main/questions/PreviewPanel.h"
#include "ProjectFile.h"
#include "QuestionListExport.h"
#include "exchange/frmImportQuestions.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableView>
#include <QTreeWidget>
#include <QUndoStack>

#include <sys/stat.h>
#include <unistd.h>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

using Q = clsDataSource::QuestionField;

// One question of the source project that writeSource saves. Its items become child records that
// point back to the question's id, so an empty list gives a question with no children.
struct SourceQuestion {
    QString title;
    QString type;
    QString column;
    QStringList items;
};

// Writes a project of its own with these questions, as the designer saves one.
QString writeSource(const QString& folder, const QList<SourceQuestion>& questions)
{
    DesignerState state;
    clsDataSource store(state);
    // Called on the fresh store before any record is added, with an empty name.
    store.GetDataMember(QString());
    for (const SourceQuestion& question : questions) {
        // Takes the current MaxId as this question's id and then advances it, so each question
        // gets a distinct id and the saved MaxId is one past the last id used.
        const int id = state.MaxId++;
        store.AddNew();
        RecordTable& table = store.Recordset();
        // RecordCount already counts the record just added, so the first question gets Order 1.
        // That is the "1|" the import dialog shows for Colour.
        table.setValue(Q::Order, store.RecordCount());
        table.setValue(Q::Title, question.title);
        // The question text is the title with a question mark added, so only the title has to be
        // given.
        table.setValue(Q::Question, question.title + QStringLiteral("?"));
        table.setValue(Q::Type, question.type);
        table.setValue(Q::ColumnName, question.column);
        table.setValue(Q::Id, id);
        for (const QString& item : question.items) {
            store.AddNewChild();
            // ItemOwnerId ties each child row to the question just added. Without it the items
            // would not be counted against their question in the import dialog.
            store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
            store.ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
    }
    // The name is always other.tsp, so a second call with the same folder writes over the first
    // source.
    const QString path = QDir(folder).filePath(QStringLiteral("other.tsp"));
    QString error;
    // A failed save only logs the error and still returns the path. The test then fails later,
    // when the import reads the file.
    if (!saveProject(path, {QStringLiteral("Other")}, store, state, &error))
        qWarning() << error;
    return path;
}

// Reads ColumnName row by row by index, in store order, so comparing the list also checks where
// imported questions were placed.
QStringList columnNames(clsDataSource& store)
{
    QStringList names;
    for (int row = 0; row < store.RecordCount(); ++row)
        names.append(store.Recordset().valueAt(row, Q::ColumnName).toString());
    return names;
}

// Collects every column of a tree row, keeping empty cells as empty strings. Joined with '|', a
// Text question with no item count ends in a bare bar, as in "2|Town|Text|Town|".
QStringList rowTexts(const QTreeWidgetItem* item)
{
    QStringList texts;
    for (int column = 0; column < item->columnCount(); ++column)
        texts.append(item->text(column));
    return texts;
}

// Ticks the check box in column 0 of a top-level row. The dialog's ticked list and whether Import
// is enabled follow these check states.
void tick(frmImportQuestions& dialog, int row)
{
    dialog.lstQuestions->topLevelItem(row)->setCheckState(0, Qt::Checked);
}

// Adds Text questions Q1 to Qn, with titles equal to their column names, and returns n. Tests use
// it to bring the project near to, or up to, its 128-question limit.
int fill(FormWorld& world, int count)
{
    for (int n = 1; n <= count; ++n)
        world.addQuestion(QStringLiteral("Q%1").arg(n), QStringLiteral("Text"), QStringLiteral("Q%1").arg(n));
    return count;
}

} // namespace

// Each slot builds its own FormWorld, so no project, scripted answer or message record carries
// over from one test to the next.
class TestAppInfoFormExchange : public QObject {
    Q_OBJECT
private slots:
    // Test mode makes QStandardPaths hand out test locations, so the tests do not touch the user's
    // own standard folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void menuItemsFollowSaveAs();
    void importAppendsTheTickedQuestions();
    void tickingMoreThanTheRoomLeftKeepsTheDialogOpen();
    void fullProjectRefusesBeforeAnyDialog();
    void brokenFileShowsTheReadersMessageOnly();
    void cancelledImportChangesNothing();
    void skippedQuestionIsNamedInTheReport();
    void importKeepsTheEditorsRules();
    void exportWritesTheChosenType_data();
    void exportWritesTheChosenType();
    void exportFailureIsShown();
    void exportRefusesTheProjectItself();
    void screensAreWrittenToTheChosenFolder();
    void screensLeaveWhatIsNotAPictureAlone_data();
    void screensLeaveWhatIsNotAPictureAlone();
};

void TestAppInfoFormExchange::menuItemsFollowSaveAs()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QList<QAction*> actions = ui(form).mnuFile->actions();
    // Import and Export follow Save As behind a separator of their own, before Exit.
    const qsizetype importBar = actions.indexOf(ui(form).mnuFileBar3);
    QCOMPARE(actions.at(importBar - 1), ui(form).mnuFileSaveAS);
    QVERIFY(ui(form).mnuFileBar3->isSeparator());
    QCOMPARE(actions.at(importBar + 1), ui(form).mnuFileImport);
    QCOMPARE(actions.at(importBar + 2), ui(form).mnuFileExport);
    QCOMPARE(actions.at(importBar + 3), ui(form).mnuFileScreens);
    // The separator before Exit comes after Export Handheld Screens, so the three exchange items
    // sit between two separators of their own.
    QVERIFY(importBar + 3 < actions.indexOf(ui(form).mnuFileBar5));
    QCOMPARE(actions.at(actions.indexOf(ui(form).mnuFileBar5) + 1), ui(form).mnuFileExit);

    QCOMPARE(ui(form).mnuFileImport->text(), QStringLiteral("&Import Questions\u2026"));
    QCOMPARE(ui(form).mnuFileExport->text(), QStringLiteral("&Export Question List\u2026"));
    QCOMPARE(ui(form).mnuFileImport->objectName(), QStringLiteral("mnuFileImport"));
    QCOMPARE(ui(form).mnuFileExport->objectName(), QStringLiteral("mnuFileExport"));
    QCOMPARE(ui(form).mnuFileScreens->text(), QStringLiteral("Export &Handheld Screens\u2026"));
    // Neither item has a keyboard shortcut. Only Screens is left unchecked here.
    QVERIFY(ui(form).mnuFileImport->shortcut().isEmpty());
    QVERIFY(ui(form).mnuFileExport->shortcut().isEmpty());
}

// Two questions already exist and use MaxId 1 and 2, so MaxId is 3 before the import. Importing
// two questions raises it to 5, and undo brings it back to 3.
void TestAppInfoFormExchange::importAppendsTheTickedQuestions()
{
    FormWorld world;
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("Name"));
    // The cursor is put on the first row, so the later check that row 2 is current shows that the
    // import moved the cursor to its first question.
    world.store().MoveFirst();
    // Marked clean so that the dirty flag checked afterwards can only come from the import.
    world.project().markClean();
    // "Your name" uses the column Name, which the project already has, so importing it has to
    // rename the column.
    const QString source = writeSource(world.userDocuments.path(),
        {{"Colour", "Pulldown List", "Colour", {"Red", "Green"}}, {"Town", "Text", "Town", {}},
            {"Your name", "Text", "Name", {}}, {"Extras", "Checkboxes", "Extras", {"Bag", "Box", "Card"}}});

    // Queues the path that the next Open dialog returns. The scripted desktop also records the
    // request made to it.
    world.desktop.answerNextFileDialog({false, source});
    QStringList shown;
    // Other dialogs are rejected. For the import dialog the handler records each row, ticks rows 0
    // and 2 (Colour and Your name), leaves Town and Extras unticked, and then presses Import.
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto* import = qobject_cast<frmImportQuestions*>(&dialog);
        if (!import)
            return int(QDialog::Rejected);
        for (int row = 0; row < import->lstQuestions->topLevelItemCount(); ++row)
            shown.append(rowTexts(import->lstQuestions->topLevelItem(row)).join(u'|'));
        tick(*import, 0);
        tick(*import, 2);
        QTest::mouseClick(import->cmdImport, Qt::LeftButton);
        // Returns the result that the Import button set, so the scripted exec reports what the
        // real dialog would report.
        return import->result();
    });
    ui(world.form).mnuFileImport->trigger();

    const auto& call = world.desktop.fileDialogs.first();
    QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Open);
    QCOMPARE(call.request.title, QStringLiteral("Import Questions"));
    QCOMPARE(call.request.filter, QStringLiteral("TSP Files (*.tsp)"));
    QCOMPARE(call.request.initialFolder, world.state().documentsFolder);

    // Order, Title, Type, Column name, number of items (for the list types).
    QCOMPARE(shown,
        (QStringList{"1|Colour|Pulldown List|Colour|2", "2|Town|Text|Town|", "3|Your name|Text|Name|",
            "4|Extras|Checkboxes|Extras|3"}));

    // Colour keeps its column name. Name becomes Name(1) because Name is taken, and the report
    // names that rename under the question's source number 3.
    QCOMPARE(columnNames(world.store()), (QStringList{"Age", "Name", "Colour", "Name(1)"}));
    QCOMPARE(world.project().MaxId, 5);
    QVERIFY(world.project().projectDirty());
    QCOMPARE(world.messageTexts(),
        QStringList{"2 questions were imported.\n\nColumn names changed, because the project already has them "
                    "(the collected data will carry the new names):\n3. Your name: Name \u2192 Name(1)"});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);

    // The first imported question is current and shown in the preview.
    QCOMPARE(world.store().Recordset().cursorRow(), 2);
    QCOMPARE(ui(world.form).DataGrid1->currentIndex().row(), 2);
    QCOMPARE(ui(world.form).picPalm->lblTitle->text(), QStringLiteral("Colour"));
    // The current question is Colour, and its two items, Red and Green, are the child records now
    // in view.
    QCOMPARE(world.store().ChildRecordset().recordCount(), 2);

    // The whole import is one step of the history.
    QCOMPARE(world.form->history().count(), 1);
    QCOMPARE(ui(world.form).mnuEditUndo->toolTip(), QStringLiteral("Undo Import Questions"));
    ui(world.form).mnuEditUndo->trigger();
    QCOMPARE(columnNames(world.store()), (QStringList{"Age", "Name"}));
    QCOMPARE(world.project().MaxId, 3);
    QCOMPARE(world.store().ChildRecordset().recordCount(), 0);
    ui(world.form).mnuEditRedo->trigger();
    QCOMPARE(columnNames(world.store()), (QStringList{"Age", "Name", "Colour", "Name(1)"}));
    QCOMPARE(world.store().ChildRecordset().recordCount(), 2);
}

// 126 questions plus 3 ticked would make 129, which is over the limit of 128. The dialog must
// therefore refuse and leave room for exactly 2.
void TestAppInfoFormExchange::tickingMoreThanTheRoomLeftKeepsTheDialogOpen()
{
    FormWorld world;
    fill(world, 126);
    const QString source = writeSource(
        world.userDocuments.path(), {{"A", "Text", "A", {}}, {"B", "Text", "B", {}}, {"C", "Text", "C", {}}});
    world.desktop.answerNextFileDialog({false, source});

    world.dialogs.setHandler([&](QDialog& dialog) {
        // static_cast is used because the import dialog is the only dialog this path can show.
        auto& import = static_cast<frmImportQuestions&>(dialog);
        // Nothing is ticked at first, so Import has nothing to do.
        [&] { QVERIFY(!import.cmdImport->isEnabled()); }();
        QTest::mouseClick(import.cmdSelectAll, Qt::LeftButton);
        [&] {
            QCOMPARE(import.tickedQuestions().size(), 3);
            QVERIFY(import.cmdImport->isEnabled());
        }();
        QTest::mouseClick(import.cmdImport, Qt::LeftButton);
        [&] {
            QCOMPARE(import.result(), int(QDialog::Rejected)); // still open: the user can untick some
            QCOMPARE(world.messageTexts(),
                QStringList{"The maximum number of questions is 128.\nOnly 2 more questions can be added."});
        }();
        QTest::mouseClick(import.cmdSelectNone, Qt::LeftButton);
        [&] {
            QVERIFY(import.tickedQuestions().isEmpty());
            QVERIFY(!import.cmdImport->isEnabled());
        }();
        // Ticks B and C only. With room for 2, this import fits and closes the dialog.
        tick(import, 1);
        tick(import, 2);
        QTest::mouseClick(import.cmdImport, Qt::LeftButton);
        return import.result();
    });
    ui(world.form).mnuFileImport->trigger();

    QCOMPARE(world.store().RecordCount(), 128);
    // mid(126) skips the 126 filler questions and leaves just the two imported columns.
    QCOMPARE(columnNames(world.store()).mid(126), (QStringList{"B", "C"}));
    QCOMPARE(world.messageTexts().last(), QStringLiteral("2 questions were imported."));
}

void TestAppInfoFormExchange::fullProjectRefusesBeforeAnyDialog()
{
    FormWorld world;
    // With all 128 places taken, the limit is checked before the file dialog opens. That is why no
    // file dialog is recorded.
    fill(world, 128);
    world.project().markClean();
    ui(world.form).mnuFileImport->trigger();
    QVERIFY(world.desktop.fileDialogs.isEmpty());
    QCOMPARE(
        world.messageTexts(), QStringList{"The maximum number of questions is 128.\nNo more questions can be added."});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QVERIFY(!world.project().projectDirty());
}

void TestAppInfoFormExchange::brokenFileShowsTheReadersMessageOnly()
{
    FormWorld world;
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.project().markClean();
    // A known project path is set so the test can check that a failed import leaves the open
    // project's path alone.
    world.project().setPath(QStringLiteral("/projects/open.tsp"));
    const QString broken = QDir(world.userDocuments.path()).filePath(QStringLiteral("broken.tsp"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The XML has a root element but no questions. The reader rejects it with its own message,
        // and the import dialog is never shown.
        file.write("<root><Company>Corvantis Data Collect</Company><FormName>X</FormName></root>");
    }
    bool dialogShown = false;
    world.dialogs.setHandler([&](QDialog&) {
        dialogShown = true;
        return int(QDialog::Rejected);
    });
    world.desktop.answerNextFileDialog({false, broken});
    ui(world.form).mnuFileImport->trigger();

    QVERIFY(!dialogShown);
    QCOMPARE(world.messageTexts(), QStringList{"This file is not a valid TSP file."});
    QCOMPARE(world.store().RecordCount(), 1);
    // MaxId is still 2, one past the single existing question, so no ids were used up by the
    // failed read.
    QCOMPARE(world.project().MaxId, 2);
    QCOMPARE(world.project().path(), QStringLiteral("/projects/open.tsp"));
    QVERIFY(!world.project().projectDirty());
}

void TestAppInfoFormExchange::cancelledImportChangesNothing()
{
    FormWorld world;
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.project().markClean();
    const QString source = writeSource(world.userDocuments.path(), {{"A", "Text", "A", {}}});

    // The file dialog cancelled, then the import dialog cancelled with a question ticked.
    ui(world.form).mnuFileImport->trigger();
    world.desktop.answerNextFileDialog({false, source});
    world.dialogs.setHandler([&](QDialog& dialog) {
        // A question is ticked before the dialog is rejected, to show that ticks alone never reach
        // the project.
        tick(static_cast<frmImportQuestions&>(dialog), 0);
        return int(QDialog::Rejected);
    });
    ui(world.form).mnuFileImport->trigger();

    QCOMPARE(world.desktop.fileDialogs.size(), 2);
    QVERIFY(world.desktop.messages.isEmpty());
    QCOMPARE(world.store().RecordCount(), 1);
    QVERIFY(!world.project().projectDirty());
}

void TestAppInfoFormExchange::skippedQuestionIsNamedInTheReport()
{
    FormWorld world;
    // The existing column already has this 253-character name. Renaming it with "(1)" would give
    // 253 + 3 = 256 characters, which is over the 255-character limit.
    const QString long253(253, u'n');
    world.addQuestion(QStringLiteral("Long"), QStringLiteral("Text"), long253);
    world.project().markClean();
    const QString source = writeSource(world.userDocuments.path(), {{"Long one", "Text", long253, {}}});
    world.desktop.answerNextFileDialog({false, source});
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto& import = static_cast<frmImportQuestions&>(dialog);
        tick(import, 0);
        QTest::mouseClick(import.cmdImport, Qt::LeftButton);
        return import.result();
    });
    ui(world.form).mnuFileImport->trigger();

    QCOMPARE(world.store().RecordCount(), 1);
    QVERIFY(!world.project().projectDirty());
    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    // Even with nothing imported, the closing report is still shown, with an Exclamation icon, and
    // the project stays clean.
    QVERIFY(world.messageTexts().first().startsWith(QStringLiteral("0 questions were imported.")));
    QVERIFY(world.messageTexts().first().endsWith(
        QStringLiteral("\n1. Long one: its column name cannot be made unique within 255 characters.")));
}

// Questions the editors would refuse stay out, without a box in the middle of the import; the one
// box at the end names them and the renamed columns.
void TestAppInfoFormExchange::importKeepsTheEditorsRules()
{
    FormWorld world;
    world.addQuestion(QStringLiteral("Visit"), QStringLiteral("Date/Time"), QStringLiteral("VisitDate"));
    const QString source = writeSource(world.userDocuments.path(),
        {{"Odd", "Foo", "Odd", {}}, {QString(60, u't'), "Text", "Wordy", {}}, {"Visit", "Date/Time", "VisitDate", {}}});
    world.desktop.answerNextFileDialog({false, source});
    world.dialogs.setHandler([&](QDialog& dialog) {
        auto& import = static_cast<frmImportQuestions&>(dialog);
        for (int row = 0; row < 3; ++row)
            tick(import, row);
        QTest::mouseClick(import.cmdImport, Qt::LeftButton);
        return import.result();
    });
    ui(world.form).mnuFileImport->trigger();

    QCOMPARE(columnNames(world.store()), (QStringList{"VisitDate", "VisitDate(1)"}));
    QCOMPARE(world.messageTexts(),
        QStringList{QStringLiteral("1 question was imported.\n\nNot imported:\n"
                                   "1. Odd: its type \"Foo\" is not one of the answer types.\n"
                                   "2. ")
            + QString(39, u't')
            + QStringLiteral("\u2026: its title is longer than 20 "
                             "characters.\n\n"
                             "Column names changed, because the project already has them (the collected "
                             "data will carry the new names):\n"
                             "3. Visit: VisitDate \u2192 VisitDate(1)")});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
}

void TestAppInfoFormExchange::exportWritesTheChosenType_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("html");
    QTest::newRow("csv") << "list.csv" << false;
    QTest::newRow("html") << "list.html" << true;
    // The upper-case .HTM still picks HTML, so the choice of format ignores the case of the
    // suffix.
    QTest::newRow("htm") << "list.HTM" << true;
}

void TestAppInfoFormExchange::exportWritesTheChosenType()
{
    QFETCH(QString, fileName);
    QFETCH(bool, html);
    FormWorld world;
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    ui(world.form).txtAppVersion->setText(QStringLiteral("2.0"));
    // Angle brackets in the description pass through questionListHtml. The file is compared byte
    // for byte with that function's output.
    ui(world.form).txtAppDesc->setPlainText(QStringLiteral("About <you>"));
    world.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), QStringLiteral("Colour"), {"Red"});
    world.project().markClean();
    const QString path = QDir(world.userDocuments.path()).filePath(fileName);

    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileExport->trigger();

    const auto& call = world.desktop.fileDialogs.first();
    QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Save);
    QCOMPARE(call.request.title, QStringLiteral("Export Question List"));
    QCOMPARE(call.request.filter, QStringLiteral("CSV file (*.csv);;HTML page (*.html *.htm)"));
    QCOMPARE(call.request.defaultSuffix, QStringLiteral("csv"));
    // The suggested file name is the application name typed in the form.
    QCOMPARE(call.request.fileName, QStringLiteral("Survey"));
    QCOMPARE(call.request.initialFolder, world.state().documentsFolder);

    QVERIFY(world.desktop.messages.isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const ProjectHeader header{
        QStringLiteral("Survey"), QStringLiteral("2.0"), QStringLiteral("About <you>"), QString()};
    const QList<Question> entries = questionEntries(world.store());
    // The expected bytes come from the same export functions, so this checks which format the menu
    // chose and that the right data reached it, not the layout of the list.
    QCOMPARE(file.readAll(), html ? questionListHtml(header, entries) : questionListCsv(entries));
    QVERIFY(!world.project().projectDirty()); // exporting changes nothing in the project
}

void TestAppInfoFormExchange::exportFailureIsShown()
{
    FormWorld world;
    // "/", ":" and "*" are dropped from the suggested name, so "a/b:c*" is offered as "abc".
    ui(world.form).txtAppName->setText(QStringLiteral("a/b:c*"));
    // The folder "missing" does not exist, so writing fails. The test expects a Critical message
    // and no file created.
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("missing/list.csv"));
    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileExport->trigger();
    QCOMPARE(world.desktop.fileDialogs.first().request.fileName, QStringLiteral("abc"));
    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    QVERIFY(!world.desktop.messages.first().text.isEmpty());
    QVERIFY(!QFileInfo::exists(path));

    // A cancelled dialog writes nothing and says nothing.
    world.desktop.clearRecords();
    ui(world.form).mnuFileExport->trigger();
    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    QVERIFY(world.desktop.messages.isEmpty());
}

// The same refusal as tsbuild's, and the project stays as it was.
void TestAppInfoFormExchange::exportRefusesTheProjectItself()
{
    FormWorld world;
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    const QString project = QDir(world.userDocuments.path()).filePath(QStringLiteral("survey.tsp"));
    QString error;
    QVERIFY2(world.saveProjectAs(project, {QStringLiteral("Survey")}, &error), qPrintable(error));
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // "./survey.tsp" names the saved project in a different spelling. The refusal therefore has to
    // compare the resolved path, which the message shows in absolute, native form.
    const QString sameFile = QDir(world.userDocuments.path()).filePath(QStringLiteral("./survey.tsp"));
    world.desktop.answerNextFileDialog({false, sameFile});
    ui(world.form).mnuFileExport->trigger();
    QCOMPARE(world.messageTexts(),
        QStringList{"The question list cannot be written to "
            + QDir::toNativeSeparators(QFileInfo(sameFile).absoluteFilePath())
            + ": it is the project being exported."});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    // The project file is read again and must match byte for byte what was saved before the export
    // was tried.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
}

// One picture per question at the view's zoom; pictures already there are replaced only when the user
// says so.
void TestAppInfoFormExchange::screensAreWrittenToTheChosenFolder()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // With no questions there is nothing to draw. A message is shown and no folder dialog opens.
    ui(form).mnuFileScreens->trigger();
    QCOMPARE(world.messageTexts(), QStringList{"This Tessaly has no questions to draw."});
    QVERIFY(world.desktop.fileDialogs.isEmpty());

    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), QStringLiteral("Pets"),
        {QStringLiteral("Cat"), QStringLiteral("Dog")});
    const QDir folder(QDir(world.userDocuments.path()).filePath(QStringLiteral("screens")));
    // Each picture is named with its two-digit order and the question title, so the names sort in
    // question order.
    const QStringList names{QStringLiteral("01-Age.png"), QStringLiteral("02-Pets.png")};
    world.desktop.clearRecords();
    world.desktop.answerNextFileDialog({false, folder.path()});
    ui(form).mnuFileScreens->trigger();
    QCOMPARE(folder.entryList(QDir::Files, QDir::Name), names);
    // 320 pixels at 2× means the handheld screen is 160 × 160 at 1×.
    QCOMPARE(QImage(folder.filePath(names[0])).size(), QSize(320, 320)); // the view's zoom, 2× unless chosen
    // The dialog and the closing message say at what zoom the pictures are drawn.
    QCOMPARE(world.desktop.fileDialogs.first().kind, ScriptedPlatform::FileDialogCall::Folder);
    QCOMPARE(world.desktop.fileDialogs.first().request.title,
        QStringLiteral("Export Handheld Screens at 2\u00D7 (320 \u00D7 320 pixels)"));
    QCOMPARE(world.messageTexts(),
        QStringList{"2 pictures at 2\u00D7 (320 \u00D7 320 pixels) were written to "
            + QDir::toNativeSeparators(folder.path()) + "."});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);

    // Again into the same folder: No leaves the pictures there as they are, Yes replaces them.
    for (const QString& name : names) {
        QFile stale(folder.filePath(name));
        QVERIFY(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
        stale.write("stale");
    }
    // No comes first, so the stale files are still there when Yes is tried.
    for (const MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        world.desktop.clearRecords();
        world.desktop.answerNextFileDialog({false, folder.path()});
        world.desktop.answerNextMessage(answer);
        ui(form).mnuFileScreens->trigger();
        QCOMPARE(world.desktop.messages.first().buttons, MessageButtons::YesNo);
        QVERIFY(world.desktop.messages.first().text.contains(QStringLiteral("01-Age.png, 02-Pets.png")));
        // A size of 5 means the stale text is still in the file. That must hold after No and must
        // not hold after Yes.
        QCOMPARE(QFileInfo(folder.filePath(names[1])).size() == 5, answer == MessageResult::No);
    }
    // After Yes, the second file is a picture that loads again.
    QVERIFY(!QImage(folder.filePath(names[1])).isNull());
    QVERIFY(!world.project().projectDirty());
}

void TestAppInfoFormExchange::screensLeaveWhatIsNotAPictureAlone_data()
{
    QTest::addColumn<QString>("entry"); // what stands under the first picture's name
    for (const char* entry : {"link to the project", "hard link to the project", "link to another file",
             "link that leads outside to nothing", "pipe"})
        QTest::newRow(entry) << entry;
}

// A link, another name of the open project or a pipe under a picture's name is neither offered for
// replacing nor written: the project and any other file stay as they were, nothing appears outside the
// folder, and the picture that was not written is named. (tsbuild's tests run the same cases as an
// ordinary user, and in a folder that takes no new file.)
void TestAppInfoFormExchange::screensLeaveWhatIsNotAPictureAlone()
{
    QFETCH(QString, entry);
    FormWorld world;
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    world.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), QStringLiteral("Pets"),
        {QStringLiteral("Cat"), QStringLiteral("Dog")});
    const QDir documents(world.userDocuments.path());
    const QString project = documents.filePath(QStringLiteral("survey.tsp"));
    QString error;
    QVERIFY2(world.saveProjectAs(project, {QStringLiteral("Survey")}, &error), qPrintable(error));
    QCOMPARE(world.project().path(), project);
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();
    const QString otherFile = documents.filePath(QStringLiteral("notes.txt"));
    // "outside" is an empty folder next to "screens". A dangling link points into it, so anything
    // that appears there was created by following the link.
    QVERIFY(documents.mkpath(QStringLiteral("screens")) && documents.mkpath(QStringLiteral("outside")));
    QFile notes(otherFile);
    QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("notes") == 5);
    notes.close();
    const QDir folder(documents.filePath(QStringLiteral("screens")));
    const QString first = folder.filePath(QStringLiteral("01-Age.png"));
    const QByteArray native = QFile::encodeName(first);
    // The first picture's name is given to a symlink to the project, a hard link to the project, a
    // symlink to notes.txt, a symlink to a missing file in outside, or a named pipe.
    if (entry == QLatin1String("link to the project"))
        QVERIFY(QFile::link(project, first));
    else if (entry == QLatin1String("hard link to the project"))
        QCOMPARE(::link(QFile::encodeName(project).constData(), native.constData()), 0);
    else if (entry == QLatin1String("link to another file"))
        QVERIFY(QFile::link(otherFile, first));
    else if (entry == QLatin1String("link that leads outside to nothing"))
        QVERIFY(QFile::link(documents.filePath(QStringLiteral("outside/created.png")), first));
    else
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    // Only the second picture is a plain stale file, so it is the only one counted in the Replace
    // question.
    QFile stale(folder.filePath(QStringLiteral("02-Pets.png")));
    QVERIFY(stale.open(QIODevice::WriteOnly) && stale.write("stale") == 5);
    stale.close();

    world.desktop.clearRecords();
    world.desktop.answerNextFileDialog({false, folder.path()});
    // Yes is answered, so the ordinary stale file is replaced while the odd entry under the first
    // name must still be left alone.
    world.desktop.answerNextMessage(MessageResult::Yes);
    ui(world.form).mnuFileScreens->trigger();

    const QStringList texts = world.messageTexts();
    // Exactly two messages are shown: the Replace question and a Critical message naming
    // 01-Age.png as not written.
    QCOMPARE(texts.size(), 2);
    QCOMPARE(texts.first(),
        QDir::toNativeSeparators(folder.path())
            + QStringLiteral(" already holds 1 of these pictures (02-Pets.png). Replace them?"));
    QCOMPARE(world.desktop.messages.last().icon, MessageIcon::Critical);
    QVERIFY2(texts.last().contains(QStringLiteral("01-Age.png")), qPrintable(texts.last()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    QVERIFY(notes.open(QIODevice::ReadOnly));
    QCOMPARE(notes.readAll(), QByteArray("notes"));
    // QDir::System also lists links and special files, so an empty list means nothing at all was
    // created in outside.
    QCOMPARE(QDir(documents.filePath(QStringLiteral("outside")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
    QCOMPARE(QImage(folder.filePath(QStringLiteral("02-Pets.png"))).size(), QSize(320, 320));
    struct stat status {};
    // lstat looks at the entry itself without following links. The entry must still be a link or a
    // pipe. For the hard link, a count of 2 shows the name still shares the project's file.
    QCOMPARE(::lstat(native.constData(), &status), 0);
    if (entry.startsWith(QLatin1String("link")))
        QVERIFY(S_ISLNK(status.st_mode));
    else if (entry == QLatin1String("pipe"))
        QVERIFY(S_ISFIFO(status.st_mode));
    else
        QCOMPARE(int(status.st_nlink), 2);
}

// The class is declared in this source file, so the included .moc file supplies the Q_OBJECT code,
// and QTEST_MAIN runs every private slot.
QTEST_MAIN(TestAppInfoFormExchange)
#include "test_app_info_form_exchange.moc"
