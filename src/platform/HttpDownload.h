#pragma once
#include <QString>
#include <QtGlobal>

// Blocking HTTP GET of an address into a local file (libcurl, redirects followed).
struct HttpResult
{
    bool opened = false;   // a 2xx answer came and its whole body was written
    long status = 0;       // HTTP status of the final answer, 0 when none
};

// The most a download of each kind may bring.
inline constexpr qint64 MaxPageBytes = 4 * 1024 * 1024;          // a web page, a notice or settings file
inline constexpr qint64 MaxParameterFileBytes = 1024 * 1024;     // the connection parameter file

struct HttpOptions
{
    // The whole download ends by then, however slowly the server sends.
    int timeOutMs = 60000;
    // A longer body is no answer: the transfer stops when it passes this,
    // and the old file stays.
    qint64 maxBytes = MaxPageBytes;
    // The file may hold secrets: only its owner may read it.
    bool ownerOnly = false;
};

// The user agent is the local file's name without its folder. The body is
// written beside the file and then put in its place, so a transfer that breaks
// off, a body over the cap, or an answer other than 2xx, leaves the old file as it was. Throws
// std::runtime_error when the local file cannot be written. While it runs the
// program's events run without user input, so the windows stay painted.
HttpResult HttpDownloadToFile(const QString &url, const QString &file, const HttpOptions &options = {});
