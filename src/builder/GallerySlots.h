#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// One image slot as its three controls hold it: the path edit, the hidden size
// box and the description label.
struct ImageSlotText
{
    QString Path;
    QString Size;
    QString Description;
    bool operator==(const ImageSlotText &) const = default;
};

inline constexpr int ImageSlotCount = 30;

// The 30 slots refilled from the image list: item i goes into slot i + 1 with
// the caption of the last pair naming exactly that path and the size "1";
// items after the thirtieth are left out, the other slots are empty.
QList<ImageSlotText> ImageSlotsFromList(const QStringList &items, const QStringList &captionPaths,
                                        const QStringList &captionTexts);

// Whether the slot copy routine makes a square copy of the picture: its path,
// lower-cased, holds ".bmp", ".jpg", ".gif" or ".png" anywhere.
bool SlotCopyIsMade(const QString &path);

// The first length characters of a description, "..." added when it was longer.
QString ShortDescription(const QString &description, int length);

// Width and height of the picture in the file, read from its header for the
// kinds the picture reader knows by extension (.bmp, .jpg, .jpeg, .gif, .png);
// 0 x 0 when it cannot be read.
struct PictureSize
{
    int w = 0;
    int h = 0;
};
PictureSize ReadPictureSize(const QString &path);

// The size the zoom page's first hover gives the picture: at most 750 wide or
// high, the ratio kept (whole-number division). Nothing for w <= 0.
bool ZoomSize(PictureSize picture, int &zw, int &zh);
