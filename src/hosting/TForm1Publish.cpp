#include "shell/TForm1.h"
#include "shell/Guarded.h"

#include "hosting/PublishHost.h"
#include "hosting/Publishing.h"
#include "hosting/ServerConnection.h"
#include "hosting/TOutputResults.h"
#include "platform/Dialogs.h"
#include "platform/FtpClient.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QUrl>

// Listing folders on the account host and publishing to the data host.

namespace {

const char *const UploadingFilesLabel = "Uploading Files...";
const char *const NotSentLabel = "Listing not Sent to internet - Please try again";

// Painted at once, with the uploading picture beside it: the transfers that
// follow block the window. Only the row of the label is painted, not the
// whole page behind it.
void ShowNow(QLabel *label, const QString &text)
{
    label->setText(text);
    QWidget *area = label->parentWidget();
    QLayout *top = area ? area->layout() : nullptr;
    if (!top) {
        label->repaint();
        return;
    }
    // The new text may need another size: laid out before it is painted.
    top->activate();
    QRect row = label->geometry();
    for (const QLayout *layout : area->findChildren<QLayout *>()) {
        if (layout->indexOf(label) >= 0)
            row = row.united(layout->geometry());
    }
    area->repaint(row);
}

// The label while the files go out: each file's line replaces the one before,
// but at most every PaintIntervalMs, always the latest line. The runs of the
// events that the transfers' waits give paint it together with whatever else
// is due, so that painting never takes longer than the transfers themselves:
// on a display each paint hands the whole window to the compositor, which
// takes 10-20 ms, so the runs in between paint nothing.
class UploadProgressLabel
{
public:
    static constexpr int PaintIntervalMs = 100;

    explicit UploadProgressLabel(QLabel *label) : m_label(label)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Set(); });
    }

    void Show(const QString &text)
    {
        m_pending = text;
        const qint64 since = m_set.isValid() ? m_set.elapsed() : qint64(PaintIntervalMs);
        if (since >= PaintIntervalMs)
            Set();
        else if (!m_timer.isActive())
            m_timer.start(int(PaintIntervalMs - since));
    }

    // The latest line painted now; nothing of it comes later.
    void Flush()
    {
        m_timer.stop();
        if (m_set.isValid())
            ShowNow(m_label, m_pending);
    }

private:
    void Set()
    {
        m_timer.stop();
        m_label->setText(m_pending);
        m_set.start();
    }

    QLabel *m_label;
    QString m_pending;
    QTimer m_timer;
    QElapsedTimer m_set;
};

} // namespace

void TForm1::AllocateListingFolder()
{
    if (!AccountFtp)
        return;
    FtpClient &ftp = *AccountFtp;
    const QString dated = Publishing::DatedFolder(ServerDate.Day, ServerDate.Month, ServerDate.Year);
    const QString accountCopy = DataFolder + QStringLiteral("/User.ini");
    // A counter that is no sane number names no folder: publishing refuses it.
    if (!Publishing::IsValidCounter(ListingCounter))
        return;
    for (int probe = 0;; ++probe) {
        if (probe >= Publishing::MaxFolderSearch
            || ListingCounter.toLongLong() >= Publishing::MaxListingCounter)
            throw FtpError(QStringLiteral("No free listing folder"));
        bool reconnected = false;
        if (!PublishHost::ConnectAtRoot(ftp, &reconnected)) {
            // Searching after a reconnect keeps a taken folder from being published over.
            if (!reconnected)
                return;
            ServerConnection::GoToRoot(ftp);
        }
        if (!PublishHost::ListingFolderTaken(ftp, dated, Publishing::ListingFolderName(ListingCounter, EmailFirst8, EbayId))) {
            QFile::remove(accountCopy);
            return;
        }
        ListingCounter = Publishing::NextCounter(ListingCounter);
        RebuildListingUrl();
        QFile::remove(accountCopy);
    }
}

void TForm1::PublishAreaPublishClick()
{
    const ReentryGuard once(m_publishRunning);
    if (!once.Entered())
        return;
    ButtonPublishListing->setEnabled(false);
    if (!ConnectForPublishing()) {
        ButtonPublishListing->setEnabled(true);
        return;
    }
    ImageNew->hide();
    Imageopen->hide();
    ButtonLiveFaqs->setEnabled(true);
    try {
        PublishListing();
    } catch (const std::exception &) {
        // Whatever broke off, the seller is not left with a page that says it is still uploading.
        RestorePublishControls();
        if (LabelUploadingdata->text() == QLatin1String(UploadingFilesLabel))
            LabelUploadingdata->setText(QLatin1String(NotSentLabel));
    }
    ButtonPublishListing->setEnabled(true);
    CloseProgressWindow();
}

void TForm1::RestorePublishControls()
{
    ButtonPublishListing->setEnabled(true);
    ImageNew->show();
    Imageopen->show();
    ImageSubmit->hide();
}

bool TForm1::PublishListingReady()
{
    const QString notSent = QLatin1String(NotSentLabel);
    // A page whose build stopped part way may miss files or point at the wrong folder.
    if (!ListingBuildComplete) {
        LabelUploadingdata->setText(notSent);
        return false;
    }
    // Checked before anything changes on a server, so no counter is spent on
    // a page that would go out with a picture missing or unreadable.
    for (int i = 0; i < UploadList.Count(); ++i) {
        const QString &path = UploadList.LocalPaths[i];
        QString message;
        if (!QFileInfo::exists(path))
            message = QStringLiteral("File: ") + path + QStringLiteral(" cannot be found");
        else if (const QString problem = PublishHost::FileProblem(path, UploadList.RemoteNames[i]); !problem.isEmpty())
            message = Publishing::FileNotSentMessage(path, problem);
        if (!message.isEmpty()) {
            Dialogs::ShowMessage(message);
            LabelUploadingdata->setText(notSent);
            return false;
        }
    }
    return true;
}

QStringList TForm1::RecordPublishedListing(const QString &title, const QString &n)
{
    QStringList failed;
    const QString page = DataFolder + QStringLiteral("/html.html");
    const QString index = SubmittedListingsFolder + Publishing::IndexFileName;
    QStringList previous;
    if (QFileInfo::exists(index) && !TextFile::LoadLines(index, previous))
        failed << index;
    else if (!TextFile::SavePage(index, Publishing::IndexLines(previous, title, n)))
        failed << index;
    for (const QString &extension : {QStringLiteral(".html"), QStringLiteral(".txt")}) {
        const QString copy = SubmittedListingsFolder + n + extension;
        QFile::remove(copy);
        if (!QFile::copy(page, copy))
            failed << copy;
    }
    return failed;
}

void TForm1::PublishListing()
{
    const QString notSent = QLatin1String(NotSentLabel);
    auto fail = [&](int number) {
        Dialogs::ShowMessage(QStringLiteral("Error (%1) - Please try again").arg(number));
        LabelUploadingdata->setText(notSent);
        RestorePublishControls();
    };

    if (!PublishListingReady()) {
        RestorePublishControls();
        return;
    }

    // 1. The title.
    DefaultListingTitle = Publishing::DefaultListingTitle(ListingCounter);
    QString title = DefaultListingTitle;
    if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("Title of your listing"), title)) {
        RestorePublishControls();
        return;
    }
    while (title.size() > Publishing::MaxTitleLength) {
        Dialogs::ShowMessage(QStringLiteral("Must be less than 250 characters"));
        if (!Dialogs::InputQuery(QStringLiteral("Tallowmere"), QStringLiteral("Title of your listing"), title)) {
            RestorePublishControls();
            return;
        }
    }
    if (title.isEmpty())
        title = Publishing::EmptyTitle(ListingCounter);

    ImageSubmit->show();
    ShowNow(LabelUploadingdata, QLatin1String(UploadingFilesLabel));

    // 3 to 5. The advanced counter goes into the account file first.
    try {
        ReconnectForPublishing(AccountFtp);
        ServerConnection::GoToRoot(*AccountFtp);
    } catch (const std::exception &) {
        fail(110);
        return;
    }
    const QString accountCopy = DataFolder + QStringLiteral("/User.ini");
    try {
        // A counter that is no sane number names no folder, file or address.
        if (!Publishing::IsValidCounter(ListingCounter))
            throw FtpError(QStringLiteral("The account's listing counter is not a number"));
        PublishHost::WriteAccountCounter(*AccountFtp, AccountFolder, accountCopy,
                                         Publishing::NextCounter(ListingCounter), LogonAccountFileKeys);
    } catch (const std::exception &) {
        QFile::remove(accountCopy);
        fail(111);
        return;
    }

    // 6 and 7. The listing folder on the data host.
    try {
        ReconnectForPublishing(DataFtp);
    } catch (const std::exception &) {
        fail(112);
        return;
    }
    const QString dated = Publishing::DatedFolder(ServerDate.Day, ServerDate.Month, ServerDate.Year);
    const QString folder = Publishing::ListingFolderName(ListingCounter, EmailFirst8, EbayId);
    try {
        PublishHost::EnterListingFolder(*DataFtp, dated, folder);
    } catch (const std::exception &) {
        fail(113);
        return;
    }

    // 8. Every file of the upload list, in order.
    try {
        UploadProgressLabel progress(LabelUploadingdata);
        const QStringList locals = UploadList.LocalPaths;
        const QStringList remotes = UploadList.RemoteNames;
        const int count = int(qMin(locals.size(), remotes.size()));
        for (int i = 0; i < count; ++i) {
            const QString &path = locals[i];
            if (!QFileInfo::exists(path)) {
                Dialogs::ShowMessage(QStringLiteral("File: ") + path + QStringLiteral(" cannot be found"));
                continue;
            }
            progress.Show(QStringLiteral("Uploading File %1 of %2:\r\n").arg(i + 1).arg(count)
                          + Publishing::UploadDisplayName(path, DataFolder));
            QString fileProblem;
            if (PublishHost::UploadWithRetries(*DataFtp, path, remotes[i], dated, folder, &fileProblem))
                continue;
            progress.Flush();
            Dialogs::ShowMessage(fileProblem.isEmpty() ? Publishing::UploadFailureMessage()
                                                       : Publishing::FileNotSentMessage(path, fileProblem));
            LabelUploadingdata->setText(notSent);
            ListingCounter = Publishing::NextCounter(ListingCounter);
            RebuildListingUrl();
            RestorePublishControls();
            try {
                BuildListingPage();
            } catch (const std::exception &) {
            }
            ImageSubmit->hide();
            return;
        }
        progress.Flush();
    } catch (const std::exception &) {
        fail(114);
        return;
    }

    // 9. Back on the account host. The listing is online now: whatever fails
    // from here on, it is recorded on this computer and the counter moves on.
    bool accountHostLost = false;
    try {
        ReconnectForPublishing(AccountFtp);
    } catch (const std::exception &) {
        accountHostLost = true;
    }

    // 10. The local index, newest first, and the copies of the page.
    const QString n = ListingCounter;
    const QString page = DataFolder + QStringLiteral("/html.html");
    const QStringList notRecorded = RecordPublishedListing(title, n);
    ShowSubmittedListingsIndex(true);

    // 11 to 14.
    ButtonPublishListing->hide();
    ButtonPublishNewListing->show();
    TOutputResults *code = Windows().OutputResults;
    if (code && QFileInfo::exists(page)) {
        code->PageFolder = DataFolder;
        code->ShowListingCode(title);
    }
    ListingCounter = Publishing::NextCounter(ListingCounter);
    RebuildListingUrl();
    RestorePublishControls();
    // Painted before the page is built again, which takes a while.
    ShowNow(LabelUploadingdata, notRecorded.isEmpty()
                                    ? QStringLiteral("Finished! - Your advert has successfully being sent to the Internet!")
                                    : QStringLiteral("Your advert has been sent to the Internet, but it could not be recorded on this computer"));
    if (accountHostLost || !notRecorded.isEmpty())
        Dialogs::ShowMessage(Publishing::AfterPublishFailureMessage(accountHostLost, notRecorded));

    // 15 and 16. The page now refers to the next folder.
    try {
        BuildListingPage();
    } catch (const std::exception &) {
    }
    ShowSubmittedListingsIndex(false);
    try {
        AccountFtp->Vendor = 2411;
        AccountFtp->TimeOut = 5000;
        AccountFtp->Connect();
        AccountFtp->Passive = true;
        AccountFtp->Mode(FtpTransferType::Local8);
        ServerConnection::GoToRoot(*AccountFtp);
    } catch (const std::exception &) {
    }

    // 17.
    if (code) {
        code->show();
        code->raise();
        code->activateWindow();
    }
}

void TForm1::ButtonSubmitareaClick()
{
    if (ReviewIndexLoadedFlag.isEmpty()) {
        Guarded([this] {
            WebBrowserReview->Navigate(SubmittedListingsIndexUrl());
            ReviewIndexLoadedFlag = QStringLiteral("loaded");
            BrowserWait(100);
        });
    }
    LabelUploadingdata->clear();
    ButtonPublishNewListing->hide();
    ButtonPublishListing->show();
    ShowPage(PanelPreviewFaq2);
    const QSignalBlocker quiet(PageControlSubmitandSubmitted);
    PageControlSubmitandSubmitted->setCurrentIndex(0);
}

void TForm1::Button40Click()
{
    // The history goes back to its start once the index has loaded; a file
    // address loads afresh, so the navigation is the refresh.
    Guarded([this] {
        NavigateToIndexFromStart(WebBrowserReview);
        BrowserWait(100);
    });
    ShowPage(PanelDesignSurveyPage1);
}

void TForm1::ShowSubmittedListingsIndex(bool refresh)
{
    WebBrowserReview->Navigate(SubmittedListingsIndexUrl());
    BrowserWait(50);
    ReviewRefreshFlag = QStringLiteral("yes");
    ReviewFrontRefreshFlag = QStringLiteral("yes");
    if (!refresh)
        return;
    WebBrowserReview->reload();
    WebBrowserReviewFront->reload();
}
