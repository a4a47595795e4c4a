/*
 * Puts a separator, a fixed row of recent-project entries and a Clear action into a menu, and
 * keeps them in step with a RecentProjects list. The actions are made once in the constructor and
 * never removed. refresh() rewrites each entry's text, tooltip, stored path and visibility from
 * the list's current paths. It runs at construction, each time the menu is about to show, and
 * after every add, removal, clear or change of settings file. Choosing an entry reads the path
 * stored on the action: a path the list offers for removal prompts instead, and any other path is
 * sent out through openRequested.
 */
#include "main/state/RecentProjectsMenu.h"

#include "widgets/CommandGuard.h"
#include "widgets/PlainText.h"
#include "widgets/Prompts.h"
#include "RecentProjects.h"
#include "basShared.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace tessaly {

RecentProjectsMenu::RecentProjectsMenu(QMenu& menu, QAction* before, MessageService& messages, QObject* parent)
    : QObject(parent), m_messages(messages), m_list(std::make_unique<RecentProjects>(QString()))
{
    // The action array and the list's limit must match, so every path the list can hold has an
    // entry; changing one without the other fails to compile.
    static_assert(entryCount == RecentProjects::limit);
    m_separator = new QAction(parent);
    m_separator->setSeparator(true);
    m_separator->setObjectName(QStringLiteral("mnuFileBarRecent"));
    menu.insertAction(before, m_separator);
    for (int index = 0; index < entryCount; ++index) {
        auto* action = new QAction(parent);
        action->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(index));
        menu.insertAction(before, action);
        // Only the slot index is captured. The path is read from the action's data when it is
        // triggered, so it follows the latest refresh.
        connect(action, &QAction::triggered, this,
            [this, index] { runGuarded(m_messages, [this, index] { entryChosen(index); }); });
        m_entries[static_cast<std::size_t>(index)] = action;
    }
    m_clear = new QAction(QStringLiteral("Clear Recent Projects"), parent);
    m_clear->setObjectName(QStringLiteral("mnuFileRecentClear"));
    menu.insertAction(before, m_clear);
    connect(m_clear, &QAction::triggered, this, [this] { runGuarded(m_messages, [this] { clearChosen(); }); });
    menu.setToolTipsVisible(true);
    // Another designer may have added to the list meanwhile.
    connect(&menu, &QMenu::aboutToShow, this, &RecentProjectsMenu::refresh);
    refresh();
}

RecentProjectsMenu::~RecentProjectsMenu() = default;

void RecentProjectsMenu::useSettingsFile(const QString& file)
{
    // The new list replaces the old one outright, and refresh shows what the new one holds.
    m_list = std::make_unique<RecentProjects>(file);
    refresh();
}

void RecentProjectsMenu::add(const QString& path)
{
    m_list->add(path);
    refresh();
}

void RecentProjectsMenu::refresh()
{
    const QStringList paths = m_list->paths();
    for (int index = 0; index < entryCount; ++index) {
        QAction* action = m_entries[static_cast<std::size_t>(index)];
        // value() gives an empty string past the end. With three paths, entries 3 to 7 get an
        // empty path and are hidden.
        const QString path = paths.value(index);
        action->setVisible(!path.isEmpty());
        action->setData(path);
        // Slot 0 holding /a/b/proj shows as "&1 proj", so the digits 1 to 8 act as mnemonics; the
        // full path goes only into the tooltip.
        action->setText(QStringLiteral("&%1 %2").arg(index + 1).arg(plainMenuText(QFileInfo(path).fileName())));
        action->setToolTip(plainToolTip(QDir::toNativeSeparators(path)));
    }
    // With no paths, the menu shows neither the separator nor Clear.
    m_separator->setVisible(!paths.isEmpty());
    m_clear->setVisible(!paths.isEmpty());
}

void RecentProjectsMenu::entryChosen(int index)
{
    const QString path = m_entries.at(static_cast<std::size_t>(index))->data().toString();
    // A hidden entry holds an empty path; there is nothing to open.
    if (path.isEmpty())
        return;
    // A non-empty prompt means the list offers this path for removal. Whatever the answer, the
    // entry is not opened.
    if (const QString prompt = RecentProjects::removalOffer(path); !prompt.isEmpty()) {
        if (askYesNo(m_messages, prompt) == Answer::Yes) {
            m_list->remove(path);
            refresh();
        }
        return;
    }
    emit openRequested(path);
}

void RecentProjectsMenu::clearChosen()
{
    m_list->clear();
    refresh();
}

} // namespace tessaly
