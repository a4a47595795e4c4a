#pragma once

#include <QIcon>
#include <array>

class QTabWidget;

namespace tessaly {

// The marks on the step tabs: empty, or ticked once a step passed its checks. A mark also knows
// whether it tells how its step was judged (on leaving it, or by the review), or only that the step
// was not judged yet.
class StepMarks {
public:
    enum class Mark { Empty, Ticked };
    static constexpr int steps = 4;

    explicit StepMarks(QTabWidget& tabs);

    Mark mark(int tab) const { return m_marks.at(static_cast<std::size_t>(tab)); }
    bool judged(int tab) const { return m_judged.at(static_cast<std::size_t>(tab)); }

    void judge(int tab, bool passed);
    // The tab's mark follows a new judgement only where the step was judged before.
    void rejudge(int tab, bool passed);
    // Empty and not judged: one tab, or all of them.
    void forget(int tab);
    void reset();

private:
    void show(int tab, Mark mark);

    QTabWidget& m_tabs;
    std::array<Mark, steps> m_marks{Mark::Empty, Mark::Empty, Mark::Empty, Mark::Empty};
    std::array<bool, steps> m_judged{};
    std::array<QIcon, 2> m_pictures; // the empty and the ticked mark, decoded on first use
};

} // namespace tessaly
