/*
 * Runs checkForUpdate against a loopback FakeUpdateServer and a ScriptedPlatform, and checks three
 * things: the request that goes out, when the update question appears, and what a Yes opens. Each
 * test starts a server and sets its status, body or behaviour. It then calls the check with
 * settings naming that server and running version 1.1.2, and reads back the server's recorded
 * connections and the platform's recorded messages and opened targets. The assertions follow the
 * call directly, so they rely on the check having finished its exchange by the time it returns.
 * Timed tests bound how long dead or flooding servers can hold the check.
 */
#include "FakeUpdateServer.h"
#include "ScriptedPlatform.h"
#include "startup/UpdateCheck.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace tessaly;
using tessaly::testing::FakeUpdateServer;

// QTest data columns hold values through QMetaType, so these two types must be declared before
// addColumn can take them.
Q_DECLARE_METATYPE(MessageResult)
Q_DECLARE_METATYPE(FakeUpdateServer::Behaviour)

namespace {

// Compared exactly against the message text, so the two spaces after the first sentence matter.
const QString updateQuestion
    = QStringLiteral("A new version of Tessaly is available for download.  Would you like to download it?");

// Pairs the address with 1.1.2 as the running version, so a document saying 1.1.3 counts as newer
// and 1.1.2 does not.
UpdateCheckSettings settingsFor(const QString& address)
{
    return UpdateCheckSettings{address, QVersionNumber(1, 1, 2)};
}

// Restores an environment variable when the test ends, whatever it did to it.
class EnvironmentGuard {
public:
    // Records both whether the variable was set and its value, because set-but-empty and unset
    // lead to different results in configuredUpdateServer.
    explicit EnvironmentGuard(const char* name)
        : m_name(name), m_wasSet(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name))
    {}
    ~EnvironmentGuard()
    {
        // Runs on every exit path, including the early return a failing QCOMPARE makes, so no
        // later test sees a changed environment.
        if (m_wasSet)
            qputenv(m_name, m_value);
        else
            qunsetenv(m_name);
    }

private:
    // Not copied, so the name must outlive the guard; the tests pass string literals.
    const char* m_name;
    bool m_wasSet;
    QByteArray m_value;
};

} // namespace

// Each private slot is a test function; a slot ending in _data supplies the rows that QTest feeds,
// one run per row, to the slot of the same stem.
class TestUpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void versionDocumentDecidesTheQuestion_data();
    void versionDocumentDecidesTheQuestion();
    void requestAsksTheServerWithoutCache_data();
    void requestAsksTheServerWithoutCache();
    void yesOpensTheDownloadPageAndNoOpensNothing_data();
    void yesOpensTheDownloadPageAndNoOpensNothing();
    void redirectIsFollowed();
    void refusedConnectionEndsAtOnce();
    void serverThatNeverFinishesIsLeftWithinTheBound_data();
    void serverThatNeverFinishesIsLeftWithinTheBound();
    void endlessChunkedAnswerIsReadOnlyAsFarAsItIsUsed_data();
    void endlessChunkedAnswerIsReadOnlyAsFarAsItIsUsed();
    void floodingServerIsLeftWithinTheBound_data();
    void floodingServerIsLeftWithinTheBound();
    void httpsAddressIsAskedOverTls();
    void addressesThatAreNotHttpAreNotAsked_data();
    void addressesThatAreNotHttpAreNotAsked();
    void environmentChoosesTheServer_data();
    void environmentChoosesTheServer();
    void emptyAddressFromTheEnvironmentMakesNoRequest();
};

// Each row gives the status line text, the body the server sends, and whether the check is
// expected to show the question.
void TestUpdateCheck::versionDocumentDecidesTheQuestion_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("asked");

    const QByteArray ok = "200 OK";
    QTest::newRow("1.1.3 is newer") << ok << QByteArray("1.1.3") << true;
    QTest::newRow("1.1.2 is ours") << ok << QByteArray("1.1.2") << false;
    QTest::newRow("1.0.9 is older") << ok << QByteArray("1.0.9") << false;
    QTest::newRow("2.0.0 is newer") << ok << QByteArray("2.0.0") << true;
    QTest::newRow("1.2.0 after a word") << ok << QByteArray("Version 1.2.0") << true;
    QTest::newRow("0.9.9 is older") << ok << QByteArray("0.9.9") << false;
    // In "1.10.0" the first full stop is at index 1 and index 4 is another full stop, not a digit,
    // so the row expects no question even though 1.10 is newer.
    QTest::newRow("two-digit minor: not a digit at p + 3") << ok << QByteArray("1.10.0") << false;
    QTest::newRow("no full stop") << ok << QByteArray("Version 2") << false;
    QTest::newRow("full stop first") << ok << QByteArray(".1.3") << false;
    QTest::newRow("ends before the revision") << ok << QByteArray("1.1") << false;
    QTest::newRow("empty document") << ok << QByteArray() << false;
    QTest::newRow("letters around the full stop") << ok << QByteArray("a.b.c") << false;
    // The byte between minor and revision may be anything: in "1.1-3" the '-' sits at index 3 and
    // '3' at index 4, which reads as 1.1.3.
    QTest::newRow("any separator between minor and revision") << ok << QByteArray("1.1-3\r\n") << true;
    // The status text is spliced into the status line, so these rows send a real error status and
    // expect the body to be ignored even though it names a newer version.
    QTest::newRow("404 page holding a newer version")
        << QByteArray("404 Not Found") << QByteArray("9.9.9 not found") << false;
    QTest::newRow("500 page holding a newer version")
        << QByteArray("500 Internal Server Error") << QByteArray("9.9.9") << false;

    // A megabyte is read only up to its first 4096 bytes: a revision digit at byte 4096 counts, one
    // at byte 4097 is no longer read.
    const QByteArray tail(1024 * 1024, 'z');
    // The filler after the version makes the body a megabyte, which the check must not need to
    // read in full.
    QTest::newRow("1 MB, version at its start") << ok << QByteArray("1.1.3") + tail << true;
    // 4091 filler bytes put '1' at byte 4092 and '3' at byte 4096, the last byte still read.
    QTest::newRow("1 MB, revision is byte 4096") << ok << QByteArray(4091, 'x') + "1.1.3" + tail << true;
    // One more filler byte pushes '3' to byte 4097, so only "1.1." is seen and no question is
    // asked.
    QTest::newRow("1 MB, revision is byte 4097") << ok << QByteArray(4092, 'x') + "1.1.3" + tail << false;
}

// One connection is expected for every row, including the error statuses, so the request is made
// whatever the body turns out to be.
void TestUpdateCheck::versionDocumentDecidesTheQuestion()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, document);
    QFETCH(bool, asked);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.status = status;
    server.body = document;
    ScriptedPlatform desktop;

    checkForUpdate(settingsFor(server.address()), desktop, desktop);

    // Counts connections the server accepted, so a retry or a second request would fail here.
    QCOMPARE(server.connections(), 1);
    QCOMPARE(desktop.messages.size(), asked ? 1 : 0);
    if (asked) {
        const MessageRequest& question = desktop.messages.first();
        QCOMPARE(question.title, QStringLiteral("Tessaly Update"));
        QCOMPARE(question.text, updateQuestion);
        QCOMPARE(question.icon, MessageIcon::None);
        QCOMPARE(question.buttons, MessageButtons::YesNo);
    }
}

// Both forms of the address must lead to the same request path, without a doubled slash.
void TestUpdateCheck::requestAsksTheServerWithoutCache_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("address as it is") << QString();
    QTest::newRow("address with a trailing slash") << QStringLiteral("/");
}

void TestUpdateCheck::requestAsksTheServerWithoutCache()
{
    QFETCH(QString, suffix);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.body = "1.1.2";
    ScriptedPlatform desktop;

    checkForUpdate(settingsFor(server.address() + suffix), desktop, desktop);

    // Splitting on '\n' leaves the '\r' at each line end, which is why the first line is trimmed
    // and the header lines are matched with their '\r'.
    const QList<QByteArray> head = server.firstRequestHead().split('\n');
    QCOMPARE(head.first().trimmed(), QByteArray("GET /tsversionlog HTTP/1.1"));
    QVERIFY2(head.contains("User-Agent: Tessaly Designer\r"), server.firstRequestHead().constData());
    QVERIFY2(head.contains("Cache-Control: no-cache\r"), server.firstRequestHead().constData());
}

// The scripted platform returns the given answer to the next message, so each row decides what the
// user "clicked".
void TestUpdateCheck::yesOpensTheDownloadPageAndNoOpensNothing_data()
{
    QTest::addColumn<MessageResult>("answer");
    QTest::addColumn<bool>("opened");
    QTest::newRow("Yes") << MessageResult::Yes << true;
    QTest::newRow("No") << MessageResult::No << false;
}

// The document says 1.1.3, so the question is always asked; only what follows the answer differs.
void TestUpdateCheck::yesOpensTheDownloadPageAndNoOpensNothing()
{
    QFETCH(MessageResult, answer);
    QFETCH(bool, opened);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.body = "1.1.3";
    ScriptedPlatform desktop;
    desktop.answerNextMessage(answer);

    checkForUpdate(settingsFor(server.address()), desktop, desktop);

    QCOMPARE(desktop.messages.size(), 1);
    if (opened) {
        QCOMPARE(desktop.opened.size(), 1);
        QCOMPARE(desktop.opened.first().kind, ScriptedPlatform::OpenCall::Url);
        // The page opened is the server address with a fixed path and fragment appended.
        QCOMPARE(desktop.opened.first().target, server.address() + QStringLiteral("/download.htm#try"));
    } else {
        QVERIFY(desktop.opened.isEmpty());
    }
}

// The first server redirects to a second one; its own body (0.0.1) would not ask, so a message
// proves the redirected body was the one read.
void TestUpdateCheck::redirectIsFollowed()
{
    FakeUpdateServer moved;
    QVERIFY(moved.listen());
    moved.body = "1.1.3";
    FakeUpdateServer server;
    QVERIFY(server.listen());
    // The status field is written straight after "HTTP/1.1 ", so an extra header line can ride
    // along in it.
    server.status = "302 Found\r\nLocation: " + moved.address().toLatin1() + "/tsversionlog";
    server.body = "0.0.1";
    ScriptedPlatform desktop;

    checkForUpdate(settingsFor(server.address()), desktop, desktop);

    QCOMPARE(server.connections(), 1);
    QCOMPARE(moved.connections(), 1);
    QVERIFY(moved.firstRequestHead().startsWith("GET /tsversionlog HTTP/1.1"));
    QCOMPARE(desktop.messages.size(), 1);
}

// The server is destroyed at the end of the inner block, so its port no longer listens when the
// check connects to it.
void TestUpdateCheck::refusedConnectionEndsAtOnce()
{
    QString address;
    {
        FakeUpdateServer gone;
        QVERIFY(gone.listen());
        address = gone.address();
    }
    ScriptedPlatform desktop;
    QElapsedTimer clock;
    clock.start();
    checkForUpdate(settingsFor(address), desktop, desktop);
    // Well before the connect limit would have ended it.
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(desktop.messages.isEmpty());
    QVERIFY(desktop.opened.isEmpty());
}

// Silent sends nothing after reading the request; Trickle sends a head and then one body byte
// every 200 ms, so neither answer ever completes.
void TestUpdateCheck::serverThatNeverFinishesIsLeftWithinTheBound_data()
{
    QTest::addColumn<FakeUpdateServer::Behaviour>("behaviour");
    QTest::newRow("accepts and never answers") << FakeUpdateServer::Behaviour::Silent;
    QTest::newRow("trickles one byte at a time") << FakeUpdateServer::Behaviour::Trickle;
}

// Here the timeout, not the server, ends the check, and no question may come from a partial
// answer.
void TestUpdateCheck::serverThatNeverFinishesIsLeftWithinTheBound()
{
    QFETCH(FakeUpdateServer::Behaviour, behaviour);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.behaviour = behaviour;
    ScriptedPlatform desktop;
    QElapsedTimer clock;
    clock.start();

    checkForUpdate(settingsFor(server.address()), desktop, desktop);

    // The check is bound to about eight seconds (connect plus transfer); the margin is generous.
    QVERIFY2(clock.elapsed() < 14000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.connections(), 1);
    QVERIFY(server.firstRequestHead().startsWith("GET /tsversionlog"));
    QVERIFY(desktop.messages.isEmpty());
}

// The last row puts the revision digit at byte 4097, one past what is read, as in the megabyte
// rows above.
void TestUpdateCheck::endlessChunkedAnswerIsReadOnlyAsFarAsItIsUsed_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<bool>("asked");
    QTest::newRow("newer version first") << QByteArray("9.9.9") << true;
    QTest::newRow("our version first") << QByteArray("1.1.2") << false;
    QTest::newRow("no version in the first 4096 bytes") << QByteArray(4092, 'x') + "9.9.9" << false;
}

// The server floods chunks for as long as the connection takes them, so only the check's own limit
// ends the transfer.
void TestUpdateCheck::endlessChunkedAnswerIsReadOnlyAsFarAsItIsUsed()
{
    QFETCH(QByteArray, start);
    QFETCH(bool, asked);
    // The same answer gives the same result every time, however fast it floods in.
    for (int run = 0; run < 5; ++run) {
        FakeUpdateServer server;
        QVERIFY(server.listen());
        server.behaviour = FakeUpdateServer::Behaviour::EndlessChunks;
        server.body = start;
        ScriptedPlatform desktop;

        checkForUpdate(settingsFor(server.address()), desktop, desktop);

        QCOMPARE(desktop.messages.size(), asked ? 1 : 0);
        // Once the first 4096 bytes are in, the transfer stops: what the server got rid of is what
        // the connection's buffers hold, not what a reader without a limit would have swallowed.
        QVERIFY2(server.floodBytes < 8 * 1024 * 1024, qPrintable(QString::number(server.floodBytes)));
    }
}

// Each behaviour floods the head of the answer, so no body is ever reached.
void TestUpdateCheck::floodingServerIsLeftWithinTheBound_data()
{
    QTest::addColumn<FakeUpdateServer::Behaviour>("behaviour");
    QTest::newRow("endless header lines") << FakeUpdateServer::Behaviour::EndlessHeaders;
    QTest::newRow("endless status line") << FakeUpdateServer::Behaviour::EndlessStatusLine;
    QTest::newRow("endless 100 Continue") << FakeUpdateServer::Behaviour::EndlessContinue;
}

// The bound here is tighter than for the silent server, because a flooded head is expected to fail
// on its size before any timeout.
void TestUpdateCheck::floodingServerIsLeftWithinTheBound()
{
    QFETCH(FakeUpdateServer::Behaviour, behaviour);
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.behaviour = behaviour;
    ScriptedPlatform desktop;
    QElapsedTimer clock;
    clock.start();

    checkForUpdate(settingsFor(server.address()), desktop, desktop);

    // The start-up waits at most about eight seconds for the check, letting go of the network
    // included. A server that floods the head of its answer is given up on once the head passes
    // its limit, long before that.
    QVERIFY2(clock.elapsed() < 8000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(server.connections(), 1);
    QVERIFY(desktop.messages.isEmpty());
}

// HangUp aborts on the first bytes received, so the handshake fails, and only those first bytes
// are recorded.
void TestUpdateCheck::httpsAddressIsAskedOverTls()
{
    // Without a TLS backend the check cannot speak https, so the test cannot say anything.
    if (!QSslSocket::supportsSsl())
        QSKIP("this Qt has no TLS backend");
    FakeUpdateServer server;
    QVERIFY(server.listen());
    server.behaviour = FakeUpdateServer::Behaviour::HangUp;
    ScriptedPlatform desktop;
    QString address = server.address();
    address.replace(QStringLiteral("http://"), QStringLiteral("https://"));

    checkForUpdate(settingsFor(address), desktop, desktop);

    QCOMPARE(server.connections(), 1);
    // A TLS handshake record, not a plain request.
    QVERIFY(server.received.first().startsWith("\x16\x03"));
    QVERIFY(desktop.messages.isEmpty());
}

// The address becomes either a file URL or a bare local path to the folder holding the document.
void TestUpdateCheck::addressesThatAreNotHttpAreNotAsked_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("file") << QStringLiteral("file://");
    QTest::newRow("no scheme") << QString();
}

// No server runs here; the only way to get a message would be reading the local file.
void TestUpdateCheck::addressesThatAreNotHttpAreNotAsked()
{
    QFETCH(QString, scheme);
    // A folder that holds a version document that would ask, were it read.
    QTemporaryDir folder;
    QFile document(QDir(folder.path()).filePath(QStringLiteral("tsversionlog")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.write("9.9.9");
    document.close();
    ScriptedPlatform desktop;

    checkForUpdate(settingsFor(scheme + folder.path()), desktop, desktop);

    QVERIFY(desktop.messages.isEmpty());
}

// Each row gives whether the variable is set, its value, and the address configuredUpdateServer
// should return given a built-in default.
void TestUpdateCheck::environmentChoosesTheServer_data()
{
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("expected");
    const QString builtIn = QStringLiteral("https://updates.example.org");
    QTest::newRow("unset: the built-in address") << false << QString() << builtIn;
    QTest::newRow("set: its address") << true << QStringLiteral("http://127.0.0.1:8080")
                                      << QStringLiteral("http://127.0.0.1:8080");
    // Set to an empty value gives an empty address rather than falling back to the built-in one.
    QTest::newRow("set but empty: no check") << true << QString() << QString();
}

void TestUpdateCheck::environmentChoosesTheServer()
{
    QFETCH(bool, set);
    QFETCH(QString, environment);
    QFETCH(QString, expected);
    // Created before the variable is changed, so the original value is restored whichever row
    // runs.
    EnvironmentGuard guard("TESSALY_UPDATE_SERVER");
    if (set)
        qputenv("TESSALY_UPDATE_SERVER", environment.toUtf8());
    else
        qunsetenv("TESSALY_UPDATE_SERVER");
    QCOMPARE(configuredUpdateServer(QStringLiteral("https://updates.example.org")), expected);
}

// The listening server is passed as the built-in address, so any fallback to it would show up as a
// connection.
void TestUpdateCheck::emptyAddressFromTheEnvironmentMakesNoRequest()
{
    FakeUpdateServer builtIn;
    QVERIFY(builtIn.listen());
    builtIn.body = "9.9.9";
    EnvironmentGuard guard("TESSALY_UPDATE_SERVER");
    qputenv("TESSALY_UPDATE_SERVER", "");
    ScriptedPlatform desktop;

    checkForUpdate(settingsFor(configuredUpdateServer(builtIn.address())), desktop, desktop);
    // The check waits for any answer it asks for, so a request would have been counted by now.
    QCOMPARE(builtIn.connections(), 0);
    QVERIFY(desktop.messages.isEmpty());
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class sits in this .cpp file.
QTEST_MAIN(TestUpdateCheck)
#include "test_update_check.moc"
