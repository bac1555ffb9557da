/*
 * Wraps the web engine's asynchronous view in calls that wait for their answer, and opens extra
 * windows for links that ask for one. Loads pass through StartLoad, which holds a new load back
 * while a blank page is still loading; the load-finished handler then clears m_loading and emits
 * DocumentComplete, on which WaitForLoad relies. Editing and spell-check calls go through
 * RunHelper, which runs a member of the editor script in a separate script world and hands its
 * answer back as a variant. Waiting calls run a local event loop, so other events of the program
 * can be handled before they return.
 */
#include "platform/WebBrowser.h"

#include "platform/Dialogs.h"
#include "platform/LocalWait.h"
#include "platform/WindowPlacement.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>
#include <QVBoxLayout>
#include <memory>

namespace {

// Runs a script in the given world and waits for its answer.
QVariant RunScriptAndWait(QWebEnginePage *page, const QString &script, quint32 worldId, int timeoutMs)
{
    QEventLoop loop;
    // The answer may come after this function has returned, so the callback shares ownership of
    // the state and reaches the loop only through a guarded pointer. A reference to a local would
    // dangle then.
    auto state = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    QPointer<QEventLoop> guard(&loop);
    page->runJavaScript(script, worldId, [state, guard](const QVariant &v) {
        // A late answer after the time-out does nothing.
        if (!guard)
            return;
        state->first = true;
        state->second = v;
        guard->quit();
    });
    // The loop is the timer's context object, so a time-out still pending when the answer arrives
    // dies with the loop.
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // Should the answer have come already, quit() was called on a loop not yet running and would
    // have no effect; entering it now would wait out the whole time-out.
    if (!state->first)
        LocalWait::Exec(loop);
    return state->first ? state->second : QVariant();
}

// A page's alerts go through the program's dialogs, never the browser's own box.
class ProgramPage : public QWebEnginePage
{
public:
    // The view is the page's parent and owns it; m_view is a guarded pointer, so createWindow can
    // test that the view still exists.
    ProgramPage(WebBrowser *view) : QWebEnginePage(view), m_view(view) {}
    bool silent = false;

protected:
    QWebEnginePage *createWindow(WebWindowType type) override
    {
        Q_UNUSED(type);
        // Returning null refuses the new window. Otherwise the engine loads the link's address
        // into the page returned here, so nothing is navigated by hand.
        if (!m_view || !m_view->ShowsProgramPages())
            return nullptr;
        // Nobody keeps this pointer: the window deletes itself when it is closed.
        auto *window = new BrowserWindow(m_view);
        window->show();
        window->raise();
        window->activateWindow();
        return window->Browser()->page();
    }

    void javaScriptAlert(const QUrl &url, const QString &msg) override
    {
        if (!silent)
            Dialogs::ShowMessage(msg);
        Q_UNUSED(url);
    }
    bool javaScriptConfirm(const QUrl &url, const QString &msg) override
    {
        // False is the answer of a pressed Cancel, so a script waiting on the question goes on at
        // once.
        return silent ? false : QWebEnginePage::javaScriptConfirm(url, msg);
    }
    bool javaScriptPrompt(const QUrl &url, const QString &msg, const QString &value, QString *result) override
    {
        return silent ? false : QWebEnginePage::javaScriptPrompt(url, msg, value, result);
    }

private:
    QPointer<WebBrowser> m_view;
};

// Flash films are never fetched: nothing here can play them.
class FlashFilmBlocker : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        // Only the path is tested, without the query: "film.SWF?x=1" is blocked,
        // "show.htm?film=a.swf" is not.
        if (info.requestUrl().path().endsWith(QLatin1String(".swf"), Qt::CaseInsensitive))
            info.block(true);
    }
};

const QString &EditorHelperScript()
{
    // Read once and kept for the whole run. If the resource cannot be opened the text stays empty,
    // and RunHelper then answers with an invalid variant without asking the browser.
    static const QString script = [] {
        QFile f(QStringLiteral(":/scripts/editor.js"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }();
    return script;
}

} // namespace

WebBrowser::WebBrowser(QWidget *parent) : QWebEngineView(parent)
{
    // The page must be set before SetShowsProgramPages, which writes to the settings of the
    // current page.
    setPage(new ProgramPage(this));
    SetShowsProgramPages(true);
    // The program answers right-clicks with its own menus.
    setContextMenuPolicy(Qt::NoContextMenu);
    // Covers loads that do not come through StartLoad as well, such as a link followed in the
    // page.
    connect(this, &QWebEngineView::loadStarted, this, [this] { m_loading = true; });
    m_blankTimer = new QTimer(this);
    m_blankTimer->setSingleShot(true);
    m_blankTimer->setInterval(BlankPageWaitMs);
    connect(m_blankTimer, &QTimer::timeout, this, &WebBrowser::BlankPageEnded);
    connect(this, &QWebEngineView::loadFinished, this, [this](bool ok) {
        // The end of a blank page with another load queued is not announced: m_loading stays true
        // and DocumentComplete is held back, so a waiting caller is released by the load it asked
        // for, not by the blank page.
        if (m_blankUnderWay && m_afterBlank) {
            BlankPageEnded(); // not the end of the load asked for last
            return;
        }
        m_blankUnderWay = false;
        m_blankTimer->stop();
        // The state is updated before the signal, so that handlers of DocumentComplete, and
        // WaitForLoad after its loop, see the load as ended.
        m_loading = false;
        m_lastLoadOk = ok;
        Q_EMIT DocumentComplete(ok);
    });
}

// Only the latest waiting load is kept. With a blank page under way, asking for A and then B drops
// A and starts B when the blank page ends or its timer of 2000 ms runs out.
void WebBrowser::StartLoad(const std::function<void()> &start, bool blank)
{
    m_loading = true;
    if (m_blankUnderWay) {
        // The engine reports a blank page's end and then nothing of a load
        // asked for before that end: the view would stay on the blank page
        // while it counted as loaded. The new load starts once it has ended.
        m_afterBlank = start;
        return;
    }
    // Set before start() runs, so that an end reported during the call already finds the right
    // state.
    m_blankUnderWay = blank;
    if (blank)
        m_blankTimer->start();
    start();
}

void WebBrowser::BlankPageEnded()
{
    m_blankUnderWay = false;
    m_blankTimer->stop();
    // The queued load is taken out before it runs; left in place, it would run again after a later
    // blank page.
    if (const std::function<void()> next = std::exchange(m_afterBlank, {}))
        next();
}

void WebBrowser::Navigate(const QString &address)
{
    // An empty address starts nothing, so no DocumentComplete follows.
    if (address.isEmpty())
        return;
    QUrl url(address);
    // A Windows path such as "C:\pages\a.htm" parses as a URL with the scheme "c"; the one-letter
    // test turns it back into a file. An address without a scheme counts as a file path too, so a
    // web address must bring its "http:".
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
    // StartLoad would set m_loading here with no load-finished to clear it, and WaitForLoad would
    // run into its time-out. From "p.htm#a" to "p.htm#b" is such a jump: without the fragments the
    // two are equal.
    if (sameDocument) {
        load(url);
        return;
    }
    StartLoad([this, url] { load(url); }, url == QUrl(QStringLiteral("about:blank")));
}

void WebBrowser::LoadFromString(const QString &html, const QUrl &baseUrl)
{
    // The text and base address are captured by value, because the load may start only after this
    // call has returned.
    StartLoad([this, html, baseUrl] { setHtml(html, baseUrl); }, false);
}

QString WebBrowser::LocationUrl() const
{
    return url().toString();
}

QVariant WebBrowser::RunJavaScript(const QString &script, int timeoutMs)
{
    return RunScriptAndWait(page(), script, QWebEngineScript::MainWorld, timeoutMs);
}

bool WebBrowser::WaitForLoad(int timeoutMs)
{
    // True means that no load is under way, not that it went well: a failed load ends the wait
    // too, and LastLoadSucceeded tells the two apart.
    if (!m_loading)
        return true;
    QEventLoop loop;
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    auto c = connect(this, &WebBrowser::DocumentComplete, &loop, &QEventLoop::quit);
    LocalWait::Exec(loop);
    disconnect(c);
    return !m_loading;
}

QVariant WebBrowser::RunHelper(const QString &member, const QJsonArray &arguments, bool wait)
{
    const QString &helper = EditorHelperScript();
    if (helper.isEmpty())
        return QVariant();
    // The member name and arguments reach the script only as JSON values, never as script text.
    QJsonArray call{member};
    for (const QJsonValue &a : arguments)
        call.append(a);
    const QString json = QString::fromUtf8(QJsonDocument(call).toJson(QJsonDocument::Compact));
    // The helper text must be an expression that yields an object. A call of "execCommand" with
    // "bold", false and null sends ["execCommand","bold",false,null]; a[0] picks the member and
    // the rest become its arguments. Both texts go into one arg() call because chained calls would
    // also replace a "%2" occurring inside the helper text.
    const QString script =
        QStringLiteral("(function(){var h=%1;var a=%2;return h[a[0]].apply(h,a.slice(1));})()").arg(helper, json);
    // The helpers run in their own world, out of reach of the document's scripts.
    if (!wait) {
        page()->runJavaScript(script, QWebEngineScript::ApplicationWorld);
        return QVariant();
    }
    return RunScriptAndWait(page(), script, QWebEngineScript::ApplicationWorld, DefaultTimeoutMs);
}

// Any valid answer counts as success. Without waiting there is no answer, so the result is then
// false and tells nothing.
bool WebBrowser::SetDesignMode(bool on, bool wait)
{
    return RunHelper(QStringLiteral("designMode"), QJsonArray{on}, wait).isValid();
}

QString WebBrowser::DesignMode()
{
    return RunJavaScript(QStringLiteral("document.designMode")).toString();
}

WebBrowser::CommandResult WebBrowser::ExecCommand(const QString &name, bool showUi, const QVariant &value)
{
    CommandResult r;
    const QJsonValue v = value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue::fromVariant(value);
    const QVariantMap answer = RunHelper(QStringLiteral("execCommand"), QJsonArray{name, showUi, v}).toMap();
    if (answer.isEmpty())
        return r; // no document (or no answer): nothing ran, nothing to report
    r.ran = answer.value(QStringLiteral("ok")).toBool();
    r.result = answer.value(QStringLiteral("result")).toBool();
    r.error = answer.value(QStringLiteral("error")).toString();
    return r;
}

// An empty result can be a genuine value or a failure; only ok tells which, and callers that do
// not care may pass null.
QString WebBrowser::QueryCommandValue(const QString &name, bool *ok)
{
    const QVariantMap answer = RunHelper(QStringLiteral("queryCommandValue"), QJsonArray{name}).toMap();
    const bool good = answer.value(QStringLiteral("ok")).toBool();
    if (ok)
        *ok = good;
    return good ? answer.value(QStringLiteral("value")).toString() : QString();
}

void WebBrowser::ArmLineBreakOnEnter()
{
    // Waits, so that an Enter typed straight away already finds it armed.
    RunHelper(QStringLiteral("armLineBreak"), QJsonArray{});
}

void WebBrowser::InsertLineBreak()
{
    // Does not wait, so the break may not be in the document yet when this returns.
    RunHelper(QStringLiteral("insertLineBreak"), QJsonArray{}, false);
}

void WebBrowser::EnsureCaret()
{
    // Waits for the answer, so that an insert that follows finds the caret in place.
    RunHelper(QStringLiteral("ensureCaret"), QJsonArray{});
}

// ---- Spell check ------------------------------------------------------------

static WebBrowser::EditResult EditAnswer(const QVariant &answer)
{
    // With no answer the map is empty, which leaves both flags false and the error text empty.
    const QVariantMap map = answer.toMap();
    WebBrowser::EditResult r;
    r.ran = map.value(QStringLiteral("ok")).toBool();
    r.done = r.ran && map.value(QStringLiteral("done")).toBool();
    r.error = map.value(QStringLiteral("error")).toString();
    return r;
}

WebBrowser::EditResult WebBrowser::HighlightWordInContext(const QStringList &contexts, const QString &word,
                                                          const QString &open, const QString &close)
{
    // The contexts are nested as an array of their own, so the helper receives them as one
    // argument however many there are.
    return EditAnswer(RunHelper(QStringLiteral("spellHighlight"),
                                QJsonArray{QJsonArray::fromStringList(contexts), word, open, close}));
}

WebBrowser::EditResult WebBrowser::ReplaceWordInContext(const QStringList &contexts, const QString &word,
                                                        const QString &replacement)
{
    return EditAnswer(RunHelper(QStringLiteral("spellReplace"),
                                QJsonArray{QJsonArray::fromStringList(contexts), word, replacement}));
}

WebBrowser::EditResult WebBrowser::UndoDocument()
{
    // Goes through the helper and waits for its answer, unlike Undo(), which only triggers the
    // engine's action and returns.
    return EditAnswer(RunHelper(QStringLiteral("undo"), QJsonArray{}));
}

QString WebBrowser::BodyText(bool *ok)
{
    const QVariantMap answer = RunHelper(QStringLiteral("bodyText"), QJsonArray{}).toMap();
    const bool good = answer.value(QStringLiteral("ok")).toBool();
    if (ok)
        *ok = good;
    return good ? answer.value(QStringLiteral("text")).toString() : QString();
}

void WebBrowser::Copy() { page()->triggerAction(QWebEnginePage::Copy); }
void WebBrowser::Paste() { page()->triggerAction(QWebEnginePage::Paste); }
void WebBrowser::Undo() { page()->triggerAction(QWebEnginePage::Undo); }
void WebBrowser::Redo() { page()->triggerAction(QWebEnginePage::Redo); }
void WebBrowser::SelectAll() { page()->triggerAction(QWebEnginePage::SelectAll); }

void WebBrowser::SetScriptClipboardAccess(bool allowed)
{
    page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanAccessClipboard, allowed);
    page()->settings()->setAttribute(QWebEngineSettings::JavascriptCanPaste, allowed);
}

void WebBrowser::FocusDocument()
{
    setFocus(Qt::OtherFocusReason);
    if (QWidget *proxy = focusProxy())
        proxy->setFocus(Qt::OtherFocusReason);
}

void WebBrowser::ShowFlashPlaceholders()
{
    const QString name = QStringLiteral("flashplaceholder");
    // The script's name marks a page already set up; a second call would otherwise add the script
    // and the blocker again.
    if (!page()->scripts().find(name).isEmpty())
        return;
    QFile f(QStringLiteral(":/scripts/flashplaceholder.js"));
    if (!f.open(QIODevice::ReadOnly))
        return;
    QWebEngineScript script;
    script.setName(name);
    script.setSourceCode(QString::fromUtf8(f.readAll()));
    // Injected as a document is created, so it takes effect from the next load on; a page already
    // shown keeps its look until it is loaded again. Frames inside the page are covered as well.
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(true);
    page()->scripts().insert(script);
    page()->setUrlRequestInterceptor(new FlashFilmBlocker(page()));
}

void WebBrowser::SetSilent(bool silent)
{
    // ProgramPage declares no Q_OBJECT, so qobject_cast cannot be used on it. With a page of
    // another kind set on the view this does nothing, and Silent() reports false.
    if (auto *p = dynamic_cast<ProgramPage *>(page()))
        p->silent = silent;
}

void WebBrowser::SetShowsProgramPages(bool on)
{
    // createWindow reads the flag at each request, so a change applies to the next link clicked.
    m_programPages = on;
    page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, on);
}

bool WebBrowser::Silent() const
{
    const auto *p = dynamic_cast<const ProgramPage *>(page());
    return p && p->silent;
}

QImage WebBrowser::GrabPage(const QSize &size, int scrollY, int loadTimeoutMs)
{
    // The order matters: m_lastLoadOk speaks of the last load that ended, so it is read only after
    // the wait.
    if (size.isEmpty() || !WaitForLoad(loadTimeoutMs) || !m_lastLoadOk)
        return QImage();
    resize(size);
    // Frames of the page are counted from here: three animation frames after
    // the scroll the browser has laid out and painted the new size. A view
    // that is not shown gets none.
    const QString start = QStringLiteral(
        "(function(y){window.scrollBy(0,y);var w=window;w.__grabFrames=0;"
        "function f(){w.__grabFrames++;if(w.__grabFrames<3)requestAnimationFrame(f);}"
        "requestAnimationFrame(f);return true;})(%1)").arg(scrollY);
    // The script sets the counter back to 0, so frames counted for an earlier grab of the same
    // page do not pass for new ones. The poll below must use the same script world, since another
    // world would not see the counter.
    if (!RunScriptAndWait(page(), start, QWebEngineScript::ApplicationWorld, DefaultTimeoutMs).toBool())
        return QImage();
    const bool painted = LocalWait::Until([this] {
        return RunScriptAndWait(page(), QStringLiteral("window.__grabFrames>=3"), QWebEngineScript::ApplicationWorld,
                                DefaultTimeoutMs).toBool();
    }, RepaintTimeoutMs);
    if (!painted)
        return QImage();
    // The frame reaches the view a moment after the page drew it: two grabs
    // in a row that agree, at the asked size, are the page as it now stands.
    QImage previous;
    QImage shot;
    const bool settled = LocalWait::Until([&] {
        previous = shot;
        // The first pass compares with a null image and cannot succeed, so at least two grabs are
        // made. Grabs that come out as A, B, B settle on the third.
        shot = grab().toImage();
        // On a screen scaled by 1.5 a view of 800 x 600 is grabbed as 1200 x 900 pixels; scaling
        // brings it back to the size asked for, without which the size test would never pass.
        if (shot.devicePixelRatio() != 1.0)
            shot = shot.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const bool ready = shot.size() == size && shot == previous;
        if (!ready)
            LocalWait::For(50);
        return ready;
    }, RepaintTimeoutMs);
    if (!settled)
        return QImage();
    return shot.convertToFormat(QImage::Format_RGB32);
}

// ---- New windows ---------------------------------------------------------------

BrowserWindow::BrowserWindow(QWidget *opener)
    : QWidget(opener ? opener->window() : nullptr, Qt::Window), m_opener(opener ? opener->window() : nullptr)
{
    setObjectName(QStringLiteral("BrowserWindow"));
    // Closing is what frees the window. The second attribute keeps the program's
    // quit-on-last-window-closed rule from counting it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_browser = new WebBrowser(this);
    m_browser->setObjectName(QStringLiteral("BrowserWindowBrowser"));
    layout->addWidget(m_browser);
    setWindowTitle(QStringLiteral(" "));
    connect(m_browser, &QWebEngineView::titleChanged, this, [this](const QString &title) {
        // Until the page names itself the window shows its address.
        setWindowTitle(title.isEmpty() ? m_browser->url().toDisplayString() : title);
    });
    // Lets a page that closes itself by script close the whole window, not just its view.
    connect(m_browser->page(), &QWebEnginePage::windowCloseRequested, this, &QWidget::close);
    // A page can ask for its own geometry; only the size is honoured, and Place chooses the
    // position.
    connect(m_browser->page(), &QWebEnginePage::geometryChangeRequested, this,
            [this](const QRect &geometry) { Place(geometry.size()); });
    Place(QSize(DefaultWidth, DefaultHeight));
}

void BrowserWindow::Place(QSize size)
{
    // Over the window it came from, and never larger than the screen.
    const QScreen *screen = m_opener ? m_opener->screen() : QGuiApplication::primaryScreen();
    // The margin leaves space around the window: with 1920 x 1040 available the limit is 1880 x
    // 980, so the default 900 x 700 passes unchanged.
    if (screen)
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    // The minimum is applied last and therefore wins: a page asking for 100 x 80 gets 200 x 150.
    resize(size.expandedTo(QSize(200, 150)));
    CentreWindow(this, m_opener);
}
