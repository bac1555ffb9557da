// The picture gallery of the listing page: the slot refill from the image
// list, the grids of Views 1 and 2, the large-picture Views 3 to 6, and every
// filled slot's square copy, upload pairs and zoom pages.
#include "builder/ImageZoomPage.h"
#include "builder/ListingPageBuilder.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <stdexcept>

namespace {

// The comparison is exact and case-sensitive: "Yes" and an empty flag both count as no.
bool IsYes(const QString &flag)
{
    return flag == QLatin1String("yes");
}

} // namespace

// Adds three opening FONT tags to the page's common values; they share face and size and differ
// only in colour. A template that uses {F1}, {F2} or {F3} must write its own closing tag.
PageValues ListingPageBuilder::GalleryValues() const
{
    PageValues v = Values();
    const LookSettings &a = m_in.AppliedLook;
    for (const auto &[key, colour] : {std::pair{"F1", &a.TextLine1}, {"F2", &a.TextLine2}, {"F3", &a.TextLine3}})
        v.insert(QLatin1String(key), QStringLiteral("<FONT face=\"%1\" size=\"%2\" color=\"#%3\">")
                                         .arg(a.FontWeb, m_in.PageFontSize, *colour));
    return v;
}

// Replaces all slots when the image list has changed and otherwise leaves them alone. The flag is
// not reset here: the gallery writers still read it to decide whether the square copies must be
// made anew, and they set it to "no" when done.
void ListingPageBuilder::RefillImageSlots()
{
    if (!IsYes(m_imageListChanged))
        return;
    m_slots = ImageSlotsFromList(m_in.ImageList, m_in.ImageCaptionPaths, m_in.ImageCaptionTexts);
    m_result.ImageSlotsRefilled = true;
    // The callback is optional and runs after m_slots is replaced, so it is handed the new
    // content.
    if (m_in.ImageSlotsRefilled)
        m_in.ImageSlotsRefilled(m_slots);
}

// Works out the picture name and zoom page address of each filled slot before the first page is
// written. It has to run first because every zoom page is given the complete lists, to link to its
// neighbours, including pictures the slot pass has not reached yet.
void ListingPageBuilder::MakeGalleryWorkingLists()
{
    m_galleryPictureNames.clear();
    m_galleryZoomPageUrls.clear();
    // The seller's files get their remote names from the upload list; the slot
    // pass appends its pairs in this order, so a copy of the list tells them now.
    ListingUploadList probe = m_uploads;
    for (int n = 1; n <= ImageSlotCount; ++n) {
        const QString path = m_slots.at(n - 1).Path;
        if (path.isEmpty())
            continue;
        const QString number = QString::number(n);
        const QString copy = m_in.DataFolder + u'/' + number + QStringLiteral(".jpg");
        // After a list change the copy may not be on disk yet, since PrepareFilledSlot makes it
        // later; the picture's kind is then enough to expect one. With an unchanged list the copy
        // must already exist to get a pair.
        if (SlotCopyIsMade(path) && (IsYes(m_imageListChanged) || QFileInfo::exists(copy)))
            probe.Append(copy, number + QStringLiteral(".jpg"));
        const QString remote = probe.Append(path, FlattenedFileName(path));
        // The page's pair is added to the trial list too, so names chosen for later slots are
        // worked out against the same earlier entries as in the real pass.
        probe.Append(m_in.DataFolder + QStringLiteral("/Image") + number + QStringLiteral(".html"),
                     number + QStringLiteral(".html"));
        // Both lists get one entry per filled slot, not per slot number. With only slots 1 and 3
        // filled, entry 1 of the addresses ends in "3.html".
        m_galleryZoomPageUrls.append(m_in.ListingUrl + number + QStringLiteral(".html"));
        m_galleryPictureNames.append(SlotCopyIsMade(path) ? number + QStringLiteral(".jpg") : remote);
    }
}

void ListingPageBuilder::MakeSlotCopies(int side)
{
    if (!IsYes(m_imageListChanged) || !m_in.MakeSlotJpegs)
        return;
    QList<int> filled;
    for (int n = 1; n <= ImageSlotCount; ++n)
        if (!m_slots.at(n - 1).Path.isEmpty())
            filled.append(n);
    if (!filled.isEmpty())
        m_in.MakeSlotJpegs(filled, side);
}

ListingPageBuilder::FilledSlot ListingPageBuilder::PrepareFilledSlot(int n)
{
    FilledSlot s;
    s.n = n;
    s.Path = m_slots.at(n - 1).Path;
    s.Description = m_slots.at(n - 1).Description;
    const QString number = QString::number(n);
    const QString copy = m_in.DataFolder + u'/' + number + QStringLiteral(".jpg");
    if (QFileInfo::exists(copy)) {
        s.Picture = m_uploads.Append(copy, number + QStringLiteral(".jpg"));
        s.LocalPicture = copy;
        s.Remote = m_uploads.Append(s.Path, FlattenedFileName(s.Path));
    } else {
        s.Remote = m_uploads.Append(s.Path, FlattenedFileName(s.Path));
        s.Picture = s.Remote;
        s.LocalPicture = s.Path;
    }
    return s;
}

QStringList ListingPageBuilder::GalleryGridHead(bool view2, bool web) const
{
    PageValues v = GalleryValues();
    v.insert(QStringLiteral("Title"), QStringLiteral("Image Gallery"));
    QStringList lines;
    if (m_in.TitleBars) {
        lines += PageLines(QStringLiteral("ListingBoxTitleBar"), v);
        if (!web)
            lines.removeLast(); // the local title bar ends without its <BR>
    }
    if (!web) {
        // Counts the image list's items, not the filled slots.
        const qsizetype items = m_in.ImageList.size();
        const int every = view2 ? 4 : 2;
        if (items >= every && items <= 32 && items % every == 0)
            lines.append(QStringLiteral("<BR>"));
    }
    lines += FillRows({R"~(<DIV align="center">)~",
                   R"~(<TABLE style="border:2px solid #{BorderColor2}; background-color: #ffffff" cellSpacing=0 cellPadding=3 width={W}>)~",
                   R"~(<TBODY><TR>)~",
                   R"~(<TD bgcolor="#ffffff" align="center" border="0" cellpadding="0" cellspacing="0">)~",
                   R"~({F2}<BR><B>Click Images to Enlarge</B></FONT><BR><BR>)~"},
                  v);
    return lines;
}

void ListingPageBuilder::WriteGalleryGrid(bool view2)
{
    const int perRow = view2 ? 4 : 2;
    const int side = view2 ? 150 : 300;
    const int shortLength = view2 ? 12 : 24;
    QStringList &web = m_lists.Views12Web;
    QStringList &local = m_lists.Views12Local;

    MakeGalleryWorkingLists();
    MakeSlotCopies(side);
    bool headWritten = false;
    int c = 0;
    for (int n = 1; n <= ImageSlotCount; ++n) {
        if (m_slots.at(n - 1).Path.isEmpty())
            continue;
        if (!headWritten) {
            web += GalleryGridHead(view2, true);
            local += GalleryGridHead(view2, false);
            headWritten = true;
        }
        const FilledSlot s = PrepareFilledSlot(n);
        ++c;

        PageValues v = GalleryValues();
        v.insert(QStringLiteral("n"), QString::number(n));
        v.insert(QStringLiteral("S"), QString::number(side));
        v.insert(QStringLiteral("Picture"), s.Picture);
        v.insert(QStringLiteral("LocalPicture"), s.LocalPicture);
        v.insert(QStringLiteral("Alt"), AttributeText(s.Description));
        // A caption is the seller's text, cut before it is escaped.
        v.insert(QStringLiteral("Short"), EscapeHtmlText(ShortDescription(s.Description, shortLength)));

        QString opener;
        if (c == 1)
            opener = view2 ? QStringLiteral(R"~(<TABLE width="680"><TBODY><TR><TD bgcolor="#dddddd"><TABLE><TBODY><TR>)~")
                           : QStringLiteral(R"~(<TABLE width="680" align="center"><TBODY><TR><TD bgcolor="#dddddd"><TABLE><TBODY><TR>)~");
        else if ((c - 1) % perRow == 0)
            opener = ((c - 1) / perRow) % 2 == 1 ? QStringLiteral(R"~(<TR><TD bgcolor="#ffffff"><TABLE><TBODY><TR>)~")
                                                 : QStringLiteral(R"~(<TR><TD bgcolor="#dddddd"><TABLE><TBODY><TR>)~");
        if (!opener.isEmpty()) {
            local.append(opener);
            web.append(opener);
        }

        QStringList spacer;
        if (view2)
            spacer.append(QStringLiteral(R"~(<TD width="5" height="110"></TD>)~"));
        else if (c % 2 == 1)
            spacer.append(QStringLiteral(R"~(<TD width="30"></TD>)~"));
        spacer << QString() << QString();

        local += FillRows({R"~(<TD width="{S}" height="{S}" align="left" valign="top"><A href="{DataFolder}/Imagezoompreview{n}.html"><FONT color="#{TextLine1}"><IMG src="{LocalPicture}" width="{S}" height="{S}" border="2" alt="{Alt}"></FONT></A>{F2})~",
                       R"~(</FONT>{F3}{Short}<BR></FONT><IMG src="{IconBaseUrl}Zoom3.png" width="27" height="27" border="0" align="middle" hspace="5"><A href="{DataFolder}/Imagezoompreview{n}.html">{F1}Full-Size Image</FONT></A></TD>)~"},
                      v);
        local += spacer;
        web += FillRows({R"~(<TD width="{S}" height="{S}" align="left" valign="top"><A href="{ListingUrl}{n}.html" target="_blank"><FONT color="#{TextLine1}"><IMG src="{ListingUrl}{Picture}" width="{S}" height="{S}" border="2" alt="{Alt}"></FONT></A>{F2})~",
                     R"~(</FONT>{F3}{Short}<BR></FONT><IMG src="{IconBaseUrl}Zoom3.png" width="27" height="27" border="0" align="middle" hspace="5"><A href="{ListingUrl}{n}.html" target="_blank">{F1}Full-Size Image</FONT></A></TD>)~"},
                    v);
        web += spacer;

        if (c % perRow == 0) {
            local << QStringLiteral("</TR></TBODY></TABLE></TD></TR>") << QStringLiteral(R"~(<TR><TD height="30"></TD></TR>)~");
            web << QStringLiteral("</TD></TR></TABLE></DIV>") << QStringLiteral(R"~(<TR> <TD height="30"></TD> </TR>)~");
        }
        WriteImageZoomPages(s);
    }
    m_imageListChanged = QStringLiteral("no");
    if (!headWritten)
        return;
    local << QStringLiteral("</TD>") << QStringLiteral("</TR></TBODY>") << QStringLiteral("</TABLE>")
          << QStringLiteral("</TR></TBODY></TABLE></TD></TR></TBODY><BR></TABLE>");
    if (c % perRow != 0)
        web << QStringLiteral("</TD>") << QStringLiteral("</TR></TBODY>") << QStringLiteral("</TABLE>");
    web << QStringLiteral("</TR></TBODY></TABLE></TD></TR></TBODY></TABLE>");
}

void ListingPageBuilder::WriteGalleryViews3To6()
{
    MakeGalleryWorkingLists();
    MakeSlotCopies(150);
    for (int n = 1; n <= ImageSlotCount; ++n) {
        if (m_slots.at(n - 1).Path.isEmpty())
            continue;
        WriteImageZoomPages(PrepareFilledSlot(n));
    }
    m_imageListChanged = QStringLiteral("no");
    // A failure here leaves the gallery as far as it got; the build goes on.
    try {
        WriteViews36Gallery();
    } catch (const std::exception &) {
    }
}

void ListingPageBuilder::WriteViews36Gallery()
{
    QStringList filled;
    for (const ImageSlotText &slot : std::as_const(m_slots))
        if (!slot.Path.isEmpty())
            filled.append(slot.Path);
    m_result.FilledImageSlots = filled;
    if (filled.isEmpty())
        return;

    QStringList &web = m_lists.Views36Web;
    QStringList &local = m_lists.Views36Local;
    const bool view3 = m_in.GalleryView3, view4 = m_in.GalleryView4;
    const bool view5 = m_in.GalleryView5, view6 = m_in.GalleryView6;
    const bool beside = view3 || view4; // the thumbnails beside the large picture
    const int wi = m_widths.Wi.toInt();
    auto both = [&](const QStringList &lines) {
        local += lines;
        web += lines;
    };

    PageValues v = GalleryValues();
    const QString inner = BoxInnerColor(QStringLiteral("Image Gallery"));
    v.insert(QStringLiteral("Title"), QStringLiteral("Image Gallery"));
    v.insert(QStringLiteral("X"), inner);
    for (const bool isWeb : {false, true}) {
        QStringList &list = isWeb ? web : local;
        if (m_in.TitleBars) {
            QStringList bar = PageLines(QStringLiteral("ListingBoxTitleBar"), v);
            bar.insert(4, isWeb ? FillTemplate(QStringLiteral(R"~(<TD bgcolor="#{BorderColor}" align="right" width="113"><FONT face="{FontWeb}" size="{PageFontSize}" color="#{BorderTextColor}"></TD>)~"), v)
                                : FillTemplate(QStringLiteral(R"~(<TD bgcolor="#{BorderColor}" align="right" width="113"></TD>)~"), v));
            list += bar;
        }
        list += PageLines(QStringLiteral("ListingBoxBody"), v);
        list += FillRows({R"~(<TABLE style="background-color: #{X}" valign=top>)~", "<TD>"}, v);
    }

    auto largePicture = [&] {
        PageValues lv = v;
        ListingUploadList probe = m_uploads; // the name the first copy's pair gets
        const QString big = m_in.DataFolder + QStringLiteral("/1000.jpg");
        lv.insert(QStringLiteral("Big"), probe.Append(big, FlattenedFileName(big)));
        lv.insert(QStringLiteral("Width"), beside ? QStringLiteral("500") : m_widths.Wi);
        const QStringList row = beside ? QStringList() : QStringList{QStringLiteral(R"~(<tr vAlign="top" align="center">)~")};
        const QStringList end = beside ? QStringList() : QStringList{QStringLiteral("</tr>")};
        local += row;
        local += FillRows({R"~(<td vAlign="top" align="center" width=500><A href="{DataFolder}/Imagezoompreview1.html"><FONT color="#{TextLine1}"><IMG src="{DataFolder}/1000.jpg" border="0"></FONT></A></td>)~"}, lv);
        local += end;
        web += row;
        web += FillRows({R"~(<td vAlign="top" align="center" width={Width}><A href="{ListingUrl}1.html" target="_blank"><FONT color="#{TextLine1}"><IMG src="{ListingUrl}{Big}" border="0"></FONT></A></td>)~"}, lv);
        web += end;
    };

    auto thumbnails = [&] {
        if (beside)
            both(FillRows({R"~(<td vAlign="middle" align="center" >)~", "<table border=0>"}, v));
        else
            both(FillRows({R"~(<tr vAlign="top" align="center">)~", R"~(<td vAlign="top" align="center" >)~", "<table border=0>"}, v));
        QList<int> sides;
        for (int k = 0; k < filled.size(); ++k)
            sides.append(k == 0 ? (beside ? wi - 150 : wi) : (beside ? 500 : 680));
        if (m_in.MakeListingJpegs)
            m_in.MakeListingJpegs(filled, sides);
        for (int k = 0; k < filled.size(); ++k) {
            const int index = 1000 + k;
            const QString copy = m_in.DataFolder + u'/' + QString::number(index) + QStringLiteral(".jpg");
            PageValues tv = v;
            tv.insert(QStringLiteral("K"), QString::number(index));
            tv.insert(QStringLiteral("k1"), QString::number(k + 1));
            tv.insert(QStringLiteral("Thumb"), m_uploads.Append(copy, FlattenedFileName(copy)));
            const bool opens = beside ? k % 2 == 0 : k % 8 == 0;
            const bool closes = beside ? k % 2 == 1 : k % 8 == 7;
            const QString close = beside ? QStringLiteral("</tr>") : QStringLiteral("</tr><br>");
            for (const bool isWeb : {false, true}) {
                QStringList &list = isWeb ? web : local;
                if (opens)
                    list.append(QStringLiteral("<tr>"));
                list += isWeb ? FillRows({R"~(<td><A href="{ListingUrl}{k1}.html" target="_blank"><FONT color="#{TextLine1}"><IMG height="80" src="{ListingUrl}{Thumb}" width="80" border="1"></FONT></A></td>)~"}, tv)
                              : FillRows({R"~(<td><A href="{DataFolder}/Imagezoompreview{k1}.html"><FONT color="#{TextLine1}"><IMG height="80" src="{DataFolder}/{K}.jpg" width="80" border="1"></FONT></A></td>)~"}, tv);
                if (closes)
                    list.append(close);
            }
        }
        both({QStringLiteral("</table>")});
        if (!view4)
            both({QStringLiteral("</td>"), QStringLiteral("</tr>")});
    };

    if (view3 || view4 || view5 || view6) {
        both(FillRows({R"~(<div align="center">)~",
                   R"~(<TABLE borderColor="#ffffff" cellspacing="0" cellpadding="0" align="center" bgcolor="#ffffff" border="0">)~",
                   R"~(<Tr align="center"><td><FONT face="{FontWeb}" size="{PageFontSize}" color="#{TextLine2}"><BR><B>Click Images to Enlarge</B></FONT><BR><BR></td></tr>)~",
                   "</TABLE>"},
                  v));
        if (beside)
            both(FillRows({R"~(<div align="center">)~",
                       R"~(<TABLE borderColor="#ffffff" height="372" cellspacing="0" cellpadding="0" align="center" bgcolor="#ffffff" border="0">)~",
                       R"~(<tr vAlign="top" align="left">)~"},
                      v));
        else
            both(FillRows({R"~(<div align="center">)~",
                       R"~(<TABLE borderColor="#ffffff"  width="700" cellspacing="0" cellpadding="0" align="center" bgcolor="#ffffff" border="0">)~"},
                      v));
        if (view3 || view5) {
            largePicture();
            thumbnails();
        } else {
            thumbnails();
            largePicture();
            if (view4)
                both({QStringLiteral("</td>"), QStringLiteral("</tr>")});
        }
        both({QStringLiteral("</TABLE>"), QStringLiteral("</div>")});
    }

    for (const bool isWeb : {false, true}) {
        QStringList &list = isWeb ? web : local;
        list += FillRows({"</TD>", "</TR></TBODY></TABLE>", "<BR>", R"~(<TABLE border="0" width="{Wi}"><TBODY><TR>)~",
                      "</TR></TBODY></TABLE>"},
                     v);
        list += ListingBoxClose(inner);
    }
}

// Saves a web page and a local preview for one slot. The gallery lists must be complete by now, as
// the navigation is built from them.
void ListingPageBuilder::WriteImageZoomPages(const FilledSlot &s)
{
    ImageZoomPageInput in;
    in.Path = s.Path;
    in.Remote = s.Remote;
    in.Picture = s.Picture;
    in.Description = s.Description;
    in.GalleryPictureNames = m_galleryPictureNames;
    in.GalleryZoomPageUrls = m_galleryZoomPageUrls;
    // Measured on the seller's picture, not on the square copy, since the page shows the full-size
    // one.
    in.Size = ReadPictureSize(s.Path);
    in.Values = GalleryValues();
    in.ProtectImagesMessage = m_in.ProtectImagesMessage;
    const ImageZoomPageLines page = ImageZoomPageText(in);

    // Saving is not guarded: a page that cannot be written ends the build.
    const QString number = QString::number(s.n);
    const QString webPath = m_in.DataFolder + QStringLiteral("/Image") + number + QStringLiteral(".html");
    // The web page is saved first, and if that fails the preview is not tried. The throw comes
    // before the upload pair is added, so the upload list does not name a page that failed to
    // save.
    if (!TextFile::SavePage(webPath, page.Web)
        || !TextFile::SavePage(m_in.DataFolder + QStringLiteral("/Imagezoompreview") + number + QStringLiteral(".html"),
                               page.Local))
        throw std::runtime_error("zoom page not saved");
    // Only the web page is uploaded. Its pair closes the slot's group, as the trial list in
    // MakeGalleryWorkingLists expects.
    m_uploads.Append(webPath, number + QStringLiteral(".html"));
}
