/*
 * Builds the controls of the question-properties dialog. buildControls creates the fields first,
 * then the item buttons and the closing buttons, and then lays them out, because the layout places
 * widgets that must already exist. Keyboard handling comes last, so the tab chain can link every
 * control. The width is fixed here; fitHeight later fixes the height each time the item controls
 * are shown or hidden.
 */
#include "editors/propertyForm.h"

#include "widgets/EditorKeyFilter.h"
#include "editors/ItemListTools.h"
#include "KeyFilters.h"
#include "widgets/PushButtons.h"
#include "basShared.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog's controls: the question's fields one under the other, the item list with its
// buttons below them, Help, OK and Cancel at the bottom.

namespace tessaly {

namespace {

// Only the width is fixed: the height depends on whether the item list is visible, and fitHeight
// sets it from the layout.
constexpr int dialogWidth = 480;
// Side of the four square buttons and height of the worded ones; the list's minimum height, 4 ×
// (27 + 4) = 124 pixels, matches that column of four buttons with their 4-pixel spacing.
constexpr int itemButtonSize = 27;
constexpr int wordButtonWidth = 90;

// The caption is plain text, so it is shown exactly as written; the buddy ties the label to the
// field it names.
QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, QWidget* buddy)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setBuddy(buddy);
    return label;
}

// Any widget type that can be built from a parent alone; it is named so it can be found by object
// name.
template <typename Box>
Box* makeBox(QWidget* parent, const char* name)
{
    auto* box = new Box(parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// The order matters: layOutControls and setUpKeyboard use pointers that the three create steps
// fill in.
void propertyForm::buildControls()
{
    createFields();
    createItemButtons();
    createClosingButtons();
    layOutControls();
    setUpKeyboard();
}

void propertyForm::createFields()
{
    txtOrder = makeBox<QLineEdit>(this, "txtOrder");
    txtOrder->setReadOnly(true);
    // For information only: Tab passes it by.
    txtOrder->setFocusPolicy(Qt::ClickFocus);
    txtOrder->setFixedWidth(60);
    txtTitle = makeBox<QLineEdit>(this, "txtTitle");
    txtQuestion = makeBox<QPlainTextEdit>(this, "txtQuestion");
    // Without this, Tab would insert a tab character instead of moving on to cboType.
    txtQuestion->setTabChangesFocus(true);
    txtQuestion->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Four text lines plus 12 pixels for the frame; the scroll bar is always shown, so the width
    // never shifts when the text grows.
    txtQuestion->setFixedHeight(QFontMetrics(txtQuestion->font()).lineSpacing() * 4 + 12);
    cboType = makeBox<QComboBox>(this, "cboType");
    // Form_Load may append an eleventh entry for a stored type outside this list.
    cboType->addItems(questionTypeNames());
    cboType->setMinimumWidth(180);
    txtColumnName = makeBox<QLineEdit>(this, "txtColumnName");
    lstSelection = makeBox<QListWidget>(this, "lstSelection");
    lstSelection->setMinimumHeight(4 * (itemButtonSize + 4));

    lblOrder = makeLabel(this, "lblOrder", QStringLiteral("Question #:"), txtOrder);
    lblTitle = makeLabel(this, "lblTitle", QStringLiteral("Question Title:"), txtTitle);
    lblQuestion = makeLabel(this, "lblQuestion", QStringLiteral("Question Text:"), txtQuestion);
    lblType = makeLabel(this, "lblType", QStringLiteral("Question Type:"), cboType);
    lblColumnName = makeLabel(this, "lblColumnName", QStringLiteral("Column Name:"), txtColumnName);
    lblSelections = makeLabel(this, "lblSelections", QStringLiteral("List Items:"), lstSelection);
}

void propertyForm::createItemButtons()
{
    const ItemListButtons buttons = makeItemListButtons(
        this, {"cmdNew", "cmdDelete", "cmdUp", "cmdDown", "cmd_sort", "cmd_Clear", "cmd_AddState", "cmd_AddCountry"});
    cmdNew = buttons.add;
    cmdDelete = buttons.remove;
    cmdUp = buttons.up;
    cmdDown = buttons.down;
    cmd_sort = buttons.sort;
    cmd_Clear = buttons.clear;
    cmd_AddState = buttons.addStates;
    cmd_AddCountry = buttons.addCountries;
    for (QPushButton* button : {cmdNew, cmdDelete, cmdUp, cmdDown})
        button->setFixedSize(itemButtonSize, itemButtonSize);
    for (QPushButton* button : {cmd_sort, cmd_Clear, cmd_AddState, cmd_AddCountry})
        button->setFixedSize(wordButtonWidth, itemButtonSize);
    // Unlike the wizard's rules, the properties rules take no callback for the selected type.
    m_itemTools = new ItemListTools(
        *lstSelection, buttons, propertiesItemRules(), m_platform.messages, m_platform.input, m_state, this);
}

void propertyForm::createClosingButtons()
{
    cmdOK = makeButton(this, "cmdOK", QStringLiteral("OK"), QString(), FocusedEnter::PressesIt);
    // The default button is what pressDefaultButton presses when Enter is typed in the question
    // box.
    cmdOK->setDefault(true);
    cmdCancel = makeButton(this, "cmdCancel", QStringLiteral("Cancel"), QString(), FocusedEnter::PressesIt);
    // Enter with Help focused still means OK.
    cmdHelp = makeButton(this, "cmdHelp", QStringLiteral("Help"));
}

void propertyForm::layOutControls()
{
    auto* fields = new QGridLayout;
    // Column 1 takes all the width the labels leave, so the boxes stretch to the dialog's edge.
    fields->setColumnStretch(1, 1);
    fields->setHorizontalSpacing(12);
    // Used for the two tall rows, so their captions line up with the first line of text.
    const auto labelAlign = Qt::AlignLeft | Qt::AlignTop;
    fields->addWidget(lblOrder, 0, 0);
    fields->addWidget(txtOrder, 0, 1, Qt::AlignLeft);
    fields->addWidget(lblTitle, 1, 0);
    fields->addWidget(txtTitle, 1, 1);
    fields->addWidget(lblQuestion, 2, 0, labelAlign);
    fields->addWidget(txtQuestion, 2, 1);
    fields->addWidget(lblType, 3, 0);
    fields->addWidget(cboType, 3, 1, Qt::AlignLeft);
    fields->addWidget(lblColumnName, 4, 0);
    fields->addWidget(txtColumnName, 4, 1);
    fields->addWidget(lblSelections, 5, 0, labelAlign);
    // The whole item row is hidden by showTypeControls for types without items, which is why the
    // height cannot be fixed here.
    fields->addLayout(itemListLayout(), 5, 1);

    auto* closing = new QHBoxLayout;
    closing->addWidget(cmdHelp);
    closing->addStretch();
    closing->addWidget(cmdOK);
    closing->addWidget(cmdCancel);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(14, 14, 14, 12);
    // Stretch 1 lets the fields take any spare height, keeping the closing buttons at the bottom.
    page->addLayout(fields, 1);
    page->addSpacing(8);
    page->addLayout(closing);
    setFixedWidth(dialogWidth);
}

// The list, a column of the small square buttons and a column of the worded ones beside it.
QLayout* propertyForm::itemListLayout()
{
    auto* squares = new QVBoxLayout;
    squares->setSpacing(4);
    for (QPushButton* button : {cmdNew, cmdDelete, cmdUp, cmdDown})
        squares->addWidget(button);
    squares->addStretch();
    auto* words = new QVBoxLayout;
    words->setSpacing(4);
    for (QPushButton* button : {cmd_sort, cmd_Clear, cmd_AddState, cmd_AddCountry})
        words->addWidget(button);
    words->addStretch();
    auto* items = new QHBoxLayout;
    items->addWidget(lstSelection, 1);
    items->addLayout(squares);
    items->addSpacing(6);
    items->addLayout(words);
    return items;
}

void propertyForm::setUpKeyboard()
{
    m_keyFilter = new EditorKeyFilter(m_platform.messages, this);
    m_keyFilter->watch(txtTitle, filterQuestionTitleKey);
    m_keyFilter->watch(txtColumnName, filterColumnNameKey);
    // The question is one line: Enter there is the dialog's Enter (OK), not a line break.
    m_keyFilter->watch(txtQuestion, filterQuestionTextKey, [this] { pressDefaultButton(*this); });

    // txtOrder is left out because it only takes focus when clicked.
    QWidget* const chain[] = {txtTitle, txtQuestion, cboType, txtColumnName, lstSelection, cmdNew, cmdDelete, cmdUp,
        cmdDown, cmd_sort, cmd_Clear, cmd_AddState, cmd_AddCountry, cmdHelp, cmdOK, cmdCancel};
    for (std::size_t index = 1; index < std::size(chain); ++index)
        QWidget::setTabOrder(chain[index - 1], chain[index]);
}

} // namespace tessaly
