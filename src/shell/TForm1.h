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
               public Ui::StandoutMessageTabForm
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
    // The user's documents folder; empty when the system names none.
    QString GetSpecialFolderPath();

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
    QString StandardInfoRefreshState;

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
