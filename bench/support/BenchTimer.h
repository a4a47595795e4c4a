#pragma once

#include <functional>
#include <vector>

// The one way every bench measures: elapsed time beside the processor time of this process, since on
// a machine others share the elapsed time says more about them than about the code. Standard C++
// only, so the resource compiler's bench uses it as well.
namespace tessaly::bench {

// One measurement in milliseconds.
struct Figure {
    double wallMs = 0;
    double cpuMs = 0;
};

// Started on construction; `elapsed` reads both clocks without stopping.
class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart();
    Figure elapsed() const;

private:
    double m_wallStartMs = 0;
    double m_cpuStartMs = 0;
};

using Task = std::function<void()>;

// Each task's median over `runs` rounds after one warm-up round, the tasks taking turns in every
// round, so that a change of the machine's load during the run weighs on all of them alike.
// `between` runs untimed after each task (an undo after a timed redo, say).
std::vector<Figure> medianInTurns(int runs, const std::vector<Task>& tasks, const Task& between = {});

// One task's median over `runs` runs after one warm-up run.
Figure median(int runs, const Task& task, const Task& between = {});

// One task's fastest of `runs` runs after one warm-up run (the least disturbed run).
Figure best(int runs, const Task& task);

// The middle of a sample: the mean of the two middle values when the count is even.
double medianOf(std::vector<double> sample);

} // namespace tessaly::bench
