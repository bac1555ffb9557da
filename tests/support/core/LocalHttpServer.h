#pragma once
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QString>
#include <memory>

class QThread;

namespace TestSupport {

// A small HTTP/1.0 server on 127.0.0.1 running in its own thread, so that a
// blocking download in the test's thread can reach it.
class LocalHttpServer
{
public:
    struct Response
    {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/octet-stream";
        // When >= 0: announce the whole body but send only this many bytes, then drop the connection.
        qint64 cutAfter = -1;
        // When > 0: the body goes out trickleBytes at a time, one piece every trickleMs.
        int trickleMs = 0;
        int trickleBytes = 1;
    };

    LocalHttpServer();
    ~LocalHttpServer();

    quint16 Port() const { return m_port; }
    // "http://127.0.0.1:<port>"
    QString BaseUrl() const;
    void Route(const QByteArray &path, const Response &response);
    // The User-Agent of the last request (empty when none).
    QByteArray LastUserAgent() const;
    QByteArray LastPath() const;

    // A port on 127.0.0.1 where nothing listens.
    static quint16 ClosedPort();

private:
    friend class HttpWorker;
    Response Lookup(const QByteArray &path);
    void Record(const QByteArray &path, const QByteArray &userAgent);

    mutable QMutex m_mutex;
    QHash<QByteArray, Response> m_routes;
    QByteArray m_lastUserAgent;
    QByteArray m_lastPath;
    quint16 m_port = 0;
    QThread *m_thread = nullptr;
};

} // namespace TestSupport
