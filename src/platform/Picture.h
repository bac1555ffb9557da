#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Reading and writing the seller's pictures. JPEG goes through libjpeg (so
// quality, progressive mode and DCT scaling are ours); BMP, GIF, PNG and TIFF
// through Qt's readers. Every picture comes back opaque RGB: transparency on
// white, the first frame of an animation, no EXIF rotation. A broken or
// hostile file is simply unreadable: it never ends or hangs the program.
namespace Picture {

enum class Format { None, Jpeg, Bmp, Gif, Png, Tiff };

// Caps beyond which a picture counts as unreadable.
constexpr qint64 MaxFileBytes = 256LL * 1024 * 1024;
constexpr qint64 MaxSourcePixels = 250LL * 1000 * 1000;    // the picture as stored
constexpr qint64 MaxDecodedPixels = 60LL * 1000 * 1000;    // what is held in memory
constexpr int MaxProgressiveScans = 500;

struct Decoded
{
    QImage image;          // Format_RGB32, opaque; null when unreadable
    Format format = Format::None;
    bool progressive = false; // JPEG source written progressive
    QSize sourceSize;      // the stored picture's size (before any DCT scaling)
    bool ok() const { return !image.isNull(); }
};

// Given the stored size, the smallest size the caller can use; a JPEG is then
// decoded reduced by 1/2, 1/4 or 1/8 as long as it stays at or above it. An
// empty function (or an empty size) decodes at full size.
using MinimumSize = std::function<QSize(QSize sourceSize)>;

// The scale (1/1, 1/2, 1/4 or 1/8) at which a JPEG of the stored size is
// decoded for the minimum: the denominator.
int JpegDecodeScale(QSize sourceSize, QSize minimum);

// Decodes a picture by its content (its name plays no part).
Decoded Decode(const QString &path, const MinimumSize &minimum = {});
Decoded DecodeData(const QByteArray &data, const MinimumSize &minimum = {});

// About how many bytes decoding the picture holds at its peak (the decoded
// picture, and the file unless it is a JPEG), judged from its header alone;
// 0 when it is not a file.
qint64 DecodeBytes(const QString &path, const MinimumSize &minimum = {});

// The stored size by content; invalid when the file is not a readable picture.
QSize ReadSize(const QString &path);

// A picture no larger than box, proportions kept (never enlarged), decoded
// scaled so that large photographs stay quick.
QImage DecodeToFit(const QString &path, QSize box);

// Encodes as baseline or progressive JPEG. Empty on failure.
QByteArray EncodeJpeg(const QImage &image, int quality, bool progressive);
// The same into a file, written whole or not at all.
bool WriteJpeg(const QImage &image, const QString &path, int quality, bool progressive);

} // namespace Picture
