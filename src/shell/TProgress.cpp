/*
 * Sets up a small fixed-size window in the middle of the primary screen that closes itself when
 * its timer runs out. Showing it goes through showEvent to FormShow, which starts the timer, and
 * the timeout ends in close().
 */
#include "shell/TProgress.h"

#include "shell/Program.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

TProgress::TProgress(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Loading . . ."));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(464, 133);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    TimerForceClose = new QTimer(this);
    TimerForceClose->setObjectName(QStringLiteral("TimerForceClose"));
    TimerForceClose->setInterval(ProgramWaitMs(10000));
    connect(TimerForceClose, &QTimer::timeout, this, [this] { TimerForceCloseTimer(); });
}

void TProgress::FormShow()
{
    // A later showing while the timer runs does not restart it.
    if (!TimerForceClose->isActive())
        TimerForceClose->start();
}

void TProgress::TimerForceCloseTimer()
{
    // A QTimer repeats by default. Left running, it would fire again after the close, and FormShow
    // would find it active and give the next showing no full wait of its own.
    TimerForceClose->stop();
    close();
}

void TProgress::FormResize()
{
    // The test also ends the recursion: resize() can raise another resizeEvent, which finds 464 x
    // 133 and does nothing.
    if (width() != 464 || height() != 133)
        resize(464, 133);
}

void TProgress::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TProgress::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
