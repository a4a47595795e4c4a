// An entry of the recent projects that cannot be opened is offered for removal with a message that
// says what stands at its path: nothing, or something that is not a project file.

#include "RecentProjects.h"

#include <QDir>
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
    case Kind::LinkToFolder: return QDir().mkdir(path + QStringLiteral(".d")) && QFile::link(path + QStringLiteral(".d"), path);
    case Kind::Fifo: return ::mkfifo(native.constData(), 0600) == 0;
    case Kind::Device: return QFile::link(QStringLiteral("/dev/null"), path);
    case Kind::Socket: {
        sockaddr_un address {};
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
            QCOMPARE(offer, QStringLiteral("The project %1 %2").arg(QDir::toNativeSeparators(path), says) + removalQuestion);
    }
};

QTEST_MAIN(RecentProjectsTest)
#include "test_recent_projects.moc"
