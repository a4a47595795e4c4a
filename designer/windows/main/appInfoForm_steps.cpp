#include "appInfoForm.h"

#include "ExactTextEdit.h"
#include "FieldRules.h"
#include "KeyFilters.h"
#include "clsDataSource.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

// Moving between the four steps, the checks that guard it, the step marks and the help links.

namespace tessaly {

void appInfoForm::connectHandlers()
{
    auto on = [this](QPushButton* button, void (appInfoForm::*handler)()) {
        connect(button, &QPushButton::clicked, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    on(cmd1_Next, &appInfoForm::cmd1_Next_Click);
    on(cmd2_Next, &appInfoForm::cmd2_Next_Click);
    on(cmd3_Next, &appInfoForm::cmd3_Next_Click);
    on(cmd2_Back, &appInfoForm::cmd2_Back_Click);
    on(cmd3_Back, &appInfoForm::cmd3_Back_Click);
    on(cmd4_back, &appInfoForm::cmd4_back_Click);
    on(cmdAdd, &appInfoForm::cmdAdd_Click);
    on(cmdView, &appInfoForm::cmdView_Click);
    on(cmdDel, &appInfoForm::cmdDel_Click);
    on(cmdDuplic, &appInfoForm::cmdDuplic_Click);
    on(cmdUp, &appInfoForm::cmdUp_Click);
    on(cmdDown, &appInfoForm::cmdDown_Click);
    on(cmdBrowse, &appInfoForm::cmdBrowse_Click);
    on(cmdReviewForm, &appInfoForm::cmdReviewForm_Click);
    on(cmdCreateForm, &appInfoForm::cmdCreateForm_Click);

    auto onAction = [this](QAction* action, void (appInfoForm::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    };
    onAction(mnuFileNew, &appInfoForm::mnuFileNew_Click);
    onAction(mnuFileOpen, &appInfoForm::mnuFileOpen_Click);
    onAction(mnuFileSave, &appInfoForm::mnuFileSave_Click);
    onAction(mnuFileSaveAS, &appInfoForm::mnuFileSaveAS_Click);
    onAction(mnuFileExit, &appInfoForm::mnuFileExit_Click);
    onAction(mnuContents, &appInfoForm::mnuContents_Click);
    onAction(mnuTessaly_Designer, &appInfoForm::mnuTessaly_Designer_Click);

    for (int index = 0; index < 3; ++index) {
        connect(cmdToolbar[static_cast<std::size_t>(index)], &QToolButton::clicked, this,
                [this, index] { runCommand([this, index] { cmdToolbar_Click(index); }); });
    }

    connect(SSTab1, &QTabWidget::currentChanged, this, &appInfoForm::onTabChanged);
    connect(lstError, &QListWidget::itemDoubleClicked, this, [this] { runCommand([this] { lstError_DblClick(); }); });

    connect(txtAppName, &QLineEdit::textChanged, this, &appInfoForm::markDirty);
    connect(txtAppVersion, &QLineEdit::textChanged, this, &appInfoForm::markDirty);
    connect(txtAppDesc, &QPlainTextEdit::textChanged, this, &appInfoForm::markDirty);
    connect(txt3_appDir, &QLineEdit::textChanged, this, &appInfoForm::markDirty);
    for (QObject* field : {static_cast<QObject*>(txtAppName), static_cast<QObject*>(txtAppVersion),
                           static_cast<QObject*>(txtAppDesc), static_cast<QObject*>(txt3_appDir)})
        field->installEventFilter(this);
}

void appInfoForm::markDirty()
{
    m_state.projectDirty = true;
}

ProjectHeader appInfoForm::headerFromFields() const
{
    return {txtAppName->text(), txtAppVersion->text(), txtAppDesc->exactText(), txt3_appDir->text()};
}

// Assigning only what changed keeps the boxes' cursors where they are when a check trims nothing.
void appInfoForm::putHeaderIntoFields(const ProjectHeader& header)
{
    if (txtAppName->text() != header.formName)
        txtAppName->setText(header.formName);
    if (txtAppVersion->text() != header.formVersion)
        txtAppVersion->setText(header.formVersion);
    if (txtAppDesc->exactText() != header.description)
        txtAppDesc->setExactText(header.description);
    if (txt3_appDir->text() != header.formPath)
        txt3_appDir->setText(header.formPath);
}

void appInfoForm::cmd1_Next_Click()
{
    ProjectHeader header = headerFromFields();
    bool failed = false;
    const QString name = validateFormName(header.formName, failed);
    const QString version = validateFormVersion(header.formVersion, failed);
    const QString description = validateFormDescription(header.description, failed);
    putHeaderIntoFields(header);
    if (failed) {
        showExclamation(name + QLatin1Char('\n') + version + QLatin1Char('\n') + description);
        return;
    }
    SSTab1->setCurrentIndex(1);
}

void appInfoForm::cmd2_Next_Click()
{
    bool failed = false;
    const QString message = validateQuestionCount(m_questionStore->RecordCount(), failed);
    if (failed) {
        showExclamation(message);
        return;
    }
    SSTab1->setCurrentIndex(2);
}

void appInfoForm::cmd3_Next_Click()
{
    QString folder = txt3_appDir->text();
    bool failed = false;
    const QString message = validateDataFolder(folder, failed);
    if (txt3_appDir->text() != folder)
        txt3_appDir->setText(folder);
    if (failed) {
        showExclamation(message);
        return;
    }
    SSTab1->setCurrentIndex(3);
}

void appInfoForm::cmd2_Back_Click()
{
    SSTab1->setCurrentIndex(0);
}

void appInfoForm::cmd3_Back_Click()
{
    SSTab1->setCurrentIndex(1);
}

void appInfoForm::cmd4_back_Click()
{
    SSTab1->setCurrentIndex(2);
}

bool appInfoForm::checkStep1Silently()
{
    ProjectHeader header = headerFromFields();
    bool failed = false;
    validateFormName(header.formName, failed);
    validateFormVersion(header.formVersion, failed);
    validateFormDescription(header.description, failed);
    putHeaderIntoFields(header);
    return !failed;
}

void appInfoForm::onTabChanged(int index)
{
    const int left = m_currentTab;
    m_currentTab = index;
    runCommand([this, left] { SSTab1_Click(left); });
}

void appInfoForm::SSTab1_Click(int previousTab)
{
    bool passed = true;
    switch (previousTab) {
    case 0:
        passed = checkStep1Silently();
        break;
    case 1: {
        bool failed = false;
        validateQuestionCount(m_questionStore->RecordCount(), failed);
        passed = !failed;
        break;
    }
    case 2: {
        QString folder = txt3_appDir->text();
        bool failed = false;
        validateDataFolder(folder, failed);
        if (txt3_appDir->text() != folder)
            txt3_appDir->setText(folder);
        passed = !failed;
        break;
    }
    default:
        break;
    }
    if (previousTab >= 0 && previousTab <= 2)
        setStepMark(previousTab, passed ? StepMark::Ticked : StepMark::Empty);

    switch (SSTab1->currentIndex()) {
    case 0:
        txtAppName->setFocus();
        break;
    case 1:
        RefreshPreview();
        break;
    case 2:
        txt3_appDir->setFocus();
        break;
    case 3:
        setStepMark(3, StepMark::Empty);
        cmdCreateForm->setEnabled(false);
        break;
    default:
        break;
    }
    if (atDesignSizeOrAbove())
        layoutSteps();
}

// The two marks are decoded once; a tab keeps its picture when the mark does not change.
void appInfoForm::setStepMark(int tab, StepMark mark)
{
    m_marks.at(static_cast<std::size_t>(tab)) = mark;
    QIcon& picture = m_markPictures.at(mark == StepMark::Ticked ? 1 : 0);
    if (picture.isNull())
        picture = QIcon(LoadImage(mark == StepMark::Ticked ? 102 : 101));
    if (SSTab1->tabIcon(tab).cacheKey() != picture.cacheKey())
        SSTab1->setTabIcon(tab, picture);
}

void appInfoForm::resetStepMarks()
{
    for (int tab = 0; tab < 4; ++tab)
        setStepMark(tab, StepMark::Empty);
}

bool appInfoForm::keyRefused(QObject* field, QKeyEvent* key)
{
    char32_t character = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        character = (key->modifiers() & Qt::ControlModifier) ? U'\n' : U'\r';
    else if (!key->text().isEmpty())
        character = key->text().toUcs4().value(0);
    if (character == 0)
        return false;

    std::optional<MessageRequest> refusal;
    if (field == txtAppName)
        refusal = filterAppNameKey(character);
    else if (field == txtAppVersion)
        refusal = filterAppVersionKey(character);
    else if (field == txtAppDesc)
        refusal = filterAppDescKey(character);
    else if (field == txt3_appDir)
        refusal = filterAppDirKey(character);
    if (!refusal)
        return false;
    m_platform.messages.showMessage(*refusal);
    return true;
}

bool appInfoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress
        && (watched == txtAppName || watched == txtAppVersion || watched == txtAppDesc || watched == txt3_appDir))
        return keyRefused(watched, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        auto* label = qobject_cast<QLabel*>(watched);
        if (label && m_linkLabels.contains(label)) {
            const int context = label->property("HelpContext").toInt();
            runCommand([this, context] { linkLabel_Click(context); });
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace tessaly
