#include "hosting/Publishing.h"

#include <QDir>
#include <QFileInfo>

namespace Publishing {

QString DatedFolder(const QString &day, const QString &month, const QString &year)
{
    return QStringLiteral("Drive/") + day + month + year;
}

QString ListingFolderName(const QString &counter, const QString &emailFirst8, const QString &ebayId)
{
    // The parts are joined without a separator: "41", "seller12" and "shop" give "41seller12shop".
    return counter + emailFirst8 + ebayId;
}

bool IsValidCounter(const QString &counter)
{
    // Seven digits at most keep the conversion below far from overflow. Leading zeros count
    // towards the length, so "0000042" passes and "00000042" does not.
    if (counter.isEmpty() || counter.size() > 7)
        return false;
    // Comparing with '0' to '9' refuses signs, spaces and the digits of other scripts, which
    // QChar::isDigit would accept.
    for (const QChar c : counter) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return counter.toLongLong() <= MaxListingCounter;
}

QString NextCounter(const QString &counter)
{
    bool ok = false;
    const qlonglong n = counter.toLongLong(&ok);
    // "41" becomes "42" and "abc" stays "abc". Leading zeros are lost: "007" becomes "8".
    return ok ? QString::number(n + 1) : counter;
}

QString DefaultListingTitle(const QString &counter)
{
    return QStringLiteral("Listing ") + NextCounter(counter);
}

QString EmptyTitle(const QString &counter)
{
    return QStringLiteral("Listing ") + counter;
}

bool IsPictureExtension(const QString &localPath)
{
    const qsizetype dot = localPath.lastIndexOf(u'.');
    const qsizetype sep = qMax(localPath.lastIndexOf(u'/'), localPath.lastIndexOf(u'\\'));
    // A dot before the last separator belongs to a folder: in "my.pics/readme" the dot is at 2 and
    // the separator at 7, so there is no extension.
    if (dot < 0 || dot < sep)
        return false;
    const QString ext = localPath.mid(dot);
    for (const char *picture : {".jpeg", ".jpg", ".png", ".gif", ".bmp"}) {
        if (ext == QLatin1String(picture))
            return true;
    }
    return false;
}

QString UploadDisplayName(const QString &localPath, const QString &dataFolder)
{
    const QFileInfo info(localPath);
    const QString name = info.fileName().toLower();
    // Both paths are cleaned so that a trailing slash or a doubled separator does not hide a
    // match.
    if (!dataFolder.isEmpty() && QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(dataFolder))
        return QStringLiteral(".../") + name;
    return name;
}

QString IndexHeaderLine()
{
    // The header has to stay one line, because IndexLines drops exactly one line of the previous
    // index.
    return QStringLiteral("<HTML><HEAD><link type=\"text/css\" rel=\"stylesheet\" href=\"style.css\"></HEAD><BODY>"
                          "<DIV align=\"center\"><TABLE><TBODY><TR><TD valign=\"top\" align=\"left\" width=\"750\">"
                          "<FONT face=\"Tahoma\" size=\"-1\"><BR>");
}

QString IndexRow(const QString &title, const QString &n)
{
    // The title is the seller's text, not markup: it must not break or script the list page.
    return QStringLiteral("<div id=\"line\">") + title.toHtmlEscaped() + QStringLiteral("&nbsp;&nbsp;&nbsp;<a href=\"") + n
           + QStringLiteral(".html\">[View]</a>&nbsp;&nbsp;&nbsp;<a href=\"") + n
           + QStringLiteral(".txt\">[Get Code]</a></div><BR><BR>");
}

QStringList IndexLines(const QStringList &previous, const QString &title, const QString &n)
{
    QStringList lines{IndexHeaderLine(), IndexRow(title, n)};
    // Skipping the first line removes the old header. An empty previous index adds nothing,
    // leaving the header and the new row.
    lines += previous.mid(1);
    return lines;
}

QString UploadFailureMessage()
{
    return QStringLiteral("Tallowmere is unable to send the file(s) to the internet because there is an internet "
                          "connection error:\r\n\r\n"
                          "> The likely cause is your firewall settings are blocking the files from being sent\r\n"
                          "> Are you connected to the Internet?\r\n"
                          "> Maybe your internet security settings?");
}

QString FileNotSentMessage(const QString &localPath, const QString &reason)
{
    return QStringLiteral("Tallowmere is unable to send this file to the internet:\r\n") + localPath
           + QStringLiteral("\r\n\r\n> ") + reason;
}

QString AfterPublishFailureMessage(bool accountHostLost, const QStringList &notRecorded)
{
    QString text = QStringLiteral("Your advert has been sent to the Internet, but:");
    if (accountHostLost)
        text += QStringLiteral("\r\n> Error (115) - the account server could not be reached afterwards");
    // Each file gets its own line, after the account host's line if there is one.
    for (const QString &file : notRecorded)
        text += QStringLiteral("\r\n> ") + file + QStringLiteral(" could not be written");
    return text;
}

} // namespace Publishing
