#include "platform/FtpClient.h"
#include "platform/LocalWait.h"
#include "platform/RegularFile.h"

#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHostAddress>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// How long a wait blocks on its socket before it runs the event loop throughout.
constexpr qint64 QuickAnswerMs = 200;

// Files go over the data connection in large blocks; the socket keeps at
// most this much queued before the client waits for it to drain.
constexpr qint64 BlockSize = 1024 * 1024;

QString Masked(const QString &command, const QString &argument)
{
    if (command == QLatin1String("PASS"))
        return QStringLiteral("PASS ****");
    return argument.isEmpty() ? command : command + u' ' + argument;
}

// A reply line starts with exactly three digits (the first 1 to 5, the second
// 0 to 5), then ends or goes on with a blank or a hyphen.
bool IsReplyLine(const QByteArray &line)
{
    if (line.size() < 3)
        return false;
    const char a = line.at(0), b = line.at(1), c = line.at(2);
    if (a < '1' || a > '5' || b < '0' || b > '5' || c < '0' || c > '9')
        return false;
    return line.size() == 3 || line.at(3) == ' ' || line.at(3) == '-';
}

// A refusal that only means the server gives no answer to the question
// (unknown command, not in this type, no such file).
bool NoAnswer(const FtpError &e)
{
    return e.Code() == 500 || e.Code() == 501 || e.Code() == 502 || e.Code() == 504 || e.Code() == 550;
}

// The size a reply names as "(N bytes)", as many servers' 150 replies do; -1 when none.
qint64 NamedSize(const QString &reply)
{
    static const QRegularExpression named(QStringLiteral("\\((\\d{1,15}) bytes\\)"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = named.match(reply);
    return m.hasMatch() ? m.captured(1).toLongLong() : -1;
}

// The size of the one file a LIST answer names, in the Unix form
// ("-rw-r--r-- 1 owner group 1000 Jan 01 12:00 name") or the DOS form
// ("01-01-24  12:00PM  1000 name"); -1 for anything else.
qint64 ListedFileSize(const QByteArray &listing, const QString &name)
{
    static const QRegularExpression unixLine(
        QStringLiteral("^-[-rwxsStTl]{9}\\S*\\s+\\d+\\s+\\S+\\s+(?:\\S+\\s+)?(\\d{1,15})\\s+\\S+\\s+\\S+\\s+\\S+\\s(.+)$"));
    static const QRegularExpression dosLine(
        QStringLiteral("^\\d\\d-\\d\\d-\\d\\d(?:\\d\\d)?\\s+\\d\\d?:\\d\\d\\s*[AaPp][Mm]\\s+(\\d{1,15})\\s(.+)$"));
    qint64 size = -1;
    int files = 0;
    for (QByteArray line : listing.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith("total "))
            continue;
        const QString text = TextFile::FromWindows1252(line);
        QRegularExpressionMatch m = unixLine.match(text);
        if (!m.hasMatch())
            m = dosLine.match(text);
        // The name may come with the folder it was asked in.
        const QString listed = m.captured(2).trimmed();
        if (!m.hasMatch() || (listed != name && !listed.endsWith(u'/' + name)))
            return -1;
        size = m.captured(1).toLongLong();
        ++files;
    }
    return files == 1 ? size : -1;
}

} // namespace

struct FtpClient::TransferWatch
{
    QElapsedTimer span;
    qint64 spanStart = 0;
    qint64 last = 0;
    QDeadlineTimer idle;
};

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
    if (!TextFile::FitsWindows1252(argument))
        throw FtpError(QStringLiteral("An FTP argument may only hold characters of Windows-1252"));
}

void FtpClient::Abort()
{
    if (m_control) {
        m_control->abort();
        // Deleted later: a wait further out may still be looking at it.
        m_control->deleteLater();
        m_control = nullptr;
    }
}

void FtpClient::Lost(const QString &why)
{
    Abort();
    throw FtpError(why);
}

bool FtpClient::Wait(QAbstractSocket *socket, const std::function<bool()> &done, const QDeadlineTimer &deadline)
{
    const auto finished = [&] {
        return done() || socket->state() == QAbstractSocket::UnconnectedState || m_disconnectRequested;
    };
    if (finished())
        return done();
    if (!QCoreApplication::instance() || QThread::currentThread() != socket->thread()) {
        // Nothing to keep painted: the socket's own blocking waits do, a name lookup too.
        while (!finished() && !deadline.hasExpired()) {
            const qint64 slice = qMin<qint64>(deadline.remainingTime(), 50);
            if (socket->state() == QAbstractSocket::HostLookupState)
                socket->waitForConnected(int(qMax<qint64>(1, slice)));
            else
                BlockOnSocket(socket, slice);
        }
        return done();
    }

    m_busy = true;
    // A healthy server answers long before the windows are due to be painted
    // again: the wait blocks on the socket, which wakes it, and the program's
    // events run in between at their interval. A wait that goes on (a slow
    // server, a name lookup) runs the event loop throughout instead.
    const QDeadlineTimer blocking(qMin<qint64>(QuickAnswerMs, qMax<qint64>(0, deadline.remainingTime())));
    while (!finished() && !blocking.hasExpired()) {
        LocalWait::RunDueEvents();
        const qint64 slice = qMin(LocalWait::UntilEventsDue(), blocking.remainingTime());
        if (finished() || slice <= 0)
            continue;
        QElapsedTimer blocked;
        blocked.start();
        // Nothing to block on (a name lookup): the event loop takes over.
        if (!BlockOnSocket(socket, slice) && blocked.elapsed() < slice)
            break;
    }
    if (finished()) {
        m_busy = false;
        return done();
    }

    // The program's events run meanwhile, user input excluded: the windows
    // stay painted and current, and the seller cannot act.
    QEventLoop loop;
    const auto check = [&] {
        if (finished())
            loop.quit();
    };
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Tied to the loop: they end with this wait.
    QObject::connect(socket, &QIODevice::readyRead, &loop, check);
    QObject::connect(socket, &QIODevice::bytesWritten, &loop, check);
    QObject::connect(socket, &QAbstractSocket::stateChanged, &loop, check);
    QObject::connect(socket, &QAbstractSocket::errorOccurred, &loop, check);
    while (!finished() && !deadline.hasExpired()) {
        timer.start(int(qBound<qint64>(qint64(1), deadline.remainingTime(), qint64(60000))));
        LocalWait::Exec(loop);
    }
    m_busy = false;
    return done();
}

bool FtpClient::BlockOnSocket(QAbstractSocket *socket, qint64 ms)
{
    const int slice = int(qBound<qint64>(qint64(1), ms, qint64(60000)));
    switch (socket->state()) {
    case QAbstractSocket::ConnectingState:
        return socket->waitForConnected(slice);
    case QAbstractSocket::ConnectedState:
        return socket->bytesToWrite() > 0 ? socket->waitForBytesWritten(slice) : socket->waitForReadyRead(slice);
    case QAbstractSocket::ClosingState:
        return socket->waitForDisconnected(slice);
    default:
        // A name lookup would block for as long as it takes.
        return false;
    }
}

bool FtpClient::WaitTransfer(QAbstractSocket *socket, TransferWatch &watch, const std::function<bool()> &done,
                             const std::function<qint64()> &moved)
{
    const qint64 span = qMax<qint64>(3LL * TimeOut, 1000);
    if (!watch.span.isValid()) {
        watch.span.start();
        watch.spanStart = watch.last = moved();
        watch.idle.setRemainingTime(TimeOut);
    }
    while (!done()) {
        if (socket->state() == QAbstractSocket::UnconnectedState || m_disconnectRequested)
            return done();
        const qint64 untilSpan = qMax<qint64>(1, span - watch.span.elapsed());
        Wait(socket, [&] { return done() || moved() != watch.last; },
             QDeadlineTimer(qMin(qMax<qint64>(1, watch.idle.remainingTime()), untilSpan)));
        const qint64 now = moved();
        if (now != watch.last) {
            watch.last = now;
            watch.idle.setRemainingTime(TimeOut);
        } else if (watch.idle.hasExpired()) {
            return false;
        }
        if (watch.span.elapsed() >= span) {
            // A transfer that crawls along is given up like one that stands still.
            if (now - watch.spanStart < MinTransferRate * span / 1000)
                return false;
            watch.span.restart();
            watch.spanStart = now;
        }
    }
    return true;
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
    if (m_busy)
        throw FtpError(QStringLiteral("The FTP client is busy"));
    RequireConnection();
    CheckArgument(argument);
    m_log << Masked(command, argument);
    QByteArray line = command.toLatin1();
    if (!argument.isEmpty())
        line += ' ' + TextFile::EncodeText(argument);
    line += "\r\n";
    m_control->write(line);
    QTcpSocket *control = m_control;
    if (!Wait(control, [control] { return control->bytesToWrite() == 0; }, QDeadlineTimer(TimeOut))) {
        if (!Connected())
            Lost(QStringLiteral("The server closed the connection"));
        Lost(QStringLiteral("Timed out sending to the server"));
    }
}

QByteArray FtpClient::ReadLine(const QDeadlineTimer &deadline)
{
    if (!m_control)
        throw FtpError(QStringLiteral("Not Connected"));
    QTcpSocket *control = m_control;
    const auto lineIn = [control] { return control->canReadLine() || control->bytesAvailable() > MaxReplyLine; };
    if (!Wait(control, lineIn, deadline)) {
        if (!Connected())
            Lost(QStringLiteral("The server closed the connection"));
        // A late answer would be taken for the next one: give the session up.
        Lost(QStringLiteral("Timed out waiting for the server"));
    }
    QByteArray line = m_control->readLine(MaxReplyLine + 2);
    if (!line.endsWith('\n'))
        Lost(QStringLiteral("The server's reply line is too long"));
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return line;
}

FtpClient::Reply FtpClient::ReadReply()
{
    // The whole reply, every line of it, comes within the time-out.
    const QDeadlineTimer deadline(TimeOut);
    Reply reply;
    QByteArray line = ReadLine(deadline);
    if (!IsReplyLine(line))
        Lost(QStringLiteral("The server's answer is not an FTP reply"));
    reply.code = line.left(3).toInt();
    if (line.size() > 3 && line.at(3) == '-') {
        // Multi-line reply: runs until a line starting with the code and a blank.
        const QByteArray code = line.left(3);
        const QByteArray end = code + ' ';
        int lines = 1;
        do {
            if (++lines > MaxReplyLines)
                Lost(QStringLiteral("The server's reply has too many lines"));
            line = ReadLine(deadline);
        } while (!line.startsWith(end) && line != code);
    }
    reply.text = TextFile::FromWindows1252(line);
    m_lastReply = reply.text;
    return reply;
}

FtpClient::Reply FtpClient::ReadFinalReply()
{
    Reply reply = ReadReply();
    for (int preliminary = 1; reply.code < 200; ++preliminary) {
        if (preliminary > MaxPreliminaryReplies)
            Lost(QStringLiteral("The server never gave a final reply"));
        reply = ReadReply();
    }
    return reply;
}

FtpClient::Reply FtpClient::Command(const QString &command, const QString &argument)
{
    Send(command, argument);
    const Reply reply = ReadFinalReply();
    if (reply.code >= 400)
        throw FtpError(reply.text, reply.code);
    return reply;
}

FtpClient::Reply FtpClient::StartTransfer(const QString &command, const QString &argument)
{
    Send(command, argument);
    const Reply start = ReadReply();
    if (start.code >= 400)
        throw FtpError(start.text, start.code);
    if (start.code >= 200)
        throw FtpError(QStringLiteral("The server did not start the transfer: ") + start.text, start.code);
    return start;
}

void FtpClient::Connect()
{
    if (m_busy)
        throw FtpError(QStringLiteral("The FTP client is busy"));
    PollControl();
    if (Connected())
        return;
    CheckArgument(Host);
    CheckArgument(UserID);
    CheckArgument(Password);
    Abort();
    if (Host.isEmpty() || Port <= 0 || Port > 65535)
        throw FtpError(QStringLiteral("No FTP host or port"));

    m_disconnectRequested = false;
    m_control = new QTcpSocket(this);
    QTcpSocket *control = m_control;
    control->connectToHost(Host, quint16(Port));
    if (!Wait(control, [control] { return control->state() == QAbstractSocket::ConnectedState; },
              QDeadlineTimer(TimeOut))) {
        const QString why = control->errorString();
        Lost(QStringLiteral("Cannot connect to the server: ") + why);
    }
    // Commands are small and each waits for its answer: no Nagle delay.
    m_control->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    try {
        const Reply greeting = ReadFinalReply();
        if (greeting.code >= 400)
            throw FtpError(greeting.text, greeting.code);
        Reply reply = Command(QStringLiteral("USER"), UserID);
        if (reply.code == 331)
            reply = Command(QStringLiteral("PASS"), Password);
        if (reply.code != 230 && reply.code != 202)
            throw FtpError(reply.text, reply.code);
        m_type = FtpTransferType::Ascii;
    } catch (...) {
        Abort();
        throw;
    }
}

void FtpClient::Disconnect()
{
    if (m_busy) {
        // Asked from inside a wait: the wait gives up and the session is dropped.
        m_disconnectRequested = true;
        return;
    }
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
    m_type = type;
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

qint64 FtpClient::Size(const QString &remoteFile)
{
    Reply reply;
    try {
        reply = Command(QStringLiteral("SIZE"), remoteFile);
    } catch (const FtpError &e) {
        // Not known to the server, or not in this transfer type: no size to compare with.
        if (NoAnswer(e))
            return -1;
        throw;
    }
    bool ok = false;
    const qint64 size = reply.text.mid(4).trimmed().toLongLong(&ok);
    return reply.code == 213 && ok && size >= 0 ? size : -1;
}

std::unique_ptr<QTcpSocket> FtpClient::OpenPassive(bool forSending)
{
    const Reply reply = Command(QStringLiteral("PASV"));
    static const QRegularExpression numbers(QStringLiteral("(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3}),(\\d{1,3})"));
    const QRegularExpressionMatch m = numbers.match(reply.text);
    const int high = m.captured(5).toInt(), low = m.captured(6).toInt();
    if (reply.code != 227 || !m.hasMatch() || high > 255 || low > 255 || high * 256 + low == 0)
        throw FtpError(QStringLiteral("The server gave no passive address: ") + reply.text, reply.code);
    const int port = high * 256 + low;
    // The data connection goes to the host of the control connection, whatever
    // address the reply names, as a server behind a router may name its inner one.
    auto data = std::make_unique<QTcpSocket>();
    // Sending unbuffered hands each block straight to the system, without a
    // copy into the socket's own buffer first.
    QIODevice::OpenMode mode = QIODevice::ReadWrite;
    if (forSending)
        mode |= QIODevice::Unbuffered;
    data->connectToHost(m_control->peerAddress(), quint16(port), mode);
    QTcpSocket *socket = data.get();
    if (!Wait(socket, [socket] { return socket->state() == QAbstractSocket::ConnectedState; }, QDeadlineTimer(TimeOut)))
        throw FtpError(QStringLiteral("Cannot open the data connection: ") + data->errorString());
    // The last short piece of a file goes out at once.
    data->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    return data;
}

void FtpClient::FinishTransfer(QTcpSocket *data, const QString &failure, bool cut)
{
    data->abort();
    // The server still answers the transfer on the control connection; read
    // that answer so the session stays in step, and report the failure.
    const Reply reply = ReadFinalReply();
    const QString text = reply.code >= 400 ? reply.text : failure;
    const int code = reply.code >= 400 ? reply.code : 0;
    if (cut)
        throw FtpStoreCut(text, code);
    throw FtpError(text, code);
}

qint64 FtpClient::Receive(QTcpSocket *socket, qint64 limit, const QString &tooLarge,
                          const std::function<QString(const QByteArray &)> &sink)
{
    qint64 received = 0;
    TransferWatch watch;
    while (true) {
        if (socket->bytesAvailable() > 0) {
            const QByteArray bytes = socket->read(BlockSize);
            received += bytes.size();
            if (received > limit)
                FinishTransfer(socket, tooLarge);
            const QString failure = sink(bytes);
            if (!failure.isEmpty())
                FinishTransfer(socket, failure);
            continue;
        }
        if (socket->state() != QAbstractSocket::ConnectedState)
            return received;
        if (!WaitTransfer(socket, watch,
                          [socket] { return socket->bytesAvailable() > 0
                                            || socket->state() != QAbstractSocket::ConnectedState; },
                          [&] { return received + socket->bytesAvailable(); }))
            FinishTransfer(socket, QStringLiteral("Timed out waiting for data"));
    }
}

qint64 FtpClient::ListedSize(const QString &remoteFile)
{
    std::unique_ptr<QTcpSocket> data = OpenPassive(false);
    try {
        StartTransfer(QStringLiteral("LIST"), remoteFile);
    } catch (const FtpError &e) {
        if (NoAnswer(e))
            return -1;
        throw;
    }
    QByteArray listing;
    Receive(data.get(), MaxListingSize, QStringLiteral("The server's listing is too long"),
            [&listing](const QByteArray &bytes) {
                listing += bytes;
                return QString();
            });
    const Reply done = ReadFinalReply();
    if (done.code >= 400)
        return -1;
    return ListedFileSize(listing, remoteFile);
}

bool FtpClient::Upload(const QString &localFile, const QString &remoteFile)
{
    RequireConnection();
    CheckArgument(remoteFile);
    QFile in;
    if (!RegularFile::Open(in, localFile))
        throw FtpError(QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be read"));
    const qint64 size = in.size();

    std::unique_ptr<QTcpSocket> data = OpenPassive(true);
    StartTransfer(QStringLiteral("STOR"), remoteFile);

    QTcpSocket *socket = data.get();
    const QString broken = QStringLiteral("The data connection broke off");
    qint64 queued = 0;
    TransferWatch watch;
    const auto sent = [&] { return queued - socket->bytesToWrite(); };
    while (true) {
        const QByteArray block = in.read(BlockSize);
        if (block.isEmpty())
            break;
        if (socket->state() != QAbstractSocket::ConnectedState || socket->write(block) != block.size())
            FinishTransfer(socket, broken, true);
        queued += block.size();
        if (!WaitTransfer(socket, watch, [socket] { return socket->bytesToWrite() <= BlockSize; }, sent))
            FinishTransfer(socket, broken, true);
    }
    if (in.error() != QFileDevice::NoError)
        FinishTransfer(socket, QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be read"));
    // A server closes the data connection only after the end of the file: one
    // that closed it before is no upload, whatever it says after.
    if (!WaitTransfer(socket, watch, [socket] { return socket->bytesToWrite() == 0; }, sent)
        || socket->state() != QAbstractSocket::ConnectedState)
        FinishTransfer(socket, broken, true);
    // Every byte of the file went out, or the upload failed.
    if (queued != size)
        FinishTransfer(socket, QStringLiteral("The file ") + localFile + QStringLiteral(" changed while it was sent"));
    socket->disconnectFromHost();
    Wait(socket, [socket] { return socket->state() == QAbstractSocket::UnconnectedState; }, QDeadlineTimer(TimeOut));
    const Reply done = ReadFinalReply();
    if (done.code >= 400)
        throw FtpError(done.text, done.code);

    // What went out is not yet what the server kept: a "226" may follow a
    // store it cut short. Its own size of the file tells.
    if (m_type == FtpTransferType::Ascii)
        return false;
    qint64 stored = Size(remoteFile);
    if (stored < 0)
        stored = ListedSize(remoteFile);
    if (stored < 0)
        return false;
    if (stored != size)
        throw FtpStoreCut(QStringLiteral("The server holds %1 of the %2 bytes of %3").arg(stored).arg(size).arg(remoteFile));
    return true;
}

bool FtpClient::Download(const QString &remoteFile, const QString &localFile)
{
    RequireConnection();
    CheckArgument(remoteFile);
    // Written beside the file and put in its place only when complete.
    QSaveFile out(localFile);
    if (!out.open(QIODevice::WriteOnly))
        throw FtpError(QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be written"));

    // A "226" may follow a transfer cut short: only the announced size tells.
    const bool binary = m_type != FtpTransferType::Ascii;
    qint64 announced = binary ? Size(remoteFile) : -1;
    const QString tooLarge = QStringLiteral("%1 is larger than %2 bytes").arg(remoteFile).arg(MaxDownloadSize);
    if (announced > MaxDownloadSize)
        throw FtpError(tooLarge);
    std::unique_ptr<QTcpSocket> data = OpenPassive(false);
    const Reply start = StartTransfer(QStringLiteral("RETR"), remoteFile);
    if (binary && announced < 0)
        announced = NamedSize(start.text);

    // The announced size bounds the read, and the cap bounds any announcement.
    const bool bounded = announced >= 0 && announced <= MaxDownloadSize;
    const QString unwritable = QStringLiteral("The file ") + localFile + QStringLiteral(" cannot be written");
    const qint64 received =
        Receive(data.get(), bounded ? announced : MaxDownloadSize,
                bounded ? QStringLiteral("The server sent more of %1 than the %2 bytes it announced")
                              .arg(remoteFile).arg(announced)
                        : tooLarge,
                [&](const QByteArray &bytes) { return out.write(bytes) == bytes.size() ? QString() : unwritable; });
    const Reply done = ReadFinalReply();
    if (done.code >= 400)
        throw FtpError(done.text, done.code);
    if (announced >= 0 && received != announced)
        throw FtpError(QStringLiteral("The transfer of %1 broke off after %2 of its %3 bytes")
                           .arg(remoteFile).arg(received).arg(announced));
    if (!out.commit())
        throw FtpError(unwritable);
    return announced >= 0;
}
