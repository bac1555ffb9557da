// The "eBay Feedback" page: the seller's feedback comments, three more at a time.
#include "shell/TForm1.h"

#include "editors/FeedbackPages.h"
#include "platform/Dialogs.h"
#include "platform/HttpDownload.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/Program.h"

#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSignalBlocker>

using namespace FeedbackPages;

namespace {

// The names start with a slash because they are appended directly to DataFolder. This page is the
// raw download that extraction reads; the other two receive the same extracted lines.
const char *const DownloadedPage = "/EbayUserFeedBack.html";
const char *const ShownPage = "/EbayUserFeedBackEDITTED.html";
const char *const BuilderPage = "/EbayUserFeedBackEDITTEDSAFEUSAGE.html";

// eBay's page is small; a host that stops answering must not hold the window for long.
constexpr int FeedbackFetchTimeOutMs = 20000;

} // namespace

void TForm1::WireFeedback()
{
    connect(Add3FeedbackLines, &QPushButton::clicked, this, [this] { Add3FeedbackLinesClick(); });
    connect(Minus3FeedbackLines, &QPushButton::clicked, this, [this] { Minus3FeedbackLinesClick(); });
    // A change of choice makes toggled fire for the button going off as well as the one going on,
    // so the test on "on" keeps it to one filter run.
    connect(FB_both, &QRadioButton::toggled, this, [this](bool on) { if (on) FB_bothClick(); });
    connect(FB_Buyers, &QRadioButton::toggled, this, [this](bool on) { if (on) FB_BuyersClick(); });
    connect(FB_Sellers, &QRadioButton::toggled, this, [this](bool on) { if (on) FB_SellersClick(); });
    connect(FeedbackWebBrowser, &WebBrowser::DocumentComplete, this,
            [this] { FeedbackWebBrowserDocumentComplete(); });
}

void TForm1::Add3FeedbackLinesClick()
{
    AddFeedback(FeedbackPress::Button);
}

void TForm1::AddFeedback(FeedbackPress press)
{
    // A press that arrives while another add or remove is running is dropped, not queued.
    // Minus3FeedbackLinesClick uses the same guard variable.
    ReentryGuard guard(m_feedbackRunning);
    if (!guard.Entered())
        return;
    const bool opening = OpeningListingFlag == QLatin1String("yes");
    if (opening)
        ShowFeedbackFilter();

    // The setup runs once, on the first press; later presses go straight to AddFeedbackLines.
    if (FeedbackStarted.isEmpty()) {
        // An opening listing skips the question and takes the name as found. If the user cancels,
        // FeedbackStarted stays empty and the next press asks again.
        QString user = !SellerUserName.isEmpty() ? SellerUserName : EditEbay->text();
        if (!opening && !Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("eBay username"), user))
            return;
        SellerUserName = user;
        // The watch links carry the name; an opening listing is built by its own "DONE".
        if (!PageOptionApplyQuiet())
            Guarded([this] { PreviewUseTheseSettingsClick(); });
        Guarded([this] { PreviewWebBrowser->setFocus(); });
        Guarded([&] {
            FeedbackStarted = QStringLiteral("y");
            FeedbackWebBrowser->Navigate(QStringLiteral("about:blank"));
            // A filter keeps what it chose, an opening listing its filters and count.
            const int restoredCount = FeedbackLineCount;
            if (press != FeedbackPress::Filter && !opening) {
                SellerInclude = true;
                BuyerInclude = true;
            }
            Minus3FeedbackLines->setEnabled(false);
            // Sets the count to 3, which is why it was saved above. For an opening listing with a
            // count of 9 it goes 9, 3 and back to 9.
            ResetFeedbackPages();
            if (opening)
                FeedbackLineCount = restoredCount;
            BrowserWait(100);
        });
    }
    AddFeedbackLines();
}

void TForm1::AddFeedbackLines()
{
    const QString page = DataFolder + QLatin1String(DownloadedPage);
    // The downloaded page is one seller's: another name is fetched anew.
    if (QFileInfo::exists(page) && FeedbackPageUser != SellerUserName)
        QFile::remove(page);

    if (!QFileInfo::exists(page)) {
        const QString address = FeedbackAddress(EbayFeedbackRootPart1, SellerUserName, EbayFeedbackRootPart2);
        bool fetched = false;
        // An empty address skips the download and is then treated like a failed one.
        if (!address.isEmpty()) {
            ShowBuildProgress();
            HttpOptions options;
            options.timeOutMs = ProgramWaitMs(FeedbackFetchTimeOutMs);
            // An error status, a cut-off or a time-out leaves no file, so the next press asks again.
            try {
                fetched = HttpDownloadToFile(address, page, options).opened;
            } catch (const std::exception &) {
                fetched = false;
            }
        }
        if (fetched) {
            // Set only after a successful fetch, so the name always describes the file now on
            // disk.
            FeedbackPageUser = SellerUserName;
            Add3FeedbackLines->setEnabled(true);
        } else {
            Guarded([this] {
                raise();
                activateWindow();
            });
        }
    }

    // Tested again because the download above may just have created the file.
    if (QFileInfo::exists(page)) {
        Guarded([&] {
            QString text;
            if (!TextFile::LoadText(page, text))
                return;
            // Extraction works with the count as it stands; the count moves on below, once the
            // pages have been written, ready for the next press.
            const Extraction r =
                Extract(PageLines(text), FeedbackLineCount, SellerInclude, BuyerInclude, Layout::Add, SellerUserName);
            Minus3FeedbackLines->setEnabled(true);
            WriteFeedbackPages(r.Lines);
            FeedbackLineCount = CountAfterAdd(FeedbackLineCount, r.Matches);
        });
    }
    // Runs even when nothing was fetched or extracted, and then shows what the page file already
    // holds.
    ShowFeedbackPage();
}

void TForm1::Minus3FeedbackLinesClick()
{
    ReentryGuard guard(m_feedbackRunning);
    if (!guard.Entered())
        return;
    if (FeedbackLineCount <= 3) {
        Minus3FeedbackLines->setEnabled(false);
        return;
    }
    // Taken together with the 3 added after extraction this is a step back of three. From 12,
    // Extract gets 6 and the count ends at 9.
    FeedbackLineCount -= 6;
    const QString page = DataFolder + QLatin1String(DownloadedPage);
    if (!QFileInfo::exists(page))
        return;
    Guarded([&] {
        QString text;
        if (!TextFile::LoadText(page, text))
            return;
        WriteFeedbackPages(
            Extract(PageLines(text), FeedbackLineCount, SellerInclude, BuyerInclude, Layout::Minus, SellerUserName)
                .Lines);
        FeedbackLineCount += 3;
    });
    ShowFeedbackPage();
}

void TForm1::FB_bothClick()
{
    SellerInclude = true;
    BuyerInclude = true;
    // The flags, pages and count are changed before AddFeedback checks its guard. Unlike the other
    // two filters, this one starts over every time.
    Minus3FeedbackLines->setEnabled(false);
    ResetFeedbackPages();
    BrowserWait(100);
    AddFeedback(FeedbackPress::Filter);
}

void TForm1::FB_BuyersClick()
{
    FeedbackFilterClick(false, true);
}

void TForm1::FB_SellersClick()
{
    FeedbackFilterClick(true, false);
}

void TForm1::FeedbackFilterClick(bool seller, bool buyer)
{
    SellerInclude = seller;
    BuyerInclude = buyer;
    Minus3FeedbackLines->setEnabled(false);
    // The first change of the run keeps the count and adds three with the new filter.
    if (!FeedbackFilterChanged.isEmpty()) {
        ResetFeedbackPages();
        BrowserWait(100);
    }
    AddFeedback(FeedbackPress::Filter);
    FeedbackFilterChanged = QStringLiteral("no");
    Guarded([] { CloseProgressWindow(); });
}

void TForm1::ResetFeedbackPages()
{
    // The empty page must be written before ShowFeedbackPage loads the file, or the old comments
    // would appear again.
    WriteFeedbackPages(EmptyPage());
    FeedbackLineCount = 3;
    ShowFeedbackPage();
}

void TForm1::WriteFeedbackPages(const QStringList &lines)
{
    // A page that cannot be written keeps its old content.
    for (const char *name : {ShownPage, BuilderPage})
        Guarded([&] { TextFile::SavePage(DataFolder + QLatin1String(name), lines); });
}

void TForm1::ShowFeedbackPage()
{
    Guarded([this] { FeedbackWebBrowser->Navigate(DataFolder + QLatin1String(ShownPage)); });
}

void TForm1::ShowFeedbackFilter()
{
    // With neither flag set the choice falls to FB_Sellers.
    QRadioButton *shown = SellerInclude && BuyerInclude ? FB_both : (BuyerInclude ? FB_Buyers : FB_Sellers);
    // Without the blockers setChecked would run a filter handler and start another add. All three
    // are blocked because checking one button unchecks another, which signals too.
    const QSignalBlocker b1(FB_both), b2(FB_Buyers), b3(FB_Sellers);
    shown->setChecked(true);
}

void TForm1::FeedbackWebBrowserDocumentComplete()
{
    if (FeedbackRefreshState == 0) {
        // Set before the reload, whose own completion then finds 99 and doesn't reload again.
        FeedbackRefreshState = 99;
        Guarded([this] { FeedbackWebBrowser->reload(); });
    }
    Guarded([] { CloseProgressWindow(); });
}
