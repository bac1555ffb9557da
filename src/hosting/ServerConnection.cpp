/*
 * Connects the account and data clients, moving through a fixed series of tries until one
 * succeeds. The log-on and update ladders share three attempts through Attempt, which turns
 * exceptions into false, and then part: one consults a notice file, the other takes new connection
 * details from a downloaded file. The data client is configured separately and must have its
 * settings before ConnectWithRetries or Reconnect runs. All of them change the client passed in,
 * and those settings remain after a failure.
 */
#include "hosting/ServerConnection.h"

#include "hosting/ConnectionParameters.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <exception>

namespace ServerConnection {

namespace {
constexpr int VendorValue = 2411;

bool PortFromText(const QString &text, int *port)
{
    // StrictInteger raises on text that is not a number, before the assignment, so the caller's
    // port keeps its value.
    try {
        *port = StrictInteger(text);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Both ladders start alike; only the time-outs differ.
bool FirstThreeAttempts(FtpClient *client, const ConnectionParameters &params, const QString &fallbackPassword,
                        int t1, int t2, int t3)
{
    const QString standard = QString::number(StandardFtpPort());
    // The chain stops at the first success. The second attempt changes the port and the third also
    // the password, so a wrong port and a wrong password are told apart by elimination.
    return Attempt(client, params.AccountHost, params.AccountPort, params.AccountUser, params.AccountPassword, t1)
        || Attempt(client, params.AccountHost, standard, params.AccountUser, params.AccountPassword, t2)
        || Attempt(client, params.AccountHost, standard, params.AccountUser, fallbackPassword, t3);
}
} // namespace

int StandardFtpPort()
{
    int port = 0;
    // A setting that is not a number, zero or negative gives 21.
    if (PortFromText(HostSettings::Value(QStringLiteral("StandardFtpPort")), &port) && port > 0)
        return port;
    return 21;
}

bool Attempt(FtpClient *client, const QString &host, const QString &portText, const QString &user,
             const QString &password, int timeOut)
{
    if (!client)
        return false;
    try {
        client->Vendor = VendorValue;
        client->Host = host;
        int port = 0;
        // The port is parsed before Connect, so bad text costs no time-out, though Vendor and Host
        // have already been set on the client.
        if (!PortFromText(portText, &port))
            return false;
        client->Port = port;
        client->UserID = user;
        client->Password = password;
        client->Passive = true;
        client->TimeOut = timeOut;
        client->Connect();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

Outcome LogonLadder(FtpClient *client, const ConnectionParameters &params, const QString &fallbackPassword,
                    const QString &noticeUrl, const QString &noticeFile, const DownloadFn &download)
{
    if (FirstThreeAttempts(client, params, fallbackPassword, 5000, 5000, 5000))
        return Outcome::Connected;
    try {
        // A download that returns false ends the ladder without reading the notice file; one that
        // raises goes on to the check, where a file already on disk can still give Retired.
        if (!download(noticeUrl, noticeFile))
            return Outcome::Stopped;
    } catch (const std::exception &) {
        // A file that could not be written: the check below still runs.
    }
    if (QFileInfo::exists(noticeFile)
        && IniFile(noticeFile).ReadString(QStringLiteral("UD"), QStringLiteral("yesno4")) == QLatin1String("999"))
        return Outcome::Retired;
    return Outcome::Stopped;
}

Outcome UpdateLadder(FtpClient *client, const ConnectionParameters &params, const QString &fallbackPassword,
                     const QString &fallbackUrl, const QString &fallbackFile, const DownloadFn &download)
{
    if (FirstThreeAttempts(client, params, fallbackPassword, 5000, 4000, 3000))
        return Outcome::Connected;
    QString port, host, user;
    // Unlike in the log-on ladder, a download that raises stops here, and so does an error while
    // reading the file.
    try {
        if (!download(fallbackUrl, fallbackFile) || !QFileInfo::exists(fallbackFile))
            return Outcome::Stopped;
        const IniFile file(fallbackFile);
        port = file.ReadString(QStringLiteral("FTP"), QStringLiteral("Port"));
        host = file.ReadString(QStringLiteral("FTP"), QStringLiteral("Host"));
        user = file.ReadString(QStringLiteral("FTP"), QStringLiteral("Username"));
    } catch (const std::exception &) {
        return Outcome::Stopped;
    }
    // Only an empty port is replaced. Text such as "abc" is passed on and fails in Attempt.
    if (port.isEmpty())
        port = QString::number(StandardFtpPort());
    if (host.isEmpty() || user.isEmpty())
        return Outcome::Stopped;
    // The password stays as the third attempt set it: the fallback password.
    return Attempt(client, host, port, user, fallbackPassword, 5000) ? Outcome::Connected : Outcome::Stopped;
}

void ConfigureDataClient(FtpClient &client, const ConnectionParameters &params)
{
    client.Host = params.DataHost;
    int port = 0;
    client.Port = PortFromText(params.DataPort, &port) ? port : 21;
    client.UserID = params.DataUser;
    client.Password = params.DataPassword;
    // A port text of "0" parses correctly and so passes the line above; here it becomes 21.
    if (client.Port == 0)
        client.Port = 21;
}

bool ConnectWithRetries(FtpClient &client, bool dataClient, const WaitFn &wait)
{
    try {
        client.Vendor = VendorValue;
        client.TimeOut = 5000;
        if (dataClient) {
            client.Passive = true;
            // Fails on a client that is not yet connected: the second try connects.
            client.Mode(FtpTransferType::Local8);
        }
        client.Connect();
        return true;
    } catch (const std::exception &) {
    }
    // Vendor and Passive were set before Mode could raise, so the later tries need only a time-out
    // and Connect. The pause comes before this try alone.
    try {
        client.TimeOut = 3000;
        wait(100);
        client.Connect();
        return true;
    } catch (const std::exception &) {
    }
    try {
        client.TimeOut = 3000;
        client.Connect();
        return true;
    } catch (const std::exception &) {
    }
    return false;
}

void Reconnect(FtpClient &client, const WaitFn &wait)
{
    // Mode raises on a client that is not connected, which skips this Connect and leads to the
    // second try.
    try {
        client.Vendor = VendorValue;
        client.TimeOut = 5000;
        client.Passive = true;
        client.Mode(FtpTransferType::Local8);
        client.Connect();
        return;
    } catch (const std::exception &) {
    }
    // If Disconnect itself raises, the wait and this Connect are skipped and the last one below
    // still runs.
    try {
        client.Disconnect();
        wait(100);
        client.Connect();
        return;
    } catch (const std::exception &) {
    }
    // This call stands outside a try so that its error reaches the caller.
    client.Connect();
}

void GoToRoot(FtpClient &client)
{
    // The change of directory is sent only when the client is elsewhere; errors from either call
    // pass through.
    if (client.PrintWorkingDir() != QLatin1String("/"))
        client.ChangeDir(QStringLiteral("/"));
}

} // namespace ServerConnection
