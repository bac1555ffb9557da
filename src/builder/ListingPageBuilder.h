#pragma once
#include "builder/GallerySlots.h"
#include "builder/PageTemplates.h"
#include "builder/UploadList.h"
#include "editors/LookSettings.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// The builder's lists of HTML lines, one per page block and rendition, made
// empty at the start of every build.
struct ListingBlockLists
{
    QStringList MusicWeb, MusicLocal;
    QStringList WebOpener, LocalBodyTag;
    QStringList DescriptionWeb, DescriptionLocal;
    QStringList Views12Web, Views12Local;
    QStringList Views36Web, Views36Local;
    QStringList FlashWeb, FlashLocal;
    QStringList Websites;
    QStringList WordWeb, WordLocal;
    QStringList ExcelWeb, ExcelLocal;
    QStringList PowerPointWeb, PowerPointLocal;
    QStringList PdfWeb, PdfLocal;
    QStringList AudioWeb, AudioLocal;
    QStringList VideoWeb, VideoLocal;
    QStringList MapWeb, MapLocal;
    QStringList Tools, Conversions;
    QStringList Feedback, FeedbackFile;
    QStringList HostedFiles;
    QStringList FramedPreview;

    void Clear() { *this = ListingBlockLists(); }
};

// A block list entering a page as one entry: its lines, each followed by CR LF.
QString JoinedBlock(const QStringList &lines);

// The 14 blocks of the page in their default order.
QStringList DefaultBlockOrder();

// Outer and inner table widths of the layout radio buttons.
struct LayoutWidths
{
    QString W;
    QString Wi;
};
LayoutWidths LayoutWidthsFor(bool width2Checked, bool width3Checked);

// Gives the empty applied-look fields and the page font size their defaults.
void ApplyLookDefaults(LookSettings &applied, QString &pageFontSize);

// What one build reads from the main window.
struct ListingBuildInput
{
    bool Width2Checked = false;
    bool Width3Checked = false;
    LookSettings AppliedLook; // defaulted (ApplyLookDefaults)
    LookSettings CurrentLook;
    QString PageFontSize = QStringLiteral("-1");

    QString DataFolder;     // without trailing separator
    QString ProgramFolder;  // with trailing separator
    QString ListingUrl;     // ends with "/"
    QString IconBaseUrl;    // ends with "/"
    QString SellerUserName;
    QString FavoriteSellerHost;
    QString WatchServiceHost;

    QString BackgroundMusicPath;   // LoadBGMusicEdit
    QString BackgroundImagePath;   // EditBackgroundImage
    bool TitleBars = true;         // CheckBoxTitlebars
    bool WatchButtons = false;     // CheckBoxButtonWatch
    bool StandardDescription = false; // CheckBoxStandardDescription
    bool ScrollingMessage = true;  // CheckBox5ad
    bool FeedbackLinesAdded = false; // Minus3FeedbackLines enabled
    bool GalleryView1 = true;      // RadioButton1v2
    bool GalleryView2 = false;     // RadioButton1

    QString DescriptionHtml;       // RichEdit1
    QString StandardHtml;          // RichEdit2
    QString ScrollingLine1;        // LabelScrollingMessageLine1
    QString ScrollingLine2;        // LabelScrollingMessageLine2
    QStringList BlockOrder;        // ListBoxDisplayItemsOrder

    // Tools, conversions, flash banner and page scripts.
    QString ProtectImagesMessage;
    QString PopUpMessage;
    QString AddPrintButtonMessage;
    QString AddbookmarkMessage;
    QString TellAFriendMessage;
    QString SubscriptionListMessage;
    QString SellerEmail;           // EditEmail
    QString SellerEbayName;        // EditEbay
    QString EbayFeedbackRootPart1;
    QString EbayFeedbackRootPart2;
    // CheckBoxConversions...: Length, Weight, Speed, Area, ComputerData, Temperature.
    bool ConversionsLength = false, ConversionsWeight = false, ConversionsSpeed = false;
    bool ConversionsArea = false, ConversionsComputerData = false, ConversionsTemperature = false;
    QString ConvLength, ConvWeight, ConvSpeed, ConvArea, ConvComputer, ConvTemp;
    QString FlashFilePath;         // LoadFlash1Edit
    QString FlashFileWidth;        // FlashFile_width
    QString FlashFileHeight;       // FlashFile_Height
    bool FloatDown = false;        // RadioButtonFloattop
    bool FloatUp = false;          // RadioButtonFloatBottom

    // The description editor's document text; nothing when it cannot be read.
    // Asked only when a build needs it.
    std::function<std::optional<QString>()> EditorText;
    // Shows a message to the seller while the build runs.
    std::function<void(const QString &)> ShowMessage;
    // Whether a path found in a document names a local picture file
    // (default: an absolute path of an existing file).
    std::function<bool(const QString &)> LocalFileExists;

    // Gallery: image list, caption pairs, the 30 image slots, the other views.
    QStringList ImageList;               // ListBoxfilestoprocess
    QStringList ImageCaptionPaths;       // ImageCaptionLists.Paths
    QStringList ImageCaptionTexts;       // ImageCaptionLists.Captions
    QList<ImageSlotText> ImageSlots;     // slots 1 to 30 (missing ones count as empty)
    QString ImageListChanged;            // "yes" refills the slots and remakes the copies
    bool GalleryView3 = false;           // RadioButton2
    bool GalleryView4 = false;           // RadioButton3
    bool GalleryView5 = false;           // RadioButton5
    bool GalleryView6 = false;           // RadioButton4
    // The square copies of one pass, made together before the pass writes its
    // lines: {DataFolder}/{slot}.jpg of each slot, the earlier ones cleared
    // first; {DataFolder}/{1000+k}.jpg of entry k of the filled slots' paths at
    // sides[k], the earlier ones cleared first.
    std::function<void(const QList<int> &numbers, int side)> MakeSlotJpegs;
    std::function<void(const QStringList &filled, const QList<int> &sides)> MakeListingJpegs;
    // Puts the refilled slots into their controls at once: the slot copy
    // routine reads them there.
    std::function<void(const QList<ImageSlotText> &)> ImageSlotsRefilled;

    // File, link, hosted-file, feedback and map blocks.
    struct FileSlot
    {
        QString Path;        // as the slot's edit holds it
        QString Description; // the slot's label
    };
    using SlotPair = std::array<FileSlot, 2>;
    SlotPair WordSlots, ExcelSlots, PowerPointSlots, AudioSlots, VideoSlots, PdfSlots;
    QString VideoCode1, VideoCode2;   // MemoVideo1, MemoVideo2 (lines joined by CR LF)
    std::array<FileSlot, 5> WebLinks; // LoadWebLink{n}Edit, LoadWeblink{n}Description
    QStringList HostedFiles;          // ListBoxhostedfiles
    int FeedbackLineCount = 3;
    QString MapLinkUrl;
    QString MediaPlayerLink, QuickTimeLink, AdobeLink;
    // Renders MapPreview.jpg afresh from the seller's map; its failure is ignored.
    std::function<void()> CaptureMapPreview;
};

struct ListingBuildResult
{
    QStringList LocalPage;
    QString ScrollingLine1;
    QString ScrollingLine2;
    QStringList Messages;
    bool WebPageSaved = false;

    // Gallery: the slots as the build left them, whether they were refilled,
    // the flag, and the filled slots' paths of Views 3-6.
    QList<ImageSlotText> ImageSlots;
    bool ImageSlotsRefilled = false;
    QString ImageListChanged;
    std::optional<QStringList> FilledImageSlots;
};

// Builds the web page (saved as html.html) and the local preview page of one
// listing, filling the block lists and the upload list on the way.
class ListingPageBuilder
{
public:
    ListingPageBuilder(const ListingBuildInput &input, ListingBlockLists &lists, ListingUploadList &uploads);

    // The block steps in their order, the web page assembled and saved, the
    // local page assembled (not saved).
    ListingBuildResult Run();

    // Offered to the block steps.
    const QString &W() const { return m_widths.W; }
    const QString &Wi() const { return m_widths.Wi; }
    PageValues Values() const;
    // The body opening is "ListingBoxBody" unless a block writes its own variant.
    QStringList ListingBoxHead(const QString &title, const QString &inner,
                               const QString &bodyTemplate = QStringLiteral("ListingBoxBody")) const;
    QStringList ListingBoxClose(const QString &inner) const;
    // The inner colour of a box by its title: the look's frame inner colour for
    // "Description", "Information" and "Image Gallery", white for every other.
    QString BoxInnerColor(const QString &title) const;
    QString WebAddress(const QString &remoteName) const { return m_in.ListingUrl + remoteName; }

    // Single steps, public for the tests of their rules.
    void WriteBackgroundMusic();
    void WriteDescriptionBlocks();
    void WritePageBackground();
    QStringList AssembleWebPage();
    QStringList AssembleLocalPage();
    void WriteToolsBlocks();            // Tools box, then Conversions box
    void WriteFlashBanner();
    // Written after the web page: the page's text follows the helper lines.
    void WritePrintAndBookmarkPages(const QStringList &webPage);
    // The floating-picture script, before the page's closing tags.
    void AddFloatingEffect(QStringList &page) const;
    // Pop-up message and picture protection, at the top of each page.
    void AddPageTopScripts(QStringList &page, bool web) const;
    // The gallery: slot refill, Views 1 and 2, Views 3 to 6 (each with its
    // square copies, upload pairs and zoom pages).
    void RefillImageSlots();
    void WriteGalleryView1() { WriteGalleryGrid(false); }
    void WriteGalleryView2() { WriteGalleryGrid(true); }
    void WriteGalleryViews3To6();

private:
    // Later steps of the build; each fills its own lists.
    void WriteWordBlock();
    void WriteWebsitesBlock();
    void WriteExcelBlock();
    void WritePowerPointBlock();
    void WriteAudioBlock();
    void WriteVideoBlock();
    void WritePdfBlock();
    void WriteHostedFilesBlock();
    void WriteFeedbackBlock();
    void WriteMapBlock();

    void SaveWebPage(const QStringList &page);
    void AddBlockAt(QStringList &page, const QString &item, bool web) const;
    void AddWatchButtons(QStringList &page, bool web) const;
    void AddBanner(QStringList &page, bool web);

    // The file, link, feedback and map blocks.
    struct SlotBlockKind;
    void WriteSlotBlock(const SlotBlockKind &kind, QStringList &web, QStringList &local);
    void WriteHostedFiles();
    QStringList WebsitesHead() const;
    PageValues FontValues() const;

    // Description and standard information (one rendition per call).
    void WriteDescriptionPart(QStringList &list, bool web);
    void WriteInformationPart(QStringList &list, bool web);
    QStringList DocumentBoxLines(const QStringList &lines, bool web, int limit, bool description);
    QStringList HarvestAndRewrite(const QStringList &lines, int limit, bool description);
    QStringList DescriptionBoxHead(const QString &title) const;
    QStringList DescriptionBox(const QString &title, const QStringList &content) const;
    QStringList Bands(bool web) const;
    QStringList EmptyTextBands() const;
    void Message(const QString &text);

    // Gallery steps.
    struct FilledSlot
    {
        int n = 0;
        QString Path, Description, Remote, Picture, LocalPicture;
    };
    void MakeGalleryWorkingLists();
    // The square copies of the filled slots, when the image list changed.
    void MakeSlotCopies(int side);
    // The slot's upload pairs.
    FilledSlot PrepareFilledSlot(int n);
    void WriteGalleryGrid(bool view2);
    QStringList GalleryGridHead(bool view2, bool web) const;
    void WriteViews36Gallery();
    void WriteImageZoomPages(const FilledSlot &slot);
    PageValues GalleryValues() const;
    QStringList m_galleryPictureNames;
    QStringList m_galleryZoomPageUrls;
    QList<ImageSlotText> m_slots;     // always 30
    QString m_imageListChanged;

    const ListingBuildInput &m_in;
    ListingBlockLists &m_lists;
    ListingUploadList &m_uploads;
    LayoutWidths m_widths;
    QString m_line1;
    QString m_line2;
    bool m_maxImagesShown = false;
    ListingBuildResult m_result;
};

// Pieces of the description block, exposed for their tests.
// A document body without text and without a picture.
bool DocumentIsEmpty(const QString &documentText);
// The document's lines as entries: among the first six, lines naming META or
// DOCTYPE (in upper or lower case) are left out.
QStringList DocumentEntries(const QStringList &lines);
// A reference as written in a document turned into a local path: "file:"
// prefixes removed (an absolute Linux path keeps its "/"), "%20" as a blank.
QString LocalReferencePath(const QString &reference);
// Character references (numeric and the few named ones a saved document
// writes) replaced by their characters; others stay as written.
QString DecodeCharacterReferences(const QString &text);
// A picture's address as a saved document writes it turned into the file's
// path: character references, "file:" prefixes and percent-escapes undone.
QString PictureReferencePath(const QString &reference);
// A local file's address in a page: a file URL with every character that
// would read as part of an address ("#", "?", "%", blanks, letters beyond
// ASCII) percent-encoded, so that it names exactly that file.
QString LocalFileAddress(const QString &path);
// The first 250 characters of the editor's text with its lines ending in
// CR LF, "..." added when it was cut there.
QString ScrollingExcerpt(const QString &text);
// Plain text made safe inside HTML.
QString EscapeHtmlText(const QString &text);
// A value made safe inside a double-quoted attribute.
QString AttributeText(const QString &value);
// The font openings {F1}, {F2}, {F3} of the look's three text colours, from
// the values' FontWeb, PageFontSize and TextLine1 to TextLine3.
void AddFontOpenings(PageValues &v);
// A value made safe inside a single-quoted script string that stands in a
// double-quoted attribute.
QString QuotedScriptInAttribute(const QString &value);

// Saving the local page (one retry) and the framed preview beside it.
bool SaveLocalPreviewPage(const QString &dataFolder, const QStringList &page);
// Writes HtmlPreviewEbay.html when both frame files exist; true when it was
// written or not wanted.
bool WriteFramedPreview(const QString &dataFolder, const QStringList &localPage, ListingBlockLists &lists);
