/*
 * Adds a recent-projects block to the File menu: a separator, one action per slot and a clear
 * action, all placed before mnuFileBar5. refreshRecentProjects fills the slots from m_recent each
 * time the menu is about to open. It hides unused slots, and hides the separator and clear action
 * when the list is empty. A chosen slot reads its path from the action's data. It either offers to
 * remove a path that RecentProjects::removalOffer objects to, or asks to save changes and then
 * opens the project. Every menu command goes through runCommand.
 */
#include "appInfoForm.h"

#include "RecentProjects.h"
#include "basShared.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

// The File menu's recent projects: the last eight opened or saved, most recent first.

namespace tessaly {

void appInfoForm::buildRecentProjects()
{
    // The slot array and the list's limit must match in size, so changing either one stops the
    // build instead of leaving paths with no menu entry.
    static_assert(std::tuple_size_v<decltype(mnuFileRecent)> == RecentProjects::limit);
    // Between Save As and Exit.
    mnuFileBarRecent = new QAction(this);
    mnuFileBarRecent->setSeparator(true);
    mnuFileBarRecent->setObjectName(QStringLiteral("mnuFileBarRecent"));
    mnuFile->insertAction(mnuFileBar5, mnuFileBarRecent);
    for (int index = 0; index < int(mnuFileRecent.size()); ++index) {
        auto* action = new QAction(this);
        action->setObjectName(QStringLiteral("mnuFileRecent_%1").arg(index));
        mnuFile->insertAction(mnuFileBar5, action);
        // Each action captures its slot index, not a path, so the path it opens is whatever
        // refreshRecentProjects last stored in its data.
        connect(action, &QAction::triggered, this, [this, index] { runCommand([this, index] { mnuFileRecent_Click(index); }); });
        mnuFileRecent[static_cast<std::size_t>(index)] = action;
    }
    mnuFileRecentClear = new QAction(QStringLiteral("Clear Recent Projects"), this);
    mnuFileRecentClear->setObjectName(QStringLiteral("mnuFileRecentClear"));
    mnuFile->insertAction(mnuFileBar5, mnuFileRecentClear);
    connect(mnuFileRecentClear, &QAction::triggered, this, [this] { runCommand([this] { mnuFileRecentClear_Click(); }); });
    mnuFile->setToolTipsVisible(true);
    // Another designer may have added to the list meanwhile.
    connect(mnuFile, &QMenu::aboutToShow, this, &appInfoForm::refreshRecentProjects);
    // Fills the slots once at build time, so they are right even before the menu first opens.
    refreshRecentProjects();
}

void appInfoForm::refreshRecentProjects()
{
    // Returns until buildRecentProjects has made the actions, since the slots, separator and clear
    // action are used unchecked below.
    if (!mnuFileRecentClear)
        return;
    const QStringList paths = m_recent->paths();
    for (int index = 0; index < int(mnuFileRecent.size()); ++index) {
        QAction* action = mnuFileRecent[static_cast<std::size_t>(index)];
        // value() gives an empty string past the end, so with three paths, slots 3 to 7 get empty
        // data and are hidden.
        const QString path = paths.value(index);
        action->setVisible(!path.isEmpty());
        action->setData(path);
        QString name = QFileInfo(path).fileName();
        // Slot 0 reads "&1 name", so Alt+1 picks it; each ampersand in a file name is doubled, so
        // "A&B.tsp" shows as written and does not make B a shortcut.
        action->setText(QStringLiteral("&%1 %2").arg(index + 1).arg(name.replace(QLatin1Char('&'), QStringLiteral("&&"))));
        action->setToolTip(QDir::toNativeSeparators(path));
    }
    mnuFileBarRecent->setVisible(!paths.isEmpty());
    mnuFileRecentClear->setVisible(!paths.isEmpty());
}

void appInfoForm::mnuFileRecent_Click(int index)
{
    const QString path = mnuFileRecent.at(static_cast<std::size_t>(index))->data().toString();
    if (path.isEmpty())
        return;
    // A non-empty prompt means the project is never opened from here, whether or not the user
    // removes it.
    if (const QString prompt = RecentProjects::removalOffer(path); !prompt.isEmpty()) {
        if (askYesNo(m_platform.messages, prompt) == QLatin1String("Yes")) {
            m_recent->remove(path);
            refreshRecentProjects();
        }
        return;
    }
    // No file dialog follows in which to think again, so a save that did not happen keeps the project.
    if (!askSaveChanges(false))
        return;
    openProject(path);
}

void appInfoForm::mnuFileRecentClear_Click()
{
    m_recent->clear();
    refreshRecentProjects();
}

} // namespace tessaly
