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
#include "ui_PublishArea.h"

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

    // -- Log-on, account, workspace and publishing
    void LOGONClick();
    // The log-on's checks before any server is asked; false when it stopped.
    bool LogonInputChecks();
    // The new seller's prompts; false when cancelled.
    bool AskNewAccountDetails();
    // Ends a stopped log-on: "ENTER" usable again, the loading picture hidden.
    void EndLogon();
    void WebBrowserlogonkickDocumentComplete();
    // The workspace the log-on leaves: editors, sample page, default theme, main menu.
    void SetUpLogonWorkspace();
    void ApplyLogonDefaultTheme();
    QString EbayId;
    QString EmailFirst8;
    QString AccountFolder;           // "Misc/1/3/116/" + EbayId + "/" + EmailFirst8
    QString SubmittedListingsFolder; // program folder + "accnt/"
    QString LogonNoticeRefreshFlag;
    QString HelpPage;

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
    void WireAccount();
    void LayOutPages();

    QWidget *m_pageHost = nullptr;
    QPointer<QWidget> m_frontPage;
};
