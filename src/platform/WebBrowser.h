#pragma once
#include <QVariant>
#include <QWebEngineView>

// The embedded browser of the program's pages, editors and previews.
// Synchronous calls run JavaScript and wait for the answer in a local event
// loop with a time-out, because the browser only progresses while events run.
class WebBrowser : public QWebEngineView
{
    Q_OBJECT
public:
    explicit WebBrowser(QWidget *parent = nullptr);

    void Navigate(const QString &address);
    void Navigate(const QUrl &url);
    QString LocationUrl() const;
    bool Busy() const { return m_loading; }

    // Runs a script and waits for its result; an invalid QVariant on time-out.
    QVariant RunJavaScript(const QString &script, int timeoutMs = 5000);
    // Waits until the current load has finished; false on time-out.
    bool WaitForLoad(int timeoutMs = 10000);

    static constexpr int DefaultTimeoutMs = 5000;

    // False when the last load failed (the view then shows an error page, not
    // the document that was asked for).
    bool LastLoadSucceeded() const { return m_lastLoadOk; }

private:
    bool m_loading = false;
    bool m_lastLoadOk = true;
};
