// Times the paper form: the largest project the designer allows (128 questions, 127 of them Pulldown
// Lists of 255 items of 32 characters, every text at its longest) and the example project, as PDF in
// memory.
// Prints the figures; the goals are 1 s for the largest and 100 ms for the example.
#include "BenchTimer.h"
#include "ConsoleMessageService.h"
#include "LargestProject.h"
#include "PaperFormSource.h"
#include "PaperLayout.h"
#include "PaperPdf.h"
#include "ProjectFile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

using namespace tessaly;
using namespace tessaly::bench;

namespace {

// The best of `runs`, after one run that loads the fonts.
Figure bestOf(int runs, const PaperForm& form, const PaperOptions& options, qsizetype* size)
{
    QString error;
    return best(runs, [&] { *size = paperFormPdf(form, options, &error).size(); });
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_paper EXAMPLE.tsp\n");
        return 1;
    }

    PaperOptions options;
    options.pageSize = QPageSize(QPageSize::A4);
    qsizetype size = 0;

    const LargestProject project;
    Stopwatch timer;
    const PaperForm largest = paperForm(project.header, project.store);
    const double built = timer.elapsed().wallMs;
    const Figure largestTime = bestOf(3, largest, options, &size);
    std::printf("largest project (%d questions, %d items): PDF of %lld bytes in %.1f ms (processor %.1f ms), "
                "best of 3 (goal 1000 ms; read from the store in %.1f ms)\n",
        largestQuestions, largestLists * largestItems, static_cast<long long>(size), largestTime.wallMs,
        largestTime.cpuMs, built);

    {
        // The first pass alone: where the time goes between placing and drawing.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(options.pageSize, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        QPainter painter(&writer);
        const PaperFonts fonts(&writer);
        PaperLayoutOptions layoutOptions;
        layoutOptions.pixelsPerPoint = writer.logicalDpiY() / 72.0;
        layoutOptions.pageSize = QSizeF(writer.width(), writer.height());
        timer.restart();
        const PaperLayout layout = layOutPaperForm(largest, fonts, layoutOptions);
        const Figure layoutTime = timer.elapsed();
        std::printf("  of which the layout (%lld pages): %.1f ms (processor %.1f ms)\n",
            static_cast<long long>(layout.pages.size()), layoutTime.wallMs, layoutTime.cpuMs);
    }

    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    state.projectPath = QString::fromLocal8Bit(argv[1]);
    ProjectHeader header;
    ConsoleMessageService console;
    if (!readNamedProject(header, store, state, console))
        return 1;
    timer.restart();
    const PaperForm example = paperForm(header, store);
    const double adapted = timer.elapsed().wallMs;
    const Figure exampleTime = bestOf(20, example, options, &size);
    std::printf("example (%d questions): PDF of %lld bytes in %.2f ms (processor %.2f ms), best of 20 (goal 100 ms; "
                "read from the store in %.3f ms)\n",
        int(example.questions.size()), static_cast<long long>(size), exampleTime.wallMs, exampleTime.cpuMs, adapted);

    options.withScreens = true;
    const Figure screensTime = bestOf(20, example, options, &size);
    std::printf("example with handheld screens: PDF of %lld bytes in %.2f ms (processor %.2f ms), best of 20\n",
        static_cast<long long>(size), screensTime.wallMs, screensTime.cpuMs);
    return 0;
}
