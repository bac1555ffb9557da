// The "eBay Feedback" page on the stand-in's feedback pages: the buttons, the
// filters, the two pages it writes and what reaches the built listing page.
#include "window/HostingWindowSupport.h"

#include "core/LocalHttpServer.h"
#include "platform/Dialogs.h"
#include "platform/HttpDownload.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// Copies a folder tree, making the target first; mkpath also succeeds if it already exists.
// Leaving out the dot entries keeps the recursion from entering the same folder or its parent for
// ever. QFile::copy does not overwrite, so a file already in the target keeps its content.
void CopyFolder(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    for (const QFileInfo &i : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (i.isDir())
            CopyFolder(i.filePath(), to + "/" + i.fileName());
        else
            QFile::copy(i.filePath(), to + "/" + i.fileName());
    }
}

const QString Grey = QStringLiteral("<tr bgcolor=\"#e6e6e6\" width=700>");
const QString White = QStringLiteral("<tr bgcolor=\"#ffffff\" width=700>");
const QString Head = QStringLiteral("<HTML><HEAD></HEAD><BODY>");

// The comment is put in as it stands, so callers pass text that is already escaped for HTML, such
// as &amp;amp; for an ampersand.
QString Buyer(const QString &c) { return QStringLiteral("<BR><b>Buyer:</b> ") + c + QStringLiteral("<BR><BR>"); }
QString Seller(const QString &c) { return QStringLiteral("<BR><b>Seller:</b> ") + c + QStringLiteral("<BR><BR>"); }

// The demo seller's comments in page order.
const QString Lamp = Buyer("Lovely lamp, well packed. A+++");
// Of the eight comments, six come from buyers and two, OldBooks and Vinyl, from sellers. The
// expected lists below follow from this order and that split.
const QString Hudson = Buyer("Fast postage &amp; great communication");
const QString OldBooks = Seller("Prompt payment, a pleasure to deal with");
const QString Tinkerer = Buyer("Exactly as described, thank you");
const QString Vinyl = Seller("Quick payer, recommended");
const QString Garden = Buyer("Arrived in two days &pound;5 well spent");
const QString Clockwork = Buyer("Great seller, would buy again");
const QString Potter = Buyer("Beautiful vase, safely boxed");

QStringList AddPage(const QString &user, const QStringList &rows)
{
    return QStringList{Head, "<p align=\"center\"><TABLE Width=700><TBODY>",
                       "<FONT face=\"arial\" size=\"-1\" color=\"#000000\"><B>" + user + "</B></font><BR><BR>"}
           + rows + QStringList{"</TBODY></TABLE></p>", "</BODY></HTML>"};
}

// Differs from the page written when adding: it has a line break where the user's heading was, a
// capital P in the closing tag, and no closing body line. A byte comparison therefore also tells
// which button wrote the page last.
QStringList MinusPage(const QStringList &rows)
{
    return QStringList{Head, "<p align=\"center\"><BR><TABLE Width=700><TBODY>"} + rows
           + QStringList{"</TBODY></TABLE></P>"};
}

QByteArray Bytes(const QStringList &lines)
{
    QByteArray b;
    for (const QString &l : lines)
        b += l.toLatin1() + "\r\n";
    return b;
}

// Keeps only lines that begin as Buyer and Seller build them, in page order. Row tags, the heading
// and the table's own lines begin differently and drop out, so tests can compare comments without
// the row colours.
QStringList Comments(const QByteArray &page)
{
    QStringList out;
    for (const QString &line : QString::fromLatin1(page).split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("<BR><b>")))
            out.append(line);
    return out;
}

} // namespace

class TestFeedback : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    QString Shown(const ProgramFixture &fx) const { return fx.DataFolder() + "/EbayUserFeedBackEDITTED.html"; }

    // Both pages hold the same bytes; returns them.
    QByteArray Pages(const ProgramFixture &fx) const
    {
        const QByteArray shown = ReadFile(Shown(fx));
        const QByteArray builder = ReadFile(fx.DataFolder() + "/EbayUserFeedBackEDITTEDSAFEUSAGE.html");
        if (shown != builder)
            qWarning("the two feedback pages differ");
        // The word returned on a mismatch equals none of the full pages expected here, so a byte
        // comparison fails along with the warning.
        return shown == builder ? shown : QByteArray("differ");
    }

    // Counts log lines that contain this request. The text after the name matters: it stops "demo"
    // from also matching a longer name that begins with it. The log is emptied before each test,
    // so the number covers the current test only.
    int Requests(const QString &user) const
    {
        return int(hosting.HttpLog().filter("GET /outside/feedback/ws/eBayISAPI.dll?ViewFeedback&userid=" + user
                                            + "&items=200").size());
    }

    // The address alone is not enough, as the browser may still be loading; a script run too early
    // could read an unfinished document.
    bool ShowsPage(TForm1 *f, const ProgramFixture &fx) const
    {
        return WaitUntil([&] {
            return f->FeedbackWebBrowser->url() == QUrl::fromLocalFile(Shown(fx)) && !f->FeedbackWebBrowser->Busy();
        });
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(hosting.Start()); }
    void init() { hosting.ClearHttpLog(); }

    void addAndMinus()
    {
        // Declared before the fixture and therefore destroyed after it. The scripted answer is
        // queued before the click, because the question comes up while the click is being handled.
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fbseller", 2);
        QVERIFY(f);
        QVERIFY(f->FB_both->isChecked());
        QVERIFY(!f->Minus3FeedbackLines->isEnabled());

        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "demo");
        f->Add3FeedbackLines->click();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().last().caption, QString("Tallowmere"));
        // The question offers the name used to log on, and the answer replaces it with demo. No
        // further question is queued, so the later presses have to reuse that name.
        QCOMPARE(dialogs.Seen().last().value, QString("fbseller"));
        QCOMPARE(f->SellerUserName, QString("demo"));
        // The shop link on the page's second line gives a row without a comment.
        QCOMPARE(Pages(fx), Bytes(AddPage("demo", {Grey, White, Lamp, Grey, Hudson})));
        // The count runs one step ahead of the page: it starts at 3, and a press writes that many
        // rows and then adds 3. Here the page has 3 rows, one without a comment, and the count is
        // 6. The next press writes 6 rows, five of them with comments, and leaves 9.
        QCOMPARE(f->FeedbackLineCount, 6);
        QVERIFY(f->Minus3FeedbackLines->isEnabled());
        QVERIFY(ShowsPage(f, fx));
        QVERIFY(f->FeedbackWebBrowser->RunJavaScript("document.body.innerText").toString().contains(
            "Lovely lamp, well packed. A+++"));

        f->Add3FeedbackLines->click();
        QCOMPARE(f->FeedbackLineCount, 9);
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson, OldBooks, Tinkerer, Vinyl}));

        // Taking away lowers the count first and keeps three rows fewer: 9 becomes 6 with 3 rows,
        // then 3 with none. Three is the floor, so another click changes nothing.
        f->Minus3FeedbackLines->click();
        QCOMPARE(f->FeedbackLineCount, 6);
        QCOMPARE(Pages(fx), Bytes(MinusPage({Grey, White, Lamp, Grey, Hudson})));
        f->Minus3FeedbackLines->click();
        QCOMPARE(f->FeedbackLineCount, 3);
        QCOMPARE(Pages(fx), Bytes(MinusPage({})));
        f->Minus3FeedbackLines->click();
        QCOMPARE(f->FeedbackLineCount, 3);
        QVERIFY(!f->Minus3FeedbackLines->isEnabled());
        QVERIFY(ShowsPage(f, fx));
        // Two additions and three removals were served by a single download; the pages are rebuilt
        // from the saved copy.
        QCOMPARE(Requests("demo"), 1);
        QVERIFY(dialogs.AllShown());
    }

    void fewMatches_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("comments");
        QTest::addColumn<int>("second");
        // Two comments reach the page (the count passes 3), then the count stays.
        QTest::newRow("two") << "two"
                             << QStringList{Buyer("Quick and careful, thanks"), Seller("Prompt payment")} << 6;
        // With no comment at all the count still rises by three for each press, from 3 to 6 to 9,
        // while the table stays empty.
        QTest::newRow("none") << "none" << QStringList{} << 9;
    }
    void fewMatches()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, comments);
        QFETCH(int, second);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fb" + user, 2);
        QVERIFY(f);
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, user);
        f->Add3FeedbackLinesClick();
        QCOMPARE(f->FeedbackLineCount, 6);
        const QByteArray page = Pages(fx);
        QCOMPARE(Comments(page), comments);
        if (comments.isEmpty())
            QCOMPARE(page, Bytes(AddPage(user, {})));
        f->Add3FeedbackLinesClick();
        QCOMPARE(f->FeedbackLineCount, second);
        QCOMPARE(Comments(Pages(fx)), comments);
        QVERIFY(dialogs.AllShown());
    }

    // First used by a filter, the filter holds; the first change keeps the
    // count, every later one starts again from three.
    void filters()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fbfilter", 2);
        QVERIFY(f);
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "demo");
        // This click is itself the first change of filter, so it works with the starting count of
        // 3 and leaves 6.
        f->FB_Sellers->click();
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->SellerInclude && !f->BuyerInclude);
        QCOMPARE(Pages(fx), Bytes(AddPage("demo", {Grey, White, OldBooks, Grey, Vinyl})));
        QCOMPARE(f->FeedbackLineCount, 6);

        f->FB_both->click();
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson}));
        QCOMPARE(f->FeedbackLineCount, 6);

        // Both this change and the one before go back to 3 and end at 6 again; without the restart
        // the count would have reached 9 and then 12. Under the buyers' filter the row without a
        // comment is gone, so three rows give three comments.
        f->FB_Buyers->click();
        QCOMPARE(Pages(fx), Bytes(AddPage("demo", {Grey, Lamp, White, Hudson, Grey, Tinkerer})));
        QCOMPARE(f->FeedbackLineCount, 6);
        QCOMPARE(Requests("demo"), 1);
        QVERIFY(dialogs.AllShown());
    }

    // A 404 writes nothing and the next press asks again; another user name
    // fetches anew, each name once; the first filter change keeps the count.
    void fetching()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fbfetch", 2);
        QVERIFY(f);
        // This is the raw download, separate from the two pages made from it. After a 404 it must
        // not exist, which is why the second press sends a second request.
        const QString downloaded = fx.DataFolder() + "/EbayUserFeedBack.html";
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "nobody");
        f->Add3FeedbackLinesClick();
        // Both pages hold just this bare document, and the count has not moved, so a failed press
        // uses up no rows.
        QCOMPARE(Pages(fx), Bytes({"<HTML><HEAD></HEAD><BODY></BODY></HTML>"}));
        QVERIFY(!QFile::exists(downloaded));
        QCOMPARE(f->FeedbackLineCount, 3);
        QVERIFY(!f->Minus3FeedbackLines->isEnabled());
        f->Add3FeedbackLinesClick();
        QCOMPARE(Requests("nobody"), 2);
        for (const QString &line : hosting.HttpLog().filter("userid=nobody&"))
            QVERIFY2(line.endsWith(" 404"), qPrintable(line));
        QCOMPARE(f->FeedbackLineCount, 3);
        QVERIFY(!QFile::exists(downloaded));

        // The watch buttons' question gives another name.
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "demo");
        f->CheckBoxButtonWatch->setChecked(true);
        QVERIFY(dialogs.AllShown());
        f->Add3FeedbackLinesClick();
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson}));
        // As the first change of filter it keeps the 6 left by the press before. Six rows are
        // written, which is exactly the number of buyers' comments, and the count becomes 9.
        f->FB_Buyers->click();
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson, Tinkerer, Garden, Clockwork, Potter}));
        QCOMPARE(f->FeedbackLineCount, 9);

        // Setting a box that is already checked emits no signal, so it has to be cleared before
        // checking it can bring up the question again.
        f->CheckBoxButtonWatch->setChecked(false);
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "two");
        f->CheckBoxButtonWatch->setChecked(true);
        f->Add3FeedbackLinesClick();
        // The user has two comments, but the buyers' filter is still on after the change of name
        // and hides the seller's.
        QCOMPARE(Comments(Pages(fx)), QStringList{Buyer("Quick and careful, thanks")});
        QCOMPARE(Requests("demo"), 1);
        QCOMPARE(Requests("two"), 1);
        QVERIFY(dialogs.AllShown());
    }

    // A page cut off, too slow or too large writes nothing, and the next press asks again.
    void brokenDownloads_data()
    {
        // A cutAfter of -1 sends the whole body. The slow row sends 10 bytes every 200 ms, or 50 a
        // second. The padding alone equals the page cap, so together with the real page the body
        // is over it.
        QTest::addColumn<qint64>("cutAfter");
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<qint64>("padding");
        QTest::newRow("cut off") << qint64(200) << 0 << qint64(0);
        QTest::newRow("never ends") << qint64(-1) << 200 << qint64(0);
        QTest::newRow("too large") << qint64(-1) << 0 << MaxPageBytes;
    }
    void brokenDownloads()
    {
        QFETCH(qint64, cutAfter);
        QFETCH(int, trickleMs);
        QFETCH(qint64, padding);
        LocalHttpServer server;
        LocalHttpServer::Response broken;
        const QByteArray demo =
            ReadFile(QStringLiteral(TALLOWMERE_SOURCE_DIR) + "/tests/fixtures/hosting/web/outside/feedback/demo.html");
        broken.body = demo + QByteArray(padding, ' ');
        broken.contentType = "text/html";
        broken.cutAfter = cutAfter;
        broken.trickleMs = trickleMs;
        broken.trickleBytes = 10;
        server.Route("/feedback/demo", broken);
        // Starts as a copy of the broken answer and undoes what breaks it: the padding, the cut
        // and the delay. Both answers share one path, so the second press differs only in what the
        // server sends.
        LocalHttpServer::Response whole = broken;
        whole.body = demo;
        whole.cutAfter = -1;
        whole.trickleMs = 0;

        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fbbroken", 2);
        QVERIFY(f);
        f->EbayFeedbackRootPart1 = server.BaseUrl() + "/feedback/";
        f->EbayFeedbackRootPart2.clear();
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "demo");
        f->Add3FeedbackLinesClick();
        QVERIFY(!QFile::exists(fx.DataFolder() + "/EbayUserFeedBack.html"));
        QCOMPARE(Pages(fx), Bytes({"<HTML><HEAD></HEAD><BODY></BODY></HTML>"}));
        QCOMPARE(f->FeedbackLineCount, 3);

        server.Route("/feedback/demo", whole);
        f->Add3FeedbackLinesClick();
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson}));
        QCOMPARE(f->FeedbackLineCount, 6);
        QVERIFY(dialogs.AllShown());
    }

    // Opened in a new run, a listing gets its filter and its comments back
    // from a fresh download, without a question.
    void openedListing()
    {
        // Lives outside the block so that the saved listing outlasts the first run. The copy into
        // it is made before the block ends, while that run's fixture still exists.
        QTemporaryDir kept;
        {
            DialogScript dialogs;
            ProgramFixture fx;
            TForm1 *f = LogOnAsSeller(fx, hosting, "demo", 2);
            QVERIFY(f);
            dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "demo");
            f->Add3FeedbackLinesClick();
            f->FB_Buyers->click();
            QCOMPARE(f->FeedbackLineCount, 9);
            // Saving without a name brings up two dialogs, the question and then the confirmation,
            // so both are queued in that order.
            dialogs.Expect(Kind::InputQuery, "Save listing as: ", Dialogs::Ok, "Lamps").Expect(Kind::Message, "Saved");
            f->SaveListing(QString());
            QVERIFY(dialogs.AllShown());
            CopyFolder(fx.DataFolder() + "/Saves", kept.path());
        }
        // Drops the first run's request; the single one counted at the end then has to come from
        // opening the listing.
        hosting.ClearHttpLog();
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "demo", 3);
        QVERIFY(f);
        CopyFolder(kept.path(), fx.DataFolder() + "/Saves");
        // The files were copied in behind the window's back, so the list has to be read again
        // before row 0 can stand for the saved listing.
        f->RefillSavedListings();
        f->ListBoxSavedListings->setCurrentRow(0);
        f->BitBtnOpenListingClick();
        QVERIFY(f->FB_Buyers->isChecked());
        QVERIFY(!f->SellerInclude && f->BuyerInclude);
        QCOMPARE(Comments(Pages(fx)), (QStringList{Lamp, Hudson, Tinkerer, Garden, Clockwork, Potter}));
        // The same 9 as when the listing was saved: six buyers' comments are shown again and the
        // count is three ahead of them.
        QCOMPARE(f->FeedbackLineCount, 9);
        QCOMPARE(Requests("demo"), 1);
        QVERIFY(dialogs.Seen().isEmpty());
    }

    // Markup in comments reaches both pages and the built listing page only as text.
    void hostileComments()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAsSeller(fx, hosting, "fbhostile", 2);
        QVERIFY(f);
        dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Ok, "hostile");
        f->Add3FeedbackLinesClick();
        // Two presses make room for six rows. Only four comments exist, so all of them are shown
        // and the count stays at 6.
        f->Add3FeedbackLinesClick();
        const QStringList shown{Buyer("&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;"),
                                Seller("Said &quot;great&quot; &amp; fast, it's fine"),
                                Buyer("Tom &amp; Jerry &#39;ok&#39;"), Buyer("&lt;img src=x onerror=alert(1)&gt;")};
        QCOMPARE(Comments(Pages(fx)), shown);
        QCOMPARE(f->FeedbackLineCount, 6);

        f->PreviewUseTheseSettingsClick();
        QVERIFY(f->ListingBuildComplete);
        const QString page = QString::fromLatin1(ReadFile(fx.DataFolder() + "/html.html"));
        // The first check wants the escaped lines unchanged in the built page. The two after it
        // look for the forms that decoding the entities would produce, in case a comment also got
        // in a second time as real markup.
        for (const QString &line : shown)
            QVERIFY2(page.contains(line), qPrintable(line));
        QVERIFY(!page.contains("<script>alert(\"x\")"));
        QVERIFY(!page.contains("<img src=x"));
        QVERIFY(dialogs.AllShown());
    }
};

// Uses the variant that creates a full application object, since these tests work with real
// widgets and a browser.
QTEST_MAIN(TestFeedback)
#include "tst_feedback.moc"
