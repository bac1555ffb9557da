/*
 * Turns named HTML fragments and a table of values into the finished lines of a listing page. The
 * fragments sit in one constant table, and a lookup by exact name copies an entry's rows into a
 * string list. Each row then passes through a single-row filler that puts values in place of the
 * names in braces; rows given directly in code take the same path without the lookup. The only
 * shared state is that read-only table, so calls don't depend on each other or on their order.
 * Misses are silent: an unknown template name gives no lines, and an unknown placeholder stays in
 * the text with its braces.
 */
#include "builder/PageTemplates.h"

#include <initializer_list>

namespace {

// One entry of the table. Many entries are only parts of a block and must be combined by the
// caller: ListingBoxBody leaves its DIV, TABLE and TD open, and ListingBoxClose ends them after
// the content. Changing the nesting in one therefore means changing its partner too.
struct TemplateRows
{
    // The lookup key, compared with case, so renaming an entry without its callers makes their
    // lines vanish without an error.
    const char *name;
    // Rows are raw strings with ~ in the delimiter because some contain a parenthesis followed by
    // a double quote, as the alert calls in WatchButtonsLocal do, which would end a plain raw
    // string early. A comma missing between two rows still compiles but joins them into one list
    // entry.
    std::initializer_list<const char *> rows;
};

// Every row is one entry of a page or block list.
const TemplateRows kTemplates[] = {
    // The frame of a block: optional title bar, body opening, close with footer strip.
    {"ListingBoxTitleBar",
     {R"~(<DIV align="center">)~",
      R"~(<TABLE style="background-color: #{BorderColor}" cellSpacing=0 cellPadding=3 width={W}>)~",
      R"~(<TBODY><TR>)~",
      R"~(<TD bgcolor="#{BorderColor}"><FONT face="{FontWeb}" size="{PageFontSize}" color="#{BorderTextColor}"><B>{Title}</B></FONT></TD>)~",
      R"~(</TR></TBODY>)~",
      R"~(</TABLE>)~",
      R"~(</DIV>)~",
      R"~(<BR>)~"}},
    {"ListingBoxBody",
     {R"~(<DIV align="center">)~",
      R"~(<TABLE style="border:2px solid #{BorderColor2}; background-color: #{X}" cellSpacing=0 cellPadding=3 width={W}>)~",
      R"~(<TBODY><TR>)~",
      R"~(<TD bgcolor="#{X}" align="left">)~"}},
    {"ListingBoxClose",
     {R"~(<TABLE style="border:2px solid #{X}; background-color: #{X}" cellSpacing=0 cellPadding=0 width={Wi}>)~",
      R"~(<TBODY><TR>)~",
      R"~(</TR></TBODY>)~",
      R"~(</TABLE>)~",
      R"~(</TD>)~",
      R"~(</TR></TBODY>)~",
      R"~(</TABLE>)~",
      R"~(</DIV>)~"}},
    // The description and information boxes write <TBODY> and <TR> apart.
    {"DescriptionBoxBody",
     {R"~(<DIV align="center">)~",
      R"~(<TABLE style="border:2px solid #{BorderColor2}; background-color: #{BorderColor2Inner}" cellSpacing=0 cellPadding=3 width={W}>)~",
      R"~(<TBODY>)~",
      R"~(<TR>)~",
      R"~(<TD bgcolor="#{BorderColor2Inner}" align="left">)~"}},
    // Scrolling bands under the description.
    {"ScrollingBand1",
     {R"~(<B><FONT face="{FontWeb}" size="{PageFontSize}" color="#{TextLine2}">)~",
      R"~(<MARQUEE width="{W}" height="25" scrollamount="5" scrolldelay="100" bgcolor="#{BorderColor2}" loop="0" behavior="scroll" direction="left">)~",
      R"~({BandText})~",
      R"~(</MARQUEE></FONT></B>)~"}},
    {"ScrollingBand2",
     {R"~(<B><FONT face="{FontWeb}" size="{PageFontSize}" color="#{BorderTextColor}">)~",
      R"~(<MARQUEE width="{W}" height="25" scrollamount="10" scrolldelay="100" bgcolor="#{BorderColor}" loop="0" behavior="scroll" direction="left">)~",
      R"~(<blink>&gt; </blink>{Line2})~",
      R"~(</MARQUEE></FONT></B>)~"}},
    {"BandText", {R"~(<blink>&gt; </blink>{Line1})~"}},
    // Background music.
    {"MusicBlock",
     {R"~(<DIV align="center">)~",
      R"~(<TABLE style="border:2px solid #{BorderColor2}; background-color: #ffffff" cellSpacing=0 cellPadding=3 width={W}>)~",
      R"~(<TBODY><TR>)~",
      R"~(<TD bgcolor="#ffffff" align="center">)~",
      R"~(<embed src="{Src}" autostart="true" loop="true" width="200" height="25"></embed><noembed>)~",
      R"~(<bgsound src="{Src}" loop="infinite"></noembed>)~",
      R"~(</TD></TR></TBODY></TABLE></DIV><BR><BR>)~"}},
    // Page background: the web page's opener and the local page's body tag.
    {"WebOpenerBackground", {R"~(<CENTER><TABLE width="100%"><TBODY><TR><TD background="{Bg}"><BR>)~"}},
    {"WebOpenerPlain", {R"~(<CENTER><TABLE width="100%"><TBODY><TR><TD><BR>)~"}},
    {"LocalBodyBackground", {R"~(<body background="{Bg}">)~"}},
    {"LocalBodyColor", {R"~(<body bgcolor="#{Color}">)~"}},
    {"LocalBodyPlain", {R"~(<body>)~"}},
    // The comments at the top of the web page.
    {"PastingComments",
     {R"~(<!-- ** Paste all of this code in to the eBay item description box ** -->)~",
      R"~(<!-- ** Note: If there are two tabs named 'Standard' and 'Enter your own HTML', select 'Enter your own HTML' and paste in that area. ** -->)~",
      R"~(<!-- ................................ -->)~",
      R"~(<!-- To paste this code in to the eBay Item Decription Box, hold down "Ctrl" and press "V". -->)~",
      R"~(<!-- Or right click the mouse and select "Paste". -->)~",
      R"~(<!-- ................................ -->)~",
      R"~(<!-- ................................ -->)~",
      R"~(<!-- If you're in Tallowmere - copy all of this code by pressing the "COPY" button above. -->)~",
      R"~(<!-- ................................ -->)~",
      R"~(<!-- ................................ -->)~",
      R"~(<!-- You can ignore the eBay picture upload area (apart from the free picture)-->)~",
      R"~(<!-- and your images and files WILL appear, as you will see in the eBay preview screen!-->)~",
      R"~(<!-- ................................ -->)~"}},
    {"WebPageHead", {R"~(<html><head>)~"}},
    {"LocalPageHead", {R"~(<html><head>)~", R"~(</head>)~"}},
    {"WebPageCloser", {R"~(</TD></TR></TBODY></TABLE></CENTER>)~"}},
    {"PageEnd", {R"~(</body>)~", R"~(</html>)~"}},
    // Favourite-seller and watch buttons: links in the web page, alerts in the local one.
    {"WatchButtonsWeb",
     {R"~(<table align="center" width=" {W}" border="0"><TR><TD align="center">)~",
      R"~(<a href="{FavoriteSellerHost}/ws/eBayISAPI.dll?AcceptSavedSeller&sellerid={SellerUserName}&sspageName=DB:FavList"><IMG src="{IconBaseUrl}favsborder.png" alt="" border="0"></a>&nbsp;&nbsp;)~",
      R"~(<a href="{WatchServiceHost}/dwtil/" target="_blank" title="Click here to watch this item..."><IMG src="{IconBaseUrl}watchborder.png" alt="" border="0"></a>)~",
      R"~(</TD></TR></table><BR>)~"}},
    {"WatchButtonsLocal",
     {R"~(<table align="center" width=" {W}" border="0"><TR><TD align="center">)~",
      R"~(<IMG src="{IconBaseUrl}favsborder.png" alt="" border="0" onClick="alert('This adds you to a users favorite sellers list when live on eBay')">&nbsp;&nbsp;)~",
      R"~(<IMG src="{IconBaseUrl}watchborder.png" alt="" border="0" onClick="alert('This adds your item to a users watch list when live on eBay')">)~",
      R"~(</TD></TR></table><BR>)~"}},
    // File, link, hosted-file and map blocks.
    {"SlotBlockOpen",
     {R"~(<TABLE style="background-color: #ffffff" valign=top>)~",
      R"~(<TD valign=top><IMG src="{IconBaseUrl}{Icon}" alt="" border="0" width="81" height="76"></TD>)~",
      R"~(<TD>)~"}},
    {"SlotPlayLine", {R"~(<a href="{Href}" target="_blank">{F1}<img src="{IconBaseUrl}Play.png" alt="play"></FONT></a><BR>)~"}},
    {"SlotEntry",
     {R"~(<a href="{Href}" target="_blank">{F1}{Description}</FONT></a><BR>)~",
      R"~({F2}{Click}</FONT><BR>)~",
      R"~(<BR>)~"}},
    {"VideoCode", {R"~(<P ALIGN=CENTER>{Code}</P>)~"}},
    {"InnerTableClose", {R"~(</TD>)~", R"~(</TR></TBODY></TABLE>)~"}},
    {"PlayerLinks",
     {R"~(<BR>)~",
      R"~(<TABLE border="0" width="{Wi}"><TBODY><TR>)~",
      R"~(<TD align="right"><A href="{MediaPlayerLink}" target="_blank"><IMG src="{IconBaseUrl}mediaplayer.jpg" border="0"></A> )~",
      R"~(<A href="{QuickTimeLink}" target="_blank"><IMG src="{IconBaseUrl}quicktime.gif" border="0"></A></TD>)~",
      R"~(</TR></TBODY></TABLE>)~"}},
    {"ReaderLink",
     {R"~(<BR>)~",
      R"~(<TABLE border="0" width="{Wi}"><TBODY><TR>)~",
      R"~(<TD align="right"><A href="{AdobeLink}" target="_blank"><IMG src="{IconBaseUrl}GET_adobe_reader.gif" width="88" height="31" border="0"></A></TD>)~",
      R"~(</TR></TBODY></TABLE>)~"}},
    // The Websites box keeps its <BR> inside the body, with and without title bar.
    {"WebsitesBoxBody",
     {R"~(<DIV align="center">)~",
      R"~(<BR>)~",
      R"~(<TABLE style="border:2px solid #{BorderColor2}; background-color: #{X}" cellSpacing=0 cellPadding=3 width={W}>)~",
      R"~(<TBODY><TR>)~",
      R"~(<TD bgcolor="#{X}" align="left">)~"}},
    {"WebsiteEntry",
     {R"~(<a href="{Href}" target="_blank">{F1}{Text}</FONT></a><BR>)~",
      R"~({F2}Click the above link to open the website</FONT><BR>)~",
      R"~({F3}{UrlText}</FONT><BR>)~",
      R"~(<BR>)~"}},
    {"HostedOpen", {R"~(<TABLE style="background-color: #ffffff" valign=top>)~", R"~(<TD>)~"}},
    {"HostedPicture", {R"~(<a href="{Href}" target="_blank"><img src="{Href}" alt="" border="0"></a><BR>)~"}},
    {"HostedLink",
     {R"~(<a href="{Href}" target="_blank">{F1}{UrlText}</FONT></a><BR>)~",
      R"~({F2}Click the above link to open the File</FONT><BR>)~"}},
    {"HostedClose",
     {R"~(</TD>)~",
      R"~(</TR></TBODY></TABLE>)~",
      R"~(<BR>)~",
      R"~(<TABLE border="0" width="{Wi}"><TBODY><TR>)~",
      R"~(</TR></TBODY></TABLE>)~"}},
    {"MapPictureLinked", {R"~(<a href="{MapHref}" target="_blank"><img src="{Src}" alt=""></a>)~"}},
    {"MapPicture", {R"~(<img src="{Src}" alt="">)~"}},
    // {IconTarget}: only the local page's icon link opens a new window.
    {"MapLink",
     {R"~(<TABLE style="background-color: #ffffff" valign=top>)~",
      R"~(<TD valign=top><a href="{MapHref}"{IconTarget}><IMG src="{IconBaseUrl}worldmap.png" alt="" border="0" width="81" height="76"></a></TD>)~",
      R"~(<TD>)~",
      R"~(<a href="{MapHref}" target="_blank">{F1}{Short}</FONT></a><BR>)~",
      R"~({F2}Click the above link to calculate the distance from your postal code</FONT><BR>)~",
      R"~(<BR>)~",
      R"~(</TD>)~",
      R"~(</TR></TBODY></TABLE>)~"}},
    // The local page puts the Banner Designer's banner into a table.
    {"BannerTableOpen", {R"~(<table align="center" width=" {W}" border="0"><TR><TD align="center">)~"}},
    {"BannerTableClose", {R"~(</TD></TR></table><BR>)~"}},
};

} // namespace

// Converts and fills each literal in turn, keeping the order. The list passed in is only read
// during the call, since the result holds its own strings; a braced list written at the call is
// therefore fine.
QStringList FillRows(std::initializer_list<const char *> rows, const PageValues &values)
{
    QStringList out;
    for (const char *row : rows)
        out.append(FillTemplate(QString::fromUtf8(row), values));
    return out;
}

// Copies the row from left to right, with i marking the first character not yet handled. With W
// set to 600, "width={W}>" finds the braces at 6 and 8, writes "width=", then "600", and goes on
// at 9 to give "width=600>". Values go in exactly as given, with no HTML escaping, so they must
// already suit the place they fill. An empty row comes back empty.
QString FillTemplate(const QString &row, const PageValues &values)
{
    QString out;
    // The extra 32 characters are only a first guess at growth through longer values; the string
    // still grows beyond that when needed.
    out.reserve(row.size() + 32);
    qsizetype i = 0;
    while (i < row.size()) {
        const qsizetype open = row.indexOf(u'{', i);
        // Without another opening brace the remainder is plain text. Leaving the loop here
        // matters, as i isn't moved forward.
        if (open < 0) {
            out.append(QStringView(row).mid(i));
            break;
        }
        out.append(QStringView(row).mid(i, open - i));
        const qsizetype close = row.indexOf(u'}', open + 1);
        // If no closing brace follows this one, none follows a later opening brace either, so the
        // whole remainder can be copied at once, this brace included.
        if (close < 0) {
            out.append(QStringView(row).mid(open));
            break;
        }
        const QString name = row.mid(open + 1, close - open - 1);
        const auto it = values.constFind(name);
        // A name present with an empty value removes the placeholder, while a missing name keeps
        // it visible. Testing the iterator instead of the value's text keeps these two cases
        // apart.
        if (it != values.constEnd()) {
            out.append(*it);
            // Scanning resumes in the row, behind the placeholder. A value that has placeholders
            // of its own, such as the BandText row with {Line1}, must therefore be filled before
            // it is passed in.
            i = close + 1;
        } else {
            out.append(u'{');
            // Only the brace is passed over, not the text up to the closing one, because a real
            // placeholder may start inside it. In "a{b{W}" the first name read is "b{W", which is
            // unknown; scanning on from "b" then finds {W}, and 600 gives "a{b600".
            i = open + 1;
        }
    }
    return out;
}

// Gives exactly one output row per input row. A row that fills to nothing stays as an empty entry,
// and a value containing a line break doesn't split its row.
QStringList FillTemplate(const QStringList &rows, const PageValues &values)
{
    QStringList out;
    out.reserve(rows.size());
    for (const QString &r : rows)
        out.append(FillTemplate(r, values));
    return out;
}

// Searches the table from the top and builds new strings on each call, so a caller may change the
// returned list without affecting the table. Placeholders are still unfilled in the result.
QStringList PageTemplate(const QString &name)
{
    for (const TemplateRows &t : kTemplates) {
        // The first match wins; a second entry with the same name would never be reached. Names
        // are read as Latin-1 but rows as UTF-8, so names should stay plain ASCII.
        if (name == QLatin1String(t.name)) {
            QStringList rows;
            for (const char *r : t.rows)
                rows.append(QString::fromUtf8(r));
            return rows;
        }
    }
    return {};
}

// A misspelled name passes an empty list on to the filler and yields no lines, which looks the
// same as a block left out on purpose.
QStringList PageLines(const QString &name, const PageValues &values)
{
    return FillTemplate(PageTemplate(name), values);
}
