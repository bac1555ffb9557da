/*
 * Drives the two browser lists of published listings, one opened from the main menu and one inside
 * the publish area, against real files in a temporary account folder. Every test starts from the
 * same two listings, written by init() before any list is opened, and reaches the program through
 * the form pointer. Pages load asynchronously, so the tests poll with WaitUntil and use Rows() to
 * tell when the list is on screen and Follow() to move from it to a listing. Fixed waits are kept
 * for proving that something did not happen.
 */
#include "window/WindowTestSupport.h"
#include "hosting/Publishing.h"
#include "platform/BrowserFindBar.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QWebEngineHistory>

using namespace TestSupport;

// The lists of published listings: following a row, copying, going back, refreshing, finding.
class TestSubmitted : public QObject
{
    Q_OBJECT

    ProgramFixture *fx = nullptr;
    // Comes from fx->Start(), and cleanup() deletes just the fixture, so the pointer is dead once
    // a test has ended.
    TForm1 *f = nullptr;
    QString accnt;
    // Written to both the .html and the .txt file of each listing, so a copy can be compared with
    // one known text.
    const QString code = "<HTML><BODY>\r\n<p>Garden chairs</p>\r\n</BODY></HTML>\r\n";

    // Counts the list rows in the page. The rows share one id, which is why querySelectorAll is
    // used: getElementById would stop at the first. A script that gives no result yields -1, which
    // never equals an expected count, so a WaitUntil around this call simply keeps polling.
    static int Rows(WebBrowser *b)
    {
        const QVariant v = b->RunJavaScript("document.querySelectorAll('#line').length", 1000);
        return v.isValid() ? v.toInt() : -1;
    }
    // Clicks the row's link as the seller does (the browser treats a scripted
    // click as no user action and skips its page when going back).
    static bool Follow(WebBrowser *b, const QString &link)
    {
        // The link's position is read from the page, so a load still under way has to finish
        // first.
        if (!WaitUntil([&] { return !b->Busy(); }))
            return false;
        QTest::qWait(200);
        // Takes the first link with exactly this text, which belongs to the top row. The text is
        // pasted into a single-quoted script string, so it must not contain a single quote itself.
        // With no such link the script throws, the result is not a pair, and the size check below
        // returns false.
        const QVariant where = b->RunJavaScript(
            "(() => { const r = Array.from(document.links).find(a => a.textContent == '" + link
            + "').getBoundingClientRect(); return [r.x + r.width / 2, r.y + r.height / 2]; })()");
        const QVariantList xy = where.toList();
        if (xy.size() != 2)
            return false;
        // The script reports CSS pixels while the mouse event needs widget pixels, so the zoom is
        // multiplied in: x = 100 at zoom 1.25 is clicked at 125.
        const double zoom = b->zoomFactor();
        // Qt WebEngine takes input in an inner widget, reachable as the focus proxy; a click sent
        // to the outer view would not reach the page.
        QWidget *target = b->focusProxy() ? b->focusProxy() : b;
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(int(xy[0].toDouble() * zoom), int(xy[1].toDouble() * zoom)));
        // Success means having left the list, recognised by its file name prefix, and having
        // finished loading. A page whose own name began with that prefix would never count as
        // followed.
        return WaitUntil([&] { return !b->url().fileName().startsWith("Tallowmere") && !b->Busy(); });
    }

private Q_SLOTS:
    // Qt Test runs this before each test function and again before each data row, so files changed
    // by one test are not seen by the next.
    void init()
    {
        fx = new ProgramFixture;
        f = fx->Start();
        QVERIFY(f);
        f->resize(1200, 800);
        f->show();
        accnt = fx->Folder().Path() + "accnt-test/";
        QDir().mkpath(accnt);
        f->SubmittedListingsFolder = accnt;
        // The inner call makes an index from nothing with listing 7 and the outer call adds
        // listing 8 to it. The newer listing ends up on top, which is why following the first
        // "[Get Code]" link leads to 8.txt.
        QVERIFY(TextFile::SavePage(accnt + Publishing::IndexFileName,
                                   Publishing::IndexLines(Publishing::IndexLines({}, "Garden Chairs", "7"), "Lamp", "8")));
        for (const QString &n : {"7", "8"}) {
            QVERIFY(TextFile::SavePage(accnt + n + ".html", {code}));
            QVERIFY(TextFile::SavePage(accnt + n + ".txt", {code}));
        }
    }
    // Runs after a failed test as well, so the program is taken down before init() builds the next
    // one.
    void cleanup()
    {
        delete fx;
        fx = nullptr;
    }

    void controlsAtStart()
    {
        QCOMPARE(f->PageControlSubmitandSubmitted->count(), 2);
        QCOMPARE(f->PageControlSubmitandSubmitted->tabText(0), QString("    Publish    "));
        QCOMPARE(f->PageControlSubmitandSubmitted->tabText(1), QString("    View Submitted Listings  (Add to eBay)    "));
        QVERIFY(f->TabSheet31->isAncestorOf(f->ButtonPublishListing));
        QVERIFY(f->PanelSubmittedListingsArea->isAncestorOf(f->WebBrowserReviewFront));
        QVERIFY(f->PanelSubmittedListingsArea->isAncestorOf(f->Panel35));
        QVERIFY(f->PageControlSubmitandSubmitted->widget(1)->isAncestorOf(f->Panel16));
        // isHidden() looks at the widget's own state. isVisible() would also be false merely
        // because the page around the widget is not showing, and would prove nothing here.
        for (QWidget *hidden : {(QWidget *)f->ImageSubmittedListingsBack_front, (QWidget *)f->ButtonSubmittedCopyFront,
                                (QWidget *)f->Imagesubmittedlistingsback, (QWidget *)f->Buttoncopy})
            QVERIFY(hidden->isHidden());
        const QStringList entries{"< Back to List", "__________", "Copy All", "Copy Selected", "__________", "Refresh"};
        for (QMenu *menu : {f->PopupMenu_WebBrowserReviewFront, f->PopupMenu_WebBrowserReview}) {
            QStringList texts;
            for (QAction *a : menu->actions())
                texts << a->text();
            QCOMPARE(texts, entries);
            // The two underscore entries serve as separators and must not be selectable. The tests
            // trigger entries by position, 0 for back and 3 for copying the selection, so the
            // order checked above matters to them.
            QVERIFY(!menu->actions()[1]->isEnabled());
            QVERIFY(!menu->actions()[4]->isEnabled());
        }
    }

    // The main menu's list and the publish area's list behave alike.
    void followCopyAndBack_data()
    {
        QTest::addColumn<bool>("front");
        QTest::newRow("main menu") << true;
        QTest::newRow("publish area") << false;
    }
    // Walks one list through its whole cycle: open, follow a row, copy, search, go back. The back
    // picture and the copy button must appear with the listing and vanish with it.
    void followCopyAndBack()
    {
        QFETCH(bool, front);
        WebBrowser *b = front ? f->WebBrowserReviewFront : f->WebBrowserReview;
        QWidget *back = front ? (QWidget *)f->ImageSubmittedListingsBack_front : (QWidget *)f->Imagesubmittedlistingsback;
        QWidget *copy = front ? (QWidget *)f->ButtonSubmittedCopyFront : (QWidget *)f->Buttoncopy;
        QMenu *menu = front ? f->PopupMenu_WebBrowserReviewFront : f->PopupMenu_WebBrowserReview;
        if (front) {
            f->ButtonLiveFaqsClick();
            QCOMPARE(f->FrontPage(), f->PanelSubmittedListings);
            QVERIFY(f->Buttonsubmittedtomainmenu->isEnabled());
        } else {
            f->ButtonSubmitareaClick();
            QCOMPARE(f->FrontPage(), f->PanelPreviewFaq2);
            QCOMPARE(f->PageControlSubmitandSubmitted->currentIndex(), 0);
            // The list is already loaded while the first tab is still in front, so switching tabs
            // below merely reveals it.
            QCOMPARE(f->ReviewIndexLoadedFlag, QString("loaded"));
            f->PageControlSubmitandSubmitted->setCurrentIndex(1);
        }
        QVERIFY(WaitUntil([&] { return Rows(b) == 2; }));
        QVERIFY(back->isHidden());

        // On the list "< Back to List" does nothing.
        menu->actions()[0]->trigger();
        // An absent navigation cannot be waited for, so a wrongly started one is given time to
        // show itself before the address is checked.
        QTest::qWait(300);
        QCOMPARE(b->url().fileName(), Publishing::IndexFileName);

        QVERIFY(Follow(b, "[Get Code]"));
        QCOMPARE(b->url().fileName(), QString("8.txt"));
        QVERIFY(WaitUntil([&] { return !back->isHidden() && !copy->isHidden(); }));

        // "Copy Selected" with nothing selected leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText("kept");
        menu->actions()[3]->trigger();
        QTest::qWait(500);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("kept"));
        // COPY takes the whole code.
        QTest::mouseClick(static_cast<QPushButton *>(copy), Qt::LeftButton);
        // The clipboard still holds "kept" from the step above, so any other text shows that the
        // copy has arrived.
        QVERIFY(WaitUntil([] { return QGuiApplication::clipboard()->text() != "kept"; }));
        // Carriage returns and outer blanks are dropped on both sides, so the comparison covers
        // the code itself and not how the browser ends its lines.
        QCOMPARE(QGuiApplication::clipboard()->text().remove('\r').trimmed(), QString(code).remove('\r').trimmed());

        // The find bar searches this browser.
        f->ShowBrowserFindDialog(b);
        BrowserFindBar *bar = front ? f->FindBarReviewFront : f->FindBarReview;
        QVERIFY(bar->isVisible());
        QCOMPARE(bar->Browser(), b);
        bar->ButtonFindClose->click();
        QVERIFY(bar->isHidden());

        // "< Back to List" goes back to the list, and the back picture and COPY go.
        menu->actions()[0]->trigger();
        // On failure this prints the address, the number of history entries and whether the back
        // picture is hidden (1 or 0), enough to tell a missing navigation from a stale button.
        QVERIFY2(WaitUntil([&] { return b->url().fileName() == Publishing::IndexFileName && back->isHidden(); }),
                 qPrintable(b->url().toString() + QString(" %1 %2").arg(b->history()->count()).arg(back->isHidden())));
        QVERIFY(copy->isHidden());
        QVERIFY(WaitUntil([&] { return Rows(b) == 2; }));
    }

    // Leaving a list while a listing is open must not bring that listing back at the next opening.
    void openingAgainStartsOnTheList()
    {
        f->ButtonLiveFaqsClick();
        WebBrowser *b = f->WebBrowserReviewFront;
        QVERIFY(WaitUntil([&] { return Rows(b) == 2; }));
        QVERIFY(Follow(b, "[View]"));
        QVERIFY(WaitUntil([&] { return !f->ImageSubmittedListingsBack_front->isHidden(); }));
        f->ButtonsubmittedtomainmenuClick();
        f->ButtonLiveFaqsClick();
        // Two rows alone would also be true after an ordinary step back. An empty back history
        // shows that the list was started afresh.
        QVERIFY(WaitUntil([&] { return Rows(b) == 2 && !b->history()->canGoBack(); }));
        QVERIFY(f->ImageSubmittedListingsBack_front->isHidden());
        QVERIFY(f->ButtonSubmittedCopyFront->isHidden());

        // "<< Back to Listing" also leaves the publish area's list at its start.
        f->ButtonSubmitareaClick();
        f->PageControlSubmitandSubmitted->setCurrentIndex(1);
        QVERIFY(WaitUntil([&] { return Rows(f->WebBrowserReview) == 2; }));
        QVERIFY(Follow(f->WebBrowserReview, "[View]"));
        f->Button40Click();
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QVERIFY(WaitUntil([&] { return Rows(f->WebBrowserReview) == 2 && !f->WebBrowserReview->history()->canGoBack(); }));
    }

    // A refresh shows rows added since, and a set flag refreshes once at the next load.
    void refreshShowsNewRows()
    {
        f->ButtonLiveFaqsClick();
        WebBrowser *b = f->WebBrowserReviewFront;
        QVERIFY(WaitUntil([&] { return Rows(b) == 2; }));
        QStringList index;
        QVERIFY(TextFile::LoadLines(accnt + Publishing::IndexFileName, index));
        QVERIFY(TextFile::SavePage(accnt + Publishing::IndexFileName, Publishing::IndexLines(index, "Desk", "9")));
        // Sent as a mouse event, so the picture's connection to its handler is tested too; the
        // second refresh below calls the handler directly.
        WidgetEventsClick(f->ImageSubmittedRefreshFront);
        QVERIFY(WaitUntil([&] { return Rows(b) == 3; }));

        // Counting starts after the first refresh has shown its three rows. One load then comes
        // from the refresh and a second from the flag, which is cleared on use.
        QSignalSpy loads(b, &WebBrowser::DocumentComplete);
        f->ReviewFrontRefreshFlag = "yes";
        f->ImageSubmittedRefreshFrontClick();
        QVERIFY(WaitUntil([&] { return loads.size() >= 2; }));
        // A flag that was not cleared would keep reloading, so a third load gets half a second to
        // appear before the exact count is checked.
        QTest::qWait(500);
        QCOMPARE(loads.size(), 2);
        QVERIFY(f->ReviewFrontRefreshFlag.isEmpty());
    }

    // Without an index the browser shows its own error page, and no message.
    void missingIndexShowsNoMessage()
    {
        // Created before the publish area opens, so that a message raised during the failing load
        // would be recorded.
        DialogScript dialogs;
        QVERIFY(QFile::remove(accnt + Publishing::IndexFileName));
        f->ButtonSubmitareaClick();
        f->PageControlSubmitandSubmitted->setCurrentIndex(1);
        QVERIFY(WaitUntil([&] { return !f->WebBrowserReview->Busy(); }));
        QVERIFY(!f->WebBrowserReview->LastLoadSucceeded());
        QCOMPARE(f->FrontPage(), f->PanelPreviewFaq2);
        QVERIFY(dialogs.Seen().isEmpty());
    }

private:
    static void WidgetEventsClick(QWidget *w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
};

// The form and browsers are widgets and need the application object this macro creates. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSubmitted)
#include "tst_submitted.moc"
