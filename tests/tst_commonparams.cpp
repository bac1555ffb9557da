#include "core/HostingStandIn.h"
#include "hosting/CommonParameters.h"
#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TMovingFolderProgress.h"
#include "window/HostingWindowSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

using namespace TestSupport;

namespace {

// Parses ini text through a real file, since IniFile takes a path. The temporary folder is removed
// on return, so the parameters have to carry their values themselves.
CommonParameters Read(const QByteArray &ini, const CommonDefaults &defaults = CommonDefaults())
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Common.ini");
    WriteFile(path, ini);
    return ReadCommonParameters(IniFile(path), defaults);
}

CommonDefaults SomeDefaults()
{
    CommonDefaults d;
    d.DataWebSite = QStringLiteral("datasite.example");
    d.WebRoot = QStringLiteral("http://root.example/");
    d.EbayFeedbackRootPart1 = QStringLiteral("http://feedback.example/ws/eBayISAPI.dll?ViewFeedback&userid=");
    d.ConversionSite = QStringLiteral("http://www.conv.example");
    d.AdobeLink = QStringLiteral("http://adobe.example/reader");
    return d;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds a slot the rows of the
// function with the same name plus _data.
class TestCommonParams : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;
    QByteArray standInCommon;

    QString CommonIni() const { return hosting.FtpRoot() + "Common/Common.ini"; }

    // The windows with AccountFtp logged on to the stand-in, as the log-on leaves them.
    TForm1 *LoggedOn(ProgramFixture &fx)
    {
        TForm1 *form = StartOnStandIn(fx, hosting);
        // Has to come before the log-on, which takes host, port and user from the parameters
        // fetched here.
        Windows().getparamsdata->FetchParameters();
        if (form->ConnectAccountForLogon() != ServerConnection::Outcome::Connected)
            return nullptr;
        // Leaves the client away from the root on purpose, so that a load which used a path
        // relative to the current folder would fail.
        form->AccountFtp->ChangeDir(QStringLiteral("Misc"));
        // These three values are joined without separators into the last folder of the listing
        // address: 7, shopowne and bigx-51-xshopx-55-x.
        form->ListingCounter = QStringLiteral("7");
        form->EmailFirst8 = QStringLiteral("shopowne");
        form->EbayId = QStringLiteral("bigx-51-xshopx-55-x");
        return form;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
        standInCommon = ReadFile(CommonIni());
        // Stops the run early if the snapshot is empty or not the expected file, because cleanup
        // would otherwise write it back after each test.
        QVERIFY(standInCommon.contains("[commonaud]"));
    }
    // Qt Test calls this after each test function and each data row, also after a failed check, so
    // a changed or deleted Common.ini does not reach the next one.
    void cleanup()
    {
        WriteFile(CommonIni(), standInCommon);
    }

    void listingUrlOfTheExample()
    {
        const CommonParameters p = Read("[drv]\r\nuh=shophost.example\r\n[CommonDate]\r\nDay=5\r\nMonth=3\r\nYear=2026\r\n");
        QCOMPARE(p.DataWebBase, QString("http://www.shophost.example/"));
        const QString url = MakeListingUrl(p.DataWebBase, p.Day, p.Month, p.Year, "7", "shopowne", "bigx-51-xshopx-55-x");
        QCOMPARE(url, QString("http://www.shophost.example/Drive/532026/7shopownebigx-51-xshopx-55-x/"));
    }

    void defaultsForEmptyKeys_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("dataWebBase");
        QTest::addColumn<QString>("webRoot");
        QTest::addColumn<QString>("feedback1");
        QTest::addColumn<QString>("convTemp");
        QTest::newRow("empty file") << QByteArray() << "http://www.datasite.example/" << "http://root.example/"
                                    << "http://feedback.example/ws/eBayISAPI.dll?ViewFeedback&userid="
                                    << "http://www.conv.example/temperature.htm";
        // A key that is present with nothing after the equals sign must give the same result as a
        // missing key.
        QTest::newRow("empty root") << QByteArray("[Params]\r\nRoot=\r\n[MiscParams]\r\nConvTemp=\r\n")
                                    << "http://www.datasite.example/" << "http://root.example/"
                                    << "http://feedback.example/ws/eBayISAPI.dll?ViewFeedback&userid="
                                    << "http://www.conv.example/temperature.htm";
        QTest::newRow("values given")
            << QByteArray("[drv]\r\nuh=http://127.0.0.1:8080/data\r\n[Params]\r\nRoot=http://r.example/w/\r\n"
                          "[MiscParams]\r\nEbayFeedbackRootPart1=F1\r\nConvTemp=T\r\n")
            << "http://127.0.0.1:8080/data/" << "http://r.example/w/" << "F1" << "T";
    }
    void defaultsForEmptyKeys()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, dataWebBase);
        QFETCH(QString, webRoot);
        QFETCH(QString, feedback1);
        QFETCH(QString, convTemp);
        const CommonParameters p = Read(ini, SomeDefaults());
        QCOMPARE(p.DataWebBase, dataWebBase);
        QCOMPARE(p.WebRoot, webRoot);
        // The icon address has no key of its own in these rows; it follows WebRoot, whether that
        // came from the file or from the defaults.
        QCOMPARE(p.IconBaseUrl, webRoot + "Images/");
        QCOMPARE(p.EbayFeedbackRootPart1, feedback1);
        // SomeDefaults does not set this part and no row gives it a value, so the expected text is
        // the built-in one.
        QCOMPARE(p.EbayFeedbackRootPart2, QString("&items=200&page=1&frompage=-1&iid=-1&de=off"));
        QCOMPARE(p.ConvTemp, convTemp);
        QCOMPARE(p.AdobeLink, QString("http://adobe.example/reader"));
    }

    void budgets_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("image");
        QTest::newRow("0") << "0" << qint64(3000000);
        QTest::newRow("abc") << "abc" << qint64(3000000);
        // Zero, a negative number, text and an empty value all fall back to the built-in limit
        // instead of blocking uploads or raising an error.
        QTest::newRow("-5") << "-5" << qint64(3000000);
        QTest::newRow("empty") << "" << qint64(3000000);
        QTest::newRow("5000000") << "5000000" << qint64(5000000);
        // 5000000000 is more than 4294967295, the largest unsigned 32-bit number, so it survives
        // only if parsing and storage are both 64 bits wide.
        QTest::newRow("above 32 bits") << "5000000000" << qint64(5000000000);
    }
    void budgets()
    {
        QFETCH(QString, value);
        QFETCH(qint64, image);
        const QByteArray ini = "[" + QByteArray(BudgetSection) + "]\r\nTallowmereMaxImageFileSize=" + value.toUtf8()
                               + "\r\nTallowmereMaxPdfFileSize=" + value.toUtf8() + "\r\nTallowmereMaxWordFileSize=2\r\n";
        const CommonParameters p = Read(ini);
        QCOMPARE(p.Budgets.Image, image);
        // The same text is given for images and PDFs, but their fallbacks differ. An expected
        // image limit of 3000000 marks a fallback row, where the PDF limit is 1000000; otherwise
        // both equal the given number.
        QCOMPARE(p.Budgets.Pdf, image == 3000000 ? qint64(1000000) : image);
        // There is no lower bound above zero: 2 is accepted as it stands. The movie key is left
        // out, which gives its fallback of 1000000.
        QCOMPARE(p.Budgets.Word, qint64(2));
        QCOMPARE(p.Budgets.Movie, qint64(1000000));
    }

    void buildCheck_data()
    {
        QTest::addColumn<QByteArray>("aud");
        QTest::addColumn<bool>("retired");
        QTest::newRow("14") << QByteArray("14") << false;
        // The limit lies between the first two rows: 14 keeps the build running and 15 retires it.
        // A value that is not a number does not retire it.
        QTest::newRow("15") << QByteArray("15") << true;
        QTest::newRow("abc") << QByteArray("abc") << false;
    }
    void buildCheck()
    {
        QFETCH(QByteArray, aud);
        QFETCH(bool, retired);
        QCOMPARE(Read("[commonaud]\r\naud=" + aud + "\r\n").RetiresBuild(), retired);
    }

    void loadFromTheAccountHost_data()
    {
        QTest::addColumn<QByteArray>("aud");
        QTest::addColumn<bool>("retired");
        QTest::newRow("aud 14") << QByteArray("14") << false;
        QTest::newRow("aud 15") << QByteArray("15") << true;
    }
    void loadFromTheAccountHost()
    {
        QFETCH(QByteArray, aud);
        QFETCH(bool, retired);
        QByteArray common = standInCommon;
        common.replace("aud=14", "aud=" + aud);
        common.replace("TallowmereMaxMovieFileSize=1000000", "TallowmereMaxMovieFileSize=2500000");
        QVERIFY(WriteFile(CommonIni(), common));
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = LoggedOn(fx);
        QVERIFY(form);
        form->show();
        // Returns true for a retired build as well, so the return value tells whether loading
        // worked and not whether the build may go on.
        QVERIFY(form->LoadCommonParameters());
        QVERIFY(dialogs.Seen().isEmpty());
        // Retiring swaps the windows: the main form is hidden and the progress window appears in
        // its place.
        QCOMPARE(form->isVisible(), !retired);
        QCOMPARE(Windows().MovingFolderProgress->isVisible(), retired);
        // The log-on goes on behind the notice: everything is set either way.
        QCOMPARE(form->ServerDate.Day + form->ServerDate.Month + form->ServerDate.Year, HostingStandIn::TodayFolder());
        QCOMPARE(form->WebRoot, hosting.HttpBase() + "/webroot/");
        QCOMPARE(form->IconBaseUrl, hosting.HttpBase() + "/webroot/Images/");
        QCOMPARE(form->ListingUrl, hosting.HttpBase() + "/data/Drive/" + HostingStandIn::TodayFolder()
                                       + "/7shopownebigx-51-xshopx-55-x/");
        // 2500000 is the number written into the file above, which shows that the limit came from
        // the download and not from the fallback of 1000000.
        QCOMPARE(form->MaxMovieFileSize, qint64(2500000));
        QCOMPARE(form->MaxImageFileSize, qint64(3000000));
        QCOMPARE(form->DataFtp->Port, hosting.DataPort());
        QCOMPARE(form->DataFtp->UserID, hosting.DataUser());
        // Loading fills in the data client's port and user but leaves the connection to a later
        // step.
        QVERIFY(!form->DataFtp->Connected());
        QVERIFY(!QFileInfo::exists(form->DataFolder + "/Common.ini"));
        // It started from the root, wherever the client was.
        QCOMPARE(form->AccountFtp->PrintWorkingDir(), QString("/Common"));
        // A log-on tried again reads it again; the font-size lists are filled once.
        QVERIFY(form->LoadCommonParameters());
        const QStringList sizes = {"8", "10", "11", "12", "14", "16"};
        for (const QComboBox *box : {form->ComboBoxFontsize, form->ComboBoxFontsize2}) {
            QStringList items;
            for (int i = 0; i < box->count(); ++i)
                items << box->itemText(i);
            QCOMPARE(items, sizes);
        }
    }

    void missingCommonIniStops()
    {
        QVERIFY(QFile::remove(CommonIni()));
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QLatin1String(ServerConnection::CommunicationErrorMessage))
            .Expect(Dialogs::Kind::Message, QLatin1String(ServerConnection::FirewallMessage));
        ProgramFixture fx;
        TForm1 *form = LoggedOn(fx);
        QVERIFY(form);
        // A marker value: if it is still there afterwards, the failed load stopped before it
        // assigned any address.
        form->WebRoot = QStringLiteral("before");
        QVERIFY(!form->LoadCommonParameters());
        QVERIFY(dialogs.AllShown());
        QCOMPARE(form->WebRoot, QString("before"));
        QVERIFY(form->ListingUrl.isEmpty());
        QVERIFY(form->DataFtp->Host.isEmpty());
    }

    void publishedFilesCanBeViewedAtListingUrl()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = LoggedOn(fx);
        QVERIFY(form);
        QVERIFY(form->LoadCommonParameters());
        QVERIFY(form->ConnectForPublishing());
        FtpClient &data = *form->DataFtp;
        // The folder names that follow are relative, so the client must stand at the root first.
        // Each new folder also has to be made before it can be entered.
        ServerConnection::GoToRoot(data);
        data.ChangeDir("Drive/" + HostingStandIn::TodayFolder());
        data.MakeDirectory("7shopownebigx-51-xshopx-55-x");
        data.ChangeDir("7shopownebigx-51-xshopx-55-x");
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath("html.html"), "<html>listing</html>"));
        data.Upload(dir.filePath("html.html"), "page.html");
        // The account host sees what the data host made.
        QVERIFY(form->AccountFtp->FolderExists("/Drive/" + HostingStandIn::TodayFolder() + "/7shopownebigx-51-xshopx-55-x"));
        // Uses the address the form computed, so this passes only if the upload folder and the
        // listing address name the same place.
        QVERIFY(HttpDownloadToFile(form->ListingUrl + "page.html", dir.filePath("viewed.html")).opened);
        QCOMPARE(ReadFile(dir.filePath("viewed.html")), QByteArray("<html>listing</html>"));
        QVERIFY(HttpDownloadToFile(form->IconBaseUrl + "Zoom3.png", dir.filePath("icon.png")).opened);
        // A PNG file begins with byte 0x89 and the letters PNG, so an error page served in its
        // place would not match.
        QVERIFY(ReadFile(dir.filePath("icon.png")).startsWith("\x89PNG"));
    }
};

// The class with Q_OBJECT is declared in a source file, so the moc output is included here, after
// the class it refers to.
QTEST_MAIN(TestCommonParams)
#include "tst_commonparams.moc"
