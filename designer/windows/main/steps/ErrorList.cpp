/*
 * Fills a QListWidget with the entries of a review and stores each entry's destination under item
 * roles beside its text. It also remembers the ProjectState that review judged, so holds() can
 * tell whether the list still applies. chosen() turns the selected item's roles back into a
 * Destination. clear() empties both the list and the judged state together.
 */
#include "main/steps/ErrorList.h"

#include "widgets/PlainText.h"
#include "ReviewWarnings.h"

#include <QListWidget>
#include <QStyle>

namespace tessaly {

namespace {

// What an error-list line keeps besides its text: where a double click leads.
constexpr int targetRole = Qt::UserRole;
// The roles follow targetRole in turn, one for each field of Destination.
constexpr int questionRole = Qt::UserRole + 1;
constexpr int warningRole = Qt::UserRole + 2;
constexpr int itemRole = Qt::UserRole + 3;

} // namespace

ErrorList::ErrorList(QListWidget& list) : m_list(list)
{}

void ErrorList::show(const ReviewOutcome& outcome, ProjectState reviewed)
{
    clear();
    // One icon is fetched for all warning entries of this fill.
    const QIcon warningIcon = m_list.style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, &m_list);
    for (const ReviewListEntry& entry : reviewListEntries(outcome)) {
        auto* item = new QListWidgetItem(entry.text, &m_list);
        item->setData(targetRole, static_cast<int>(entry.target));
        item->setData(questionRole, entry.question);
        item->setData(warningRole, entry.warning);
        item->setData(itemRole, entry.item);
        if (entry.warning) {
            item->setIcon(warningIcon);
            // The message after the kind and its two tabs; the quoted text may hold tabs of its own.
            item->setToolTip(plainToolTip(entry.text.section(QStringLiteral("\t\t"), 1, -1)));
        }
    }
    // The state is set after the entries, because clear() above reset it.
    m_reviewed = std::move(reviewed);
}

void ErrorList::clear()
{
    m_list.clear();
    m_reviewed.reset();
}

bool ErrorList::holds(const ProjectState& project) const
{
    // False after clear() or before any show().
    return m_reviewed && m_reviewed->sameProject(project);
}

std::optional<ErrorList::Destination> ErrorList::chosen() const
{
    const QListWidgetItem* selected = m_list.currentItem();
    // A current item that is no longer selected counts as no choice.
    if (!selected || !selected->isSelected())
        return std::nullopt;
    Destination destination;
    const QVariant target = selected->data(targetRole);
    // An item without a stored target falls back to reading its target from its text.
    destination.target
        = target.isValid() ? static_cast<ErrorEntryTarget>(target.toInt()) : errorEntryTarget(selected->text());
    const QVariant row = selected->data(questionRole);
    // An item without a question row gives -1.
    destination.question = row.isValid() ? row.toInt() : -1;
    destination.warning = selected->data(warningRole).toBool();
    destination.item = selected->data(itemRole).toInt();
    return destination;
}

} // namespace tessaly
