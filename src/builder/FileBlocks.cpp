// The blocks of the seller's attached files and links: Word, Excel,
// PowerPoint, Audio, Video and PDF files, websites, hosted files, feedback and
// the location map.
#include "builder/ListingPageBuilder.h"

#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QFileInfo>

// What tells one kind of attached file from another, for WriteSlotBlock. It holds pointers into
// m_in and owns nothing, so it is built in the calling method and used only during that call.
struct ListingPageBuilder::SlotBlockKind
{
    const char *title;
    const char *icon;
    const char *click;
    const ListingBuildInput::SlotPair *files;
    bool playLine;          // Audio and Video: a play picture before each entry
    // Null where a block has no codes; WriteSlotBlock skips null pointers and empty codes alike.
    const QString *codes[2]; // Video: the two embedding codes after the files
    const char *extra;      // template closing the block's inner table, or nullptr
};

// The common starting values of the blocks in this file. They include all the player and reader
// links, so a closing template can be filled without its block adding them.
PageValues ListingPageBuilder::FontValues() const
{
    PageValues v = Values();
    AddFontOpenings(v);
    v.insert(QStringLiteral("MediaPlayerLink"), m_in.MediaPlayerLink);
    v.insert(QStringLiteral("QuickTimeLink"), m_in.QuickTimeLink);
    v.insert(QStringLiteral("AdobeLink"), m_in.AdobeLink);
    return v;
}

// Fills the web and the local list side by side from the same templates: they differ only in the
// address of each file, which is the upload's web address in one and the seller's own path in the
// other.
void ListingPageBuilder::WriteSlotBlock(const SlotBlockKind &kind, QStringList &web, QStringList &local)
{
    const QString title = QString::fromLatin1(kind.title);
    PageValues v = FontValues();
    v.insert(QStringLiteral("Icon"), QString::fromLatin1(kind.icon));
    v.insert(QStringLiteral("Click"), QString::fromLatin1(kind.click));
    bool begun = false;
    // The head is written with the first real entry, so a block without files or codes leaves both
    // lists untouched. begun also tells the end of the method whether there is anything to close.
    auto begin = [&] {
        if (begun)
            return;
        for (QStringList *list : {&web, &local}) {
            *list += ListingBoxHead(title, QStringLiteral("ffffff"));
            *list += PageLines(QStringLiteral("SlotBlockOpen"), v);
        }
        begun = true;
    };
    auto entry = [&](QStringList &list, const QString &href) {
        // v is shared by all entries, and each call overwrites the address of the one before. The
        // other values stay set, so Description has to be inserted before entry is called.
        v.insert(QStringLiteral("Href"), AttributeText(href));
        if (kind.playLine)
            list += PageLines(QStringLiteral("SlotPlayLine"), v);
        list += PageLines(QStringLiteral("SlotEntry"), v);
    };

    // Slots may have gaps: with the first and third filled, the block has two entries.
    for (const ListingBuildInput::FileSlot &slot : *kind.files) {
        if (slot.Path.isEmpty())
            continue;
        begin();
        // The remote name comes from the lower-cased path; the file is sent
        // from the path as the seller picked it.
        const QString remote = m_uploads.Append(slot.Path, FlattenedFileName(slot.Path.toLower()));
        v.insert(QStringLiteral("Description"), EscapeHtmlText(slot.Description));
        entry(local, slot.Path);
        entry(web, WebAddress(remote));
    }
    for (const QString *code : kind.codes) {
        if (!code || code->isEmpty())
            continue;
        // A code can open the block as well, so a listing with an embedded video but no video file
        // still gets its box.
        begin();
        // The code is inserted without escaping, because it is HTML that has to work as such in
        // the page.
        v.insert(QStringLiteral("Code"), *code);
        local += PageLines(QStringLiteral("VideoCode"), v);
        web += PageLines(QStringLiteral("VideoCode"), v);
    }
    if (!begun)
        return;
    for (QStringList *list : {&local, &web}) {
        *list += PageLines(QStringLiteral("InnerTableClose"), v);
        // The closing template stands after the inner table and before the end of the box, so it
        // appears once below all entries.
        if (kind.extra)
            *list += PageLines(QString::fromLatin1(kind.extra), v);
        *list += ListingBoxClose(QStringLiteral("ffffff"));
    }
}

void ListingPageBuilder::WriteWordBlock()
{
    // The values are matched by position and have to follow the order of the members in
    // SlotBlockKind. The empty braces leave both code pointers null, and the last nullptr means no
    // closing template.
    const SlotBlockKind kind{"Word Files", "worddoc.png", "Click the above link to open the Word File",
                             &m_in.WordSlots, false, {}, nullptr};
    // The web list goes first. Both parameters have the same type, so the compiler would not
    // notice if they were swapped.
    WriteSlotBlock(kind, m_lists.WordWeb, m_lists.WordLocal);
}

void ListingPageBuilder::WriteExcelBlock()
{
    const SlotBlockKind kind{"Excel Files", "exceldoc.png", "Click the above link to open the Excel File",
                             &m_in.ExcelSlots, false, {}, nullptr};
    WriteSlotBlock(kind, m_lists.ExcelWeb, m_lists.ExcelLocal);
}

void ListingPageBuilder::WritePowerPointBlock()
{
    const SlotBlockKind kind{"PowerPoint Files", "ppdoc.png", "Click the above link to open the PowerPoint File",
                             &m_in.PowerPointSlots, false, {}, nullptr};
    WriteSlotBlock(kind, m_lists.PowerPointWeb, m_lists.PowerPointLocal);
}

void ListingPageBuilder::WriteAudioBlock()
{
    // true adds the play picture before each entry, and PlayerLinks closes the inner part with the
    // links from FontValues.
    const SlotBlockKind kind{"Audio", "speaker.png", "Click the above link to open the Sound File",
                             &m_in.AudioSlots, true, {}, "PlayerLinks"};
    WriteSlotBlock(kind, m_lists.AudioWeb, m_lists.AudioLocal);
}

void ListingPageBuilder::WriteVideoBlock()
{
    // The codes are passed by address even when they are empty; WriteSlotBlock then passes over
    // them.
    const SlotBlockKind kind{"Video", "filmcamera.png", "Click the above link to open the Movie File",
                             &m_in.VideoSlots, true, {&m_in.VideoCode1, &m_in.VideoCode2}, "PlayerLinks"};
    WriteSlotBlock(kind, m_lists.VideoWeb, m_lists.VideoLocal);
}

void ListingPageBuilder::WritePdfBlock()
{
    const SlotBlockKind kind{"PDF Files", "pdfdoc.png", "Click the above link to open the PDF File",
                             &m_in.PdfSlots, false, {}, "ReaderLink"};
    WriteSlotBlock(kind, m_lists.PdfWeb, m_lists.PdfLocal);
}

QStringList ListingPageBuilder::WebsitesHead() const
{
    // The title bar's <BR> moves into the body, so it stands with and without
    // title bars.
    QStringList head = ListingBoxHead(QStringLiteral("Websites"), QStringLiteral("ffffff"),
                                      QStringLiteral("WebsitesBoxBody"));
    // Removes the last line of the title bar. This relies on the title bar's lines standing first
    // in the head and all of them being there: with a template of four lines, index 3 goes. A
    // change to that template's last line has to be matched here.
    if (m_in.TitleBars)
        head.removeAt(PageTemplate(QStringLiteral("ListingBoxTitleBar")).size() - 1);
    return head;
}

// There is one list for both renditions, since a website has the same address in the local and in
// the web page. The comparisons and the seller's own links share one box, opened by whichever
// comes first.
void ListingPageBuilder::WriteWebsitesBlock()
{
    QStringList &list = m_lists.Websites;
    PageValues v = FontValues();
    v.insert(QStringLiteral("Icon"), QStringLiteral("weblink.png"));
    bool begun = false;
    auto begin = [&] {
        if (begun)
            return;
        list += WebsitesHead();
        list += PageLines(QStringLiteral("SlotBlockOpen"), v);
        begun = true;
    };
    auto entry = [&](const QString &url, const QString &text) {
        v.insert(QStringLiteral("Href"), AttributeText(url));
        v.insert(QStringLiteral("Text"), EscapeHtmlText(text));
        v.insert(QStringLiteral("UrlText"), EscapeHtmlText(url));
        list += PageLines(QStringLiteral("WebsiteEntry"), v);
    };

    // The comparisons: pairs of address and page title. A file that cannot be
    // read gives no box of its own (an empty one would be a frame of nothing).
    const QString review = m_in.DataFolder + QStringLiteral("/WebsitesReview.txt");
    QStringList lines;
    if (QFileInfo::exists(review) && TextFile::LoadLines(review, lines)) {
        begin();
        // Lines are taken in twos. With three lines the entries start at 0 and 2, and value(3)
        // gives an empty text instead of reading past the end, so the last address also serves as
        // its own title.
        for (qsizetype i = 0; i < lines.size(); i += 2) {
            const QString url = lines.at(i);
            const QString title = lines.value(i + 1);
            entry(url, title.isEmpty() ? url : title);
        }
    }
    for (const ListingBuildInput::FileSlot &link : m_in.WebLinks) {
        if (link.Path.isEmpty())
            continue;
        // Does nothing if the comparisons have opened the box already, so the links follow them in
        // the same table.
        begin();
        entry(link.Path, link.Description);
    }
    if (!begun)
        return;
    list += PageLines(QStringLiteral("InnerTableClose"), v);
    list += ListingBoxClose(QStringLiteral("ffffff"));
}

void ListingPageBuilder::WriteHostedFilesBlock()
{
    // Its own guard: what it wrote stays and the build goes on.
    try {
        WriteHostedFiles();
    } catch (...) {
    }
}

// Nothing is uploaded here: the files are already on the web, and the block only links to them or
// shows them by their address.
void ListingPageBuilder::WriteHostedFiles()
{
    if (m_in.HostedFiles.isEmpty())
        return;
    QStringList &list = m_lists.HostedFiles;
    PageValues v = FontValues();
    list += ListingBoxHead(QStringLiteral("Files"), QStringLiteral("ffffff"));
    list += PageLines(QStringLiteral("HostedOpen"), v);
    static const char *const pictures[] = {".gif", ".jpg", ".jpeg", ".bmp", ".tif", ".tiff", ".png"};
    for (const QString &url : m_in.HostedFiles) {
        bool picture = false;
        // The extension may stand anywhere in the address, so "a.jpg?size=2" is shown as a
        // picture. The case has to match: "A.JPG" gets a plain link.
        for (const char *ext : pictures)
            picture = picture || url.contains(QLatin1String(ext), Qt::CaseSensitive);
        v.insert(QStringLiteral("Href"), AttributeText(url));
        v.insert(QStringLiteral("UrlText"), EscapeHtmlText(url));
        list += PageLines(picture ? QStringLiteral("HostedPicture") : QStringLiteral("HostedLink"), v);
        list.append(QStringLiteral("<BR>"));
    }
    list += PageLines(QStringLiteral("HostedClose"), v);
    list += ListingBoxClose(QStringLiteral("ffffff"));
}

void ListingPageBuilder::WriteFeedbackBlock()
{
    const QString file = m_in.DataFolder + QStringLiteral("/EbayUserFeedBackEDITTEDSAFEUSAGE.html");
    // The count comes with the input and is not taken from the file. With three lines or fewer
    // there is no feedback block, even if the file exists.
    if (m_in.FeedbackLineCount <= 3 || !QFileInfo::exists(file))
        return;
    // The lines are loaded into a list of their own, which remains available beside the finished
    // block. The head is written only after the loading has worked, so a failure leaves no open
    // box.
    if (!TextFile::LoadLines(file, m_lists.FeedbackFile))
        return;
    QStringList &list = m_lists.Feedback;
    list += ListingBoxHead(QStringLiteral("Feedback"), QStringLiteral("ffffff"));
    list += m_lists.FeedbackFile;
    list.append(QStringLiteral("<BR>"));
    list += ListingBoxClose(QStringLiteral("ffffff"));
}

void ListingPageBuilder::WriteMapBlock()
{
    // MapPreview.html decides whether there is a map block at all; the picture and the link only
    // decide what stands in it.
    if (!RegularFile::Is(m_in.DataFolder + QStringLiteral("/MapPreview.html")))
        return;
    QStringList &web = m_lists.MapWeb;
    QStringList &local = m_lists.MapLocal;
    web += ListingBoxHead(QStringLiteral("Map"), QStringLiteral("ffffff"));
    local += ListingBoxHead(QStringLiteral("Map"), QStringLiteral("ffffff"));
    // An exception from the capture is dropped so that the method goes on and closes the boxes
    // opened above. The picture is looked for only afterwards, so one that the capture writes
    // there is found.
    try {
        if (m_in.CaptureMapPreview)
            m_in.CaptureMapPreview();
    } catch (...) {
    }

    PageValues v = FontValues();
    const QString &link = m_in.MapLinkUrl;
    v.insert(QStringLiteral("MapHref"), AttributeText(link));
    const QString picture = m_in.DataFolder + QStringLiteral("/MapPreview.jpg");
    if (RegularFile::Is(picture)) {
        // The remote name is fixed instead of being made from the path, and the web page uses the
        // name that Append returns.
        const QString remote = m_uploads.Append(picture, QStringLiteral("MapPreview.jpg"));
        const QString form = link.isEmpty() ? QStringLiteral("MapPicture") : QStringLiteral("MapPictureLinked");
        // The same key is set twice: the local lines have to be made before it is overwritten with
        // the web address.
        v.insert(QStringLiteral("Src"), AttributeText(picture));
        local += PageLines(form, v);
        v.insert(QStringLiteral("Src"), WebAddress(remote));
        web += PageLines(form, v);
    }
    if (!link.isEmpty()) {
        // The text is cut before it is escaped, so the cut cannot fall inside a reference such as
        // "&amp;". Only the visible text is shortened; MapHref keeps the whole address.
        v.insert(QStringLiteral("Short"), EscapeHtmlText(link.left(50) + QStringLiteral("...")));
        // The two renditions differ only in this value: the local page gets a target that opens a
        // new window, the web page gets none. It is therefore set again before the local lines are
        // made.
        v.insert(QStringLiteral("IconTarget"), QString());
        web += PageLines(QStringLiteral("MapLink"), v);
        v.insert(QStringLiteral("IconTarget"), QStringLiteral(" target=\"_blank\""));
        local += PageLines(QStringLiteral("MapLink"), v);
    }
    web += ListingBoxClose(QStringLiteral("ffffff"));
    local += ListingBoxClose(QStringLiteral("ffffff"));
}
