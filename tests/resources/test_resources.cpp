/*
 * Checks the program's built-in pictures, bitmaps, icon, cursor, name lists and version string
 * through LoadImage and the resource functions. A picture read by id must match the same bytes
 * decoded directly, so both routes share one decoding step. Bitmaps are judged by size,
 * transparency and pixel counts from pixelsOf rather than by exact pixels. Unknown ids must give
 * empty or null results, and a byte buffer's format is told from its content. initTestCase runs
 * first and puts QStandardPaths in test mode, and QTEST_MAIN provides the QApplication that
 * pixmaps, icons and cursors need.
 */
#include "LoadImage.h"
#include "Resources.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QStandardPaths>
#include <QTest>

using namespace tessaly;

namespace {

// Colour classes that pixelsOf can count; bitmapsShowTheirColours carries them through its data
// table as int and casts them back.
enum class Hue { Green, Grey, Blue, Red };

// Counts clearly coloured opaque pixels of each kind.
int pixelsOf(const QImage& image, Hue hue)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels below alpha 200 are skipped, so soft edges and the transparent background
            // never count towards any hue.
            if (c.alpha() < 200)
                continue;
            const int r = c.red(), g = c.green(), b = c.blue();
            // Each hue needs its channel to lead the others by a margin. For example, (50, 120,
            // 60) is Green because 120 > 90 and 120 > 100. (150, 150, 155) is Grey because its
            // channels differ by less than 12 and red lies between 90 and 200.
            const bool match = (hue == Hue::Green && g > r + 40 && g > b + 40)
                || (hue == Hue::Blue && b > r + 60 && b > g + 20) || (hue == Hue::Red && r > g + 80 && r > b + 80)
                || (hue == Hue::Grey && qAbs(r - g) < 12 && qAbs(g - b) < 12 && r > 90 && r < 200);
            count += match ? 1 : 0;
        }
    }
    return count;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test locations, so nothing here reads or writes the
    // user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void customPicturesDecodeAtTheirSizes_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("empty mark") << 101 << QSize(20, 20);
        QTest::newRow("ticked mark") << 102 << QSize(20, 20);
        // Ids 103 to 112 give ten 160 by 160 type pictures, the same range that
        // typePicturesShowAHandheldForm walks.
        for (int id = 103; id <= 112; ++id)
            QTest::addRow("type picture %d", id) << id << QSize(160, 160);
        QTest::newRow("product symbol") << 113 << QSize(64, 64);
        QTest::newRow("maker's logo") << 114 << QSize(114, 30);
    }
    void customPicturesDecodeAtTheirSizes()
    {
        QFETCH(int, id);
        QFETCH(QSize, size);
        const QByteArray bytes = customResourceBytes(id);
        QVERIFY(!bytes.isEmpty());
        const QPixmap fromBytes = LoadImage(bytes);
        QCOMPARE(fromBytes.size(), size);
        // Loading by id must give exactly the pixels of decoding the stored bytes.
        QCOMPARE(LoadImage(id).toImage(), fromBytes.toImage());
    }

    void typePicturesShowAHandheldForm()
    {
        QList<QImage> seen;
        for (int id = 103; id <= 112; ++id) {
            const QImage screen = LoadImage(id).toImage();
            // Black title tab at the top left, white screen below it, the button row at the bottom.
            QCOMPARE(screen.pixelColor(4, 4), QColor(Qt::black));
            QCOMPARE(screen.pixelColor(80, 20), QColor(Qt::white));
            int dark = 0;
            // Row 146 crosses the button row: more than 60 of its 160 pixels must have a lightness
            // under 100.
            for (int x = 0; x < 160; ++x)
                dark += screen.pixelColor(x, 146).lightness() < 100 ? 1 : 0;
            QVERIFY2(dark > 60, qPrintable(QString::number(id)));
            // QImage equality compares pixels, so two types sharing one picture would fail here.
            QVERIFY2(!seen.contains(screen), "each type has its own picture");
            seen.append(screen);
        }
    }

    void stepMarksDiffer()
    {
        const QImage empty = LoadImage(101).toImage();
        const QImage ticked = LoadImage(102).toImage();
        // The empty mark must hold no green pixel at all, while the ticked one needs more than
        // five.
        QCOMPARE(pixelsOf(empty, Hue::Green), 0);
        QVERIFY(pixelsOf(ticked, Hue::Green) > 5);
        // The centre (10, 10) of the 20 by 20 empty mark stays white.
        QCOMPARE(empty.pixelColor(10, 10), QColor(Qt::white));
    }

    void bitmapsShowTheirColours_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("hue");
        QTest::newRow("back, green") << 101 << 32 << int(Hue::Green);
        QTest::newRow("next, green") << 102 << 32 << int(Hue::Green);
        QTest::newRow("up, blue") << 103 << 32 << int(Hue::Blue);
        QTest::newRow("down, blue") << 104 << 32 << int(Hue::Blue);
        QTest::newRow("delete, red cross") << 106 << 32 << int(Hue::Red);
        // The save bitmap is one of the 16-pixel ones.
        QTest::newRow("save, diskette") << 110 << 16 << int(Hue::Blue);
        QTest::newRow("back disabled, grey") << 113 << 32 << int(Hue::Grey);
        QTest::newRow("next disabled, grey") << 114 << 32 << int(Hue::Grey);
    }
    void bitmapsShowTheirColours()
    {
        QFETCH(int, id);
        QFETCH(int, size);
        QFETCH(int, hue);
        const QImage bitmap = resourceBitmap(id).toImage();
        QCOMPARE(bitmap.size(), QSize(size, size));
        // More than a tenth of the pixels must show the hue: over 102 of 1024 at 32 by 32, or over
        // 25 of 256 at 16 by 16. The top-left corner must be fully transparent.
        QVERIFY(pixelsOf(bitmap, Hue(hue)) > size * size / 10);
        QCOMPARE(bitmap.pixelColor(0, 0).alpha(), 0);
    }

    void everyBitmapExists()
    {
        for (int id = 101; id <= 116; ++id) {
            const QPixmap bitmap = resourceBitmap(id);
            // Ids 109 to 111 and those from 115 on are 16 by 16, the rest 32 by 32; for example,
            // 110 gives 16 and 112 gives 32.
            const int size = (id >= 109 && id <= 111) || id >= 115 ? 16 : 32;
            QCOMPARE(bitmap.size(), QSize(size, size));
        }
    }

    void arrowsPointTheirWay()
    {
        // The left arrow's mass lies on the left of its middle, the right arrow's on the right.
        const auto leftMass = [](const QImage& image) {
            // Counts opaque pixels on each side of column width / 2 and returns left minus right,
            // so a positive result means the mass leans left.
            int left = 0, right = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (image.pixelColor(x, y).alpha() > 200)
                        (x < image.width() / 2 ? left : right) += 1;
                }
            }
            return left - right;
        };
        QVERIFY(leftMass(resourceBitmap(101).toImage()) > 0);
        QVERIFY(leftMass(resourceBitmap(102).toImage()) < 0);
        QVERIFY(leftMass(resourceBitmap(113).toImage()) > 0);
        QVERIFY(leftMass(resourceBitmap(114).toImage()) < 0);

        // Undo turns back to the left: its head is at the top left; Redo is its mirror image.
        const QImage undo = resourceBitmap(115).toImage();
        // The top 16 by 8 strip of the 16 by 16 undo bitmap holds the arrow head, so its mass must
        // lean left.
        QVERIFY(leftMass(undo.copy(0, 0, 16, 8)) > 0);
        // Both images are converted to ARGB32 first, so a different storage format cannot make
        // equal pixels compare unequal.
        QCOMPARE(resourceBitmap(116).toImage().convertToFormat(QImage::Format_ARGB32),
            undo.mirrored(true, false).convertToFormat(QImage::Format_ARGB32));
    }

    void iconAndCursor()
    {
        const QIcon icon = resourceIcon();
        QVERIFY(!icon.isNull());
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(32, 32)));

        const QCursor hand = resourceCursor();
        QCOMPARE(hand.shape(), Qt::BitmapCursor);
        QCOMPARE(hand.pixmap().size(), QSize(32, 32));
        // The hot spot (10, 0) is the top of the finger; the pixel two rows below it must be
        // opaque.
        QCOMPARE(hand.hotSpot(), QPoint(10, 0));
        QVERIFY(hand.pixmap().toImage().pixelColor(10, 2).alpha() > 200); // the fingertip
    }

    // Each size of the program icon is the picture drawn for that size, read when first asked for.
    void programIconSizes()
    {
        const QIcon icon = resourceIcon();
        QCOMPARE(icon.availableSizes(),
            (QList<QSize>{QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(256, 256)}));
        for (const QSize& size : icon.availableSizes())
            QCOMPARE(icon.pixmap(size).size(), size);
        // 20 by 20 is not among the drawn sizes, yet the icon must still return a pixmap of
        // exactly that size.
        QCOMPARE(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
        // A disabled-mode pixmap must also be available at 16 by 16.
        QVERIFY(!icon.pixmap(QSize(16, 16), QIcon::Disabled).isNull());
    }

    void imageFormatsAreToldByTheirSignature_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("size");
        // A small solid image, saved in each format below, gives bytes whose signature the
        // detector must name.
        QImage image(7, 5, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        for (const char* format : {"PNG", "BMP", "JPEG"}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QVERIFY(image.save(&buffer, format));
            QTest::newRow(format) << bytes << QByteArray(format) << QSize(7, 5);
        }
        // One transparent pixel, as GIF files have been written since 1989.
        const QByteArray gif = QByteArray::fromBase64("R0lGODlhAQABAIAAAAAAAP///yH5BAEAAAAALAAAAAABAAEAAAIBRAA7");
        QTest::newRow("GIF") << gif << QByteArray("GIF") << QSize(1, 1);
        QTest::newRow("none") << QByteArray("not a picture") << QByteArray() << QSize();
    }
    void imageFormatsAreToldByTheirSignature()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, format);
        QFETCH(QSize, size);
        QCOMPARE(imageFormatOf(bytes), format);
        // A default QSize is invalid (-1 by -1) while a null pixmap reports 0 by 0, hence the
        // substitution for the none row.
        QCOMPARE(LoadImage(bytes).size(), size.isValid() ? size : QSize(0, 0));
    }

    void nameLists()
    {
        const QStringList states = resourceString(101).split(QLatin1Char(';'));
        // 51 names means the states plus the District of Columbia, separated by semicolons. A
        // trailing separator would add an empty name and fail the loop below.
        QCOMPARE(states.size(), 51);
        QCOMPARE(states.first(), QStringLiteral("Alabama"));
        QCOMPARE(states.last(), QStringLiteral("Wyoming"));
        QVERIFY(states.contains(QStringLiteral("District of Columbia")));

        const QStringList countries = resourceString(102).split(QLatin1Char(';'));
        QCOMPARE(countries.size(), 240);
        QCOMPARE(countries.first(), QStringLiteral("Afghanistan"));
        QCOMPARE(countries.last(), QStringLiteral("Zimbabwe"));
        QVERIFY(countries.contains(QStringLiteral("Congo, Democratic Republic")));
        // Every name must be non-empty and carry no surrounding whitespace, so the separators must
        // not be padded with spaces.
        for (const QStringList& names : {states, countries}) {
            for (const QString& name : names)
                QVERIFY2(!name.isEmpty() && name.trimmed() == name, qPrintable(name));
        }
    }

    void unknownIdsGiveNothing()
    {
        // 100 lies just below the first custom id and 115 just past the last one, 114.
        QVERIFY(customResourceBytes(100).isEmpty());
        QVERIFY(customResourceBytes(115).isEmpty());
        QVERIFY(LoadImage(115).isNull());
        QVERIFY(resourceBitmap(117).isNull());
        QVERIFY(resourceIcon(102).isNull());
        // An unknown cursor id falls back to the plain arrow shape rather than a null cursor.
        QCOMPARE(resourceCursor(102).shape(), Qt::ArrowCursor);
        QVERIFY(resourceString(103).isEmpty());
        QVERIFY(LoadImage(QByteArray("not a picture")).isNull());
    }

    void builtVersion() { QCOMPARE(resourceVersion(), QStringLiteral("1.1.2")); }
};

QTEST_MAIN(TestResources)
#include "test_resources.moc"
