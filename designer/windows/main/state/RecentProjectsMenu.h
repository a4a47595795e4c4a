#pragma once

#include <QObject>
#include <array>
#include <memory>

class QAction;
class QMenu;

namespace tessaly {

class MessageService;
class RecentProjects;

// The File menu's recent projects: the last eight opened or saved, most recent first, and Clear.
// Choosing one asks the window to open it; one that is gone is offered for removal instead.
class RecentProjectsMenu : public QObject {
    Q_OBJECT
public:
    static constexpr int entryCount = 8;

    // The entries go into `menu` before `before` (between Save As and Exit).
    RecentProjectsMenu(QMenu& menu, QAction* before, MessageService& messages, QObject* parent);
    ~RecentProjectsMenu() override;

    // The settings file that holds the list; empty keeps it in memory only.
    void useSettingsFile(const QString& file);
    RecentProjects& list() { return *m_list; }

    // A project was opened or saved under `path`: it goes to the top.
    void add(const QString& path);
    void refresh();

    QAction* separator() const { return m_separator; }
    const std::array<QAction*, entryCount>& entries() const { return m_entries; }
    QAction* clearAction() const { return m_clear; }

signals:
    void openRequested(const QString& path);

private:
    void entryChosen(int index);
    void clearChosen();

    MessageService& m_messages;
    std::unique_ptr<RecentProjects> m_list;
    QAction* m_separator;
    std::array<QAction*, entryCount> m_entries{};
    QAction* m_clear;
};

} // namespace tessaly
