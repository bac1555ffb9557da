#include "platform/LocalWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace LocalWait {

namespace {
qint64 fixedWaits = 0;
}

void For(int ms)
{
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer::singleShot(qMax(0, ms), &loop, &QEventLoop::quit);
    Exec(loop);
    fixedWaits += waited.elapsed();
}

qint64 FixedWaitsMs()
{
    return fixedWaits;
}

bool Until(const std::function<bool()> &done, int ms)
{
    const QDeadlineTimer deadline(qMax(0, ms));
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(qMin<qint64>(10, qMax<qint64>(1, deadline.remainingTime())), &loop, &QEventLoop::quit);
        Exec(loop);
    }
    return true;
}

void ShowPainted(QWidget *window, int ms)
{
    if (!window)
        return;
    window->show();
    window->raise();
    // Under a window manager the window is mapped some time after show().
    // A window closed meanwhile (the busy window's own timer) is never exposed:
    // waiting on for it would only hold up the work it was shown for.
    Until([window] {
        const QWindow *handle = window->windowHandle();
        return !window->isVisible() || (handle && handle->isExposed());
    }, ms);
    if (!window->isVisible())
        return;
    window->repaint();
    // Hands the painted frame to the window system before the caller blocks.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace LocalWait
