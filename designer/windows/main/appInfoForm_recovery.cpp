#include "appInfoForm.h"

#include "DesignerError.h"
#include "DialogRunner.h"
#include "ProjectFile.h"
#include "RecentProjects.h"
#include "RecoveryStore.h"
#include "clsDataSource.h"
#include "frmRecovery.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>

// Recovery copies: unsaved work written aside now and then, and offered back after a crash.

namespace tessaly {

namespace {

// A reader's complaints are not the user's business while the copies are only being looked at.
class QuietMessages : public MessageService {
public:
    MessageResult showMessage(const MessageRequest&) override { return MessageResult::OK; }
};

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

UserStatePaths UserStatePaths::standard()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return {data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("recovery")),
            RecentProjects::standardSettingsFile()};
}

void appInfoForm::useUserState(const UserStatePaths& paths)
{
    m_recovery = paths.recoveryFolder.isEmpty() ? nullptr : std::make_unique<RecoveryStore>(paths.recoveryFolder);
    m_recent = std::make_unique<RecentProjects>(paths.recentProjectsFile);
    refreshRecentProjects();
}

void appInfoForm::setRecoveryInterval(std::chrono::milliseconds interval)
{
    m_recoveryTimer->setInterval(interval);
}

// The end of start-up: what start-up put into the boxes is no step of the history, the project it
// opened is a recent one, and work a crashed designer left behind is offered back.
void appInfoForm::startUserState()
{
    projectReplaced();
    if (m_recovery && m_recovery->open())
        offerRecoveryCopies();
}

// A copy is written at most once per interval, and only after a change while there are unsaved ones.
void appInfoForm::scheduleRecoveryCopy()
{
    if (!m_recovery || !m_recovery->isOpen() || m_recoveryTimer->isActive())
        return;
    if (m_state.projectDirty || !m_recovery->copyFile().isEmpty())
        m_recoveryTimer->start();
}

void appInfoForm::writeRecoveryCopy()
{
    if (!m_recovery || !m_recovery->isOpen())
        return;
    // Undone back to the saved file: nothing left to recover.
    if (!m_state.projectDirty) {
        m_recovery->removeCopy();
        return;
    }
    try {
        // Written from a snapshot, so that the grid's cursor never moves under the user's hands.
        m_recovery->write(projectFileBytes(headerFromFields(), m_questionStore->snapshot()), m_state.projectPath);
    } catch (const DesignerError&) {
        // A copy that cannot be made is no reason to interrupt the user; the next change tries again.
    }
}

bool appInfoForm::isReadableProject(const QString& file) const
{
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    ProjectHeader header;
    QuietMessages quiet;
    return readProjectBytes(fileBytes(file), header, store, state, quiet);
}

void appInfoForm::offerRecoveryCopies()
{
    QList<RecoveryCopy> readable;
    QStringList unreadable;
    for (const RecoveryCopy& copy : m_recovery->takeOrphans()) {
        if (isReadableProject(copy.file)) {
            readable.append(copy);
            continue;
        }
        // Kept out of the way, so that it is reported this once and never deleted.
        const QString aside = m_recovery->setAside(copy);
        if (aside.isEmpty())
            m_recovery->keepForLater(copy);
        unreadable.append(QDir::toNativeSeparators(aside.isEmpty() ? copy.file : aside));
    }
    if (!unreadable.isEmpty()) {
        showExclamation(QStringLiteral("A recovery copy of unsaved work could not be read. It has been kept at:\n")
                        + unreadable.join(QLatin1Char('\n')));
    }
    if (readable.isEmpty())
        return;

    frmRecovery dialog(readable, [this](const RecoveryCopy& copy) { m_recovery->discard(copy); }, this);
    m_dialogs.exec(dialog);
    for (const RecoveryCopy& copy : dialog.remaining())
        m_recovery->keepForLater(copy);
    if (dialog.restoreChoice())
        restoreRecoveryCopy(*dialog.restoreChoice());
}

// The copy comes back as unsaved work on the project it was made from: Save writes the original.
void appInfoForm::restoreRecoveryCopy(const RecoveryCopy& copy)
{
    const QByteArray bytes = fileBytes(copy.file);
    emptyStore();
    resetProject();
    clearGrid();
    ProjectHeader header;
    readProjectBytes(bytes, header, *m_questionStore, m_state, m_platform.messages);
    txtAppName->setText(header.formName);
    txtAppVersion->setText(header.formVersion);
    txtAppDesc->setPlainText(header.description);
    txt3_appDir->setText(header.formPath);
    m_state.projectPath = copy.originalPath;
    reviewForm(false);
    SSTab1->setCurrentIndex(0);

    clearHistory();
    // No point of this history is the file on disk.
    m_history->resetClean();
    followHistory();
    m_recovery->adopt(copy);
}

} // namespace tessaly
