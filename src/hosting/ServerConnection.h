#pragma once
#include <QString>
#include <functional>

class FtpClient;
struct ConnectionParameters;

// How the two FTP clients reach their servers: the connection ladders of the
// log-on and the account update, the data client's settings and the tries of
// publishing. Messages and windows are the caller's.
namespace ServerConnection {

enum class Outcome { Connected, Stopped, Retired };

// HTTP download of an address into a file: true when the address was opened.
using DownloadFn = std::function<bool(const QString &url, const QString &file)>;
// A short blocking wait between tries, in milliseconds.
using WaitFn = std::function<void(int ms)>;

// The standard FTP port that the ladders fall back to (setting StandardFtpPort, 21).
int StandardFtpPort();

// One attempt: Vendor 2411, host, port, user, password, passive, time-out, then
// Connect. True when nothing raised. A port text that is not a number fails
// at once, without a network call; so does a missing client.
bool Attempt(FtpClient *client, const QString &host, const QString &portText, const QString &user,
             const QString &password, int timeOut);

// The log-on ladder: the parameters, the standard port, the fallback password,
// then the notice file (downloaded to noticeFile). Retired when the notice
// file says "999".
Outcome LogonLadder(FtpClient *client, const ConnectionParameters &params, const QString &fallbackPassword,
                    const QString &noticeUrl, const QString &noticeFile, const DownloadFn &download);

// The account-update ladder: as the log-on's with shorter time-outs, then the
// fallback connection file (downloaded to fallbackFile) and one more attempt.
// Connected or Stopped.
Outcome UpdateLadder(FtpClient *client, const ConnectionParameters &params, const QString &fallbackPassword,
                     const QString &fallbackUrl, const QString &fallbackFile, const DownloadFn &download);

// Host, port (21 when not a number or 0), user and password of the data client. Does not connect.
void ConfigureDataClient(FtpClient &client, const ConnectionParameters &params);

// Publishing's three tries on one client; the data client's first try sets
// TYPE L 8 before connecting. True when connected.
bool ConnectWithRetries(FtpClient &client, bool dataClient, const WaitFn &wait);

// Publishing's reconnect; the third try's error goes to the caller.
void Reconnect(FtpClient &client, const WaitFn &wait);

// Every account and publishing sequence starts at the server's root.
void GoToRoot(FtpClient &client);

} // namespace ServerConnection

namespace ServerConnection {
// The two messages of a server that cannot be reached, shown one after the other.
inline constexpr const char *CommunicationErrorMessage =
    "Communication error - Please make sure that you are connected to the internet";
inline constexpr const char *FirewallMessage =
    "If your computer has a firewall it may be blocking this software\r\n\r\n"
    "Please set it allow the connection from this program - we use a safe and secure connection";
// Publishing's message when a client cannot be connected.
inline constexpr const char *CannotConnectMessage = "Can not connect to server at current time - please try again";
} // namespace ServerConnection
