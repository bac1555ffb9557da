/*
 * Sends mouse and key events to the main window and checks what it does with them around its
 * embedded web pages: which menu a right press opens, when the hover pictures go, and how the
 * toolbars take up the formatting at the caret. One program and one form are built before the
 * first test and shared by the whole run, so a test first puts back the document and page it
 * depends on. Input goes either straight to the widget that takes a page's events or through the
 * top-level window. Whatever happens inside a page is asynchronous, so its effects are polled or
 * waited for, while menus and hover pictures are checked at once.
 */
#include "window/EditorTestSupport.h"
#include "window/WindowTestSupport.h"
#include "platform/SelectionReport.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontComboBox>
#include <QScreen>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

using namespace TestSupport;

namespace {

// Counts what reaches the page's own scripts.
const char *const CountingPage =
    "<html><body style='height:100%'><p>Page</p><script>window.downs=0;window.menus=0;"
    "document.addEventListener('mousedown',function(){window.downs++;},true);"
    "document.addEventListener('contextmenu',function(){window.menus++;},true);</script></body></html>";

// Brings a control to the front through its pages and tabs, as the seller would get to it.
void Reveal(QWidget *control, QWidget *window)
{
    // Outermost ancestor first, so a page is already in front when the pages nested inside it are
    // switched. The window itself is left out.
    QList<QWidget *> chain;
    for (QWidget *w = control; w && w != window; w = w->parentWidget())
        chain.prepend(w);
    for (QWidget *w : chain) {
        if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            // A QTabWidget keeps its pages in an inner QStackedWidget. Switching that stack
            // directly would change the page but leave the tab bar on the old tab, so the tab
            // widget is asked instead.
            if (auto *tabs = qobject_cast<QTabWidget *>(stack->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                stack->setCurrentWidget(w);
        }
        w->show();
        w->raise();
    }
}

// Sends the given press or double-click and then a release to the middle of the target. sendEvent
// is synchronous and skips the window, so handlers have run by the time this returns.
void Press(QWidget *target, QEvent::Type type, Qt::MouseButton button)
{
    const QPointF at(target->width() / 2, target->height() / 2);
    QMouseEvent press(type, at, target->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // On a release the button is named as the cause but is no longer among those held, hence
    // NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), button, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// Gives an empty string when no popup is open, which is how the tests express "no menu". A popup
// without an object name reads the same.
QString ActivePopup()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup->objectName() : QString();
}

// The screen as the seller sees it, when asked for.
void Screenshot(const char *name)
{
    // Leaving the variable unset also skips the 400 ms wait below, so ordinary runs are not
    // slowed. The folder must already exist, as saving a pixmap does not create it.
    const QString shots = qEnvironmentVariable("TALLOWMERE_SCREENSHOT_DIR");
    if (shots.isEmpty())
        return;
    QTest::qWait(400);
    QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/" + name + ".png");
}

void CloseMenus()
{
    // A loop, because closing a submenu can leave its parent as the active popup.
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

// Selects from the start of the first word to the end of the last one.
bool SelectText(WebBrowser *browser, const QString &first, const QString &last)
{
    // Passing the words as a JSON array quotes and escapes them for the script: "two" and "three"
    // become ["two","three"], the function's single argument.
    const QString args = QString::fromUtf8(QJsonDocument(QJsonArray{first, last}).toJson(QJsonDocument::Compact));
    // Each word is looked up as the first match within a single text node, so a word split by tags
    // is not found and the result is false. For "plain" in the node " plain" the match is at 1 and
    // the range runs from 1 to 6.
    return browser->RunJavaScript(QStringLiteral(
        "(function(a){function find(word){var w=document.createTreeWalker(document.body,NodeFilter.SHOW_TEXT),n;"
        "while((n=w.nextNode())){var i=n.data.indexOf(word);if(i>=0)return [n,i];}return null;}"
        "var s=find(a[0]),e=find(a[1]);if(!s||!e)return false;var r=document.createRange();"
        "r.setStart(s[0],s[1]);r.setEnd(e[0],e[1]+a[1].length);var sel=getSelection();"
        "sel.removeAllRanges();sel.addRange(r);return true;})(%1)").arg(args)).toBool();
}

// Each word carries one kind of formatting and is the first match for itself, so selecting a word
// picks exactly one size, colour or font. "seven" also serves LoadFormatted as the sign that this
// document is loaded.
const char *const FormattedBody =
    "<p><font size=\"1\">one</font> <font size=\"2\">two</font> <font size=\"3\">three</font> "
    "<font size=\"4\">four</font> <font size=\"5\">five</font> <font size=\"6\">six</font> "
    "<font size=\"7\">seven</font></p>"
    "<p><font color=\"#ff0000\">red</font> <span style=\"background-color: #00ff00\">green</span> "
    "<font face=\"Verdana\">face</font> plain</p>";

// The first two go straight to the page's widget, the second adding a double-click event after a
// plain press. The third starts at the QWindow and lets Qt find the widget.
enum Way { PressOnControl, DoubleClickOnControl, ClickOnWindow };

// Borrowed pointers to the controls beside one editor. The colour dialogs are members of the form
// itself, so their addresses are good only while the form lives.
struct Toolbar
{
    QComboBox *font;
    QComboBox *size;
    TForm1::ColorDialogT *text;
    TForm1::ColorDialogT *back;
};

} // namespace

class TestMessageFilter : public QObject
{
    Q_OBJECT

    DialogScript *m_dialogs = nullptr;
    ProgramFixture *m_program = nullptr;
    // Comes from StartOnEditorsPage and is not deleted here.
    TForm1 *f = nullptr;

    // Editors are numbered 1 and 2, and any number but 1 means the second. Bar follows the same
    // rule, so 3 - n names the other one.
    WebBrowser *Editor(int n) const { return n == 1 ? f->WebBrowserHtmlEditor : f->WebBrowserHtmlEditor2; }
    Toolbar Bar(int n) const
    {
        if (n == 1)
            return {f->scFontComboBox1, f->ComboBoxFontsize, &f->ColorDialog1, &f->ColorDialog2};
        return {f->scFontComboBox2, f->ComboBoxFontsize2, &f->ColorDialog3, &f->ColorDialog4};
    }
    // Selects and waits for the editor's report of it.
    bool SelectAndWaitForReport(int editor, const QString &first, const QString &last)
    {
        // False if the editor has no reporter, a word is missing or nothing is reported within
        // five seconds. The wait counts only reports arriving after the selecting script has
        // returned, so it relies on the report following the selection with a delay.
        auto *report = Editor(editor)->findChild<SelectionReport *>();
        if (!report)
            return false;
        QSignalSpy spy(report, &SelectionReport::Reported);
        return SelectText(Editor(editor), first, last) && spy.wait(5000);
    }
    void ShowEditor(int editor)
    {
        // The editor comes last, so where both lie under the same stack or tabs, the editor's page
        // is the one left in front.
        Reveal(Bar(editor).size, f);
        Reveal(Editor(editor), f);
    }
    // Both editors with the formatted document (the menu test puts its own page in them).
    bool LoadFormatted()
    {
        // Reloads only when the marker word is gone from either editor. Smaller edits are not
        // noticed, so a test that changes the text has to put it back itself.
        if (Body(f->WebBrowserHtmlEditor2).contains("seven") && Body(f->WebBrowserHtmlEditor).contains("seven"))
            return true;
        return LoadBothEditors(f, FormattedBody, FormattedBody);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_dialogs = new DialogScript;
        m_program = new ProgramFixture;
        f = StartOnEditorsPage(*m_program, QSize(1100, 760));
        // One entry for each of the font sizes 1 to 6. Size 7 has none, which is why its row
        // expects an empty text. Index 3 is "12", the text the size tests start from.
        const QStringList sizes{"8", "10", "11", "12", "14", "16"};
        f->ComboBoxFontsize->addItems(sizes);
        f->ComboBoxFontsize2->addItems(sizes);
        QVERIFY(LoadFormatted());
        // Toolbar updates depend on this flag, as beforeTheFirstLoadOnlyTheMenusWork shows by
        // lowering it.
        QVERIFY(f->EditorReady);
    }
    void cleanupTestCase()
    {
        // Open menus go first, then the program, then the dialog script, the reverse of the order
        // they were made in.
        CloseMenus();
        delete m_program;
        delete m_dialogs;
    }
    // Qt Test runs this after each data row, even a failed one, so a menu left open cannot be
    // taken for the next row's.
    void cleanup() { CloseMenus(); }

    // Each browser of the main window answers a right press with its own menu
    // or nothing; the page never sees the press. A real click comes to the
    // window first, which passes it to the control under the mouse.
    void rightPressOpensTheBrowsersMenu_data()
    {
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("way");
        // An empty menu name means that no popup may open.
        const struct { const char *browser, *menu; } rows[] = {
            {"WebBrowserReviewFront", "PopupMenu_WebBrowserReviewFront"},
            {"WebBrowserReview", "PopupMenu_WebBrowserReview"},
            {"PreviewWebBrowser", "PopupMenuPreviewArea"},
            {"WebBrowserHtmlEditor", "PopupMenu1"},
            {"WebBrowserHtmlEditor2", "PopupMenu2"},
            {"MapWebBrowser", ""},
            {"WebBrowserFlashbanner", "PopupMenuFlashBanner"},
            {"FeedbackWebBrowser", ""},
            {"WebBrowserhostedview", ""},
            {"WebBrowserComparisons", ""},
            {"WebBrowserPreviewSettings", "PopupMenuApply"},
        };
        // Three rows for each browser, 33 in all.
        for (const auto &r : rows) {
            QTest::addRow("%s press", r.browser) << r.browser << r.menu << int(PressOnControl);
            QTest::addRow("%s double-click", r.browser) << r.browser << r.menu << int(DoubleClickOnControl);
            QTest::addRow("%s click through the window", r.browser) << r.browser << r.menu << int(ClickOnWindow);
        }
    }
    void rightPressOpensTheBrowsersMenu()
    {
        QFETCH(QString, browser);
        QFETCH(QString, menu);
        QFETCH(int, way);
        auto *b = f->findChild<WebBrowser *>(browser);
        QVERIFY(b);
        Reveal(b, f);
        // Showing a page may start its own load, or a refresh once ours is in.
        QVERIFY(b->WaitForLoad());
        b->LoadFromString(CountingPage);
        QVERIFY(b->WaitForLoad());
        QTest::qWait(100);
        QVERIFY(b->WaitForLoad());
        // QWebEngineView takes its input through an inner widget, its focus proxy. Events sent to
        // the view itself would not reach the page.
        QWidget *page = b->focusProxy();
        QVERIFY(page && b->isAncestorOf(page));
        QWindow *window = f->windowHandle();
        // A click on a QWindow takes window coordinates, so the middle of the page goes through
        // global ones.
        const QPoint at = window->mapFromGlobal(page->mapToGlobal(QPoint(page->width() / 2, page->height() / 2)));
        auto click = [&](Qt::MouseButton button) {
            if (way == ClickOnWindow)
                QTest::mouseClick(window, button, Qt::NoModifier, at);
            else
                Press(page, QEvent::MouseButtonPress, button);
        };

        click(Qt::RightButton);
        if (way == DoubleClickOnControl) {
            // The plain press has already opened a menu. Closing it makes sure that the check
            // below sees what the double-click itself opened.
            CloseMenus();
            Press(page, QEvent::MouseButtonDblClick, Qt::RightButton);
        }
        QCOMPARE(ActivePopup(), menu);
        CloseMenus();

        // A left press behind them reaches the page: only it is counted.
        click(Qt::LeftButton);
        // The page counts in its own time, hence the polling. The left press was sent last, so a
        // right press that had got through would already be in the count and make it 2 or more.
        QVERIFY(WaitUntil([&] { return b->RunJavaScript("window.downs").toInt() > 0; }, 5000));
        QCOMPARE(b->RunJavaScript("window.downs").toInt(), 1);
        QCOMPARE(b->RunJavaScript("window.menus").toInt(), 0);
    }

    void typingOrRightPressHidesTheHoverPictures()
    {
        QVERIFY(LoadFormatted());
        // A right press in editor 1: the hover set goes and the editor's menu opens.
        ShowEditor(1);
        f->EBoldMouseMove();
        // isVisible also needs every ancestor to be shown, while isHidden looks at the widget's
        // own flag alone.
        QVERIFY(f->EboldC->isVisible() && !f->Image55->isHidden());
        Press(f->WebBrowserHtmlEditor->focusProxy(), QEvent::MouseButtonPress, Qt::RightButton);
        QVERIFY(f->EboldC->isHidden() && f->Image55->isHidden());
        QCOMPARE(f->HoverImageFlag, QString());
        QCOMPARE(ActivePopup(), QString("PopupMenu1"));
        Screenshot("editor_menu");
        CloseMenus();

        // A key typed in editor 2: the hover set goes and the key still lands.
        ShowEditor(2);
        WebBrowser *editor = f->WebBrowserHtmlEditor2;
        // Without an active window there is no focus widget to send the keys to.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        editor->FocusDocument();
        // Stays false while nothing has the focus, so the key below is never sent to a null
        // widget.
        QVERIFY(WaitUntil([&] { return editor->isAncestorOf(QApplication::focusWidget()); }));
        // The typed key replaces the selection, turning " plain" into " q", which the body check
        // then looks for.
        QVERIFY(SelectText(editor, "plain", "plain"));
        f->EItalicMouseMove();
        QVERIFY(!f->EitalicC->isHidden() && f->Image56->isVisible());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
        QVERIFY(f->Image56->isHidden() && f->EitalicC->isHidden());
        QVERIFY(WaitUntil([&] { return Body(editor).contains("> q</p>"); }));
        QCOMPARE(ActivePopup(), QString());
        // Puts the word back for later tests. LoadFormatted would not do it, since "seven" is
        // still there.
        QVERIFY(SelectText(editor, "q", "q"));
        QTest::keyClicks(QApplication::focusWidget(), "plain");
        QVERIFY(WaitUntil([&] { return Body(editor).contains("> plain</p>"); }));
    }

    // The toolbar follows the formatting at the caret, a moment after it moved.
    void fontSizeListFollowsTheCaret_data()
    {
        QTest::addColumn<int>("editor");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("listOpen");
        QTest::addColumn<QString>("text");
        const char *const words[] = {"one", "two", "three", "four", "five", "six", "seven"};
        const char *const texts[] = {"8", "10", "11", "12", "14", "16", ""};
        // Nine rows for each editor. Word and text share an index: "three" has size 3 and expects
        // "11".
        for (int editor = 1; editor <= 2; ++editor) {
            for (int size = 0; size < 7; ++size)
                QTest::addRow("editor %d size %d", editor, size + 1)
                    << editor << words[size] << words[size] << false << texts[size];
            // The list keeps its text ("12", set before) for these two.
            QTest::addRow("editor %d mixed sizes", editor) << editor << "two" << "three" << false << "12";
            // Selecting "one" would normally give "8", so "12" shows that an open list is left
            // alone.
            QTest::addRow("editor %d list open", editor) << editor << "one" << "one" << true << "12";
        }
    }
    void fontSizeListFollowsTheCaret()
    {
        QFETCH(int, editor);
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(bool, listOpen);
        QFETCH(QString, text);
        QVERIFY(LoadFormatted());
        ShowEditor(editor);
        QComboBox *list = Bar(editor).size;
        list->setCurrentIndex(3);
        QCOMPARE(list->currentText(), QString("12"));
        if (listOpen) {
            list->showPopup();
            QVERIFY(list->view()->isVisible());
        }
        QVERIFY(SelectAndWaitForReport(editor, first, last));
        QCOMPARE(list->currentText(), text);
        // Has no effect in the rows that never opened the list.
        list->hidePopup();
    }

    void coloursAndFontFollowTheCaret_data()
    {
        QTest::addColumn<int>("editor");
        QTest::newRow("item description") << 1;
        QTest::newRow("standard information") << 2;
    }
    void coloursAndFontFollowTheCaret()
    {
        QFETCH(int, editor);
        QVERIFY(LoadFormatted());
        ShowEditor(editor);
        const Toolbar bar = Bar(editor);
        const QColor black(0, 0, 0), white(255, 255, 255);
        // White is neither of the colours expected from the document, so a value that was not
        // updated shows up.
        bar.text->Color = white;
        bar.back->Color = white;

        QVERIFY(SelectAndWaitForReport(editor, "red", "red"));
        QCOMPARE(bar.text->Color, QColor(255, 0, 0));
        QCOMPARE(bar.back->Color, white); // no background: transparent is no colour

        QVERIFY(SelectAndWaitForReport(editor, "green", "green"));
        QCOMPARE(bar.back->Color, QColor(0, 255, 0));
        // "green" has only a background, so its text colour is the page's default black, replacing
        // the red from the step before.
        QCOMPARE(bar.text->Color, black);

        // Taken before the font box changes. If that change were sent on as a command, the markup
        // would differ after the wait.
        const QString before = Body(Editor(editor));
        QVERIFY(SelectAndWaitForReport(editor, "face", "face"));
        QCOMPARE(bar.font->currentText(), QString("Verdana"));
        if (editor == 1)
            Screenshot("toolbar_verdana");
        // Setting the box sends nothing back to the document.
        QTest::qWait(200);
        QCOMPARE(Body(Editor(editor)), before);

        // The other editor's toolbar stays as it was.
        const Toolbar other = Bar(3 - editor);
        // Made white so that the red selected in the first editor would show if it reached the
        // wrong toolbar.
        other.text->Color = white;
        QVERIFY(SelectAndWaitForReport(editor, "red", "red"));
        QCOMPARE(other.text->Color, white);
    }

    void beforeTheFirstLoadOnlyTheMenusWork()
    {
        QVERIFY(LoadFormatted());
        f->EditorReady = false;
        ShowEditor(1);
        f->ComboBoxFontsize->setCurrentIndex(3);
        f->ColorDialog1.Color = QColor(255, 255, 255);
        // The report still arrives while the flag is down, but the toolbar ignores it: following
        // "one" would have given "8".
        QVERIFY(SelectAndWaitForReport(1, "one", "one"));
        QCOMPARE(f->ComboBoxFontsize->currentText(), QString("12"));
        QVERIFY(SelectAndWaitForReport(1, "red", "red"));
        QCOMPARE(f->ColorDialog1.Color, QColor(255, 255, 255));
        Press(f->WebBrowserHtmlEditor->focusProxy(), QEvent::MouseButtonPress, Qt::RightButton);
        QCOMPARE(ActivePopup(), QString("PopupMenu1"));
        // The form is shared with the other tests, so the flag goes up again.
        f->EditorReady = true;
    }

    void rightPressElsewhereOpensNoMenu()
    {
        Reveal(f->EditEbay, f);
        // Press sends no context menu event, so only a menu opened by the press itself could
        // appear here.
        Press(f->EditEbay, QEvent::MouseButtonPress, Qt::RightButton);
        QCOMPARE(ActivePopup(), QString());
    }
};

QTEST_MAIN(TestMessageFilter)
#include "tst_messagefilter.moc"
