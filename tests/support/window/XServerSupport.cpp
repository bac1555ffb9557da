/*
 * Gives a test program a real X display of its own and reads or drives it through command-line
 * tools. RunOnOwnXServer forks Xvfb and then openbox, sets the environment, makes the
 * QApplication, runs the tests and stops both servers. The process ids are kept in two globals so
 * that StopServers can end whatever was started, also after a half-failed start. The query
 * functions parse xprop's text and the input functions run xdotool; both tools find the display
 * through the DISPLAY variable they inherit.
 */
#include "window/XServerSupport.h"

#include "window/WindowTestSupport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

#include <csignal>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TestSupport {

namespace {

pid_t g_xvfb = 0;
pid_t g_wm = 0;

// The window manager goes first, while its display still stands. The test for > 0 matters because
// a failed fork leaves -1, and kill(-1) would signal every process it may reach. Setting the id to
// 0 makes a second call harmless.
void StopServers()
{
    for (pid_t *pid : {&g_wm, &g_xvfb}) {
        if (*pid > 0) {
            kill(*pid, SIGTERM);
            waitpid(*pid, nullptr, 0);
            *pid = 0;
        }
    }
}

// Starts Xvfb on a free display and openbox on it; the display's name, or empty.
std::string StartServers()
{
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    g_xvfb = fork();
    if (g_xvfb == 0) {
        close(fds[0]);
        // The pipe's write end stays open across exec, so Xvfb can be given its number as text.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        // Reached only when exec failed; _exit leaves the parent's exit handlers and stdio buffers
        // alone.
        _exit(127);
    }
    // Without this the parent would hold the write end itself, and read would never report the end
    // when Xvfb dies.
    close(fds[1]);
    // Xvfb names its display once it is ready; one that hangs fails the test.
    std::string number;
    const QDeadlineTimer ready(20000);
    pollfd wait{fds[0], POLLIN, 0};
    char c;
    bool ended = false; // the line is whole, or Xvfb closed its end
    // The 20 s cover the whole line, not each byte. "7" and a line end give display ":7"; a
    // time-out leaves `ended` false, and the caller then stops the Xvfb already started.
    while (!ended && poll(&wait, 1, int(qMax<qint64>(1, ready.remainingTime()))) > 0) {
        if (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        else
            ended = true;
    }
    close(fds[0]);
    if (!ended || number.empty())
        return {};
    const std::string display = ":" + number;
    g_wm = fork();
    if (g_wm == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execlp("openbox", "openbox", static_cast<char *>(nullptr));
        _exit(127);
    }
    return display;
}

// Runs a tool to its end, within 10 s; true when it ended well. Its output
// is given either way.
bool RunTool(const QString &program, const QStringList &arguments, QString *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program can not be started. `output` is then left untouched, so Run
    // gives an empty string.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString Run(const QString &program, const QStringList &arguments)
{
    QString output;
    RunTool(program, arguments, &output);
    return output;
}

bool Xdotool(const QStringList &arguments)
{
    return RunTool(QStringLiteral("xdotool"), arguments);
}

} // namespace

int RunOnOwnXServer(int argc, char *argv[], const std::function<int()> &run)
{
    const std::string display = StartServers();
    if (display.empty()) {
        std::fprintf(stderr, "Xvfb could not be started\n");
        StopServers();
        return 1;
    }
    // Both must be set before the QApplication, which picks its platform and display as it is
    // made.
    qputenv("DISPLAY", display.c_str());
    qputenv("QT_QPA_PLATFORM", "xcb");
    int rc = 1;
    {
        // The inner block destroys the application, and closes its X connection, before the
        // servers stop.
        QApplication app(argc, argv);
        // The window manager is up once it names itself on the root window.
        const bool wm = WaitUntil([] {
            return Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")})
                .contains(QLatin1String("window id"));
        }, 20000);
        if (wm)
            rc = run();
        else
            std::fprintf(stderr, "openbox did not start\n");
    }
    StopServers();
    return rc;
}

QString WindowProperty(WId id, const char *property)
{
    return Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(id), QLatin1String(property)});
}

// Takes the text between the first and the last quote, so quotes inside a title survive. A window
// without the property gives xprop's whole answer, which makes a failed comparison readable.
QString SystemTitle(QWidget *window)
{
    const QString line = WindowProperty(window->winId(), "_NET_WM_NAME");
    const qsizetype start = line.indexOf(u'"');
    const qsizetype end = line.lastIndexOf(u'"');
    return start >= 0 && end > start ? line.mid(start + 1, end - start - 1)
                                     : QStringLiteral("<no title: %1>").arg(line);
}

WId ActiveWindow()
{
    bool ok = false;
    // The last word is the id in hex: "... window id # 0x1a00007" gives 27262983. "not found."
    // does not parse and gives 0.
    const WId id = Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                       .section(u' ', -1)
                       .toULongLong(&ok, 16);
    return ok ? id : 0;
}

QList<WId> StackingOrder()
{
    // _NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x..., 0x...
    const QString line =
        Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    QList<WId> order;
    // Without a "#" in the answer the section is empty, and so is the list.
    for (const QString &part : line.section(u'#', 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const WId id = part.trimmed().toULongLong(&ok, 16);
        if (ok)
            order.append(id);
    }
    return order;
}

QImage GrabScreen()
{
    // Window 0 is the whole screen; the fixed format makes pixels comparable whatever the screen's
    // depth.
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
}

void KeepShot(const QImage &image, const QString &name)
{
    const QString folder = qEnvironmentVariable("TALLOWMERE_SHOTS");
    if (!folder.isEmpty())
        image.save(folder + u'/' + name + QStringLiteral(".png"));
}

bool ClickAt(QPoint global)
{
    // --sync holds the click back until the pointer has moved. True means that xdotool ended well;
    // the program still has to run its events to see the click.
    return Xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                    QString::number(global.y()), QStringLiteral("click"), QStringLiteral("1")});
}

bool PressKeys(const QString &keys)
{
    return Xdotool({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
}

bool TypeText(const QString &text)
{
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

} // namespace TestSupport
