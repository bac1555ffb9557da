/*
 * Runs the Python FTP server as a child process and exchanges files with it in the temporary state
 * folder: faults.json goes in, the ready file and wire.log come out. Start writes the faults
 * before launching and then learns the port from the ready file. The log readers work on whatever
 * has been written by the time they are called.
 */
#include "FaultFtpServer.h"

#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QThread>

namespace TestSupport {

FaultFtpServer::~FaultFtpServer()
{
    Stop();
}

bool FaultFtpServer::Start(const QJsonObject &faults, const QString &root)
{
    // Makes a second Start a restart; the process object can run only one server at a time.
    Stop();
    m_root = root.isEmpty() ? m_state.path() + QStringLiteral("/tree") : root;
    QDir().mkpath(m_root);
    SetFaults(faults);
    const QString ready = m_state.path() + QStringLiteral("/ready");
    // A ready file left by the previous run could otherwise be read below as this run's and give
    // the old port.
    QFile::remove(ready);
    if (!StartPythonHelper(m_process,
                           {SourceDir() + QStringLiteral("/tests/support/faultftp.py"), QStringLiteral("--root"), m_root,
                            QStringLiteral("--state"), m_state.path(), QStringLiteral("--faults"),
                            m_state.path() + QStringLiteral("/faults.json"), QStringLiteral("--exit-on-stdin-eof")},
                           ready))
        return false;
    const QByteArray text = ReadFile(ready).trimmed();
    // "port=2121" gives 2121. Other text, or a value that is no number, gives 0 and makes Start
    // fail.
    m_port = text.startsWith("port=") ? text.mid(5).toInt() : 0;
    return m_port > 0;
}

void FaultFtpServer::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // The server was started with --exit-on-stdin-eof, so closing its input is the request to
    // stop. It has 3 seconds to do so before it is killed.
    m_process.closeWriteChannel();
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void FaultFtpServer::SetFaults(const QJsonObject &faults)
{
    // Replaced in one step: the server reads it before every reply.
    QSaveFile file(m_state.path() + QStringLiteral("/faults.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(faults).toJson());
        // QSaveFile writes to a temporary file, and only commit() moves it into place. If opening
        // or writing fails, the previous faults stay in force.
        file.commit();
    }
}

QStringList FaultFtpServer::WireLog() const
{
    QStringList lines;
    for (const QString &line : QString::fromLatin1(ReadFile(m_state.path() + QStringLiteral("/wire.log"))).split(u'\n')) {
        // Position 6 lies just past the space after "fault", so the search finds the one after the
        // session: "fault 3 > NOOP" becomes "> NOOP". Lines without such a space, like the empty
        // piece after the last newline, are dropped.
        const int at = line.indexOf(u' ', 6); // after "fault <session>"
        if (at > 0)
            lines << line.mid(at + 1);
    }
    return lines;
}

QStringList FaultFtpServer::Commands() const
{
    QStringList commands;
    for (const QString &line : WireLog())
        if (line.startsWith(QLatin1String("> ")))
            commands << line.mid(2);
    return commands;
}

void FaultFtpServer::ClearWireLog()
{
    QFile file(m_state.path() + QStringLiteral("/wire.log"));
    file.resize(0);
}

QJsonObject FaultFtpServer::Rule(const QString &cmd, const QStringList &lines, int nth)
{
    return QJsonObject{{QStringLiteral("cmd"), cmd}, {QStringLiteral("lines"), QJsonArray::fromStringList(lines)},
                       {QStringLiteral("nth"), nth}};
}

QList<std::pair<QByteArray, QJsonObject>> FaultFtpServer::CutAccountFileHosts()
{
    // The faults come in by value, so each row gets its own copy with the cut added and the shared
    // objects below stay unchanged.
    const auto cut = [](int after, QJsonObject faults) {
        faults.insert(QStringLiteral("retr_cut"),
                      QJsonObject{{QStringLiteral("name"), QStringLiteral("User.ini")}, {QStringLiteral("after"), after}});
        return faults;
    };
    const QJsonObject noSize{{QStringLiteral("no_size"), true}};
    // Built on top of no_size, so that in this row the 150 reply is the only place where the size
    // is told.
    QJsonObject named = noSize;
    named.insert(QStringLiteral("retr_names_size"), true);
    return {{"30 bytes, SIZE tells", cut(30, {})},
            {"60 bytes, SIZE tells", cut(60, {})},
            {"30 bytes, the 150 reply names the size", cut(30, named)},
            {"60 bytes, nothing tells: the keys show it", cut(60, noSize)}};
}

} // namespace TestSupport
