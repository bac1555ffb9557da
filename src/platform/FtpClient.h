#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QTcpSocket;

// A failed FTP command: a reply from 400 to 599, a time-out, a dropped
// connection or a refused argument. Callers rely on it being raised.
class FtpError : public std::runtime_error
{
public:
    explicit FtpError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString()), m_code(code) {}
    int Code() const { return m_code; }
private:
    int m_code;
};

// A small blocking FTP client over QTcpSocket (control connection plus
// passive data connections). It sends exactly the commands its caller asks
// for and nothing of its own.
class FtpClient : public QObject
{
    Q_OBJECT
public:
    explicit FtpClient(const QString &name, QObject *parent = nullptr);
    ~FtpClient() override;

    // Settings, as the connection routines set them.
    QString Host;
    int Port = 21;
    QString UserID;
    QString Password;
    bool Passive = true;
    int TimeOut = 5000;       // milliseconds
    int Vendor = 2411;
    int ProxyPort = 0;
    int ReportLevel = 0;
    int Tag = 0;
    bool ParseList = false;
    bool FWAuthenticate = false;
    QString FirewallType = QStringLiteral("FTUser");

    QString Name() const { return objectName(); }
    bool Connected() const;

    // Nothing when already connected.
    void Connect();
    void Disconnect();

private:
    QTcpSocket *m_control = nullptr;
};
