#include "platform/FtpClient.h"

#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>

namespace {

// Files go over the data connection in large blocks; the socket keeps at
// most this much queued before the client waits for it to drain.
constexpr qint64 BlockSize = 1024 * 1024;

QString Masked(const QString &command, const QString &argument)
{
    if (command == QLatin1String("PASS"))
        return QStringLiteral("PASS ****");
    return argument.isEmpty() ? command : command + u' ' + argument;
}

} // namespace

FtpClient::FtpClient(const QString &name, QObject *parent) : QObject(parent)
{
    setObjectName(name);
}

FtpClient::~FtpClient()
{
    Abort();
}

bool FtpClient::Connected() const
{
    return m_control && m_control->state() == QAbstractSocket::ConnectedState;
}

void FtpClient::RequireConnection() const
{
    if (!Connected())
        throw FtpError(QStringLiteral("Not Connected"));
}

void FtpClient::CheckArgument(const QString &argument)
{
    for (const QChar c : argument) {
        if (c == u'\r' || c == u'\n' || c == QChar(0))
            throw FtpError(QStringLiteral("An FTP argument may not hold a line break or NUL"));
    }
}

void FtpClient::Abort()
{
    if (m_control) {
        m_control->abort();
        delete m_control;
        m_control = nullptr;
    }
}

void FtpClient::Lost(const QString &why)
{
    Abort();
    throw FtpError(why);
}

void FtpClient::PollControl()
{
    if (!Connected())
        return;
    // A zero wait lets the socket see a close (or a parting 421) that came in
    // while nothing was asked of the server.
    m_control->waitForReadyRead(0);
    if (m_control->state() != QAbstractSocket::ConnectedState || m_control->bytesAvailable() > 0)
        Abort();
}

void FtpClient::Send(const QString &command, const QString &argument)
{
    RequireConnection();
    CheckArgument(argument);
    m_log << Masked(command, argument);
    QByteArray line = command.toUtf8();
    if (!argument.isEmpty())
        line += ' ' + argument.toUtf8();
    line += "\r\n";
    m_control->write(line);
    while (m_control->bytesToWrite() > 0) {
        if (!m_control->waitForBytesWritten(TimeOut)) {
            if (m_control->state() != QAbstractSocket::ConnectedState)
                Lost(QStringLiteral("The server closed the connection"));
            Lost(QStringLiteral("Timed out sending to the server"));
        }
    }
}

QByteArray FtpClient::ReadLine()
{
    while (!m_control->canReadLine()) {
        if (m_control->state() != QAbstractSocket::ConnectedState)
            Lost(QStringLiteral("The server closed the connection"));
        if (!m_control->waitForReadyRead(TimeOut) && !m_control->canReadLine()) {
            if (m_control->state() != QAbstractSocket::ConnectedState)
                Lost(QStringLiteral("The server closed the connection"));
            // A late answer would be taken for the next one: give the session up.
            Lost(QStringLiteral("Timed out waiting for the server"));
        }
    }
    QByteArray line = m_control->readLine();
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

FtpClient::Reply FtpClient::ReadReply()
{
    Reply reply;
    QByteArray line = ReadLine();
    bool ok = false;
    reply.code = line.left(3).toInt(&ok);
    if (!ok || line.size() < 3)
        Lost(QStringLiteral("The server's answer is not an FTP reply"));
    if (line.size() > 3 && line.at(3) == '-') {
        // Multi-line reply: runs until a line starting with the code and a blank.
        const QByteArray end = line.left(3) + ' ';
        do {
            line = ReadLine();
        } while (!line.startsWith(end) && line != end.trimmed());
    }
    reply.text = QString::fromUtf8(line);
    m_lastReply = reply.text;
    return reply;
}

FtpClient::Reply FtpClient::Command(const QString &command, const QString &argument)
{
    Send(command, argument);
    const Reply reply = ReadReply();
    if (reply.code >= 400)
        throw FtpError(reply.text, reply.code);
    return reply;
}

void FtpClient::Connect()
{
    PollControl();
    if (Connected())
        return;
    CheckArgument(Host);
    CheckArgument(UserID);
    CheckArgument(Password);
    Abort();
    if (Host.isEmpty() || Port <= 0 || Port > 65535)
        throw FtpError(QStringLiteral("No FTP host or port"));

    m_control = new QTcpSocket(this);
    m_control->connectToHost(Host, quint16(Port));
    if (!m_control->waitForConnected(TimeOut)) {
        const QString why = m_control->errorString();
        Lost(QStringLiteral("Cannot connect to the server: ") + why);
    }
    // Commands are small and each waits for its answer: no Nagle delay.
    m_control->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    try {
        Reply greeting = ReadReply();
        while (greeting.code >= 100 && greeting.code < 200)
            greeting = ReadReply();
        if (greeting.code >= 400)
            throw FtpError(greeting.text, greeting.code);
        Reply reply = Command(QStringLiteral("USER"), UserID);
        if (reply.code == 331)
            reply = Command(QStringLiteral("PASS"), Password);
        if (reply.code != 230 && reply.code != 202)
            throw FtpError(reply.text, reply.code);
    } catch (...) {
        Abort();
        throw;
    }
}

void FtpClient::Disconnect()
{
    if (Connected()) {
        const int wait = TimeOut;
        TimeOut = qMin(wait, 1000);
        try {
            Send(QStringLiteral("QUIT"));
            ReadReply();
        } catch (const FtpError &) {
        }
        TimeOut = wait;
    }
    Abort();
}

QString FtpClient::PrintWorkingDir()
{
    const Reply reply = Command(QStringLiteral("PWD"));
    const int open = reply.text.indexOf(u'"');
    const int close = open < 0 ? -1 : reply.text.indexOf(u'"', open + 1);
    if (close < 0)
        return QString();
    return reply.text.mid(open + 1, close - open - 1);
}

void FtpClient::ChangeDir(const QString &folder)
{
    Command(QStringLiteral("CWD"), folder);
}

void FtpClient::MakeDirectory(const QString &folder)
{
    Command(QStringLiteral("MKD"), folder);
}

void FtpClient::Rename(const QString &from, const QString &to)
{
    CheckArgument(to);
    Command(QStringLiteral("RNFR"), from);
    Command(QStringLiteral("RNTO"), to);
}

void FtpClient::Mode(FtpTransferType type)
{
    switch (type) {
    case FtpTransferType::Ascii: Command(QStringLiteral("TYPE"), QStringLiteral("A")); break;
    case FtpTransferType::Image: Command(QStringLiteral("TYPE"), QStringLiteral("I")); break;
    case FtpTransferType::Local8: Command(QStringLiteral("TYPE"), QStringLiteral("L 8")); break;
    }
}

bool FtpClient::FolderExists(const QString &folder)
{
    try {
        ChangeDir(folder);
        return true;
    } catch (const FtpError &) {
        return false;
    }
}

bool FtpClient::FileExists(const QString &file)
{
    try {
        Rename(file, file);
        return true;
    } catch (const FtpError &) {
        return false;
    }
}

std::unique_ptr<QTcpSocket> FtpClient::OpenPassive(bool forSending)
{
    const Reply reply = Command(QStringLiteral("PASV"));
    static const QRegularExpression numbers(QStringLiteral("(\\d+),(\\d+),(\\d+),(\\d+),(\\d+),(\\d+)"));
    const QRegularExpressionMatch m = numbers.match(reply.text);
    if (reply.code != 227 || !m.hasMatch())
        throw FtpError(QStringLiteral("The server gave no passive address: ") + reply.text, reply.code);
    const int port = m.captured(5).toInt() * 256 + m.captured(6).toInt();
    // The data connection goes to the host of the control connection, whatever
    // address the reply names, as a server behind a router may name its inner one.
    auto data = std::make_unique<QTcpSocket>();
    // Sending unbuffered hands each block straight to the system, without a
    // copy into the socket's own buffer first.
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (forSending)
        mode |= QIODevice::Unbuffered;
    data->connectToHost(m_control->peerAddress(), quint16(port), mode);
    if (!data->waitForConnected(TimeOut))
        throw FtpError(QStringLiteral("Cannot open the data connection: ") + data->errorString());
    // The last short piece of a file goes out at once.
    data->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return data;
}

void FtpClient::FinishTransfer(QTcpSocket *data, const QString &failure)
{
    data->abort();
    // The server still answers the transfer on the control connection; read
    // that answer so the session stays in step, and report the failure.
    const Reply reply = ReadReply();
    throw FtpError(reply.code >= 400 ? reply.text : failure, reply.code >= 400 ? reply.code : 0);
}

void FtpClient::Upload(const QString &localFile, const QString &remoteFile)
{
    RequireConnection();
    CheckArgument(remoteFile);
    QFile in(localFile);
    if (!in.open(QIODevice::ReadOnly))
        throw FtpError(QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be read"));

    std::unique_ptr<QTcpSocket> data = OpenPassive(true);
    const Reply start = Command(QStringLiteral("STOR"), remoteFile);
    if (start.code >= 200)
        throw FtpError(QStringLiteral("The server did not start the transfer: ") + start.text, start.code);

    QByteArray block;
    while (true) {
        block = in.read(BlockSize);
        if (block.isEmpty())
            break;
        if (data->write(block) != block.size())
            FinishTransfer(data.get(), QStringLiteral("The data connection broke off"));
        while (data->bytesToWrite() > BlockSize) {
            if (!data->waitForBytesWritten(TimeOut))
                FinishTransfer(data.get(), QStringLiteral("The data connection broke off"));
        }
    }
    if (in.error() != QFileDevice::NoError)
        FinishTransfer(data.get(), QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be read"));
    while (data->bytesToWrite() > 0) {
        if (!data->waitForBytesWritten(TimeOut))
            FinishTransfer(data.get(), QStringLiteral("The data connection broke off"));
    }
    data->disconnectFromHost();
    if (data->state() != QAbstractSocket::UnconnectedState)
        data->waitForDisconnected(TimeOut);
    const Reply done = ReadReply();
    if (done.code >= 400)
        throw FtpError(done.text, done.code);
}

void FtpClient::Download(const QString &remoteFile, const QString &localFile)
{
    RequireConnection();
    CheckArgument(remoteFile);
    // Written beside the file and put in its place only when complete.
    QSaveFile out(localFile);
    if (!out.open(QIODevice::WriteOnly))
        throw FtpError(QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be written"));

    std::unique_ptr<QTcpSocket> data = OpenPassive(false);
    const Reply start = Command(QStringLiteral("RETR"), remoteFile);
    if (start.code >= 200)
        throw FtpError(QStringLiteral("The server did not start the transfer: ") + start.text, start.code);

    while (true) {
        if (data->bytesAvailable() > 0) {
            const QByteArray bytes = data->read(BlockSize);
            if (out.write(bytes) != bytes.size())
                FinishTransfer(data.get(), QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be written"));
            continue;
        }
        if (data->state() != QAbstractSocket::ConnectedState)
            break;
        if (!data->waitForReadyRead(TimeOut) && data->bytesAvailable() == 0
            && data->state() == QAbstractSocket::ConnectedState)
            FinishTransfer(data.get(), QStringLiteral("Timed out waiting for data"));
    }
    const Reply done = ReadReply();
    if (done.code >= 400)
        throw FtpError(done.text, done.code);
    if (!out.commit())
        throw FtpError(QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be written"));
}
