/*
 * Shows one image file by handing it to an embedded browser that fills a window centred on the
 * primary screen.
 */
#include "editors/TShowImage.h"

#include "platform/WebBrowser.h"

#include <QGuiApplication>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

TShowImage::TShowImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShowImage"));
    setWindowTitle(QStringLiteral("Image"));
    resize(696, 480);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser1 = new WebBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    layout->addWidget(WebBrowser1);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // Uses the size set by resize() above. The available area leaves out taskbars, and without
        // a primary screen the window isn't moved.
        QRect frame(QPoint(0, 0), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TShowImage::ShowImageFile(const QString &path)
{
    WebBrowser1->Navigate(QStringLiteral("about:blank"));
    WebBrowser1->Navigate(QUrl::fromLocalFile(path));
}
