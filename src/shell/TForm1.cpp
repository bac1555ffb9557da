#include "shell/TForm1.h"

#include "shell/TColorButton.h"
#include "platform/LocalWait.h"
#include "platform/WebBrowser.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QVBoxLayout>

namespace {

// A page paints every pixel of its own (the window's white, then its own
// colour): the pages it covers are left out when it is painted, so a label's
// repaint costs that label's row of the front page, not the row of every page.
class PageFrame : public QFrame
{
public:
    explicit PageFrame(QWidget *parent) : QFrame(parent)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        {
            QPainter painter(this);
            painter.fillRect(event->rect(), Qt::white);
            QStyleOption option;
            option.initFrom(this);
            style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
        }
        QFrame::paintEvent(event);
    }
};

} // namespace

TForm1::TForm1(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Tallowmere "));
    // The type selector keeps the white background on the window itself; a bare rule would be
    // inherited by every child widget.
    setStyleSheet(QStringLiteral("TForm1 { background: white; }"));
    BuildPages();
    WireControls();
}

TForm1::~TForm1()
{
    // Done while the controls still exist: the base destructor deletes them afterwards, and the
    // filter should see no events by then.
    UnwireMessageFilter();
}

void TForm1::BuildPages()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("Form1Client"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Paneltop = new QFrame(central);
    Ui::PaneltopForm::setupUi(Paneltop);
    layout->addWidget(Paneltop);

    m_pageHost = new QWidget(central);
    m_pageHost->setObjectName(QStringLiteral("PageHost"));
    m_pageHost->installEventFilter(this);
    layout->addWidget(m_pageHost, 1);
    setCentralWidget(central);

    // Every page is a sibling panel filling the host; all stay visible, the one
    // in front is the one last raised (a covered browser keeps rendering).
    auto makePage = [this](auto setup) {
        auto *page = new PageFrame(m_pageHost);
        setup(page);
        page->show();
        return page;
    };
    PanelHidden = makePage([this](QFrame *f) { Ui::PanelHiddenForm::setupUi(f); });
    PanelPreviewFaq2 = makePage([this](QFrame *f) { Ui::PanelPreviewFaq2Form::setupUi(f); });
    PanelAdd = makePage([this](QFrame *f) { Ui::PanelAddForm::setupUi(f); });
    PanelDesignSurveyPage1 = makePage([this](QFrame *f) { Ui::PanelDesignSurveyPage1Form::setupUi(f); });
    PanelSubmittedListings = makePage([this](QFrame *f) { Ui::PanelSubmittedListingsForm::setupUi(f); });
    PanelOpenFaq = makePage([this](QFrame *f) { Ui::PanelOpenFaqForm::setupUi(f); });
    PanelStep1 = makePage([this](QFrame *f) { Ui::PanelStep1Form::setupUi(f); });
    PanelFirst = makePage([this](QFrame *f) { Ui::PanelFirstForm::setupUi(f); });

    // Tab sheets whose contents have .ui files of their own.
    auto fillTab = [](QWidget *sheet, auto setup) {
        auto *content = new QWidget(sheet);
        setup(content);
        auto *tabLayout = new QVBoxLayout(sheet);
        tabLayout->setContentsMargins(0, 0, 0, 0);
        tabLayout->addWidget(content);
        return content;
    };
    EditorsTab = fillTab(TabSheetItemDescription, [this](QWidget *w) { Ui::EditorsTabForm::setupUi(w); });
    GalleryLayoutTab = fillTab(TabSheetGalleryLayout, [this](QWidget *w) { Ui::GalleryLayoutTabForm::setupUi(w); });
    EffectsTab = fillTab(TabSheetEffects, [this](QWidget *w) { Ui::EffectsTabForm::setupUi(w); });
    // The flash banner page: the library and the seller's own flash file.
    FlashTabs = fillTab(TabSheetFlashBanner, [this](QWidget *w) { Ui::FlashTabsForm::setupUi(w); });
    FlashBannerTab = fillTab(TabSheetFlashLibrary, [this](QWidget *w) { Ui::FlashBannerTabForm::setupUi(w); });
    MapTab = fillTab(TabSheetMap, [this](QWidget *w) { Ui::MapTabForm::setupUi(w); });
    StandoutMessageTab = fillTab(TabSheetStandoutMessage, [this](QWidget *w) { Ui::StandoutMessageTabForm::setupUi(w); });
    UsefulToolsTab = fillTab(TabSheetUsefulTools, [this](QWidget *w) { Ui::UsefulToolsTabForm::setupUi(w); });
    AudioFilesTab = fillTab(TabSheetAudioFiles, [this](QWidget *w) { Ui::AudioFilesTabForm::setupUi(w); });
    BackgroundTab = fillTab(TabSheetBackground, [this](QWidget *w) { Ui::BackgroundTabForm::setupUi(w); });
    FeedbackTab = fillTab(TabSheetFeedback, [this](QWidget *w) { Ui::FeedbackTabForm::setupUi(w); });
    ImagesTab = fillTab(TabSheetImages, [this](QWidget *w) { Ui::ImagesTabForm::setupUi(w); });
    VideoFilesTab = fillTab(TabSheetVideoFiles, [this](QWidget *w) { Ui::VideoFilesTabForm::setupUi(w); });
    OfficeFilesTab = fillTab(TabSheetOfficeFiles, [this](QWidget *w) { Ui::OfficeFilesTabForm::setupUi(w); });
    WebsitesTab = fillTab(TabSheetWebsites, [this](QWidget *w) { Ui::WebsitesTabForm::setupUi(w); });
    HostedTab = fillTab(TabSheetHosted, [this](QWidget *w) { Ui::HostedTabForm::setupUi(w); });
    BuildSubmittedListings();
    PublishArea = fillTab(TabSheet31, [this](QWidget *w) { Ui::PublishAreaForm::setupUi(w); });

    // The publish area's "<< Back to Listing" is one of the coloured buttons.
    const QColor lightYellow(255, 255, 128);
    Button40 = TColorButton::ReplacePlain(Button40, lightYellow, lightYellow);

    m_frontPage = PanelFirst;
    LayOutPages();
}

void TForm1::WireControls()
{
    WireStartup();
    WirePages();
    WireHelp();
    WireSavedListings();
    WireDefaultTheme();
    WireBuilder();
    WireEditors();
    WireImages();
    WireLook();
    WireCatalogues();
    WireTools();
    WireMap();
    WireHosting();
    WireSlots();
    WireFeedback();
    WireMessageFilter();

    // The editors, the map and the pages that come from outside keep the
    // engine's own limits; every other browser shows the program's own pages.
    for (WebBrowser *outside : {WebBrowserHtmlEditor, WebBrowserHtmlEditor2, MapWebBrowser, FeedbackWebBrowser,
                                WebBrowserComparisons, WebBrowserhostedview, WebBrowserlogonkick})
        outside->SetShowsProgramPages(false);
}

void TForm1::LayOutPages()
{
    // Does nothing until BuildPages has made the host.
    if (!m_pageHost)
        return;
    // Pages are placed in the host's own coordinates, so the origin is (0,0). A host at (0,90)
    // sized 1000 x 610 gives each page (0,0) and 1000 x 610.
    const QRect r(QPoint(0, 0), m_pageHost->size());
    for (QObject *child : m_pageHost->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            w->setGeometry(r);
}

void TForm1::ShowPage(QWidget *page)
{
    if (!page)
        return;
    page->setVisible(true);
    // raise() reorders siblings only, so the page should be a direct child of the host.
    page->raise();
    m_frontPage = page;
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    // The host already has its new size when this event arrives. The event is not consumed; it
    // goes on through the base class.
    if (watched == m_pageHost && event->type() == QEvent::Resize)
        LayOutPages();
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // A close from the window manager still arrives while a transfer or a
    // browser wait runs; closing then would free what that work is using.
    if (LocalWait::Running()) {
        event->ignore();
        return;
    }
    // Starts as true, so FormCloseQuery has to act only to refuse.
    bool canClose = true;
    FormCloseQuery(canClose);
    if (!canClose) {
        event->ignore();
        return;
    }
    // Runs only once the close is certain; a refused close has left above with the event ignored.
    FormClose();
    event->accept();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}
