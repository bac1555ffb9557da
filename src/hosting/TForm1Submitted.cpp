/*
 * Builds and runs two browser pages over the same local index of published listings, one reached
 * from the main menu and one on a tab of the publish area. BuildSubmittedListings has to run
 * before WireSubmittedListings, which uses the widgets it creates. The click handlers are mostly
 * thin: they pass their own page's browser and widgets to shared helpers. Work that must wait for
 * a page to load is left as a mark or a flag, which ReviewDocumentComplete picks up when the
 * browser reports completion.
 */
#include "shell/TForm1.h"
#include "shell/Guarded.h"

#include "hosting/Publishing.h"
#include "platform/BrowserFindBar.h"
#include "platform/WebBrowser.h"
#include "shell/WidgetEvents.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHistory>

// The local index of published listings in the main menu's page and in the publish area.

namespace {

// A QLabel has no clicked signal, so these pictures act as buttons through WidgetEvents::OnClick
// in WireSubmittedListings.
QLabel *Picture(QWidget *parent, const char *name, QStyle::StandardPixmap icon, const QString &tip)
{
    auto *picture = new QLabel(parent);
    picture->setObjectName(QLatin1String(name));
    picture->setPixmap(parent->style()->standardIcon(icon).pixmap(24, 24));
    picture->setToolTip(tip);
    picture->setCursor(Qt::PointingHandCursor);
    return picture;
}

QFrame *GreenButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QFrame(parent);
    button->setObjectName(QLatin1String(name));
    button->setCursor(Qt::PointingHandCursor);
    // The rules select by object name, which keeps the green off other frames and requires the
    // name to be set. One arg fills both places: "Panel16" gives a rule for #Panel16 and one for
    // the labels inside it.
    button->setStyleSheet(QStringLiteral("#%1 { background: #2e9e3e; border: 1px solid #1f7a2c; border-radius: 3px; }"
                                         " #%1 QLabel { color: white; font-weight: bold; }")
                              .arg(QLatin1String(name)));
    auto *layout = new QHBoxLayout(button);
    layout->setContentsMargins(10, 4, 10, 4);
    layout->addWidget(new QLabel(text, button));
    return button;
}

QMenu *ReviewMenu(QWidget *parent, const char *name)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void AddSeparatorItem(QMenu *menu)
{
    // A row of text made unselectable by disabling it; it takes no handler.
    menu->addAction(QStringLiteral("__________"))->setEnabled(false);
}

} // namespace

// The returned pointers do not own anything: the widgets are children of the sheet and go with it.
// The green button is passed in because the two pages use different ones, and the caller copies
// the rest into the form's fields.
TForm1::ReviewPage TForm1::BuildReviewPage(QWidget *sheet, const ReviewNames &names, QWidget *greenButton)
{
    ReviewPage page;
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    auto *bar = new QHBoxLayout;
    page.Back = Picture(sheet, names.back, QStyle::SP_ArrowBack, QStringLiteral("Back"));
    page.Copy = new QPushButton(QStringLiteral("COPY"), sheet);
    page.Copy->setObjectName(QLatin1String(names.copy));
    page.Copy->setCursor(Qt::PointingHandCursor);
    page.Refresh = Picture(sheet, names.refresh, QStyle::SP_BrowserReload, QStringLiteral("Refresh"));
    page.Find = Picture(sheet, names.find, QStyle::SP_FileDialogContentsView, QStringLiteral("Find"));
    page.FindBar = new BrowserFindBar(sheet);
    page.FindBar->setFixedSize(BrowserFindBar::BarWidth, BrowserFindBar::BarHeight);
    page.FindBar->hide();
    // Moves the button to this sheet, which then owns it, wherever it was created.
    greenButton->setParent(sheet);
    bar->addWidget(page.Back);
    bar->addWidget(page.Copy);
    bar->addWidget(greenButton);
    bar->addWidget(page.Refresh);
    bar->addWidget(page.Find);
    bar->addStretch(1);
    layout->addLayout(bar);
    // The find bar opens on a row of its own so that a narrow window does not cut it off.
    auto *findRow = new QHBoxLayout;
    findRow->addStretch(1);
    findRow->addWidget(page.FindBar);
    layout->addLayout(findRow);
    page.Browser = new WebBrowser(sheet);
    page.Browser->setObjectName(QLatin1String(names.browser));
    // The stretch of 1 gives the browser the spare height, while the two rows above keep their
    // own.
    layout->addWidget(page.Browser, 1);
    // This link is also how ShowBrowserFindDialog tells which bar belongs to which browser.
    page.FindBar->SetBrowser(page.Browser);
    // Both stay hidden until the browser can go back, that is, until a page has been opened from
    // the index; ReviewBackStateChange shows them then.
    page.Back->hide();
    page.Copy->hide();
    return page;
}

// Needs the two area panels and Panel35 to exist already, as they are used here but not created.
void TForm1::BuildSubmittedListings()
{
    // The main menu's page: one tab over the whole area.
    auto *frontTabs = new QTabWidget(PanelSubmittedListingsArea);
    frontTabs->setObjectName(QStringLiteral("PageControlSubmittedListings"));
    auto *frontLayout = new QVBoxLayout(PanelSubmittedListingsArea);
    frontLayout->setContentsMargins(8, 4, 8, 4);
    frontLayout->addWidget(frontTabs);
    auto *frontSheet = new QWidget(frontTabs);
    frontSheet->setObjectName(QStringLiteral("TabSheetSubmittedListings"));
    frontTabs->addTab(frontSheet, QStringLiteral("    Submitted Listings    "));
    const ReviewPage front = BuildReviewPage(
        frontSheet,
        {"WebBrowserReviewFront", "ImageSubmittedListingsBack_front", "ButtonSubmittedCopyFront",
         "ImageSubmittedRefreshFront", "ImageSubmittedFindFront"},
        Panel35);
    WebBrowserReviewFront = front.Browser;
    ImageSubmittedListingsBack_front = front.Back;
    ButtonSubmittedCopyFront = front.Copy;
    ImageSubmittedRefreshFront = front.Refresh;
    ImageSubmittedFindFront = front.Find;
    FindBarReviewFront = front.FindBar;

    // The publish area: today's publish controls and the index.
    PageControlSubmitandSubmitted = new QTabWidget(PanelPreviewFaq2Area);
    PageControlSubmitandSubmitted->setObjectName(QStringLiteral("PageControlSubmitandSubmitted"));
    auto *areaLayout = new QVBoxLayout(PanelPreviewFaq2Area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    areaLayout->addWidget(PageControlSubmitandSubmitted);
    // The order of the tabs matters: ButtonSubmitareaClick selects index 0 for publishing, and
    // PageControlSubmitandSubmittedChange loads the list at index 1. A tab inserted before either
    // would shift those numbers.
    TabSheet31 = new QWidget(PageControlSubmitandSubmitted);
    TabSheet31->setObjectName(QStringLiteral("TabSheet31"));
    PageControlSubmitandSubmitted->addTab(TabSheet31, QStringLiteral("    Publish    "));
    TabSheetSubmitted = new QWidget(PageControlSubmitandSubmitted);
    TabSheetSubmitted->setObjectName(QStringLiteral("TabSheetSubmitted"));
    PageControlSubmitandSubmitted->addTab(TabSheetSubmitted,
                                          QStringLiteral("    View Submitted Listings  (Add to eBay)    "));
    // Created ahead of the page because BuildReviewPage places it in the button row.
    Panel16 = GreenButton(TabSheetSubmitted, "Panel16", QStringLiteral("    How to add to eBay and TurboLister  "));
    const ReviewPage review = BuildReviewPage(
        TabSheetSubmitted,
        {"WebBrowserReview", "Imagesubmittedlistingsback", "Buttoncopy", "ImageRefreshSubmitted2",
         "ImageFindSubmitted2"},
        Panel16);
    WebBrowserReview = review.Browser;
    Imagesubmittedlistingsback = review.Back;
    Buttoncopy = review.Copy;
    ImageRefreshSubmitted2 = review.Refresh;
    ImageFindSubmitted2 = review.Find;
    FindBarReview = review.FindBar;

    // The menu repeats the page's buttons for going back and copying, and adds a copy of the
    // selection alone, which has no button.
    PopupMenu_WebBrowserReviewFront = ReviewMenu(this, "PopupMenu_WebBrowserReviewFront");
    PopupMenu_WebBrowserReviewFront->addAction(QStringLiteral("< Back to List"), this, [this] { BacktoList1Click(); });
    AddSeparatorItem(PopupMenu_WebBrowserReviewFront);
    PopupMenu_WebBrowserReviewFront->addAction(QStringLiteral("Copy All"), this,
                                               [this] { ButtonSubmittedCopyFrontClick(); });
    PopupMenu_WebBrowserReviewFront->addAction(QStringLiteral("Copy Selected"), this, [this] { CopySelected1Click(); });
    AddSeparatorItem(PopupMenu_WebBrowserReviewFront);
    PopupMenu_WebBrowserReviewFront->addAction(QStringLiteral("Refresh"));

    PopupMenu_WebBrowserReview = ReviewMenu(this, "PopupMenu_WebBrowserReview");
    PopupMenu_WebBrowserReview->addAction(QStringLiteral("< Back to List"), this, [this] { MenuItem1Click(); });
    AddSeparatorItem(PopupMenu_WebBrowserReview);
    PopupMenu_WebBrowserReview->addAction(QStringLiteral("Copy All"), this, [this] { ButtoncopyClick(); });
    PopupMenu_WebBrowserReview->addAction(QStringLiteral("Copy Selected"), this, [this] { MenuItem4Click(); });
    AddSeparatorItem(PopupMenu_WebBrowserReview);
    PopupMenu_WebBrowserReview->addAction(QStringLiteral("Refresh"));
}

void TForm1::WireSubmittedListings()
{
    connect(ButtonLiveFaqs, &QPushButton::clicked, this, [this] { ButtonLiveFaqsClick(); });
    connect(PageControlSubmitandSubmitted, &QTabWidget::currentChanged, this,
            [this] { PageControlSubmitandSubmittedChange(); });

    WidgetEvents::OnClick(ImageSubmittedListingsBack_front, [this] { ImageSubmittedListingsBack_frontClick(); });
    WidgetEvents::OnClick(Imagesubmittedlistingsback, [this] { ImagesubmittedlistingsbackClick(); });
    connect(ButtonSubmittedCopyFront, &QPushButton::clicked, this, [this] { ButtonSubmittedCopyFrontClick(); });
    connect(Buttoncopy, &QPushButton::clicked, this, [this] { ButtoncopyClick(); });
    WidgetEvents::OnClick(ImageSubmittedRefreshFront, [this] { ImageSubmittedRefreshFrontClick(); });
    WidgetEvents::OnClick(ImageRefreshSubmitted2, [this] { ImageRefreshSubmitted2Click(); });
    WidgetEvents::OnClick(ImageSubmittedFindFront, [this] { ImageSubmittedFindFrontClick(); });
    WidgetEvents::OnClick(ImageFindSubmitted2, [this] { ImageFindSubmitted2Click(); });

    // The Back action's state is the browser's command state for going back.
    QAction *frontBack = WebBrowserReviewFront->pageAction(QWebEnginePage::Back);
    // QAction reports changes of other properties through this signal too. The handler reads the
    // enabled state afresh, so an extra signal just sets the same visibility again.
    connect(frontBack, &QAction::changed, this, [this] { WebBrowserReviewFrontCommandStateChange(); });
    QAction *reviewBack = WebBrowserReview->pageAction(QWebEnginePage::Back);
    connect(reviewBack, &QAction::changed, this, [this] { WebBrowserReviewCommandStateChange(); });
    connect(WebBrowserReviewFront, &WebBrowser::DocumentComplete, this,
            [this](bool) { WebBrowserReviewFrontDocumentComplete(); });
    connect(WebBrowserReview, &WebBrowser::DocumentComplete, this, [this](bool) { WebBrowserReviewDocumentComplete(); });
}

// Supplies both the address to open and the one ReviewDocumentComplete compares with, so the two
// agree. SubmittedListingsFolder is set during log-on and ends in a slash, so the file name can be
// appended directly.
QUrl TForm1::SubmittedListingsIndexUrl() const
{
    return QUrl::fromLocalFile(SubmittedListingsFolder + Publishing::IndexFileName);
}

void TForm1::NavigateToIndexFromStart(WebBrowser *browser)
{
    // Going back page by page would depend on a state the browser reports
    // late; the history is cleared once the index is shown instead.
    m_clearHistoryOnIndex.insert(browser);
    // Started after the browser has been marked, so that the completion of this load finds the
    // mark.
    browser->Navigate(SubmittedListingsIndexUrl());
}

// Handles two independent requests after a load: clearing the history and one more reload. The
// flag is taken by reference because it is the form's own field and has to be reset here.
void TForm1::ReviewDocumentComplete(WebBrowser *browser, QString &refreshFlag)
{
    Guarded([&] {
        // The address is compared because another page may finish loading first. The mark then
        // stays in the set and is used when the index itself arrives.
        if (m_clearHistoryOnIndex.contains(browser) && browser->url() == SubmittedListingsIndexUrl()) {
            m_clearHistoryOnIndex.remove(browser);
            browser->history()->clear();
        }
        if (refreshFlag != QLatin1String("yes"))
            return;
        // Reset before the reload, whose own completion comes back here. The first pass sees
        // "yes", clears it and reloads; the second sees an empty flag and stops. With the order of
        // reset and test lost, the page would reload forever.
        refreshFlag.clear();
        browser->reload();
    });
}

// COPY follows the same state as Back, so it is offered on a listing opened from the index and not
// on an index at the start of the history.
void TForm1::ReviewBackStateChange(WebBrowser *browser, QWidget *back, QWidget *copy)
{
    Guarded([&] {
        const bool canGoBack = browser->pageAction(QWebEnginePage::Back)->isEnabled();
        back->setVisible(canGoBack);
        copy->setVisible(canGoBack);
    });
}

void TForm1::ReviewCopy(WebBrowser *browser, bool all)
{
    Guarded([browser, all] {
        // An empty address means nothing has been loaded, so there is nothing to copy.
        if (browser->url().isEmpty())
            return;
        // The page's commands act on the focused document.
        browser->FocusDocument();
        // Copy works on the selection. Copy All therefore selects the whole page first, replacing
        // what the seller had marked; Copy Selected leaves the selection as it is.
        if (all)
            browser->SelectAll();
        browser->Copy();
    });
}

void TForm1::ReviewRefresh(WebBrowser *browser)
{
    // Opens the index whatever page is showing, so a refresh pressed on a single listing leads
    // back to the list.
    Guarded([&] { browser->Navigate(SubmittedListingsIndexUrl()); });
    // A file address loads afresh from disk: the navigation is the refresh.
}

void TForm1::ButtonLiveFaqsClick()
{
    Guarded([this] { NavigateToIndexFromStart(WebBrowserReviewFront); });
    // Hidden at once rather than by ReviewBackStateChange, because the history is cleared only
    // after the index has finished loading.
    ImageSubmittedListingsBack_front->hide();
    ButtonSubmittedCopyFront->hide();
    ShowPage(PanelSubmittedListings);
    Buttonsubmittedtomainmenu->setEnabled(true);
}

void TForm1::PageControlSubmitandSubmittedChange()
{
    // Selecting the publish tab needs no load. Opening the list navigates each time, so listings
    // published since the last visit appear.
    if (PageControlSubmitandSubmitted->currentIndex() != 1)
        return;
    Guarded([this] {
        WebBrowserReview->Navigate(SubmittedListingsIndexUrl());
        Imagesubmittedlistingsback->hide();
    });
}

void TForm1::ImageSubmittedListingsBack_frontClick()
{
    Guarded([this] { WebBrowserReviewFront->back(); });
}

void TForm1::ImagesubmittedlistingsbackClick()
{
    Guarded([this] { WebBrowserReview->back(); });
}

void TForm1::BacktoList1Click()
{
    // The picture's state doubles as the test for a page to go back to. isHidden reports whether
    // the picture itself was hidden, while isVisible would also be false when a parent is not on
    // screen.
    if (!ImageSubmittedListingsBack_front->isHidden())
        ImageSubmittedListingsBack_frontClick();
}

void TForm1::MenuItem1Click()
{
    // Same rule as in BacktoList1Click, for the publish area's browser.
    if (!Imagesubmittedlistingsback->isHidden())
        ImagesubmittedlistingsbackClick();
}

void TForm1::ButtonSubmittedCopyFrontClick()
{
    ReviewCopy(WebBrowserReviewFront, true);
}

void TForm1::ButtoncopyClick()
{
    ReviewCopy(WebBrowserReview, true);
}

// Passes false so that the seller's own selection is copied; the COPY button and Copy All pass
// true.
void TForm1::CopySelected1Click()
{
    ReviewCopy(WebBrowserReviewFront, false);
}

void TForm1::MenuItem4Click()
{
    ReviewCopy(WebBrowserReview, false);
}

void TForm1::ImageSubmittedRefreshFrontClick()
{
    ReviewRefresh(WebBrowserReviewFront);
}

void TForm1::ImageRefreshSubmitted2Click()
{
    ReviewRefresh(WebBrowserReview);
}

void TForm1::ImageSubmittedFindFrontClick()
{
    ShowBrowserFindDialog(WebBrowserReviewFront);
}

void TForm1::ImageFindSubmitted2Click()
{
    ShowBrowserFindDialog(WebBrowserReview);
}

void TForm1::ShowBrowserFindDialog(WebBrowser *browser)
{
    Guarded([&] {
        // With no page loaded there is nothing to search, so the bar stays closed.
        if (!browser || browser->url().isEmpty())
            return;
        // At most one bar matches, since BuildReviewPage gives each bar its own browser. The bars
        // are tested for null as well, and a browser without a bar opens nothing.
        for (BrowserFindBar *bar : {FindBarReviewFront, FindBarReview})
            if (bar && bar->Browser() == browser)
                bar->Open();
    });
}

// The browser, Back picture and COPY button passed here must belong to the same page; mixed up,
// one page's history would show or hide the other's buttons.
void TForm1::WebBrowserReviewFrontCommandStateChange()
{
    ReviewBackStateChange(WebBrowserReviewFront, ImageSubmittedListingsBack_front, ButtonSubmittedCopyFront);
}

void TForm1::WebBrowserReviewCommandStateChange()
{
    ReviewBackStateChange(WebBrowserReview, Imagesubmittedlistingsback, Buttoncopy);
}

// The two browsers have separate flags because ShowSubmittedListingsIndex sets both to "yes" and
// the loads finish independently. With a shared flag, the first browser to finish would clear it
// and the other would miss its reload.
void TForm1::WebBrowserReviewFrontDocumentComplete()
{
    ReviewDocumentComplete(WebBrowserReviewFront, ReviewFrontRefreshFlag);
}

void TForm1::WebBrowserReviewDocumentComplete()
{
    ReviewDocumentComplete(WebBrowserReview, ReviewRefreshFlag);
}
