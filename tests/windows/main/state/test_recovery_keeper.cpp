// The pace of the recovery copies, on the keeper alone: a copy holds the last change shortly after
// the changes settle, and steady work is never left without a copy for long.
#include "DialogRunner.h"
#include "Project.h"
#include "main/state/RecoveryKeeper.h"
#include "RecoveryStore.h"
#include "ScriptedPlatform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoCommand>
#include <QUndoStack>
#include <QWidget>

#include <chrono>

using namespace tessaly;
using namespace std::chrono_literals;

namespace {

// A keeper over a project that is only its bytes, with a fresh recovery folder.
struct KeeperWorld {
    QTemporaryDir folder;
    Project document;
    ScriptedPlatform desktop;
    DialogRunner dialogs;
    QWidget window;
    QByteArray project = "first";
    RecoveryKeeper keeper{
        document, {[this] { return project; }, [](const QByteArray&, const QString&) {}}, desktop, dialogs, window};

    KeeperWorld()
    {
        keeper.useFolder(folder.filePath(QStringLiteral("recovery")));
        keeper.start();
    }

    void change(const QByteArray& bytes)
    {
        project = bytes;
        document.undoStack().push(new QUndoCommand(QStringLiteral("Change")));
        keeper.projectChanged();
    }

    QByteArray copy() const
    {
        const QString file = keeper.store()->copyFile();
        return file.isEmpty() ? QByteArray() : RecoveryStore::readCopy(file).value_or(QByteArray());
    }
};

} // namespace

class TestRecoveryKeeper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Open, edit the description, add a question, delete it, change the version: a crash a little
    // later must give back all of it, not what the first change left.
    void theCopyHoldsTheLastChangeSoonAfterTheChangesSettle()
    {
        KeeperWorld world;
        QVERIFY(world.keeper.store()->isOpen());
        for (const QByteArray& step :
            {QByteArray("description"), QByteArray("added"), QByteArray("deleted"), QByteArray("version")})
            world.change(step);
        QVERIFY(world.copy().isEmpty()); // nothing while the changes are still coming
        // The settle time is about two seconds; the old pace of one copy per 30 s misses this bound.
        QTRY_COMPARE_WITH_TIMEOUT(world.copy(), QByteArray("version"), 10000);
    }

    // Changes that never rest still get a copy once the longest wait is over.
    void steadyChangesAreWrittenAtTheLongestWait()
    {
        KeeperWorld world;
        world.keeper.setPacing(1h, 50ms);
        world.change("one");
        QTRY_COMPARE(world.copy(), QByteArray("one"));
        world.change("two"); // a new change starts a new longest wait
        QTRY_COMPARE(world.copy(), QByteArray("two"));
    }

    // Nothing unsaved: nothing is written, and a copy already there goes when the work is saved again.
    void onlyUnsavedWorkIsCopied()
    {
        KeeperWorld world;
        world.keeper.setPacing(0ms, 0ms);
        world.keeper.projectChanged();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(world.keeper.store()->copyFile().isEmpty());

        world.change("work");
        QTRY_COMPARE(world.copy(), QByteArray("work"));
        world.document.undoStack().undo(); // undone back to the saved file
        QVERIFY(!world.document.projectDirty());
        world.keeper.projectChanged();
        QTRY_VERIFY(world.keeper.store()->copyFile().isEmpty());
    }

    // A copy that cannot be written (here its folder was swapped for a link, which is never followed)
    // is said once: the user knows that a crash would lose the work, and is not told at every change.
    void aCopyThatCannotBeWrittenIsReportedOnce()
    {
        KeeperWorld world;
        world.keeper.setPacing(0ms, 0ms);
        const QString session = world.keeper.store()->sessionFolder();
        const QString elsewhere = world.folder.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().rename(session, world.folder.filePath(QStringLiteral("moved"))));
        QVERIFY(QFile::link(elsewhere, session));

        world.change("one");
        QTRY_COMPARE(world.desktop.messages.size(), 1);
        const MessageRequest& box = world.desktop.messages.first();
        QCOMPARE(box.icon, MessageIcon::Exclamation);
        QVERIFY2(box.text.startsWith(QStringLiteral("Unsaved work cannot be kept for recovery in %1: ")
                                         .arg(QDir::toNativeSeparators(session))),
            qPrintable(box.text));
        world.change("two");
        world.change("three");
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(world.desktop.messages.size(), 1);
        QVERIFY(QDir(elsewhere).isEmpty());
        QVERIFY(QFile::remove(session));
        QVERIFY(QDir().rename(world.folder.filePath(QStringLiteral("moved")), session));
    }
};

QTEST_MAIN(TestRecoveryKeeper)
#include "test_recovery_keeper.moc"
