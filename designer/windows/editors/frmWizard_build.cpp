#include "editors/frmWizard.h"

#include "widgets/EditorKeyFilter.h"
#include "editors/ItemListTools.h"
#include "KeyFilters.h"
#include "widgets/LinkLabel.h"
#include "widgets/PushButtons.h"
#include "Resources.h"
#include "widgets/Twips.h"
#include "basShared.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>

// The wizard's controls. The panels lie one over the other in the upper part of the dialog; the
// five step buttons run along the bottom. Positions are pixels from the panel's corner.

namespace tessaly {

namespace {

// The dialog measures 7245 x 5430 twips with its frame; this is what the frame leaves inside.
constexpr int clientWidth = 477;
constexpr int clientHeight = 334;
constexpr int panelHeight = 282;
constexpr int margin = 24;
constexpr int textWidth = clientWidth - 2 * margin;
constexpr int boxHeight = 23;
constexpr int gap = 10;

constexpr int buttonWidth = 80;
constexpr int buttonHeight = 25;
constexpr int buttonTop = panelHeight + 16;

int bottomOf(const QWidget* widget)
{
    return widget->y() + widget->height();
}

} // namespace

frmWizard::frmWizard(clsDataSource& store, DesignerState& state, Platform platform, myHelp::HelpOpener openHelp,
    std::function<void()> refreshPreview, QWidget* parent)
    : QDialog(parent)
    , stack(new QStackedWidget(this))
    , PictWizard1(new QWidget)
    , PictWizard2(new QWidget)
    , PictWizard3(new QWidget)
    , PictWizard4(new QWidget)
    , PictWizard5(new QWidget)
    , m_store(store)
    , m_state(state)
    , m_platform(platform)
    , m_openHelp(std::move(openHelp))
    , m_refreshPreview(std::move(refreshPreview))
{
    setObjectName(QStringLiteral("frmWizard"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(clientWidth, clientHeight);
    m_keyFilter = new EditorKeyFilter(m_platform.messages, this);
    buildPanels();
    buildNavigation();
    orderTabs();
    Form_Load();
}

frmWizard::~frmWizard() = default;

void frmWizard::buildPanels()
{
    stack->setObjectName(QStringLiteral("stack"));
    stack->setGeometry(0, 0, clientWidth, panelHeight);
    const std::array<QWidget*, 5> panels{PictWizard1, PictWizard2, PictWizard3, PictWizard4, PictWizard5};
    for (std::size_t index = 0; index < panels.size(); ++index) {
        panels[index]->setObjectName(QStringLiteral("PictWizard%1").arg(index + 1));
        stack->addWidget(panels[index]);
    }
    buildStep1();
    buildStep2();
    buildStep3();
    buildStep4();
    buildStep5();
}

QLabel* frmWizard::makeText(QWidget* panel, const QString& caption, int top)
{
    auto* label = new QLabel(caption, panel);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setGeometry(margin, top, textWidth, label->heightForWidth(textWidth));
    return label;
}

// A link word over or after the words of `text`, opening a help topic when clicked.
QLabel* frmWizard::makeLink(QWidget* panel, const char* name, const QString& caption, QLabel* text, int helpContext)
{
    LinkLabel* link = makeHelpLink(
        panel, name, caption, helpContext, [this](int topic) { runCommand([this, topic] { showHelp(topic); }); });
    overlayLink(text, link);
    m_linkLabels.append(link);
    return link;
}

void frmWizard::buildStep1()
{
    QLabel* intro = makeText(PictWizard1, QStringLiteral("You will first need to choose the question type."), 20);
    QLabel* ask
        = makeText(PictWizard1, QStringLiteral("What type of question would you like to add?"), bottomOf(intro) + gap);
    lblLkWzType = makeLink(PictWizard1, "lblLkWzType", QStringLiteral("type of question"), ask, 6);

    lstWiz1_1 = new QListWidget(PictWizard1);
    lstWiz1_1->setObjectName(QStringLiteral("lstWiz1_1"));
    lstWiz1_1->setSelectionMode(QAbstractItemView::SingleSelection);
    lstWiz1_1->addItems(questionTypeNames());
    // The type with the focus frame is the one Enter takes: the list's current type is selected too
    // (the list makes the first type current, unselected, when it first gets the focus).
    connect(lstWiz1_1, &QListWidget::currentItemChanged, this, [](QListWidgetItem* current) {
        if (current && !current->isSelected())
            current->setSelected(true);
    });
    const int top = bottomOf(ask) + gap;
    const int rows = lstWiz1_1->sizeHintForRow(0) * lstWiz1_1->count() + 2 * lstWiz1_1->frameWidth();
    lstWiz1_1->setGeometry(margin, top, 200, std::min(rows, panelHeight - top - 8));
}

void frmWizard::buildStep2()
{
    QLabel* intro = makeText(PictWizard2, QStringLiteral("Each question on the Tessaly can be presented with a"), 20);
    intro->setWordWrap(false);
    intro->adjustSize();
    lblLkWzTitle = makeLink(PictWizard2, "lblLkWzTitle", QStringLiteral("title."), intro, 7);
    QLabel* ask = makeText(
        PictWizard2, QStringLiteral("Please select or enter a question title (optional):"), bottomOf(intro) + 2 * gap);

    cboWiz2_1 = new QComboBox(PictWizard2);
    cboWiz2_1->setObjectName(QStringLiteral("cboWiz2_1"));
    cboWiz2_1->setEditable(true);
    cboWiz2_1->setInsertPolicy(QComboBox::NoInsert);
    // The box takes the title exactly as typed: no completion from the recent titles.
    cboWiz2_1->setCompleter(nullptr);
    cboWiz2_1->setGeometry(margin, bottomOf(ask) + gap, 240, boxHeight);
    // The combo box holds the focus and hands its keys straight to its line edit, past any filter
    // there; keys sent to the line edit itself are filtered as well.
    m_keyFilter->watch(cboWiz2_1, filterQuestionTitleKey);
    m_keyFilter->watch(cboWiz2_1->lineEdit(), filterQuestionTitleKey);
}

void frmWizard::buildStep3()
{
    QLabel* intro = makeText(PictWizard5,
        QStringLiteral("The collected data for this question will be saved into a data column when synchronized "
                       "to your CSV file on your PC."),
        20);
    QLabel* ask = makeText(PictWizard5, QStringLiteral("Please enter a"), bottomOf(intro) + 2 * gap);
    ask->setWordWrap(false);
    ask->adjustSize();
    lblLkWzColumn = makeLink(PictWizard5, "lblLkWzColumn", QStringLiteral("unique data column name."), ask, 8);

    txtWiz5_1 = new QLineEdit(PictWizard5);
    txtWiz5_1->setObjectName(QStringLiteral("txtWiz5_1"));
    txtWiz5_1->setGeometry(margin, bottomOf(ask) + gap, 300, boxHeight);
    m_keyFilter->watch(txtWiz5_1, filterColumnNameKey);
}

void frmWizard::buildStep4()
{
    QLabel* intro = makeText(PictWizard3, QStringLiteral("You can now specify the question itself. "), 20);
    QLabel* ask = makeText(PictWizard3, QStringLiteral("Please enter the"), bottomOf(intro) + 2 * gap);
    ask->setWordWrap(false);
    ask->adjustSize();
    lblLkWzText = makeLink(PictWizard3, "lblLkWzText", QStringLiteral("question text:"), ask, 9);

    txtWiz3_1 = new QLineEdit(PictWizard3);
    txtWiz3_1->setObjectName(QStringLiteral("txtWiz3_1"));
    txtWiz3_1->setGeometry(margin, bottomOf(ask) + gap, textWidth, boxHeight);
    // The question is one line: Enter there is the wizard's Enter (Next or Finish), not a line break.
    m_keyFilter->watch(txtWiz3_1, filterQuestionTextKey, [this] { pressDefaultButton(*this); });
}

void frmWizard::buildStep5()
{
    lblWiz4_1 = new QLabel(PictWizard4);
    lblWiz4_1->setObjectName(QStringLiteral("lblWiz4_1"));
    lblWiz4_1->setTextFormat(Qt::PlainText);
    lblWiz4_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblWiz4_1->setWordWrap(true);
    // Room for the longer of the two explanations.
    lblWiz4_1->setText(QStringLiteral("A set of checkboxes allows the user to mark off multiple checkboxes as an "
                                      "answer to your question."));
    const int labelHeight
        = std::max(lblWiz4_1->heightForWidth(textWidth), QFontMetrics(lblWiz4_1->font()).lineSpacing() * 2);
    lblWiz4_1->setGeometry(margin, 16, textWidth, labelHeight);
    lblWiz4_1->clear();

    lstWiz4_1 = new QListWidget(PictWizard4);
    lstWiz4_1->setObjectName(QStringLiteral("lstWiz4_1"));
    const int listTop = bottomOf(lblWiz4_1) + gap;
    const int listHeight = panelHeight - listTop - 8;
    lstWiz4_1->setGeometry(margin, listTop, 250, listHeight);

    const ItemListButtons buttons = makeItemListButtons(PictWizard4,
        {"cmdWiz4_Add", "cmdWiz4_Remove", "cmdWiz4_Up", "cmdWiz4_Down", "cmd_sort", "cmd_Clear", "cmd_AddState",
            "cmd_AddCountry"});
    cmdWiz4_Add = buttons.add;
    cmdWiz4_Remove = buttons.remove;
    cmdWiz4_Up = buttons.up;
    cmdWiz4_Down = buttons.down;
    cmd_sort = buttons.sort;
    cmd_Clear = buttons.clear;
    cmd_AddState = buttons.addStates;
    cmd_AddCountry = buttons.addCountries;

    // Small square buttons beside the list, the word buttons in a column of their own.
    const int squareLeft = margin + 250 + 8;
    int top = listTop;
    for (QPushButton* button : {cmdWiz4_Add, cmdWiz4_Remove, cmdWiz4_Up, cmdWiz4_Down}) {
        button->setGeometry(squareLeft, top, buttonHeight + 2, buttonHeight + 2);
        top += buttonHeight + 2 + 4;
    }
    const int wordLeft = squareLeft + buttonHeight + 2 + 12;
    top = listTop;
    for (QPushButton* button : {cmd_sort, cmd_Clear, cmd_AddState, cmd_AddCountry}) {
        button->setGeometry(wordLeft, top, buttonWidth + 10, buttonHeight + 2);
        top += buttonHeight + 2 + 4;
    }

    m_itemTools = new ItemListTools(*lstWiz4_1, buttons, wizardItemRules([this] { return selectedType(); }),
        m_platform.messages, m_platform.input, m_state, this);
}

void frmWizard::buildNavigation()
{
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("lineNav"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(8, panelHeight + 4, clientWidth - 16, 2);

    const QStringList captions{QStringLiteral("Help"), QStringLiteral("Cancel"), QStringLiteral("< &Back"),
        QStringLiteral("&Next >"), QStringLiteral("&Finish")};
    // Help on its own at the left; Cancel, Back, Next and Finish towards the right.
    const int finishLeft = clientWidth - 12 - buttonWidth;
    const int nextLeft = finishLeft - 8 - buttonWidth;
    const int backLeft = nextLeft - buttonWidth;
    const int cancelLeft = backLeft - 8 - buttonWidth;
    const int lefts[5] = {12, cancelLeft, backLeft, nextLeft, finishLeft};
    for (int index = 0; index < 5; ++index) {
        QPushButton* button = makeButton(
            this, QStringLiteral("cmdNav_%1").arg(index), captions[index], QString(), FocusedEnter::PressesIt);
        button->setProperty("Index", index);
        button->setGeometry(lefts[index], buttonTop, buttonWidth, buttonHeight);
        connect(
            button, &QPushButton::clicked, this, [this, index] { runCommand([this, index] { cmdNav_Click(index); }); });
        cmdNav[static_cast<std::size_t>(index)] = button;
    }
}

void frmWizard::setLinkCursors()
{
    for (QLabel* link : m_linkLabels)
        link->setCursor(resourceCursor(101));
}

// Within each panel the boxes come first, then the panel's help link; the step buttons follow from
// left to right.
void frmWizard::orderTabs()
{
    QWidget* const chain[] = {lstWiz1_1, lblLkWzType, cboWiz2_1, lblLkWzTitle, txtWiz5_1, lblLkWzColumn, txtWiz3_1,
        lblLkWzText, lstWiz4_1, cmdWiz4_Add, cmdWiz4_Remove, cmdWiz4_Up, cmdWiz4_Down, cmd_sort, cmd_Clear,
        cmd_AddState, cmd_AddCountry, cmdNav[0], cmdNav[1], cmdNav[2], cmdNav[3], cmdNav[4]};
    for (std::size_t index = 1; index < std::size(chain); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

} // namespace tessaly
