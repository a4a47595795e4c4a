// The question list as CSV and as an HTML page: the exact CSV bytes, the page read back by an XML
// reader, and the files written whole or not at all. (tests/project/question_list_readback.py reads
// both back with Python's own CSV and HTML readers.)

#include "ProjectWorld.h"
#include "QuestionListExport.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QSignalSpy>
#include <QTest>

#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tessaly;

namespace {

// The texts of the page's elements with a class, in document order, as "class=text".
QStringList classTexts(const QByteArray& page, QString* error)
{
    // Walks the page with two parallel stacks, one entry per open element: its class (empty when
    // none) and the text gathered so far. Every character run is added to all open elements, so an
    // element's text includes its descendants' texts. An element is reported at its end tag, which
    // puts a container after its children.
    QXmlStreamReader xml(page);
    QStringList texts;
    QStringList open; // class of each open element, empty when it has none
    QStringList collected;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            open.append(xml.attributes().value(QLatin1String("class")).toString());
            collected.append(QString());
            break;
        case QXmlStreamReader::Characters:
            for (QString& text : collected)
                text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // Elements without a class are still pushed and popped so the stacks stay in step with
            // the nesting, but they are never reported.
            if (!open.last().isEmpty())
                texts.append(open.last() + QLatin1Char('=') + collected.last());
            open.removeLast();
            collected.removeLast();
            break;
        default: break;
        }
    }
    // The reader stops at its first error (atEnd turns true), so the loop ends there and the texts
    // read so far are returned. `error` is written only on failure, so the caller passes it in
    // empty.
    if (xml.hasError())
        *error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return texts;
}

// Gives the distinct element names in order of first appearance; a name seen again is not added,
// so each kind of element is listed once.
QStringList elementNames(const QByteArray& page)
{
    QXmlStreamReader xml(page);
    QStringList names;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && !names.contains(xml.name().toString()))
            names.append(xml.name().toString());
    }
    return names;
}

// Sends the child's answer over the pipe and ends the forked process with _exit, which skips the
// atexit handlers and static destructors it holds as a copy of the test process. The status is 0
// only when one write took the whole answer; the parent reads only the bytes, never the status.
[[noreturn]] void answerAndExit(int channel, const QByteArray& answer)
{
    const ssize_t written = ::write(channel, answer.constData(), size_t(answer.size()));
    _exit(written == answer.size() ? 0 : 1);
}

// Exports in a child process, as the user "nobody" when `asNobody` (and the test runs as root, who may
// create files anywhere), so that a folder's refusal of new files really applies. The child answers
// "written", "failed: " + the reason, or "skip: " + why the case could not be set up; "hung" when it
// has not answered within a minute (it is then ended).
QString exportInChild(
    ProjectWorld& world, const QString& path, const QString& projectPath, const QString& backup, bool asNobody)
{
    // The parent reads channel[0] and the child writes channel[1]. Each side closes the end it
    // does not use, so the parent sees end of file once the child has exited.
    int channel[2];
    if (::pipe(channel) != 0)
        return QStringLiteral("skip: no pipe");
    const pid_t child = ::fork();
    if (child < 0)
        return QStringLiteral("skip: no child process");
    if (child == 0) {
        ::close(channel[0]);
        if (asNobody) {
            const passwd* nobody = ::getpwnam("nobody");
            if (!nobody)
                answerAndExit(channel[1], "skip: no user 'nobody' to export as");
            // Groups are dropped and the group id set before the user id, because once the process
            // runs as nobody it may no longer change its groups.
            if (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)
                answerAndExit(channel[1], "skip: cannot become 'nobody'");
        }
        QString error;
        const bool written
            = exportQuestionList(path, QuestionListFormat::Csv, world.header, world.store, &error, backup, projectPath);
        // The export's reason follows the "failed: " prefix, so an empty reason shows as the bare
        // prefix.
        answerAndExit(channel[1], written ? QByteArray("written") : "failed: " + error.toUtf8());
    }
    ::close(channel[1]);
    QByteArray answer;
    pollfd wait{channel[0], POLLIN, 0};
    // Reads until the child closes its end (read returns 0), an error occurs, or a minute passes
    // with nothing to read (poll returns 0). Each wait restarts the minute, so a child that keeps
    // sending is not cut off.
    while (::poll(&wait, 1, 60000) > 0) {
        char buffer[512];
        const ssize_t count = ::read(channel[0], buffer, sizeof buffer);
        if (count <= 0)
            break;
        answer.append(buffer, count);
    }
    ::close(channel[0]);
    int status = 0;
    // Only a child that sent nothing and is still running (WNOHANG gives 0) counts as hung and is
    // killed. A child that ended without answering falls through and yields an empty string, which
    // the caller treats as neither skip nor hung.
    if (answer.isEmpty() && ::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return QStringLiteral("hung");
    }
    ::waitpid(child, &status, 0);
    return QString::fromUtf8(answer);
}

} // namespace

// Each slot checks one promise of the export: the CSV bytes and quoting, the HTML escaping, the
// format chosen by suffix, that reading entries keeps the record cursor still, and how writing
// treats what already stands at the file's name.
class TestQuestionListExport : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so nothing the tests cause lands in the
    // user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void csvBytes();
    void csvQuotesOnlyWhatNeedsIt_data();
    void csvQuotesOnlyWhatNeedsIt();
    void htmlIsWellFormedWithEveryTextEscaped();
    void htmlLeavesOutWhatXmlCannotHold();
    void entriesLeaveTheCursorAlone();
    void formatFollowsTheSuffix_data();
    void formatFollowsTheSuffix();
    void exportReplacesTheFileWhole();
    void exportToAMissingFolderFailsWithAReason();
    void whatStandsUnderTheNameWhenTheListIsWritten_data();
    void whatStandsUnderTheNameWhenTheListIsWritten();
};

// Items are added under the number passed last to addQuestion. The expected bytes show the Text
// question listing none, although one item was added under its number 2, and the three items under
// 4 keep the order they were added in.
void TestQuestionListExport::csvBytes()
{
    ProjectWorld world;
    world.addQuestion(1, QStringLiteral("Pulldown List"), QStringLiteral("Colour"), QStringLiteral("Colour"),
        QStringLiteral("Which colour?"), 4);
    world.addQuestion(2, QStringLiteral("Text"), QStringLiteral("Name"), QStringLiteral("Name"),
        QStringLiteral("Your \"full\" name, please"), 2);
    world.addItem(4, QStringLiteral("Red"));
    world.addItem(2, QStringLiteral("not shown: a Text question owns no items"));
    world.addItem(4, QString::fromUtf8("Gr\u00fcn"));
    world.addItem(4, QStringLiteral("a | b"));

    // Items one per line inside the quoted cell, so that one holding " | " splits back whole.
    const QByteArray expected = "\xEF\xBB\xBF"
                                "Order,Title,Question,Type,ColumnName,Items\r\n"
                                "1,Colour,Which colour?,Pulldown List,Colour,\"Red\nGr\xC3\xBCn\na | b\"\r\n"
                                "2,Name,\"Your \"\"full\"\" name, please\",Text,Name,\r\n";
    // Besides the item cell, the second question's text is quoted for its comma and quotes, with
    // the quotes doubled. The file starts with a UTF-8 byte order mark, every record, header
    // included, ends in CRLF, and the Text question's empty Items cell still keeps its separating
    // comma.
    QCOMPARE(questionListCsv(questionEntries(world.store)), expected);
}

void TestQuestionListExport::csvQuotesOnlyWhatNeedsIt_data()
{
    // The rule these rows pin down: a cell is quoted only for a comma, a double quote, CR or LF. A
    // leading =, +, -, @, tab or CR gets an apostrophe in front, placed inside the quotes when the
    // cell is also quoted, so =1,2 becomes '=1,2 in quotes.
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << "Age" << QByteArray("Age");
    QTest::newRow("blanks stay unquoted") << " a b " << QByteArray(" a b ");
    QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
    QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("line feed") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("semicolon is no separator") << "a;b" << QByteArray("a;b");
    QTest::newRow("no-break space") << QString::fromUtf8("a\u00a0b")
                                    << QByteArray("a\xC2\xA0"
                                                  "b");
    // An empty title gives an empty field, so the record reads 3,,,Text,, with nothing quoted.
    QTest::newRow("empty") << "" << QByteArray();
    // A spreadsheet would run these as formulas; the apostrophe makes them text.
    QTest::newRow("equals sign") << "=cmd|' /C calc'!A0" << QByteArray("'=cmd|' /C calc'!A0");
    QTest::newRow("plus") << "+1+1" << QByteArray("'+1+1");
    QTest::newRow("minus") << "-2" << QByteArray("'-2");
    QTest::newRow("at sign") << "@SUM(A1)" << QByteArray("'@SUM(A1)");
    QTest::newRow("tab") << "\tx" << QByteArray("'\tx");
    QTest::newRow("carriage return first") << "\r=1" << QByteArray("\"'\r=1\"");
    QTest::newRow("formula after a comma, quoted") << "=1,2" << QByteArray("\"'=1,2\"");
    QTest::newRow("formula sign later") << "a=1+2" << QByteArray("a=1+2");
    // Only the first character decides: a blank in front keeps the sign from starting a formula,
    // and a leading apostrophe is left as it is.
    QTest::newRow("blank before the sign") << " =1" << QByteArray(" =1");
    QTest::newRow("apostrophe first") << "'quoted'" << QByteArray("'quoted'");
}

void TestQuestionListExport::csvQuotesOnlyWhatNeedsIt()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, field);
    Question question;
    question.order = 3;
    question.title = title;
    question.type = QStringLiteral("Text");
    const QByteArray csv = questionListCsv({question});
    // The record follows the header row, so cutting after the first CRLF leaves just it. The cells
    // run Order, Title, Question, Type, ColumnName, Items, so the plain row expects
    // "3,Age,,Text,," followed by CRLF.
    const QByteArray record = csv.mid(csv.indexOf("\r\n") + 2);
    QCOMPARE(record, "3," + field + ",,Text,,\r\n");

    // The other text cells, items included, follow the same rule.
    question.title = QStringLiteral("T");
    question.question = title;
    question.columnName = title;
    question.type = QStringLiteral("Pulldown List");
    // With a single item, the Items cell holds that item alone, so the quoting rule is seen
    // without any separator between items.
    question.items = {title};
    const QByteArray all = questionListCsv({question});
    QCOMPARE(all.mid(all.indexOf("\r\n") + 2), "3,T," + field + ",Pulldown List," + field + "," + field + "\r\n");
}

void TestQuestionListExport::htmlIsWellFormedWithEveryTextEscaped()
{
    // Holds every character that needs escaping in HTML or XML, a CDATA end and an entity that
    // must not be decoded twice. A missing escape shows up either as a parse error or as an extra
    // element.
    const QString nasty = QStringLiteral("<b>bold</b> & \"quoted\" 'single' ]]> &amp; <!-- -->");
    // The header fields go in the order formName, formVersion, description, formPath, matching the
    // first four expected leaves.
    ProjectHeader header{nasty + QStringLiteral("name"), nasty + QStringLiteral("version"),
        nasty + QStringLiteral("line 1\nline 2"), QStringLiteral("C:\\Data\\<dir>")};
    Question list;
    list.order = 1;
    list.title = nasty + QStringLiteral("title");
    list.question = nasty + QStringLiteral("question\r\nnext line");
    list.type = QStringLiteral("Checkboxes");
    list.columnName = nasty + QStringLiteral("column");
    list.items = {QStringLiteral("<i>"), QStringLiteral("&"), QString::fromUtf8("\u0416\u00a0\u65e5")};
    Question text;
    text.order = 2;
    text.type = QStringLiteral("Text");

    const QByteArray page = questionListHtml(header, {list, text});
    // The page opens with an HTML5 doctype, which the XML reader accepts, so everything after it
    // must still be well-formed XML.
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QString error;
    const QStringList texts = classTexts(page, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

    // Leaves come in document order, and each container comes after its children because
    // classTexts reports at end tags. The project block follows the header fields, and each
    // question ends with details, items, then question.
    const QStringList expected{
        "form-name=" + header.formName,
        "version=" + header.formVersion,
        "description=" + header.description,
        "data-folder=" + header.formPath,
        "project=",
        "order=1",
        "title=" + list.title,
        "text=" + QString(list.question).replace("\r\n", "\n"), // as any reader of the page sees it
        "type=Checkboxes",
        "column-name=" + list.columnName,
        "details=",
        "item=<i>",
        "item=&",
        "item=" + list.items.at(2),
        "items=",
        "question=",
        "order=2",
        "title=",
        "text=",
        "type=Text",
        "column-name=",
        "details=",
        "question=",
    };
    // Containers collect their children's texts too; only the leaves are compared in full.
    QStringList leaves;
    for (const QString& entry : texts) {
        const QString name = entry.section(u'=', 0, 0);
        // For project, details, items and question only the class is kept. Their full text is the
        // run of their children's texts, which the leaves already cover.
        leaves.append(QStringList{"project", "details", "items", "question"}.contains(name) ? name + "=" : entry);
    }
    QCOMPARE(leaves, expected);

    // No text turned into markup: only the page's own elements are there.
    QCOMPARE(elementNames(page),
        (QStringList{"html", "head", "meta", "title", "style", "body", "h1", "dl", "dt", "dd", "section", "h2", "span",
            "p", "ol", "li"}));
    // An empty element keeps its end tag: HTML would read <p/> as an unclosed <p>.
    QVERIFY(!page.contains("<p class=\"text\"/>"));
    // The second question has no text, so its paragraph must appear as an explicit start and end
    // tag pair.
    QVERIFY(page.contains("<p class=\"text\"></p>"));
}

void TestQuestionListExport::htmlLeavesOutWhatXmlCannotHold()
{
    Question question;
    question.order = 1;
    // U+0001, U+001F and U+FFFE may not appear in XML 1.0 and are expected to vanish. The lone
    // carriage return reads back as a line feed, giving abc, a line feed, then d.
    question.title = QStringLiteral("a\u0001b\u001fc\ufffe\rd");
    question.type = QStringLiteral("Text");
    QString error;
    // Uses a default header, since only the question's title is checked here.
    const QStringList texts = classTexts(questionListHtml({}, {question}), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(texts.contains(QStringLiteral("title=abc\nd")));
}

void TestQuestionListExport::entriesLeaveTheCursorAlone()
{
    ProjectWorld world;
    for (int n = 1; n <= 3; ++n)
        world.addQuestion(n, QStringLiteral("Text"), QString::number(n), QString::number(n), QString(), n);
    // After MoveFirst and MoveNext the cursor stands on row 1. The spy is made afterwards so these
    // two moves are not counted, and reading all three entries must neither emit cursorMoved nor
    // leave the cursor elsewhere.
    world.store.MoveFirst();
    world.store.MoveNext();
    QSignalSpy moves(&world.store.Recordset(), &RecordTable::cursorMoved);
    const QList<Question> entries = questionEntries(world.store);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(2).title, QStringLiteral("3"));
    QCOMPARE(moves.size(), 0);
    QCOMPARE(world.store.Recordset().cursorRow(), 1);
}

void TestQuestionListExport::formatFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("html");
    // Only the file name's suffix counts, and its case is ignored. Anything other than .html or
    // .htm gives CSV, even inside a folder whose name ends in .html.
    QTest::newRow("csv") << "/a/list.csv" << false;
    QTest::newRow("html") << "/a/list.html" << true;
    QTest::newRow("htm upper case") << "/a/LIST.HTM" << true;
    QTest::newRow("other") << "/a/list.txt" << false;
    QTest::newRow("html in the folder only") << "/a.html/list" << false;
}

void TestQuestionListExport::formatFollowsTheSuffix()
{
    QFETCH(QString, path);
    QFETCH(bool, html);
    QCOMPARE(questionListFormatFor(path) == QuestionListFormat::Html, html);
}

void TestQuestionListExport::exportReplacesTheFileWhole()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("list.csv"));
    // The old file is far longer than the new list. If the export wrote over it without
    // truncating, trailing x bytes would remain and the byte comparison below would fail.
    QVERIFY(writeBytes(path, QByteArray(10000, 'x')));
    ProjectWorld world;
    world.addQuestion(1, QStringLiteral("Text"), QStringLiteral("Age"), QStringLiteral("Age"), QString(), 1);
    QString error;
    QVERIFY2(exportQuestionList(path, QuestionListFormat::Csv, world.header, world.store, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), questionListCsv(questionEntries(world.store)));
    // No temporary or backup file is left beside the list once the export has finished.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"list.csv"});

    const QString page = folder.filePath(QStringLiteral("list.html"));
    QVERIFY2(exportQuestionList(page, QuestionListFormat::Html, world.header, world.store, &error), qPrintable(error));
    QCOMPARE(fileBytes(page), questionListHtml(world.header, questionEntries(world.store)));
}

void TestQuestionListExport::exportToAMissingFolderFailsWithAReason()
{
    QTemporaryDir folder;
    ProjectWorld world;
    QString error;
    const QString path = folder.filePath(QStringLiteral("missing/list.csv"));
    // The folder does not exist, so the export must fail, give a reason and create nothing at the
    // path.
    QVERIFY(!exportQuestionList(path, QuestionListFormat::Csv, world.header, world.store, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

void TestQuestionListExport::whatStandsUnderTheNameWhenTheListIsWritten_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("folderTakesNoNewFile"); // written in place, as nobody
    QTest::addColumn<QString>("outcome");           // "replaced": a new list stands under the name; else refused
    // Every entry gets two rows. With a writable folder, only the two links to the project are
    // refused. When nobody cannot add files to the lists folder, only the older list, a plain file
    // owned by nobody, can be rewritten in place; every other entry is refused rather than written
    // through.
    const QList<std::pair<const char*, const char*>> entries{{"link to the project", "refused"},
        {"hard link to the project", "refused"}, {"link to another file", "replaced"},
        {"link that leads outside to nothing", "replaced"}, {"pipe", "replaced"},
        {"hard link to another file", "replaced"}, {"older list", "replaced"}};
    for (const auto& [entry, outcome] : entries) {
        QTest::newRow(entry) << entry << false << outcome;
        const bool inPlace = QLatin1String(entry) == QLatin1String("older list");
        QTest::newRow(qPrintable(QStringLiteral("%1, folder takes no new file").arg(entry)))
            << entry << true << (inPlace ? "replaced" : "refused");
    }
}

// The question asked before the export (exportTargetRefusal) may be answered about another file than
// the one there when the list is written: the write decides on what it opens, or replaces the name
// without opening anything. Here the name already holds the swapped-in entry when the write starts.
void TestQuestionListExport::whatStandsUnderTheNameWhenTheListIsWritten()
{
    QFETCH(QString, entry);
    QFETCH(bool, folderTakesNoNewFile);
    QFETCH(QString, outcome);
    // Handing the files to nobody needs root, so those rows are skipped without it; the plain rows
    // run as any user.
    if (folderTakesNoNewFile && ::geteuid() != 0)
        QSKIP("needs root to set up a folder that takes no new file from the user 'nobody'");

    QTemporaryDir root;
    // Opens the temporary root to traversal by others, so the child running as nobody can reach
    // the folders below it.
    QCOMPARE(::chmod(QFile::encodeName(root.path()).constData(), 0755), 0);
    const QDir top(root.path());
    for (const char* folder : {"project", "other", "outside", "lists", "backup"})
        QVERIFY(top.mkdir(QLatin1String(folder)));
    const QString project = top.filePath(QStringLiteral("project/survey.tsp"));
    const QString otherFile = top.filePath(QStringLiteral("other/notes.txt"));
    QVERIFY(writeBytes(project, "the project"));
    QVERIFY(writeBytes(otherFile, "notes"));
    const QString list = top.filePath(QStringLiteral("lists/list.csv"));
    const QByteArray native = QFile::encodeName(list);
    // Plants the entry under the list's name before the export starts: a symbolic or hard link to
    // the project or to the other file, a link to a missing file in outside, a named pipe, or a
    // plain older list.
    if (entry == QLatin1String("link to the project"))
        QVERIFY(QFile::link(project, list));
    else if (entry == QLatin1String("hard link to the project"))
        QCOMPARE(::link(QFile::encodeName(project).constData(), native.constData()), 0);
    else if (entry == QLatin1String("link to another file"))
        QVERIFY(QFile::link(otherFile, list));
    else if (entry == QLatin1String("link that leads outside to nothing"))
        QVERIFY(QFile::link(top.filePath(QStringLiteral("outside/created.csv")), list));
    else if (entry == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(native.constData(), 0666), 0);
    else if (entry == QLatin1String("hard link to another file"))
        QCOMPARE(::link(QFile::encodeName(otherFile).constData(), native.constData()), 0);
    else
        QVERIFY(writeBytes(list, "older list"));
    // lchown changes the links themselves, not their targets. The lists folder stays root's, so
    // nobody may write to what stands at the name but cannot create, rename or remove entries in
    // that folder.
    if (folderTakesNoNewFile) {
        // Everything but the lists' folder is the user's, so that only what the export decides protects it.
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody)
            QSKIP("no user 'nobody' to export as");
        for (const QString& path :
            {project, otherFile, list, top.filePath(QStringLiteral("outside")), top.filePath(QStringLiteral("backup")),
                top.filePath(QStringLiteral("project")), top.filePath(QStringLiteral("other"))})
            QCOMPARE(::lchown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    }

    ProjectWorld world;
    world.addQuestion(1, QStringLiteral("Text"), QStringLiteral("Age"), QStringLiteral("Age"), QString(), 1);
    // The export runs in a child so that, as nobody, the folder's permissions really apply, and so
    // that an export blocked on a pipe can be killed after a minute.
    const QString answer
        = exportInChild(world, list, project, top.filePath(QStringLiteral("backup")), folderTakesNoNewFile);
    if (answer.startsWith(QLatin1String("skip: ")))
        QSKIP(qPrintable(answer.mid(6)));
    QVERIFY2(answer != QLatin1String("hung"), "the export waited for good on what stands under the name");

    // Whatever the outcome, both linked files are unchanged, nothing was created through the
    // dangling link, the lists folder holds only the list (no hidden leftovers), and the backup
    // folder stayed empty.
    QCOMPARE(fileBytes(project), QByteArray("the project"));
    QCOMPARE(fileBytes(otherFile), QByteArray("notes"));
    QCOMPARE(
        QDir(top.filePath(QStringLiteral("outside"))).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList());
    QCOMPARE(QDir(top.filePath(QStringLiteral("lists")))
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("list.csv")});
    QCOMPARE(
        QDir(top.filePath(QStringLiteral("backup"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    struct stat status {};
    // lstat looks at the entry itself, so a link is seen as a link and not as its target.
    QCOMPARE(::lstat(native.constData(), &status), 0);
    if (outcome == QLatin1String("replaced")) {
        QCOMPARE(answer, QStringLiteral("written"));
        // A replaced list is a new regular file with a single link: it took the name instead of
        // being written through the old link or hard link.
        QVERIFY(S_ISREG(status.st_mode));
        QCOMPARE(int(status.st_nlink), 1);
        QCOMPARE(fileBytes(list), questionListCsv(questionEntries(world.store)));
        return;
    }
    // A refusal must give a reason: more than twelve characters after the eight-character prefix.
    QVERIFY2(answer.startsWith(QLatin1String("failed: ")) && answer.size() > 20, qPrintable(answer));
    // The refused entry is left exactly as it was: still a symbolic link, still a pipe, or still a
    // hard link counted twice.
    if (entry.startsWith(QLatin1String("link")))
        QVERIFY(S_ISLNK(status.st_mode));
    else if (entry == QLatin1String("pipe"))
        QVERIFY(S_ISFIFO(status.st_mode));
    else
        QCOMPARE(int(status.st_nlink), 2);
}

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TestQuestionListExport)
#include "test_question_list_export.moc"
