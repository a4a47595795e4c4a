/*
 * Builds the controls of the four step pages and places them in twips from each page's corner; the
 * link words, the error list's columns and the tab order are settled afterwards, once fonts are
 * known. Each buildStep fills one page from three factories: plain captions, help links wired
 * through runCommand to linkLabel_Click with their help context, and picture buttons.
 * buildNavigation gives each page its Back and Next and stores them in the window's members by
 * step index. placeLinks needs all four pages built and lays the links over their captions.
 * orderTabs then chains the focusable widgets of every page behind the tab bar.
 */
#include "appInfoForm.h"

#include "ErrorListDelegate.h"
#include "ExactTextEdit.h"
#include "HandheldPreview.h"
#include "LinkLabel.h"
#include "PreviewPanel.h"
#include "Twips.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <algorithm>

// The controls of the four steps. Positions are twips from the page's corner, as designed.

namespace tessaly {

namespace {

// Back and Next share top, height and width. Next starts 1575 twips right of Back, so a 1215-twip
// Back ending at 9135 leaves a 360-twip gap before Next at 9495.
constexpr int navigationTop = 6600;
constexpr int navigationHeight = 495;
constexpr int backLeft = 7920;
constexpr int nextLeft = 9495;
constexpr int navigationWidth = 1215;

// Keeps the base font's family and scales its point size by one and a half, then bolds it: an
// 8-point base gives a 12-point bold heading.
QFont headingFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 1.5);
    font.setBold(true);
    return font;
}

} // namespace

// Plain text format, so a caption holding '<' or '&' shows those characters as written instead of
// being read as rich text.
QLabel* appInfoForm::makeLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    // Top-aligned, so that the link words laid over a caption meet its lines.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Several links may carry one help context; the four word links of step 2 all open context 5.
// Every link is kept in m_linkLabels, and its click goes through runCommand, so an error raised
// while opening help is shown instead of escaping.
LinkLabel* appInfoForm::makeLinkLabel(QWidget* parent, const char* name, const QString& caption, int helpContext)
{
    auto* label = new LinkLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    // Top-aligned, so that its words meet the lines of the caption it lies over.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setProperty("HelpContext", helpContext);
    connect(label, &LinkLabel::clicked, this,
            [this, helpContext] { runCommand([this, helpContext] { linkLabel_Click(helpContext); }); });
    m_linkLabels.append(label);
    return label;
}

// Auto-default is turned off, so the button never becomes the default button that Enter presses.
QPushButton* appInfoForm::makePictureButton(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setAutoDefault(false);
    return button;
}

// `step` must be 0 to 3, since it indexes both name tables and both member tables. The names of
// step 4 are spelt "cmd4_back" and "cmd4_next" to match the members they fill.
void appInfoForm::buildNavigation(QWidget* page, int step)
{
    static const char* const backNames[4] = {"cmd1_Back", "cmd2_Back", "cmd3_Back", "cmd4_back"};
    static const char* const nextNames[4] = {"cmd1_Next", "cmd2_Next", "cmd3_Next", "cmd4_next"};
    QPushButton* back = makePictureButton(page, backNames[step], QStringLiteral("Go to previous step"));
    // Alt+B and Alt+N: the letter is underlined, the caption reads as before.
    back->setText(QStringLiteral("&Back"));
    placeTwips(back, backLeft, navigationTop, navigationWidth, navigationHeight);
    QPushButton* next = makePictureButton(page, nextNames[step], QStringLiteral("Go to next step"));
    next->setText(QStringLiteral("&Next"));
    next->setLayoutDirection(Qt::RightToLeft); // the arrow after the word
    placeTwips(next, nextLeft, navigationTop, navigationWidth, navigationHeight);
    // Tables of member addresses let one body fill the right pair for each step: step 2 writes
    // cmd3_Back and cmd3_Next.
    QPushButton** backs[4] = {&cmd1_Back, &cmd2_Back, &cmd3_Back, &cmd4_back};
    QPushButton** nexts[4] = {&cmd1_Next, &cmd2_Next, &cmd3_Next, &cmd4_next};
    *backs[step] = back;
    *nexts[step] = next;
}

// The four link labels get no place here; placeLinks lays them over the caption words they repeat,
// once the fonts are final. Their help contexts run 1 to 4.
void appInfoForm::buildStep1(QWidget* page)
{
    Label1 = makeLabel(page, "Label1", QStringLiteral("Preparing Your Tessaly"));
    Label1->setFont(headingFont(Label1->font()));
    placeTwips(Label1, 240, 240, 8000, 420);
    Label9 = makeLabel(page, "Label9",
        QStringLiteral("We will first need some information about your Tessaly to uniquely identify it. "));
    placeTwips(Label9, 240, 900, 10800, 255);
    lblFormName = makeLabel(page, "lblFormName", QStringLiteral("What would you like to name your Tessaly?"));
    placeTwips(lblFormName, 240, 1500, 6000, 255);
    txtAppName = new QLineEdit(page);
    txtAppName->setObjectName(QStringLiteral("txtAppName"));
    placeTwips(txtAppName, 240, 1800, 4200, 315);
    lblFormVesion = makeLabel(page, "lblFormVesion", QStringLiteral("If you'd like, enter an optional"));
    placeTwips(lblFormVesion, 240, 2460, 2400, 255);
    // Shrinks the label to its caption after placing it, so its width is the width of the text and
    // not the designed 2400 twips.
    lblFormVesion->adjustSize();
    txtAppVersion = new QLineEdit(page);
    txtAppVersion->setObjectName(QStringLiteral("txtAppVersion"));
    placeTwips(txtAppVersion, 240, 2760, 4200, 315);
    lblFormDesc = makeLabel(page, "lblFormDesc", QStringLiteral("Enter an optional description for your Tessaly:"));
    placeTwips(lblFormDesc, 240, 3420, 6000, 255);
    txtAppDesc = new ExactTextEdit(page);
    txtAppDesc->setObjectName(QStringLiteral("txtAppDesc"));
    // Tab leaves the description box instead of typing a tab character, which lets the order set
    // in orderTabs pass through it.
    txtAppDesc->setTabChangesFocus(true);
    txtAppDesc->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placeTwips(txtAppDesc, 240, 3720, 8400, 1215);

    Label13 = makeLinkLabel(page, "Label13", QStringLiteral("need some information"), 1);
    lblLinkName = makeLinkLabel(page, "lblLinkName", QStringLiteral("name"), 2);
    lblLinkVersion = makeLinkLabel(page, "lblLinkVersion", QStringLiteral("version number:"), 3);
    Label14 = makeLinkLabel(page, "Label14", QStringLiteral("description"), 4);
    buildNavigation(page, 0);
}

// Builds the question page: the grid picks whole rows, one at a time, and never edits in place, so
// every change goes through the side buttons. The four word links are placed later by placeLinks.
void appInfoForm::buildStep2(QWidget* page)
{
    Label4 = makeLabel(page, "Label4", QStringLiteral("Designing Your Questions"));
    Label4->setFont(headingFont(Label4->font()));
    placeTwips(Label4, 240, 240, 8000, 420);
    Label11 = makeLabel(page, "Label11",
        QStringLiteral("You are now ready to design your Tessaly. Use the buttons on the left to"));
    placeTwips(Label11, 240, 900, 10800, 255);
    lblAdd = makeLinkLabel(page, "lblAdd", QStringLiteral("add,"), 5);
    lblEdit = makeLinkLabel(page, "lblEdit", QStringLiteral("edit,"), 5);
    lblDelete = makeLinkLabel(page, "lblDelete", QStringLiteral("delete,"), 5);
    lblReorder = makeLinkLabel(page, "lblReorder", QStringLiteral("reorder"), 5);
    Label12 = makeLabel(page, "Label12", QStringLiteral("questions."));
    Label5 = makeLabel(page, "Label5", QStringLiteral("Your Questions"));
    placeTwips(Label5, 1200, 1500, 3000, 255);

    DataGrid1 = new QTableView(page);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    DataGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DataGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DataGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are 285 twips high, which is 19 pixels where a pixel is 15 twips.
    DataGrid1->verticalHeader()->setDefaultSectionSize(twipsToPixels(285));
    // The Order column numbers the rows already; the headings stay plain whatever row is selected.
    DataGrid1->verticalHeader()->hide();
    DataGrid1->horizontalHeader()->setHighlightSections(false);
    placeTwips(DataGrid1, 1200, 1800, 7350, 4700);

    struct ButtonSpec {
        QPushButton** member;
        const char* name;
        const char* toolTip;
    };
    // The six buttons stack in a column at left 360, each 600 twips square and 660 apart. The last
    // one, index 5, starts at 1800 + 5 × 660 = 5100 and ends at 5700, well above the navigation
    // row at 6600.
    const ButtonSpec buttons[6] = {
        {&cmdUp, "cmdUp", "Move Question Up"},        {&cmdDown, "cmdDown", "Move Question Down"},
        {&cmdAdd, "cmdAdd", "Add New Question"},      {&cmdDel, "cmdDel", "Delete Question"},
        {&cmdView, "cmdView", "Edit Question"},       {&cmdDuplic, "cmdDuplic", "Duplicate Question"},
    };
    for (int index = 0; index < 6; ++index) {
        *buttons[index].member = makePictureButton(page, buttons[index].name, QLatin1String(buttons[index].toolTip));
        placeTwips(*buttons[index].member, 360, 1800 + index * 660, 600, 600);
        (*buttons[index].member)->setIconSize(QSize(32, 32));
    }

    picPalm = new PreviewPanel(m_platform.messages, page);
    picPalm->setObjectName(QStringLiteral("picPalm"));
    placeTwips(picPalm, 8880, 1800, 2460, 2460);
    // A change in the width the handheld view wants lays the steps out again, but only once the
    // form is loaded; changes before that lay out nothing.
    connect(&picPalm->addHandheldChoice(), &HandheldPreview::wantedWidthChanged, this, [this] {
        if (m_state.formLoaded)
            layoutSteps();
    });

    // The preview's heading link shares the preview's left edge, 8880, and sits 300 twips above
    // it.
    Label10 = makeLinkLabel(page, "Label10", QStringLiteral("Question Preview"), 10);
    QFont bold = Label10->font();
    bold.setBold(true);
    Label10->setFont(bold);
    placeTwips(Label10, 8880, 1500, 2415, 315);
    buildNavigation(page, 1);
    buildTryFormButton(page, 1);
}

// Builds the data-folder page. The long caption of Label3 wraps inside its 600-twip height, and
// its two links are laid over its words by placeLinks.
void appInfoForm::buildStep3(QWidget* page)
{
    Label2 = makeLabel(page, "Label2", QStringLiteral("Setting Up The Default Data Location"));
    Label2->setFont(headingFont(Label2->font()));
    placeTwips(Label2, 240, 240, 8000, 420);
    Label3 = makeLabel(page, "Label3",
        QStringLiteral("After you've collected data with your Tessaly, you will be able to unload saved data back "
                       "onto your PC, saving it into a CSV file.  A default location for this file needs to be "
                       "specified."));
    Label3->setWordWrap(true);
    placeTwips(Label3, 240, 900, 10800, 600);
    Label6 = makeLabel(page, "Label6",
        QStringLiteral("Which folder would you like the CSV file to be saved in on the PC?"));
    placeTwips(Label6, 240, 1800, 8000, 255);
    txt3_appDir = new QLineEdit(page);
    txt3_appDir->setObjectName(QStringLiteral("txt3_appDir"));
    // The folder is named as the PC that receives the data names it, whatever system designs the form.
    txt3_appDir->setToolTip(QStringLiteral("The data folder is a folder on the Windows PC that runs HotSync. "
                                           "Type its path like C:\\Tessaly Data\\"));
    placeTwips(txt3_appDir, 240, 2160, 7200, 315);
    cmdBrowse = makePictureButton(page, "cmdBrowse", QString());
    cmdBrowse->setText(QStringLiteral("Browse..."));
    placeTwips(cmdBrowse, 7560, 2100, 1455, 435);

    Label15 = makeLinkLabel(page, "Label15", QStringLiteral("upload saved data"), 11);
    Label16 = makeLinkLabel(page, "Label16", QStringLiteral("CSV file."), 12);
    buildNavigation(page, 2);
}

// Builds the review page. Create starts disabled, and the error list draws its entries with an
// ErrorListDelegate that it owns as the delegate's parent.
void appInfoForm::buildStep4(QWidget* page)
{
    Label7 = makeLabel(page, "Label7", QStringLiteral("Finishing up your Tessaly"));
    Label7->setFont(headingFont(Label7->font()));
    placeTwips(Label7, 240, 240, 8000, 420);
    Label8 = makeLabel(page, "Label8",
        QStringLiteral("Before your Tessaly can be generated, we will need to perform a final check for errors or "
                       "missing information. Please press the Review button below to proceed with a"));
    Label8->setWordWrap(true);
    placeTwips(Label8, 240, 900, 10800, 600);
    Label17 = makeLinkLabel(page, "Label17", QStringLiteral("final review."), 13);

    cmdReviewForm = makePictureButton(page, "cmdReviewForm", QStringLiteral("Review my Tessaly"));
    cmdReviewForm->setText(QStringLiteral("&Review it!"));
    placeTwips(cmdReviewForm, 240, 1740, 1695, 495);

    lblErrorList = makeLinkLabel(page, "lblErrorList", QStringLiteral("Error List:"), 14);
    placeTwips(lblErrorList, 240, 2460, 1200, 255);
    // Shrinks the heading to its text, so the link covers only "Error List:" and not the whole
    // 1200 twips.
    lblErrorList->adjustSize();
    Label18 = makeLabel(page, "Label18", QStringLiteral("(Double-click item to view error)"));
    placeTwips(Label18, 1560, 2460, 4000, 255);
    lblStepNum = makeLabel(page, "lblStepNum", QStringLiteral("Step #"));
    placeTwips(lblStepNum, 240, 2760, 900, 255);
    Label19 = makeLabel(page, "Label19", QStringLiteral("Error Description"));
    placeTwips(Label19, 1200, 2760, 3000, 255);
    lstError = new QListWidget(page);
    lstError->setObjectName(QStringLiteral("lstError"));
    lstError->setItemDelegate(new ErrorListDelegate(lstError));
    lstError->setResizeMode(QListView::Adjust); // long messages wrap anew when the list's width changes
    placeTwips(lstError, 240, 3060, 8160, 3180);

    cmdCreateForm = makePictureButton(page, "cmdCreateForm", QStringLiteral("Create Tessaly"));
    cmdCreateForm->setText(QStringLiteral("&Create it!"));
    cmdCreateForm->setIconSize(QSize(64, 64));
    placeTwips(cmdCreateForm, 8760, 3060, 1935, 1635);
    cmdCreateForm->setEnabled(false);
    buildNavigation(page, 3);
    buildTryFormButton(page, 3);
}

// The link words lie over the words of the step texts, so they are placed once the fonts are known.
void appInfoForm::placeLinks()
{
    overlayLink(Label9, Label13);
    overlayLink(lblFormName, lblLinkName);
    overlayLink(lblFormVesion, lblLinkVersion);
    overlayLink(lblFormDesc, Label14);
    overlayLink(Label3, Label15, QStringLiteral("unload saved data"));
    overlayLink(Label3, Label16);
    overlayLink(Label8, Label17);

    // Must come after the captions are placed, because it reads the final positions of lblStepNum
    // and Label19.
    alignErrorColumns();

    // "add, edit, delete, reorder questions." continues the sentence of Label11 on its own line.
    const int lineTop = Label11->y() + Label11->height() + 2;
    int left = Label11->x();
    for (QLabel* word : std::initializer_list<QLabel*>{lblAdd, lblEdit, lblDelete, lblReorder, Label12}) {
        word->adjustSize();
        word->move(left, lineTop);
        // Each word moves right by its own width plus one space of its own font: a 30-pixel "add,"
        // with a 4-pixel space puts "edit," 34 pixels further on.
        left += word->width() + QFontMetrics(word->font()).horizontalAdvance(QLatin1Char(' '));
    }
}

// Tab goes through the step on show: its boxes and buttons, then its help links, then Back and Next,
// and round by the step tabs. The toolbar is for the mouse, as toolbars are.
void appInfoForm::orderTabs()
{
    // Only the central widget's direct tool-button children are taken out of the focus chain, so
    // the tool buttons inside the pages keep their focus.
    for (QToolButton* button : centralWidget()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        button->setFocusPolicy(Qt::NoFocus);
    QList<QWidget*> chain{SSTab1->tabBar(),
                          txtAppName, txtAppVersion, txtAppDesc, Label13, lblLinkName, lblLinkVersion, Label14,
                          cmd1_Back, cmd1_Next,
                          cmdUp, cmdDown, cmdAdd, cmdDel, cmdView, cmdDuplic, DataGrid1};
    // The preview's choice between the type picture and the handheld view, as its own order has it.
    QWidget* const choice = picPalm->handheld()->choice();
    // Walks the focus chain, which is circular, from the choice widget round to itself. It picks
    // the choice's own descendants that accept Tab, in the order the chain already holds them.
    for (QWidget* next = choice->nextInFocusChain(); next != choice; next = next->nextInFocusChain()) {
        if (choice->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus))
            chain.append(next);
    }
    chain << lblAdd << lblEdit << lblDelete << lblReorder << Label10 << cmdTryForm2 << cmd2_Back << cmd2_Next
          << txt3_appDir << cmdBrowse << Label15 << Label16 << cmd3_Back << cmd3_Next
          << cmdReviewForm << lstError << cmdCreateForm << Label17 << lblErrorList << cmdTryForm4 << cmd4_back
          << cmd4_next;
    // Links each widget to the one before it, starting at index 1, so the chain runs from the tab
    // bar to cmd4_next.
    for (qsizetype index = 1; index < chain.size(); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

// The error list draws its entries' two parts as columns under "Step #" and "Error Description". The
// step column starts where an entry's text starts; its heading moves over it.
void appInfoForm::alignErrorColumns()
{
    // `inside` is the list's inner left edge in page coordinates, and the step column's offset is
    // kept at least at the text margin. For example, with the list at 16, a frame of 1, the
    // heading at 16 and a margin of 3, the offset is max(-1, 3) = 3 and the heading moves to 20.
    const int inside = lstError->x() + lstError->frameWidth();
    const int textMargin = lstError->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstError) + 1;
    const int stepX = std::max(lblStepNum->x() - inside, textMargin);
    lblStepNum->move(inside + stepX, lblStepNum->y());
    // The cast holds because buildStep4 gave lstError an ErrorListDelegate. The second column's
    // offset is Label19's distance from the same inner edge.
    static_cast<ErrorListDelegate*>(lstError->itemDelegate())->setColumns(stepX, Label19->x() - inside);
}

} // namespace tessaly
