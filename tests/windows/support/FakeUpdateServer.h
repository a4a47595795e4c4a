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
        Answer,  // a complete answer with `status` and `body`
        Silent,  // accepts and reads the request, then never answers
        Trickle, // sends the head, then one byte of body every 200 ms, for ever
        HangUp,  // closes the connection as soon as anything arrives
        // Floods, as fast as the connection takes it, for ever:
        EndlessChunks,     // a chunked answer: `body` as its first chunk, then filler chunks
        EndlessHeaders,    // a status line, then header lines
        EndlessStatusLine, // a status line that never reaches its end
        EndlessContinue,   // "100 Continue" answers, one after the other
    };

    Behaviour behaviour = Behaviour::Answer;
    QByteArray status = "200 OK";
    QByteArray body;

    // Everything each connection sent, in the order the connections came in.
    QList<QByteArray> received;
    // What the floods have handed to the connections so far.
    qint64 floodBytes = 0;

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
        case Behaviour::EndlessChunks:
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n"
                + QByteArray::number(body.size(), 16) + "\r\n" + body + "\r\n");
            flood(socket, "400\r\n" + QByteArray(0x400, 'z') + "\r\n");
            break;
        case Behaviour::EndlessHeaders:
            socket->write("HTTP/1.1 200 OK\r\n");
            flood(socket, "X-Filler: " + QByteArray(1000, 'h') + "\r\n");
            break;
        case Behaviour::EndlessStatusLine:
            socket->write("HTTP/1.1 200 ");
            flood(socket, QByteArray(1024, 'O'));
            break;
        case Behaviour::EndlessContinue: flood(socket, "HTTP/1.1 100 Continue\r\n\r\n"); break;
        case Behaviour::Silent:
        case Behaviour::HangUp: break;
        }
    }

    // Keeps the connection's send queue topped up with `piece` until the other side goes away.
    void flood(QTcpSocket* socket, const QByteArray& piece)
    {
        QByteArray batch;
        while (batch.size() < 64 * 1024)
            batch += piece;
        const auto topUp = [this, socket, batch] {
            while (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 256 * 1024) {
                socket->write(batch);
                floodBytes += batch.size();
            }
        };
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        topUp();
    }

    QTcpServer m_server;
};

} // namespace tessaly::testing
