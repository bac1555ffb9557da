#include "platform/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreWindow(QWidget *window, const QWidget *over)
{
    if (!window)
        return;
    const bool overWindow = over && over->isVisible();
    const QScreen *screen = overWindow ? over->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame adds the title bar and borders to the client area; until the
    // window manager has framed the window, take the other window's margins.
    QSize frame = window->frameGeometry().size();
    if (!window->isVisible() && over)
        frame = window->size() + (over->frameGeometry().size() - over->size());
    QRect placed(QPoint(0, 0), frame);
    placed.moveCenter(overWindow ? over->frameGeometry().center() : area.center());
    placed.moveLeft(qBound(area.left(), placed.left(), qMax(area.left(), area.right() + 1 - placed.width())));
    placed.moveTop(qBound(area.top(), placed.top(), qMax(area.top(), area.bottom() + 1 - placed.height())));
    window->move(placed.topLeft());
}
