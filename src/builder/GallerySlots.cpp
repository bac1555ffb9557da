#include "builder/GallerySlots.h"

#include "builder/SquarePicture.h"
#include "platform/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QList<ImageSlotText> ImageSlotsFromList(const QStringList &items, const QStringList &captionPaths,
                                        const QStringList &captionTexts)
{
    QList<ImageSlotText> refilled(ImageSlotCount);
    // Paths or texts beyond the shorter list have no partner and are ignored.
    const qsizetype pairs = qMin(captionPaths.size(), captionTexts.size());
    for (qsizetype i = 0; i < items.size() && i < ImageSlotCount; ++i) {
        QString caption;
        // The search goes on after a match, which is what lets a later pair win.
        for (qsizetype p = 0; p < pairs; ++p)
            if (captionPaths.at(p) == items.at(i))
                caption = captionTexts.at(p);
        refilled[i] = {items.at(i), QStringLiteral("1"), caption};
    }
    return refilled;
}

bool SlotCopyIsMade(const QString &path)
{
    // The gallery's names and the slot copy routine follow one rule.
    return SquarePicture::MakesCopy(SquarePicture::Variant::Slot, path);
}

QString ShortDescription(const QString &description, int length)
{
    if (description.size() <= length)
        return description;
    return description.left(length) + QStringLiteral("...");
}

PictureSize ReadPictureSize(const QString &path)
{
    // The reader is chosen by the extension, as the file's kind is.
    const QString ext = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (ext == QLatin1String("bmp"))
        format = "bmp";
    else if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        format = "jpeg";
    else if (ext == QLatin1String("gif"))
        format = "gif";
    else if (ext == QLatin1String("png"))
        format = "png";
    else
        return {};
    QFile file;
    if (!RegularFile::Open(file, path))
        return {};
    QImageReader reader(&file, format);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() <= 0 || size.height() <= 0)
        return {};
    return {size.width(), size.height()};
}

// On false, zw and zh keep the values the caller gave them.
bool ZoomSize(PictureSize p, int &zw, int &zh)
{
    if (p.w <= 0)
        return false;
    // The width alone decides whether to scale. 1500 x 1000 becomes 750 x 500, and 1000 x 1500
    // becomes 500 x 750.
    if (p.w <= 750) {
        zw = p.w;
        zh = p.h;
    } else if (p.h == p.w) {
        zw = zh = 750;
    } else if (p.h > p.w) {
        zw = int(750LL * p.w / p.h);
        zh = 750;
    } else {
        zw = 750;
        zh = int(750LL * p.h / p.w);
    }
    return true;
}
