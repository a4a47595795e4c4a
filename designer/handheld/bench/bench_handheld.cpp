// Times the handheld pictures on the largest project the designer allows: 128 questions, 127 of
// them Pulldown Lists of 255 items of 32 characters, with the longest texts. Prints the figures;
// the goals are a drawn question within 5 ms and all the project's screens as PNG within 1 s.
#include "FormPainter.h"
#include "HandheldForm.h"
#include "Project.h"
#include "ScreenExport.h"
#include "clsDataSource.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaly;

namespace {

// Sized to the designer's limits: 128 questions, each list at its 255-item cap, and 200
// repetitions to average the warm figure over.
constexpr int kQuestions = 128;
constexpr int kItems = 255;
constexpr int kRuns = 200;

// Appends filler 'x's to reach the given length, so every text is as long as its field allows;
// "Title 1 " has 8 characters, so padding to 20 adds 12.
QString padded(const QString& stem, int length)
{
    return stem + QString(length - stem.size(), QLatin1Char('x'));
}

// Adds one question row, then its items as child rows that carry the question's id, which is how
// the readers in Question.cpp match items to their owner.
void addQuestion(Project& project, int number, const QString& type, int itemCount)
{
    clsDataSource& store = project.store();
    // Post-increment: the question takes the project's current counter and the counter moves on,
    // so each call gets a new id.
    const qint32 id = project.MaxId++;
    store.AddNew();
    RecordTable& questions = store.Recordset();
    // Order is the store's record count as it stands after AddNew.
    questions.setValue(clsDataSource::Order, store.RecordCount());
    questions.setValue(clsDataSource::Title, padded(QStringLiteral("Title %1 ").arg(number), 20));
    questions.setValue(clsDataSource::Question, padded(QStringLiteral("Question %1 ").arg(number), 255));
    questions.setValue(clsDataSource::Type, type);
    questions.setValue(clsDataSource::ColumnName, padded(QStringLiteral("Column%1_").arg(number), 255));
    questions.setValue(clsDataSource::Id, id);
    // A zero itemCount adds no child rows, as for the Text question; the 127 lists add 32385 item
    // rows in all.
    for (int i = 0; i < itemCount; ++i) {
        store.AddNewChild();
        store.ChildRecordset().setValue(clsDataSource::ItemOwnerId, id);
        store.ChildRecordset().setValue(clsDataSource::ItemText, padded(QStringLiteral("Item %1 ").arg(i), 32));
    }
}

// Nanoseconds to fractional milliseconds; 2,500,000 ns gives 2.5.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    // Falls back to drawing without a display, but leaves alone any platform the caller chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any painting or image work below.
    QGuiApplication app(argc, argv);

    Project project;
    // Question 1 is a Text question with no items; questions 2 to 128 are the Pulldown Lists.
    addQuestion(project, 1, QStringLiteral("Text"), 0);
    for (int q = 2; q <= kQuestions; ++q)
        addQuestion(project, q, QStringLiteral("Pulldown List"), kItems);
    // Read once; every timed loop below works on these copies rather than on the store.
    const QList<Question> questions = project.questions();

    FormPainter painter;
    // The last question is a 255-item Pulldown List, the heaviest single form.
    const Question& largest = questions.last();
    QElapsedTimer timer;
    timer.start();
    // The first build and paint are timed on their own, before any glyph has been drawn.
    HandheldFormResult first = buildHandheldForm(largest);
    painter.paint(first.form.form, first.form.content, FormState(), 2);
    // Taken before the error check, so that failing or not, the check adds nothing to the figure.
    const double cold = milliseconds(timer);
    if (!first.ok) {
        std::fprintf(stderr, "cannot build the form: %s\n", qPrintable(first.error));
        return 1;
    }

    // The same form is rebuilt and repainted at zoom 2 each run; the figure is the total divided
    // by kRuns.
    timer.restart();
    for (int i = 0; i < kRuns; ++i) {
        const HandheldFormResult form = buildHandheldForm(largest);
        painter.paint(form.form.form, form.form.content, FormState(), 2);
    }
    const double warm = milliseconds(timer) / kRuns;
    std::printf("one question (Pulldown List of %d items), compile + decode + draw at 2x: %.3f ms "
                "(first, glyphs not yet drawn: %.3f ms; goal 5 ms)\n",
                kItems, warm, cold);

    // Every question in turn, painted without the zoom argument.
    timer.restart();
    for (const Question& question : questions) {
        const HandheldFormResult form = buildHandheldForm(question);
        painter.paint(form.form.form, form.form.content, FormState());
    }
    std::printf("all %d questions compiled, decoded and drawn, not written: %.1f ms\n", int(questions.size()),
                milliseconds(timer));

    // The first question's screen is reduced to an 8-bit image with the three-colour palette, so
    // that the loop below times PNG encoding alone, the same screen kQuestions times.
    const HandheldFormResult one = buildHandheldForm(questions.first());
    const QImage screen = painter.paint(one.form.form, one.form.content, FormState())
                              .convertToFormat(QImage::Format_Indexed8, {kInk, kPaper, kFocus}, Qt::ThresholdDither);
    timer.restart();
    for (int i = 0; i < kQuestions; ++i) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(FormPainter::zoomed(screen, 2));
    }
    std::printf("%d screens encoded as PNG at 2x in memory: %.1f ms\n", kQuestions, milliseconds(timer));

    // The folder and everything written into it are removed when it goes out of scope.
    QTemporaryDir folder;
    // Each zoom writes into its own subfolder, named by the number, such as "2".
    for (int zoom : {1, 2, 4}) {
        // A new painter for each zoom, so that no run draws with a painter an earlier run has
        // used.
        FormPainter fresh;
        timer.restart();
        const ScreenExportResult result = exportHandheldScreens(questions, folder.filePath(QString::number(zoom)), zoom, fresh);
        const double all = milliseconds(timer);
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(result.problems.join(QLatin1Char('\n'))));
            return 1;
        }
        std::printf("all %d screens to PNG at %dx: %.1f ms (goal 1000 ms)\n", int(result.written.size()), zoom, all);
    }
    return 0;
}
