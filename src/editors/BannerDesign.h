#pragma once
#include <QSize>
#include <QString>
#include <QStringList>

// The Banner Designer's data: the text settings, banner.dat and the one-cell
// fragment pages the page builder inserts.
namespace BannerDesign {

struct TextSettings
{
    QString TextColor; // rrggbb, lower case
    QString Text;
    QString Font;
    QString Size; // "1" to "4"
};

// Empty fields take "ffffff", "My eBay Listing", "arial" and "4"; the text
// only when defaultText is set ("Use Banner" stores an empty text as empty).
void ApplyDefaults(TextSettings &settings, bool defaultText = true);

// The nine positions, row by row: top left (0) to bottom right (8).
constexpr int PositionCount = 9;
constexpr int MiddleCenter = 4;
QString PositionAttributes(int position);
QString AlignH(int position); // "left", "center", "right"
QString AlignV(int position); // "top", "middle", "bottom"
// The stored alignment back to a position: an unknown column is the middle
// centre button; an unknown row is the bottom row.
int PositionFromAlign(const QString &alignH, const QString &alignV);

// The seven lines of a fragment page. Text and font are written as text
// (markup characters as references), whatever banner.dat held.
QStringList FragmentLines(const QString &width, const QString &height, const QString &picture,
                          int position, const TextSettings &settings);

// Empty when the seller's banner text can be used, else the message to show.
QString TextProblem(const QString &text);

// An own picture wider than 900 pixels is reduced so its longer side is 900.
bool NeedsReduction(QSize size);
QSize ReducedSize(QSize size);

// banner.dat
struct StoredBanner
{
    bool Exists = false;
    QString UseBanner;   // [usebanner] yesno, "no" when missing
    QString Bannerused;
    TextSettings Text;   // as read; a bad colour or size reads as empty
    QString AlignH, AlignV;
};
StoredBanner ReadBannerDat(const QString &path);
bool WriteBannerDat(const QString &path, bool useBanner, const QString &bannerUsed,
                    const TextSettings &settings, int position);

// The file-name part of a stored picture path (after its last "/" or "\").
QString PictureFileName(const QString &path);

// "No Banner" and the stock pictures of the banners folder, in list order.
QStringList BannerPictureCatalogue();

} // namespace BannerDesign
