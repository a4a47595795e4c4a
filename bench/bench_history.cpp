// Undo and Redo on the largest project the designer allows (128 questions, 127 lists of 255
// items): one undo and one redo of a Delete and of a properties dialog's OK, in the real main window
// with its grid and preview; and a recovery write beside a save of the same project. Prints medians
// and what a step costs in memory; asserts nothing.

#include "BenchTimer.h"
#include "DialogRunner.h"
#include "LargestProject.h"
#include "ProjectFile.h"
#include "RecoveryStore.h"
#include "ScriptedPlatform.h"
#include "main/appInfoForm.h"
#include "clsDataSource.h"
#include "main_window_controls.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

using namespace tessaly;
using namespace tessaly::bench;
using tessaly::testing::ui;

namespace {

constexpr int runs = 21;
using Q = clsDataSource::QuestionField;

// The largest project, typed into the window's boxes and its store.
void fillLargest(appInfoForm& form)
{
    ProjectHeader header;
    fillLargestProject(header, form.questionStore(), form.MaxId(), form.TitleList());
    ui(form).txtAppName->setText(header.formName);
    ui(form).txtAppVersion->setText(header.formVersion);
    ui(form).txtAppDesc->setPlainText(header.description);
    ui(form).txt3_appDir->setText(header.formPath);
}

// What the properties dialog's OK does to the current question: its fields rewritten, its items
// deleted and written anew.
void propertiesOk(appInfoForm& form, int round)
{
    clsDataSource& store = form.questionStore();
    RecordTable& questions = store.Recordset();
    const qint32 id = questions.value(Q::Id).toInt();
    questions.setValue(Q::Title, largestText(20, u'e', round));
    questions.setValue(Q::Question, largestWords(255, u'E', round));
    RecordTable& items = store.ChildRecordset();
    items.setFilter(QStringLiteral("Id"), id);
    while (items.recordCount() > 0) {
        items.moveFirst();
        items.deleteCurrent();
    }
    items.clearFilter();
    for (int i = 0; i < 255; ++i) {
        store.AddNewChild();
        items.setValue(clsDataSource::ItemOwnerId, id);
        items.setValue(clsDataSource::ItemText, largestText(32, u'j', round + i));
    }
}

// Times `task` `runs` times after one warm-up, with `between` (untimed) after each run.
double medianMs(const Task& task, const Task& between)
{
    return median(runs, task, between).wallMs;
}

// Bytes the program holds on its heap now; -1 where the C library cannot tell.
long long heapInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    return static_cast<long long>(mallinfo2().uordblks);
#else
    return -1;
#endif
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir program, documents, userState;
    ScriptedPlatform desktop;
    DialogRunner dialogs;
    // Straight to work: the splash and the welcome dialog of a start without a project close at once.
    dialogs.setHandler([](QDialog& dialog) {
        const QString name = dialog.objectName();
        if (name == QLatin1String("logoForm") || name == QLatin1String("fileOpenForm"))
            return int(QDialog::Rejected);
        return dialog.exec();
    });
    appInfoForm form({desktop.platform(), dialogs, program.path(), documents.path(), QString()});
    form.useUserState({QDir(userState.path()).filePath(QStringLiteral("recovery")), QString()});
    form.Form_Load();
    ui(form).SSTab1->setCurrentIndex(1); // the grid and the preview on screen, as the user sees them
    fillLargest(form);
    QUndoStack& history = form.history();
    bool ok = form.questionStore().ChildRecordset().recordCount() == largestLists * largestItems;

    // Delete the 64th question (a list of 255 items) once, then undo and redo it over and over.
    form.questionStore().Recordset().setCursorRow(63);
    desktop.answerNextMessage(MessageResult::Yes);
    ui(form).cmdDel->click();
    ok = ok && history.undoText() == QStringLiteral("Delete Question") && form.questionStore().RecordCount() == 127;
    const double deleteUndo = medianMs([&] { history.undo(); }, [&] { history.redo(); });
    ok = ok && form.questionStore().RecordCount() == 127;
    const double deleteRedo = medianMs([&] { history.redo(); }, [&] { history.undo(); });
    ok = ok && form.questionStore().RecordCount() == 128;

    // A properties OK on the 32nd question.
    form.questionStore().Recordset().setCursorRow(31);
    form.recordProjectChange(QStringLiteral("Edit Question"), [&] { propertiesOk(form, 0); });
    ok = ok && history.undoText() == QStringLiteral("Edit Question");
    const double editUndo = medianMs([&] { history.undo(); }, [&] { history.redo(); });
    const double editRedo = medianMs([&] { history.redo(); }, [&] { history.undo(); });
    history.redo();

    // Recording a properties OK: the change itself with both snapshots and the comparison.
    const double editRecord = medianMs(
        [&] {
            form.recordProjectChange(QStringLiteral("Edit Question"), [&] { propertiesOk(form, history.count()); });
        },
        [] {});

    // A recovery write (from a snapshot into the data folder) beside a save of the same project.
    RecoveryStore recovery(QDir(userState.path()).filePath(QStringLiteral("bench-recovery")));
    ok = recovery.open() && ok;
    const ProjectHeader header{ui(form).txtAppName->text(), ui(form).txtAppVersion->text(),
        ui(form).txtAppDesc->toPlainText(), ui(form).txt3_appDir->text()};
    const QString savePath = QDir(documents.path()).filePath(QStringLiteral("largest.tsp"));
    // Taking turns keeps the comparison fair when the machine's load changes during the run.
    const std::vector<Figure> turns = medianInTurns(runs,
        {
            [&] { ok = recovery.write(projectFileBytes(header, form.questionStore().snapshot()), savePath) && ok; },
            [&] { form.saveXML(savePath); },
        });
    const double recoveryWrite = turns[0].wallMs;
    const double save = turns[1].wallMs;
    QFile saved(savePath);
    saved.open(QIODevice::ReadOnly);
    QFile copy(recovery.copyFile());
    copy.open(QIODevice::ReadOnly);
    ok = ok && saved.readAll() == copy.readAll();

    // Memory: 50 more properties OKs kept in the history, each on another list question, so that
    // each one takes items out of the middle of the item table.
    const long long before = heapInUse();
    for (int round = 0; round < 50; ++round) {
        form.questionStore().Recordset().setCursorRow((round * 37) % 127);
        form.recordProjectChange(QStringLiteral("Edit Question"), [&] { propertiesOk(form, 1000 + round); });
    }
    const long long after = heapInUse();

    std::printf("largest project: 128 questions, %d items; main window offscreen, grid and preview shown\n",
        largestLists * largestItems);
    std::printf("median of %d runs (ms):\n", runs);
    std::printf("  Delete Question      undo %6.2f   redo %6.2f\n", deleteUndo, deleteRedo);
    std::printf("  Edit Question (OK)   undo %6.2f   redo %6.2f   making and recording the change %6.2f\n", editUndo,
        editRedo, editRecord);
    std::printf("  save (saveXML)       %6.2f   recovery write %6.2f   ratio %.2f (taking turns)\n", save,
        recoveryWrite, recoveryWrite / save);
    if (before > 0 && after > 0)
        std::printf("memory per Edit Question step kept in the history: about %lld KB\n", (after - before) / 50 / 1024);
    if (!ok)
        std::printf("a run failed\n");
    return ok ? 0 : 1;
}
