#include "builder/ImageZoomPage.h"

#include "builder/ListingPageBuilder.h"
#include "builder/PageScripts.h"

namespace {

// Grows or shrinks the picture named "myimage" while the mouse rests on a
// zoom link. The picture is found by its name: the tag has no id.
const char *const kZoomScript[] = {
    "var zoomfactor=0.02",
    "var beginzoom",
    "var zoomdirection=1",
    "var zoompicture",
    "function zoom(originalW, originalH, what, state){",
    "if (!document.all&&!document.getElementById)",
    "return",
    "clearzoom()",
    "zoompicture=document.images[what]",
    "zoomdirection=(state==\"in\")? 1 : -1",
    "if (zoompicture.style.width==\"\"||state==\"restore\"){",
    "zoompicture.style.width=originalW+\"px\"",
    "zoompicture.style.height=originalH+\"px\"",
    "if (state==\"restore\")",
    "return",
    "}",
    "else{",
    "zoomstep()",
    "}",
    "beginzoom=setInterval(\"zoomstep()\",100)",
    "}",
    "function zoomstep(){",
    "var w=parseInt(zoompicture.style.width)",
    "var h=parseInt(zoompicture.style.height)",
    "if (w>10&&h>10){",
    "zoompicture.style.width=(w+w*zoomfactor*zoomdirection)+\"px\"",
    "zoompicture.style.height=(h+h*zoomfactor*zoomdirection)+\"px\"",
    "}",
    "}",
    "function clearzoom(){",
    "if (beginzoom)",
    "clearInterval(beginzoom)",
    "beginzoom=null",
    "}",
};

// As wide and high as a neighbour's cell, so the row keeps its columns at either end of the
// gallery.
const char *const kEmptyCell = R"~(<TD width="150" height="180" align="center" valign="top"></TD>)~";
const char *const kGapCell = R"~(<TD width="20" height="180"></TD>)~";

// k is a position in the two gallery lists, which run in parallel. value() yields an empty string
// when one of them is shorter, where at() would not allow it.
QString NeighbourCell(const ImageZoomPageInput &in, int k, const QString &label)
{
    PageValues v = in.Values;
    v.insert(QStringLiteral("PageK"), in.GalleryZoomPageUrls.value(k));
    v.insert(QStringLiteral("NameK"), in.GalleryPictureNames.value(k));
    v.insert(QStringLiteral("Label"), label);
    return FillTemplate(
        QStringLiteral(R"~(<TD width="150" height="180" align="center" valign="top"><font color="#{TextLine1}"><a href="{PageK}"><FONT color="#{TextLine1}"><IMG src="{ListingUrl}{NameK}" width="150" height="150" border="2"></font></a></font><FONT face="{FontWeb}" color="#{TextLine1}" size="{PageFontSize}"><A href="{PageK}"><FONT color="#{TextLine1}"><BR>{Label}</FONT></A></FONT></TD>)~"),
        v);
}

// The current picture, the spacer, and per position of the picture in the
// gallery its previous and next neighbours.
QStringList NavigationRow(const ImageZoomPageInput &in, bool top)
{
    PageValues v = in.Values;
    v.insert(QStringLiteral("Picture"), in.Picture);
    v.insert(QStringLiteral("End"), top ? QStringLiteral("<BR><BR>") : QString());
    QStringList out = FillRows(
        {R"~(<TD width="150" height="180" align="center" valign="top"><font color="#{TextLine1}"><a href='javascript: window.location.reload()'><FONT color="#{TextLine1}"><IMG src="{ListingUrl}{Picture}" width="150" height="150" border="2"></font></a></font><FONT face="{FontWeb}" color="#{TextLine1}" size="{PageFontSize}"><a href='javascript: window.location.reload()'><FONT color="#{TextLine1}"><BR>Current Image</FONT></A></FONT>{End}</TD>)~",
         R"~(<TD width="80" height="180"></TD>)~"},
        v);
    const int last = int(in.GalleryPictureNames.size()) - 1;
    for (int j = 0; j <= last; ++j) {
        if (in.GalleryPictureNames.at(j) != in.Picture)
            continue;
        out.append(j > 0 ? NeighbourCell(in, j - 1, QStringLiteral("&lt;&lt; Previous")) : QString::fromLatin1(kEmptyCell));
        out.append(QString::fromLatin1(kGapCell));
        out.append(j < last ? NeighbourCell(in, j + 1, QStringLiteral("Next &gt;&gt;")) : QString::fromLatin1(kEmptyCell));
    }
    out.append(QStringLiteral("</TR></TBODY></TABLE></TD></TR>"));
    return out;
}

QStringList TitleAndZoomLinks(const ImageZoomPageInput &in)
{
    PageValues v = in.Values;
    QStringList out = FillRows(
        {R"~(<TR><TD bgcolor="#{BorderColor}" colspan="2"><FONT face="{FontWeb}" size="{PageFontSize}" color="#{BorderTextColor}"><B>Full Size Image</B></FONT></TD></TR><TR>)~",
         R"~(<TD colspan="2" height="25">)~"},
        v);
    int zw = 0, zh = 0;
    if (ZoomSize(in.Size, zw, zh)) {
        v.insert(QStringLiteral("zw"), QString::number(zw));
        v.insert(QStringLiteral("zh"), QString::number(zh));
        out += FillRows(
            {R"~(<BR><IMG src="{IconBaseUrl}Zoom2.gif" width="37" height="37" border="0" Alt="Hover mouse over 'Zoom In' or 'Zoom Out' to Zoom In and Out of the Image. Click 'Normal' to return the image to its Normal Size">)~",
             R"~(&nbsp;&nbsp;<A href="#" onmouseover="zoom({zw},{zh},'myimage','in')" onmouseout="clearzoom()">{F1}Zoom In</FONT></A> <FONT color="#{TextLine3}" size="{PageFontSize}" face="{FontWeb}">( + )</FONT>)~",
             R"~( | <A href="#" onmouseover="zoom({zw},{zh},'myimage','out')" onmouseout="clearzoom()">{F1}Zoom Out</FONT></a> <FONT color="#{TextLine3}" size="{PageFontSize}" face="{FontWeb}">( - )</FONT><FONT color="#ffffff">..........</FONT>)~",
             R"~(<a href='javascript: window.location.reload()'>{F1}Normal</FONT></A> <FONT color="#{TextLine3}" size="{PageFontSize}"><FONT color="#{TextLine3}" size="{PageFontSize}" face="{FontWeb}">( Click to restore image to original size )</FONT></FONT><BR>)~"},
            v);
    }
    out.append(QStringLiteral("<BR></TD>"));
    return out;
}

QStringList PictureAndDescription(const ImageZoomPageInput &in, const QString &src)
{
    PageValues v = in.Values;
    v.insert(QStringLiteral("Src"), src);
    v.insert(QStringLiteral("Description"), EscapeHtmlText(in.Description));
    v.insert(QStringLiteral("Alt"), AttributeText(in.Description));
    QStringList out;
    if (in.Size.w > 750)
        out += FillRows({R"~(</TR><TR><TD colspan="2" align="center"><BR><img name="myimage" width="750" src="{Src}")~"}, v);
    else
        out += FillRows({R"~(</TR><TR><TD colspan="2" align="center"><BR><img name="myimage" src="{Src}")~"}, v);
    if (!in.Description.isEmpty())
        out += FillRows({R"~( alt="{Alt}")~"}, v);
    out += FillRows({R"~(><BR></TD></TR><TR valign="top"><TD colspan="2" height="50" align="right"><BR>)~"}, v);
    if (!in.Description.isEmpty())
        out += FillRows(
            {R"~(<TR><TD bgcolor="#{BorderColor}" colspan="2"><FONT face="{FontWeb}" size="{PageFontSize}" color="#{BorderTextColor}"><B>Image Description</B></FONT></TD></TR>)~",
             R"~(<TR><TD colspan="2" height="25"></TD></TR>)~",
             R"~(<TR><TD colspan="2"><FONT color="#{TextLine3}">{Description}</FONT></TD></TR>)~",
             R"~(<BR><TR><TD colspan="2" align="right" height="30" valign="top"></TD></TR>)~"},
            v);
    return out;
}

} // namespace

ImageZoomPageLines ImageZoomPageText(const ImageZoomPageInput &in)
{
    ImageZoomPageLines page;
    QStringList &web = page.Web;
    web.append(QStringLiteral("<html>"));
    web.append(QStringLiteral("<script language=\"JavaScript1.2\">"));
    for (const char *line : kZoomScript)
        web.append(QString::fromLatin1(line));
    web += FillRows({"</script>", R"~(<BODY bgcolor="#ffffff">)~",
                 R"~(<DIV align="center"><TABLE width="750" bordercolor="#ffffff" cellpadding="3" cellspacing="0"><TBODY><TR>)~",
                 R"~(</TR><TR><TD colspan="2" height="25"></TD></TR><TR valign="top"><TD colspan="2"><TABLE><TBODY>)~",
                 "<TR>"},
                in.Values);
    page.Local = web;

    web += NavigationRow(in, true);
    const QStringList links = TitleAndZoomLinks(in);
    web += links;
    page.Local += links;
    web += PictureAndDescription(in, in.Values.value(QStringLiteral("ListingUrl")) + in.Remote);
    // The seller's own file, named so that the browser reads no part of it as an address.
    page.Local += PictureAndDescription(in, AttributeText(LocalFileAddress(in.Path)));

    web += FillRows({R"~(<TR><TD colspan="2" height="25"></TD></TR><TR valign="top"><TD colspan="2"><TABLE><TBODY>)~", "<TR>"},
                in.Values);
    web += NavigationRow(in, false);

    web += FillRows({R"~(<TR><TD colspan="2"></TD></TR>)~", R"~(<TR><TD colspan="2"></TD></TR>)~"}, in.Values);
    web.append(QStringLiteral("</TBODY></TABLE></DIV></BODY></HTML>"));
    page.Local.append(QStringLiteral("</TBODY></TABLE></DIV></BODY></HTML>"));
    // Nothing for an empty text, in both pages.
    const QStringList protection = PageScripts::PictureProtectionLines(in.ProtectImagesMessage);
    web += protection;
    page.Local += protection;
    return page;
}
