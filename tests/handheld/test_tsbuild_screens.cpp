// tsbuild --screens: one picture per question, drawn without a display.
#include "ProjectFile.h"
#include "TestProject.h"

#include <QDir>
#include <QImage>

#include <algorithm>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tessaly;

class TestTsbuildScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void writesOnePicturePerQuestion_data();
    void writesOnePicturePerQuestion();
    void refusals_data();
    void refusals();
    void somethingElseThanAFileUnderAPictureNameIsLeftAlone();
    void anEmptyProjectWritesNoPictures();

private:
    QTemporaryDir m_work;
    QString m_project;
};

namespace {

const QStringList tenTypes{"Text", "Numeric", "Currency", "Notes", "Yes/No", "Date/Time", "Signature",
                           "Scanned Barcode", "Checkboxes", "Pulldown List"};

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// tsbuild as a person runs it on a machine with no display and no platform chosen.
Run tsbuild(const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TSBUILD_PATH), arguments);
    Run run;
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

void TestTsbuildScreens::initTestCase()
{
    QVERIFY(m_work.isValid());
    TestProject project;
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
    QTest::newRow("default 2x") << QStringList{} << 320;
    QTest::newRow("1x") << QStringList{"--zoom", "1"} << 160;
    QTest::newRow("4x") << QStringList{"--zoom=4"} << 640;
}

void TestTsbuildScreens::writesOnePicturePerQuestion()
{
    QFETCH(QStringList, zoomArguments);
    QFETCH(int, size);
    const QString folder = m_work.filePath(QString("screens-%1").arg(size));
    const Run run = tsbuild(QStringList{"--screens", folder} + zoomArguments + QStringList{m_project});
    QVERIFY2(run.exitCode == 0, run.err.constData());

    QStringList expected;
    for (int i = 1; i <= 10; ++i)
        expected << QString("%1-Column%2.png").arg(i, 2, 10, QLatin1Char('0')).arg(i);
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
        const QImage position = image.copy(10 * zoom, 21 * zoom, 80 * zoom, 13 * zoom);
        QVERIFY2(std::none_of(positions.begin(), positions.end(), [&](const QImage& p) { return p == position; }),
                 qPrintable(file));
        bool inked = false;
        for (int y = 0; y < position.height() && !inked; ++y)
            for (int x = 0; x < position.width() && !inked; ++x)
                inked = position.pixelColor(x, y) == QColor(Qt::black);
        QVERIFY2(inked, qPrintable(file));
        positions << position;
    }
    QCOMPARE(QString::fromLocal8Bit(run.out).trimmed().split('\n').size(), 10);
}

void TestTsbuildScreens::refusals_data()
{
    QTest::addColumn<QString>("refused");
    QTest::addColumn<int>("exitCode");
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
    QVERIFY(!QFileInfo::exists(folder) || QDir(folder).isEmpty());
}

// A pipe would hang the write and a folder cannot become a picture: both stay as they are, the other
// questions' pictures are written, and the run reports the failure.
void TestTsbuildScreens::somethingElseThanAFileUnderAPictureNameIsLeftAlone()
{
    const QString folder = m_work.filePath("occupied");
    QVERIFY(QDir().mkpath(folder + "/02-Column2.png"));
    const QString pipe = QDir(folder).filePath("01-Column1.png");
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    const Run run = tsbuild({"--screens", folder, m_project});
    QCOMPARE(run.exitCode, 4);
    QVERIFY(run.err.contains("01-Column1.png"));
    QVERIFY(run.err.contains("02-Column2.png"));
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile() && !QFileInfo(pipe).isDir());
    QVERIFY(QFileInfo(folder + "/02-Column2.png").isDir());
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name).size(), 8);
}

void TestTsbuildScreens::anEmptyProjectWritesNoPictures()
{
    TestProject empty;
    const QString project = m_work.filePath("empty.tsp");
    writeBytes(project, projectFileBytes(empty.header, *empty.store, empty.state));
    const QString folder = m_work.filePath("empty-screens");
    const Run run = tsbuild({"--screens", folder, project});
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.err.contains("no questions"));
    QVERIFY(run.out.isEmpty());
    QVERIFY(QDir(folder).isEmpty());
}

QTEST_GUILESS_MAIN(TestTsbuildScreens)
#include "test_tsbuild_screens.moc"
