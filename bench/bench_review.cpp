// Times the review's fit check on the largest project the designer allows: one question's form
// compiled and read back, its fit rules, and the whole review with its warnings. Prints figures;
// asserts nothing.
#include "DesignerState.h"
#include "FitRules.h"
#include "ReviewWarnings.h"
#include "clsDataSource.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace tessaly;

namespace {

constexpr int runs = 20;

QString text(int length, QChar fill, int number)
{
    const QString label = QString::number(number) + QLatin1Char(' ');
    return (label + QString(length, fill)).left(length);
}

// 128 questions, 127 of them lists of 255 items, every text at its longest (and so cut off).
void fillLargest(clsDataSource& store, ProjectHeader& header)
{
    header = {QString(24, u'N'), QString(32, u'V'), text(200, u'D', 0), QStringLiteral("C:\\Data")};
    RecordTable& questions = store.Recordset();
    RecordTable& items = store.ChildRecordset();
    for (int q = 1; q <= 128; ++q) {
        const bool list = q <= 127;
        store.AddNew();
        questions.setValue(clsDataSource::Order, q);
        questions.setValue(clsDataSource::Title, text(20, u't', q));
        questions.setValue(clsDataSource::Question, text(255, u'q', q));
        questions.setValue(clsDataSource::Type, list ? QStringLiteral("Pulldown List") : QStringLiteral("Text"));
        questions.setValue(clsDataSource::ColumnName, text(255, u'c', q));
        questions.setValue(clsDataSource::Id, q);
        for (int i = 0; list && i < 255; ++i) {
            store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, q);
            items.setValue(clsDataSource::ItemText, text(32, u'i', i));
        }
    }
}

// Each task's median in milliseconds over `runs` rounds after a warm-up round, the tasks in turn.
std::vector<double> medianMs(const std::vector<std::function<void()>>& tasks)
{
    std::vector<std::vector<qint64>> times(tasks.size());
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
        medians.push_back((sample[runs / 2 - 1] + sample[runs / 2]) / 2.0 / 1e6);
    }
    return medians;
}

} // namespace

int main()
{
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    ProjectHeader header;
    fillLargest(store, header);

    QStringList items;
    for (int i = 0; i < 255; ++i)
        items << text(32, u'i', i);
    const QString question = text(255, u'q', 1);
    const QString title = text(20, u't', 1);
    const QuestionForm form = compileQuestionForm(1, title, question, QStringLiteral("Pulldown List"), items);

    bool ok = form.ok;
    qsizetype warnings = 0;
    const std::vector<double> ms = medianMs({
        [&] { ok = compileQuestionForm(1, title, question, QStringLiteral("Pulldown List"), items).ok && ok; },
        [&] { ok = compileQuestionForm(128, title, question, QStringLiteral("Text"), {}).ok && ok; },
        [&] { ok = !fitWarnings(form.form, 1).isEmpty() && ok; },
        [&] { warnings = reviewWithWarnings(header, store).warnings.size(); },
        [&] { ok = reviewProject(header, store.RecordCount()).createAllowed && ok; },
    });

    std::printf("largest project: 128 questions (127 lists of 255 items), every text at its longest\n");
    std::printf("median of %d runs (ms):\n", runs);
    std::printf("  compile + decode one list question (255 items)  %8.3f\n", ms[0]);
    std::printf("  compile + decode one text question              %8.3f\n", ms[1]);
    std::printf("  fit rules of one decoded list question          %8.3f\n", ms[2]);
    std::printf("  whole review with warnings (%lld warnings)     %8.2f\n", static_cast<long long>(warnings), ms[3]);
    std::printf("  review of the step fields alone                 %8.3f\n", ms[4]);
    if (!ok)
        std::printf("a run failed\n");
    return ok ? 0 : 1;
}
