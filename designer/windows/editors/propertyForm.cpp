#include "editors/propertyForm.h"

#include "AnswerType.h"
#include "ColumnNames.h"
#include "widgets/CommandGuard.h"
#include "DesignerState.h"
#include "widgets/DialogLook.h"
#include "FieldRules.h"
#include "editors/ItemListTools.h"
#include "Limits.h"
#include "ProgramTitle.h"
#include "QuestionItems.h"
#include "QuestionRules.h"
#include "Resources.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QComboBox>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace tessaly {

propertyForm::propertyForm(
    clsDataSource& store, DesignerState& state, Platform platform, myHelp::HelpOpener openHelp, QWidget* parent)
    : QDialog(parent), m_store(store), m_state(state), m_platform(platform), m_openHelp(std::move(openHelp))
{
    setObjectName(QStringLiteral("propertyForm"));
    setWindowTitle(QStringLiteral("Question Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    Form_Load();
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { runCommand([this] { showTypeControls(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { runCommand([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (m_openHelp)
            runCommand([this] { m_openHelp(*this, myHelp::HH_HELP_CONTEXT, helpContext); });
    });
}

propertyForm::~propertyForm() = default;

bool propertyForm::sortedAscending() const
{
    return m_itemTools->sortedAscending();
}

void propertyForm::runCommand(const std::function<void()>& command)
{
    runGuarded(m_platform.messages, command);
}

void propertyForm::Form_Load()
{
    setWindowIcon(resourceIcon(101));
    const RecordTable& question = m_store.Recordset();
    m_questionId = question.value(clsDataSource::Id).toInt();
    txtOrder->setText(QString::number(question.value(clsDataSource::Order).toInt()));
    txtTitle->setText(question.value(clsDataSource::Title).toString());
    txtQuestion->setPlainText(question.value(clsDataSource::Question).toString());
    // A type outside the ten (a project file may hold any text) is offered as an eleventh entry,
    // so that OK keeps it unless the user picks one of the ten.
    const QString type = question.value(clsDataSource::Type).toString();
    int index = cboType->findText(type);
    if (index < 0) {
        cboType->addItem(type);
        index = cboType->count() - 1;
    }
    cboType->setCurrentIndex(index);
    txtColumnName->setText(question.value(clsDataSource::ColumnName).toString());
    showTypeControls();
    txtTitle->setFocus();

    centreOnScreen(*this);
}

QString propertyForm::selectedType() const
{
    return cboType->currentText();
}

// The item list and its buttons are there only for the two list types; picking a type brings
// back the items the store holds for the question.
void propertyForm::showTypeControls()
{
    const QString type = selectedType();
    const bool list = typeHasItems(type);
    for (QWidget* control : std::initializer_list<QWidget*>{
             lblSelections, lstSelection, cmdNew, cmdDelete, cmdUp, cmdDown, cmd_Clear, cmd_sort})
        control->setVisible(list);
    const AnswerTypeInfo* row = answerTypeInfo(type);
    const bool placeLists = row && row->offersPlaceLists;
    cmd_AddCountry->setVisible(placeLists);
    cmd_AddState->setVisible(placeLists);
    if (list) {
        lstSelection->clear();
        lstSelection->addItems(questionItems(m_store, m_questionId));
    }
    fitHeight();
}

// Without a list the dialog ends below the column name; with one it grows downwards to show it.
void propertyForm::fitHeight()
{
    layout()->activate();
    setFixedHeight(layout()->totalSizeHint().height());
}

// Every fault of the entries, in order, each on a line of its own; the list's fault comes last
// and ends no line. The title and the question are trimmed in their boxes first; the column name is
// checked as it will be stored, so that a blank at its end cannot make a second name of one.
QString propertyForm::faultsOfEntries()
{
    const QString title = trimBlanks(txtTitle->text());
    if (title != txtTitle->text())
        txtTitle->setText(title);
    const QString question = trimBlanks(txtQuestion->toPlainText());
    if (question != txtQuestion->toPlainText())
        txtQuestion->setPlainText(question);
    const QString column = storedColumnName(txtColumnName->text());
    const bool taken = columnNameTaken(m_store, column, m_store.Recordset().cursorRow());

    const EditorFaults found = editorFaults({.type = selectedType(),
                                                .title = title,
                                                .question = question,
                                                .columnName = column,
                                                .items = listItems(*lstSelection)},
        taken);
    QString faults;
    for (const QString& fault : found.fields)
        faults += fault + QLatin1Char('\n');
    return faults + found.itemCount;
}

void propertyForm::cmdOK_Click()
{
    const QString faults = faultsOfEntries();
    if (!faults.isEmpty()) {
        m_platform.messages.inform(MessageIcon::Exclamation, programTitle, faults);
        return;
    }
    writeQuestion();
    accept();
}

// The question's fields, then its items as a whole: the old records go, the list comes anew.
void propertyForm::writeQuestion()
{
    const QString type = selectedType();
    RecordTable& question = m_store.Recordset();
    question.setValue(clsDataSource::Title, txtTitle->text());
    question.setValue(clsDataSource::Question, txtQuestion->toPlainText());
    question.setValue(clsDataSource::Type, type);
    question.setValue(clsDataSource::ColumnName, storedColumnName(txtColumnName->text()));

    deleteQuestionItems(m_store, m_questionId);
    if (typeHasItems(type)) {
        appendQuestionItems(m_store, m_questionId, listItems(*lstSelection));
    }
}

} // namespace tessaly
