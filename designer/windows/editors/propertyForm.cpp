#include "propertyForm.h"

#include "CommandGuard.h"
#include "DesignerState.h"
#include "FieldRules.h"
#include "ItemListTools.h"
#include "Limits.h"
#include "QuestionItems.h"
#include "Resources.h"
#include "basShared.h"
#include "clsDataSource.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace tessaly {

namespace {

const QString designerTitle = QStringLiteral("Tessaly Designer");

} // namespace

propertyForm::propertyForm(clsDataSource& store, DesignerState& state, Platform platform, QWidget* parent)
    : QDialog(parent), m_store(store), m_state(state), m_platform(platform)
{
    setObjectName(QStringLiteral("propertyForm"));
    setWindowTitle(QStringLiteral("Question Properties"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    buildControls();
    Form_Load();
    connect(cboType, &QComboBox::currentIndexChanged, this, [this] { runCommand([this] { showTypeControls(); }); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { runCommand([this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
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

    QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen)
        move(screen->availableGeometry().center() - rect().center());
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
    for (QWidget* control : std::initializer_list<QWidget*>{lblSelections, lstSelection, cmdNew, cmdDelete, cmdUp,
                                                            cmdDown, cmd_Clear, cmd_sort})
        control->setVisible(list);
    const bool pulldown = type == QLatin1String("Pulldown List");
    cmd_AddCountry->setVisible(pulldown);
    cmd_AddState->setVisible(pulldown);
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
// and ends no line. The title and the question are trimmed in their boxes first.
QString propertyForm::faultsOfEntries()
{
    QString faults;
    auto fault = [&faults](const char* message) {
        faults += QLatin1String(message) + QLatin1Char('\n');
    };

    const QString title = trimBlanks(txtTitle->text());
    if (title != txtTitle->text())
        txtTitle->setText(title);
    if (title.size() > maxTitleLength)
        fault("Please keep the title length to 20 characters or less.");

    const QString question = trimBlanks(txtQuestion->toPlainText());
    if (question != txtQuestion->toPlainText())
        txtQuestion->setPlainText(question);
    if (question.isEmpty())
        fault("Please enter a question.");
    if (question.contains(QLatin1Char('\r')) || question.contains(QLatin1Char('\n')))
        fault("Carriage returns are not allowed in a question.");
    if (question.size() > maxQuestionLength)
        fault("Please keep the question length to 255 characters or less.");

    const QString column = txtColumnName->text();
    if (column.isEmpty())
        fault("Please enter a column name.");
    if (column.size() > maxColumnNameLength)
        fault("Please keep the column name length to 255 characters or less.");
    if (title.contains(QLatin1Char('"')) || column.contains(QLatin1Char('"')))
        fault("Double quotes are not allowed in Title and Column Name.");
    if (m_store.RecordCount() >= 1 && m_store.ColumnNameExist2(column))
        fault("The column name already exists. Please enter a different name.");

    const QString type = selectedType();
    if (typeHasItems(type)) {
        const int count = lstSelection->count();
        if (count == 0)
            faults += QStringLiteral("Please enter at least one item.");
        else if (type == QLatin1String("Pulldown List") && count > 255)
            faults += QStringLiteral("Please keep the list to 255 items or less.");
        else if (type == QLatin1String("Checkboxes") && count > 32)
            faults += QStringLiteral("Please keep the Check Box to 32 items or less.");
    }
    return faults;
}

void propertyForm::cmdOK_Click()
{
    const QString faults = faultsOfEntries();
    if (!faults.isEmpty()) {
        m_platform.messages.inform(MessageIcon::Exclamation, designerTitle, faults);
        return;
    }
    writeQuestion();
    m_state.projectDirty = true;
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
    question.setValue(clsDataSource::ColumnName, txtColumnName->text());

    deleteQuestionItems(m_store, m_questionId);
    if (typeHasItems(type)) {
        QStringList items;
        for (int row = 0; row < lstSelection->count(); ++row)
            items.append(lstSelection->item(row)->text());
        appendQuestionItems(m_store, m_questionId, items);
    }
}

} // namespace tessaly
