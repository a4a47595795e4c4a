// Times the review's fit check on the largest project the designer allows: one question's form
// compiled and read back, its fit rules, and the whole review with its warnings. Prints figures;
// asserts nothing.
#include "BenchTimer.h"
#include "FitRules.h"
#include "LargestProject.h"
#include "ReviewWarnings.h"

#include <cstdio>

using namespace tessaly;
using namespace tessaly::bench;

namespace {

// Twenty timed rounds per task; medianInTurns runs one untimed warm-up round before them, so each
// lambda below runs 21 times.
constexpr int runs = 20;

} // namespace

int main()
{
    LargestProject largest;
    clsDataSource& store = largest.store;
    const ProjectHeader& header = largest.header;

    // The items are built as fillLargestProject builds a list's items, largestText(32, 'i', i) for
    // i from 0 to 254, so this question matches the ones in the store.
    QStringList items;
    for (int i = 0; i < largestItems; ++i)
        items << largestText(32, u'i', i);
    const QString question = largestWords(255, u'q', 1);
    const QString title = largestText(20, u't', 1);
    // Compiled once outside the timing, so the fit-rules task times only the rules on an already
    // decoded form.
    const QuestionForm form = compileQuestionForm(1, title, question, QStringLiteral("Pulldown List"), items);

    // Every lambda ANDs its outcome into ok, so one failure in any round, warm-up included, ends
    // the program with 1.
    bool ok = form.ok;
    qsizetype warnings = 0;
    // The tasks keep this order, and the printed lines read ms by the same indexes.
    const std::vector<Figure> ms = medianInTurns(runs,
        {
            [&] { ok = compileQuestionForm(1, title, question, QStringLiteral("Pulldown List"), items).ok && ok; },
            [&] { ok = compileQuestionForm(128, title, question, QStringLiteral("Text"), {}).ok && ok; },
            [&] { ok = !fitWarnings(form.form, 1).isEmpty() && ok; },
            [&] { warnings = reviewWithWarnings(header, store).warnings.size(); },
            [&] { ok = reviewProject(header, store.RecordCount()).createAllowed && ok; },
        });

    std::printf("largest project: 128 questions (127 lists of 255 items), every text at its longest\n");
    std::printf("median of %d runs (ms):\n", runs);
    std::printf("  compile + decode one list question (255 items)  %8.3f\n", ms[0].wallMs);
    std::printf("  compile + decode one text question              %8.3f\n", ms[1].wallMs);
    std::printf("  fit rules of one decoded list question          %8.3f\n", ms[2].wallMs);
    std::printf(
        "  whole review with warnings (%lld warnings)     %8.2f\n", static_cast<long long>(warnings), ms[3].wallMs);
    std::printf("  review of the step fields alone                 %8.3f\n", ms[4].wallMs);
    if (!ok)
        std::printf("a run failed\n");
    return ok ? 0 : 1;
}
