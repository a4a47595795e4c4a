#pragma once

#include "RecoveryStore.h"
#include "help/myHelp.h"

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tessaly {

class MessageService;

// Shown at start-up when designers that did not end normally left unsaved work behind: lists each
// copy (project, folder, time of the copy; the full path in its tool tip) and offers to restore one, discard one, or keep them for later.
class frmRecovery : public QDialog {
    Q_OBJECT
public:
    // `discard` deletes a copy once the user has confirmed it through `messages`; the row goes with it.
    // Help opens the dialog's topic through `openHelp`.
    frmRecovery(QList<RecoveryCopy> copies, std::function<void(const RecoveryCopy&)> discard, MessageService& messages,
        myHelp::HelpOpener openHelp = {}, QWidget* parent = nullptr);

    // The help topic (context number) of the dialog.
    static constexpr int helpContext = 21;

    // The copy to restore, once Restore was pressed.
    const std::optional<RecoveryCopy>& restoreChoice() const { return m_restore; }
    // The copies neither restored nor discarded: they wait for the next start.
    QList<RecoveryCopy> remaining() const;

    QLabel* const lblRecovery;
    QTreeWidget* const lstRecovery;
    QPushButton* const cmdRestore;
    QPushButton* const cmdDiscard;
    QPushButton* const cmdLater;
    QPushButton* const cmdHelp;

private:
    void cmdRestore_Click();
    void cmdDiscard_Click();
    int selectedRow() const;
    void selectionChanged();

    QList<RecoveryCopy> m_copies;
    std::function<void(const RecoveryCopy&)> m_discard;
    MessageService& m_messages;
    myHelp::HelpOpener m_openHelp;
    std::optional<RecoveryCopy> m_restore;
};

} // namespace tessaly
