#include "main/appInfoForm.h"

#include "widgets/CommandGuard.h"
#include "DialogRunner.h"
#include "main/steps/ErrorList.h"
#include "widgets/ExactTextEdit.h"
#include "HandheldForm.h"
#include "handheld/HandheldPreview.h"
#include "main/state/HeaderFields.h"
#include "widgets/LinkLabel.h"
#include "main/questions/PreviewPanel.h"
#include "ProgramTitle.h"
#include "main/state/ProjectHistory.h"
#include "main/questions/QuestionGrid.h"
#include "main/questions/QuestionListCommands.h"
#include "main/steps/StepPage.h"
#include "main/steps/StepPages.h"
#include "main/TryFormLauncher.h"
#include "widgets/Twips.h"
#include "widgets/WindowShortcuts.h"
#include "clsDataSource.h"
#include "help/frmAbout.h"
#include "help/myHelp.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUndoStack>
#include <algorithm>

namespace tessaly {

namespace {

// The tab control's place in the window's client area, in twips.
constexpr int tabLeft = 120;
constexpr int tabTop = 600;
// What the tab control leaves free at the client area's right and bottom edges, in twips.
constexpr int tabRightMargin = 90;
constexpr int tabBottomMargin = 105;

} // namespace

appInfoForm::appInfoForm(AppInfoFormContext context, QWidget* parent)
    : QMainWindow(parent)
    , m_platform(context.platform)
    , m_dialogs(context.dialogs)
    , m_programFolder(context.programFolder)
    , m_userDocuments(context.userDocuments)
    , m_commandLine(context.commandLine)
    , m_updateServer(context.updateServer)
    , m_splashMilliseconds(context.splashMilliseconds)
{
    setObjectName(QStringLiteral("appInfoForm"));
    setWindowTitle(programTitle);

    m_shortcuts = new WindowShortcuts(*this);

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    buildMenus();
    buildExchangeMenu();
    buildPaperMenu();
    buildToolbar();

    SSTab1 = new QTabWidget(client);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    placeTwips(SSTab1, tabLeft, tabTop, designWidthTwips - tabRightMargin - tabLeft, 7560);
    buildSteps();
    m_tryForm = std::make_unique<TryFormLauncher>(*this, m_dialogs);
    m_fields = new HeaderFields(txtAppName, txtAppVersion, txtAppDesc, txt3_appDir, this);
    // The document holds the header as the boxes show it.
    connect(m_fields, &HeaderFields::edited, this, [this] { m_project.setHeader(m_fields->header()); });
    m_listCommands
        = std::make_unique<QuestionListCommands>([this]() -> clsDataSource& { return m_project.store(); }, m_state,
            m_platform.messages, QuestionListCommands::Hooks{[this] { clearGrid(); }, [this] { RefreshPreview(); }});
    connectHandlers();
    buildHistory();
    orderTabs();
}

appInfoForm::~appInfoForm()
{
    delete m_grid; // its event filters go before the grid they watch is torn down
    // The window's children outlive its members, the project among them: the header boxes, the
    // history and the recovery keeper hear nothing of the project's teardown.
    disconnect(m_fields, nullptr, nullptr, nullptr);
    disconnect(&m_project.undoStack(), nullptr, nullptr, nullptr);
    disconnect(&m_project, nullptr, nullptr, nullptr);
    if (m_history)
        disconnect(m_history, nullptr, nullptr, nullptr);
}

void appInfoForm::buildMenus()
{
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    auto item = [this](QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty()) {
            action->setShortcut(shortcut);
            // Ctrl+A is Save As here, also in a text box, and nothing in the other windows.
            m_shortcuts->add(action);
        }
        return action;
    };
    auto separator = [](QMenu* menu, const char* name) {
        QAction* action = menu->addSeparator();
        action->setObjectName(QLatin1String(name));
        return action;
    };
    mnuFileNew = item(mnuFile, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileOpen = item(mnuFile, "mnuFileOpen", QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    mnuFileBar1 = separator(mnuFile, "mnuFileBar1");
    mnuFileSave = item(mnuFile, "mnuFileSave", QStringLiteral("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    mnuFileSaveAS = item(mnuFile, "mnuFileSaveAS", QStringLiteral("Save &As..."), QKeySequence(Qt::CTRL | Qt::Key_A));
    mnuFileBar5 = separator(mnuFile, "mnuFileBar5");
    mnuFileExit = item(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence());

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = item(mnuHelp, "mnuContents", QStringLiteral("&Contents..."), QKeySequence());
    mnuTessaly_Designer
        = item(mnuHelp, "mnuTessaly_Designer", QStringLiteral("&About Tessaly Designer"), QKeySequence());
}

void appInfoForm::buildToolbar()
{
    const QStringList tips{
        QStringLiteral("New Project"), QStringLiteral("Save Project"), QStringLiteral("Open Project")};
    const int lefts[3] = {120, 600, 1080};
    for (int index = 0; index < 3; ++index) {
        auto* button = new QToolButton(centralWidget());
        button->setObjectName(QStringLiteral("cmdToolbar_%1").arg(index));
        button->setProperty("Index", index);
        button->setToolTip(tips[index]);
        button->setAutoRaise(true);
        button->setIconSize(QSize(16, 16));
        placeTwips(button, lefts[index], 120, 400, 375);
        cmdToolbar[static_cast<std::size_t>(index)] = button;
    }
}

void appInfoForm::runCommand(const std::function<void()>& command)
{
    runGuarded(m_platform.messages, command);
}

void appInfoForm::showError(const QString& description)
{
    m_platform.messages.inform(MessageIcon::Critical, programTitle, description);
}

void appInfoForm::showExclamation(const QString& text)
{
    m_platform.messages.inform(MessageIcon::Exclamation, programTitle, text);
}

void appInfoForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    if (m_state.formLoaded)
        layoutSteps();
}

// The client area the steps are laid out for: the window's own, widened and heightened to what it
// is at the design size. Controls are never squeezed below the design size, and a window made
// smaller than that shows them where the design size puts them, not where a larger size left them.
QSize appInfoForm::layoutClientSize() const
{
    const QSize shortfall(std::max(0, twipsToPixels(designWidthTwips) - width()),
        std::max(0, twipsToPixels(designHeightTwips) - height()));
    return centralWidget()->size() + shortfall;
}

// The smallest window that shows the steps' Back and Next and the question preview whole: their
// extent as the design size places them, within the tab control's frame and its margins. The main
// window's layout adds the menu bar to the client area's minimum.
void appInfoForm::keepStepsWhole()
{
    QWidget* client = centralWidget();
    const QRect page(SSTab1->currentWidget()->mapTo(client, QPoint(0, 0)), SSTab1->currentWidget()->size());
    const QRect frame = SSTab1->geometry();
    QRect whole;
    for (const StepPage* step : m_steps)
        whole |= step->keptWhole().translated(page.topLeft());
    client->setMinimumSize(whole.right() + 1 + (frame.right() - page.right()) + twipsToPixels(tabRightMargin),
        whole.bottom() + 1 + (frame.bottom() - page.bottom()) + twipsToPixels(tabBottomMargin));
}

void appInfoForm::layoutSteps()
{
    layoutStep(SSTab1->currentIndex());
}

// Fits the tab control to the client area and places the given step's controls in it.
void appInfoForm::layoutStep(int step)
{
    const QSize client = layoutClientSize();
    const int scaleWidth = pixelsToTwips(client.width());
    const int scaleHeight = pixelsToTwips(client.height());
    const int tabHeight = scaleHeight - tabBottomMargin - pixelsToTwips(SSTab1->y());
    const int tabWidth = scaleWidth - tabRightMargin - pixelsToTwips(SSTab1->x());
    // The tab control keeps to the window, also below the design size, so that its frame is drawn
    // whole around the step; the minimum size leaves room inside it for the controls that matter.
    const QSize shown = centralWidget()->size();
    SSTab1->resize(std::min(twipsToPixels(tabWidth), shown.width() - twipsToPixels(tabRightMargin) - SSTab1->x()),
        std::min(twipsToPixels(tabHeight), shown.height() - twipsToPixels(tabBottomMargin) - SSTab1->y()));

    // The figures count from the tab control's corner; the pages begin below the tab headers.
    const int pageTop = pixelsToTwips(SSTab1->tabBar()->sizeHint().height() + 1);
    m_steps.at(static_cast<std::size_t>(step))
        ->layout({tabWidth, tabHeight, pageTop, designWidthTwips - tabRightMargin - tabLeft});
}

// The four step pages on the tab control, and the window's hold on the controls its handlers use.

void appInfoForm::buildSteps()
{
    m_steps = {new InfoStep, new QuestionsStep(m_platform.messages), new DataStep, new CompleteStep};
    const QStringList captions{QStringLiteral("1:  Tessaly Info"), QStringLiteral("2: Tessaly Questions"),
        QStringLiteral("3: Tessaly Data"), QStringLiteral("4: Complete Tessaly")};
    for (int step = 0; step < 4; ++step) {
        StepPage* page = m_steps.at(static_cast<std::size_t>(step));
        page->setObjectName(QStringLiteral("step%1").arg(step + 1));
        SSTab1->addTab(page, captions[step]);
        connect(page, &StepPage::helpRequested, this,
            [this](int topic) { runCommand([this, topic] { linkLabel_Click(topic); }); });
        m_linkLabels.append(page->links());
    }
    SSTab1->setIconSize(QSize(20, 20));
    m_marks = std::make_unique<StepMarks>(*SSTab1);

    const StepPage& info = *m_steps[0];
    txtAppName = info.control<QLineEdit>("txtAppName");
    txtAppVersion = info.control<QLineEdit>("txtAppVersion");
    txtAppDesc = info.control<ExactTextEdit>("txtAppDesc");

    const StepPage& questions = *m_steps[1];
    DataGrid1 = questions.control<QTableView>("DataGrid1");
    picPalm = questions.control<PreviewPanel>("picPalm");
    cmdUp = questions.control<QPushButton>("cmdUp");
    cmdDown = questions.control<QPushButton>("cmdDown");
    cmdAdd = questions.control<QPushButton>("cmdAdd");
    cmdDel = questions.control<QPushButton>("cmdDel");
    cmdView = questions.control<QPushButton>("cmdView");
    cmdDuplic = questions.control<QPushButton>("cmdDuplic");
    cmdTryForm2 = questions.control<QPushButton>("cmdTryForm2");
    connect(picPalm->handheld(), &HandheldPreview::wantedWidthChanged, this, [this] {
        if (m_state.formLoaded)
            layoutSteps();
    });

    const StepPage& data = *m_steps[2];
    txt3_appDir = data.control<QLineEdit>("txt3_appDir");
    cmdBrowse = data.control<QPushButton>("cmdBrowse");

    const StepPage& complete = *m_steps[3];
    cmdReviewForm = complete.control<QPushButton>("cmdReviewForm");
    lstError = complete.control<QListWidget>("lstError");
    cmdCreateForm = complete.control<QPushButton>("cmdCreateForm");
    cmdTryForm4 = complete.control<QPushButton>("cmdTryForm4");
    m_errors = std::make_unique<ErrorList>(*lstError);

    QPushButton** backs[4] = {&cmd1_Back, &cmd2_Back, &cmd3_Back, &cmd4_back};
    QPushButton** nexts[4] = {&cmd1_Next, &cmd2_Next, &cmd3_Next, &cmd4_next};
    for (std::size_t step = 0; step < 4; ++step) {
        *backs[step] = m_steps[step]->back();
        *nexts[step] = m_steps[step]->next();
    }
}

// The link words lie over the words of the step texts, so they are placed once the fonts are known.
void appInfoForm::placeLinks()
{
    for (StepPage* page : m_steps)
        page->placeLinks();
}

// Tab goes through the step on show: its boxes and buttons, then its help links, then Back and Next,
// and round by the step tabs. The toolbar is for the mouse, as toolbars are.
void appInfoForm::orderTabs()
{
    for (QToolButton* button : centralWidget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::NoFocus);
    QList<QWidget*> chain{SSTab1->tabBar()};
    for (const StepPage* page : m_steps) {
        for (QWidget* control : page->tabChain()) {
            if (control != picPalm) {
                chain.append(control);
                continue;
            }
            // The preview's choice between the type picture and the handheld view, as its own order has it.
            QWidget* const choice = picPalm->handheld()->choice();
            for (QWidget* next = choice->nextInFocusChain(); next != choice; next = next->nextInFocusChain()) {
                if (choice->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus))
                    chain.append(next);
            }
        }
    }
    for (qsizetype index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

// Help topics and the About box.

void appInfoForm::linkLabel_Click(int helpContext)
{
    myHelp::openHelp(m_helpFile, myHelp::HH_HELP_CONTEXT, helpContext, m_platform.messages, this);
}

myHelp::HelpOpener appInfoForm::helpOpener()
{
    return [this](QWidget& asking, int command, int data) {
        myHelp::openHelp(m_helpFile, command, data, m_platform.messages, &asking);
    };
}

void appInfoForm::mnuContents_Click()
{
    myHelp::openHelp(m_helpFile, myHelp::HH_DISPLAY_TOPIC, 0, m_platform.messages, this);
}

void appInfoForm::mnuTessaly_Designer_Click()
{
    if (!m_about)
        m_about = std::make_unique<frmAbout>(m_platform.shell, this);
    m_dialogs.exec(*m_about);
}

void appInfoForm::closeHelpWindows()
{
    myHelp::closeAllHelpWindows();
}

// The question preview.

void appInfoForm::RefreshPreview()
{
    picPalm->refresh(m_project.store());
    tellTryFormOfChanges();
}

// Try the Form: the project's questions run as the handheld runs them, from step 2 and step 4.

void appInfoForm::cmdTryForm_Click()
{
    m_tryForm->open(m_project.questions(), picPalm->zoom());
}

void appInfoForm::tellTryFormOfChanges()
{
    if (m_tryForm->isOpen())
        m_tryForm->projectChanged(m_project.questions());
}

} // namespace tessaly
