/*
 * Answers HTTP requests from a table of prepared responses, on a thread of its own. The
 * constructor starts that thread and has the worker open its port there; the worker then gathers
 * each request head, records its path and user agent in the owner, looks up the response and sends
 * it. The routes and the last request are shared between the test's thread and the server thread,
 * so the methods that touch them hold m_mutex.
 */
#include "LocalHttpServer.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>

namespace TestSupport {

// Lives in the server thread; answers each connection once its request head is in.
class HttpWorker : public QObject
{
public:
    HttpWorker(LocalHttpServer *owner) : m_owner(owner) {}

    // Must run in the server thread, since the QTcpServer and its sockets belong to the thread
    // that makes them. Port 0 lets the system pick a free one; the result is 0 when listening
    // fails.
    quint16 Listen()
    {
        m_server = new QTcpServer(this);
        if (!m_server->listen(QHostAddress::LocalHost, 0))
            return 0;
        connect(m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server->nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Serve(socket); });
        });
        return m_server->serverPort();
    }

private:
    // Runs on each readyRead: a head that arrives in pieces is kept in m_heads until its blank
    // line is in.
    void Serve(QTcpSocket *socket)
    {
        QByteArray &head = m_heads[socket];
        head += socket->readAll();
        if (!head.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = head.left(head.indexOf("\r\n\r\n")).split('\n');
        m_heads.remove(socket);
        // trimmed() drops the "\r" that the split leaves. "GET /a?b=1 HTTP/1.1" gives "/a?b=1", so
        // a query is part of the route's key.
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        const QByteArray path = requestLine.value(1);
        QByteArray agent;
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                agent = line.mid(line.indexOf(':') + 1).trimmed();
        }
        m_owner->Record(path, agent);
        const LocalHttpServer::Response r = m_owner->Lookup(path);

        QByteArray out = "HTTP/1.0 " + QByteArray::number(r.status) + " X\r\n";
        out += "Content-Type: " + r.contentType + "\r\n";
        out += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        out += "Connection: close\r\n\r\n";
        // Content-Length above still counts the whole body: with 100 bytes and cutAfter 30, the
        // client is promised 100 and gets 30.
        const QByteArray body = r.cutAfter >= 0 ? r.body.left(r.cutAfter) : r.body;
        if (r.trickleMs > 0) {
            socket->write(out);
            auto *timer = new QTimer(socket);
            auto sent = std::make_shared<qint64>(0);
            // With 10 bytes and trickleBytes 4, the ticks send 4, 4 and 2 bytes, and the fourth
            // closes. The timer is the socket's child, so it ends with it.
            connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent, r] {
                if (*sent >= body.size()) {
                    timer->stop();
                    socket->disconnectFromHost();
                    return;
                }
                socket->write(body.mid(*sent, r.trickleBytes));
                *sent += r.trickleBytes;
            });
            timer->start(r.trickleMs);
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            return;
        }
        out += body;
        socket->write(out);
        connect(socket, &QTcpSocket::bytesWritten, socket, [socket] {
            if (socket->bytesToWrite() == 0)
                socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

    LocalHttpServer *m_owner;
    QTcpServer *m_server = nullptr;
    QHash<QTcpSocket *, QByteArray> m_heads;
};

LocalHttpServer::LocalHttpServer()
{
    m_thread = new QThread();
    auto *worker = new HttpWorker(this);
    worker->moveToThread(m_thread);
    QObject::connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_thread->start();
    QSemaphore ready;
    // The call is queued to the worker's thread. Waiting on the semaphore keeps `ready` alive for
    // the lambda and has m_port set before anyone can read it.
    QMetaObject::invokeMethod(worker, [this, worker, &ready] {
        m_port = worker->Listen();
        ready.release();
    });
    ready.acquire();
}

LocalHttpServer::~LocalHttpServer()
{
    // The thread must have ended before it is deleted; its finished signal also disposes of the
    // worker, and with it the listening server.
    m_thread->quit();
    m_thread->wait();
    delete m_thread;
}

QString LocalHttpServer::BaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(m_port);
}

void LocalHttpServer::Route(const QByteArray &path, const Response &response)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, response);
}

LocalHttpServer::Response LocalHttpServer::Lookup(const QByteArray &path)
{
    QMutexLocker lock(&m_mutex);
    if (m_routes.contains(path))
        return m_routes.value(path);
    Response missing;
    missing.status = 404;
    missing.body = "not found";
    return missing;
}

void LocalHttpServer::Record(const QByteArray &path, const QByteArray &userAgent)
{
    QMutexLocker lock(&m_mutex);
    m_lastPath = path;
    m_lastUserAgent = userAgent;
}

QByteArray LocalHttpServer::LastUserAgent() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastUserAgent;
}

QByteArray LocalHttpServer::LastPath() const
{
    QMutexLocker lock(&m_mutex);
    return m_lastPath;
}

quint16 LocalHttpServer::ClosedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace TestSupport
