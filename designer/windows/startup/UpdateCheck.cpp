#include "UpdateCheck.h"

#include "MessageService.h"
#include "ProgramTitle.h"
#include "ShellService.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <memory>

namespace tessaly {

namespace {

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

bool successStatus(const QNetworkReply& reply)
{
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

struct ReplyDeleter {
    void operator()(QNetworkReply* reply) const
    {
        reply->disconnect();
        reply->abort();
        delete reply;
    }
};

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
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::UserAgentHeader, programTitle);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(settings.connectTimeout);

    const std::unique_ptr<QNetworkReply, ReplyDeleter> reply(manager.get(request));
    QByteArray document;
    bool connected = false;
    bool full = false;
    // The transfer limit starts once, when the request is first out: redirects do not renew it.
    QObject::connect(reply.get(), &QNetworkReply::requestSent, &loop, [&] {
        if (!connected) {
            connected = true;
            deadline.start(settings.transferTimeout);
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        document += reply->read(limit - document.size());
        if (document.size() >= limit) {
            full = true;
            loop.quit();
        }
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);

    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!full) {
        if (!reply->isFinished() || reply->error() != QNetworkReply::NoError)
            return std::nullopt;
        document += reply->read(limit - document.size());
    }
    if (!successStatus(*reply))
        return std::nullopt;
    return document;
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
    const MessageResult answer = messages.showMessage(
        {MessageIcon::None, QStringLiteral("Tessaly Update"),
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
