// Export PDF… and Print… in the main window's File menu: the options dialog, the save dialog and the
// print dialog through the platform seam, and what lands in the file, read back by poppler's pdftotext.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "ProjectFile.h"
#include "exchange/frmExportPdf.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Runs pdftotext with layout kept, UTF-8 text and "-" as the output, so the text comes back on
// standard output. The wait has no timeout, and an empty string comes back when the process does
// not finish.
QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(-1))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo reports the page size in points with a paper name, which the rows below match as text,
// such as "595 x 842 pts (A4)".
QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {pdf});
    process.waitForFinished(-1);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// A form the review lets through: Create, and so the paper form, would accept it.
void fillForm(FormWorld& world)
{
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    ui(world.form).txtAppVersion->setText(QStringLiteral("2.1"));
    ui(world.form).txtAppDesc->setPlainText(QStringLiteral("Paper backup"));
    ui(world.form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    // Two questions, the second with the choices Cat and Dog, so the PDF must show numbering,
    // column names and choices.
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("AgeColumn"));
    world.addQuestion(QStringLiteral("Pets"), QStringLiteral("Checkboxes"), QStringLiteral("PetsColumn"),
        {QStringLiteral("Cat"), QStringLiteral("Dog")});
}

// Answers the options dialog of Export PDF… with the paper and the screens box as given.
DialogRunner::Handler exportOptions(bool letter, bool screens, bool* seen)
{
    // The handler is called for every dialog that runs. Those that are not the export options go
    // to closeStartupWindows, and only the options dialog sets `seen` and is accepted.
    return [=](QDialog& dialog) {
        auto* options = qobject_cast<frmExportPdf*>(&dialog);
        if (!options)
            return closeStartupWindows(dialog);
        *seen = true;
        // On a non-editable combo box, setCurrentText selects the item with that text.
        options->cboPageSize->setCurrentText(letter ? QStringLiteral("Letter") : QStringLiteral("A4"));
        options->chkScreens->setChecked(screens);
        return int(QDialog::Accepted);
    };
}

} // namespace

class TestAppInfoFormPaper : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // Each text check depends on pdftotext, so the run stops early with the setup command when
        // it is not on the PATH.
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
            "poppler-utils: bash scripts/setup.sh --tests");
    }

    void menuItemsFollowTheExports();
    void exportPdfWritesTheChosenFile_data();
    void exportPdfWritesTheChosenFile();
    void exportPdfRefusesTheProjectItself();
    void printGoesThroughThePrintDialog();
    void cancelledPrintDrawsNothing();
    void printToFileWritesAsExportDoes();
    void reviewErrorsShowTheReviewInstead_data();
    void reviewErrorsShowTheReviewInstead();
};

void TestAppInfoFormPaper::menuItemsFollowTheExports()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    const QList<QAction*> actions = ui(form).mnuFile->actions();
    // Export PDF… must come right after the phones item, then a separator, then Print….
    const qsizetype pdf = actions.indexOf(ui(form).mnuFileExportPdf);
    QCOMPARE(actions.at(pdf - 1), ui(form).mnuFilePhones);
    QVERIFY(actions.at(pdf + 1)->isSeparator());
    QCOMPARE(actions.at(pdf + 2), ui(form).mnuFilePrint);
    QCOMPARE(ui(form).mnuFileExportPdf->text(), QStringLiteral("Export P&DF\u2026"));
    QCOMPARE(ui(form).mnuFilePrint->text(), QStringLiteral("&Print\u2026"));
    // The platform's standard Print key sequence, for example Ctrl+P on Windows.
    QCOMPARE(ui(form).mnuFilePrint->shortcut(), QKeySequence(QKeySequence::Print));
}

void TestAppInfoFormPaper::exportPdfWritesTheChosenFile_data()
{
    QTest::addColumn<bool>("letter");
    QTest::addColumn<bool>("screens");
    QTest::addColumn<QString>("size");
    // PDF page sizes in points: A4 is 595 x 842 and Letter is 612 x 792.
    QTest::newRow("A4") << false << false << "595 x 842 pts (A4)";
    QTest::newRow("Letter with screens") << true << true << "612 x 792 pts (letter)";
}

void TestAppInfoFormPaper::exportPdfWritesTheChosenFile()
{
    QFETCH(bool, letter);
    QFETCH(bool, screens);
    QFETCH(QString, size);
    FormWorld world;
    fillForm(world);
    bool seen = false;
    world.dialogs.setHandler(exportOptions(letter, screens, &seen));
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("survey.pdf"));
    // Scripts the next save dialog to come back with `path`.
    world.desktop.answerNextFileDialog({false, path});
    ui(world.form).mnuFileExportPdf->trigger();

    QVERIFY(seen);
    QCOMPARE(world.messageTexts(), QStringList{});
    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    const FileDialogRequest& request = world.desktop.fileDialogs.first().request;
    QCOMPARE(request.title, QStringLiteral("Export PDF"));
    // The save dialog suggests the application's name with no suffix. The "pdf" default suffix
    // completes it.
    QCOMPARE(request.fileName, QStringLiteral("Survey"));
    QCOMPARE(request.defaultSuffix, QStringLiteral("pdf"));
    QCOMPARE(request.initialFolder, world.state().documentsFolder);

    const QString text = pdfText(path);
    for (const char* expected :
        {"Survey", "2.1", "Paper backup", "1. Age", "AgeColumn", "2. Pets", "PetsColumn", "Cat", "Dog", "Page 1 of 1"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    const QString info = pdfInfo(path);
    QVERIFY2(info.contains(size), qPrintable(info));
    // pdfimages must run and exit with 0 before its list is counted.
    QCOMPARE(QProcess::execute(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path}), 0);
    QProcess images;
    images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    images.waitForFinished(-1);
    // The list starts with two heading lines and then has one line per image. With screens on, two
    // images are expected, and none without.
    QCOMPARE(images.readAllStandardOutput().count('\n') - 2, screens ? 2 : 0);
}

void TestAppInfoFormPaper::exportPdfRefusesTheProjectItself()
{
    FormWorld world;
    fillForm(world);
    const QString project = QDir(world.userDocuments.path()).filePath(QStringLiteral("survey.tsp"));
    QString error;
    QVERIFY2(world.saveProjectAs(project,
                 {QStringLiteral("Survey"), QStringLiteral("2.1"), QStringLiteral("Paper backup"),
                     QStringLiteral("C:\\Data")},
                 &error),
        qPrintable(error));
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    bool seen = false;
    world.dialogs.setHandler(exportOptions(false, false, &seen));
    // "./survey.tsp" differs from the project's path as a string but names the same file. The
    // refusal has to catch it, and its message shows the resolved native path.
    const QString sameFile = QDir(world.userDocuments.path()).filePath(QStringLiteral("./survey.tsp"));
    world.desktop.answerNextFileDialog({false, sameFile});
    ui(world.form).mnuFileExportPdf->trigger();
    QCOMPARE(world.messageTexts(),
        QStringList{"The paper form cannot be written to "
            + QDir::toNativeSeparators(QFileInfo(sameFile).absoluteFilePath())
            + ": it is the project being exported."});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The refused export leaves the project's bytes exactly as saved.
    QCOMPARE(file.readAll(), saved);
}

// Where the test names a device, the scripted print dialog is accepted and the form is drawn onto it;
// no real dialog and no printer are involved.
void TestAppInfoFormPaper::printGoesThroughThePrintDialog()
{
    FormWorld world;
    fillForm(world);
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("printed.pdf"));
    {
        // The writer lives only inside this block, so it is gone and its file finished before
        // pdftotext reads it.
        QPdfWriter printer(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        // A device set here answers the scripted print dialog as accepted. It is cleared before
        // the writer is destroyed, so nothing keeps a pointer to it.
        world.desktop.printDevice = &printer;
        ui(world.form).mnuFilePrint->trigger();
        world.desktop.printDevice = nullptr;
    }
    QCOMPARE(world.desktop.prints.size(), 1);
    QCOMPARE(world.desktop.prints.first().title, QStringLiteral("Print"));
    QCOMPARE(world.desktop.prints.first().documentName, QStringLiteral("Survey"));
    QCOMPARE(world.messageTexts(), QStringList{});
    const QString text = pdfText(path);
    for (const char* expected : {"Survey", "1. Age", "AgeColumn", "2. Pets", "Cat", "Dog", "Page 1 of 1"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    // The printer's paper, not the locale's: what the user chose in the dialog.
    QVERIFY(pdfInfo(path).contains(QStringLiteral("612 x 792 pts (letter)")));
}

void TestAppInfoFormPaper::cancelledPrintDrawsNothing()
{
    FormWorld world;
    fillForm(world);
    // With no device and no file set, the print dialog is still recorded once, yet nothing is
    // drawn and no message appears.
    ui(world.form).mnuFilePrint->trigger();
    QCOMPARE(world.desktop.prints.size(), 1);
    QCOMPARE(world.messageTexts(), QStringList{});
}

// "Print to File" in the print dialog: the file is written as Export PDF… writes it, and the project
// itself is refused rather than printed over.
void TestAppInfoFormPaper::printToFileWritesAsExportDoes()
{
    FormWorld world;
    fillForm(world);
    const QString project = QDir(world.userDocuments.path()).filePath(QStringLiteral("survey.tsp"));
    QString error;
    QVERIFY2(world.saveProjectAs(project,
                 {QStringLiteral("Survey"), QStringLiteral("2.1"), QStringLiteral("Paper backup"),
                     QStringLiteral("C:\\Data")},
                 &error),
        qPrintable(error));
    QFile file(project);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // Printing to the project's own file gets the same refusal, word for word, as Export PDF….
    world.desktop.printFile = project;
    ui(world.form).mnuFilePrint->trigger();
    QCOMPARE(world.messageTexts(),
        QStringList{"The paper form cannot be written to "
            + QDir::toNativeSeparators(QFileInfo(project).absoluteFilePath()) + ": it is the project being exported."});
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), saved);
    file.close();

    world.desktop.clearRecords();
    const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("printed-to-file.pdf"));
    world.desktop.printFile = path;
    ui(world.form).mnuFilePrint->trigger();
    QCOMPARE(world.messageTexts(), QStringList{});
    QVERIFY(pdfText(path).contains(QStringLiteral("AgeColumn")));
    // Printed to a file, the page comes out A4. This differs from the Letter device of
    // printGoesThroughThePrintDialog.
    QVERIFY(pdfInfo(path).contains(QStringLiteral("595 x 842 pts (A4)")));
}

void TestAppInfoFormPaper::reviewErrorsShowTheReviewInstead_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("Export PDF") << false;
    QTest::newRow("Print") << true;
}

// A form Create refuses is not handed out on paper: the error list and the review's box, as Review shows
// them, and neither the options, the save nor the print dialog.
void TestAppInfoFormPaper::reviewErrorsShowTheReviewInstead()
{
    QFETCH(bool, print);
    FormWorld world;
    fillForm(world);
    // Without a name the review fails on step 1, so neither path may go on to the paper form.
    ui(world.form).txtAppName->clear();
    bool seen = false;
    world.dialogs.setHandler(exportOptions(false, false, &seen));
    // Records from filling the form are dropped, so the checks below see only what the menu item
    // does.
    world.desktop.clearRecords();
    (print ? ui(world.form).mnuFilePrint : ui(world.form).mnuFileExportPdf)->trigger();
    // Neither the options dialog, the save dialog nor the print dialog appears. There is one
    // message box, and the error list is filled as Review fills it.
    QVERIFY(!seen);
    QVERIFY(world.desktop.fileDialogs.isEmpty());
    QVERIFY(world.desktop.prints.isEmpty());
    QCOMPARE(world.desktop.messages.size(), 1);
    QVERIFY(ui(world.form).lstError->count() > 0);
    QVERIFY(ui(world.form).lstError->item(0)->text().contains(QStringLiteral("Please enter a name")));
}

QTEST_MAIN(TestAppInfoFormPaper)
#include "test_app_info_form_paper.moc"
