// The recovery folder lies in the user's data folder, where anything may be put by the user, a sync
// tool or a script: links, FIFOs, huge files, lock files that say nothing. The store must never
// follow a link, wait on a FIFO, read without a limit, or remove anything it did not write.

#include "ProjectFile.h"
#include "ProjectWorld.h"
#include "UserFiles.h"
#include "RecoveryStore.h"
#include "Unprivileged.h"

#include <QDirIterator>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;
using userfiles::EntryKind;
using userfiles::entryKind;

namespace {

QByteArray validProject(const QString& name = QStringLiteral("Survey"))
{
    ProjectWorld world;
    world.header.formName = name;
    return projectFileBytes(world.header, world.store, world.state);
}

// Creates a FIFO readable and writable by the owner only; it returns false on any failure,
// including an entry already at the path.
bool makeFifo(const QString& path)
{
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// Costs no disk: the file is all one hole.
bool makeSparseFile(const QString& path, qint64 size)
{
    // Opening WriteOnly truncates an existing file first. Calling it twice on one path therefore
    // sets the size anew, as the readCopy test does when it steps from one byte over the limit
    // down to exactly the limit.
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// Keys are paths relative to `folder` and may name subfolders, whose parents are made as needed.
// It stops at the first failure. An empty map returns true without creating `folder` at all.
bool makeFolderWith(const QString& folder, const QMap<QString, QByteArray>& files)
{
    for (auto file = files.begin(); file != files.end(); ++file) {
        const QString path = QDir(folder).filePath(file.key());
        if (!QDir().mkpath(QFileInfo(path).path()) || !writeBytes(path, file.value()))
            return false;
    }
    return true;
}

// Every entry below `folder` with its contents (a link as the path it holds, a large file as its
// size), to show that nothing in it changed.
QMap<QString, QByteArray> contentsOf(const QString& folder)
{
    // System makes FIFOs and broken links visible and Hidden makes dot entries visible. Without
    // FollowSymlinks the iterator does not descend through a link to a folder, so nothing outside
    // `folder` is listed.
    QMap<QString, QByteArray> found;
    QDirIterator it(
        folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        const QString name = QDir(folder).relativeFilePath(path);
        // The link test comes first because QFileInfo's isDir and isFile follow links. A link to a
        // folder would otherwise be recorded as "folder" and a link to /dev/zero as "special".
        if (info.isSymLink())
            found[name] = "-> " + QFile::encodeName(info.symLinkTarget());
        else if (info.isDir())
            found[name] = "folder";
        else if (!info.isFile())
            found[name] = "special";
        else if (info.size() > 1024 * 1024)
            found[name] = "size " + QByteArray::number(info.size());
        else
            found[name] = fileBytes(path);
    }
    return found;
}

// What a designer that was killed leaves behind: a session folder nobody holds, with a copy in it.
QString leaveOrphan(const QString& recovery, const QString& session, const QString& copyName, const QByteArray& bytes,
    const QString& originalPath)
{
    // The session and copy names are joined with '/', so the copy lands at
    // recovery/session-x/Survey.tsp. Its original path goes beside it as Survey.tsp.origin, which
    // is written empty when originalPath is empty.
    const QString copy = QDir(recovery).filePath(session + QLatin1Char('/') + copyName);
    QDir().mkpath(QFileInfo(copy).path());
    writeBytes(copy, bytes);
    writeBytes(copy + QStringLiteral(".origin"), originalPath.toUtf8());
    return copy;
}

// Gives each copy as "parent folder/file name", for example "session-good/Good.tsp". Comparisons
// then do not depend on where the temporary folder lies. The order is that of the list passed in.
QStringList namesOf(const QList<RecoveryCopy>& copies)
{
    QStringList names;
    for (const RecoveryCopy& copy : copies)
        names.append(QFileInfo(copy.file).dir().dirName() + QLatin1Char('/') + QFileInfo(copy.file).fileName());
    return names;
}

// ReadWrite keeps the file's bytes while giving setFileTime the open file it needs. The
// modification time is set to one minute before now.
bool setOld(const QString& path)
{
    QFile file(path);
    const QDateTime minuteAgo = QDateTime::currentDateTime().addSecs(-60);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(minuteAgo, QFileDevice::FileModificationTime);
}

// Exits 0 only if the whole answer went into the pipe in one write. _exit skips atexit handlers
// and static destructors the forked child inherited from the test process.
[[noreturn]] void answerAndExit(int channel, const QByteArray& answer)
{
    const ssize_t written = ::write(channel, answer.constData(), size_t(answer.size()));
    _exit(written == answer.size() ? 0 : 1);
}

// Opens a store on `folder` in a child process as a user without privileges ("nobody" when the test
// runs as root, to whom every folder is writable). Answers "opened", "refused: " + the store's
// reason, or "skip: " + why the situation could not be set up.
QString openAsUnprivilegedUser(const QString& folder)
{
    // channel[0] is the read end, kept by the parent, and channel[1] is the write end, kept by the
    // child.
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("skip: no pipe");
    // A failed pipe or fork is answered as a skip, so the test does not fail for a cause outside
    // the store.
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("skip: no child process");
    if (child == 0) {
        ::close(channel[0]);
        // Privileges are dropped only when running as root. An ordinary user already cannot write
        // a 0555 folder.
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody)
                answerAndExit(channel[1], "skip: no user 'nobody'");
            // setgroups and setgid must come before setuid: once the process runs as 'nobody' it
            // may no longer change its groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                answerAndExit(channel[1], "skip: cannot become 'nobody'");
        }
        // access checks with the real user, which setuid has changed too. If the folder is still
        // writable, the refusal under test cannot happen, so the child reports a skip instead of a
        // result.
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            answerAndExit(channel[1], "skip: the folder is writable all the same");
        RecoveryStore store(folder);
        const bool opened = store.open();
        // The reason from openError is sent after "refused: ", so the caller can check that a
        // reason was given at all.
        answerAndExit(channel[1], opened ? QByteArray("opened") : "refused: " + store.openError().toUtf8());
    }
    ::close(channel[1]);
    QByteArray answer;
    char buffer[512];
    // Reads until end of file or an error, so an answer longer than the buffer is still gathered
    // whole.
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    ::close(channel[0]);
    // waitpid reaps the child so no zombie remains. Only the text read decides the result; a child
    // that wrote nothing yields an empty string, which the caller treats as neither a skip nor a
    // refusal.
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}

} // namespace

class RecoveryStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Test mode points QStandardPaths at test locations, so no test touches the real user's data
    // folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Each *_data slot fills the rows that QTest runs through the slot of the same name without
    // the suffix.
    void sessionThatIsNotAFolderIsNeverFollowed_data();
    void sessionThatIsNotAFolderIsNeverFollowed();
    void onlyTheDesignersOwnFilesAreRemoved();
    void writesReplaceLinksInsteadOfFollowingThem_data();
    void writesReplaceLinksInsteadOfFollowingThem();
    void sessionFolderIsPrivateAndCheckedBeforeEachWrite();
    void filesThatAreNoCopiesAreSetAsideWithoutWaiting_data();
    void filesThatAreNoCopiesAreSetAsideWithoutWaiting();
    void copyIsReadWithTheProjectReadersLimits();
    void lockFileThatSaysNothing_data();
    void lockFileThatSaysNothing();
    void folderThatCannotBeUsedIsReported_data();
    void folderThatCannotBeUsedIsReported();
    void savingToTheOrigin_data();
    void savingToTheOrigin();
    void copyKeepsTheFullPathOfItsOrigin();
    void lockThatIsNoLockIsSetAsideUnread_data();
    void lockThatIsNoLockIsSetAsideUnread();
    void copyNamesDoNotGrowWithTheProjectsName_data();
    void copyNamesDoNotGrowWithTheProjectsName();
    void aStartLooksAtABoundedNumberOfSessions();
};

// Every row plants, at recovery/session-x, something other than a real folder.
void RecoveryStoreTest::sessionThatIsNotAFolderIsNeverFollowed_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("link to a folder") << "folder link";
    QTest::newRow("link to a folder holding a copy") << "folder link with copy";
    QTest::newRow("link to a file") << "file link";
    QTest::newRow("broken link") << "broken link";
    QTest::newRow("regular file") << "file";
    QTest::newRow("FIFO") << "fifo";
}

void RecoveryStoreTest::sessionThatIsNotAFolderIsNeverFollowed()
{
    QFETCH(QString, kind);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    // The thesis folder lies outside the recovery folder and stands for the user's own files that
    // a link could lead into.
    const QString thesis = home.filePath(QStringLiteral("Documents/thesis"));
    QMap<QString, QByteArray> files{
        {QStringLiteral("chapter1.txt"), "It was a dark night."}, {QStringLiteral("figures/plot.csv"), "1,2,3"}};
    // A well-formed copy and origin inside the linked folder: a store that followed the link would
    // offer it, and the test expects no offer.
    if (kind == QLatin1String("folder link with copy")) {
        files[QStringLiteral("Survey.tsp")] = validProject();
        files[QStringLiteral("Survey.tsp.origin")] = "/somewhere/Survey.tsp";
    }
    QVERIFY(makeFolderWith(thesis, files));
    QVERIFY(QDir().mkpath(recovery));
    const QString session = QDir(recovery).filePath(QStringLiteral("session-x"));
    // startsWith covers both folder-link rows; the last branch is the FIFO row.
    if (kind.startsWith(QLatin1String("folder link")))
        QVERIFY(QFile::link(thesis, session));
    else if (kind == QLatin1String("file link"))
        QVERIFY(QFile::link(QDir(thesis).filePath(QStringLiteral("chapter1.txt")), session));
    else if (kind == QLatin1String("broken link"))
        QVERIFY(QFile::link(home.filePath(QStringLiteral("gone")), session));
    else if (kind == QLatin1String("file"))
        QVERIFY(writeBytes(session, "not a session"));
    else
        QVERIFY(makeFifo(session));
    // A snapshot of everything under Documents, compared after each store, shows that nothing
    // reached through a link was read into change, moved or removed.
    const QMap<QString, QByteArray> before = contentsOf(home.filePath(QStringLiteral("Documents")));

    {
        // The block ends the first store before a second one opens on the same folder.
        RecoveryStore store(recovery);
        QVERIFY(store.open());
        QVERIFY(store.takeOrphans().isEmpty());
        // Exactly one entry is reported, and it is moved under unreadable/ with its session name
        // kept.
        QCOMPARE(store.unrecoverable().size(), 1);
        const UnrecoverableEntry& entry = store.unrecoverable().first();
        QCOMPARE(entry.path, QDir(recovery).filePath(QStringLiteral("unreadable/session-x")));
        QVERIFY(!entry.reason.isEmpty());
    }
    // The entry itself moved, still what it was; what it points to is untouched.
    const EntryKind moved = entryKind(QDir(recovery).filePath(QStringLiteral("unreadable/session-x")));
    // A moved link stays a link, the regular file stays a regular file, and the FIFO is neither,
    // so it shows as Other.
    QCOMPARE(moved,
        kind.contains(QLatin1String("link")) ? EntryKind::Link
            : kind == QLatin1String("file")  ? EntryKind::RegularFile
                                             : EntryKind::Other);
    QCOMPARE(contentsOf(home.filePath(QStringLiteral("Documents"))), before);

    // Reported once.
    RecoveryStore next(recovery);
    QVERIFY(next.open());
    QVERIFY(next.takeOrphans().isEmpty());
    QVERIFY(next.unrecoverable().isEmpty());
    QCOMPARE(contentsOf(home.filePath(QStringLiteral("Documents"))), before);
}

// A session without a copy loses the files a designer writes there, and nothing else; a discarded
// copy takes only its own files with it.
void RecoveryStoreTest::onlyTheDesignersOwnFilesAreRemoved()
{
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    // A session without a copy that holds the user's own files next to two leftovers named as the
    // store names them: an origin file and the .new file of a write cut short.
    const QString foreign = QDir(recovery).filePath(QStringLiteral("session-foreign"));
    QVERIFY(makeFolderWith(foreign,
        {{QStringLiteral("notes.txt"), "mine"}, {QStringLiteral("keep/inside.txt"), "mine too"},
            {QStringLiteral("Old.tsp.origin"), "/x/Old.tsp"}, {QStringLiteral("Old.tsp.new"), "cut short"}}));
    const QString outside = home.filePath(QStringLiteral("outside.txt"));
    QVERIFY(writeBytes(outside, "precious"));
    // A link named like an origin file, pointing outside the recovery folder; it must stay, and so
    // must what it points to.
    QVERIFY(QFile::link(outside, QDir(foreign).filePath(QStringLiteral("Gone.tsp.origin"))));
    // A session holding nothing but a file the store writes, so the whole folder may go.
    const QString ownOnly = QDir(recovery).filePath(QStringLiteral("session-own"));
    QVERIFY(makeFolderWith(ownOnly, {{QStringLiteral("Old.tsp.origin"), "/x/Old.tsp"}}));
    const QString copy = leaveOrphan(
        recovery, QStringLiteral("session-copy"), QStringLiteral("Survey.tsp"), validProject(), QString());
    // A file of the user's own in the session that does hold a copy.
    QVERIFY(writeBytes(QDir(recovery).filePath(QStringLiteral("session-copy/diary.txt")), "mine"));

    RecoveryStore store(recovery);
    QVERIFY(store.open());
    const QList<RecoveryCopy> orphans = store.takeOrphans();
    // Only the session with a real copy is offered; the others, lacking one, yield no offer and no
    // unrecoverable entry.
    QCOMPARE(namesOf(orphans), QStringList{"session-copy/Survey.tsp"});
    QVERIFY(store.unrecoverable().isEmpty());
    // Old.tsp.origin and Old.tsp.new are gone, while the user's notes, the keep subfolder and the
    // link itself remain.
    QCOMPARE(contentsOf(foreign).keys(), (QStringList{"Gone.tsp.origin", "keep", "keep/inside.txt", "notes.txt"}));
    QCOMPARE(fileBytes(QDir(foreign).filePath(QStringLiteral("keep/inside.txt"))), QByteArray("mine too"));
    QCOMPARE(fileBytes(outside), QByteArray("precious"));
    // session-own held only store files, so its folder is removed entirely.
    QCOMPARE(entryKind(ownOnly), EntryKind::Missing);

    // Discarding takes the copy and its origin file but not diary.txt, so the session folder stays
    // with that one file.
    store.discard(orphans.first());
    QCOMPARE(contentsOf(QDir(recovery).filePath(QStringLiteral("session-copy"))).keys(), QStringList{"diary.txt"});
    QVERIFY(!QFile::exists(copy));
}

// Each row plants a link to the user's file under one of the three names a write uses in the
// session folder.
void RecoveryStoreTest::writesReplaceLinksInsteadOfFollowingThem_data()
{
    QTest::addColumn<QString>("planted");
    QTest::newRow("the copy") << "Untitled.tsp";
    QTest::newRow("its original path") << "Untitled.tsp.origin";
    QTest::newRow("the new file of a write") << "Untitled.tsp.new";
}

void RecoveryStoreTest::writesReplaceLinksInsteadOfFollowingThem()
{
    QFETCH(QString, planted);
    QTemporaryDir home;
    const QString victim = home.filePath(QStringLiteral("thesis.txt"));
    QVERIFY(writeBytes(victim, "precious"));
    RecoveryStore store(home.filePath(QStringLiteral("recovery")));
    QVERIFY(store.open());
    // open has already made the session folder, so the link can be planted before the first write.
    const QString link = QDir(store.sessionFolder()).filePath(planted);
    QVERIFY(QFile::link(victim, link));

    const QByteArray bytes = validProject();
    QVERIFY(store.write(bytes, QString()));
    QCOMPARE(fileBytes(victim), QByteArray("precious"));
    // With an empty origin the copy is named Untitled.tsp, the very name planted in the first row.
    QCOMPARE(store.copyFile(), QDir(store.sessionFolder()).filePath(QStringLiteral("Untitled.tsp")));
    QCOMPARE(entryKind(store.copyFile()), EntryKind::RegularFile);
    QCOMPARE(fileBytes(store.copyFile()), bytes);
    QCOMPARE(entryKind(store.copyFile() + QStringLiteral(".origin")), EntryKind::RegularFile);
    // A successful write leaves no .new file behind, even when one had been planted as a link.
    QCOMPARE(entryKind(store.copyFile() + QStringLiteral(".new")), EntryKind::Missing);

    // And again, once the copy is there.
    QVERIFY(QFile::remove(store.copyFile() + QStringLiteral(".origin")));
    QVERIFY(QFile::link(victim, store.copyFile() + QStringLiteral(".origin")));
    QVERIFY(store.write(bytes, home.filePath(QStringLiteral("Untitled.tsp"))));
    QCOMPARE(fileBytes(victim), QByteArray("precious"));
    QCOMPARE(entryKind(store.copyFile() + QStringLiteral(".origin")), EntryKind::RegularFile);
}

void RecoveryStoreTest::sessionFolderIsPrivateAndCheckedBeforeEachWrite()
{
    QTemporaryDir home;
    RecoveryStore store(home.filePath(QStringLiteral("recovery")));
    QVERIFY(store.open());
    // lstat does not follow links, so S_ISDIR shows a real folder and not a link to one. The mode
    // must be exactly 0700.
    struct stat info {};
    QCOMPARE(::lstat(QFile::encodeName(store.sessionFolder()).constData(), &info), 0);
    QVERIFY(S_ISDIR(info.st_mode));
    QCOMPARE(info.st_mode & 0777, mode_t(0700));
    QVERIFY(store.write(validProject(), QString()));

    // The session folder swapped for a link to one of the user's folders: nothing is written there.
    const QString documents = home.filePath(QStringLiteral("Documents"));
    QVERIFY(makeFolderWith(documents, {{QStringLiteral("Untitled.tsp"), "the user's own"}}));
    // The session folder is moved away and a link to Documents is put at its path. A write that
    // only trusted the path from open would land in Documents.
    QVERIFY(QDir().rename(store.sessionFolder(), home.filePath(QStringLiteral("moved"))));
    QVERIFY(QFile::link(documents, store.sessionFolder()));
    QString error;
    // The write must fail and give a reason, and Documents keeps only the user's Untitled.tsp,
    // unchanged.
    QVERIFY(!store.write(validProject(QStringLiteral("Other")), QStringLiteral("/x/Survey.tsp"), &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(contentsOf(documents), (QMap<QString, QByteArray>{{QStringLiteral("Untitled.tsp"), "the user's own"}}));
}

// Each row spoils either the copy or its origin file in one session, while a second session stays
// good.
void RecoveryStoreTest::filesThatAreNoCopiesAreSetAsideWithoutWaiting_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("copy linked to /dev/zero") << "copy zero";
    QTest::newRow("copy linked to a project") << "copy link";
    QTest::newRow("copy of 30 GB, sparse") << "copy huge";
    QTest::newRow("copy is a FIFO") << "copy fifo";
    QTest::newRow("original path is a FIFO") << "origin fifo";
    QTest::newRow("original path linked to /dev/zero") << "origin zero";
    QTest::newRow("original path too long") << "origin long";
}

void RecoveryStoreTest::filesThatAreNoCopiesAreSetAsideWithoutWaiting()
{
    QFETCH(QString, kind);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    const QString project = home.filePath(QStringLiteral("Survey.tsp"));
    QVERIFY(writeBytes(project, validProject()));
    // The good session shows that one bad copy does not stop the others from being offered.
    leaveOrphan(recovery, QStringLiteral("session-good"), QStringLiteral("Good.tsp"), validProject(), QString());
    const QString copy
        = leaveOrphan(recovery, QStringLiteral("session-bad"), QStringLiteral("Survey.tsp"), validProject(), project);
    const QString origin = copy + QStringLiteral(".origin");
    // The regular file is removed first so that the link, FIFO or sparse file can take its name.
    if (kind.startsWith(QLatin1String("copy")))
        QVERIFY(QFile::remove(copy));
    else
        QVERIFY(QFile::remove(origin));
    if (kind == QLatin1String("copy zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), copy));
    else if (kind == QLatin1String("copy link"))
        QVERIFY(QFile::link(project, copy));
    else if (kind == QLatin1String("copy huge"))
        QVERIFY(makeSparseFile(copy, 30LL * 1024 * 1024 * 1024));
    else if (kind == QLatin1String("copy fifo"))
        QVERIFY(makeFifo(copy));
    else if (kind == QLatin1String("origin fifo"))
        QVERIFY(makeFifo(origin));
    else if (kind == QLatin1String("origin zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), origin));
    else
        QVERIFY(writeBytes(origin, '/' + QByteArray(5000, 'a')));

    {
        RecoveryStore store(recovery);
        QVERIFY(store.open());
        const QList<RecoveryCopy> orphans = store.takeOrphans();
        QCOMPARE(namesOf(orphans), QStringList{"session-good/Good.tsp"});
        QCOMPARE(store.unrecoverable().size(), 1);
        // The copy goes aside under a flat name, session name, dash, copy name, giving
        // unreadable/session-bad-Survey.tsp.
        const QString aside = QDir(recovery).filePath(QStringLiteral("unreadable/session-bad-Survey.tsp"));
        QCOMPARE(store.unrecoverable().first().path, aside);
        QVERIFY(!store.unrecoverable().first().reason.isEmpty());
        // Both the copy and its origin file are moved aside rather than removed.
        QVERIFY(entryKind(aside) != EntryKind::Missing);
        QVERIFY(entryKind(aside + QStringLiteral(".origin")) != EntryKind::Missing);
        QCOMPARE(fileBytes(project), validProject());
        // keepForLater leaves the good copy in place, so the next start offers it again.
        store.keepForLater(orphans.first());
    }
    // The start goes on, and the next one offers the good copy again without a word on the bad one.
    RecoveryStore next(recovery);
    QVERIFY(next.open());
    QCOMPARE(namesOf(next.takeOrphans()), QStringList{"session-good/Good.tsp"});
    QVERIFY(next.unrecoverable().isEmpty());
}

// The copy is read only when it is restored, maybe long after it was listed.
void RecoveryStoreTest::copyIsReadWithTheProjectReadersLimits()
{
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    const QString copy = leaveOrphan(
        recovery, QStringLiteral("session-gone"), QStringLiteral("Survey.tsp"), validProject(), QString());
    RecoveryStore store(recovery);
    QVERIFY(store.open());
    QCOMPARE(store.takeOrphans().size(), 1);
    // Restoring reads the copy anew through readCopy, which gives the bytes or no value.
    QCOMPARE(RecoveryStore::readCopy(copy), std::optional<QByteArray>(validProject()));

    QString problem;
    QVERIFY(QFile::remove(copy));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), copy));
    // A link to /dev/zero is refused with a reason instead of being read without end.
    QVERIFY(!RecoveryStore::readCopy(copy, &problem));
    QVERIFY(!problem.isEmpty());
    QVERIFY(QFile::remove(copy));
    QVERIFY(makeFifo(copy));
    // A FIFO is refused without opening it for reading; otherwise the test would wait for a writer
    // that never comes.
    QVERIFY(!RecoveryStore::readCopy(copy));
    QVERIFY(QFile::remove(copy));
    // One byte over maxProjectFileSize is refused, while exactly maxProjectFileSize is read in
    // full, all zeros, so the limit includes its own value.
    QVERIFY(makeSparseFile(copy, maxProjectFileSize + 1));
    QVERIFY(!RecoveryStore::readCopy(copy));
    QVERIFY(makeSparseFile(copy, maxProjectFileSize));
    QCOMPARE(RecoveryStore::readCopy(copy)->size(), maxProjectFileSize);
}

void RecoveryStoreTest::lockFileThatSaysNothing_data()
{
    // Rows pair the lock's bytes with whether a live store holds the session.
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("holderRuns");
    QTest::newRow("empty, nobody holds it") << QByteArray() << false;
    QTest::newRow("anything else, nobody holds it") << QByteArray("\x01\x02 not a lock\n\n\n\n") << false;
    QTest::newRow("anything else, its designer runs") << QByteArray("\x01\x02 not a lock\n\n\n\n") << true;
}

// Qt cannot tell whose lock says nothing readable, and would keep it for ever: the copy would never
// be offered again.
void RecoveryStoreTest::lockFileThatSaysNothing()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, holderRuns);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    QString session;
    std::unique_ptr<RecoveryStore> holder;
    // The holder is a store still open that has written a copy; its session must not be taken
    // over.
    if (holderRuns) {
        holder = std::make_unique<RecoveryStore>(recovery);
        QVERIFY(holder->open());
        QVERIFY(holder->write(validProject(), QString()));
        session = holder->sessionFolder();
    } else {
        // For an orphan, the session is the copy's parent folder.
        session = QFileInfo(leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Survey.tsp"),
                                validProject(), QString()))
                      .path();
    }
    // The lock lies beside the session folder and is named after it, for example
    // session-gone.lock.
    const QString lock = session + QStringLiteral(".lock");
    QFile file(lock);
    // The lock's bytes are replaced whole with the row's contents.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(contents), contents.size());
    file.close();
    // The lock is aged a minute so its modification time is not that of a lock just written.
    QVERIFY(setOld(lock));

    RecoveryStore store(recovery);
    QVERIFY(store.open());
    const QList<RecoveryCopy> orphans = store.takeOrphans();
    // A session held by a running store yields no offer, while one that nobody holds yields its
    // copy.
    QCOMPARE(orphans.size(), holderRuns ? 0 : 1);
    if (holderRuns) {
        QVERIFY(QFile::exists(holder->copyFile()));
    } else {
        QCOMPARE(orphans.first().file, QDir(session).filePath(QStringLiteral("Survey.tsp")));
        // The new store has written its own lock in place of the one that said nothing.
        QVERIFY(fileBytes(lock) != contents); // taken over by this store
    }
}

void RecoveryStoreTest::folderThatCannotBeUsedIsReported_data()
{
    QTest::addColumn<bool>("readOnly"); // else a file where the folder should be
    QTest::newRow("a file in its place") << false;
    QTest::newRow("read-only folder") << true;
}

void RecoveryStoreTest::folderThatCannotBeUsedIsReported()
{
    QFETCH(bool, readOnly);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    QString answer;
    if (readOnly) {
        QVERIFY(QDir().mkpath(recovery));
        // The recovery folder loses write permission, and home is opened to others so 'nobody' can
        // reach it; QTemporaryDir makes its folder 0700.
        QCOMPARE(::chmod(QFile::encodeName(recovery).constData(), 0555), 0);
        QCOMPARE(::chmod(QFile::encodeName(home.path()).constData(), 0755), 0);
        // Write permission comes back when the block ends, so QTemporaryDir can remove the folder.
        const auto restore = qScopeGuard([&] { ::chmod(QFile::encodeName(recovery).constData(), 0755); });
        answer = openAsUnprivilegedUser(recovery);
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        // A refused open leaves nothing in the folder.
        QCOMPARE(QDir(recovery).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    } else {
        QVERIFY(writeBytes(recovery, "a file"));
        RecoveryStore store(recovery);
        // In the file case the store is opened in this process, and its answer is put in the same
        // form the child gives.
        answer = store.open() ? QStringLiteral("opened") : QStringLiteral("refused: ") + store.openError();
        // After a failed open the store stays closed, a write is refused and the file in the
        // folder's place is untouched.
        QVERIFY(!store.isOpen());
        QVERIFY(!store.write(validProject(), QString()));
        QCOMPARE(fileBytes(recovery), QByteArray("a file"));
    }
    // "refused: " is nine characters, so a longer answer means the store gave a reason.
    QVERIFY2(answer.startsWith(QLatin1String("refused: ")) && answer.size() > 9, qPrintable(answer));
}

void RecoveryStoreTest::savingToTheOrigin_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("nothing there") << "missing" << true;
    QTest::newRow("nothing there, in a folder not yet made") << "missing in missing folder" << true;
    QTest::newRow("nothing there, not named as a project") << "authorized_keys" << false;
    QTest::newRow("nothing there, named .tsp.txt") << "missing.tsp.txt" << false;
    QTest::newRow("a project file") << "project" << true;
    QTest::newRow("a project file behind a link") << "project link" << true;
    QTest::newRow("a text file") << "notes.txt" << false;
    QTest::newRow("a project file not named as one") << "project.txt" << false;
    QTest::newRow("a text file named as a project") << "notes.tsp" << false;
    QTest::newRow("a folder") << "folder" << false;
    QTest::newRow("a FIFO") << "fifo" << false;
    QTest::newRow("a link to /dev/zero") << "zero" << false;
    QTest::newRow("a broken link") << "broken link" << false;
    QTest::newRow("a sparse file of 30 GB") << "huge" << false;
    QTest::newRow("a relative path") << "relative" << false;
    QTest::newRow("no path") << "empty" << false;
}

void RecoveryStoreTest::savingToTheOrigin()
{
    QFETCH(QString, kind);
    QFETCH(bool, allowed);
    QTemporaryDir home;
    const QString project = home.filePath(QStringLiteral("Survey.tsp"));
    // By default the path names a .tsp file that does not exist yet.
    QString path = home.filePath(QStringLiteral("Origin.tsp"));
    if (kind == QLatin1String("project")) {
        QVERIFY(writeBytes(path, validProject()));
    } else if (kind == QLatin1String("project link")) {
        QVERIFY(writeBytes(project, validProject()));
        QVERIFY(QFile::link(project, path));
    } else if (kind == QLatin1String("notes.txt") || kind == QLatin1String("notes.tsp")) {
        path = home.filePath(kind);
        QVERIFY(writeBytes(path, "Things to do"));
    } else if (kind == QLatin1String("project.txt")) {
        path = home.filePath(kind);
        QVERIFY(writeBytes(path, validProject()));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QVERIFY(makeFifo(path));
    } else if (kind == QLatin1String("zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("broken link")) {
        QVERIFY(QFile::link(home.filePath(QStringLiteral("gone.tsp")), path));
    } else if (kind == QLatin1String("huge")) {
        QVERIFY(makeSparseFile(path, 30LL * 1024 * 1024 * 1024));
    } else if (kind == QLatin1String("relative")) {
        path = QStringLiteral("Origin.tsp");
    } else if (kind == QLatin1String("missing in missing folder")) {
        // Both the folder and the file are missing, and the extension is in capitals; this is
        // still allowed.
        path = home.filePath(QStringLiteral("new folder/Origin.TSP"));
    } else if (kind == QLatin1String("authorized_keys")) {
        QVERIFY(QDir().mkpath(home.filePath(QStringLiteral(".ssh"))));
        // The .ssh folder exists, but the file does not, so only its name forbids saving there.
        path = home.filePath(QStringLiteral(".ssh/authorized_keys"));
    } else if (kind == QLatin1String("missing.tsp.txt")) {
        path = home.filePath(kind);
    } else if (kind == QLatin1String("empty")) {
        path.clear();
    }
    // The snapshot shows that neither check creates, reads into change or removes anything, not
    // even the missing folder.
    const QMap<QString, QByteArray> before = contentsOf(home.path());
    // The free function and a copy built from the path must give the same answer for every row.
    QCOMPARE(mayReplaceWithProject(path), allowed);
    QCOMPARE(RecoveryCopy({QString(), path, QDateTime()}).maySaveToOrigin(), allowed);
    QCOMPARE(contentsOf(home.path()), before);
}

// The origin points at an existing text file: the copy is offered with that full path, but saving
// back onto it is refused.
void RecoveryStoreTest::copyKeepsTheFullPathOfItsOrigin()
{
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    const QString notes = home.filePath(QStringLiteral("Documents/notes.txt"));
    QVERIFY(makeFolderWith(home.filePath(QStringLiteral("Documents")), {{QStringLiteral("notes.txt"), "mine"}}));
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("notes.tsp"), validProject(), notes);
    RecoveryStore store(recovery);
    QVERIFY(store.open());
    const QList<RecoveryCopy> orphans = store.takeOrphans();
    QCOMPARE(orphans.size(), 1);
    QCOMPARE(orphans.first().originalPath, notes);
    QVERIFY(!orphans.first().maySaveToOrigin());
}

// Each row puts at session-gone.lock something that is no small regular file.
void RecoveryStoreTest::lockThatIsNoLockIsSetAsideUnread_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("sparse 30 GB") << "huge";
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("dangling link") << "broken link";
}

// Qt reads a lock file whole with an ordinary open: a huge one would take all memory at every start,
// a FIFO would hold the start up. No designer's lock is anything but a small file, so such a one goes
// aside unread, and the copy it guarded is offered.
void RecoveryStoreTest::lockThatIsNoLockIsSetAsideUnread()
{
    QFETCH(QString, kind);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    leaveOrphan(recovery, QStringLiteral("session-gone"), QStringLiteral("Survey.tsp"), validProject(), QString());
    const QString lock = QDir(recovery).filePath(QStringLiteral("session-gone.lock"));
    if (kind == QLatin1String("huge"))
        QVERIFY(makeSparseFile(lock, 30LL * 1024 * 1024 * 1024));
    else if (kind == QLatin1String("fifo"))
        QVERIFY(makeFifo(lock));
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), lock));
    else
        QVERIFY(QFile::link(elsewhere, lock));

    // The store's answers are gathered into one line: the offered copies, then each entry set
    // aside as a path relative to the recovery folder.
    const QString answer = unprivileged::run(home.path(), [&] {
        RecoveryStore store(recovery);
        if (!store.open())
            return QStringLiteral("not opened: ") + store.openError();
        QStringList said = namesOf(store.takeOrphans());
        for (const UnrecoverableEntry& entry : store.unrecoverable())
            said.append(QDir(recovery).relativeFilePath(entry.path));
        return said.join(QLatin1Char(' '));
    });
    if (answer.startsWith(QLatin1String("skip: ")))
        QSKIP(qPrintable(answer.mid(6)));
    // The copy the lock guarded is offered, and the lock goes aside under unreadable/.
    QCOMPARE(answer, QStringLiteral("session-gone/Survey.tsp unreadable/session-gone.lock"));
    // The dangling link's target was never created.
    QVERIFY(!QFileInfo::exists(elsewhere));
    const EntryKind aside = entryKind(QDir(recovery).filePath(QStringLiteral("unreadable/session-gone.lock")));
    // A lock moved aside keeps its kind: the sparse file stays a regular file, the FIFO shows as
    // Other, and both links stay links.
    QCOMPARE(aside,
        kind == QLatin1String("huge")       ? EntryKind::RegularFile
            : kind == QLatin1String("fifo") ? EntryKind::Other
                                            : EntryKind::Link);
}

void RecoveryStoreTest::copyNamesDoNotGrowWithTheProjectsName_data()
{
    // In UTF-8 these names take 250, 240 and 280 bytes; with ".tsp" that is 254, 244 and 284, and
    // the last goes over the file system's 255.
    QTest::addColumn<QString>("baseName");
    QTest::newRow("250 letters") << QString(250, QLatin1Char('a'));
    QTest::newRow("120 two-byte letters") << QString(120, QChar(0x00e9));
    QTest::newRow("70 emoji") << QString(QStringLiteral("\U0001F600")).repeated(70);
}

// The file system takes names of 255 bytes: a long project name must not cost the project its copy.
// The whole path is kept in the file beside the copy.
void RecoveryStoreTest::copyNamesDoNotGrowWithTheProjectsName()
{
    QFETCH(QString, baseName);
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    // The original lies in home, so its full path is longer still than its name.
    const QString original = home.filePath(baseName + QStringLiteral(".tsp"));
    {
        RecoveryStore store(recovery);
        QVERIFY(store.open());
        QString error;
        QVERIFY2(store.write(validProject(), original, &error), qPrintable(error));
        const QString name = QFileInfo(store.copyFile()).fileName();
        // The copy's name stays within 100 encoded bytes, whatever the project's name.
        QVERIFY(QFile::encodeName(name).size() <= 100);
        QVERIFY(name.endsWith(QLatin1String(".tsp")));
        // Without ".tsp" the copy's name is a start of the base name, shortened but not changed.
        QVERIFY(baseName.startsWith(name.chopped(4)));
        // No replacement character means the cut never falls inside a multi-byte letter or between
        // the two halves of an emoji.
        QVERIFY(!name.contains(QChar::ReplacementCharacter));
        // A designer that crashes leaves it behind.
        QVERIFY(QDir().rename(store.sessionFolder(), QDir(recovery).filePath(QStringLiteral("session-gone"))));
        QVERIFY(QDir().mkpath(store.sessionFolder()));
    }
    RecoveryStore next(recovery);
    QVERIFY(next.open());
    const QList<RecoveryCopy> orphans = next.takeOrphans();
    QCOMPARE(orphans.size(), 1);
    // The full original path comes back from the origin file, and the project name is the full
    // file name, not the shortened one.
    QCOMPARE(orphans.first().originalPath, original);
    QCOMPARE(orphans.first().projectName(), baseName + QStringLiteral(".tsp"));
    // Set aside with its session's name in front, still a name the file system takes.
    QVERIFY(!next.setAside(orphans.first()).isEmpty());
}

// Thousands of sessions planted in the folder cost a start no more than a few hundred do; what is
// left is looked at by the next starts.
void RecoveryStoreTest::aStartLooksAtABoundedNumberOfSessions()
{
    QTemporaryDir home;
    const QString recovery = home.filePath(QStringLiteral("recovery"));
    // A hundred sessions over the per-start bound, so one start cannot handle them all.
    const int planted = maxSessionsExamined + 100;
    for (int i = 0; i < planted; ++i)
        QVERIFY(QDir().mkpath(QDir(recovery).filePath(QStringLiteral("session-%1").arg(i, 5, 10, QLatin1Char('0')))));
    const auto sessionsLeft = [&] {
        return QDir(recovery).entryList({QStringLiteral("session-0*")}, QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    int starts = 0;
    // At most ten starts, so a store that never removes anything ends the loop instead of hanging
    // the test.
    while (sessionsLeft() > 0 && starts < 10) {
        RecoveryStore store(recovery);
        QVERIFY(store.open());
        const qsizetype before = sessionsLeft();
        // Empty sessions yield no copies; each start removes at most maxSessionsExamined of them.
        QVERIFY(store.takeOrphans().isEmpty());
        QVERIFY(before - sessionsLeft() <= maxSessionsExamined);
        ++starts;
    }
    // In the end every planted session is gone, and the hundred over the bound took at least one
    // more start.
    QCOMPARE(sessionsLeft(), 0);
    QVERIFY(starts >= 2);
}

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(RecoveryStoreTest)
#include "test_recovery_store.moc"
