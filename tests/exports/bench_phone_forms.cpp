// Times both phone exports of the largest project the designer allows: 128 questions, 127 of them
// lists of 255 items, every text at its longest. Prints figures; asserts nothing. Given a folder,
// it also leaves both files there, to compare the bytes of two builds.
#include "DesignerState.h"
#include "PhoneExport.h"
#include "PhoneFormPlan.h"
#include "PhoneFormSource.h"
#include "QuestionEntries.h"
#include "XFormWriter.h"
#include "XlsFormWriter.h"
#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

using namespace tessaly;
using namespace tessaly::phone;

namespace {

// This is the number of timed runs per measurement. medianMs adds one untimed warm-up run before
// them.
constexpr int runs = 20;

// state is declared before store, so it is constructed first. The store's initializer takes state
// as its argument.
struct World {
    DesignerState state;
    clsDataSource store{state};
    ProjectHeader header;
    World() { store.GetDataMember(QString()); }
};

// Prefixes the number and a space, then fills to length and cuts. For example, text(20, 't', 5)
// gives "5 " followed by 18 't' characters, 20 in all. A label longer than length is cut as well.
QString text(int length, QChar fill, int number)
{
    const QString label = QString::number(number) + QLatin1Char(' ');
    return (label + QString(length, fill)).left(length);
}

// Builds 128 questions. Odd-numbered questions up to 127 are Pulldown Lists, even ones are
// Checkboxes, and question 128 is Text. Each list gets 255 items of 32 characters, 127 × 255 =
// 32385 items in all, linked to its question by ItemOwnerId matching Id.
void fillLargest(World& world)
{
    world.header = {text(24, u'N', 0), text(32, u'V', 0), text(200, u'D', 0), text(200, u'P', 0)};
    RecordTable& questions = world.store.Recordset();
    RecordTable& items = world.store.ChildRecordset();
    for (int q = 1; q <= 128; ++q) {
        const bool list = q <= 127;
        world.store.AddNew();
        questions.setValue(clsDataSource::Order, q);
        questions.setValue(clsDataSource::Title, text(20, u't', q));
        questions.setValue(clsDataSource::Question, text(255, u'q', q));
        questions.setValue(clsDataSource::Type,
                           list ? (q % 2 ? QStringLiteral("Pulldown List") : QStringLiteral("Checkboxes"))
                                : QStringLiteral("Text"));
        questions.setValue(clsDataSource::ColumnName, text(255, u'c', q));
        questions.setValue(clsDataSource::Id, q);
        for (int i = 0; list && i < 255; ++i) {
            world.store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, q);
            items.setValue(clsDataSource::ItemText, text(32, u'i', i));
        }
    }
    // MaxId is set one above the largest Id given, which is 128.
    world.state.MaxId = 129;
}

// Reads the CPU time used by the calling thread. tv_sec is widened to qint64 before multiplying by
// 10^9 so seconds do not overflow a 32-bit type.
qint64 threadCpuNs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The processor time this thread spent, beside the elapsed time: on a machine that others share,
// the elapsed time says more about them than about the export.
struct Figure {
    double wallMs = 0;
    double cpuMs = 0;
};

// Medians of `runs` timed runs after one warm-up, in milliseconds.
template <typename Task>
Figure medianMs(Task task)
{
    std::vector<qint64> wall;
    std::vector<qint64> cpu;
    // Round -1 is the warm-up. It runs the task but records nothing, so exactly `runs` samples are
    // kept.
    for (int round = -1; round < runs; ++round) {
        QElapsedTimer timer;
        timer.start();
        const qint64 cpuStart = threadCpuNs();
        task();
        if (round >= 0) {
            cpu.push_back(threadCpuNs() - cpuStart);
            wall.push_back(timer.nsecsElapsed());
        }
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    // After sorting, index size/2 is the median. With 20 samples that is index 10, the upper of
    // the two middle values. Nanoseconds are divided by 1e6 to give milliseconds.
    return {double(wall[wall.size() / 2]) / 1e6, double(cpu[cpu.size() / 2]) / 1e6};
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    World world;
    fillLargest(world);
    // The temporary folder is deleted when it goes out of scope. Keeping the files therefore takes
    // a separate, untimed export into the folder given on the command line.
    QTemporaryDir folder;
    const QString keepFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    qint64 sizes[2] = {0, 0};
    const PhoneFormat formats[2] = {PhoneFormat::XForm, PhoneFormat::XlsForm};
    const char* names[2] = {"XForm (.xml)", "XLSForm (.xlsx)"};
    std::printf("Phone exports of the largest project (128 questions, 127 lists of 255 items), median of %d runs:\n",
                runs);
    for (int f = 0; f < 2; ++f) {
        // This times the in-memory export. sizes[f] keeps the byte count of the last run, or -1 if
        // that run produced no result.
        const Figure bytes = medianMs([&] {
            QString error;
            const std::optional<PhoneExport> result = phoneExport(world.header, world.store, formats[f], &error);
            sizes[f] = result ? result->bytes.size() : -1;
        });
        const QString path = QDir(folder.path()).filePath(f == 0 ? QStringLiteral("form.xml") : QStringLiteral("form.xlsx"));
        // This times writing the file. Every run writes to the same path, replacing the previous
        // file.
        const Figure file = medianMs([&] {
            QString error;
            QStringList report;
            exportPhoneForm(path, formats[f], world.header, world.store, &error, &report);
        });
        if (!keepFolder.isEmpty()) {
            QString error;
            exportPhoneForm(QDir(keepFolder).filePath(QFileInfo(path).fileName()), formats[f], world.header,
                            world.store, &error, nullptr);
        }
        std::printf("  %-16s the bytes %7.2f ms (processor %7.2f ms), written to a file %7.2f ms (processor %7.2f ms);"
                    " %lld bytes; goal 50 ms\n",
                    names[f], bytes.wallMs, bytes.cpuMs, file.wallMs, file.cpuMs, static_cast<long long>(sizes[f]));
    }

    // Where the time goes (processor time).
    QList<Question> entries;
    // Each stage's result is stored outside its lambda. The later stages therefore work from the
    // value left by the last run of the stage before, which medianMs always produces because it
    // runs at least once.
    const Figure entriesMs = medianMs([&] { entries = questionEntries(world.store); });
    std::optional<PhoneForm> form;
    const Figure formMs = medianMs([&] { form = phoneFormFrom(world.header, entries, nullptr); });
    PhoneFormPlan plan;
    const Figure planMs = medianMs([&] { plan = planPhoneForm(*form); });
    // The versioned plan is discarded. Only the time spent computing the digest is measured.
    const Figure versionMs = medianMs([&] { withContentVersion(plan); });
    const Figure xformMs = medianMs([&] { xformBytes(plan); });
    const Figure xlsformMs = medianMs([&] { xlsformBytes(plan, nullptr); });
    std::printf("  of which: reading the store %.2f ms, the form value %.2f ms, names and choices %.2f ms,\n"
                "  the version's digest %.2f ms, the XForm writer %.2f ms, the XLSForm writer %.2f ms\n",
                entriesMs.cpuMs, formMs.cpuMs, planMs.cpuMs, versionMs.cpuMs, xformMs.cpuMs, xlsformMs.cpuMs);
    return 0;
}
