/*
 * Drives the question preview panel against an in-memory store. Each test builds a World holding a
 * DesignerState, a clsDataSource bound to it, a ScriptedPlatform that collects requested message
 * boxes in messages, and a PreviewPanel built on that platform. The test fills the question and
 * item recordsets directly, calls refresh with the store, and then inspects the panel's labels,
 * picture and checkbox list. Geometry is checked in pixels derived from twips. Refresh is expected
 * to read the current record without moving the cursor or leaving the item recordset filtered, and
 * to report an unrecognised question type through the platform while still drawing the rest.
 */
#include "DesignerState.h"
#include "LoadImage.h"
#include "main/questions/PreviewPanel.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"

#include <QLabel>
#include <QListWidget>
#include <QStandardPaths>
#include <QTest>

using namespace tessaly;

namespace {

// Converts twips to pixels at 15 twips per pixel, rounding to the nearest: px(2460) is 164, and
// px(2150) is 143.33, so 143.
int px(int twips)
{
    return qRound(twips / 15.0);
}

// A store bound as the main window binds it, filled by the tests.
struct World {
    // Members are built in declaration order, so the store is bound to state and the panel to
    // platform before the constructor body runs; the constructor then calls GetDataMember with an
    // empty name before any test adds a row.
    DesignerState state;
    clsDataSource store{state};
    ScriptedPlatform platform;
    PreviewPanel preview{platform};

    World() { store.GetDataMember(QString()); }

    void addQuestion(const QString& type, const QString& question = QStringLiteral("How old are you?"),
        const QString& title = QStringLiteral("Age"))
    {
        // Ids are taken from state.MaxId and then incremented, so consecutive calls get
        // consecutive Ids; the tests that hang items on questions 1 and 2 rely on the first two
        // calls handing out 1 and 2.
        RecordTable& questions = store.Recordset();
        const int id = state.MaxId++;
        questions.addNew();
        questions.setValue(clsDataSource::Order, questions.recordCount());
        questions.setValue(clsDataSource::Title, title);
        questions.setValue(clsDataSource::Question, question);
        questions.setValue(clsDataSource::Type, type);
        questions.setValue(clsDataSource::ColumnName, QStringLiteral("Column%1").arg(id));
        questions.setValue(clsDataSource::Id, id);
    }

    void addItems(int questionId, int count)
    {
        RecordTable& items = store.ChildRecordset();
        // Item texts carry both the position and the owner's Id, e.g. "Item 3 of 2" for the third
        // item of question 2, so a test can tell whose items the list shows and in what order.
        for (int n = 1; n <= count; ++n) {
            items.addNew();
            items.setValue(clsDataSource::ItemOwnerId, questionId);
            items.setValue(clsDataSource::ItemText, QStringLiteral("Item %1 of %2").arg(n).arg(questionId));
        }
    }

    // Collects the checkbox list's texts in row order, for comparison with an expected list.
    QStringList listed() const
    {
        QStringList texts;
        for (int row = 0; row < preview.lstCheckBox->count(); ++row)
            texts << preview.lstCheckBox->item(row)->text();
        return texts;
    }

    // The blank state expected when there is no current question: no title, counter, question text
    // or picture, the list hidden and the title tab not drawn.
    void verifyEmpty() const
    {
        QVERIFY(preview.lblTitle->text().isEmpty());
        QVERIFY(preview.lblq_num->text().isEmpty());
        QVERIFY(preview.lblQuestion->text().isEmpty());
        QVERIFY(preview.picture().isNull());
        QVERIFY(preview.lstCheckBox->isHidden());
        QVERIFY(!preview.lblTitle->autoFillBackground()); // no title tab
    }
};

} // namespace

class TestPreview : public QObject {
    Q_OBJECT
private slots:
    // Test mode points QStandardPaths at test-only locations, so nothing written during the tests
    // lands in the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void controlsAreNamedAndPlaced()
    {
        World w;
        QCOMPARE(w.preview.objectName(), QStringLiteral("picPalm"));
        // The panel is 2460 twips square (164 px) with a 160 px contents area, so the frame takes
        // 4 px on each axis; every child below is placed relative to that inner corner.
        QCOMPARE(w.preview.size(), QSize(px(2460), px(2460)));
        QCOMPARE(w.preview.contentsRect().size(), QSize(160, 160));
        const QPoint inner = w.preview.contentsRect().topLeft();
        QCOMPARE(w.preview.findChild<QLabel*>(QStringLiteral("lblTitle")), w.preview.lblTitle);
        QCOMPARE(w.preview.findChild<QLabel*>(QStringLiteral("lblq_num")), w.preview.lblq_num);
        QCOMPARE(w.preview.findChild<QLabel*>(QStringLiteral("lblQuestion")), w.preview.lblQuestion);
        QCOMPARE(w.preview.findChild<QListWidget*>(QStringLiteral("lstCheckBox")), w.preview.lstCheckBox);
        QCOMPARE(w.preview.lblTitle->geometry(), QRect(inner + QPoint(0, 0), QSize(px(1575), px(210))));
        QCOMPARE(w.preview.lblq_num->geometry(), QRect(inner + QPoint(0, px(240)), QSize(px(2175), px(200))));
        QCOMPARE(w.preview.lblQuestion->geometry(), QRect(inner + QPoint(0, px(480)), QSize(px(2460), px(195))));
        // The list sits 3 px in and 48 px down at 153 x 94 px, which is its full width when no
        // narrowing applies.
        QCOMPARE(w.preview.lstCheckBox->geometry(), QRect(inner + QPoint(px(45), px(720)), QSize(px(2295), px(1410))));
    }

    void emptyStoreShowsAnEmptyBox()
    {
        World w;
        // Refreshing an empty store must blank everything and raise no message box.
        w.preview.refresh(w.store);
        w.verifyEmpty();
        QVERIFY(w.platform.messages.isEmpty());
    }

    void pastTheLastQuestionShowsAnEmptyBox()
    {
        World w;
        w.addQuestion(QStringLiteral("Text"));
        w.preview.refresh(w.store);
        QVERIFY(!w.preview.picture().isNull());
        // Moving past the last record leaves no current question, which must clear what the
        // earlier refresh drew.
        w.store.Recordset().moveNext(); // past the end
        w.preview.refresh(w.store);
        w.verifyEmpty();
    }

    void counterTitleAndQuestion()
    {
        World w;
        for (int n = 1; n <= 10; ++n)
            w.addQuestion(
                QStringLiteral("Numeric"), QStringLiteral("Question %1").arg(n), QStringLiteral("Title %1").arg(n));
        // Row 2 is the third record, so the counter reads "3 of 10": it is one-based and counts
        // every question.
        w.store.Recordset().setCursorRow(2);
        w.preview.refresh(w.store);
        QCOMPARE(w.preview.lblq_num->text(), QStringLiteral("3 of 10"));
        QCOMPARE(w.preview.lblTitle->text(), QStringLiteral("Title 3"));
        QCOMPARE(w.preview.lblQuestion->text(), QStringLiteral("Question 3"));
        QVERIFY(w.preview.lblTitle->autoFillBackground()); // the title tab is drawn
        // Refresh only reads the current record; the cursor stays where the test put it.
        QCOMPARE(w.store.Recordset().cursorRow(), 2);
    }

    void questionTextIsCutAfter20Characters_data()
    {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("shown");
        // Text of up to 23 characters is shown whole; longer text keeps its first 20 characters
        // plus "...", 23 again, so the 43-character question keeps "What is the name of ".
        QTest::newRow("short") << "Name?"
                               << "Name?";
        QTest::newRow("23 shown whole") << "12345678901234567890abc"
                                        << "12345678901234567890abc";
        QTest::newRow("24 cut") << "12345678901234567890abcd"
                                << "12345678901234567890...";
        QTest::newRow("long cut") << "What is the name of the person you visited?"
                                  << "What is the name of ...";
    }
    void questionTextIsCutAfter20Characters()
    {
        QFETCH(QString, question);
        QFETCH(QString, shown);
        World w;
        w.addQuestion(QStringLiteral("Text"), question);
        w.preview.refresh(w.store);
        QCOMPARE(w.preview.lblQuestion->text(), shown);
    }

    void eachTypeShowsItsPicture_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("pictureId");
        // Each known type maps to one image id; a type name outside this table takes the error
        // path tested further down.
        QTest::newRow("Pulldown List") << "Pulldown List" << 103;
        QTest::newRow("Checkboxes") << "Checkboxes" << 104;
        QTest::newRow("Yes/No") << "Yes/No" << 105;
        QTest::newRow("Currency") << "Currency" << 106;
        QTest::newRow("Date/Time") << "Date/Time" << 107;
        QTest::newRow("Notes") << "Notes" << 108;
        QTest::newRow("Numeric") << "Numeric" << 109;
        QTest::newRow("Signature") << "Signature" << 110;
        QTest::newRow("Scanned Barcode") << "Scanned Barcode" << 111;
        QTest::newRow("Text") << "Text" << 112;
    }
    void eachTypeShowsItsPicture()
    {
        QFETCH(QString, type);
        QFETCH(int, pictureId);
        World w;
        w.addQuestion(type);
        // Items owned by question 1 exist for every type, so the list must stay hidden for
        // everything but Checkboxes even when there are items to show.
        w.addItems(1, 3); // a pulldown list's items never show
        w.preview.refresh(w.store);
        // Pictures are compared as QImages, so pixel content decides rather than pixmap identity.
        QCOMPARE(w.preview.picture().toImage(), LoadImage(pictureId).toImage());
        QCOMPARE(w.preview.lstCheckBox->isHidden(), type != QLatin1String("Checkboxes"));
        QVERIFY(w.platform.messages.isEmpty());
    }

    void checkBoxItems_data()
    {
        QTest::addColumn<int>("itemCount");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("widthTwips");
        // Up to six items are listed at 2295 twips (153 px); with seven or thirty-two items only
        // the first six appear and the list narrows to 2150 twips (143 px).
        QTest::newRow("none") << 0 << 0 << 2295;
        QTest::newRow("six") << 6 << 6 << 2295;
        QTest::newRow("seven") << 7 << 6 << 2150;
        QTest::newRow("thirty-two") << 32 << 6 << 2150;
    }
    void checkBoxItems()
    {
        QFETCH(int, itemCount);
        QFETCH(int, shown);
        QFETCH(int, widthTwips);
        World w;
        w.addQuestion(QStringLiteral("Text"));
        w.addQuestion(QStringLiteral("Checkboxes"));
        // Question 1's four items sit before question 2's in the child recordset, so the list must
        // pick items by owner, not by position.
        w.addItems(1, 4); // another question's items stay out
        w.addItems(2, itemCount);
        w.preview.refresh(w.store);

        QStringList expected;
        for (int n = 1; n <= shown; ++n)
            expected << QStringLiteral("Item %1 of 2").arg(n);
        QCOMPARE(w.listed(), expected);
        QCOMPARE(w.preview.lstCheckBox->width(), px(widthTwips));
        for (int row = 0; row < w.preview.lstCheckBox->count(); ++row)
            QCOMPARE(w.preview.lstCheckBox->item(row)->checkState(), Qt::Unchecked);
        // After refresh the child recordset must be unfiltered and still hold all 4 + itemCount
        // records.
        QVERIFY(!w.store.ChildRecordset().isFiltered());
        QCOMPARE(w.store.ChildRecordset().recordCount(), 4 + itemCount);
    }

    void listWidthIsRestoredForAShorterList()
    {
        World w;
        w.addQuestion(QStringLiteral("Checkboxes"));
        w.addItems(1, 9);
        w.addQuestion(QStringLiteral("Checkboxes"));
        w.addItems(2, 2);
        w.store.MoveFirst();
        w.preview.refresh(w.store);
        // Nine items narrow the list to 143 px; the later two-item question must widen it back to
        // 153 px rather than keep the narrowed width.
        QCOMPARE(w.preview.lstCheckBox->width(), px(2150));
        w.store.MoveLast();
        w.preview.refresh(w.store);
        QCOMPARE(w.preview.lstCheckBox->width(), px(2295));
        QCOMPARE(w.listed(), (QStringList{QStringLiteral("Item 1 of 2"), QStringLiteral("Item 2 of 2")}));
    }

    void unknownTypeIsReportedAndTheRestDrawn()
    {
        World w;
        w.addQuestion(QStringLiteral("Essay"), QStringLiteral("Describe your visit"), QStringLiteral("Visit"));
        w.preview.refresh(w.store);
        // An unknown type raises exactly one critical OK box and leaves the picture empty, yet the
        // title, counter and question are still filled.
        QCOMPARE(w.platform.messages.size(), 1);
        const MessageRequest& box = w.platform.messages.first();
        QCOMPARE(box.text, QStringLiteral("This type is wrong!"));
        QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
        QCOMPARE(box.icon, MessageIcon::Critical);
        QCOMPARE(box.buttons, MessageButtons::OK);
        QVERIFY(w.preview.picture().isNull());
        QCOMPARE(w.preview.lblTitle->text(), QStringLiteral("Visit"));
        QCOMPARE(w.preview.lblq_num->text(), QStringLiteral("1 of 1"));
        QCOMPARE(w.preview.lblQuestion->text(), QStringLiteral("Describe your visit"));
    }

    void deletingTheLastQuestionEmptiesThePreview()
    {
        World w;
        w.addQuestion(QStringLiteral("Checkboxes"));
        w.addItems(1, 2);
        w.preview.refresh(w.store);
        QVERIFY(!w.preview.lstCheckBox->isHidden());
        // Deleting the only question leaves no current record, so the next refresh must hide the
        // list that was shown before.
        w.store.Delete();
        w.preview.refresh(w.store);
        w.verifyEmpty();
    }
};

QTEST_MAIN(TestPreview)
#include "test_preview.moc"
