/*
 * Publishes listings from the program's real form to FTP and web servers on this machine, then
 * checks what arrived there and what the program recorded for itself. A typical test logs on as a
 * seller of its own, writes a description with local pictures, has the page built, swaps one FTP
 * client to a server that misbehaves, and presses the publish button with the expected dialogs
 * scripted beforehand. The results are read from the servers' folders, the log of FTP commands,
 * the local index and copies, and the form's label and counter. The last tests call the pure
 * helper functions directly.
 */
#include "window/HostingWindowSupport.h"
#include "core/FaultFtpServer.h"
#include "core/LocalHttpServer.h"
#include "hosting/Account.h"
#include "hosting/Publishing.h"
#include "hosting/TOutputResults.h"
#include "platform/FtpClient.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <QTextEdit>
#include <QWebEngineSettings>

using namespace TestSupport;
using Dialogs::Kind;

namespace {
// The label's text after a publish that failed; the success text below has to match letter for
// letter as well, since both are compared whole.
const QString NotSent = QStringLiteral("Listing not Sent to internet - Please try again");
const QString Finished = QStringLiteral("Finished! - Your advert has successfully being sent to the Internet!");
// The first line of the local index. The rows follow it, so index[1] is the newest listing
// wherever these tests read the file.
const QString IndexHeader = QStringLiteral(
    "<HTML><HEAD><link type=\"text/css\" rel=\"stylesheet\" href=\"style.css\"></HEAD><BODY><DIV align=\"center\">"
    "<TABLE><TBODY><TR><TD valign=\"top\" align=\"left\" width=\"750\"><FONT face=\"Tahoma\" size=\"-1\"><BR>");

// Builds the index row expected for a title and a listing number. The title goes in as given, so a
// caller testing markup has to pass the escaped form, such as "&lt;b&gt;" for "<b>".
QString Row(const QString &title, const QString &n)
{
    return "<div id=\"line\">" + title + "&nbsp;&nbsp;&nbsp;<a href=\"" + n + ".html\">[View]</a>&nbsp;&nbsp;&nbsp;"
           "<a href=\"" + n + ".txt\">[Get Code]</a></div><BR><BR>";
}

} // namespace

// One hosting object serves the whole run, and the folders published under it stay there from test
// to test. That is why the tests use different seller names: a listing folder left by one seller
// does not push on the number of another. Where the data rows of one test share a name, the later
// rows find the earlier folders taken and start at a higher number.
class TestPublish : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    // The dated folder on the data host that holds the listing folders. It ends in a slash, so a
    // folder name can be appended directly, and the date is asked for on every call.
    QString Today() const { return hosting.FtpRoot() + "Drive/" + HostingStandIn::TodayFolder() + "/"; }

    // Logs on as the seller of that name, as the account host holds it; null
    // when the log-on did not reach the first step.
    TForm1 *LogOn(ProgramFixture &fx, const QString &name)
    {
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->LogonMode = "User";
        f->StoredEbayId = f->EditEbay->text();
        f->EditEbay->setText(name);
        f->EditEmail->setText(name + "@example.com");
        // The stored pair is copied from the edits after both hold the new name, so at LOGONClick
        // the stored values and the visible ones agree.
        f->StoredEbayId = f->EditEbay->text();
        f->StoredEmail = f->EditEmail->text();
        f->LOGONClick();
        return f->FrontPage() == f->PanelStep1 ? f : nullptr;
    }

    // Logs on as a seller whose account holds the counter, then describes an
    // item with local pictures and presses "DONE".
    TForm1 *LogOnAndDescribe(ProgramFixture &fx, const QString &name, int counter, const QString &pictureName)
    {
        // Shorthand for the usual case of a numeric counter and one picture. The other overload
        // takes the counter as text so that a test can also store something that is no number.
        return LogOnAndDescribe(fx, name, QString::number(counter), QStringList{pictureName});
    }
    TForm1 *LogOnAndDescribe(ProgramFixture &fx, const QString &name, const QString &counter,
                             const QStringList &pictureNames)
    {
        // The keys are derived here in the same way as for the log-on, because the account file
        // must lie in the folder the program will look in. After the log-on the same two parts are
        // found in the form's EbayId and EmailFirst8, which AccountFile() uses to build this path
        // again.
        const Account::AccountKeys keys = Account::DeriveAccountKeys(name + "@example.com", name);
        const QString ebayId = keys.EbayId, email8 = keys.EmailFirst8;
        // The account file is written afresh on each call, so the counter in it starts at the
        // given value even when an earlier data row with the same seller has advanced it. The
        // form's ListingCounter can still end up higher, because building the page skips listing
        // folders that already exist.
        WriteFile(hosting.FtpRoot() + "Misc/1/3/116/" + ebayId + "/" + email8 + "/User.ini",
                  ("[UserPlan]\r\nTallowmereTimesUsed=" + counter + "\r\n[UserDetails]\r\nEbayId="
                   + ebayId + "\r\nEmailFirst8=" + email8 + "\r\n")
                      .toUtf8());
        WriteFile(hosting.FtpRoot() + "Account/" + ebayId + "/" + email8 + "/Tallowmere.html", "page");
        TForm1 *f = LogOn(fx, name);
        if (!f)
            return nullptr;

        const QString pictures = fx.Folder().Path() + "pictures/";
        QDir().mkpath(pictures);
        QString body = "<p>Two garden chairs</p>";
        for (const QString &pictureName : pictureNames) {
            // The comparison is case-sensitive, and every name that does not end in ".gif" gets
            // JPEG content. The format is named in the save call, so the case of "PHOTO.JPG" plays
            // no part in what is written.
            if (pictureName.endsWith(".gif")) {
                // Qt writes no GIF: a one-pixel picture, byte by byte.
                WriteFile(pictures + pictureName,
                          QByteArray::fromHex("474946383961010001008000000080000000002c00000000010001000002024401003b"));
            } else {
                // Even a small plain JPEG carries its tables, so it is well over 100 bytes long.
                // The tests that cut a store after 100 bytes depend on that to leave a file that
                // is really incomplete.
                QImage picture(40, 30, QImage::Format_RGB32);
                picture.fill(Qt::darkGreen);
                picture.save(pictures + pictureName, "JPEG");
            }
            body += "<img src=\"" + QUrl::fromLocalFile(pictures + pictureName).toString() + "\">";
        }
        // Written into the description editor as the seller would insert it.
        if (!WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }))
            return nullptr;
        // JSON is used to quote the HTML as a script string. A JSON document takes an array or an
        // object, not a bare string, so the body is wrapped in an array and the brackets are cut
        // off again: ["<p>a</p>"] becomes "<p>a</p>" with its quotes kept. The compact form
        // matters, as the indented one would put line breaks and spaces beside the brackets.
        f->WebBrowserHtmlEditor->RunJavaScript("document.body.innerHTML = " + QString::fromUtf8(
            QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) + ";");
        // Builds the page and its upload list and picks the listing folder. The outcome is not
        // checked here, so a form is returned even when the build stopped early; tests that need a
        // complete build check ListingBuildComplete or the results themselves.
        f->BitBtnDONEClick();
        return f;
    }

    // The rows a list browser shows; -1 while it has no answer.
    static int ShownRows(WebBrowser *list)
    {
        const QVariant rows = list->RunJavaScript("document.querySelectorAll('#line').length", 1000);
        return rows.isValid() ? rows.toInt() : -1;
    }

    // The listing folder of number n of the logged-on seller.
    static QString Folder(const TForm1 *f, int n) { return QString::number(n) + f->EmailFirst8 + f->EbayId; }

    // Checks that a finished or failed publish gave the buttons back. isHidden() looks at the
    // control's own flag and so works while the form is not on screen, which isVisible() would
    // not. A failing QVERIFY in a helper returns from the helper alone: the test is marked as
    // failed, but its remaining lines still run.
    static void PublishControlsRestored(TForm1 *f)
    {
        QVERIFY(f->ButtonPublishListing->isEnabled());
        QVERIFY(f->ImageSubmit->isHidden());
        QVERIFY(!f->ImageNew->isHidden());
        QVERIFY(!f->Imageopen->isHidden());
    }

    // Points a client of the logged-on seller at another server.
    static void MoveClient(FtpClient *client, int port)
    {
        // The open session has to go first, since it would otherwise stay with the old server
        // whatever the port says. The tests then leave it to the client to connect again when it
        // is next used, or call Connect() where the session must exist before the publish.
        client->Disconnect();
        client->Port = port;
    }

    // The account file of the seller on the stand-in.
    QString AccountFile(const TForm1 *f) const
    {
        // Usable after a log-on, when the form's two account fields are filled.
        return hosting.FtpRoot() + "Misc/1/3/116/" + f->EbayId + "/" + f->EmailFirst8 + "/User.ini";
    }

    // Every file of the upload list is on the data host, byte for byte.
    void AllFilesStored(const TForm1 *f, const QString &folder)
    {
        // The two lists run in parallel: the remote name at i belongs to the local path at i. The
        // folder is a parameter because callers get here after the publish, when the form's
        // counter and address have already moved on to the next listing.
        for (int i = 0; i < f->UploadList.RemoteNames.size(); ++i)
            QVERIFY2(ReadFile(folder + f->UploadList.RemoteNames[i]) == ReadFile(f->UploadList.LocalPaths[i]),
                     qPrintable(f->UploadList.RemoteNames[i]));
    }

    // Entries of the wire log begin with the host's role, as in "account STOR User.ini" or "data
    // STOR ...". Matching from the start of the entry keeps the account file's store out of the
    // count for the data host.
    static int StorCount(const QStringList &wire, const QString &host)
    {
        return int(wire.filter(QRegularExpression("^" + host + " STOR ")).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this once before the first test and skips the tests if it fails, so none of
        // them has to ask whether the servers are up.
        QVERIFY(hosting.Start());
    }
    void init()
    {
        // Runs before every test and every data row, so the command counts do not include traffic
        // from an earlier one.
        hosting.ClearWireLog();
    }

    // Follows one seller through three publishes in a row. The account starts at 7, so the
    // listings go to folders 7, 8 and 9 and the index grows from two lines to four, newest row
    // first. The three pictures are chosen for their extensions: one in capitals, one in small
    // letters and one that is no JPEG.
    void publishesAListing()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "pubseven", "7", {"PHOTO.JPG", "chair.jpg", "lamp.gif"});
        QVERIFY(f);
        QVERIFY(f->ListingBuildComplete);
        const QString page = fx.DataFolder() + "/html.html";
        const QByteArray built = ReadFile(page);
        const QStringList remotes = f->UploadList.RemoteNames;
        QCOMPARE(remotes.size(), 3);
        const QString publishedUrl = f->ListingUrl;
        // The folder name is the listing number, the part derived from the e-mail address and the
        // account name, joined without separators. For this seller both parts are "pubseven",
        // which gives 7pubsevenpubseven.
        QVERIFY(publishedUrl.endsWith("/7pubsevenpubseven/"));
        // The log-on and the page build have talked to the hosts too. Their commands are dropped
        // here, so the log below holds the publish alone.
        hosting.ClearWireLog();

        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelPreviewFaq2);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Garden Chairs");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // The prompt offers the counter plus one, so 7 is offered as "Listing 8", although the
        // folder and the files of this listing keep the number 7.
        QCOMPARE(dialogs.Seen().first().value, QString("Listing 8"));
        QCOMPARE(dialogs.Seen().size(), 1);

        // The account file is advanced before the first file reaches the data host.
        const QStringList wire = hosting.WireCommands();
        const int counterStored = int(wire.indexOf("account STOR User.ini"));
        QVERIFY(counterStored >= 0);
        // Finds the first store on the data host. If there were none, the loop would stop at the
        // end of the log and the order check would still pass; the count of data stores further
        // down covers that case.
        int firstData = 0;
        while (firstData < wire.size() && !wire[firstData].startsWith("data STOR "))
            ++firstData;
        QVERIFY(firstData > counterStored);
        const QString account = hosting.FtpRoot() + "Misc/1/3/116/pubseven/pubseven/User.ini";
        QCOMPARE(IniFile(account).ReadString("UserPlan", "TallowmereTimesUsed"), QString("8"));

        // Exactly the remote names, each after the transfer type its extension asks for.
        const QString folder = Today() + "7pubsevenpubseven/";
        QStringList stored = QDir(folder).entryList(QDir::Files);
        QStringList expected = remotes;
        // Duplicates are removed for the comparison with the folder, where two stores under one
        // name leave one file. The number of STOR commands is compared with the full list,
        // duplicates included.
        expected.removeDuplicates();
        stored.sort();
        expected.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(StorCount(wire, "data"), int(remotes.size()));
        for (int i = 0; i < wire.size(); ++i) {
            if (!wire[i].startsWith("data STOR "))
                continue;
            // "data STOR " is ten characters long, so what remains is the remote name.
            const QString name = wire[i].mid(10);
            const int at = int(remotes.indexOf(name));
            QVERIFY2(at >= 0, qPrintable(name));
            const bool picture = Publishing::IsPictureExtension(f->UploadList.LocalPaths.value(at));
            // Walks back to the nearest TYPE command. A transfer type stays in force until it is
            // changed, so the client may send several files of one kind after a single TYPE.
            int type = i - 1;
            while (type >= 0 && !wire[type].startsWith("data TYPE "))
                --type;
            QVERIFY(type >= 0);
            QCOMPARE(wire[type], QString(picture ? "data TYPE I" : "data TYPE L 8"));
        }
        // PHOTO.JPG goes as text (the test is case-sensitive); chair.jpg and lamp.gif in binary.
        const auto typeBefore = [&](const QString &localName) {
            // Looks a picture up by its local name and takes the remote name at the same index. If
            // nothing matches, value(at) gives an empty name, the search of the log gives -1 and
            // the result is an empty string, so the comparison fails without reading outside a
            // list.
            int at = 0;
            while (at < remotes.size() && !f->UploadList.LocalPaths[at].endsWith("/" + localName))
                ++at;
            const int stor = int(wire.indexOf("data STOR " + remotes.value(at)));
            int type = stor - 1;
            while (type >= 0 && !wire[type].startsWith("data TYPE "))
                --type;
            return stor < 0 || type < 0 ? QString() : wire[type];
        };
        QCOMPARE(typeBefore("PHOTO.JPG"), QString("data TYPE L 8"));
        QCOMPARE(typeBefore("chair.jpg"), QString("data TYPE I"));
        QCOMPARE(typeBefore("lamp.gif"), QString("data TYPE I"));

        // The index with its new row, the copies and the code window.
        const QString accnt = ProgramFolder() + "accnt/";
        QStringList index;
        QVERIFY(TextFile::LoadLines(accnt + "Tallowmere.html", index));
        QCOMPARE(index.size(), 2);
        QCOMPARE(index[0], IndexHeader);
        QCOMPARE(index[1], Row("Garden Chairs", "7"));
        // The copies are compared with the bytes read before the button was pressed. The page file
        // itself can't serve for this any more, because the publish has already rebuilt it for
        // folder 8.
        QCOMPARE(ReadFile(accnt + "7.html"), built);
        QCOMPARE(ReadFile(accnt + "7.txt"), built);
        TOutputResults *code = Windows().OutputResults;
        QVERIFY(code->isVisible());
        QCOMPARE(code->ListingCodeTitle, QString("Garden Chairs"));
        // A text edit returns its lines separated by a plain line feed, so the page is split and
        // joined in the same way before the comparison.
        QCOMPARE(code->OutputCode->toPlainText(), TextFile::SplitLines(QString::fromUtf8(built)).join('\n'));

        QCOMPARE(f->ListingCounter, QString("8"));
        QVERIFY(f->ListingUrl.endsWith("/8pubsevenpubseven/"));
        QCOMPARE(f->LabelUploadingdata->text(),
                 QString("Finished! - Your advert has successfully being sent to the Internet!"));
        // isVisibleTo() asks whether the control would show if PublishArea did, so the answer does
        // not depend on which page is in front or whether the form is on screen.
        QVERIFY(f->ButtonPublishNewListing->isVisibleTo(f->PublishArea));
        QVERIFY(!f->ButtonPublishListing->isVisibleTo(f->PublishArea));
        QVERIFY(!f->ImageSubmit->isVisibleTo(f->PublishArea));
        // The page was built again for the next folder.
        QVERIFY(ReadFile(page).contains("/8pubsevenpubseven/"));

        // Every address of the published page under its folder is served by the data web host.
        const QRegularExpression address(QRegularExpression::escape(publishedUrl) + "[^\"'\\s)>]+");
        // The pattern takes what follows the folder's address up to a quote, a space, a closing
        // bracket or ">", so it finds addresses in attributes and in style text alike. The list
        // must not be empty, or the loop below would pass without fetching anything.
        QStringList addresses;
        for (auto m = address.globalMatch(QString::fromUtf8(built)); m.hasNext();)
            addresses << m.next().captured(0);
        addresses.removeDuplicates();
        QVERIFY(!addresses.isEmpty());
        for (const QString &url : addresses) {
            const HttpResult r = HttpDownloadToFile(url, fx.DataFolder() + "/served.tmp");
            QVERIFY2(r.opened && r.status == 200, qPrintable(url));
        }

        // Viewed in a browser, the published copy shows every picture from the hosts.
        {
            WebBrowser view;
            // The copy is opened from disk while its pictures come over HTTP. The web engine does
            // not let a local page reach remote addresses by default, so the pictures would stay
            // empty without this setting.
            view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
            view.resize(900, 700);
            view.show();
            view.Navigate(QUrl::fromLocalFile(accnt + "7.html"));
            QVERIFY(view.WaitForLoad(10000));
            const QString allShown = "Array.from(document.images).every(i => i.complete && i.naturalWidth > 0)";
            // A picture that failed to load also counts as complete, which is why the script asks
            // for a natural width as well. On a page without pictures "every" is true at once, so
            // the number of pictures is checked afterwards.
            QVERIFY(WaitUntil([&] { return view.RunJavaScript(allShown).toBool(); }, 5000));
            QVERIFY(view.RunJavaScript("document.images.length").toInt() >= 1);
        }
        // The main menu's list, open before the next publishes, follows them without a refresh press.
        f->ButtonLiveFaqsClick();
        QCOMPARE(f->FrontPage(), f->PanelSubmittedListings);
        QVERIFY(WaitUntil([&] { return ShownRows(f->WebBrowserReviewFront) == 1; }));
        // A second publish goes to the next folder, its row above the first.
        QTest::mouseClick(f->Button40, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        QVERIFY(f->ButtonPublishListing->isVisibleTo(f->PublishArea));
        // Going back to the design page and in again resets the publish area: the button is there
        // once more and the message of the last publish is gone.
        QVERIFY(f->LabelUploadingdata->text().isEmpty());
        // An empty answer is replaced by the listing's own number, so listing 8 is called "Listing
        // 8" in the index. The prompt's suggestion works differently and would be one higher.
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(QFileInfo::exists(Today() + "8pubsevenpubseven"));
        QVERIFY(TextFile::LoadLines(accnt + "Tallowmere.html", index));
        QCOMPARE(index.size(), 3);
        QCOMPARE(index[1], Row("Listing 8", "8"));
        QCOMPARE(index[2], Row("Garden Chairs", "7"));
        QCOMPARE(f->ListingCounter, QString("9"));

        // A title with markup is text in its row; the older rows stay as they were.
        QTest::mouseClick(f->Button40, Qt::LeftButton);
        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        const QString marked = "<b>A&B</b> \"x\"";
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, marked);
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // Kept from before the third publish. The header is at 0 and the new row at 1, so the old
        // rows, which began at 1, must now begin at 2 unchanged.
        const QStringList before = index;
        QVERIFY(TextFile::LoadLines(accnt + "Tallowmere.html", index));
        QCOMPARE(index.size(), 4);
        QCOMPARE(index[1], Row("&lt;b&gt;A&amp;B&lt;/b&gt; &quot;x&quot;", "9"));
        QCOMPARE(index.mid(2), before.mid(1));
        // Both lists show the new row first, as the seller typed the title.
        for (WebBrowser *list : {f->WebBrowserReview, f->WebBrowserReviewFront}) {
            // The list may still be reloading once more for the other flag: read
            // the rows and the first title from the same loaded page.
            const QString firstTitle = "(function(){var r=document.querySelectorAll('#line');"
                                       "return r.length===3?r[0].firstChild.textContent:'';})()";
            // In a row the title and three non-breaking spaces form one text node, provided the
            // markup in the title was escaped. Had "<b>" been taken as an element, the first child
            // would be that element and its text just "A&B", so the comparison would not hold.
            // U+00A0 is the character that &nbsp; stands for.
            QVERIFY(WaitUntil([&] {
                return list->RunJavaScript(firstTitle, 1000).toString() == marked + QString(3, QChar(0xa0));
            }));
            // Every row has the same id, yet querySelectorAll returns all of them. The count is
            // asked together with the search for a bold element, so that a page still being
            // loaded, with no rows at all, is not accepted.
            QVERIFY(WaitUntil([&] {
                return list->RunJavaScript("document.querySelectorAll('#line').length===3 && "
                                           "document.querySelectorAll('#line b').length===0", 1000).toBool();
            }));
        }
    }
    void counterThatIsNoNumberIsRefused_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::newRow("letters") << "abc";
        QTest::newRow("a path") << "../../x/v";
        QTest::newRow("too large") << "123456789";
    }
    // The counter becomes part of a folder name, a URL and local file names, so anything but a
    // number of reasonable length has to be stopped before it gets there. The log-on itself still
    // succeeds with such a counter, and so does writing the description; it is the publish that
    // ends with the error.
    void counterThatIsNoNumberIsRefused()
    {
        QFETCH(QString, counter);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "badcount", counter, {"chair.jpg"});
        QVERIFY(f);
        // No address is built on it, and the folder search does not run away.
        QVERIFY(f->ListingUrl.isEmpty());
        hosting.ClearWireLog();
        // The title is asked for before the counter is judged, so both dialogs are scripted, in
        // this order.
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, "Error (111) - Please try again");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(hosting.WireCommands().filter(QRegularExpression(" (STOR|MKD) ")).isEmpty());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        PublishControlsRestored(f);
        QCOMPARE(f->ListingCounter, counter);
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "x"));
        QCOMPARE(QDir(ProgramFolder() + "accnt").entryList({"*.html", "*.txt"}, QDir::Files), QStringList{"Tallowmere.html"});
    }

    void everyNumberedErrorRestoresTheControls_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("how");
        QTest::newRow("110: account host gone") << 110 << "account down";
        QTest::newRow("110: root refused") << 110 << "root refused";
        QTest::newRow("111: account file missing") << 111 << "no account file";
        QTest::newRow("112: data host gone") << 112 << "data down";
        QTest::newRow("113: dated folder missing") << 113 << "no dated folder";
    }
    // The fault is put in place after LogOnAndDescribe(), which needs both hosts in working order.
    // Every row must end the same way: one numbered message, the "not sent" label, usable buttons
    // and a counter that stays at 6.
    void everyNumberedErrorRestoresTheControls()
    {
        QFETCH(int, number);
        QFETCH(QString, how);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "errors", 6, "chair.jpg");
        QVERIFY(f);
        // Declared for all rows, though one starts it, because the server has to live until
        // PublishListing() has returned.
        FaultFtpServer fault;
        if (how == "account down")
            MoveClient(f->AccountFtp, LocalHttpServer::ClosedPort());
        if (how == "root refused") {
            // This server works on the same folder tree as the normal one, so apart from the rule
            // for PWD it shows the account host's real files.
            QVERIFY(fault.Start({{"rules", QJsonArray{FaultFtpServer::Rule("PWD", {"550 Not now."})}}},
                                hosting.FtpRoot()));
            MoveClient(f->AccountFtp, fault.Port());
        }
        if (how == "no account file")
            QVERIFY(QFile::remove(AccountFile(f)));
        if (how == "data down")
            MoveClient(f->DataFtp, LocalHttpServer::ClosedPort());
        if (how == "no dated folder")
            f->ServerDate.Day = "99";
        // As "Publish Listing" leaves them before the publish itself.
        f->ImageNew->hide();
        f->Imageopen->hide();
        f->ButtonPublishListing->setEnabled(false);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, QString("Error (%1) - Please try again").arg(number));
        f->PublishListing();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        PublishControlsRestored(f);
        QCOMPARE(f->ListingCounter, QString("6"));
    }

    // The account host cuts "User.ini" short and still answers "226": the cut
    // copy is never written back, and nothing is published.
    void cutAccountFileIsNotWrittenBack_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<bool>("binary"); // the session kept from before, in TYPE L 8
        const auto hosts = FaultFtpServer::CutAccountFileHosts();
        for (const auto &[name, faults] : hosts)
            QTest::newRow(name.constData()) << faults << true;
        // A new session is in text, where sizes are not compared: the keys show it.
        QTest::newRow("30 bytes, a new session in text type") << hosts.first().second << false;
    }
    // Publishes twice in each row, first with the cut in place and then without it. In the first
    // round nothing may be stored on either host, since writing back the short copy would destroy
    // the rest of the account file.
    void cutAccountFileIsNotWrittenBack()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(bool, binary);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "cutacct", 7, "chair.jpg");
        QVERIFY(f);
        // Each row's listing takes the next folder.
        const QString counter = f->ListingCounter;
        const QByteArray before = ReadFile(AccountFile(f));
        // The file has to be clearly longer than the 30 bytes a cut leaves, or a cut copy could
        // not be told from a whole one.
        QVERIFY(before.size() > 60);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults, hosting.FtpRoot()));
        MoveClient(f->AccountFtp, fault.Port());
        if (binary)
            f->AccountFtp->Connect();
        hosting.ClearWireLog();
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, "Error (111) - Please try again");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(ReadFile(AccountFile(f)), before);
        QVERIFY(fault.Commands().filter(QRegularExpression("^STOR ")).isEmpty());
        QVERIFY(hosting.WireCommands().filter(QRegularExpression("^data (STOR|MKD) ")).isEmpty());
        // The short copy must not stay in the data folder either.
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/User.ini"));
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        QCOMPARE(f->ListingCounter, counter);
        PublishControlsRestored(f);

        // Whole again, the listing goes out and only the counter changes.
        faults.remove("retr_cut");
        // The same server and port go on with the cut removed; the row's other settings, if it has
        // any, remain in force.
        fault.SetFaults(faults);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), Finished);
        // The file begins each row at 7, while the listing number may be higher. In the second row
        // folder 7 is already taken by the first, so the listing gets 8 and the file goes from 7
        // straight to 9. All other bytes must be as before.
        QCOMPARE(ReadFile(AccountFile(f)),
                 QByteArray(before).replace("TallowmereTimesUsed=7", "TallowmereTimesUsed=" + Publishing::NextCounter(counter).toUtf8()));
    }

    // The account host keeps only part of the rewritten "User.ini" and still
    // answers "226": the same copy goes again until the host holds it whole,
    // or the publish fails after the last try.
    void cutAccountFileStoreIsSentAgain_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<int>("stores");
        QTest::addColumn<bool>("published");
        // Describes a store of "User.ini" that keeps 30 bytes and reports success, for the given
        // number of times. With one or two bad stores the next one is whole, giving 2 or 3 stores
        // in all; with three the tries are used up and the publish fails.
        const auto cut = [](int times) {
            return QJsonObject{{"name", "User.ini"}, {"after", 30}, {"times", times}};
        };
        QTest::newRow("cut once, SIZE tells") << QJsonObject{{"stor_cut_name", cut(1)}} << 2 << true;
        QTest::newRow("cut twice, the listing tells")
            << QJsonObject{{"stor_cut_name", cut(2)}, {"no_size", true}} << 3 << true;
        QTest::newRow("cut every time") << QJsonObject{{"stor_cut_name", cut(3)}} << 3 << false;
    }
    void cutAccountFileStoreIsSentAgain()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(int, stores);
        QFETCH(bool, published);
        const QString name = "cutstore";
        QByteArray written;
        QString next;
        {
            // The inner block closes the first program before a second one is started below, so
            // the counter checked at the end can't come from the first form's memory.
            DialogScript dialogs;
            ProgramFixture fx;
            TForm1 *f = LogOnAndDescribe(fx, name, 7, "chair.jpg");
            QVERIFY(f);
            // Each row's listing takes the next folder.
            const QString counter = f->ListingCounter;
            next = Publishing::NextCounter(counter);
            // The expected content is worked out before the publish: the original bytes with just
            // the counter replaced.
            written = ReadFile(AccountFile(f)).replace("TallowmereTimesUsed=7", "TallowmereTimesUsed=" + next.toUtf8());
            FaultFtpServer fault;
            QVERIFY(fault.Start(faults, hosting.FtpRoot()));
            MoveClient(f->AccountFtp, fault.Port());
            // The session kept from before, in TYPE L 8.
            f->AccountFtp->Connect();
            dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs");
            // In the rows that recover, no message is scripted: the seller is not told about
            // stores that had to be repeated.
            if (!published)
                dialogs.Expect(Kind::Message, "Error (111) - Please try again");
            QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
            QVERIFY(dialogs.AllShown());
            QCOMPARE(fault.Commands().filter(QRegularExpression("^STOR User\\.ini$")).size(), stores);
            QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/User.ini"));
            PublishControlsRestored(f);
            if (!published) {
                QCOMPARE(f->LabelUploadingdata->text(), NotSent);
                QCOMPARE(f->ListingCounter, counter);
                QVERIFY(hosting.WireCommands().filter(QRegularExpression("^data (STOR|MKD) ")).isEmpty());
                // Leaves the whole test, not just the block. The second log-on is for the rows in
                // which the file was stored whole.
                return;
            }
            QCOMPARE(f->LabelUploadingdata->text(), Finished);
            QCOMPARE(ReadFile(AccountFile(f)), written);
        }
        // The next log-on takes the file and its counter.
        ProgramFixture fx;
        // LogOn() is used here, not LogOnAndDescribe(), because the latter would write a new
        // account file over the one under test.
        TForm1 *f = LogOn(fx, name);
        QVERIFY(f);
        QCOMPARE(f->ListingCounter, next);
    }

    void uploadsThatFailOnceAreSentAgain_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::newRow("cut part way, then 226") << QJsonObject{{"stor_cut", QJsonObject{{"nth", 1}, {"after", 100}}}};
        QTest::newRow("cut part way, no SIZE: the listing tells")
            << QJsonObject{{"stor_cut", QJsonObject{{"nth", 1}, {"after", 100}}}, {"no_size", true}};
        QTest::newRow("second file refused") << QJsonObject{{"stor_refuse", QJsonArray{2}}};
    }
    // With two files and one bad store, three STOR commands are expected. Whether the store was
    // refused openly or cut and then reported as good, the file has to go again, and the end
    // result must match the local files byte for byte.
    void uploadsThatFailOnceAreSentAgain()
    {
        QFETCH(QJsonObject, faults);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "faultdata", "3", {"chair.jpg", "lamp.gif"});
        QVERIFY(f);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults, hosting.FtpRoot()));
        MoveClient(f->DataFtp, fault.Port());
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Lamp");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), Finished);
        // The broken-off store was not taken for a good one: it went again.
        QCOMPARE(fault.Commands().filter(QRegularExpression("^STOR ")).size(), f->UploadList.RemoteNames.size() + 1);
        // The counter has already advanced past the published listing, so its folder is one lower.
        // The number is computed because each data row publishes to a new folder.
        AllFilesStored(f, Today() + Folder(f, f->ListingCounter.toInt() - 1) + "/");
    }

    // A data host with neither SIZE nor LIST cannot confirm a store: a store
    // it cut short would look like a whole one, so the listing is not published.
    void storesTheDataHostCannotConfirm()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "noconfirm", 5, "chair.jpg");
        QVERIFY(f);
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"stor_cut", QJsonObject{{"nth", 1}, {"after", 100}}}, {"no_size", true},
                             {"no_list", true}},
                            hosting.FtpRoot()));
        MoveClient(f->DataFtp, fault.Port());
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, Publishing::UploadFailureMessage());
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        // One picture, sent three times. The cut applies to the first store alone, so the later
        // ones arrive whole, but without SIZE or LIST the client can't tell and must treat them as
        // failed too.
        QCOMPARE(fault.Commands().filter(QRegularExpression("^STOR ")).size(), 3);
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "accnt/5.html"));
        // The failed publish still uses up number 5, since its folder may hold part of the files.
        QCOMPARE(f->ListingCounter, QString("6"));
        PublishControlsRestored(f);
    }

    void accountHostLostAfterTheUploads()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "lostacct", 7, "chair.jpg");
        QVERIFY(f);
        const QByteArray built = ReadFile(fx.DataFolder() + "/html.html");
        FaultFtpServer fault;
        // The account file is fetched and stored (its size asked each time), then the account host goes away for good.
        QVERIFY(fault.Start({{"lose_after", QJsonObject{{"cmd", "SIZE"}, {"nth", 2}}}}, hosting.FtpRoot()));
        MoveClient(f->AccountFtp, fault.Port());
        // A problem after the uploads does not undo the publish. It is added to one closing
        // message as a line beginning with "> ", and the label still reports success, since the
        // advert is online and recorded here.
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Lost")
            .Expect(Kind::Message, "Your advert has been sent to the Internet, but:\r\n"
                                   "> Error (115) - the account server could not be reached afterwards");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        AllFilesStored(f, Today() + Folder(f, 7) + "/");
        QCOMPARE(IniFile(AccountFile(f)).ReadString("UserPlan", "TallowmereTimesUsed"), QString("8"));
        // The listing that is online is recorded here, and the counter is the server's.
        QStringList index;
        QVERIFY(TextFile::LoadLines(ProgramFolder() + "accnt/Tallowmere.html", index));
        QCOMPARE(index.value(1), Row("Lost", "7"));
        QCOMPARE(ReadFile(ProgramFolder() + "accnt/7.html"), built);
        QCOMPARE(ReadFile(ProgramFolder() + "accnt/7.txt"), built);
        QCOMPARE(f->ListingCounter, QString("8"));
        QCOMPARE(f->LabelUploadingdata->text(), Finished);
        PublishControlsRestored(f);
    }

    void recordThatCannotBeWrittenIsReported()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "norecord", 4, "chair.jpg");
        QVERIFY(f);
        // Folders in the places of the index and of one copy (this works as root too).
        const QString accnt = ProgramFolder() + "accnt/";
        QVERIFY(QFile::remove(accnt + "Tallowmere.html"));
        QVERIFY(QDir().mkpath(accnt + "Tallowmere.html"));
        QVERIFY(QDir().mkpath(accnt + "4.html"));
        // Both failures appear in a single message, the index before the copy. One failure does
        // not stop the next step: "4.txt" is still written and the counter still moves on to 5.
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Kept")
            .Expect(Kind::Message, "Your advert has been sent to the Internet, but:\r\n> " + accnt
                                       + "Tallowmere.html could not be written\r\n> " + accnt
                                       + "4.html could not be written");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->LabelUploadingdata->text() != Finished);
        QVERIFY(QFileInfo::exists(accnt + "4.txt"));
        QCOMPARE(f->ListingCounter, QString("5"));
    }

    void windowStaysPaintedWhileFilesGoOut()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "painted", "2", {"chair.jpg", "lamp.gif"});
        QVERIFY(f);
        f->resize(1000, 700);
        f->show();
        f->ShowPage(f->PanelPreviewFaq2);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        FaultFtpServer fault;
        // Each file's store takes a while to be confirmed.
        QVERIFY(fault.Start({{"slow", QJsonObject{{"SIZE", 0.6}}}}, hosting.FtpRoot()));
        // The client moves to the slow server after the page is shown, so the delays fall on the
        // uploads alone.
        MoveClient(f->DataFtp, fault.Port());

        // What the seller sees while the files go out: the label is painted and current.
        struct PaintCounter : QObject
        {
            int paints = 0;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        f->LabelUploadingdata->installEventFilter(&counter);
        // The pages the front page covers are not painted with it.
        PaintCounter covered;
        // Goes through the other pages that share a parent with the front one. A paint event on
        // any of them during the publish would mean that covered pages are being redrawn.
        for (QObject *page : f->PanelPreviewFaq2->parentWidget()->children())
            if (page != f->PanelPreviewFaq2 && page->isWidgetType())
                page->installEventFilter(&covered);
        QStringList seen;
        int paintsWhileSending = 0;
        // The whole publish runs inside the mouseClick() call below, so this timer can fire in the
        // meantime just because the publish lets events through. If it did not, the list of seen
        // texts would stay empty and the test would fail.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            if (!f->ImageSubmit->isVisible())
                return;
            // Keeps the part before the colon, "Uploading File 1 of 2", and drops the file name
            // after it.
            seen << f->LabelUploadingdata->text().section(u':', 0, 0);
            // Copied at every look while ImageSubmit shows, so the paint for the closing
            // "Finished!" text does not count as one made during the sending.
            paintsWhileSending = counter.paints;
            // If this environment variable names a folder, a picture of the form during the second
            // file is saved there. Without it the test does the same checks and writes nothing.
            const QString shots = qEnvironmentVariable("TALLOWMERE_SHOTS");
            if (!shots.isEmpty() && seen.last() == "Uploading File 2 of 2")
                f->grab().save(shots + "/publish-uploading.png");
        });
        look.start(50);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Painted");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        look.stop();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), Finished);
        seen.removeDuplicates();
        QVERIFY2(seen.contains("Uploading File 1 of 2") && seen.contains("Uploading File 2 of 2"),
                 qPrintable(seen.join(" | ")));
        QVERIFY(paintsWhileSending > 0);
        QCOMPARE(covered.paints, 0);
    }

    void uploadLabelIsPaintedAtABoundedRate()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        QStringList names;
        // As many pictures as the description takes.
        for (int i = 0; i < 30; ++i)
            names << QString("p%1.jpg").arg(i, 2, 10, QChar('0'));
        TForm1 *f = LogOnAndDescribe(fx, "bounded", "2", names);
        QVERIFY(f);
        // Taken from the list rather than assumed to be 30, because the label's "of N" is compared
        // with this number later.
        const int count = f->UploadList.Count();
        QVERIFY(count >= 30);
        f->resize(1000, 700);
        f->show();
        f->ShowPage(f->PanelPreviewFaq2);
        QVERIFY(QTest::qWaitForWindowExposed(f));

        // Every paint of the label: the text it showed and when.
        struct Paints : QObject
        {
            // Records the label's text at the moment of each paint event, with the time in
            // milliseconds since the clock was started. The filter returns false, so the label is
            // still painted as usual.
            QLabel *label = nullptr;
            QElapsedTimer clock;
            QStringList texts;
            QList<qint64> at;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Paint) {
                    texts << label->text();
                    at << clock.elapsed();
                }
                return false;
            }
        } paints;
        paints.label = f->LabelUploadingdata;
        paints.clock.start();
        f->LabelUploadingdata->installEventFilter(&paints);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Bounded");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), Finished);

        // The files' lines in their order, the last file's among them, then "Finished!".
        QList<int> shown;
        qint64 first = -1, last = -1;
        for (int i = 0; i < paints.texts.size(); ++i) {
            const QRegularExpressionMatch m =
                QRegularExpression("^Uploading File (\\d+) of (\\d+):").match(paints.texts.at(i));
            if (!m.hasMatch())
                continue;
            QCOMPARE(m.captured(2).toInt(), count);
            shown << m.captured(1).toInt();
            last = paints.at.at(i);
            if (first < 0)
                first = last;
        }
        // Skipping paints must not swallow the final state: the line of the last file has to be
        // among those shown, even if many before it were left out.
        QVERIFY2(!shown.isEmpty() && shown.last() == count, qPrintable(paints.texts.join(" | ")));
        // Repeated numbers are allowed, as one line may be painted twice; going back to an earlier
        // file is not.
        QVERIFY(std::is_sorted(shown.begin(), shown.end()));
        QCOMPARE(paints.texts.last(), Finished);
        // Not one paint for every file: at most about one in each paint interval.
        const qint64 intervals = (last - first) / 50 + 2;
        // The limit follows the time taken. If 400 ms pass between the first and last line,
        // intervals is 400 / 50 + 2 = 10 and up to 20 paints are accepted, fewer than the 30 or
        // more files. The factor of two leaves room for paints that the label gets for other
        // reasons.
        QVERIFY2(shown.size() <= 2 * intervals,
                 qPrintable(QString("%1 paints of %2 files in %3 ms").arg(shown.size()).arg(count).arg(last - first)));
    }

    void folderSearchGoesOnAfterAReconnect()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "reconnect", 2, "chair.jpg");
        QVERIFY(f);
        QCOMPARE(f->ListingCounter, QString("2"));
        // The account host drops the session on the search's first command.
        QJsonObject drop = FaultFtpServer::Rule("CWD", {"421 Going away."}, 1);
        // The rule answers one CWD with 421 and then closes the connection, so the client sees the
        // session end in the middle of its search and not an ordinary "no such folder".
        drop.insert("close", true);
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"rules", QJsonArray{drop}}}, hosting.FtpRoot()));
        MoveClient(f->AccountFtp, fault.Port());
        QVERIFY(QDir().mkpath(Today() + Folder(f, 2)));
        QVERIFY(QDir().mkpath(Today() + Folder(f, 3)));
        // Folders 2 and 3 were created after the page was built, so the form still holds number 2.
        // The search has to pass both and stop at 4. Taking the dropped command to mean "free"
        // would have left it at 2.
        f->AllocateListingFolder();
        // Reconnected, it still skips the taken folders.
        QCOMPARE(f->ListingCounter, QString("4"));
        QVERIFY(f->ListingUrl.endsWith("/" + Folder(f, 4) + "/"));
        // One connection that was dropped and one that replaced it; the search does not connect
        // anew for every folder.
        QCOMPARE(fault.WireLog().count("connect"), 2);
    }

    void titleRules()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "titles", 3, "chair.jpg");
        QVERIFY(f);
        const QString title250(250, u'x');
        const QString title251 = title250 + "y";
        // A title of 251 characters brings up the message and the prompt again; one of 250 goes
        // through and stands in the index in full.
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, title251)
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, title250);
        f->PublishAreaPublishClick();
        QVERIFY(dialogs.AllShown());
        // Entry 0 is the first prompt, 1 the message and 2 the second prompt, which must offer the
        // long title for editing instead of starting from the default.
        QCOMPARE(dialogs.Seen()[2].value, title251); // asked again with the answer
        QStringList index;
        QVERIFY(TextFile::LoadLines(ProgramFolder() + "accnt/Tallowmere.html", index));
        QCOMPARE(index.value(1), Row(title250, "3"));

        // Cancel: nothing more goes to either host and the counter stays.
        f->ButtonPublishListing->show();
        hosting.ClearWireLog();
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Cancel);
        f->PublishAreaPublishClick();
        QVERIFY(dialogs.AllShown());
        const QStringList wire = hosting.WireCommands();
        // RETR and CWD are in the list as well: after a cancel the account file is not even
        // fetched and no folder is entered.
        QVERIFY(wire.filter(QRegularExpression(" (STOR|RETR|MKD|CWD) ")).isEmpty());
        QCOMPARE(f->ListingCounter, QString("4"));
        QVERIFY(f->ButtonPublishListing->isEnabled());
        QVERIFY(!f->ImageNew->isHidden());
        QVERIFY(f->ImageSubmit->isHidden());
    }

    // The blocking folders are made after LogOnAndDescribe() has settled on number 5. Made
    // earlier, they would have caused the folder search to move on to 6 and the uploads would have
    // met no obstacle.
    void dataHostRefusingEveryUpload()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "refused", 5, "chair.jpg");
        QVERIFY(f);
        // A folder in the place of every file makes each store fail.
        for (const QString &remote : f->UploadList.RemoteNames)
            QVERIFY(QDir().mkpath(Today() + Folder(f, 5) + "/" + remote));
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, Publishing::UploadFailureMessage());
        f->PublishAreaPublishClick();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        // Three tries for the file, then the counter moves on and the page is rebuilt.
        QCOMPARE(StorCount(hosting.WireCommands(), "data"), 3);
        QCOMPARE(f->ListingCounter, QString("6"));
        QVERIFY(f->ListingUrl.endsWith("/" + Folder(f, 6) + "/"));
        QVERIFY(ReadFile(fx.DataFolder() + "/html.html").contains(("/" + Folder(f, 6) + "/").toUtf8()));
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "accnt/5.html"));
        PublishControlsRestored(f);
    }

    // A file that cannot go out for a reason of its own is named with that
    // reason, not taken for a connection fault.
    void fileItselfAtFaultIsNamed_data()
    {
        QTest::addColumn<bool>("hostRefusesName");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("stores");
        QTest::newRow("a folder in the picture's place")
            << false << "It cannot be read: it is not a file, or you are not allowed to open it" << 0;
        QTest::newRow("the host refuses its name")
            << true << "The host does not accept its name (553 Refused.)" << 3;
    }
    // The two rows fail at different points. A local path that can't be read is noticed before the
    // title is asked for, so there is no prompt and no store. A refusal by the host comes during
    // the upload, after the prompt and after three tries, and the host's own reply is quoted in
    // the reason.
    void fileItselfAtFaultIsNamed()
    {
        QFETCH(bool, hostRefusesName);
        QFETCH(QString, reason);
        QFETCH(int, stores);
        DialogScript dialogs;
        ProgramFixture fx;
        // The rows use different sellers, so both begin with folder 8 free and the counter can be
        // compared with fixed numbers.
        TForm1 *f = LogOnAndDescribe(fx, hostRefusesName ? "refusedname" : "folderfile", 8, "chair.jpg");
        QVERIFY(f);
        const QString picture = f->UploadList.LocalPaths.value(0);
        FaultFtpServer fault;
        if (hostRefusesName) {
            QVERIFY(fault.Start({{"stor_refuse", QJsonArray{1, 2, 3}}}, hosting.FtpRoot()));
            MoveClient(f->DataFtp, fault.Port());
            dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs");
        } else {
            QVERIFY(QFile::remove(picture) && QDir().mkpath(picture));
        }
        dialogs.Expect(Kind::Message, "Tallowmere is unable to send this file to the internet:\r\n" + picture
                                          + "\r\n\r\n> " + reason);
        hosting.ClearWireLog();
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        // The stores have to be counted where they arrived: in the log of the refusing server for
        // one row, in that of the normal hosts for the other.
        QCOMPARE(hostRefusesName ? int(fault.Commands().filter(QRegularExpression("^STOR ")).size())
                                 : StorCount(hosting.WireCommands(), "data"),
                 stores);
        // A file that cannot be read stops the publish before anything changes.
        QCOMPARE(f->ListingCounter, QString(hostRefusesName ? "9" : "8"));
        PublishControlsRestored(f);
    }

    // Shows what an unreachable data host leaves behind. The account file is advanced before the
    // data host is contacted, so the account ends at 3 while the form stays at 2 and no folder 2
    // exists.
    void dataHostDown()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "downdata", 2, "chair.jpg");
        QVERIFY(f);
        f->DataFtp->Disconnect();
        f->DataFtp->Port = LocalHttpServer::ClosedPort();
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Chairs")
            .Expect(Kind::Message, "Error (112) - Please try again");
        f->PublishListing();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->ListingCounter, QString("2"));
        // The account file was already advanced; nothing reached the data host.
        QCOMPARE(IniFile(hosting.FtpRoot() + "Misc/1/3/116/" + f->EbayId + "/" + f->EmailFirst8 + "/User.ini")
                     .ReadString("UserPlan", "TallowmereTimesUsed"),
                 QString("3"));
        QVERIFY(!QFileInfo::exists(Today() + Folder(f, 2)));
        PublishControlsRestored(f);
    }

    void unfinishedOrIncompletePageIsNotSent_data()
    {
        QTest::addColumn<bool>("unfinishedBuild");
        QTest::newRow("build stopped part way") << true;
        QTest::newRow("picture deleted since the build") << false;
    }

    // Both cases are caught before the title prompt, so no prompt is scripted. The unfinished
    // build is refused through the label alone; the missing picture is also named in a message.
    void unfinishedOrIncompletePageIsNotSent()
    {
        QFETCH(bool, unfinishedBuild);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, unfinishedBuild ? "unbuilt" : "nopicture", 4, "chair.jpg");
        QVERIFY(f);
        if (unfinishedBuild) {
            f->ListingBuildComplete = false;
        } else {
            const QString picture = f->UploadList.LocalPaths.value(0);
            QVERIFY(QFile::remove(picture));
            dialogs.Expect(Kind::Message, "File: " + picture + " cannot be found");
        }
        hosting.ClearWireLog();
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LabelUploadingdata->text(), NotSent);
        const QStringList wire = hosting.WireCommands();
        // Not even the account file is fetched, so the number of the listing is not used up on the
        // server either.
        QVERIFY(wire.filter(QRegularExpression(" (STOR|RETR|MKD) ")).isEmpty());
        QCOMPARE(f->ListingCounter, QString("4"));
        QVERIFY(f->ButtonPublishListing->isEnabled());
    }

    // The Tools box's print link and the conversion links resolve on the hosts.
    void printPageServedByTheDataWebHost()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "printer", 2, "lamp.jpg");
        QVERIFY(f);
        f->AddPrintButtonMessage->setText("Print this Page");
        // The page was already built by LogOnAndDescribe(); it is built a second time here so that
        // the print link and "htmlprint.html" are included.
        f->BitBtnDONEClick();
        QVERIFY(f->ListingBuildComplete);
        QCOMPARE(f->UploadList.RemoteNames.last(), QString("htmlprint.html"));
        const QString listingUrl = f->ListingUrl;
        const QByteArray page = ReadFile(fx.DataFolder() + "/html.html");
        QVERIFY(page.contains("<A href=\"" + listingUrl.toUtf8() + "htmlprint.html\" target=\"_blank\"><U>"));
        const QByteArray printPage = ReadFile(fx.DataFolder() + "/htmlprint.html");
        // The print page is something of its own followed by the complete listing page and a line
        // break. It therefore has to be made after the listing page is final.
        QVERIFY(printPage.endsWith(page + "\r\n"));

        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Lamp");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        const QString stored = Today() + Folder(f, 2) + "/htmlprint.html";
        // The print page is sent as text, since its extension is no picture's, and must still
        // arrive without a changed line ending.
        QCOMPARE(ReadFile(stored), printPage);

        const QString fetched = fx.Folder().Path() + "fetched.html";
        const HttpResult r = HttpDownloadToFile(listingUrl + "htmlprint.html", fetched);
        QVERIFY(r.opened);
        // QCOMPARE wants the same type on both sides, hence the long literal.
        QCOMPARE(r.status, 200L);
        QCOMPARE(ReadFile(fetched), ReadFile(stored));
        for (const QString &conv : {f->ConvLength, f->ConvWeight, f->ConvSpeed, f->ConvArea, f->ConvComputer,
                                    f->ConvTemp}) {
            const HttpResult c = HttpDownloadToFile(conv, fetched);
            QVERIFY2(c.opened && c.status == 200, qPrintable(conv));
        }
    }

    void listingFolderSearch()
    {
        // A folder left by an earlier publish is skipped before the page is built.
        QVERIFY(QDir().mkpath(Today() + "4takenexataken"));
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "taken", 4, "chair.jpg");
        QVERIFY(f);
        QCOMPARE(f->ListingCounter, QString("5"));
        QVERIFY(f->ListingUrl.endsWith("/" + Folder(f, 5) + "/"));
        QVERIFY(ReadFile(fx.DataFolder() + "/html.html").contains(("/" + Folder(f, 5) + "/").toUtf8()));

        // A connection that cannot be made leaves the counter as it is.
        const int port = f->AccountFtp->Port;
        f->AccountFtp->Disconnect();
        f->AccountFtp->Port = LocalHttpServer::ClosedPort();
        QVERIFY(QDir().mkpath(Today() + Folder(f, 5)));
        // Folder 5 is taken by now, but with no connection the search can't know that. It keeps
        // the number it has instead of counting on without answers.
        f->AllocateListingFolder();
        QCOMPARE(f->ListingCounter, QString("5"));

        // After reconnecting, the search still skips a taken folder.
        f->AccountFtp->Port = port;
        f->AllocateListingFolder();
        QCOMPARE(f->ListingCounter, QString("6"));

        // A dated folder that does not exist ends the build with nothing to send.
        f->ServerDate.Day = "99";
        // No data host has a dated folder for day 99. The build leaves an empty upload list and
        // the flag unset, and with the flag unset a publish is refused, as
        // unfinishedOrIncompletePageIsNotSent() shows.
        f->BuildListingPage();
        QVERIFY(f->UploadList.LocalPaths.isEmpty());
        QVERIFY(!f->ListingBuildComplete);
    }

    void transferTypeByExtension_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpg") << "/p/photo.jpg" << true;
        QTest::newRow("jpeg") << "/p/photo.jpeg" << true;
        QTest::newRow("png") << "/p/a.png" << true;
        QTest::newRow("gif") << "/p/a.gif" << true;
        QTest::newRow("bmp") << "/p/a.bmp" << true;
        QTest::newRow("upper-case JPG is text") << "/p/PHOTO.JPG" << false;
        QTest::newRow("page") << "/p/html.html" << false;
        QTest::newRow("jpg only in a folder name") << "/p/x.jpg/file" << false;
        QTest::newRow("no extension") << "/p/file" << false;
        QTest::newRow("jpg inside the name") << "/p/a.jpg.txt" << false;
    }

    // The rule looks at the end of the file name and at small letters alone. "/p/x.jpg/file" and
    // "/p/a.jpg.txt" contain ".jpg" but do not end in it, so both go as text.
    void transferTypeByExtension()
    {
        QFETCH(QString, path);
        QFETCH(bool, picture);
        QCOMPARE(Publishing::IsPictureExtension(path), picture);
    }

    void titles_data()
    {
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("offered");
        QTest::addColumn<QString>("empty");
        QTest::newRow("seven") << "7" << "Listing 8" << "Listing 7";
        QTest::newRow("zero") << "0" << "Listing 1" << "Listing 0";
        QTest::newRow("not a number") << "x7" << "Listing x7" << "Listing x7";
    }

    // The two defaults differ by one: for counter 7 the prompt suggests 8, while an emptied prompt
    // gives 7. A counter that is no number is used unchanged in both, without an attempt to count
    // on.
    void titles()
    {
        QFETCH(QString, counter);
        QFETCH(QString, offered);
        QFETCH(QString, empty);
        QCOMPARE(Publishing::DefaultListingTitle(counter), offered);
        QCOMPARE(Publishing::EmptyTitle(counter), empty);
    }

    void indexKeepsNewestFirst()
    {
        // With no lines at all the header is still written, so a first listing gives two lines.
        QStringList index = Publishing::IndexLines({}, "Garden Chairs", "7");
        QCOMPARE(index.size(), 2);
        QCOMPARE(index[0], IndexHeader);
        QCOMPARE(index[1], QString("<div id=\"line\">Garden Chairs&nbsp;&nbsp;&nbsp;<a href=\"7.html\">[View]</a>"
                                   "&nbsp;&nbsp;&nbsp;<a href=\"7.txt\">[Get Code]</a></div><BR><BR>"));
        // The start-up's empty index has one empty line, which is dropped as its header.
        index = Publishing::IndexLines({""}, "First", "0");
        QCOMPARE(index.size(), 2);
        const QString older = index[1];
        // The first line of the old index is replaced by the header and the new row is put
        // straight after it, which moves the older row from 1 to 2.
        index = Publishing::IndexLines(index, "<b>A&B</b> \"x\"", "1");
        QCOMPARE(index.size(), 3);
        // The new title is text on the page; the older row stays byte for byte.
        QVERIFY(index[1].startsWith("<div id=\"line\">&lt;b&gt;A&amp;B&lt;/b&gt; &quot;x&quot;&nbsp;"));
        QCOMPARE(index[2], older);
    }

    // "Publish Listing" pressed again while its title prompt is open does not
    // start a second publishing inside the first.
    void publishDoesNotRunInsideItself()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "twice", 2, "lamp.jpg");
        QVERIFY(f);
        hosting.ClearWireLog();
        int prompts = 0;
        // The responder presses the button again from within the first prompt. Other dialogs are
        // not counted, and the press happens at the first prompt alone, so even a publish that did
        // start inside itself would give a count of 2 and not an endless nesting.
        Dialogs::SetResponder([&](const Dialogs::Request &r) {
            if (r.kind == Kind::InputQuery && ++prompts == 1)
                f->PublishAreaPublishClick();
            return Dialogs::Reply{Dialogs::Cancel, {}, {}, {}};
        });
        f->PublishAreaPublishClick();
        // The responder refers to local variables of this test, so it is taken out before they go.
        Dialogs::SetResponder({});
        QCOMPARE(prompts, 1);
        QCOMPARE(f->ListingCounter, QString("2"));
        QVERIFY(hosting.WireCommands().filter(QRegularExpression(" (STOR|MKD) ")).isEmpty());
        QVERIFY(f->ButtonPublishListing->isEnabled());
    }

    // A file directly in the data folder is shown as ".../" and its name. Any other file is shown
    // by its bare name in small letters, so the seller's own folders do not appear in the label.
    void uploadLabelNames()
    {
        QCOMPARE(Publishing::UploadDisplayName("/opt/Tallowmere/Tallowmere/html.html", "/opt/Tallowmere/Tallowmere"),
                 QString(".../html.html"));
        QCOMPARE(Publishing::UploadDisplayName("/home/s/Pictures/PHOTO.JPG", "/opt/Tallowmere/Tallowmere"),
                 QString("photo.jpg"));
    }
};

// Supplies a main() with a QApplication, which the widgets need. The generated file is included
// after it because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
