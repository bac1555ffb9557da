// A designed banner, from the Banner Designer through "DONE" and publishing
// to the stand-in's data host and its web server.
#include "window/HostingWindowSupport.h"

#include "editors/TFormBannerDesigner.h"
#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

class TestBannerPublish : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

private Q_SLOTS:
    void initTestCase() { QVERIFY(hosting.Start()); }
    void designedBannerIsPublishedAndServed();
};

// The picture is followed by its bytes: the stock file, the stored upload and the download must
// all be equal.
void TestBannerPublish::designedBannerIsPublishedAndServed()
{
    DialogScript dialogs;
    ProgramFixture fx;
    // Returns a pointer that is checked before use, since all later steps work on this window.
    TForm1 *f = LogOnAsSeller(fx, hosting, "bannerseller", 2);
    QVERIFY(f);

    TFormBannerDesigner *designer = Windows().FormBannerDesigner;
    designer->OpenedFromMainWindow.clear();
    designer->show();
    const auto found = designer->ListBoxBannerList->findItems("Sky1.jpg", Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    designer->ListBoxBannerList->setCurrentItem(found.first());
    // Called directly because setCurrentItem() sends no mouse press, so the handler would not run
    // by itself.
    designer->ListBoxBannerListMouseDown();
    // The answer must be queued before the click, as the dialog opens inside the handler.
    dialogs.Expect(Kind::InputQuery, "Enter banner text", Dialogs::Ok, "Spring Sale");
    designer->Button17Click();
    dialogs.Expect(Kind::Question, "Do you want to include this banner in your listings?", Dialogs::Yes);
    designer->BitBtnApplyBannerClick();
    QVERIFY(dialogs.AllShown());
    const QByteArray stock = ReadFile(fx.Folder().Path() + "banners/Sky1.jpg");
    // Guards the comparisons below, which two empty reads would also satisfy.
    QVERIFY(!stock.isEmpty());

    // The editor must have finished loading before DONE builds the listing.
    QVERIFY(WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }));
    f->BitBtnDONEClick();
    QVERIFY(f->ListingBuildComplete);
    const QString listingUrl = f->ListingUrl;
    const QString page = QString::fromLatin1(ReadFile(fx.DataFolder() + "/html.html"));
    const QString bannerUrl = listingUrl + "banner.jpg";
    // The page must name the picture by its full address under the listing, not by a local path.
    QVERIFY2(page.contains("background=\"" + bannerUrl + "\""), qPrintable(page.left(2000)));
    QVERIFY(page.contains("&nbsp;Spring Sale&nbsp;"));
    // The picture is queued for upload once, not once for each use.
    QCOMPARE(f->UploadList.RemoteNames.count("banner.jpg"), 1);

    dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Spring things");
    QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
    QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
    QVERIFY(dialogs.AllShown());

    // The picture lies in the listing's folder on the data host and is served there.
    const QString listingFolder = listingUrl.section(u'/', -2, -2);
    // The listing address ends in a slash, so its last section is empty and the folder is the
    // second from the end: "a/b/c/" gives "c".
    const QString stored = hosting.FtpRoot() + "Drive/" + HostingStandIn::TodayFolder() + "/" + listingFolder + "/";
    QCOMPARE(ReadFile(stored + "banner.jpg"), stock);
    const QString fetched = fx.Folder().Path() + "fetched.jpg";
    long status = 0;
    // Fetched over the web address used in the page, which proves more than the file lying on
    // disk.
    QVERIFY(f->DownloadUrlToFile(bannerUrl, fetched, &status));
    QCOMPARE(status, 200L);
    QCOMPARE(ReadFile(fetched), stock);
}

QTEST_MAIN(TestBannerPublish)
#include "tst_banner_publish.moc"
