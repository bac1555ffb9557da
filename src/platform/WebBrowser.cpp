#include "platform/WebBrowser.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QWebEnginePage>
#include <memory>

WebBrowser::WebBrowser(QWidget *parent) : QWebEngineView(parent)
{
    // The program answers right-clicks with its own menus.
    setContextMenuPolicy(Qt::NoContextMenu);
    connect(this, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    connect(this, &QWebEngineView::loadFinished, this, [this] { m_loading = false; });
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) { m_lastLoadOk = ok; });
}

void WebBrowser::Navigate(const QString &address)
{
    if (address.isEmpty())
        return;
    QUrl url(address);
    if (url.scheme().isEmpty() || (url.scheme().size() == 1 && QFileInfo(address).isAbsolute()))
        url = QUrl::fromLocalFile(address);
    Navigate(url);
}

void WebBrowser::Navigate(const QUrl &url)
{
    // A jump to another anchor of the page shown is no load: no load-finished follows.
    const QUrl current = this->url();
    const bool sameDocument = !m_loading && url.hasFragment() && !current.isEmpty() && url != current
        && url.adjusted(QUrl::RemoveFragment) == current.adjusted(QUrl::RemoveFragment);
    m_loading = !sameDocument;
    load(url);
}

QString WebBrowser::LocationUrl() const
{
    return url().toString();
}

QVariant WebBrowser::RunJavaScript(const QString &script, int timeoutMs)
{
    QEventLoop loop;
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QPointer<QEventLoop> guard(&loop);
    page()->runJavaScript(script, [state, guard](const QVariant &v) {
        // A late answer after the time-out does nothing.
        if (!guard)
            return;
        state->first = true;
        state->second = v;
        guard->quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!state->first)
        loop.exec();
    return state->first ? state->second : QVariant();
}

bool WebBrowser::WaitForLoad(int timeoutMs)
{
    if (!m_loading)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    auto c = connect(this, &QWebEngineView::loadFinished, &loop, &QEventLoop::quit);
    loop.exec();
    disconnect(c);
    return !m_loading;
}
