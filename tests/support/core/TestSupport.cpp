/*
 * Finds the source tree, builds a temporary program folder from it, reads and writes whole files
 * and starts helper processes. FixturePath and TempProgramFolder both go through SourceDir, so one
 * environment variable redirects them together. Failures come back as false or an empty array.
 */
#include "TestSupport.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace TestSupport {

QString SourceDir()
{
    // The variable wins over the path compiled in; one that is set but empty counts as not set.
    const QString env = qEnvironmentVariable("TALLOWMERE_SOURCE_DIR");
    return env.isEmpty() ? QStringLiteral(TALLOWMERE_SOURCE_DIR) : env;
}

QString FixturePath(const QString &relative)
{
    return SourceDir() + QStringLiteral("/tests/fixtures/") + relative;
}

TempProgramFolder::TempProgramFolder(bool withProgramFiles)
{
    if (!withProgramFiles || !m_dir.isValid())
        return;
    const QString from = SourceDir() + QStringLiteral("/resources/program");
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // QFile::copy does not create missing folders, so the iterator's directories are made here
        // as they are met.
        const QString target = Path() + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
    // Tests never reach an outside host: the host settings start empty.
    QFile::remove(Path() + QStringLiteral("settings.ini"));
}

QString TempProgramFolder::Path() const
{
    return m_dir.path() + u'/';
}

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // WriteOnly truncates, so an existing file is replaced.
    if (!f.open(QIODevice::WriteOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

bool StartPythonHelper(QProcess &process, const QStringList &arguments, const QString &readyFile)
{
    // Debian's python carries pyftpdlib; another python3 may come first on PATH.
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                 : QStringLiteral("python3");
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(python, arguments);
    if (!process.waitForStarted(10000))
        return false;
    // The 20 seconds count from the moment the process runs. The file is looked for before the
    // process state, so a helper that writes it and ends at once still counts as ready. A file
    // left by an earlier run would end the wait immediately.
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(readyFile)) {
        if (deadline.hasExpired() || process.state() != QProcess::Running)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QByteArray ReadFile(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened looks the same to the caller as an empty one.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

} // namespace TestSupport
