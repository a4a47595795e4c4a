// The handheld screens drawn from the forms Create writes: each object inside the bounds the
// compiler gave it, texts cut where the handheld cuts them, and the state of a form in use.
#include "FormObjects.h"
#include "FormPainter.h"
#include "FormSession.h"
#include "HandheldForm.h"
#include "ScreenExport.h"
#include "ScrollShapes.h"
#include "TestProject.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;
using palmrc::DecodedObject;
using palmrc::FormObjectKind;

class TestFormPainter : public QObject {
    Q_OBJECT
private slots:
    void objectsStayInTheirBounds_data();
    void objectsStayInTheirBounds();
    void everyShownObjectIsDrawn_data();
    void everyShownObjectIsDrawn();
    void longLabelIsCutAtTheScreenEdge();
    void labelBreaksOnlyAtItsLineFeeds();
    void wideItemsAreCutAtTheColumn();
    void zoomMakesSharpSquares();
    void stateIsDrawn();
    void tableScrollsToItsTop();
    void openListShowsItsArrows();
    void fieldLines_data();
    void fieldLines();
    void screenFileNames();
    void longScreenFileNamesAreCutBetweenCharacters_data();
    void longScreenFileNamesAreCutBetweenCharacters();
    void questionsBeingMadeAreDrawn();
    void triggersTakeTheWidthOfTheirLabel();
    void bordersLieOutsideTheBounds();
    void scrollBarOnlyForMoreThanAScreenful();
    void freshListHighlightsItsFirstItem();
    void buttonHeldDownLooksPressed();
    void notesShowItsInsertionPoint();
    void positionIsDrawn();
    void sharpAtDisplayScaling();

private:
    FormPainter m_painter;
};

namespace {

const QStringList tenTypes{"Text", "Numeric", "Currency", "Notes", "Yes/No", "Date/Time", "Signature",
    "Scanned Barcode", "Checkboxes", "Pulldown List"};
const QStringList someItems{"Red", "Green", "Blue", "Cyan", "Magenta", "Yellow", "Black", "White", "Grey"};

// A one-question project through the store and the real script writer, its form compiled and read back.
HandheldForm formOf(
    const QString& type, const QString& question = QStringLiteral("Which one?"), const QStringList& items = someItems)
{
    TestProject project;
    project.add({"Colour", question, type, "Colour", items});
    const QList<Question> questions = handheldQuestions(*project.store);
    if (questions.size() != 1)
        qFatal("the project has %d questions", int(questions.size()));
    const HandheldFormResult result = buildHandheldForm(questions.first());
    if (!result.ok)
        qFatal("%s: %s", qPrintable(type), qPrintable(result.error));
    return result.form;
}

bool isInk(const QImage& image, int x, int y)
{
    return image.pixel(x, y) != paperColour;
}

// The area of the image that has ink; empty when there is none.
QRect inkArea(const QImage& image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image, x, y))
                area = area.united(QRect(x, y, 1, 1));
    return area;
}

int inkIn(const QImage& image, const QRect& r)
{
    int count = 0;
    const QRect inside = r.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            count += isInk(image, x, y) ? 1 : 0;
    return count;
}

// The form with only its object at `index`, so that whatever is drawn belongs to that object.
palmrc::DecodedForm onlyObject(const palmrc::DecodedForm& form, size_t index)
{
    palmrc::DecodedForm single = form;
    single.objects = {form.objects[index]};
    return single;
}

const DecodedObject* findObject(const palmrc::DecodedForm& form, FormObjectKind kind, int id = -1)
{
    for (const DecodedObject& o : form.objects)
        if (o.kind == kind && (id < 0 || o.id == id))
            return &o;
    return nullptr;
}

size_t indexOf(const palmrc::DecodedForm& form, FormObjectKind kind, int id = -1)
{
    for (size_t i = 0; i < form.objects.size(); ++i)
        if (form.objects[i].kind == kind && (id < 0 || form.objects[i].id == id))
            return i;
    qFatal("no such object");
}

QRect rectOf(const DecodedObject& o)
{
    return tessaly::rectOf(o.bounds);
}

QPoint centreOfTrigger(const FormSession& session)
{
    return rectOf(*findObject(session.currentForm()->form, FormObjectKind::Control, 2)).center();
}

} // namespace

void TestFormPainter::objectsStayInTheirBounds_data()
{
    QTest::addColumn<QString>("type");
    for (const QString& type : tenTypes)
        QTest::newRow(qPrintable(type)) << type;
}

void TestFormPainter::objectsStayInTheirBounds()
{
    QFETCH(QString, type);
    const HandheldForm form = formOf(type);
    const QImage whole = m_painter.paint(form.form, form.content);
    QCOMPARE(whole.size(), QSize(160, 160));

    for (size_t i = 0; i < form.form.objects.size(); ++i) {
        const DecodedObject& o = form.form.objects[i];
        const QImage alone = m_painter.paint(onlyObject(form.form, i), form.content);
        QCOMPARE(alone.size(), QSize(160, 160));
        const QRect ink = inkArea(alone);
        // The title has no bounds: its bar is the top 15 rows. A frame lies just outside the bounds
        // of the object it borders.
        const bool bordered = o.kind == FormObjectKind::Control
            && ((o.control == palmrc::ControlKind::Button && o.framed)
                || o.control == palmrc::ControlKind::SelectorTrigger);
        const QRect allowed = o.kind == FormObjectKind::Title ? QRect(0, 0, 160, 15)
            : bordered                                        ? rectOf(o.bounds).adjusted(-1, -1, 1, 1)
                                                              : rectOf(o.bounds);
        QVERIFY2(ink.isEmpty() || allowed.contains(ink),
            qPrintable(QString("object %1 (kind %2) drawn at (%3 %4 %5 %6), bounds (%7 %8 %9 %10)")
                           .arg(i)
                           .arg(int(o.kind))
                           .arg(ink.x())
                           .arg(ink.y())
                           .arg(ink.width())
                           .arg(ink.height())
                           .arg(allowed.x())
                           .arg(allowed.y())
                           .arg(allowed.width())
                           .arg(allowed.height())));
    }
}

void TestFormPainter::everyShownObjectIsDrawn_data()
{
    objectsStayInTheirBounds_data();
}

void TestFormPainter::everyShownObjectIsDrawn()
{
    // Drawn alone, every object the handheld shows leaves ink; the hidden lists, the pop-up link,
    // the idle graffiti indicator and the empty, frameless field the program fills leave none. The
    // position field shows "1 of 1", as the viewer program writes it.
    QFETCH(QString, type);
    const HandheldForm form = formOf(type);
    for (size_t i = 0; i < form.form.objects.size(); ++i) {
        const DecodedObject& o = form.form.objects[i];
        const bool blank = (o.kind == FormObjectKind::List && !o.usable) || o.kind == FormObjectKind::PopupLink
            || o.kind == FormObjectKind::GraffitiIndicator
            || (o.kind == FormObjectKind::Field && !o.underlined && o.id != questionForm::positionFieldId);
        const int ink = inkIn(m_painter.paint(onlyObject(form.form, i), form.content), QRect(0, 0, 160, 160));
        QVERIFY2(blank ? ink == 0 : ink > 0,
            qPrintable(QString("object %1 (kind %2 id %3): %4 pixels").arg(i).arg(int(o.kind)).arg(o.id).arg(ink)));
    }
}

void TestFormPainter::longLabelIsCutAtTheScreenEdge()
{
    const HandheldForm form = formOf("Numeric", QString(255, QLatin1Char('W')));
    const DecodedObject* label = findObject(form.form, FormObjectKind::Label, 1);
    QVERIFY(label);
    QVERIFY(label->bounds.x + label->bounds.w > 160 * 10); // the compiler measures all of it
    const QImage alone
        = m_painter.paint(onlyObject(form.form, indexOf(form.form, FormObjectKind::Label, 1)), form.content);
    const QRect ink = inkArea(alone);
    QCOMPARE(ink.left(), 10);
    QVERIFY2(ink.right() >= 157, qPrintable(QString::number(ink.right()))); // the text runs to the edge
    QCOMPARE(ink.bottom() < label->bounds.y + label->bounds.h, true);
    // Every W cell on the screen holds the same picture: the text is laid out by the Palm widths.
    const int w = PalmText::charWidth(1, 'W');
    for (int x = 10 + w; x + w <= 160; x += w)
        for (int dx = 0; dx < w; ++dx)
            for (int y = 34; y < 45; ++y)
                QCOMPARE(isInk(alone, x + dx, y), isInk(alone, 10 + dx, y));
}

void TestFormPainter::labelBreaksOnlyAtItsLineFeeds()
{
    const QImage oneLine = [&] {
        const HandheldForm form = formOf("Numeric", "First line and more");
        return m_painter.paint(onlyObject(form.form, indexOf(form.form, FormObjectKind::Label, 1)), form.content);
    }();
    const HandheldForm twoLines = formOf("Numeric", "First line\nand more");
    const QImage broken = m_painter.paint(
        onlyObject(twoLines.form, indexOf(twoLines.form, FormObjectKind::Label, 1)), twoLines.content);
    const int lineHeight = PalmText::height(1);
    QVERIFY(inkIn(oneLine, QRect(0, 34, 160, lineHeight)) > 0);
    QCOMPARE(inkIn(oneLine, QRect(0, 34 + lineHeight, 160, 160)), 0);
    QVERIFY(inkIn(broken, QRect(0, 34, 160, lineHeight)) > 0);
    QVERIFY(inkIn(broken, QRect(0, 34 + lineHeight, 160, lineHeight)) > 0);
    QCOMPARE(inkIn(broken, QRect(0, 34 + 2 * lineHeight, 160, 160)), 0);
    // "and more" starts the second line at the label's left edge.
    QCOMPARE(inkArea(broken.copy(0, 34 + lineHeight, 160, lineHeight)).left(), 10);
    // The first line ends where "First line" ends.
    QVERIFY(inkArea(broken.copy(0, 34, 160, lineHeight)).right() < 10 + PalmText::width(1, "First line"));
}

void TestFormPainter::wideItemsAreCutAtTheColumn()
{
    const QStringList wide(9, QString(32, QLatin1Char('W')));
    const HandheldForm form = formOf("Checkboxes", "Which?", wide);
    const DecodedObject* table = findObject(form.form, FormObjectKind::Table);
    QVERIFY(table && table->columnWidths.size() == 2);
    const int textLeft = table->bounds.x + table->columnWidths[0] + table->columnSpacing;
    const int textRight = textLeft + table->columnWidths[1] - 1;
    const QImage alone
        = m_painter.paint(onlyObject(form.form, indexOf(form.form, FormObjectKind::Table)), form.content);
    QVERIFY(PalmText::width(0, std::string(32, 'W')) > table->columnWidths[1]);
    for (int row = 0; row < table->rows; ++row) {
        const QRect line(0, table->bounds.y + row * table->rowHeight, 160, table->rowHeight);
        const QRect ink = inkArea(alone.copy(line));
        QVERIFY(ink.right() <= textRight);
        QVERIFY2(ink.right() >= textRight - 2, qPrintable(QString("row %1 ends at %2").arg(row).arg(ink.right())));
        QVERIFY(inkIn(alone, QRect(table->bounds.x, line.y(), table->columnWidths[0], line.height())) > 0);
    }
    QCOMPARE(inkIn(alone, QRect(textRight + 1, 0, 160, 160)), 0);
}

void TestFormPainter::zoomMakesSharpSquares()
{
    const HandheldForm form = formOf("Date/Time");
    const QImage one = m_painter.paint(form.form, form.content);
    for (int zoom = 1; zoom <= 4; ++zoom) {
        const QImage zoomed = m_painter.paint(form.form, form.content, FormState(), zoom);
        QCOMPARE(zoomed.size(), QSize(160 * zoom, 160 * zoom));
        for (int y = 0; y < 160; y += 3)
            for (int x = 0; x < 160; ++x)
                for (int d = 0; d < zoom; ++d)
                    QCOMPARE(zoomed.pixel(x * zoom + d, y * zoom + zoom - 1 - d), one.pixel(x, y));
    }
}

void TestFormPainter::stateIsDrawn()
{
    // What the Try the Form window will set: each change shows inside its object, and only there.
    struct Case {
        QString type;
        int id;
        std::function<void(FormState&)> set;
    };
    const QList<Case> cases{
        {"Numeric", 2, [](FormState& s) { s.fieldTexts[2] = "12345"; }},
        {"Text", 2, [](FormState& s) { s.fieldTexts[2] = QString("word ").repeated(40); }},
        {"Yes/No", 3, [](FormState& s) { s.checkedControls.insert(3); }},
        {"Date/Time", 2, [](FormState& s) { s.triggerLabels[2] = "3/14/05"; }},
        {"Pulldown List", 2, [](FormState& s) { s.triggerLabels[2] = "Magenta"; }},
        {"Checkboxes", 2, [](FormState& s) { s.checkedRows[2] = {1}; }},
        {"Notes", 2, [](FormState& s) { s.fieldTexts[2] = "A note"; }},
        {"Signature", 2,
            [](FormState& s) {
                s.strokes[2] = {{QPoint(10, 80), QPoint(100, 120)}};
            }},
    };
    for (const Case& c : cases) {
        const HandheldForm form = formOf(c.type);
        FormState state;
        c.set(state);
        const QImage before = m_painter.paint(form.form, form.content);
        const QImage after = m_painter.paint(form.form, form.content, state);
        QRect changed;
        for (int y = 0; y < 160; ++y)
            for (int x = 0; x < 160; ++x)
                if (before.pixel(x, y) != after.pixel(x, y))
                    changed = changed.united(QRect(x, y, 1, 1));
        QRect bounds;
        for (const DecodedObject& o : form.form.objects)
            if (o.id == c.id && o.kind != FormObjectKind::PopupLink) {
                // A trigger takes the width of its new label, and a frame lies outside the bounds.
                bounds = rectOf(o.bounds).united(shownBounds(o, state));
                if (o.kind == FormObjectKind::Control && o.control == palmrc::ControlKind::SelectorTrigger)
                    bounds.adjust(-1, -1, 1, 1);
            }
        QVERIFY2(!changed.isEmpty(), qPrintable(c.type));
        QVERIFY2(bounds.contains(changed), qPrintable(c.type));
    }

    // The focus: a field's insertion point after its text, a ring around a control.
    const HandheldForm numeric = formOf("Numeric");
    FormState typed;
    typed.fieldTexts[2] = "12";
    FormState focused = typed;
    focused.focusId = 2;
    const QImage withText = m_painter.paint(numeric.form, numeric.content, typed);
    const QImage withCaret = m_painter.paint(numeric.form, numeric.content, focused);
    const int caretX = 10 + PalmText::width(0, "12");
    QCOMPARE(inkIn(withText, QRect(caretX, 56, 1, 9)), 0);
    QVERIFY(inkIn(withCaret, QRect(caretX, 56, 1, 9)) >= 8);
    FormState next;
    next.focusId = 100;
    const QImage ring = m_painter.paint(numeric.form, numeric.content, next);
    QCOMPARE(ring.pixel(122 - 2, 144 - 2), focusColour);

    // An open pop-up list lies over the form with its items, the chosen one inverted.
    const HandheldForm pulldown = formOf("Pulldown List");
    const DecodedObject* list = findObject(pulldown.form, FormObjectKind::List, 3);
    QVERIFY(list);
    FormState open;
    open.openListId = 3;
    open.listSelection = 1;
    const QImage opened = m_painter.paint(pulldown.form, pulldown.content, open);
    const QRect listRect = rectOf(list->bounds);
    QVERIFY(inkIn(opened, listRect) > inkIn(m_painter.paint(pulldown.form, pulldown.content), listRect));
    const int lineHeight = PalmText::height(list->font);
    QCOMPARE(listRect.height(), 8 * lineHeight);                                          // VISIBLEITEMS 8
    QCOMPARE(opened.pixel(listRect.right(), listRect.top() + lineHeight + 1), inkColour); // row 1 inverted
    QCOMPARE(opened.pixel(listRect.right(), listRect.top() + 1), paperColour);
    // Its frame lies around its bounds, which hold eight items: the eighth, "White", is in the last row.
    QCOMPARE(opened.pixel(listRect.left() - 1, listRect.top()), inkColour);
    QCOMPARE(opened.pixel(listRect.right() + 1, listRect.bottom()), inkColour);
    QVERIFY(
        inkIn(opened, QRect(listRect.left(), listRect.bottom() - lineHeight + 1, listRect.width(), lineHeight)) > 0);
}

void TestFormPainter::openListShowsItsArrows()
{
    // Nine items in eight rows: an arrow at the bottom while items lie below, at the top once
    // items lie above; the items' texts keep out of the arrows' strip.
    const QStringList wide(9, QString(12, QLatin1Char('W')));
    const HandheldForm form = formOf("Pulldown List", "Which?", wide);
    const DecodedObject* list = findObject(form.form, FormObjectKind::List, 3);
    QVERIFY(list);
    const QRect b = rectOf(list->bounds);
    QVERIFY(b.right() < 160);
    const int lineHeight = PalmText::height(list->font);
    const QRect topCell(b.right() - listArrowStrip + 1, b.top(), listArrowStrip, lineHeight);
    const QRect bottomCell(b.right() - listArrowStrip + 1, b.bottom() - lineHeight + 1, listArrowStrip, lineHeight);
    FormState open;
    open.openListId = 3;
    const QImage first = m_painter.paint(form.form, form.content, open);
    QCOMPARE(inkIn(first, topCell.adjusted(0, 0, -1, 0)), 0);
    QVERIFY(inkIn(first, bottomCell) > 0);
    QVERIFY(inkIn(first, QRect(b.left(), b.top(), b.width() - listArrowStrip, lineHeight)) > 0);
    open.listTop = 1;
    const QImage last = m_painter.paint(form.form, form.content, open);
    QVERIFY(inkIn(last, topCell) > 0);
    QCOMPARE(inkIn(last, bottomCell.adjusted(0, 0, -1, 0)), 0);
    // A list that holds all its items has no strip: its text runs to the right edge.
    const HandheldForm few = formOf("Pulldown List", "Which?", QStringList(3, QString(12, QLatin1Char('W'))));
    open.listTop = 0;
    const QImage whole = m_painter.paint(few.form, few.content, open);
    const QRect fewList = rectOf(findObject(few.form, FormObjectKind::List, 3)->bounds);
    QVERIFY(
        inkIn(whole, QRect(fewList.right() - listArrowStrip + 1, fewList.top(), listArrowStrip - 1, lineHeight)) > 0);
}

void TestFormPainter::tableScrollsToItsTop()
{
    const HandheldForm form = formOf("Checkboxes");
    const DecodedObject* table = findObject(form.form, FormObjectKind::Table);
    const DecodedObject* bar = findObject(form.form, FormObjectKind::ScrollBar);
    QVERIFY(table && bar);
    QCOMPARE(form.content.tableItems.at(2).size(), size_t(someItems.size()));
    FormState scrolled;
    scrolled.tableTops[2] = 2;
    const size_t tableIndex = indexOf(form.form, FormObjectKind::Table);
    const QImage top = m_painter.paint(onlyObject(form.form, tableIndex), form.content);
    const QImage down = m_painter.paint(onlyObject(form.form, tableIndex), form.content, scrolled);
    // Row 0 scrolled by two shows what row 2 showed.
    const int h = table->rowHeight;
    QCOMPARE(down.copy(0, table->bounds.y, 160, h), top.copy(0, table->bounds.y + 2 * h, 160, h));
    // The scroll bar's car moves down with it.
    // (The bar takes its values from the table, so the table stays in the form: the bar's column
    // is looked at alone.)
    const QImage barTop = m_painter.paint(form.form, form.content).copy(rectOf(bar->bounds));
    const QImage barDown = m_painter.paint(form.form, form.content, scrolled).copy(rectOf(bar->bounds));
    const int middle = 3;
    auto carTop = [&](const QImage& image) {
        for (int y = 5; y < bar->bounds.h - 5; ++y)
            if (isInk(image, middle - 1, y))
                return y;
        return -1;
    };
    QVERIFY(carTop(barTop) > 0);
    QVERIFY(carTop(barDown) > carTop(barTop));
}

void TestFormPainter::fieldLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<QStringList>("lines");
    // In the standard font "a" is 5 pixels and a space 2.
    QTest::newRow("fits") << "aa aa" << 100 << true << QStringList{"aa aa"};
    QTest::newRow("after the space") << "aaa aaa" << 20 << true << QStringList{"aaa ", "aaa"};
    QTest::newRow("long word") << "aaaaaaaaaa" << 20 << true << QStringList{"aaaa", "aaaa", "aa"};
    QTest::newRow("line feed") << "a\nb" << 100 << true << QStringList{"a", "b"};
    QTest::newRow("single line") << "aaa aaa" << 20 << false << QStringList{"aaa aaa"};
}

void TestFormPainter::fieldLines()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, multiple);
    QFETCH(QStringList, lines);
    QCOMPARE(PalmText::charWidth(0, 'a'), 5);
    const std::string bytes = text.toStdString();
    QStringList got;
    for (const std::string_view line : FormObjects::fieldLines(0, bytes, width, multiple))
        got << QString::fromLatin1(line.data(), qsizetype(line.size()));
    QCOMPARE(got, lines);
}

void TestFormPainter::screenFileNames()
{
    QCOMPARE(screenFileName(1, 10, "Store"), QString("01-Store.png"));
    QCOMPARE(screenFileName(10, 10, "A/B:C"), QString("10-A_B_C.png"));
    QCOMPARE(screenFileName(7, 128, "Seven"), QString("007-Seven.png"));
    QCOMPARE(screenFileName(1, 1, QString(255, 'x')), "01-" + QString(100, 'x') + ".png");
}

void TestFormPainter::longScreenFileNamesAreCutBetweenCharacters_data()
{
    QTest::addColumn<QString>("columnName");
    QTest::addColumn<QString>("character"); // the name is whole characters of this kind only
    const QString cjk = QStringLiteral("\u6E2C");
    const QString emoji = QStringLiteral("\U0001F600");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"); // one character on screen
    const QString accented = QStringLiteral("e\u0301");
    QTest::newRow("100 CJK characters") << cjk.repeated(100) << cjk;
    QTest::newRow("255 CJK characters") << cjk.repeated(255) << cjk;
    QTest::newRow("emoji beyond 16 bits") << emoji.repeated(100) << emoji;
    QTest::newRow("a family joined into one") << family.repeated(40) << family;
    QTest::newRow("letters with combining accents") << accented.repeated(127) << accented;
}

// A name longer than the file system takes in bytes is cut between two characters as the reader sees
// them, so that the picture can be written and its name reads as the column's own beginning.
void TestFormPainter::longScreenFileNamesAreCutBetweenCharacters()
{
    QFETCH(QString, columnName);
    QFETCH(QString, character);
    const QString name = screenFileName(12, 128, columnName);
    QVERIFY(name.startsWith(QStringLiteral("012-")) && name.endsWith(QStringLiteral(".png")));
    const QString kept = name.mid(4, name.size() - 8);
    QVERIFY(!kept.isEmpty());
    QCOMPARE(kept, character.repeated(kept.size() / character.size()));
    // As long as the bytes allow, with room for the new file ("NAME.XXXXXX") that replaces an older one.
    const qsizetype bytes = QFile::encodeName(name).size();
    QVERIFY2(bytes <= 255 - 7, qPrintable(QString::number(bytes)));
    QVERIFY(bytes + QFile::encodeName(character).size() > 255 - 7 || kept.size() / character.size() == 100);
    QTemporaryDir folder;
    QFile file(folder.filePath(name));
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.errorString()));
    QFile beside(folder.filePath(name + QStringLiteral(".AbC123")));
    QVERIFY2(beside.open(QIODevice::WriteOnly), qPrintable(beside.errorString()));
}

void TestFormPainter::questionsBeingMadeAreDrawn()
{
    // The view shows a question while it is written: a list without items yet, an empty question.
    for (const QString& type : {QStringLiteral("Pulldown List"), QStringLiteral("Checkboxes")}) {
        const HandheldFormResult result
            = buildHandheldForm({.type = type, .title = "Title", .question = "", .columnName = "Column"});
        QVERIFY2(result.ok, qPrintable(type + ": " + result.error));
        QVERIFY(inkIn(m_painter.paint(result.form.form, result.form.content), QRect(0, 0, 160, 160)) > 0);
    }
    // A type the writer does not know cannot be compiled, and says why.
    const HandheldFormResult wrong
        = buildHandheldForm({.type = "Essay", .title = "Title", .question = "Q", .columnName = "Column"});
    QVERIFY(!wrong.ok);
    QVERIFY(!wrong.error.isEmpty());
}

void TestFormPainter::triggersTakeTheWidthOfTheirLabel()
{
    // A trigger resizes to the label set on it, away from its anchored edge, cut only by the screen.
    const QString longItem = QStringLiteral("Riverside Market Hall North Wing");
    const HandheldForm form = formOf("Pulldown List", "Which?", {"North", longItem});
    const size_t index = indexOf(form.form, FormObjectKind::Control, 2);
    const DecodedObject& trigger = form.form.objects[index];
    QVERIFY(trigger.leftAnchor);
    const QRect compiled = rectOf(trigger.bounds);
    FormState chosen;
    chosen.triggerLabels[2] = longItem;
    const QImage grown = m_painter.paint(onlyObject(form.form, index), form.content, chosen);
    const QRect ink = inkArea(grown);
    QCOMPARE(ink.left(), compiled.left() + 1);                                         // the arrow stays where it was
    QVERIFY(compiled.left() + PalmText::width(0, handheldBytes(longItem)) + 18 > 160); // it runs off the screen
    QVERIFY2(ink.right() >= 152, qPrintable(QString::number(ink.right())));
    // A short label: the trigger is as wide as PilRC's AUTO width, text + 18.
    chosen.triggerLabels[2] = "North";
    QCOMPARE(shownBounds(trigger, chosen),
        QRect(compiled.left(), compiled.top(), PalmText::width(0, "North") + 18, compiled.height()));
    QVERIFY(inkArea(m_painter.paint(onlyObject(form.form, index), form.content, chosen)).right()
        < compiled.left() + PalmText::width(0, "North") + 18);

    // Anchored at its right edge, it grows to the left and keeps its right edge.
    palmrc::DecodedForm right = onlyObject(form.form, index);
    right.objects[0].leftAnchor = false;
    right.objects[0].bounds.x = 90;
    chosen.triggerLabels[2] = longItem;
    const QRect leftward = inkArea(m_painter.paint(right, form.content, chosen));
    QVERIFY2(leftward.left() < 90 - 40, qPrintable(QString::number(leftward.left())));
    QVERIFY(leftward.right() <= 90 + compiled.width() - 1);
    chosen.triggerLabels[2] = "North";
    const int northWidth = PalmText::width(0, "North") + 18;
    QCOMPARE(shownBounds(right.objects[0], chosen),
        QRect(90 + compiled.width() - northWidth, compiled.top(), northWidth, compiled.height()));
    chosen.triggerLabels[2] = longItem;

    // A chosen date widens its selector the same way, frame and all.
    const HandheldForm dates = formOf("Date/Time");
    const size_t selector = indexOf(dates.form, FormObjectKind::Control, 2);
    FormState dated;
    dated.triggerLabels[2] = "12/28/2026";
    const QRect selectorBounds = shownBounds(dates.form.objects[selector], dated);
    QCOMPARE(selectorBounds.width(), PalmText::width(0, "12/28/2026") + 6);
    QCOMPARE(inkArea(m_painter.paint(onlyObject(dates.form, selector), dates.content, dated)),
        selectorBounds.adjusted(-1, -1, 1, 1));
    // And a tap lands on the grown trigger.
    FormSession session({{.type = "Pulldown List",
        .title = "Store",
        .question = "Which?",
        .columnName = "S",
        .items = {"North", longItem}}});
    session.tap(rectOf(trigger.bounds).center());
    session.press(HandheldKey::Down);
    session.press(HandheldKey::Select);
    QCOMPARE(session.currentState().triggerLabels.at(2), longItem);
    session.tap(QPoint(150, compiled.center().y()));
    QCOMPARE(session.currentState().openListId, 3);
}

void TestFormPainter::bordersLieOutsideTheBounds()
{
    // "The button must begin at pixel 1. Its border is then drawn at pixel 0": Prev, at x 2 with
    // width 35, has its frame at 1 and 37.
    const HandheldForm form = formOf("Text");
    struct Case {
        int id;
        int left;
        int right;
    };
    for (const Case c : {Case{99, 1, 37}, Case{100, 121, 157}, Case{101, 63, 99}}) {
        const QImage alone
            = m_painter.paint(onlyObject(form.form, indexOf(form.form, FormObjectKind::Control, c.id)), form.content);
        const QRect ink = inkArea(alone);
        QCOMPARE(ink.left(), c.left);
        QCOMPARE(ink.right(), c.right);
        QCOMPARE(ink.top(), 143);
        QCOMPARE(ink.bottom(), 159);
        QVERIFY(isInk(alone, c.left, 151));
        QVERIFY(isInk(alone, c.right, 151));
    }
}

void TestFormPainter::scrollBarOnlyForMoreThanAScreenful()
{
    // Seven rows: seven items or fewer need no scroll bar; the eighth brings it.
    for (int count : {1, 7, 8, 9}) {
        const HandheldForm form = formOf("Checkboxes", "Which?", someItems.mid(0, count));
        const DecodedObject* bar = findObject(form.form, FormObjectKind::ScrollBar);
        QVERIFY(bar);
        const int ink = inkIn(m_painter.paint(form.form, form.content), rectOf(bar->bounds));
        QVERIFY2(count > 7 ? ink > 0 : ink == 0, qPrintable(QString("%1 items: %2 pixels").arg(count).arg(ink)));
    }
}

void TestFormPainter::freshListHighlightsItsFirstItem()
{
    // "First List Item Is Default Selection": opened before anything is chosen, the list shows
    // its first item highlighted, and Select takes it.
    FormSession session(
        {{.type = "Pulldown List", .title = "Colour", .question = "Which?", .columnName = "C", .items = someItems}});
    session.tap(centreOfTrigger(session));
    QCOMPARE(session.currentState().openListId, 3);
    const HandheldForm& form = *session.currentForm();
    const QRect list = rectOf(*findObject(form.form, FormObjectKind::List, 3));
    const int lineHeight = PalmText::height(0);
    const QImage opened = m_painter.paint(form.form, form.content, session.currentState());
    QCOMPARE(opened.pixel(list.right(), list.top() + 1), inkColour);
    QCOMPARE(opened.pixel(list.right(), list.top() + lineHeight + 1), paperColour);
    session.press(HandheldKey::Select);
    QCOMPARE(session.currentState().triggerLabels.at(2), someItems.first());
}

void TestFormPainter::buttonHeldDownLooksPressed()
{
    FormSession session({{.type = "Text", .title = "Colour", .question = "Which?", .columnName = "C"}});
    const HandheldForm& form = *session.currentForm();
    const QRect next = rectOf(*findObject(form.form, FormObjectKind::Control, 100));
    const QImage up = m_painter.paint(form.form, form.content, session.currentState());
    session.tap(next.center());
    const QImage held = m_painter.paint(form.form, form.content, session.currentState());
    QVERIFY(inkIn(held, next) > next.width() * next.height() / 2);
    QVERIFY(inkIn(up, next) < next.width() * next.height() / 4);
    // Leaving the button lets it up without acting; coming back and lifting acts.
    session.drag(QPoint(80, 80));
    QCOMPARE(session.currentState().pressedId, 0);
    session.drag(next.center());
    QCOMPARE(session.currentState().pressedId, 100);
    QCOMPARE(session.currentIndex(), 0);
    session.lift();
    QCOMPARE(session.currentIndex(), 1);
}

void TestFormPainter::notesShowItsInsertionPoint()
{
    // Focused, Notes shows its insertion point after its text; a Signature area shows none.
    const HandheldForm notes = formOf("Notes");
    const QRect inside = rectOf(*findObject(notes.form, FormObjectKind::Gadget, 2)).adjusted(2, 2, -2, -2);
    FormState typed;
    typed.fieldTexts[2] = "A note";
    FormState focused = typed;
    focused.focusId = 2;
    const int caretX = inside.left() + PalmText::width(0, "A note");
    const QRect caret(caretX, inside.top(), 1, PalmText::height(0) - 1);
    QCOMPARE(inkIn(m_painter.paint(notes.form, notes.content, typed), caret), 0);
    QVERIFY(inkIn(m_painter.paint(notes.form, notes.content, focused), caret) >= PalmText::height(0) - 2);
    const HandheldForm signature = formOf("Signature");
    FormState signing;
    signing.focusId = 2;
    const QRect signatureInside = rectOf(*findObject(signature.form, FormObjectKind::Gadget, 2)).adjusted(2, 2, -2, -2);
    QCOMPARE(inkIn(m_painter.paint(signature.form, signature.content, signing),
                 QRect(signatureInside.left(), signatureInside.top(), 1, PalmText::height(0) - 1)),
        0);
}

void TestFormPainter::positionIsDrawn()
{
    // "n of N" as Try the Form draws it: the view and the exported screens show it too.
    TestProject project;
    project.add({"A", "First?", "Text", "A", {}});
    project.add({"B", "Second?", "Numeric", "B", {}});
    const QList<Question> questions = handheldQuestions(*project.store);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(questions[1].number, 2);
    QCOMPARE(questions[1].count, 2);
    FormSession session(questions);
    session.next();
    const HandheldFormResult built = buildHandheldForm(questions[1]);
    QVERIFY(built.ok);
    const QImage view = m_painter.paint(built.form.form, built.form.content);
    const HandheldForm& tried = *session.currentForm();
    const QImage tryForm = m_painter.paint(tried.form, tried.content, session.currentState());
    const QRect field = rectOf(*findObject(built.form.form, FormObjectKind::Field, questionForm::positionFieldId));
    QCOMPARE(view.copy(field), tryForm.copy(field));
    QVERIFY(inkIn(view, field) > 0);
    FormState written;
    written.fieldTexts[questionForm::positionFieldId] = "2 of 2";
    QCOMPARE(view.copy(field), m_painter.paint(built.form.form, ViewerContent(), written).copy(field));
}

void TestFormPainter::sharpAtDisplayScaling()
{
    // At 125 % and 150 % display scaling each handheld pixel is a square of whole display pixels,
    // and the picture still takes 160 × zoom logical pixels.
    const HandheldForm form = formOf("Date/Time");
    const QImage one = m_painter.paint(form.form, form.content);
    struct Case {
        int zoom;
        qreal ratio;
        int pixels;
    };
    for (const Case c : {Case{1, 1.0, 1}, Case{2, 1.25, 3}, Case{1, 1.5, 2}, Case{2, 1.5, 3}, Case{4, 1.25, 5}}) {
        const QImage shown = FormPainter::forDisplay(one, c.zoom, c.ratio);
        QCOMPARE(shown.size(), QSize(160, 160) * c.pixels);
        QCOMPARE(shown.deviceIndependentSize(), QSizeF(160.0 * c.zoom, 160.0 * c.zoom));
        for (int y = 0; y < 160; y += 7)
            for (int x = 0; x < 160; ++x)
                for (int d = 0; d < c.pixels; ++d)
                    QCOMPARE(shown.pixel(x * c.pixels + d, y * c.pixels + c.pixels - 1 - d), one.pixel(x, y));
    }
}

QTEST_MAIN(TestFormPainter)
#include "test_form_painter.moc"
