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
    // The views then draw with Qt Quick's own software renderer: on an
    // emulated OpenGL every browser view keeps buffers that cost the program
    // about 100 MB more. A renderer the user chose is kept.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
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
