/*
 * Sets up the help window and centres it on the primary screen's available area, or leaves its
 * position alone when there is no screen.
 */
#include "hosting/TAddToEbayHelp.h"

#include <QGuiApplication>
#include <QScreen>

TAddToEbayHelp::TAddToEbayHelp(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("AddToEbayHelp"));
    setWindowTitle(QStringLiteral("How to add to eBay"));
    resize(711, 496);
    // Centring needs the final size, so it follows resize.
    FormCreate();
}

void TAddToEbayHelp::FormCreate()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
