// The phone forms' names, identity, report and bytes, below the engine check that tsbuild's exports
// get (phone_forms_check.py).
#include "PhoneForm.h"
#include "PhoneFormPlan.h"
#include "PhoneFormSource.h"
#include "PhoneMapping.h"
#include "PhoneNames.h"
#include "ProjectHeader.h"
#include "QuestionEntries.h"
#include "XFormWriter.h"
#include "XlsFormWriter.h"

#include <QTest>
#include <QXmlStreamReader>

using namespace tessaly;
using namespace tessaly::phone;

namespace {

// A three-question form: date/time, checkboxes and yes/no. The column "Visit date" and the choice
// "Dark red" need renaming, while "dark-red" and the other names already fit.
PhoneForm sampleForm()
{
    PhoneForm form;
    form.name = QStringLiteral("Survey");
    form.version = QStringLiteral("1.0");
    form.description = QStringLiteral("About your visit");
    form.questions = {
        {AnswerType::DateTime, QStringLiteral("Date/Time"), QStringLiteral("Visit"), QStringLiteral("When?"),
            QStringLiteral("Visit date"), {}},
        {AnswerType::Checkboxes, QStringLiteral("Checkboxes"), QStringLiteral("Colours"), QStringLiteral("Which?"),
            QStringLiteral("Colours"),
            {QStringLiteral("Dark red"), QStringLiteral("Blue"), QStringLiteral("dark-red")}},
        {AnswerType::YesNo, QStringLiteral("Yes/No"), QStringLiteral("Member"), QStringLiteral("Member?"),
            QStringLiteral("Member"), {}},
    };
    return form;
}

} // namespace

class TestPhoneForms : public QObject {
    Q_OBJECT

private slots:
    // As the rows show, letters, digits, '_', '.' and '-' are kept. Other runs become a single '_'
    // and are trimmed at both ends, and accents are dropped. A name starting with a digit, '.',
    // '-' or "Xml" gets a leading '_'. Text without Latin letters yields an empty name.
    void names_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::newRow("kept") << "Visit_date.v-2"
                              << "Visit_date.v-2";
        QTest::newRow("space") << "Visit date"
                               << "Visit_date";
        QTest::newRow("runs and ends") << "  a,  b!! "
                                       << "a_b";
        QTest::newRow("accents") << QStringLiteral("Caf\u00e9 cr\u00e8me") << "Cafe_creme";
        QTest::newRow("leading digit") << "1st"
                                       << "_1st";
        QTest::newRow("leading dot") << ".x"
                                     << "_.x";
        QTest::newRow("leading dash") << "-x"
                                      << "_-x";
        QTest::newRow("xml reserved") << "XmlThing"
                                      << "_XmlThing";
        QTest::newRow("no letters") << QStringLiteral("\u65e5\u672c") << "";
        QTest::newRow("quotes and ampersand") << "\"A\" & 'B'"
                                              << "A_B";
    }

    void names()
    {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QCOMPARE(phoneName(text), name);
    }

    // Clashes are found ignoring case, and each base keeps counting its suffixes. "A_B" meets
    // "a_b" and becomes A_B_2, so the next "a b" gets _3. A reserved name clashes the same way.
    // When the cleaned name is empty, the second argument is used instead, as with "!!" giving q6.
    void uniqueNamesIgnoreCase()
    {
        UniqueNames names;
        names.reserve(QStringLiteral("meta"));
        QCOMPARE(names.take(QStringLiteral("Meta"), QStringLiteral("q1")), QStringLiteral("Meta_2"));
        QCOMPARE(names.take(QStringLiteral("a b"), QStringLiteral("q2")), QStringLiteral("a_b"));
        QCOMPARE(names.take(QStringLiteral("A_B"), QStringLiteral("q3")), QStringLiteral("A_B_2"));
        QCOMPARE(names.take(QStringLiteral("a b"), QStringLiteral("q4")), QStringLiteral("a_b_3"));
        QCOMPARE(names.take(QStringLiteral("\u00e9\u00e9"), QStringLiteral("q5")), QStringLiteral("ee"));
        QCOMPARE(names.take(QStringLiteral("!!"), QStringLiteral("q6")), QStringLiteral("q6"));
    }

    // Each of the ten type names maps to a type and back to the same text. The lookup is
    // case-sensitive, so "text" is not found.
    void everyTypeHasItsRow()
    {
        const QStringList types{"Text", "Numeric", "Pulldown List", "Yes/No", "Signature", "Notes", "Date/Time",
            "Currency", "Scanned Barcode", "Checkboxes"};
        for (const QString& name : types) {
            const std::optional<AnswerType> type = answerTypeNamed(name);
            QVERIFY2(type.has_value(), qPrintable(name));
            QCOMPARE(answerTypeName(*type), name);
        }
        QVERIFY(!answerTypeNamed(QStringLiteral("text")).has_value());
    }

    // An unknown type yields no form. The error names the question by its order number and quotes
    // the type.
    void unknownTypeHasNoForm()
    {
        Question entry;
        entry.order = 2;
        entry.title = QStringLiteral("Lower");
        entry.type = QStringLiteral("text");
        QString error;
        QVERIFY(!phoneFormFrom(ProjectHeader{}, {entry}, &error).has_value());
        QVERIFY2(error.contains(QStringLiteral("question 2")) && error.contains(QStringLiteral("\"text\"")),
            qPrintable(error));
    }

    // The report lists only the changed names, first columns and then choices, with questions
    // counted from 1. It then adds one line per special answer type used, in the order Yes/No,
    // Date/Time, Checkboxes. Yes/No questions share the list "yes_no".
    void planNamesAndReport()
    {
        const PhoneFormPlan plan = planPhoneForm(sampleForm());
        QCOMPARE(plan.formId, QStringLiteral("Survey"));
        QCOMPARE(plan.questions.at(0).name, QStringLiteral("Visit_date"));
        QCOMPARE(plan.questions.at(0).screenName, QStringLiteral("Visit_date_screen"));
        QCOMPARE(plan.questions.at(1).listName, QStringLiteral("Colours"));
        QCOMPARE(plan.questions.at(1).choices.at(0).value, QStringLiteral("Dark_red"));
        QCOMPARE(plan.questions.at(1).choices.at(2).value, QStringLiteral("dark-red"));
        QCOMPARE(plan.questions.at(2).listName, QStringLiteral("yes_no"));
        QCOMPARE(plan.noteName, QStringLiteral("description"));
        const QStringList expected{
            QStringLiteral("Column \"Visit date\" → Visit_date"),
            QStringLiteral("Question 2, choice \"Dark red\" → Dark_red"),
            QStringLiteral("Yes/No answers are recorded as \"yes\" or \"no\"."),
            QStringLiteral("Date/Time answers are recorded as ISO 8601 with the offset from UTC, such as "
                           "2024-03-05T14:30:00.000+01:00."),
            QStringLiteral("Checkboxes answers are recorded as the chosen choices' values separated by spaces."),
        };
        QCOMPARE(plan.report, expected);
    }

    // The version follows the content and nothing else; the form id follows the name only.
    void identity()
    {
        // The version is the form's version, a '-', then 8 digest characters, 12 characters in all
        // for "1.0". Changing question text changes it, while the form id and title stay the same.
        const PhoneFormPlan first = withContentVersion(planPhoneForm(sampleForm()));
        const PhoneFormPlan again = withContentVersion(planPhoneForm(sampleForm()));
        QCOMPARE(again.version, first.version);
        QVERIFY2(
            first.version.startsWith(QStringLiteral("1.0-")) && first.version.size() == 12, qPrintable(first.version));

        PhoneForm changed = sampleForm();
        changed.questions[1].text += QLatin1Char('!');
        const PhoneFormPlan other = withContentVersion(planPhoneForm(changed));
        QVERIFY(other.version != first.version);
        QCOMPARE(other.formId, first.formId);
        QCOMPARE(other.title, first.title);

        PhoneForm unversioned = sampleForm();
        unversioned.version.clear();
        // With no version, only the 8-character digest remains, which is first.version without its
        // "1.0-" prefix.
        QCOMPARE(withContentVersion(planPhoneForm(unversioned)).version, first.version.mid(4));
    }

    // Form servers take an update only when the version changes, so the same form must keep its
    // digest from one release to the next.
    void digestIsStable()
    {
        // The digest literal is pinned. Any change to what is hashed, or how, breaks this test.
        QCOMPARE(withContentVersion(planPhoneForm(sampleForm())).version, QStringLiteral("1.0-b012cd38"));
    }

    // Every text the XForm carries reads back as it was planned, whatever XML or UTF-8 needs escaped.
    void xformTextsReadBack()
    {
        // The string mixes XML markup characters, quotes, a tab, a newline, an accented letter and
        // a character outside the Basic Multilingual Plane, which is a surrogate pair in QString.
        const QString tricky = QStringLiteral("<a> & \"b\" 'c'\tcaf\u00e9 \U0001F600\nend");
        PhoneForm form = sampleForm();
        form.name = tricky;
        form.version = tricky;
        form.description = tricky;
        form.questions[0].title = tricky;
        form.questions[0].text = tricky + QLatin1Char('!');
        // An empty item is included so that empty text must also round-trip.
        form.questions[1].items = {tricky, QStringLiteral("x > y"), QString()};
        const PhoneFormPlan plan = withContentVersion(planPhoneForm(form));

        // The expected order mirrors the document: title, note, then each question's screen label
        // and label. After those come the label/value pairs of its choices, taken from the shared
        // yes/no list for Yes/No questions.
        QStringList expected{plan.title, plan.noteText};
        for (const PlannedQuestion& question : plan.questions) {
            expected << question.screenLabel << question.label;
            const bool yesNo = phoneMapping(question.type).choices == ChoiceSource::YesNo;
            for (const PhoneChoice& choice : yesNo ? plan.yesNoChoices : question.choices)
                expected << choice.label << choice.value;
        }

        QXmlStreamReader xml(xformBytes(plan));
        QStringList texts;
        QString version;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const QStringView name = xml.name();
            if (name == u"data")
                version = xml.attributes().value(QStringLiteral("version")).toString();
            else if (name == u"title" || name == u"label" || name == u"value")
                texts << xml.readElementText();
        }
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        QCOMPARE(version, plan.version);
        QCOMPARE(texts, expected);
    }

    void bytesAreTheSameEachTime()
    {
        const PhoneFormPlan plan = withContentVersion(planPhoneForm(sampleForm()));
        // Both writers are called twice on the same plan. The output must be identical each time,
        // and the XLSForm must be a ZIP archive, starting "PK".
        QCOMPARE(xformBytes(plan), xformBytes(plan));
        QString error;
        const std::optional<QByteArray> first = xlsformBytes(plan, &error);
        QVERIFY2(first.has_value(), qPrintable(error));
        QVERIFY(first->startsWith("PK"));
        const std::optional<QByteArray> second = xlsformBytes(plan, &error);
        QVERIFY(second.has_value());
        QCOMPARE(*second, *first);
    }
};

// Creates a main() with a QCoreApplication, not a GUI application. The .moc include supplies the
// Q_OBJECT code for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestPhoneForms)
#include "test_phone_forms.moc"
