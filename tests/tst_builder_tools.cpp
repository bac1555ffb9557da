// The Tools and Conversions boxes, the flash banner block, the page-top
// scripts and the print and bookmark pages of the listing page.
#include "tst_builder_fixture.h"

#include "builder/ListingPageBuilder.h"

#include <QFile>
#include <QTest>

using namespace TestSupport;
using BuilderTest::BuildFixture;

namespace {

// The three font openers differ in color alone: blue for the conversion links, black for
// explanations, green for captions and shown addresses. The closing tag is not part of them, so
// each use has to append it.
const QString kF1 = "<FONT face=\"Verdana\" size=\"-1\" color=\"#0000ff\">";
const QString kF2 = "<FONT face=\"Verdana\" size=\"-1\" color=\"#000000\">";
const QString kF3 = "<FONT face=\"Verdana\" size=\"-1\" color=\"#008000\">";

// Splits on CRLF and drops one empty piece at the end, so "a\r\nb\r\n" gives two lines, not three.
// A blank line before the final break stays: "a\r\n\r\n" gives "a" and an empty line. Empty text
// gives an empty list. A lone \n does not separate, so a wrong line ending shows up as a failed
// comparison.
QStringList Lines(const QString &text)
{
    QStringList l = text.split("\r\n");
    if (!l.isEmpty() && l.last().isEmpty())
        l.removeLast();
    return l;
}

// Latin-1 maps each byte to one character, so decoding can neither fail nor merge bytes before the
// lines are compared.
QStringList FileLines(const QString &path)
{
    return Lines(QString::fromLatin1(ReadFile(path)));
}

// The lines of a white box with a title bar around the given lines.
QStringList Boxed(const QString &title, const QStringList &content)
{
    // The first eight lines form the title bar, the next four open the white box, and eight more
    // close it after the content. A box around n lines therefore has 12 + n + 8 lines, or 4 + n +
    // 8 when title bars are off. Title and content go in unchanged, so callers pass text that is
    // already escaped.
    QStringList l{
        "<DIV align=\"center\">",
        "<TABLE style=\"background-color: #cc0000\" cellSpacing=0 cellPadding=3 width=740>",
        "<TBODY><TR>",
        "<TD bgcolor=\"#cc0000\"><FONT face=\"Verdana\" size=\"-1\" color=\"#ffffff\"><B>" + title + "</B></FONT></TD>",
        "</TR></TBODY>",
        "</TABLE>",
        "</DIV>",
        "<BR>",
        "<DIV align=\"center\">",
        "<TABLE style=\"border:2px solid #dddddd; background-color: #ffffff\" cellSpacing=0 cellPadding=3 width=740>",
        "<TBODY><TR>",
        "<TD bgcolor=\"#ffffff\" align=\"left\">",
    };
    l += content;
    l += QStringList{
        "<TABLE style=\"border:2px solid #ffffff; background-color: #ffffff\" cellSpacing=0 cellPadding=0 width=680>",
        "<TBODY><TR>",
        "</TR></TBODY>",
        "</TABLE>",
        "</TD>",
        "</TR></TBODY>",
        "</TABLE>",
        "</DIV>",
    };
    return l;
}

// Gives nine lines for each tool: table opener, icon cell, cell opener, link, explanation,
// caption, a break and two closing lines. The size check of the newsletter test counts on that
// nine.
QStringList ToolTable(const QString &icon, const QString &link, const QString &explanation, const QString &caption)
{
    return {"<TABLE><COL span=\"1\" valign=\"top\"><TBODY><TR>", icon, "<TD>", link,
            kF2 + explanation + "</FONT><BR>", kF3 + caption + "</FONT><BR>", "<BR>", "</TD>",
            "</TR></TBODY></TABLE>"};
}

// Opener of the image protection script. Its upper-case spelling differs from the opener of the
// pop-up script, and list searches compare whole lines with case, so the tests can tell the two
// scripts apart.
const char *const kSilentFirst = "<SCRIPT LANGUAGE=\"JavaScript\">";

} // namespace

// Most tests fill the input of a fresh fixture, run the builder once and compare the block lists,
// the upload list or the page files it leaves behind. The fixture hands its lists to the builder,
// so results are read from fx.lists and fx.uploads after Build(). Expected markup is compared
// exactly, down to odd spacing and letter case. Q_OBJECT in a source file is why the moc include
// at the end is needed.
class TestBuilderTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each tool is switched on by giving it a message, and the tools must come out in the order
    // print, bookmark, friend, newsletter. No conversion flag is set, so the conversions list must
    // stay empty.
    void toolsBoxAllFour()
    {
        BuildFixture fx;
        fx.in.AddPrintButtonMessage = "Print this Page";
        fx.in.AddbookmarkMessage = "Add to Favorites";
        fx.in.TellAFriendMessage = "Recommend this item to a Friend";
        fx.in.SubscriptionListMessage = "Subscribe & <win>";
        fx.in.SellerEmail = "seller@example.test";
        fx.Build();
        const QString L = "http://data.test/Drive/2112026/7abcdefghseller/";
        const QString I = "http://web.test/icons/";
        QStringList content;
        // The print link has two spaces before a quoted color, while the other three tools use one
        // space and no quotes. The comparison is exact, so evening out these strings would break
        // the test.
        content += ToolTable(
            "<TD><A href=\"" + L + "htmlprint.html\" target=\"_blank\"><IMG src=\"" + I
                + "printer.png\" alt=\"\" border=\"0\" width=\"81\" height=\"76\"></a></TD>",
            "<A href=\"" + L + "htmlprint.html\" target=\"_blank\"><U><FONT face=\"Verdana\" size=\"-1\"  "
                "color=\"#0000ff\">Print this Page</FONT></U></A><BR>",
            "Click the above link to Print this page", "Print Page");
        content += ToolTable(
            "<TD><a href=\"" + L + "htmlbookmark.html\" target=\"_blank\"><IMG src=\"" + I
                + "bookmark.png\" alt=\"\" border=\"0\" width=\"81\" height=\"76\"></a></TD>",
            "<p><a href=\"" + L + "htmlbookmark.html\" target=\"_blank\"><FONT face=\"Verdana\" size=\"-1\" "
                "color=#0000ff>Add to Favorites</FONT></a><BR>",
            "Click the above link to Bookmark this page", "Bookmark Page");
        // The recipient here is a fixed prompt for the visitor to overwrite. The seller's address,
        // although set above, must not appear in this tool.
        content += ToolTable(
            "<TD><A HREF=\"mailto:Enter Friends Email Address?subject=Your Message&body=\"><IMG src=\"" + I
                + "mail-friend.png\" alt=\"\" border=\"0\" width=\"81\" height=\"76\"></a></TD>",
            "<A HREF=\"mailto:Enter Friends Email Address?subject=Your Message&body=\"><FONT face=\"Verdana\" "
            "size=\"-1\" color=#0000ff>Recommend this item to a Friend</FONT></A><BR>",
            "Click the above link to Tell a Friend about this item", "Tell a Friend");
        // The seller's address goes into both mail links, on the icon and on the text. The message
        // holds an ampersand and angle brackets to show that they arrive as entities and not as
        // markup.
        content += ToolTable(
            "<TD><A HREF=\"mailto:seller@example.test?subject=I would like to join your Email Newsletter&body=\">"
            "<IMG src=\"" + I + "newsletter.png\" alt=\"\" border=\"0\" width=\"81\" height=\"76\"></a></TD>",
            "<A HREF=\"mailto:seller@example.test?subject=I would like to join your Email Newsletter&body=\">"
            "<FONT face=\"Verdana\" size=\"-1\" color=#0000ff>Subscribe &amp; &lt;win&gt;</FONT></A><BR>",
            "Click the above link to Subscribe to this users Email Newsletter", "Subscribe to users Newsletter");
        QCOMPARE(fx.lists.Tools, Boxed("Tools", content));
        QVERIFY(fx.lists.Conversions.isEmpty());
    }

    void toolsOnlyNewsletterWithoutAddress()
    {
        BuildFixture fx;
        // Without title bars the first eight lines of the box are gone, so the list begins
        // directly with the four lines that open the white box.
        fx.in.TitleBars = false;
        fx.in.SubscriptionListMessage = "Subscribe to my Email Newsletter";
        fx.Build();
        const QStringList &t = fx.lists.Tools;
        QCOMPARE(t.count("<TABLE><COL span=\"1\" valign=\"top\"><TBODY><TR>"), 1);
        // Four opening lines, one tool of nine and eight closing lines make 21. A second tool
        // would raise this to 30.
        QCOMPARE(t.size(), 4 + 9 + 8);
        QCOMPARE(t[0], QString("<DIV align=\"center\">"));
        // Indexes 0 to 3 open the box and 4 opens the tool table, so 5 is the icon cell. With no
        // seller address the mail link is still built, with nothing between "mailto:" and the
        // question mark.
        QCOMPARE(t[5], QString("<TD><A HREF=\"mailto:?subject=I would like to join your Email Newsletter&body=\">"
                               "<IMG src=\"http://web.test/icons/newsletter.png\" alt=\"\" border=\"0\" width=\"81\" "
                               "height=\"76\"></a></TD>"));
        // Placed under "Tools" in both pages.
        const QString page = QString::fromLatin1(ReadFile(fx.Data("html.html")));
        // Searches for the whole box as one joined text, so a line slipped in between or a changed
        // order would fail even if every line were present.
        QVERIFY(page.contains(JoinedBlock(t)));
    }

    void toolsAndConversionsAbsent()
    {
        BuildFixture fx;
        // An address alone must not open the Conversions box: the matching flag,
        // ConversionsLength, stays off here.
        fx.in.ConvLength = "http://conv.test/length.html";
        fx.Build();
        QVERIFY(fx.lists.Tools.isEmpty());
        QVERIFY(fx.lists.Conversions.isEmpty());
    }

    void conversionsAllSix()
    {
        BuildFixture fx;
        ListingBuildInput &in = fx.in;
        in.ConversionsLength = in.ConversionsWeight = in.ConversionsSpeed = true;
        in.ConversionsArea = in.ConversionsComputerData = in.ConversionsTemperature = true;
        const char *names[] = {"length", "weight", "speed", "area", "data", "temp"};
        // Names, links and labels are matched by position, and that shared order is also the order
        // expected on the page. The pointers reach into fx.in, so the loop below fills the
        // builder's own input and has to run before Build().
        QString *links[] = {&in.ConvLength, &in.ConvWeight, &in.ConvSpeed, &in.ConvArea, &in.ConvComputer, &in.ConvTemp};
        for (int k = 0; k < 6; ++k)
            *links[k] = QString("http://conv.test/%1.html").arg(names[k]);
        const char *labels[] = {
            "LENGTH, Convert Between: Inches, Feet, Yards, Millimeters, Meters, Kilometers, Miles and more...",
            "WEIGHT, Convert Between: Grams, Kilograms, Pounds, Ounces and more...",
            "SPEED, Convert Between: Miles per Hour (mph), Kilometers per Hour (kph) and more...",
            "AREA, Convert Between: Square Meters, Acres, Hectares, Square Miles and more...",
            "DATA, Convert Between: KiloBytes, MegaBytes, GigaBytes and more...",
            "TEMPERATURE, Convert Between: Degree Celsius, Degree Fahrenheit, Kelvin and more...",
        };
        fx.Build();
        // The content starts with an empty line, which is part of the expected block. These four
        // lines, six conversions of four lines and two closing lines make 30, and the full box has
        // 50.
        QStringList content{"", "<TABLE style=\"background-color: #ffffff\" valign=top>",
                            "<TD valign=top><IMG src=\"http://web.test/icons/Scales2.png\" alt=\"\" border=\"0\" "
                            "width=81 height=76></TD>",
                            "<TD>"};
        for (int k = 0; k < 6; ++k) {
            // The plus signs bind tighter than the stream operators, so each joined string becomes
            // one list line. The address appears twice, as the link target and as green text under
            // the explanation.
            content << "<a href=\"" + *links[k] + "\" target=\"_blank\">" + kF1 + labels[k] + "</FONT></a><BR>"
                    << kF2 + "Click the above link to convert between units</FONT><BR>"
                    << kF3 + *links[k] + "</FONT><BR>" << "<BR>";
        }
        content << "</TD>" << "</TR></TBODY></TABLE>";
        QCOMPARE(fx.lists.Conversions, Boxed("Conversions", content));
        // Directly after the Tools list (empty here) under "Tools".
        QVERIFY(QString::fromLatin1(ReadFile(fx.Data("html.html")))
                    .contains(JoinedBlock(fx.lists.Conversions) + "\r\n<BR><BR><BR>\r\n"));
    }

    // The stock banner comes from the applied look and the own film from a local path, and each
    // gives a block of seven lines. The web list must name addresses a visitor can load, while the
    // local list keeps the film's path on disk.
    void flashBanner_data()
    {
        QTest::addColumn<QString>("banner");
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QStringList>("web");
        QTest::addColumn<QStringList>("local");
        const QString path = "/home/ann/My Films/spin.swf";
        // The upload name is the path with its slashes and spaces taken out, folders included:
        // "/films/spin.swf" becomes "filmsspin.swf".
        const QString remote = "http://data.test/Drive/2112026/7abcdefghseller/homeannMyFilmsspin.swf";
        const QString stock = "http://web.test/flash/stars.swf";
        const QStringList stockLocal{"<p align=\"center\">", "<object width=\"740\" height=\"150\" align=\"center\">",
                                     "<param name=\"movie\" value=\"movie\">",
                                     "<embed src=\"" + stock + "\" width=\"740\" height=\"150\">", "</embed>",
                                     "</object>", "</p>"};
        QStringList stockWeb = stockLocal;
        // Index 2 is the movie parameter, the one line in which the two stock blocks differ: the
        // web block names the film's address there, the local one just "movie".
        stockWeb[2] = "<param name=\"movie\" value=\"" + stock + "\">";
        // The arguments come as parameter, object, embed, but the lines are placed as object,
        // parameter, embed. All three are strings, so a swapped call would still compile.
        auto own = [&](const QString &param, const QString &object, const QString &embed) {
            return QStringList{"<p align=\"center\">", object, param, embed, "</embed>", "</object>", "</p>"};
        };
        const QString movie = "<param name=\"movie\" value=\"movie\">";
        const QString movieSwf = "<param name=\"movie\" value=\"movie.swf\">";
        const QString noSize = "<object width=\"\" height=\"\" align=\"center\">";
        // The stock block comes first, with its fixed 740 x 150. An own film without a size gets
        // empty width and height on the object and neither attribute on the embed line.
        QTest::newRow("stock and own, no size")
            << stock << "" << ""
            << stockWeb + own(movieSwf, noSize, "<embed src=\"" + remote + "\">")
            << stockLocal + own(movie, noSize, "<embed src=\"" + path + "\">");
        const QString sized = "<object width=\"400\" height=\"100\" align=\"center\">";
        QTest::newRow("own 400 x 100")
            << "" << "400" << "100"
            << own(movieSwf, sized, "<embed src=\"" + remote + "\" width=\"400\" height=\"100\">")
            << own(movie, sized, "<embed src=\"" + path + "\" width=\"400\" height=\"100\">");
        const QString widthOnly = "<object width=\"400\" height=\"\" align=\"center\">";
        // The embed line takes a size only when both numbers are given. With a width of 400 and no
        // height it carries neither, while the object still shows the 400.
        QTest::newRow("width only")
            << "" << "400" << ""
            << own(movieSwf, widthOnly, "<embed src=\"" + remote + "\">")
            << own(movie, widthOnly, "<embed src=\"" + path + "\">");
    }
    void flashBanner()
    {
        QFETCH(QString, banner);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QStringList, web);
        QFETCH(QStringList, local);
        BuildFixture fx;
        fx.in.AppliedLook.Banner = banner;
        fx.in.FlashFilePath = "/home/ann/My Films/spin.swf";
        fx.in.FlashFileWidth = width;
        fx.in.FlashFileHeight = height;
        fx.Build();
        QCOMPARE(fx.lists.FlashWeb, web);
        QCOMPARE(fx.lists.FlashLocal, local);
        // Only the own file is uploaded.
        QCOMPARE(fx.uploads.LocalPaths, QStringList{"/home/ann/My Films/spin.swf"});
        // The two upload lists are read in pairs: the local path at an index is stored under the
        // remote name at the same index.
        QCOMPARE(fx.uploads.RemoteNames, QStringList{"homeannMyFilmsspin.swf"});
    }

    // webScripts holds the lines expected at the top of the web page, and localFirst the first
    // script line expected after the body tag of the local page.
    void pageTopScripts_data()
    {
        QTest::addColumn<QString>("popUp");
        QTest::addColumn<QString>("protect");
        QTest::addColumn<QStringList>("webScripts");
        QTest::addColumn<QString>("localFirst");
        const QStringList popUp{"<script language=\"javascript\">", "alert(\"Free Postage\");", "</script>"};
        QTest::newRow("pop-up, no protection") << "Free Postage" << "" << popUp << popUp[0];
        // This exact message asks for protection without a text, so no messageprotect line may
        // follow the opener. The next row differs in letter case alone and is treated as an
        // ordinary message, which shows that the match is case-sensitive.
        QTest::newRow("silent") << "" << "Do Not Display Message" << QStringList{kSilentFirst} << QString(kSilentFirst);
        QTest::newRow("message, other case")
            << "" << "Do not display message"
            << QStringList{kSilentFirst, "var messageprotect = \"Do not display message\";"} << QString(kSilentFirst);
        QTest::newRow("escaped pop-up")
            << "a\"b<c\\d" << ""
            << QStringList{"<script language=\"javascript\">", "alert(\"a\\\"b\\u003Cc\\\\d\");", "</script>"}
            << "<script language=\"javascript\">";
    }
    void pageTopScripts()
    {
        QFETCH(QString, popUp);
        QFETCH(QString, protect);
        QFETCH(QStringList, webScripts);
        QFETCH(QString, localFirst);
        BuildFixture fx;
        fx.in.PopUpMessage = popUp;
        fx.in.ProtectImagesMessage = protect;
        const ListingBuildResult r = fx.Build();
        // Web: right after the opener; local: right after the body tag.
        const QStringList web = FileLines(fx.Data("html.html"));
        const int opener = int(web.indexOf("<CENTER><TABLE width=\"100%\"><TBODY><TR><TD><BR>"));
        // indexOf gives -1 when the line is missing. Checking here keeps the offsets below from
        // pointing at unrelated lines.
        QVERIFY(opener > 0);
        QCOMPARE(web[opener + 1], QString());
        QCOMPARE(web.mid(opener + 2, webScripts.size()), webScripts);
        const QStringList local = Lines(JoinedBlock(r.LocalPage));
        QCOMPARE(local[2], QString("<body>"));
        QCOMPARE(local[4], localFirst);
        // Exactly one protection opener is expected in the local page for every row, the pop-up
        // rows without a protection message included.
        const int scripts = int(local.count(kSilentFirst));
        QCOMPARE(scripts, 1);
        // On the web page the pop-up opener is at opener + 2 and its alert line at opener + 3, so
        // both pages are held to the same alert text.
        if (protect.isEmpty() && !popUp.isEmpty())
            QCOMPARE(local.mid(4, 3), QStringList({"<script language=\"javascript\">", web[opener + 3], "</script>"}));
        if (protect.isEmpty() && popUp.isEmpty())
            QVERIFY(!web.contains(kSilentFirst));
    }

    void printAndBookmarkPages()
    {
        BuildFixture fx;
        fx.in.AddPrintButtonMessage = "Print this Page";
        fx.in.AddbookmarkMessage = "Add to Favorites";
        fx.in.SellerEbayName = "o'neil";
        fx.in.EbayFeedbackRootPart1 = "http://feedback.test/ws/eBayISAPI.dll?ViewFeedback&userid=";
        fx.in.EbayFeedbackRootPart2 = "&ftab=AllFeedback";
        fx.Build();
        const QByteArray web = ReadFile(fx.Data("html.html"));
        // The expected pages below are built from this file, so an empty one could let both
        // comparisons pass without showing that the listing was copied.
        QVERIFY(!web.isEmpty());
        QCOMPARE(ReadFile(fx.Data("htmlprint.html")),
                 "<HTML><HEAD><HEAD><BODY>\r\n"
                 "<BR><CENTER><FORM><INPUT type=\"button\" onclick=\"window.print()\" value=\"  Print  \" "
                 "name=\"print\"></FORM></CENTER>\r\n"
                 "<BR><HR>\r\n"
                 "</BODY></HTML>\r\n"
                     + web + "\r\n");
        // The seller name passes through two layers. The apostrophe is written as a backslash and
        // an entity; the browser first decodes the attribute to \', which the script then reads as
        // a plain apostrophe. The name is escaped this way in the title and in the address,
        // between the two feedback parts, whose own ampersands stay as they are.
        QCOMPARE(ReadFile(fx.Data("htmlbookmark.html")),
                 "<HTML><HEAD><HEAD><BODY>\r\n"
                 "<script type=\"text/javascript\">\r\n"
                 "function addBookmark(title,url) {\r\n"
                 "if (window.sidebar) { \r\n"
                 "window.sidebar.addPanel(title, url,\"\"); \r\n"
                 "} else if( document.all ) {\r\n"
                 "window.external.AddFavorite( url, title);\r\n"
                 "} else if( window.opera && window.print ) {\r\n"
                 "return true;\r\n"
                 "}\r\n"
                 "}\r\n"
                 "</script>\r\n"
                 "<BR><CENTER><FORM><INPUT type=\"button\" onclick=\"addBookmark(&#39;Ebay User: o\\&#39;neil&#39;,"
                 "&#39;http://feedback.test/ws/eBayISAPI.dll?ViewFeedback&userid=o\\&#39;neil&ftab=AllFeedback&#39;)\" "
                 "value=\"  Bookmark   \" name=\"Bookmark\"></FORM></CENTER>\r\n"
                 "<BR><HR>\r\n"
                 "</BODY></HTML>\r\n"
                     + web + "\r\n");
        QCOMPARE(fx.uploads.RemoteNames, (QStringList{"htmlprint.html", "htmlbookmark.html"}));
        QCOMPARE(fx.uploads.LocalPaths, (QStringList{fx.Data("htmlprint.html"), fx.Data("htmlbookmark.html")}));
    }

    void printWithoutBookmarkKeepsOldFileOutOfTheList()
    {
        BuildFixture fx;
        fx.UseBanner();
        // Both page files exist before the build, but only the print message is set. The upload
        // list must follow the messages, not what happens to be in the folder.
        WriteFile(fx.Data("htmlbookmark.html"), "old");
        WriteFile(fx.Data("htmlprint.html"), "old print page");
        fx.in.AddPrintButtonMessage = "Print";
        fx.in.FlashFilePath = "/films/spin.swf";
        fx.Build();
        // Fixes the upload order too: own film, banner picture, then the print page.
        QCOMPARE(fx.uploads.RemoteNames, (QStringList{"filmsspin.swf", "banner.jpg", "htmlprint.html"}));
        QVERIFY(ReadFile(fx.Data("htmlprint.html")).startsWith("<HTML><HEAD><HEAD><BODY>\r\n"));
        QCOMPARE(ReadFile(fx.Data("htmlbookmark.html")), QByteArray("old"));
    }

    void printPageThatCannotBeWrittenIsLeftOut()
    {
        BuildFixture fx;
        // A folder where the page should be: the write fails, even as root.
        QVERIFY(QDir().mkpath(fx.Data("htmlprint.html/inner")));
        fx.in.AddPrintButtonMessage = "Print";
        fx.in.AddbookmarkMessage = "Bookmark";
        const ListingBuildResult r = fx.Build();
        // A failed print page must not spoil the rest: the listing page still counts as saved, and
        // the bookmark page is written and listed.
        QVERIFY(r.WebPageSaved);
        QCOMPARE(fx.uploads.RemoteNames, QStringList{"htmlbookmark.html"});
    }

    void floatingEffect_data()
    {
        QTest::addColumn<QString>("floatSwitch");
        QTest::addColumn<bool>("down");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("settings"); // empty: no script
        QTest::addColumn<QStringList>("ends");
        const QString pic = "http://web.test/Common/EFFECTS/leaf.gif";
        // The settings are the first lines of the script, not the whole of it. The ends may stand
        // anywhere in it, except that the last one must be the script's final line.
        const QStringList falling{"<script type=\"text/javascript\">", "var snowsrc=\"" + pic + "\"",
                                  "var no = 10;", "var hidesnowtime = 0;", "var snowdistance = 3500;"};
        const QStringList rising{"<script language=\"JavaScript1.2\">", "<!-- Begin",
                                 "var no = 7; // image number or falling rate",
                                 "var speed = 2; // the lower the number the faster the image moves",
                                 "var snow = new Array();", "snow[0] = \"" + pic + "\"", "snow[1] = \"" + pic + "\"",
                                 "snow[2] = \"" + pic + "\""};
        QTest::newRow("falling") << "Y" << true << false << pic << falling
                                 << QStringList{"var i, doc_width = 750, doc_height = 600;", "</script>"};
        QTest::newRow("rising") << "Y" << false << true << pic << rising
                                << QStringList{"var i, doc_width = 750, doc_height = 1800;", "// End -->", "</script>"};
        // A script needs three things: the switch at "Y", a direction and a picture. This row and
        // the next two each take one away and expect no script.
        QTest::newRow("off selected") << "Y" << false << false << pic << QStringList() << QStringList();
        QTest::newRow("switch not set") << "" << true << false << pic << QStringList() << QStringList();
        QTest::newRow("no picture") << "Y" << true << false << "" << QStringList() << QStringList();
        QTest::newRow("escaped picture")
            << "Y" << true << false << "a\"b<c.gif"
            << QStringList{"<script type=\"text/javascript\">", "var snowsrc=\"a\\\"b\\u003Cc.gif\""}
            << QStringList{"</script>"};
    }
    void floatingEffect()
    {
        QFETCH(QString, floatSwitch);
        QFETCH(bool, down);
        QFETCH(bool, up);
        QFETCH(QString, picture);
        QFETCH(QStringList, settings);
        QFETCH(QStringList, ends);
        BuildFixture fx;
        fx.in.AppliedLook.Float = floatSwitch;
        // The current selection counts, not the applied copy.
        fx.in.AppliedLook.Floateffect = "http://web.test/Common/EFFECTS/old.gif";
        fx.in.CurrentLook.Floateffect = picture;
        fx.in.FloatDown = down;
        fx.in.FloatUp = up;
        const ListingBuildResult r = fx.Build();
        const QStringList web = FileLines(fx.Data("html.html"));
        const QStringList local = Lines(JoinedBlock(r.LocalPage));
        const QStringList end{"</body>", "</html>"};
        QCOMPARE(web.mid(web.size() - 2), end);
        QCOMPARE(local.mid(local.size() - 2), end);
        const int closer = int(web.indexOf("</TD></TR></TBODY></TABLE></CENTER>"));
        QVERIFY(closer > 0);
        if (settings.isEmpty()) {
            // With no script the page closer stands directly before the two end tags, so it is the
            // third line from the end.
            QCOMPARE(closer, web.size() - 3);
            // The filter looks for part of a line and minds case, so it does not count the
            // upper-case protection opener.
            QCOMPARE(local.filter("<script").size(), 0);
            return;
        }
        // Web: after the page closer; local: after the last block; both just
        // before the closing tags, line by line.
        QCOMPARE(web.mid(closer + 1, settings.size()), settings);
        // Cuts out what lies between the page closer and the two end tags. With 20 lines and the
        // closer at 10, this takes 7 lines from 11 to 17, leaving 18 and 19 for the tags.
        const QStringList script = web.mid(closer + 1, web.size() - 2 - closer - 1);
        // A null string equals an empty one in Qt, so this rejects blank lines inside the script.
        QVERIFY(!script.contains(QString()));
        QCOMPARE(script.last(), ends.last());
        for (const QString &line : ends)
            QVERIFY2(script.contains(line), qPrintable(line));
        QCOMPARE(local.mid(local.size() - 2 - script.size(), script.size()), script);
        QVERIFY(!script.join("").contains("old.gif"));
    }

    void attributeEscapes_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("inScript");
        QTest::addColumn<QString>("inAttribute");
        QTest::newRow("plain") << "seller_42.uk" << "seller_42.uk" << "seller_42.uk";
        // The value sits in a single-quoted script string inside a double-quoted attribute. An
        // apostrophe would end the string, so it is escaped there, while plain attribute text
        // keeps it.
        QTest::newRow("apostrophe") << "o'neil" << "o\\&#39;neil" << "o'neil";
        // The backslash is doubled for the script alone; quote, ampersand and angle brackets
        // become entities in both forms.
        QTest::newRow("all") << "a\\b\"c&d<e>f" << "a\\\\b&quot;c&amp;d&lt;e&gt;f" << "a\\b&quot;c&amp;d&lt;e&gt;f";
    }
    void attributeEscapes()
    {
        QFETCH(QString, value);
        QFETCH(QString, inScript);
        QFETCH(QString, inAttribute);
        QCOMPARE(QuotedScriptInAttribute(value), inScript);
        QCOMPARE(AttributeText(value), inAttribute);
    }
};

// Runs with a core application and no display, which is enough because these tests open no window.
QTEST_GUILESS_MAIN(TestBuilderTools)
#include "tst_builder_tools.moc"
