#include "main/state/RecoveryKeeper.h"

#include "widgets/CommandGuard.h"
#include "DesignerError.h"
#include "Project.h"
#include "DialogRunner.h"
#include "MessageFit.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "ProjectFile.h"
#include "widgets/Prompts.h"
#include "basShared.h"
#include "clsDataSource.h"
#include "startup/frmRecovery.h"

#include <QDir>
#include <QTimer>

namespace tessaly {

namespace {

// The bytes of a copy when they are a project the reader accepts.
std::optional<QByteArray> readableProject(const QString& file)
{
    std::optional<QByteArray> bytes = RecoveryStore::readCopy(file);
    if (!bytes || !isProjectBytes(*bytes))
        return std::nullopt;
    return bytes;
}

} // namespace

RecoveryKeeper::RecoveryKeeper(
    const tessaly::Project& document, Project project, MessageService& messages, DialogRunner& dialogs, QWidget& window)
    : QObject(&window)
    , m_document(document)
    , m_project(std::move(project))
    , m_messages(messages)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_settle(new QTimer(this))
    , m_longestWait(new QTimer(this))
{
    for (QTimer* timer : {m_settle, m_longestWait}) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, [this] { runGuarded(m_messages, [this] { writeNow(); }); });
    }
    setPacing(defaultSettleTime, defaultLongestWait);
}

RecoveryKeeper::~RecoveryKeeper() = default;

void RecoveryKeeper::useFolder(const QString& folder)
{
    m_store = folder.isEmpty() ? nullptr : std::make_unique<RecoveryStore>(folder);
}

QString RecoveryKeeper::folder() const
{
    return m_store ? m_store->folder() : QString();
}

std::optional<RecoveryCopy> RecoveryKeeper::start(const QString& openedProject)
{
    if (!m_store)
        return std::nullopt;
    if (m_store->open())
        return offer(openedProject);
    m_messages.inform(MessageIcon::Exclamation, programTitle,
        QStringLiteral("Unsaved work cannot be kept for recovery in %1: %2.")
            .arg(QDir::toNativeSeparators(m_store->folder()), m_store->openError()));
    return std::nullopt;
}

// --- Pacing: when a copy is written ---

// A copy follows the last change once the changes have settled for `settle`, so that what a crash
// loses is what was typed in the last moment; while changes keep coming, one is written at the latest
// `longestWait` after the first change it holds.
void RecoveryKeeper::setPacing(std::chrono::milliseconds settle, std::chrono::milliseconds longestWait)
{
    m_settle->setInterval(settle);
    m_longestWait->setInterval(longestWait);
}

void RecoveryKeeper::projectChanged()
{
    schedule();
}

// Only a change while there is unsaved work, or a copy to take back, calls for a write.
void RecoveryKeeper::schedule()
{
    if (!m_store || !m_store->isOpen())
        return;
    if (!m_document.projectDirty() && m_store->copyFile().isEmpty())
        return;
    m_settle->start();
    if (!m_longestWait->isActive())
        m_longestWait->start();
}

void RecoveryKeeper::writeNow()
{
    m_settle->stop();
    m_longestWait->stop();
    write();
}

void RecoveryKeeper::write()
{
    if (!m_store || !m_store->isOpen())
        return;
    // Undone back to the saved file: nothing left to recover.
    if (!m_document.projectDirty()) {
        m_store->removeCopy();
        return;
    }
    QString error;
    try {
        if (m_store->write(m_project.bytes(), m_document.path(), &error))
            return;
    } catch (const DesignerError& failure) {
        error = failure.description();
    }
    // Said once: the next changes try again, and the user knows by now that a crash would lose them.
    if (m_writeFailureReported)
        return;
    m_writeFailureReported = true;
    m_messages.inform(MessageIcon::Exclamation, programTitle,
        QStringLiteral("Unsaved work cannot be kept for recovery in %1: %2.")
            .arg(QDir::toNativeSeparators(m_store->sessionFolder()), error));
}

// --- Offering the copies back ---

void RecoveryKeeper::projectReplaced()
{
    if (m_store)
        m_store->removeCopy();
}

void RecoveryKeeper::reportUnreadable(const QStringList& paths)
{
    if (paths.isEmpty())
        return;
    // Anyone can plant thousands of files there: the box names a few, its details all of them.
    const MessageText message = listedInShort(paths.size() == 1
            ? QStringLiteral("A recovery copy of unsaved work could not be read. It has been kept at:")
            : QStringLiteral("%1 recovery copies of unsaved work could not be read. They have been kept at:")
                  .arg(paths.size()),
        paths);
    m_messages.showMessage(
        {MessageIcon::Exclamation, programTitle, message.text, MessageButtons::OK, 1, message.details});
}

// The copies are listed by what the folder says of them (the original's path, the time of writing);
// none is read before the user chooses it, however many and however large they are.
std::optional<RecoveryCopy> RecoveryKeeper::offer(const QString& openedProject)
{
    const QList<RecoveryCopy> copies = m_store->takeOrphans();
    QStringList unreadable;
    for (const UnrecoverableEntry& entry : m_store->unrecoverable())
        unreadable.append(QDir::toNativeSeparators(entry.path));
    reportUnreadable(unreadable);
    if (copies.isEmpty())
        return std::nullopt;

    frmRecovery dialog(
        copies, [this](const RecoveryCopy& copy) { m_store->discard(copy); }, m_messages, m_openHelp, &m_window);
    m_dialogs.exec(dialog);
    for (const RecoveryCopy& copy : dialog.remaining())
        m_store->keepForLater(copy);
    std::optional<RecoveryCopy> chosen = dialog.restoreChoice();
    if (chosen && !openedProject.isEmpty()) {
        const QString prompt
            = QStringLiteral("Restoring the copy of %1 replaces the project you opened, %2. Replace it?")
                  .arg(QDir::toNativeSeparators(
                           chosen->originalPath.isEmpty() ? chosen->projectName() : chosen->originalPath),
                      QDir::toNativeSeparators(openedProject));
        if (askYesNo(m_messages, prompt) != Answer::Yes) {
            m_store->keepForLater(*chosen);
            return std::nullopt;
        }
    }
    return chosen;
}

// The copy comes back as unsaved work on the project it was made from. Save writes the original
// only where that is a project file or nothing at all: the path beside a copy may name any file.
// A copy that turns out not to be a project is kept out of the way, so that it is reported this once
// and never deleted.
void RecoveryKeeper::restore(const RecoveryCopy& copy)
{
    const std::optional<QByteArray> bytes = readableProject(copy.file);
    if (!bytes) {
        const QString aside = m_store->setAside(copy);
        if (aside.isEmpty())
            m_store->keepForLater(copy);
        reportUnreadable({QDir::toNativeSeparators(aside.isEmpty() ? copy.file : aside)});
        return;
    }
    m_project.restore(*bytes, copy.maySaveToOrigin() ? copy.originalPath : QString());
    m_store->adopt(copy);
}

} // namespace tessaly
