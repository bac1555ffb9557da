#pragma once
#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>

class QAbstractSocket;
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

// A store that may have left the server part of the file: the data
// connection broke off while it went out, or the server holds another size
// than was sent. Sending the file again may mend it.
class FtpStoreCut : public FtpError
{
public:
    using FtpError::FtpError;
};

// The transfer types the program asks for: "TYPE A", "TYPE I", "TYPE L 8".
enum class FtpTransferType { Ascii, Image, Local8 };

// A small blocking FTP client over QTcpSocket (control connection plus
// passive data connections). It sends exactly the commands its caller asks
// for and nothing of its own. Every call returns only when the server has
// answered or a time-out has passed; meanwhile the program's events run
// without user input, so the windows stay painted but nothing the seller does
// reaches them. Arguments go out as Windows-1252 bytes.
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
    bool Passive = true;      // data connections are always passive
    int TimeOut = 5000;       // milliseconds the server has for each reply
    int Vendor = 2411;
    int ProxyPort = 0;
    int ReportLevel = 0;
    int Tag = 0;
    bool ParseList = false;
    bool FWAuthenticate = false;
    QString FirewallType = QStringLiteral("FTUser");

    QString Name() const { return objectName(); }
    bool Connected() const;

    // Opens the control connection and logs on (USER, then PASS when asked).
    // Nothing when already connected.
    void Connect();
    // QUIT when connected, then closes. Never fails.
    void Disconnect();

    // PWD: the folder named between the first pair of double quotes.
    QString PrintWorkingDir();
    void ChangeDir(const QString &folder);      // CWD
    void MakeDirectory(const QString &folder);  // MKD
    void Rename(const QString &from, const QString &to); // RNFR, RNTO
    void Mode(FtpTransferType type);            // TYPE
    // STOR / RETR in the transfer type last set. Byte counts are compared
    // only in a binary type (TYPE I or L 8): a text transfer may change line
    // ends. A count that differs from the server's raises.
    // Upload: after the store, the server's size of the file (SIZE, or LIST
    // where it has no SIZE) must be the local file's. True when it was;
    // false when the server could not tell (or the type is text). A store
    // cut short raises FtpStoreCut.
    bool Upload(const QString &localFile, const QString &remoteFile);
    // Download: the bytes received must be the size the server announced
    // (SIZE before the RETR, else the "(N bytes)" of its 150 reply); more
    // than that, or than MaxDownloadSize, is not read. True when the count
    // matched; false when the server announced no size, so the caller cannot
    // tell whether the file is whole.
    bool Download(const QString &remoteFile, const QString &localFile);
    // SIZE: the server's size of a file, or -1 when the server gives none.
    qint64 Size(const QString &remoteFile);

    // A folder exists when changing into it succeeds (the client is then in it).
    bool FolderExists(const QString &folder);
    // A file exists when renaming it onto its own name succeeds.
    bool FileExists(const QString &file);

    // The commands sent, one line each, oldest first; a PASS argument is never kept.
    QStringList CommandLog() const { return m_log; }
    void ClearCommandLog() { m_log.clear(); }
    // The last reply line the server sent.
    QString LastReply() const { return m_lastReply; }

    // Limits on what a server may send: the length of a reply line, the lines
    // of one reply, the preliminary replies before a final one, and the least
    // average rate of a transfer over a span of three time-outs.
    static constexpr int MaxReplyLine = 8192;
    static constexpr int MaxReplyLines = 1000;
    static constexpr int MaxPreliminaryReplies = 16;
    static constexpr qint64 MinTransferRate = 512; // bytes per second
    // The most a download without an announced size, or a listing, may bring.
    static constexpr qint64 MaxDownloadSize = 16 * 1024 * 1024;
    static constexpr qint64 MaxListingSize = 64 * 1024;

private:
    struct Reply { int code = 0; QString text; };
    struct TransferWatch;

    void RequireConnection() const;
    static void CheckArgument(const QString &argument);
    [[noreturn]] void Lost(const QString &why);
    void Abort();
    void Send(const QString &command, const QString &argument = QString());
    Reply ReadReply();
    QByteArray ReadLine(const QDeadlineTimer &deadline);
    // Reads replies until a final one (a preliminary 1xx is followed by it).
    Reply ReadFinalReply();
    // Sends and reads the final reply; a reply from 400 up throws.
    Reply Command(const QString &command, const QString &argument = QString());
    // STOR, RETR or LIST: the server must answer with a preliminary 1xx, returned.
    Reply StartTransfer(const QString &command, const QString &argument);
    std::unique_ptr<QTcpSocket> OpenPassive(bool forSending);
    // cut: the failure may have left the server part of a stored file.
    [[noreturn]] void FinishTransfer(QTcpSocket *data, const QString &failure, bool cut = false);
    // Reads a data connection to its end, handing each block to sink (which
    // answers a failure text, or empty); more than limit bytes fail with tooLarge.
    qint64 Receive(QTcpSocket *data, qint64 limit, const QString &tooLarge,
                   const std::function<QString(const QByteArray &)> &sink);
    // LIST of one file: its size, or -1 when the server gives no listing of it.
    qint64 ListedSize(const QString &remoteFile);
    // Runs events without user input until done() holds, the socket closes
    // or the deadline passes; true when done() holds.
    bool Wait(QAbstractSocket *socket, const std::function<bool()> &done, const QDeadlineTimer &deadline);
    // Blocks at most ms on the socket's next step (connected, written, read,
    // closed); false when that did not come.
    static bool BlockOnSocket(QAbstractSocket *socket, qint64 ms);
    // The same while a transfer moves: gives up when nothing moves for
    // TimeOut or the rate over a span stays below MinTransferRate.
    bool WaitTransfer(QAbstractSocket *socket, TransferWatch &watch, const std::function<bool()> &done,
                      const std::function<qint64()> &moved);
    // Notices a session that the server closed while the client was idle.
    void PollControl();

    QTcpSocket *m_control = nullptr;
    QStringList m_log;
    QString m_lastReply;
    bool m_busy = false;
    bool m_disconnectRequested = false;
    // The transfer type set on this session (a new one starts in text).
    FtpTransferType m_type = FtpTransferType::Ascii;
};
