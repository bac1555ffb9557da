// The gallery as a new seller uses it: pictures added to the image list,
// "DONE", publishing to the stand-in, and every address of the page and of the
// zoom pages served by the data web host.
#include "window/HostingWindowSupport.h"

#include "platform/Dialogs.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

class TestGalleryPublish : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    // Publishes the built listing and checks that every address under the
    // listing folder, in the page and in each uploaded zoom page, is served.
    void PublishAndFetchEverything(TForm1 *f, DialogScript &dialogs, ProgramFixture &fx, const QString &title,
                                   int pictures, QSet<QString> *served = nullptr);

private Q_SLOTS:
    void initTestCase() { QVERIFY(hosting.Start()); }
    void threePicturesInView1ThenView5();
    void namesTheHostCannotHoldAsTheyStand();
};

void TestGalleryPublish::PublishAndFetchEverything(TForm1 *f, DialogScript &dialogs, ProgramFixture &fx,
                                                   const QString &title, int pictures, QSet<QString> *served)
{
    QVERIFY(f->ListingBuildComplete);
    const QString listingUrl = f->ListingUrl;
    const QString page = QString::fromLatin1(ReadFile(fx.DataFolder() + "/html.html"));

    dialogs.Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, title);
    QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
    QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
    QVERIFY(dialogs.AllShown());

    const QString stored = hosting.FtpRoot() + "Drive/" + HostingStandIn::TodayFolder() + "/"
                           + listingUrl.section(u'/', -2, -2) + "/";
    const QRegularExpression address("(?:src|href)=[\"'](" + QRegularExpression::escape(listingUrl) + "[^\"']+)[\"']");
    QSet<QString> links;
    auto collect = [&](const QString &text) {
        for (const QRegularExpressionMatch &m : address.globalMatch(text))
            links.insert(m.captured(1));
    };
    collect(page);
    for (int n = 1; n <= pictures; ++n) {
        const QByteArray zoom = ReadFile(stored + QString::number(n) + ".html");
        QVERIFY2(!zoom.isEmpty(), qPrintable(QString::number(n)));
        QVERIFY(zoom.contains("Current Image"));
        collect(QString::fromLatin1(zoom));
    }
    // Pictures (copies and the seller's files) and the zoom pages, with their
    // previous and next links.
    QVERIFY2(links.size() >= 2 * pictures, qPrintable(QStringList(links.values()).join('\n')));
    for (int n = 1; n <= pictures; ++n)
        QVERIFY(links.contains(listingUrl + QString::number(n) + ".html"));
    const QString fetched = fx.Folder().Path() + "fetched";
    for (const QString &link : std::as_const(links)) {
        long status = 0;
        QVERIFY2(f->DownloadUrlToFile(link, fetched, &status), qPrintable(link));
        QCOMPARE(status, 200L);
        QCOMPARE(ReadFile(fetched), ReadFile(stored + link.mid(listingUrl.size())));
    }
    if (served)
        *served = links;
    for (const char *icon : {"Zoom3.png", "Zoom2.gif"}) {
        long status = 0;
        QVERIFY2(f->DownloadUrlToFile(f->IconBaseUrl + icon, fetched, &status) && status == 200, icon);
    }
}

void TestGalleryPublish::threePicturesInView1ThenView5()
{
    DialogScript dialogs;
    ProgramFixture fx;
    TForm1 *f = LogOnAsSeller(fx, hosting, "galleryseller", 6);
    QVERIFY(f);

    const QString folder = fx.Folder().Path() + "My Pictures/";
    QDir().mkpath(folder);
    QStringList files;
    // Blanks, brackets, a capital extension and three formats go through the addresses, and the
    // shapes are wide, tall and square. Saving picks the format from the extension.
    const std::tuple<const char *, int, int, Qt::GlobalColor> pictures[] = {
        {"Red Lamp (1).jpg", 1200, 800, Qt::red}, {"blue vase.PNG", 400, 600, Qt::blue}, {"green.bmp", 900, 900, Qt::green}};
    for (const auto &[name, w, h, colour] : pictures) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        QVERIFY(image.save(folder + name));
        files << folder + name;
    }
    dialogs.ExpectPictures(files);
    f->ButtonAddImagesClick();
    QVERIFY(dialogs.AllShown());
    QCOMPARE(f->ListBoxfilestoprocess->count(), 3);

    QVERIFY(f->RadioButton1v2->isChecked());
    QVERIFY(WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }));
    f->BitBtnDONEClick();
    // The refill put the pictures into the slots; View 1's copies are 300 wide.
    QCOMPARE(f->ImageSlot(1).Edit->text(), files.at(0));
    QCOMPARE(f->ImageSlot(3).Size->text(), QString("1"));
    QVERIFY(f->ImageSlot(4).Edit->text().isEmpty());
    QCOMPARE(QImage(fx.DataFolder() + "/1.jpg").size(), QSize(300, 300));
    QCOMPARE(f->ImageListChanged, QString("no"));
    PublishAndFetchEverything(f, dialogs, fx, "Lamp and vase", 3);

    // The pictures are not added again: the second build has to take all three, in the same order,
    // from the list already there.
    f->RadioButton5->setChecked(true);
    f->BitBtnDONEClick();
    QCOMPARE(f->FilledImageSlots, files);
    QCOMPARE(QImage(fx.DataFolder() + "/1000.jpg").size(), QSize(680, 680));
    QCOMPARE(QImage(fx.DataFolder() + "/1002.jpg").size(), QSize(680, 680));
    PublishAndFetchEverything(f, dialogs, fx, "Lamp and vase again", 3);
}

// Pictures named as Linux allows: characters outside Windows-1252 and a name
// that makes the flattened path longer than the host holds.
void TestGalleryPublish::namesTheHostCannotHoldAsTheyStand()
{
    DialogScript dialogs;
    ProgramFixture fx;
    TForm1 *f = LogOnAsSeller(fx, hosting, "namesseller", 2);
    QVERIFY(f);
    const QString folder = fx.Folder().Path() + QString::fromUtf8("写真/");
    QDir().mkpath(folder);
    const QStringList files = {folder + QString::fromUtf8("p13 日本.jpg"),
                               folder + "Garden chair " + QString(219, u'x') + " (1).png"};
    QCOMPARE(QFileInfo(files.at(1)).fileName().size(), 240);
    for (const QString &file : files) {
        QImage image(200, 150, QImage::Format_RGB32);
        image.fill(file.endsWith(".png") ? Qt::cyan : Qt::magenta);
        QVERIFY(image.save(file));
    }
    dialogs.ExpectPictures(files);
    f->ButtonAddImagesClick();
    QVERIFY(dialogs.AllShown());
    f->RadioButton5->setChecked(true);
    QVERIFY(WaitUntil([f] { return !f->WebBrowserHtmlEditor->Busy(); }));
    f->BitBtnDONEClick();
    QStringList remotes;
    for (const QString &file : files)
        remotes << f->UploadList.RemoteNames.value(f->UploadList.LocalPaths.indexOf(file));
    const QString listingUrl = f->ListingUrl;

    QSet<QString> links;
    PublishAndFetchEverything(f, dialogs, fx, "Odd names", 2, &links);
    QCOMPARE(f->LabelUploadingdata->text(),
             QString("Finished! - Your advert has successfully being sent to the Internet!"));
    // Each seller's file is on the page under the name it was stored as, and
    // that address answers with the file's own bytes.
    const QString answer = fx.Folder().Path() + "answer";
    for (int i = 0; i < files.size(); ++i) {
        QVERIFY2(remotes.at(i).size() <= 255, qPrintable(remotes.at(i)));
        QVERIFY2(links.contains(listingUrl + remotes.at(i)), qPrintable(remotes.at(i)));
        QVERIFY(f->DownloadUrlToFile(listingUrl + remotes.at(i), answer));
        QCOMPARE(ReadFile(answer), ReadFile(files.at(i)));
    }
}

QTEST_MAIN(TestGalleryPublish)
#include "tst_gallery_publish.moc"
