// The description box shows and gives back exactly what was read or typed: a project opened and saved
// unchanged is byte for byte the same file, and the window judges every description as tsbuild does.

#include "widgets/ExactTextEdit.h"
#include "ProjectFile.h"
#include "Review.h"
#include "ReviewWarnings.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextCursor>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Shared rows for three tests, each a description that a rich text box could alter: no-break
// spaces at the start, middle and end, U+2028 and U+2029 separators, tabs, CR LF, lone CR and LF
// in both orders, all of them mixed, and a null string for the empty case.
void descriptions()
{
    QTest::addColumn<QString>("description");
    QTest::newRow("plain") << QStringLiteral("A short survey");
    QTest::newRow("no-break spaces") << QStringLiteral("Caf\u00e9\u00a0du\u00a0Nord");
    QTest::newRow("trailing no-break space") << QStringLiteral("Ends in\u00a0");
    QTest::newRow("leading no-break space") << QStringLiteral("\u00a0starts");
    QTest::newRow("line separator") << QStringLiteral("one\u2028two");
    QTest::newRow("paragraph separator") << QStringLiteral("one\u2029two");
    QTest::newRow("tabs") << QStringLiteral("col\tcol\t\tend\t");
    QTest::newRow("CR LF") << QStringLiteral("one\r\ntwo");
    QTest::newRow("lone CR and lone LF") << QStringLiteral("a\rb\nc\n\rd");
    QTest::newRow("everything") << QStringLiteral("\u00a0\t\u2028x\r\n\u2029y\r\u00a0\n");
    QTest::newRow("empty") << QString();
}

// An unreadable file gives an empty array, so a caller's non-empty check also catches a project
// that was never written.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A project file as the designer writes it, with one question and the given description.
QString writeProject(const QString& folder, const QString& description)
{
    // A fresh state and store with exactly one question, whose Id is 1 while MaxId is set to 2;
    // only the description varies between calls, so any byte difference after a round trip comes
    // from it.
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    store.AddNew();
    RecordTable& table = store.Recordset();
    table.setValue(clsDataSource::Order, 1);
    table.setValue(clsDataSource::Title, QStringLiteral("Name"));
    table.setValue(clsDataSource::Question, QStringLiteral("Your name?"));
    table.setValue(clsDataSource::Type, QStringLiteral("Text"));
    table.setValue(clsDataSource::ColumnName, QStringLiteral("Name"));
    table.setValue(clsDataSource::Id, 1);
    state.MaxId = 2;
    const ProjectHeader header{
        QStringLiteral("Survey"), QStringLiteral("1.0"), description, QStringLiteral("C:\\Data\\")};
    const QString path = QDir(folder).filePath(QStringLiteral("Described.tsp"));
    QString error;
    // A failed save is only logged and the path is still returned; the tests then fail on the
    // empty file or on the review comparison.
    if (!saveProject(path, header, store, state, &error))
        qWarning() << error;
    return path;
}

// The review tsbuild runs on the file, and the lines it prints: the errors, then the warnings.
QStringList headlessReview(const QString& path)
{
    // The file is read with a ScriptedPlatform as console and no window; projectPath is set first
    // because readProject takes the path from the state.
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    ScriptedPlatform console;
    ProjectHeader header;
    state.projectPath = path;
    readProject(header, store, state, console);
    QStringList lines;
    // The text of each review list entry, in order, which is what the window's error list is
    // compared against.
    for (const ReviewListEntry& entry : reviewListEntries(reviewWithWarnings(header, store)))
        lines << entry.text;
    return lines;
}

} // namespace

class TestDescriptionBox : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void givesBackWhatItWasGiven_data() { descriptions(); }
    void givesBackWhatItWasGiven();
    void editsKeepTheUntouchedCharacters();
    void pastedTextArrivesAsItWas();

    void openedAndSavedUnchangedIsTheSameFile_data() { descriptions(); }
    void openedAndSavedUnchangedIsTheSameFile();
    void windowAndTsbuildAgree_data();
    void windowAndTsbuildAgree();
};

// Setting other text first means the description must replace existing content, so the empty row
// checks that the box is really cleared.
void TestDescriptionBox::givesBackWhatItWasGiven()
{
    QFETCH(QString, description);
    ExactTextEdit box;
    box.setExactText(QStringLiteral("something else"));
    box.setExactText(description);
    QCOMPARE(box.exactText(), description);
}

void TestDescriptionBox::editsKeepTheUntouchedCharacters()
{
    ExactTextEdit box;
    // Shown and exposed so that the key clicks reach the box as typing.
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QString given = QStringLiteral("a\r\nb\u00a0c\rd\u2028e");
    box.setExactText(given);

    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("!\u00a0"));
    QCOMPARE(box.exactText(), given + QStringLiteral("!\u00a0"));

    box.moveCursor(QTextCursor::Start);
    box.moveCursor(QTextCursor::Right);
    box.moveCursor(QTextCursor::Right);    // past "a" and the line break
    QTest::keyClick(&box, Qt::Key_Delete); // removes "b"
    QCOMPARE(box.exactText(), QStringLiteral("a\r\n\u00a0c\rd\u2028e!\u00a0"));
    QTest::keyClick(&box, Qt::Key_Backspace); // removes the CR LF
    QCOMPARE(box.exactText(), QStringLiteral("a\u00a0c\rd\u2028e!\u00a0"));

    // Three undos bring back the given text, so the two typed characters undo as one step, after
    // the Backspace and the Delete.
    box.undo();
    box.undo();
    box.undo();
    QCOMPARE(box.exactText(), given); // back to what was given, breaks and all

    // clear() must leave text that compares equal to an empty QString.
    box.clear();
    QCOMPARE(box.exactText(), QString());
}

void TestDescriptionBox::pastedTextArrivesAsItWas()
{
    ExactTextEdit box;
    box.setExactText(QStringLiteral("[]"));
    box.moveCursor(QTextCursor::Start);
    box.moveCursor(QTextCursor::Right);
    const QString pasted = QStringLiteral("x\u00a0y\r\nz\u2029\t");
    // The clipboard is read back first, so a platform that changes clipboard text fails here and
    // not at the box.
    QGuiApplication::clipboard()->setText(pasted);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
    box.paste();
    QCOMPARE(box.exactText(), QStringLiteral("[") + pasted + QStringLiteral("]"));
}

void TestDescriptionBox::openedAndSavedUnchangedIsTheSameFile()
{
    QFETCH(QString, description);
    QTemporaryDir folder;
    const QString original = writeProject(folder.path(), description);
    const QByteArray before = fileBytes(original);
    QVERIFY(!before.isEmpty());

    FormWorld world(original);
    QVERIFY(world.messageTexts().isEmpty());
    QCOMPARE(ui(world.form).txtAppDesc->exactText(), description);
    // Loading must not mark the project dirty, or the save below could not be a byte-for-byte
    // rewrite.
    QVERIFY(!world.project().projectDirty());

    ui(world.form).mnuFileSave->trigger();
    // Saving goes to the opened path without asking, so the comparison reads the rewritten file.
    QCOMPARE(world.project().path(), original);
    QCOMPARE(fileBytes(original), before);

    ui(world.form).cmdReviewForm->click(); // the review trims blanks only
    // The box must still hold every description unchanged, including the rows with edge no-break
    // spaces and a trailing tab.
    QCOMPARE(ui(world.form).txtAppDesc->exactText(), description);
}

void TestDescriptionBox::windowAndTsbuildAgree_data()
{
    descriptions();
    // Two extra rows, 201 and 200 characters long, made of or ending in no-break spaces.
    QTest::newRow("too long with no-break spaces") << QString(201, QChar(0xa0));
    QTest::newRow("200 with a no-break space at the end") << QString(199, QLatin1Char('x')) + QChar(0xa0);
}

void TestDescriptionBox::windowAndTsbuildAgree()
{
    QFETCH(QString, description);
    QTemporaryDir folder;
    const QString path = writeProject(folder.path(), description);

    FormWorld world(path);
    ui(world.form).cmdReviewForm->click();
    QStringList windowEntries;
    for (int row = 0; row < ui(world.form).lstError->count(); ++row)
        windowEntries << ui(world.form).lstError->item(row)->text();
    // The error list's rows after Review, in order, must equal the lines of the headless review of
    // the same file.
    QCOMPARE(windowEntries, headlessReview(path));
}

QTEST_MAIN(TestDescriptionBox)
#include "test_description_box.moc"
