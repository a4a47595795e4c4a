// Times the paper form: the largest project the designer allows (128 questions, each a Pulldown List
// of 255 items of 32 characters, every text at its longest) and the example project, as PDF in memory.
// Prints the figures; the goals are 1 s for the largest and 100 ms for the example.
#include "ConsoleMessageService.h"
#include "PaperFormSource.h"
#include "PaperLayout.h"
#include "PaperPdf.h"
#include "Project.h"
#include "ProjectFile.h"
#include "clsDataSource.h"

#include <QElapsedTimer>
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <ctime>

using namespace tessaly;

namespace {

constexpr int kQuestions = 128;
constexpr int kItems = 255;

QString padded(const QString& stem, int length)
{
    return stem + QString(length - stem.size(), QLatin1Char('x'));
}

// Long texts made of words, so that they wrap as a question's text does.
QString sentence(const QString& stem, int length)
{
    QString text = stem;
    while (text.size() < length)
        text += QStringLiteral(" word");
    return text.left(length);
}

PaperForm largestForm()
{
    PaperForm form;
    form.name = padded(QStringLiteral("Largest"), 24);
    form.version = padded(QStringLiteral("1."), 32);
    form.description = sentence(QStringLiteral("The largest project"), 200);
    for (int q = 1; q <= kQuestions; ++q) {
        PaperQuestion question;
        question.number = q;
        question.type = QStringLiteral("Pulldown List");
        question.title = padded(QStringLiteral("Title %1 ").arg(q), 20);
        question.text = sentence(QStringLiteral("Question %1").arg(q), 255);
        question.columnName = padded(QStringLiteral("Column%1_").arg(q), 255);
        for (int i = 0; i < kItems; ++i)
            question.items << padded(QStringLiteral("Item %1 ").arg(i), 32);
        form.questions << question;
    }
    return form;
}

double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The processor time this process has used: on a machine shared with other work (a build, other
// tests), the wall clock says more about the neighbours than about the code.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 1e9;
    double cpu = 1e9;
};

// The best of `runs`, after one run that loads the fonts.
Timing bestOf(int runs, const PaperForm& form, const PaperOptions& options, qsizetype* size)
{
    QString error;
    *size = paperFormPdf(form, options, &error).size();
    Timing best;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = cpuMilliseconds();
        paperFormPdf(form, options, &error);
        best.cpu = std::min(best.cpu, cpuMilliseconds() - cpuStart);
        best.wall = std::min(best.wall, milliseconds(timer));
    }
    return best;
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

    QElapsedTimer timer;
    timer.start();
    const PaperForm largest = largestForm();
    const double built = milliseconds(timer);
    const Timing largestTime = bestOf(3, largest, options, &size);
    std::printf("largest project (%d questions, %d items): PDF of %lld bytes in %.1f ms (processor %.1f ms), "
                "best of 3 (goal 1000 ms; the form value itself took %.1f ms)\n",
                kQuestions, kQuestions * kItems, static_cast<long long>(size), largestTime.wall, largestTime.cpu, built);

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
        const double cpuStart = cpuMilliseconds();
        const PaperLayout layout = layOutPaperForm(largest, fonts, layoutOptions);
        std::printf("  of which the layout (%lld pages): %.1f ms (processor %.1f ms)\n",
                    static_cast<long long>(layout.pages.size()), milliseconds(timer), cpuMilliseconds() - cpuStart);
    }

    ConsoleMessageService console;
    const std::unique_ptr<Project> project = readNamedProject(QString::fromLocal8Bit(argv[1]), console);
    if (!project)
        return 1;
    const ProjectHeader& header = project->header();
    clsDataSource& store = project->store();
    timer.restart();
    const PaperForm example = paperForm(header, store);
    const double adapted = milliseconds(timer);
    const Timing exampleTime = bestOf(20, example, options, &size);
    std::printf("example (%d questions): PDF of %lld bytes in %.2f ms (processor %.2f ms), best of 20 (goal 100 ms; "
                "read from the store in %.3f ms)\n",
                int(example.questions.size()), static_cast<long long>(size), exampleTime.wall, exampleTime.cpu, adapted);

    options.withScreens = true;
    const Timing screensTime = bestOf(20, example, options, &size);
    std::printf("example with handheld screens: PDF of %lld bytes in %.2f ms (processor %.2f ms), best of 20\n",
                static_cast<long long>(size), screensTime.wall, screensTime.cpu);
    return 0;
}
