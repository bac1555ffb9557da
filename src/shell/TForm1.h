#pragma once
// The main window: its controls (from the page .ui files) and the state of the
// running program. Member functions are defined in the folder of their
// subsystem; the sections below keep each subsystem's members together.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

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
#include "ui_AudioFilesTab.h"
#include "ui_BackgroundTab.h"
#include "ui_FeedbackTab.h"

#include "builder/ListingPageBuilder.h"

class FtpClient;
class WebBrowser;
class QFrame;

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
               public Ui::AudioFilesTabForm,
               public Ui::BackgroundTabForm,
               public Ui::FeedbackTabForm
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
    QWidget *AudioFilesTab = nullptr;
    QWidget *BackgroundTab = nullptr;
    QWidget *FeedbackTab = nullptr;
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
    void FormCloseQuery(bool &canClose);
    void FormClose();
    void FormResize();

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
    QString WebRoot;
    QString ImageListChanged;
    qint64 ImageListBytes = 0;
    ImageCaptionListsT ImageCaptionLists;
    QString ReviewRefreshFlag;
    QString StartInDocumentsFlag;
    double PreviewZoom = 1.0;
    QPointer<FtpClient> AccountFtp;
    QPointer<FtpClient> DataFtp;

    // ---- Main window pages and navigation -----------------------------------
    void SetInitialMenuState();
    void StartNewListing();
    void ResetListing();
    void BitBtnDONEClick();
    // Writes the document shown in a browser to a file; false when nothing was written.
    bool SaveBrowserDocument(WebBrowser *browser, const QString &file);

    // ---- Help and small windows ---------------------------------------------

    // ---- Saved listings ------------------------------------------------------

    // ---- Page builder ----------------------------------------------------------
    void BuildListingPage();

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

    // ---- Editors -----------------------------------------------------------------
    void CheckBoxStandardDescriptionClick();
    QString GetSpecialFolderPath();
    void RadioButtonWidth1Click();
    void RadioButtonWidth2Click();
    void RadioButtonWidth3Click();
    void Map_DeleteUKClick();
    void Map_DeleteUSAClick();
    void CaptureMapPreview();

    // ---- Account, hosting and publishing -------------------------------------------
    void AllocateListingFolder();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildPages();
    // Connects the controls to their handlers: one function per subsystem,
    // each defined beside that subsystem's handlers.
    void WireControls();
    void WireStartup();
    void WirePages();
    void WireHelp();
    void WireSavedListings();
    void WireBuilder();
    void WireEditors();
    void WireHosting();
    void LayOutPages();

    QWidget *m_pageHost = nullptr;
    QPointer<QWidget> m_frontPage;
};
