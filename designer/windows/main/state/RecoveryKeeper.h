#pragma once

#include "RecoveryStore.h"
#include "help/myHelp.h"

#include <QObject>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class QWidget;

namespace tessaly {

class DialogRunner;
class MessageService;
class Project;

// Recovery copies: unsaved work written aside now and then, and offered back after a crash. Owns
// the recovery store and the timer that paces the copies.
class RecoveryKeeper : public QObject {
    Q_OBJECT
public:
    struct Project {
        // The project as it stands, as file bytes; the copy is written from these.
        std::function<QByteArray()> bytes;
        // Puts a recovered project in place of the window's one, as unsaved work that Save writes to
        // `savePath` (empty: Save asks where).
        std::function<void(const QByteArray& bytes, const QString& savePath)> restore;
    };

    // `document` says whether there is unsaved work and which file it belongs to.
    RecoveryKeeper(const tessaly::Project& document, Project project, MessageService& messages, DialogRunner& dialogs,
        QWidget& window);
    ~RecoveryKeeper() override;

    // The folder of the copies; empty turns the keeping off (what a window has unless told otherwise).
    void useFolder(const QString& folder);
    RecoveryStore* store() const { return m_store.get(); }
    // The folder of the copies, or empty when there is none.
    QString folder() const;
    // How the dialog that offers the copies opens its help.
    void useHelp(myHelp::HelpOpener openHelp) { m_openHelp = std::move(openHelp); }

    // How long the changes must rest before their copy is written, and the longest a change waits
    // for its copy while more keep coming.
    static constexpr std::chrono::milliseconds defaultSettleTime{2000};
    static constexpr std::chrono::milliseconds defaultLongestWait{30000};
    void setPacing(std::chrono::milliseconds settle, std::chrono::milliseconds longestWait);

    // Start-up: takes the folder and offers what a crashed designer left in it. Answers the copy the
    // user chose to restore, for restore() once the window can take a project. With `openedProject`
    // (a project the user named before the copies were offered) the choice replaces it only when the
    // user confirms; otherwise the copy waits for the next start.
    std::optional<RecoveryCopy> start(const QString& openedProject = QString());
    // Brings the chosen copy back as unsaved work and makes it this designer's copy.
    void restore(const RecoveryCopy& copy);
    // The project took a step or went back to its saved state.
    void projectChanged();
    // New, Open, Restore and Save: the copy of the project that was there goes.
    void projectReplaced();

private:
    void schedule();
    void writeNow();
    void write();
    std::optional<RecoveryCopy> offer(const QString& openedProject);
    void reportUnreadable(const QStringList& paths);

    const tessaly::Project& m_document;
    Project m_project;
    MessageService& m_messages;
    DialogRunner& m_dialogs;
    QWidget& m_window;
    myHelp::HelpOpener m_openHelp;
    std::unique_ptr<RecoveryStore> m_store;
    QTimer* m_settle;
    QTimer* m_longestWait;
    bool m_writeFailureReported = false;
};

} // namespace tessaly
