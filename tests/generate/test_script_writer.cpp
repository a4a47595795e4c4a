/*
 * Writes resource scripts with writeScript and checks the bytes in several ways: against golden
 * scripts kept in fixture folders, on the flds count line and the data folder text, and on
 * escaping and windows-1252 encoding in every field that reaches the script. It also checks what
 * the writer leaves behind. writeScript walks the question records and filters their child item
 * records as it goes, so later tests check that the cursor comes back and the item filter is
 * cleared, even after a failure. A failure is thrown as DesignerError, and whatever was already
 * written stays in the file.
 */
#include "DesignerError.h"
#include "FileErrors.h"
#include "ProjectFile.h"
#include "ScriptWriter.h"
#include "ScriptedPlatform.h"
#include "TestProject.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

class TestScriptWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void goldenScripts_data();
    void goldenScripts();
    void fldsLine_data();
    void fldsLine();
    void sdir_data();
    void sdir();
    void everyTextIsEscaped();
    void everyFieldKeepsWindows1252_data();
    void everyFieldKeepsWindows1252();
    void noGuidLeavesEmptyQuotes();
    void cursorRestoredAndFilterCleared();
    void listWithoutItemsLeavesWhatWasWritten();
    void refusedAccessIsPermissionDenied();

private:
    // Rows of the same test write the same file name, so each row overwrites the previous row's
    // script.
    QTemporaryDir m_work;
};

void TestScriptWriter::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_work.isValid());
    // Missing fixtures fail here, not later as an empty data table.
    QVERIFY(QFileInfo::exists(palmFixtures() + "/index.json"));
}

void TestScriptWriter::goldenScripts_data()
{
    QTest::addColumn<QString>("caseFolder");
    const QDir palm(palmFixtures());
    // Each subfolder is one golden case, named for its row.
    const QStringList cases = palm.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Requiring at least twelve cases makes a fixtures folder that lost cases fail rather than
    // quietly test fewer.
    QVERIFY(cases.size() >= 12);
    for (const QString& name : cases)
        QTest::newRow(qPrintable(name)) << palm.filePath(name);
}

void TestScriptWriter::goldenScripts()
{
    QFETCH(QString, caseFolder);
    TestProject project;
    project.state.projectPath = caseFolder + "/project.tsp";
    ScriptedPlatform platform;
    QVERIFY(readProject(project.header, *project.store, project.state, platform));
    QVERIFY(platform.messages.isEmpty());

    const QJsonObject meta = QJsonDocument::fromJson(readBytes(caseFolder + "/meta.json")).object();
    // create.ok in meta.json says whether Create succeeded for this project; when it is false,
    // writeScript must throw.
    const bool createOk = meta.value("create").toObject().value("ok").toBool();
    const QString scriptPath = m_work.filePath(QFileInfo(caseFolder).fileName() + ".rcp");
    bool failed = false;
    try {
        writeScript(scriptPath, project.header, fixtureGuid, *project.store);
    } catch (const DesignerError&) {
        failed = true;
    }
    QCOMPARE(failed, !createOk);
    // A failing case must still match, byte for byte, the partial script the writer had produced
    // before it stopped.
    const QByteArray expected = readBytes(caseFolder + (createOk ? "/script.rcp" : "/script.partial.rcp"));
    QCOMPARE(readBytes(scriptPath), expected);
}

void TestScriptWriter::fldsLine_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("line");
    // The count is written as two bytes, high byte first: 10 becomes 0x00 0x0A and 128 becomes
    // 0x00 0x80.
    QTest::newRow("5") << 5 << "0x00 0x05";
    QTest::newRow("10") << 10 << "0x00 0x0A";
    QTest::newRow("16") << 16 << "0x00 0x10";
    QTest::newRow("128") << 128 << "0x00 0x80";
}

void TestScriptWriter::fldsLine()
{
    QFETCH(int, count);
    QFETCH(QString, line);
    QCOMPARE(fldsDataLine(count), line);

    TestProject project;
    // Notes questions take no items, so any number of them can be written.
    for (int i = 1; i <= count; ++i)
        project.add({"T" + QString::number(i), "Q?", "Notes", "C" + QString::number(i), {}});
    const QString path = m_work.filePath("flds.rcp");
    writeScript(path, project.header, fixtureGuid, *project.store);
    const QByteArray script = readBytes(path);
    // The script must open with the flds resource, then its count line, then the fldt resource.
    QVERIFY(script.startsWith("hex\"flds\" ID 1000\r\n" + line.toLatin1() + "\r\nhex\"fldt\" ID 1001\r\n"));
    // There is one form per question, and one form carries an ID equal to the count.
    QCOMPARE(script.count("FORM ID "), count);
    QVERIFY(script.contains("FORM ID " + QByteArray::number(count) + " at (0 0 160 160)\r\n"));
}

void TestScriptWriter::sdir_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("written");
    // sdirText doubles every backslash and ends the folder with one backslash, written as two. So
    // "D:\Collected" and "D:\Collected\" give the same text, and "D:\" gains no second one.
    QTest::newRow("C:\\Data") << "C:\\Data"
                              << "C:\\\\Data\\\\";
    QTest::newRow("D:\\Collected\\") << "D:\\Collected\\"
                                     << "D:\\\\Collected\\\\";
    QTest::newRow("D:\\Collected") << "D:\\Collected"
                                   << "D:\\\\Collected\\\\";
    QTest::newRow("D:\\") << "D:\\"
                          << "D:\\\\";
}

void TestScriptWriter::sdir()
{
    QFETCH(QString, folder);
    QFETCH(QString, written);
    QCOMPARE(sdirText(folder), written);
}

void TestScriptWriter::everyTextIsEscaped()
{
    TestProject project;
    // Every header text and question text holds quotes or backslashes, and two of them hold line
    // breaks, so every place the writer puts text gets checked.
    project.header.formName = "Odd\\Name\"";
    project.header.formVersion = "v\"2\\";
    project.header.description = "Line one\r\nline \"two\" ends\\";
    project.add({"Ti\"tle\\", "Path C:\\x\\ \"q\"\n", "Checkboxes", "Col\"umn\\",
        {"Congo, Democratic Republic", "5\" \\disk\\"}});
    const QString path = m_work.filePath("escaped.rcp");
    writeScript(path, project.header, fixtureGuid, *project.store);
    const QByteArray script = readBytes(path);

    // The description is followed by a 0x00 terminator and a blank line.
    QVERIFY(script.contains("hex\"desc\" ID 1003\r\n\"Line one\\r\\nline \\\"two\\\" ends\\\\\" 0x00\r\n\r\n"));
    QVERIFY(script.contains("STRINGTABLE ID 1004 \"\" \"Col\\\"umn\\\\\"\r\n"));
    QVERIFY(script.contains("title \"Ti\\\"tle\\\\\"\r\n"));
    QVERIFY(script.contains("label \"Path C:\\\\x\\\\ \\\"q\\\"\\n\" id 1 AT (10 34) FONT 1\r\n"));
    QVERIFY(script.contains("LIST \"Congo, Democratic Republic\" \"5\\\" \\\\disk\\\\\" ID 4 AT"));
    QVERIFY(script.endsWith("applicationiconname id 1000 \"Odd\\\\Name\\\"\"\r\nversion id 1 \"v\\\"2\\\\\"\r\n"));
    // No text brought a line break of its own: every line is one the writer meant.
    QCOMPARE(script.count('\n'), script.count("\r\n"));
    QCOMPARE(script.count('\r'), script.count("\r\n"));
}

void TestScriptWriter::everyFieldKeepsWindows1252_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");

    // Only the character windows-1252 lacks becomes "?": the ones after it keep their bytes.
    const QList<std::pair<QString, QByteArray>> texts = {
        {QString::fromUtf8("\u03a9 caf\u00e9"), "? caf\xe9"},
        {QString::fromUtf8("\u03a9 then \u20ac 5"), "? then \x80 5"},
        {QString::fromUtf8("\u03a9\u00e9"), "?\xe9"},
        {QString::fromUtf8("\u540d \u201c\u00df\u201d"), "? \x93\xdf\x94"},
        {QString::fromUtf8("\U0001F600\u00e9\u20ac\u201c\u00df"), "?\xe9\x80\x93\xdf"},
        {QChar(0xd83d) + QString::fromUtf8("\u00e9\u20ac\u00df"), "?\xe9\x80\xdf"},
    };
    // Eight fields times six texts give 48 rows.
    const QStringList fields = {"name", "version", "description", "data folder", "title", "question", "column", "item"};
    for (const QString& field : fields) {
        for (qsizetype i = 0; i < texts.size(); ++i)
            QTest::addRow("%s %lld", qPrintable(field), qlonglong(i)) << field << texts[i].first << texts[i].second;
    }
}

void TestScriptWriter::everyFieldKeepsWindows1252()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, written);

    TestProject project;
    TestQuestion question{"Title", "Question?", "Pulldown List", "Column", {"first", "last"}};
    // The expected bytes include the surrounding quotes, so the whole string must match, not just
    // part of it.
    QByteArray expected = "\"" + written + "\"";
    if (field == "name")
        project.header.formName = text;
    else if (field == "version")
        project.header.formVersion = text;
    else if (field == "description")
        project.header.description = text;
    else if (field == "data folder") {
        // The folder gets "C:\" in front and a trailing backslash from the writer, and both are
        // doubled in the script.
        project.header.formPath = "C:\\" + text;
        expected = "\"C:\\\\" + written + "\\\\\"";
    } else if (field == "title")
        question.title = text;
    else if (field == "question")
        question.question = text;
    else if (field == "column")
        question.column = text;
    else
        question.items[1] = text;
    // A text met earlier in the script must not change how this one is written.
    project.add({QString::fromUtf8("\u03a9 earlier"), "Before?", "Text", "Before", {}});
    project.add(question);

    const QString path = m_work.filePath("windows-1252.rcp");
    writeScript(path, project.header, fixtureGuid, *project.store);
    const QByteArray script = readBytes(path);
    // The hex dump is shown on failure because bytes above 0x7F do not print readably.
    QVERIFY2(script.contains(expected), expected.toHex(' ').constData());
}

void TestScriptWriter::noGuidLeavesEmptyQuotes()
{
    TestProject project;
    project.add({"A", "B", "Text", "C", {}});
    const QString path = m_work.filePath("noguid.rcp");
    writeScript(path, project.header, QString(), *project.store);
    // With an empty GUID the guid resource is still written, holding empty quotes and its
    // terminator.
    QVERIFY(readBytes(path).contains("HEX \"guid\" id 1006\r\n\"\" 0x00\r\n\r\n"));
}

void TestScriptWriter::cursorRestoredAndFilterCleared()
{
    TestProject project;
    project.add({"A", "a?", "Pulldown List", "A", {"x", "y"}});
    project.add({"B", "b?", "Checkboxes", "B", {"z"}});
    project.add({"C", "c?", "Text", "C", {}});
    // The cursor sits on the second question, not the first, so a writer that merely went back to
    // the first record would fail the check.
    project.store->MoveFirst();
    project.store->MoveNext();
    const RecordBookmark current = project.store->Bookmark();

    writeScript(m_work.filePath("cursor.rcp"), project.header, fixtureGuid, *project.store);
    QCOMPARE(project.store->Bookmark(), current);
    QVERIFY(!project.store->ChildRecordset().isFiltered());
    // All three items (x, y and z) are counted, which shows no filter remains.
    QCOMPARE(project.store->ChildRecordset().recordCount(), 3);
}

void TestScriptWriter::listWithoutItemsLeavesWhatWasWritten()
{
    TestProject project;
    project.add({"First", "one?", "Yes/No", "First", {}});
    // The second question is a list with no items, so writing stops inside its form.
    project.add({"Empty", "pick?", "Pulldown List", "Empty", {}});
    project.add({"Third", "three?", "Text", "Third", {}});
    const QString path = m_work.filePath("partial.rcp");
    try {
        writeScript(path, project.header, fixtureGuid, *project.store);
        QFAIL("a list question without items must fail");
    } catch (const DesignerError& error) {
        // The folder is writable, so the error must be something other than permission denied.
        QVERIFY(error.number() != PermissionDeniedError);
    }
    const QByteArray partial = readBytes(path);
    // The count line already says three questions, because the header is written before any form.
    QVERIFY(partial.startsWith("hex\"flds\" ID 1000\r\n0x00 0x03\r\n"));
    // The first question's navigation table was written before the failure.
    QVERIFY(partial.contains("NAVIGATION ID 1\r\n"));
    // The partial script ends right after the second form's title and label, before any list
    // object.
    QVERIFY(partial.endsWith("FORM ID 2 at (0 0 160 160)\r\nnoframe\r\nnosavebehind\r\nbegin\r\ntitle \"Empty\"\r\n"
                             "label \"pick?\" id 1 AT (10 34) FONT 1\r\n"));
    QVERIFY(!project.store->ChildRecordset().isFiltered());
}

void TestScriptWriter::refusedAccessIsPermissionDenied()
{
    // An empty result means no refusing folder could be set up here, so the test is skipped rather
    // than failed.
    const QString folder = refusingFolder(m_work.path());
    if (folder.isEmpty())
        QSKIP("no folder here refuses this user");
    TestProject project;
    project.add({"A", "B", "Text", "C", {}});
    try {
        writeScript(folder + "/Survey1.rcp", project.header, fixtureGuid, *project.store);
        QFAIL("writing into a refusing folder must fail");
    } catch (const DesignerError& error) {
        QCOMPARE(error.number(), PermissionDeniedError);
        // The description is checked along with the number.
        QCOMPARE(error.description(), QStringLiteral("Permission denied"));
    }
}

QTEST_GUILESS_MAIN(TestScriptWriter)
#include "test_script_writer.moc"
