// The listing page builder's frame: remote names, upload list, page assembly,
// block order, widths, music, background, watch buttons and banner.
#include "tst_builder_fixture.h"

#include "builder/ListingPageBuilder.h"
#include "builder/PageTemplates.h"
#include "builder/UploadList.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using BuilderTest::BuildFixture;

namespace {

// Turns a list of page entries into one text, so that tests can check order and line breaks across
// entries with contains() and indexOf().
QString PageText(const QStringList &entries)
{
    return JoinedBlock(entries);
}

} // namespace

// Tests share no members; those that build a page create their own BuildFixture. Its "in" holds
// the settings, "lists" the finished page fragments and "uploads" the files to send. A
// ListingPageBuilder reads the first, fills the second through its Write methods, and joins
// fragments into a page in AssembleWebPage or AssembleLocalPage. Build() runs the whole chain,
// while narrower tests call single steps and put fragments into "lists" by hand.
class TestBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a local path with the remote name expected for it. Folder names become part
    // of that name, which keeps equally named files from different folders apart in most cases;
    // ListingUploadList settles the rest.
    void flattenedFileName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("remote");
        QTest::newRow("example") << "C:\\My Pictures\\Lamp (1).jpg" << "CMyPicturesLamp1.jpg";
        QTest::newRow("music") << "C:\\Documents and Settings\\Owner\\My Music\\tune (2).mp3"
                               << "CDocumentsandSettingsOwnerMyMusictune2.mp3";
        QTest::newRow("all thirty removed")
            << QString::fromUtf8("a \\/:!\"£$%^&*()+<>,:;¬@#~{}[]|`b.jpg") << "ab.jpg";
        // These signs pass through unchanged, and so does the case of the letters.
        QTest::newRow("kept") << "Ab9.-_'=.Z" << "Ab9.-_'=.Z";
        QTest::newRow("linux") << "/home/Ann/My Pics/red lamp.JPG" << "homeAnnMyPicsredlamp.JPG";
        // The literal is split after \x01 because a hex escape takes every hex digit that follows,
        // and the d would otherwise be read as part of it.
        QTest::newRow("question mark and controls") << "/tmp/a?b\tc\x01" "d.png" << "tmpabcd.png";
        // Names the host always took keep their remote names.
        QTest::newRow("Windows-1252 letters")
            << QString::fromUtf8("C:\\Fotos\\Café Crème Ü.jpg") << QString::fromUtf8("CFotosCaféCrèmeÜ.jpg");
        QTest::newRow("Windows-1252 signs") << QString::fromUtf8("/x/€ ‰ “q” Š.png") << QString::fromUtf8("x€‰“q”Š.png");
        // Exactly at the limit: the slash is dropped, and 251 letters plus ".jpg" make 255, so
        // nothing is shortened.
        QTest::newRow("255 characters") << "/" + QString(251, u'a') + ".jpg" << QString(251, u'a') + ".jpg";
        // A character the host cannot hold stands as "_", a surrogate pair as one.
        QTest::newRow("CJK") << QString::fromUtf8("/home/ann/p13 日本.jpg") << "homeannp13__.jpg";
        // The zero-width space is replaced like the Greek letter and not dropped, hence two
        // underscores.
        QTest::newRow("Greek and zero-width") << QString::fromUtf8("/x/Ω\u200b.gif") << "x__.gif";
        QTest::newRow("outside the BMP") << QString::fromUtf8("/x/a😀b.png") << "xa_b.png";
        // Put together from a QChar because a lone surrogate can't be written as valid UTF-8.
        QTest::newRow("lone surrogate") << QString("/x/a") + QChar(0xD800) + "b.png" << "xa_b.png";
    }
    void flattenedFileName()
    {
        QFETCH(QString, path);
        QFETCH(QString, remote);
        QCOMPARE(FlattenedFileName(path), remote);
    }

    // A name over the host's limit keeps its start and its extension, with a
    // hash of the whole path before the extension.
    void longRemoteNamesAreShortened_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // One over the limit: 252 letters plus ".jpg" make 256. An underscore and eight hash
        // digits take 9 places and the extension 4, which leaves 255 - 13 = 242 letters.
        QTest::newRow("256 characters") << "/" + QString(252, u'b') + ".jpg" << QString(242, u'b') << ".jpg";
        // The file name alone would fit with 240 characters, but the folders add 24. With a
        // five-character extension 255 - 14 = 241 places remain: 24 for the folders and 217 for
        // the letters.
        QTest::newRow("240-character file name") << "/home/ann/My Pictures/Holiday/" + QString(235, u'c') + ".jpeg"
                                                 << "homeannMyPicturesHoliday" + QString(217, u'c') << ".jpeg";
        // With no extension to keep, the hash ends the name and 255 - 9 = 246 letters remain.
        QTest::newRow("no extension") << "/" + QString(300, u'd') << QString(246, u'd') << "";
        // What follows the dot is far too long to be an extension, so the dot counts as ordinary
        // text: "a.b" plus 243 letters fill the 246 places.
        QTest::newRow("a dot far from the end") << "/a.b" + QString(300, u'e') << "a.b" + QString(243, u'e') << "";
        // Each character is one underscore by the time the length is measured: 1 + 241 + 9 + 4 =
        // 255.
        QTest::newRow("CJK") << QString::fromUtf8("/p/") + QString(300, QChar(0x65E5)) + ".png"
                             << "p" + QString(241, u'_') << ".png";
    }
    void longRemoteNamesAreShortened()
    {
        QFETCH(QString, path);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const QString remote = FlattenedFileName(path);
        QCOMPARE(remote.size(), 255);
        QVERIFY2(remote.startsWith(start), qPrintable(remote));
        // The extension is escaped so that its dot matches only a dot. For the rows without an
        // extension the pattern ends right after the eight hash digits.
        QVERIFY2(QRegularExpression("^_[0-9a-f]{8}" + QRegularExpression::escape(end) + "$")
                     .match(remote.mid(start.size())).hasMatch(),
                 qPrintable(remote));
        // Stable from build to build; another path never meets it.
        QCOMPARE(FlattenedFileName(path), remote);
        QString other = path;
        // Changes the last character before the extension, which lies in the part that is cut off.
        // The visible start stays the same, so only the hash can tell the two paths apart.
        other[other.size() - end.size() - 1] = u'z';
        QVERIFY(FlattenedFileName(other) != remote);
        QVERIFY(FlattenedFileName(other).startsWith(start));
        // Flattening would drop the added space, so the names differ only because the hash is
        // taken over the path and not over the flattened name.
        QVERIFY(FlattenedFileName(path + " ") != remote);
    }

    // Append returns the name really used, which callers must put into the page in place of the
    // one they asked for. A taken name gets a counter before its extension. Taken means equal
    // without regard to case, so CAB.jpg meets both Cab.jpg and Cab_2.jpg and becomes CAB_3.jpg.
    void uploadListKeepsRemoteNamesDistinct()
    {
        ListingUploadList list;
        QCOMPARE(list.Append("C:\\a\\b.jpg", FlattenedFileName("C:\\a\\b.jpg")), QString("Cab.jpg"));
        // Both paths flatten to Cab.jpg, since the separators are dropped: the case flattening
        // alone can't keep apart.
        QCOMPARE(list.Append("C:\\ab.jpg", FlattenedFileName("C:\\ab.jpg")), QString("Cab_2.jpg"));
        // The same file again keeps the name it got, also the renamed one.
        QCOMPARE(list.Append("C:\\ab.jpg", "Cab.jpg"), QString("Cab_2.jpg"));
        // The known local path decides, not the requested name: each of the two files gets back
        // the name it was first given.
        QCOMPARE(list.Append("C:\\a\\b.jpg", "Cab.jpg"), QString("Cab.jpg"));
        // Names differing only in case would overwrite each other on some servers.
        QCOMPARE(list.Append("/x/CAB.jpg", "CAB.jpg"), QString("CAB_3.jpg"));
        QCOMPARE(list.Append("/noext", "noext"), QString("noext"));
        // With no extension the counter simply goes at the end.
        QCOMPARE(list.Append("/no/ext", "noext"), QString("noext_2"));
        QCOMPARE(list.LocalPaths.size(), list.RemoteNames.size());
        // Seven calls give seven entries: a file appended again reuses its name but is still
        // listed again.
        QCOMPARE(list.Count(), 7);
        list.Clear();
        QCOMPARE(list.Count(), 0);
        // Clearing forgets the given names as well, so this file now gets the plain name that was
        // taken before.
        QCOMPARE(list.Append("C:\\ab.jpg", "Cab.jpg"), QString("Cab.jpg"));
        // A second file of a name at the host's limit: the counter still fits.
        const QString longest = QString(251, u'f') + ".jpg";
        QCOMPARE(list.Append("/one", longest), longest);
        // Two letters give way to "_2", so 249 + 2 + 4 is again 255.
        QCOMPARE(list.Append("/two", longest), QString(249, u'f') + "_2.jpg");
    }

    void fillTemplate()
    {
        // The value of Title looks like a marker itself. A second pass would turn it into 740, and
        // a seller's text containing braces would be altered in the same way.
        const PageValues v{{"W", "740"}, {"Title", "{W}"}};
        // One pass: an inserted value is not scanned again; unknown braces stay.
        QCOMPARE(FillTemplate(QString("<T w={W}>{Title}{ var x; }{Nope}{"), v),
                 QString("<T w=740>{W}{ var x; }{Nope}{"));
        // An unknown template name gives an empty list and no error, so a misspelt name shows up
        // only as missing output.
        QVERIFY(PageTemplate("NoSuchTemplate").isEmpty());
        QCOMPARE(PageTemplate("PastingComments").size(), 13);
    }

    void emptyListingPagesByteForByte_data()
    {
        QTest::addColumn<QString>("color");
        QTest::addColumn<QByteArray>("bodyTag");
        QTest::newRow("no colour") << QString() << QByteArray("<body>");
        QTest::newRow("colour") << QString("FF8040") << QByteArray("<body bgcolor=\"#FF8040\">");
    }
    // The same web page is expected for both rows: the background colour shows only in the body
    // tag of the local page.
    void emptyListingPagesByteForByte()
    {
        QFETCH(QString, color);
        QFETCH(QByteArray, bodyTag);
        BuildFixture fx;
        fx.in.AppliedLook.BackgroundColor = color;
        const ListingBuildResult r = fx.Build();
        // Build writes the web page itself, whereas the local page is only returned and has to be
        // saved by the separate call below.
        QVERIFY(r.WebPageSaved);
        QVERIFY(SaveLocalPreviewPage(fx.in.DataFolder, r.LocalPage));
        QCOMPARE(ReadFile(fx.Data("html.html")), ReadFile(FixturePath("builder/empty-web.html")));
        QByteArray local = ReadFile(FixturePath("builder/empty-local.html"));
        // The stored page has a bare body tag, so one fixture file serves both rows; for the row
        // without a colour this replaces the tag with itself.
        local.replace("<body>", bodyTag);
        QCOMPARE(ReadFile(fx.Data("HtmlPreview.html")), local);
        QCOMPARE(fx.uploads.Count(), 0);
        QVERIFY(r.Messages.isEmpty());
        // No frame files: no framed preview.
        QVERIFY(WriteFramedPreview(fx.in.DataFolder, r.LocalPage, fx.lists));
        // Having no frame files isn't an error: the call above returns true and simply writes
        // nothing.
        QVERIFY(!QFile::exists(fx.Data("HtmlPreviewEbay.html")));
    }

    void framedPreviewJoinsFrameFiles()
    {
        BuildFixture fx;
        // The top part has no line end while the bottom part has one, which shows that a line end
        // is added after each part whatever it already has. That is why the expected text ends in
        // two.
        WriteFile(fx.Data("P_Ebay_T.txt"), "<top>");
        WriteFile(fx.Data("P_Ebay_B.txt"), "<bottom>\r\n");
        const ListingBuildResult r = fx.Build();
        QVERIFY(WriteFramedPreview(fx.in.DataFolder, r.LocalPage, fx.lists));
        const QByteArray expected = "<top>\r\n" + TextFile::EncodePage8Bit(PageText(r.LocalPage)) + "\r\n<bottom>\r\n\r\n";
        QCOMPARE(ReadFile(fx.Data("HtmlPreviewEbay.html")), expected);
    }

    // Runs a complete build with all three extra files in use and checks that the two pages refer
    // to them differently: the web page by remote address, the local one by a path on this
    // machine.
    void uploadOrderMusicBackgroundBanner()
    {
        BuildFixture fx;
        const QString tune = fx.dir.path() + QStringLiteral("/My Music/tune (2).mp3");
        QDir().mkpath(fx.dir.path() + QStringLiteral("/My Music"));
        WriteFile(tune, "new tune");
        // An older file of the same name already lies where the copy goes, so the build has to
        // overwrite it.
        WriteFile(fx.Data("tune (2).mp3"), "old tune");
        fx.in.BackgroundMusicPath = tune;
        fx.in.BackgroundImagePath = QStringLiteral("/gone/bg picture.jpg"); // listed even though missing
        fx.in.AppliedLook.BackgroundFromWeb = QStringLiteral("False");
        fx.UseBanner();
        const ListingBuildResult r = fx.Build();

        const QString copy = fx.Data("tune (2).mp3");
        // The order is music, background, banner. For the music the copy in the data folder is
        // listed, not the seller's original.
        QCOMPARE(fx.uploads.LocalPaths, QStringList({copy, "/gone/bg picture.jpg", fx.Program("banner.jpg")}));
        QCOMPARE(fx.uploads.RemoteNames,
                 QStringList({FlattenedFileName(copy), "gonebgpicture.jpg", "banner.jpg"}));
        // The finished page isn't part of this list, so code that sends the files has to deal with
        // it separately.
        QVERIFY(!fx.uploads.LocalPaths.contains(fx.Data("html.html")));
        // The copy is refreshed from the seller's file.
        QCOMPARE(ReadFile(copy), QByteArray("new tune"));

        const QString web = QString::fromLatin1(ReadFile(fx.Data("html.html")));
        // The remote name comes from the path of the copy, so it contains the flattened data
        // folder and not "My Music".
        const QString src = fx.in.ListingUrl + FlattenedFileName(copy);
        QVERIFY(web.contains("<embed src=\"" + src + "\" autostart=\"true\" loop=\"true\" width=\"200\" height=\"25\"></embed><noembed>\r\n"
                             "<bgsound src=\"" + src + "\" loop=\"infinite\"></noembed>\r\n"));
        QVERIFY(web.contains("<TD background=\"" + fx.in.ListingUrl + "gonebgpicture.jpg\"><BR>"));
        const QString local = PageText(r.LocalPage);
        // The local page plays the seller's original, not the copy.
        QVERIFY(local.contains("<embed src=\"" + tune + "\""));
        QVERIFY(local.contains("<body background=\"/gone/bg picture.jpg\">"));
        // The music stands before the first block in both pages.
        QVERIFY(web.indexOf("<embed") < web.indexOf("<BR><BR>\r\n</TD></TR></TBODY></TABLE></CENTER>"));
    }

    // When the seller's tune is gone nothing is copied, yet the upload entry and the page lines
    // are produced as usual. An entry in the list is therefore no proof that the file exists.
    void musicWithoutSellerFile()
    {
        BuildFixture fx;
        fx.in.BackgroundMusicPath = QStringLiteral("/nowhere/song.mid");
        fx.Build();
        QCOMPARE(fx.uploads.LocalPaths, QStringList{fx.Data("song.mid")});
        QVERIFY(!QFile::exists(fx.Data("song.mid")));
        QCOMPARE(fx.lists.MusicWeb.size(), 7);
        QVERIFY(fx.lists.MusicLocal.contains("<bgsound src=\"/nowhere/song.mid\" loop=\"infinite\"></noembed>"));
    }

    // Source and target of the copy are the same file here. Refreshing the copy by deleting the
    // target first would destroy the seller's only tune.
    void musicChosenInsideDataFolderStays()
    {
        BuildFixture fx;
        WriteFile(fx.Data("song.wav"), "tune");
        fx.in.BackgroundMusicPath = fx.Data("song.wav");
        fx.Build();
        QCOMPARE(ReadFile(fx.Data("song.wav")), QByteArray("tune"));
        QCOMPARE(fx.uploads.LocalPaths, QStringList{fx.Data("song.wav")});
    }

    void pageBackground_data()
    {
        QTest::addColumn<QString>("fromWeb");
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("localPath");
        QTest::addColumn<QString>("color");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("pairs");
        const QString cat = "http://web.test/Common/BG/paper/paper.jpg";
        // The catalogue picture wins although a local picture and a colour are set too, and it
        // adds no upload because it is already on the web.
        QTest::newRow("catalogue") << "True" << cat << "/pics/bg.jpg" << "ff0000"
                                   << "<CENTER><TABLE width=\"100%\"><TBODY><TR><TD background=\"" + cat + "\"><BR>"
                                   << "<body background=\"" + cat + "\">" << 0;
        // A local picture beats the colour. {ListingUrl} is replaced in the test, since the rows
        // are made before there is a fixture.
        QTest::newRow("local") << "False" << "" << "/pics/bg.jpg" << "ff0000"
                               << "<CENTER><TABLE width=\"100%\"><TBODY><TR><TD background=\"{ListingUrl}picsbg.jpg\"><BR>"
                               << "<body background=\"/pics/bg.jpg\">" << 1;
        // The picture is opened and uploaded as picked; its remote name is lower case.
        QTest::newRow("local, mixed case") << "False" << "" << "/Pics/My BG.JPG" << ""
                               << "<CENTER><TABLE width=\"100%\"><TBODY><TR><TD background=\"{ListingUrl}picsmybg.jpg\"><BR>"
                               << "<body background=\"/Pics/My BG.JPG\">" << 1;
        // The colour goes into the local body tag only; the table cell opening the web page stays
        // plain.
        QTest::newRow("colour") << "False" << "" << "" << "ff0000"
                                << "<CENTER><TABLE width=\"100%\"><TBODY><TR><TD><BR>" << "<body bgcolor=\"#ff0000\">" << 0;
        QTest::newRow("nothing") << "" << "" << "" << ""
                                 << "<CENTER><TABLE width=\"100%\"><TBODY><TR><TD><BR>" << "<body>" << 0;
    }
    void pageBackground()
    {
        QFETCH(QString, fromWeb);
        QFETCH(QString, image);
        QFETCH(QString, localPath);
        QFETCH(QString, color);
        QFETCH(QString, opener);
        QFETCH(QString, body);
        QFETCH(int, pairs);
        BuildFixture fx;
        fx.in.AppliedLook.BackgroundFromWeb = fromWeb;
        fx.in.AppliedLook.BackgroundImage = image;
        fx.in.AppliedLook.BackgroundColor = color;
        fx.in.BackgroundImagePath = localPath;
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        // Runs this one step alone, so the upload count checked below can come from nothing but
        // the background.
        b.WritePageBackground();
        // opener is this function's own copy of the row's value, so it can be completed in place.
        opener.replace("{ListingUrl}", fx.in.ListingUrl);
        QCOMPARE(fx.lists.WebOpener, QStringList{opener});
        QCOMPARE(fx.lists.LocalBodyTag, QStringList{body});
        QCOMPARE(fx.uploads.Count(), pairs);
    }

    void blockOrder_data()
    {
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<bool>("standard");
        QTest::addColumn<QString>("expected"); // what stands between the opener and the closer
        const QString d = "<BR>\r\n\r\n";      // the description list's lone <BR>
        const QString f = "<flash>\r\n\r\n";
        // Only the flash and description blocks have content in this test. The other names in the
        // default order add nothing, not even a separator.
        QTest::newRow("default") << DefaultBlockOrder() << false << f + "<BR><BR>\r\n" + d + "<BR><BR>\r\n";
        // The standard description adds one <BR> to the separator after the description and leaves
        // the one after the flash banner alone.
        QTest::newRow("standard shown") << DefaultBlockOrder() << true << f + "<BR><BR>\r\n" + d + "<BR><BR><BR>\r\n";
        // A block named twice is written twice, each time with its own separator.
        QTest::newRow("twice") << QStringList{"Item Description", "Flash Banner", "Item Description"} << false
                               << d + "<BR><BR>\r\n" + f + "<BR><BR>\r\n" + d + "<BR><BR>\r\n";
        // Block names are matched with their exact case, so a misspelt name is skipped without an
        // error.
        QTest::newRow("wrong case") << QStringList{"item description", "Flash banner", "Map"} << false << QString();
        QTest::newRow("short") << QStringList{"Flash Banner"} << false << f + "<BR><BR>\r\n";
        QTest::newRow("empty") << QStringList{} << false << QString();
    }
    void blockOrder()
    {
        QFETCH(QStringList, order);
        QFETCH(bool, standard);
        QFETCH(QString, expected);
        BuildFixture fx;
        fx.in.BlockOrder = order;
        fx.in.StandardDescription = standard;
        // The watch buttons stand right before the first block, which gives the test a fixed mark
        // to measure from.
        fx.in.WatchButtons = true;
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        b.WriteDescriptionBlocks();
        b.WritePageBackground();
        // The flash fragments are set by hand, so the result doesn't depend on how the flash block
        // itself is made.
        fx.lists.FlashWeb = QStringList{"<flash>"};
        fx.lists.FlashLocal = QStringList{"<flash>"};
        const QString web = PageText(b.AssembleWebPage());
        const QString opener = "<TD><BR>\r\n\r\n";
        const QString watchEnd = "</TD></TR></table><BR>\r\n";
        const qsizetype from = web.indexOf(watchEnd);
        // This also fails when the buttons are missing: indexOf then gives -1, and no index can be
        // lower than that.
        QVERIFY(web.indexOf(opener) < from); // watch buttons come first, also for a short list
        const qsizetype to = web.indexOf("</TD></TR></TBODY></TABLE></CENTER>");
        // Takes exactly what lies between the end of the watch buttons and the closing tags, so an
        // unexpected extra block would show up as well.
        QCOMPARE(web.mid(from + watchEnd.size(), to - from - watchEnd.size()), expected);
        // The local page places the description only with more than its <BR>.
        const QString local = PageText(b.AssembleLocalPage());
        // The description holds nothing but its <BR> here, so the local page leaves out both the
        // block and its separator, unlike the web page.
        QCOMPARE(local.contains("<BR>\r\n\r\n<BR><BR>"), false);
        QCOMPARE(local.count("<flash>"), web.count("<flash>"));
    }

    // Feedback has no text here, but FeedbackLinesAdded still brings its empty line and separator,
    // the first group in the expected text. Four blocks are named and only three separators
    // appear, because the one without content is left out entirely.
    void feedbackSeparatorFollowsButton()
    {
        BuildFixture fx;
        fx.in.BlockOrder = QStringList{"Feedback", "Hosted Files", "Tools", "Image Gallery"};
        fx.in.FeedbackLinesAdded = true;
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        b.WritePageBackground();
        fx.lists.Conversions = QStringList{"<conv>"};
        fx.lists.Views36Web = QStringList{"<v36>"};
        const QString web = PageText(b.AssembleWebPage());
        QVERIFY(web.contains("<TD><BR>\r\n\r\n\r\n<BR><BR><BR>\r\n<conv>\r\n\r\n<BR><BR><BR>\r\n<v36>\r\n\r\n<BR><BR><BR>\r\n</TD>"));
    }

    void widths_data()
    {
        QTest::addColumn<bool>("w2");
        QTest::addColumn<bool>("w3");
        QTest::addColumn<QString>("w");
        QTest::addColumn<QString>("wi");
        // The row is called 750, but the table is 740 wide. The inner width is 60 less in each
        // row: 680, 940 and 1190.
        QTest::newRow("750") << false << false << "740" << "680";
        QTest::newRow("1000") << true << false << "1000" << "940";
        // Both boxes are checked here, and the third width wins over the second.
        QTest::newRow("1250") << true << true << "1250" << "1190";
    }
    void widths()
    {
        QFETCH(bool, w2);
        QFETCH(bool, w3);
        QFETCH(QString, w);
        QFETCH(QString, wi);
        BuildFixture fx;
        fx.in.Width2Checked = w2;
        fx.in.Width3Checked = w3;
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        QCOMPARE(b.W(), w);
        QCOMPARE(b.Wi(), wi);
        const QStringList head = b.ListingBoxHead("Tools", "ffffff");
        QCOMPARE(head.size(), 12);
        QCOMPARE(head.at(1), "<TABLE style=\"background-color: #cc0000\" cellSpacing=0 cellPadding=3 width=" + w + ">");
        QCOMPARE(head.at(3), QString("<TD bgcolor=\"#cc0000\"><FONT face=\"Verdana\" size=\"-1\" color=\"#ffffff\"><B>Tools</B></FONT></TD>"));
        QCOMPARE(head.at(9), "<TABLE style=\"border:2px solid #dddddd; background-color: #ffffff\" cellSpacing=0 cellPadding=3 width=" + w + ">");
        // The closing part uses the inner width, while the two tables of the head use the full
        // one.
        QCOMPARE(b.ListingBoxClose("ffffff").at(0),
                 "<TABLE style=\"border:2px solid #ffffff; background-color: #ffffff\" cellSpacing=0 cellPadding=0 width=" + wi + ">");
        fx.in.AppliedLook.BorderColor2Inner = "FFFFCC";
        ListingPageBuilder look(fx.in, fx.lists, fx.uploads);
        // The inner colour from the look applies to the gallery box but not to "Files", which
        // stays white.
        QCOMPARE(look.BoxInnerColor("Image Gallery"), QString("FFFFCC"));
        QCOMPARE(look.BoxInnerColor("Files"), QString("ffffff"));
        fx.in.TitleBars = false;
        // Without title bars the first eight lines are left out and the remaining four, the
        // bordered box itself, stay the same.
        QCOMPARE(ListingPageBuilder(fx.in, fx.lists, fx.uploads).ListingBoxHead("Tools", "ffffff"), head.mid(8));
    }

    void lookDefaultsFillOnlyEmptyFields()
    {
        LookSettings a;
        // The one field set beforehand shows that a value already chosen isn't overwritten.
        a.BorderColor = "000000";
        QString size;
        ApplyLookDefaults(a, size);
        QCOMPARE(a.BorderColor, QString("000000"));
        // Six colours of six digits each are joined and compared at once; read the expected text
        // in groups of six, in the order of the fields.
        QCOMPARE(a.BorderTextColor + a.BorderColor2 + a.BorderColor2Inner + a.TextLine1 + a.TextLine2 + a.TextLine3,
                 QString("ffffffddddddffffff0000ff000000008000"));
        QCOMPARE(a.FontWeb, QString("Verdana"));
        // The size comes back through the separate argument and is also stored in the look, so the
        // two agree.
        QCOMPARE(size, QString("-1"));
        QCOMPARE(a.FontSize, QString("-1"));
        // Stays empty on purpose: an empty background colour means a body tag without bgcolor, so
        // a default here would colour every plain page.
        QVERIFY(a.BackgroundColor.isEmpty());
    }

    // The same two buttons differ by page: links on the web page, and pictures with an explaining
    // alert on the local one, where a click must not leave the preview.
    void watchButtons()
    {
        BuildFixture fx;
        fx.in.WatchButtons = true;
        fx.in.SellerUserName = "annsells";
        fx.in.FavoriteSellerHost = "http://members.test";
        fx.in.WatchServiceHost = "http://watch.test";
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        const QString web = PageText(b.AssembleWebPage());
        // The space before 740 belongs to the markup produced, so the comparison needs it too.
        QVERIFY(web.contains(
            "<table align=\"center\" width=\" 740\" border=\"0\"><TR><TD align=\"center\">\r\n"
            "<a href=\"http://members.test/ws/eBayISAPI.dll?AcceptSavedSeller&sellerid=annsells&sspageName=DB:FavList\"><IMG src=\"http://web.test/icons/favsborder.png\" alt=\"\" border=\"0\"></a>&nbsp;&nbsp;\r\n"
            "<a href=\"http://watch.test/dwtil/\" target=\"_blank\" title=\"Click here to watch this item...\"><IMG src=\"http://web.test/icons/watchborder.png\" alt=\"\" border=\"0\"></a>\r\n"
            "</TD></TR></table><BR>\r\n"));
        const QString local = PageText(b.AssembleLocalPage());
        QVERIFY(local.contains(
            "<IMG src=\"http://web.test/icons/favsborder.png\" alt=\"\" border=\"0\" onClick=\"alert('This adds you to a users favorite sellers list when live on eBay')\">&nbsp;&nbsp;\r\n"
            "<IMG src=\"http://web.test/icons/watchborder.png\" alt=\"\" border=\"0\" onClick=\"alert('This adds your item to a users watch list when live on eBay')\">\r\n"));
        // Searching the whole page also catches a link that was added somewhere other than in the
        // buttons.
        QVERIFY(!local.contains("<a href"));
    }

    void bannerInUse()
    {
        BuildFixture fx;
        // Sets up the banner's files and settings before the page is assembled, since assembling
        // is what looks for them.
        fx.UseBanner();
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        const QString web = PageText(b.AssembleWebPage());
        const QString url = fx.in.ListingUrl + "banner.jpg";
        // The addresses are rewritten, the banner's text is not.
        QVERIFY(web.contains("<table><tr><td background=\"" + url + "\"><B>Sale: see banner.jpg</B>\r\n<img src=\""
                             + url + "\"></td></tr></table>\r\n\r\n<BR><BR>\r\n"));
        // Assembling the web page is what adds the upload. The published picture in the program
        // folder is listed, not the one in the banners folder.
        QCOMPARE(fx.uploads.LocalPaths, QStringList{fx.Program("banner.jpg")});
        const QString local = PageText(b.AssembleLocalPage());
        // The local page takes the picture through a relative path and puts the banner into a
        // centred table of its own, which the web page doesn't have.
        QVERIFY(local.contains("<table align=\"center\" width=\" 740\" border=\"0\"><TR><TD align=\"center\">\r\n"
                               "<table><tr><td background=\"../banners/banner.jpg\"><B>Sale: see banner.jpg</B>\r\n"
                               "<img src=\"../banners/banner.jpg\"></td></tr></table>\r\n\r\n"
                               "</TD></TR></table><BR>\r\n<BR><BR>\r\n"));
        QCOMPARE(fx.uploads.Count(), 1); // the local page adds no pair
    }

    void bannerAbsent_data()
    {
        QTest::addColumn<QString>("change");
        // "no" is a setting, not a file. The other rows name a file, relative to the program
        // folder, that is removed from a complete banner, so each one shows that this file alone
        // is needed.
        QTest::newRow("not in use") << "no";
        QTest::newRow("no banner.dat") << "banners/banner.dat";
        QTest::newRow("no picture") << "banner.jpg";
        QTest::newRow("no fragment") << "banners/bannerhtmlfinal.html";
    }
    void bannerAbsent()
    {
        QFETCH(QString, change);
        BuildFixture fx;
        if (change == "no")
            fx.UseBanner("no");
        else {
            fx.UseBanner();
            // The check on remove() makes sure the file was there, so a wrong name in a row can't
            // pass unnoticed.
            QVERIFY(QFile::remove(fx.Program(change)));
        }
        fx.Build();
        QCOMPARE(fx.uploads.Count(), 0);
        // Looks for the bare word, so neither the fragment nor a leftover address may remain in
        // the page.
        QVERIFY(!ReadFile(fx.Data("html.html")).contains("banner"));
    }

    void pageSaveFailureIsReported()
    {
        BuildFixture fx;
        // A folder where the pages belong: neither can be written.
        QVERIFY(QDir().mkpath(fx.Data("html.html")));
        // A folder of that name makes opening the file for writing fail, whatever rights the user
        // running the test has.
        QVERIFY(QDir().mkpath(fx.Data("HtmlPreview.html")));
        const ListingBuildResult r = fx.Build();
        // A failed save doesn't stop the build: it is reported in this flag, and the local page is
        // still returned and handed to the next call.
        QVERIFY(!r.WebPageSaved);
        QVERIFY(!SaveLocalPreviewPage(fx.in.DataFolder, r.LocalPage));
    }
};

// Creates only a QCoreApplication, so these tests run without a display. A test that needs widgets
// or fonts would need another main macro.
QTEST_GUILESS_MAIN(TestBuilder)
#include "tst_builder.moc"
