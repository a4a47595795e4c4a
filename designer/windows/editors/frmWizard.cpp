/*
 * Drives a five-step question wizard. m_currentStep picks the page in stack, sets the window title
 * and decides which of Back, Next and Finish are enabled. Next moves on only when stepPasses
 * accepts the step on display, while Back moves without tests. Finish works from step 4 for a type
 * without items and from step 5 for one with items. It stores the question and its items in
 * m_store, records the title, and then closes or starts over. The pages are not in name order:
 * step 3 shows PictWizard5 (column name), step 4 PictWizard3 (question) and step 5 PictWizard4
 * (items).
 */
#include "editors/frmWizard.h"

#include "AnswerType.h"
#include "ColumnNames.h"
#include "widgets/CommandGuard.h"
#include "DesignerState.h"
#include "widgets/DialogLook.h"
#include "FieldRules.h"
#include "editors/ItemListTools.h"
#include "Limits.h"
#include "ProgramTitle.h"
#include "widgets/Prompts.h"
#include "QuestionItems.h"
#include "QuestionRules.h"
#include "Resources.h"
#include "basShared.h"
#include "clsDataSource.h"
#include "help/myHelp.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>

// The wizard's steps: what each one shows, the tests on leaving it, and Finish.

namespace tessaly {

namespace {

const QString quotesRefused = QStringLiteral("Double quotes are not allowed.");
constexpr int maxRecentTitles = 10;

enum Nav { Help = 0, Cancel = 1, Back = 2, Next = 3, Finish = 4 };

// Puts the box's text back without its blanks; an unchanged box keeps its cursor.
QString trimBox(QLineEdit* box)
{
    const QString trimmed = trimBlanks(box->text());
    if (trimmed != box->text())
        box->setText(trimmed);
    return trimmed;
}

} // namespace

bool frmWizard::sortedAscending() const
{
    return m_itemTools->sortedAscending();
}

void frmWizard::Form_Load()
{
    setLinkCursors();
    m_currentStep = 1;

    setWindowIcon(resourceIcon(101));
    centreOnScreen(*this);

    // An empty first title means the store has no titles yet, so the combo gets none.
    if (!m_store.titleList().value(0).isEmpty())
        cboWiz2_1->addItems(m_store.titleList());
    // The combo starts blank rather than showing the first recent title.
    cboWiz2_1->setCurrentIndex(-1);
    cboWiz2_1->clearEditText();

    // A double-clicked type acts like Next, with the same step test.
    connect(lstWiz1_1, &QListWidget::itemDoubleClicked, this, [this] { runCommand([this] { goNext(); }); });
    stack->setCurrentWidget(PictWizard1);
    showWizardStep();
}

void frmWizard::runCommand(const std::function<void()>& command)
{
    runGuarded(m_platform.messages, command);
}

QString frmWizard::selectedType() const
{
    const QList<QListWidgetItem*> selected = lstWiz1_1->selectedItems();
    // Only the first selected type counts; no selection gives an empty type, which step 1 refuses.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmWizard::showWizardStep()
{
    QPushButton* const back = cmdNav[Back];
    QPushButton* const next = cmdNav[Next];
    QPushButton* const finishButton = cmdNav[Finish];
    switch (m_currentStep) {
    case 1:
        stack->setCurrentWidget(PictWizard1);
        back->setEnabled(false);
        next->setEnabled(true);
        finishButton->setEnabled(false);
        break;
    case 2:
        stack->setCurrentWidget(PictWizard2);
        back->setEnabled(true);
        next->setEnabled(true);
        finishButton->setEnabled(false);
        cboWiz2_1->setFocus();
        break;
    case 3:
        stack->setCurrentWidget(PictWizard5);
        back->setEnabled(true);
        next->setEnabled(true);
        finishButton->setEnabled(false);
        // An empty box gets the next free number, e.g. three questions give "Question_4", selected
        // so typing replaces it; a name already typed survives Back and Next.
        if (trimBlanks(txtWiz5_1->text()).isEmpty()) {
            txtWiz5_1->setText(QStringLiteral("Question_") + QString::number(m_store.RecordCount() + 1));
            txtWiz5_1->setSelection(0, 99);
        }
        txtWiz5_1->setFocus();
        break;
    case 4:
        stack->setCurrentWidget(PictWizard3);
        // Back is left as set by step 3 or 5. Next is offered only for a type with items, and
        // Finish only when Next is not.
        next->setEnabled(typeHasItems(selectedType()));
        finishButton->setEnabled(!next->isEnabled());
        txtWiz3_1->setFocus();
        break;
    case 5: {
        stack->setCurrentWidget(PictWizard4);
        back->setEnabled(true);
        next->setEnabled(false);
        finishButton->setEnabled(true);
        const AnswerTypeInfo* row = answerTypeInfo(selectedType());
        // Only a one-choice type gets the pulldown text; any other type, including one with no
        // row, gets the checkbox text.
        if (row && row->items == ItemChoice::One) {
            lblWiz4_1->setText(QStringLiteral("A pulldown list is made up of a collection of text items a user can "
                                              "select from in the Tessaly."));
        } else {
            lblWiz4_1->setText(QStringLiteral("A set of checkboxes allows the ")
                + QStringLiteral("user to mark off multiple checkboxes as an answer ")
                + QStringLiteral("to your question."));
        }
        const bool placeLists = row && row->offersPlaceLists;
        cmd_AddCountry->setVisible(placeLists);
        cmd_AddState->setVisible(placeLists);
        cmd_Clear->setVisible(true);
        lstWiz4_1->setFocus();
        break;
    }
    // Any other step number changes nothing, not even the title or default button.
    default: return;
    }
    setWindowTitle(QStringLiteral("Tessaly Designer Question Wizard- Step %1").arg(m_currentStep));
    updateDefaultButton();
}

// Enter goes on to the next step where there is one, otherwise it finishes.
void frmWizard::updateDefaultButton()
{
    const bool nextOffered = cmdNav[Next]->isEnabled();
    cmdNav[Next]->setDefault(nextOffered);
    cmdNav[Finish]->setDefault(!nextOffered && cmdNav[Finish]->isEnabled());
}

void frmWizard::cmdNav_Click(int index)
{
    switch (index) {
    case Cancel: reject(); break;
    case Back: goBack(); break;
    case Next: goNext(); break;
    case Finish: finish(); break;
    case Help: showHelp(helpContextOfStep(m_currentStep)); break;
    default: break;
    }
}

int frmWizard::helpContextOfStep(int step)
{
    // Type, title, column name, question text, list items.
    constexpr int contexts[5] = {6, 7, 8, 9, 15};
    // Steps outside 1 to 5 get context 0.
    return step >= 1 && step <= 5 ? contexts[step - 1] : 0;
}

void frmWizard::showHelp(int context)
{
    // With no help callback, Help does nothing.
    if (m_openHelp)
        m_openHelp(*this, myHelp::HH_HELP_CONTEXT, context);
}

void frmWizard::goBack()
{
    if (m_currentStep <= 1)
        return;
    --m_currentStep;
    showWizardStep();
}

void frmWizard::goNext()
{
    // Step 5 is the last, and a failed test keeps the current step.
    if (m_currentStep >= 5 || !stepPasses())
        return;
    ++m_currentStep;
    showWizardStep();
}

void frmWizard::refuse(const QString& text, QWidget* focus)
{
    m_platform.messages.inform(MessageIcon::Exclamation, programTitle, text);
    if (focus)
        focus->setFocus();
}

// The tests of the step on display, in order; the first that fails is shown.
bool frmWizard::stepPasses()
{
    switch (m_currentStep) {
    case 1:
        if (selectedType().isEmpty()) {
            refuse(QStringLiteral("Please select an item."), nullptr);
            return false;
        }
        return true;
    case 2: {
        const QList<QuestionFault> faults = titleFaults(cboWiz2_1->currentText());
        if (faults.isEmpty())
            return true;
        // Only the first fault is shown: TooLong gives the length message and any other fault the
        // quotes message.
        refuse(faults.first() == QuestionFault::TooLong
                ? QStringLiteral("Please keep the title length to 20 characters or less.")
                : quotesRefused,
            cboWiz2_1);
        return false;
    }
    case 3: {
        // The box shows the name as it will be stored, and that is what must be unique.
        const QString name = storedColumnName(txtWiz5_1->text());
        // The box is rewritten before the test, so the user sees exactly the name that gets tested
        // and stored.
        if (name != txtWiz5_1->text())
            txtWiz5_1->setText(name);
        const QList<QuestionFault> faults = columnNameFaults(name);
        QString fault;
        if (faults.isEmpty()) {
            // Uniqueness is checked only for a name with no other fault, and only when the store
            // holds records.
            if (m_store.RecordCount() >= 1 && columnNameTaken(m_store, name))
                fault = QStringLiteral("The column name already exists. Please enter a different name.");
        } else if (faults.first() == QuestionFault::Empty) {
            fault = QStringLiteral("Please enter a column name.");
        } else if (faults.first() == QuestionFault::TooLong) {
            fault = QStringLiteral("Please keep the column name length to 255 characters or less.");
        } else {
            fault = quotesRefused;
        }
        if (fault.isEmpty())
            return true;
        refuse(fault, txtWiz5_1);
        return false;
    }
    case 4: return questionPasses(QStringLiteral("Please enter a question."));
    default: return true;
    }
}

bool frmWizard::questionPasses(const QString& emptyMessage)
{
    const QString text = trimBox(txtWiz3_1);
    // An empty text has no line break, so the first fault is the one a line break would give.
    const QList<QuestionFault> faults = questionTextFaults(text);
    if (faults.isEmpty())
        return true;
    QString fault;
    // A line break is reported before emptiness or length, whichever comes first in the list.
    if (faults.first() == QuestionFault::LineBreak)
        fault = QStringLiteral("Carriage returns are not allowed in a question.");
    else if (faults.first() == QuestionFault::Empty)
        fault = emptyMessage;
    else
        fault = QStringLiteral("Please keep the question length to 255 characters or less.");
    refuse(fault, txtWiz3_1);
    return false;
}

bool frmWizard::itemsPass()
{
    const QString type = selectedType();
    const QList<QuestionFault> faults = itemCountFaults(type, lstWiz4_1->count());
    if (faults.isEmpty())
        return true;
    QString fault;
    // Any fault other than Empty is reported with the type's item-limit text.
    if (faults.first() == QuestionFault::Empty)
        fault = QStringLiteral("Please enter at least one item");
    else
        fault = QString::fromLatin1(answerTypeInfo(type)->itemLimitText);
    refuse(fault, nullptr);
    return false;
}

void frmWizard::finish()
{
    // Finish does nothing from steps 1 to 3; step 4 retests the question text and step 5 only the
    // item count.
    if (m_currentStep == 4) {
        if (!questionPasses(QStringLiteral("Please enter a question")))
            return;
    } else if (m_currentStep == 5) {
        if (!itemsPass())
            return;
    } else {
        return;
    }
    storeQuestion();

    const QString done = QStringLiteral("You have successfully created a question.\r\n");
    // Once the store reaches maxQuestions, the wizard closes without offering another question.
    if (m_store.RecordCount() >= maxQuestions) {
        m_platform.messages.inform(MessageIcon::Exclamation, programTitle,
            done + QStringLiteral("The maximum number of questions is 128.\r\n")
                + QStringLiteral("You can't create more questions."));
        accept();
        return;
    }
    // Any answer but Yes closes the wizard with the question kept.
    if (askYesNo(m_platform.messages, done + QStringLiteral("Would you like to create another one?")) != Answer::Yes) {
        accept();
        return;
    }
    startAnotherQuestion();
}

void frmWizard::storeQuestion()
{
    const QString type = selectedType();
    const QString title = cboWiz2_1->currentText();
    // The id is read before AddNew and then incremented through the reference, so the next
    // question gets id + 1.
    const qint32 id = m_store.maxId();

    m_store.AddNew();
    RecordTable& questions = m_store.Recordset();
    questions.setValue(clsDataSource::Order, m_store.RecordCount());
    questions.setValue(clsDataSource::Type, type);
    questions.setValue(clsDataSource::Title, title);
    questions.setValue(clsDataSource::Question, txtWiz3_1->text());
    // Stored in the same converted form that step 3 tested for uniqueness.
    questions.setValue(clsDataSource::ColumnName, storedColumnName(txtWiz5_1->text()));
    questions.setValue(clsDataSource::Id, id);
    ++m_store.maxId();

    // Entries left from an earlier visit to step 5 do not belong to a question without a list.
    if (typeHasItems(type)) {
        appendQuestionItems(m_store, id, listItems(*lstWiz4_1));
    }

    recordTitle(title);
    if (m_refreshPreview)
        m_refreshPreview();
    emit questionStored();
}

// Keeps the ten most recent distinct titles in `TitleList`, oldest first.
void frmWizard::recordTitle(const QString& title)
{
    // A title already known is not added again, unless the combo is empty.
    if (cboWiz2_1->count() >= 1 && m_store.titleList().contains(title))
        return;
    cboWiz2_1->addItem(title);
    const int count = cboWiz2_1->count();
    QStringList& titles = m_store.titleList();
    // Up to ten entries the list mirrors the combo: the first title replaces the start-up empty
    // entry through resize(1). From the eleventh on, the combo keeps every title but the list
    // drops its oldest.
    if (count <= maxRecentTitles) {
        titles.resize(count);
        titles[count - 1] = title;
    } else {
        titles.append(title);
        while (titles.size() > maxRecentTitles)
            titles.removeFirst();
    }
}

// The type and the recent titles stay; everything else starts empty.
void frmWizard::startAnotherQuestion()
{
    txtWiz3_1->clear();
    txtWiz5_1->clear();
    cboWiz2_1->setCurrentIndex(-1);
    cboWiz2_1->clearEditText();
    lstWiz4_1->clear();
    // Back to step 1 with the type still selected, so Next can go straight on.
    m_currentStep = 1;
    showWizardStep();
}

} // namespace tessaly
