// Times the handheld pictures on the largest project the designer allows: 128 questions, 127 of
// them Pulldown Lists of 255 items of 32 characters, with the longest texts. Prints the figures;
// the goals are a drawn question within 5 ms and all the project's screens as PNG within 1 s.
#include "BenchTimer.h"
#include "FormPainter.h"
#include "HandheldForm.h"
#include "LargestProject.h"
#include "ScreenExport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaly;
using namespace tessaly::bench;

namespace {

constexpr int runTotal = 200;

} // namespace

int main(int argc, char* argv[])
{
    // The offscreen platform is set only when the caller has not named one, so the bench runs
    // without a display but still honours an explicit choice.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    LargestProject project;
    const QList<Question> questions = handheldQuestions(project.store);

    // One painter serves the cold run, the warm runs and the loop over all questions, so anything
    // it keeps from one paint is there for the next.
    FormPainter painter;
    const Question& largest = questions.first();
    // The cold figure covers the first build and the first paint together, before the painter has
    // drawn any glyphs.
    Stopwatch timer;
    HandheldFormResult first = buildHandheldForm(largest);
    painter.paint(first.form.form, first.form.content, FormState(), 2);
    const double cold = timer.elapsed().wallMs;
    // The build result is checked only after the clock has stopped, so the check is not part of
    // the cold figure.
    if (!first.ok) {
        std::fprintf(stderr, "cannot build the form: %s\n", qPrintable(first.error));
        return 1;
    }

    // This is the median of 200 builds and paints at zoom 2 of the same first question, after the
    // cold run has filled the painter.
    const double warm = median(runTotal, [&] {
        const HandheldFormResult form = buildHandheldForm(largest);
        painter.paint(form.form.form, form.form.content, FormState(), 2);
    }).wallMs;
    std::printf("one question (Pulldown List of %d items), compile + decode + draw at 2x: %.3f ms "
                "(first, glyphs not yet drawn: %.3f ms; goal 5 ms)\n",
        largestItems, warm, cold);

    timer.restart();
    // Every question is built and painted at the default zoom, and nothing is encoded, so this
    // figure is only the drawing side of the export.
    for (const Question& question : questions) {
        const HandheldFormResult form = buildHandheldForm(question);
        painter.paint(form.form.form, form.form.content, FormState());
    }
    std::printf("all %d questions compiled, decoded and drawn, not written: %.1f ms\n", int(questions.size()),
        timer.elapsed().wallMs);

    const HandheldFormResult one = buildHandheldForm(questions.last());
    // One screen is reduced to an 8-bit indexed image with a palette of the three form colours, so
    // the loop below times only the PNG encoding of a 2x copy.
    const QImage screen
        = painter.paint(one.form.form, one.form.content, FormState())
              .convertToFormat(QImage::Format_Indexed8, {inkColour, paperColour, focusColour}, Qt::ThresholdDither);
    timer.restart();
    for (int i = 0; i < largestQuestions; ++i) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(FormPainter::zoomed(screen, 2));
    }
    std::printf("%d screens encoded as PNG at 2x in memory: %.1f ms\n", largestQuestions, timer.elapsed().wallMs);

    QTemporaryDir folder;
    // Each zoom gets a new painter and its own subfolder named after the zoom, such as "2", so
    // every export starts without what an earlier painter drew.
    for (int zoom : {1, 2, 4}) {
        FormPainter fresh;
        timer.restart();
        const ScreenExportResult result
            = exportHandheldScreens(questions, folder.filePath(QString::number(zoom)), zoom, fresh);
        const double all = timer.elapsed().wallMs;
        // If any export fails, its problems are printed one per line and the bench stops with
        // status 1.
        if (!result.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(result.problems.join(QLatin1Char('\n'))));
            return 1;
        }
        std::printf("all %d screens to PNG at %dx: %.1f ms (goal 1000 ms)\n", int(result.written.size()), zoom, all);
    }
    return 0;
}
