#include "shell/TForm1.h"

#include "editors/TFormBannerDesigner.h"
#include "platform/WindowPlacement.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/Program.h"
#include "shell/WidgetEvents.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>

// Main window pages and navigation.

namespace {

// Blue at rest and orange under the mouse.
const QColor kMenuLabelNormal(0, 0, 255);
const QColor kMenuLabelHover(255, 128, 0);

// Changes a copy of the label's palette and sets it back, so the label's other colours stay as
// they are.
void SetLabelColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The zoom factors of the preview's track bar positions 0 to 4.
constexpr double kPreviewZooms[] = {0.5, 0.7, 1.0, 1.4, 1.8};

} // namespace

// Runs once, after the widgets exist: a second call would create another timer and menu and
// connect the buttons again, so one click would run its handler twice.
void TForm1::WirePages()
{
    using WidgetEvents::OnClick;
    using WidgetEvents::OnMouseMove;

    // Toolbar: each picture and its hover twin carry the same click.
    const std::pair<QLabel *, QLabel *> toolbar[] = {{ImageNew, ImageNewOver}, {Imageopen, Imageopenover},
                                                     {ImageSave, ImageSaveOver}, {Imagesaveas, Imagesaveasover},
                                                     {ImageHelp, Imagehelpover}};
    for (auto [picture, twin] : toolbar) {
        OnMouseMove(picture, [this, twin] { ShowToolbarHoverTwin(twin); });
        // The empty handler claims moves over the twin. The surfaces behind hide the twins on a
        // move, so without it a twin could vanish under the mouse that called it up.
        OnMouseMove(twin, [] {});
    }
    // The help picture gets no click here: its twin covers it as soon as the mouse moves over it,
    // and WireHelp connects that twin.
    OnClick(ImageNew, [this] { NewFileClick(); });
    OnClick(ImageNewOver, [this] { NewFileClick(); });
    OnClick(Imageopen, [this] { OpenFileClick(); });
    OnClick(Imageopenover, [this] { OpenFileClick(); });
    OnClick(ImageSave, [this] { DiscSaveClick(); });
    OnClick(ImageSaveOver, [this] { DiscSaveClick(); });
    OnClick(Imagesaveas, [this] { DiscSaveasClick(); });
    OnClick(Imagesaveasover, [this] { DiscSaveasClick(); });
    // The casts give the list one element type, which a braced list in a range-for needs.
    for (QWidget *surface : {static_cast<QWidget *>(Image129), static_cast<QWidget *>(Paneltop), centralWidget()})
        OnMouseMove(surface, [this] { HideToolbarHoverTwins(); });

    // Main menu and the pages' way back to it.
    connect(ButtonCreateNewListing, &QPushButton::clicked, this, [this] { ButtonCreateNewListingClick(); });
    connect(ButtonOpenExistingFaq, &QPushButton::clicked, this, [this] { ButtonOpenExistingFaqClick(); });
    connect(ButtonReturnToListing, &QPushButton::clicked, this, [this] { ButtonReturnToListingClick(); });
    connect(Buttonopentomainmenu, &QPushButton::clicked, this, [this] { ButtonopentomainmenuClick(); });
    connect(Buttonsubmittedtomainmenu, &QPushButton::clicked, this, [this] { ButtonsubmittedtomainmenuClick(); });
    connect(Button22, &QPushButton::clicked, this, [this] { Button22Click(); });

    // The left "Add" menu and the "More..." tabs' copies of it.
    void (TForm1::*const addClicks[])() = {&TForm1::ButtonAdd1Click, &TForm1::ButtonAdd2Click,
                                           &TForm1::ButtonAdd3Click};
    const QList<QPushButton *> addButtons[] = {{ButtonAdd1, ButtonAddpage2e1, ButtonAddpage3e1},
                                               {ButtonAdd2, ButtonAddpage1e2, ButtonAddpage3e2},
                                               {ButtonAdd3, ButtonAddpage1e3, ButtonAddpage2e3}};
    const QList<QLabel *> addPictures[] = {{ImageAdd1, ImageAdd1over, Imageaddpage2e1, Imageaddpage3e1},
                                           {ImageAdd2, ImageAdd2over, Imageaddpage1e2, Imageaddpage3e2},
                                           {ImageAdd3, ImageAdd3over, Imageaddpage1e3, Imageaddpage2e3}};
    void (TForm1::*const pictureMoves[])() = {&TForm1::ImageAdd1MouseMove, &TForm1::ImageAdd2MouseMove,
                                              &TForm1::ImageAdd3MouseMove};
    // One index picks matching rows from all four arrays: i = 1 joins ButtonAdd2 and ImageAdd2
    // with their copies to ButtonAdd2Click and ImageAdd2MouseMove. A row moved in one array has to
    // move in the others.
    for (int i = 0; i < 3; ++i) {
        const auto click = addClicks[i];
        for (QPushButton *b : addButtons[i])
            connect(b, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
        for (QLabel *picture : addPictures[i]) {
            OnClick(picture, [this, click] { (this->*click)(); });
            // The twin itself keeps showing while the mouse is over it.
            const auto move = pictureMoves[i];
            // The copies on the other tabs have no twin of their own; a move over them raises the
            // one in the left menu.
            OnMouseMove(picture, [this, move] { (this->*move)(); });
        }
    }
    // The fourth entry is wired by hand because it has no copies and opens no Add page: it
    // switches PageControlItems to its second tab.
    connect(ButtonAdd4, &QPushButton::clicked, this, [this] { ButtonAdd4Click(); });
    for (QLabel *picture : {ImageAdd4, ImageAdd4over, LabelAdd4a, Image114})
        OnClick(picture, [this] { ButtonAdd4Click(); });
    OnMouseMove(ImageAdd4, [this] { ImageAdd4MouseMove(); });
    OnMouseMove(ImageAdd4over, [this] { ImageAdd4MouseMove(); });

    struct MenuEntry
    {
        QLabel *label;
        QList<QLabel *> twins;
        void (TForm1::*click)();
    };
    // Used twice: for the label clicks here and for the "Add:" part of the preview menu further
    // down, which takes its order from this table. LabelAdd4a is left out, having been wired
    // above.
    const MenuEntry entries[] = {
        {LabelAdd1a, {LabelAdd1aMore2, LabelAdd1aMore3}, &TForm1::LabelAdd1aClick},
        {LabelAdd1b, {LabelAdd1bMore2, LabelAdd1bMore3}, &TForm1::LabelAdd1bClick},
        {LabelAdd1c, {LabelAdd1cMore2, LabelAdd1cMore3}, &TForm1::LabelAdd1cClick},
        {LabelAdd1d, {LabelAdd1dMore2, LabelAdd1dMore3}, &TForm1::LabelAdd1dClick},
        {LabelAdd1e, {LabelAdd1eMore2, LabelAdd1eMore3}, &TForm1::LabelAdd1eClick},
        {LabelAdd2a, {LabelAdd2aMore1, LabelAdd2aMore3}, &TForm1::LabelAdd2aClick},
        {LabelAdd2b, {LabelAdd2bMore1, LabelAdd2bMore3}, &TForm1::LabelAdd2bClick},
        {LabelAdd2c, {LabelAdd2cMore1, LabelAdd2cMore3}, &TForm1::LabelAdd2cClick},
        {LabelAdd3a, {LabelAdd3aMore1, LabelAdd3aMore2}, &TForm1::LabelAdd3aClick},
        {LabelAdd3b, {LabelAdd3bMore1, LabelAdd3bMore2}, &TForm1::LabelAdd3bClick},
        {LabelAdd3c, {LabelAdd3cMore1, LabelAdd3cMore2}, &TForm1::LabelAdd3cClick},
    };
    for (const MenuEntry &e : entries) {
        // Copied out of the entry because the table is local and gone by the time a click arrives.
        const auto click = e.click;
        OnClick(e.label, [this, click] { (this->*click)(); });
        for (QLabel *twin : e.twins)
            OnClick(twin, [this, click] { (this->*click)(); });
    }
    for (QLabel *label : {LabelAdd1a, LabelAdd1b, LabelAdd1c, LabelAdd1d, LabelAdd1e, LabelAdd2a, LabelAdd2b,
                          LabelAdd2c, LabelAdd3a, LabelAdd3b, LabelAdd3c, LabelAdd4a})
        OnMouseMove(label, [this, label] { LabelAddMouseMove(label); });
    // A label keeps its hover colour until the mouse moves over one of these surrounding areas,
    // which puts the whole menu back to rest.
    for (QWidget *area : {static_cast<QWidget *>(GroupBox15), static_cast<QWidget *>(GroupBox13),
                          static_cast<QWidget *>(GroupBox14), static_cast<QWidget *>(GroupBoxEditPresentation),
                          static_cast<QWidget *>(PanelAddControls), static_cast<QWidget *>(PanelLeftNav)})
        OnMouseMove(area, [this] { ResetAddMenuHighlight(); });
    // Gives the menu its resting look at the start, with the plain pictures above their twins.
    ResetAddMenuHighlight();

    // The Add pages' buttons and the first-run hint.
    connect(Button29, &QPushButton::clicked, this, [this] { Button29Click(); });
    connect(BitBtnDONE, &QPushButton::clicked, this, [this] { BitBtnDONEClick(); });
    OnClick(Image102, [this] { Image102Click(); });
    WidgetEvents::OnUserTabChange(PageControlAdd2, [this] { PageControlAdd2Change(); });
    WidgetEvents::OnUserTabChange(PageControlAdd3, [this] { PageControlAdd3Change(); });
    // Created stopped; ShowAddPage sets the wait and starts it. A QTimer repeats unless told
    // otherwise, so the timeout handler has to stop it.
    TimerAddItemHelpTimer = new QTimer(this);
    TimerAddItemHelpTimer->setObjectName(QStringLiteral("TimerAddItemHelpTimer"));
    TimerAddItemHelpTimer->setInterval(ProgramWaitMs(10000));
    connect(TimerAddItemHelpTimer, &QTimer::timeout, this, [this] { TimerAddItemHelpTimerTimer(); });

    // The design page's left bar and presentation tabs.
    OnClick(ImageHideNavLeftBar, [this] { ImageHideNavLeftBarClick(); });
    OnClick(ImageShowNavLeftBar, [this] { ImageShowNavLeftBarClick(); });
    OnClick(Image120, [this] { Image120Click(); });
    connect(Button27, &QPushButton::clicked, this, [this] { Button27Click(); });
    connect(Button28, &QPushButton::clicked, this, [this] { Button27Click(); });

    // The preview-area menu.
    PopupMenuPreviewArea = new QMenu(this);
    PopupMenuPreviewArea->setObjectName(QStringLiteral("PopupMenuPreviewArea"));
    auto addEntry = [this](QMenu *menu, const char *name, const QString &caption, void (TForm1::*handler)()) {
        QAction *a = menu->addAction(caption);
        // Copies the name into a QString, which lets callers pass a pointer that is valid only
        // during the call.
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return a;
    };
    PopupMenuPreviewArea->addSection(QStringLiteral("Add:"));
    // The action is named after its label, so a label named LabelAdd1a gives LabelAdd1aMenu. The
    // caption is the label's text at this moment; a later change of the label doesn't reach the
    // menu.
    for (const MenuEntry &e : entries)
        addEntry(PopupMenuPreviewArea, qPrintable(e.label->objectName() + QStringLiteral("Menu")), e.label->text(),
                 e.click);
    PopupMenuPreviewArea->addSeparator();
    PopupMenuPreviewArea->addSection(QStringLiteral("Presentation:"));
    QMenu *editPresentation = PopupMenuPreviewArea->addMenu(QStringLiteral("Edit Presentation"));
    editPresentation->setObjectName(QStringLiteral("EditPresentation1"));
    addEntry(editPresentation, "test1", QStringLiteral("Themes"), &TForm1::test1Click);
    addEntry(editPresentation, "Background1", QStringLiteral("Background"), &TForm1::Background1Click);
    addEntry(editPresentation, "Colors1", QStringLiteral("Colors"), &TForm1::Colors1Click);
    addEntry(editPresentation, "Effects1", QStringLiteral("Effects"), &TForm1::Effects1Click);
    // The doubled ampersand shows as a single one; a lone "&" would mark a shortcut letter
    // instead.
    QMenu *galleryLayout = PopupMenuPreviewArea->addMenu(QStringLiteral("Gallery && Layout"));
    galleryLayout->setObjectName(QStringLiteral("GalleryLayout1"));
    addEntry(galleryLayout, "PageLayout1", QStringLiteral("Page Layout"), &TForm1::PageLayout1Click);
    addEntry(galleryLayout, "LayoutWidth1", QStringLiteral("Layout Width"), &TForm1::PageLayout1Click);
    addEntry(galleryLayout, "ImageGallery1", QStringLiteral("Image Gallery"), &TForm1::ImageGallery1Click);
    addEntry(PopupMenuPreviewArea, "BannerDesigner1", QStringLiteral("Banner"), &TForm1::BannerDesigner1Click);
    QMenu *advanced = PopupMenuPreviewArea->addMenu(QStringLiteral("Advanced"));
    advanced->setObjectName(QStringLiteral("Advanced1"));
    addEntry(advanced, "DefaultTheme1", QStringLiteral("Default Theme"), &TForm1::DefaultTheme1Click);
    PopupMenuPreviewArea->addSeparator();
    // The same as "Publish Listing >>", whose handler the publishing step connects.
    QAction *publish = PopupMenuPreviewArea->addAction(QStringLiteral("Publish Listing"));
    publish->setObjectName(QStringLiteral("PublishListing1"));
    // Goes through the button's click(), which does nothing while the button is disabled, so the
    // entry obeys the same condition.
    connect(publish, &QAction::triggered, ButtonSubmitarea, &QPushButton::click);

    // The preview area.
    connect(TrackBarPreviewSize, &QSlider::valueChanged, this, [this] { TrackBarPreviewSizeChange(); });
    WidgetEvents::OnUserTabChange(PageControlItems, [this] { PageControlItemsChange(); });
    connect(PreviewWebBrowser, &QWebEngineView::loadFinished, this, [this] { PreviewWebBrowserDocumentComplete(); });
    // The signal reports any change of the action, so the handler reads the enabled state itself.
    // It belongs to the page the browser has now; giving the browser another page would need a new
    // connection.
    connect(PreviewWebBrowser->page()->action(QWebEnginePage::Back), &QAction::changed, this,
            [this] { PreviewWebBrowserCommandStateChange(); });
    OnClick(ImagePreviewBack, [this] { ImagePreviewBackClick(); });
}

// ---- Pages -------------------------------------------------------------------

void TForm1::NewFileClick()
{
    // The new and open pictures go while the main menu is in front, as it offers both choices
    // itself. ButtonReturnToListingClick and StartNewListing show them again.
    for (QWidget *w : {ImageNewOver, Imageopenover, ImageNew, Imageopen})
        w->hide();
    ShowPage(PanelStep1);
    ButtonCreateNewListing->setEnabled(true);
}

// Opens no listing yet: it leads to the main menu, where ButtonOpenExistingFaq goes on to the
// saved listings.
void TForm1::OpenFileClick()
{
    NewFileClick();
}

void TForm1::Button22Click()
{
    NewFileClick();
}

void TForm1::ButtonOpenExistingFaqClick()
{
    ShowPage(PanelOpenFaq);
    PanelOpenSavedLisitng->raise();
    // Enabled on the way in and disabled again by ButtonopentomainmenuClick on the way out.
    Buttonopentomainmenu->setEnabled(true);
}

void TForm1::ButtonopentomainmenuClick()
{
    ShowPage(PanelStep1);
    Buttonopentomainmenu->setEnabled(false);
}

void TForm1::ButtonsubmittedtomainmenuClick()
{
    ShowPage(PanelStep1);
    Buttonsubmittedtomainmenu->setEnabled(false);
}

void TForm1::ButtonReturnToListingClick()
{
    ShowPage(PanelDesignSurveyPage1);
    Guarded([this] {
        for (QWidget *w : {ImageNew, Imageopen, Imagesaveas, ImageSave})
            w->show();
    });
}

// Showing PanelHowtoadditems also arms the first-run hint, since ShowAddPage starts the timer only
// while that panel isn't hidden.
void TForm1::SetInitialMenuState()
{
    ImageCreateNewFAQ->show();
    ImageCreateNewItem->show();
    PanelHowtoadditems->show();
    AccountSettings->setText(QString());
    ButtonOpenExistingFaq->setEnabled(false);
}

// ---- Toolbar hover twins ---------------------------------------------------------

void TForm1::ShowToolbarHoverTwin(QWidget *twin)
{
    twin->show();
    twin->raise();
}

void TForm1::HideToolbarHoverTwins()
{
    Guarded([this] {
        for (QWidget *w : {ImageNewOver, Imageopenover, ImageSaveOver, Imagesaveasover, Imagehelpover})
            w->hide();
    });
}

// ---- The left "Add" menu ------------------------------------------------------------

void TForm1::ResetAddMenuHighlight()
{
    // The twins aren't hidden, only covered: raising the plain pictures puts them on top. Bringing
    // a twin back therefore depends on raise() as much as on show().
    Guarded([this] {
        for (QLabel *picture : {ImageAdd1, ImageAdd2, ImageAdd3, ImageAdd4}) {
            picture->show();
            picture->raise();
        }
        for (QLabel *label : {LabelAdd1a, LabelAdd1b, LabelAdd1c, LabelAdd1d, LabelAdd1e, LabelAdd2a, LabelAdd2b,
                              LabelAdd2c, LabelAdd3a, LabelAdd3b, LabelAdd3c, LabelAdd4a})
            SetLabelColour(label, kMenuLabelNormal);
    });
}

void TForm1::LabelAddMouseMove(QLabel *label)
{
    Guarded([label] { SetLabelColour(label, kMenuLabelHover); });
}

void TForm1::ImageAdd1MouseMove()
{
    ImageAdd1over->show();
    ImageAdd1over->raise();
}

void TForm1::ImageAdd2MouseMove()
{
    ImageAdd2over->show();
    ImageAdd2over->raise();
}

void TForm1::ImageAdd3MouseMove()
{
    ImageAdd3over->show();
    ImageAdd3over->raise();
}

void TForm1::ImageAdd4MouseMove()
{
    ImageAdd4over->show();
    ImageAdd4over->raise();
}

// ---- Add pages -------------------------------------------------------------------------

void TForm1::ShowAddPage(QTabWidget *page, int hintMs)
{
    // Serves the three Add pages. The tabs should be chosen before the call where the editor is to
    // get the focus, because the focus is decided here from the tabs in front at this moment.
    ImageCreateNewItem->hide();
    ShowPage(PanelAdd);
    page->show();
    page->raise();
    if (page == PageControlAdd1) {
        // The description editor of the tab in front takes the focus.
        Guarded([this] {
            // Inner tab 0 holds the item description editor and tab 1 the standard information
            // editor, so at most one of the two blocks acts.
            if (PageControlAdd1->currentIndex() == 0 && PageControl1->currentIndex() == 0)
                FocusEditor(WebBrowserHtmlEditor);
        });
        Guarded([this] {
            if (PageControlAdd1->currentIndex() == 0 && PageControl1->currentIndex() == 1)
                FocusEditor(WebBrowserHtmlEditor2);
        });
    }
    // isHidden() is true only after the panel itself was hidden, whereas isVisible() would also
    // depend on its parents. Once the hint has been dismissed, later pages start no timer.
    if (!PanelHowtoadditems->isHidden()) {
        TimerAddItemHelpTimer->setInterval(ProgramWaitMs(hintMs));
        // start() on a running timer begins the wait anew, so going from the first page to the
        // second gives the hint a full 20000 ms request instead of what was left of 10000.
        TimerAddItemHelpTimer->start();
        PanelHowtoadditems->raise();
    }
}

void TForm1::FocusEditor(WebBrowser *editor)
{
    // The order counts: the second setFocus() wins, so the button holds the focus when this
    // returns.
    editor->setFocus();
    // The new-line button passes the keyboard on to the shown editor.
    Buttonnewline1->setFocus();
}

void TForm1::ButtonAdd1Click() { ShowAddPage(PageControlAdd1, 10000); }
void TForm1::ButtonAdd2Click() { ShowAddPage(PageControlAdd2, 20000); }
void TForm1::ButtonAdd3Click() { ShowAddPage(PageControlAdd3, 20000); }

void TForm1::ButtonAdd4Click()
{
    ImageCreateNewItem->hide();
    Guarded([this] { PageControlItems->setCurrentIndex(1); });
}

void TForm1::OpenAddPageAtTab(int page, int tab)
{
    ResetAddMenuHighlight();
    Guarded([this, page, tab] {
        QPushButton *const buttons[] = {ButtonAdd1, ButtonAdd2, ButtonAdd3};
        QTabWidget *const pages[] = {PageControlAdd1, PageControlAdd2, PageControlAdd3};
        // page counts from 1 and tab from 0, and page must be 1 to 3 to stay inside the arrays.
        // LabelAdd2cClick passes (2, 2), which clicks ButtonAdd2 and then selects the third tab of
        // PageControlAdd2.
        buttons[page - 1]->click();
        pages[page - 1]->setCurrentIndex(tab);
    });
}

void TForm1::LabelAdd1aClick()
{
    ResetAddMenuHighlight();
    Guarded([this] {
        // The tabs are set first, so that the editor gets the focus on opening.
        PageControlAdd1->setCurrentIndex(0);
        PageControl1->setCurrentIndex(0);
        ButtonAdd1->click();
    });
}

void TForm1::LabelAdd1bClick() { OpenAddPageAtTab(1, 1); }
void TForm1::LabelAdd1cClick() { OpenAddPageAtTab(1, 2); }
void TForm1::LabelAdd1dClick() { OpenAddPageAtTab(1, 3); }
void TForm1::LabelAdd1eClick() { OpenAddPageAtTab(1, 4); }
void TForm1::LabelAdd2aClick() { OpenAddPageAtTab(2, 0); }
void TForm1::LabelAdd2bClick() { OpenAddPageAtTab(2, 1); }
void TForm1::LabelAdd2cClick() { OpenAddPageAtTab(2, 2); }
void TForm1::LabelAdd3aClick() { OpenAddPageAtTab(3, 0); }
void TForm1::LabelAdd3bClick() { OpenAddPageAtTab(3, 1); }
void TForm1::LabelAdd3cClick() { OpenAddPageAtTab(3, 2); }

void TForm1::HideAddItemHint()
{
    PanelHowtoadditems->hide();
}

// May still fire after HideAddItemHint, which leaves the timer running; hiding the panel again
// changes nothing, and the timer stops here.
void TForm1::TimerAddItemHelpTimerTimer()
{
    PanelHowtoadditems->hide();
    TimerAddItemHelpTimer->stop();
}

// Returns to the design page without saving or building anything, unlike BitBtnDONEClick.
void TForm1::Button29Click()
{
    HideAddItemHint();
    ButtonReturnToListing->show();
    // StartNewListing shows this cover and BitBtnDONEClick hides it, so a hidden cover means a
    // page was built for this listing. Until then the publish button and the presentation box stay
    // away.
    if (PanelHidePreview->isHidden()) {
        PanelHidePreview->lower();
        ButtonSubmitarea->show();
        GroupBoxEditPresentation->show();
        // If the "show" picture is up, the left bar is collapsed, and its "hide" counterpart must
        // not appear beside it.
        if (ImageShowNavLeftBar->isHidden())
            ImageHideNavLeftBar->show();
    }
    ShowPage(PanelDesignSurveyPage1);
    Guarded([this] { PageControlItems->setCurrentIndex(0); });
    Guarded([this] { ResetAddMenuHighlight(); });
}

// ---- Design page: left bar and presentation menu -------------------------------------

void TForm1::ImageHideNavLeftBarClick()
{
    // Leaves a narrow strip of 25 pixels, with the controls hidden and the two pictures swapped.
    // ImageShowNavLeftBarClick undoes each of these steps and sets the width back to 157.
    PanelLeftNav->setFixedWidth(25);
    PanelAddControls->hide();
    ImageHideNavLeftBar->hide();
    ImageShowNavLeftBar->show();
    PanelTOPHideShowNavBar->show();
}

void TForm1::ImageShowNavLeftBarClick()
{
    PanelLeftNav->setFixedWidth(157);
    PanelAddControls->show();
    ImageHideNavLeftBar->show();
    ImageShowNavLeftBar->hide();
    PanelTOPHideShowNavBar->hide();
}

void TForm1::Image120Click()
{
    // popup() returns at once, so the handler doesn't wait for a choice; the chosen action's
    // signal does the rest.
    PopupMenuPreviewArea->popup(QCursor::pos());
}

namespace {
void ShowPresentationTab(QTabWidget *items, QTabWidget *inner, int innerTab)
{
    items->setCurrentIndex(1);
    inner->setCurrentIndex(innerTab);
}
} // namespace

// These handlers depend on the order of the tabs: themes, background, colours and effects are
// inner tabs 0 to 3, and the ones after them use tabs 2 to 4 of PageControlItems. Moving a tab
// means changing its number here.
void TForm1::test1Click() { ShowPresentationTab(PageControlItems, PageControl11, 0); }
void TForm1::Background1Click() { ShowPresentationTab(PageControlItems, PageControl11, 1); }
void TForm1::Colors1Click() { ShowPresentationTab(PageControlItems, PageControl11, 2); }
void TForm1::Effects1Click() { ShowPresentationTab(PageControlItems, PageControl11, 3); }
void TForm1::PageLayout1Click() { PageControlItems->setCurrentIndex(2); }
void TForm1::ImageGallery1Click() { PageControlItems->setCurrentIndex(2); }
void TForm1::BannerDesigner1Click() { PageControlItems->setCurrentIndex(3); }
void TForm1::DefaultTheme1Click() { PageControlItems->setCurrentIndex(4); }

void TForm1::Button27Click()
{
    Guarded([this] {
        if (TFormBannerDesigner *designer = Windows().FormBannerDesigner) {
            designer->OpenedFromMainWindow = QStringLiteral("yes");
            // It opens over the main window, not where the window system puts a new window.
            if (!designer->isVisible())
                CentreWindow(designer, this);
            designer->show();
            designer->raise();
            designer->activateWindow();
        }
    });
}

// ---- Preview area ----------------------------------------------------------------------

void TForm1::TrackBarPreviewSizeChange()
{
    // Keeps the index within the five zoom factors: a slider value of 7 becomes 4 and gives 1.8,
    // and -1 becomes 0 and gives 0.5.
    const int position = qBound(0, TrackBarPreviewSize->value(), 4);
    PreviewZoom = kPreviewZooms[position];
    Guarded([this] {
        // Fire and forget: the slider's signal must not wait on the browser.
        PreviewWebBrowser->page()->runJavaScript(
            QStringLiteral("if (document.body) document.body.style.zoom = %1;").arg(PreviewZoom));
    });
    // Takes the keyboard away from the slider, so the arrow keys scroll the page instead of
    // changing the zoom again.
    Guarded([this] { PreviewWebBrowser->setFocus(); });
}

void TForm1::PageControlItemsChange()
{
    if (PageControlItems->currentIndex() != 0)
        return;
    // Changes made on the other tabs may have altered the page, so coming back to the first tab
    // loads it afresh.
    Guarded([this] { PreviewWebBrowser->reload(); });
    Guarded([this] { TrackBarPreviewSize->setValue(2); });
}

void TForm1::PreviewWebBrowserDocumentComplete()
{
    // Position 2 is factor 1.0, the size at which a fresh document appears. From position 4 the
    // slider moves and the zoom script runs; if it already stands at 2, valueChanged isn't emitted
    // and no script is needed.
    Guarded([this] { TrackBarPreviewSize->setValue(2); });
    // loadFinished also comes after a failed load, so the progress window doesn't stay open when
    // the page can't be shown.
    Guarded([] { CloseProgressWindow(); });
}

void TForm1::PreviewWebBrowserCommandStateChange()
{
    ImagePreviewBack->setVisible(PreviewWebBrowser->page()->action(QWebEnginePage::Back)->isEnabled());
}

void TForm1::ImagePreviewBackClick()
{
    Guarded([this] { PreviewWebBrowser->back(); });
}

void TForm1::WebBrowserFlashbannerDocumentComplete(WebBrowser *browser)
{
    // The zoom is a style on the document's body and is lost with the document, so it has to be
    // set again after each load. A null browser is passed over.
    Guarded([browser] {
        if (browser)
            browser->page()->runJavaScript(QStringLiteral("if (document.body) document.body.style.zoom = 0.9;"));
    });
}
