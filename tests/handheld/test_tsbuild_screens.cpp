// tsbuild --screens: one picture per question, drawn without a display.
#include "ProjectFile.h"
#include "TestProject.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace tessaly;

// Runs the built tsbuild program with --screens and checks the PNG pictures it leaves, its exit
// code and what it prints. initTestCase writes one ten-question project into the shared temporary
// folder m_work; the tests that export it read its path from m_project, so initTestCase has to run
// first. Every run goes through tsbuild(), which strips the display variables, can switch to the
// user "nobody" through setpriv, and counts a run that outlasts a minute as hung. Later tests put
// pipes, links, hard links, folders and older pictures under picture names, some swapped by a
// second thread while the export runs. They then check that the project and other files keep their
// bytes, that nothing appears outside the screens folder and that the other pictures are still
// written.
class TestTsbuildScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesOnePicturePerQuestion_data();
    void writesOnePicturePerQuestion();
    void refusals_data();
    void refusals();
    void somethingElseThanAFileUnderAPictureNameIsLeftAlone();
    void whatStandsUnderAPictureName_data();
    void whatStandsUnderAPictureName();
    void entriesSwappedDuringTheExport_data();
    void entriesSwappedDuringTheExport();
    void anEmptyProjectWritesNoPictures();

private:
    // Lives for the whole test case; holds the shared project and the folders of the tests that
    // use it.
    QTemporaryDir m_work;
    QString m_project;
};

namespace {

// One question per type, in this order, so question n gets column "Columnn" and picture number n.
const QStringList tenTypes{"Text", "Numeric", "Currency", "Notes", "Yes/No", "Date/Time", "Signature",
    "Scanned Barcode", "Checkboxes", "Pulldown List"};

// exitCode stays -1 when the process never started, crashed or was stopped as hung; out and err
// stay empty in the first and last case.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool hung = false;
};

// An ordinary user to run tsbuild as, where the test runs as root (who may write anywhere).
struct OtherUser {
    // Path of setpriv as found on PATH; the uid and gid below are passed to it as --reuid and
    // --regid.
    QString setpriv;
    uid_t uid = 0;
    gid_t gid = 0;
};

// "nobody", or why the test cannot run anything as that user.
std::optional<OtherUser> nobody(QString* whyNot)
{
    // Only root can switch to another user with setpriv, so the "nobody" rows skip for any other
    // user.
    if (::geteuid() != 0) {
        *whyNot = QStringLiteral("the test runs as an ordinary user already, as the other rows do");
        return std::nullopt;
    }
    OtherUser user;
    // findExecutable returns an empty string when setpriv is not on PATH, which the check below
    // catches.
    user.setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    // getpwnam returns null for an unknown user; the entry is read at once, before any other
    // lookup can reuse its storage.
    const passwd* entry = ::getpwnam("nobody");
    if (user.setpriv.isEmpty() || !entry) {
        *whyNot = QStringLiteral("setpriv or the user 'nobody' is missing, so nothing can run as another user");
        return std::nullopt;
    }
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
    return user;
}

// tsbuild as a person runs it on a machine with no display and no platform chosen: as `user` when
// given, with `home` as its home and temporary folder. A run that does not end within the time limit
// is stopped and counts as hung.
Run tsbuild(const QStringList& arguments, const OtherUser* user = nullptr, const QString& home = QString())
{
    // Starts from the test's own environment, so everything but the variables changed below
    // reaches tsbuild unchanged.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no platform and no display named, tsbuild has to draw without a display on its own.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // A given home also becomes TMPDIR, so tsbuild's own and temporary files land in a folder the
    // chosen user owns; XDG_RUNTIME_DIR is dropped so no folder of the test's user is named.
    if (!home.isEmpty()) {
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("TMPDIR"), home);
        environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // --clear-groups drops the supplementary groups, so the run reaches files only through
    // nobody's uid and gid.
    if (user)
        process.start(user->setpriv,
            QStringList{QStringLiteral("--reuid=%1").arg(user->uid), QStringLiteral("--regid=%1").arg(user->gid),
                QStringLiteral("--clear-groups"), QStringLiteral(TSBUILD_PATH)}
                + arguments);
    else
        process.start(QStringLiteral(TSBUILD_PATH), arguments);
    Run run;
    // Waits without limit for the start; a program that cannot start returns exitCode -1 with hung
    // false.
    if (!process.waitForStarted(-1))
        return run;
    // Sixty thousand milliseconds is one minute; after a kill the wait reaps the process so it is
    // not left running.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(-1);
        run.hung = true;
        return run;
    }
    // A crash yields -1, which no row expects, so it can never pass as 0 or 4.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString pictureName(int number)
{
    // Number 3 gives "03-Column3.png" and 10 gives "10-Column10.png": two digits padded with '0',
    // so sorting by name keeps number order.
    return QString("%1-Column%2.png").arg(number, 2, 10, QLatin1Char('0')).arg(number);
}

// Everything in `folder`, links that lead nowhere included.
QStringList entries(const QString& folder)
{
    // System adds pipes and other special entries; sorting by name lets the list be compared with
    // a list built in number order.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool giveTo(const OtherUser* user, const QString& path)
{
    // Without a user nothing changes and the result is true; lchown changes the owner of a link
    // itself rather than of what it leads to.
    return !user || ::lchown(QFile::encodeName(path).constData(), user->uid, user->gid) == 0;
}

} // namespace

void TestTsbuildScreens::initTestCase()
{
    QVERIFY(m_work.isValid());
    TestProject project;
    // Question n is titled "Title n" and gets Red, Green and Blue as choices.
    for (int i = 0; i < tenTypes.size(); ++i)
        project.add({QString("Title %1").arg(i + 1), "Which one?", tenTypes[i], QString("Column%1").arg(i + 1),
            {"Red", "Green", "Blue"}});
    m_project = m_work.filePath("ten.tsp");
    writeBytes(m_project, projectFileBytes(project.header, *project.store, project.state));
}

void TestTsbuildScreens::writesOnePicturePerQuestion_data()
{
    QTest::addColumn<QStringList>("zoomArguments");
    QTest::addColumn<int>("size");
    // Without --zoom the pictures are 320 pixels a side, twice the 160-pixel screen; each row's
    // size is 160 times its zoom.
    QTest::newRow("default 2x") << QStringList{} << 320;
    QTest::newRow("1x") << QStringList{"--zoom", "1"} << 160;
    QTest::newRow("4x") << QStringList{"--zoom=4"} << 640;
}

void TestTsbuildScreens::writesOnePicturePerQuestion()
{
    QFETCH(QStringList, zoomArguments);
    QFETCH(int, size);
    // A folder per size keeps the rows from seeing each other's pictures.
    const QString folder = m_work.filePath(QString("screens-%1").arg(size));
    const Run run = tsbuild(QStringList{"--screens", folder} + zoomArguments + QStringList{m_project});
    QVERIFY2(run.exitCode == 0, run.err.constData());

    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QString("%1-Column%2.png").arg(i, 2, 10, QLatin1Char('0')).arg(i);
    // Only regular files are listed; the zero padding keeps 10 after 09.
    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, expected);
    QList<QImage> positions;
    for (const QString& file : files) {
        QImage image;
        QVERIFY(image.load(QDir(folder).filePath(file), "PNG"));
        QCOMPARE(image.size(), QSize(size, size));
        // The title bar's black tab is in the top-left corner of every screen.
        QCOMPARE(image.pixelColor(size / 80, size / 40), QColor(Qt::black));
        // The viewer program's "n of N" in its field at (10 21 80 13): drawn, and different on each screen.
        const int zoom = size / 160;
        // At 2x the field (10 21 80 13) is cut out as the 160 by 26 rectangle at (20, 42).
        const QImage position = image.copy(10 * zoom, 21 * zoom, 80 * zoom, 13 * zoom);
        // Compared with the field of every earlier picture, so ten pictures need ten different
        // fields.
        QVERIFY2(std::none_of(positions.begin(), positions.end(), [&](const QImage& p) { return p == position; }),
            qPrintable(file));
        // Stops at the first black pixel; a field with none fails.
        bool inked = false;
        for (int y = 0; y < position.height() && !inked; ++y)
            for (int x = 0; x < position.width() && !inked; ++x)
                inked = position.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY2(inked, qPrintable(file));
        positions << position;
    }
    // trimmed drops the last newline, so ten printed lines split into exactly ten parts.
    QCOMPARE(QString::fromLocal8Bit(run.out).trimmed().split('\n').size(), 10);
}

void TestTsbuildScreens::refusals_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("exitCode");
    // Each refusal has its own exit code: 4 for the folder that is a file, 2 for the project that
    // does not load, 1 for the two zoom rows.
    QTest::newRow("folder is a file") << "file" << 4;
    QTest::newRow("not a project") << "invalid" << 2;
    QTest::newRow("zoom too large") << "zoom" << 1;
    QTest::newRow("zoom without screens") << "zoom-alone" << 1;
}

void TestTsbuildScreens::refusals()
{
    QFETCH(QString, refused);
    QFETCH(int, exitCode);
    const QString file = m_work.filePath("a-file");
    // "not a folder" is 12 bytes, so the size check below shows the file was left untouched.
    writeBytes(file, "not a folder");
    const QString invalid = m_work.filePath("invalid.tsp");
    writeBytes(invalid, "<nothing/>");
    const QString folder = m_work.filePath("refused-" + refused);
    QStringList arguments;
    if (refused == "file")
        arguments = {"--screens", file, m_project};
    else if (refused == "invalid")
        arguments = {"--screens", folder, invalid};
    else if (refused == "zoom")
        arguments = {"--screens", folder, "--zoom", "5", m_project};
    else
        arguments = {"--zoom", "2", m_project};
    const Run run = tsbuild(arguments);
    QCOMPARE(run.exitCode, exitCode);
    QVERIFY(!run.err.isEmpty());
    QCOMPARE(QFile(file).size(), qint64(12));
    // The folder may be missing or empty, but no picture may be in it.
    QVERIFY(!QFileInfo::exists(folder) || QDir(folder).isEmpty());
}

// A pipe would hang the write and a folder cannot become a picture: both stay as they are, the other
// questions' pictures are written, and the run reports the failure.
void TestTsbuildScreens::somethingElseThanAFileUnderAPictureNameIsLeftAlone()
{
    const QString folder = m_work.filePath("occupied");
    // A folder made under the second picture's name.
    QVERIFY(QDir().mkpath(folder + "/02-Column2.png"));
    const QString pipe = QDir(folder).filePath("01-Column1.png");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const Run run = tsbuild({"--screens", folder, m_project});
    // Exit code 4 names both occupied entries in the error output.
    QCOMPARE(run.exitCode, 4);
    QVERIFY(run.err.contains("01-Column1.png"));
    QVERIFY(run.err.contains("02-Column2.png"));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile() && !QFileInfo(pipe).isDir());
    QVERIFY(QFileInfo(folder + "/02-Column2.png").isDir());
    // Ten questions less the two occupied names leave 8 pictures.
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name).size(), 8);
}

void TestTsbuildScreens::whatStandsUnderAPictureName_data()
{
    QTest::addColumn<QString>("entry"); // what stands under the first picture's name
    QTest::addColumn<bool>("asNobody");
    QTest::addColumn<bool>("folderTakesNoNewFile"); // for the user: older pictures are written in place
    const QStringList attacks{"link to the project", "hard link to the project", "link to another file",
        "link that leads outside to nothing", "pipe"};
    // Each of the five entries runs three ways: as the test's user, as nobody, and as nobody in a
    // screens folder not handed over.
    for (const QString& entry : attacks) {
        QTest::newRow(qPrintable(entry + ", the test's user")) << entry << false << false;
        QTest::newRow(qPrintable(entry + ", nobody")) << entry << true << false;
        // screens is not given to nobody, so it works only with the files already given to it
        // there.
        QTest::newRow(qPrintable(entry + ", nobody, folder takes no new file")) << entry << true << true;
    }
    QTest::newRow("older picture, the test's user") << "older picture" << false << false;
    // The older picture comes with no "nobody" row in a folder it owns.
    QTest::newRow("older picture, nobody, folder takes no new file") << "older picture" << true << true;
}

// A link, a second name of the project or a pipe under a picture's name is left as it is, reported,
// and nothing is written through it, nor outside the folder, nor into the project; the run never
// waits on the pipe. The other pictures are written, in place where the folder takes no new file.
void TestTsbuildScreens::whatStandsUnderAPictureName()
{
    QFETCH(QString, entry);
    QFETCH(bool, asNobody);
    QFETCH(bool, folderTakesNoNewFile);
    QString whyNot;
    const std::optional<OtherUser> other = asNobody ? nobody(&whyNot) : std::nullopt;
    if (asNobody && !other)
        QSKIP(qPrintable(whyNot));
    const OtherUser* user = other ? &*other : nullptr;

    QTemporaryDir root;
    // Opens the temporary root to others, so nobody can reach the folders under it.
    QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QDir top(root.path());
    for (const char* folder : {"project", "other", "outside", "screens", "home"}) {
        QVERIFY(top.mkdir(folder));
        // screens stays with the test's user only in the rows where the folder takes no new file.
        if (!(folderTakesNoNewFile && QLatin1String(folder) == QLatin1String("screens")))
            QVERIFY(giveTo(user, top.filePath(folder)));
    }
    const QString project = top.filePath("project/ten.tsp");
    // The original bytes are kept to compare with the project's copy after the run.
    const QByteArray projectBytes = readBytes(m_project);
    writeBytes(project, projectBytes);
    const QString otherFile = top.filePath("other/notes.txt");
    writeBytes(otherFile, "notes of someone else");
    const QString screens = top.filePath("screens");
    const QString first = QDir(screens).filePath(pictureName(1));
    // The hard link makes the first name and the project the same file, so its link count becomes
    // 2.
    if (entry == "link to the project")
        QVERIFY(QFile::link(project, first));
    else if (entry == "hard link to the project")
        QCOMPARE(::link(QFile::encodeName(project).constData(), QFile::encodeName(first).constData()), 0);
    else if (entry == "link to another file")
        QVERIFY(QFile::link(otherFile, first));
    else if (entry == "link that leads outside to nothing")
        QVERIFY(QFile::link(top.filePath("outside/created.png"), first));
    else if (entry == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(first).constData(), 0666), 0);
    else
        writeBytes(first, "an older picture");
    // In a folder that takes no new file only the older pictures can be written: one of each other name.
    if (folderTakesNoNewFile)
        for (int number = 2; number <= 10; ++number)
            writeBytes(QDir(screens).filePath(pictureName(number)), "an older picture");
    // Handed over after they exist, so nobody owns the project, the other file and the entry
    // itself; lchown leaves any link's target alone.
    for (const QString& path : {project, otherFile, first})
        QVERIFY(giveTo(user, path));
    for (int number = 2; folderTakesNoNewFile && number <= 10; ++number)
        QVERIFY(giveTo(user, QDir(screens).filePath(pictureName(number))));

    // Zoom 1 makes every picture 160 pixels a side; the home folder takes tsbuild's own and
    // temporary files.
    const Run run = tsbuild({"--screens", screens, "--zoom", "1", project}, user, top.filePath("home"));
    QVERIFY2(!run.hung, "tsbuild waited for good on what stands under a picture's name");

    QCOMPARE(readBytes(project), projectBytes);
    QCOMPARE(readBytes(otherFile), QByteArray("notes of someone else"));
    QCOMPARE(entries(top.filePath("outside")), QStringList());
    QStringList expected;
    for (int number = 1; number <= 10; ++number)
        expected << pictureName(number);
    // Exactly the ten names: no file is left beside them and the first entry keeps its name.
    QCOMPARE(entries(screens), expected); // no new file left beside the pictures
    // An older picture is itself rewritten, so the check starts at 1; otherwise at 2.
    for (int number = entry == "older picture" ? 1 : 2; number <= 10; ++number) {
        const QString path = QDir(screens).filePath(pictureName(number));
        QVERIFY2(QFileInfo(path).isFile() && !QFileInfo(path).isSymLink(), qPrintable(path));
        // A file that does not load as PNG gives a null image, whose size fails the comparison.
        QCOMPARE(QImage(path, "PNG").size(), QSize(160, 160));
    }
    if (entry == "older picture") {
        QVERIFY2(run.exitCode == 0, run.err.constData());
        return;
    }
    QCOMPARE(run.exitCode, 4);
    QVERIFY2(run.err.contains(pictureName(1).toUtf8()), run.err.constData());
    // lstat reads the entry itself, not what a link leads to.
    struct stat status {};
    QCOMPARE(::lstat(QFile::encodeName(first).constData(), &status), 0);
    // The three link rows start with "link"; the hard link falls through to its link count,
    // proving it still shares the project's file.
    if (entry.startsWith("link"))
        QVERIFY(S_ISLNK(status.st_mode));
    else if (entry == "pipe")
        QVERIFY(S_ISFIFO(status.st_mode));
    else
        QCOMPARE(int(status.st_nlink), 2);
}

void TestTsbuildScreens::entriesSwappedDuringTheExport_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a link to the project") << "link to the project";
}

// What the export decides on is what it writes: an older picture swapped again and again with a pipe
// or a link to the project while the export runs never hangs it and never leads it into the project.
void TestTsbuildScreens::entriesSwappedDuringTheExport()
{
    QFETCH(QString, entry);
    QTemporaryDir root;
    const QDir top(root.path());
    QVERIFY(top.mkdir("screens"));
    const QString project = top.filePath("ten.tsp");
    const QByteArray projectBytes = readBytes(m_project);
    writeBytes(project, projectBytes);
    // Encoded names for the raw system calls in the loop.
    const QByteArray first = QFile::encodeName(top.filePath("screens/" + pictureName(1)));
    const QByteArray spare = QFile::encodeName(top.filePath("screens/spare"));

    // Twenty runs give the swapping thread many chances to change the entry between tsbuild's
    // checks and its write.
    for (int run = 0; run < 20; ++run) {
        ::unlink(first.constData());
        ::unlink(spare.constData());
        // Each run starts from a regular older picture and a spare that is the pipe or the link.
        writeBytes(QFile::decodeName(first), "an older picture");
        if (entry == "pipe")
            QCOMPARE(::mkfifo(spare.constData(), 0600), 0);
        else
            QVERIFY(QFile::link(project, QFile::decodeName(spare)));
        std::atomic<bool> stop = false;
        // renameat2 with RENAME_EXCHANGE swaps the two names in one step, so at any moment one
        // name is the older picture and the other the spare; failures are ignored and the loop
        // runs until stop.
        std::thread swapper([&] {
            while (!stop)
                ::renameat2(AT_FDCWD, first.constData(), AT_FDCWD, spare.constData(), RENAME_EXCHANGE);
        });
        // Runs as the test's user with its own home and no time taken from the swapper.
        const Run result = tsbuild({"--screens", top.filePath("screens"), "--zoom", "1", project});
        stop = true;
        swapper.join();
        QVERIFY2(!result.hung, qPrintable(QString("run %1 hung").arg(run + 1)));
        // 0 when the picture was written and 4 when the other entry was found and reported; a
        // crash or any other code fails.
        QVERIFY2(result.exitCode == 0 || result.exitCode == 4, result.err.constData());
        // Whatever the swap, the project keeps its bytes.
        QCOMPARE(readBytes(project), projectBytes);
    }
}

void TestTsbuildScreens::anEmptyProjectWritesNoPictures()
{
    // A project with no questions at all.
    TestProject empty;
    const QString project = m_work.filePath("empty.tsp");
    writeBytes(project, projectFileBytes(empty.header, *empty.store, empty.state));
    const QString folder = m_work.filePath("empty-screens");
    const Run run = tsbuild({"--screens", folder, project});
    // No questions is not a failure: exit 0, a note on standard error and nothing on standard
    // output.
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.contains("no questions"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(QDir(folder).isEmpty());
}

// The test runs with a core application only, so it needs no display itself.
QTEST_GUILESS_MAIN(TestTsbuildScreens)
#include "test_tsbuild_screens.moc"
