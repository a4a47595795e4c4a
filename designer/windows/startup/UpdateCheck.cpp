#include "startup/UpdateCheck.h"

#include "MessageService.h"
#include "ProgramTitle.h"
#include "ShellService.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

// The version document is fetched by a small HTTP/1.1 client of our own on this thread rather
// than by QNetworkAccessManager: that one parses the head of an answer on a thread of its own,
// without a size limit, and cannot be let go of while a server keeps it busy, so a server sending
// endless header lines held the start-up far beyond its bound. Here every byte is read by us, the
// head and the body have fixed limits, and letting go is closing a socket.

namespace tessaly {

namespace {

// Status lines and header lines of every answer to one request, interim "100 Continue" included.
constexpr qsizetype maxHeadBytes = 16 * 1024;
// A chunk-size line with its extensions.
constexpr qsizetype maxChunkLineBytes = 1024;
constexpr int maxRedirects = 5;
// What the socket itself may hold before we read it.
constexpr qint64 socketBufferBytes = 16 * 1024;

// The server address without trailing slashes, when it is an http or https address.
std::optional<QString> serverBase(const QString& address)
{
    QString base = address.trimmed();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    return base;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Reads one HTTP/1.1 answer as it arrives: skips interim answers, and keeps at most `limit` bytes
// of the body, which ends the reading once they are in.
class AnswerReader {
public:
    enum class State { Reading, Complete, Failed };

    explicit AnswerReader(qsizetype limit) : m_limit(limit) {}

    State take(const QByteArray& bytes)
    {
        for (qsizetype at = 0; at < bytes.size() && m_state == State::Reading;)
            at += step(bytes, at);
        return m_state;
    }

    // The server closed the connection: the end of a body that runs until then, a cut-off answer
    // otherwise.
    State closed()
    {
        if (m_state == State::Reading)
            m_state = m_part == Part::Body && m_remaining < 0 ? State::Complete : State::Failed;
        return m_state;
    }

    int status() const { return m_status; }
    const QByteArray& location() const { return m_location; }
    const QByteArray& body() const { return m_body; }

private:
    enum class Part { StatusLine, Headers, Body, ChunkSize, ChunkData, ChunkEnd };

    // Takes what it can from `bytes` at `at`; answers how many bytes it took.
    qsizetype step(const QByteArray& bytes, qsizetype at)
    {
        if (m_part == Part::Body || m_part == Part::ChunkData)
            return takeBody(bytes, at);
        const qsizetype lineEnd = bytes.indexOf('\n', at);
        const qsizetype taken = (lineEnd < 0 ? bytes.size() : lineEnd + 1) - at;
        const bool inHead = m_part == Part::StatusLine || m_part == Part::Headers;
        m_headBytes += inHead ? taken : 0;
        if (inHead ? m_headBytes > maxHeadBytes : m_line.size() + taken > maxChunkLineBytes) {
            m_state = State::Failed;
            return taken;
        }
        m_line += QByteArrayView(bytes).sliced(at, taken);
        if (lineEnd >= 0) {
            QByteArray line = std::exchange(m_line, QByteArray());
            line.chop(line.endsWith("\r\n") ? 2 : 1);
            takeLine(line);
        }
        return taken;
    }

    qsizetype takeBody(const QByteArray& bytes, qsizetype at)
    {
        qsizetype taken = bytes.size() - at;
        if (m_remaining >= 0)
            taken = std::min<qsizetype>(taken, m_remaining);
        m_body += QByteArrayView(bytes).sliced(at, std::min(taken, m_limit - m_body.size()));
        if (m_remaining >= 0)
            m_remaining -= taken;
        if (m_body.size() >= m_limit || (m_part == Part::Body && m_remaining == 0))
            m_state = State::Complete;
        else if (m_part == Part::ChunkData && m_remaining == 0)
            m_part = Part::ChunkEnd;
        return taken;
    }

    void takeLine(const QByteArray& line)
    {
        switch (m_part) {
        case Part::StatusLine: return takeStatusLine(line);
        case Part::Headers: return line.isEmpty() ? endOfHead() : takeHeader(line);
        case Part::ChunkSize: return takeChunkSize(line);
        case Part::ChunkEnd:
            if (!line.isEmpty())
                m_state = State::Failed;
            m_part = Part::ChunkSize;
            return;
        case Part::Body:
        case Part::ChunkData: break;
        }
    }

    void takeStatusLine(const QByteArray& line)
    {
        // "HTTP/1.1 200 OK"
        const QList<QByteArray> words = line.split(' ');
        bool ok = false;
        m_status
            = words.size() >= 2 && words[0].startsWith("HTTP/1.") && words[1].size() == 3 ? words[1].toInt(&ok) : 0;
        if (!ok || m_status < 100) {
            m_state = State::Failed;
            return;
        }
        m_contentLength = -1;
        m_chunked = false;
        m_otherEncoding = false;
        m_location.clear();
        m_part = Part::Headers;
    }

    void takeHeader(const QByteArray& line)
    {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return; // a folded continuation or a line without a name: nothing we use
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-length") {
            bool ok = !value.isEmpty() && std::all_of(value.begin(), value.end(), isDigit);
            const qint64 length = ok ? value.toLongLong(&ok) : -1;
            if (!ok || (m_contentLength >= 0 && m_contentLength != length))
                m_state = State::Failed;
            m_contentLength = length;
        } else if (name == "transfer-encoding") {
            m_chunked = value.toLower().endsWith("chunked");
            m_otherEncoding = !m_chunked;
        } else if (name == "location") {
            m_location = value;
        }
    }

    void endOfHead()
    {
        if (m_status < 200) {
            // An interim answer; 101 would switch to another protocol than the one we speak.
            if (m_status == 101)
                m_state = State::Failed;
            m_part = Part::StatusLine;
            return;
        }
        if (m_status >= 300) {
            m_state = State::Complete; // a redirect or a failure: its body is of no use
            return;
        }
        if (m_chunked) {
            m_part = Part::ChunkSize;
        } else {
            m_part = Part::Body;
            m_remaining = m_otherEncoding ? -1 : m_contentLength;
            if (m_remaining == 0)
                m_state = State::Complete;
        }
    }

    void takeChunkSize(const QByteArray& line)
    {
        const qsizetype extensions = line.indexOf(';');
        const QByteArray digits = (extensions < 0 ? line : line.left(extensions)).trimmed();
        bool ok = !digits.isEmpty() && digits.size() <= 8;
        const qint64 size = ok ? digits.toLongLong(&ok, 16) : -1;
        if (!ok || size < 0) {
            m_state = State::Failed;
        } else if (size == 0) {
            m_state = State::Complete; // the last chunk: trailers are of no use
        } else {
            m_remaining = size;
            m_part = Part::ChunkData;
        }
    }

    qsizetype m_limit;
    State m_state = State::Reading;
    Part m_part = Part::StatusLine;
    QByteArray m_line;
    qsizetype m_headBytes = 0;
    int m_status = 0;
    qint64 m_contentLength = -1;
    bool m_chunked = false;
    bool m_otherEncoding = false;
    QByteArray m_location;
    qint64 m_remaining = -1; // of the body or the chunk; -1: until the server closes
    QByteArray m_body;
};

// When the check has to be over: first the connect limit, then, from the moment the first request
// is out, the transfer limit; redirects do not renew it.
struct CheckDeadline {
    QDeadlineTimer end;
    bool transferStarted = false;
};

struct SocketCloser {
    void operator()(QTcpSocket* socket) const
    {
        socket->disconnect();
        socket->abort();
        delete socket;
    }
};

QByteArray requestFor(const QUrl& url)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (host.contains(':'))
        host = '[' + host + ']';
    if (url.port() != -1)
        host += ':' + QByteArray::number(url.port());
    return "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + programTitle.toUtf8()
        + "\r\nAccept: */*\r\nAccept-Encoding: identity"
          "\r\nCache-Control: no-cache\r\nPragma: no-cache\r\nConnection: close\r\n\r\n";
}

// One request and its answer, within the deadline. Nothing when the connection fails, the answer
// breaks the rules or its limits, or time runs out.
std::optional<AnswerReader> exchange(
    const QUrl& url, const UpdateCheckSettings& settings, CheckDeadline& deadline, qsizetype limit)
{
    const bool secure = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
    if (secure && !QSslSocket::supportsSsl())
        return std::nullopt;
    const std::unique_ptr<QTcpSocket, SocketCloser> socket(secure ? new QSslSocket : new QTcpSocket);
    socket->setReadBufferSize(socketBufferBytes);
    AnswerReader reader(limit);
    AnswerReader::State state = AnswerReader::State::Reading;

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    const auto finish = [&](AnswerReader::State outcome) {
        state = outcome;
        if (state != AnswerReader::State::Reading) {
            socket->disconnect();
            loop.quit();
        }
    };
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { finish(AnswerReader::State::Failed); });
    const auto sendRequest = [&] {
        socket->write(requestFor(url));
        if (!deadline.transferStarted) {
            deadline.transferStarted = true;
            deadline.end = QDeadlineTimer(settings.transferTimeout);
            timer.start(std::chrono::milliseconds(deadline.end.remainingTime()));
        }
    };
    const auto readAnswer = [&] { finish(reader.take(socket->readAll())); };
    const auto closed = [&] {
        readAnswer();
        if (state == AnswerReader::State::Reading)
            finish(reader.closed());
    };
    if (secure)
        QObject::connect(static_cast<QSslSocket*>(socket.get()), &QSslSocket::encrypted, &loop, sendRequest);
    else
        QObject::connect(socket.get(), &QTcpSocket::connected, &loop, sendRequest);
    QObject::connect(socket.get(), &QTcpSocket::readyRead, &loop, readAnswer);
    QObject::connect(socket.get(), &QTcpSocket::disconnected, &loop, closed);
    QObject::connect(socket.get(), &QTcpSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            closed();
        else
            finish(AnswerReader::State::Failed);
    });

    timer.start(std::chrono::milliseconds(std::max<qint64>(0, deadline.end.remainingTime())));
    const quint16 defaultPort = secure ? 443 : 80;
    const auto port = static_cast<quint16>(url.port(defaultPort));
    if (secure)
        static_cast<QSslSocket*>(socket.get())->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
    if (state == AnswerReader::State::Reading)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (state != AnswerReader::State::Complete)
        return std::nullopt;
    return reader;
}

} // namespace

std::optional<QVersionNumber> versionInDocument(const QByteArray& document)
{
    const qsizetype dot = document.indexOf('.');
    if (dot < 1 || dot + 3 >= document.size())
        return std::nullopt;
    const char major = document.at(dot - 1);
    const char minor = document.at(dot + 1);
    const char revision = document.at(dot + 3);
    if (!isDigit(major) || !isDigit(minor) || !isDigit(revision))
        return std::nullopt;
    return QVersionNumber(major - '0', minor - '0', revision - '0');
}

std::optional<QByteArray> fetchVersionDocument(const QString& url, const UpdateCheckSettings& settings, qsizetype limit)
{
    CheckDeadline deadline{QDeadlineTimer(settings.connectTimeout)};
    QUrl current(url);
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        const std::optional<AnswerReader> answer = exchange(current, settings, deadline, limit);
        if (!answer)
            return std::nullopt;
        const int status = answer->status();
        if (status >= 200 && status < 300)
            return answer->body();
        if (!isRedirect(status) || answer->location().isEmpty())
            return std::nullopt;
        const QUrl next = current.resolved(QUrl::fromEncoded(answer->location()));
        const QString scheme = next.scheme().toLower();
        // Never from https down to plain http.
        const bool allowed = scheme == QLatin1String("https")
            || (scheme == QLatin1String("http") && current.scheme().toLower() == QLatin1String("http"));
        if (!next.isValid() || next.host().isEmpty() || !allowed)
            return std::nullopt;
        current = next;
    }
    return std::nullopt;
}

void checkForUpdate(const UpdateCheckSettings& settings, MessageService& messages, ShellService& shell)
{
    const std::optional<QString> base = serverBase(settings.serverAddress);
    if (!base)
        return;
    const std::optional<QByteArray> document = fetchVersionDocument(*base + QLatin1String("/tsversionlog"), settings);
    if (!document)
        return;
    const std::optional<QVersionNumber> serverVersion = versionInDocument(*document);
    if (!serverVersion || *serverVersion <= settings.ownVersion)
        return;
    const MessageResult answer = messages.showMessage({MessageIcon::None, QStringLiteral("Tessaly Update"),
        QStringLiteral("A new version of Tessaly is available for download.  Would you like to download it?"),
        MessageButtons::YesNo, 1});
    if (answer == MessageResult::Yes)
        shell.openUrl(*base + QLatin1String("/download.htm#try"));
}

QString configuredUpdateServer(const QString& builtInAddress)
{
    if (qEnvironmentVariableIsSet("TESSALY_UPDATE_SERVER"))
        return qEnvironmentVariable("TESSALY_UPDATE_SERVER");
    return builtInAddress;
}

} // namespace tessaly
