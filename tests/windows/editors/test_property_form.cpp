// The properties dialog: what it shows, the checks of OK with their one box, the write-back of
// the question and its items, and Cancel.

#include "FieldRules.h"
#include "basShared.h"
#include "question_editor_world.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Expected texts of OK's single message box. The faults found are joined in this order, each
// followed by a newline, except the item faults (noItems, listLimit, checkBoxLimit), which end the
// text without one, as the data rows below show.
const QString titleLength = QStringLiteral("Please keep the title length to 20 characters or less.");
const QString noQuestion = QStringLiteral("Please enter a question.");
const QString lineBreak = QStringLiteral("Carriage returns are not allowed in a question.");
const QString questionLength = QStringLiteral("Please keep the question length to 255 characters or less.");
const QString noColumn = QStringLiteral("Please enter a column name.");
const QString columnLength = QStringLiteral("Please keep the column name length to 255 characters or less.");
const QString quotes = QStringLiteral("Double quotes are not allowed in Title and Column Name.");
const QString columnExists = QStringLiteral("The column name already exists. Please enter a different name.");
const QString noItems = QStringLiteral("Please enter at least one item.");
const QString listLimit = QStringLiteral("Please keep the list to 255 items or less.");
const QString checkBoxLimit = QStringLiteral("Please keep the Check Box to 32 items or less.");

// Three questions; the second, a pulldown list, is current.
struct PropertiesWorld : EditorWorld {
    // Id returned for the edited question. The item tests expect the neighbours' items under
    // editedId - 1 and editedId + 1, so they rely on the three ids being consecutive.
    qint32 editedId = 0;

    // The defaults make a pulldown list with items in unsorted order b, a, c, so the tests can
    // tell stored order from sorted order.
    PropertiesWorld(const QString& type = QStringLiteral("Pulldown List"), const QStringList& items = {"b", "a", "c"})
    {
        addQuestion(QStringLiteral("Checkboxes"), QStringLiteral("Before"), {"x", "y"});
        editedId = addQuestion(type, QStringLiteral("Edited"), items, QStringLiteral("Edited title"));
        addQuestion(QStringLiteral("Pulldown List"), QStringLiteral("After"), {"z"});
        // MoveFirst then MoveNext leaves the cursor on row 1, the record the dialog edits;
        // okWritesTheQuestionBack checks that OK leaves it there.
        store.MoveFirst();
        store.MoveNext();
        // Clears the changed flag after setup, so projectChanged() reports only what the dialog
        // itself wrote.
        markUnchanged();
    }

    // Reads a field of the row under the cursor as text; Order and Id therefore compare as strings
    // such as "2".
    QString current(int field) const { return store.Recordset().value(field).toString(); }
};

// Waits until the window is really active, so focus checks and simulated keys reach the dialog. A
// QVERIFY failure here is recorded, but it returns only from this helper.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

} // namespace

// Drives the properties dialog over a three-question store and checks both the widgets and the
// records left behind after OK or Cancel.
class TestPropertyForm : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends anything written through standard paths to test locations rather than the
    // user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void showsTheCurrentQuestion();
    void typeControlsFollowTheType_data();
    void typeControlsFollowTheType();
    void pickingATypeBringsBackTheStoredItems();
    void unknownTypeIsKeptUnlessAnotherIsPicked();

    void okCollectsEveryFault_data();
    void okCollectsEveryFault();
    void okWritesTheQuestionBack();
    void okRewritesTheItemsInListOrder();
    void okOnAnUnchangedListKeepsItsItems();
    void changingToTextDeletesTheItems();
    void cancelTouchesNothing();

    void keyFiltersRefuseTheirCharacters();
    void enterInTheQuestionBoxIsOK_data();
    void enterInTheQuestionBoxIsOK();
    void itemButtonsUseTheDialogsRules();
};

// Opening alone must fill every box from the current record, leave the item list in stored order
// and leave the child recordset unfiltered.
void TestPropertyForm::showsTheCurrentQuestion()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Question Properties"));
    QVERIFY(!dialog->windowIcon().isNull());
    // Order is the question's position, here the second of three, and the box is read-only.
    QCOMPARE(dialog->txtOrder->text(), QStringLiteral("2"));
    QVERIFY(dialog->txtOrder->isReadOnly());
    QCOMPARE(dialog->txtTitle->text(), QStringLiteral("Edited title"));
    QCOMPARE(dialog->txtQuestion->toPlainText(), QStringLiteral("Edited title?"));
    QCOMPARE(dialog->cboType->currentText(), QStringLiteral("Pulldown List"));
    // Exactly the ten known type names, in questionTypeNames() order; the box is not editable, so
    // only those names can be picked.
    QCOMPARE(dialog->cboType->count(), 10);
    QStringList types;
    for (int index = 0; index < dialog->cboType->count(); ++index)
        types.append(dialog->cboType->itemText(index));
    QCOMPARE(types, questionTypeNames());
    QVERIFY(!dialog->cboType->isEditable());
    QCOMPARE(dialog->txtColumnName->text(), QStringLiteral("Edited"));
    QCOMPARE(listEntries(dialog->lstSelection), (QStringList{"b", "a", "c"}));
    QCOMPARE(dialog->lstSelection->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(!dialog->sortedAscending());
    QVERIFY(!world.store.ChildRecordset().isFiltered());

    // Each input box must have a QLabel whose buddy is that box and whose text is this caption, so
    // the label's mnemonic leads to it.
    const QList<QPair<QWidget*, QString>> labels{{dialog->txtOrder, "Question #:"},
        {dialog->txtTitle, "Question Title:"}, {dialog->txtQuestion, "Question Text:"},
        {dialog->cboType, "Question Type:"}, {dialog->txtColumnName, "Column Name:"},
        {dialog->lstSelection, "List Items:"}};
    for (const auto& [box, caption] : labels) {
        bool found = false;
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            found = found || (label->buddy() == box && label->text() == caption);
        QVERIFY2(found, qPrintable(caption));
    }
    QCOMPARE(dialog->lblSelections->text(), QStringLiteral("List Items:"));
    QCOMPARE(dialog->cmdOK->text(), QStringLiteral("OK"));
    QVERIFY(dialog->cmdOK->isDefault());
    QCOMPARE(dialog->cmdCancel->text(), QStringLiteral("Cancel"));

    // Initial focus is checked only after the window is active; QTRY_COMPARE polls because focus
    // can arrive after the event loop runs.
    showActive(*dialog);
    QTRY_COMPARE(focusName(), QStringLiteral("txtTitle"));
}

// One row per known type: the item controls appear exactly when typeHasItems says so, and the
// state and country buttons appear only for "Pulldown List".
void TestPropertyForm::typeControlsFollowTheType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("list");
    QTest::addColumn<bool>("statesAndCountries");
    for (const QString& type : questionTypeNames())
        QTest::newRow(qPrintable(type)) << type << typeHasItems(type) << (type == QLatin1String("Pulldown List"));
}

void TestPropertyForm::typeControlsFollowTheType()
{
    QFETCH(QString, type);
    QFETCH(bool, list);
    QFETCH(bool, statesAndCountries);

    // Opened on a question of that type, and with that type picked in the box.
    for (bool picked : {false, true}) {
        PropertiesWorld world(picked ? QStringLiteral("Text") : type, picked ? QStringList() : QStringList{"b"});
        auto dialog = world.properties();
        // show() is needed because isVisible() is false for every child of a window that was never
        // shown.
        dialog->show();
        if (picked)
            dialog->cboType->setCurrentText(type);
        for (QWidget* control :
            std::initializer_list<QWidget*>{dialog->lblSelections, dialog->lstSelection, dialog->cmdNew,
                dialog->cmdDelete, dialog->cmdUp, dialog->cmdDown, dialog->cmd_Clear, dialog->cmd_sort})
            QCOMPARE(control->isVisible(), list);
        QCOMPARE(dialog->cmd_AddState->isVisible(), statesAndCountries);
        QCOMPARE(dialog->cmd_AddCountry->isVisible(), statesAndCountries);
    }
}

// Picking a type reloads the list from the stored items, dropping anything added or cleared in the
// dialog.
void TestPropertyForm::pickingATypeBringsBackTheStoredItems()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    dialog->lstSelection->addItems({"new1", "new2"});
    dialog->cboType->setCurrentText(QStringLiteral("Checkboxes"));
    QCOMPARE(listEntries(dialog->lstSelection), (QStringList{"b", "a", "c"}));
    dialog->lstSelection->clear();
    // Even after the list was emptied, returning to the original type brings back b, a, c from the
    // store.
    dialog->cboType->setCurrentText(QStringLiteral("Pulldown List"));
    QCOMPARE(listEntries(dialog->lstSelection), (QStringList{"b", "a", "c"}));
    QVERIFY(!world.store.ChildRecordset().isFiltered());

    // 33 stored items are too many check boxes, whatever was done in the dialog.
    PropertiesWorld many(QStringLiteral("Pulldown List"), numberedTexts(QStringLiteral("i"), 33));
    auto second = many.properties();
    second->lstSelection->clear();
    second->lstSelection->addItem(QStringLiteral("one"));
    second->cboType->setCurrentText(QStringLiteral("Checkboxes"));
    QCOMPARE(second->lstSelection->count(), 33);
    second->cmdOK->click();
    QCOMPARE(many.messageTexts(), QStringList{checkBoxLimit});
    QCOMPARE(many.current(clsDataSource::Type), QStringLiteral("Pulldown List"));
}

// A stored type outside the ten names is appended to the box at index 10, so the box holds 11
// entries, and OK keeps it without any message.
void TestPropertyForm::unknownTypeIsKeptUnlessAnotherIsPicked()
{
    PropertiesWorld world(QStringLiteral("Rating"), {"kept?"});
    auto dialog = world.properties();
    QCOMPARE(dialog->cboType->currentText(), QStringLiteral("Rating"));
    QCOMPARE(dialog->cboType->currentIndex(), 10);
    // isVisibleTo is used because the dialog is not shown; it reports whether the list would be
    // visible once its window is.
    QVERIFY(!dialog->lstSelection->isVisibleTo(dialog.get()));
    dialog->cmdOK->click();
    QVERIFY(world.desktop.messages.isEmpty());
    QCOMPARE(world.current(clsDataSource::Type), QStringLiteral("Rating"));

    // After OK wrote "Numeric", a fresh dialog has a known type again and no extra entry, so the
    // count falls back to 10.
    auto again = world.properties();
    QCOMPARE(again->cboType->count(), 11);
    again->cboType->setCurrentText(QStringLiteral("Numeric"));
    again->cmdOK->click();
    QCOMPARE(world.current(clsDataSource::Type), QStringLiteral("Numeric"));
    auto third = world.properties();
    QCOMPARE(third->cboType->count(), 10);
}

// Each row sets the four boxes and the item count, then gives the exact message text OK must show;
// an empty faults value means OK accepts.
void TestPropertyForm::okCollectsEveryFault_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("type");
    // For any value from 0 up, the stored b, a, c are replaced by that many numbered entries.
    QTest::addColumn<int>("items"); // -1: as stored
    QTest::addColumn<QString>("faults");

    const QString n = QStringLiteral("\n");
    const QString fine;
    QTest::newRow("all fine") << "Title"
                              << "Q?"
                              << "Col"
                              << "Pulldown List" << -1 << fine;
    // Two blanks plus 20 letters is 22 characters, but the title is trimmed before it is measured,
    // so 20 passes while 21 fails.
    QTest::newRow("20 characters after two blanks") << "  " + QString(20, 't') << "Q?"
                                                    << "Col"
                                                    << "Text" << -1 << fine;
    QTest::newRow("21 characters") << QString(21, 't') << "Q?"
                                   << "Col"
                                   << "Text" << -1 << titleLength + n;
    // Three blanks count as no question because the question is trimmed too; both faults appear,
    // title first.
    QTest::newRow("empty question and a long title") << QString(25, 't') << "   "
                                                     << "Col"
                                                     << "Text" << -1 << titleLength + n + noQuestion + n;
    QTest::newRow("line break") << "T"
                                << "a\nb"
                                << "Col"
                                << "Text" << -1 << lineBreak + n;
    // 200 + 1 + 60 = 261 characters is over 255, so the line break and the length are both
    // reported, in that order.
    QTest::newRow("long question with a line break") << "T" << QString(200, 'q') + "\n" + QString(60, 'q') << "Col"
                                                     << "Notes" << -1 << lineBreak + n + questionLength + n;
    QTest::newRow("255 characters") << "T" << QString(255, 'q') << QString(255, 'c') << "Text" << -1 << fine;
    QTest::newRow("256 characters") << "T" << QString(256, 'q') << QString(256, 'c') << "Text" << -1
                                    << questionLength + n + columnLength + n;
    QTest::newRow("empty column") << "T"
                                  << "Q?"
                                  << ""
                                  << "Text" << -1 << noColumn + n;
    // Column names are checked as the project file keeps them: without blanks at their ends.
    QTest::newRow("blank column is no name") << "T"
                                             << "Q?"
                                             << "  "
                                             << "Text" << -1 << noColumn + n;
    // "Before " trims to "Before", the first question's column, so it counts as taken, while
    // "Edited " trims to the question's own name and passes.
    QTest::newRow("taken but for a trailing blank") << "T"
                                                    << "Q?"
                                                    << "Before "
                                                    << "Text" << -1 << columnExists + n;
    QTest::newRow("taken but for leading blanks") << "T"
                                                  << "Q?"
                                                  << "  After"
                                                  << "Text" << -1 << columnExists + n;
    QTest::newRow("own name with a blank") << "T"
                                           << "Q?"
                                           << "Edited "
                                           << "Text" << -1 << fine;
    QTest::newRow("quote in the title, column taken") << "a\"b"
                                                      << "Q?"
                                                      << "Before"
                                                      << "Text" << -1 << quotes + n + columnExists + n;
    QTest::newRow("quote in the column") << "T"
                                         << "Q?"
                                         << "c\"d"
                                         << "Text" << -1 << quotes + n;
    QTest::newRow("own column name") << "T"
                                     << "Q?"
                                     << "Edited"
                                     << "Text" << -1 << fine;
    // "before" differs from "Before" only in letter case and is accepted, so the name comparison
    // is case-sensitive.
    QTest::newRow("other letter case") << "T"
                                       << "Q?"
                                       << "before"
                                       << "Text" << -1 << fine;
    // No items is a fault only for types with items; the "Text" row with 0 items passes.
    QTest::newRow("no items") << "T"
                              << "Q?"
                              << "Col"
                              << "Pulldown List" << 0 << noItems;
    QTest::newRow("no check boxes") << "T"
                                    << "Q?"
                                    << "Col"
                                    << "Checkboxes" << 0 << noItems;
    // Pulldown lists allow up to 255 items and check boxes up to 32; each limit is tested at the
    // boundary and one past it.
    QTest::newRow("255 list items") << "T"
                                    << "Q?"
                                    << "Col"
                                    << "Pulldown List" << 255 << fine;
    QTest::newRow("256 list items") << "T"
                                    << "Q?"
                                    << "Col"
                                    << "Pulldown List" << 256 << listLimit;
    QTest::newRow("32 check boxes") << "T"
                                    << "Q?"
                                    << "Col"
                                    << "Checkboxes" << 32 << fine;
    QTest::newRow("33 check boxes") << "T"
                                    << "Q?"
                                    << "Col"
                                    << "Checkboxes" << 33 << checkBoxLimit;
    QTest::newRow("no items for a text") << "T"
                                         << "Q?"
                                         << "Col"
                                         << "Text" << 0 << fine;
    // 21 double quotes trip both the length and the quotes checks; together with an empty
    // question, an empty column and no check boxes, this row shows the full reporting order in one
    // message.
    QTest::newRow("everything at once") << QString(21, '"') << ""
                                        << ""
                                        << "Checkboxes" << 0
                                        << titleLength + n + noQuestion + n + noColumn + n + quotes + n + noItems;
}

// Fills the dialog from one data row, presses OK, then checks either acceptance with the type
// written, or one refusal box after which nothing was stored.
void TestPropertyForm::okCollectsEveryFault()
{
    QFETCH(QString, title);
    QFETCH(QString, question);
    QFETCH(QString, column);
    QFETCH(QString, type);
    QFETCH(int, items);
    QFETCH(QString, faults);

    PropertiesWorld world;
    auto dialog = world.properties();
    // Counts finished signals; any close of the dialog, accepted or rejected, adds one.
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->txtTitle->setText(title);
    dialog->txtQuestion->setPlainText(question);
    dialog->txtColumnName->setText(column);
    dialog->cboType->setCurrentText(type);
    if (items >= 0) {
        dialog->lstSelection->clear();
        dialog->lstSelection->addItems(numberedTexts(QStringLiteral("i"), items));
    }
    dialog->cmdOK->click();

    if (faults.isEmpty()) {
        QVERIFY(world.desktop.messages.isEmpty());
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(world.projectChanged());
        QCOMPARE(world.current(clsDataSource::Type), type);
        return;
    }
    // All faults arrive in a single box, never one box per fault.
    QCOMPARE(world.messageTexts(), QStringList{faults});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(world.desktop.messages.first().title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(finished.size(), 0);
    QVERIFY(!world.projectChanged());
    QCOMPARE(world.current(clsDataSource::Title), QStringLiteral("Edited title"));
    QCOMPARE(world.current(clsDataSource::Type), QStringLiteral("Pulldown List"));
    // Six item records means 2 + 3 + 1, the fixture's items untouched; a refused OK deletes or
    // rewrites none of them.
    QCOMPARE(world.itemRecords().size(), 6);
    // Title and question stay trimmed in their boxes.
    QCOMPARE(dialog->txtTitle->text(), trimBlanks(title));
}

// OK stores the trimmed title, question and column name, and leaves Order, Id and the other
// questions' fields as they were.
void TestPropertyForm::okWritesTheQuestionBack()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    dialog->txtTitle->setText(QStringLiteral("  Short  "));
    dialog->txtQuestion->setPlainText(QStringLiteral("  Which one?  "));
    dialog->txtColumnName->setText(QStringLiteral("Choice "));
    dialog->cmdOK->click();

    QCOMPARE(world.current(clsDataSource::Order), QStringLiteral("2"));
    QCOMPARE(world.current(clsDataSource::Title), QStringLiteral("Short"));
    QCOMPARE(world.current(clsDataSource::Question), QStringLiteral("Which one?"));
    // Stored as the project file keeps it, so that no other name can differ from it by a blank.
    QCOMPARE(world.current(clsDataSource::ColumnName), QStringLiteral("Choice"));
    QCOMPARE(world.current(clsDataSource::Id), QString::number(world.editedId));
    // The cursor is still on the edited row, so callers that read the current record after OK see
    // this question.
    QCOMPARE(world.store.Recordset().cursorRow(), 1);
    // Only the middle title changes; the other two keep the value addQuestion gave them.
    QCOMPARE(world.questionField(clsDataSource::Title), (QStringList{"Title", "Short", "Title"}));
    QVERIFY(world.projectChanged());
}

// After a sort and an added "d", OK writes the list exactly as displayed, a to d, under the edited
// question's id.
void TestPropertyForm::okRewritesTheItemsInListOrder()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    dialog->cmd_sort->click();
    QVERIFY(dialog->sortedAscending());
    // The queued answer is an accepted input of "d", so cmdNew adds it without a real input box
    // appearing.
    world.desktop.answerNextInput({true, QStringLiteral("d")});
    dialog->cmdNew->click();
    QCOMPARE(world.desktop.inputs.first().prompt, QStringLiteral("Please add the item to the List."));
    dialog->cmdOK->click();

    const int id = world.editedId;
    // The edited question's items follow those of the questions before and after it, because its
    // records are replaced by newly added ones.
    QCOMPARE(world.itemRecords(),
        (QList<QPair<int, QString>>{
            {id - 1, "x"}, {id - 1, "y"}, {id + 1, "z"}, {id, "a"}, {id, "b"}, {id, "c"}, {id, "d"}}));
    QVERIFY(!world.store.ChildRecordset().isFiltered());
}

// With the list untouched, the edited question keeps its three items in stored order b, a, c,
// placed after the neighbours' items just as in okRewritesTheItemsInListOrder.
void TestPropertyForm::okOnAnUnchangedListKeepsItsItems()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    dialog->cmdOK->click();
    const int id = world.editedId;
    QCOMPARE(world.itemRecords(),
        (QList<QPair<int, QString>>{{id - 1, "x"}, {id - 1, "y"}, {id + 1, "z"}, {id, "b"}, {id, "a"}, {id, "c"}}));
}

// Changing to a type without items deletes that question's items on OK and leaves the other
// questions' three records alone.
void TestPropertyForm::changingToTextDeletesTheItems()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    dialog->cboType->setCurrentText(QStringLiteral("Text"));
    dialog->cmdOK->click();
    const int id = world.editedId;
    QCOMPARE(world.current(clsDataSource::Type), QStringLiteral("Text"));
    QCOMPARE(world.itemRecords(), (QList<QPair<int, QString>>{{id - 1, "x"}, {id - 1, "y"}, {id + 1, "z"}}));
}

// Both Cancel and the window's close box reject the dialog; neither the title edit nor the list
// emptied by cmdDelete reaches the store.
void TestPropertyForm::cancelTouchesNothing()
{
    for (bool closeBox : {false, true}) {
        PropertiesWorld world;
        auto dialog = world.properties();
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->show();
        dialog->txtTitle->setText(QStringLiteral("Changed"));
        dialog->lstSelection->selectAll();
        dialog->cmdDelete->click();
        QCOMPARE(dialog->lstSelection->count(), 0);
        if (closeBox)
            dialog->close();
        else
            dialog->cmdCancel->click();
        QCOMPARE(finished.size(), 1);
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
        QCOMPARE(world.current(clsDataSource::Title), QStringLiteral("Edited title"));
        QCOMPARE(world.itemRecords().size(), 6);
        QVERIFY(!world.projectChanged());
        QVERIFY(world.desktop.messages.isEmpty());
    }
}

// Typing a double quote into the title or column box is refused with a message for each keystroke;
// the question box accepts it, because OK's quote check covers only Title and Column Name.
void TestPropertyForm::keyFiltersRefuseTheirCharacters()
{
    PropertiesWorld world;
    auto dialog = world.properties();
    showActive(*dialog);
    QSignalSpy finished(dialog.get(), &QDialog::finished);
    dialog->txtTitle->clear();
    QTest::keyClicks(dialog->txtTitle, QStringLiteral("a\"b"));
    dialog->txtColumnName->clear();
    QTest::keyClicks(dialog->txtColumnName, QStringLiteral("c\"d"));
    dialog->txtQuestion->clear();
    QTest::keyClicks(dialog->txtQuestion, QStringLiteral("e\"f"));
    QCOMPARE(dialog->txtTitle->text(), QStringLiteral("ab"));
    QCOMPARE(dialog->txtColumnName->text(), QStringLiteral("cd"));
    QCOMPARE(dialog->txtQuestion->toPlainText(), QStringLiteral("e\"f"));
    // Two messages, one for each refused quote; nothing was refused in the question box.
    QCOMPARE(world.messageTexts(), (QStringList{"Double quotes are not allowed.", "Double quotes are not allowed."}));
    QCOMPARE(finished.size(), 0);

    // Enter elsewhere is OK.
    QTest::keyClick(dialog->txtColumnName, Qt::Key_Return);
    // Return in the column box triggers OK; with "ab" and "cd" there are no faults, so the dialog
    // accepts and stores "cd".
    QCOMPARE(finished.size(), 1);
    QCOMPARE(world.current(clsDataSource::ColumnName), QStringLiteral("cd"));
}

// Plain, keypad, Ctrl and Shift variants of Enter; each must act as OK and never insert a line
// break.
void TestPropertyForm::enterInTheQuestionBoxIsOK_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
}

// The question is one line: Enter in its box is the dialog's Enter, never a line break or a refusal.
void TestPropertyForm::enterInTheQuestionBoxIsOK()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    PropertiesWorld world;
    auto dialog = world.properties();
    showActive(*dialog);
    QSignalSpy finished(dialog.get(), &QDialog::finished);

    // With a fault, Enter shows OK's box and the dialog stays, the text unchanged.
    dialog->txtTitle->setText(QString(21, QLatin1Char('t')));
    dialog->txtQuestion->setPlainText(QStringLiteral("Which one?"));
    dialog->txtQuestion->setFocus();
    QTest::keyClick(dialog->txtQuestion, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(world.messageTexts(), QStringList{titleLength + QLatin1Char('\n')});
    QCOMPARE(finished.size(), 0);
    // The question text is unchanged, so that Enter inserted no newline.
    QCOMPARE(dialog->txtQuestion->toPlainText(), QStringLiteral("Which one?"));

    // Once the title is fixed, the same key accepts; the message count stays at 1, so no second
    // box appeared.
    dialog->txtTitle->setText(QStringLiteral("Short"));
    QTest::keyClick(dialog->txtQuestion, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(world.messageTexts().size(), 1);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(world.current(clsDataSource::Question), QStringLiteral("Which one?"));
}

// cmdNew may grow a check box list past 32 without complaint; the limit is enforced only when OK
// checks the dialog.
void TestPropertyForm::itemButtonsUseTheDialogsRules()
{
    PropertiesWorld world(QStringLiteral("Checkboxes"), numberedTexts(QStringLiteral("i"), 32));
    auto dialog = world.properties();
    world.desktop.answerNextInput({true, QStringLiteral("i33")});
    dialog->cmdNew->click();
    QCOMPARE(dialog->lstSelection->count(), 33);
    QVERIFY(world.desktop.messages.isEmpty());
    dialog->cmdOK->click();
    QCOMPARE(world.messageTexts(), QStringList{checkBoxLimit});
}

// QTEST_MAIN builds the application object and runs each private slot; the .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPropertyForm)
#include "test_property_form.moc"
