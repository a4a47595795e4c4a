// The folders the environment names are taken only where they make sense: the XDG base directory
// rules ignore a relative XDG_*_HOME (Qt would take it relative to wherever the program was started),
// and a TMPDIR that names no folder leaves the temporary folder at /tmp.

#include "UserFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;

class UserFoldersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Corvantis"));
        QCoreApplication::setApplicationName(QStringLiteral("Tessaly Designer"));
    }

    void relativeXdgFoldersAreIgnored()
    {
        QTemporaryDir home;
        const QString absoluteConfig = home.filePath(QStringLiteral("config"));
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", "relative/data");
        qputenv("XDG_CACHE_HOME", "cache");
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(absoluteConfig));
        const auto restore = qScopeGuard([&] {
            qputenv("HOME", oldHome);
            for (const char* name : {"XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME"})
                qunsetenv(name);
        });
        // Only paths are asked for here; nothing is made in them.
        QStandardPaths::setTestModeEnabled(false);
        const auto testMode = qScopeGuard([] { QStandardPaths::setTestModeEnabled(true); });

        ignoreRelativeXdgFolders();
        const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
        QCOMPARE(data, home.filePath(QStringLiteral(".local/share/Corvantis/Tessaly Designer")));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
            home.filePath(QStringLiteral(".cache/Corvantis/Tessaly Designer")));
        QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            absoluteConfig + QStringLiteral("/Corvantis/Tessaly Designer"));
    }

    void temporaryFolderIsAFolder_data()
    {
        QTest::addColumn<QString>("tmpdir"); // "folder": a folder of the test's
        QTest::addColumn<QString>("expected");
        QTest::newRow("a folder") << "folder"
                                  << "folder";
        QTest::newRow("no such folder") << "/no/such/folder"
                                        << "/tmp";
        QTest::newRow("a file") << "/dev/null"
                                << "/tmp";
        QTest::newRow("empty") << ""
                               << "/tmp";
    }

    void temporaryFolderIsAFolder()
    {
        QFETCH(QString, tmpdir);
        QFETCH(QString, expected);
        QTemporaryDir folder;
        const QString canonical = QDir(folder.path()).canonicalPath();
        const QByteArray old = qgetenv("TMPDIR");
        const bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(tmpdir == QLatin1String("folder") ? canonical : tmpdir));
        const auto restore = qScopeGuard([&] {
            if (wasSet)
                qputenv("TMPDIR", old);
            else
                qunsetenv("TMPDIR");
        });
        QCOMPARE(temporaryFolder(), expected == QLatin1String("folder") ? canonical : expected);
    }
};

QTEST_GUILESS_MAIN(UserFoldersTest)
#include "test_user_folders.moc"
