// The page blocks of the seller's files and links: Word ... PDF, websites,
// hosted files, feedback and the map, with their upload pairs.
#include "tst_builder_fixture.h"

#include <QDir>
#include <QTest>

using namespace TestSupport;
using BuilderTest::BuildFixture;

class TestBuilderFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wordBlockWithOnlySlot2();
    void audioAndPdfExtraLines();
    void videoWithOnlyTheSecondCode();
    void websitesHead_data();
    void websitesHead();
    void websitesFileWithoutLines();
    void websitesFileUnreadable_data();
    void websitesFileUnreadable();
    void hostedFiles();
    void feedback_data();
    void feedback();
    void map_data();
    void map();
    void mapWithoutPictureOrLink();
    void uploadOrder();
};

namespace {

// The three fonts of an entry: blue for the link, black for the hint below it, green for a
// website's address.
const QString F1 = QStringLiteral(R"(<FONT face="Verdana" size="-1" color="#0000ff">)");
const QString F2 = QStringLiteral(R"(<FONT face="Verdana" size="-1" color="#000000">)");
const QString F3 = QStringLiteral(R"(<FONT face="Verdana" size="-1" color="#008000">)");
// Expected web addresses are this base followed by the remote name, so it has to agree with the
// address that the fixture sets up. The same goes for Icons.
const QString Web = QStringLiteral("http://data.test/Drive/2112026/7abcdefghseller/");
const QString Icons = QStringLiteral("http://web.test/icons/");

// Seven entries, with the title inside the fourth. The count matters to the comparison at the end
// of websitesHead.
QStringList TitleBar(const QString &title)
{
    return {R"(<DIV align="center">)",
            R"(<TABLE style="background-color: #cc0000" cellSpacing=0 cellPadding=3 width=740>)",
            R"(<TBODY><TR>)",
            R"(<TD bgcolor="#cc0000"><FONT face="Verdana" size="-1" color="#ffffff"><B>)" + title
                + R"(</B></FONT></TD>)",
            R"(</TR></TBODY>)",
            R"(</TABLE>)",
            R"(</DIV>)"};
}

// Four entries that leave the cell, row, table and DIV open; Close() ends them.
QStringList BoxBody()
{
    return {R"(<DIV align="center">)",
            R"(<TABLE style="border:2px solid #dddddd; background-color: #ffffff" cellSpacing=0 cellPadding=3 width=740>)",
            R"(<TBODY><TR>)", R"(<TD bgcolor="#ffffff" align="left">)"};
}

// The <BR> belongs to the title bar: with title bars off, a box starts directly with BoxBody().
QStringList Head(const QString &title)
{
    return TitleBar(title) + QStringList{"<BR>"} + BoxBody();
}

// Eight entries: a small table without cells, then the closing tags for what BoxBody() opened.
QStringList Close()
{
    return {R"(<TABLE style="border:2px solid #ffffff; background-color: #ffffff" cellSpacing=0 cellPadding=0 width=680>)",
            R"(<TBODY><TR>)", R"(</TR></TBODY>)", R"(</TABLE>)", R"(</TD>)", R"(</TR></TBODY>)", R"(</TABLE>)",
            R"(</DIV>)"};
}

// Ends with an open cell that receives the block's entries; InnerClose closes that cell and the
// table.
QStringList IconCell(const QString &icon)
{
    return {R"(<TABLE style="background-color: #ffffff" valign=top>)",
            R"(<TD valign=top><IMG src=")" + Icons + icon + R"(" alt="" border="0" width="81" height="76"></TD>)",
            "<TD>"};
}

const QStringList InnerClose{"</TD>", "</TR></TBODY></TABLE>"};

// The two addresses are fixed here, so a test that uses this list must set MediaPlayerLink and
// QuickTimeLink to the same values.
QStringList PlayerLinks()
{
    return {"<BR>", R"(<TABLE border="0" width="680"><TBODY><TR>)",
            R"(<TD align="right"><A href="http://player.test/get" target="_blank"><IMG src="http://web.test/icons/mediaplayer.jpg" border="0"></A> )",
            R"(<A href="http://quicktime.test/get" target="_blank"><IMG src="http://web.test/icons/quicktime.gif" border="0"></A></TD>)",
            R"(</TR></TBODY></TABLE>)"};
}

// Entries are compared before the sizes, so that a failure shows the first entry that differs
// rather than just two counts. QCOMPARE returns from this helper only; the calling test goes on
// and is still marked as failed.
void Compare(const QStringList &actual, const QStringList &expected)
{
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i)
        QCOMPARE(actual.at(i), expected.at(i));
    QCOMPARE(actual.size(), expected.size());
}

} // namespace

void TestBuilderFiles::wordBlockWithOnlySlot2()
{
    BuildFixture fx;
    // Only the second slot is filled, so the block must not depend on the first one.
    fx.in.WordSlots[1] = {"/home/Ann/My Docs/Notes (2).DOC", "Manual & <guide>"};
    fx.Build();
    // The description is escaped in both renditions, so the tail of the link is shared and only
    // the href differs.
    const QString entryTail = F1 + "Manual &amp; &lt;guide&gt;</FONT></a><BR>";
    const QStringList click{F2 + "Click the above link to open the Word File</FONT><BR>", "<BR>"};
    Compare(fx.lists.WordWeb,
            Head("Word Files") + IconCell("worddoc.png")
                + QStringList{R"(<a href=")" + Web + R"(homeannmydocsnotes2.doc" target="_blank">)" + entryTail}
                + click + InnerClose + Close());
    // The local link uses the path as given, with its capitals, blanks and parentheses.
    Compare(fx.lists.WordLocal,
            Head("Word Files") + IconCell("worddoc.png")
                + QStringList{R"(<a href="/home/Ann/My Docs/Notes (2).DOC" target="_blank">)" + entryTail}
                + click + InnerClose + Close());
    QCOMPARE(fx.uploads.LocalPaths, QStringList{"/home/Ann/My Docs/Notes (2).DOC"});
    // Lower case, with slashes, blanks and parentheses removed and the dot before the extension
    // kept. The web link above must use the same name, or it would point to a file that was never
    // uploaded.
    QCOMPARE(fx.uploads.RemoteNames, QStringList{"homeannmydocsnotes2.doc"});
    // Nothing in a block: nothing at all.
    QVERIFY(fx.lists.ExcelWeb.isEmpty() && fx.lists.PdfLocal.isEmpty() && fx.lists.VideoWeb.isEmpty());
}

void TestBuilderFiles::audioAndPdfExtraLines()
{
    BuildFixture fx;
    fx.in.MediaPlayerLink = "http://player.test/get";
    fx.in.QuickTimeLink = "http://quicktime.test/get";
    fx.in.AdobeLink = "http://reader.test/get";
    fx.in.AudioSlots[0] = {"/m/song.mp3", ""};
    fx.in.PdfSlots[0] = {"/d/a.pdf", "Leaflet"};
    fx.Build();
    const QStringList &audio = fx.lists.AudioWeb;
    // A sound file gets two links to the same address, first the play picture and then the
    // description. indexOf gives -1 when the entry is missing, and the box head rules out 0, hence
    // the test for more than 0.
    const int play = int(audio.indexOf(R"(<a href=")" + Web + R"(msong.mp3" target="_blank">)" + F1
                                       + R"(<img src="http://web.test/icons/Play.png" alt="play"></FONT></a><BR>)"));
    QVERIFY(play > 0);
    // An empty description leaves nothing between the font tags.
    QCOMPARE(audio.at(play + 1), R"(<a href=")" + Web + R"(msong.mp3" target="_blank">)" + F1 + "</FONT></a><BR>");
    QCOMPARE(audio.at(play + 2), F2 + "Click the above link to open the Sound File</FONT><BR>");
    // The play link, the text link, the hint and a <BR> take four entries; the rest of the list
    // must be exactly the closing parts with the player links between them.
    Compare(audio.mid(play + 4), InnerClose + PlayerLinks() + Close());
    QVERIFY(audio.at(play + 3) == "<BR>");
    QVERIFY(PlayerLinks().at(2).endsWith("</A> "));

    // Counted from the end: 2 entries of InnerClose, 4 for the reader link and 8 of Close() make
    // 14, of which the first 6 are compared.
    Compare(fx.lists.PdfLocal.mid(fx.lists.PdfLocal.size() - 14, 6),
            InnerClose
                + QStringList{"<BR>", R"(<TABLE border="0" width="680"><TBODY><TR>)",
                              R"(<TD align="right"><A href="http://reader.test/get" target="_blank"><IMG src="http://web.test/icons/GET_adobe_reader.gif" width="88" height="31" border="0"></A></TD>)",
                              R"(</TR></TBODY></TABLE>)"});
}

void TestBuilderFiles::videoWithOnlyTheSecondCode()
{
    BuildFixture fx;
    fx.in.MediaPlayerLink = "http://player.test/get";
    fx.in.QuickTimeLink = "http://quicktime.test/get";
    fx.in.TitleBars = false;
    // The code is put on the page as it stands: the & is not escaped, and the line break stays
    // inside a single entry.
    fx.in.VideoCode2 = "<iframe src=\"http://v.test/a?x=1&y=2\">\r\n</iframe>";
    fx.Build();
    const QStringList expected = BoxBody() + IconCell("filmcamera.png")
                                 + QStringList{"<P ALIGN=CENTER><iframe src=\"http://v.test/a?x=1&y=2\">\r\n</iframe></P>"}
                                 + InnerClose + PlayerLinks() + Close();
    // Nothing in this block refers to a local file, so both renditions are equal and no upload is
    // added.
    Compare(fx.lists.VideoWeb, expected);
    Compare(fx.lists.VideoLocal, expected);
    QCOMPARE(fx.uploads.Count(), 0);
}

void TestBuilderFiles::websitesHead_data()
{
    QTest::addColumn<bool>("titleBars");
    QTest::newRow("title bars") << true;
    QTest::newRow("no title bars") << false;
}
void TestBuilderFiles::websitesHead()
{
    QFETCH(bool, titleBars);
    BuildFixture fx;
    fx.in.TitleBars = titleBars;
    // The file is read as pairs of lines, address then description. The second pair has an empty
    // description and the last address has no second line at all; both show the address as the
    // link text instead.
    WriteFile(fx.Data("WebsitesReview.txt"),
              "http://a.test/?p=1&q=2\r\nA & B <shop>\r\nhttp://b.test/\r\n\r\nhttp://odd.test/\r\n");
    // Links from the slots follow those from the file, and the empty slots before this one add
    // nothing.
    fx.in.WebLinks[3] = {"http://www.link.test/\"x\"", "My \"link\""};
    fx.Build();
    QStringList head = titleBars ? TitleBar("Websites") : QStringList();
    // This block has its <BR> inside the DIV, and has it with or without a title bar. That is why
    // Head() cannot be used and the DIV of BoxBody() is skipped.
    head += QStringList{R"(<DIV align="center">)", "<BR>"} + BoxBody().mid(1);
    // Link target, text and shown address are passed separately because they are escaped
    // differently: for the slot link the quotes become &quot; in the href but stay plain in the
    // other two.
    auto entry = [](const QString &href, const QString &text, const QString &url) {
        return QStringList{R"(<a href=")" + href + R"(" target="_blank">)" + F1 + text + "</FONT></a><BR>",
                           F2 + "Click the above link to open the website</FONT><BR>",
                           F3 + url + "</FONT><BR>", "<BR>"};
    };
    Compare(fx.lists.Websites,
            head + IconCell("weblink.png") + entry("http://a.test/?p=1&amp;q=2", "A &amp; B &lt;shop&gt;",
                                                   "http://a.test/?p=1&amp;q=2")
                + entry("http://b.test/", "http://b.test/", "http://b.test/")
                + entry("http://odd.test/", "http://odd.test/", "http://odd.test/")
                + entry("http://www.link.test/&quot;x&quot;", "My \"link\"", "http://www.link.test/\"x\"")
                + InnerClose + Close());
    // The other boxes keep their <BR> after the title bar.
    BuildFixture other;
    other.in.TitleBars = titleBars;
    other.in.WordSlots[0] = {"/a.doc", "d"};
    other.Build();
    // With a title bar, 9 entries cover its seven, the <BR> and the DIV. Without one, 2 entries
    // are enough to show that the table follows the DIV directly.
    const int n = titleBars ? 9 : 2;
    QCOMPARE(other.lists.WordWeb.mid(0, n), (titleBars ? Head("Word Files") : BoxBody()).mid(0, n));
}

void TestBuilderFiles::websitesFileWithoutLines()
{
    BuildFixture fx;
    fx.in.TitleBars = false;
    // An existing file without lines is enough to bring up the box, with its icon and no entries.
    WriteFile(fx.Data("WebsitesReview.txt"), "");
    fx.Build();
    Compare(fx.lists.Websites, QStringList{R"(<DIV align="center">)", "<BR>"} + BoxBody().mid(1)
                                   + IconCell("weblink.png") + InnerClose + Close());
}

void TestBuilderFiles::websitesFileUnreadable_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("no link") << false;
    QTest::newRow("a link") << true;
}
void TestBuilderFiles::websitesFileUnreadable()
{
    QFETCH(bool, link);
    BuildFixture fx;
    fx.in.TitleBars = false;
    // A folder where the file belongs: it exists and cannot be read, as root too.
    QVERIFY(QDir().mkpath(fx.Data("WebsitesReview.txt")));
    if (link)
        fx.in.WebLinks[0] = {"http://a.test/", "A"};
    fx.Build();
    if (!link) {
        QVERIFY(fx.lists.Websites.isEmpty());
        return;
    }
    // The box holds the link slot's entry alone.
    Compare(fx.lists.Websites,
            QStringList{R"(<DIV align="center">)", "<BR>"} + BoxBody().mid(1) + IconCell("weblink.png")
                + QStringList{R"(<a href="http://a.test/" target="_blank">)" + F1 + "A</FONT></a><BR>",
                              F2 + "Click the above link to open the website</FONT><BR>",
                              F3 + "http://a.test/</FONT><BR>", "<BR>"}
                + InnerClose + Close());
}

void TestBuilderFiles::hostedFiles()
{
    BuildFixture fx;
    // PHOTO.JPG in capitals becomes a text link, while the lower-case .png is shown as a picture
    // even with a query behind it. The .zip address checks the escaping in both href and text.
    fx.in.HostedFiles = {"http://h.test/PHOTO.JPG", "http://h.test/a.png?s=1&t=2", "http://h.test/<x>.zip"};
    fx.Build();
    // There is no icon cell here, and the table that holds player links in other blocks is written
    // without any.
    Compare(fx.lists.HostedFiles,
            Head("Files")
                + QStringList{R"(<TABLE style="background-color: #ffffff" valign=top>)", "<TD>",
                              R"(<a href="http://h.test/PHOTO.JPG" target="_blank">)" + F1
                                  + "http://h.test/PHOTO.JPG</FONT></a><BR>",
                              F2 + "Click the above link to open the File</FONT><BR>", "<BR>",
                              R"(<a href="http://h.test/a.png?s=1&amp;t=2" target="_blank"><img src="http://h.test/a.png?s=1&amp;t=2" alt="" border="0"></a><BR>)",
                              "<BR>",
                              R"(<a href="http://h.test/&lt;x&gt;.zip" target="_blank">)" + F1
                                  + "http://h.test/&lt;x&gt;.zip</FONT></a><BR>",
                              F2 + "Click the above link to open the File</FONT><BR>", "<BR>", "</TD>",
                              "</TR></TBODY></TABLE>", "<BR>", R"(<TABLE border="0" width="680"><TBODY><TR>)",
                              "</TR></TBODY></TABLE>"}
                + Close());
    // These files are already on the web, so they are linked by address and not uploaded.
    QCOMPARE(fx.uploads.Count(), 0);
}

void TestBuilderFiles::feedback_data()
{
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("written");
    // The rows show that 3 lines leave the block out and 6 bring it in; they do not fix where in
    // between the limit lies.
    QTest::newRow("3: none") << 3 << false;
    QTest::newRow("6") << 6 << true;
}
void TestBuilderFiles::feedback()
{
    QFETCH(int, lineCount);
    QFETCH(bool, written);
    BuildFixture fx;
    // The count comes from the input and is not taken from the file, which has two lines in both
    // rows.
    fx.in.FeedbackLineCount = lineCount;
    WriteFile(fx.Data("EbayUserFeedBackEDITTEDSAFEUSAGE.html"), "<table><tr><td>A+ & fast</td></tr>\r\n</table>\r\n");
    fx.Build();
    if (!written) {
        QVERIFY(fx.lists.Feedback.isEmpty());
        return;
    }
    // The file's HTML goes in line by line without escaping, so the & in "A+ & fast" stays as it
    // is.
    Compare(fx.lists.Feedback, Head("Feedback") + QStringList{"<table><tr><td>A+ & fast</td></tr>", "</table>", "<BR>"}
                                   + Close());
    QCOMPARE(fx.uploads.Count(), 0);
}

void TestBuilderFiles::map_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("shown");
    const QString base = "http://maps.test/route?from=AB1%202CD&to=";
    // Pads the link to exactly 60 characters: the base has 41, so 19 letters are added.
    const QString sixty = base + QString(60 - base.size(), u'x');
    // The cut is made on the plain link and the escaping comes after it. The 50 characters kept
    // include the &, which grows to &amp; without shortening the visible text or being split.
    QTest::newRow("60 characters") << sixty << sixty.left(50).replace("&", "&amp;") + "...";
    const QString thirty = "http://maps.test/?q=" + QString(10, u'y');
    // The dots are added even when the link is shorter than 50 characters and nothing was cut.
    QTest::newRow("30 characters") << thirty << thirty + "...";
}
void TestBuilderFiles::map()
{
    QFETCH(QString, link);
    QFETCH(QString, shown);
    BuildFixture fx;
    // Checks the rows themselves: if the base text were edited, the link lengths named in the rows
    // could silently change.
    QCOMPARE(link.size() == 60 || link.size() == 30, true);
    WriteFile(fx.Data("MapPreview.html"), "<html></html>");
    int captures = 0;
    // Takes the place of the real capture and leaves a picture where the builder looks for it. The
    // counter shows that one capture serves both renditions.
    fx.in.CaptureMapPreview = [&] {
        ++captures;
        WriteFile(fx.Data("MapPreview.jpg"), "jpeg");
    };
    fx.in.MapLinkUrl = link;
    fx.Build();
    // The link target keeps its full length and is only escaped; the cut applies to the shown
    // text.
    const QString href = QString(link).replace("&", "&amp;");
    QCOMPARE(captures, 1);
    // The renditions differ in the icon's link: the local one opens a new window, the web one has
    // no target.
    auto tail = [&](const QString &iconTarget) {
        return QStringList{R"(<TABLE style="background-color: #ffffff" valign=top>)",
                           R"(<TD valign=top><a href=")" + href + "\"" + iconTarget
                               + R"(><IMG src="http://web.test/icons/worldmap.png" alt="" border="0" width="81" height="76"></a></TD>)",
                           "<TD>", R"(<a href=")" + href + R"(" target="_blank">)" + F1 + shown + "</FONT></a><BR>",
                           F2 + "Click the above link to calculate the distance from your postal code</FONT><BR>",
                           "<BR>", "</TD>", "</TR></TBODY></TABLE>"};
    };
    Compare(fx.lists.MapWeb, Head("Map")
                                 + QStringList{R"(<a href=")" + href + R"(" target="_blank"><img src=")" + Web
                                               + R"(MapPreview.jpg" alt=""></a>)"}
                                 + tail("") + Close());
    Compare(fx.lists.MapLocal, Head("Map")
                                   + QStringList{R"(<a href=")" + href + R"(" target="_blank"><img src=")"
                                                 + fx.Data("MapPreview.jpg") + R"(" alt=""></a>)"}
                                   + tail(R"( target="_blank")") + Close());
    QCOMPARE(fx.uploads.LocalPaths, QStringList{fx.Data("MapPreview.jpg")});
    // The picture keeps its capitals and takes no folder into its name, unlike the flattened names
    // of the other uploads.
    QCOMPARE(fx.uploads.RemoteNames, QStringList{"MapPreview.jpg"});
}

void TestBuilderFiles::mapWithoutPictureOrLink()
{
    BuildFixture fx;
    // If the capture is called, its exception must not leave Build(), or the test would end there.
    fx.in.CaptureMapPreview = [] { throw std::runtime_error("no map"); };
    fx.Build();
    QVERIFY(fx.lists.MapWeb.isEmpty());
    WriteFile(fx.Data("MapPreview.html"), "<html></html>");
    // Empties the lists so that the second build is judged on its own entries.
    fx.lists.Clear();
    fx.Build();
    // The saved map document alone brings up the box, but without a picture or link it stays
    // empty.
    Compare(fx.lists.MapWeb, Head("Map") + Close());
    Compare(fx.lists.MapLocal, Head("Map") + Close());
    QCOMPARE(fx.uploads.Count(), 0);
}

void TestBuilderFiles::uploadOrder()
{
    BuildFixture fx;
    // The fields are set in a different order from the expected uploads, so the result shows the
    // builder's own order: Word, PDF, background picture, map.
    fx.in.PdfSlots[1] = {"/d/Leaflet.PDF", ""};
    fx.in.WordSlots[0] = {"/d/Same.doc", "one"};
    // The same file in two slots gives two equal upload pairs. It is not a name clash, so no
    // number is added.
    fx.in.WordSlots[1] = {"/d/Same.doc", "two"};
    fx.in.BackgroundImagePath = "/p/back.jpg";
    // Hosted files, web links and video code are filled in to show that they add nothing to the
    // uploads.
    fx.in.HostedFiles = {"http://h.test/x.jpg"};
    fx.in.WebLinks[0] = {"http://www.a.test/", "A"};
    fx.in.VideoCode1 = "<embed>";
    WriteFile(fx.Data("MapPreview.html"), "<html></html>");
    WriteFile(fx.Data("MapPreview.jpg"), "jpeg");
    fx.Build();
    QCOMPARE(fx.uploads.LocalPaths, (QStringList{"/d/Same.doc", "/d/Same.doc", "/d/Leaflet.PDF", "/p/back.jpg",
                                                 fx.Data("MapPreview.jpg")}));
    QCOMPARE(fx.uploads.RemoteNames,
             (QStringList{"dsame.doc", "dsame.doc", "dleaflet.pdf", "pback.jpg", "MapPreview.jpg"}));
    // Both entries stand in the Word block.
    QCOMPARE(fx.lists.WordWeb.filter(Web + "dsame.doc").size(), 2);
}

// This macro creates no application object, so the code these tests reach must do without one.
QTEST_APPLESS_MAIN(TestBuilderFiles)
#include "tst_builder_files.moc"
