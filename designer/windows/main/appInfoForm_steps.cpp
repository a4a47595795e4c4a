#include "appInfoForm.h"

#include "EditorKeyFilter.h"
#include "ExactTextEdit.h"
#include "FieldRules.h"
#include "HeaderFields.h"
#include "KeyFilters.h"
#include "LinkLabel.h"
#include "Review.h"
#include "clsDataSource.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <utility>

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
    on(cmdTryForm2, &appInfoForm::cmdTryForm_Click);
    on(cmdTryForm4, &appInfoForm::cmdTryForm_Click);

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
    watchHeaderKeys();
}

// The keys each header box refuses are dropped with their message.
void appInfoForm::watchHeaderKeys()
{
    auto* keys = new EditorKeyFilter(m_platform.messages, this);
    // Enter in a step's box goes on to the next step, as the step's Next button does; it puts no
    // line break into the description.
    auto stepOneNext = [this] { cmd1_Next->click(); };
    keys->watch(txtAppName, filterAppNameKey, stepOneNext);
    keys->watch(txtAppVersion, filterAppVersionKey, stepOneNext);
    keys->watch(txtAppDesc, filterAppDescKey, stepOneNext);
    keys->watch(txt3_appDir, filterAppDirKey, [this] { cmd3_Next->click(); });
}

ProjectHeader appInfoForm::headerFromFields() const
{
    return m_fields->header();
}

// The checks of steps 0 to 2, as their Next buttons and the tabs run them: the fields are left
// trimmed, and `message` gets the text of the box a Next button shows. Answers whether the step passed.
bool appInfoForm::checkStep(int step, QString* message)
{
    ProjectHeader header = headerFromFields();
    const bool passed = stepPasses(step, header, message);
    m_fields->show(header);
    return passed;
}

// The checks of step `step` on `header`, which they leave trimmed; the boxes are not touched.
bool appInfoForm::stepPasses(int step, ProjectHeader& header, QString* message) const
{
    bool failed = false;
    QString text;
    switch (step) {
    case 0: {
        const QString name = validateFormName(header.formName, failed);
        const QString version = validateFormVersion(header.formVersion, failed);
        const QString description = validateFormDescription(header.description, failed);
        text = name + QLatin1Char('\n') + version + QLatin1Char('\n') + description;
        break;
    }
    case 1:
        text = validateQuestionCount(m_questionStore->RecordCount(), failed);
        break;
    case 2:
        text = validateDataFolder(header.formPath, failed);
        break;
    default:
        break;
    }
    if (message)
        *message = text;
    return !failed;
}

void appInfoForm::cmd1_Next_Click()
{
    QString message;
    if (!checkStep(0, &message)) {
        showExclamation(message);
        // The box whose fault the message names first takes the focus, so that typing can mend it.
        ProjectHeader header = headerFromFields();
        bool failed = false;
        validateFormName(header.formName, failed);
        QWidget* box = txtAppName;
        if (!failed) {
            validateFormVersion(header.formVersion, failed);
            box = failed ? static_cast<QWidget*>(txtAppVersion) : txtAppDesc;
        }
        box->setFocus();
        return;
    }
    SSTab1->setCurrentIndex(1);
}

void appInfoForm::cmd2_Next_Click()
{
    QString message;
    if (!checkStep(1, &message)) {
        showExclamation(message);
        return;
    }
    SSTab1->setCurrentIndex(2);
}

void appInfoForm::cmd3_Next_Click()
{
    QString message;
    if (!checkStep(2, &message)) {
        showExclamation(message);
        txt3_appDir->setFocus();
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

void appInfoForm::onTabChanged(int index)
{
    const int left = m_currentTab;
    m_currentTab = index;
    runCommand([this, left] { SSTab1_Click(left); });
}

void appInfoForm::SSTab1_Click(int previousTab)
{
    // Undo and Redo only show the project they put back: the boxes keep the texts they restored.
    if (previousTab >= 0 && previousTab <= 2) {
        ProjectHeader shown = headerFromFields();
        const bool passed = m_showingChange ? stepPasses(previousTab, shown, nullptr) : checkStep(previousTab, nullptr);
        judgeStep(previousTab, passed);
    }

    switch (SSTab1->currentIndex()) {
    case 0:
        txtAppName->setFocus();
        break;
    case 1:
        if (!m_showingChange) // Undo and Redo draw it once the whole state is back
            RefreshPreview();
        break;
    case 2:
        txt3_appDir->setFocus();
        break;
    case 3:
        // The last review stands while the project is the one it judged (a double click on its list
        // may have led away and back); otherwise it is gone, list and all, and Create waits for another.
        if (reviewStillHolds())
            break;
        m_reviewedProject.reset();
        lstError->clear();
        setStepMark(3, StepMark::Empty);
        m_judged[3] = false; // not reviewed yet
        cmdCreateForm->setEnabled(false);
        break;
    default:
        break;
    }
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
    m_judged.fill(false);
}

void appInfoForm::judgeStep(int tab, bool passed)
{
    setStepMark(tab, passed ? StepMark::Ticked : StepMark::Empty);
    m_judged.at(static_cast<std::size_t>(tab)) = true;
}

// After Undo and Redo the marks that judged a step judge it again, on the project as it is now; a
// step not judged yet keeps its empty mark. Tab 4 judges the whole project as the silent review does.
void appInfoForm::followStepMarks()
{
    const ProjectHeader header = headerFromFields();
    for (int tab = 0; tab <= 2; ++tab) {
        ProjectHeader checked = header;
        if (m_judged.at(static_cast<std::size_t>(tab)))
            setStepMark(tab, stepPasses(tab, checked, nullptr) ? StepMark::Ticked : StepMark::Empty);
    }
    if (m_judged[3])
        setStepMark(3, reviewProject(header, std::as_const(*m_questionStore)).createAllowed ? StepMark::Ticked
                                                                                            : StepMark::Empty);
}

} // namespace tessaly
