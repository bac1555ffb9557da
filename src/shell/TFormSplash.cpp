/*
 * Builds a frameless, always-on-top black window with one picture, centred on the primary screen.
 * It neither shows nor closes itself; its creator does both.
 */
#include "shell/TFormSplash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

TFormSplash::TFormSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FormSplash"));
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(674, 201);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    // Leaves one black pixel on each side: 1 + 672 + 1 = 674 and 1 + 199 + 1 = 201.
    Image1->setGeometry(1, 1, 672, 199);
    Image1->setPixmap(QPixmap(QStringLiteral(":/images/splash.png")));

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}
