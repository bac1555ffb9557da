#include "platform/HttpDownload.h"

#include <QFileInfo>
#include <QSaveFile>
#include <curl/curl.h>
#include <stdexcept>

namespace {

struct Sink
{
    QSaveFile *file = nullptr;
    bool writeFailed = false;
};

size_t WriteBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qint64 n = qint64(size * count);
    if (!sink->file->isOpen() && !sink->file->open(QIODevice::WriteOnly)) {
        sink->writeFailed = true;
        return 0;
    }
    if (sink->file->write(data, n) != n) {
        sink->writeFailed = true;
        return 0;
    }
    return size_t(n);
}

struct CurlGlobal
{
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

} // namespace

HttpResult HttpDownloadToFile(const QString &url, const QString &file)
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
    const QByteArray address = url.toUtf8();
    const QByteArray agent = QFileInfo(file).fileName().toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, address.constData());
    curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);

    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
    curl_easy_cleanup(curl);

    if (sink.writeFailed) {
        out.cancelWriting();
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    }
    if (rc != CURLE_OK || result.status == 0) {
        // Not answered, or broken off part way: the local file stays as it was.
        if (out.isOpen())
            out.cancelWriting();
        return result;
    }
    // An empty body still creates the file.
    if (!out.isOpen() && !out.open(QIODevice::WriteOnly))
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    if (!out.commit())
        throw std::runtime_error("The file " + file.toStdString() + " cannot be written");
    result.opened = true;
    return result;
}
