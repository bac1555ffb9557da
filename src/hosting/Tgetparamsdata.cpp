#include "hosting/Tgetparamsdata.h"

#include "hosting/ServerConnection.h"
#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"
#include "shell/Program.h"

#include <QFile>
#include <QFileInfo>

Tgetparamsdata::Tgetparamsdata(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("getparamsdata"));
    setWindowTitle(QStringLiteral("getparamsdata"));
}

bool Tgetparamsdata::DownloadFile(const QString &url, const QString &file, long *status)
{
    // The parameter file holds the pieces of both passwords: the owner's only.
    HttpOptions options;
    options.ownerOnly = true;
    options.maxBytes = MaxParameterFileBytes;
    const HttpResult result = HttpDownloadToFile(url, file, options);
    if (status)
        *status = result.status;
    return result.opened;
}

void ShowConnectionFailureMessages()
{
    Dialogs::ShowMessage(QLatin1String(ServerConnection::CommunicationErrorMessage));
    Dialogs::ShowMessage(QLatin1String(ServerConnection::FirewallMessage));
}

void Tgetparamsdata::FetchParameters()
{
    const QString file = ProgramFolder() + QStringLiteral("tempextract.ini");
    // The file holds the pieces of both passwords: it never outlives this call.
    struct RemoveFile
    {
        QString path;
        ~RemoveFile() { QFile::remove(path); }
    } remove{file};

    bool fetched = false;
    for (int mirror = 1; mirror <= 3 && !fetched; ++mirror) {
        const QString base = HostSettings::HostBase(QStringLiteral("ParameterMirror%1").arg(mirror));
        if (base.isEmpty())
            continue;
        // An error page, or a file that cannot be written: the next mirror is tried.
        try {
            fetched = DownloadFile(base + QStringLiteral("/de786sdt8f9.ini"), file);
        } catch (const std::exception &) {
            fetched = false;
        }
    }
    if (!fetched) {
        ShowConnectionFailureMessages();
        return;
    }
    if (QFileInfo::exists(file))
        ReadConnectionParameters(IniFile(file), PasswordPieces::FromSettings(), Params);
}
