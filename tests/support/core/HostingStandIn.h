#pragma once
#include <QColor>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

// The local hosting stand-in (tools/hosting/hosting.py) for one test: its FTP
// hosts and web hosts on 127.0.0.1, its shared tree and its wire log. It stops
// with the object, and by itself when the test process goes away.
class HostingStandIn
{
public:
    HostingStandIn();
    ~HostingStandIn();

    // Starts it and waits until it is ready; writes the program's settings
    // file to settingsFile (default: inside its state folder).
    bool Start(const QString &settingsFile = QString());
    void Stop();
    bool Running() const;

    // What it wrote to its ready file (ports, folders, the stand-in's users).
    QString Info(const QString &key) const { return m_info.value(key); }
    int AccountPort() const { return Info(QStringLiteral("account_ftp_port")).toInt(); }
    int DataPort() const { return Info(QStringLiteral("data_ftp_port")).toInt(); }
    QString HttpBase() const { return Info(QStringLiteral("http_base")); }
    QString FtpRoot() const { return Info(QStringLiteral("ftp_root")) + u'/'; }
    QString WebFolder() const { return m_state.path() + QStringLiteral("/state/web/"); }
    QString SettingsFile() const { return Info(QStringLiteral("settings")); }
    QString AccountUser() const { return Info(QStringLiteral("account_user")); }
    QString AccountPassword() const { return Info(QStringLiteral("account_password")); }
    QString DataUser() const { return Info(QStringLiteral("data_user")); }
    QString DataPassword() const { return Info(QStringLiteral("data_password")); }
    // Today's dated folder name under Drive/ (day, month, year without leading zeros).
    static QString TodayFolder();

    // Loads the settings file it wrote into HostSettings.
    void LoadSettings() const;

    // Every FTP line of both hosts in the order they happened:
    // "<host> <session> > COMMAND" for what a client sent, "< reply" for the answer,
    // "connect" for a new session; host is "account" or "data".
    QStringList WireLog() const;
    // Only the commands, as "<host> COMMAND".
    QStringList WireCommands() const;
    void ClearWireLog();

    // Account settings: while these lines "<host> <n> <command prefix>" stand,
    // the host answers the n-th matching command (counted from this call)
    // with 550 and does nothing. Each call starts the counts afresh.
    bool SetRefusals(const QStringList &lines) const;
    void ClearRefusals() const;

    // Every HTTP request of the web hosts in order: "GET /path?query HTTP/1.1 200".
    QStringList HttpLog() const;
    void ClearHttpLog();

    // The colour of the map service's picture for a query text (as the service
    // reads it: "+" a blank, escapes undone).
    static QColor MapColour(const QString &query);

    // Puts a file into the web folder (relative path, e.g. "mirror1/x.ini").
    bool WriteWebFile(const QString &relative, const QByteArray &bytes) const;

private:
    QTemporaryDir m_state;
    QProcess m_process;
    QMap<QString, QString> m_info;
};

} // namespace TestSupport
