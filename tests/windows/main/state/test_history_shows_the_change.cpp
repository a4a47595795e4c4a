// Undo and Redo act in sight: whatever step, row or box the user is on, undoing or redoing a change
// brings the step that holds it to the front, puts the grid's current row on the question it
// changed (and the preview on that question), puts the focus in the box whose text it changed, and
// leaves the step marks telling the truth about the project as it now is.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "main/questions/PreviewPanel.h"
#include "editors/frmWizard.h"
#include "editors/propertyForm.h"

#include <QComboBox>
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

using Q = clsDataSource::QuestionField;

enum class Change {
    Name,
    Version,
    Description,
    DataFolder,
    AddQuestion,
    DeleteQuestion,
    EditTitle,
    EditItems,
    MoveUp,
    MoveDown,
};

constexpr int headerStep = 0;
constexpr int questionsStep = 1;
constexpr int dataFolderStep = 2;

// The wizard makes one "Text" question and is told no more are wanted.
int addOneQuestion(FormWorld& world, QDialog& dialog)
{
    auto* wizard = qobject_cast<frmWizard*>(&dialog);
    if (!wizard)
        return QDialog::Rejected;
    wizard->show();
    wizard->lstWiz1_1->setCurrentItem(wizard->lstWiz1_1->findItems(QStringLiteral("Text"), Qt::MatchExactly).value(0));
    wizard->cmdNav[3]->click();
    QTest::keyClicks(wizard->cboWiz2_1->lineEdit(), QStringLiteral("Added"));
    wizard->cmdNav[3]->click();
    QTest::keyClicks(wizard->txtWiz5_1, QStringLiteral("Added"));
    wizard->cmdNav[3]->click();
    QTest::keyClicks(wizard->txtWiz3_1, QStringLiteral("Added question?"));
    world.desktop.answerNextMessage(MessageResult::No);
    wizard->cmdNav[4]->click();
    return wizard->result();
}

// The properties dialog on the current question: a new title, or one more item and nothing else.
int editInProperties(QDialog& dialog, bool itemsOnly)
{
    auto* properties = qobject_cast<propertyForm*>(&dialog);
    if (!properties)
        return QDialog::Rejected;
    properties->show();
    if (itemsOnly)
        properties->lstSelection->addItem(QStringLiteral("c"));
    else
        properties->txtTitle->setText(QStringLiteral("Renamed"));
    properties->cmdOK->click();
    return properties->result();
}

qint32 currentQuestionId(FormWorld& world)
{
    RecordTable& questions = world.store().Recordset();
    if (questions.isEOF() || questions.isBOF())
        return 0;
    return questions.value(Q::Id).toInt();
}

// The key goes to whatever has the focus, as a user's key would.
void pressKey(Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    QTest::keyClick(focus, key, Qt::ControlModifier);
}

// Somewhere else than where the change was made: another row, another step, another box.
void goElsewhere(appInfoForm& form, int tab, int row, QWidget* box)
{
    if (row >= 0) {
        ui(form).SSTab1->setCurrentIndex(1);
        ui(form).DataGrid1->setCurrentIndex(ui(form).DataGrid1->model()->index(row, 1));
    }
    ui(form).SSTab1->setCurrentIndex(tab);
    box->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box);
}

} // namespace

class TestHistoryShowsTheChange : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void undoAndRedoShowWhereTheyActed_data();
    void undoAndRedoShowWhereTheyActed();
    void stepMarksFollowUndoAndRedo_data();
    void stepMarksFollowUndoAndRedo();
};

void TestHistoryShowsTheChange::undoAndRedoShowWhereTheyActed_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("elsewhereTab");
    QTest::addColumn<int>("elsewhereRow");
    QTest::addColumn<QString>("elsewhereBox");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("undoneQuestion"); // the grid's current question after Undo; 0: not looked at
    QTest::addColumn<int>("redoneQuestion"); // after Redo
    QTest::addColumn<QString>("box");        // where the focus goes

    // Questions 1, 2 and 3 in rows 0, 1 and 2; changes on step 2 are made on row 1 (question 2).
    QTest::newRow("name, from step 3") << Change::Name << dataFolderStep << -1 << "txt3_appDir" << headerStep << 0 << 0
                                       << "txtAppName";
    QTest::newRow("version, from the name box")
        << Change::Version << headerStep << -1 << "txtAppName" << headerStep << 0 << 0 << "txtAppVersion";
    QTest::newRow("version, from the grid")
        << Change::Version << questionsStep << 0 << "DataGrid1" << headerStep << 0 << 0 << "txtAppVersion";
    QTest::newRow("description, from step 3")
        << Change::Description << dataFolderStep << -1 << "txt3_appDir" << headerStep << 0 << 0 << "txtAppDesc";
    QTest::newRow("data folder, from step 1")
        << Change::DataFolder << headerStep << -1 << "txtAppName" << dataFolderStep << 0 << 0 << "txt3_appDir";
    // The added question is the last; once it is undone, its neighbour is current.
    QTest::newRow("add, from step 1") << Change::AddQuestion << headerStep << 0 << "txtAppName" << questionsStep << 3
                                      << 4 << "DataGrid1";
    // Deleted again, the question after it is current, as after the delete itself.
    QTest::newRow("delete, from step 3") << Change::DeleteQuestion << dataFolderStep << 0 << "txt3_appDir"
                                         << questionsStep << 2 << 3 << "DataGrid1";
    QTest::newRow("properties title, from step 1")
        << Change::EditTitle << headerStep << 0 << "txtAppDesc" << questionsStep << 2 << 2 << "DataGrid1";
    QTest::newRow("properties items, from another row")
        << Change::EditItems << questionsStep << 2 << "DataGrid1" << questionsStep << 2 << 2 << "DataGrid1";
    QTest::newRow("move up, from step 3")
        << Change::MoveUp << dataFolderStep << 2 << "txt3_appDir" << questionsStep << 2 << 2 << "DataGrid1";
    QTest::newRow("move down, from step 1")
        << Change::MoveDown << headerStep << 0 << "txtAppName" << questionsStep << 2 << 2 << "DataGrid1";
}

void TestHistoryShowsTheChange::undoAndRedoShowWhereTheyActed()
{
    QFETCH(Change, change);
    QFETCH(int, elsewhereTab);
    QFETCH(int, elsewhereRow);
    QFETCH(QString, elsewhereBox);
    QFETCH(int, step);
    QFETCH(int, undoneQuestion);
    QFETCH(int, redoneQuestion);
    QFETCH(QString, box);

    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    ui(form).txtAppVersion->setText(QStringLiteral("1.0"));
    ui(form).txtAppDesc->setPlainText(QStringLiteral("About"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data\\"));
    world.addQuestion(QStringLiteral("One"), QStringLiteral("Text"), QStringLiteral("One"));
    world.addQuestion(QStringLiteral("Two"), QStringLiteral("Checkboxes"), QStringLiteral("Two"), {"a", "b"});
    world.addQuestion(QStringLiteral("Three"), QStringLiteral("Text"), QStringLiteral("Three"));
    form.history().clear();
    activate(&form);
    world.dialogs.setHandler([&](QDialog& dialog) {
        if (change == Change::AddQuestion)
            return addOneQuestion(world, dialog);
        return editInProperties(dialog, change == Change::EditItems);
    });

    const auto onQuestionTwo = [&] {
        ui(form).SSTab1->setCurrentIndex(questionsStep);
        ui(form).DataGrid1->setCurrentIndex(ui(form).DataGrid1->model()->index(1, 1));
    };
    switch (change) {
    case Change::Name: QTest::keyClicks(ui(form).txtAppName, QStringLiteral(" 2")); break;
    case Change::Version: QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral(".1")); break;
    case Change::Description: QTest::keyClicks(ui(form).txtAppDesc, QStringLiteral(" us")); break;
    case Change::DataFolder:
        ui(form).SSTab1->setCurrentIndex(dataFolderStep);
        QTest::keyClicks(ui(form).txt3_appDir, QStringLiteral("X"));
        break;
    case Change::AddQuestion:
        onQuestionTwo();
        ui(form).cmdAdd->click();
        QCOMPARE(world.store().RecordCount(), 4);
        break;
    case Change::DeleteQuestion:
        onQuestionTwo();
        world.desktop.answerNextMessage(MessageResult::Yes);
        ui(form).cmdDel->click();
        QCOMPARE(world.store().RecordCount(), 2);
        break;
    case Change::EditTitle:
    case Change::EditItems:
        onQuestionTwo();
        ui(form).cmdView->click();
        break;
    case Change::MoveUp:
        onQuestionTwo();
        ui(form).cmdUp->click();
        break;
    case Change::MoveDown:
        onQuestionTwo();
        ui(form).cmdDown->click();
        break;
    }
    QCOMPARE(form.history().count(), 1);
    activate(&form);
    const auto target = form.findChild<QWidget*>(box);
    QVERIFY(target);

    // Undo with the keys, then Redo, each from somewhere else.
    for (const bool undo : {true, false}) {
        goElsewhere(form, elsewhereTab, elsewhereRow, form.findChild<QWidget*>(elsewhereBox));
        pressKey(undo ? Qt::Key_Z : Qt::Key_Y);
        QCOMPARE(form.history().index(), undo ? 0 : 1);
        QCOMPARE(ui(form).SSTab1->currentIndex(), step);
        const int question = undo ? undoneQuestion : redoneQuestion;
        if (question != 0) {
            QCOMPARE(currentQuestionId(world), question);
            QCOMPARE(ui(form).DataGrid1->currentIndex().row(), world.store().Recordset().cursorRow());
            QCOMPARE(ui(form).picPalm->lblTitle->text(), world.store().Recordset().value(Q::Title).toString());
        }
        QTRY_COMPARE(QApplication::focusWidget(), target);
    }
}

void TestHistoryShowsTheChange::stepMarksFollowUndoAndRedo_data()
{
    QTest::addColumn<int>("tab");
    QTest::newRow("the first question, undone from step 1") << questionsStep;
    QTest::newRow("the name, undone from step 2") << headerStep;
}

// A step the user left complete loses its tick when an undo makes it incomplete, and gets it back
// with the redo.
void TestHistoryShowsTheChange::stepMarksFollowUndoAndRedo()
{
    QFETCH(int, tab);
    FormWorld world;
    appInfoForm& form = *world.form;
    activate(&form);
    world.dialogs.setHandler([&](QDialog& dialog) { return addOneQuestion(world, dialog); });

    if (tab == questionsStep) {
        ui(form).SSTab1->setCurrentIndex(questionsStep);
        ui(form).cmdAdd->click();
        activate(&form);
        ui(form).SSTab1->setCurrentIndex(headerStep);
    } else {
        QTest::keyClicks(ui(form).txtAppVersion, QStringLiteral("1.0"));
        QTest::keyClicks(ui(form).txtAppName, QStringLiteral("Survey"));
        ui(form).SSTab1->setCurrentIndex(questionsStep);
    }
    QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Ticked);

    ui(form).mnuEditUndo->trigger();
    QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Empty);
    QCOMPARE(ui(form).SSTab1->currentIndex(), tab);
    ui(form).mnuEditRedo->trigger();
    QCOMPARE(form.stepMark(tab), appInfoForm::StepMark::Ticked);
}

QTEST_MAIN(TestHistoryShowsTheChange)
#include "test_history_shows_the_change.moc"
