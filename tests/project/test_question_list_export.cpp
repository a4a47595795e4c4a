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

using namespace tessaly;

namespace {

// The texts of the page's elements with a class, in document order, as "class=text".
QStringList classTexts(const QByteArray& page, QString* error)
{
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
            if (!open.last().isEmpty())
                texts.append(open.last() + QLatin1Char('=') + collected.last());
            open.removeLast();
            collected.removeLast();
            break;
        default:
            break;
        }
    }
    if (xml.hasError())
        *error = xml.errorString() + QStringLiteral(" at line %1").arg(xml.lineNumber());
    return texts;
}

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

} // namespace

class TestQuestionListExport : public QObject {
    Q_OBJECT
private slots:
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
};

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
    QCOMPARE(questionListCsv(questionEntries(world.store)), expected);
}

void TestQuestionListExport::csvQuotesOnlyWhatNeedsIt_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("plain") << "Age" << QByteArray("Age");
    QTest::newRow("blanks stay unquoted") << " a b " << QByteArray(" a b ");
    QTest::newRow("comma") << "a,b" << QByteArray("\"a,b\"");
    QTest::newRow("quote") << "say \"hi\"" << QByteArray("\"say \"\"hi\"\"\"");
    QTest::newRow("line feed") << "a\nb" << QByteArray("\"a\nb\"");
    QTest::newRow("carriage return") << "a\rb" << QByteArray("\"a\rb\"");
    QTest::newRow("semicolon is no separator") << "a;b" << QByteArray("a;b");
    QTest::newRow("no-break space") << QString::fromUtf8("a\u00a0b") << QByteArray("a\xC2\xA0" "b");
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
    QTest::newRow("blank before the sign") << " =1" << QByteArray(" =1");
    QTest::newRow("apostrophe first") << "'quoted'" << QByteArray("'quoted'");
}

void TestQuestionListExport::csvQuotesOnlyWhatNeedsIt()
{
    QFETCH(QString, title);
    QFETCH(QByteArray, field);
    QuestionEntry question;
    question.order = 3;
    question.title = title;
    question.type = QStringLiteral("Text");
    const QByteArray csv = questionListCsv({question});
    const QByteArray record = csv.mid(csv.indexOf("\r\n") + 2);
    QCOMPARE(record, "3," + field + ",,Text,,\r\n");

    // The other text cells, items included, follow the same rule.
    question.title = QStringLiteral("T");
    question.question = title;
    question.columnName = title;
    question.type = QStringLiteral("Pulldown List");
    question.items = {title};
    const QByteArray all = questionListCsv({question});
    QCOMPARE(all.mid(all.indexOf("\r\n") + 2), "3,T," + field + ",Pulldown List," + field + "," + field + "\r\n");
}

void TestQuestionListExport::htmlIsWellFormedWithEveryTextEscaped()
{
    const QString nasty = QStringLiteral("<b>bold</b> & \"quoted\" 'single' ]]> &amp; <!-- -->");
    ProjectHeader header{nasty + QStringLiteral("name"), nasty + QStringLiteral("version"),
                         nasty + QStringLiteral("line 1\nline 2"), QStringLiteral("C:\\Data\\<dir>")};
    QuestionEntry list;
    list.order = 1;
    list.title = nasty + QStringLiteral("title");
    list.question = nasty + QStringLiteral("question\r\nnext line");
    list.type = QStringLiteral("Checkboxes");
    list.columnName = nasty + QStringLiteral("column");
    list.items = {QStringLiteral("<i>"), QStringLiteral("&"), QString::fromUtf8("\u0416\u00a0\u65e5")};
    QuestionEntry text;
    text.order = 2;
    text.type = QStringLiteral("Text");

    const QByteArray page = questionListHtml(header, {list, text});
    QVERIFY(page.startsWith("<!DOCTYPE html>"));
    QString error;
    const QStringList texts = classTexts(page, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));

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
        leaves.append(QStringList{"project", "details", "items", "question"}.contains(name) ? name + "=" : entry);
    }
    QCOMPARE(leaves, expected);

    // No text turned into markup: only the page's own elements are there.
    QCOMPARE(elementNames(page), (QStringList{"html", "head", "meta", "title", "style", "body", "h1", "dl", "dt",
                                              "dd", "section", "h2", "span", "p", "ol", "li"}));
    // An empty element keeps its end tag: HTML would read <p/> as an unclosed <p>.
    QVERIFY(!page.contains("<p class=\"text\"/>"));
    QVERIFY(page.contains("<p class=\"text\"></p>"));
}

void TestQuestionListExport::htmlLeavesOutWhatXmlCannotHold()
{
    QuestionEntry question;
    question.order = 1;
    question.title = QStringLiteral("a\u0001b\u001fc\ufffe\rd");
    question.type = QStringLiteral("Text");
    QString error;
    const QStringList texts = classTexts(questionListHtml({}, {question}), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(texts.contains(QStringLiteral("title=abc\nd")));
}

void TestQuestionListExport::entriesLeaveTheCursorAlone()
{
    ProjectWorld world;
    for (int n = 1; n <= 3; ++n)
        world.addQuestion(n, QStringLiteral("Text"), QString::number(n), QString::number(n), QString(), n);
    world.store.MoveFirst();
    world.store.MoveNext();
    QSignalSpy moves(&world.store.Recordset(), &RecordTable::cursorMoved);
    const QList<QuestionEntry> entries = questionEntries(world.store);
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(2).title, QStringLiteral("3"));
    QCOMPARE(moves.size(), 0);
    QCOMPARE(world.store.Recordset().cursorRow(), 1);
}

void TestQuestionListExport::formatFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("html");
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
    QVERIFY(writeBytes(path, QByteArray(10000, 'x')));
    ProjectWorld world;
    world.addQuestion(1, QStringLiteral("Text"), QStringLiteral("Age"), QStringLiteral("Age"), QString(), 1);
    QString error;
    QVERIFY2(exportQuestionList(path, QuestionListFormat::Csv, world.header, world.store, &error), qPrintable(error));
    QCOMPARE(fileBytes(path), questionListCsv(questionEntries(world.store)));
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
    QVERIFY(!exportQuestionList(path, QuestionListFormat::Csv, world.header, world.store, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFileInfo::exists(path));
}

QTEST_GUILESS_MAIN(TestQuestionListExport)
#include "test_question_list_export.moc"
