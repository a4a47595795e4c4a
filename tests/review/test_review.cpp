/*
 * Tests reviewProject, the check of a project's header and questions, together with
 * reviewSummaryBox and errorEntryTarget. Each error entry is a step tag, two tabs and a message,
 * listed in the order name, version, description, question checks and folder. The step flags
 * follow from which tags appear, and createAllowed holds exactly when the list is empty. Questions
 * are given either as a bare count or as rows in a clsDataSource built on a DesignerState, with
 * item rows tied to their question by owner id. errorRows gives the zero-based question row each
 * Step2 entry leads to, and errorEntryTarget maps an entry back to the field or step it concerns.
 */
#include "DesignerState.h"
#include "Review.h"
#include "clsDataSource.h"

#include <QTest>

using namespace tessaly;

namespace {

// A header that passes every check. Its fields are, in order, form name, version, description and
// data folder, which the tests below change one at a time.
ProjectHeader validHeader()
{
    return {
        QStringLiteral("Survey"), QStringLiteral("1.0"), QStringLiteral("Customer survey"), QStringLiteral("C:\\Data")};
}

// The separator between an entry's step tag and its message, so "Step1" + tabs is the 7-character
// prefix that entriesInOrder strips.
const QString tabs = QStringLiteral("\t\t");

} // namespace

class ReviewTest : public QObject {
    Q_OBJECT
private slots:
    void entriesInOrder_data();
    void entriesInOrder();
    void listsWithoutItems_data();
    void listsWithoutItems();
    void questionsAreHeldToTheEditorsRules_data();
    void questionsAreHeldToTheEditorsRules();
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

    QTest::newRow("valid") << validHeader() << 1 << QList<bool>{false, false, false} << QStringList{};

    ProjectHeader unnamed = validHeader();
    unnamed.formName.clear();
    // 129 is one past the 128-question limit, so besides the cleared name only the count check
    // fails.
    QTest::newRow("empty name and 129 questions")
        << unnamed << 129 << QList<bool>{true, true, false}
        << QStringList{"Step1" + tabs + "Please enter a name for your Tessaly.",
               "Step2" + tabs + "The maximum number of questions is 128."};

    ProjectHeader nameAndVersion = validHeader();
    nameAndVersion.formName = QStringLiteral("My Form");
    nameAndVersion.formVersion = QStringLiteral("1 0");
    QTest::newRow("name and version fail, description passes")
        << nameAndVersion << 5 << QList<bool>{true, false, false}
        << QStringList{"Step1" + tabs + "Spaces in the Tessaly name are not allowed.",
               "Step1" + tabs + "Spaces in the Tessaly Version are not allowed."};

    // Each field breaks one rule: a slash in the name, quotes in the version, a line break in the
    // description and a bare drive as the folder. With zero questions, all five checks give one
    // entry each, in step order.
    ProjectHeader everything{
        QStringLiteral("a/b"), QStringLiteral("\"1\""), QStringLiteral("x\ny"), QStringLiteral("C:")};
    QTest::newRow("all five") << everything << 0 << QList<bool>{true, true, true}
                              << QStringList{"Step1" + tabs + "\"\\/:*?<>|are not allowed for file name",
                                     "Step1" + tabs + "Double Quotes in the Tessaly Version are not allowed.",
                                     "Step1" + tabs + "Carriage returns are not allowed in description.",
                                     "Step2" + tabs + "Your Tessaly requires a minimum of one question.",
                                     "Step3" + tabs + "This is not a valid directory name."};

    ProjectHeader folderOnly = validHeader();
    folderOnly.formPath = QStringLiteral("   ");
    // 128 questions is exactly the limit and passes; a folder of spaces counts as blank once
    // trimmed.
    QTest::newRow("blank folder only") << folderOnly << 128 << QList<bool>{false, false, true}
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
    QCOMPARE((QList<bool>{outcome.step1Failed, outcome.step2Failed, outcome.step3Failed}), stepsFailed);
    // createAllowed must follow from the entries alone.
    QCOMPARE(outcome.createAllowed, entries.isEmpty());

    // Each entry carries exactly its check's message.
    const QStringList messages{outcome.nameMessage, outcome.versionMessage, outcome.descriptionMessage,
        outcome.countMessage, outcome.folderMessage};
    QStringList nonEmpty;
    for (const QString& message : messages) {
        if (!message.isEmpty())
            nonEmpty << message;
    }
    QCOMPARE(nonEmpty.size(), entries.size());
    // mid(7) drops "StepN" and the two tabs, so each entry must end with the matching non-empty
    // message field, taken in the same check order.
    for (qsizetype i = 0; i < entries.size(); ++i)
        QCOMPARE(entries.at(i).mid(7), nonEmpty.at(i));
}

// A question given as "type|title|id|items" with items joined by commas.
using QuestionRows = QStringList;

void ReviewTest::listsWithoutItems_data()
{
    QTest::addColumn<QuestionRows>("questions");
    QTest::addColumn<QStringList>("entries");

    // Text questions need no items; only the list types here, Pulldown List and Checkboxes, are
    // checked for them.
    QTest::newRow("every list has items")
        << QuestionRows{"Pulldown List|Colour|1|Red,Blue", "Text|Name|2|", "Checkboxes|Extras|3|Milk"} << QStringList{};
    QTest::newRow("a check-box question without items")
        << QuestionRows{"Text|Name|1|", "Checkboxes|Extras|2|"}
        << QStringList{"Step2" + tabs + "Question 2 \"Extras\" requires a minimum of one item."};
    // The stray item is owned by id 6, a Text question, so the list with id 5 still has none.
    // Entries name questions by their position, here 1, not by their id.
    QTest::newRow("items of another question do not count") << QuestionRows{"Pulldown List|Colour|5|",
        "Text|Name|6|Stray"} << QStringList{"Step2" + tabs + "Question 1 \"Colour\" requires a minimum of one item."};
    // A title of a single space is left out of the entry, which then gives only the question
    // number.
    QTest::newRow("two lists, in order, one untitled")
        << QuestionRows{"Pulldown List| |1|", "Date|When|2|", "Checkboxes|Extras|3|"}
        << QStringList{"Step2" + tabs + "Question 1 requires a minimum of one item.",
               "Step2" + tabs + "Question 3 \"Extras\" requires a minimum of one item."};
}

void ReviewTest::listsWithoutItems()
{
    QFETCH(QuestionRows, questions);
    QFETCH(QStringList, entries);

    DesignerState state;
    clsDataSource store(state);
    // Called with an empty name before any row is added, as in the other store-based test.
    store.GetDataMember(QString());
    int order = 0;
    for (const QString& row : questions) {
        const QStringList fields = row.split(u'|');
        store.AddNew();
        store.Recordset().setValue(clsDataSource::Order, ++order);
        store.Recordset().setValue(clsDataSource::Type, fields[0]);
        store.Recordset().setValue(clsDataSource::Title, fields[1]);
        // Distinct column names and a non-empty question text keep the other question rules from
        // adding entries.
        store.Recordset().setValue(clsDataSource::ColumnName, QStringLiteral("C%1").arg(order));
        store.Recordset().setValue(clsDataSource::Question, QStringLiteral("?"));
        store.Recordset().setValue(clsDataSource::Id, fields[2].toInt());
        // SkipEmptyParts makes an empty items field add no child rows; each item row is owned
        // through the id in the third field.
        for (const QString& item : fields[3].split(u',', Qt::SkipEmptyParts)) {
            store.AddNewChild();
            store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, fields[2].toInt());
            store.ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
    }
    const ReviewOutcome outcome = reviewProject(validHeader(), store);
    QCOMPARE(outcome.errorEntries, entries);
    QCOMPARE(outcome.step2Failed, !entries.isEmpty());
    QVERIFY(!outcome.step1Failed && !outcome.step3Failed);
    QCOMPARE(outcome.createAllowed, entries.isEmpty());
    // The summary box turns critical exactly when there is any entry.
    QCOMPARE(reviewSummaryBox(outcome).icon, entries.isEmpty() ? MessageIcon::Information : MessageIcon::Critical);
}

// A question given as title, question text, column name, type and items; what the editors would
// refuse, a file may still hold.
struct RuleQuestion {
    QString title;
    QString question;
    QString column;
    // Text by default, a type without items, so rows that omit the type need no items.
    QString type = QStringLiteral("Text");
    QStringList items;
};
using RuleQuestions = QList<RuleQuestion>;
// Registers the list type so QTest can carry it as a data column.
Q_DECLARE_METATYPE(RuleQuestions)

void ReviewTest::questionsAreHeldToTheEditorsRules_data()
{
    QTest::addColumn<RuleQuestions>("questions");
    QTest::addColumn<QStringList>("entries"); // the Step2 entries, without "Step2" and the tabs
    QTest::addColumn<QList<int>>("rows");     // the question row each entry leads to

    const RuleQuestion age{"Age", "How old?", "C1"};
    const QStringList numbers = [] {
        QStringList items;
        for (int i = 1; i <= 1000; ++i)
            items << QString::number(i);
        return items;
    }();
    // Each value sits exactly on its limit: a 20-character title, a 255-character question and
    // column name, 32 check boxes and 255 list items. None of them is an error.
    QTest::newRow("every rule kept, at every limit")
        << RuleQuestions{{QString(20, 't'), QString(255, 'q'), QString(255, 'c')},
               {"", "Which?", "C2", "Checkboxes", numbers.mid(0, 32)},
               {"", "Which?", "C3", "Pulldown List", numbers.mid(0, 255)}}
        << QStringList{} << QList<int>{};
    // Both " " and "" count as blank. The first of them, item 2, is named, and the other is only
    // counted in the parenthesis.
    QTest::newRow("blank items, the first named")
        << RuleQuestions{age, {"", "Which?", "C2", "Checkboxes", {"a", " ", ""}}}
        << QStringList{"Question 2, item 2: The item is blank. (1 more item breaks the item rules.)"} << QList<int>{1};
    // "C1 " is trimmed to "C1", which the first question already holds, so the second question,
    // row 1, is refused.
    QTest::newRow("a blank at the end makes no second column name")
        << RuleQuestions{age, {"Again", "Again?", "C1 "}}
        << QStringList{"Question 2 \"Again\": The column name already exists. Please enter a different name."}
        << QList<int>{1};
    QTest::newRow("nor a character the file cannot hold")
        << RuleQuestions{age, {"Again", "Again?", QString(QChar(1)) + "C1"}}
        << QStringList{"Question 2 \"Again\": The column name already exists. Please enter a different name."}
        << QList<int>{1};
    // Column names are compared with case, so "c1" beside "C1" passes.
    QTest::newRow("other letter case is another name")
        << RuleQuestions{age, {"Again", "Again?", "c1"}} << QStringList{} << QList<int>{};
    QTest::newRow("empty question text") << RuleQuestions{{"Empty", "   ", "C1"}}
                                         << QStringList{"Question 1 \"Empty\": Please enter a question."}
                                         << QList<int>{0};
    // The entry quotes the title cut to its first 20 characters, followed by an ellipsis (U+2026).
    QTest::newRow("300-character title, named short")
        << RuleQuestions{age, {QString(300, 'T'), "Q?", "C2"}}
        << QStringList{"Question 2 \"" + QString(20, 'T') + QChar(0x2026)
               + "\": Please keep the title length to 20 characters or less."}
        << QList<int>{1};
    // One question can give several entries, each leading to the same row 0.
    QTest::newRow("3,000-character question and column name")
        << RuleQuestions{{"Long", QString(3000, 'q'), QString(3000, 'c')}}
        << QStringList{"Question 1 \"Long\": Please keep the question length to 255 characters or less.",
               "Question 1 \"Long\": Please keep the column name length to 255 characters or less."}
        << QList<int>{0, 0};
    QTest::newRow("quotes in a title") << RuleQuestions{{"a\"b", "Q?", "C1"}}
                                       << QStringList{"Question 1 \"a\"b\": Double quotes are not allowed in Title and "
                                                      "Column Name."}
                                       << QList<int>{0};
    // Create carries these faithfully and the fit check warns where the handheld cuts them.
    QTest::newRow("a line break in the question")
        << RuleQuestions{{"", "two\nlines", "C1"}} << QStringList{} << QList<int>{};
    QTest::newRow("an item as long as the longest country")
        << RuleQuestions{{"Pick", "Which?", "C1", "Pulldown List", {"ok", QString(44, 'i')}}} << QStringList{}
        << QList<int>{};
    QTest::newRow("empty column name") << RuleQuestions{{"T", "Q?", "  "}}
                                       << QStringList{"Question 1 \"T\": Please enter a column name."} << QList<int>{0};
    QTest::newRow("1,000 check boxes") << RuleQuestions{{"Many", "Which?", "C1", "Checkboxes", numbers}}
                                       << QStringList{"Question 1 \"Many\": Please keep the Check Box to 32 items or "
                                                      "less."}
                                       << QList<int>{0};
    QTest::newRow("256 list items") << RuleQuestions{{"Pick", "Which?", "C1", "Pulldown List", numbers.mid(0, 256)}}
                                    << QStringList{"Question 1 \"Pick\": Please keep the list to 255 items or less."}
                                    << QList<int>{0};
    // "ok " clashes with "ok" once trimmed. In the third question the repeat at item 3 is the one
    // named, not the first x.
    QTest::newRow("items the item tools refuse")
        << RuleQuestions{{"Pick", "Which?", "C1", "Pulldown List", {"ok", "ok "}},
               {"Box", "Which?", "C2", "Checkboxes", {"a\"b"}},
               {"Twice", "Which?", "C3", "Pulldown List", {"x", "y", "x"}}}
        << QStringList{"Question 1 \"Pick\", item 2: The item already exists. Please enter a different name.",
               "Question 2 \"Box\", item 1: Double quotes are not allowed.",
               "Question 3 \"Twice\", item 3: The item already exists. Please enter a different name."}
        << QList<int>{0, 1, 2};
    // Items under a Text question are ignored, so the quotes and the duplicate there give no
    // entry.
    QTest::newRow("items of a type without a list do not count")
        << RuleQuestions{{"Plain", "Q?", "C1", "Text", {"a\"b", "a\"b"}}} << QStringList{} << QList<int>{};
}

void ReviewTest::questionsAreHeldToTheEditorsRules()
{
    QFETCH(RuleQuestions, questions);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, rows);

    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    for (const RuleQuestion& question : questions) {
        // Each question takes the next id from MaxId, which is then advanced, so its item rows can
        // point at it.
        const qint32 id = state.MaxId++;
        store.AddNew();
        RecordTable& table = store.Recordset();
        // After AddNew the record count includes the new row, so Order runs 1, 2, 3.
        table.setValue(clsDataSource::Order, store.RecordCount());
        table.setValue(clsDataSource::Title, question.title);
        table.setValue(clsDataSource::Question, question.question);
        table.setValue(clsDataSource::Type, question.type);
        table.setValue(clsDataSource::ColumnName, question.column);
        table.setValue(clsDataSource::Id, id);
        for (const QString& item : question.items) {
            store.AddNewChild();
            store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
            store.ChildRecordset().setValue(clsDataSource::ItemText, item);
        }
    }
    // The cursor is put on the first row before the review; the last check below expects it still
    // there afterwards.
    store.MoveFirst();

    const ReviewOutcome outcome = reviewProject(validHeader(), store);
    QStringList expected;
    for (const QString& entry : entries)
        expected << "Step2" + tabs + entry;
    QCOMPARE(outcome.errorEntries, expected);
    // errorRows holds one zero-based question row per entry.
    QCOMPARE(outcome.errorRows, rows);
    QCOMPARE(outcome.step2Failed, !entries.isEmpty());
    QCOMPARE(outcome.createAllowed, entries.isEmpty());
    QVERIFY(!outcome.step1Failed && !outcome.step3Failed);
    QCOMPARE(store.Recordset().cursorRow(), 0);
}

void ReviewTest::trimmedFieldsHandedBack()
{
    // Each field is padded. The description's tab survives, so only the spaces around it are
    // removed.
    const ProjectHeader header{
        QStringLiteral("  Survey "), QStringLiteral(" 2 "), QStringLiteral("  Text\t "), QStringLiteral(" C:\\Data  ")};
    const ReviewOutcome outcome = reviewProject(header, 3);
    QVERIFY(outcome.createAllowed);
    QCOMPARE(outcome.header.formName, QStringLiteral("Survey"));
    QCOMPARE(outcome.header.formVersion, QStringLiteral("2"));
    QCOMPARE(outcome.header.description, QStringLiteral("Text\t"));
    QCOMPARE(outcome.header.formPath, QStringLiteral("C:\\Data"));

    // Fields are trimmed even when their check fails.
    const ReviewOutcome failing = reviewProject({QStringLiteral(" My Form "), {}, {}, QStringLiteral(" C: ")}, 1);
    // The name fails for its inner space and "C:" fails the folder check.
    QCOMPARE(failing.header.formName, QStringLiteral("My Form"));
    QCOMPARE(failing.header.formPath, QStringLiteral("C:"));
}

void ReviewTest::summaryBox()
{
    // One question with the valid header passes; zero questions fails on the count.
    const MessageRequest success = reviewSummaryBox(reviewProject(validHeader(), 1));
    QCOMPARE(success.icon, MessageIcon::Information);
    QCOMPARE(success.title, QStringLiteral("Tessaly Designer"));
    // The success text separates its two sentences with CRLF.
    QCOMPARE(success.text,
        QStringLiteral("Your Tessaly has been validated successfully!\r\n"
                       "Press the Create Tessaly button to create it."));

    const MessageRequest failure = reviewSummaryBox(reviewProject(validHeader(), 0));
    QCOMPARE(failure.icon, MessageIcon::Critical);
    QCOMPARE(failure.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(
        failure.text, QStringLiteral("There are errors in your Tessaly. Please check the Error List for details."));
}

void ReviewTest::errorEntryTarget_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<ErrorEntryTarget>("target");
    // The target is chosen from the step tag and, within Step1, from the text. An entry mentioning
    // Version goes to the version field; any other Step1 entry, including the description's, goes
    // to the name field.
    QTest::newRow("name") << "Step1" + tabs + "Please enter a name for your Tessaly." << ErrorEntryTarget::NameField;
    QTest::newRow("version") << "Step1" + tabs + "Spaces in the Tessaly Version are not allowed."
                             << ErrorEntryTarget::VersionField;
    QTest::newRow("description leads to name")
        << "Step1" + tabs + "Carriage returns are not allowed in description." << ErrorEntryTarget::NameField;
    // The match on Version is case-sensitive, so a lower-case version leads to the name field.
    QTest::newRow("lower-case version") << "Step1" + tabs + "version" << ErrorEntryTarget::NameField;
    QTest::newRow("count") << "Step2" + tabs + "The maximum number of questions is 128."
                           << ErrorEntryTarget::QuestionsStep;
    QTest::newRow("folder") << "Step3" + tabs + "This is not a valid directory name."
                            << ErrorEntryTarget::DataFolderField;
    QTest::newRow("other") << QStringLiteral("Step4\t\tx") << ErrorEntryTarget::None;
    QTest::newRow("empty") << QString() << ErrorEntryTarget::None;
    // The tag must start the entry: a leading space, an unknown step or an empty string gives
    // None.
    QTest::newRow("leading space shifts the step out") << QStringLiteral(" Step1") << ErrorEntryTarget::None;
}

void ReviewTest::errorEntryTarget()
{
    QFETCH(QString, entry);
    QFETCH(ErrorEntryTarget, target);
    // Qualified with the namespace because the slot of the same name would otherwise be found
    // first.
    QCOMPARE(tessaly::errorEntryTarget(entry), target);
}

// Runs without a QApplication, since nothing here draws or loads pictures.
QTEST_GUILESS_MAIN(ReviewTest)
#include "test_review.moc"
