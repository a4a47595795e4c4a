// How the main window's texts sit: the error list's columns under their headings, and the link
// words on the page's own background without the plain words beneath showing through.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// A pixel counts as ink when its grey level differs from the background's by more than 60 of 255:
// black text at 0 on a page at 240 differs by 240 and counts, while a faint edge pixel at 200
// differs by only 40 and does not.
bool isInk(QRgb pixel, QRgb background)
{
    return std::abs(qGray(pixel) - qGray(background)) > 60;
}

// Counts every pixel of `area`, edges included. A colour replaces the best only on a strictly
// higher count, so on a tie the colour the hash reaches first wins. An empty area gives 0.
QRgb mostFrequentColour(const QImage& image, const QRect& area)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return best;
}

// The x of each run of inked columns within `band`, runs split by gaps wider than `gap` pixels.
QList<int> inkColumnStarts(const QImage& image, const QRect& band, int gap)
{
    // The band's own commonest colour is taken as its background, so the same helper serves white
    // list rows and grey pages alike.
    const QRgb background = mostFrequentColour(image, band);
    QList<int> starts;
    // Starting far to the left lets the first inked column open a run: at x = 5 with a gap of 12,
    // 5 - (-1000) = 1005 > 12.
    int lastInk = -1000;
    for (int x = band.left(); x <= band.right(); ++x) {
        bool inked = false;
        for (int y = band.top(); y <= band.bottom() && !inked; ++y)
            inked = isInk(image.pixel(x, y), background);
        if (!inked)
            continue;
        // A new run begins only after more than `gap` blank columns. With a gap of 12, ink at
        // 5..40 and then at 60 gives starts {5, 60}, because 60 - 40 = 20. Letters and word spaces
        // a few pixels apart stay in one run.
        if (x - lastInk > gap)
            starts.append(x);
        lastInk = x;
    }
    return starts;
}

// The gap of 1000 is wider than these widgets, so everything drawn forms one run. Its start is the
// leftmost inked column in the widget's own pixels, or -1 when nothing is drawn.
int firstInk(QWidget* widget)
{
    const QImage image = widget->grab().toImage();
    const QList<int> starts = inkColumnStarts(image, image.rect(), 1000);
    return starts.isEmpty() ? -1 : starts.first();
}

} // namespace

class TestAppInfoFormLooks : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void errorListColumnsStandUnderTheirHeadings();
    void linkWordsSitOnThePageBackground_data();
    void linkWordsSitOnThePageBackground();
};

void TestAppInfoFormLooks::errorListColumnsStandUnderTheirHeadings()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(3);
    ui(form).cmdReviewForm->click(); // an empty project: errors on steps 1, 2 and 3
    QCOMPARE(ui(form).lstError->count(), 3);

    // Adding the label's x moves the ink column into its parent's coordinates, the same ones
    // lstError->x() uses below.
    const int stepHeading = ui(form).lblStepNum->x() + firstInk(ui(form).lblStepNum);
    const int messageHeading = ui(form).Label19->x() + firstInk(ui(form).Label19);
    const QImage list = ui(form).lstError->grab().toImage();
    for (int row = 0; row < ui(form).lstError->count(); ++row) {
        // visualItemRect is in viewport coordinates. The grab includes the list's frame, so the
        // row is shifted by the viewport's position to find it in the image.
        const QRect entry = ui(form)
                                .lstError->visualItemRect(ui(form).lstError->item(row))
                                .translated(ui(form).lstError->viewport()->pos());
        // A gap of 12 keeps each column's words together but splits the step number from the
        // message, so each row must show exactly two runs.
        const QList<int> columns = inkColumnStarts(list, entry, 12);
        QCOMPARE(columns.size(), 2);
        const QString text = ui(form).lstError->item(row)->text();
        // The step column may stray by one pixel from its heading's first ink, and the message
        // column by two.
        QVERIFY2(qAbs(ui(form).lstError->x() + columns[0] - stepHeading) <= 1, qPrintable(text));
        QVERIFY2(qAbs(ui(form).lstError->x() + columns[1] - messageHeading) <= 2, qPrintable(text));
    }
}

void TestAppInfoFormLooks::linkWordsSitOnThePageBackground_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("step");
    const QList<std::pair<const char*, int>> links{{"Label13", 0}, {"lblLinkName", 0}, {"lblLinkVersion", 0},
        {"Label14", 0}, {"lblAdd", 1}, {"lblEdit", 1}, {"lblDelete", 1}, {"lblReorder", 1}, {"Label10", 1},
        {"Label15", 2}, {"Label16", 2}, {"Label17", 3}, {"lblErrorList", 3}};
    for (const auto& [link, step] : links)
        QTest::newRow(link) << QString::fromLatin1(link) << step;
}

void TestAppInfoFormLooks::linkWordsSitOnThePageBackground()
{
    QFETCH(QString, link);
    QFETCH(int, step);
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(step);
    QWidget* page = ui(form).SSTab1->currentWidget();
    auto* label = form.findChild<QLabel*>(link);
    QVERIFY(label);

    // The whole tab widget is grabbed, so the label is judged against what is actually painted
    // around it.
    const QImage shot = ui(form).SSTab1->grab().toImage();
    const QRect pageArea(page->mapTo(ui(form).SSTab1, QPoint(0, 0)), page->size());
    const QRgb pageColour = mostFrequentColour(shot, pageArea);
    // The link's line of text: Label10 reaches down over the preview's frame below it.
    const QRect linkArea(label->mapTo(ui(form).SSTab1, QPoint(0, 0)),
        QSize(label->width(), std::min(label->height(), label->fontMetrics().height())));
    // If the label's commonest colour equals the page's, the label paints no background of its own
    // over the page.
    QCOMPARE(QColor(mostFrequentColour(shot, linkArea)), QColor(pageColour));

    // Every inked pixel of the link is blue: no black words of the caption beneath show through.
    for (int y = linkArea.top(); y <= linkArea.bottom(); ++y) {
        for (int x = linkArea.left(); x <= linkArea.right(); ++x) {
            const QColor pixel(shot.pixel(x, y));
            // Only ink is checked, and it must be blue by a margin: blue above red by more than
            // 30. A black pixel of a caption beneath, with equal channels, fails.
            if (isInk(pixel.rgb(), pageColour))
                QVERIFY2(pixel.blue() > pixel.red() + 30, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
    }
}

QTEST_MAIN(TestAppInfoFormLooks)
#include "test_app_info_form_looks.moc"
