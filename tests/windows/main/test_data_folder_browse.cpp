// Step 3's Browse... where the designer runs without drive letters: a folder of a Wine prefix is
// written in its Windows form, any other folder is explained instead of being put into the box.

#include "FieldRules.h"
#include "WineFolder.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTextDocument>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

const QString explanation
    = QStringLiteral("The data folder is a folder on the Windows PC that runs HotSync. Please type its path, such as "
                     "C:\\Tessaly Data\\, into the box.");

// A Wine prefix with drive C: and a drive D: linked to a folder elsewhere, a folder outside it, and
// a link from outside into the prefix's C: drive.
struct Folders {
    QTemporaryDir root;
    QString prefix = root.filePath(QStringLiteral("wine"));

    Folders()
    {
        QDir dir(root.path());
        for (const char* folder :
            {"wine/drive_c/Tessaly Data/2024", "wine/dosdevices", "elsewhere/Shared", "home/data", "fake/drive_c/Data"})
            dir.mkpath(QLatin1String(folder));
        QFile::link(QStringLiteral("../drive_c"), root.filePath(QStringLiteral("wine/dosdevices/c:")));
        QFile::link(root.filePath(QStringLiteral("elsewhere")), root.filePath(QStringLiteral("wine/dosdevices/d:")));
        QFile::link(
            root.filePath(QStringLiteral("wine/drive_c/Tessaly Data")), root.filePath(QStringLiteral("home/Tessaly")));
    }
    QString path(const QString& relative) const { return relative.isEmpty() ? QString() : root.filePath(relative); }
};

} // namespace

class TestDataFolderBrowse : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void browsePutsOnlyWindowsFoldersIntoTheBox_data();
    void browsePutsOnlyWindowsFoldersIntoTheBox();
    void helpTopicSaysWhereTheDataFolderIs();
    void boxToolTipShowsTheFormOfTheDataFolder();
};

void TestDataFolderBrowse::browsePutsOnlyWindowsFoldersIntoTheBox_data()
{
    QTest::addColumn<QString>("picked");  // relative to the test's folder; empty: the browser was cancelled
    QTest::addColumn<QString>("boxText"); // what the box holds afterwards; it held "D:\Old\" before
    QTest::addColumn<bool>("explained");

    const QString old = QStringLiteral("D:\\Old\\");
    QTest::newRow("the C: drive itself") << "wine/drive_c"
                                         << "C:\\" << false;
    QTest::newRow("a folder on C:") << "wine/drive_c/Tessaly Data"
                                    << "C:\\Tessaly Data\\" << false;
    QTest::newRow("a folder two down") << "wine/drive_c/Tessaly Data/2024"
                                       << "C:\\Tessaly Data\\2024\\" << false;
    QTest::newRow("through dosdevices/c:") << "wine/dosdevices/c:/Tessaly Data"
                                           << "C:\\Tessaly Data\\" << false;
    QTest::newRow("through dosdevices/d:") << "wine/dosdevices/d:/Shared"
                                           << "D:\\Shared\\" << false;
    QTest::newRow("a link into drive_c") << "home/Tessaly/2024"
                                         << "C:\\Tessaly Data\\2024\\" << false;
    QTest::newRow("a home folder") << "home/data" << old << true;
    QTest::newRow("drive_c outside a prefix") << "fake/drive_c/Data" << old << true;
    QTest::newRow("the prefix itself") << "wine" << old << true;
    QTest::newRow("cancelled") << "" << old << false;
}

void TestDataFolderBrowse::browsePutsOnlyWindowsFoldersIntoTheBox()
{
    QFETCH(QString, picked);
    QFETCH(QString, boxText);
    QFETCH(bool, explained);

    Folders folders;
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(2);
    ui(form).txt3_appDir->setText(QStringLiteral("D:\\Old\\"));
    world.desktop.clearRecords();
    if (!picked.isEmpty())
        world.desktop.answerNextFileDialog({false, folders.path(picked)});

    ui(form).cmdBrowse->click();

    QCOMPARE(world.desktop.fileDialogs.size(), 1);
    QCOMPARE(world.desktop.fileDialogs.first().kind, ScriptedPlatform::FileDialogCall::Folder);
    QCOMPARE(ui(form).txt3_appDir->text(), boxText);
    if (explained) {
        QCOMPARE(world.messageTexts(), QStringList{explanation});
        QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Information);
        QCOMPARE(world.desktop.messages.first().title, QStringLiteral("Tessaly Designer"));
    } else {
        QVERIFY(world.messageTexts().isEmpty());
    }
    // Whatever Browse... puts into the box passes the data-folder rule.
    QString folder = ui(form).txt3_appDir->text();
    bool failed = false;
    validateDataFolder(folder, failed);
    QVERIFY(!failed);
}

void TestDataFolderBrowse::helpTopicSaysWhereTheDataFolderIs()
{
    QFile file(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTextDocument help;
    help.setHtml(QString::fromUtf8(file.readAll()));
    const QString text = help.toPlainText();
    const qsizetype topic = text.indexOf(QStringLiteral("Step 3: Tessaly Data and the CSV file"));
    const qsizetype next = text.indexOf(QStringLiteral("Step 4: Final review"), topic);
    QVERIFY(topic >= 0 && next > topic);
    const QString step3 = text.mid(topic, next - topic);
    QVERIFY(step3.contains(QStringLiteral("folder on the Windows PC that runs HotSync")));
    QVERIFY(step3.contains(QStringLiteral("C:\\Tessaly Data\\")));
    QVERIFY(step3.contains(QStringLiteral("Wine prefix")));
}

// The user learns the form of the path from the box itself, before Browse... or a refusal.
void TestDataFolderBrowse::boxToolTipShowsTheFormOfTheDataFolder()
{
    FormWorld world;
    const QString tip = ui(world.form).txt3_appDir->toolTip();
    QVERIFY2(tip.contains(QStringLiteral("C:\\Tessaly Data\\")), qPrintable(tip));
    QVERIFY2(tip.contains(QStringLiteral("Windows PC that runs HotSync")), qPrintable(tip));
}

QTEST_MAIN(TestDataFolderBrowse)
#include "test_data_folder_browse.moc"
