// The review's warnings: texts the handheld cuts or cannot show, found in each question's form as
// Create compiles it; listed after the errors, never disabling Create, and printed by tsbuild.
#include "ConsoleMessageService.h"
#include "FitRules.h"
#include "ProjectFile.h"
#include "ReviewWarnings.h"
#include "ScriptText.h"
#include "ScriptWriter.h"
#include "TestProject.h"
#include "basShared.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

// Registered so the test questions and decoded objects can be carried as QTest data columns.
Q_DECLARE_METATYPE(QList<TestQuestion>)
Q_DECLARE_METATYPE(QList<palmrc::DecodedObject>)

class TestReviewWarnings : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void projects_data();
    void projects();
    // Uses the same rows as projects, so the command-line tool is checked against every expected
    // warning list.
    void tsbuildPrintsTheSameWarnings_data() { projects_data(); }
    void tsbuildPrintsTheSameWarnings();
    void tsbuildExitCodes();
    void warningsFollowErrorsAndKeepCreate();
    void projectFieldsWithLackingCharacters();
    void placementOfDecodedObjects_data();
    void placementOfDecodedObjects();
    void formScriptIsTheOneCreateWrites();
    void exampleBeforeItsFitReportsItsLongQuestions();

private:
    // Holds the project files and output folders the tsbuild tests write; QTemporaryDir removes it
    // when the test object goes away.
    QTemporaryDir m_work;
};

namespace {

const QString ok = QStringLiteral("OK");
// Items for the list types in shortQuestions and for the checkbox form-script test.
const QStringList colours{"Red", "Green", "Blue"};

// One short question of each answer type: nothing to warn about.
QList<TestQuestion> shortQuestions()
{
    QList<TestQuestion> questions;
    int n = 0;
    // Column names C1, C2 and so on follow each type's position in questionTypeNames, and only
    // types with items get the colours.
    for (const QString& type : questionTypeNames()) {
        ++n;
        questions.append(
            {"Colour", "Which one?", type, QStringLiteral("C%1").arg(n), typeHasItems(type) ? colours : QStringList()});
    }
    return questions;
}

// Reduces warnings to their texts so rows can compare plain string lists.
QStringList messages(const QList<ReviewWarning>& warnings)
{
    QStringList texts;
    for (const ReviewWarning& w : warnings)
        texts << w.message;
    return texts;
}

void fill(TestProject& project, const QList<TestQuestion>& questions)
{
    for (const TestQuestion& q : questions)
        project.add(q);
}

struct Run {
    // Stays -1 when the process cannot start, does not finish or crashes, so a failed run never
    // passes a comparison with 0 or 3.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

#ifdef TSBUILD_PATH
Run tsbuild(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(TSBUILD_PATH), arguments);
    Run run;
    // A wait of -1 has no time limit, so a tool that hangs also hangs the test.
    if (!process.waitForStarted(-1) || !process.waitForFinished(-1))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
#endif

QString fixture(const QString& name)
{
    // Fixtures live in the folder named by TESSALY_TEST_FIXTURES; if it is unset, the path becomes
    // a slash followed by the name.
    return qEnvironmentVariable("TESSALY_TEST_FIXTURES") + "/" + name;
}

// Builds a decoded form object from its kind, id, bounds and text; other fields keep their
// defaults, which the hidden row below overrides.
palmrc::DecodedObject object(palmrc::FormObjectKind kind, int id, palmrc::Bounds bounds, std::string text = {})
{
    palmrc::DecodedObject o;
    o.kind = kind;
    o.id = id;
    o.bounds = bounds;
    o.text = std::move(text);
    return o;
}

} // namespace

void TestReviewWarnings::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    // Every tsbuild test writes into m_work, so a failed temporary folder must stop the run.
    QVERIFY(m_work.isValid());
}

void TestReviewWarnings::projects_data()
{
    QTest::addColumn<QList<TestQuestion>>("questions");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("short texts of every type") << shortQuestions() << QStringList();

    // One label too long for its row: measured at 200 pixels, it is cut at 140, where the note
    // button starts.
    QTest::newRow("label into the button beside it")
        << QList<TestQuestion>{{"Receipt", "Please scan the barcode on your receipt.", "Numeric", "R", {}}}
        << QStringList{QString::fromUtf8("Question 1 is 200 pixels wide; the handheld shows only "
                                         "\u201cPlease scan the barcode on \u201d (140 pixels) before the note "
                                         "button at the right.")};

    // Only the third line is too wide; the first two are short and give no warning.
    QTest::newRow("label line past the screen's edge")
        << QList<TestQuestion>{{"Sign", "Sign\nbelow\nwith the stylus, pressing firmly.", "Signature", "S", {}}}
        << QStringList{QString::fromUtf8("Line 3 of question 1 is 160 pixels wide; the handheld shows only "
                                         "\u201cwith the stylus, pressing firm\u201d (150 pixels).")};

    // The second label line reaches 2 pixels into the table's top.
    QTest::newRow("label line into an object below")
        << QList<TestQuestion>{{"Pick", "Pick\nsome", "Checkboxes", "P", colours}}
        << QStringList{QString::fromUtf8("Line 2 of question 1 runs 2 pixels into the table at (13, 54) below it: "
                                         "\u201csome\u201d is partly covered.")};

    QTest::newRow("title past the title bar")
        << QList<TestQuestion>{{"WWWWWWWWWWWWWWWWWWWW", "Which one?", "Text", "T", {}}}
        << QStringList{QString::fromUtf8("The title of question 1 is 220 pixels wide; the title bar shows only "
                                         "\u201cWWWWWWWWWWWWW\u201d (144 pixels).")};

    // A W is 8 pixels wide here: 32 of them make 256 pixels, and the 120-pixel column holds 15.
    // Each question gives one warning, naming the first cut item in full and later ones only by
    // number.
    QTest::newRow("items wider than the table's column")
        << QList<TestQuestion>{{"Pick", "Which?", "Checkboxes", "P",
               {"Red", QString(32, u'W'), "Green", "Housewares and garden furniture"}}}
        << QStringList{QString::fromUtf8("Item 2 of question 1 is 256 pixels wide; its column shows only "
                                         "\u201cWWWWWWWWWWWWWWW\u201d (120 pixels). Item 4 is cut off too.")};

    QTest::newRow("several items cut, named")
        << QList<TestQuestion>{{"Pick", "Which?", "Checkboxes", "P",
               {"Red", QString(32, u'W'), QString(31, u'W') + u'V', "Green", QString(31, u'W') + u'M'}}}
        << QStringList{QString::fromUtf8("Item 2 of question 1 is 256 pixels wide; its column shows only "
                                         "\u201cWWWWWWWWWWWWWWW\u201d (120 pixels). Items 3 and 5 are cut off too.")};

    QTest::newRow("pop-up list leaving the screen")
        << QList<TestQuestion>{{"Store", "Which?", "Pulldown List", "S",
               {"North", "The store beside the old railway station"}}}
        << QStringList{QString::fromUtf8("Item 2 of question 1 is 161 pixels wide; the list shows only "
                                         "\u201cThe store beside the old railway st\u201d (141 pixels)."),
               // Chosen, it widens its trigger (text + 18) past the screen's edge.
               QString::fromUtf8("Item 2 of question 1 is 161 pixels wide; its trigger shows only "
                                 "\u201cThe store beside the old railway \u201d (132 pixels).")};

    // Nine items in eight rows: the list scrolls and keeps 12 pixels for its arrows, so an item
    // that fits beside a list's usual 6 is cut.
    QTest::newRow("item under a scrolling list's arrows")
        << QList<TestQuestion>{{"Store", "Which?", "Pulldown List", "S",
               {"A", "B", "C", "D", "E", "F", "G", "H", "The store beside the old railway"}}}
        << QStringList{QString::fromUtf8("Item 9 of question 1 is 130 pixels wide; the list shows only "
                                         "\u201cThe store beside the old railwa\u201d (124 pixels).")};

    // Each missing character is listed once, in the order it appears, and becomes a question mark.
    QTest::newRow("characters the handheld lacks")
        << QList<TestQuestion>{{"Card", QString::fromUtf8("Scan the loyalty card \u03a9 \U0001F642"), "Scanned Barcode",
               "Card", {}}}
        << QStringList{QString::fromUtf8("The question text of question 1 has characters the handheld cannot show: "
                                         "\u201c\u03a9\u201d, \u201c\U0001F642\u201d. Each becomes \u201c?\u201d.")};

    // The title and the column name of question 2 each get their own warning, and item 2 of
    // question 3 is named by item and question number.
    QTest::newRow("second question is the one named")
        << QList<TestQuestion>{{"A", "Short?", "Yes/No", "A", {}},
               {QString::fromUtf8("T\u2603"), "Short too?", "Yes/No", QString::fromUtf8("B\u2603"), {}},
               {"C", "Which?", "Pulldown List", "C", {"One", QString::fromUtf8("\u4e2d")}}}
        << QStringList{QString::fromUtf8("The title of question 2 has characters the handheld cannot show: "
                                         "\u201c\u2603\u201d. Each becomes \u201c?\u201d."),
               QString::fromUtf8("The column name of question 2 has characters the handheld cannot show: "
                                 "\u201c\u2603\u201d. Each becomes \u201c?\u201d."),
               QString::fromUtf8("Item 2 of question 3 has characters the handheld cannot show: "
                                 "\u201c\u4e2d\u201d. Each becomes \u201c?\u201d.")};

    // Its own review error; the form cannot be compiled, so it is not measured.
    QTest::newRow("list question without items")
        << QList<TestQuestion>{{"Empty", QString(200, u'W'), "Pulldown List", "E", {}}} << QStringList();
}

void TestReviewWarnings::projects()
{
    QFETCH(QList<TestQuestion>, questions);
    QFETCH(QStringList, expected);
    TestProject project;
    fill(project, questions);
    const ReviewOutcome review = reviewWithWarnings(project.header, *project.store);
    QCOMPARE(messages(review.warnings), expected);
    // Only the list without items is an error, and of its own; no warning ever is one.
    const bool listWithoutItems = QByteArray(QTest::currentDataTag()) == "list question without items";
    QCOMPARE(review.createAllowed, !listWithoutItems);
    QCOMPARE(review.errorEntries.size(), listWithoutItems ? 1 : 0);
    // Every warning in these rows concerns a question rather than a project field.
    for (const ReviewWarning& w : review.warnings)
        QCOMPARE(w.place, ReviewWarning::Place::Question);
    // In each row with warnings, the last one belongs to the last question, given as a zero-based
    // index.
    if (!expected.isEmpty())
        QCOMPARE(review.warnings.last().question, questions.size() - 1);
}

void TestReviewWarnings::tsbuildPrintsTheSameWarnings()
{
#ifndef TSBUILD_PATH
    QSKIP("tsbuild is not built");
#else
    QFETCH(QList<TestQuestion>, questions);
    QFETCH(QStringList, expected);
    if (QString(QTest::currentDataTag()) == "list question without items")
        QSKIP("Create fails for it: tsbuild's own tests cover that");
    TestProject project;
    fill(project, questions);
    // The data tag is part of each file and folder name, so every row writes its own project and
    // output.
    const QString path = m_work.filePath(QStringLiteral("case-%1.tsp").arg(QTest::currentDataTag()));
    writeBytes(path, projectFileBytes(project.header, *project.store, project.state));

    // What the window's review of the file gives, tsbuild prints: line breaks survive the file.
    TestProject reread;
    // Reading the saved file back and reviewing it must give the same warnings, so line breaks in
    // questions survive the file.
    ConsoleMessageService console;
    QVERIFY(readProjectBytes(readBytes(path), reread.header, *reread.store, reread.state, console));
    QCOMPARE(messages(reviewWithWarnings(reread.header, *reread.store).warnings), expected);

    const QString output = m_work.filePath(QStringLiteral("out-%1").arg(QTest::currentDataTag()));
    // With --script-only the run is judged by the script Survey1.rcp; the full build in
    // tsbuildExitCodes is judged by a .prc.
    const Run run = tsbuild({"--script-only", "--output-dir", output, path});
    QCOMPARE(run.exitCode, 0);
    QString printed;
    // Each warning is printed on standard error as "Warning", two tabs, the message and a newline,
    // in review order.
    for (const QString& message : expected)
        printed += "Warning\t\t" + message + "\n";
    QCOMPARE(QString::fromUtf8(run.err), printed);
    QVERIFY(QFileInfo::exists(output + "/Survey1.rcp"));

    // --no-warnings leaves standard error empty and the exit code unchanged.
    const Run quiet = tsbuild({"--no-warnings", "--script-only", "--output-dir", output, path});
    QCOMPARE(quiet.exitCode, 0);
    QCOMPARE(quiet.err, QByteArray());
#endif
}

void TestReviewWarnings::tsbuildExitCodes()
{
#ifndef TSBUILD_PATH
    QSKIP("tsbuild is not built");
#else
    TestProject project;
    // "Data" is not a valid directory name, which gives one Step3 error next to the label-width
    // warning.
    project.header.formPath = QStringLiteral("Data");
    project.add({"Receipt", "Please scan the barcode on your receipt.", "Numeric", "R", {}});
    const QString path = m_work.filePath("errors-and-warnings.tsp");
    writeBytes(path, projectFileBytes(project.header, *project.store, project.state));
    const QByteArray error = "Step3\t\tThis is not a valid directory name.\n";
    const QByteArray warning = QString::fromUtf8("Warning\t\tQuestion 1 is 200 pixels wide; the handheld shows only "
                                                 "\u201cPlease scan the barcode on \u201d (140 pixels) before the "
                                                 "note button at the right.\n")
                                   .toUtf8();

    // Errors still stop the build with 3; the warnings follow them.
    const Run failed = tsbuild({"--script-only", "--output-dir", m_work.filePath("out-errors"), path});
    QCOMPARE(failed.exitCode, 3);
    QCOMPARE(failed.err, error + warning);
    const Run quiet = tsbuild({"--no-warnings", "--script-only", "--output-dir", m_work.filePath("out-errors"), path});
    QCOMPARE(quiet.exitCode, 3);
    // --no-warnings drops only the warning; the error line and the exit code stay.
    QCOMPARE(quiet.err, error);

    // The real tools build the database when there are only warnings.
    project.header.formPath = QStringLiteral("C:\\Data");
    writeBytes(path, projectFileBytes(project.header, *project.store, project.state));
    // Without --script-only the tool goes on to build Survey1.prc.
    const Run built = tsbuild({"--output-dir", m_work.filePath("out-built"), path});
    QCOMPARE(built.exitCode, 0);
    // The success report follows on standard error, as the console's message box.
    QVERIFY2(built.err.startsWith(warning), built.err.constData());
    // Exactly one warning line is printed, the one at the start.
    QCOMPARE(built.err.count("Warning\t\t"), 1);
    QVERIFY(QFileInfo::exists(m_work.filePath("out-built/Survey1.prc")));
#endif
}

void TestReviewWarnings::warningsFollowErrorsAndKeepCreate()
{
    TestProject project;
    // The é passes while Ω does not, so only Ω is named in the name error.
    project.header.formName = QString::fromUtf8("Caf\u00e9\u03a9");
    project.header.formVersion = QStringLiteral("1 0");
    project.add({"Receipt", "Please scan the barcode on your receipt.", "Numeric", "R", {}});
    project.add({"Short", "Short?", "Yes/No", "S", {}});
    project.add({QString::fromUtf8("\u03a9"), "Short?", "Yes/No", "O", {}});

    const ReviewOutcome review = reviewWithWarnings(project.header, *project.store);
    // The name rule refuses the character; only the first failing test of a rule speaks.
    QCOMPARE(review.errorEntries,
        QStringList({QString::fromUtf8("Step1\t\t\u201c\u03a9\u201d cannot be used in the Tessaly name: the "
                                       "handheld has no such character."),
            "Step1\t\tSpaces in the Tessaly Version are not allowed."}));
    QVERIFY(review.step1Failed && !review.step2Failed && !review.step3Failed);
    QVERIFY(!review.createAllowed);
    // There are two warnings, for the label of question 1 and the Ω title of question 3; question
    // 2 has none.
    QCOMPARE(review.warnings.size(), 2);

    // reviewListEntries puts the errors first, then the warnings with their Warning prefix.
    // Warnings about a question lead to the questions step and carry its zero-based index.
    const QList<ReviewListEntry> entries = reviewListEntries(review);
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries[0].text, review.errorEntries[0]);
    QVERIFY(!entries[0].warning);
    QCOMPARE(entries[0].target, ErrorEntryTarget::NameField);
    QCOMPARE(entries[1].target, ErrorEntryTarget::VersionField);
    QVERIFY(entries[2].warning && entries[3].warning);
    QVERIFY(entries[2].text.startsWith("Warning\t\tQuestion 1 is 200 pixels wide"));
    QCOMPARE(entries[2].target, ErrorEntryTarget::QuestionsStep);
    QCOMPARE(entries[2].question, 0);
    QCOMPARE(entries[3].question, 2);

    // The same project with a valid name and version: Create stays enabled, the marks ticked.
    project.header.formName = QStringLiteral("Cafe");
    project.header.formVersion = QStringLiteral("1.0");
    const ReviewOutcome passed = reviewWithWarnings(project.header, *project.store);
    QVERIFY(passed.createAllowed);
    QVERIFY(!passed.step1Failed && !passed.step2Failed && !passed.step3Failed);
    QVERIFY(passed.errorEntries.isEmpty());
    // The warnings do not depend on the name or version, so they match the failing run exactly.
    QCOMPARE(passed.warnings, review.warnings);
    QCOMPARE(reviewSummaryBox(passed).icon, MessageIcon::Information);
}

void TestReviewWarnings::projectFieldsWithLackingCharacters()
{
    TestProject project;
    // The snowman appears twice yet is listed once; é and Ü are characters the handheld has, so
    // they give no warning.
    project.header.description = QString::fromUtf8("Caf\u00e9 \u2603 survey \u2603");
    project.header.formVersion = QString::fromUtf8("1.0\u03b2");
    project.header.formPath = QString::fromUtf8("C:\\Daten\\\u00dcbersicht\\\u4e2d");
    project.add({"Short", "Short?", "Yes/No", "S", {}});
    const ReviewOutcome review = reviewWithWarnings(project.header, *project.store);
    QVERIFY(review.createAllowed);
    const QString tail = QString::fromUtf8(". Each becomes \u201c?\u201d.");
    QCOMPARE(messages(review.warnings),
        QStringList(
            {QString::fromUtf8("The description has characters the handheld cannot show: \u201c\u2603\u201d") + tail,
                QString::fromUtf8("The version has characters the handheld cannot show: \u201c\u03b2\u201d") + tail,
                QString::fromUtf8("The data folder has characters the handheld cannot show: "
                                  "\u201c\u4e2d\u201d")
                    + tail}));
    const QList<ReviewListEntry> entries = reviewListEntries(review);
    QCOMPARE(entries.size(), 3);
    // Project-field warnings lead to the same fields as errors: the description to the name field,
    // then the version and data folder fields. None of them concerns a question, so each index is
    // -1.
    QCOMPARE(entries[0].target, ErrorEntryTarget::NameField);
    QCOMPARE(entries[1].target, ErrorEntryTarget::VersionField);
    QCOMPARE(entries[2].target, ErrorEntryTarget::DataFolderField);
    for (const ReviewListEntry& e : entries)
        QCOMPARE(e.question, -1);
}

void TestReviewWarnings::placementOfDecodedObjects_data()
{
    using K = palmrc::FormObjectKind;
    QTest::addColumn<QList<palmrc::DecodedObject>>("objects");
    QTest::addColumn<QStringList>("expected");

    // Bounds read as x, y, width and height. The field spans y 56 to 122 and x 10 to 145, and the
    // Scan button spans y 119 to 131 and x 66 to 97, so they share 31 by 3 pixels.
    palmrc::DecodedObject scan = object(K::Control, 3, {66, 119, 31, 12}, "Scan");
    palmrc::DecodedObject field = object(K::Field, 2, {10, 56, 135, 66});
    QTest::newRow("overlap") << QList<palmrc::DecodedObject>{field, scan}
                             << QStringList{QString::fromUtf8("The field at (10, 56) of question 4 overlaps the "
                                                              "\u201cScan\u201d button by 31 \u00d7 3 pixels.")};
    // Starting at x 4 with a width of 160, its right edge is at 164, 4 pixels past the 160-pixel
    // screen.
    palmrc::DecodedObject wide = object(K::Gadget, 2, {4, 50, 160, 88});
    QTest::newRow("leaves the screen") << QList<palmrc::DecodedObject>{wide}
                                       << QStringList{"The answer area at (4, 50) of question 4 leaves the screen by "
                                                      "4 pixels."};
    palmrc::DecodedObject hidden = object(K::Gadget, 5, {0, 0, 200, 200});
    // An object marked not usable is skipped, even though it covers the whole screen.
    hidden.usable = false;
    QTest::newRow("objects not drawn do not count") << QList<palmrc::DecodedObject>{field, hidden} << QStringList();
    // A height of 63 ends the field at y 119, exactly where the button starts, and this does not
    // count as an overlap.
    QTest::newRow("touching is not overlapping")
        << QList<palmrc::DecodedObject>{object(K::Field, 2, {10, 56, 135, 63}), scan} << QStringList();
}

void TestReviewWarnings::placementOfDecodedObjects()
{
    QFETCH(QList<palmrc::DecodedObject>, objects);
    QFETCH(QStringList, expected);
    palmrc::DecodedForm form;
    // The form covers the whole 160 by 160 screen; 4 is the question number the messages name.
    form.bounds = {0, 0, 160, 160};
    form.objects.assign(objects.begin(), objects.end());
    QCOMPARE(fitWarnings(form, 4), expected);
}

void TestReviewWarnings::formScriptIsTheOneCreateWrites()
{
    TestProject project;
    fill(project, shortQuestions());
    const QString path = m_work.filePath("whole.rcp");
    writeScript(path, project.header, fixtureGuid, *project.store);
    const QByteArray whole = readBytes(path);
    // The position matches the C%1 numbering of shortQuestions, so it is also the form id given to
    // the Checkboxes question.
    const int position = int(questionTypeNames().indexOf(QStringLiteral("Checkboxes"))) + 1;
    const QByteArray checkboxes
        = encodeScriptText(questionFormScript(position, "Colour", "Which one?", "Checkboxes", colours));
    QVERIFY(checkboxes.startsWith("FORM ID " + QByteArray::number(position) + " at (0 0 160 160)\r\n"));
    QVERIFY(checkboxes.endsWith("END\r\n\r\n"));
    // The single form's encoded script must appear byte for byte in the whole script, so the fit
    // check measures exactly what writeScript writes.
    QVERIFY(whole.contains(checkboxes));

    const QuestionForm form = compileQuestionForm(position, "Colour", "Which one?", "Checkboxes", colours);
    QVERIFY2(form.ok, form.error.c_str());
    QCOMPARE(form.form.id, position);
    QCOMPARE(palmrc::formTitle(form.form), std::string("Colour"));
    // Focus starts on object 2 of the compiled form.
    QCOMPARE(form.navigation.initialObjectId, 2);
    // An unknown type cannot be compiled.
    QVERIFY(!compileQuestionForm(1, "T", "Q", "Foo", {}).ok);
}

void TestReviewWarnings::exampleBeforeItsFitReportsItsLongQuestions()
{
    TestProject project;
    ConsoleMessageService console;
    QVERIFY(readProjectBytes(
        readBytes(fixture("survey-before-fit.tsp")), project.header, *project.store, project.state, console));
    const ReviewOutcome review = reviewWithWarnings(project.header, *project.store);
    QVERIFY(review.createAllowed);
    QStringList expected;
    // Pairs of one-based question number and measured label width; question 1 of the fixture fits
    // and is absent.
    const QList<std::pair<int, int>> widths{
        {2, 147}, {3, 200}, {4, 157}, {5, 188}, {6, 226}, {7, 211}, {8, 289}, {9, 233}, {10, 214}};
    for (const auto& [question, width] : widths)
        expected << QStringLiteral("Question %1 is %2 pixels wide; the handheld shows only ").arg(question).arg(width);
    QCOMPARE(review.warnings.size(), expected.size());
    // Only the start of each message is fixed; warnings must come in question order, with
    // zero-based question indices.
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY2(review.warnings[i].message.startsWith(expected[i]), qPrintable(review.warnings[i].message));
        QCOMPARE(review.warnings[i].question, widths[i].first - 1);
    }
}

QTEST_GUILESS_MAIN(TestReviewWarnings)
#include "test_review_warnings.moc"
