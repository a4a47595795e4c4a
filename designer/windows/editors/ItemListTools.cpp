/*
 * Provides the item-list commands shared by both question editors. makeItemListButtons builds the
 * button row, and ItemListTools connects each button to a command that changes only the
 * QListWidget it was given. The editors differ only through ItemListRules: a refusal checked
 * before Add asks anything, and the prompt of Add's first box. Warnings go through MessageService
 * under the program title, and typed items come from InputService. The state and country lists
 * come from DesignerState and are held to the pop-up list's item limit.
 */
#include "editors/ItemListTools.h"

#include "AnswerType.h"
#include "DesignerState.h"
#include "FieldRules.h"
#include "InputService.h"
#include "Limits.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "widgets/Prompts.h"
#include "widgets/PushButtons.h"
#include "basShared.h"
#include "editors/frmWizard.h"

#include <QListWidget>
#include <QPushButton>

namespace tessaly {

namespace {

// A cancelled box answers nothing.
QString ask(InputService& input, const QString& prompt, const QString& defaultText)
{
    const InputResult answer = input.askText(prompt, QStringLiteral("New Item"), defaultText);
    // The empty answer from a cancel ends addItem at its blank check, and it also ends the retry
    // loop there.
    return answer.accepted ? answer.text : QString();
}

QStringList namesOf(const QString& text)
{
    // An empty text gives no names, not one empty name, so an empty states list adds nothing.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char(';'));
}

} // namespace

ItemListButtons makeItemListButtons(QWidget* parent, const ItemListButtonNames& names)
{
    ItemListButtons buttons;
    buttons.add = makeButton(parent, names.add, QStringLiteral("+"), QStringLiteral("Add item"));
    buttons.remove = makeButton(parent, names.remove, QStringLiteral("-"), QStringLiteral("Remove item"));
    buttons.up = makeButton(parent, names.up, QStringLiteral("\u2191"), QStringLiteral("Move item up"));
    buttons.down = makeButton(parent, names.down, QStringLiteral("\u2193"), QStringLiteral("Move item down"));
    buttons.sort = makeButton(parent, names.sort, QStringLiteral("Sort"), QStringLiteral("Sort items"));
    buttons.clear = makeButton(parent, names.clear, QStringLiteral("Clear"), QStringLiteral("Clear items"));
    buttons.addStates = makeButton(parent, names.addStates, QStringLiteral("States"), QStringLiteral("Add states"));
    buttons.addCountries
        = makeButton(parent, names.addCountries, QStringLiteral("Countries"), QStringLiteral("Add countries"));
    return buttons;
}

ItemListRules wizardItemRules(std::function<QString()> selectedType)
{
    auto refusal = [selectedType = std::move(selectedType)](int itemCount) {
        const AnswerTypeInfo* row = answerTypeInfo(selectedType());
        // An unknown type (no row) or a type without items is never refused here; otherwise the
        // refusal starts once the count reaches the limit, e.g. 10 items with a limit of 10.
        if (row && row->items != ItemChoice::None && itemCount >= row->itemLimit)
            return QString::fromLatin1(row->itemLimitText);
        return QString();
    };
    // The second member is the prompt of Add's first box.
    return {refusal, QStringLiteral("Please add an item to the List.")};
}

ItemListRules propertiesItemRules()
{
    // The longest list any type may own, which is the pop-up list's.
    auto refusal = [](int itemCount) {
        const AnswerTypeInfo& list = answerTypeInfo(AnswerType::PulldownList);
        return itemCount >= list.itemLimit ? QString::fromLatin1(list.itemLimitText) : QString();
    };
    return {refusal, QStringLiteral("Please add the item to the List.")};
}

QStringList listItems(const QListWidget& list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items.append(list.item(row)->text());
    return items;
}

ItemListTools::ItemListTools(QListWidget& list, const ItemListButtons& buttons, ItemListRules rules,
    MessageService& messages, InputService& input, const DesignerState& state, QObject* parent)
    : QObject(parent), m_list(list), m_rules(std::move(rules)), m_messages(messages), m_input(input), m_state(state)
{
    // Several items may be selected so Remove can delete them together; moving still demands
    // exactly one.
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(buttons.add, &QPushButton::clicked, this, &ItemListTools::addItem);
    connect(buttons.remove, &QPushButton::clicked, this, &ItemListTools::removeItems);
    connect(buttons.up, &QPushButton::clicked, this, &ItemListTools::moveUp);
    connect(buttons.down, &QPushButton::clicked, this, &ItemListTools::moveDown);
    connect(buttons.sort, &QPushButton::clicked, this, &ItemListTools::sortItems);
    connect(buttons.clear, &QPushButton::clicked, this, &ItemListTools::clearItems);
    connect(buttons.addStates, &QPushButton::clicked, this, &ItemListTools::addStates);
    connect(buttons.addCountries, &QPushButton::clicked, this, &ItemListTools::addCountries);
}

void ItemListTools::warn(const QString& text)
{
    m_messages.inform(MessageIcon::Exclamation, programTitle, text);
}

void ItemListTools::addItem()
{
    const QString refusal = m_rules.addRefusal(m_list.count());
    if (!refusal.isEmpty()) {
        warn(refusal);
        return;
    }
    // Only the first answer loses its blanks; an answer given again is taken as typed.
    QString answer = trimBlanks(ask(m_input, m_rules.firstPrompt, QString()));
    // Repeats until the answer is short enough and has no double quote; a cancel gives an empty
    // answer, which ends the loop.
    while (answer.size() > maxItemLength || answer.contains(QLatin1Char('"'))) {
        warn(answer.size() > maxItemLength ? QStringLiteral("Please keep the item length to 32 characters or less.")
                                           : QStringLiteral("Double quotes are not allowed."));
        answer = ask(m_input, QStringLiteral("Please add an item to the List."), answer);
    }
    // Blanks alone are no item, also when given again.
    if (trimBlanks(answer).isEmpty())
        return;
    // Exact, case-sensitive match: since only the first answer is trimmed, " Red" given again is
    // not the same as an existing "Red".
    for (int row = 0; row < m_list.count(); ++row) {
        if (m_list.item(row)->text() == answer) {
            warn(QStringLiteral("The item already exists. Please enter a different name."));
            return;
        }
    }
    m_list.addItem(answer);
}

void ItemListTools::removeItems()
{
    if (m_list.selectedItems().isEmpty()) {
        warn(QStringLiteral("Please select an item to delete."));
        return;
    }
    // Painting is held off while rows are removed one at a time and is turned back on at the end.
    m_list.setUpdatesEnabled(false);
    // The row advances only when the item stays, because takeItem moves every following row up by
    // one; each taken item is deleted here.
    for (int row = 0; row < m_list.count();) {
        if (m_list.item(row)->isSelected())
            delete m_list.takeItem(row);
        else
            ++row;
    }
    m_list.setUpdatesEnabled(true);
}

bool ItemListTools::singleSelection()
{
    const qsizetype selected = m_list.selectedItems().size();
    if (selected == 0) {
        warn(QStringLiteral("Please select a question."));
        return false;
    }
    if (selected > 1) {
        warn(QStringLiteral("Please select only one item."));
        return false;
    }
    return true;
}

// Exchanges the one selected entry with its neighbour; the moved text stays selected and current.
void ItemListTools::moveCurrent(int step)
{
    if (!singleSelection())
        return;
    const int from = m_list.row(m_list.selectedItems().first());
    const int to = from + step;
    // Moving the top entry up or the bottom one down does nothing, with no warning.
    if (to < 0 || to >= m_list.count())
        return;
    QListWidgetItem* moving = m_list.item(from);
    QListWidgetItem* neighbour = m_list.item(to);
    const QString text = moving->text();
    // The texts are swapped and the item objects stay put; the selection then follows the text to
    // its new row.
    moving->setText(neighbour->text());
    neighbour->setText(text);
    m_list.setCurrentRow(to, QItemSelectionModel::ClearAndSelect);
}

void ItemListTools::moveUp()
{
    moveCurrent(-1);
}

void ItemListTools::moveDown()
{
    moveCurrent(1);
}

void ItemListTools::clearItems()
{
    if (m_list.count() == 0)
        return;
    // Any answer other than No clears the list.
    if (askYesNo(m_messages, QStringLiteral("Are you sure you want to delete all the items?")) != Answer::No)
        m_list.clear();
}

void ItemListTools::sortItems()
{
    if (m_list.count() == 0)
        return;
    QStringList items = listItems(m_list);
    const int last = static_cast<int>(items.size()) - 1;
    // Sorts alternate: the first sort of a dialog is ascending, the next descending, and so on,
    // since the flag flips after each one.
    if (!m_sortedAscending)
        frmWizard::QuickSortAscending(items, 0, last);
    else
        frmWizard::QuickSortDecending(items, 0, last);
    m_sortedAscending = !m_sortedAscending;
    // The list is rebuilt from the sorted texts, so any selection is lost.
    m_list.clear();
    m_list.addItems(items);
}

// Adds every name not yet in the list, or none when they would not all fit.
void ItemListTools::addNames(const QString& names)
{
    // Only a pop-up list offers the lists of states and countries.
    const AnswerTypeInfo& list = answerTypeInfo(AnswerType::PulldownList);
    const QStringList candidates = namesOf(names);
    const int before = m_list.count();
    // Counts every candidate, even those already present: with a limit of 255, 250 items plus 10
    // names are refused even if all ten are in the list.
    if (candidates.size() + before > list.itemLimit) {
        warn(QString::fromLatin1(list.itemLimitText));
        return;
    }
    QStringList present;
    for (int row = 0; row < before; ++row)
        present.append(trimBlanks(m_list.item(row)->text()));
    for (const QString& name : candidates) {
        if (!present.contains(trimBlanks(name)))
            m_list.addItem(name);
    }
}

void ItemListTools::addStates()
{
    addNames(m_state.statesList);
}

void ItemListTools::addCountries()
{
    addNames(m_state.countriesList);
}

} // namespace tessaly
