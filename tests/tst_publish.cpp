#include "window/HostingWindowSupport.h"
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
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>
#include <QTextEdit>
#include <QWebEngineSettings>

using namespace TestSupport;
using Dialogs::Kind;

namespace {
const QString NotSent = QStringLiteral("Listing not Sent to internet - Please try again");

} // namespace

class TestPublish : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    QString Today() const { return hosting.FtpRoot() + "Drive/" + HostingStandIn::TodayFolder() + "/"; }

    // Logs on as a seller whose account holds the counter, then describes an
    // item with one local picture and presses "DONE".
    TForm1 *LogOnAndDescribe(ProgramFixture &fx, const QString &name, int counter, const QString &pictureName)
    {
        const Account::AccountKeys keys = Account::DeriveAccountKeys(name + "@example.com", name);
        const QString ebayId = keys.EbayId, email8 = keys.EmailFirst8;
        WriteFile(hosting.FtpRoot() + "Misc/1/3/116/" + ebayId + "/" + email8 + "/User.ini",
                  ("[UserPlan]\r\nTallowmereTimesUsed=" + QString::number(counter) + "\r\n[UserDetails]\r\nEbayId="
                   + ebayId + "\r\nEmailFirst8=" + email8 + "\r\n")
                      .toUtf8());
        WriteFile(hosting.FtpRoot() + "Account/" + ebayId + "/" + email8 + "/Tallowmere.html", "page");
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->LogonMode = "User";
        f->StoredEbayId = f->EditEbay->text();
        f->EditEbay->setText(name);
        f->EditEmail->setText(name + "@example.com");
        f->StoredEbayId = f->EditEbay->text();
        f->StoredEmail = f->EditEmail->text();
        f->LOGONClick();
        if (f->FrontPage() != f->PanelStep1)
            return nullptr;

        const QString pictures = fx.Folder().Path() + "pictures/";
        QDir().mkpath(pictures);
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        picture.save(pictures + pictureName, "JPEG");
        // Written into the description editor as the seller would insert it.
        if (!WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }))
            return nullptr;
        const QString body = "<p>Two garden chairs</p><img src=\"" + QUrl::fromLocalFile(pictures + pictureName).toString()
                             + "\">";
        f->WebBrowserHtmlEditor->RunJavaScript("document.body.innerHTML = " + QString::fromUtf8(
            QJsonDocument(QJsonArray{body}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) + ";");
        f->BitBtnDONEClick();
        return f;
    }

    // The listing folder of number n of the logged-on seller.
    static QString Folder(const TForm1 *f, int n) { return QString::number(n) + f->EmailFirst8 + f->EbayId; }

    static void PublishControlsRestored(TForm1 *f)
    {
        QVERIFY(f->ButtonPublishListing->isEnabled());
        QVERIFY(f->ImageSubmit->isHidden());
    }

    static int StorCount(const QStringList &wire, const QString &host)
    {
        return int(wire.filter(QRegularExpression("^" + host + " STOR ")).size());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }
    void init()
    {
        hosting.ClearWireLog();
    }

    void publishesAListing()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "pubseven", 7, "PHOTO.JPG");
        QVERIFY(f);
        QVERIFY(f->ListingBuildComplete);
        const QString page = fx.DataFolder() + "/html.html";
        const QByteArray built = ReadFile(page);
        const QStringList remotes = f->UploadList.RemoteNames;
        QCOMPARE(remotes.size(), 1);
        const QString publishedUrl = f->ListingUrl;
        QVERIFY(publishedUrl.endsWith("/7pubsevenpubseven/"));
        hosting.ClearWireLog();

        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelPreviewFaq2);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Garden Chairs");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().first().value, QString("Listing 8"));
        QCOMPARE(dialogs.Seen().size(), 1);

        // The account file is advanced before the first file reaches the data host.
        const QStringList wire = hosting.WireCommands();
        const int counterStored = int(wire.indexOf("account STOR User.ini"));
        QVERIFY(counterStored >= 0);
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
        expected.removeDuplicates();
        stored.sort();
        expected.sort();
        QCOMPARE(stored, expected);
        QCOMPARE(StorCount(wire, "data"), int(remotes.size()));
        for (int i = 0; i < wire.size(); ++i) {
            if (!wire[i].startsWith("data STOR "))
                continue;
            const QString name = wire[i].mid(10);
            const int at = int(remotes.indexOf(name));
            QVERIFY2(at >= 0, qPrintable(name));
            const bool picture = Publishing::IsPictureExtension(f->UploadList.LocalPaths.value(at));
            int type = i - 1;
            while (type >= 0 && !wire[type].startsWith("data TYPE "))
                --type;
            QVERIFY(type >= 0);
            QCOMPARE(wire[type], QString(picture ? "data TYPE I" : "data TYPE L 8"));
        }
        QVERIFY(wire.filter("data TYPE I").isEmpty()); // PHOTO.JPG goes as text: the test is case-sensitive

        // The index with its new row, the copies and the code window.
        const QString accnt = ProgramFolder() + "accnt/";
        QStringList index;
        QVERIFY(TextFile::LoadLines(accnt + "Tallowmere.html", index));
        QCOMPARE(index.size(), 2);
        QCOMPARE(index[1], Publishing::IndexRow("Garden Chairs", "7"));
        QCOMPARE(ReadFile(accnt + "7.html"), built);
        QCOMPARE(ReadFile(accnt + "7.txt"), built);
        TOutputResults *code = Windows().OutputResults;
        QVERIFY(code->isVisible());
        QCOMPARE(code->ListingCodeTitle, QString("Garden Chairs"));
        QCOMPARE(code->OutputCode->toPlainText(), TextFile::SplitLines(QString::fromUtf8(built)).join('\n'));

        QCOMPARE(f->ListingCounter, QString("8"));
        QVERIFY(f->ListingUrl.endsWith("/8pubsevenpubseven/"));
        QCOMPARE(f->LabelUploadingdata->text(),
                 QString("Finished! - Your advert has successfully being sent to the Internet!"));
        QVERIFY(f->ButtonPublishNewListing->isVisibleTo(f->PublishArea));
        QVERIFY(!f->ButtonPublishListing->isVisibleTo(f->PublishArea));
        QVERIFY(!f->ImageSubmit->isVisibleTo(f->PublishArea));
        // The page was built again for the next folder.
        QVERIFY(ReadFile(page).contains("/8pubsevenpubseven/"));

        // Every address of the published page under its folder is served by the data web host.
        const QRegularExpression address(QRegularExpression::escape(publishedUrl) + "[^\"'\\s)>]+");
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
            view.settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
            view.resize(900, 700);
            view.show();
            view.Navigate(QUrl::fromLocalFile(accnt + "7.html"));
            QVERIFY(view.WaitForLoad(10000));
            const QString allShown = "Array.from(document.images).every(i => i.complete && i.naturalWidth > 0)";
            QVERIFY(WaitUntil([&] { return view.RunJavaScript(allShown).toBool(); }, 5000));
            QVERIFY(view.RunJavaScript("document.images.length").toInt() >= 1);
        }
        // A second publish goes to the next folder, its row above the first.
        QTest::mouseClick(f->Button40, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        QVERIFY(f->ButtonPublishListing->isVisibleTo(f->PublishArea));
        QVERIFY(f->LabelUploadingdata->text().isEmpty());
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(QFileInfo::exists(Today() + "8pubsevenpubseven"));
        QVERIFY(TextFile::LoadLines(accnt + "Tallowmere.html", index));
        QCOMPARE(index.size(), 3);
        QCOMPARE(index[1], Publishing::IndexRow("Listing 8", "8"));
        QCOMPARE(index[2], Publishing::IndexRow("Garden Chairs", "7"));
        QCOMPARE(f->ListingCounter, QString("9"));
    }
    void titleRules()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOnAndDescribe(fx, "titles", 3, "chair.jpg");
        QVERIFY(f);
        const QString title250(250, u'x');
        const QString title251 = title250 + "y";
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, title251)
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, title250);
        f->PublishAreaPublishClick();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen()[2].value, title251); // asked again with the answer
        QStringList index;
        QVERIFY(TextFile::LoadLines(ProgramFolder() + "accnt/Tallowmere.html", index));
        QCOMPARE(index.value(1), Publishing::IndexRow(title250, "3"));

        // Cancel: nothing more goes to either host and the counter stays.
        f->ButtonPublishListing->show();
        hosting.ClearWireLog();
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Cancel);
        f->PublishAreaPublishClick();
        QVERIFY(dialogs.AllShown());
        const QStringList wire = hosting.WireCommands();
        QVERIFY(wire.filter(QRegularExpression(" (STOR|RETR|MKD|CWD) ")).isEmpty());
        QCOMPARE(f->ListingCounter, QString("4"));
        QVERIFY(f->ButtonPublishListing->isEnabled());
        QVERIFY(!f->ImageNew->isHidden());
        QVERIFY(f->ImageSubmit->isHidden());
    }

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
        f->BitBtnDONEClick();
        QVERIFY(f->ListingBuildComplete);
        QCOMPARE(f->UploadList.RemoteNames.last(), QString("htmlprint.html"));
        const QString listingUrl = f->ListingUrl;
        const QByteArray page = ReadFile(fx.DataFolder() + "/html.html");
        QVERIFY(page.contains("<A href=\"" + listingUrl.toUtf8() + "htmlprint.html\" target=\"_blank\"><U>"));
        const QByteArray printPage = ReadFile(fx.DataFolder() + "/htmlprint.html");
        QVERIFY(printPage.endsWith(page + "\r\n"));

        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Lamp");
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        const QString stored = Today() + Folder(f, 2) + "/htmlprint.html";
        QCOMPARE(ReadFile(stored), printPage);

        const QString fetched = fx.Folder().Path() + "fetched.html";
        const HttpResult r = HttpDownloadToFile(listingUrl + "htmlprint.html", fetched);
        QVERIFY(r.opened);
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
        f->AllocateListingFolder();
        QCOMPARE(f->ListingCounter, QString("5"));

        // After reconnecting, the search still skips a taken folder.
        f->AccountFtp->Port = port;
        f->AllocateListingFolder();
        QCOMPARE(f->ListingCounter, QString("6"));

        // A dated folder that does not exist ends the build with nothing to send.
        f->ServerDate.Day = "99";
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
        QStringList index = Publishing::IndexLines({}, "Garden Chairs", "7");
        QCOMPARE(index.size(), 2);
        QCOMPARE(index[0], Publishing::IndexHeaderLine());
        QCOMPARE(index[1], QString("<div id=\"line\">Garden Chairs&nbsp;&nbsp;&nbsp;<a href=\"7.html\">[View]</a>"
                                   "&nbsp;&nbsp;&nbsp;<a href=\"7.txt\">[Get Code]</a></div><BR><BR>"));
        // The start-up's empty index has one empty line, which is dropped as its header.
        index = Publishing::IndexLines({""}, "First", "0");
        QCOMPARE(index.size(), 2);
        index = Publishing::IndexLines(index, "<b>Second</b>", "1");
        QCOMPARE(index.size(), 3);
        QVERIFY(index[1].startsWith("<div id=\"line\"><b>Second</b>&nbsp;"));
        QVERIFY(index[2].contains("href=\"0.html\""));
    }

    void uploadLabelNames()
    {
        QCOMPARE(Publishing::UploadDisplayName("/opt/Tallowmere/Tallowmere/html.html", "/opt/Tallowmere/Tallowmere"),
                 QString(".../html.html"));
        QCOMPARE(Publishing::UploadDisplayName("/home/s/Pictures/PHOTO.JPG", "/opt/Tallowmere/Tallowmere"),
                 QString("photo.jpg"));
    }
};

QTEST_MAIN(TestPublish)
#include "tst_publish.moc"
