#pragma once

// A small HTTP server on the loopback address that plays the update server: it records what each
// connection sent and answers in the way the test chose.

#include <QHostAddress>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace tessaly::testing {

class FakeUpdateServer {
public:
    enum class Behaviour {
        Answer,    // a complete answer with `status` and `body`
        Silent,    // accepts and reads the request, then never answers
        Trickle,   // sends the head, then one byte of body every 200 ms, for ever
        HangUp,    // closes the connection as soon as anything arrives
    };

    Behaviour behaviour = Behaviour::Answer;
    QByteArray status = "200 OK";
    QByteArray body;

    // Everything each connection sent, in the order the connections came in.
    QList<QByteArray> received;

    FakeUpdateServer()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { accept(); });
    }

    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    int connections() const { return static_cast<int>(received.size()); }

    // The head of the first request, up to its blank line.
    QByteArray firstRequestHead() const
    {
        if (received.isEmpty())
            return {};
        const QByteArray& request = received.first();
        const qsizetype end = request.indexOf("\r\n\r\n");
        return end < 0 ? request : request.left(end);
    }

private:
    void accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            const qsizetype index = received.size();
            received.append(QByteArray());
            socket->setParent(&m_server);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, index] {
                const bool headWasComplete = received[index].contains("\r\n\r\n");
                received[index] += socket->readAll();
                if (behaviour == Behaviour::HangUp) {
                    socket->abort();
                    return;
                }
                if (!headWasComplete && received[index].contains("\r\n\r\n"))
                    answer(socket);
            });
        }
    }

    void answer(QTcpSocket* socket)
    {
        switch (behaviour) {
        case Behaviour::Answer:
            socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: "
                          + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
            socket->disconnectFromHost();
            break;
        case Behaviour::Trickle: {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
            auto* drip = new QTimer(socket);
            QObject::connect(drip, &QTimer::timeout, socket, [socket] { socket->write("x"); });
            drip->start(200);
            break;
        }
        case Behaviour::Silent:
        case Behaviour::HangUp:
            break;
        }
    }

    QTcpServer m_server;
};

} // namespace tessaly::testing
