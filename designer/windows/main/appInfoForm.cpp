#include "appInfoForm.h"

#include "CommandGuard.h"
#include "DialogRunner.h"
#include "HeaderFields.h"
#include "LinkLabel.h"
#include "HandheldPreview.h"
#include "PreviewPanel.h"
#include "ProgramTitle.h"
#include "ProjectHistory.h"
#include "QuestionGrid.h"
#include "QuestionListCommands.h"
#include "Twips.h"
#include "WindowShortcuts.h"
#include "clsDataSource.h"
#include "frmAbout.h"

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
#include <QTableView>
#include <QTabWidget>
#include <QUndoStack>
#include <QToolButton>
#include <algorithm>

namespace tessaly {

namespace {

// The tab control's place in the window's client area, in twips.
constexpr int tabLeft = 120;
constexpr int tabTop = 600;
// The question grid's width at the window's design size.
constexpr int gridDesignWidth = 7350;
// What the tab control leaves free at the client area's right and bottom edges, in twips.
constexpr int tabRightMargin = 90;
constexpr int tabBottomMargin = 105;
// How far Back's left edge lies left of Next's, as the steps are built (appInfoForm_controls.cpp).
constexpr int backToNextTwips = 9495 - 7920;
// From the bottom of step 2's grid and step 4's error list to the tab control's bottom edge, in twips.
constexpr int listBottomMargin = 1060;
// Step 4's error list and the Create button's left at the design size.
constexpr int errorListDesignWidth = 8160;
constexpr int errorListDesignHeight = 3180;
constexpr int errorListCreateLeft = 8760;

} // namespace

appInfoForm::appInfoForm(AppInfoFormContext context, QWidget* parent)
    : QMainWindow(parent),
      m_platform(context.platform),
      m_dialogs(context.dialogs),
      m_programFolder(context.programFolder),
      m_userDocuments(context.userDocuments),
      m_commandLine(context.commandLine),
      m_updateServer(context.updateServer),
      m_splashMilliseconds(context.splashMilliseconds),
      m_questionStore(std::make_unique<clsDataSource>(m_state))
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
    const QStringList captions{QStringLiteral("1:  Tessaly Info"), QStringLiteral("2: Tessaly Questions"),
                               QStringLiteral("3: Tessaly Data"), QStringLiteral("4: Complete Tessaly")};
    for (int step = 0; step < 4; ++step) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("step%1").arg(step + 1));
        SSTab1->addTab(page, captions[step]);
    }
    SSTab1->setIconSize(QSize(20, 20));
    buildStep1(SSTab1->widget(0));
    buildStep2(SSTab1->widget(1));
    buildStep3(SSTab1->widget(2));
    buildStep4(SSTab1->widget(3));
    m_fields = new HeaderFields(txtAppName, txtAppVersion, txtAppDesc, txt3_appDir, this);
    m_listCommands = std::make_unique<QuestionListCommands>(
        [this]() -> clsDataSource& { return *m_questionStore; }, m_state, m_platform.messages,
        QuestionListCommands::Hooks{[this] { clearGrid(); }, [this] { RefreshPreview(); }});
    connectHandlers();
    buildHistory();
    orderTabs();
}

appInfoForm::~appInfoForm()
{
    delete m_grid; // its event filters go before the grid they watch is torn down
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
    mnuTessaly_Designer = item(mnuHelp, "mnuTessaly_Designer", QStringLiteral("&About Tessaly Designer"), QKeySequence());
}

void appInfoForm::buildToolbar()
{
    const QStringList tips{QStringLiteral("New Project"), QStringLiteral("Save Project"), QStringLiteral("Open Project")};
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
    for (QWidget* control : std::initializer_list<QWidget*>{cmd1_Back, cmd1_Next, cmd2_Back, cmd2_Next, cmd3_Back,
                                                            cmd3_Next, cmd4_back, cmd4_next, Label10, picPalm,
                                                            picPalm->handheld()->choice()})
        whole |= control->geometry().translated(page.topLeft());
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
    const int h = pixelsToTwips(cmd2_Next->height());
    const int buttonTop = tabHeight - h - 345 - pageTop;
    const int nextLeft = tabWidth - 2145;
    QPushButton* const nextButtons[4] = {cmd1_Next, cmd2_Next, cmd3_Next, cmd4_next};
    QPushButton* const backButtons[4] = {cmd1_Back, cmd2_Back, cmd3_Back, cmd4_back};
    nextButtons[step]->move(twipsToPixels(nextLeft), twipsToPixels(buttonTop));
    // Back keeps its place beside Next, as the design size has them, however wide the window is.
    backButtons[step]->move(twipsToPixels(nextLeft - backToNextTwips), twipsToPixels(buttonTop));
    if (QPushButton* tryForm = step == 1 ? cmdTryForm2 : step == 3 ? cmdTryForm4 : nullptr)
        tryForm->move(tryForm->x(), twipsToPixels(buttonTop));

    if (step == 1) {
        // The preview's column widens into what the grid gains beyond its design width, as far as
        // the handheld view needs to show its zoom whole.
        const int gridLeft = pixelsToTwips(DataGrid1->x());
        const int gridTop = pixelsToTwips(DataGrid1->y()) + pageTop;
        int gridWidth = tabWidth - gridLeft - 3090;
        const int pictureWidth = pixelsToTwips(picPalm->width());
        const int room = pictureWidth + std::max(0, gridWidth - gridDesignWidth);
        const int gridHeight = tabHeight - gridTop - listBottomMargin;
        const int previewBottom = DataGrid1->y() + twipsToPixels(gridHeight);
        const int wanted = picPalm->handheld()->wantedWidth(twipsToPixels(room), previewBottom);
        const int columnWidth = std::clamp(pixelsToTwips(wanted), pictureWidth, room);
        gridWidth -= columnWidth - pictureWidth;
        const int palmLeft = tabWidth - columnWidth - 210;
        DataGrid1->resize(twipsToPixels(gridWidth), twipsToPixels(gridHeight));
        applyQuestionColumnWidth(gridWidth);
        picPalm->handheld()->place(twipsToPixels(palmLeft), twipsToPixels(columnWidth), DataGrid1->geometry().bottom() + 1);
        Label10->move(picPalm->x(), Label10->y());
    }
    if (step == 3) {
        // The error list takes what the tab control gains beyond its design size, down to where the
        // question grid of step 2 ends above Back and Next; Create keeps its place at the list's right.
        const int wider = std::max(0, tabWidth - (designWidthTwips - tabRightMargin - tabLeft));
        const int listTop = pixelsToTwips(lstError->y()) + pageTop;
        lstError->resize(twipsToPixels(errorListDesignWidth + wider),
                         twipsToPixels(std::max(errorListDesignHeight, tabHeight - listTop - listBottomMargin)));
        const int createLeft = errorListCreateLeft + wider;
        cmdCreateForm->move(twipsToPixels(createLeft), cmdCreateForm->y());
    }
}

} // namespace tessaly
