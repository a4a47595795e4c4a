// Times both phone exports of the largest project the designer allows: 128 questions, 127 of them
// lists of 255 items, every text at its longest. Prints figures; asserts nothing. Given a folder,
// it also leaves both files there, to compare the bytes of two builds.
#include "BenchTimer.h"
#include "LargestProject.h"
#include "PhoneExport.h"
#include "PhoneFormPlan.h"
#include "PhoneFormSource.h"
#include "QuestionEntries.h"
#include "XFormWriter.h"
#include "XlsFormWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace tessaly;
using namespace tessaly::bench;
using namespace tessaly::phone;

namespace {

constexpr int runs = 20;

// Every other list asks for several answers, so that both kinds of choice are written.
QString listType(int number)
{
    return number % 2 ? QStringLiteral("Pulldown List") : QStringLiteral("Checkboxes");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    LargestProject world(listType);
    QTemporaryDir folder;
    const QString keepFolder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    qint64 sizes[2] = {0, 0};
    const PhoneFormat formats[2] = {PhoneFormat::XForm, PhoneFormat::XlsForm};
    const char* names[2] = {"XForm (.xml)", "XLSForm (.xlsx)"};
    std::printf(
        "Phone exports of the largest project (128 questions, 127 lists of 255 items), median of %d runs:\n", runs);
    for (int f = 0; f < 2; ++f) {
        const Figure bytes = median(runs, [&] {
            QString error;
            const std::optional<PhoneExport> result = phoneExport(world.header, world.store, formats[f], &error);
            sizes[f] = result ? result->bytes.size() : -1;
        });
        const QString path
            = QDir(folder.path()).filePath(f == 0 ? QStringLiteral("form.xml") : QStringLiteral("form.xlsx"));
        const Figure file = median(runs, [&] {
            QString error;
            QStringList report;
            exportPhoneForm(path, formats[f], world.header, world.store, &error, &report);
        });
        if (!keepFolder.isEmpty()) {
            QString error;
            exportPhoneForm(QDir(keepFolder).filePath(QFileInfo(path).fileName()), formats[f], world.header,
                world.store, &error, nullptr);
        }
        std::printf("  %-16s the bytes %7.2f ms (processor %7.2f ms), written to a file %7.2f ms (processor %7.2f ms);"
                    " %lld bytes; goal 50 ms\n",
            names[f], bytes.wallMs, bytes.cpuMs, file.wallMs, file.cpuMs, static_cast<long long>(sizes[f]));
    }

    // Where the time goes (processor time).
    QList<Question> entries;
    const Figure entriesMs = median(runs, [&] { entries = questionEntries(world.store); });
    std::optional<PhoneForm> form;
    const Figure formMs = median(runs, [&] { form = phoneFormFrom(world.header, entries, nullptr); });
    PhoneFormPlan plan;
    const Figure planMs = median(runs, [&] { plan = planPhoneForm(*form); });
    const Figure versionMs = median(runs, [&] { withContentVersion(plan); });
    const Figure xformMs = median(runs, [&] { xformBytes(plan); });
    const Figure xlsformMs = median(runs, [&] { xlsformBytes(plan, nullptr); });
    std::printf("  of which: reading the store %.2f ms, the form value %.2f ms, names and choices %.2f ms,\n"
                "  the version's digest %.2f ms, the XForm writer %.2f ms, the XLSForm writer %.2f ms\n",
        entriesMs.cpuMs, formMs.cpuMs, planMs.cpuMs, versionMs.cpuMs, xformMs.cpuMs, xlsformMs.cpuMs);
    return 0;
}
