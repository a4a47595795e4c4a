// The compiler in memory: lexing, values, positions, every record layout and the error messages.
#include "palmrc/compiler.h"
#include "palmrc/cp1252.h"
#include "palmrc/database.h"
#include "palmrc_test_support.h"

#include <QtEndian>
#include <QTest>

#include <algorithm>
#include <cstring>

// Each slot with a _data partner runs once per row that partner adds, fetching the row's columns
// by name.
class TestPalmrcCompiler : public QObject {
    Q_OBJECT

private slots:
    void tinyScriptGivesTheDocumentedRoAndPrc();
    void yesNoFormIsByteExact();
    void dataResources_data();
    void dataResources();
    void escapes_data();
    void escapes();
    void arithmetic_data();
    void arithmetic();
    void autoSizes_data();
    void autoSizes();
    void previousRectangle_data();
    void previousRectangle();
    void records_data();
    void records();
    void multipleLinesBelongsToTheFieldAbove();
    void graffitiWarning_data();
    void graffitiWarning();
    void malformedScripts_data();
    void malformedScripts();
    void resourceIdsFillSixteenBits();
    void lineEndsAndComments();
    void linesOfAnyLength();
    void streamedScriptsCompileAlike_data();
    void streamedScriptsCompileAlike();
    void keywordsIgnoreCase();
    void cp1252Names_data();
    void cp1252Names();
    void truncatedDatabasesAreRefused_data();
    void truncatedDatabasesAreRefused();
};

namespace {

palmrc::Bytes toBytes(const QByteArray& a)
{
    // Copies the array's bytes so readDatabase gets the palmrc byte type.
    return palmrc::Bytes(a.begin(), a.end());
}

QByteArray databaseBytes(const palmrc::DatabaseHeader& header, const std::vector<palmrc::ResourceView>& resources)
{
    palmrc::Bytes out;
    std::string error;
    // An empty array on failure makes a refused write show up as a mismatch against the expected
    // bytes.
    if (!palmrc::writeDatabase(header, resources, out, error))
        return {};
    return toQBytes(out);
}

// The rectangle (x, y, w, h) of a control or list record.
QList<int> rectOf(const QByteArray& record)
{
    QList<int> r;
    // Skips the record's first two bytes and reads four signed big-endian 16-bit values; gadget
    // records hold their rectangle two bytes later, so other tests read those from offset 4.
    for (int i = 0; i < 4; ++i)
        r << qFromBigEndian<qint16>(record.constData() + 2 + 2 * i);
    return r;
}

// Compiles `script` as pilrc reads a file: through a window of `window` bytes, getting at most
// `chunk` bytes from each read.
palmrc::CompileResult compileStreamed(const QByteArray& script, std::size_t window, std::size_t chunk)
{
    palmrc::CompileResult result;
    qsizetype at = 0;
    const palmrc::ScriptReader read = [&](char* buffer, std::size_t max) {
        // Bounded by the caller's buffer, by chunk and by what is left, so once the script is used
        // up every call returns 0.
        const std::size_t n = std::min({max, chunk, static_cast<std::size_t>(script.size() - at)});
        std::memcpy(buffer, script.constData() + at, n);
        at += static_cast<qsizetype>(n);
        return n;
    };
    const palmrc::ResourceSink keep
        = [&](const palmrc::ResourceType& type, std::uint16_t id, std::span<const std::uint8_t> data) {
              // Copies each span into a Bytes the result owns.
              result.resources.push_back(palmrc::Resource{type, id, palmrc::Bytes(data.begin(), data.end())});
          };
    result.ok = palmrc::compileScript(read, keep, result.diagnostics, window);
    return result;
}

// One line per resource, type, ID and data in hex, so a failed comparison names the resource that
// differs.
QStringList resourcesText(const palmrc::CompileResult& result)
{
    QStringList lines;
    for (const palmrc::Resource& r : result.resources)
        lines << QString::fromStdString(palmrc::typeText(r.type)) + " " + QString::number(r.id) + " "
                + toQBytes(r.data).toHex();
    return lines;
}

} // namespace

void TestPalmrcCompiler::tinyScriptGivesTheDocumentedRoAndPrc()
{
    // Four resources: hex data whose bytes sit on the line after its header, a string table, an
    // icon name and a version.
    const palmrc::CompileResult result
        = compile("hex\"flds\" ID 1000\r\n0x00 0x01\r\nSTRINGTABLE ID 1004 \"\" \"Age\"\r\n\r\n"
                  "applicationiconname id 1000 \"Tiny\"\r\nversion id 1 \"1.0\"\r\n");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));

    palmrc::DatabaseHeader ro;
    ro.name = "Tiny.ro";
    // .ro files take the fixed palmrc::roTimestamp for both dates and keep the resources in
    // compile order.
    ro.created = ro.modified = palmrc::roTimestamp;
    ro.type = palmrc::makeType("RESO");
    ro.creator = palmrc::makeType("pRES");
    QCOMPARE(databaseBytes(ro, palmrc::viewsOf(result.resources)), hexBytes(R"(
        5469 6e79 2e72 6f00 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
        0001 0001 adc0 bea0 adc0 bea0 0000 0000 0000 0000 0000 0000 0000 0000 5245 534f
        7052 4553 0000 0000 0000 0000 0004 666c 6473 03e8 0000 0078 7453 544c 03ec 0000
        007a 7441 494e 03e8 0000 0081 7476 6572 0001 0000 0087 0000 0001 0000 0141 6765
        0054 696e 7900 0031 2e30 00)"));

    std::vector<palmrc::ResourceView> sorted = palmrc::viewsOf(result.resources);
    // The .prc, unlike the .ro, gets its resources through sortResources before writing, which is
    // the order difference between the two expected dumps.
    palmrc::sortResources(sorted);
    palmrc::DatabaseHeader prc;
    prc.name = "Tiny";
    prc.attributes = palmrc::attrResourceDb | palmrc::attrHidden;
    prc.created = prc.modified = 0x01020304;
    prc.type = palmrc::makeType("tsrm");
    prc.creator = palmrc::makeType("Tvlc");
    QCOMPARE(databaseBytes(prc, sorted), hexBytes(R"(
        5469 6e79 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000 0000
        0101 0001 0102 0304 0102 0304 0000 0000 0000 0000 0000 0000 0000 0000 7473 726d
        5476 6c63 0000 0000 0000 0000 0004 666c 6473 03e8 0000 0078 7441 494e 03e8 0000
        007a 7453 544c 03ec 0000 0080 7476 6572 0001 0000 0087 0000 0001 5469 6e79 0000
        0000 0141 6765 0031 2e30 00)"));
}

void TestPalmrcCompiler::yesNoFormIsByteExact()
{
    // Mixed-case keywords, CR LF line ends, PREV* arithmetic, AUTO sizes and escapes in one form.
    // Traced: the FONT 1 label at (10 34) is 30 by 12, so the Yes checkbox sits at (10, 34+12+10)
    // = (10, 56) and is 33 wide; No then sits at x = 10+33+10 = 53. Prev at (2 144 35 15) ends at
    // 37, so Next sits at 37+85 = 122 with the same size.
    const palmrc::CompileResult result
        = compile("FORM ID 1 at (0 0 160 160)\r\nnoframe\r\nnosavebehind\r\nbegin\r\ntitle \"Agree\"\r\n"
                  "label \"Do you agree?\" id 1 AT (10 34) FONT 1\r\n"
                  "CHECKBOX \"Yes\" ID 2 AT (PREVLEFT PREVBOTTOM+10 AUTO AUTO) GROUP 1\r\n"
                  "CHECKBOX \"No\" ID 3 AT (PREVRIGHT+10 PREVTOP AUTO AUTO) GROUP 1\r\n"
                  "BUTTON \"\\v\" ID 97 AT (150 33 8 13) FONT 3 NOFRAME\r\n"
                  "FIELD id 98 at (10 21 80 13) MAXCHARS 15 NONEDITABLE\r\n"
                  "BUTTON \"Prev\" id 99 at (2 144 35 15)\r\n"
                  "BUTTON \"Next\" id 100 at (PREVRIGHT+85 PREVTOP PREVWIDTH PREVHEIGHT)\r\n"
                  "BUTTON \"Clear\" id 101 at (64 144 PREVWIDTH PREVHEIGHT)\r\n"
                  "BUTTON \"\\t\" id 102 at (148 2 8 11) FONT 3 NOFRAME\r\nend\r\n");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    // No Graffiti warning either, because the only field is NONEDITABLE.
    QVERIFY(result.diagnostics.empty());
    QCOMPARE(resourceData(result, "tFRM"), hexBytes(R"(
        0000 0000 0000 0000 1200 0000 0000 00a0 00a0 0000 0000 0000 0000 0000 0000 0000
        0000 0000 0000 0000 0001 8000 0000 0000 0000 0000 0000 0000 0000 0000 0000 000a
        0000 0000 0900 0000 0080 0800 0000 0092 0100 0000 00ae 0100 0000 00c6 0100 0000
        00de 0000 0000 00f4 0100 0000 011c 0100 0000 0136 0100 0000 0150 0100 0000 016a
        0000 0000 0000 0000 0000 0000 4167 7265 6500 0001 000a 0022 8000 0100 0000 0000
        446f 2079 6f75 2061 6772 6565 3f00 0002 000a 0038 0021 000c 0000 0000 c800 0200
        0100 5965 7300 0003 0035 0038 001d 000c 0000 0000 c800 0200 0100 4e6f 0000 0061
        0096 0021 0008 000d 0000 0000 c800 0003 0000 0b00 0062 000a 0015 0050 000d 9200
        0000 0000 0000 0000 0000 0000 0000 0000 000f 0000 0000 0000 0000 0000 0063 0002
        0090 0023 000f 0000 0000 c900 0000 0000 5072 6576 0000 0064 007a 0090 0023 000f
        0000 0000 c900 0000 0000 4e65 7874 0000 0065 0040 0090 0023 000f 0000 0000 c900
        0000 0000 436c 6561 7200 0066 0094 0002 0008 000b 0000 0000 c800 0003 0000 0900)"));
}

void TestPalmrcCompiler::dataResources_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QByteArray>("expected");

    // Hex data may start on the header's line or the next, with any spacing and line ends after
    // it.
    QTest::newRow("hex bytes") << QByteArray("hex\"flds\" ID 1000\r\n0x00 0x02") << QByteArray("flds")
                               << hexBytes("0002");
    QTest::newRow("hex trailing space") << QByteArray("hex\"fldt\" ID 1001\r\n0x04 0x00 \r\n") << QByteArray("fldt")
                                        << hexBytes("0400");
    QTest::newRow("hex quoted text") << QByteArray("hex\"desc\" ID 1003\r\n\"A \\\"quoted\\\" desc\" 0x00")
                                     << QByteArray("desc") << QByteArray("A \"quoted\" desc", 16);
    QTest::newRow("hex folder") << QByteArray("HEX \"sdir\" id 1005\r\n\"C:\\\\Data\\\\\" 0x00") << QByteArray("sdir")
                                << QByteArray("C:\\Data\\", 9);
    QTest::newRow("hex empty guid") << QByteArray("HEX \"guid\" id 1006\r\n\"\" 0x00") << QByteArray("guid")
                                    << hexBytes("00");
    // .w writes two bytes, .l four and .b one; a plain number is one byte, 010 is ten as leading
    // zeros do not mean octal, and the u suffix is accepted.
    QTest::newRow("hex sizes") << QByteArray("hex \"abcd\" ID 1 0xff.w 1.l 0x7.b 010 3u") << QByteArray("abcd")
                               << hexBytes("00ff 00000001 07 0a 03");
    // Hex data gets no terminating zero and no padding, so three characters stay three bytes.
    QTest::newRow("hex odd size stays odd")
        << QByteArray("hex \"abcd\" ID 1 \"abc\"") << QByteArray("abcd") << QByteArray("abc");
    // The first string is the prefix, written before the entry count, and each entry follows with
    // its terminating zero.
    QTest::newRow("string table") << QByteArray("STRINGTABLE ID 1004 \"\" \"Colors\" \"Agree\"") << QByteArray("tSTL")
                                  << hexBytes("00 0002 436f6c6f727300 416772656500");
    QTest::newRow("string table empty entry")
        << QByteArray("STRINGTABLE ID 1004 \"\" \"\" \"a\"") << QByteArray("tSTL") << hexBytes("00 0002 00 6100");
    // + joins "a" and "b" into one entry, so this table has two entries, not three.
    QTest::newRow("string table joined") << QByteArray("STRINGTABLE ID 1004 \"p\" \"a\" + \"b\" \"c\"")
                                         << QByteArray("tSTL") << hexBytes("7000 0002 616200 6300");
    // Seven characters plus the zero make eight bytes, already even; "AllTypes" needs nine and
    // gets one more zero to reach ten.
    QTest::newRow("icon name even") << QByteArray("applicationiconname id 1000 \"Survey1\"") << QByteArray("tAIN")
                                    << hexBytes("5375727665793100");
    QTest::newRow("icon name padded") << QByteArray("applicationiconname id 1000 \"AllTypes\"") << QByteArray("tAIN")
                                      << hexBytes("416c6c54797065730000");
    QTest::newRow("version") << QByteArray("version id 1 \"1.0\"") << QByteArray("tver") << hexBytes("312e3000");
    QTest::newRow("empty version") << QByteArray("version id 1 \"\"") << QByteArray("tver") << hexBytes("00");
    QTest::newRow("navigation")
        << QByteArray("NAVIGATION ID 4\r\nINITIALSTATE 0x00000001\r\nINITIALOBJECTID 2\r\nBegin\r\nID 2 BELOW 3\r\n"
                      "ID 3 BELOW 99 ABOVE 2\r\nID 99 BELOW 101 ABOVE 3\r\nID 101 BELOW 100 ABOVE 99\r\n"
                      "ID 100 BELOW 2 ABOVE 101\r\nEND\r\n")
        << QByteArray("fnav")
        << hexBytes("0001 0005 0014 0008 00000001 0002 0000 0000 0000 0002 0000 0000 0003 0003 0000 0002 0063"
                    "0063 0000 0003 0065 0065 0000 0063 0064 0064 0000 0065 0002");
    // Header words in any order and any case, and a whole table on one line, compile alike.
    QTest::newRow("navigation flags, header in any order")
        << QByteArray("navigation id 1 initialobjectid 7 initialstate 2 begin id 5 skip bigbutton above 1 end")
        << QByteArray("fnav") << hexBytes("0001 0001 0014 0008 00000002 0007 0000 0000 0000 0005 8001 0001 0000");
}

void TestPalmrcCompiler::dataResources()
{
    QFETCH(QByteArray, script);
    QFETCH(QByteArray, type);
    QFETCH(QByteArray, expected);
    const palmrc::CompileResult result = compile(script);
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    QCOMPARE(result.resources.size(), std::size_t{1});
    QCOMPARE(resourceData(result, type.constData()), expected);
}

void TestPalmrcCompiler::escapes_data()
{
    QTest::addColumn<QByteArray>("source");
    QTest::addColumn<QByteArray>("bytes");

    // Each escape's result follows in order; \e and \z are accepted as well.
    QTest::newRow("letters") << QByteArray(R"(\a\b\f\n\r\t\v\e\z)") << hexBytes("07 08 0c 0a 0d 09 0b 1b 1a");
    QTest::newRow("backslash and quote") << QByteArray(R"(\\\")") << hexBytes("5c 22");
    // Octal takes three digits at most: \123 is 83, an S, and the 4 is plain text.
    QTest::newRow("octal three digits at most") << QByteArray(R"(\1234)") << QByteArray("S4");
    QTest::newRow("octal") << QByteArray(R"(\101)") << QByteArray("A");
    // Octal wraps modulo 256: \777 is 511, giving 255, and \401 is 257, giving 1.
    QTest::newRow("octal modulo 256") << QByteArray(R"(\777\401)") << hexBytes("ff 01");
    QTest::newRow("hex") << QByteArray(R"(\x41)") << QByteArray("A");
    // Hex digits are taken while the value stays within 255: 0x41 is taken, but 0x414 would exceed
    // it, so the 4 is text; \x100 likewise gives 0x10 and then a 0.
    QTest::newRow("hex stops at 255") << QByteArray(R"(\x414)") << QByteArray("A4");
    QTest::newRow("hex 100") << QByteArray(R"(\x100)") << hexBytes("10 30");
    QTest::newRow("hex any case") << QByteArray(R"(\xfF\X41)") << hexBytes("ff 41");
    // \0 leaves nothing, and the 8 after it is plain text.
    QTest::newRow("zero escape dropped") << QByteArray(R"(\08)") << QByteArray("8");
    QTest::newRow("hex without digits dropped") << QByteArray(R"(a\xg)") << QByteArray("ag");
    // \400 is 256, which wraps to 0 and ends the text, so only the "a" before it is kept.
    QTest::newRow("wrapped octal ends the text") << QByteArray(R"(a\400bc)") << QByteArray("a");
    QTest::newRow("underscore dropped") << QByteArray(R"(a\_b)") << QByteArray("ab");
    QTest::newRow("other characters lose the backslash") << QByteArray(R"(\q\D\')") << QByteArray("qD'");
    QTest::newRow("raw high bytes and tab") << QByteArray("\xe9\t\xff") << hexBytes("e9 09 ff");
    QTest::newRow("comment markers are text") << QByteArray("// /* x */") << QByteArray("// /* x */");
    // \b and \t are escapes even inside a path, so "c:\temp" gives a colon, a tab and "emp".
    QTest::newRow("a windows path") << QByteArray(R"(a\b c:\temp)") << hexBytes("61 08 20 63 3a 09 65 6d 70");
}

void TestPalmrcCompiler::escapes()
{
    QFETCH(QByteArray, source);
    QFETCH(QByteArray, bytes);
    // Hex resources add no zero after a string, so the resource holds exactly what the escapes
    // produce.
    const palmrc::CompileResult result = compile("hex \"abcd\" ID 1 \"" + source + "\"");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    QCOMPARE(resourceData(result, "abcd"), bytes);
}

void TestPalmrcCompiler::arithmetic_data()
{
    QTest::addColumn<QByteArray>("expression");
    QTest::addColumn<int>("value");

    // The gadget before the tested one sits at (10 20 9 5): PREVRIGHT 19, PREVBOTTOM 25.
    QTest::newRow("no precedence") << QByteArray("PREVRIGHT+2*3") << 63;
    QTest::newRow("left to right") << QByteArray("5*2+1") << 11;
    // The minus applies to everything after it: -(2+5) = -7.
    QTest::newRow("leading minus negates the rest") << QByteArray("-2+5") << -7;
    // PREVTOP is 20, so 20-40 = -20.
    QTest::newRow("subtraction") << QByteArray("PREVTOP-40") << -20;
    QTest::newRow("spaces are irrelevant") << QByteArray("PREVBOTTOM - 1") << 24;
    QTest::newRow("division truncates") << QByteArray("7/2") << 3;
    // Negation comes after the division: -(7/2) = -3.
    QTest::newRow("negative division") << QByteArray("-7/2") << -3;
    QTest::newRow("parentheses") << QByteArray("2*(3+4)") << 14;
    QTest::newRow("no octal") << QByteArray("010") << 10;
    // 0x1f is 31 and 0x0A is 10, giving 41; the X may be either case.
    QTest::newRow("hex") << QByteArray("0X1f+0x0A") << 41;
    // 10 + 9 + 5 = 24.
    QTest::newRow("every PREV") << QByteArray("PREVLEFT+PREVWIDTH+PREVHEIGHT") << 24;
}

void TestPalmrcCompiler::arithmetic()
{
    QFETCH(QByteArray, expression);
    QFETCH(int, value);
    // Record 1 is the second gadget; its left edge, at offset 4 of a gadget record, holds the
    // value of the expression.
    const QByteArray record = formRecord("GADGET ID 1 AT (10 20 9 5)\nGADGET ID 2 AT (" + expression + " 0 1 1)", 1);
    QVERIFY(!record.isEmpty());
    QCOMPARE(int(qFromBigEndian<qint16>(record.constData() + 4)), value);
}

void TestPalmrcCompiler::autoSizes_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // Controls in fonts 0 and 1 get height 12 and the FONT 2 selector 15; widths come from the
    // text and the font.
    QTest::newRow("checkbox Yes") << QByteArray(R"(CHECKBOX "Yes" ID 2 AT (10 56 AUTO AUTO) GROUP 1)") << 33 << 12;
    QTest::newRow("checkbox No") << QByteArray(R"(CHECKBOX "No" ID 2 AT (10 56 AUTO AUTO))") << 29 << 12;
    QTest::newRow("selector date") << QByteArray(R"(SELECTORTRIGGER "Select Date" ID 2 AT (1 1 AUTO AUTO))") << 53
                                   << 12;
    QTest::newRow("selector time") << QByteArray(R"(SELECTORTRIGGER "Select Time" ID 2 AT (1 1 AUTO AUTO))") << 54
                                   << 12;
    QTest::newRow("button") << QByteArray(R"(BUTTON "Scan" id 3 at (66 119 AUTO AUTO))") << 31 << 12;
    QTest::newRow("popup trigger") << QByteArray(R"(POPUPTRIGGER "Pick" ID 2 AT (1 1 AUTO AUTO))") << 34 << 12;
    QTest::newRow("empty popup trigger") << QByteArray(R"(POPUPTRIGGER "" ID 2 AT (1 1 AUTO AUTO))") << 18 << 12;
    QTest::newRow("button font 1") << QByteArray(R"(BUTTON "Go" ID 2 AT (1 1 AUTO AUTO) FONT 1)") << 26 << 12;
    QTest::newRow("selector font 2") << QByteArray(R"(SELECTORTRIGGER "Go" ID 2 AT (1 1 AUTO AUTO) FONT 2)") << 21
                                     << 15;
    QTest::newRow("checkbox font 1") << QByteArray(R"(CHECKBOX "Go" ID 2 AT (1 1 AUTO AUTO) FONT 1)") << 32 << 12;
    // List height is visible items times the item height: 8 * 11 = 88 in font 0, 3 * 14 = 42 in
    // font 2 and 2 * 11 = 22 in font 7.
    QTest::newRow("list 8 visible") << QByteArray(R"(LIST "Red" "Green" "Blue" ID 3 AT (1 1 AUTO AUTO) VISIBLEITEMS 8)")
                                    << 31 << 88;
    QTest::newRow("list 1 visible") << QByteArray(R"(LIST "a" "b" "c" ID 3 AT (1 1 AUTO AUTO) VISIBLEITEMS 1)") << 11
                                    << 11;
    QTest::newRow("list font 2") << QByteArray(R"(LIST "Red" "Green" ID 3 AT (1 1 AUTO AUTO) FONT 2 VISIBLEITEMS 3)")
                                 << 39 << 42;
    QTest::newRow("list font 7") << QByteArray(R"(LIST "Red" "Green" ID 3 AT (1 1 AUTO AUTO) VISIBLEITEMS 2 FONT 7)")
                                 << 36 << 22;
    // 20 * 11 = 220 exceeds the screen and is cut to 160.
    QTest::newRow("list capped at 160") << QByteArray(R"(LIST "a" ID 3 AT (1 1 AUTO AUTO) VISIBLEITEMS 20)") << 11
                                        << 160;
    // VISIBLEITEMS overrides an explicit height: 50 becomes 2 * 11 = 22, while the width 10 stays.
    QTest::newRow("visible items replace a height")
        << QByteArray(R"(LIST "a" "b" ID 3 AT (1 1 10 50) VISIBLEITEMS 2)") << 10 << 22;
    QTest::newRow("list without visible items")
        << QByteArray(R"(LIST "Red" "Green" ID 3 AT (10 10 AUTO AUTO))") << 31 << 12;
    // A zero height is filled from the item count: 3 * 11 = 33.
    QTest::newRow("list of zero height") << QByteArray(R"(LIST "a" "b" "c" ID 3 AT (1 1 AUTO 0))") << 11 << 33;
    QTest::newRow("list keeps an explicit height") << QByteArray(R"(LIST "a" ID 3 AT (1 1 20 30))") << 20 << 30;
}

void TestPalmrcCompiler::autoSizes()
{
    QFETCH(QByteArray, object);
    QFETCH(int, width);
    QFETCH(int, height);
    const QByteArray record = formRecord(object, 0);
    QVERIFY(!record.isEmpty());
    // rectOf reads control and list records, whose rectangle starts at byte 2.
    const QList<int> rect = rectOf(record);
    QCOMPARE(rect.at(2), width);
    QCOMPARE(rect.at(3), height);
}

void TestPalmrcCompiler::previousRectangle_data()
{
    QTest::addColumn<QByteArray>("objects");
    QTest::addColumn<QList<int>>("rect");

    // The probe copies whatever rectangle the PREV* words give, so its own rectangle is the
    // previous one.
    const QByteArray probe = "GADGET ID 9 AT (PREVLEFT PREVTOP PREVWIDTH PREVHEIGHT)";
    // Before any object, the previous rectangle is the form's bounds.
    QTest::newRow("form bounds at begin") << probe << QList<int>{0, 0, 160, 160};
    QTest::newRow("title is skipped") << QByteArray("title \"T\"\n" + probe) << QList<int>{0, 0, 160, 160};
    QTest::newRow("label font 1") << QByteArray("label \"Agree\" id 1 AT (10 34) FONT 1\n" + probe)
                                  << QList<int>{10, 34, 30, 12};
    QTest::newRow("label font 0") << QByteArray("LABEL \"$\" id 3 AT (24 64)\n" + probe) << QList<int>{24, 64, 6, 12};
    QTest::newRow("graffiti indicator") << QByteArray("GRAFFITISTATEINDICATOR AT (142 126)\n" + probe)
                                        << QList<int>{142, 126, 9, 10};
    // Titles and popup lists leave the previous rectangle as it was.
    QTest::newRow("popup list is skipped")
        << QByteArray("GADGET ID 1 AT (1 2 3 4)\nPOPUPLIST ID 2 3\n" + probe) << QList<int>{1, 2, 3, 4};
    // The list's rectangle counts after VISIBLEITEMS has set its height to 8 * 11 = 88.
    QTest::newRow("list after its height rule")
        << QByteArray("LIST \"Red\" ID 3 AT (13 30 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE\n" + probe)
        << QList<int>{13, 30, 21, 88};
    // PREVRIGHT after the "$" label is 24+6 = 30.
    QTest::newRow("currency field") << QByteArray(
        "LABEL \"$\" id 3 AT (24 64)\nFIELD id 2 at (PREVRIGHT PREVTOP 80 12) UNDERLINED NUMERIC MAXCHARS 10\n" + probe)
                                    << QList<int>{30, 64, 80, 12};
}

void TestPalmrcCompiler::previousRectangle()
{
    QFETCH(QByteArray, objects);
    QFETCH(QList<int>, rect);
    // Each object is on its own line and the probe is last, so the newline count is the probe's
    // index; titles and popup lists still count, as they make records.
    const int index = int(objects.count('\n'));
    const QByteArray record = formRecord(objects, index);
    QVERIFY(!record.isEmpty());
    QList<int> got;
    // Gadget records hold the rectangle from byte 4.
    for (int i = 0; i < 4; ++i)
        got << qFromBigEndian<qint16>(record.constData() + 4 + 2 * i);
    QCOMPARE(got, rect);
}

void TestPalmrcCompiler::records_data()
{
    QTest::addColumn<QByteArray>("object");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("title") << QByteArray("title \"T4\"") << hexBytes("0000 0000 0000 0000 0000 0000 5434 0000");
    QTest::newRow("label") << QByteArray("label \"Pick colors\" id 1 AT (10 34) FONT 1")
                           << hexBytes("0001 000a 0022 8000 0100 0000 0000 5069636b20636f6c6f727300");
    QTest::newRow("button no frame") << QByteArray("BUTTON \"\\v\" ID 97 AT (150 33 8 13) FONT 3 NOFRAME")
                                     << hexBytes("0061 0096 0021 0008 000d 0000 0000 c800 0003 0000 0b00");
    QTest::newRow("checkbox") << QByteArray("CHECKBOX \"Yes\" ID 2 AT (10 56 AUTO AUTO) GROUP 1")
                              << hexBytes("0002 000a 0038 0021 000c 0000 0000 c800 0200 0100 5965 7300");
    QTest::newRow("selector trigger") << QByteArray("SELECTORTRIGGER \"Select Date\" ID 2 AT (52 64 AUTO AUTO)")
                                      << hexBytes("0002 0034 0040 0035 000c 0000 0000 c900 0400 0000 "
                                                  "53656c6563742044617465 00");
    QTest::newRow("popup trigger") << QByteArray("POPUPTRIGGER \"\" ID 2 AT (10 70 64 12) USABLE LEFTANCHOR")
                                   << hexBytes("0002 000a 0046 0040 000c 0000 0000 c800 0300 0000 0000");
    QTest::newRow("nonusable button") << QByteArray("BUTTON \"A\" ID 5 AT (1 2 3 4) NONUSABLE")
                                      << hexBytes("0005 0001 0002 0003 0004 0000 0000 4900 0000 0000 4100");
    QTest::newRow("field") << QByteArray("FIELD id 98 at (10 21 80 13) MAXCHARS 15 NONEDITABLE")
                           << hexBytes("0062 000a 0015 0050 000d 9200 00000000000000000000000000000000 000f "
                                       "0000000000000000 0000");
    QTest::newRow("numeric field font 2")
        << QByteArray("FIELD id 2 at (10 56 50 12) UNDERLINED NUMERIC MAXCHARS 9 FONT 2")
        << hexBytes("0002 000a 0038 0032 000c b242 00000000000000000000000000000000 0009 0000000000000000 0200");
    QTest::newRow("list") << QByteArray(
        "LIST \"Red\" \"Green\" \"Blue\" ID 3 AT (13 30 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE")
                          << hexBytes("0003 000d 001e 001f 0058 4000 00000000 0003 00000000 0000 0000000000000000"
                                      "000000000000000000000000 52656400 477265656e00 426c756500 00");
    QTest::newRow("usable list") << QByteArray("LIST \"a\" ID 4 AT (1 1 10 11)")
                                 << hexBytes("0004 0001 0001 000a 000b c000 00000000 0001 00000000 0000 "
                                             "0000000000000000 00000000 6100");
    QTest::newRow("popup link") << QByteArray("POPUPLIST ID 2 3") << hexBytes("0002 0003");
    QTest::newRow("scroll bar") << QByteArray(
        "SCROLLBAR ID 3 AT (148 53 7 84) USABLE VALUE 50 MIN 0 MAX 100 PAGESIZE 10")
                                << hexBytes("0094 0035 0007 0054 0003 8000 0032 0000 0064 000a 0000 0000");
    QTest::newRow("gadget") << QByteArray("GADGET ID 2 AT(4 50 152 88)")
                            << hexBytes("0002 c000 0004 0032 0098 0058 0000 0000 0000 0000");
    QTest::newRow("graffiti indicator") << QByteArray("GRAFFITISTATEINDICATOR AT (142 126)") << hexBytes("008e 007e");
    // AT and the parentheses may both be left out.
    QTest::newRow("without AT and parentheses")
        << QByteArray("GADGET ID 5 1 2 3 4") << hexBytes("0005 c000 0001 0002 0003 0004 0000 0000 0000 0000");

    // The expected record is built in parts: a fixed head padded with 58 zero bytes, the column
    // part, one entry for each of the seven rows and 8 * 7 * 2 zero bytes at the end.
    QByteArray table = hexBytes("0002 000d 0036 0085 0052 4000 0002 0007") + QByteArray(58, '\0');
    table += hexBytes("000c 0000 0001 000000000000000000000000 0078 0000 0001 000000000000000000000000");
    for (int row = 0; row < 7; ++row)
        table += hexBytes("0000 000b 00000000 0101 0000");
    table += QByteArray(8 * 7 * 2, '\0');
    QTest::newRow("table") << QByteArray("TABLE ID 2 AT (13 54 133 82) ROWS 7 COLUMNS 2 COLUMNWIDTHS 12 120") << table;
}

void TestPalmrcCompiler::records()
{
    QFETCH(QByteArray, object);
    QFETCH(QByteArray, record);
    // Each object is record 0 of its own plain form.
    QCOMPARE(formRecord(object, 0), record);
}

void TestPalmrcCompiler::multipleLinesBelongsToTheFieldAbove()
{
    // MULTIPLELINES starts a line, yet belongs to the field above, not to the indicator after it.
    const QByteArray objects = "FIELD id 2 at (10 56 135 60) UNDERLINED MAXCHARS 255\r\n"
                               "MULTIPLELINES GRAFFITISTATEINDICATOR AT (142 126)";
    // Bytes 10 and 11 hold the field's attribute bits, which must include MULTIPLELINES.
    QCOMPARE(formRecord(objects, 0).mid(10, 2), hexBytes("a240"));
    QCOMPARE(formRecord(objects, 1), hexBytes("008e 007e"));
    const palmrc::CompileResult result = compile("FORM ID 1 AT (0 0 160 160) BEGIN\r\n" + objects + "\r\nEND\r\n");
    QVERIFY(result.ok);
    // The indicator on the same form also keeps away the Graffiti warning.
    QVERIFY(result.diagnostics.empty());
}

void TestPalmrcCompiler::graffitiWarning_data()
{
    QTest::addColumn<QByteArray>("objects");
    QTest::addColumn<bool>("warned");

    // Only a form holding an editable field and no indicator, before or after the field, is
    // warned.
    QTest::newRow("editable field") << QByteArray("FIELD id 2 at (1 1 50 12) NUMERIC") << true;
    QTest::newRow("non-editable field") << QByteArray("FIELD id 2 at (1 1 50 12) NONEDITABLE") << false;
    QTest::newRow("with indicator") << QByteArray("FIELD id 2 at (1 1 50 12)\nGRAFFITISTATEINDICATOR AT (1 1)")
                                    << false;
    QTest::newRow("indicator first") << QByteArray("GRAFFITISTATEINDICATOR AT (1 1)\nFIELD id 2 at (1 1 50 12)")
                                     << false;
    QTest::newRow("no field") << QByteArray("GADGET ID 2 AT (1 1 2 2)") << false;
}

void TestPalmrcCompiler::graffitiWarning()
{
    QFETCH(QByteArray, objects);
    QFETCH(bool, warned);
    // The version after the form shows that compiling goes on past the warning.
    const QByteArray script = "FORM ID 1 AT (0 0 160 160)\nBEGIN\n" + objects + "\nEND\nversion id 1 \"x\"\n";
    const palmrc::CompileResult result = compile(script);
    QVERIFY(result.ok);
    const int endLine = int(script.left(script.indexOf("\nEND")).count('\n')) + 2;
    QCOMPARE(diagnosticsText(result),
        warned ? QStringLiteral("%1: warning: Form has editable field(s) without Graffiti State Indicator").arg(endLine)
               : QString());
    // A warning drops nothing: the form and the version are both kept.
    QCOMPARE(result.resources.size(), std::size_t{2});
}

void TestPalmrcCompiler::malformedScripts_data()
{
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<QString>("message");

    const QByteArray form = "FORM ID 1 AT (0 0 160 160)\nBEGIN\n";
    QTest::newRow("wrong type") << QByteArray(form + "label \"q\" id 1 AT (10 34) FONT 1\nWrong Type\nEND\n")
                                << "4: error: Unknown token: Wrong";
    // The message texts, spacing included, are matched exactly.
    QTest::newRow("unknown top-level word") << QByteArray("version id 1 \"1\"\n\nBogus")
                                            << "3: error: Unknown token : 'Bogus' (FORM, NAVIGATION, STRINGTABLE, HEX, "
                                               "APPLICATIONICONNAME or VERSION expected)";
    QTest::newRow("attribute of another kind")
        << QByteArray(form + "CHECKBOX \"x\" ID 2 AT (1 1 AUTO AUTO) NOFRAME\nEND") << "3: error: NOFRAME unexpected";
    QTest::newRow("form attribute after begin")
        << QByteArray(form + "NOSAVEBEHIND\nEND") << "3: error: Unknown token: NOSAVEBEHIND";
    QTest::newRow("hex byte too big") << QByteArray("hex \"abcd\" ID 1\n0x100")
                                      << "2: error: HEX data must be BYTE (0..255)";
    QTest::newRow("hex symbol") << QByteArray("hex \"abcd\" ID 1 foo") << "1: error: Symbol foo is not defined";
    QTest::newRow("unterminated string") << QByteArray("hex \"abcd\" ID 1\n\"abc\nversion id 1 \"\"")
                                         << "2: error: Unterminated string";
    QTest::newRow("text ending in a backslash")
        << QByteArray("version id 1 \"1.0\\\"\r\n") << "1: error: Unterminated string";
    // \" escapes the quote, so the string runs on to the quote before b, and b is left as a stray
    // word.
    QTest::newRow("list item ending in a backslash")
        << QByteArray(form + "LIST \"a\\\" \"b\" ID 3 AT (1 1 AUTO AUTO)\nEND")
        << "3: error: Expecting ItemId, got unknown symbol: b";
    QTest::newRow("column name ending in a backslash") << QByteArray("STRINGTABLE ID 1004 \"\" \"a\\\" \"c2\" \"d\"")
                                                       << "1: error: Unknown token : 'c2' (FORM, NAVIGATION, "
                                                          "STRINGTABLE, HEX, APPLICATIONICONNAME or VERSION expected)";
    // The first byte of a UTF-8 byte order mark is reported as an unknown character.
    QTest::newRow("byte order mark") << QByteArray("\xef\xbb\xbfversion id 1 \"\"")
                                     << QString::fromLatin1("1: error: Unknown character: '\xef'");
    QTest::newRow("control byte") << QByteArray("version id 1 \"\"\n\x0c") << "2: error: Unknown character: '\x0c'";
    QTest::newRow("navigation without initial state")
        << QByteArray("NAVIGATION ID 1\nINITIALOBJECTID 2\nBegin\nID 2 BELOW 100\nEND\n")
        << "5: error: INITIALSTATE required in NAVIGATION resource";
    QTest::newRow("widths without columns")
        << QByteArray(form + "TABLE ID 2 AT (1 1 2 2) ROWS 7 COLUMNWIDTHS 12 120\nEND")
        << "3: error: Unknown token: 12";
    // A keyword split by a space is not recognised: P is read as an unknown symbol.
    QTest::newRow("cut keyword") << QByteArray(form + "GADGET ID 2 AT (P REVLEFT 1 1)\nEND")
                                 << "3: error: Expecting rect left, got unknown symbol: P";
    QTest::newRow("division by zero") << QByteArray(form + "GADGET ID 2 AT (1/0 1 1 1)\nEND")
                                      << "3: error: Divide by zero";
    QTest::newRow("missing end") << QByteArray(form + "GADGET ID 2 AT (1 1 1 1)\n") << "4: error: Missing END of FORM";
    QTest::newRow("unclosed comment") << QByteArray("version id 1 \"\"\n/* open\n\n")
                                      << "2: error: Unterminated comment";
    QTest::newRow("auto gadget") << QByteArray(form + "GADGET ID 2 AT (1 1 AUTO 1)\nEND")
                                 << "3: error: AUTO size is not supported for GADGET";
    QTest::newRow("auto with unknown font") << QByteArray(form + "BUTTON \"a\" ID 2 AT (1 1 AUTO AUTO) FONT 9\nEND")
                                            << "3: error: Font 9 has no known character widths";
    QTest::newRow("huge table") << QByteArray(form + "TABLE ID 2 AT (1 1 2 2) ROWS 60000 COLUMNS 60000\nEND")
                                << "3: error: TABLE of 60000 rows and 60000 columns is too large";
    // 100000 leading minus signs must end in an error, not in deep recursion.
    QTest::newRow("deeply nested expression")
        << QByteArray(form + "GADGET ID 2 AT (" + QByteArray(100000, '-') + "1 1 1 1)\nEND")
        << "3: error: Expression nested too deeply";
    QTest::newRow("missing closing parenthesis")
        << QByteArray(form + "GADGET ID 2 AT (1 1 1 1\nEND") << "4: error: Expecting ')', got END";
    QTest::newRow("string expected") << QByteArray("version id 1 12") << "1: error: Expecting string, got 12";
    // 16 bits hold a resource ID: 65537 would become a second ID 1.
    const QByteArray pair = "version id 1 \"1\"\n";
    QTest::newRow("hex ID above 65535") << QByteArray(pair + "hex \"abcd\" ID 65537 0x01")
                                        << "2: error: Resource ID 65537 is out of range (0 to 65535)";
    QTest::newRow("form ID above 65535") << QByteArray(pair + "FORM ID 65536 AT (0 0 160 160)\nBEGIN\nEND")
                                         << "2: error: Resource ID 65536 is out of range (0 to 65535)";
    QTest::newRow("navigation ID above 65535")
        << QByteArray(pair + "NAVIGATION ID 65537\nINITIALSTATE 0x00000001\nBegin\nEND")
        << "2: error: Resource ID 65537 is out of range (0 to 65535)";
    // The range is checked after arithmetic: 65535+2 = 65537.
    QTest::newRow("string table ID from arithmetic") << QByteArray(pair + "STRINGTABLE ID 65535+2 \"\" \"a\"")
                                                     << "2: error: Resource ID 65537 is out of range (0 to 65535)";
    QTest::newRow("version ID above 65535")
        << QByteArray("version id 65537 \"1\"") << "1: error: Resource ID 65537 is out of range (0 to 65535)";
    QTest::newRow("icon name ID below 0")
        << QByteArray("applicationiconname id -1 \"x\"") << "1: error: Resource ID -1 is out of range (0 to 65535)";
}

void TestPalmrcCompiler::malformedScripts()
{
    QFETCH(QByteArray, script);
    QFETCH(QString, message);
    const palmrc::CompileResult result = compile(script);
    QVERIFY(!result.ok);
    // A failed compile gives no resources at all, not even those before the error, such as the
    // version in several rows.
    QVERIFY(result.resources.empty());
    QCOMPARE(diagnosticsText(result), message);
}

void TestPalmrcCompiler::resourceIdsFillSixteenBits()
{
    const palmrc::CompileResult result = compile("hex \"abcd\" ID 0 0x01\nhex \"abcd\" ID 65535 0x02");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    QCOMPARE(result.resources.size(), std::size_t{2});
    // Both ends of the 16-bit range are accepted and kept in script order.
    QCOMPARE(result.resources[0].id, 0);
    QCOMPARE(result.resources[1].id, 65535);
}

void TestPalmrcCompiler::lineEndsAndComments()
{
    // CR, CR LF and LF each end one line.
    palmrc::CompileResult result = compile("hex \"abcd\" ID 1\r\r\n\nfoo");
    QCOMPARE(diagnosticsText(result), QStringLiteral("4: error: Symbol foo is not defined"));

    result = compile("// note \"x\r\n/* a /* b */\r\n c */ hex \"abcd\" ID 1 0x01 // 0x02\n0x03");
    QVERIFY(result.ok);
    QCOMPARE(diagnosticsText(result), QStringLiteral("2: warning: nested comment"));
    QCOMPARE(resourceData(result, "abcd"), hexBytes("01 03"));
}

void TestPalmrcCompiler::linesOfAnyLength()
{
    // 255 items of 32 characters and 128 column names of 255 characters, each on one line.
    QByteArray items;
    for (int i = 0; i < 255; ++i)
        items += " \"" + QByteArray::number(i).rightJustified(32, 'x') + "\"";
    QByteArray names;
    for (int i = 0; i < 128; ++i)
        names += " \"" + QByteArray::number(i).rightJustified(255, 'n') + "\"";
    const palmrc::CompileResult result
        = compile("STRINGTABLE ID 1004 \"\"" + names + "\r\nFORM ID 1 AT (0 0 160 160)\r\nBEGIN\r\nLIST" + items
            + " ID 3 AT (13 30 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE\r\nEND\r\n");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    const QByteArray table = resourceData(result, "tSTL");
    // One byte for the empty prefix, two for the count, and 128 names of 255 characters, each with
    // its zero.
    QCOMPARE(table.size(), 1 + 2 + 128 * 256);
    // The count, 128.
    QCOMPARE(table.mid(1, 2), hexBytes("0080"));
    QCOMPARE(table.right(256), QByteArray::number(127).rightJustified(255, 'n') + '\0');
    const QByteArray form = resourceData(result, "tFRM");
    // 68 bytes of form head, one 6-byte object entry, a 32-byte list head, 255 four-byte item
    // slots and 255 items of 32 characters plus a zero, 9541 in all, padded to 9542.
    QCOMPARE(form.size(), 68 + 6 + 32 + 255 * 4 + 255 * 33 + 1); // one pad byte makes the record even
    // Sixteen bytes into the list record sits its item count, 255 here.
    QCOMPARE(form.mid(68 + 6 + 16, 2), hexBytes("00ff"));
}

void TestPalmrcCompiler::streamedScriptsCompileAlike_data()
{
    QTest::addColumn<QByteArray>("script");

    QByteArray items;
    for (int i = 0; i < 40; ++i)
        items += " \"" + QByteArray::number(i).rightJustified(32, 'x') + "\"";
    // Forty 32-character items make lines far longer than the 64-byte window used below.
    const QByteArray form = "FORM ID 7 AT (0 0 160 160) NOFRAME\r\nBEGIN\r\nTITLE \"T\\x41\\101\\\"\" + \"2\"\r\n"
                            "LIST"
        + items
        + " ID 3 AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8\r\n"
          "BUTTON \"OK\" ID 4 AT (PREVRIGHT+2 (PREVTOP*2)/3 AUTO AUTO) FONT 1\r\n"
          "TABLE ID 5 AT (0 0 100 50) ROWS 2 COLUMNS 3 COLUMNWIDTHS 10 20 30\r\nEND\r\n";
    // Six resources: hex data, a string table, the form, a navigation table, an icon name and a
    // version, with CR-only, CR LF and LF line ends mixed in.
    QTest::newRow("everything") << QByteArray(
        "// note \"x\r\n/* a /* b */\r\n c */ hex \"abcd\" ID 1 0x01 // 0x02\n0x03 0x0102.w 12345678.l "
        "\"mid\\0dropped\" \"tab\there\\x7\\z\"\r\r\n\nSTRINGTABLE ID 9 \"p\" \"one\" \"two\"\r\n"
        + form
        + "NAVIGATION ID 7\r\nINITIALSTATE 1\r\nBegin\r\nID 3 BELOW 4 SKIP\r\nEND\r\n"
          "applicationiconname id 1000 \"App\"\rversion id 1 \"1.0\"");
    // Each of these rows ends inside a token or a comment, so the error comes at the very end of
    // the input.
    QTest::newRow("unterminated string at the end") << QByteArray(form + "hex \"abcd\" ID 1 \"no end");
    QTest::newRow("backslash at the end") << QByteArray(form + "hex \"abcd\" ID 1 \"no end\\");
    QTest::newRow("unterminated comment") << QByteArray(form + "/* no end *");
    QTest::newRow("unknown word") << QByteArray(form + "hex \"abcd\" ID 1 0x01\r\nWrong Type\r\n");
}

void TestPalmrcCompiler::streamedScriptsCompileAlike()
{
    QFETCH(QByteArray, script);
    const palmrc::CompileResult whole = compile(script);
    // Reads of one byte put a window edge at every position of the script.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}, std::size_t{100000}}) {
        // The window stays at 64 bytes while the chunk size varies; 100000 exceeds every script,
        // so each read fills all the room the window leaves.
        const palmrc::CompileResult streamed = compileStreamed(script, 64, chunk);
        QCOMPARE(streamed.ok, whole.ok);
        QCOMPARE(diagnosticsText(streamed), diagnosticsText(whole));
        // Resources are compared only on success, as a failed compile has none.
        if (whole.ok)
            QCOMPARE(resourcesText(streamed), resourcesText(whole));
    }
    // Also checks that the large row really compiles, so the comparison above covers resources
    // too.
    if (QTest::currentDataTag() == QByteArray("everything")) {
        QVERIFY2(whole.ok, qPrintable(diagnosticsText(whole)));
        QCOMPARE(whole.resources.size(), std::size_t{6});
    }
}

void TestPalmrcCompiler::keywordsIgnoreCase()
{
    // Besides case, tSTL, tver and tBTN stand in for STRINGTABLE, VERSION and BUTTON, and fontid
    // for FONT, as the resource types below show.
    const palmrc::CompileResult result
        = compile("hEx \"abcd\" iD 1 0x01\ntstl Id 2 \"\" \"a\"\nTVER id 1 \"v\"\nform id 1 at (0 0 160 160) "
                  "BeGiN tBTN \"x\" Id 2 aT (1 1 auto Auto) fontid 1 END");
    QVERIFY2(result.ok, qPrintable(diagnosticsText(result)));
    QStringList types;
    for (const palmrc::Resource& r : result.resources)
        types << QString::fromStdString(palmrc::typeText(r.type) + " " + std::to_string(r.id));
    QCOMPARE(types, QStringList({"abcd 1", "tSTL 2", "tver 1", "tFRM 1"}));
    // The 68-byte form head, one 6-byte object entry and a 22-byte button record, the same size as
    // the nonusable button row in records_data.
    QCOMPARE(resourceData(result, "tFRM").size(), 68 + 6 + 22);
}

void TestPalmrcCompiler::cp1252Names_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("cp1252");

    QTest::newRow("ascii") << QByteArray("Survey1") << QByteArray("Survey1");
    QTest::newRow("latin-1") << QByteArray("Enqu\xc3\xaate \xc3\x9f\xc3\xbf") << QByteArray("Enqu\xeate \xdf\xff");
    QTest::newRow("windows range") << QByteArray("\xe2\x82\xac\xe2\x80\x9c\xc5\xb8\xe2\x84\xa2")
                                   << QByteArray("\x80\x93\x9f\x99");
    // Each code point outside the code page becomes one "?", however many bytes it took.
    QTest::newRow("not in the code page") << QByteArray("a\xe6\x97\xa5"
                                                        "b\xf0\x9f\x98\x80")
                                          << QByteArray("a?b?");
    // Each malformed byte becomes a "?", including a lead byte cut off at the end.
    QTest::newRow("malformed") << QByteArray("a\xff\xc3") << QByteArray("a??");
    // An overlong two-byte form is refused as a whole and gives a single "?".
    QTest::newRow("overlong") << QByteArray("\xc0\xaf") << QByteArray("?");
}

void TestPalmrcCompiler::cp1252Names()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, cp1252);
    QCOMPARE(QByteArray::fromStdString(palmrc::utf8ToCp1252(utf8.toStdString())), cp1252);
}

void TestPalmrcCompiler::truncatedDatabasesAreRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");

    // A zeroed 78-byte header; byte 77 is the low byte of the record count.
    QByteArray header(78, '\0');
    QTest::newRow("empty") << QByteArray() << "database header (or record count) is truncated";
    // One byte short of a full header.
    QTest::newRow("short header") << QByteArray(77, '\0') << "database header (or record count) is truncated";
    header[77] = 2;
    // Two 10-byte entries need 20 bytes, but only 15 follow.
    QTest::newRow("missing entries") << (header + QByteArray(15, '\0'))
                                     << "database header (or record count) is truncated";
    header[77] = 1;
    // One entry whose data offset, 0x100 = 256, lies past the end of this 90-byte file.
    QTest::newRow("data beyond the end") << (header + hexBytes("61626364 0001 00000100") + QByteArray(2, '\0'))
                                         << "resource 'abcd' #1 has a bad data offset";
}

void TestPalmrcCompiler::truncatedDatabasesAreRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const palmrc::ReadDatabaseResult read = palmrc::readDatabase(toBytes(file));
    QVERIFY(!read.ok);
    QCOMPARE(QString::fromStdString(read.error), error);
}

QTEST_GUILESS_MAIN(TestPalmrcCompiler)
#include "test_palmrc_compiler.moc"
