/*
 * Settles the folder the program works from and owns its twelve windows. SetProgramFolder stores
 * the folder in g_programFolder and loads the host settings from it; CreateProgramWindows calls it
 * first when no folder is set yet. The windows live in g_windows from CreateProgramWindows until
 * DestroyProgramWindows, and Windows() hands them out.
 */
#include "shell/Program.h"

#include "editors/TFormBannerDesigner.h"
#include "editors/TShowImage.h"
#include "hosting/TAddToEbayHelp.h"
#include "hosting/TFormRV1.h"
#include "hosting/TOutputResults.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "shell/TForm1.h"
#include "shell/TFormSubmitted.h"
#include "shell/THelp.h"
#include "shell/TInformation.h"
#include "shell/TMovingFolderProgress.h"
#include "shell/TProgress.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString g_programFolder;
ProgramWindows g_windows;

QString WithSeparator(QString folder)
{
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

bool FolderWritable(const QString &folder)
{
    // Really creates a file, as permission flags can differ from what the system allows. The
    // folder must end with a separator, since the name is simply appended.
    QFile probe(folder + QStringLiteral(".tallowmere-write-test"));
    if (!probe.open(QIODevice::WriteOnly))
        return false;
    probe.close();
    probe.remove();
    return true;
}

// Copies the installed program files into a per-user folder on first start.
void LayOutUserFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(from).relativeFilePath(path);
        // rel is relative to the source folder, so this skips the executable at its top, not a
        // file of the same name deeper down.
        if (rel == QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            continue;
        const QString target = to + rel;
        // Files already there are kept, so a later start fills gaps without overwriting the user's
        // changes.
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else if (!QFileInfo::exists(target))
            QFile::copy(path, target);
    }
}
} // namespace

void SetProgramFolder(const QString &folder)
{
    if (!folder.isEmpty()) {
        g_programFolder = WithSeparator(folder);
    } else {
        // applicationDirPath needs a live application object, so a call without a folder must come
        // after its construction.
        const QString exeFolder = WithSeparator(QCoreApplication::applicationDirPath());
        if (FolderWritable(exeFolder)) {
            g_programFolder = exeFolder;
        } else {
            const QString user = WithSeparator(
                QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Tallowmere"));
            LayOutUserFolder(exeFolder, user);
            g_programFolder = user;
        }
    }
    HostSettings::Load(g_programFolder);
}

QString ProgramFolder()
{
    return g_programFolder;
}

int ProgramWaitMs(int ms)
{
    // Read once per process: setting the variable after the first call has no effect.
    static const bool fast = qEnvironmentVariableIsSet("TALLOWMERE_TEST_FAST_TIMERS");
    // A fast run divides by 20 but waits at least 1 ms: 1000 gives 50, and 10 gives 1 instead of
    // 0.
    return fast ? qMax(1, ms / 20) : ms;
}

TForm1 *CreateProgramWindows()
{
    if (g_programFolder.isEmpty())
        SetProgramFolder();
    // The application title. No display name: the window system would get it
    // appended to every window's title.
    QCoreApplication::setApplicationName(QStringLiteral("Tallowmere"));
    Dialogs::SetDefaultCaption(QStringLiteral("Tallowmere"));

    ProgramWindows &w = g_windows;
    // Form1 comes first so that dialogs opened during FormCreate have a parent. The pointers to
    // the other windows are not set yet while it runs.
    w.Form1 = new TForm1();
    Dialogs::SetParentWindow(w.Form1);
    w.Form1->FormCreate();
    w.Help = new THelp();
    w.MovingFolderProgress = new TMovingFolderProgress();
    w.Information = new TInformation();
    w.ShowImage = new TShowImage();
    w.AddToEbayHelp = new TAddToEbayHelp();
    w.Progress = new TProgress();
    w.FormRV1 = new TFormRV1();
    w.FormSubmitted = new TFormSubmitted();
    w.OutputResults = new TOutputResults();
    w.FormBannerDesigner = new TFormBannerDesigner();
    w.getparamsdata = new Tgetparamsdata();
    // The program ends with its main window, whatever else is still open.
    for (QWidget *window : std::initializer_list<QWidget *>{
             w.Help, w.MovingFolderProgress, w.Information, w.ShowImage, w.AddToEbayHelp, w.Progress, w.FormRV1,
             w.FormSubmitted, w.OutputResults, w.FormBannerDesigner, w.getparamsdata})
        window->setAttribute(Qt::WA_QuitOnClose, false);
    return w.Form1;
}

ProgramWindows &Windows()
{
    return g_windows;
}

void CloseProgressWindow()
{
    if (TProgress *progress = g_windows.Progress)
        progress->close();
}

void DestroyProgramWindows()
{
    ProgramWindows &w = g_windows;
    // Reverse order of creation, the main window last.
    delete w.getparamsdata;
    delete w.FormBannerDesigner;
    delete w.OutputResults;
    delete w.FormSubmitted;
    delete w.FormRV1;
    delete w.Progress;
    delete w.AddToEbayHelp;
    delete w.ShowImage;
    delete w.Information;
    delete w.MovingFolderProgress;
    delete w.Help;
    delete w.Form1;
    // Clears the pointers, so that a late CloseProgressWindow finds null and a second call deletes
    // nothing.
    w = ProgramWindows();
}
