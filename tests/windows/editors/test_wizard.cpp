// The question wizard: its steps and their tests, Finish with its stores, the recent titles, the
// limit of 128 questions, the key filters and the help links.

#include "basShared.h"
#include "question_editor_world.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Indices into cmdNav in the order the first test checks; the buttons are also named
// cmdNav_<index>, which is why focus expectations use "cmdNav_4" for Finish.
enum Nav { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4 };

// Both wordings are built on the same success line, and the 128-question message reuses it with
// its own ending; lines are joined with a carriage return and line feed.
const QString success = QStringLiteral("You have successfully created a question.\r\n");
const QString another = success + QStringLiteral("Would you like to create another one?");

void click(frmWizard& wizard, Nav button)
{
    wizard.cmdNav[button]->click();
}

void pickType(frmWizard& wizard, const QString& type)
{
    // Exact match, and exactly one hit is required, so a misspelt or duplicated type name fails
    // here.
    const QList<QListWidgetItem*> found = wizard.lstWiz1_1->findItems(type, Qt::MatchExactly);
    QCOMPARE(found.size(), 1);
    wizard.lstWiz1_1->setCurrentItem(found.first());
}

// Leads a wizard from step 1 to `step` with entries that pass every test.
void goTo(frmWizard& wizard, int step, const QString& type, const QString& column = QStringLiteral("Col"))
{
    // goTo works only from step 1; after a Yes the wizard is back there, so the same helper serves
    // every question made in one wizard.
    QCOMPARE(wizard.currentStep(), 1);
    pickType(wizard, type);
    // Each stage fills its step's box and returns before clicking Next, so the box of the target
    // step holds a valid entry that has not yet been tested.
    if (step == 1)
        return;
    click(wizard, Next);
    // "My title" has 8 characters and no quote, so it passes the title's 20-character limit and
    // quote test.
    wizard.cboWiz2_1->setEditText(QStringLiteral("My title"));
    if (step == 2)
        return;
    click(wizard, Next);
    // setText replaces the suggested Question_<n>; callers making several questions pass distinct
    // columns, since a column already taken is refused.
    wizard.txtWiz5_1->setText(column);
    if (step == 3)
        return;
    click(wizard, Next);
    // For a non-list type step 4 is the last, so asking for step 5 fails the check below.
    wizard.txtWiz3_1->setText(QStringLiteral("What is it?"));
    if (step == 4)
        return;
    click(wizard, Next);
    QCOMPARE(wizard.currentStep(), 5);
}

// Waits until the window is active, so focus checks and key clicks reach it.
void showActive(QWidget& window)
{
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// All steps share one stacked widget; the object name of its current page tells which panel is on
// display.
QString panelOnDisplay(const frmWizard& wizard)
{
    return wizard.stack->currentWidget()->objectName();
}

// Finishes the wizard on a step that offers Finish, answering the "another one" question.
void finishAnswering(EditorWorld& world, frmWizard& wizard, MessageResult answer)
{
    // The answer must be queued before Finish, because the question is asked while Finish is being
    // handled.
    world.desktop.answerNextMessage(answer);
    click(wizard, Finish);
}

} // namespace

class TestWizard : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void opensOnAnEmptyFirstStep();
    void stepsShowTheirPanelAndButtons_data();
    void stepsShowTheirPanelAndButtons();
    void nextTestsTheStep_data();
    void nextTestsTheStep();
    void columnNameSuggestionIsKeptOnReturn();
    void enterInTheQuestionBoxGoesOn_data();
    void enterInTheQuestionBoxGoesOn();
    void enterOnTheFirstStepTakesTheTypeWithTheFocus();
    void backKeepsEveryEntry();

    void finishStoresAListQuestionWithItsItems();
    void finishTestsWithItsOwnWording_data();
    void finishTestsWithItsOwnWording();
    void listChangedToCheckboxesIsRefused();
    void listChangedToTextIsStoredWithoutItems();
    void yesStartsAnotherQuestion();
    void theQuestion128ClosesTheWizard();
    void cancelAndCloseBoxDiscardOnlyTheQuestionInProgress();

    void recentTitlesKeepTheLastTen();
    void recentTitlesWithinOneWizard();
    void knownTitleIsNotRecordedAgain();

    void keyFiltersRefuseTheirCharacters();
    void titleBoxRefusesAQuoteTypedWhereTheFocusIs();
    void enterMovesOnOrFinishes();
    void linkLabelsOpenTheirHelpTopics();
    void helpOpensTheTopicOfTheStepShown_data();
    void helpOpensTheTopicOfTheStepShown();
    void linksAreReachedWithTabAndFollowedWithKeys();
    void altLetterOfADisabledButtonTypesNothing_data();
    void altLetterOfADisabledButtonTypesNothing();
    void itemButtonsUseTheWizardsRules();
};

void TestWizard::opensOnAnEmptyFirstStep()
{
    EditorWorld world;
    auto wizard = world.wizard();
    QCOMPARE(wizard->currentStep(), 1);
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Tessaly Designer Question Wizard- Step 1"));
    QCOMPARE(listEntries(wizard->lstWiz1_1),
        (QStringList{"Text", "Numeric", "Pulldown List", "Yes/No", "Signature", "Notes", "Date/Time", "Currency",
            "Scanned Barcode", "Checkboxes"}));
    // Before the wizard is shown no type is selected; showing it gives the list the focus, which
    // selects the first type, as a later test checks.
    QVERIFY(wizard->lstWiz1_1->selectedItems().isEmpty());
    QVERIFY(wizard->cboWiz2_1->currentText().isEmpty());
    QCOMPARE(wizard->cboWiz2_1->count(), 0);
    QVERIFY(!wizard->sortedAscending());
    QVERIFY(!wizard->windowIcon().isNull());

    const QStringList captions{"Help", "Cancel", "< &Back", "&Next >", "&Finish"};
    // The captions with & carry the Alt mnemonics; Help and Cancel have none. Each button must
    // also be found under its object name.
    for (int index = 0; index < 5; ++index) {
        QCOMPARE(wizard->cmdNav[index]->text(), captions[index]);
        QCOMPARE(wizard->findChild<QPushButton*>(QStringLiteral("cmdNav_%1").arg(index)), wizard->cmdNav[index]);
    }
    // Every named control must exist as a child of the wizard, so the names used in focus checks
    // stay in step with the form.
    for (const char* name : {"lstWiz1_1", "cboWiz2_1", "txtWiz5_1", "txtWiz3_1", "lstWiz4_1", "lblWiz4_1",
             "PictWizard1", "PictWizard2", "PictWizard3", "PictWizard4", "PictWizard5", "lblLkWzType", "lblLkWzTitle",
             "lblLkWzColumn", "lblLkWzText", "cmdWiz4_Add", "cmdWiz4_Remove", "cmdWiz4_Up", "cmdWiz4_Down", "cmd_sort",
             "cmd_Clear", "cmd_AddState", "cmd_AddCountry"})
        QVERIFY2(wizard->findChild<QWidget*>(QLatin1String(name)), name);

    // Each panel carries its fixed texts.
    const QList<QPair<QWidget*, QStringList>> texts{
        {wizard->PictWizard1,
            {"You will first need to choose the question type.", "What type of question would you like to add?",
                "type of question"}},
        {wizard->PictWizard2,
            {"Each question on the Tessaly can be presented with a", "title.",
                "Please select or enter a question title (optional):"}},
        {wizard->PictWizard5,
            {"The collected data for this question will be saved into a data column when "
             "synchronized to your CSV file on your PC.",
                "Please enter a", "unique data column name."}},
        {wizard->PictWizard3, {"You can now specify the question itself. ", "Please enter the", "question text:"}}};
    // The captions need only be among a panel's labels, in any order; the link labels count too,
    // so "type of question" and the others are found here.
    for (const auto& [panel, captionsOfPanel] : texts) {
        QStringList shown;
        for (const QLabel* label : panel->findChildren<QLabel*>())
            shown.append(label->text());
        for (const QString& caption : captionsOfPanel)
            QVERIFY2(shown.contains(caption), qPrintable(caption));
    }
}

void TestWizard::stepsShowTheirPanelAndButtons_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("buttons"); // Back, Next, Finish: 1 on, 0 off
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<QString>("focus");

    // Steps and panels are not numbered alike: step 3 shows PictWizard5, step 4 shows PictWizard3
    // and step 5 shows PictWizard4.
    QTest::newRow("1") << "Text" << 1 << "PictWizard1"
                       << "010" << int(Next) << "lstWiz1_1";
    QTest::newRow("2") << "Text" << 2 << "PictWizard2"
                       << "110" << int(Next) << "cboWiz2_1";
    QTest::newRow("3") << "Text" << 3 << "PictWizard5"
                       << "110" << int(Next) << "txtWiz5_1";
    QTest::newRow("4 Text") << "Text" << 4 << "PictWizard3"
                            << "101" << int(Finish) << "txtWiz3_1";
    QTest::newRow("4 Numeric") << "Numeric" << 4 << "PictWizard3"
                               << "101" << int(Finish) << "txtWiz3_1";
    // On step 4 the list types still have a step to go, so Next is enabled and default; the other
    // types can only finish there.
    QTest::newRow("4 Pulldown List") << "Pulldown List" << 4 << "PictWizard3"
                                     << "110" << int(Next) << "txtWiz3_1";
    QTest::newRow("4 Checkboxes") << "Checkboxes" << 4 << "PictWizard3"
                                  << "110" << int(Next) << "txtWiz3_1";
    // Step 5 exists only for the list types and always ends with Finish.
    QTest::newRow("5 Pulldown List") << "Pulldown List" << 5 << "PictWizard4"
                                     << "101" << int(Finish) << "lstWiz4_1";
    QTest::newRow("5 Checkboxes") << "Checkboxes" << 5 << "PictWizard4"
                                  << "101" << int(Finish) << "lstWiz4_1";
}

void TestWizard::stepsShowTheirPanelAndButtons()
{
    QFETCH(QString, type);
    QFETCH(int, step);
    QFETCH(QString, panel);
    QFETCH(QString, buttons);
    QFETCH(int, defaultButton);
    QFETCH(QString, focus);

    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    // Focus goes to the type list first, so the step-1 row finds it there.
    wizard->lstWiz1_1->setFocus();
    goTo(*wizard, step, type);

    QCOMPARE(wizard->windowTitle(), QStringLiteral("Tessaly Designer Question Wizard- Step %1").arg(step));
    QCOMPARE(panelOnDisplay(*wizard), panel);
    // Builds the on/off string in Back, Next, Finish order; on step 2 it is "110": Back and Next
    // enabled, Finish not.
    const QString states = QString(QChar(wizard->cmdNav[Back]->isEnabled() ? '1' : '0'))
        + QChar(wizard->cmdNav[Next]->isEnabled() ? '1' : '0') + QChar(wizard->cmdNav[Finish]->isEnabled() ? '1' : '0');
    QCOMPARE(states, buttons);
    // Only Next and Finish are checked, and exactly the expected one of them must be the default.
    for (int index : {int(Next), int(Finish)})
        QCOMPARE(wizard->cmdNav[index]->isDefault(), index == defaultButton);
    // The focus may move after the step change, so the check retries until the expected widget
    // holds it.
    QTRY_COMPARE(focusName(), focus);
    QVERIFY(world.desktop.messages.isEmpty());

    if (step == 5) {
        // The item panel's explanation and the state and country buttons depend on the list type;
        // the other list buttons show for both types.
        const bool pulldown = type == QLatin1String("Pulldown List");
        QCOMPARE(wizard->lblWiz4_1->text(),
            pulldown ? QStringLiteral("A pulldown list is made up of a collection of text items a user can "
                                      "select from in the Tessaly.")
                     : QStringLiteral("A set of checkboxes allows the user to mark off multiple checkboxes as "
                                      "an answer to your question."));
        QCOMPARE(wizard->cmd_AddState->isVisible(), pulldown);
        QCOMPARE(wizard->cmd_AddCountry->isVisible(), pulldown);
        for (QPushButton* button : {wizard->cmd_Clear, wizard->cmd_sort, wizard->cmdWiz4_Add, wizard->cmdWiz4_Remove,
                 wizard->cmdWiz4_Up, wizard->cmdWiz4_Down})
            QVERIFY(button->isVisible());
    }
}

void TestWizard::nextTestsTheStep_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("entry");   // step 1: the type to pick (none when empty)
    QTest::addColumn<QString>("message"); // empty: no message
    QTest::addColumn<QString>("focus");   // empty: not looked at
    QTest::addColumn<int>("stepAfter");
    QTest::addColumn<QString>("boxAfter"); // the step's box after Next; null: not looked at

    // The messages of the step tests; step 1's "Please select an item." is written in its own row.
    const QString quotes = QStringLiteral("Double quotes are not allowed.");
    const QString titleLength = QStringLiteral("Please keep the title length to 20 characters or less.");
    const QString noColumn = QStringLiteral("Please enter a column name.");
    const QString columnLength = QStringLiteral("Please keep the column name length to 255 characters or less.");
    const QString columnExists = QStringLiteral("The column name already exists. Please enter a different name.");
    const QString lineBreak = QStringLiteral("Carriage returns are not allowed in a question.");
    const QString noQuestion = QStringLiteral("Please enter a question.");
    const QString questionLength = QStringLiteral("Please keep the question length to 255 characters or less.");
    const QString none;

    QTest::newRow("1 no type") << "Text" << 1 << QString() << "Please select an item." << QString() << 1 << QString();
    QTest::newRow("1 a type") << "Text" << 1 << "Signature" << none << "cboWiz2_1" << 2 << QString();
    QTest::newRow("2 empty title") << "Text" << 2 << "" << none << "txtWiz5_1" << 3 << QString();
    // Twenty characters is the longest title accepted; a 21-character title is refused and left in
    // the box.
    QTest::newRow("2 20 characters") << "Text" << 2 << QString(20, 'a') << none << "txtWiz5_1" << 3 << QString();
    QTest::newRow("2 21 characters") << "Text" << 2 << QString(21, 'a') << titleLength << "cboWiz2_1" << 2
                                     << QString(21, 'a');
    // Blanks are not trimmed before the title's length test: one blank, 19 letters and one blank
    // make 21 characters and are refused.
    QTest::newRow("2 blanks count") << "Text" << 2 << " " + QString(19, 'a') + " " << titleLength << "cboWiz2_1" << 2
                                    << " " + QString(19, 'a') + " ";
    // setEditText bypasses the key filter that drops typed quotes, so Next must refuse the quote
    // itself.
    QTest::newRow("2 a pasted quote") << "Text" << 2 << "say \"hi\"" << quotes << "cboWiz2_1" << 2 << QString();
    // Twenty-one quotes break two rules, yet only the length message appears, so the length test
    // runs first and Next stops at the first refusal.
    QTest::newRow("2 too long and a quote")
        << "Text" << 2 << QString(21, '"') << titleLength << "cboWiz2_1" << 2 << QString();
    // A column name of blanks alone is emptied and refused as missing.
    QTest::newRow("3 blanks only") << "Text" << 3 << "   " << noColumn << "txtWiz5_1" << 3 << "";
    // Column names are trimmed before they are tested, and the trimmed text stays in the box.
    QTest::newRow("3 trimmed") << "Text" << 3 << "  Age " << none << "txtWiz3_1" << 4 << "Age";
    QTest::newRow("3 255 characters") << "Text" << 3 << QString(255, 'c') << none << "txtWiz3_1" << 4 << QString();
    QTest::newRow("3 256 characters") << "Text" << 3 << QString(256, 'c') << columnLength << "txtWiz5_1" << 3
                                      << QString();
    // The length test applies after trimming: one blank plus 255 letters becomes 255 letters and
    // passes.
    QTest::newRow("3 256 trimmed to 255")
        << "Text" << 3 << " " + QString(255, 'c') << none << "txtWiz3_1" << 4 << QString(255, 'c');
    QTest::newRow("3 a quote") << "Text" << 3 << "a\"b" << quotes << "txtWiz5_1" << 3 << "a\"b";
    // "Taken" is the column of the question added before each row; trimming comes before the
    // uniqueness test, and the test compares exact letter case, so "taken" passes.
    QTest::newRow("3 taken") << "Text" << 3 << "Taken" << columnExists << "txtWiz5_1" << 3 << "Taken";
    QTest::newRow("3 taken after trimming") << "Text" << 3 << " Taken " << columnExists << "txtWiz5_1" << 3 << "Taken";
    QTest::newRow("3 other letter case") << "Text" << 3 << "taken" << none << "txtWiz3_1" << 4 << "taken";
    // A question of blanks alone is emptied in its box and refused.
    QTest::newRow("4 blanks only") << "Pulldown List" << 4 << "    " << noQuestion << "txtWiz3_1" << 4 << "";
    // A line feed and a carriage return are both refused with the same message.
    QTest::newRow("4 a line break") << "Pulldown List" << 4 << "two\nlines" << lineBreak << "txtWiz3_1" << 4
                                    << QString();
    QTest::newRow("4 a carriage return") << "Pulldown List" << 4 << "two\rlines" << lineBreak << "txtWiz3_1" << 4
                                         << QString();
    QTest::newRow("4 256 characters") << "Checkboxes" << 4 << QString(256, 'q') << questionLength << "txtWiz3_1" << 4
                                      << QString();
    // A question that passes is trimmed, and a list type then goes on to the item list.
    QTest::newRow("4 passes to the list") << "Checkboxes" << 4 << " Why? " << none << "lstWiz4_1" << 5 << "Why?";
}

void TestWizard::nextTestsTheStep()
{
    QFETCH(QString, type);
    QFETCH(int, step);
    QFETCH(QString, entry);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QFETCH(int, stepAfter);
    QFETCH(QString, boxAfter);

    EditorWorld world;
    // The existing question gives the "taken" rows a column to collide with, and it stays the only
    // record, since Next never stores.
    world.addQuestion(QStringLiteral("Text"), QStringLiteral("Taken"));
    auto wizard = world.wizard();
    showActive(*wizard);
    // Step-1 rows stay on the wizard as shown; the others are led to their step with valid
    // entries, and the row's entry then replaces the box's text.
    if (step > 1)
        goTo(*wizard, step, type);
    QWidget* box = nullptr;
    switch (step) {
    case 1:
        if (!entry.isEmpty())
            pickType(*wizard, entry);
        else // the focus made a type current and selected it; Ctrl+click takes the selection away
            wizard->lstWiz1_1->clearSelection();
        break;
    case 2:
        wizard->cboWiz2_1->setEditText(entry);
        box = wizard->cboWiz2_1;
        break;
    case 3:
        wizard->txtWiz5_1->setText(entry);
        box = wizard->txtWiz5_1;
        break;
    default:
        wizard->txtWiz3_1->setText(entry);
        box = wizard->txtWiz3_1;
        break;
    }
    // Focus elsewhere, so that the test sees where a refusal puts it.
    wizard->cmdNav[Help]->setFocus();

    click(*wizard, Next);
    QCOMPARE(world.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    // Every refusal is an exclamation box titled "Tessaly Designer" with OK only.
    for (const MessageRequest& request : world.desktop.messages) {
        QCOMPARE(request.icon, MessageIcon::Exclamation);
        QCOMPARE(request.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(request.buttons, MessageButtons::OK);
    }
    QCOMPARE(wizard->currentStep(), stepAfter);
    if (!focus.isEmpty())
        QTRY_COMPARE(focusName(), focus);
    if (!boxAfter.isNull()) {
        // The title is read through the combo box; no step-1 row looks at a box, so the null box
        // of step 1 is never cast.
        const QString text = step == 2 ? wizard->cboWiz2_1->currentText() : static_cast<QLineEdit*>(box)->text();
        QCOMPARE(text, boxAfter);
    }
    // Next only moves between steps and tests them; the store still holds just the question added
    // at the start.
    QCOMPARE(world.store.RecordCount(), 1);
}

void TestWizard::columnNameSuggestionIsKeptOnReturn()
{
    // Four existing questions make the suggestion Question_5, the count plus one, and it is
    // offered selected so typing replaces it.
    EditorWorld world;
    for (int n = 1; n <= 4; ++n)
        world.addQuestion(QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    auto wizard = world.wizard();
    showActive(*wizard);
    goTo(*wizard, 2, QStringLiteral("Text"));
    click(*wizard, Next);
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Question_5"));
    QCOMPARE(wizard->txtWiz5_1->selectedText(), QStringLiteral("Question_5"));

    QTest::keyClicks(wizard->txtWiz5_1, QStringLiteral("Mine"));
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Mine"));
    // Going back and forward keeps a typed column name; the suggestion is written again only when
    // the box holds nothing but blanks.
    click(*wizard, Back);
    click(*wizard, Next);
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Mine"));

    // Blanks alone count as empty: the suggestion comes again.
    wizard->txtWiz5_1->setText(QStringLiteral("  "));
    click(*wizard, Back);
    click(*wizard, Next);
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Question_5"));
}

void TestWizard::backKeepsEveryEntry()
{
    EditorWorld world;
    auto wizard = world.wizard();
    // Items are put into the list widget directly, without the Add prompt.
    goTo(*wizard, 5, QStringLiteral("Pulldown List"));
    wizard->lstWiz4_1->addItems({"a", "b"});
    // Four Backs from step 5 pass through every step down to 1, where Back is disabled.
    for (int step = 4; step >= 1; --step) {
        click(*wizard, Back);
        QCOMPARE(wizard->currentStep(), step);
    }
    QVERIFY(!wizard->cmdNav[Back]->isEnabled());
    QCOMPARE(wizard->lstWiz1_1->currentItem()->text(), QStringLiteral("Pulldown List"));
    QCOMPARE(wizard->cboWiz2_1->currentText(), QStringLiteral("My title"));
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Col"));
    QCOMPARE(wizard->txtWiz3_1->text(), QStringLiteral("What is it?"));
    QCOMPARE(listEntries(wizard->lstWiz4_1), (QStringList{"a", "b"}));
    QVERIFY(world.desktop.messages.isEmpty());
}

void TestWizard::finishStoresAListQuestionWithItsItems()
{
    EditorWorld world;
    world.addQuestion(QStringLiteral("Text"), QStringLiteral("First"));
    // MaxId 7 becomes the new question's Id; markUnchanged lets the check below see the change
    // that Finish makes.
    world.state.MaxId = 7;
    world.markUnchanged();
    auto wizard = world.wizard();
    QSignalSpy stored(wizard.get(), &frmWizard::questionStored);
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    int redrawsAtSignal = -1;
    // Records the redraw count at the moment questionStored is emitted; 1 there means the preview
    // was already redrawn when the signal went out.
    connect(wizard.get(), &frmWizard::questionStored, this, [&] { redrawsAtSignal = world.previewRedraws; });

    goTo(*wizard, 4, QStringLiteral("Checkboxes"));
    // The title keeps its blanks when stored and recorded, unlike a column name.
    wizard->cboWiz2_1->setEditText(QStringLiteral(" Colours "));
    click(*wizard, Next);
    for (const char* item : {"Red", "Green", "Blue"})
        world.desktop.answerNextInput({true, QLatin1String(item)});
    for (int n = 0; n < 3; ++n)
        wizard->cmdWiz4_Add->click();
    QCOMPARE(listEntries(wizard->lstWiz4_1), (QStringList{"Red", "Green", "Blue"}));
    finishAnswering(world, *wizard, MessageResult::No);

    QCOMPARE(world.store.RecordCount(), 2);
    // The new question goes last, with Order 2 after the existing one.
    QCOMPARE(world.questionField(clsDataSource::Order), (QStringList{"1", "2"}));
    QCOMPARE(world.questionField(clsDataSource::Type).last(), QStringLiteral("Checkboxes"));
    QCOMPARE(world.questionField(clsDataSource::Title).last(), QStringLiteral(" Colours "));
    QCOMPARE(world.questionField(clsDataSource::Question).last(), QStringLiteral("What is it?"));
    QCOMPARE(world.questionField(clsDataSource::ColumnName).last(), QStringLiteral("Col"));
    QCOMPARE(world.questionField(clsDataSource::Id).last(), QStringLiteral("7"));
    // Finish takes MaxId as the Id and advances it; the three items carry the question's Id 7 as
    // their parent.
    QCOMPARE(world.state.MaxId, 8);
    QCOMPARE(world.itemRecords(), (QList<QPair<int, QString>>{{7, "Red"}, {7, "Green"}, {7, "Blue"}}));
    QVERIFY(world.projectChanged());
    QCOMPARE(world.previewRedraws, 1);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(redrawsAtSignal, 1);
    QCOMPARE(world.state.TitleList, QStringList{" Colours "});

    QCOMPARE(world.messageTexts(), QStringList{another});
    // The "another one" question uses a question icon and Yes/No buttons; No closes the wizard as
    // Accepted.
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Question);
    QCOMPARE(world.desktop.messages.first().buttons, MessageButtons::YesNo);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(wizard->result(), int(QDialog::Accepted));
    // Storing the items leaves the child recordset unfiltered.
    QVERIFY(!world.store.ChildRecordset().isFiltered());
}

void TestWizard::finishTestsWithItsOwnWording_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");

    // Finish's empty-question message has no final full stop, unlike Next's; the other step-4
    // messages match Next's wording.
    QTest::newRow("blank question") << "Text" << 4 << "   " << 0 << "Please enter a question"
                                    << "txtWiz3_1";
    QTest::newRow("line break") << "Notes" << 4 << "a\r\nb" << 0 << "Carriage returns are not allowed in a question."
                                << "txtWiz3_1";
    QTest::newRow("long question") << "Currency" << 4 << QString(256, 'x') << 0
                                   << "Please keep the question length to 255 characters or less."
                                   << "txtWiz3_1";
    // The list's tests leave the focus where it was.
    QTest::newRow("no items") << "Pulldown List" << 5 << "Q?" << 0 << "Please enter at least one item"
                              << "cmdNav_4";
    QTest::newRow("no check boxes") << "Checkboxes" << 5 << "Q?" << 0 << "Please enter at least one item"
                                    << "cmdNav_4";
    // Pulldown lists allow 255 items and checkboxes 32; one over either limit is refused on
    // Finish.
    QTest::newRow("256 list items") << "Pulldown List" << 5 << "Q?" << 256
                                    << "Please keep the list to 255 items or less."
                                    << "cmdNav_4";
    QTest::newRow("33 check boxes") << "Checkboxes" << 5 << "Q?" << 33
                                    << "Please keep the Check Box to 32 items or less."
                                    << "cmdNav_4";
}

void TestWizard::finishTestsWithItsOwnWording()
{
    QFETCH(QString, type);
    QFETCH(int, step);
    QFETCH(QString, question);
    QFETCH(int, items);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    goTo(*wizard, step, type);
    if (step == 4)
        wizard->txtWiz3_1->setText(question);
    // Items are added for every row; the step-4 rows ask for none, so their item list stays empty.
    wizard->lstWiz4_1->addItems(numberedTexts(QStringLiteral("i"), items));
    // Focus is put on Finish first; the step-4 refusals move it to the question box, while the
    // list refusals leave it on Finish.
    wizard->cmdNav[Finish]->setFocus();
    click(*wizard, Finish);

    QCOMPARE(world.messageTexts(), QStringList{message});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(wizard->currentStep(), step);
    QTRY_COMPARE(focusName(), focus);
    // A refused Finish stores nothing, leaves MaxId at its starting 1, leaves the project
    // unchanged and keeps the wizard open.
    QCOMPARE(world.store.RecordCount(), 0);
    QCOMPARE(world.state.MaxId, 1);
    QVERIFY(!world.projectChanged());
    QVERIFY(wizard->isVisible());
}

void TestWizard::listChangedToCheckboxesIsRefused()
{
    EditorWorld world;
    auto wizard = world.wizard();
    goTo(*wizard, 5, QStringLiteral("Pulldown List"));
    // Forty items are within the pulldown limit but over the 32 allowed for checkboxes.
    wizard->lstWiz4_1->addItems(numberedTexts(QStringLiteral("item"), 40));
    for (int n = 0; n < 4; ++n)
        click(*wizard, Back);
    pickType(*wizard, QStringLiteral("Checkboxes"));
    // The entries kept from the first pass carry the wizard back to step 5 with its items; the
    // checkbox limit then refuses Finish.
    for (int n = 0; n < 4; ++n)
        click(*wizard, Next);
    QCOMPARE(wizard->currentStep(), 5);
    click(*wizard, Finish);
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Please keep the Check Box to 32 items or less.")});
    QCOMPARE(world.store.RecordCount(), 0);
}

void TestWizard::listChangedToTextIsStoredWithoutItems()
{
    EditorWorld world;
    auto wizard = world.wizard();
    goTo(*wizard, 5, QStringLiteral("Pulldown List"));
    wizard->lstWiz4_1->addItems({"left", "over"});
    for (int n = 0; n < 4; ++n)
        click(*wizard, Back);
    pickType(*wizard, QStringLiteral("Text"));
    // Three Nexts reach step 4, the last step for Text, where Next is disabled.
    for (int n = 0; n < 3; ++n)
        click(*wizard, Next);
    QCOMPARE(wizard->currentStep(), 4);
    QVERIFY(!wizard->cmdNav[Next]->isEnabled());
    finishAnswering(world, *wizard, MessageResult::No);
    // The items left over from the list type are not stored for a Text question.
    QCOMPARE(world.questionField(clsDataSource::Type), QStringList{"Text"});
    QVERIFY(world.itemRecords().isEmpty());
}

void TestWizard::yesStartsAnotherQuestion()
{
    EditorWorld world;
    // With MaxId 3 the first question gets Id 3 and the second 4, and MaxId ends at 5.
    world.state.MaxId = 3;
    auto wizard = world.wizard();
    QSignalSpy stored(wizard.get(), &frmWizard::questionStored);
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    goTo(*wizard, 5, QStringLiteral("Pulldown List"));
    wizard->lstWiz4_1->addItems({"x", "y"});
    // Sorting is switched on here and stays on after the restart.
    wizard->cmd_sort->click();
    QVERIFY(wizard->sortedAscending());
    finishAnswering(world, *wizard, MessageResult::Yes);

    // Yes restarts on step 1 without closing: the type stays chosen, every other box and the item
    // list are emptied, and the title just used is offered.
    QCOMPARE(wizard->currentStep(), 1);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Tessaly Designer Question Wizard- Step 1"));
    QCOMPARE(wizard->lstWiz1_1->selectedItems().value(0)->text(), QStringLiteral("Pulldown List"));
    QVERIFY(wizard->cboWiz2_1->currentText().isEmpty());
    QCOMPARE(listEntries(wizard->lstWiz4_1), QStringList());
    QVERIFY(wizard->txtWiz5_1->text().isEmpty());
    QVERIFY(wizard->txtWiz3_1->text().isEmpty());
    QCOMPARE(wizard->cboWiz2_1->count(), 1); // the recent title stays offered
    QVERIFY(wizard->sortedAscending());

    // The next question gets the next Id and Order; its column suggestion counts the first.
    click(*wizard, Next);
    wizard->cboWiz2_1->setEditText(QStringLiteral("Second"));
    click(*wizard, Next);
    // One question is stored by now, so the suggestion is Question_2.
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("Question_2"));
    click(*wizard, Next);
    wizard->txtWiz3_1->setText(QStringLiteral("Again?"));
    click(*wizard, Next);
    // Items carry their question's Id as parent: x and y belong to Id 3, z to Id 4.
    wizard->lstWiz4_1->addItem(QStringLiteral("z"));
    finishAnswering(world, *wizard, MessageResult::No);

    QCOMPARE(world.questionField(clsDataSource::Order), (QStringList{"1", "2"}));
    QCOMPARE(world.questionField(clsDataSource::Id), (QStringList{"3", "4"}));
    QCOMPARE(world.questionField(clsDataSource::ColumnName), (QStringList{"Col", "Question_2"}));
    QCOMPARE(world.state.MaxId, 5);
    QCOMPARE(world.itemRecords(), (QList<QPair<int, QString>>{{3, "x"}, {3, "y"}, {4, "z"}}));
    QCOMPARE(stored.size(), 2);
    QCOMPARE(world.messageTexts(), (QStringList{another, another}));
}

void TestWizard::theQuestion128ClosesTheWizard()
{
    EditorWorld world;
    // With 127 questions already stored, the wizard's question is the 128th.
    for (int n = 1; n <= 127; ++n)
        world.addQuestion(QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
    auto wizard = world.wizard();
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    goTo(*wizard, 4, QStringLiteral("Yes/No"));
    // No answer is queued: at the limit the wizard shows one OK box that joins the success line
    // and the limit text, then closes.
    click(*wizard, Finish);

    QCOMPARE(world.store.RecordCount(), 128);
    QCOMPARE(world.questionField(clsDataSource::Order).last(), QStringLiteral("128"));
    QCOMPARE(world.messageTexts(),
        QStringList{success
            + QStringLiteral("The maximum number of questions is 128.\r\n"
                             "You can't create more questions.")});
    QCOMPARE(world.desktop.messages.first().buttons, MessageButtons::OK);
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(finished.size(), 1);
}

void TestWizard::cancelAndCloseBoxDiscardOnlyTheQuestionInProgress()
{
    // Cancel and the close box are tried in turn, each in a fresh world.
    for (bool closeBox : {false, true}) {
        EditorWorld world;
        auto wizard = world.wizard();
        showActive(*wizard);
        QSignalSpy stored(wizard.get(), &frmWizard::questionStored);
        QSignalSpy finished(wizard.get(), &QDialog::finished);
        goTo(*wizard, 4, QStringLiteral("Date/Time"));
        // The first question is stored with Yes; the second, a list with items, is left in
        // progress.
        finishAnswering(world, *wizard, MessageResult::Yes);
        goTo(*wizard, 5, QStringLiteral("Pulldown List"), QStringLiteral("Other"));
        wizard->lstWiz4_1->addItems({"a", "b"});
        // Marked unchanged after the first store, so the final check shows that cancelling changed
        // nothing.
        world.markUnchanged();
        if (closeBox)
            wizard->close();
        else
            click(*wizard, Cancel);

        QCOMPARE(finished.size(), 1);
        QCOMPARE(wizard->result(), int(QDialog::Rejected));
        QCOMPARE(stored.size(), 1);
        QCOMPARE(world.questionField(clsDataSource::Type), QStringList{"Date/Time"});
        QVERIFY(world.itemRecords().isEmpty());
        // MaxId went from 1 to 2 for the stored question, and the discarded one took none.
        QCOMPARE(world.state.MaxId, 2);
        QVERIFY(!world.projectChanged());
    }
}

void TestWizard::recentTitlesKeepTheLastTen()
{
    EditorWorld world;
    for (int n = 1; n <= 11; ++n) {
        auto wizard = world.wizard();
        // Each new wizard offers the titles recorded so far, at most ten.
        QCOMPARE(wizard->cboWiz2_1->count(), std::min(n - 1, 10));
        goTo(*wizard, 4, QStringLiteral("Text"), QStringLiteral("C%1").arg(n));
        wizard->cboWiz2_1->setEditText(QStringLiteral("T%1").arg(n));
        finishAnswering(world, *wizard, MessageResult::No);
        QCOMPARE(world.state.TitleList.size(), std::min(n, 10));
        QCOMPARE(world.state.TitleList.last(), QStringLiteral("T%1").arg(n));
    }
    // After eleven titles the oldest, T1, is gone: the list holds T2 to T11 with the newest last.
    QCOMPARE(world.state.TitleList, numberedTexts(QStringLiteral("T"), 11).mid(1));
    auto next = world.wizard();
    QStringList offered;
    for (int index = 0; index < next->cboWiz2_1->count(); ++index)
        offered.append(next->cboWiz2_1->itemText(index));
    // A new wizard offers the recorded titles in the same order and leaves its own box empty.
    QCOMPARE(offered, world.state.TitleList);
    QVERIFY(next->cboWiz2_1->currentText().isEmpty());
}

void TestWizard::recentTitlesWithinOneWizard()
{
    // More than ten titles read from a project: the list keeps the newest ten, oldest first.
    EditorWorld world;
    world.state.TitleList = numberedTexts(QStringLiteral("Old"), 12);
    auto wizard = world.wizard();
    // Loaded titles are all offered as they are, twelve of them, even beyond ten.
    QCOMPARE(wizard->cboWiz2_1->count(), 12);
    for (int n = 1; n <= 2; ++n) {
        goTo(*wizard, 4, QStringLiteral("Numeric"), QStringLiteral("C%1").arg(n));
        wizard->cboWiz2_1->setEditText(QStringLiteral("New%1").arg(n));
        finishAnswering(world, *wizard, MessageResult::Yes);
    }
    // Each store appends and cuts the list to its newest ten: 12 + 2 = 14 titles with the first
    // four dropped, while the open wizard's combo keeps all 14.
    QCOMPARE(world.state.TitleList, numberedTexts(QStringLiteral("Old"), 12).mid(4) + QStringList({"New1", "New2"}));
    QCOMPARE(wizard->cboWiz2_1->count(), 14);

    // A list holding one empty title means none: the first new title is the whole list.
    EditorWorld fresh;
    auto first = fresh.wizard();
    goTo(*first, 4, QStringLiteral("Notes"));
    first->cboWiz2_1->setEditText(QString());
    finishAnswering(fresh, *first, MessageResult::Yes);
    // An empty title is recorded as an entry of its own and offered in the combo; the named title
    // after it is appended.
    QCOMPARE(fresh.state.TitleList, QStringList{QString()});
    QCOMPARE(first->cboWiz2_1->count(), 1);
    goTo(*first, 4, QStringLiteral("Notes"), QStringLiteral("C2"));
    first->cboWiz2_1->setEditText(QStringLiteral("Named"));
    finishAnswering(fresh, *first, MessageResult::No);
    QCOMPARE(fresh.state.TitleList, (QStringList{QString(), QStringLiteral("Named")}));
}

void TestWizard::knownTitleIsNotRecordedAgain()
{
    EditorWorld world;
    world.state.TitleList = QStringList{"Age", "Name"};
    auto wizard = world.wizard();
    goTo(*wizard, 4, QStringLiteral("Text"));
    // Choosing an offered title leaves both the recorded list and the combo unchanged.
    wizard->cboWiz2_1->setCurrentIndex(0);
    QCOMPARE(wizard->cboWiz2_1->currentText(), QStringLiteral("Age"));
    finishAnswering(world, *wizard, MessageResult::Yes);
    QCOMPARE(world.state.TitleList, (QStringList{"Age", "Name"}));
    QCOMPARE(wizard->cboWiz2_1->count(), 2);

    // Exact comparison: another letter case is a new title.
    goTo(*wizard, 4, QStringLiteral("Text"), QStringLiteral("C2"));
    wizard->cboWiz2_1->setEditText(QStringLiteral("age"));
    finishAnswering(world, *wizard, MessageResult::No);
    QCOMPARE(world.state.TitleList, (QStringList{"Age", "Name", "age"}));
    QCOMPARE(world.questionField(clsDataSource::Title), (QStringList{"Age", "age"}));
}

void TestWizard::keyFiltersRefuseTheirCharacters()
{
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    goTo(*wizard, 2, QStringLiteral("Text"));
    wizard->cboWiz2_1->setEditText(QString());
    // A typed quote is dropped from the title box with a message; the column box below does the
    // same.
    QTest::keyClicks(wizard->cboWiz2_1->lineEdit(), QStringLiteral("a\"b"));
    QCOMPARE(wizard->cboWiz2_1->currentText(), QStringLiteral("ab"));
    click(*wizard, Next);
    wizard->txtWiz5_1->clear();
    QTest::keyClicks(wizard->txtWiz5_1, QStringLiteral("c\"d"));
    QCOMPARE(wizard->txtWiz5_1->text(), QStringLiteral("cd"));
    click(*wizard, Next);
    // The question box has no quote filter: the typed quote stays and adds no message, so both
    // messages come from the title and column boxes.
    QTest::keyClicks(wizard->txtWiz3_1, QStringLiteral("e\"f"));
    QCOMPARE(wizard->txtWiz3_1->text(), QStringLiteral("e\"f"));
    QCOMPARE(wizard->currentStep(), 4);
    QCOMPARE(world.messageTexts(), (QStringList{"Double quotes are not allowed.", "Double quotes are not allowed."}));
    for (const MessageRequest& request : world.desktop.messages)
        QCOMPARE(request.icon, MessageIcon::Exclamation);
    QCOMPARE(world.store.RecordCount(), 0);
}

// Keys go to the widget that holds the focus, which for the title box is the combo box, not its line
// edit.
void TestWizard::titleBoxRefusesAQuoteTypedWhereTheFocusIs()
{
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    pickType(*wizard, QStringLiteral("Text"));
    // Return on the type list moves on to step 2, where the focus may rest on the combo box or on
    // its line edit.
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Return);
    QCOMPARE(wizard->currentStep(), 2);
    QWidget* focused = QApplication::focusWidget();
    QVERIFY(focused == wizard->cboWiz2_1 || focused == wizard->cboWiz2_1->lineEdit());
    QTest::keyClicks(focused, QStringLiteral("a\"b"));
    QCOMPARE(wizard->cboWiz2_1->currentText(), QStringLiteral("ab"));
    QCOMPARE(world.messageTexts(), QStringList{"Double quotes are not allowed."});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(wizard->currentStep(), 2);
}

void TestWizard::enterInTheQuestionBoxGoesOn_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Finish: Enter") << "Numeric" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Finish: keypad Enter") << "Text" << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
    // Ctrl held with Enter acts as plain Enter here instead of making a line break.
    QTest::newRow("Finish: Ctrl+Enter") << "Notes" << int(Qt::Key_Enter) << int(Qt::ControlModifier);
    QTest::newRow("Next: Enter") << "Pulldown List" << int(Qt::Key_Return) << int(Qt::NoModifier);
    QTest::newRow("Next: Ctrl+Enter") << "Checkboxes" << int(Qt::Key_Return) << int(Qt::ControlModifier);
}

// The question is one line: Enter in its box does what Enter does on step 4 (Next for a list type,
// Finish otherwise), and is neither a line break nor a refusal.
void TestWizard::enterInTheQuestionBoxGoesOn()
{
    QFETCH(QString, type);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    goTo(*wizard, 4, type);
    QCOMPARE(QApplication::focusWidget(), wizard->txtWiz3_1);
    wizard->txtWiz3_1->clear();

    // An empty question is refused as Next and Finish refuse it.
    QTest::keyClick(wizard->txtWiz3_1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(wizard->currentStep(), 4);
    // startsWith covers both Finish's wording without a full stop and Next's with one, since list
    // types refuse through Next and the others through Finish.
    QCOMPARE(world.messageTexts().size(), 1);
    QVERIFY(world.messageTexts().first().startsWith(QLatin1String("Please enter a question")));

    world.desktop.clearRecords();
    QTest::keyClicks(wizard->txtWiz3_1, QStringLiteral("Which one?"));
    // The answer is queued for the "another one" question that a non-list type's Finish asks; a
    // list type only moves to step 5 and leaves it unused.
    world.desktop.answerNextMessage(MessageResult::No);
    QTest::keyClick(wizard->txtWiz3_1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (typeHasItems(type)) {
        QCOMPARE(wizard->currentStep(), 5);
        QVERIFY(world.desktop.messages.isEmpty());
        QCOMPARE(wizard->txtWiz3_1->text(), QStringLiteral("Which one?"));
        return;
    }
    QCOMPARE(world.questionField(clsDataSource::Question), QStringList{"Which one?"});
    QCOMPARE(world.messageTexts().size(), 1); // only the question after Finish
    QVERIFY(world.messageTexts().first().startsWith(QLatin1String("You have successfully created a question.")));
}

// The type list gives its first type the focus frame when it gets the focus; that type is also the
// selected one, so that Enter takes the type the user sees marked.
void TestWizard::enterOnTheFirstStepTakesTheTypeWithTheFocus()
{
    EditorWorld world;
    auto wizard = world.wizard();
    QVERIFY(wizard->lstWiz1_1->selectedItems().isEmpty());
    showActive(*wizard);
    QCOMPARE(QApplication::focusWidget(), wizard->lstWiz1_1);
    QCOMPARE(wizard->lstWiz1_1->currentRow(), 0);
    QCOMPARE(wizard->lstWiz1_1->selectedItems().size(), 1);
    QCOMPARE(wizard->lstWiz1_1->selectedItems().first(), wizard->lstWiz1_1->currentItem());
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Return);
    QVERIFY2(world.desktop.messages.isEmpty(), qPrintable(world.messageTexts().join('|')));
    QCOMPARE(wizard->currentStep(), 2);

    // Back, and the arrow keys move frame and selection together.
    click(*wizard, Back);
    wizard->lstWiz1_1->setFocus();
    // Two Downs from the first type reach the third, Pulldown List.
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Down);
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Down);
    QCOMPARE(wizard->lstWiz1_1->currentItem()->text(), QStringLiteral("Pulldown List"));
    QCOMPARE(wizard->lstWiz1_1->selectedItems().size(), 1);
    QCOMPARE(wizard->lstWiz1_1->selectedItems().first()->text(), QStringLiteral("Pulldown List"));
}

void TestWizard::enterMovesOnOrFinishes()
{
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    pickType(*wizard, QStringLiteral("Numeric"));
    // Return on each step's box acts as that step's default button.
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Return);
    QCOMPARE(wizard->currentStep(), 2);
    QTest::keyClicks(wizard->cboWiz2_1->lineEdit(), QStringLiteral("Age"));
    QTest::keyClick(wizard->cboWiz2_1->lineEdit(), Qt::Key_Return);
    QCOMPARE(wizard->currentStep(), 3);
    // Recent titles are recorded only when a question is stored, not when Enter leaves the title
    // step.
    QCOMPARE(wizard->cboWiz2_1->count(), 0); // Enter adds nothing to the recent titles
    // Return on the column box accepts the suggestion Question_1 as it is.
    QTest::keyClick(wizard->txtWiz5_1, Qt::Key_Return);
    QCOMPARE(wizard->currentStep(), 4);
    QTest::keyClicks(wizard->txtWiz3_1, QStringLiteral("How old?"));
    world.desktop.answerNextMessage(MessageResult::No);
    // Return on the Finish button itself stores the question; with No answered the wizard closes.
    QTest::keyClick(wizard->cmdNav[Finish], Qt::Key_Return);
    QCOMPARE(world.questionField(clsDataSource::ColumnName), QStringList{"Question_1"});
    QCOMPARE(world.questionField(clsDataSource::Title), QStringList{"Age"});
    QTRY_VERIFY(!wizard->isVisible());

    // Double-clicking a type goes on as Next does.
    auto again = world.wizard();
    showActive(*again);
    // Item 5 is Notes in the type list's order; a first click selects it, then the double-click
    // goes on as Next does.
    const QRect cell = again->lstWiz1_1->visualItemRect(again->lstWiz1_1->item(5));
    QTest::mouseClick(again->lstWiz1_1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(again->lstWiz1_1->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(again->currentStep(), 2);
}

void TestWizard::linkLabelsOpenTheirHelpTopics()
{
    EditorWorld world;
    auto wizard = world.wizard();
    const QList<QPair<QLabel*, int>> links{
        {wizard->lblLkWzType, 6}, {wizard->lblLkWzTitle, 7}, {wizard->lblLkWzColumn, 8}, {wizard->lblLkWzText, 9}};
    for (const auto& [label, context] : links) {
        // Each link label shows a cursor made from a bitmap.
        QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
        QTest::mouseClick(label, Qt::LeftButton);
        // Each link asks for help with the pair (15, context); the contexts 6 to 9 run type,
        // title, column and question text, in step order.
        QCOMPARE(world.helpCalls.last(), (QPair<int, int>{15, context}));
    }
    QCOMPARE(world.helpCalls.size(), 4);
    QCOMPARE(wizard->lblLkWzType->text(), QStringLiteral("type of question"));
    QCOMPARE(wizard->lblLkWzTitle->text(), QStringLiteral("title."));
    QCOMPARE(wizard->lblLkWzColumn->text(), QStringLiteral("unique data column name."));
    QCOMPARE(wizard->lblLkWzText->text(), QStringLiteral("question text:"));
}

void TestWizard::helpOpensTheTopicOfTheStepShown_data()
{
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("context");
    QTest::newRow("1: type") << 1 << 6;
    QTest::newRow("2: title") << 2 << 7;
    QTest::newRow("3: column name") << 3 << 8;
    QTest::newRow("4: question text") << 4 << 9;
    // Step 5 has a context of its own, 15; the others match their step's link label.
    QTest::newRow("5: list items") << 5 << 15;
}

void TestWizard::helpOpensTheTopicOfTheStepShown()
{
    QFETCH(int, step);
    QFETCH(int, context);
    EditorWorld world;
    auto wizard = world.wizard();
    // Pulldown List is used so that step 5 exists.
    goTo(*wizard, step, QStringLiteral("Pulldown List"));
    QCOMPARE(wizard->currentStep(), step);
    click(*wizard, Help);
    QCOMPARE(world.helpCalls, (QList<QPair<int, int>>{{15, context}}));
    QCOMPARE(wizard->currentStep(), step);
    QVERIFY(world.desktop.messages.isEmpty());
}

void TestWizard::linksAreReachedWithTabAndFollowedWithKeys()
{
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    pickType(*wizard, QStringLiteral("Text"));
    wizard->lstWiz1_1->setFocus();
    // The label's look without focus, kept to compare with its look once Tab gives it the focus.
    const QImage unfocused = wizard->lblLkWzType->grab().toImage();
    QTest::keyClick(wizard->lstWiz1_1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wizard->lblLkWzType);
    // The link shows that it has the focus.
    QVERIFY(wizard->lblLkWzType->grab().toImage() != unfocused);
    QTest::keyClick(wizard->lblLkWzType, Qt::Key_Return);
    QCOMPARE(world.helpCalls, (QList<QPair<int, int>>{{15, 6}}));
    // Enter followed the link and nothing else: the default Next did not run.
    QCOMPARE(wizard->currentStep(), 1);

    click(*wizard, Next);
    QWidget* title = QApplication::focusWidget();
    QTest::keyClick(title, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), wizard->lblLkWzTitle);
    // Space follows a focused link just as Enter does.
    QTest::keyClick(wizard->lblLkWzTitle, Qt::Key_Space);
    QCOMPARE(world.helpCalls.last(), (QPair<int, int>{15, 7}));
    // Shift+Tab goes back from the link to the title box; neither Tab adds a help call.
    QTest::keyClick(wizard->lblLkWzTitle, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), title);
    QCOMPARE(world.helpCalls.size(), 2);
    QVERIFY(world.desktop.messages.isEmpty());
}

void TestWizard::altLetterOfADisabledButtonTypesNothing_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("step");
    QTest::newRow("title box") << "Text" << 2;
    QTest::newRow("column name box") << "Text" << 3;
    QTest::newRow("question box of a list") << "Pulldown List" << 4;
}

// Alt+F is Finish's mnemonic; while Finish is disabled it must not reach the box as an "f".
void TestWizard::altLetterOfADisabledButtonTypesNothing()
{
    QFETCH(QString, type);
    QFETCH(int, step);
    EditorWorld world;
    auto wizard = world.wizard();
    showActive(*wizard);
    goTo(*wizard, step, type);
    // On all three rows Finish is disabled, so its mnemonic has no enabled target.
    QVERIFY(!wizard->cmdNav[Finish]->isEnabled());
    QWidget* box = QApplication::focusWidget();
    QVERIFY(box);
    auto text = [&] {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return qobject_cast<QComboBox*>(box)->currentText();
    };
    const QString before = text();
    QTest::keyClick(box, 'f', Qt::AltModifier);
    QCOMPARE(text(), before);
    QCOMPARE(wizard->currentStep(), step);
    QVERIFY(world.desktop.messages.isEmpty());
    // The letter itself still types, and an enabled button's mnemonic still works.
    QTest::keyClick(box, 'f');
    QCOMPARE(text(), before + QLatin1Char('f'));
    QTest::keyClick(box, 'b', Qt::AltModifier);
    // Alt+B is the mnemonic of the enabled Back button ("< &Back"), so the wizard goes back one
    // step.
    QTRY_COMPARE(wizard->currentStep(), step - 1); // a mnemonic clicks with a short animation
    QCOMPARE(world.store.RecordCount(), 0);
}

void TestWizard::itemButtonsUseTheWizardsRules()
{
    EditorWorld world;
    auto wizard = world.wizard();
    goTo(*wizard, 5, QStringLiteral("Checkboxes"));
    world.desktop.answerNextInput({true, QStringLiteral("  One  ")});
    wizard->cmdWiz4_Add->click();
    // The Add button's prompt text; the entered text is trimmed before it joins the list.
    QCOMPARE(world.desktop.inputs.first().prompt, QStringLiteral("Please add an item to the List."));
    QCOMPARE(listEntries(wizard->lstWiz4_1), QStringList{"One"});
    wizard->lstWiz4_1->clear();
    wizard->lstWiz4_1->addItems(numberedTexts(QStringLiteral("i"), 32));
    // At 32 checkbox items Add refuses before prompting, so no new input request is made.
    wizard->cmdWiz4_Add->click();
    QCOMPARE(world.messageTexts(), QStringList{"Please keep the Check Box to 32 items or less."});
    QCOMPARE(world.desktop.inputs.size(), 1);
}

QTEST_MAIN(TestWizard)
#include "test_wizard.moc"
