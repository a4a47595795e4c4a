// File > Export for Phones…: the save dialog with both formats, the review that guards it, the
// refusals it shares with the question list, and the report shown after the export.

#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include "PhoneExport.h"
#include "ProjectFile.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Fills every step so that the review passes. The column "Visit date" and the choice "Dark red"
// each hold a space, which puts renames into the report. markClean lets the later check tell
// whether the export itself marks the project as changed.
void fillValidProject(FormWorld& world)
{
    ui(world.form).txtAppName->setText(QStringLiteral("Survey"));
    ui(world.form).txtAppVersion->setText(QStringLiteral("2.0"));
    ui(world.form).txtAppDesc->setPlainText(QStringLiteral("About your visit"));
    ui(world.form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    world.addQuestion(QStringLiteral("Visit"), QStringLiteral("Date/Time"), QStringLiteral("Visit date"));
    world.addQuestion(
        QStringLiteral("Colour"), QStringLiteral("Checkboxes"), QStringLiteral("Colour"), {"Dark red", "Blue"});
    world.project().markClean();
}

// Gives an empty array when the file cannot be opened, so a file that was never written compares
// as empty rather than failing here.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestAppInfoFormPhones : public QObject {
    Q_OBJECT

private slots:
    // The Phones entry must sit right after the Screens entry in the File menu, and its text and
    // object name are checked as they stand.
    void menuEntryFollowsTheOtherExports()
    {
        FormWorld world;
        const QList<QAction*> actions = ui(world.form).mnuFile->actions();
        QCOMPARE(actions.indexOf(ui(world.form).mnuFilePhones), actions.indexOf(ui(world.form).mnuFileScreens) + 1);
        QCOMPARE(ui(world.form).mnuFilePhones->text(), QStringLiteral("Export for &Phones\u2026"));
        QCOMPARE(ui(world.form).mnuFilePhones->objectName(), QStringLiteral("mnuFilePhones"));
    }

    // The format follows the chosen file's suffix. Both ".xlsx" and ".XLSX" give the workbook, so
    // the suffix is matched without regard to case; any other name gives the XForm.
    void writesTheChosenFormatAndShowsTheReport_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("workbook");
        QTest::newRow("xform") << "survey.xml" << false;
        QTest::newRow("xlsform") << "survey.xlsx" << true;
        QTest::newRow("xlsform upper case") << "survey.XLSX" << true;
    }

    void writesTheChosenFormatAndShowsTheReport()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, workbook);
        FormWorld world;
        fillValidProject(world);
        const QString path = QDir(world.userDocuments.path()).filePath(fileName);
        // Queues the answer the next file dialog gives, so the export runs with this path and no
        // real dialog appears.
        world.desktop.answerNextFileDialog({false, path});
        ui(world.form).mnuFilePhones->trigger();

        QCOMPARE(world.desktop.fileDialogs.size(), 1);
        const auto& call = world.desktop.fileDialogs.first();
        QCOMPARE(call.kind, ScriptedPlatform::FileDialogCall::Save);
        QCOMPARE(call.request.title, QStringLiteral("Export for Phones"));
        QCOMPARE(call.request.filter,
            QStringLiteral("XForm for ODK Collect and form servers (*.xml);;XLSForm workbook (*.xlsx)"));
        // With "xml" as the default suffix, a name typed without a suffix is saved as an XForm.
        // The suggested file name comes from the application name box.
        QCOMPARE(call.request.defaultSuffix, QStringLiteral("xml"));
        QCOMPARE(call.request.fileName, QStringLiteral("Survey"));

        // The same bytes as the core gives for this project.
        QString error;
        // The header is built from the same four values fillValidProject put in the boxes. The
        // expected bytes therefore come straight from the core for the same store and format.
        const std::optional<phone::PhoneExport> expected
            = phone::phoneExport({QStringLiteral("Survey"), QStringLiteral("2.0"), QStringLiteral("About your visit"),
                                     QStringLiteral("C:\\Data")},
                world.store(), workbook ? phone::PhoneFormat::XlsForm : phone::PhoneFormat::XForm, &error);
        QVERIFY2(expected.has_value(), qPrintable(error));
        QCOMPARE(fileBytes(path), expected->bytes);
        // A workbook is a zip archive, whose bytes begin with "PK"; the XForm does not.
        QCOMPARE(fileBytes(path).startsWith("PK"), workbook);

        QCOMPARE(world.desktop.messages.size(), 1);
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);
        const QString text = world.desktop.messages.first().text;
        QVERIFY2(text.startsWith(QStringLiteral("The form for phones was written to ")
                     + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()) + QStringLiteral(".")),
            qPrintable(text));
        // A space in a column name or a choice becomes an underscore. For example, "Visit date" is
        // reported as Visit_date, and the choice is located by its question's number, 2.
        QVERIFY2(text.contains(QStringLiteral("\n\nWhat changed on the way:\nColumn \"Visit date\" → Visit_date\n"
                                              "Question 2, choice \"Dark red\" → Dark_red\n")),
            qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Checkboxes answers are recorded as the chosen choices' values "
                                              "separated by spaces.")),
            qPrintable(text));
        // Writing the phone form leaves the project unchanged, as markClean left it.
        QVERIFY(!world.project().projectDirty());
    }

    // A report of thousands of renamed choices is cut to what a box can show.
    void longReportIsCut()
    {
        FormWorld world;
        fillValidProject(world);
        QStringList items;
        // Each "Item N" holds a space, so all 40 choices are renamed and reported.
        for (int i = 0; i < 40; ++i)
            items << QStringLiteral("Item %1").arg(i);
        world.addQuestion(QStringLiteral("Many"), QStringLiteral("Pulldown List"), QStringLiteral("Many"), items);
        world.desktop.answerNextFileDialog({false, QDir(world.userDocuments.path()).filePath(QStringLiteral("f.xml"))});
        ui(world.form).mnuFilePhones->trigger();
        QCOMPARE(world.desktop.messages.size(), 1);
        const QString text = world.desktop.messages.first().text;
        // 2 + 40 renames and 2 notes: 20 shown, 24 more.
        QVERIFY2(text.endsWith(QStringLiteral("\n\u2026 and 24 more.")), qPrintable(text));
        // A blank line, the heading, the 20 lines, the closing line.
        QCOMPARE(text.count(u'\n'), 2 + 1 + (20 - 1) + 1);
    }

    // The review's errors stop the export before any dialog, listed as the Review button lists them.
    void reviewErrorsRefuseTheExport()
    {
        FormWorld world;
        fillValidProject(world);
        // An empty application name is an error in step 1, which stops the export before its save
        // dialog.
        ui(world.form).txtAppName->clear();
        ui(world.form).mnuFilePhones->trigger();
        QVERIFY(world.desktop.fileDialogs.isEmpty());
        QVERIFY(ui(world.form).lstError->count() > 0);
        QVERIFY(ui(world.form).lstError->item(0)->text().startsWith(QStringLiteral("Step1\t\t")));
        QCOMPARE(world.desktop.messages.size(), 1);
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
    }

    void refusesTheProjectItself()
    {
        FormWorld world;
        fillValidProject(world);
        // The project is saved first so that a real file exists under the name the dialog will
        // then be given.
        const QString project = QDir(world.userDocuments.path()).filePath(QStringLiteral("survey.tsp"));
        QString error;
        QVERIFY2(world.saveProjectAs(project, {QStringLiteral("Survey")}, &error), qPrintable(error));
        const QByteArray saved = fileBytes(project);

        // A path spelt with "./" that still names the saved project is refused all the same.
        const QString sameFile = QDir(world.userDocuments.path()).filePath(QStringLiteral("./survey.tsp"));
        world.desktop.answerNextFileDialog({false, sameFile});
        ui(world.form).mnuFilePhones->trigger();
        QCOMPARE(world.messageTexts(),
            QStringList{"The phone form cannot be written to "
                + QDir::toNativeSeparators(QFileInfo(sameFile).absoluteFilePath())
                + ": it is the project being exported."});
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
        // The refusal left the saved project's bytes as they were.
        QCOMPARE(fileBytes(project), saved);
    }

    void failureNamesTheFileAndCancelSaysNothing()
    {
        FormWorld world;
        fillValidProject(world);
        // The folder "missing" does not exist, so writing there fails. The message names the path
        // and then gives the reason after ": ".
        const QString path = QDir(world.userDocuments.path()).filePath(QStringLiteral("missing/form.xml"));
        world.desktop.answerNextFileDialog({false, path});
        ui(world.form).mnuFilePhones->trigger();
        QCOMPARE(world.desktop.messages.size(), 1);
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Critical);
        QVERIFY2(world.desktop.messages.first().text.startsWith(QStringLiteral("The phone form cannot be written to ")
                     + QDir::toNativeSeparators(path) + QStringLiteral(": ")),
            qPrintable(world.desktop.messages.first().text));
        QVERIFY(!QFileInfo::exists(path));

        // Clears the recorded dialogs and messages. No answer is queued for the second dialog,
        // which is the cancel that this test names, and a cancel shows no message at all.
        world.desktop.clearRecords();
        ui(world.form).mnuFilePhones->trigger();
        QCOMPARE(world.desktop.fileDialogs.size(), 1);
        QVERIFY(world.desktop.messages.isEmpty());
    }
};

QTEST_MAIN(TestAppInfoFormPhones)
#include "test_app_info_form_phones.moc"
