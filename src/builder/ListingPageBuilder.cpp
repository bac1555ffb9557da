#include "builder/ListingPageBuilder.h"

#include "builder/PageScripts.h"

#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdio>

// The last line gets its CR LF too, so {"a", "b"} becomes "a\r\nb\r\n" and blocks can follow each
// other without running together. An empty list gives an empty text.
QString JoinedBlock(const QStringList &lines)
{
    QString text;
    for (const QString &l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return text;
}

// AddBlockAt compares these names exactly, so a name changed here but not there would make its
// block vanish from both pages without a message.
QStringList DefaultBlockOrder()
{
    return {QStringLiteral("Flash Banner"), QStringLiteral("Item Description"), QStringLiteral("Image Gallery"),
            QStringLiteral("Websites"), QStringLiteral("Word Files"), QStringLiteral("Excel Files"),
            QStringLiteral("PowerPoint Files"), QStringLiteral("PDF Files"), QStringLiteral("Audio"),
            QStringLiteral("Video"), QStringLiteral("Map"), QStringLiteral("Tools"), QStringLiteral("Feedback"),
            QStringLiteral("Hosted Files")};
}

// Width 3 wins when both flags are set, and with neither the narrowest layout applies. The inner
// width stays 60 below the outer one, as in 1000 and 940.
LayoutWidths LayoutWidthsFor(bool width2Checked, bool width3Checked)
{
    if (width3Checked)
        return {QStringLiteral("1250"), QStringLiteral("1190")};
    if (width2Checked)
        return {QStringLiteral("1000"), QStringLiteral("940")};
    return {QStringLiteral("740"), QStringLiteral("680")};
}

// Only empty fields are filled, so the seller's own choices survive. BackgroundColor gets no
// default on purpose of the later steps: WritePageBackground reads an empty one as a plain page.
// Run this before the build, since Values() passes the look on as it finds it.
void ApplyLookDefaults(LookSettings &a, QString &pageFontSize)
{
    auto def = [](QString &field, const char *value) {
        if (field.isEmpty())
            field = QString::fromLatin1(value);
    };
    def(a.BorderColor, "cc0000");
    def(a.BorderTextColor, "ffffff");
    def(a.BorderColor2, "dddddd");
    def(a.BorderColor2Inner, "ffffff");
    def(a.TextLine1, "0000ff");
    def(a.TextLine2, "000000");
    def(a.TextLine3, "008000");
    def(a.FontWeb, "Verdana");
    def(pageFontSize, "-1");
    def(a.FontSize, "-1");
}

// Input, lists and uploads are kept as references and must outlive the builder. The initialisers
// read the parameter and not m_in, because m_slots and m_imageListChanged are declared before m_in
// and are therefore set before it.
ListingPageBuilder::ListingPageBuilder(const ListingBuildInput &input, ListingBlockLists &lists,
                                       ListingUploadList &uploads)
    : m_in(input), m_lists(lists), m_uploads(uploads),
      m_widths(LayoutWidthsFor(input.Width2Checked, input.Width3Checked)),
      m_line1(input.ScrollingLine1), m_line2(input.ScrollingLine2),
      m_slots(input.ImageSlots.mid(0, ImageSlotCount)), m_imageListChanged(input.ImageListChanged)
{
    // Together with the mid() above this gives exactly ImageSlotCount slots: a longer list has
    // been cut, a shorter one is filled up with empty slots.
    m_slots.resize(ImageSlotCount);
}

// Each call builds a new set, so a step can insert its own keys, such as "Src" or "Bg", without
// affecting another step.
PageValues ListingPageBuilder::Values() const
{
    const LookSettings &a = m_in.AppliedLook;
    return {
        {QStringLiteral("W"), m_widths.W},
        {QStringLiteral("Wi"), m_widths.Wi},
        {QStringLiteral("BorderColor"), a.BorderColor},
        {QStringLiteral("BorderTextColor"), a.BorderTextColor},
        {QStringLiteral("BorderColor2"), a.BorderColor2},
        {QStringLiteral("BorderColor2Inner"), a.BorderColor2Inner},
        {QStringLiteral("TextLine1"), a.TextLine1},
        {QStringLiteral("TextLine2"), a.TextLine2},
        {QStringLiteral("TextLine3"), a.TextLine3},
        {QStringLiteral("FontWeb"), a.FontWeb},
        {QStringLiteral("PageFontSize"), m_in.PageFontSize},
        {QStringLiteral("ListingUrl"), m_in.ListingUrl},
        {QStringLiteral("IconBaseUrl"), m_in.IconBaseUrl},
        {QStringLiteral("SellerUserName"), m_in.SellerUserName},
        {QStringLiteral("DataFolder"), m_in.DataFolder},
        {QStringLiteral("ProgramFolder"), m_in.ProgramFolder},
        {QStringLiteral("FavoriteSellerHost"), m_in.FavoriteSellerHost},
        {QStringLiteral("WatchServiceHost"), m_in.WatchServiceHost},
    };
}

// The title bar is optional, the body is not. Both templates receive the same title and inner
// value, so a body variant may use them even when title bars are switched off.
QStringList ListingPageBuilder::ListingBoxHead(const QString &title, const QString &inner,
                                               const QString &bodyTemplate) const
{
    PageValues v = Values();
    v.insert(QStringLiteral("Title"), title);
    v.insert(QStringLiteral("X"), inner);
    QStringList lines;
    if (m_in.TitleBars)
        lines += PageLines(QStringLiteral("ListingBoxTitleBar"), v);
    lines += PageLines(bodyTemplate, v);
    return lines;
}

QStringList ListingPageBuilder::ListingBoxClose(const QString &inner) const
{
    PageValues v = Values();
    v.insert(QStringLiteral("X"), inner);
    return PageLines(QStringLiteral("ListingBoxClose"), v);
}

// The match is exact and case-sensitive: "Image Gallery" gets the look's colour, "image gallery"
// would get white.
QString ListingPageBuilder::BoxInnerColor(const QString &title) const
{
    static const QStringList framed{QStringLiteral("Description"), QStringLiteral("Information"),
                                    QStringLiteral("Image Gallery")};
    return framed.contains(title) ? m_in.AppliedLook.BorderColor2Inner : QStringLiteral("ffffff");
}

// All block steps come before the assembly, because the assemblers only read the lists and a block
// written later would be absent from the page. Neither the lists nor m_result are cleared here, so
// use a new builder for each build.
ListingBuildResult ListingPageBuilder::Run()
{
    m_maxImagesShown = false;
    WriteBackgroundMusic();
    WriteDescriptionBlocks();
    WriteToolsBlocks();
    RefillImageSlots();
    // Views 3 to 6 are the fallback when neither of the first two views is chosen.
    if (!m_in.GalleryView1 && !m_in.GalleryView2)
        WriteGalleryViews3To6();
    WriteFlashBanner();
    if (m_in.GalleryView2)
        WriteGalleryView2();
    if (m_in.GalleryView1)
        WriteGalleryView1();
    WriteWordBlock();
    WriteWebsitesBlock();
    WriteExcelBlock();
    WritePowerPointBlock();
    WriteAudioBlock();
    WriteVideoBlock();
    WritePdfBlock();
    WritePageBackground();
    WriteHostedFilesBlock();
    WriteFeedbackBlock();
    WriteMapBlock();

    {
        // The web page is kept in a variable because the print and bookmark pages are made from
        // the same lines that were saved.
        const QStringList web = AssembleWebPage();
        SaveWebPage(web);
        WritePrintAndBookmarkPages(web);
    }
    m_result.LocalPage = AssembleLocalPage();
    m_result.ScrollingLine1 = m_line1;
    m_result.ScrollingLine2 = m_line2;
    m_result.ImageSlots = m_slots;
    m_result.ImageListChanged = m_imageListChanged;
    return m_result;
}

// The text is recorded in the result even when nobody listens. The check is needed because calling
// an empty std::function throws.
void ListingPageBuilder::Message(const QString &text)
{
    m_result.Messages.append(text);
    if (m_in.ShowMessage)
        m_in.ShowMessage(text);
}

namespace {

// Both separators count on every platform, so "C:\music/a.mid" gives "a.mid". Without a separator
// both searches return -1, the cut starts at 0 and the whole text is the name.
QString FileNamePart(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

// Copies through a temporary file, so a failed copy leaves the old copy whole.
void RefreshCopy(const QString &from, const QString &to)
{
    const QFileInfo src(from);
    if (!src.isFile() || src.canonicalFilePath() == QFileInfo(to).canonicalFilePath())
        return;
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!RegularFile::Copy(from, part))
        return;
    // rename() replaces the old copy in one step, so it is never lost.
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0)
        QFile::remove(part);
}

} // namespace

void ListingPageBuilder::WriteBackgroundMusic()
{
    const QString path = m_in.BackgroundMusicPath;
    if (path.isEmpty())
        return;
    const QString copy = m_in.DataFolder + u'/' + FileNamePart(path);
    // A new tune under an old file name must replace the old copy, or
    // publishing would upload the old one.
    RefreshCopy(path, copy);
    // The upload entry names the copy in the data folder, not the seller's original. The web
    // address below uses the name that Append returns, which keeps page and upload list in step.
    const QString remote = m_uploads.Append(copy, FlattenedFileName(copy));

    PageValues v = Values();
    v.insert(QStringLiteral("Src"), WebAddress(remote));
    m_lists.MusicWeb += PageLines(QStringLiteral("MusicBlock"), v);
    // The second insert replaces the web address, so the local page plays the original file
    // straight from its path.
    v.insert(QStringLiteral("Src"), path);
    m_lists.MusicLocal += PageLines(QStringLiteral("MusicBlock"), v);
}

// The first case that applies wins: a picture from the web, then a local picture file, then a
// colour or plain page. Each way through adds one opening to the web list and one to the local
// list, which the assemblers place ahead of the scripts.
void ListingPageBuilder::WritePageBackground()
{
    const LookSettings &a = m_in.AppliedLook;
    PageValues v = Values();
    // Only the exact text "True" counts. The address is then used unchanged in both pages, and
    // nothing is uploaded.
    if (a.BackgroundFromWeb == QLatin1String("True")) {
        v.insert(QStringLiteral("Bg"), a.BackgroundImage);
        m_lists.WebOpener += PageLines(QStringLiteral("WebOpenerBackground"), v);
        m_lists.LocalBodyTag += PageLines(QStringLiteral("LocalBodyBackground"), v);
    } else if (!m_in.BackgroundImagePath.isEmpty()) {
        const QString path = m_in.BackgroundImagePath;
        // The picture keeps its case on disk; its remote name is lower case.
        const QString remote = m_uploads.Append(path, FlattenedFileName(path.toLower()));
        v.insert(QStringLiteral("Bg"), WebAddress(remote));
        m_lists.WebOpener += PageLines(QStringLiteral("WebOpenerBackground"), v);
        v.insert(QStringLiteral("Bg"), path);
        m_lists.LocalBodyTag += PageLines(QStringLiteral("LocalBodyBackground"), v);
    } else {
        m_lists.WebOpener += PageLines(QStringLiteral("WebOpenerPlain"), v);
        if (!a.BackgroundColor.isEmpty()) {
            v.insert(QStringLiteral("Color"), a.BackgroundColor);
            m_lists.LocalBodyTag += PageLines(QStringLiteral("LocalBodyColor"), v);
        } else {
            m_lists.LocalBodyTag += PageLines(QStringLiteral("LocalBodyPlain"), v);
        }
    }
}

void ListingPageBuilder::AddWatchButtons(QStringList &page, bool web) const
{
    if (!m_in.WatchButtons)
        return;
    page += PageLines(web ? QStringLiteral("WatchButtonsWeb") : QStringLiteral("WatchButtonsLocal"), Values());
}

void ListingPageBuilder::AddBanner(QStringList &page, bool web)
{
    const QString dat = m_in.ProgramFolder + QStringLiteral("banners/banner.dat");
    const QString picture = m_in.ProgramFolder + QStringLiteral("banner.jpg");
    const QString fragment = m_in.ProgramFolder + QStringLiteral("banners/bannerhtmlfinal.html");
    if (!QFileInfo::exists(dat) || !QFileInfo::exists(picture) || !QFileInfo::exists(fragment))
        return;
    if (IniFile(dat).ReadString(QStringLiteral("usebanner"), QStringLiteral("yesno"), QStringLiteral("no"))
        != QLatin1String("yes"))
        return;
    QStringList lines;
    if (!TextFile::LoadLines(fragment, lines))
        return;
    // Only the attribute that names the picture: the banner's text may hold the name too.
    static const QRegularExpression bannerName(QStringLiteral("(?<==\")banner\\.jpg(?=\")"),
                                               QRegularExpression::CaseInsensitiveOption);
    if (web) {
        const QString remote = m_uploads.Append(picture, QStringLiteral("banner.jpg"));
        for (QString &l : lines)
            l.replace(bannerName, WebAddress(remote));
        page.append(JoinedBlock(lines));
        page.append(QStringLiteral("<BR><BR>"));
    } else {
        for (QString &l : lines)
            l.replace(bannerName, QStringLiteral("../banners/banner.jpg"));
        page += PageLines(QStringLiteral("BannerTableOpen"), Values());
        page.append(JoinedBlock(lines));
        page += PageLines(QStringLiteral("BannerTableClose"), Values());
        page.append(QStringLiteral("<BR><BR>"));
    }
}

void ListingPageBuilder::AddPageTopScripts(QStringList &page, bool web) const
{
    page += PageScripts::PopUpMessageLines(m_in.PopUpMessage);
    // The local preview is always protected, also without a text.
    page += PageScripts::PictureProtectionLines(m_in.ProtectImagesMessage, !web);
}

// Adds the block named by item, followed by its gap. An empty block adds neither text nor gap, and
// an unknown or empty name adds nothing. Description and feedback are handled before the table
// because their conditions are more than a check for an empty list.
void ListingPageBuilder::AddBlockAt(QStringList &page, const QString &item, bool web) const
{
    using Lists = ListingBlockLists;
    // Pointers to members let one row name both renditions of a block. Where a block reads the
    // same in both pages, the row names one list twice, as for "Websites".
    struct Placement
    {
        const char *item;
        QStringList Lists::*web;
        QStringList Lists::*local;
        const char *separator;
    };
    static const char *const wide = "<BR><BR><BR>";
    // Blocks placed by their item; "Image Gallery" and "Tools" place two lists.
    static const Placement table[] = {
        {"Flash Banner", &Lists::FlashWeb, &Lists::FlashLocal, "<BR><BR>"},
        {"Websites", &Lists::Websites, &Lists::Websites, wide},
        {"Word Files", &Lists::WordWeb, &Lists::WordLocal, wide},
        {"Excel Files", &Lists::ExcelWeb, &Lists::ExcelLocal, wide},
        {"PowerPoint Files", &Lists::PowerPointWeb, &Lists::PowerPointLocal, wide},
        {"PDF Files", &Lists::PdfWeb, &Lists::PdfLocal, wide},
        {"Audio", &Lists::AudioWeb, &Lists::AudioLocal, wide},
        {"Video", &Lists::VideoWeb, &Lists::VideoLocal, wide},
        {"Map", &Lists::MapWeb, &Lists::MapLocal, wide},
        {"Image Gallery", &Lists::Views12Web, &Lists::Views12Local, wide},
        {"Image Gallery", &Lists::Views36Web, &Lists::Views36Local, wide},
        {"Tools", &Lists::Tools, &Lists::Tools, wide},
        {"Tools", &Lists::Conversions, &Lists::Conversions, wide},
        {"Hosted Files", &Lists::HostedFiles, &Lists::HostedFiles, wide},
    };
    auto add = [&page](const QStringList &list, const char *separator) {
        page.append(JoinedBlock(list));
        page.append(QString::fromLatin1(separator));
    };

    if (item == QLatin1String("Item Description")) {
        const QStringList &list = web ? m_lists.DescriptionWeb : m_lists.DescriptionLocal;
        // The local list always holds the <BR> between description and information.
        if (list.size() > (web ? 0 : 1))
            add(list, m_in.StandardDescription ? wide : "<BR><BR>");
        return;
    }
    if (item == QLatin1String("Feedback")) {
        // Placed while feedback lines have been added, whatever the list holds.
        if (m_in.FeedbackLinesAdded)
            add(m_lists.Feedback, wide);
        return;
    }
    // The loop goes on after a match, since "Image Gallery" and "Tools" have a second row. Row
    // order is page order: the Tools list comes before the conversions.
    for (const Placement &p : table) {
        if (item != QLatin1String(p.item))
            continue;
        const QStringList &list = m_lists.*(web ? p.web : p.local);
        if (!list.isEmpty())
            add(list, p.separator);
    }
}

// Run this after the block steps, and note that each call can enter the banner in the upload list
// again through AddBanner.
QStringList ListingPageBuilder::AssembleWebPage()
{
    QStringList page = PageTemplate(QStringLiteral("PastingComments"));
    page += PageTemplate(QStringLiteral("WebPageHead"));
    page.append(JoinedBlock(m_lists.WebOpener));
    AddPageTopScripts(page, true);
    if (!m_lists.MusicWeb.isEmpty())
        page.append(JoinedBlock(m_lists.MusicWeb));
    // There are always 14 rounds. A shorter order yields empty names from value(), which match no
    // block, and entries after the fourteenth are ignored. Watch buttons and banner hang on the
    // first round, not on a block, so they appear even when the order is empty.
    for (int k = 0; k < 14; ++k) {
        if (k == 0) {
            AddWatchButtons(page, true);
            AddBanner(page, true);
        }
        AddBlockAt(page, m_in.BlockOrder.value(k), true);
    }
    page += PageTemplate(QStringLiteral("WebPageCloser"));
    AddFloatingEffect(page);
    page += PageTemplate(QStringLiteral("PageEnd"));
    return page;
}

// Follows the same course as the web page, but starts from the local body tag, uses the local
// lists and leaves out the pasting comments and the web closer. It adds nothing to the upload
// list.
QStringList ListingPageBuilder::AssembleLocalPage()
{
    QStringList page = PageTemplate(QStringLiteral("LocalPageHead"));
    page.append(JoinedBlock(m_lists.LocalBodyTag));
    AddPageTopScripts(page, false);
    if (!m_lists.MusicLocal.isEmpty())
        page.append(JoinedBlock(m_lists.MusicLocal));
    for (int k = 0; k < 14; ++k) {
        if (k == 0) {
            AddWatchButtons(page, false);
            AddBanner(page, false);
        }
        AddBlockAt(page, m_in.BlockOrder.value(k), false);
    }
    AddFloatingEffect(page);
    page += PageTemplate(QStringLiteral("PageEnd"));
    return page;
}

void ListingPageBuilder::SaveWebPage(const QStringList &page)
{
    // The old page goes first, so that a failed save never leaves a stale page
    // behind for publishing.
    const QString path = m_in.DataFolder + QStringLiteral("/html.html");
    if (QFileInfo::exists(path))
        QFile::remove(path);
    // The second save runs only if the first one failed. The outcome reaches the caller as
    // WebPageSaved; the build continues either way.
    m_result.WebPageSaved = TextFile::SavePage(path, page) || TextFile::SavePage(path, page);
}

bool SaveLocalPreviewPage(const QString &dataFolder, const QStringList &page)
{
    const QString path = dataFolder + QStringLiteral("/HtmlPreview.html");
    return TextFile::SavePage(path, page) || TextFile::SavePage(path, page);
}

// Replaces FramedPreview with three entries: the top frame, the whole local page joined into one,
// and the bottom frame. A missing frame file means no framed preview is wanted, so that case
// returns true and leaves the list untouched. Unlike the other pages, this one is saved without a
// second try.
bool WriteFramedPreview(const QString &dataFolder, const QStringList &localPage, ListingBlockLists &lists)
{
    const QString top = dataFolder + QStringLiteral("/P_Ebay_T.txt");
    const QString bottom = dataFolder + QStringLiteral("/P_Ebay_B.txt");
    if (!QFileInfo::exists(top) || !QFileInfo::exists(bottom))
        return true;
    QString topText, bottomText;
    TextFile::LoadText(top, topText);
    TextFile::LoadText(bottom, bottomText);
    lists.FramedPreview = {topText, JoinedBlock(localPage), bottomText};
    return TextFile::SavePage(dataFolder + QStringLiteral("/HtmlPreviewEbay.html"), lists.FramedPreview);
}
