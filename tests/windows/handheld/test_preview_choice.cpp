// The preview's choice shares the user's settings file with the recent projects. QSettings opens that
// file and its lock by name, waiting on a FIFO and following links: while either is anything but a
// small regular file, the choice lasts only as long as the run, and nothing is read or written.

#include "handheld/PreviewChoice.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace tessaly;

class PreviewChoiceTest : public QObject {
    Q_OBJECT
private slots:
    void aSettingsFileThatIsNoFileIsLeftAlone_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lock");
        for (const bool lock : {false, true}) {
            for (const char* kind : {"FIFO", "dangling link", "link to /dev/zero", "sparse 30 GB"})
                QTest::newRow(qPrintable(QLatin1String(lock ? "lock: " : "file: ") + QLatin1String(kind)))
                    << QString::fromLatin1(kind) << lock;
        }
    }

    void aSettingsFileThatIsNoFileIsLeftAlone()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lock);
        QTemporaryDir home;
        const QString file = home.filePath(QStringLiteral("Tessaly Designer.ini"));
        const QString planted = lock ? file + QStringLiteral(".lock") : file;
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
        if (kind == QLatin1String("FIFO")) {
            QCOMPARE(::mkfifo(QFile::encodeName(planted).constData(), 0600), 0);
        } else if (kind == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(elsewhere, planted));
        } else if (kind == QLatin1String("link to /dev/zero")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), planted));
        } else {
            QFile sparse(planted);
            QVERIFY(sparse.open(QIODevice::WriteOnly) && sparse.resize(30LL * 1024 * 1024 * 1024));
        }

        PreviewChoice choice(file);
        QCOMPARE(choice.shown(), PreviewChoice::Shown::TypePicture);
        QCOMPARE(choice.zoom(), 2);
        choice.setShown(PreviewChoice::Shown::HandheldView);
        choice.setZoom(3);
        QCOMPARE(choice.shown(), PreviewChoice::Shown::HandheldView);
        QCOMPARE(choice.zoom(), 3);
        QVERIFY(!QFileInfo::exists(elsewhere));
        QCOMPARE(QFileInfo(planted).isSymLink(), kind.contains(QLatin1String("link")));
    }
};

QTEST_GUILESS_MAIN(PreviewChoiceTest)
#include "test_preview_choice.moc"
