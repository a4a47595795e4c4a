// Times saving and reading the largest project the designer allows, beside a bare XML pass and a bare
// file write over the same bytes for scale. Prints figures; asserts nothing.
#include "Project.h"
#include "ProjectFile.h"
#include "ProjectXml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

using namespace tessaly;

namespace {

// With 20 samples the median is the mean of the 10th and 11th sorted values.
constexpr int runs = 20;

// The number and a space come first, then `fill`, cut to `length`; text(20, u't', 5) gives "5 "
// and 18 't'.
QString text(int length, QChar fill, int number)
{
    const QString label = QString::number(number) + QLatin1Char(' ');
    return (label + QString(length, fill)).left(length);
}

// 128 questions, 127 of them lists of 255 items, every text at its longest.
void fillLargest(Project& project)
{
    project.setHeader({text(24, u'N', 0), text(32, u'V', 0), text(200, u'D', 0), text(200, u'P', 0)});
    clsDataSource& store = project.store();
    RecordTable& questions = store.Recordset();
    RecordTable& items = store.ChildRecordset();
    // Questions 1 to 127 are lists of 255 items each, and question 128 is a Text question with no
    // items.
    for (int q = 1; q <= 128; ++q) {
        const bool list = q <= 127;
        store.AddNew();
        questions.setValue(clsDataSource::Order, q);
        questions.setValue(clsDataSource::Title, text(20, u't', q));
        questions.setValue(clsDataSource::Question, text(255, u'q', q));
        questions.setValue(clsDataSource::Type, list ? QStringLiteral("Pulldown List") : QStringLiteral("Text"));
        questions.setValue(clsDataSource::ColumnName, text(255, u'c', q));
        // The question's Id is its number, and each of its items carries that number as
        // ItemOwnerId, which ties the items to the question.
        questions.setValue(clsDataSource::Id, q);
        for (int i = 0; list && i < 255; ++i) {
            store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, q);
            items.setValue(clsDataSource::ItemText, text(32, u'i', i));
        }
    }
    // 129 is one above the highest Id, 128, set in the loop.
    project.MaxId = 129;
    project.TitleList.clear();
    for (int t = 0; t < 10; ++t)
        project.TitleList << text(20, u'T', t);
}

// Runs the tasks in turn, `runs` rounds after one warm-up round, and answers each task's median in
// milliseconds. Taking turns keeps the ratios fair when the machine's load changes during the run.
std::vector<double> medianMs(const std::vector<std::function<void()>>& tasks)
{
    std::vector<std::vector<qint64>> times(tasks.size());
    // Round -1 is a warm-up that runs every task but records nothing, so each task ends with
    // exactly `runs` samples.
    for (int round = -1; round < runs; ++round) {
        for (size_t task = 0; task < tasks.size(); ++task) {
            QElapsedTimer timer;
            timer.start();
            tasks[task]();
            if (round >= 0)
                times[task].push_back(timer.nsecsElapsed());
        }
    }
    std::vector<double> medians;
    for (std::vector<qint64>& sample : times) {
        std::sort(sample.begin(), sample.end());
        // With an even count the two middle values are averaged; for 20 samples those are indices
        // 9 and 10, and nanoseconds become milliseconds through 1e6.
        medians.push_back((sample[runs / 2 - 1] + sample[runs / 2]) / 2.0 / 1e6);
    }
    return medians;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("largest.tsp"));
    const QString barePath = dir.filePath(QStringLiteral("bare.tsp"));
    Project project;
    fillLargest(project);

    bool ok = true;
    QString error;
    // This first save creates the file whose bytes serve as the reference for every task below.
    ok = saveProject(project, path, &error);
    QFile file(path);
    ok = file.open(QIODevice::ReadOnly) && ok;
    const QByteArray bytes = file.readAll();

    // The order of the tasks fixes the indices unpacked into `ms` below.
    const std::vector<double> ms = medianMs({
        [&] { ok = saveProject(project, path, &error) && ok; },
        [&] {
            // This writes the same bytes with a plain file write, as the scale for the save.
            QFile out(barePath);
            ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && ok;
        },
        [&] {
            const std::unique_ptr<Project> read = readProject(bytes);
            // A read passes only if all 127 × 255 = 32385 items come back.
            ok = read && read->store().ChildRecordset().recordCount() == 127 * 255 && ok;
        },
        [&] {
            QXmlStreamReader reader(bytes);
            // This pass reads every token and builds nothing, the floor that the project read is
            // compared with.
            while (!reader.atEnd())
                reader.readNext();
            ok = !reader.hasError() && ok;
        },
        [&] { ok = projectFileBytes(project) == bytes && ok; },
        [&] {
            // QSaveFile writes to a temporary file and only replaces the target on commit, so this
            // is the careful write the encoding is compared with.
            QSaveFile out(barePath);
            ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit() && ok;
        },
        [&] { ok = ProjectXml::read(bytes).has_value() && ok; },
    });
    const double save = ms[0], bareWrite = ms[1], read = ms[2], bareRead = ms[3], encodeOnly = ms[4],
                 bareSafeWrite = ms[5], tree = ms[6];

    std::printf(
        "largest project: 128 questions, %d items, file %lld bytes\n", 127 * 255, static_cast<long long>(bytes.size()));
    std::printf("median of %d runs (ms):\n", runs);
    std::printf("  save (saveProject)          %8.2f   bare file write   %8.2f   ratio %.2f\n", save, bareWrite,
        save / bareWrite);
    std::printf("    building the bytes        %8.2f   same bytes with QSaveFile (temporary, sync, rename) %8.2f"
                "   ratio %.2f (goal 0.5 or less)\n",
        encodeOnly, bareSafeWrite, encodeOnly / bareSafeWrite);
    std::printf("  read (readProject, bytes)   %8.2f   bare XML pass     %8.2f   ratio %.2f (goal 1.2 or less)\n", read,
        bareRead, read / bareRead);
    std::printf("    of which the XML pass     %8.2f\n", tree);
    // The figures are printed even after a failed run; only the exit status and this line report
    // the failure.
    if (!ok)
        std::printf("a run failed\n");
    return ok ? 0 : 1;
}
