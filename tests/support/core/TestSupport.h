#pragma once
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace TestSupport {

// The source tree (for fixtures and tools).
QString SourceDir();
QString FixturePath(const QString &relative);

// A temporary program folder laid out like the build's (program files copied in).
class TempProgramFolder
{
public:
    explicit TempProgramFolder(bool withProgramFiles = true);
    QString Path() const; // with trailing separator
    QString DataFolder() const { return Path() + QStringLiteral("Tallowmere"); }
    bool IsValid() const { return m_dir.isValid(); }
private:
    QTemporaryDir m_dir;
};

bool WriteFile(const QString &path, const QByteArray &bytes);

// Starts a helper script with Debian's python3 and waits until it has written
// its ready file; false when it ends or takes too long.
bool StartPythonHelper(QProcess &process, const QStringList &arguments, const QString &readyFile);
QByteArray ReadFile(const QString &path);

} // namespace TestSupport
