/*
 * Checks two template builders against exact text. buildTypeControls turns a question type name
 * and its items into resource lines, and buildNavigation turns a type name into a navigation
 * block. QTest runs each `_data` slot first, and its rows feed the slot of the same name, so one
 * comparison is repeated for every type. Type names must match exactly, and an unknown name gives
 * "Wrong Type". The last pair of slots checks that each item becomes exactly one quoted, escaped
 * list entry.
 */
#include "TypeTemplates.h"

#include <QTest>

using namespace tessaly;

class TestTypeTemplates : public QObject {
    Q_OBJECT
private slots:
    void controls_data();
    void controls();
    void navigation_data();
    void navigation();
    void itemsAreOneEntryEach_data();
    void itemsAreOneEntryEach();
};

void TestTypeTemplates::controls_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("expected");

    // Shared by Text and Scanned Barcode: the barcode controls are these same field lines followed
    // by a Scan button with id 3.
    const QString textLines = "FIELD id 2 at (PREVLEFT PREVBOTTOM+10 135 60) UNDERLINED MAXCHARS 255\r\n"
                              "MULTIPLELINES GRAFFITISTATEINDICATOR AT (142 126)\r\n";
    QTest::newRow("Text") << "Text" << QStringList() << textLines;
    QTest::newRow("Numeric") << "Numeric" << QStringList()
                             << "FIELD id 2 at (PREVLEFT PREVBOTTOM+10 50 12) UNDERLINED NUMERIC MAXCHARS 9\r\n";
    // Only the list types use their items, which become the quoted LIST entries. POPUPLIST ties
    // trigger 2 to list 3.
    QTest::newRow("Pulldown List")
        << "Pulldown List" << QStringList{"a", "b", "c"}
        << "POPUPTRIGGER \"\" ID 2 AT (10 70 64 12) USABLE LEFTANCHOR\r\n"
           "LIST \"a\" \"b\" \"c\" ID 3 AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE\r\n"
           "POPUPLIST ID 2 3\r\n";
    QTest::newRow("Yes/No") << "Yes/No" << QStringList()
                            << "CHECKBOX \"Yes\" ID 2 AT (PREVLEFT PREVBOTTOM+10 AUTO AUTO) GROUP 1\r\n"
                               "CHECKBOX \"No\" ID 3 AT (PREVRIGHT+10 PREVTOP AUTO AUTO) GROUP 1\r\n";
    QTest::newRow("Signature") << "Signature" << QStringList() << "GADGET ID 2     AT (4 75 152 61)\r\n";
    QTest::newRow("Notes") << "Notes" << QStringList() << "GADGET ID 2 AT(4 50 152 88)\r\n";
    QTest::newRow("Date/Time") << "Date/Time" << QStringList()
                               << "LABEL \"Date:\" id 4 AT (24 64)\r\n"
                                  "SELECTORTRIGGER \"Select Date\" ID 2 AT (PREVLEFT+28 PREVTOP AUTO AUTO)\r\n"
                                  "LABEL \"Time:\" id 5 AT (24 84)\r\n"
                                  "SELECTORTRIGGER \"Select Time\" ID 3 AT (PREVLEFT+28 PREVTOP AUTO AUTO)\r\n";
    QTest::newRow("Currency") << "Currency" << QStringList()
                              << "LABEL \"$\" id 3 AT (24 64)\r\n"
                                 "FIELD id 2 at (PREVRIGHT PREVTOP 80 12) UNDERLINED NUMERIC MAXCHARS 10\r\n";
    QTest::newRow("Scanned Barcode") << "Scanned Barcode" << QStringList()
                                     << textLines + "BUTTON \"Scan\" id 3 at (66 119 AUTO AUTO)\r\n";
    QTest::newRow("Checkboxes")
        << "Checkboxes" << QStringList{"a", "b", "c"}
        << "TABLE ID 2 AT (13 54 133 82) ROWS 7 COLUMNS 2 COLUMNWIDTHS 12 120\r\n"
           "SCROLLBAR ID 3  AT (PREVRIGHT+2 PREVTOP-1 7 PREVHEIGHT+2) USABLE VALUE 50 MIN 0 MAX 100 PAGESIZE 10\r\n"
           "LIST \"a\" \"b\" \"c\" ID 4 AT (13 PREVTOP AUTO AUTO) VISIBLEITEMS 1 NONUSABLE\r\n";
    // Matching is case-sensitive, so "text" is not "Text".
    QTest::newRow("unknown: lower case") << "text" << QStringList() << "Wrong Type\r\n";
    // An unknown type ignores its items: an empty type with one item still gives only "Wrong
    // Type".
    QTest::newRow("unknown: empty") << "" << QStringList{"x"} << "Wrong Type\r\n";
}

void TestTypeTemplates::controls()
{
    QFETCH(QString, type);
    QFETCH(QStringList, items);
    QFETCH(QString, expected);
    QCOMPARE(buildTypeControls(type, items), expected);
}

void TestTypeTemplates::navigation_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("middle");

    // In the two-control chain, 2 leads down to 3, 3 to 99 and 99 to 101. The fixed tail then
    // takes 101 to 100 and 100 back up to 2, closing a loop. One-control types skip id 3.
    const QString twoControls = "ID 2 BELOW 3\r\nID 3 BELOW 99 ABOVE 2\r\nID 99 BELOW 101 ABOVE 3\r\n";
    const QString oneControl = "ID 2 BELOW 100\r\nID 99 BELOW 101 ABOVE 2\r\n";
    QTest::newRow("Text") << "Text" << oneControl;
    QTest::newRow("Numeric") << "Numeric" << oneControl;
    QTest::newRow("Pulldown List") << "Pulldown List" << oneControl;
    QTest::newRow("Yes/No") << "Yes/No" << twoControls;
    QTest::newRow("Signature") << "Signature" << oneControl;
    QTest::newRow("Notes") << "Notes" << oneControl;
    QTest::newRow("Date/Time") << "Date/Time" << twoControls;
    // Currency has an object 3, but its controls row shows it is a label, so it gets the
    // one-control chain.
    QTest::newRow("Currency: its object 3 is a label") << "Currency" << oneControl;
    QTest::newRow("Scanned Barcode") << "Scanned Barcode" << twoControls;
    QTest::newRow("Checkboxes") << "Checkboxes" << oneControl;
    // Unlike buildTypeControls, an unknown type here gives no error text; it falls back to the
    // one-control chain.
    QTest::newRow("unknown") << "yes/no" << oneControl;
}

void TestTypeTemplates::navigation()
{
    QFETCH(QString, type);
    QFETCH(QString, middle);
    // Every type shares the same header and the same tail for ids 101 and 100; only the middle
    // differs.
    QCOMPARE(buildNavigation(type),
        "INITIALSTATE 0x00000001\r\nINITIALOBJECTID 2\r\nBegin\r\n" + middle
            + "ID 101 BELOW 100 ABOVE 99\r\nID 100 BELOW 2 ABOVE 101\r\nEND\r\n");
}

void TestTypeTemplates::itemsAreOneEntryEach_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("entries");

    QTest::newRow("comma inside an item")
        << QStringList{"Congo, Democratic Republic", "Chad"} << " \"Congo, Democratic Republic\" \"Chad\"";
    // These are C++ literals: the item `5" disk` is expected as "5\" disk", and `A\B` as "A\\B"
    // with the backslash doubled.
    QTest::newRow("quote and backslash") << QStringList{"5\" disk", "A\\B"} << " \"5\\\" disk\" \"A\\\\B\"";
    // The trailing backslash is doubled so that it cannot escape the closing quote.
    QTest::newRow("trailing backslash") << QStringList{"end\\"} << " \"end\\\\\"";
    QTest::newRow("empty item") << QStringList{""} << " \"\"";
}

void TestTypeTemplates::itemsAreOneEntryEach()
{
    QFETCH(QStringList, items);
    QFETCH(QString, entries);
    // For Checkboxes the LIST is the last line, hence endsWith. For Pulldown List a POPUPLIST line
    // follows it, hence contains.
    QVERIFY(buildTypeControls("Checkboxes", items)
                .endsWith("LIST" + entries + " ID 4 AT (13 PREVTOP AUTO AUTO) VISIBLEITEMS 1 NONUSABLE\r\n"));
    QVERIFY(
        buildTypeControls("Pulldown List", items)
            .contains("LIST" + entries + " ID 3 AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE\r\n"));
}

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestTypeTemplates)
#include "test_type_templates.moc"
