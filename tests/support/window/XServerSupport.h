#pragma once
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <functional>

// Tests that see the windows as a real X server and window manager do: they
// run their own Xvfb with openbox (not the offscreen platform) and can give
// real input through xdotool.
namespace TestSupport {

// Starts Xvfb and openbox, points the program at them, makes the application
// and runs `run` once the window manager is up; its result, or 1 when the
// servers did not start. Both servers stop before it returns.
int RunOnOwnXServer(int argc, char *argv[], const std::function<int()> &run);

// A property of a window as the window manager reads it (xprop's text).
QString WindowProperty(WId id, const char *property);
// The window's title as the window system has it (_NET_WM_NAME).
QString SystemTitle(QWidget *window);
// The window the window manager holds active (0 when none).
WId ActiveWindow();
// The top-level windows from bottom to top, as the window manager stacks them.
QList<WId> StackingOrder();
QImage GrabScreen();
// Keeps a picture in $TALLOWMERE_SHOTS (when set) under the name.
void KeepShot(const QImage &image, const QString &name);

// Real input: a left click at a point of the screen, keys ("Return",
// "alt+F4") and typed text, each ended before it returns.
bool ClickAt(QPoint global);
bool PressKeys(const QString &keys);
bool TypeText(const QString &text);

} // namespace TestSupport
