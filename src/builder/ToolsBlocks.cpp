// Tools and Conversions boxes, the flash banner block and the print and
// bookmark pages of the listing page.
#include "builder/ListingPageBuilder.h"

#include "builder/FloatingEffectScript.h"
#include "builder/PageScripts.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <exception>

namespace {

// One row of the Tools box. icon and link are templates that Row fills with page values;
// explanation and caption are appended as they stand, so a placeholder in them would show on the
// page.
struct ToolRows
{
    const char *icon;
    const char *link;
    const char *explanation;
    const char *caption;
};

// Print, bookmark, tell a friend, newsletter.
const ToolRows kTools[] = {
    {R"~(<TD><A href="{ListingUrl}htmlprint.html" target="_blank"><IMG src="{IconBaseUrl}printer.png" alt="" border="0" width="81" height="76"></a></TD>)~",
     R"~(<A href="{ListingUrl}htmlprint.html" target="_blank"><U><FONT face="{FontWeb}" size="{PageFontSize}"  color="#{TextLine1}">{Text}</FONT></U></A><BR>)~",
     "Click the above link to Print this page", "Print Page"},
    {R"~(<TD><a href="{ListingUrl}htmlbookmark.html" target="_blank"><IMG src="{IconBaseUrl}bookmark.png" alt="" border="0" width="81" height="76"></a></TD>)~",
     R"~(<p><a href="{ListingUrl}htmlbookmark.html" target="_blank"><FONT face="{FontWeb}" size="{PageFontSize}" color=#{TextLine1}>{Text}</FONT></a><BR>)~",
     "Click the above link to Bookmark this page", "Bookmark Page"},
    {R"~(<TD><A HREF="mailto:Enter Friends Email Address?subject=Your Message&body="><IMG src="{IconBaseUrl}mail-friend.png" alt="" border="0" width="81" height="76"></a></TD>)~",
     R"~(<A HREF="mailto:Enter Friends Email Address?subject=Your Message&body="><FONT face="{FontWeb}" size="{PageFontSize}" color=#{TextLine1}>{Text}</FONT></A><BR>)~",
     "Click the above link to Tell a Friend about this item", "Tell a Friend"},
    {R"~(<TD><A HREF="mailto:{EditEmail}?subject=I would like to join your Email Newsletter&body="><IMG src="{IconBaseUrl}newsletter.png" alt="" border="0" width="81" height="76"></a></TD>)~",
     R"~(<A HREF="mailto:{EditEmail}?subject=I would like to join your Email Newsletter&body="><FONT face="{FontWeb}" size="{PageFontSize}" color=#{TextLine1}>{Text}</FONT></A><BR>)~",
     "Click the above link to Subscribe to this users Email Newsletter", "Subscribe to users Newsletter"},
};

// Ties a conversion's switch and its link address in the build input to the label shown for it.
// Pointers to members let one loop serve the whole table.
struct ConversionRow
{
    bool ListingBuildInput::*checked;
    QString ListingBuildInput::*link;
    const char *label;
};

// The table order is the order of the links on the page. Both loops in WriteToolsBlocks walk this
// table, so a conversion added here is counted for opening the box and written without further
// changes there.
const ConversionRow kConversions[] = {
    {&ListingBuildInput::ConversionsLength, &ListingBuildInput::ConvLength,
     "LENGTH, Convert Between: Inches, Feet, Yards, Millimeters, Meters, Kilometers, Miles and more..."},
    {&ListingBuildInput::ConversionsWeight, &ListingBuildInput::ConvWeight,
     "WEIGHT, Convert Between: Grams, Kilograms, Pounds, Ounces and more..."},
    {&ListingBuildInput::ConversionsSpeed, &ListingBuildInput::ConvSpeed,
     "SPEED, Convert Between: Miles per Hour (mph), Kilometers per Hour (kph) and more..."},
    {&ListingBuildInput::ConversionsArea, &ListingBuildInput::ConvArea,
     "AREA, Convert Between: Square Meters, Acres, Hectares, Square Miles and more..."},
    {&ListingBuildInput::ConversionsComputerData, &ListingBuildInput::ConvComputer,
     "DATA, Convert Between: KiloBytes, MegaBytes, GigaBytes and more..."},
    {&ListingBuildInput::ConversionsTemperature, &ListingBuildInput::ConvTemp,
     "TEMPERATURE, Convert Between: Degree Celsius, Degree Fahrenheit, Kelvin and more..."},
};

// Fills one raw template from values. What the template names must be in there by then: {Text},
// for example, has to be inserted before a link template passes through here.
QString Row(const char *row, const PageValues &values)
{
    return FillTemplate(QString::fromUtf8(row), values);
}

} // namespace

// Adds the opening font tags F1, F2 and F3, one for each text colour. FontWeb, PageFontSize and
// TextLine1 to TextLine3 have to be in v beforehand. With Arial, size 2 and 336699 as TextLine2,
// F2 opens a font with face Arial, size 2 and color #336699. Code that writes one of them must add
// the closing tag itself.
void AddFontOpenings(PageValues &v)
{
    for (int n = 1; n <= 3; ++n) {
        const QString colour = v.value(QStringLiteral("TextLine%1").arg(n));
        v.insert(QStringLiteral("F%1").arg(n),
                 QStringLiteral("<FONT face=\"%1\" size=\"%2\" color=\"#%3\">")
                     .arg(v.value(QStringLiteral("FontWeb")), v.value(QStringLiteral("PageFontSize")), colour));
    }
}

// Escapes text for a double-quoted attribute. Going through the input character by character keeps
// the ampersand of a new reference from being escaped again: a"b&c becomes a&quot;b&amp;c. A
// single quote passes unchanged, so the result does not fit a single-quoted attribute.
QString AttributeText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '"': out += QLatin1String("&quot;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        default: out += c;
        }
    }
    return out;
}

// Escapes text for a single-quoted script string inside a double-quoted attribute. The browser
// decodes the character references first and parses the script afterwards, so a quote needs the
// backslash as well as the reference: it's becomes it\&#39;s, which the script reads as it\'s. A
// backslash is doubled so that it stays a plain character.
QString QuotedScriptInAttribute(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (const QChar c : value) {
        if (c == u'\\')
            out += QLatin1String("\\\\");
        else if (c == u'\'')
            out += QLatin1String("\\&#39;");
        else
            out += AttributeText(QString(c));
    }
    return out;
}

// Fills the Tools and Conversions lists from one shared set of values. The two boxes are
// independent: Tools needs at least one message, Conversions at least one ticked conversion, and a
// box without any is left out whole.
void ListingPageBuilder::WriteToolsBlocks()
{
    PageValues v = Values();
    AddFontOpenings(v);
    // The address goes into the mailto links of the newsletter row, which are double-quoted
    // attributes, hence AttributeText here and EscapeHtmlText for the visible messages.
    v.insert(QStringLiteral("EditEmail"), AttributeText(m_in.SellerEmail));

    // The order must match kTools, since the same k picks the message here and the templates
    // there. A further tool needs an entry in both and a higher loop limit.
    const QString texts[] = {m_in.AddPrintButtonMessage, m_in.AddbookmarkMessage, m_in.TellAFriendMessage,
                             m_in.SubscriptionListMessage};
    if (std::any_of(std::begin(texts), std::end(texts), [](const QString &t) { return !t.isEmpty(); })) {
        const QString inner = BoxInnerColor(QStringLiteral("Tools"));
        QStringList &list = m_lists.Tools;
        list += ListingBoxHead(QStringLiteral("Tools"), inner);
        for (int k = 0; k < 4; ++k) {
            if (texts[k].isEmpty())
                continue;
            // Text is replaced for the current row before its link template is filled; otherwise
            // the row would repeat an earlier message.
            v.insert(QStringLiteral("Text"), EscapeHtmlText(texts[k]));
            list.append(QStringLiteral("<TABLE><COL span=\"1\" valign=\"top\"><TBODY><TR>"));
            list.append(Row(kTools[k].icon, v));
            list.append(QStringLiteral("<TD>"));
            list.append(Row(kTools[k].link, v));
            list.append(v.value(QStringLiteral("F2")) + QLatin1String(kTools[k].explanation) + QStringLiteral("</FONT><BR>"));
            list.append(v.value(QStringLiteral("F3")) + QLatin1String(kTools[k].caption) + QStringLiteral("</FONT><BR>"));
            list.append(QStringLiteral("<BR>"));
            list.append(QStringLiteral("</TD>"));
            list.append(QStringLiteral("</TR></TBODY></TABLE>"));
        }
        list += ListingBoxClose(inner);
    }

    // Checked in a pass of its own, because the box head comes before the first link and must not
    // appear when nothing is ticked.
    bool anyConversion = false;
    for (const ConversionRow &c : kConversions)
        anyConversion = anyConversion || m_in.*c.checked;
    if (!anyConversion)
        return;
    const QString inner = BoxInnerColor(QStringLiteral("Conversions"));
    QStringList &list = m_lists.Conversions;
    list += ListingBoxHead(QStringLiteral("Conversions"), inner);
    list.append(QString());
    list.append(QStringLiteral("<TABLE style=\"background-color: #ffffff\" valign=top>"));
    list.append(Row(R"~(<TD valign=top><IMG src="{IconBaseUrl}Scales2.png" alt="" border="0" width=81 height=76></TD>)~", v));
    list.append(QStringLiteral("<TD>"));
    for (const ConversionRow &c : kConversions) {
        if (!(m_in.*c.checked))
            continue;
        const QString conv = m_in.*c.link;
        list.append(QStringLiteral("<a href=\"") + conv + QStringLiteral("\" target=\"_blank\">")
                    + v.value(QStringLiteral("F1")) + QLatin1String(c.label) + QStringLiteral("</FONT></a><BR>"));
        list.append(v.value(QStringLiteral("F2")) + QStringLiteral("Click the above link to convert between units</FONT><BR>"));
        list.append(v.value(QStringLiteral("F3")) + conv + QStringLiteral("</FONT><BR>"));
        list.append(QStringLiteral("<BR>"));
    }
    list.append(QStringLiteral("</TD>"));
    list.append(QStringLiteral("</TR></TBODY></TABLE>"));
    list += ListingBoxClose(inner);
}

// Writes up to two flash blocks, first the banner of the applied look, then the seller's own flash
// file, each in one version for FlashLocal and one for FlashWeb. Either source can be missing
// without stopping the other.
void ListingPageBuilder::WriteFlashBanner()
{
    const QString banner = m_in.AppliedLook.Banner;
    if (!banner.isEmpty()) {
        auto lines = [&](const QString &param) {
            return QStringList{
                QStringLiteral("<p align=\"center\">"),
                QStringLiteral("<object width=\"%1\" height=\"150\" align=\"center\">").arg(W()),
                param,
                QStringLiteral("<embed src=\"%1\" width=\"%2\" height=\"150\">").arg(banner, W()),
                QStringLiteral("</embed>"),
                QStringLiteral("</object>"),
                QStringLiteral("</p>"),
            };
        };
        m_lists.FlashLocal += lines(QStringLiteral("<param name=\"movie\" value=\"movie\">"));
        m_lists.FlashWeb += lines(QStringLiteral("<param name=\"movie\" value=\"%1\">").arg(banner));
    }

    const QString path = m_in.FlashFilePath;
    if (path.isEmpty())
        return;
    const QString fw = m_in.FlashFileWidth;
    const QString fh = m_in.FlashFileHeight;
    auto lines = [&](const QString &param, const QString &src) {
        // The embed line gets a size only when both width and height are given; the object line
        // takes the two values as they come.
        const QString embed = !fw.isEmpty() && !fh.isEmpty()
                                  ? QStringLiteral("<embed src=\"%1\" width=\"%2\" height=\"%3\">").arg(src, fw, fh)
                                  : QStringLiteral("<embed src=\"%1\">").arg(src);
        return QStringList{
            QStringLiteral("<p align=\"center\">"),
            QStringLiteral("<object width=\"%1\" height=\"%2\" align=\"center\">").arg(fw, fh),
            param,
            embed,
            QStringLiteral("</embed>"),
            QStringLiteral("</object>"),
            QStringLiteral("</p>"),
        };
    };
    m_lists.FlashLocal += lines(QStringLiteral("<param name=\"movie\" value=\"movie\">"), path);
    // The web address has to be built from the name Append returns. C:\a b.swf and C:\ab.swf both
    // flatten to Cab.swf, so if both are listed the second is stored as Cab_2.swf, and a link made
    // from the flattened name would lead to the other file.
    const QString remote = m_uploads.Append(path, FlattenedFileName(path));
    m_lists.FlashWeb += lines(QStringLiteral("<param name=\"movie\" value=\"movie.swf\">"), WebAddress(remote));
}

// Writes the extra pages that the print and bookmark links of the Tools box open, each only when
// its message is set. WriteToolsBlocks makes the same test for the links, and the file names must
// agree with those in kTools, or the links lead nowhere.
void ListingPageBuilder::WritePrintAndBookmarkPages(const QStringList &webPage)
{
    // The page follows its own header lines as one entry.
    auto write = [&](const QString &name, const QStringList &header) {
        // The try covers a single page, so a standard exception in the print page does not keep
        // the bookmark page from being written.
        try {
            const QString path = m_in.DataFolder + u'/' + name;
            if (QFileInfo::exists(path))
                QFile::remove(path);
            QStringList page = header;
            page.append(JoinedBlock(webPage));
            // Only a page that was saved is queued, so publishing is not sent after a file that
            // could not be written.
            if (TextFile::SavePage(path, page))
                m_uploads.Append(path, name);
        } catch (const std::exception &) {
            // This page is left out; the build goes on.
        }
    };

    if (!m_in.AddPrintButtonMessage.isEmpty()) {
        write(QStringLiteral("htmlprint.html"),
              {
                  QStringLiteral("<HTML><HEAD><HEAD><BODY>"),
                  QStringLiteral("<BR><CENTER><FORM><INPUT type=\"button\" onclick=\"window.print()\" "
                                 "value=\"  Print  \" name=\"print\"></FORM></CENTER>"),
                  QStringLiteral("<BR><HR>"),
                  QStringLiteral("</BODY></HTML>"),
              });
    }
    if (!m_in.AddbookmarkMessage.isEmpty()) {
        // The name lands in two script strings inside the onclick attribute, the bookmark title
        // and the address. The references around them are decoded to single quotes before the
        // script runs, which is the setting QuotedScriptInAttribute escapes for.
        const QString user = QuotedScriptInAttribute(m_in.SellerEbayName);
        write(QStringLiteral("htmlbookmark.html"),
              {
                  QStringLiteral("<HTML><HEAD><HEAD><BODY>"),
                  QStringLiteral("<script type=\"text/javascript\">"),
                  QStringLiteral("function addBookmark(title,url) {"),
                  QStringLiteral("if (window.sidebar) { "),
                  QStringLiteral("window.sidebar.addPanel(title, url,\"\"); "),
                  QStringLiteral("} else if( document.all ) {"),
                  QStringLiteral("window.external.AddFavorite( url, title);"),
                  QStringLiteral("} else if( window.opera && window.print ) {"),
                  QStringLiteral("return true;"),
                  QStringLiteral("}"),
                  QStringLiteral("}"),
                  QStringLiteral("</script>"),
                  QStringLiteral("<BR><CENTER><FORM><INPUT type=\"button\" onclick=\"addBookmark(&#39;Ebay User: ")
                      + user + QStringLiteral("&#39;,&#39;") + m_in.EbayFeedbackRootPart1 + user
                      + m_in.EbayFeedbackRootPart2
                      + QStringLiteral("&#39;)\" value=\"  Bookmark   \" name=\"Bookmark\"></FORM></CENTER>"),
                  QStringLiteral("<BR><HR>"),
                  QStringLiteral("</BODY></HTML>"),
              });
    }
}

void ListingPageBuilder::AddFloatingEffect(QStringList &page) const
{
    if (m_in.AppliedLook.Float != QLatin1String("Y"))
        return;
    // Without a picture the page would float broken pictures.
    const QString pic = PageScripts::ScriptStringLiteral(m_in.CurrentLook.Floateffect);
    if (pic.isEmpty())
        return;
    // Down is tested first, so it wins when both directions are set; with neither, the page stays
    // as it was.
    if (m_in.FloatDown) {
        page += FloatingEffectScript::Falling(pic, {QStringLiteral("var no = 10;"),
                                                    QStringLiteral("var snowdistance = 3500;"),
                                                    QStringLiteral("var i, doc_width = 750, doc_height = 600;")});
    } else if (m_in.FloatUp) {
        page += FloatingEffectScript::Rising(pic, {QStringLiteral("var no = 7; // image number or falling rate"),
                                                   QStringLiteral("var i, doc_width = 750, doc_height = 1800;")});
    }
}
