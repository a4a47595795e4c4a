/*
 * Tests the project reader: readProject and readProjectBytes fill a ProjectHeader, the
 * clsDataSource store and DesignerState from a file's XML, and projectFileBytes writes such a file
 * back. Each test builds a ProjectWorld, reads either bytes written to a temporary directory or
 * bytes passed directly, and compares a Snapshot of header, MaxId, question and item records and
 * titles against expected values. Variant files are made by textual edits of goodFile through
 * changed and without, so each edited fragment must occur in goodFile. Failures are checked
 * through the message boxes recorded by the ScriptedPlatform, the emptied projectPath and what
 * stayed of the partly read project. A round trip over seeded random projects checks that writing
 * and then reading keeps their content, blanks at text ends aside.
 */
#include "ProjectFile.h"
#include "ProjectWorld.h"

#include <QRandomGenerator>
#include <limits>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace tessaly;

namespace {

// The reference file in the writer's own form, with CRLF line ends and CDATA values. It has one
// question with Id 2, one item owned by Id 2 and one title. Its MaxId of 3 is already past the
// only Id, so the reader keeps it unchanged.
const QByteArray goodFile
    = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<root>\r\n"
      "<Company>Corvantis Data Collect</Company>\r\n"
      "<FormName><![CDATA[Survey]]></FormName>\r\n"
      "<FormVersion><![CDATA[1.0]]></FormVersion>\r\n"
      "<Description><![CDATA[About you]]></Description>\r\n"
      "<FormPath><![CDATA[C:\\Data]]></FormPath>\r\n"
      "<MaxId><![CDATA[3]]></MaxId>\r\n"
      "<rcMain>\r\n<record>\r\n"
      "<Order><![CDATA[1]]></Order>\r\n"
      "<Type><![CDATA[Pulldown List]]></Type>\r\n"
      "<Title><![CDATA[Colour]]></Title>\r\n"
      "<ColumnName><![CDATA[Colour]]></ColumnName>\r\n"
      "<Question><![CDATA[Which colour?]]></Question>\r\n"
      "<Id><![CDATA[2]]></Id>\r\n"
      "</record>\r\n</rcMain>\r\n\r\n"
      "<rcChilds>\r\n<record>\r\n<Id><![CDATA[2]]></Id>\r\n<Item><![CDATA[Red]]></Item>\r\n</record>\r\n</rcChilds>\r\n"
      "<TitleList>\r\n<Item><![CDATA[Colour]]>\r\n</Item>\r\n</TitleList>\r\n</root>\r\n";

// Returns goodFile with only the first occurrence of from replaced by to, so a fragment that
// occurs twice is changed only where it first appears.
QByteArray changed(const QByteArray& from, const QByteArray& to)
{
    const qsizetype at = goodFile.indexOf(from);
    // Requires the fragment to be present; otherwise a data row would not carry the edit its name
    // claims.
    Q_ASSERT(at >= 0);
    // goodFile is const, so the replacement works on a copy.
    QByteArray file = goodFile;
    return file.replace(at, from.size(), to);
}

// Drops a whole line together with its CRLF, leaving no blank line behind.
QByteArray without(const QByteArray& line)
{
    return changed(line + "\r\n", QByteArray());
}

// Joins the four header fields with '|', so a header that was never filled reads "|||" and a
// header filled up to FormName reads "Survey|||".
QString headerText(const ProjectHeader& header)
{
    return QStringList{header.formName, header.formVersion, header.description, header.formPath}.join(u'|');
}

// Unlike QString::trimmed, only U+0020 blanks are cut; tabs, line breaks and no-break spaces at
// the ends stay. For example, "\t a " gives "\t a": the tab stops the front loop, and the back
// loop drops one blank. An all-blank text such as "  " ends with first == last == 2 and gives an
// empty string.
QString trimmedBlanks(const QString& value)
{
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value[first] == u' ')
        ++first;
    while (last > first && value[last - 1] == u' ')
        --last;
    return value.mid(first, last - first);
}

// Everything a generated project holds, in a form tests can compare.
struct Snapshot {
    QStringList header;
    qint32 maxId = 0;
    QList<QStringList> questions;
    QList<QStringList> items;
    QStringList titles;

    // Reads the six question fields by column index 0 to 5. readsAGoodFile shows their order as
    // Order, Title, Question, Type, ColumnName, Id. Items are read as two fields, owner Id and
    // Item.
    static Snapshot of(ProjectWorld& world)
    {
        Snapshot s;
        s.header = {world.header.formName, world.header.formVersion, world.header.description, world.header.formPath};
        s.maxId = world.state.MaxId;
        RecordTable& questions = world.store.Recordset();
        for (int row = 0; row < questions.recordCount(); ++row) {
            QStringList fields;
            // toString turns an unset value into an empty string, so a Snapshot cannot tell an
            // unset field from an empty one; keepsWhatWasCheckedOfACutRecord uses its own view for
            // that.
            for (int field = 0; field < 6; ++field)
                fields << questions.valueAt(row, field).toString();
            s.questions << fields;
        }
        RecordTable& items = world.store.ChildRecordset();
        for (int row = 0; row < items.recordCount(); ++row)
            s.items << QStringList{items.valueAt(row, 0).toString(), items.valueAt(row, 1).toString()};
        s.titles = world.state.TitleList;
        return s;
    }

    // What saving keeps: the texts without blanks at their ends; titles only when the first is set.
    Snapshot saved() const
    {
        // Works on a copy, so the Snapshot taken of the original project stays as it was.
        Snapshot s = *this;
        for (QString& value : s.header)
            value = trimmedBlanks(value);
        // Trims every field of both record lists; Order and Id hold digits only, so trimming
        // leaves them as they are.
        for (QList<QStringList>* records : {&s.questions, &s.items}) {
            for (QStringList& fields : *records) {
                for (QString& value : fields)
                    value = trimmedBlanks(value);
            }
        }
        // value(0) gives an empty string for an empty list too. The check comes before trimming,
        // so a first title of only blanks is kept here with the rest of the list and is emptied
        // only by the loop below. For example, {"  ", "a"} becomes {"", "a"}.
        if (s.titles.value(0).isEmpty())
            s.titles = QStringList{QString()};
        for (QString& title : s.titles)
            title = trimmedBlanks(title);
        return s;
    }

    // Compares all five members in turn; the round trip relies on this for its single check per
    // project.
    bool operator==(const Snapshot&) const = default;
};

// Builds a one-line form for failure messages, for example "Survey|1.0|About you|C:\Data 3
// Q[1|Colour|...] I[2|Red] T[Colour]".
QString describe(const Snapshot& s)
{
    QStringList parts{s.header.join(u'|'), QString::number(s.maxId)};
    for (const QStringList& q : s.questions)
        parts << QStringLiteral("Q[") + q.join(u'|') + u']';
    for (const QStringList& i : s.items)
        parts << QStringLiteral("I[") + i.join(u'|') + u']';
    parts << QStringLiteral("T[") + s.titles.join(u'|') + u']';
    return parts.join(u' ');
}

// Text of every kind the file must carry: markup, quotes, blanks, tabs, line breaks, "]]>",
// windows-1252 letters, characters outside windows-1252 and outside the 16-bit range.
QString generatedText(QRandomGenerator& random)
{
    // Each piece is one kind of text the writer has to escape, encode or preserve.
    static const QStringList pieces{QStringLiteral("a"), QStringLiteral("Zz9"), QStringLiteral(" "),
        QStringLiteral("  "), QStringLiteral("\t"), QStringLiteral("\r"), QStringLiteral("\n"), QStringLiteral("\r\n"),
        QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("<"), QStringLiteral(">"), QStringLiteral("&"),
        QStringLiteral("&amp;"), QStringLiteral("]]>"), QStringLiteral("]"), QStringLiteral("<![CDATA["),
        QStringLiteral("é€ß"), QStringLiteral("“”…"), QStringLiteral("\u00a0"), QStringLiteral("Ā"),
        QStringLiteral("日本"), QStringLiteral("\U0001F600"), QStringLiteral("\u0081"), QStringLiteral("\\")};
    QString text;
    // bounded excludes its upper bound, so a text has 0 to 6 pieces; with 0 pieces an empty text
    // is produced.
    const int count = random.bounded(0, 7);
    for (int i = 0; i < count; ++i)
        text += pieces[random.bounded(static_cast<int>(pieces.size()))];
    return text;
}

void fillGenerated(ProjectWorld& world, QRandomGenerator& random)
{
    world.header = {generatedText(random), generatedText(random), generatedText(random), generatedText(random)};
    // Half of the time the counter is small (1 to 199). Otherwise it is any 32-bit value taken as
    // int, which may be negative.
    world.state.MaxId = random.bounded(2) ? random.bounded(1, 200) : static_cast<int>(random.generate());
    // Question counts are drawn from 0, 1, 2 or 7, so both empty and longer record lists are
    // covered.
    const int questions = std::array{0, 1, 2, 7}[random.bounded(4)];
    for (int q = 0; q < questions; ++q) {
        // Ids are arbitrary ints, including negative ones and, rarely, repeated ones.
        const int id = static_cast<int>(random.generate());
        world.addQuestion(
            q + 1, generatedText(random), generatedText(random), generatedText(random), generatedText(random), id);
        // A saved project's counter is past its Ids; the reader puts right a file that says otherwise.
        if (id >= world.state.MaxId)
            world.state.MaxId = id == std::numeric_limits<qint32>::max() ? id : id + 1;
        const int items = std::array{0, 1, 3}[random.bounded(3)];
        for (int i = 0; i < items; ++i)
            world.addItem(id, generatedText(random));
    }
    QStringList titles;
    // At least one title is generated, so TitleList is never empty here.
    const int count = random.bounded(1, 4);
    for (int t = 0; t < count; ++t)
        titles << generatedText(random);
    world.state.TitleList = titles;
}

} // namespace

class ProjectReaderTest : public QObject {
    Q_OBJECT

private:
    // One directory serves every test in the class, and its files are removed when the test object
    // is destroyed.
    QTemporaryDir m_dir;

    QString written(const QByteArray& bytes)
    {
        // The counter is shared by all tests, so files are named f1.tsp, f2.tsp and so on in call
        // order. readsAGoodFile expects f1.tsp because Qt runs slots in declaration order and it
        // is the first slot to call this.
        static int count = 0;
        const QString path = m_dir.filePath(QStringLiteral("f%1.tsp").arg(++count));
        // A file that cannot be written aborts the whole run instead of failing only one test.
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private slots:
    void initTestCase()
    {
        // Points the standard locations used by the code under test at test directories for the
        // rest of the run.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void readsAGoodFile()
    {
        ProjectWorld world;
        // Set beforehand so that the test can check that a successful read clears it.
        world.state.gridClicked = true;
        world.state.projectPath = written(goodFile);
        QVERIFY(readProject(world.header, world.store, world.state, world.platform));
        QVERIFY(world.platform.messages.isEmpty());
        QVERIFY(!world.state.gridClicked);
        // On success the path the file was read from stays set; the failing tests below check that
        // it is emptied instead.
        QCOMPARE(world.state.projectPath, m_dir.filePath(QStringLiteral("f1.tsp")));
        const Snapshot read = Snapshot::of(world);
        QCOMPARE(read.header, (QStringList{"Survey", "1.0", "About you", "C:\\Data"}));
        QCOMPARE(read.maxId, 3);
        QCOMPARE(
            read.questions, (QList<QStringList>{{"1", "Colour", "Which colour?", "Pulldown List", "Colour", "2"}}));
        QCOMPARE(read.items, (QList<QStringList>{{"2", "Red"}}));
        QCOMPARE(read.titles, QStringList{"Colour"});
    }

    // Files that differ from what the writer produces in ways the reader must accept.
    void acceptsVariations_data()
    {
        QTest::addColumn<QByteArray>("file");
        // A company tag different from the one the writer now emits is still accepted.
        QTest::newRow("older company tag") << changed("Corvantis Data Collect", "Ardeno Data Collect");
        // The name of the document element is not checked.
        QTest::newRow("document element of another name")
            << changed("<root>", "<project>").replace("</root>", "</project>");
        // FormName is moved to the end of the document, so the header elements are looked up by
        // name and not by position.
        QTest::newRow("elements in another order")
            << without("<FormName><![CDATA[Survey]]></FormName>")
                   .replace("</root>", "<FormName><![CDATA[Survey]]></FormName></root>");
        // Values are given as plain text with LF line ends and indentation. MaxId has blanks
        // around it here and is accepted, while a tab before it is refused in refusesBrokenFiles.
        QTest::newRow("no declaration, plain text, indentation")
            << QByteArray("<root>\n  <Company>Corvantis Data Collect</Company>\n  <FormName>Survey</FormName>\n"
                          "  <FormVersion>1.0</FormVersion>\n  <Description>About you</Description>\n"
                          "  <FormPath>C:\\Data</FormPath>\n  <MaxId>  3 </MaxId>\n"
                          "  <rcMain>\n    <record>\n      <Id>2</Id><Order>1</Order><Type>Pulldown List</Type>\n"
                          "      <Title>Colour</Title><ColumnName>Colour</ColumnName>\n"
                          "      <Question>Which colour?</Question>\n    </record>\n  </rcMain>\n"
                          "  <rcChilds><record><Item>Red</Item><Id>2</Id></record></rcChilds>\n"
                          "  <TitleList>\n    <Item>\n      Colour\n    </Item>\n  </TitleList>\n</root>\n")
                   .replace("\n      Colour\n    ", "Colour");
    }

    void acceptsVariations()
    {
        QFETCH(QByteArray, file);
        ProjectWorld world;
        world.state.projectPath = written(file);
        QVERIFY(readProject(world.header, world.store, world.state, world.platform));
        QVERIFY(world.platform.messages.isEmpty());
        const Snapshot read = Snapshot::of(world);
        QCOMPARE(read.header, (QStringList{"Survey", "1.0", "About you", "C:\\Data"}));
        QCOMPARE(read.maxId, 3);
        QCOMPARE(
            read.questions, (QList<QStringList>{{"1", "Colour", "Which colour?", "Pulldown List", "Colour", "2"}}));
        QCOMPARE(read.items, (QList<QStringList>{{"2", "Red"}}));
        QCOMPARE(read.titles, QStringList{"Colour"});
        // Whatever the file said, the next save writes today's company tag.
        QVERIFY(projectFileBytes(world.header, world.store, world.state)
                    .contains("<Company>Corvantis Data Collect</Company>"));
    }

    // Each broken file gives one box, empties projectPath and keeps what was read before the fault.
    void refusesBrokenFiles_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("maxId");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("items");
        QTest::addColumn<QStringList>("titles");
        // none is the header of a world that was never filled; all is the complete header of
        // goodFile.
        const QString none = QStringLiteral("|||");
        const QString all = QStringLiteral("Survey|1.0|About you|C:\\Data");
        const QStringList noTitles{QString()};

        // A fresh ProjectWorld has MaxId 1 and a title list with one empty entry, so a file
        // refused before anything is read leaves exactly these values.
        QTest::newRow("empty file") << QByteArray() << none << 1 << 0 << 0 << noTitles;
        QTest::newRow("not XML") << QByteArray("Survey, 1.0\r\n") << none << 1 << 0 << 0 << noTitles;
        // Cuts the last 12 bytes, from the closing ">" of TitleList onward. Nothing is read, so a
        // parse fault is found before any value is stored.
        QTest::newRow("cut short") << goodFile.left(goodFile.size() - 12) << none << 1 << 0 << 0 << noTitles;
        // A second document element after the first makes the XML malformed, so nothing is read.
        QTest::newRow("content after the end") << goodFile + "<root/>" << none << 1 << 0 << 0 << noTitles;
        QTest::newRow("no company") << without("<Company>Corvantis Data Collect</Company>") << none << 1 << 0 << 0
                                    << noTitles;
        QTest::newRow("foreign company") << changed("Corvantis Data", "Acme Data") << none << 1 << 0 << 0 << noTitles;
        // The company tag is compared exactly: a change of case or one trailing blank is refused.
        QTest::newRow("company in other case")
            << changed("Corvantis Data Collect", "corvantis data collect") << none << 1 << 0 << 0 << noTitles;
        QTest::newRow("company with a blank")
            << changed("Corvantis Data Collect", "Corvantis Data Collect ") << none << 1 << 0 << 0 << noTitles;
        // The company tag must be a direct child of the document element.
        QTest::newRow("company one level down")
            << changed("<Company>Corvantis Data Collect</Company>", "<x><Company>Corvantis Data Collect</Company></x>")
            << none << 1 << 0 << 0 << noTitles;
        // The DTD is refused even though its entity resolves to the expected company tag.
        QTest::newRow("DTD with an entity")
            << changed("<root>", "<!DOCTYPE root [<!ENTITY c \"Corvantis Data Collect\">]>\r\n<root>")
                   .replace("<Company>Corvantis Data Collect</Company>", "<Company>&c;</Company>")
            << none << 1 << 0 << 0 << noTitles;
        QTest::newRow("outside DTD") << changed("<root>", "<!DOCTYPE root SYSTEM \"project.dtd\">\r\n<root>") << none
                                     << 1 << 0 << 0 << noTitles;
        // Closes the CDATA section to place an entity that is never declared.
        QTest::newRow("undeclared entity")
            << changed("About you", "]]>&you;<![CDATA[") << none << 1 << 0 << 0 << noTitles;
        // Header fields are read in the order FormName, FormVersion, Description, FormPath, and
        // each is stored before the next is looked up. A missing field therefore keeps the ones
        // before it, as the expected headers of the next rows show.
        QTest::newRow("no FormName") << without("<FormName><![CDATA[Survey]]></FormName>") << none << 1 << 0 << 0
                                     << noTitles;
        QTest::newRow("no FormVersion") << without("<FormVersion><![CDATA[1.0]]></FormVersion>")
                                        << QStringLiteral("Survey|||") << 1 << 0 << 0 << noTitles;
        QTest::newRow("no Description") << without("<Description><![CDATA[About you]]></Description>")
                                        << QStringLiteral("Survey|1.0||") << 1 << 0 << 0 << noTitles;
        QTest::newRow("no FormPath") << without("<FormPath><![CDATA[C:\\Data]]></FormPath>")
                                     << QStringLiteral("Survey|1.0|About you|") << 1 << 0 << 0 << noTitles;
        QTest::newRow("no MaxId") << without("<MaxId><![CDATA[3]]></MaxId>") << all << 1 << 0 << 0 << noTitles;
        // MaxId must be a plain decimal integer in qint32 range: empty text, a decimal point, a
        // sign, a leading zero, hex, a suffix, a leading tab, 2147483648 (one past the largest
        // qint32) and an exponent are each refused.
        for (const char* bad : {"", "3.0", "+3", "03", "0x3", "3a", "\t3", "2147483648", "1e3"}) {
            QTest::addRow("MaxId '%s'", bad)
                << changed("<![CDATA[3]]>", QByteArray("<![CDATA[") + bad + "]]>") << all << 1 << 0 << 0 << noTitles;
        }
        // A renamed rcMain counts as missing. MaxId is already set to 3 by then, but no record is
        // added.
        QTest::newRow("no rcMain") << changed("<rcMain>", "<rcMainX>").replace("</rcMain>", "</rcMainX>") << all << 3
                                   << 0 << 0 << noTitles;
        // Removing any one of the six question fields is refused, and the record is still counted.
        for (const char* line : {"<Order><![CDATA[1]]></Order>", "<Type><![CDATA[Pulldown List]]></Type>",
                 "<Title><![CDATA[Colour]]></Title>", "<ColumnName><![CDATA[Colour]]></ColumnName>",
                 "<Question><![CDATA[Which colour?]]></Question>", "<Id><![CDATA[2]]></Id>"}) {
            // The first match is the question's line (an item's Id comes later).
            QTest::addRow("question without %s", line) << without(line) << all << 3 << 1 << 0 << noTitles;
        }
        QTest::newRow("question Id not an integer") << changed(
            "<Id><![CDATA[2]]></Id>\r\n</record>\r\n</rcMain>", "<Id><![CDATA[two]]></Id>\r\n</record>\r\n</rcMain>")
                                                    << all << 3 << 1 << 0 << noTitles;
        QTest::newRow("question Order not an integer")
            << changed("<![CDATA[1]]></Order>", "<![CDATA[1.5]]></Order>") << all << 3 << 1 << 0 << noTitles;
        // Text or a comment placed directly inside rcMain is refused. The expected count of one
        // question shows that the record is still kept.
        QTest::newRow("text in rcMain") << changed("<rcMain>\r\n", "<rcMain>\r\nloose text") << all << 3 << 1 << 0
                                        << noTitles;
        QTest::newRow("comment in rcMain")
            << changed("<rcMain>\r\n", "<rcMain>\r\n<!-- note -->") << all << 3 << 1 << 0 << noTitles;
        // rcMain is looked for only as a direct child of the document element, so a nested one
        // counts as missing.
        QTest::newRow("rcMain one level down")
            << changed("<rcMain>", "<x><rcMain>").replace("</rcMain>", "</rcMain></x>") << all << 3 << 0 << 0
            << noTitles;
        // Items are read after the questions: without rcChilds the question is kept and no item is
        // added.
        QTest::newRow("no rcChilds") << changed("<rcChilds>", "<rcKids>").replace("</rcChilds>", "</rcKids>") << all
                                     << 3 << 1 << 0 << noTitles;
        QTest::newRow("item without Item") << changed("<Item><![CDATA[Red]]></Item>", "<Entry><![CDATA[Red]]></Entry>")
                                           << all << 3 << 1 << 1 << noTitles;
        // An empty Id is not an integer; the item record is still counted.
        QTest::newRow("item Id not an integer")
            << changed("<record>\r\n<Id><![CDATA[2]]></Id>\r\n<Item>", "<record>\r\n<Id><![CDATA[]]></Id>\r\n<Item>")
            << all << 3 << 1 << 1 << noTitles;
        // Removes the opening tag line, then the rest of the list. Everything else is read, and
        // the title list keeps the fresh world's single empty entry.
        QTest::newRow("no TitleList after the questions")
            << without("<TitleList>").replace("<Item><![CDATA[Colour]]>\r\n</Item>\r\n</TitleList>\r\n", "") << all << 3
            << 1 << 1 << noTitles;
    }

    void refusesBrokenFiles()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, header);
        QFETCH(int, maxId);
        QFETCH(int, questions);
        QFETCH(int, items);
        QFETCH(QStringList, titles);
        ProjectWorld world;
        world.state.projectPath = written(file);
        // Each fault gives a false result and a single critical box with an OK button and fixed
        // text.
        QVERIFY(!readProject(world.header, world.store, world.state, world.platform));
        QCOMPARE(world.platform.messages.size(), 1);
        const MessageRequest& box = world.platform.messages.first();
        QCOMPARE(box.text, QStringLiteral("This file is not a valid TSP file."));
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box.icon, MessageIcon::Critical);
        QCOMPARE(box.buttons, MessageButtons::OK);
        // The path is emptied on failure, unlike the successful read in readsAGoodFile.
        QVERIFY(world.state.projectPath.isEmpty());
        QCOMPARE(headerText(world.header), header);
        QCOMPARE(world.state.MaxId, maxId);
        QCOMPARE(world.store.RecordCount(), questions);
        QCOMPARE(world.store.ChildRecordset().recordCount(), items);
        QCOMPARE(world.state.TitleList, titles);
    }

    // Of two elements of one name only the first counts, and an element's text is all the text in it,
    // however it is split.
    void firstElementOfANameCounts_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("question");
        QTest::addColumn<QStringList>("titles");
        const QStringList header{"Survey", "1.0", "About you", "C:\\Data"};
        const QStringList question{"1", "Colour", "Which colour?", "Pulldown List", "Colour", "2"};
        const QStringList titles{"Colour"};
        const QByteArray other = "<rcMain><record><Order>9</Order><Type>Text</Type><Title>X</Title>"
                                 "<ColumnName>X</ColumnName><Question>X?</Question><Id>1</Id></record></rcMain>";

        QTest::newRow("a second FormName")
            << changed("</root>", "<FormName>Other</FormName></root>") << header << question << titles;
        QTest::newRow("a second rcMain") << changed("</root>", other + "</root>") << header << question << titles;
        // The second Title in the record is ignored; the record keeps "Colour".
        QTest::newRow("a second Title in a record")
            << changed("<Title><![CDATA[Colour]]></Title>", "<Title><![CDATA[Colour]]></Title><Title>Other</Title>")
            << header << question << titles;
        // The extra Order holds text that is not an integer, and no fault is reported, so it is
        // never looked at.
        QTest::newRow("a second Order in a record")
            << changed("<Order><![CDATA[1]]></Order>", "<Order><![CDATA[1]]></Order><Order>x</Order>") << header
            << question << titles;
        QTest::newRow("a second TitleList")
            << changed("</root>", "<TitleList><Item>Other</Item></TitleList></root>") << header << question << titles;
        // Comment text is skipped, while plain text, CDATA and the text of child elements are
        // joined in document order to give "Survey".
        QTest::newRow("a value in pieces")
            << changed("<![CDATA[Survey]]>", "Sur<!-- note -->v<![CDATA[e]]><b>y</b>")
            << QStringList{"Survey", "1.0", "About you", "C:\\Data"} << question << titles;
        // The comment splits the number into "1" and "0", which are joined to give Order 10.
        QTest::newRow("a number in pieces")
            << changed("<![CDATA[1]]></Order>", "1<!-- note -->0</Order>") << header
            << QStringList{"10", "Colour", "Which colour?", "Pulldown List", "Colour", "2"} << titles;
        // A processing instruction inside the item is skipped, and "Col" and "our" are joined.
        QTest::newRow("a title in pieces")
            << changed("<Item><![CDATA[Colour]]>", "<Item>Col<?pi x?><![CDATA[our]]>") << header << question << titles;
    }

    void firstElementOfANameCounts()
    {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, header);
        QFETCH(QStringList, question);
        QFETCH(QStringList, titles);
        ProjectWorld world;
        // readProjectBytes takes the bytes directly, so no file or projectPath is involved.
        QVERIFY(readProjectBytes(file, world.header, world.store, world.state, world.platform));
        const Snapshot read = Snapshot::of(world);
        QCOMPARE(read.header, header);
        QCOMPARE(read.questions, QList<QStringList>{question});
        QCOMPARE(read.items, (QList<QStringList>{{"2", "Red"}}));
        QCOMPARE(read.titles, titles);
    }

    // A record cut short by a fault is kept with the fields checked before it, in the order Order,
    // Type, Title, ColumnName, Question, Id (an item: Id, Item); the rest stay without a value ("-").
    void keepsWhatWasCheckedOfACutRecord_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QStringList>>("questions");
        QTest::addColumn<QList<QStringList>>("items");
        const QStringList whole{"1", "Colour", "Which colour?", "Pulldown List", "Colour", "2"};

        QTest::newRow("question without Title")
            << without("<Title><![CDATA[Colour]]></Title>")
            << QList<QStringList>{{"1", "-", "-", "Pulldown List", "-", "-"}} << QList<QStringList>{};
        QTest::newRow("question without Question")
            << without("<Question><![CDATA[Which colour?]]></Question>")
            << QList<QStringList>{{"1", "Colour", "-", "Pulldown List", "Colour", "-"}} << QList<QStringList>{};
        QTest::newRow("question Id not a number")
            << changed("<Id><![CDATA[2]]></Id>\r\n</record>\r\n</rcMain>", "<Id>2x</Id>\r\n</record>\r\n</rcMain>")
            << QList<QStringList>{{"1", "Colour", "Which colour?", "Pulldown List", "Colour", "-"}}
            << QList<QStringList>{};
        // "01" is refused for its leading zero. Order is checked first, so the record is added
        // with none of its six fields set.
        QTest::newRow("question Order not a number")
            << changed("<![CDATA[1]]></Order>", "<![CDATA[01]]></Order>")
            << QList<QStringList>{{"-", "-", "-", "-", "-", "-"}} << QList<QStringList>{};
        QTest::newRow("item without Item") << changed("<Item><![CDATA[Red]]></Item>", "<Entry>Red</Entry>")
                                           << QList<QStringList>{whole} << QList<QStringList>{{"2", "-"}};
        // "-0" is refused. Id is the item's first field, so neither item field is set.
        QTest::newRow("item Id not a number")
            << changed("<record>\r\n<Id><![CDATA[2]]></Id>\r\n<Item>", "<record>\r\n<Id>-0</Id>\r\n<Item>")
            << QList<QStringList>{whole} << QList<QStringList>{{"-", "-"}};
    }

    void keepsWhatWasCheckedOfACutRecord()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QStringList>, questions);
        QFETCH(QList<QStringList>, items);
        ProjectWorld world;
        QVERIFY(!readProjectBytes(file, world.header, world.store, world.state, world.platform));
        // Unset values are shown as "-" so they can be told apart from empty strings. The field
        // count comes from the table, so the same view serves both questions (six fields) and
        // items (two fields).
        const auto shown = [](const RecordTable& table) {
            QList<QStringList> rows;
            for (int row = 0; row < table.recordCount(); ++row) {
                QStringList fields;
                for (int field = 0; field < table.fields().size(); ++field) {
                    const QVariant value = table.valueAt(row, field);
                    fields << (value.isValid() ? value.toString() : QStringLiteral("-"));
                }
                rows << fields;
            }
            return rows;
        };
        QCOMPARE(shown(world.store.Recordset()), questions);
        QCOMPARE(shown(world.store.ChildRecordset()), items);
    }

    // The next new question must not take an Id in use: its items would merge with the other's.
    void maxIdEndsPastTheHighestId_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("maxId");
        // A second, complete question whose Id replaces %1.
        const QByteArray secondQuestion
            = "<record>\r\n<Order><![CDATA[2]]></Order>\r\n<Type><![CDATA[Text]]></Type>\r\n"
              "<Title><![CDATA[Name]]></Title>\r\n<ColumnName><![CDATA[Name]]></ColumnName>\r\n"
              "<Question><![CDATA[Name?]]></Question>\r\n<Id><![CDATA[%1]]></Id>\r\n</record>\r\n";
        // QByteArray(secondQuestion) makes a copy because replace changes in place and
        // secondQuestion is const. The second question is inserted before the closing rcMain tag,
        // so it follows the question with Id 2.
        auto withSecond = [&](const QByteArray& maxId, int id) {
            return changed("<![CDATA[3]]></MaxId>", "<![CDATA[" + maxId + "]]></MaxId>")
                .replace("</rcMain>", QByteArray(secondQuestion).replace("%1", QByteArray::number(id)) + "</rcMain>");
        };
        QTest::newRow("counter past the Ids stays") << goodFile << 3;
        QTest::newRow("counter far past the Ids stays")
            << changed("<![CDATA[3]]></MaxId>", "<![CDATA[40]]></MaxId>") << 40;
        // A counter equal to the highest Id (2) is raised to that Id plus one, 3.
        QTest::newRow("counter equal to an Id") << changed("<![CDATA[3]]></MaxId>", "<![CDATA[2]]></MaxId>") << 3;
        QTest::newRow("counter below an Id") << changed("<![CDATA[3]]></MaxId>", "<![CDATA[1]]></MaxId>") << 3;
        // Ids 2 and 1 with counter 1: the first question's Id 2 decides, giving 3.
        QTest::newRow("highest Id not the last") << withSecond("1", 1) << 3;
        // Ids 2 and 9 with counter 3 give 9 + 1 = 10.
        QTest::newRow("highest Id last") << withSecond("3", 9) << 10;
        // An Id of -5 is below the counter 3, so the counter is unchanged.
        QTest::newRow("negative Id changes nothing") << withSecond("3", -5) << 3;
        // The largest qint32 cannot be passed, so the counter is set equal to it.
        QTest::newRow("largest Id") << withSecond("3", 2147483647) << 2147483647;
        // Items whose owner is no question would pass to the next new question.
        QTest::newRow("an item owned by an Id past the counter")
            << changed("<record>\r\n<Id><![CDATA[2]]></Id>\r\n<Item>", "<record>\r\n<Id><![CDATA[6]]></Id>\r\n<Item>")
            << 7;
    }

    void maxIdEndsPastTheHighestId()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, maxId);
        ProjectWorld world;
        QVERIFY(readProjectBytes(file, world.header, world.store, world.state, world.platform));
        QCOMPARE(world.state.MaxId, maxId);
    }

    void refusesAMissingFile()
    {
        ProjectWorld world;
        // The file is never created in the test directory.
        world.state.projectPath = m_dir.filePath(QStringLiteral("missing.tsp"));
        QVERIFY(!readProject(world.header, world.store, world.state, world.platform));
        QCOMPARE(world.platform.messages.size(), 1);
        QVERIFY(world.state.projectPath.isEmpty());
    }

    // Only a regular file of a sane size is read at all; the user sees the reader's one box.
    void refusesSpecialFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");
        // Each kind comes with the reason text readProjectFileBytes gives for it.
        QTest::newRow("missing") << "missing"
                                 << "no such file";
        QTest::newRow("folder") << "folder"
                                << "a folder, not a file";
        QTest::newRow("FIFO") << "fifo"
                              << "not a regular file";
        QTest::newRow("endless device") << "device"
                                        << "not a regular file";
        QTest::newRow("one byte over 64 MB") << "too large"
                                             << "too large for a project file (more than 64 MB)";
    }

    void refusesSpecialFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        // A directory for each data row, so the special file is removed when the row ends.
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("special.tsp"));
        if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(path));
        } else if (kind == QLatin1String("fifo")) {
#ifdef Q_OS_UNIX
            // Opening a FIFO for reading waits for a writer, so this row finishes only if the file
            // type is checked before any read.
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
            QSKIP("no FIFOs here");
#endif
        } else if (kind == QLatin1String("device")) {
            // /dev/zero is a character device whose reads never end, so it has to be refused by
            // its type and not by its content.
            path = QStringLiteral("/dev/zero");
            if (!QFileInfo::exists(path))
                QSKIP("no /dev/zero here");
        } else if (kind == QLatin1String("too large")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(goodFile) == goodFile.size());
            // One byte past the limit; the content before it is a valid project, so only the size
            // can be the reason for refusal.
            QVERIFY(file.resize(maxProjectFileSize + 1)); // sparse: costs no disk
        }

        QString reason;
        // Fails and fills in the reason; readProject below shows the user only its fixed text, not
        // this reason.
        QVERIFY(!readProjectFileBytes(path, &reason));
        QCOMPARE(reason, problem);
        ProjectWorld world;
        world.state.projectPath = path;
        QVERIFY(!readProject(world.header, world.store, world.state, world.platform));
        QCOMPARE(world.platform.messages.size(), 1);
        QCOMPARE(world.platform.messages.first().text, QStringLiteral("This file is not a valid TSP file."));
        QVERIFY(world.state.projectPath.isEmpty());
    }

    void readsAFileOfTheLargestSize()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("largest.tsp"));
        QFile file(path);
        // A file of exactly maxProjectFileSize zero bytes; only the byte reader is tested here, so
        // the content need not be XML.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(maxProjectFileSize));
        file.close();
        const std::optional<QByteArray> bytes = readProjectFileBytes(path);
        QVERIFY(bytes);
        // The limit is inclusive: a file of exactly that size is read in full.
        QCOMPARE(bytes->size(), maxProjectFileSize);
    }

    // The designer's files nest four deep; a value wrapped in further elements is still read, up to
    // a bound that keeps a small file from taking a great deal of memory.
    void nestingDepth_data()
    {
        QTest::addColumn<int>("wrappers");
        QTest::addColumn<bool>("read");
        // The document element, rcMain, record and Title give four levels, so 28 wrappers make 32
        // levels and 29 make 33.
        QTest::newRow("32 levels") << 28 << true;
        QTest::newRow("33 levels") << 29 << false;
        // About 7 MB of markup, well under the file size limit, so only the depth bound refuses
        // it.
        QTest::newRow("a million levels") << 1000000 << false;
    }

    void nestingDepth()
    {
        QFETCH(int, wrappers);
        QFETCH(bool, read);
        QByteArray file = goodFile;
        file.replace("<Title><![CDATA[Colour]]></Title>",
            "<Title>" + QByteArray("<b>").repeated(wrappers) + "Colour" + QByteArray("</b>").repeated(wrappers)
                + "</Title>");
        ProjectWorld world;
        QCOMPARE(readProjectBytes(file, world.header, world.store, world.state, world.platform), read);
        if (read)
            QCOMPARE(world.store.Recordset().value(clsDataSource::Title).toString(), QStringLiteral("Colour"));
    }

    void refusesAnUnboundStore()
    {
        DesignerState state;
        // The store is built from the state alone and not through a ProjectWorld.
        clsDataSource store(state);
        ProjectHeader header;
        ScriptedPlatform platform;
        state.projectPath = written(goodFile);
        QVERIFY(!readProject(header, store, state, platform));
        QCOMPARE(platform.messages.size(), 1);
        // Header and MaxId are filled before the read fails, so they are stored before the store
        // is used.
        QCOMPARE(header.formPath, QStringLiteral("C:\\Data"));
        QCOMPARE(state.MaxId, 3);
    }

    // A title list replaces the caller's single empty entry; an empty one leaves it alone.
    void titleListEntries_data()
    {
        QTest::addColumn<QByteArray>("titleList");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        // An empty list leaves the caller's single empty entry in place.
        QTest::newRow("empty list") << QByteArray("<TitleList>\r\n</TitleList>") << QStringList{QString()}
                                    << QStringList{QString()};
        // An empty second title is kept as an entry, not dropped.
        QTest::newRow("two titles") << QByteArray("<TitleList><Item>A</Item><Item></Item></TitleList>")
                                    << QStringList{QString()} << QStringList{"A", ""};
        // A longer list held before the read is replaced as a whole, not merged with the one read.
        QTest::newRow("longer list before")
            << QByteArray("<TitleList><Item>A</Item></TitleList>") << QStringList{"x", "y", "z"} << QStringList{"A"};
    }

    void titleListEntries()
    {
        QFETCH(QByteArray, titleList);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        const qsizetype from = goodFile.indexOf("<TitleList>");
        // 12 is the length of "</TitleList>", so the whole element is replaced.
        const qsizetype to = goodFile.indexOf("</TitleList>") + 12;
        ProjectWorld world;
        world.state.TitleList = before;
        world.state.projectPath = written(QByteArray(goodFile).replace(from, to - from, titleList));
        QVERIFY(readProject(world.header, world.store, world.state, world.platform));
        QCOMPARE(world.state.TitleList, after);
    }

    // Whatever a project holds comes back from its file, blanks at the ends of its texts aside.
    void roundTripsGeneratedProjects()
    {
        // Each project is seeded with its own number, so a failure reported for project N can be
        // reproduced.
        for (quint32 project = 1; project <= 1000; ++project) {
            QRandomGenerator random(project);
            ProjectWorld original;
            fillGenerated(original, random);
            const QByteArray file = projectFileBytes(original.header, original.store, original.state);

            ProjectWorld copy;
            QVERIFY(readProjectBytes(file, copy.header, copy.store, copy.state, copy.platform));
            QVERIFY(copy.platform.messages.isEmpty());
            // The expected value is the original as saving keeps it; the copy is compared as read.
            const Snapshot expected = Snapshot::of(original).saved();
            const Snapshot actual = Snapshot::of(copy);
            QVERIFY2(actual == expected,
                qPrintable(QStringLiteral("project %1\nexpected %2\nactual   %3")
                               .arg(project)
                               .arg(describe(expected), describe(actual))));
            // Saved again, the copy gives the very same file; except when the first title held only
            // blanks: it was written as an empty entry, and a list whose first entry is empty is not written.
            const QString firstTitle = original.state.TitleList.value(0);
            // For example, titles {"  ", "a"} are read back as {"", "a"}, and the copy then writes
            // no title list, so its file differs from the first one.
            if (firstTitle.isEmpty() || !trimmedBlanks(firstTitle).isEmpty())
                QCOMPARE(projectFileBytes(copy.header, copy.store, copy.state), file);
        }
    }
};

// Runs the tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(ProjectReaderTest)
#include "test_project_reader.moc"
