#pragma once
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <utility>

namespace TestSupport {

// The fault-injecting FTP server (tests/support/faultftp.py) for one test: it
// serves a folder tree on 127.0.0.1 and misbehaves as its faults say. The
// faults may be changed while it runs; it stops with the object.
class FaultFtpServer
{
public:
    FaultFtpServer() = default;
    ~FaultFtpServer();

    // Serves root (its own empty tree when empty) with the given faults.
    bool Start(const QJsonObject &faults = {}, const QString &root = QString());
    void Stop();
    void SetFaults(const QJsonObject &faults);

    int Port() const { return m_port; }
    QString Root() const { return m_root; }
    // The commands received, oldest first ("PASS ****" for a password).
    QStringList Commands() const;
    // Every line: "> command", "< reply", "connect".
    QStringList WireLog() const;
    void ClearWireLog();

    // One reply rule: the n-th (0: every) use of cmd is answered with lines.
    static QJsonObject Rule(const QString &cmd, const QStringList &lines, int nth = 0);

    // Hosts that send only the first bytes of "User.ini" and still answer
    // "226", by row name: one whose SIZE tells, one whose 150 reply names the
    // size, one where nothing tells but the keys missing from the cut copy.
    // The faults hold "retr_cut"; without it the host is whole again.
    static QList<std::pair<QByteArray, QJsonObject>> CutAccountFileHosts();

private:
    QTemporaryDir m_state;
    QProcess m_process;
    QString m_root;
    int m_port = 0;
};

} // namespace TestSupport
