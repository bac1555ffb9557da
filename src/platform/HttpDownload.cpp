#include "platform/HttpDownload.h"
#include "platform/LocalWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <curl/curl.h>
#include <memory>
#include <stdexcept>

namespace {

// A server that sends less than this for LowSpeedSeconds is given up.
constexpr long LowSpeedLimit = 100; // bytes per second
constexpr long LowSpeedSeconds = 5;
constexpr long ConnectSeconds = 10;

struct Sink
{
    QSaveFile *file = nullptr;
    CURL *curl = nullptr;
    bool ownerOnly = false;
    bool writeFailed = false;
    qint64 maxBytes = 0;
    qint64 written = 0;
    bool tooLarge = false;
};

bool OpenOut(QSaveFile &file, bool ownerOnly)
{
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Set right after opening, before any of the body is written.
    if (ownerOnly)
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

size_t WriteBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qint64 n = qint64(size * count);
    // Only the body of a 2xx answer goes into the file.
    long status = 0;
    curl_easy_getinfo(sink->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299)
        return 0;
    if (n > sink->maxBytes - sink->written) {
        sink->tooLarge = true;
        return 0;
    }
    if (!sink->file->isOpen() && !OpenOut(*sink->file, sink->ownerOnly)) {
        sink->writeFailed = true;
        return 0;
    }
    if (sink->file->write(data, n) != n) {
        sink->writeFailed = true;
        return 0;
    }
    sink->written += n;
    return size_t(n);
}

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// The transfer runs on a worker thread while this thread runs its events
// without user input: the windows stay painted and the seller cannot act.
CURLcode Perform(CURL *curl)
{
    // Without an application object there are no events to run, so the transfer blocks this
    // thread.
    if (!QCoreApplication::instance())
        return curl_easy_perform(curl);
    CURLcode rc = CURLE_OK;
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([curl, &rc] { rc = curl_easy_perform(curl); }));
    // The finished signal comes from the worker thread. Queued, the quit waits until the loop
    // handles events, so a transfer that ends before the loop starts still stops it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    worker->start();
    LocalWait::Exec(loop);
    // The worker writes rc in this stack frame, so it must have ended before rc is read.
    worker->wait();
    return rc;
}

} // namespace

HttpResult HttpDownloadToFile(const QString &url, const QString &file, const HttpOptions &options)
{
    static CurlGlobal global;
    HttpResult result;
    if (url.isEmpty())
        return result;

    CURL *curl = curl_easy_init();
    if (!curl)
        return result;

    QSaveFile out(file);
    Sink sink;
    sink.file = &out;
    sink.curl = curl;
    sink.ownerOnly = options.ownerOnly;
    sink.maxBytes = options.maxBytes;
    const QByteArray address = url.toUtf8();
    const QByteArray agent = QFileInfo(file).fileName().toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, LowSpeedLimit);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, LowSpeedSeconds);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(qMax(1, options.timeOutMs)));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = Perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    if (sink.writeFailed) {
        out.cancelWriting();
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    }
    if (rc != CURLE_OK || sink.tooLarge || result.status < 200 || result.status > 299) {
        // Not answered, refused, too large, or broken off part way: the local file stays as it was.
        if (out.isOpen())
            out.cancelWriting();
        return result;
    }
    // An empty body still creates the file.
    if (!out.isOpen() && !OpenOut(out, options.ownerOnly))
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    if (!out.commit())
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    result.opened = true;
    return result;
}
