#pragma once
#include <QString>
#include <QStringList>

// The pure rules of publishing a listing: folder names, titles, the transfer
// type of each file, the upload label and the local index of published listings.
namespace Publishing {

// "Drive/" + day + month + year: the dated folder of every listing folder of a run.
QString DatedFolder(const QString &day, const QString &month, const QString &year);
// counter + EmailFirst8 + EbayId: one listing's folder inside the dated folder.
QString ListingFolderName(const QString &counter, const QString &emailFirst8, const QString &ebayId);

// The listing counter names folders, local files and addresses, and comes
// from the account host: only a whole number from 0 to MaxListingCounter,
// written in plain digits, is ever used.
inline constexpr qint64 MaxListingCounter = 9999999;
bool IsValidCounter(const QString &counter);
// The folder search gives up after this many taken folders in a row.
inline constexpr int MaxFolderSearch = 1000;

// The decimal counter plus one; a counter that is not a number stays as it is.
QString NextCounter(const QString &counter);

// "Listing " + (counter + 1), or "Listing " + counter when it is not a number.
QString DefaultListingTitle(const QString &counter);
// What an empty title becomes: "Listing " + counter.
QString EmptyTitle(const QString &counter);
inline constexpr int MaxTitleLength = 250;

// Pictures go over in binary ("TYPE I"), everything else as 8-bit text
// ("TYPE L 8"). The extension is compared exactly, so ".JPG" is not a picture.
bool IsPictureExtension(const QString &localPath);

// The file named on the upload label: ".../" + name for a working file of the
// data folder, otherwise the file's name.
QString UploadDisplayName(const QString &localPath, const QString &dataFolder);

inline const QString IndexFileName = QStringLiteral("Tallowmere.html");
QString IndexHeaderLine();
// The row of listing n: the title as typed, links to n.html and n.txt.
QString IndexRow(const QString &title, const QString &n);
// The index after a publish: header, the new row, then the earlier rows (every
// line of the previous index from its second on).
QStringList IndexLines(const QStringList &previous, const QString &title, const QString &n);

QString UploadFailureMessage();
// A file that cannot go out for a reason of its own: the file, then the reason.
QString FileNotSentMessage(const QString &localPath, const QString &reason);
// What failed after every file reached the data host: the account host, and
// the files of the local record that could not be written.
QString AfterPublishFailureMessage(bool accountHostLost, const QStringList &notRecorded);

} // namespace Publishing
