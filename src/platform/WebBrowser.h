#pragma once
#include <QImage>
#include <QJsonArray>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <QWebEngineView>
#include <functional>

class QTimer;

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
    // Shows a document given as text; relative addresses resolve against baseUrl.
    void LoadFromString(const QString &html, const QUrl &baseUrl = QUrl());
    QString LocationUrl() const;
    bool Busy() const { return m_loading; }

    // Runs a script and waits for its result; an invalid QVariant on time-out.
    QVariant RunJavaScript(const QString &script, int timeoutMs = 5000);
    // Waits until the current load has finished; false on time-out.
    bool WaitForLoad(int timeoutMs = 10000);

    // ---- Editing -----------------------------------------------------------
    // The outcome of a document command: ran is false when the command raised
    // an error (error holds the browser's text) or when there was no document
    // to run it (error empty).
    struct CommandResult
    {
        bool ran = false;
        bool result = false;
        QString error;
    };

    // Switches the document's design mode; false when the browser did not
    // answer. Without waiting, the switch happens when the browser gets to it
    // (load-complete handlers must not wait: a hidden browser then stalls for seconds).
    bool SetDesignMode(bool on, bool wait = true);
    QString DesignMode();
    // The document's execCommand; a null value sends no value argument.
    CommandResult ExecCommand(const QString &name, bool showUi = false, const QVariant &value = QVariant());
    // The document's queryCommandValue as text; empty when it failed (ok false).
    QString QueryCommandValue(const QString &name, bool *ok = nullptr);
    // Enter inserts a line break (not a new block) until the user clicks into the document.
    void ArmLineBreakOnEnter();
    void InsertLineBreak();
    // Puts the caret at the end of the document when it has none yet, so that
    // an insert has a place to land.
    void EnsureCaret();

    // ---- Spell check ----------------------------------------------------------
    // The outcome of a change to the document: done is false when the word was
    // not found (or the browser did nothing); ran is false when the document
    // raised an error (error holds its text) or did not answer.
    struct EditResult
    {
        bool ran = false;
        bool done = false;
        QString error;
    };
    // Finds the word inside the first of the contexts that the document holds
    // and wraps it as open + its own HTML + close, scrolled to the top.
    EditResult HighlightWordInContext(const QStringList &contexts, const QString &word, const QString &open,
                                      const QString &close);
    // Finds the word the same way and replaces it by the text.
    EditResult ReplaceWordInContext(const QStringList &contexts, const QString &word, const QString &replacement);
    // The document's own undo, finished when it returns.
    EditResult UndoDocument();
    // The body's visible text; ok false without a body or an answer.
    QString BodyText(bool *ok = nullptr);

    // The control's own commands. They act on the focused document and
    // complete asynchronously.
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    void SelectAll();

    // Lets the document's script use the clipboard (editor command copy and paste).
    void SetScriptClipboardAccess(bool allowed);
    // Gives the keyboard focus to the document.
    void FocusDocument();

    // Draws a grey box naming the film in place of every embedded Flash film
    // (the browser cannot play them) and fetches no film.
    void ShowFlashPlaceholders();

    static constexpr int DefaultTimeoutMs = 5000;
    // The longest a load waits for a blank page's load before it.
    static constexpr int BlankPageWaitMs = 2000;
    // The longest wait for a repaint of a page grab.
    static constexpr int RepaintTimeoutMs = 3000;

    // False when the last load failed (the view then shows an error page, not
    // the document that was asked for).
    bool LastLoadSucceeded() const { return m_lastLoadOk; }

    // ---- Page grab -----------------------------------------------------------
    // The page as the view shows it at the given size: waits (at most
    // loadTimeoutMs) for the current load, resizes the view, scrolls the
    // document by scrollY, waits for the browser to repaint at that size and
    // grabs. Null when the load failed or did not end in time, or no frame of
    // that size came. The caller puts the old size back. Only a visible view
    // paints: on a tab that is not current it would grab plain white.
    QImage GrabPage(const QSize &size, int scrollY, int loadTimeoutMs);

    // A silent browser shows no dialog for the page's alerts, confirmations
    // and prompts (they are answered as cancelled).
    void SetSilent(bool silent);
    bool Silent() const;

    // A browser shows the program's own pages unless told otherwise: a page
    // it built or stored loads the http pictures it names, as the pages do
    // once published, and a link that asks for a new window opens one (a
    // BrowserWindow). An editor, the map and outside pages do neither.
    void SetShowsProgramPages(bool on);
    bool ShowsProgramPages() const { return m_programPages; }

Q_SIGNALS:
    // A load (navigation or LoadFromString) has completed.
    void DocumentComplete(bool ok);

private:
    // Runs a member of the editor helper script with JSON-encoded arguments.
    QVariant RunHelper(const QString &member, const QJsonArray &arguments, bool wait = true);

    // Starts a load; one asked for while a blank page loads waits for its end.
    void StartLoad(const std::function<void()> &start, bool blank);
    void BlankPageEnded();

    bool m_loading = false;
    bool m_lastLoadOk = true;
    bool m_programPages = true;
    bool m_blankUnderWay = false;
    std::function<void()> m_afterBlank;
    QTimer *m_blankTimer = nullptr;
};

// A plain browser window of the program's own for a page that a link opened
// in a new window: it takes its title from the page and closes with its frame.
class BrowserWindow : public QWidget
{
    Q_OBJECT
public:
    // A window over `opener`'s window, which owns it.
    explicit BrowserWindow(QWidget *opener);
    WebBrowser *Browser() const { return m_browser; }

    static constexpr int DefaultWidth = 900;
    static constexpr int DefaultHeight = 700;

private:
    void Place(QSize size);

    WebBrowser *m_browser = nullptr;
    QPointer<QWidget> m_opener;
};
