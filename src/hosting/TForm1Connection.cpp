/*
 * Brings the account client online for log-on or update by handing the current parameters, a
 * fallback password and a download callback to a ladder in ServerConnection, then turns the
 * outcome into what the seller sees. Publishing takes another path: ConnectForPublishing tries
 * both clients up front, and ReconnectForPublishing renews one of them between the publishing
 * steps.
 */
#include "shell/TForm1.h"

#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/Dialogs.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/LocalWait.h"
#include "shell/Program.h"
#include "shell/TMovingFolderProgress.h"


// How the two FTP clients reach their servers.

using ServerConnection::Outcome;

namespace {

ConnectionParameters CurrentParameters()
{
    const Tgetparamsdata *holder = Windows().getparamsdata;
    return holder ? holder->Params : ConnectionParameters();
}

QString FallbackPassword()
{
    return HostSettings::Value(QStringLiteral("FallbackAccountPassword"));
}

// An address on a host setting; empty (nothing fetched) when the host is not set.
QString OnHost(const char *key, const char *path)
{
    const QString base = HostSettings::HostBase(QLatin1String(key));
    return base.isEmpty() ? QString() : base + QLatin1String(path);
}

// The waits between tries keep the windows painted, with no user input.
void BlockingWait(int ms)
{
    LocalWait::For(ProgramWaitMs(ms));
}

} // namespace

Outcome TForm1::ConnectAccountForLogon()
{
    const Outcome outcome = ServerConnection::LogonLadder(
        AccountFtp, CurrentParameters(), FallbackPassword(), OnHost("MakerWebHost", "/cannotconnect999.ini"),
        DataFolder + QStringLiteral("/tempsettings.ini"),
        [this](const QString &url, const QString &file) { return DownloadUrlToFile(url, file); });
    // The seller has been told of a failure or a retired build by the time this returns, so the
    // caller has just the page to tidy. The picture shown on success is hidden again by EndLogon
    // if a later step fails.
    switch (outcome) {
    case Outcome::Connected:
        Imageloading->show();
        break;
    case Outcome::Retired:
        ShowUpdateNotice();
        break;
    case Outcome::Stopped:
        ShowConnectionFailureMessages();
        break;
    }
    return outcome;
}

Outcome TForm1::ConnectAccountForUpdate()
{
    const Outcome outcome = ServerConnection::UpdateLadder(
        AccountFtp, CurrentParameters(), FallbackPassword(), OnHost("ProgramWebSite", "/newftp.ini"),
        DataFolder + QStringLiteral("/tempsettings.ini"),
        [this](const QString &url, const QString &file) { return DownloadUrlToFile(url, file); });
    // Retired counts as a failure here, unlike in the log-on, where it brings up the update
    // notice.
    if (outcome != Outcome::Connected)
        ShowConnectionFailureMessages();
    return outcome;
}

void TForm1::ShowUpdateNotice()
{
    try {
        hide();
        if (TMovingFolderProgress *notice = Windows().MovingFolderProgress) {
            notice->show();
            notice->raise();
            notice->activateWindow();
        }
    } catch (const std::exception &) {
    }
}

void TForm1::ConfigureDataFtp()
{
    if (DataFtp)
        ServerConnection::ConfigureDataClient(*DataFtp, CurrentParameters());
}

bool TForm1::ConnectForPublishing()
{
    // The account client comes first, and the first failure ends the loop. A null client fails
    // without a connection attempt, and an account client that did connect stays connected when
    // the data client fails.
    for (FtpClient *client : {AccountFtp.data(), DataFtp.data()}) {
        const bool dataClient = client == DataFtp.data();
        if (client && ServerConnection::ConnectWithRetries(*client, dataClient, BlockingWait))
            continue;
        Dialogs::ShowMessage(QLatin1String(ServerConnection::CannotConnectMessage));
        if (client)
            client->Disconnect();
        return false;
    }
    return true;
}

void TForm1::ReconnectForPublishing(FtpClient *client)
{
    // Throws where ConnectForPublishing returns false: PublishListing catches it and shows error
    // 110 for the account host before the upload, or 112 for the data host.
    if (!client)
        throw FtpError(QStringLiteral("Not Connected"));
    ServerConnection::Reconnect(*client, BlockingWait);
}
