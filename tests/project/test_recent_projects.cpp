// An entry of the recent projects that cannot be opened is offered for removal with a message that
// says what stands at its path: nothing, or something that is not a project file.

#include "RecentProjects.h"
#include "SettingsGuard.h"
#include "Unprivileged.h"
#include "UserFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace tessaly;

namespace {

const QString removalQuestion = QStringLiteral("\nDo you want to remove it from the list of recent projects?");

enum class Kind { RegularFile, Missing, DanglingLink, Folder, LinkToFolder, Fifo, Device, Socket };

// Makes `kind` at `path`; false when this system cannot make it.
bool make(Kind kind, const QString& path, const QString& folder)
{
    const QByteArray native = QFile::encodeName(path);
    switch (kind) {
    case Kind::RegularFile: {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write("<Project/>") > 0;
    }
    case Kind::Missing: return true;
    case Kind::DanglingLink: return QFile::link(QDir(folder).filePath(QStringLiteral("gone.tsp")), path);
    case Kind::Folder: return QDir().mkdir(path);
    case Kind::LinkToFolder:
        return QDir().mkdir(path + QStringLiteral(".d")) && QFile::link(path + QStringLiteral(".d"), path);
    case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::Device: return QFile::link(QStringLiteral("/dev/null"), path);
    case Kind::Socket: {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (native.size() >= qsizetype(sizeof(address.sun_path)))
            return false;
        std::copy(native.begin(), native.end(), address.sun_path);
        const int handle = ::socket(AF_UNIX, SOCK_STREAM, 0);
        const bool bound = handle >= 0 && ::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
        if (handle >= 0)
            ::close(handle);
        return bound;
    }
    }
    return false;
}

// What is planted at the settings file's name or at its lock's.
bool plant(const QString& kind, const QString& path, const QString& elsewhere)
{
    if (kind == QLatin1String("FIFO"))
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    if (kind == QLatin1String("sparse 30 GB")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(30LL * 1024 * 1024 * 1024);
    }
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path);
    if (kind == QLatin1String("dangling link"))
        return QFile::link(elsewhere, path);
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class RecentProjectsTest : public QObject {
    Q_OBJECT
private slots:
    void removalOfferSaysWhatIsThere_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("says");
        QTest::newRow("project file") << Kind::RegularFile << QString();
        QTest::newRow("nothing") << Kind::Missing << QStringLiteral("cannot be found.");
        QTest::newRow("link to nothing") << Kind::DanglingLink << QStringLiteral("cannot be found.");
        QTest::newRow("folder") << Kind::Folder << QStringLiteral("is a folder, not a project file.");
        QTest::newRow("link to a folder") << Kind::LinkToFolder << QStringLiteral("is a folder, not a project file.");
        QTest::newRow("named pipe") << Kind::Fifo << QStringLiteral("is a named pipe, not a project file.");
        QTest::newRow("device") << Kind::Device << QStringLiteral("is a device, not a project file.");
        QTest::newRow("socket") << Kind::Socket << QStringLiteral("is a socket, not a project file.");
    }

    void removalOfferSaysWhatIsThere()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, says);
        QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/rp-XXXXXX"));
        QVERIFY(folder.isValid());
        const QString path = QDir(folder.path()).filePath(QStringLiteral("Survey.tsp"));
        QVERIFY(make(kind, path, folder.path()));

        // Asking must not open what is there: a named pipe would wait for a writer for ever.
        const QString offer = RecentProjects::removalOffer(path);

        if (says.isEmpty())
            QVERIFY2(offer.isEmpty(), qPrintable(offer));
        else
            QCOMPARE(
                offer, QStringLiteral("The project %1 %2").arg(QDir::toNativeSeparators(path), says) + removalQuestion);
    }

    // QSettings opens the file and its lock by name, waiting on a FIFO, reading without a limit and
    // making a dangling link's target. Neither is let near it: the list is empty and nothing is
    // written; at start-up the thing is moved aside, once, and the list works again.
    void unusableSettingsFileIsNeitherReadNorWritten_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("lock"); // planted at the lock's name, else at the file's
        for (const bool lock : {false, true}) {
            for (const char* kind : {"FIFO", "sparse 30 GB", "link to /dev/zero", "dangling link"})
                QTest::newRow(qPrintable(QLatin1String(lock ? "lock: " : "file: ") + QLatin1String(kind)))
                    << QString::fromLatin1(kind) << lock;
        }
    }

    void unusableSettingsFileIsNeitherReadNorWritten()
    {
        QFETCH(QString, kind);
        QFETCH(bool, lock);
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/rp-XXXXXX"));
        const QString file = home.filePath(QStringLiteral("Tessaly Designer.ini"));
        const QString elsewhere = home.filePath(QStringLiteral("elsewhere.txt"));
        const QString planted = lock ? file + QStringLiteral(".lock") : file;
        QVERIFY(plant(kind, planted, elsewhere));

        const QString answer = unprivileged::run(home.path(), [&] {
            RecentProjects recent(file);
            recent.add(QStringLiteral("/projects/Survey.tsp"));
            QStringList said{QString::number(recent.paths().size())};
            bool usable = true;
            said.append(setAsideUnusableSettings(file, &usable));
            said.append(usable ? QStringLiteral("usable") : QStringLiteral("unusable"));
            recent.add(QStringLiteral("/projects/Survey.tsp"));
            said.append(recent.paths().join(QLatin1Char(',')));
            return said.join(QLatin1Char('\n'));
        });
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        const QStringList lines = answer.split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines.at(0), QStringLiteral("0"));
        QVERIFY2(
            lines.at(1).startsWith(
                QStringLiteral("The settings file %1 cannot be used: it is ").arg(QDir::toNativeSeparators(planted))),
            qPrintable(lines.at(1)));
        QVERIFY(lines.at(1).contains(
            QStringLiteral(" It has been moved to %1.unusable.").arg(QDir::toNativeSeparators(planted))));
        QCOMPARE(lines.at(2), QStringLiteral("usable"));
        QCOMPARE(lines.at(3), QDir::toNativeSeparators(QStringLiteral("/projects/Survey.tsp")));
        QVERIFY(!QFileInfo::exists(elsewhere));
        QCOMPARE(userfiles::entryKind(file), userfiles::EntryKind::RegularFile);
        QVERIFY(userfiles::entryKind(planted + QStringLiteral(".unusable")) != userfiles::EntryKind::Missing);
    }

    // The place of the user's ini file is found without opening it: a QSettings object made only to
    // ask for its file name reads the file at once, and a FIFO there held the start up for ever.
    void theStandardFileIsFoundWithoutOpeningIt()
    {
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/rp-XXXXXX"));
        const QString answer = unprivileged::run(
            home.path(),
            [&] {
                qputenv("HOME", QFile::encodeName(home.path()));
                qunsetenv("XDG_CONFIG_HOME");
                QCoreApplication::setOrganizationName(QStringLiteral("Corvantis"));
                QCoreApplication::setApplicationName(QStringLiteral("Tessaly Designer"));
                const QString qtsPlace = QSettings(QSettings::IniFormat, QSettings::UserScope,
                    QStringLiteral("Corvantis"), QStringLiteral("Tessaly Designer"))
                                             .fileName();
                if (!QDir().mkpath(QFileInfo(qtsPlace).path())
                    || ::mkfifo(QFile::encodeName(qtsPlace).constData(), 0600) != 0)
                    return QStringLiteral("skip: no FIFO");
                const QString found = RecentProjects::standardSettingsFile();
                return found == qtsPlace ? QStringLiteral("same") : found + QStringLiteral(" != ") + qtsPlace;
            },
            10);
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        QCOMPARE(answer, QStringLiteral("same"));
    }

    // A lock or file that cannot be moved aside: the list lasts as long as the run.
    void settingsThatCannotBeSetAsideAreLeftAlone()
    {
        QTemporaryDir home(QDir::tempPath() + QStringLiteral("/rp-XXXXXX"));
        const QString folder = home.filePath(QStringLiteral("config"));
        QVERIFY(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QStringLiteral("Tessaly Designer.ini"));
        QVERIFY(plant(QStringLiteral("FIFO"), file, QString()));
        const QString answer = unprivileged::run(home.path(), [&] {
            if (::chmod(QFile::encodeName(folder).constData(), 0555) != 0)
                return QStringLiteral("skip: no chmod");
            bool usable = true;
            const QString said = setAsideUnusableSettings(file, &usable);
            return QStringLiteral("%1 %2").arg(usable ? QStringLiteral("usable") : QStringLiteral("unusable"), said);
        });
        if (answer.startsWith(QLatin1String("skip: ")))
            QSKIP(qPrintable(answer.mid(6)));
        QVERIFY2(answer.startsWith(
                     QStringLiteral("unusable The settings file %1 cannot be used: it is a FIFO, socket or device. "
                                    "The designer goes on with its default settings.")
                         .arg(QDir::toNativeSeparators(file))),
            qPrintable(answer));
    }
};

QTEST_MAIN(RecentProjectsTest)
#include "test_recent_projects.moc"
