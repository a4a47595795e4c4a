// The form of each answer type as Create writes it, compiled and read back: every object where
// the handheld will put it, and a navigation table that names only the form's own objects.
#include "ScriptWriter.h"
#include "TestProject.h"
#include "palmrc/compiler.h"
#include "palmrc/fonts.h"
#include "palmrc/form_decoder.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace tessaly;

class TestDecodedForms : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void answerTypes_data();
    void answerTypes();

private:
    // Every row writes its script into this directory, and the directory lasts as long as the test
    // object, so each row's .rcp file stays until the run ends.
    QTemporaryDir m_work;
};

namespace {

// Every row asks this question, and its width in the bold font sets the expected width of label 1,
// so changing the text needs no change to the expected lines.
const QString question = QStringLiteral("Which one?");
const QStringList items{"Red", "Green", "Blue"}; // the widest, "Green", is 25 pixels wide

// Gives the word used in the expected lines. Controls split further by control kind; a control
// kind that no inner case matches breaks out of both switches and gets the final "?".
QString kindName(const palmrc::DecodedObject& o)
{
    switch (o.kind) {
    case palmrc::FormObjectKind::Field: return "field";
    case palmrc::FormObjectKind::Control:
        switch (o.control) {
        case palmrc::ControlKind::Button: return "button";
        case palmrc::ControlKind::Checkbox: return "checkbox";
        case palmrc::ControlKind::PopupTrigger: return "popup";
        case palmrc::ControlKind::SelectorTrigger: return "selector";
        }
        break;
    case palmrc::FormObjectKind::List: return "list";
    case palmrc::FormObjectKind::Table: return "table";
    case palmrc::FormObjectKind::Label: return "label";
    case palmrc::FormObjectKind::Title: return "title";
    case palmrc::FormObjectKind::PopupLink: return "popuplist";
    case palmrc::FormObjectKind::GraffitiIndicator: return "graffiti";
    case palmrc::FormObjectKind::Gadget: return "gadget";
    case palmrc::FormObjectKind::ScrollBar: return "scrollbar";
    }
    return "?";
}

// One object per line: kind, ID and bounds; a popup list names the list its trigger opens.
QString objectLine(const palmrc::DecodedObject& o)
{
    // A popup link has no bounds of its own and only pairs a trigger ID with a list ID, so its
    // line holds just those two numbers, as in "popuplist 2 3".
    if (o.kind == palmrc::FormObjectKind::PopupLink)
        return QString("popuplist %1 %2").arg(o.id).arg(o.listId);
    const palmrc::Bounds& b = o.bounds;
    // Example: a field with ID 2 at x 10, y 56, 135 wide and 60 high prints as "field 2 (10 56 135
    // 60)".
    return QString("%1 %2 (%3 %4 %5 %6)").arg(kindName(o)).arg(o.id).arg(b.x).arg(b.y).arg(b.w).arg(b.h);
}

// The lines keep the decoded order, so the comparison checks both which objects exist and the
// order the form resource lists them in.
QStringList objectLines(const palmrc::DecodedForm& form)
{
    QStringList lines;
    for (const palmrc::DecodedObject& o : form.objects)
        lines << objectLine(o);
    return lines;
}

} // namespace

void TestDecodedForms::initTestCase()
{
    // Test mode points QStandardPaths at test-only locations, so the run keeps away from the
    // user's own settings and data.
    QStandardPaths::setTestModeEnabled(true);
    // Stop before any row runs if no temporary directory could be made, since every row writes its
    // script there.
    QVERIFY(m_work.isValid());
}

void TestDecodedForms::answerTypes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("answer");

    // Both Text and Scanned Barcode use this field and Graffiti indicator; Scanned Barcode adds a
    // button with ID 3 after them.
    const QStringList textField{"field 2 (10 56 135 60)", "graffiti 0 (142 126 9 10)"};
    QTest::newRow("Text") << "Text" << textField;
    QTest::newRow("Numeric") << "Numeric" << QStringList{"field 2 (10 56 50 12)"};
    QTest::newRow("Currency") << "Currency" << QStringList{"label 3 (24 64 6 12)", "field 2 (30 64 80 12)"};
    QTest::newRow("Notes") << "Notes" << QStringList{"gadget 2 (4 50 152 88)"};
    QTest::newRow("Yes/No") << "Yes/No" << QStringList{"checkbox 2 (10 56 33 12)", "checkbox 3 (53 56 29 12)"};
    QTest::newRow("Date/Time") << "Date/Time"
                               << QStringList{"label 4 (24 64 22 12)", "selector 2 (52 64 53 12)",
                                      "label 5 (24 84 23 12)", "selector 3 (52 84 54 12)"};
    QTest::newRow("Signature") << "Signature" << QStringList{"gadget 2 (4 75 152 61)"};
    QTest::newRow("Scanned Barcode") << "Scanned Barcode" << textField + QStringList{"button 3 (66 119 31 12)"};
    QTest::newRow("Checkboxes") << "Checkboxes"
                                << QStringList{
                                       "table 2 (13 54 133 82)", "scrollbar 3 (148 53 7 84)", "list 4 (13 53 31 11)"};
    QTest::newRow("Pulldown List") << "Pulldown List"
                                   << QStringList{"popup 2 (10 70 64 12)", "list 3 (13 30 31 88)", "popuplist 2 3"};
}

void TestDecodedForms::answerTypes()
{
    QFETCH(QString, type);
    QFETCH(QStringList, answer);

    TestProject project;
    project.add({"Colour", question, type, "Colour", items});
    // The slash is replaced so that "Yes/No" and "Date/Time" become plain file names rather than
    // subfolder paths.
    const QString scriptPath = m_work.filePath(QString(type).replace('/', '-') + ".rcp");
    writeScript(scriptPath, project.header, fixtureGuid, *project.store);
    const QByteArray script = readBytes(scriptPath);

    // The bytes read back from disk are compiled, not the in-memory text, so the compiler sees
    // exactly what the writer put in the file.
    const palmrc::CompileResult compiled
        = palmrc::compileScript(std::string_view(script.constData(), size_t(script.size())));
    QVERIFY(compiled.ok);
    const palmrc::Resource* formResource = nullptr;
    const palmrc::Resource* navigationResource = nullptr;
    // Only ID 1 of each type is kept: the form and the navigation table of the single question. A
    // later resource with the same type and ID would replace the earlier pointer.
    for (const palmrc::Resource& r : compiled.resources) {
        if (r.type == palmrc::makeType("tFRM") && r.id == 1)
            formResource = &r;
        if (r.type == palmrc::makeType("fnav") && r.id == 1)
            navigationResource = &r;
    }
    QVERIFY(formResource && navigationResource);
    const palmrc::FormDecodeResult form = palmrc::decodeForm(formResource->data);
    QVERIFY2(form.ok, form.error.c_str());

    // The question's label measures its text in the bold font.
    const int labelWidth = palmrc::textWidth(1, question.toStdString());
    // Every form opens with an empty title and the question label at (10 34), then the objects of
    // its answer type, then six objects with IDs 97 to 102 that are the same in every row.
    const QStringList expected = QStringList{"title 0 (0 0 0 0)", QString("label 1 (10 34 %1 12)").arg(labelWidth)}
        + answer
        + QStringList{"button 97 (150 33 8 13)", "field 98 (10 21 80 13)", "button 99 (2 144 35 15)",
            "button 100 (122 144 35 15)", "button 101 (64 144 35 15)", "button 102 (148 2 8 11)"};
    QCOMPARE(objectLines(form.form), expected);
    QCOMPARE(palmrc::formTitle(form.form), std::string("Colour"));
    // Object 1 is the label, so its text must be the question exactly as given.
    QCOMPARE(form.form.objects[1].text, question.toStdString());

    const palmrc::NavigationDecodeResult navigation = palmrc::decodeNavigation(navigationResource->data);
    QVERIFY2(navigation.ok, navigation.error.c_str());
    // Only real objects are collected; popup links are skipped because they only join a trigger to
    // a list.
    std::set<int> ids;
    for (const palmrc::DecodedObject& o : form.form.objects)
        if (o.kind != palmrc::FormObjectKind::PopupLink)
            ids.insert(o.id);
    QVERIFY(ids.count(navigation.navigation.initialObjectId));
    QVERIFY(!navigation.navigation.entries.empty());
    for (const palmrc::NavigationEntry& e : navigation.navigation.entries) {
        QVERIFY2(ids.count(e.objectId), qPrintable(QString("entry %1").arg(e.objectId)));
        // Zero stands for no neighbour; any other value must be the ID of an object on this form.
        QVERIFY(e.aboveId == 0 || ids.count(e.aboveId));
        QVERIFY(e.belowId == 0 || ids.count(e.belowId));
    }
}

QTEST_GUILESS_MAIN(TestDecodedForms)
#include "test_decoded_forms.moc"
