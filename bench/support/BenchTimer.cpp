/*
 * Measures code by two clocks at once: a steady wall clock and the processor time of the whole
 * process. Stopwatch keeps both start values and elapsed subtracts them. medianInTurns times each
 * task with its own Stopwatch and drops the first round as warm-up. It then reduces each task's
 * sample to the median of each clock through medianOf, while best keeps the smallest of each clock
 * instead.
 */
#include "BenchTimer.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace tessaly::bench {

namespace {

double wallNowMs()
{
    // steady_clock never runs backwards when the system time is set; only differences of these
    // values have meaning.
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// All threads of the process: some of the work measured (the PDF writer, the image encoder) may
// hand parts to other threads.
double cpuNowMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // For example, 2 s and 500000000 ns give 2500 ms.
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

Figure medianFigure(const std::vector<Figure>& sample)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    for (const Figure& figure : sample) {
        wall.push_back(figure.wallMs);
        cpu.push_back(figure.cpuMs);
    }
    // Each clock's median is taken on its own, so the returned wall and processor values may come
    // from different runs.
    return {medianOf(wall), medianOf(cpu)};
}

} // namespace

void Stopwatch::restart()
{
    m_wallStartMs = wallNowMs();
    m_cpuStartMs = cpuNowMs();
}

Figure Stopwatch::elapsed() const
{
    return {wallNowMs() - m_wallStartMs, cpuNowMs() - m_cpuStartMs};
}

std::vector<Figure> medianInTurns(int runs, const std::vector<Task>& tasks, const Task& between)
{
    std::vector<std::vector<Figure>> samples(tasks.size());
    // Round -1 is the warm-up: it runs and is timed like the others, but its figures are not kept.
    for (int round = -1; round < runs; ++round) {
        for (std::size_t task = 0; task < tasks.size(); ++task) {
            const Stopwatch watch;
            tasks[task]();
            const Figure figure = watch.elapsed();
            if (round >= 0)
                samples[task].push_back(figure);
            if (between)
                between();
        }
    }
    std::vector<Figure> medians;
    for (const std::vector<Figure>& sample : samples)
        medians.push_back(medianFigure(sample));
    return medians;
}

Figure median(int runs, const Task& task, const Task& between)
{
    return medianInTurns(runs, {task}, between).front();
}

Figure best(int runs, const Task& task)
{
    task();
    // Starting at 1e300 lets the first run's figures replace both values.
    Figure fastest{1e300, 1e300};
    for (int run = 0; run < runs; ++run) {
        const Stopwatch watch;
        task();
        const Figure figure = watch.elapsed();
        fastest.wallMs = std::min(fastest.wallMs, figure.wallMs);
        fastest.cpuMs = std::min(fastest.cpuMs, figure.cpuMs);
    }
    return fastest;
}

double medianOf(std::vector<double> sample)
{
    if (sample.empty())
        return 0;
    std::sort(sample.begin(), sample.end());
    const std::size_t middle = sample.size() / 2;
    // For example, {3, 1, 2, 4} sorts to {1, 2, 3, 4}, middle is 2, and the result is (2 + 3) / 2
    // = 2.5; {5, 1, 3} gives 3. An empty sample gives 0.
    return sample.size() % 2 ? sample[middle] : (sample[middle - 1] + sample[middle]) / 2;
}

} // namespace tessaly::bench
