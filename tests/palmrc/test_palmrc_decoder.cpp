// Compiled forms and navigation tables read back: the objects the compiler built from a script
// come out of its bytes again, those bytes come out of the decoded objects again, and any other
// bytes are refused without reading past them.
#include "form.h"
#include "form_script_generator.h"
#include "palmrc/database.h"
#include "palmrc/fonts.h"
#include "palmrc/form_decoder.h"
#include "palmrc_test_support.h"
#include "script_error.h"
#include "script_parser.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Qt Test runs each private slot below as one test function, in the order declared. A slot whose
// name ends in _data only fills the table of rows that its namesake reads with QFETCH, and that
// namesake then runs once per row.
class TestPalmrcDecoder : public QObject {
    Q_OBJECT

private slots:
    void goldenScriptsRoundTrip_data();
    void goldenScriptsRoundTrip();
    void referenceDatabasesDecode_data();
    void referenceDatabasesDecode();
    void generatedScriptsRoundTrip();
    void yesNoFormDecodes();
    void malformedForms_data();
    void malformedForms();
    void everyCutOfAFormIsRefused();
    void changedBytesDecodeOnlyToThemselves();
    void malformedNavigation_data();
    void malformedNavigation();
    void fontTablesMeasureText();
};

namespace {

using palmrc::DecodedForm;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

// Holds what one compile produced as compileObserved saw it. ok stays false and error is filled
// when parsing throws, while resources and forms keep whatever had arrived before the throw.
struct ObservedCompile {
    bool ok = false;
    QString error;
    // Each resource in the order the parser handed it to the sink; checkRoundTrip pairs the n-th
    // tFRM here with the n-th entry of forms.
    std::vector<palmrc::Resource> resources;
    std::vector<palmrc::Form> forms; // as the parser built them, in script order
};

// Runs the script parser with two callbacks: the sink copies every emitted resource into
// result.resources, and the form observer copies every built Form into result.forms. A ScriptError
// is caught and turned into "line: message" text with ok left false; no other exception is caught
// here.
ObservedCompile compileObserved(std::string_view script)
{
    ObservedCompile result;
    std::vector<palmrc::Diagnostic> diagnostics;
    const palmrc::ResourceSink collect
        = [&](const palmrc::ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> data) {
              // The span is copied into an owned Bytes, so the stored resource does not point into
              // memory the parser owns.
              result.resources.push_back(palmrc::Resource{type, id, palmrc::Bytes(data.begin(), data.end())});
          };
    try {
        palmrc::ScriptParser parser(script, diagnostics, collect);
        // The observer is registered before parseAll, which does all the parsing, so each form is
        // seen as it is built.
        parser.observeForms([&](const palmrc::Form& form) { result.forms.push_back(form); });
        parser.parseAll();
        // Reached only when parseAll returned without throwing.
        result.ok = true;
    } catch (const palmrc::ScriptError& e) {
        result.error = QString::number(e.line) + ": " + QString::fromStdString(e.message);
    }
    return result;
}

// Formats a rectangle as "(x y w h)", so two rectangles compare as one string and a failing
// QCOMPARE prints both, e.g. "(53 56 29 12)".
QString rectText(int x, int y, int w, int h)
{
    return QString("(%1 %2 %3 %4)").arg(x).arg(y).arg(w).arg(h);
}

// Maps the parser's object kind to the kind the decoder reports, one case each. The return after
// the switch is reached only for a value outside the listed enumerators.
FormObjectKind expectedKind(palmrc::ObjectKind kind)
{
    switch (kind) {
    case palmrc::ObjectKind::Field: return FormObjectKind::Field;
    case palmrc::ObjectKind::Control: return FormObjectKind::Control;
    case palmrc::ObjectKind::List: return FormObjectKind::List;
    case palmrc::ObjectKind::Table: return FormObjectKind::Table;
    case palmrc::ObjectKind::Label: return FormObjectKind::Label;
    case palmrc::ObjectKind::Title: return FormObjectKind::Title;
    case palmrc::ObjectKind::PopupLink: return FormObjectKind::PopupLink;
    case palmrc::ObjectKind::Graffiti: return FormObjectKind::GraffitiIndicator;
    case palmrc::ObjectKind::Gadget: return FormObjectKind::Gadget;
    case palmrc::ObjectKind::Scrollbar: return FormObjectKind::ScrollBar;
    }
    return FormObjectKind::Field;
}

// Maps the script's control style to the decoder's control kind one to one; the trailing return
// covers only a value outside the four styles.
palmrc::ControlKind expectedControl(palmrc::ControlStyle style)
{
    switch (style) {
    case palmrc::ControlStyle::Button: return palmrc::ControlKind::Button;
    case palmrc::ControlStyle::Checkbox: return palmrc::ControlKind::Checkbox;
    case palmrc::ControlStyle::PopupTrigger: return palmrc::ControlKind::PopupTrigger;
    case palmrc::ControlStyle::SelectorTrigger: return palmrc::ControlKind::SelectorTrigger;
    }
    return palmrc::ControlKind::Button;
}

// Splits NUL-separated list item text, with every zero byte closing one item. "Red\0Green\0" gives
// {"Red", "Green"}, two zeros in a row give an empty item, and bytes after the last zero are not
// returned.
std::vector<std::string> splitItems(const palmrc::Bytes& itemText)
{
    std::vector<std::string> items;
    std::string item;
    for (std::uint8_t c : itemText) {
        if (c == 0) {
            items.push_back(item);
            item.clear();
        } else {
            item.push_back(static_cast<char>(c));
        }
    }
    return items;
}

// Every way in which the decoded object says something else than the built one; empty when none.
QStringList objectDifferences(const palmrc::FormObject& b, const DecodedObject& d)
{
    QStringList diffs;
    // Compares any two values with != and records both through QString::arg, so each type passed
    // in must be one that arg accepts.
    auto check = [&](const char* what, auto built, auto decoded) {
        if (built != decoded)
            diffs << QString("%1: built %2, decoded %3").arg(what).arg(built).arg(decoded);
    };
    // Texts are shown with fromLatin1, one character per byte, so a non-ASCII byte still appears
    // in the message.
    auto checkText = [&](const char* what, const std::string& built, const std::string& decoded) {
        if (built != decoded)
            diffs << QString("%1: built \"%2\", decoded \"%3\"")
                         .arg(what, QString::fromLatin1(built), QString::fromLatin1(decoded));
    };
    // Compares the decoded bounds with numbers passed in rather than with b.rect. A kind whose
    // size the compiler derives (label, graffiti indicator, title) can therefore pass the size it
    // expects.
    auto checkRect = [&](int x, int y, int w, int h) {
        const palmrc::Bounds& r = d.bounds;
        if (r.x != x || r.y != y || r.w != w || r.h != h)
            diffs << "bounds: built " + rectText(x, y, w, h) + ", decoded " + rectText(r.x, r.y, r.w, r.h);
    };
    // A kind mismatch ends the comparison at once with that one difference, because the per-kind
    // fields below only make sense for the same kind.
    if (d.kind != expectedKind(b.kind))
        return {QString("kind: built %1, decoded %2").arg(int(b.kind)).arg(int(d.kind))};
    // The built text as a std::string, for the kinds that compare text.
    const std::string text(b.text.begin(), b.text.end());
    switch (b.kind) {
    case palmrc::ObjectKind::Field:
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("usable", b.usable, d.usable);
        check("editable", b.editable, d.editable);
        // The script's flag is single line while the decoder's is multiple lines, so one must be
        // the negation of the other.
        check("multiple lines", !b.singleLine, d.multipleLines);
        check("underlined", b.underlined, d.underlined);
        check("numeric", b.numeric, d.numeric);
        check("max chars", b.maxChars, d.maxChars);
        check("font", b.font, d.font);
        break;
    case palmrc::ObjectKind::Control: {
        // Control kinds are compared as ints, which QString::arg can format.
        check("control", int(expectedControl(b.style)), int(d.control));
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("usable", b.usable, d.usable);
        checkText("text", text, d.text);
        check("font", b.font, d.font);
        check("group", b.group, d.group);
        // The compiler frames a selector trigger always, a button unless NOFRAME, nothing else.
        const bool framed
            = b.style == palmrc::ControlStyle::SelectorTrigger || (b.style == palmrc::ControlStyle::Button && b.frame);
        check("framed", framed, d.framed);
        // Every control is expected to be enabled and left anchored whatever the script said, so
        // these two values do not come from b.
        check("enabled", true, d.enabled);
        check("left anchor", true, d.leftAnchor);
        break;
    }
    case palmrc::ObjectKind::List: {
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("usable", b.usable, d.usable);
        check("font", b.font, d.font);
        check("enabled", true, d.enabled);
        // The built items are split out of the compiled item text. Only the first min(built,
        // decoded) items are compared, so a count mismatch is reported once and neither vector is
        // indexed past its end.
        const std::vector<std::string> items = splitItems(b.itemText);
        check("item count", qsizetype(items.size()), qsizetype(d.items.size()));
        for (std::size_t i = 0; i < std::min(items.size(), d.items.size()); ++i)
            checkText("item", items[i], d.items[i]);
        break;
    }
    case palmrc::ObjectKind::Table:
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("rows", b.rows, d.rows);
        // The decoder keeps no column count of its own; the count is the number of column widths
        // it read.
        check("columns", b.columns, int(d.columnWidths.size()));
        for (std::size_t c = 0; c < std::min(b.columnWidths.size(), d.columnWidths.size()); ++c)
            check("column width", b.columnWidths[c], d.columnWidths[c]);
        // Fixed expected values: row height 11 whenever the table has rows and column spacing 1
        // whenever it has columns, otherwise 0.
        check("row height", b.rows > 0 ? 11 : 0, d.rowHeight);
        check("column spacing", b.columns > 0 ? 1 : 0, d.columnSpacing);
        break;
    case palmrc::ObjectKind::Label:
        check("id", b.id, d.id);
        // The size is the one the compiler gives a label for PREV*.
        checkRect(b.rect.x, b.rect.y, palmrc::textWidth(b.font, b.text), palmrc::fontHeight(b.font) + 1);
        check("usable", b.usable, d.usable);
        check("font", b.font, d.font);
        checkText("text", text, d.text);
        break;
    case palmrc::ObjectKind::Title:
        checkText("text", text, d.text);
        // A title has no position of its own, so its decoded bounds must be all zero.
        checkRect(0, 0, 0, 0);
        break;
    // A popup link has no bounds or flags to compare, only the trigger and the list it ties
    // together.
    case palmrc::ObjectKind::PopupLink:
        check("trigger id", b.id, d.id);
        check("list id", b.listId, d.listId);
        break;
    // A graffiti indicator keeps the script's position but always decodes as 9 wide and 10 high.
    case palmrc::ObjectKind::Graffiti: checkRect(b.rect.x, b.rect.y, 9, 10); break;
    case palmrc::ObjectKind::Gadget:
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("usable", b.usable, d.usable);
        break;
    case palmrc::ObjectKind::Scrollbar:
        check("id", b.id, d.id);
        checkRect(b.rect.x, b.rect.y, b.rect.w, b.rect.h);
        check("usable", b.usable, d.usable);
        check("value", b.value, d.value);
        check("min", b.minValue, d.minValue);
        check("max", b.maxValue, d.maxValue);
        check("page size", b.pageSize, d.pageSize);
        break;
    }
    return diffs;
}

// Compares form id, bounds, frame and save-behind, then the objects pairwise by index. When the
// object counts differ it stops, because pairing by index would then report every later object.
// Returns the differences joined with "; ", empty when the forms agree.
QString formDifferences(const palmrc::Form& built, const DecodedForm& decoded)
{
    QStringList diffs;
    if (built.id != decoded.id)
        diffs << QString("form id: built %1, decoded %2").arg(built.id).arg(decoded.id);
    const palmrc::Bounds& r = decoded.bounds;
    if (built.bounds.x != r.x || built.bounds.y != r.y || built.bounds.w != r.w || built.bounds.h != r.h)
        diffs << "form bounds differ";
    if (built.frame != decoded.framed || built.saveBehind != decoded.saveBehind)
        diffs << "form frame or save-behind differs";
    if (built.objects.size() != decoded.objects.size())
        return (diffs << QString("objects: built %1, decoded %2").arg(built.objects.size()).arg(decoded.objects.size()))
            .join("; ");
    // Each object difference is prefixed with its index, e.g. "object 5 framed: built 1, decoded
    // 0".
    for (std::size_t i = 0; i < built.objects.size(); ++i)
        for (const QString& d : objectDifferences(built.objects[i], decoded.objects[i]))
            diffs << QString("object %1 %2").arg(i).arg(d);
    return diffs.join("; ");
}

// Compares two navigation tables: the four header values as one group, then the entries in order.
// A different entry count ends the check; the result is "; "-joined text, empty when both agree.
QString navigationDifferences(const palmrc::Navigation& a, const palmrc::Navigation& b)
{
    QStringList diffs;
    if (a.initialState != b.initialState || a.initialObjectId != b.initialObjectId || a.jumpObjectId != b.jumpObjectId
        || a.bottomLeftObjectId != b.bottomLeftObjectId)
        diffs << "header differs";
    if (a.entries.size() != b.entries.size())
        return (diffs << "entry count differs").join("; ");
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        const palmrc::NavigationEntry& x = a.entries[i];
        const palmrc::NavigationEntry& y = b.entries[i];
        if (x.objectId != y.objectId || x.flags != y.flags || x.aboveId != y.aboveId || x.belowId != y.belowId)
            diffs << QString("entry %1 differs").arg(i);
    }
    return diffs.join("; ");
}

// True when the resource's type equals the four-character name made into a type by makeType.
bool isType(const palmrc::ResourceType& type, const char* name)
{
    return type == palmrc::makeType(name);
}

// Every form of the compile decodes to the objects the parser built and encodes back to its bytes;
// every navigation table too, and matches `navigations` when they are given.
void checkRoundTrip(
    const ObservedCompile& compiled, const std::vector<palmrc::Navigation>* navigations, const QByteArray& script)
{
    // form counts tFRM resources and navigation counts fnav resources. The n-th tFRM is compared
    // with the n-th form the parser built and the n-th fnav with the n-th expected table, so both
    // lists must be in script order.
    std::size_t form = 0;
    std::size_t navigation = 0;
    for (const palmrc::Resource& resource : compiled.resources) {
        if (isType(resource.type, "tFRM")) {
            // Guards the index, so more tFRM resources than observed forms fails here instead of
            // reading past the vector.
            QVERIFY(form < compiled.forms.size());
            const palmrc::FormDecodeResult decoded = palmrc::decodeForm(resource.data);
            QVERIFY2(decoded.ok, qPrintable(QString::fromStdString(decoded.error) + "\n" + script));
            const QString diffs = formDifferences(compiled.forms[form], decoded.form);
            QVERIFY2(diffs.isEmpty(), qPrintable(diffs + "\n" + script));
            palmrc::Bytes again;
            // Encoding the decoded form must give back exactly the compiled bytes, not just an
            // equivalent form.
            palmrc::encodeForm(decoded.form, again);
            QCOMPARE(toQBytes(again), toQBytes(resource.data));
            ++form;
        } else if (isType(resource.type, "fnav")) {
            const palmrc::NavigationDecodeResult decoded = palmrc::decodeNavigation(resource.data);
            QVERIFY2(decoded.ok, qPrintable(QString::fromStdString(decoded.error) + "\n" + script));
            // navigations is null for the golden scripts, which have no expected tables; their
            // fnav bytes must still decode and re-encode unchanged.
            if (navigations) {
                QVERIFY(navigation < navigations->size());
                const QString diffs = navigationDifferences((*navigations)[navigation], decoded.navigation);
                QVERIFY2(diffs.isEmpty(), qPrintable(diffs + "\n" + script));
            }
            palmrc::Bytes again;
            palmrc::encodeNavigation(decoded.navigation, again);
            QCOMPARE(toQBytes(again), toQBytes(resource.data));
            ++navigation;
        }
    }
    // Every form the parser built must have produced one tFRM. The navigation count is checked
    // only when expected tables were given.
    QCOMPARE(form, compiled.forms.size());
    if (navigations)
        QCOMPARE(navigation, navigations->size());
}

// Returns an empty array both when the file cannot be opened and when it is empty; callers treat
// empty as a failure.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The root of the golden fixtures, one subfolder per case, taken from the environment; empty when
// the variable is unset.
QString palmFixtures()
{
    return qEnvironmentVariable("TESSALY_PALM_FIXTURES");
}

// Adds one row per fixture subfolder that contains `file`, named after the subfolder and holding
// the file's path. With no subfolders, a single row with an empty path is added, so the test fails
// with a message instead of passing with no rows.
void addGoldenCases(const char* file)
{
    QTest::addColumn<QString>("path");
    const QDir palm(palmFixtures());
    const QStringList cases = palm.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (cases.isEmpty())
        QTest::newRow("fixtures missing") << QString();
    for (const QString& name : cases)
        if (QFile::exists(palm.filePath(name + "/" + file)))
            QTest::newRow(qPrintable(name)) << palm.filePath(name + "/" + file);
}

// A form with every kind of object and every attribute the compiler writes.
const char* const everyKind = "FORM ID 7 AT (0 0 160 160) NOFRAME NOSAVEBEHIND\n"
                              "BEGIN\n"
                              "TITLE \"All\"\n"
                              "LABEL \"Pick:\" ID 1 AT (10 34) FONT 1 NONUSABLE\n"
                              "FIELD ID 2 AT (10 56 135 60) UNDERLINED MAXCHARS 255 MULTIPLELINES NUMERIC\n"
                              "FIELD ID 98 AT (10 21 80 13) MAXCHARS 15 NONEDITABLE FONT 2\n"
                              "GRAFFITISTATEINDICATOR AT (142 126)\n"
                              "BUTTON \"Go\" ID 3 AT (66 119 AUTO AUTO) NOFRAME FONT 1\n"
                              "CHECKBOX \"Yes\" ID 4 AT (10 56 AUTO AUTO) GROUP 1\n"
                              "SELECTORTRIGGER \"Select Date\" ID 5 AT (52 64 AUTO AUTO)\n"
                              "POPUPTRIGGER \"\" ID 6 AT (10 70 64 12) USABLE LEFTANCHOR\n"
                              "LIST \"Red\" \"Green\" \"Blue\" ID 8 AT (13 30 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE\n"
                              "POPUPLIST ID 6 8\n"
                              "TABLE ID 9 AT (13 54 133 82) ROWS 3 COLUMNS 2 COLUMNWIDTHS 12 120\n"
                              "SCROLLBAR ID 10 AT (148 53 7 84) USABLE VALUE 50 MIN 0 MAX 100 PAGESIZE 10\n"
                              "GADGET ID 11 AT (4 50 152 88)\n"
                              "END\n";

// Compiles everyKind and returns its first resource, the form. On a compile failure it returns
// empty Bytes, which every caller rejects with QVERIFY before using them.
palmrc::Bytes everyKindForm()
{
    const palmrc::CompileResult result = palmrc::compileScript(everyKind);
    return result.ok ? result.resources.at(0).data : palmrc::Bytes();
}

// Compiles a form with ID 1 at (0 0 160 160) that holds only the given object line, and returns
// its bytes, empty when the script does not compile.
palmrc::Bytes singleObjectForm(const char* object)
{
    const palmrc::CompileResult result
        = palmrc::compileScript(std::string("FORM ID 1 AT (0 0 160 160)\nBEGIN\n") + object + "\nEND\n");
    return result.ok ? result.resources.at(0).data : palmrc::Bytes();
}

// Writes v as a big-endian 16-bit word at `at`, high byte first, so 2000 becomes 0x07 0xD0. at()
// throws std::out_of_range when the word would go past the end.
void setWord(palmrc::Bytes& b, std::size_t at, int v)
{
    b.at(at) = static_cast<std::uint8_t>(v >> 8);
    b.at(at + 1) = static_cast<std::uint8_t>(v);
}

// Where object `index` of a compiled form starts.
std::size_t recordAt(const palmrc::Bytes& form, std::size_t index)
{
    // The object list starts at byte 68, with six bytes per object; bytes 2 to 5 of an entry are
    // the big-endian offset of the object's record. For index 13 the entry is at 146 and the
    // offset is read from bytes 148 to 151.
    const std::size_t entry = 68 + 6 * index;
    return static_cast<std::size_t>(form.at(entry + 2)) << 24 | static_cast<std::size_t>(form.at(entry + 3)) << 16
        | static_cast<std::size_t>(form.at(entry + 4)) << 8 | form.at(entry + 5);
}

} // namespace

void TestPalmrcDecoder::goldenScriptsRoundTrip_data()
{
    addGoldenCases("script.rcp");
}

void TestPalmrcDecoder::goldenScriptsRoundTrip()
{
    QFETCH(QString, path);
    // The empty path is the row that addGoldenCases adds when the fixtures folder has no cases.
    QVERIFY2(!path.isEmpty(), qPrintable("no golden cases in " + palmFixtures()));
    const QByteArray script = readFile(path);
    QVERIFY(!script.isEmpty());
    // The view points into script's buffer, which outlives the compile.
    const ObservedCompile compiled = compileObserved(std::string_view(script.constData(), size_t(script.size())));
    // The case whose script pilrc refuses has no .ro; every other one compiles.
    const bool refused = !QFile::exists(QFileInfo(path).path() + "/expected.ro");
    QCOMPARE(compiled.ok, !refused);
    if (refused)
        return;
    // A script that compiles must hold at least one form, or the round trip would check nothing.
    QVERIFY(!compiled.forms.empty());
    // Golden scripts come with no expected navigation tables, so only their bytes are checked.
    checkRoundTrip(compiled, nullptr, script);
}

void TestPalmrcDecoder::referenceDatabasesDecode_data()
{
    addGoldenCases("expected.ro");
}

// The reference tool's own output decodes too, and encodes back byte for byte.
void TestPalmrcDecoder::referenceDatabasesDecode()
{
    QFETCH(QString, path);
    QVERIFY2(!path.isEmpty(), qPrintable("no golden cases in " + palmFixtures()));
    const QByteArray file = readFile(path);
    // The whole database as Bytes; bytes stays alive for the whole loop over database.resources.
    const palmrc::Bytes bytes(file.begin(), file.end());
    const palmrc::ReadDatabaseResult database = palmrc::readDatabase(bytes);
    QVERIFY2(database.ok, database.error.c_str());
    int forms = 0;
    for (const palmrc::ResourceView& resource : database.resources) {
        // An owned copy of the resource bytes, to compare the re-encoding against.
        const palmrc::Bytes data(resource.data.begin(), resource.data.end());
        palmrc::Bytes again;
        if (isType(resource.type, "tFRM")) {
            const palmrc::FormDecodeResult decoded = palmrc::decodeForm(resource.data);
            QVERIFY2(decoded.ok, decoded.error.c_str());
            // The form's own id must match the id the database lists for it.
            QCOMPARE(decoded.form.id, int(resource.id));
            // Every reference form is expected to have a non-empty title.
            QVERIFY(!palmrc::formTitle(decoded.form).empty());
            palmrc::encodeForm(decoded.form, again);
            QCOMPARE(toQBytes(again), toQBytes(data));
            ++forms;
        } else if (isType(resource.type, "fnav")) {
            const palmrc::NavigationDecodeResult decoded = palmrc::decodeNavigation(resource.data);
            QVERIFY2(decoded.ok, decoded.error.c_str());
            palmrc::encodeNavigation(decoded.navigation, again);
            QCOMPARE(toQBytes(again), toQBytes(data));
        }
    }
    // Each reference database must contain at least one form.
    QVERIFY(forms > 0);
}

void TestPalmrcDecoder::generatedScriptsRoundTrip()
{
    // Seeds 1 to 1200 each give a script from generateFormScript, together with the navigation
    // tables it should compile to.
    for (std::uint64_t seed = 1; seed <= 1200; ++seed) {
        const GeneratedScript generated = generateFormScript(seed);
        const QByteArray script = QByteArray::fromStdString(generated.text);
        const ObservedCompile compiled = compileObserved(generated.text);
        QVERIFY2(compiled.ok, qPrintable(QString("seed %1: %2\n").arg(seed).arg(compiled.error) + script));
        checkRoundTrip(compiled, &generated.navigations, script);
        // A failing QVERIFY inside checkRoundTrip returns only from that helper. The loop
        // therefore asks whether the test has failed, and it stops at the first bad seed and names
        // it.
        if (QTest::currentTestFailed()) {
            qWarning("the script of seed %llu", static_cast<unsigned long long>(seed));
            return;
        }
    }
}

// The documented Yes/No question, read field by field.
void TestPalmrcDecoder::yesNoFormDecodes()
{
    // Keywords here are in lower case and the checkboxes are placed with PREV* positions, so the
    // decode also checks what the compiler made of both.
    const palmrc::CompileResult result
        = compile("FORM ID 1 at (0 0 160 160)\nnoframe\nnosavebehind\nbegin\ntitle \"Agree\"\n"
                  "label \"Do you agree?\" id 1 AT (10 34) FONT 1\n"
                  "CHECKBOX \"Yes\" ID 2 AT (PREVLEFT PREVBOTTOM+10 AUTO AUTO) GROUP 1\n"
                  "CHECKBOX \"No\" ID 3 AT (PREVRIGHT+10 PREVTOP AUTO AUTO) GROUP 1\n"
                  "FIELD ID 98 AT (10 21 80 13) MAXCHARS 15 NONEDITABLE\n"
                  "end\n");
    QVERIFY(result.ok);
    const palmrc::FormDecodeResult decoded = palmrc::decodeForm(result.resources.at(0).data);
    QVERIFY2(decoded.ok, decoded.error.c_str());
    const DecodedForm& form = decoded.form;
    QCOMPARE(form.id, 1);
    QCOMPARE(rectText(form.bounds.x, form.bounds.y, form.bounds.w, form.bounds.h), rectText(0, 0, 160, 160));
    QVERIFY(!form.framed);
    QVERIFY(!form.saveBehind);
    QCOMPARE(palmrc::formTitle(form), std::string("Agree"));
    // Five objects in script order: 0 title, 1 label, 2 Yes, 3 No, 4 field.
    QCOMPARE(form.objects.size(), size_t(5));
    const DecodedObject& label = form.objects[1];
    QCOMPARE(label.kind, FormObjectKind::Label);
    QCOMPARE(label.text, std::string("Do you agree?"));
    QCOMPARE(label.font, 1);
    QCOMPARE(label.bounds.y + label.bounds.h, 46); // PREVBOTTOM of the question label
    const DecodedObject& no = form.objects[3];
    QCOMPARE(no.kind, FormObjectKind::Control);
    QCOMPARE(no.control, palmrc::ControlKind::Checkbox);
    // Yes sits at PREVBOTTOM+10 of the label, 46 + 10 = 56, and No takes PREVTOP of Yes, so both
    // are at y 56.
    QCOMPARE(rectText(no.bounds.x, no.bounds.y, no.bounds.w, no.bounds.h), rectText(53, 56, 29, 12));
    QCOMPARE(no.group, 1);
    // A checkbox is expected without a frame.
    QVERIFY(!no.framed);
    const DecodedObject& field = form.objects[4];
    QCOMPARE(field.kind, FormObjectKind::Field);
    QCOMPARE(field.maxChars, 15);
    QVERIFY(!field.editable);
    QVERIFY(!field.multipleLines);
    QVERIFY(!field.underlined);
}

void TestPalmrcDecoder::malformedForms_data()
{
    // Each row names a mutation, chosen by number in malformedForms, and a piece of text that the
    // decoder's error must contain.
    QTest::addColumn<int>("mutation");
    QTest::addColumn<QString>("error");
    // Objects of everyKind: 0 title, 1 label, 2 field, 3 field, 4 graffiti, 5 button, 6 checkbox,
    // 7 selector, 8 popup trigger, 9 list, 10 popup link, 11 table, 12 scroll bar, 13 gadget.
    QTest::newRow("empty") << 0 << "header alone";
    // Object records start at 68, after the header, so cutting to 67 bytes leaves less than the
    // header.
    QTest::newRow("header cut") << 1 << "header alone";
    QTest::newRow("more objects than the list holds") << 2 << "runs past its end";
    QTest::newRow("first record not after the list") << 3 << "Object 0 lies at";
    QTest::newRow("record beyond the end") << 4 << "Object 13 lies at";
    QTest::newRow("records out of order") << 5 << "Object 6 lies at";
    QTest::newRow("unknown type code") << 6 << "type code 4";
    QTest::newRow("push button style") << 7 << "control style 1";
    QTest::newRow("list with more items than it holds") << 8 << "do not fit";
    QTest::newRow("list item without end") << 9 << "has no end";
    QTest::newRow("table larger than its record") << 10 << "do not fit";
    QTest::newRow("label in an unknown font") << 11 << "font 9";
    QTest::newRow("field attribute the compiler never sets") << 12 << "in object 2,";
    QTest::newRow("byte after the last object") << 13 << "in object 13,";
    QTest::newRow("title with a position") << 14 << "in object 0,";
    QTest::newRow("window flags") << 15 << "in the form header";
    QTest::newRow("type entry's second byte") << 16 << "in the object list";
    QTest::newRow("title text without end") << 17 << "has no end";
    QTest::newRow("scroll bar cut") << 18 << "scroll bar takes 24";
}

void TestPalmrcDecoder::malformedForms()
{
    QFETCH(int, mutation);
    QFETCH(QString, error);
    // Every mutation starts from the everyKind form, which must decode first, so a refusal comes
    // from the change and not from the starting bytes.
    palmrc::Bytes b = everyKindForm();
    QVERIFY(!b.empty());
    QVERIFY(palmrc::decodeForm(b).ok);
    switch (mutation) {
    case 0: b.clear(); break;
    case 1: b.resize(67); break;
    // The word at 62 is set to 2000, and 2000 six-byte entries run past the end of the form.
    case 2: setWord(b, 62, 2000); break;
    // Adds 2 to the low byte of object 0's record offset, so the first record no longer starts
    // right after the list.
    case 3: b[68 + 5] += 2; break;
    // Replaces the low word of object 13's offset with 0x7000, which lies beyond the form's last
    // byte.
    case 4: setWord(b, 68 + 6 * 13 + 4, 0x7000); break;
    // Points object 6 at object 4's record, which comes before object 5's, so the records are out
    // of order.
    case 5: setWord(b, 68 + 6 * 6 + 4, int(recordAt(b, 4))); break;
    // Overwrites object 13's type byte with 4, a code the decoder does not know.
    case 6: b[68 + 6 * 13] = 4; break;
    // Byte 16 of a control record is its style; 1 is the push button style, which the compiler
    // never writes.
    case 7: b[recordAt(b, 5) + 16] = 1; break;
    // Claims 40 items for the three-item list, more than its record holds.
    case 8: setWord(b, recordAt(b, 9) + 16, 40); break;
    case 9:
        b = singleObjectForm("LIST \"ab\" ID 1 AT (0 0 20 20)"); // the item "ab" and a pad byte end it
        // The last two bytes, the NUL ending "ab" and the pad byte, become letters, so the item
        // never ends.
        b[b.size() - 2] = 'x';
        b[b.size() - 1] = 'y';
        break;
    // Writes 300 into a table word, so the table's data no longer fits its record.
    case 10: setWord(b, recordAt(b, 11) + 14, 300); break;
    case 11: b[recordAt(b, 1) + 8] = 9; break;
    case 12: b[recordAt(b, 2) + 10] |= 0x40; break;
    case 13:
        // Two zero bytes after the last record, which no object accounts for.
        b.push_back(0);
        b.push_back(0);
        break;
    case 14: b[recordAt(b, 0) + 1] = 1; break;
    // A nonzero byte 8 sets a window flag in the header.
    case 15: b[8] = 0x20; break;
    case 16: b[68 + 6 * 3 + 1] = 1; break;
    case 17:
        b = singleObjectForm("TITLE \"AB\""); // "AB", its end and a pad byte
        b[b.size() - 2] = 'C';
        b[b.size() - 1] = 'D';
        break;
    case 18:
        b = singleObjectForm("SCROLLBAR ID 3 AT (148 53 7 84)");
        // Drops the last four bytes, leaving the scroll bar fewer than the 24 bytes its record
        // takes.
        b.resize(b.size() - 4);
        break;
    }
    const palmrc::FormDecodeResult decoded = palmrc::decodeForm(b);
    // Each mutation must be refused, with an error naming where the decoder stopped.
    QVERIFY(!decoded.ok);
    QVERIFY2(QString::fromStdString(decoded.error).contains(error), decoded.error.c_str());
}

void TestPalmrcDecoder::everyCutOfAFormIsRefused()
{
    // Every prefix of the form, from 0 bytes up to one byte short, must be refused. The span hands
    // the decoder only n bytes of the whole buffer, so it cannot see the bytes that were cut.
    const palmrc::Bytes whole = everyKindForm();
    QVERIFY(!whole.empty());
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const palmrc::FormDecodeResult decoded = palmrc::decodeForm(std::span(whole.data(), n));
        QVERIFY2(!decoded.ok, qPrintable(QString("a form cut to %1 bytes was read").arg(n)));
        QVERIFY(!decoded.error.empty());
    }
}

// A changed byte is either refused or read as a form whose own bytes are the changed ones.
void TestPalmrcDecoder::changedBytesDecodeOnlyToThemselves()
{
    const palmrc::Bytes whole = everyKindForm();
    QVERIFY(!whole.empty());
    int accepted = 0;
    // Each byte is changed three ways, by flipping the lowest bit, the highest bit and all bits,
    // which gives three variants per byte.
    for (std::size_t at = 0; at < whole.size(); ++at) {
        for (const std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            palmrc::Bytes changed = whole;
            changed[at] ^= flip;
            const palmrc::FormDecodeResult decoded = palmrc::decodeForm(changed);
            if (!decoded.ok) {
                QVERIFY(!decoded.error.empty());
                continue;
            }
            palmrc::Bytes again;
            palmrc::encodeForm(decoded.form, again);
            // A changed form that decodes must re-encode to exactly the changed bytes, so the
            // decoder neither ignores nor normalizes any byte it accepts.
            QVERIFY2(again == changed, qPrintable(QString("byte %1 ^ %2").arg(at).arg(flip)));
            ++accepted;
        }
    }
    QVERIFY(accepted > 0); // positions, IDs and texts are free to change
}

void TestPalmrcDecoder::malformedNavigation_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("error");
    // A 20-byte header; the row names show that the first word is the version, the word at 6 is
    // the entry size and the last word is reserved.
    const QByteArray header = hexBytes("0001 0001 0014 0008 00000001 0002 0000 0000 0000");
    // One 8-byte entry; the header plus this entry make the 28 bytes that the errors name.
    const QByteArray entry = hexBytes("0002 0000 0000 0003");
    QTest::newRow("empty") << QByteArray() << "header alone";
    QTest::newRow("header cut") << header.left(19) << "header alone";
    QTest::newRow("version 2") << hexBytes("0002") + header.mid(2) + entry << "version 2";
    // Replaces the entry size 8 with 10.
    QTest::newRow("entry size 10") << header.left(6) + hexBytes("000a") + header.mid(8) + entry << "header";
    QTest::newRow("reserved word set") << header.left(18) + hexBytes("0001") + entry << "header";
    QTest::newRow("entry missing") << header << "entries take 28";
    QTest::newRow("entry cut") << header + entry.left(7) << "entries take 28";
    // A ninth byte after the single entry.
    QTest::newRow("bytes after the entries") << header + entry + hexBytes("00") << "entries take 28";
    // An entry whose flags word is 4, a flag the decoder does not know.
    QTest::newRow("unknown flag") << header + hexBytes("0002 0004 0000 0003") << "flags";
}

void TestPalmrcDecoder::malformedNavigation()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, error);
    // The row's QByteArray is copied into Bytes, the decoder's input type.
    const palmrc::Bytes bytes(data.begin(), data.end());
    const palmrc::NavigationDecodeResult decoded = palmrc::decodeNavigation(bytes);
    // Each row must be refused with an error containing the row's text.
    QVERIFY(!decoded.ok);
    QVERIFY2(QString::fromStdString(decoded.error).contains(error), decoded.error.c_str());
}

void TestPalmrcDecoder::fontTablesMeasureText()
{
    // The widths the fact sheet gives for font 0, and the bold and large heights.
    QCOMPARE(palmrc::charWidth(0, ' '), 2);
    QCOMPARE(palmrc::charWidth(0, 'A'), 5);
    QCOMPARE(palmrc::charWidth(0, '$'), 6);
    QCOMPARE(palmrc::textWidth(0, std::string_view("Yes")), 15);
    QCOMPARE(palmrc::textWidth(0, std::string_view("Select Date")), 47);
    // Font 1's height of 11 is the one the label checks rely on: a FONT 1 label is 12 high.
    QCOMPARE(palmrc::fontHeight(1), 11);
    QCOMPARE(palmrc::fontHeight(2), 14);
}

// Creates a QCoreApplication without a GUI and runs every private slot of TestPalmrcDecoder.
QTEST_GUILESS_MAIN(TestPalmrcDecoder)
#include "test_palmrc_decoder.moc"
