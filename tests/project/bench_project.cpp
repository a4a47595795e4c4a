// Times saving and reading the largest project the designer allows, beside a bare XML pass and a bare
// file write over the same bytes for scale. Prints figures; asserts nothing.
#include "DesignerState.h"
#include "ProjectFile.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"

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

// Must stay even: the median below averages the two middle samples.
constexpr int runs = 20;

// Holds no platform; each read below makes its own.
struct World {
    DesignerState state;
    clsDataSource store{state};
    ProjectHeader header;
    World() { store.GetDataMember(QString()); }
};

// Puts the number and a space first, then pads with fill and cuts to length, e.g. text(5, u'x',
// 12) gives "12 xx".
QString text(int length, QChar fill, int number)
{
    const QString label = QString::number(number) + QLatin1Char(' ');
    return (label + QString(length, fill)).left(length);
}

// 128 questions, 127 of them lists of 255 items, every text at its longest.
void fillLargest(World& world)
{
    // The four header texts at lengths 24, 32, 200 and 200.
    world.header = {text(24, u'N', 0), text(32, u'V', 0), text(200, u'D', 0), text(200, u'P', 0)};
    RecordTable& questions = world.store.Recordset();
    RecordTable& items = world.store.ChildRecordset();
    // Questions 1 to 127 are lists with 255 items each (32385 items in all); question 128 is a
    // Text question.
    for (int q = 1; q <= 128; ++q) {
        const bool list = q <= 127;
        world.store.AddNew();
        questions.setValue(clsDataSource::Order, q);
        questions.setValue(clsDataSource::Title, text(20, u't', q));
        questions.setValue(clsDataSource::Question, text(255, u'q', q));
        questions.setValue(clsDataSource::Type, list ? QStringLiteral("Pulldown List") : QStringLiteral("Text"));
        questions.setValue(clsDataSource::ColumnName, text(255, u'c', q));
        questions.setValue(clsDataSource::Id, q);
        for (int i = 0; list && i < 255; ++i) {
            world.store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, q);
            items.setValue(clsDataSource::ItemText, text(32, u'i', i));
        }
    }
    // One past the highest Id given out, 128.
    world.state.MaxId = 129;
    world.state.TitleList.clear();
    for (int t = 0; t < 10; ++t)
        world.state.TitleList << text(20, u'T', t);
}

// Runs the tasks in turn, `runs` rounds after one warm-up round, and answers each task's median in
// milliseconds. Taking turns keeps the ratios fair when the machine's load changes during the run.
std::vector<double> medianMs(const std::vector<std::function<void()>>& tasks)
{
    std::vector<std::vector<qint64>> times(tasks.size());
    // Round -1 is the warm-up: it runs every task but records no time.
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
        // With 20 runs, the sorted samples 9 and 10 are averaged, and dividing by 1e6 turns
        // nanoseconds into milliseconds.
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
    World world;
    fillLargest(world);

    bool ok = true;
    QString error;
    // This first save makes the bytes that the bare tasks write and that the encode-only task must
    // match.
    ok = saveProject(path, world.header, world.store, world.state, &error);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();

    const std::vector<double> ms = medianMs({
        [&] { ok = saveProject(path, world.header, world.store, world.state, &error) && ok; },
        [&] {
            QFile out(barePath);
            ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && ok;
        },
        [&] {
            // A fresh World for each read, so rows do not pile up across rounds.
            auto copy = std::make_unique<World>();
            ScriptedPlatform platform;
            copy->state.projectPath = path;
            ok = readProject(copy->header, copy->store, copy->state, platform) && ok;
            // Every item must come back: 127 lists of 255.
            ok = copy->store.ChildRecordset().recordCount() == 127 * 255 && ok;
        },
        [&] {
            QXmlStreamReader reader(bytes);
            while (!reader.atEnd())
                reader.readNext();
            ok = !reader.hasError() && ok;
        },
        [&] { ok = projectFileBytes(world.header, world.store, world.state) == bytes && ok; },
        [&] {
            QSaveFile out(barePath);
            // commit() completes the write through QSaveFile's temporary file, so the timing
            // includes that safe-write path.
            ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit() && ok;
        },
    });
    const double save = ms[0], bareWrite = ms[1], read = ms[2], bareRead = ms[3], encodeOnly = ms[4],
                 bareSafeWrite = ms[5];

    std::printf("largest project: 128 questions, %d items, file %lld bytes\n", 127 * 255,
                static_cast<long long>(bytes.size()));
    std::printf("median of %d runs (ms):\n", runs);
    std::printf("  save (saveProject)          %8.2f   bare file write   %8.2f   ratio %.2f\n", save, bareWrite,
                save / bareWrite);
    std::printf("    building the bytes        %8.2f   same bytes with QSaveFile (temporary, sync, rename) %8.2f\n",
                encodeOnly, bareSafeWrite);
    std::printf("  read (readProject)          %8.2f   bare XML pass     %8.2f   ratio %.2f\n", read, bareRead,
                read / bareRead);
    if (!ok)
        std::printf("a run failed\n");
    // Exits 1 when any run in any round failed.
    return ok ? 0 : 1;
}
