#pragma once
#include "hosting/ConnectionParameters.h"

#include <QWidget>

// A hidden window that is never shown: it holds the connection parameters
// and fetches them from the mirrors.
class Tgetparamsdata : public QWidget
{
    Q_OBJECT
public:
    explicit Tgetparamsdata(QWidget *parent = nullptr);

    // HTTP GET into a file: true when the address was opened and read to its
    // end; throws when the local file cannot be written. status gets the HTTP
    // status of the answer (0 when none).
    bool DownloadFile(const QString &url, const QString &file, long *status = nullptr);

    // Sets Params from the first mirror that serves the parameter file; shows
    // the two connection messages when none does. The downloaded file is
    // deleted in every case. A malformed port key raises to the caller.
    void FetchParameters();

    ConnectionParameters Params;
};

// "Communication error ...", then the firewall message.
void ShowConnectionFailureMessages();
