/*
 * Fetches the account host's Common.ini through a local copy and spreads its values over the form,
 * from web addresses and the server's date to the limits on file sizes. The log-on calls
 * LoadCommonParameters once ListingCounter, EbayId and EmailFirst8 are set, because applying the
 * values includes building the listing address from them. A false return means the failure
 * messages have been shown; a missing account client is reported by an exception instead.
 */
#include "shell/TForm1.h"

#include "hosting/CommonParameters.h"
#include "hosting/Publishing.h"
#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>

// The common parameter file of the account host, read at every log-on.

bool TForm1::LoadCommonParameters()
{
    if (!AccountFtp)
        throw FtpError(QStringLiteral("Not Connected"));
    // Outside the try, so a failure here reaches the caller as an exception, while a failed folder
    // change or download below becomes a false return.
    ServerConnection::GoToRoot(*AccountFtp);
    const QString copy = DataFolder + QStringLiteral("/Common.ini");
    try {
        AccountFtp->ChangeDir(QStringLiteral("Common"));
        AccountFtp->Download(QStringLiteral("Common.ini"), copy);
    } catch (const std::exception &) {
        ShowConnectionFailureMessages();
        return false;
    }
    const IniFile file(copy);
    if (!file.Exists()) {
        ShowConnectionFailureMessages();
        return false;
    }
    const CommonParameters params = ReadCommonParameters(file, CommonDefaults::FromSettings());
    QFile::remove(copy);
    ApplyCommonParameters(params);
    return true;
}

void TForm1::ApplyCommonParameters(const CommonParameters &params)
{
    // A retired build lets the log-on finish behind the notice.
    if (params.RetiresBuild())
        ShowUpdateNotice();
    DataWebBase = params.DataWebBase;
    ConfigureDataFtp();
    ServerDate = {params.Day, params.Month, params.Year};
    WebRoot = params.WebRoot;
    IconBaseUrl = params.IconBaseUrl;
    // Reads DataWebBase and ServerDate, so both have to be assigned above; called sooner, it would
    // build the address from the values of an earlier log-on.
    RebuildListingUrl();
    EbayFeedbackRootPart1 = params.EbayFeedbackRootPart1;
    EbayFeedbackRootPart2 = params.EbayFeedbackRootPart2;
    // The editors' font-size lists, filled once however often the log-on is tried.
    for (QComboBox *sizes : {ComboBoxFontsize, ComboBoxFontsize2}) {
        if (sizes->count() == 0)
            sizes->addItems(EditorFontSizes());
    }
    ConvWeight = params.ConvWeight;
    ConvLength = params.ConvLength;
    ConvSpeed = params.ConvSpeed;
    ConvArea = params.ConvArea;
    ConvComputer = params.ConvComputer;
    ConvTemp = params.ConvTemp;
    AdobeLink = params.AdobeLink;
    QuickTimeLink = params.QuickTimeLink;
    MediaPlayerLink = params.MediaPlayerLink;
    MaxImageFileSize = params.Budgets.Image;
    MaxMovieFileSize = params.Budgets.Movie;
    MaxWordFileSize = params.Budgets.Word;
    MaxPdfFileSize = params.Budgets.Pdf;
    MaxExcelFileSize = params.Budgets.Excel;
    MaxPowerPointFileSize = params.Budgets.PowerPoint;
    MaxSoundFileSize = params.Budgets.Sound;
}

// ListingUrl is derived and does not follow its sources by itself, so publishing calls this again
// whenever it advances ListingCounter. An empty ListingUrl stands for a counter that failed the
// check.
void TForm1::RebuildListingUrl()
{
    // A counter from the account host that is no sane number names no address.
    if (!Publishing::IsValidCounter(ListingCounter)) {
        ListingUrl.clear();
        return;
    }
    ListingUrl = MakeListingUrl(DataWebBase, ServerDate.Day, ServerDate.Month, ServerDate.Year, ListingCounter,
                                EmailFirst8, EbayId);
}
