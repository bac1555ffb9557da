#pragma once
#include <QString>

// Blocking HTTP GET of an address into a local file (libcurl, redirects followed).
struct HttpResult
{
    bool opened = false;   // the address answered and the whole body was written
    long status = 0;       // HTTP status of the final answer, 0 when none
};

// The user agent is the local file's name without its folder. The body is
// written beside the file and then put in its place, so a transfer that breaks
// off leaves the old file as it was. Throws std::runtime_error when the local
// file cannot be written.
HttpResult HttpDownloadToFile(const QString &url, const QString &file);
