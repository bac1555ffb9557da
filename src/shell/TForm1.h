#pragma once
// The main window: its controls (from the page .ui files) and the state of the
// running program. Member functions are defined in the folder of their
// subsystem; the sections below keep each subsystem's members together.

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QMainWindow>
#include <QFont>
#include <QPointer>
#include <QStringList>
#include <QVariant>

#include "ui_Paneltop.h"
#include "ui_PanelFirst.h"
#include "ui_PanelStep1.h"
#include "ui_PanelOpenFaq.h"
#include "ui_PanelSubmittedListings.h"
#include "ui_PanelDesignSurveyPage1.h"
#include "ui_PanelAdd.h"
#include "ui_EditorsTab.h"
#include "ui_PanelPreviewFaq2.h"
#include "ui_PanelHidden.h"
#include "ui_GalleryLayoutTab.h"
#include "ui_EffectsTab.h"
#include "ui_FlashBannerTab.h"
#include "ui_MapTab.h"
#include "ui_StandoutMessageTab.h"
#include "ui_UsefulToolsTab.h"
#include "ui_AudioFilesTab.h"
#include "ui_BackgroundTab.h"
#include "ui_FeedbackTab.h"
#include "ui_ImagesTab.h"
#include "ui_VideoFilesTab.h"
#include "ui_OfficeFilesTab.h"
#include "ui_WebsitesTab.h"
#include "ui_HostedTab.h"
#include "ui_FlashTabs.h"

#include "builder/ListingPageBuilder.h"
#include "hosting/Account.h"
#include "ui_PublishArea.h"

class FtpClient;
struct SavedListingRecord;
class WebBrowser;
class BrowserFindBar;
class SpellCheckComponent;
class ThesaurusComponent;
class QTabWidget;
class QFrame;
struct CommonParameters;
struct LogonThemePlan;
namespace ServerConnection { enum class Outcome; }
class QLabel;
class QMenu;
class QTimer;
class QListWidget;
class QLineEdit;
class QPushButton;
struct SelectionFormat;

// The picture paths and captions of the image list.
struct ImageCaptionListsT
{
    QStringList Paths;
    QStringList Captions;
};

class TForm1 : public QMainWindow,
               public Ui::PaneltopForm,
               public Ui::PanelFirstForm,
               public Ui::PanelStep1Form,
               public Ui::PanelOpenFaqForm,
               public Ui::PanelSubmittedListingsForm,
               public Ui::PanelDesignSurveyPage1Form,
               public Ui::PanelAddForm,
               public Ui::EditorsTabForm,
               public Ui::PanelPreviewFaq2Form,
               public Ui::PanelHiddenForm,
               public Ui::GalleryLayoutTabForm,
               public Ui::EffectsTabForm,
               public Ui::FlashBannerTabForm,
               public Ui::MapTabForm,
               public Ui::StandoutMessageTabForm,
               public Ui::UsefulToolsTabForm,
               public Ui::AudioFilesTabForm,
               public Ui::BackgroundTabForm,
               public Ui::FeedbackTabForm,
               public Ui::ImagesTabForm,
               public Ui::VideoFilesTabForm,
               public Ui::OfficeFilesTabForm,
               public Ui::WebsitesTabForm,
               public Ui::HostedTabForm,
               public Ui::FlashTabsForm,
               public Ui::PublishAreaForm
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // ---- Pages (MainWindowPage) -------------------------------------------
    QFrame *Paneltop = nullptr;
    QFrame *PanelFirst = nullptr;
    QFrame *PanelStep1 = nullptr;
    QFrame *PanelOpenFaq = nullptr;
    QFrame *PanelSubmittedListings = nullptr;
    QFrame *PanelDesignSurveyPage1 = nullptr;
    QFrame *PanelAdd = nullptr;
    // Tab contents that have .ui files of their own.
    QWidget *EditorsTab = nullptr;
    QWidget *GalleryLayoutTab = nullptr;
    QWidget *EffectsTab = nullptr;
    QWidget *FlashBannerTab = nullptr;
    QWidget *MapTab = nullptr;
    QWidget *StandoutMessageTab = nullptr;
    QWidget *UsefulToolsTab = nullptr;
    QWidget *AudioFilesTab = nullptr;
    QWidget *BackgroundTab = nullptr;
    QWidget *FeedbackTab = nullptr;
    QWidget *ImagesTab = nullptr;
    QWidget *VideoFilesTab = nullptr;
    QWidget *OfficeFilesTab = nullptr;
    QWidget *WebsitesTab = nullptr;
    QWidget *HostedTab = nullptr;
    QWidget *FlashTabs = nullptr;
    QWidget *PublishArea = nullptr;
    QFrame *PanelPreviewFaq2 = nullptr;
    QFrame *PanelHidden = nullptr;

    // Makes a page visible and brings it to the front.
    void ShowPage(QWidget *page);
    // The page last brought to the front.
    QWidget *FrontPage() const { return m_frontPage; }

    // ---- Start-up and shutdown ---------------------------------------------
    void FormCreate();
    void DeleteWorkingFiles();
    bool DownloadUrlToFile(const QString &url, const QString &file);
    // The same; httpStatus receives the status of the final answer (0 when none).
    bool DownloadUrlToFile(const QString &url, const QString &file, long *httpStatus);
    void FormCloseQuery(bool &canClose);
    void FormClose();
    void FormResize();
    // The largest size: the client area may grow to the whole screen.
    void WMGetMinMaxInfo();
    // Deletes the image window's preview copy (the first one that exists).
    void DeletePreviewCopy();

    QString DataFolder;
    QString ForceCloseFlag;
    bool SpellReplaceToggle = true;
    bool SpellIgnoreToggle = true;
    bool SpellReplaceToggle2 = true;
    bool SpellIgnoreToggle2 = true;
    int BannerDesignerShowCount = 0;
    bool EditorReady = false;
    int FeedbackRefreshState = 99;
    QStringList FilledImageSlots;
    QString StoredEbayId;
    QString StoredEmail;
    QString LogonMode;
    // Log-on (transfers): the keys of a new account whose making broke off in
    // this run; ENTER with the same names finishes that account.
    QString UnfinishedAccountEbayId;
    QString UnfinishedAccountEmailFirst8;
    QString WebRoot;
    QString ImageListChanged;
    qint64 ImageListBytes = 0;
    ImageCaptionListsT ImageCaptionLists;
    QString ReviewRefreshFlag;
    QString StartInDocumentsFlag;
    double PreviewZoom = 1.0;
    QPointer<FtpClient> AccountFtp;
    QPointer<FtpClient> DataFtp;
    // A new unconnected FTP client with the start-up settings; null when it cannot be made.
    FtpClient *CreateFtpClient(const QString &name);

    // ---- Main window pages and navigation -----------------------------------
    void SetInitialMenuState();
    void StartNewListing();
    void ResetListing();
    void BitBtnDONEClick();
    // Writes the document shown in a browser to a file; false when nothing was
    // written (no document, a load that did not finish in time, a failed write:
    // the old file then stays as it was).
    bool SaveBrowserDocument(WebBrowser *browser, const QString &file);

    // Toolbar and main menu.
    void NewFileClick();
    void OpenFileClick();
    void Button22Click();
    void ButtonCreateNewListingClick();
    void ButtonOpenExistingFaqClick();
    void ButtonopentomainmenuClick();
    void ButtonsubmittedtomainmenuClick();
    void ButtonReturnToListingClick();
    void PublishAreaNewListingClick();
    // The toolbar pictures' hover twins (HoverImage).
    void ShowToolbarHoverTwin(QWidget *twin);
    void HideToolbarHoverTwins();

    // The left "Add" menu and the Add pages.
    void ButtonAdd1Click();
    void ButtonAdd2Click();
    void ButtonAdd3Click();
    void ButtonAdd4Click();
    void LabelAdd1aClick();
    void LabelAdd1bClick();
    void LabelAdd1cClick();
    void LabelAdd1dClick();
    void LabelAdd1eClick();
    void LabelAdd2aClick();
    void LabelAdd2bClick();
    void LabelAdd2cClick();
    void LabelAdd3aClick();
    void LabelAdd3bClick();
    void LabelAdd3cClick();
    // Mouse over one of the twelve menu labels.
    void LabelAddMouseMove(QLabel *label);
    void ImageAdd1MouseMove();
    void ImageAdd2MouseMove();
    void ImageAdd3MouseMove();
    void ImageAdd4MouseMove();
    void ResetAddMenuHighlight();
    void Button29Click();
    void Image102Click() { HideAddItemHint(); }
    void PageControlAdd2Change() { HideAddItemHint(); }
    void PageControlAdd3Change() { HideAddItemHint(); }
    // Connected by the steps that build the useful-tools and map tabs.
    void PageControlUsefulFeaturesChange() { HideAddItemHint(); }
    void Panel_mapChange() { HideAddItemHint(); }
    void TimerAddItemHelpTimerTimer();
    void HideAddItemHint();
    // Brings an Add page to the front; a visible first-run hint stays hintMs longer.
    void ShowAddPage(QTabWidget *page, int hintMs);
    void FocusEditor(WebBrowser *editor);
    // Opens an Add page (1 to 3) through its hidden "Add" button, then picks the tab.
    void OpenAddPageAtTab(int page, int tab);

    // The design page: left bar, presentation menu, preview area.
    void ImageHideNavLeftBarClick();
    void ImageShowNavLeftBarClick();
    void Image120Click();
    void test1Click();
    void Background1Click();
    void Colors1Click();
    void Effects1Click();
    void PageLayout1Click();
    void ImageGallery1Click();
    void BannerDesigner1Click();
    void DefaultTheme1Click();
    void Button27Click();
    void TrackBarPreviewSizeChange();
    void PageControlItemsChange();
    void PreviewWebBrowserDocumentComplete();
    void PreviewWebBrowserCommandStateChange();
    void ImagePreviewBackClick();
    // Connected by the step that builds the flash-banner preview.
    void WebBrowserFlashbannerDocumentComplete(WebBrowser *browser);

    // Presses the theme "Default" when no look has been applied since start-up.
    void ApplyDefaultThemeIfNoLook();
    // Filled by the saved-listing step (toolbar Save and Save As).
    void DiscSaveClick();
    void DiscSaveasClick();
    // Saves an editor's document for "DONE"; on failure the old file stays and
    // the editor's document goes back into design mode.
    // False when the editor's document could not be written.
    bool SaveEditorDocumentForDone(WebBrowser *editor, const QString &file);

    QTimer *TimerAddItemHelpTimer = nullptr;
    QMenu *PopupMenuPreviewArea = nullptr;
    QString FirstNewListingFlag;
    QString SaveThenNewFlag;
    QString ListingJustOpenedFlag;
    // The files an opening listed as missing; the build it runs names none of
    // them again (emptied by that build).
    QStringList MissingNamedByOpening;
    QString StandardInfoRefreshState;
    QString CurrentListingName;
    // "DONE" reports each of its steps as it reaches it: "CaptureMapPreview",
    // "SaveEditorDocuments", "ApplyDefaultTheme", "BuildListingPage", "ShowDesignPage".
    Q_SIGNAL void DoneStepReached(const QString &step);

    // ---- Help and small windows ---------------------------------------------
    // The local help page (set by the log-on).
    QString HelpPage;
    // Opens the help window at HelpPage + "#" + anchor (no anchor: the page itself).
    void OpenHelpAt(const QString &anchor, bool hideAddPageHint = false);
    void HideAddPageHint();
    void ItemDescriptionHelpClick();
    void ImageFlashHelpClick();
    void Image140Click();
    void PanelnoimageFeesClick();
    void Label5Click();
    void Label1Click();
    void ItemSoundFileHelpClick();
    void Image116Click();
    void ItemUseFulFeaturesHelpClick();
    void ItemMapClick();
    void Image25Click();
    void ItemMovieFileHelpClick();
    void ItemOfficeFileHelpClick();
    void ImagehostedhelpClick();
    void Image33Click();
    void ItemSettingsHelpClick();
    void ItemSettingsBGHelpClick();
    void Image24Click();
    void Image40Click();
    void Image42Click();
    void Image141Click();
    void Image135Click();
    void Image114Click();
    void Image107Click();
    void ImagehelpoverClick();
    void Panel16Click();

    // ---- Saved listings ------------------------------------------------------
    // Saves the listing; an empty name asks for one (Save As).
    void SaveListing(const QString &name);
    void BitBtnDeletelistingClick();
    void BitBtnOpenListingClick();
    // The listing in the controls as plain values, and back.
    SavedListingRecord ListingRecordFromControls();
    // Flag.dat into ListBoxSavedListings, newest first.
    void RefillSavedListings();
    // The standard information back from its kept copy (blank listing, opening).
    void ReloadStandardInformation();
    // The page-option boxes: "APPLY" pressed from code, except while a listing
    // opens, a blank listing is made, the log-on applies its theme or "DONE" runs.
    void CheckBoxTitlebarsClick();
    void CheckBox5adClick();
    void CheckBoxButtonWatchClick();
    void PressApplyForPageOption();
    bool PageOptionApplyQuiet() const;
    // The map of a listing being opened, from its postcode parts or zip.
    void RestoreUkMap();
    void RestoreUsaMap();
    // ---- eBay feedback ------------------------------------------------------------
    void Add3FeedbackLinesClick();
    void Minus3FeedbackLinesClick();
    void FB_bothClick();
    void FB_BuyersClick();
    void FB_SellersClick();
    // Both feedback pages empty, the count back to 3, the empty page shown.
    void ResetFeedbackPages();
    void FeedbackWebBrowserDocumentComplete();
    void WireFeedback();
    QString FeedbackStarted;        // "y" once the user name has been asked for in this run
    QString FeedbackFilterChanged;  // "no" once "Buyers" or "Sellers" has been used
    QString FeedbackPageUser;       // whose feedback EbayUserFeedBack.html holds
    // Default theme and page layout.
    void BitBtnGloabalSettingsOKClick();
    void BitBtn2Click();
    void ButtonmoveitemupClick();
    void ButtonmoveitemdownClick();
    void WireDefaultTheme();
    QString OpeningListingFlag;
    bool SellerInclude = true;   // feedback block: the seller's own feedback lines
    bool BuyerInclude = true;    // and the buyers'
    QString LastTypedListingName;
    int PageOptionQuietDepth = 0;

    // ---- Page builder ----------------------------------------------------------
    void BuildListingPage();
    // The progress window of a build, mapped and painted when this returns.
    void ShowBuildProgress();

    LookSettings CurrentLook;       // being edited, shown in the settings preview
    LookSettings AppliedLook;       // what the page builder uses
    QString PageFontSize;           // size of every FONT tag of the page ("-1")
    ListingBlockLists PageBlockLists;
    ListingUploadList UploadList;   // filled by every build, sent by publishing
    QString ListingUrl;             // public address of the listing folder, ends with "/"
    QString ListingCounter;         // number of the next listing folder
    QString IconBaseUrl;            // address of the page icons, ends with "/"
    QString SellerUserName;         // for the favourite-seller and watch links
    QStringList LocalPreviewPage;
    // True once a build has run to its end with html.html written; publishing
    // refuses a page whose build did not.
    bool ListingBuildComplete = false;

    // ---- Look settings: themes, colours, font, background, effects, preview ------
    // Writes the settings preview page from CurrentLook and shows it.
    void RefreshSettingsPreview();
    // "APPLY": CurrentLook into AppliedLook, then the page is built.
    void PreviewUseTheseSettingsClick();
    void SetTopBorderColorClick();
    void SetTopBorderColorTextClick();
    void SetAreaBorderColorOuterClick();
    void Button2Click();
    void SetTextLine1Click();
    void SetTextLine2Click();
    void SetTextLine3Click();
    void Button25Click();
    void SetFontClick();
    void BackgroundImageClick();
    // The theme buttons; "Default" reads the seller's default theme.
    void SetTheme1Click();
    void Button19Click();
    void Button20Click();
    void Settheme11Click();
    void Settheme10Click();
    void Button16Click();
    void Button17Click();
    void Button12Click();
    void Settheme12Click();
    void SetTheme8Click();
    void SetTheme2Click();
    void SetTheme3Click();
    void SetTheme6Click();
    void SetTheme4Click();
    void SetTheme5Click();
    void Button13Click();
    // Filled by the catalogue step.
    void RadioButtonFloatOffClick();
    void RadioButtonFloattopClick();
    void RadioButtonFloatBottomClick();
    // Steps of a default theme shared by "Default" and the log-on.
    void ApplyThemeFloat(const LogonThemePlan &plan);
    void ApplyThemeBackground(const LogonThemePlan &plan);
    void ApplyThemePageOptions(const LogonThemePlan &plan);
    // Shows AppliedLook.Banner in the flash-banner list and preview, or hides the panel.
    void ShowAppliedBanner();
    // The preview's right-click menu with its item "Apply".
    QMenu *PopupMenuApply = nullptr;
    class QAction *Apply1 = nullptr;
    QFont FontDialog1;
    bool ApplyRunning = false;      // "APPLY" never runs inside itself

    // ---- Editors -----------------------------------------------------------------
    void CheckBoxStandardDescriptionClick();
    // The user's documents folder; empty when the system names none.
    QString GetSpecialFolderPath();
    // An editor command; an error is reported with the browser's text, and
    // without a document nothing happens.
    static void EditorCommand(WebBrowser *editor, const QString &name, const QVariant &value = QVariant());

    // A colour dialog that keeps its last colour.
    struct ColorDialogT
    {
        QColor Color = QColor(0, 0, 0);
        bool Execute(); // false on Cancel
    };
    ColorDialogT ColorDialog1, ColorDialog2, ColorDialog3, ColorDialog4;

    // Right-click menus of the two editors (shown by the message filter).
    class QMenu *PopupMenu1 = nullptr;
    class QMenu *PopupMenu2 = nullptr;
    class QAction *Copy1 = nullptr, *Paste1 = nullptr, *N2 = nullptr, *Undo1 = nullptr, *Redo1 = nullptr,
                  *N1 = nullptr, *InsertImage1 = nullptr, *InsertLink1 = nullptr, *InsertTable1 = nullptr,
                  *N3 = nullptr, *SpellCheck1 = nullptr, *The1 = nullptr;
    class QAction *Copy2 = nullptr, *Paste2 = nullptr, *N5 = nullptr, *Undo2 = nullptr, *Redo2 = nullptr,
                  *N4 = nullptr, *InsertPicture1 = nullptr, *InsertLink2 = nullptr, *InsertTable2 = nullptr,
                  *N6 = nullptr, *SpellCheck2 = nullptr, *Thesaurus1 = nullptr;

    QString HoverImageFlag;
    int EditorPagesState = 0;

    // Editor 1 (item description).
    void EBoldClick();
    void EItalicClick();
    void EunderlinedClick();
    void EfontcolorClick();
    void EfontbgcolorClick();
    void EleftClick();
    void EmiddleClick();
    void ErightClick();
    void EhrClick();
    void Image70Click();
    void Image71Click();
    void Copy1Click();
    void Paste1Click();
    void scFontComboBox1Change();
    void ComboBoxFontsizeChange();
    void Button5Click();
    void Button6Click();
    void Button7Click();
    void WebBrowserHtmlEditorDocumentComplete();
    void WebBrowserHtmlEditorEnter();
    // Editor 2 (standard information).
    void Image43Click();
    void Image55Click();
    void Image44Click();
    void Image56Click();
    void Image45Click();
    void Image57Click();
    void Image61Click();
    void Image62Click();
    void Image46Click();
    void Image58Click();
    void Image47Click();
    void Image59Click();
    void Image48Click();
    void Image60Click();
    void Image52Click();
    void Image64Click();
    void Image72Click();
    void Image73Click();
    void Copy2Click();
    void Paste2Click();
    void scFontComboBox2Change();
    void ComboBoxFontsize2Change();
    void Button9Click();
    void Button3Click();
    void Button8Click();
    void WebBrowserHtmlEditor2DocumentComplete();
    void WebBrowserHtmlEditor2Enter();
    // Inserts, spelling and thesaurus of both editors.
    void EbulletsClick();
    void EorderedClick();
    void EimageClick();
    void EhyperlinkClick();
    void EtableClick();
    void Image53Click();
    void Image65Click();
    void Image54Click();
    void Image66Click();
    void Image63Click();
    void Image68Click();
    void tablec2Click();
    void Image122Click();
    void Image124Click();
    void Image126Click();
    void Image128Click();
    // Hover pictures.
    void EBoldMouseMove();
    void EItalicMouseMove();
    void EunderlinedMouseMove();
    void EleftMouseMove();
    void EmiddleMouseMove();
    void ErightMouseMove();
    void EfontcolorMouseMove();
    void EfontbgcolorMouseMove();
    void EhyperlinkMouseMove();
    void EhrMouseMove();
    void EbulletsMouseMove();
    void EorderedMouseMove();
    void EimageMouseMove();
    void EtableMouseMove();
    void tablec2MouseMove();
    void Image122MouseMove();
    void Image124MouseMove();
    void Image126MouseMove();
    void Image128MouseMove();
    void HideAllEditorHoverImages();
    void HideEditorHoverImages();
    void PanelWebEditorMouseMove();
    void Panel58MouseMove();
    // Tabs, focus and the new-line button.
    void PageControl1Change();
    void PageControlAdd1Change();
    void ButtonNewLine1Click();
    void WireEditorToolbars();
    // -- Spelling and thesaurus (MemoSC1, EditThes and EditThes2 lie on PanelMaptemp)
    SpellCheckComponent *AddictSpell = nullptr;  // editor 1
    SpellCheckComponent *AddictSpell2 = nullptr; // editor 2
    ThesaurusComponent *Thesaurus = nullptr;     // both editors
    bool SpellCheckEnded = false;
    bool SpellCheckEnded2 = false;
    // Whether the word now put to the seller was highlighted in the document,
    // so that an undo takes back that highlight and nothing else.
    bool SpellHighlightMade = false;
    bool SpellHighlightMade2 = false;
    void AddictSpellSpellDialogShow();
    void AddictSpellPromptWord();
    void AddictSpellParserIgnoreWord();
    void AddictSpellParserReplaceWord(const QString &replacement);
    void AddictSpellShowEndMessage();
    void AddictSpellSpellDialogHide();
    void AddictSpell2SpellDialogShow();
    void AddictSpell2PromptWord();
    void AddictSpell2ParserIgnoreWord();
    void AddictSpell2ParserReplaceWord(const QString &replacement);
    void AddictSpell2ShowEndMessage();
    void AddictSpell2SpellDialogHide();
    // True when the word was found in the document and highlighted.
    bool HighlightWordInDocument(WebBrowser *browser, const QString &word);
    bool ReplaceWordInDocument(WebBrowser *browser, const QString &word, const QString &replacement);
    // The line of MemoSC1, as the box wraps it, that holds the end of its selection.
    QString MemoCaretLine() const;
    void WireSpelling();
    // -- Editor inserts: links, pictures, lists and tables
    // Load completions of the hidden browsers on PanelMaptemp: they paste the fragment.
    void WebBrowserHiddenBulletsDocumentComplete();
    void WebBrowserhiddentableDocumentComplete();
    void WebBrowserhiddentable2DocumentComplete();
    // Loads a fragment page into a hidden browser; its completion then pastes.
    void LoadFragmentPage(WebBrowser *hidden, const QString &file);
    void WireEditorInserts();
    // Per hidden browser, the address of the load the latest insert started and
    // that has not pasted yet; FragmentLoadsStarted numbers those addresses.
    QHash<const WebBrowser *, QUrl> FragmentLoadWanted;
    quint64 FragmentLoadsStarted = 0;
    void RadioButtonWidth1Click();
    void RadioButtonWidth2Click();
    void RadioButtonWidth3Click();
    void RadioButton1v2Click();
    // -- Location map
    void Map_GenerateClick();
    void Map_GenerateUSAMap_GenerateUSAClick();
    void GenerateUkMap();
    void GenerateUsaMap();
    void Map_DeleteUKClick();
    void Map_DeleteUSAClick();
    // Renders the map page into MapPreview.jpg and writes MapPreview.html
    // around it, once after each generated or restored map.
    void CaptureMapPreview();
    // The browser's page, scrolled by scrollY, at the given size, as a JPEG
    // file; false (and no file) when it could not be grabbed.
    bool RenderBrowserToJpeg(WebBrowser *browser, const QString &file, QSize size, int scrollY = 0);
    void MapWebBrowserDocumentComplete();
    void WireMap();
    // "yes": the next capture renders the map.
    QString MapCaptureWanted;
    // The longest wait for the map page's load before a capture (tests shorten it).
    int MapLoadWaitMs = 10000;
    // Shows the map of a query in front (asking first whether the page may
    // link the interactive map) and has the next capture render it.
    void ShowMapOf(const QString &query, bool askForLink);
    // One country's capture: the picture, then the page around it.
    void CaptureMapPart();
    bool MapCaptureRunning = false;

    // ---- Image list, image slots and square pictures -------------------------
    // An open-picture dialog of the main window.
    struct OpenPictureDialogT
    {
        QString Title;
        QString InitialDir;
        bool MultiSelect = false;
        QString FileName;   // the first picked file
        QStringList Files;  // every picked file, in the dialog's order
        bool Execute();     // false on Cancel
    };
    OpenPictureDialogT OpenPictureDialog1, OpenPictureDialog2;
    // The four controls of image slot n (1 to 30) with its two row buttons.
    struct ImageSlotT
    {
        QPushButton *Load = nullptr;   // LoadImage01 ...
        QLineEdit *Edit = nullptr;     // LoadImage{n}Edit: the path
        QLabel *Description = nullptr; // LoadImage{n}Description
        QLineEdit *Size = nullptr;     // imagefile{n}size
        QLabel *Preview = nullptr;     // showimg{n}
        QPushButton *UnLoad = nullptr; // UnLoadImage{n}
    };
    ImageSlotT ImageSlot(int n) const;
    void ButtonAddImagesClick();
    void ButtonAdd_previously_added_ImagesClick();
    void ListBoxfilestoprocessKeyDown();
    void ListBoxfilestoprocessMouseDown();
    void AddImageCaptionClick();
    void ButtonImageListclearAllClick();
    void ButtonImageListclearAllProgramClick();
    void ButtonDelProcessImageClick();
    void moveQuestionupClick();
    void moveQuestiondownClick();
    void ImageprocessimagesClick();
    void ShowImagePreview(const QString &path);
    void MoveListItemUp(QListWidget *list);
    void MoveListItemDown(QListWidget *list);
    // The row handlers of slot n: LoadImage{nn}Click, UnLoadImage{n}Click, showimg{n}Click.
    void LoadImageSlot(int n);
    void UnLoadImageClick(int n);
    void showimgClick(int n);
    // The square picture copies {n}.jpg and {1000+k}.jpg in DataFolder.
    void MakeSlotJpeg(int slot, bool first, int side);
    void MakeListingJpeg(int index, bool clearOld, int side);
    // One build's copies at once, as the calls above for every slot in turn
    // (the first clearing) would make them, their messages after them in order.
    void MakeSlotJpegs(const QList<int> &numbers, int side);
    // Entry k of FilledImageSlots at sides[k].
    void MakeListingJpegs(const QList<int> &sides);
    // ---- File, link and hosted-file slots ---------------------------------------------
    void LoadVideoSlot(int n);
    void LoadSpreadsheetSlot(int n);
    void LoadPdfSlot(int n);
    void LoadPowerPointSlot(int n);
    void LoadAudioSlot(int n);
    void LoadWordSlot(int n);
    // The one loader behind the six (kind as FileSlots::Kind).
    void LoadFileSlot(int kind, int n);
    // Empties a file slot: path, description and size.
    void UnloadFileSlot(int kind, int n);
    void EditWebLinkSlot(int n);
    void UnloadWebLinkSlot(int n);
    void LoadFlashfileClick();
    void Button4Click();
    void SelectBackgroundMusic();
    void UnloadBGMusicClick();
    void VideoPaste1Click();
    void Videopaste2Click();
    void Button14Click();
    void Button15Click();
    void ButtonAddURLFILEClick();
    void ButtonDelURLFILEClick();
    void ButtonViewUrlfileClick();
    void ButtonhostbackClick();
    void Button21Click();
    // Feedback lines chosen for the page (3 means none).
    int FeedbackLineCount = 3;
    // The map service's address of the seller's location (empty: no map link).
    QString MapLinkUrl;

    // ---- Account, hosting and publishing -------------------------------------------
    void AllocateListingFolder();

    // Server connection: the account client's ladders (Connected, Stopped or
    // Retired; the messages and the update notice are shown here), the data
    // client's settings and publishing's connects.
    ServerConnection::Outcome ConnectAccountForLogon();
    ServerConnection::Outcome ConnectAccountForUpdate();
    void ConfigureDataFtp();
    bool ConnectForPublishing();
    // Throws FtpError when the third try fails.
    void ReconnectForPublishing(FtpClient *client);
    // Hides the main window and shows the update notice in front.
    void ShowUpdateNotice();

    // Common parameters: fetches Common.ini through AccountFtp and applies it.
    // False when it could not be fetched or read: the two connection messages
    // have been shown and the log-on stops. An FTP error while going to the
    // root is raised to the caller.
    bool LoadCommonParameters();
    void ApplyCommonParameters(const CommonParameters &params);
    // ListingUrl from DataWebBase, ServerDate, ListingCounter and the AccountKeys.
    void RebuildListingUrl();

    struct ServerDateT
    {
        QString Day;
        QString Month;
        QString Year;
    };
    QString DataWebBase;
    ServerDateT ServerDate;
    QString EbayFeedbackRootPart1;
    QString EbayFeedbackRootPart2;
    QString ConvWeight;
    QString ConvLength;
    QString ConvSpeed;
    QString ConvArea;
    QString ConvComputer;
    QString ConvTemp;
    QString AdobeLink;
    QString QuickTimeLink;
    QString MediaPlayerLink;
    // SlotBudget limits in bytes.
    qint64 MaxImageFileSize = 3000000;
    qint64 MaxMovieFileSize = 1000000;
    qint64 MaxWordFileSize = 1000000;
    qint64 MaxPdfFileSize = 1000000;
    qint64 MaxExcelFileSize = 1000000;
    qint64 MaxPowerPointFileSize = 1000000;
    qint64 MaxSoundFileSize = 1000000;
    // -- Log-on, account, workspace and publishing
    void LOGONClick();
    // The log-on's checks before any server is asked; false when it stopped.
    bool LogonInputChecks();
    // The new seller's prompts; false when cancelled.
    bool AskNewAccountDetails();
    // Ends a stopped log-on: "ENTER" usable again, the loading picture hidden.
    void EndLogon();
    // The log-on from the connection on: account, counter, common parameters,
    // account page, workspace. An FTP error it does not expect is raised.
    void LogonOnAccountHost();
    void WebBrowserlogonkickDocumentComplete();
    void HelpLogonClick();
    // Account settings (the panel over the log-on page): the link, "<< Back",
    // "New Account" and "Update Account Settings".
    void WireAccountSettings();
    void AccountSettingsClick();
    void Button18Click();
    void Button10Click();
    void UpdateClick();
    // The workspace the log-on leaves: editors, sample page, default theme, main menu.
    void SetUpLogonWorkspace();
    void ApplyLogonDefaultTheme();
    // Filled by the catalogue step (flash-banner preview of a chosen banner).
    void ShowFlashBannerPreview(const QString &url);

    // Useful tools, pop-up and scrolling messages, website comparisons
    void ProtectimagesButtonClick();
    void AddBookmarkClick();
    void AddPrintButtonClick();
    void TellAFriendClick();
    void AddSubscriptionListClick();
    void AddPopUpMessageClick();
    void Scrollbarline1Click();
    void DeleteProtectImagesClick();
    void DeleteBookmarkClick();
    void DeletePrintButtonClick();
    void DeleteTellAFriendClick();
    void DeleteSubscriptionListClick();
    void DeletePopUpMessageClick();
    void ButtonDeleteScrollMessageClick();
    void WebsiteComparisionsAddClick();
    void WebsiteComparisionsHomeClick();
    void ComparasonsClearClick();

    // Background, effect and flash-banner catalogues
    QString BackgroundCategory; // the folder of the background tab shown last
    QMenu *PopupMenuFlashBanner = nullptr;
    void FillBackgroundList(const QString &folder);
    void TabSheet3Show();
    void TabSheet4Show();
    void TabSheet5Show();
    void TabSheet6Show();
    void TabSheet7Show();
    void TabSheet8Show();
    void TabSheet9Show();
    void TabSheet10Show();
    void TabSheet11Show();
    void TabSheet12Show();
    void TabSheet13Show();
    // The 22 choice handlers share one body: the seller's pick in that list.
    void ChooseBackgroundPicture(QListWidget *list);
    void ListBoxBGbrickMouseDown();
    void ListBoxBGbrickKeyDown();
    void ListBoxBGBusinessMouseDown();
    void ListBoxBGBusinessKeyDown();
    void ListBoxBGComputerMouseDown();
    void ListBoxBGComputerKeyDown();
    void ListBoxBGMarbleMouseDown();
    void ListBoxBGMarbleKeyDown();
    void ListBoxBGMetalMouseDown();
    void ListBoxBGMetalKeyDown();
    void ListBoxBGNatureMouseDown();
    void ListBoxBGNatureKeyDown();
    void ListBoxBGPaperMouseDown();
    void ListBoxBGPaperKeyDown();
    void ListBoxBGSkySpaceMouseDown();
    void ListBoxBGSkySpaceKeyDown();
    void ListBoxBGStripesMouseDown();
    void ListBoxBGStripesKeyDown();
    void ListBoxBGWaterMouseDown();
    void ListBoxBGWaterKeyDown();
    void ListBoxBGWoodMouseDown();
    void ListBoxBGWoodKeyDown();
    void ButtonBGclearClick();
    void ListBoxEffectsFloatingMouseDown();
    void ListBoxEffectsFloatingKeyDown();
    void ListBoxEffectsFloatingKeyUp();
    void ListBoxFlashMouseDown();
    void ListBoxFlashKeyDown();
    void ListBoxFlashKeyUp();
    void BitBtnUseflashbannerClick();
    // A short wait in which the browsers go on loading.
    static void BrowserWait(int ms);
    QString EbayId;
    QString EmailFirst8;
    QString AccountFolder;           // "Misc/1/3/116/" + EbayId + "/" + EmailFirst8
    // What the log-on's copy of the account file held: every later copy must hold it too.
    Account::AccountFileKeys LogonAccountFileKeys;
    QString SubmittedListingsFolder; // program folder + "accnt/"
    QString LogonNoticeRefreshFlag;

    // "Publish Listing >>" of the design page and "<< Back to Listing" of the publish area.
    void ButtonSubmitareaClick();
    void Button40Click();
    void PublishAreaPublishClick();
    void PublishListing();
    // Whether the built page may be published: its build ran to the end and
    // every file it sends is there. Shows why not.
    bool PublishListingReady();
    void RestorePublishControls();
    // The index row and the two copies of a published page; the files that could not be written.
    QStringList RecordPublishedListing(const QString &title, const QString &n);
    // The published-listings index in the publish area's browser.
    void ShowSubmittedListingsIndex(bool refresh);
    QString DefaultListingTitle;     // "Listing " + (ListingCounter + 1)
    QString ReviewFrontRefreshFlag;
    QString ReviewIndexLoadedFlag;

    // Submitted listings: the index in the main menu's page and in the publish area.
    WebBrowser *WebBrowserReviewFront = nullptr;
    QLabel *ImageSubmittedListingsBack_front = nullptr;
    QPushButton *ButtonSubmittedCopyFront = nullptr;
    QLabel *ImageSubmittedRefreshFront = nullptr;
    QLabel *ImageSubmittedFindFront = nullptr;
    BrowserFindBar *FindBarReviewFront = nullptr;
    QMenu *PopupMenu_WebBrowserReviewFront = nullptr;
    QTabWidget *PageControlSubmitandSubmitted = nullptr;
    QWidget *TabSheet31 = nullptr;
    QWidget *TabSheetSubmitted = nullptr;
    QFrame *Panel16 = nullptr;
    WebBrowser *WebBrowserReview = nullptr;
    QLabel *Imagesubmittedlistingsback = nullptr;
    QPushButton *Buttoncopy = nullptr;
    QLabel *ImageRefreshSubmitted2 = nullptr;
    QLabel *ImageFindSubmitted2 = nullptr;
    BrowserFindBar *FindBarReview = nullptr;
    QMenu *PopupMenu_WebBrowserReview = nullptr;
    void ButtonLiveFaqsClick();
    void PageControlSubmitandSubmittedChange();
    void ImageSubmittedListingsBack_frontClick();
    void ImagesubmittedlistingsbackClick();
    void BacktoList1Click();
    void MenuItem1Click();
    void ButtonSubmittedCopyFrontClick();
    void ButtoncopyClick();
    void CopySelected1Click();
    void MenuItem4Click();
    void ImageSubmittedRefreshFrontClick();
    void ImageRefreshSubmitted2Click();
    void ImageSubmittedFindFrontClick();
    void ImageFindSubmitted2Click();
    void ShowBrowserFindDialog(WebBrowser *browser);
    void WebBrowserReviewFrontCommandStateChange();
    void WebBrowserReviewCommandStateChange();
    void WebBrowserReviewFrontDocumentComplete();
    void WebBrowserReviewDocumentComplete();
    QUrl SubmittedListingsIndexUrl() const;

    // ---- Embedded-browser message filter -----------------------------------------------
    // The application hook: right presses in the browsers open their menus (or
    // nothing), typing or clicking in an editor hides the hover pictures.
    bool ApplicationEvents1Message(QObject *target, QEvent *event);
    // An editor's report of the caret's formatting into its toolbar.
    void SyncEditorToolbar(WebBrowser *editor, const SelectionFormat &format);
    void WireMessageFilter();
    void UnwireMessageFilter();
    int MessageFilterHookId = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildPages();
    // Submitted listings: one browser page of either kind, and what they share.
    struct ReviewNames
    {
        const char *browser, *back, *copy, *refresh, *find;
    };
    struct ReviewPage
    {
        WebBrowser *Browser = nullptr;
        QLabel *Back = nullptr;
        QPushButton *Copy = nullptr;
        QLabel *Refresh = nullptr;
        QLabel *Find = nullptr;
        BrowserFindBar *FindBar = nullptr;
    };
    ReviewPage BuildReviewPage(QWidget *sheet, const ReviewNames &names, QWidget *greenButton);
    void BuildSubmittedListings();
    void WireSubmittedListings();
    // Shows the index with an empty history behind it.
    void NavigateToIndexFromStart(WebBrowser *browser);
    void ReviewDocumentComplete(WebBrowser *browser, QString &refreshFlag);
    void ReviewBackStateChange(WebBrowser *browser, QWidget *back, QWidget *copy);
    // "Copy All" (all) or "Copy Selected" on the browser's document.
    void ReviewCopy(WebBrowser *browser, bool all);
    void ReviewRefresh(WebBrowser *browser);
    QSet<WebBrowser *> m_clearHistoryOnIndex;
    // Connects the controls to their handlers: one function per subsystem,
    // each defined beside that subsystem's handlers.
    void WireControls();
    void WireStartup();
    void WirePages();
    void WireHelp();
    void WireSavedListings();
    void WireBuilder();
    void WireEditors();
    void WireImages();
    // The image list: the list controls shown and enabled, or hidden and disabled.
    void ShowImageListControls(bool shown);
    void LoadListPreview(const QString &path);
    void ShowSelectedCaption();
    QStringList PickPictures(OpenPictureDialogT &dialog);
    void AddPickedImages(const QStringList &picked, bool copyToPrevious);
    void WireLook();
    void WireCatalogues();
    void WireTools();
    void WireHosting();
    void WireAccount();
    void WireSlots();
    void LayOutPages();

    QWidget *m_pageHost = nullptr;
    QPointer<QWidget> m_frontPage;

    // Handlers that wait in local event loops: none runs inside itself.
    bool m_doneRunning = false;
    bool m_publishRunning = false;
    bool m_logonRunning = false;
    bool m_accountUpdateRunning = false; // account settings
    // eBay feedback: how "Add Feedback" was pressed, and its guard.
    enum class FeedbackPress { Button, Filter };
    void AddFeedback(FeedbackPress press);
    void AddFeedbackLines();
    void FeedbackFilterClick(bool seller, bool buyer);
    void WriteFeedbackPages(const QStringList &lines);
    void ShowFeedbackPage();
    // The radio buttons as the filters are (no handler runs).
    void ShowFeedbackFilter();
    bool m_feedbackRunning = false;
    // Start-up placement: the maximised state is asked for again once mapped.
    bool m_maximiseWhenMapped = false;
};
