#include "platform/ProcessSetup.h"

#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>

namespace ProcessSetup {

QString ExecutableFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

bool UseProgramFonts(const QString &programFilesFolder)
{
    const QFileInfo conf(programFilesFolder + QStringLiteral("/fonts/fonts.conf"));
    const QByteArray chosen = qgetenv("FONTCONFIG_FILE");
    if (!chosen.isEmpty())
        return QFileInfo(QString::fromLocal8Bit(chosen)) == conf;
    if (!conf.isFile())
        return false;
    return qputenv("FONTCONFIG_FILE", conf.absoluteFilePath().toLocal8Bit());
}

void ChooseRendering(const QString &gpuDevicesFolder)
{
    const QStringList devices = QDir(gpuDevicesFolder).entryList({QStringLiteral("renderD*"), QStringLiteral("card*")},
                                                                 QDir::AllEntries | QDir::System);
    if (!devices.isEmpty())
        return;
    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (flags.split(' ').contains("--disable-gpu"))
        return;
    if (!flags.isEmpty())
        flags += ' ';
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags + "--disable-gpu");
}

void QuietEngineLog()
{
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
}

} // namespace ProcessSetup
