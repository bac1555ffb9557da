/*
 * Puts a reporting script into the main document of a browser page and turns its answers into the
 * Reported signal. The constructor publishes a Receiver on a web channel and injects the script
 * into the same helper world; a call to report() cuts the values down to a SelectionFormat and
 * hands it to the signal. The Receiver and the channel hang from the SelectionReport, which the
 * browser owns.
 */
#include "platform/SelectionReport.h"

#include "platform/WebBrowser.h"

#include <QFile>
#include <QVariantMap>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace {

QString ReadResource(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// What the page's script sees: one call with the four answers.
class Receiver : public QObject
{
    Q_OBJECT
public:
    explicit Receiver(SelectionReport *owner, std::function<void(const SelectionFormat &)> deliver)
        : QObject(owner), m_deliver(std::move(deliver))
    {
    }

public Q_SLOTS:
    void report(const QVariantMap &values)
    {
        // Whatever the document sends is text of a limited length, or nothing.
        auto text = [&](const char *key) {
            // A missing key gives an invalid QVariant, so it ends as an empty string just as a
            // number would.
            const QVariant v = values.value(QString::fromLatin1(key));
            return v.typeId() == QMetaType::QString ? v.toString().left(256) : QString();
        };
        m_deliver(SelectionFormat{text("fontname"), text("fontsize"), text("forecolor"), text("backcolor")});
    }

private:
    std::function<void(const SelectionFormat &)> m_deliver;
};

} // namespace

SelectionReport *SelectionReport::Attach(WebBrowser *browser)
{
    return new SelectionReport(browser);
}

SelectionReport::SelectionReport(WebBrowser *browser) : QObject(browser)
{
    auto *channel = new QWebChannel(this);
    channel->registerObject(QStringLiteral("selectionReport"),
                            new Receiver(this, [this](const SelectionFormat &f) { Q_EMIT Reported(f); }));
    QWebEnginePage *page = browser->page();
    page->setWebChannel(channel, QWebEngineScript::ApplicationWorld);

    QWebEngineScript script;
    script.setName(QStringLiteral("selectionreport"));
    // The library comes first because it defines QWebChannel; the line break keeps its last line
    // from running into the next script.
    script.setSourceCode(ReadResource(QStringLiteral(":/qtwebchannel/qwebchannel.js")) + QLatin1Char('\n')
                         + ReadResource(QStringLiteral(":/scripts/selectionreport.js")));
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    page->scripts().insert(script);
}

#include "SelectionReport.moc"
