// Times the start-up look at the recovery folder with planted content: thousands of empty session
// folders, and a few copies at the largest project size. Prints figures; asserts nothing.
#include "BenchTimer.h"
#include "RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace tessaly;

namespace {

// One start: opens a store and takes the orphans; answers milliseconds and the copies offered.
double oneStart(const QString& folder, qsizetype* offered)
{
    const bench::Stopwatch timer;
    RecoveryStore store(folder);
    store.open();
    const QList<RecoveryCopy> orphans = store.takeOrphans();
    *offered = orphans.size();
    for (const RecoveryCopy& copy : orphans)
        store.keepForLater(copy);
    return timer.elapsed().wallMs;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const QString sessions = dir.filePath(QStringLiteral("sessions"));
    constexpr int planted = 10000;
    for (int i = 0; i < planted; ++i)
        QDir().mkpath(QDir(sessions).filePath(QStringLiteral("session-%1").arg(i, 5, 10, QLatin1Char('0'))));
    qsizetype offered = 0;
    std::printf("%d empty session folders planted:\n", planted);
    for (int start = 1; start <= 3; ++start)
        std::printf("  start %d: %8.1f ms\n", start, oneStart(sessions, &offered));

    // Sparse: the listing must not read them, so their holes cost nothing either way.
    const QString copies = dir.filePath(QStringLiteral("copies"));
    for (int i = 0; i < 5; ++i) {
        const QString session = QDir(copies).filePath(QStringLiteral("session-copy%1").arg(i));
        QDir().mkpath(session);
        QFile copy(QDir(session).filePath(QStringLiteral("Survey.tsp")));
        copy.open(QIODevice::WriteOnly);
        copy.resize(57LL * 1024 * 1024);
        QFile origin(copy.fileName() + QStringLiteral(".origin"));
        origin.open(QIODevice::WriteOnly);
        origin.write("/home/user/Survey.tsp");
    }
    const double ms = oneStart(copies, &offered);
    std::printf("five copies of 57 MB: %8.1f ms, %lld offered\n", ms, static_cast<long long>(offered));
    return 0;
}
