// Start-up time of the designer: from process start until its main window is shown with a project
// on the command line, beside the same figure for a bare Qt window. Each figure is measured in a
// fresh child process (this program started again in a child mode), so both include loading the
// program, Qt's start and the first show; the child says "shown" once its window is exposed.

#include "BenchTimer.h"
#include "DialogRunner.h"
#include "QtDesktop.h"
#include "main/appInfoForm.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Tells the parent, once, that the window is on screen.
class ExposeReporter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            report();
        return QObject::eventFilter(watched, event);
    }
    void report()
    {
        if (m_reported)
            return;
        m_reported = true;
        std::fputs("shown\n", stdout);
        std::fflush(stdout);
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }

private:
    bool m_reported = false;
};

void watch(QWidget& window, ExposeReporter& reporter)
{
    window.windowHandle()->installEventFilter(&reporter);
    if (window.windowHandle()->isExposed())
        reporter.report();
}

int runDesigner(int argc, char* argv[], const QString& project)
{
    QApplication app(argc, argv);
    QTemporaryDir documents;
    tessaly::QtDesktop desktop;
    tessaly::DialogRunner dialogs;
    tessaly::appInfoForm form(
        {desktop.platform(), dialogs, QApplication::applicationDirPath(), documents.path(), project});
    desktop.setParentWidget(&form);
    ExposeReporter reporter;
    form.Form_Load();
    watch(form, reporter);
    return app.exec();
}

int runBare(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(790, 576);
    window.show();
    ExposeReporter reporter;
    watch(window, reporter);
    return app.exec();
}

// The least a window with text costs: the designer's menu bar and its four step tabs, nothing else.
// Measuring their text before the window shows loads Qt's font database, which the bare window
// never needs; this figure shows how much of the designer's time that alone takes.
int runMenuAndTabs(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("&File"));
    for (const char* item : {"&New", "&Open", "&Save", "Save &As...", "E&xit"})
        file->addAction(QString::fromLatin1(item));
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Help"));
    for (const char* item : {"&Contents...", "&About Tessaly Designer"})
        help->addAction(QString::fromLatin1(item));
    auto* tabs = new QTabWidget;
    for (const char* caption : {"1:  Tessaly Info", "2: Tessaly Questions", "3: Tessaly Data", "4: Complete Tessaly"})
        tabs->addTab(new QWidget, QString::fromLatin1(caption));
    window.setCentralWidget(tabs);
    window.resize(790, 576);
    window.show();
    ExposeReporter reporter;
    watch(window, reporter);
    return app.exec();
}

// Milliseconds from starting the child until it reports its window shown; negative on failure.
double timeChild(const QString& program, const QStringList& arguments)
{
    QProcess child;
    const tessaly::bench::Stopwatch timer;
    child.start(program, arguments);
    while (child.waitForReadyRead(30000)) {
        if (child.readAll().contains("shown")) {
            const double elapsed = timer.elapsed().wallMs;
            child.waitForFinished(30000);
            return elapsed;
        }
    }
    child.kill();
    child.waitForFinished();
    std::fputs(child.readAllStandardError().constData(), stderr);
    return -1;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child-designer")
        return runDesigner(1, argv, QString::fromLocal8Bit(argv[2]));
    if (argc >= 2 && QByteArray(argv[1]) == "--child-bare")
        return runBare(1, argv);
    if (argc >= 2 && QByteArray(argv[1]) == "--child-menu-and-tabs")
        return runMenuAndTabs(1, argv);

    QCoreApplication app(argc, argv);
    const QString project = argc >= 2 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(TESSALY_EXAMPLE_PROJECT);
    const int rounds = argc >= 3 ? std::max(1, QByteArray(argv[2]).toInt()) : 15;
    qputenv("QT_QPA_PLATFORM", "offscreen");

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> designer, bare, menuAndTabs;
    for (int round = 0; round < rounds; ++round) {
        const double d = timeChild(self, {QStringLiteral("--child-designer"), project});
        const double b = timeChild(self, {QStringLiteral("--child-bare")});
        const double m = timeChild(self, {QStringLiteral("--child-menu-and-tabs")});
        if (d < 0 || b < 0 || m < 0) {
            std::fprintf(stderr, "a child did not show its window\n");
            return 1;
        }
        designer.push_back(d);
        bare.push_back(b);
        menuAndTabs.push_back(m);
    }
    using tessaly::bench::medianOf;
    QTextStream out(stdout);
    out << "bench_startup: " << rounds << " rounds, offscreen, median from process start to window shown\n";
    out << "  tsdesigner with " << project << ": " << QString::number(medianOf(designer), 'f', 1) << " ms\n";
    out << "  bare Qt window:            " << QString::number(medianOf(bare), 'f', 1) << " ms\n";
    out << "  ratio:                     " << QString::number(medianOf(designer) / medianOf(bare), 'f', 2) << "\n";
    out << "  menu bar and tabs only:    " << QString::number(medianOf(menuAndTabs), 'f', 1) << " ms, ratio "
        << QString::number(medianOf(menuAndTabs) / medianOf(bare), 'f', 2) << "\n";
    return 0;
}
