/*
 * Checks that the main form's window caption and modified marker follow its undo history, a save,
 * an opened project and File New. It also checks that a Next click the form refuses leaves exactly
 * one message, keeps the current step and moves the focus to the box at fault. Each test builds
 * its own FormWorld, whose desktop records message boxes and can be given the answer to the next
 * one, so no test waits on a user.
 */
#include "test_app_info_form_world.h"
#include "main_window_controls.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QUndoStack>

using namespace tessaly;
using namespace tessaly::testing;

// The window's caption and where the focus goes after a refused Next.
class TestAppInfoFormCaption : public QObject {
    Q_OBJECT

private slots:
    void captionNamesTheProjectAndMarksUnsavedWork();
    void refusedNextPutsTheFocusInTheFaultyBox_data();
    void refusedNextPutsTheFocusInTheFaultyBox();
};

// Walks one untitled form and one opened project through edits, undo, save and New, checking the
// caption and modified flag after each step.
void TestAppInfoFormCaption::captionNamesTheProjectAndMarksUnsavedWork()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // Qt replaces the [*] placeholder with its modified marker only while windowModified is true,
    // so this one expected string holds whether or not the form is modified.
    const QString untitled = QStringLiteral("Untitled[*] \u2014 Tessaly Designer");
    QCOMPARE(form.windowTitle(), untitled);
    QVERIFY(!form.isWindowModified());
    QVERIFY(form.windowFilePath().isEmpty());

    // Typing a name is an undoable edit, so undoing it returns the history to where it started and
    // clears the modified flag again.
    ui(form).txtAppName->setText(QStringLiteral("Visits"));
    QVERIFY(form.isWindowModified());
    form.history().undo();
    QVERIFY(!form.isWindowModified());

    // The fixture is copied into the user documents folder first, so the opened project has a real
    // path for the caption and for windowFilePath to report.
    const QString path
        = world.copyFixture(QStringLiteral("Survey.tsp"), world.userDocuments.path(), QStringLiteral("Survey.tsp"));
    FormWorld opened(path);
    appInfoForm& project = *opened.form;
    QCOMPARE(project.windowTitle(), QStringLiteral("Survey.tsp[*] \u2014 Tessaly Designer"));
    QCOMPARE(project.windowFilePath(), path);
    QVERIFY(!project.isWindowModified());
    ui(project).txtAppVersion->setText(QStringLiteral("2.0"));
    QVERIFY(project.isWindowModified());
    // Saving makes the current undo state the clean one, so the next undo steps away from it and
    // the form counts as modified again.
    ui(project).mnuFileSave->trigger();
    QVERIFY(!project.isWindowModified());
    project.history().undo(); // back before the save: the file no longer matches
    QVERIFY(project.isWindowModified());

    // Answering No to the save question drops the change, so New leaves the untitled caption and a
    // clean flag.
    opened.desktop.answerNextMessage(MessageResult::No); // New asks to save the change first
    ui(project).mnuFileNew->trigger();
    QCOMPARE(project.windowTitle(), untitled);
    QVERIFY(!project.isWindowModified());
}

void TestAppInfoFormCaption::refusedNextPutsTheFocusInTheFaultyBox_data()
{
    // Each row gives the tab index to start on, the three box contents, and the objectName that
    // should hold the focus afterwards.
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no name") << 0 << QString() << QStringLiteral("1.0") << QString() << QStringLiteral("txtAppName");
    // A missing name and a too-long version both fault, and the focus goes to the name box.
    QTest::newRow("no name and a long version")
        << 0 << QString() << QString(40, QLatin1Char('9')) << QString() << QStringLiteral("txtAppName");
    QTest::newRow("a long version") << 0 << QStringLiteral("Survey") << QString(40, QLatin1Char('9')) << QString()
                                    << QStringLiteral("txtAppVersion");
    // Step rows with index 2 fill only the folder, because those rows click the Next button on the
    // third tab.
    QTest::newRow("no data folder") << 2 << QString() << QString() << QString() << QStringLiteral("txt3_appDir");
    QTest::newRow("a folder without a drive")
        << 2 << QString() << QString() << QStringLiteral("Data") << QStringLiteral("txt3_appDir");
}

void TestAppInfoFormCaption::refusedNextPutsTheFocusInTheFaultyBox()
{
    QFETCH(int, step);
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, folder);
    QFETCH(QString, focus);
    FormWorld world;
    appInfoForm& form = *world.form;
    form.show();
    activate(&form);
    ui(form).txtAppName->setText(name);
    // An empty version leaves the version box as the new form set it, instead of clearing it.
    if (!version.isEmpty())
        ui(form).txtAppVersion->setText(version);
    ui(form).txt3_appDir->setText(folder);
    ui(form).SSTab1->setCurrentIndex(step);
    QPushButton* next = step == 0 ? ui(form).cmd1_Next : ui(form).cmd3_Next;
    // The focus is put on the button first, so any later focus in a text box was put there by the
    // form.
    next->setFocus();
    QTest::mouseClick(next, Qt::LeftButton);

    QCOMPARE(world.desktop.messages.size(), 1);
    QCOMPARE(ui(form).SSTab1->currentIndex(), step);
    // QTRY_COMPARE retries for a while, since the focus can move through later events; a null
    // focus widget compares as an empty name.
    QTRY_COMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

QTEST_MAIN(TestAppInfoFormCaption)
#include "test_app_info_form_caption.moc"
