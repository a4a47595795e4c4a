// The text fonts' glyphs as a person reads them: every printable character leaves ink inside its
// Palm advance, no glyph is a solid block, and the characters people mistake for each other look
// different.
#include "PalmText.h"
#include "ScreenCanvas.h"

#include <QTest>

#include <string>

using namespace tessaly;

class TestPalmGlyphs : public QObject {
    Q_OBJECT
private slots:
    void everyCharacterHasLegibleInk_data();
    void everyCharacterHasLegibleInk();
    void confusableCharactersDiffer_data();
    void confusableCharactersDiffer();

private:
    PalmText m_text;
};

namespace {

constexpr int glyphLeft = 20;
constexpr int glyphTop = 20;

// The bytes windows-1252 gives a printable character: the five it leaves free and the controls
// are not among them.
bool printable(int c)
{
    if (c < 0x20 || c == 0x7F)
        return false;
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D;
}

// `text` drawn alone at (glyphLeft, glyphTop) in `font`.
QImage drawn(PalmText& text, int font, const std::string& s)
{
    ScreenCanvas canvas;
    text.draw(canvas, font, s, glyphLeft, glyphTop, inkColour);
    return canvas.image();
}

int inkIn(const QImage& image, const QRect& r)
{
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.rect().contains(x, y) && image.pixel(x, y) != paperColour ? 1 : 0;
    return count;
}

} // namespace

void TestPalmGlyphs::everyCharacterHasLegibleInk_data()
{
    QTest::addColumn<int>("font");
    QTest::newRow("standard") << 0;
    QTest::newRow("bold") << 1;
    QTest::newRow("large") << 2;
}

void TestPalmGlyphs::everyCharacterHasLegibleInk()
{
    QFETCH(int, font);
    const int height = PalmText::height(font);
    for (int c = 0x20; c < 0x100; ++c) {
        if (!printable(c))
            continue;
        const int width = PalmText::charWidth(font, quint8(c));
        const QImage image = drawn(m_text, font, std::string(1, char(c)));
        const QRect cell(glyphLeft, glyphTop, width, height);
        const int inside = inkIn(image, cell);
        const int all = inkIn(image, image.rect());
        const QString what = QString("font %1, byte 0x%2 (%3 × %4)").arg(font).arg(c, 2, 16).arg(width).arg(height);
        QVERIFY2(inside == all, qPrintable(what + ": ink outside its advance"));
        const bool space = c == 0x20 || c == 0xA0;
        QVERIFY2(space ? all == 0 : all > 0, qPrintable(what + QString(": %1 pixels of ink").arg(all)));
        QVERIFY2(all * 100 <= width * height * 60, qPrintable(what + QString(": %1 pixels fill the cell").arg(all)));
    }
}

void TestPalmGlyphs::confusableCharactersDiffer_data()
{
    QTest::addColumn<int>("font");
    QTest::addColumn<QStringList>("set");
    const QList<QStringList> sets{{"0", "O", "D", "Q"}, {"8", "B"}, {"1", "l", "I"}, {"5", "S"}, {"2", "Z"},
        {"w", "m", "W"}, {"x", "X"}, {"rn", "m"}};
    for (int font = 0; font <= 2; ++font)
        for (const QStringList& set : sets)
            QTest::newRow(qPrintable(QString("%1 %2").arg(font).arg(set.join(' ')))) << font << set;
}

void TestPalmGlyphs::confusableCharactersDiffer()
{
    // Each pair of the set, drawn at the same place, differs in at least three pixels.
    QFETCH(int, font);
    QFETCH(QStringList, set);
    for (qsizetype i = 0; i < set.size(); ++i)
        for (qsizetype j = i + 1; j < set.size(); ++j) {
            const QImage a = drawn(m_text, font, set[i].toStdString());
            const QImage b = drawn(m_text, font, set[j].toStdString());
            int differ = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
            QVERIFY2(differ >= 3,
                qPrintable(
                    QString("font %1: %2 and %3 differ in %4 pixels").arg(font).arg(set[i], set[j]).arg(differ)));
        }
}

QTEST_MAIN(TestPalmGlyphs)
#include "test_palm_glyphs.moc"
