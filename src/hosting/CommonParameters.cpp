/*
 * Turns Common.ini into a filled CommonParameters, with fallbacks built from the host settings.
 * CommonDefaults::FromSettings runs first, and its result goes into ReadCommonParameters, which
 * prefers a non-empty value from the file. An address whose site is not set stays empty instead of
 * becoming a bare path. The listing address is put together separately, from parts the caller
 * passes in.
 */
#include "hosting/CommonParameters.h"

#include "platform/HostSettings.h"
#include "platform/IniFile.h"

namespace {

// "http://" + host, or the setting itself when it holds a scheme.
QString WithScheme(const QString &setting)
{
    QString v = setting.trimmed();
    if (v.isEmpty())
        return QString();
    if (!v.contains(QLatin1String("://")))
        v = QStringLiteral("http://") + v;
    while (v.endsWith(u'/'))
        v.chop(1);
    return v;
}

// A site address plus a fixed path; nothing when the site is not set.
QString OnSite(const QString &base, const char *path)
{
    return base.isEmpty() ? QString() : base + QLatin1String(path);
}

// A budget key replaces the built-in budget only with a whole number above 0.
void ReadBudget(const IniFile &file, const char *key, qint64 &budget)
{
    const QString text = file.ReadString(QLatin1String(BudgetSection), QLatin1String(key));
    if (text.isEmpty())
        return;
    // Checking each character first refuses signs, blanks and units, so "+5" and "3 MB" both leave
    // the built-in budget in place.
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // A row of digits too long for 64 bits clears ok, and "0" fails the second test; either way
    // the budget passed in stays unchanged.
    if (ok && value > 0)
        budget = value;
}

} // namespace

CommonDefaults CommonDefaults::FromSettings()
{
    CommonDefaults d;
    d.DataWebSite = HostSettings::Value(QStringLiteral("DataWebSite"));
    d.WebRoot = HostSettings::HostBase(QStringLiteral("WebRoot"));
    // The slash is added only to a root that is set, so an empty root stays recognisable as empty.
    if (!d.WebRoot.isEmpty())
        d.WebRoot += u'/';
    const QString feedbackHost = WithScheme(HostSettings::Value(QStringLiteral("EbayFeedbackHost")));
    d.EbayFeedbackRootPart1 = OnSite(feedbackHost, "/ws/eBayISAPI.dll?ViewFeedback&userid=");
    d.ConversionSite = HostSettings::HostBase(QStringLiteral("ConversionSite"));
    d.AdobeLink = OnSite(HostSettings::HostBase(QStringLiteral("AdobeSite")), "/products/acrobat/readermain.html");
    d.QuickTimeLink = OnSite(HostSettings::HostBase(QStringLiteral("QuickTimeSite")), "/uk/quicktime/download/win.html");
    d.MediaPlayerLink = OnSite(HostSettings::HostBase(QStringLiteral("MediaPlayerSite")),
                               "/windows/windowsmedia/download/AllDownloads.aspx?displang=en&qstechnology=");
    return d;
}

CommonParameters ReadCommonParameters(const IniFile &file, const CommonDefaults &defaults)
{
    CommonParameters p;
    // An empty value counts as missing, so a key left blank in the file cannot blank out a
    // default.
    const auto text = [&file](const char *section, const char *key, const QString &fallback) {
        const QString value = file.ReadString(QLatin1String(section), QLatin1String(key));
        return value.isEmpty() ? fallback : value;
    };

    // Without the key the number equals this build's own, so RetiresBuild is false: 14 > 14 fails,
    // while an "aud" of 15 retires the build.
    p.Aud = file.ReadInteger(QStringLiteral("commonaud"), QStringLiteral("aud"), BuildNumber);
    // The fallback passes through BaseAddress just as the file's value does, so both get the same
    // treatment before the one slash is added. An empty result gets no slash.
    const QString dataWeb = HostSettings::BaseAddress(text("drv", "uh", defaults.DataWebSite));
    p.DataWebBase = dataWeb.isEmpty() ? QString() : dataWeb + u'/';
    // The three date parts have no fallback and stay text, exactly as they later appear in a
    // folder name.
    p.Day = file.ReadString(QStringLiteral("CommonDate"), QStringLiteral("Day"));
    p.Month = file.ReadString(QStringLiteral("CommonDate"), QStringLiteral("Month"));
    p.Year = file.ReadString(QStringLiteral("CommonDate"), QStringLiteral("Year"));
    p.WebRoot = text("Params", "Root", defaults.WebRoot);
    // "Images/" is joined on directly, so a Root given in the file must bring its own final slash,
    // as the default does.
    p.IconBaseUrl = p.WebRoot + QStringLiteral("Images/");

    p.EbayFeedbackRootPart1 = text("MiscParams", "EbayFeedbackRootPart1", defaults.EbayFeedbackRootPart1);
    p.EbayFeedbackRootPart2 = text("MiscParams", "EbayFeedbackRootPart2",
                                   QStringLiteral("&items=200&page=1&frompage=-1&iid=-1&de=off"));
    // The six conversion pages share one site but have a key each, so the file can move a single
    // page. With no site set, the pages not named in the file are empty.
    const QString conv = defaults.ConversionSite;
    p.ConvWeight = text("MiscParams", "ConvWeight", OnSite(conv, "/weight_common.htm"));
    p.ConvLength = text("MiscParams", "ConvLength", OnSite(conv, "/length_common.htm"));
    p.ConvSpeed = text("MiscParams", "ConvSpeed", OnSite(conv, "/speed.htm"));
    p.ConvArea = text("MiscParams", "ConvArea", OnSite(conv, "/area.htm"));
    p.ConvComputer = text("MiscParams", "ConvComputer", OnSite(conv, "/computer.htm"));
    p.ConvTemp = text("MiscParams", "ConvTemp", OnSite(conv, "/temperature.htm"));
    p.AdobeLink = text("MiscParams", "AdobeLink", defaults.AdobeLink);
    p.QuickTimeLink = text("MiscParams", "QuickTimeLink", defaults.QuickTimeLink);
    p.MediaPlayerLink = text("MiscParams", "MediaPlayerLink", defaults.MediaPlayerLink);

    // Each call writes only its own field, and only for a valid number, so one bad entry does not
    // disturb the other budgets.
    ReadBudget(file, "TallowmereMaxImageFileSize", p.Budgets.Image);
    ReadBudget(file, "TallowmereMaxWordFileSize", p.Budgets.Word);
    ReadBudget(file, "TallowmereMaxExcelFileSize", p.Budgets.Excel);
    ReadBudget(file, "TallowmereMaxPowerPointFileSize", p.Budgets.PowerPoint);
    ReadBudget(file, "TallowmereMaxSoundFileSize", p.Budgets.Sound);
    ReadBudget(file, "TallowmereMaxMovieFileSize", p.Budgets.Movie);
    ReadBudget(file, "TallowmereMaxPdfFileSize", p.Budgets.Pdf);
    return p;
}

QString MakeListingUrl(const QString &dataWebBase, const QString &day, const QString &month, const QString &year,
                       const QString &listingCounter, const QString &emailFirst8, const QString &ebayId)
{
    // Day "05", month "03", year "2010", counter "7", e-mail key "annmail" and user key "bob" give
    // "Drive/05032010/7annmailbob/" after the base. The base must end with a slash. Nothing is
    // padded, separated or escaped here, so the parts must arrive in the form the folder names
    // use.
    return dataWebBase + QStringLiteral("Drive/") + day + month + year + u'/' + listingCounter + emailFirst8 + ebayId
           + u'/';
}

QStringList EditorFontSizes()
{
    return {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
            QStringLiteral("14"), QStringLiteral("16")};
}
