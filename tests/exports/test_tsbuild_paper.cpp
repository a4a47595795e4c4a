// tsbuild --export-pdf: the form on paper, read back by poppler (pdftotext, pdfinfo, pdffonts, pdfimages,
// pdftoppm), tools nobody here wrote.
#include "ConsoleMessageService.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "QuestionEntries.h"
#include "TestProject.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tessaly;

// Each slot runs the tsbuild program on projects that initTestCase leaves in m_work, then reads
// the PDF back with poppler's command-line tools, so every test after initTestCase depends on
// those files being there.
class TestTsbuildPaper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void everyTextIsInThePdfInOrder_data();
    void everyTextIsInThePdfInOrder();
    void pageSizeAndCount_data();
    void pageSizeAndCount();
    void aLongListContinuesUnderItsTitle();
    void nothingIsDrawnInTheMargins_data();
    void nothingIsDrawnInTheMargins();
    void theDateFollowsTheLocale_data();
    void theDateFollowsTheLocale();
    void screensGoBesideTheQuestions();
    void refusals_data();
    void refusals();
    void reviewErrorsRefuseAsCreateDoes();

private:
    // Maps a short name such as "long-list" to "<work folder>/long-list.tsp"; initTestCase writes
    // these paths and the tests read them.
    QString project(const QString& name) const { return m_work.filePath(name + ".tsp"); }
    // Lives as long as the test object, so projects and PDFs from one slot stay on disk for the
    // next.
    QTemporaryDir m_work;
};

namespace {

// exitCode stays -1 when the program cannot start, never finishes or crashes, which sets it apart
// from any exit code the tests expect.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A program as a person runs it on a machine with no display and no platform chosen.
Run run(const QString& program, const QStringList& arguments, const QStringList& environmentChanges = {})
{
    // Starting from the caller's environment, the display and locale variables are dropped, so a
    // developer's DISPLAY or LANG cannot change the Qt platform, the page size or the date order;
    // tests that need a locale pass LC_ALL back in.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
        {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "LC_ALL", "LC_MEASUREMENT", "LANG", "LANGUAGE", "LC_TIME"})
        environment.remove(QLatin1String(name));
    // Each change is "NAME=value" split at the first '=': "LC_ALL=de_DE.UTF-8" gives LC_ALL and
    // de_DE.UTF-8, and "A=b=c" keeps "b=c" as the value.
    for (const QString& change : environmentChanges)
        environment.insert(change.section(u'=', 0, 0), change.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // Both waits have no time limit; a start failure returns the default Run, whose out and err
    // are empty.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return result;
    // A crash is reported as -1 rather than as whatever exit code QProcess holds.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Run tsbuild(const QStringList& arguments, const QStringList& environment = {})
{
    // TSBUILD_PATH is a compile-time macro, so the tests always run the tsbuild of this build, not
    // one found on PATH.
    return run(QStringLiteral(TSBUILD_PATH), arguments, environment);
}

// The page's text as pdftotext lays it out, without any white space: lines wrapped anywhere in a long
// word come back together, and what is left is the order of the characters.
QString pdfText(const QString& pdf, int page = 0)
{
    // "-" as the output file sends the text to standard output; page 0 means the whole document,
    // and a page number limits -f and -l to that one page.
    QStringList arguments{"-layout", "-enc", "UTF-8"};
    if (page > 0)
        arguments << "-f" << QString::number(page) << "-l" << QString::number(page);
    const Run text = run("pdftotext", arguments + QStringList{pdf, "-"});
    return QString::fromUtf8(text.out);
}

// Removing all white space makes comparisons blind to pdftotext's spacing and wrapping: "2. Long
// list" becomes "2.Longlist", which is why expected titles are built as "%1.%2" with no space.
QString squeezed(QString text)
{
    text.remove(QRegularExpression(QStringLiteral("\\s+")));
    return text;
}

// Finds the line "Field: value" of pdfinfo's report; for "Page size" a line "Page size:      595 x
// 842 pts (A4)" gives "595 x 842 pts (A4)". An absent field gives an empty string, which toInt
// turns into 0.
QString pdfInfo(const QString& pdf, const QString& field)
{
    const QString info = QString::fromUtf8(run("pdfinfo", {pdf}).out);
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("^%1:\\s*(.*)$").arg(field), QRegularExpression::MultilineOption)
              .match(info);
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// Reads the project back through readNamedProject, so expected texts come from the file as the
// program sees it rather than from the test's own input; a failed read returns an empty list and
// leaves header untouched.
QList<Question> projectEntries(const QString& path, ProjectHeader* header = nullptr)
{
    DesignerState state;
    clsDataSource store(state);
    // Called before anything else uses the store, as TestProject's constructor also does.
    store.GetDataMember(QString());
    state.projectPath = path;
    ProjectHeader read;
    ConsoleMessageService console;
    if (!readNamedProject(read, store, state, console))
        return {};
    if (header)
        *header = read;
    return questionEntries(store);
}

// words(3, "wrap") gives "wrap0 wrap1 wrap2".
QString words(int count, const QString& word)
{
    QStringList all;
    for (int i = 0; i < count; ++i)
        all << word + QString::number(i);
    return all.join(u' ');
}

void save(const QString& path, TestProject& project)
{
    // writeBytes stops the whole run with qFatal if the file cannot be written.
    writeBytes(path, projectFileBytes(project.header, *project.store, project.state));
}

TestProject named(const QString& name)
{
    TestProject project;
    project.header.formName = name;
    project.header.formVersion = QStringLiteral("1.0");
    project.header.description = QStringLiteral("For the paper form's tests.");
    project.header.formPath = QStringLiteral("C:\\Data");
    return project;
}

} // namespace

void TestTsbuildPaper::initTestCase()
{
    // QVERIFY2's message names the setup command that installs poppler-utils.
    QVERIFY(m_work.isValid());
    QVERIFY2(!QStandardPaths::findExecutable("pdftotext").isEmpty(), "poppler-utils: bash scripts/setup.sh --tests");

    // Copy results are not checked here; a missing fixture surfaces later as an empty entry list
    // in everyTextIsInThePdfInOrder.
    QFile::copy(palmFixtures() + "/all-ten-types/project.tsp", project("ten-types"));
    QFile::copy(QStringLiteral(EXAMPLES_DIR "/Survey.tsp"), project("example"));

    TestProject longList = named("LongList");
    QStringList items;
    // Numbers are zero-padded to three digits ("Choice number 007 of the list") so
    // aLongListContinuesUnderItsTitle can match them with \d{3}; 255 items is also past the
    // 100-item cutoff in pageSizeAndCount.
    for (int i = 1; i <= 255; ++i)
        items << QString("Choice number %1 of the list").arg(i, 3, 10, QLatin1Char('0'));
    longList.add({"Before", "A first question.", "Text", "Before", {}});
    longList.add({"Long list", "Which one of the many?", "Pulldown List", "Many", items});
    longList.add({"After", "A last question.", "Numeric", "After", {}});
    save(project("long-list"), longList);

    TestProject longTexts = named("LongTexts");
    // words(40, "wrap") is 269 characters (ten five-letter words, thirty six-letter words, 39
    // spaces); cutting to 254 and adding '.' gives exactly 255, checked on the next line.
    const QString text255 = words(40, "wrap").left(254) + u'.';
    QVERIFY(text255.size() == 255);
    // The title is exactly 20 characters and the column name 255; the second question's items are
    // 32 wide W's and 32 narrow i's, to test wrapping at both extremes.
    longTexts.add({"Twenty chars title!!", text255, "Notes", QString(255, u'c'), {}});
    longTexts.add(
        {"Second", text255, "Checkboxes", "C" + QString(254, u'd'), {QString(32, u'W'), QString(32, u'i'), "Short"}});
    save(project("long-texts"), longTexts);

    TestProject accents = named("Accentués");
    // Accented and symbol characters in names, questions and items test whether the embedded fonts
    // carry them and whether pdftotext gives the same characters back.
    accents.add({"Café", "Où est le café? Größe, señor, Ærø, Zoë — «ça» €5", "Text", "Cafe_Ou", {}});
    accents.add({"Année", "Quelle année?", "Pulldown List", "Annee", {"Déjà", "Über", "Niño", "Øre", "naïve"}});
    save(project("accents"), accents);
}

void TestTsbuildPaper::everyTextIsInThePdfInOrder_data()
{
    QTest::addColumn<QString>("name");
    for (const char* name : {"ten-types", "example", "long-list", "long-texts", "accents"})
        QTest::newRow(name) << QString(name);
}

// The export must succeed and print exactly the PDF's absolute path on standard output; then every
// expected piece must appear in the page text in order.
void TestTsbuildPaper::everyTextIsInThePdfInOrder()
{
    QFETCH(QString, name);
    ProjectHeader header;
    const QList<Question> entries = projectEntries(project(name), &header);
    QVERIFY(!entries.isEmpty());
    const QString pdf = m_work.filePath(name + ".pdf");
    const Run export_ = tsbuild({"--export-pdf", pdf, "--page-size", "A4", project(name)});
    QVERIFY2(export_.exitCode == 0, export_.err.constData());
    QCOMPARE(QString::fromLocal8Bit(export_.out).trimmed(), QFileInfo(pdf).absoluteFilePath());

    // Expected order: form name, version, description, the Interviewer and Date fields, then for
    // each question "order.title", "Column:name", the question text and its items.
    QStringList expected{header.formName, header.formVersion, header.description, "Interviewer:", "Date:"};
    for (const Question& entry : entries) {
        expected << QString("%1.%2").arg(entry.order).arg(entry.title) << "Column:" + entry.columnName
                 << entry.question;
        expected += entry.items;
    }
    const QString text = squeezed(pdfText(pdf));
    qsizetype at = 0;
    for (const QString& piece : expected) {
        // Searching from at, just past the previous match, enforces the order and makes each
        // repeated text count once per occurrence.
        const qsizetype found = text.indexOf(squeezed(piece), at);
        QVERIFY2(found >= 0, qPrintable("not found in order: " + piece));
        at = found + squeezed(piece).size();
    }

    // Every font is in the file, so that the text reads the same on any machine.
    const QStringList fonts = QString::fromUtf8(run("pdffonts", {pdf}).out).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QVERIFY(!fonts.isEmpty());
    for (const QString& font : fonts)
        QVERIFY2(
            font.contains(QRegularExpression("\\s(CID )?TrueType.*\\syes\\s+(yes|no)\\s+yes\\s")), qPrintable(font));
}

void TestTsbuildPaper::pageSizeAndCount_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("size");
    // Rows cover both spellings of the option ("A4" as a separate argument, "--page-size=letter"
    // joined), either case, and the default taken from LC_ALL; "Letter asked" runs under German to
    // show that the option beats the locale.
    QTest::newRow("A4 asked") << "example" << QStringList{"--page-size", "A4"} << "en_US.UTF-8"
                              << "595 x 842 pts (A4)";
    QTest::newRow("Letter asked") << "example" << QStringList{"--page-size=letter"} << "de_DE.UTF-8"
                                  << "612 x 792 pts (letter)";
    QTest::newRow("US locale") << "ten-types" << QStringList{} << "en_US.UTF-8"
                               << "612 x 792 pts (letter)";
    QTest::newRow("German locale") << "ten-types" << QStringList{} << "de_DE.UTF-8"
                                   << "595 x 842 pts (A4)";
    QTest::newRow("long list, Letter") << "long-list" << QStringList{"--page-size", "Letter"} << "C"
                                       << "612 x 792 pts (letter)";
}

void TestTsbuildPaper::pageSizeAndCount()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(QString, locale);
    QFETCH(QString, size);
    // The data tag is in the file name so rows do not overwrite each other's PDFs.
    const QString pdf = m_work.filePath(name + "-" + QTest::currentDataTag() + ".pdf");
    const Run export_
        = tsbuild(QStringList{"--export-pdf", pdf} + arguments + QStringList{project(name)}, {"LC_ALL=" + locale});
    QVERIFY2(export_.exitCode == 0, export_.err.constData());
    QCOMPARE(pdfInfo(pdf, "Page size"), size);
    const int pages = pdfInfo(pdf, "Pages").toInt();
    QVERIFY(pages >= 1);
    ProjectHeader header;
    const QList<Question> entries = projectEntries(project(name), &header);
    // Each page says which it is and how many there are, with the form's name.
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        // Every page, not only the first, must carry "Page N of M" and the form's name.
        QVERIFY2(text.contains(QString("Page %1 of %2").arg(page).arg(pages)), qPrintable(text));
        QVERIFY(text.contains(header.formName));
    }
    // A question is never split unless it is longer than a page: every question of these forms but the
    // long list sits on one page, title to column name to question text.
    for (const Question& entry : entries) {
        // A question with more than 100 items is skipped: it may span pages, and its "(continued)"
        // heading repeats the title.
        if (entry.items.size() > 100)
            continue;
        int onPages = 0;
        for (int page = 1; page <= pages; ++page) {
            const QString text = squeezed(pdfText(pdf, page));
            // Counts the pages that show the question's "order.title"; exactly 1 means the
            // question is neither split nor repeated.
            onPages += text.contains(squeezed(QString("%1.%2").arg(entry.order).arg(entry.title))) ? 1 : 0;
        }
        QCOMPARE(onPages, 1);
    }
}

void TestTsbuildPaper::aLongListContinuesUnderItsTitle()
{
    const QString pdf = m_work.filePath("continued.pdf");
    QCOMPARE(tsbuild({"--export-pdf", pdf, "--page-size", "A4", project("long-list")}).exitCode, 0);
    const int pages = pdfInfo(pdf, "Pages").toInt();
    // At least three pages are required for the 255-item list on A4, so the continuation case is
    // actually reached.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    int continued = 0;
    int lastItem = 0;
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(pdf, page);
        const QRegularExpression item("Choice number (\\d{3}) of the list");
        int first = 0;
        for (auto it = item.globalMatch(text); it.hasNext();) {
            const int number = it.next().captured(1).toInt();
            // Items must come 001, 002 … in one sequence across all pages, none missing or
            // repeated.
            QCOMPARE(number, lastItem + 1);
            lastItem = number;
            // first holds the page's first item number, or 0 on a page without items.
            first = first == 0 ? number : first;
        }
        // A page that goes on with the list says so under the question's title, before its items.
        if (first > 1) {
            ++continued;
            QVERIFY(text.contains("2. Long list (continued)"));
            // indexOf with the regular expression gives the first item's position, which must come
            // after the continuation heading.
            QVERIFY(text.indexOf("(continued)") < text.indexOf(item));
        } else {
            QVERIFY(!text.contains("(continued)"));
        }
    }
    QCOMPARE(lastItem, 255);
    QVERIFY(continued >= 1);
}

void TestTsbuildPaper::nothingIsDrawnInTheMargins_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("ten types with screens, Letter")
        << "ten-types" << QStringList{"--with-screens", "--page-size", "Letter"};
    QTest::newRow("long list, A4") << "long-list" << QStringList{"--page-size", "A4"};
    QTest::newRow("long texts with screens") << "long-texts" << QStringList{"--with-screens", "--page-size", "A4"};
}

// The form keeps 42 points (about 15 mm) of paper blank on every side, inside any printer's reach:
// rendered at 36 dots per inch, the outer 20 pixels (40 points) of each page are all white.
void TestTsbuildPaper::nothingIsDrawnInTheMargins()
{
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    const QString pdf = m_work.filePath(name + "-margins.pdf");
    QCOMPARE(tsbuild(QStringList{"--export-pdf", pdf} + arguments + QStringList{project(name)}).exitCode, 0);
    const QString prefix = m_work.filePath(name + "-page");
    // pdftoppm writes one grey PGM per page named "<prefix>-<number>.pgm", and their count must
    // equal pdfinfo's page count.
    QCOMPARE(run("pdftoppm", {"-r", "36", "-gray", pdf, prefix}).exitCode, 0);
    const QStringList pages
        = QDir(m_work.path()).entryList({QFileInfo(prefix).fileName() + "-*.pgm"}, QDir::Files, QDir::Name);
    QCOMPARE(pages.size(), pdfInfo(pdf, "Pages").toInt());
    constexpr int band = 20;
    for (const QString& file : pages) {
        QImage page(m_work.filePath(file));
        QVERIFY(!page.isNull());
        // Converting guarantees one byte per pixel, which the scan below reads through
        // constScanLine.
        page = page.convertToFormat(QImage::Format_Grayscale8);
        int inked = 0;
        int darkInside = 0;
        for (int y = 0; y < page.height(); ++y) {
            const uchar* line = page.constScanLine(y);
            for (int x = 0; x < page.width(); ++x) {
                // In the band any pixel not pure white (255) fails, even faint anti-aliasing;
                // inside, only pixels below 128 count as ink, to show something was drawn.
                const bool margin = x < band || y < band || x >= page.width() - band || y >= page.height() - band;
                if (margin && line[x] != 255)
                    ++inked;
                if (!margin && line[x] < 128)
                    ++darkInside;
            }
        }
        QVERIFY2(inked == 0, qPrintable(QString("%1: %2 pixels in the margins").arg(file).arg(inked)));
        QVERIFY2(darkInside > 0, qPrintable(file + " is blank")); // the page was drawn at all
    }
}

void TestTsbuildPaper::theDateFollowsTheLocale_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("order");
    // Expected caption orders: month-day-year for en_US, day-month-year for de_DE, year-month-day
    // for ja_JP.
    QTest::newRow("United States") << "en_US.UTF-8" << QStringList{"month", "day", "year"};
    QTest::newRow("Germany") << "de_DE.UTF-8" << QStringList{"day", "month", "year"};
    QTest::newRow("Japan") << "ja_JP.UTF-8" << QStringList{"year", "month", "day"};
}

void TestTsbuildPaper::theDateFollowsTheLocale()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, order);
    // Every row rewrites dated.tsp with the same content; only the PDF name, which carries the
    // locale, differs.
    TestProject dated = named("Dated");
    dated.add({"When", "When was it?", "Date/Time", "When", {}});
    save(project("dated"), dated);
    const QString pdf = m_work.filePath("dated-" + locale + ".pdf");
    QCOMPARE(tsbuild({"--export-pdf", pdf, project("dated")}, {"LC_ALL=" + locale}).exitCode, 0);
    const QString text = pdfText(pdf);
    // The boxes' captions read in the locale's order, the date's before the time's.
    const QRegularExpression captions(
        order.join(".*") + ".*hour.*minutes", QRegularExpression::DotMatchesEverythingOption);
    QVERIFY2(captions.match(text).hasMatch(), qPrintable(text));
    // Without that option '.' stops at a line end, so "Time:", "am" and "pm" must all be on one
    // line.
    QVERIFY(text.contains(QRegularExpression("Time:.*am.*pm")));
}

void TestTsbuildPaper::screensGoBesideTheQuestions()
{
    const QString plain = m_work.filePath("no-screens.pdf");
    const QString withScreens = m_work.filePath("screens.pdf");
    QCOMPARE(tsbuild({"--export-pdf", plain, project("ten-types")}).exitCode, 0);
    QCOMPARE(tsbuild({"--export-pdf", withScreens, "--with-screens", project("ten-types")}).exitCode, 0);
    auto images = [](const QString& pdf) {
        // pdfimages -list prints two heading lines before one line per image, hence the
        // subtraction.
        return QString::fromUtf8(run("pdfimages", {"-list", pdf}).out).split(u'\n', Qt::SkipEmptyParts).size() - 2;
    };
    QCOMPARE(images(plain), 0);
    // One image per question of the ten-types form when --with-screens is given.
    QCOMPARE(images(withScreens), projectEntries(project("ten-types")).size());
    // The screens take room beside the text, never the text's place: all of it is still there.
    const QString text = squeezed(pdfText(withScreens));
    for (const Question& entry : projectEntries(project("ten-types")))
        QVERIFY(text.contains(squeezed(entry.question)));
}

void TestTsbuildPaper::refusals_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    // Exit 4 is for a target that cannot be written, exit 1 for a bad command line.
    QTest::newRow("the project itself") << "project" << QStringList{} << 4 << "it is the project being exported";
    QTest::newRow("a link to the project") << "link" << QStringList{} << 4 << "it is the project being exported";
    QTest::newRow("a folder") << "folder" << QStringList{} << 4 << "it is a folder";
    QTest::newRow("a named pipe") << "pipe" << QStringList{} << 4 << "it is a named pipe";
    QTest::newRow("a missing folder") << "missing/x.pdf" << QStringList{} << 4 << "Cannot write ";
    QTest::newRow("an unknown page size") << "x.pdf" << QStringList{"--page-size", "A5"} << 1 << "--page-size";
    // "no file" omits --export-pdf altogether while still giving --page-size, which must be
    // refused naming --export-pdf.
    QTest::newRow("no file") << "" << QStringList{} << 1 << "--export-pdf";
}

void TestTsbuildPaper::refusals()
{
    QFETCH(QString, target);
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString projectPath = dir.filePath("p.tsp");
    QVERIFY(QFile::copy(project("example"), projectPath));
    const QByteArray projectBytes = readBytes(projectPath);
    // For "project" the target becomes the project itself; for "link" a symbolic link to it; for
    // "pipe" a FIFO made with mkfifo.
    QString path = dir.filePath(target);
    if (target == "project")
        path = projectPath;
    else if (target == "link")
        QVERIFY(QFile::link(projectPath, path));
    else if (target == "folder")
        QVERIFY(QDir().mkpath(path));
    else if (target == "pipe")
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QStringList arguments = target.isEmpty()
        ? QStringList{"--page-size", "A4", projectPath}
        : QStringList{"--export-pdf", path} + options + QStringList{projectPath};
    const Run refused = tsbuild(arguments);
    QCOMPARE(refused.exitCode, exitCode);
    QVERIFY2(QString::fromLocal8Bit(refused.err).contains(message), refused.err.constData());
    // The "missing folder" row has its own message ("Cannot write ") without the common sentence;
    // every exit-4 row must still name the target's file name.
    if (exitCode == 4 && target != "missing/x.pdf")
        QVERIFY(QString::fromLocal8Bit(refused.err).contains("The paper form cannot be written to"));
    if (exitCode == 4)
        QVERIFY(refused.err.contains(QFile::encodeName(QFileInfo(path).fileName())));
    // The project's bytes must be unchanged even when the target is the project or a link to it.
    QCOMPARE(readBytes(projectPath), projectBytes);
    QVERIFY(refused.out.isEmpty());
    // Only p.tsp, plus the link or pipe, may be left: no PDF or partial file; QDir::System makes
    // the FIFO count.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::System).size(),
        1 + (target == "link" || target == "pipe" ? 1 : 0));
}

// A form Create refuses is not handed out on paper either: the same lines on standard error, exit 3,
// and an older PDF of the form is left as it was.
void TestTsbuildPaper::reviewErrorsRefuseAsCreateDoes()
{
    // An empty form name, which the review refuses.
    TestProject unfinished = named("");
    unfinished.add({"Title", "Question?", "Text", "Column", {}});
    save(project("unfinished"), unfinished);
    const QString pdf = m_work.filePath("unfinished.pdf");
    // Known contents, so the last line can show the old PDF was not replaced.
    writeBytes(pdf, "an older paper form");
    // The --script-only run stands for Create, so both refusals can be compared line by line.
    const Run created = tsbuild({"--script-only", "--output-dir", m_work.filePath("out"), project("unfinished")});
    const Run paper = tsbuild({"--export-pdf", pdf, project("unfinished")});
    QCOMPARE(created.exitCode, 3);
    QCOMPARE(paper.exitCode, 3);
    QVERIFY(!paper.err.isEmpty());
    // Qt's own notes about the session (no XDG_RUNTIME_DIR for root) are not the review's.
    auto reviewLines = [](const QByteArray& err) {
        QStringList lines = QString::fromLocal8Bit(err).split(u'\n');
        // Lines beginning "QStandardPaths:" are dropped from both outputs before comparing.
        lines.removeIf([](const QString& line) { return line.startsWith("QStandardPaths:"); });
        return lines;
    };
    QCOMPARE(reviewLines(paper.err), reviewLines(created.err));
    QCOMPARE(readBytes(pdf), QByteArray("an older paper form"));
}

QTEST_GUILESS_MAIN(TestTsbuildPaper)
#include "test_tsbuild_paper.moc"
