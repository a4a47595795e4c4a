/*
 * Tests reviewProject, which checks a project header and its question count or question store. It
 * reports each failure as an error entry, together with three step flags and whether creation is
 * allowed. It also tests reviewSummaryBox and errorEntryTarget. Data-driven rows pair inputs with
 * the exact entries expected in order; each entry is a step label, two tabs, then the message. One
 * test builds a question store row by row to find list questions without items, and another checks
 * that header fields come back trimmed.
 */
#include "DesignerState.h"
#include "Review.h"
#include "clsDataSource.h"

#include <QTest>

using namespace tessaly;

namespace {

// A header that passes every check: name, version, description and data folder, in that order.
// Each row changes only the fields it tests.
ProjectHeader validHeader()
{
    return {QStringLiteral("Survey"), QStringLiteral("1.0"), QStringLiteral("Customer survey"),
            QStringLiteral("C:\\Data")};
}

// The separator between the step label and the message in every error entry.
const QString tabs = QStringLiteral("\t\t");

} // namespace

class ReviewTest : public QObject {
    Q_OBJECT
private slots:
    void entriesInOrder_data();
    void entriesInOrder();
    void listsWithoutItems_data();
    void listsWithoutItems();
    void trimmedFieldsHandedBack();
    void summaryBox();
    void errorEntryTarget_data();
    void errorEntryTarget();
};

void ReviewTest::entriesInOrder_data()
{
    QTest::addColumn<ProjectHeader>("header");
    QTest::addColumn<int>("questions");
    QTest::addColumn<QList<bool>>("stepsFailed");
    QTest::addColumn<QStringList>("entries");

    // A valid header with one question gives no entries and no failed step.
    QTest::newRow("valid") << validHeader() << 1 << QList<bool>{false, false, false} << QStringList{};

    ProjectHeader unnamed = validHeader();
    unnamed.formName.clear();
    // An empty name fails step 1 and 129 questions fail step 2, one over the limit of 128. The
    // folder step still passes.
    QTest::newRow("empty name and 129 questions")
        << unnamed << 129 << QList<bool>{true, true, false}
        << QStringList{"Step1" + tabs + "Please enter a name for your Tessaly.",
                       "Step2" + tabs + "The maximum number of questions is 128."};

    ProjectHeader nameAndVersion = validHeader();
    nameAndVersion.formName = QStringLiteral("My Form");
    nameAndVersion.formVersion = QStringLiteral("1 0");
    // A space in the name and another in the version each add one step 1 entry. The plain
    // description and 5 questions pass.
    QTest::newRow("name and version fail, description passes")
        << nameAndVersion << 5 << QList<bool>{true, false, false}
        << QStringList{"Step1" + tabs + "Spaces in the Tessaly name are not allowed.",
                       "Step1" + tabs + "Spaces in the Tessaly Version are not allowed."};

    // Every field breaks a check: a slash in the name, quotes in the version, a line feed in the
    // description, zero questions and a bare drive as folder. The entries follow the check order
    // name, version, description, count, folder.
    ProjectHeader everything{QStringLiteral("a/b"), QStringLiteral("\"1\""), QStringLiteral("x\ny"),
                             QStringLiteral("C:")};
    QTest::newRow("all five")
        << everything << 0 << QList<bool>{true, true, true}
        << QStringList{"Step1" + tabs + "\"\\/:*?<>|are not allowed for file name",
                       "Step1" + tabs + "Double Quotes in the Tessaly Version are not allowed.",
                       "Step1" + tabs + "Carriage returns are not allowed in description.",
                       "Step2" + tabs + "Your Tessaly requires a minimum of one question.",
                       "Step3" + tabs + "This is not a valid directory name."};

    ProjectHeader folderOnly = validHeader();
    folderOnly.formPath = QStringLiteral("   ");
    // A folder of only spaces counts as blank. 128 questions is still within the limit.
    QTest::newRow("blank folder only")
        << folderOnly << 128 << QList<bool>{false, false, true}
        << QStringList{"Step3" + tabs + "Please provide a default data directory path."};
}

void ReviewTest::entriesInOrder()
{
    QFETCH(ProjectHeader, header);
    QFETCH(int, questions);
    QFETCH(QList<bool>, stepsFailed);
    QFETCH(QStringList, entries);

    const ReviewOutcome outcome = reviewProject(header, questions);
    QCOMPARE(outcome.errorEntries, entries);
    // The three step flags are compared as one list, in step order.
    QCOMPARE((QList<bool>{outcome.step1Failed, outcome.step2Failed, outcome.step3Failed}), stepsFailed);
    // Creation is allowed exactly when no entry was produced.
    QCOMPARE(outcome.createAllowed, entries.isEmpty());

    // Each entry carries exactly its check's message.
    const QStringList messages{outcome.nameMessage, outcome.versionMessage, outcome.descriptionMessage,
                               outcome.countMessage, outcome.folderMessage};
    // Gathers the five per-check messages in check order, skipping the empty ones left by checks
    // that passed.
    QStringList nonEmpty;
    for (const QString& message : messages) {
        if (!message.isEmpty())
            nonEmpty << message;
    }
    QCOMPARE(nonEmpty.size(), entries.size());
    // mid(7) drops the label and tabs: "Step1" plus two tabs is 7 characters. What is left must
    // equal the matching non-empty message.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i).mid(7), nonEmpty.at(i));
}

// A question given as "type|title|id|items" with items joined by commas.
using QuestionRows = QStringList;

// Items belong to a question by its id, not its position. Entries number questions by position and
// leave out the title when it is blank.
void ReviewTest::listsWithoutItems_data()
{
    QTest::addColumn<QuestionRows>("questions");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("every list has items") << QuestionRows{"Pulldown List|Colour|1|Red,Blue", "Text|Name|2|",
                                                          "Checkboxes|Extras|3|Milk"}
                                          << QStringList{};
    QTest::newRow("a check-box question without items")
        << QuestionRows{"Text|Name|1|", "Checkboxes|Extras|2|"}
        << QStringList{"Step2" + tabs + "Question 2 \"Extras\" requires a minimum of one item."};
    // The stray item is owned by id 6, the text question, so the list with id 5 still has none and
    // is reported as question 1.
    QTest::newRow("items of another question do not count")
        << QuestionRows{"Pulldown List|Colour|5|", "Text|Name|6|Stray"}
        << QStringList{"Step2" + tabs + "Question 1 \"Colour\" requires a minimum of one item."};
    // A title of a single space counts as untitled, so the first entry has no quoted title. The
    // date question needs no items and is skipped.
    QTest::newRow("two lists, in order, one untitled")
        << QuestionRows{"Pulldown List| |1|", "Date|When|2|", "Checkboxes|Extras|3|"}
        << QStringList{"Step2" + tabs + "Question 1 requires a minimum of one item.",
                       "Step2" + tabs + "Question 3 \"Extras\" requires a minimum of one item."};
}

void ReviewTest::listsWithoutItems()
{
    QFETCH(QuestionRows, questions);
    QFETCH(QStringList, entries);

    // Each row becomes a record with its position as Order, a column name "C" plus that position,
    // a fixed question text and the row's id. Each comma-separated item becomes a child owned by
    // that id.
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    int order = 0;
    for (const QString& row : questions) {
        const QStringList fields = row.split(u'|');
        store.AddNew();
        store.Recordset().setValue(clsDataSource::Order, ++order);
        store.Recordset().setValue(clsDataSource::Type, fields[0]);
        store.Recordset().setValue(clsDataSource::Title, fields[1]);
        store.Recordset().setValue(clsDataSource::ColumnName, QStringLiteral("C%1").arg(order));
        store.Recordset().setValue(clsDataSource::Question, QStringLiteral("?"));
        store.Recordset().setValue(clsDataSource::Id, fields[2].toInt());
        // SkipEmptyParts makes an empty items field add no child, as in the text rows.
        for (const QString& item : fields[3].split(u',', Qt::SkipEmptyParts)) {
            store.AddNewChild();
            store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, fields[2].toInt());
            store.ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
    }
    // Only step 2 can fail here, since the header is valid.
    const ReviewOutcome outcome = reviewProject(validHeader(), store);
    QCOMPARE(outcome.errorEntries, entries);
    QCOMPARE(outcome.step2Failed, !entries.isEmpty());
    QVERIFY(!outcome.step1Failed && !outcome.step3Failed);
    QCOMPARE(outcome.createAllowed, entries.isEmpty());
    // A failed review gets a critical summary box, a passed one an information box.
    QCOMPARE(reviewSummaryBox(outcome).icon, entries.isEmpty() ? MessageIcon::Information : MessageIcon::Critical);
}

void ReviewTest::trimmedFieldsHandedBack()
{
    // Each field has blanks on both sides; the description also has a tab before its last space.
    const ProjectHeader header{QStringLiteral("  Survey "), QStringLiteral(" 2 "), QStringLiteral("  Text\t "),
                               QStringLiteral(" C:\\Data  ")};
    const ReviewOutcome outcome = reviewProject(header, 3);
    QVERIFY(outcome.createAllowed);
    QCOMPARE(outcome.header.formName, QStringLiteral("Survey"));
    QCOMPARE(outcome.header.formVersion, QStringLiteral("2"));
    // The tab stays and only the outer spaces go, so "  Text\t " comes back as "Text\t".
    QCOMPARE(outcome.header.description, QStringLiteral("Text\t"));
    QCOMPARE(outcome.header.formPath, QStringLiteral("C:\\Data"));

    // Fields are trimmed even when their check fails.
    const ReviewOutcome failing = reviewProject({QStringLiteral(" My Form "), {}, {}, QStringLiteral(" C: ")}, 1);
    // " My Form " fails the space check and " C: " the folder check, yet both come back trimmed.
    QCOMPARE(failing.header.formName, QStringLiteral("My Form"));
    QCOMPARE(failing.header.formPath, QStringLiteral("C:"));
}

void ReviewTest::summaryBox()
{
    // The box depends only on the outcome; one question passes and zero fails, with the header the
    // same.
    const MessageRequest success = reviewSummaryBox(reviewProject(validHeader(), 1));
    QCOMPARE(success.icon, MessageIcon::Information);
    QCOMPARE(success.title, QStringLiteral("Tessaly Designer"));
    // The success text breaks its two sentences with a carriage return and line feed.
    QCOMPARE(success.text, QStringLiteral("Your Tessaly has been validated successfully!\r\n"
                                          "Press the Create Tessaly button to create it."));

    const MessageRequest failure = reviewSummaryBox(reviewProject(validHeader(), 0));
    QCOMPARE(failure.icon, MessageIcon::Critical);
    QCOMPARE(failure.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(failure.text,
             QStringLiteral("There are errors in your Tessaly. Please check the Error List for details."));
}

void ReviewTest::errorEntryTarget_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<ErrorEntryTarget>("target");
    // Step 1 entries go to the version field only when the message holds "Version" with that
    // capital. Every other step 1 message goes to the name field.
    QTest::newRow("name") << "Step1" + tabs + "Please enter a name for your Tessaly."
                          << ErrorEntryTarget::NameField;
    QTest::newRow("version") << "Step1" + tabs + "Spaces in the Tessaly Version are not allowed."
                             << ErrorEntryTarget::VersionField;
    // The description has no field of its own here, so its entry leads to the name field.
    QTest::newRow("description leads to name")
        << "Step1" + tabs + "Carriage returns are not allowed in description." << ErrorEntryTarget::NameField;
    // A lower-case "version" does not match, so the entry falls back to the name field.
    QTest::newRow("lower-case version") << "Step1" + tabs + "version" << ErrorEntryTarget::NameField;
    // Any step 2 entry leads to the questions step, and step 3 to the data folder field.
    QTest::newRow("count") << "Step2" + tabs + "The maximum number of questions is 128."
                           << ErrorEntryTarget::QuestionsStep;
    QTest::newRow("folder") << "Step3" + tabs + "This is not a valid directory name."
                            << ErrorEntryTarget::DataFolderField;
    // A step label other than the three known steps leads nowhere, as does an empty entry.
    QTest::newRow("other") << QStringLiteral("Step4\t\tx") << ErrorEntryTarget::None;
    QTest::newRow("empty") << QString() << ErrorEntryTarget::None;
    // The step is read from the very start of the entry, so a leading space matches no step.
    QTest::newRow("leading space shifts the step out") << QStringLiteral(" Step1") << ErrorEntryTarget::None;
}

void ReviewTest::errorEntryTarget()
{
    QFETCH(QString, entry);
    QFETCH(ErrorEntryTarget, target);
    QCOMPARE(tessaly::errorEntryTarget(entry), target);
}

QTEST_GUILESS_MAIN(ReviewTest)
#include "test_review.moc"
