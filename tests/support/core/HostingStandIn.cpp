#include "HostingStandIn.h"

#include "TestSupport.h"
#include "platform/HostSettings.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace TestSupport {

HostingStandIn::HostingStandIn() = default;

HostingStandIn::~HostingStandIn()
{
    Stop();
}

bool HostingStandIn::Start(const QString &settingsFile)
{
    Stop();
    const QString state = m_state.path() + QStringLiteral("/state");
    const QString settings = settingsFile.isEmpty() ? m_state.path() + QStringLiteral("/settings.ini") : settingsFile;
    const QString ready = state + QStringLiteral("/ready");
    if (!StartPythonHelper(m_process,
                           {SourceDir() + QStringLiteral("/tools/hosting/hosting.py"), QStringLiteral("--settings"),
                            settings, QStringLiteral("--state"), state, QStringLiteral("--exit-on-stdin-eof")},
                           ready))
        return false;
    QFile file(ready);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Cleared so that a key the new run does not report cannot keep the value of the run before.
    m_info.clear();
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Splits at the first equals sign, so a value may contain more of them: "a=b=c" gives the
        // key "a" and the value "b=c". Lines without a key are skipped.
        const int eq = line.indexOf('=');
        if (eq > 0)
            m_info.insert(QString::fromUtf8(line.left(eq)), QString::fromUtf8(line.mid(eq + 1)));
    }
    // A started process is not enough: both ports and the web base must have been reported too.
    return AccountPort() > 0 && DataPort() > 0 && !HttpBase().isEmpty();
}

void HostingStandIn::Stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Asks the process to end and allows it 5 seconds; after that it is killed, so that no helper
    // outlives the object.
    m_process.terminate();
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool HostingStandIn::Running() const
{
    return m_process.state() == QProcess::Running;
}

QString HostingStandIn::TodayFolder()
{
    // The numbers are joined without leading zeros: day 5, month 3, year 2031 gives "532031", not
    // "05032031".
    const QDate today = QDate::currentDate();
    return QString::number(today.day()) + QString::number(today.month()) + QString::number(today.year());
}

void HostingStandIn::LoadSettings() const
{
    // The loader is given the folder, with its closing slash, and not the settings file itself.
    HostSettings::Load(QFileInfo(SettingsFile()).absolutePath() + u'/');
}

QStringList HostingStandIn::WireLog() const
{
    const QByteArray bytes = ReadFile(m_state.path() + QStringLiteral("/state/wire.log"));
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

QStringList HostingStandIn::WireCommands() const
{
    QStringList commands;
    for (const QString &line : WireLog()) {
        const QStringList parts = line.split(u' ');
        // The third field is the direction, and only ">" lines are kept. The first field stays in
        // front and the rest is joined again, so spaces in an argument survive: "7 x > RETR a
        // b.txt" gives "7 RETR a b.txt".
        if (parts.size() >= 4 && parts.at(2) == QLatin1String(">"))
            commands << parts.at(0) + u' ' + parts.mid(3).join(u' ');
    }
    return commands;
}

void HostingStandIn::ClearWireLog()
{
    QFile file(m_state.path() + QStringLiteral("/state/wire.log"));
    file.resize(0);
}

bool HostingStandIn::SetRefusals(const QStringList &lines) const
{
    // Written whole under a new name and moved in: the stand-in never reads half a file.
    const QString file = m_state.path() + QStringLiteral("/state/refuse");
    const QString temp = file + QStringLiteral(".tmp");
    QFile::remove(temp);
    if (!WriteFile(temp, (lines.join(u'\n') + u'\n').toUtf8()))
        return false;
    // QFile::rename does not overwrite, so with the old file still there a second call would fail.
    // Between the two steps there is briefly no refusal file.
    QFile::remove(file);
    return QFile::rename(temp, file);
}

void HostingStandIn::ClearRefusals() const
{
    QFile::remove(m_state.path() + QStringLiteral("/state/refuse"));
}

QStringList HostingStandIn::HttpLog() const
{
    const QByteArray bytes = ReadFile(m_state.path() + QStringLiteral("/state/http.log"));
    return QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts);
}

void HostingStandIn::ClearHttpLog()
{
    QFile file(m_state.path() + QStringLiteral("/state/http.log"));
    file.resize(0);
}

QColor HostingStandIn::MapColour(const QString &query)
{
    // The stand-in's rule: the first three bytes of the text's MD5.
    const QByteArray md5 = QCryptographicHash::hash(query.toUtf8(), QCryptographicHash::Md5);
    // char may be signed, so a byte such as 0xF0 would arrive as -16, which QColor rejects; the
    // casts keep each part within 0 to 255.
    return QColor(quint8(md5[0]), quint8(md5[1]), quint8(md5[2]));
}

bool HostingStandIn::WriteWebFile(const QString &relative, const QByteArray &bytes) const
{
    // The two parts are joined as they stand, with no separator added.
    return WriteFile(WebFolder() + relative, bytes);
}

} // namespace TestSupport
