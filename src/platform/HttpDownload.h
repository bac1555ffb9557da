#pragma once
#include <QString>

// Blocking HTTP GET of an address into a local file (libcurl, redirects followed).
struct HttpResult
{
    bool opened = false;   // a 2xx answer came and its whole body was written
    long status = 0;       // HTTP status of the final answer, 0 when none
};

struct HttpOptions
{
    // The whole download ends by then, however slowly the server sends.
    int timeOutMs = 60000;
    // The file may hold secrets: only its owner may read it.
    bool ownerOnly = false;
};

// The user agent is the local file's name without its folder. The body is
// written beside the file and then put in its place, so a transfer that breaks
// off, or an answer other than 2xx, leaves the old file as it was. Throws
// std::runtime_error when the local file cannot be written. While it runs the
// program's events run without user input, so the windows stay painted.
HttpResult HttpDownloadToFile(const QString &url, const QString &file, const HttpOptions &options = {});
