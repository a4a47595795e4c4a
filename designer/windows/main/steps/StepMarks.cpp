/*
 * Keeps each of the four step tabs' mark and whether it was judged, and shows the mark as the
 * tab's icon. judge sets both, rejudge changes only tabs already judged, and forget and reset
 * clear them. A tab outside 0 to 3 makes at() throw.
 */
#include "main/steps/StepMarks.h"

#include "LoadImage.h"

#include <QTabWidget>

namespace tessaly {

StepMarks::StepMarks(QTabWidget& tabs) : m_tabs(tabs)
{}

void StepMarks::judge(int tab, bool passed)
{
    show(tab, passed ? Mark::Ticked : Mark::Empty);
    m_judged.at(static_cast<std::size_t>(tab)) = true;
}

void StepMarks::rejudge(int tab, bool passed)
{
    if (judged(tab))
        show(tab, passed ? Mark::Ticked : Mark::Empty);
}

void StepMarks::forget(int tab)
{
    show(tab, Mark::Empty);
    m_judged.at(static_cast<std::size_t>(tab)) = false;
}

void StepMarks::reset()
{
    for (int tab = 0; tab < steps; ++tab)
        forget(tab);
}

// The two marks are decoded once; a tab keeps its picture when the mark does not change.
void StepMarks::show(int tab, Mark mark)
{
    m_marks.at(static_cast<std::size_t>(tab)) = mark;
    QIcon& picture = m_pictures.at(mark == Mark::Ticked ? 1 : 0);
    if (picture.isNull())
        picture = QIcon(LoadImage(mark == Mark::Ticked ? 102 : 101));
    if (m_tabs.tabIcon(tab).cacheKey() != picture.cacheKey())
        m_tabs.setTabIcon(tab, picture);
}

} // namespace tessaly
