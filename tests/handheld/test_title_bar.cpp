// The title bar as the handheld view draws it and as the fit check measures it: a title the check
// reports as cut is cut on the screen at the same column, and a title it lets pass shows whole.
#include "FitRules.h"
#include "FormPainter.h"
#include "HandheldForm.h"
#include "ScreenCanvas.h"
#include "TestProject.h"

#include <QRegularExpression>
#include <QTest>

using namespace tessaly;

class TestTitleBar : public QObject {
    Q_OBJECT
private slots:
    void painterAndFitCheckAgree_data();
    void painterAndFitCheckAgree();
};

namespace {

HandheldForm formTitled(const QString& title)
{
    TestProject project;
    project.add({title, "Which one?", "Text", "Column", {}});
    const QList<Question> questions = handheldQuestions(*project.store);
    if (questions.size() != 1)
        qFatal("the project has %d questions", int(questions.size()));
    const HandheldFormResult result = buildHandheldForm(questions.first());
    if (!result.ok)
        qFatal("%s", qPrintable(result.error));
    return result.form;
}

// The tab's last column, read from its top row: black from the second column up to the cut corner.
int paintedTabRight(const QImage& screen)
{
    int x = 1;
    while (x < screen.width() && screen.pixel(x, 0) == inkColour)
        ++x;
    return x;
}

// The room the fit check's title warning names, or -1 when it has none for the title.
int warnedRoom(const QStringList& warnings)
{
    static const QRegularExpression room(QStringLiteral("^The title of question 1 .*\\((\\d+) pixels\\)\\.$"));
    for (const QString& warning : warnings) {
        const QRegularExpressionMatch match = room.match(warning);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return -1;
}

} // namespace

void TestTitleBar::painterAndFitCheckAgree_data()
{
    // The bold W is 11 pixels wide; the info button begins at column 148, so the tab may end
    // before it with 144 pixels of title: 2 before the text, 2 after it.
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("tabRight");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QString(3, u'W') << 2 + 33 + 2 - 1 << false;
    QTest::newRow("just fits") << QString(13, u'W') << 2 + 143 + 2 - 1 << false;
    // Room on the screen, none before the info button: the view used to show it whole.
    QTest::newRow("reaches the info button") << QString(14, u'W') << 147 << true;
    QTest::newRow("past the screen") << QString(20, u'W') << 147 << true;
}

void TestTitleBar::painterAndFitCheckAgree()
{
    QFETCH(QString, title);
    QFETCH(int, tabRight);
    QFETCH(bool, cut);

    const HandheldForm form = formTitled(title);
    FormPainter painter;
    const QImage screen = painter.paint(form.form, form.content);
    QCOMPARE(paintedTabRight(screen), tabRight);

    const int room = warnedRoom(fitWarnings(form.form, 1));
    if (cut) {
        // The check names as shown exactly the columns the tab holds beside its margins.
        QCOMPARE(room, tabRight + 1 - 2 - 2);
    } else {
        QCOMPARE(room, -1);
    }

    // Whatever the title, nothing of it is drawn where the info button stands.
    const HandheldForm shortTitle = formTitled(QStringLiteral("W"));
    const QImage reference = painter.paint(shortTitle.form, shortTitle.content);
    const QRect button(148, 0, 160 - 148, 13);
    QCOMPARE(screen.copy(button), reference.copy(button));
}

QTEST_MAIN(TestTitleBar)
#include "test_title_bar.moc"
