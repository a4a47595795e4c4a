#include "editors/frmWizard.h"

// The two sort routines of the item lists. They compare with QString's operators, which compare
// UTF-16 code units without any locale.

namespace tessaly {

namespace {

// (first + last) / 2 rounded to the nearest index, an exact half going to the even neighbour.
qint32 pivotIndex(qint32 first, qint32 last)
{
    const qint64 sum = qint64(first) + last;
    if (sum % 2 == 0)
        return static_cast<qint32>(sum / 2);
    const qint64 below = (sum - 1) / 2; // sum is odd and not negative here
    return static_cast<qint32>(below % 2 == 0 ? below : below + 1);
}

bool validRange(const QStringList& items, qint32 first, qint32 last)
{
    return first >= 0 && first <= last && last < items.size();
}

template <typename Before>
void quickSort(QStringList& items, qint32 first, qint32 last, Before before)
{
    qint32 low = first;
    qint32 high = last;
    const QString pivot = items[pivotIndex(first, last)];
    while (low <= high) {
        while (before(items[low], pivot) && low < last)
            ++low;
        while (before(pivot, items[high]) && high > first)
            --high;
        if (low <= high) {
            items.swapItemsAt(low, high);
            ++low;
            --high;
        }
    }
    if (first < high)
        quickSort(items, first, high, before);
    if (low < last)
        quickSort(items, low, last, before);
}

} // namespace

void frmWizard::QuickSortAscending(QStringList& items, qint32 first, qint32 last)
{
    if (validRange(items, first, last))
        quickSort(items, first, last, [](const QString& a, const QString& b) { return a < b; });
}

void frmWizard::QuickSortDecending(QStringList& items, qint32 first, qint32 last)
{
    if (validRange(items, first, last))
        quickSort(items, first, last, [](const QString& a, const QString& b) { return a > b; });
}

} // namespace tessaly
