/*
 * Makes pictures in memory, encodes them to files and measures the results. Solid and Photo give
 * 32-bit images, and Write hands an image to one of three encoders picked by the format string.
 * ReadJpegFacts walks the marker segments of JPEG bytes without decoding a pixel, while
 * NonWhiteArea looks at decoded pixels. The functions share no state and can be called in any
 * order.
 */
#include "TestPictures.h"

#include "platform/Picture.h"

#include <QFile>
#include <QImageWriter>
#include <QPainter>
#include <QtEndian>

#include <gif_lib.h>

namespace TestPictures {

QImage Solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage Photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        // Red rises from 0 to 255 left to right and green top to bottom; qMax keeps a picture one
        // pixel wide or high from dividing by zero. Blue switches in blocks 7 pixels wide and 5
        // high: x = 0, y = 0 gives 40, x = 7, y = 0 gives 200.
        for (int x = 0; x < w; ++x)
            line[x] = qRgb((x * 255) / qMax(1, w - 1), (y * 255) / qMax(1, h - 1), ((x / 7 + y / 5) % 2) ? 200 : 40);
    }
    return image;
}

namespace {
// Qt reads GIF but does not write it: giflib does, on a 6x6x6 colour cube
// (index 216 is the transparent one).
bool WriteGif(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int error = 0;
    GifFileType *gif = EGifOpenFileName(QFile::encodeName(path).constData(), false, &error);
    if (!gif)
        return false;
    GifColorType colours[256] = {};
    // A colour's index is red * 36 + green * 6 + blue with levels 0 to 5, and level 5 is 5 * 51 =
    // 255. Entries from 216 on stay black.
    for (int i = 0; i < 216; ++i)
        colours[i] = {GifByteType((i / 36) * 51), GifByteType(((i / 6) % 6) * 51), GifByteType((i % 6) * 51)};
    // giflib takes colour maps whose size is a power of two, hence 256 entries for 217 used ones.
    ColorMapObject *map = GifMakeMapObject(256, colours);
    bool ok = EGifPutScreenDesc(gif, image.width(), image.height(), 8, 0, map) == GIF_OK;
    const unsigned char gce[4] = {0x01, 0, 0, 216}; // transparent index 216
    // The graphics control extension applies to the image that follows it, so it has to go out
    // before the image descriptor.
    ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, gce) == GIF_OK;
    ok = ok && EGifPutImageDesc(gif, 0, 0, image.width(), image.height(), false, nullptr) == GIF_OK;
    QByteArray line(image.width(), 0);
    for (int y = 0; ok && y < image.height(); ++y) {
        const auto *px = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = px[x];
            // Adding 25 before dividing by 51 rounds to the nearest level: 128 gives 153 / 51 = 3,
            // which is shown as 153. The largest opaque index is 215, so no opaque pixel lands on
            // the transparent one.
            line[x] = char(qAlpha(p) < 128 ? 216
                                          : ((qRed(p) + 25) / 51) * 36 + ((qGreen(p) + 25) / 51) * 6 + (qBlue(p) + 25) / 51);
        }
        ok = EGifPutLine(gif, reinterpret_cast<GifPixelType *>(line.data()), image.width()) == GIF_OK;
    }
    GifFreeMapObject(map);
    // The close comes first in the condition so that it also runs after a failed step; it releases
    // gif.
    return EGifCloseFile(gif, &error) == GIF_OK && ok;
}
} // namespace

bool Write(const QImage &image, const QString &path, const char *format, bool progressive, int quality)
{
    // The match is exact: "jpeg" would go to QImageWriter, where progressive and quality have no
    // effect.
    if (qstrcmp(format, "jpg") == 0)
        return Picture::WriteJpeg(image, path, quality, progressive);
    if (qstrcmp(format, "gif") == 0)
        return WriteGif(image, path);
    QImageWriter writer(path, format);
    return writer.write(image);
}

JpegFacts ReadJpegFacts(const QByteArray &b)
{
    JpegFacts f;
    if (b.size() < 4 || uchar(b[0]) != 0xFF || uchar(b[1]) != 0xD8)
        return f;
    qsizetype i = 2;
    while (i + 4 <= b.size()) {
        // Stepping over bytes that are not 0xFF also carries the loop through the compressed data
        // after a scan header.
        if (uchar(b[i]) != 0xFF) {
            ++i;
            continue;
        }
        const uchar marker = uchar(b[i + 1]);
        if (marker == 0xD9)
            break;
        // Fill bytes, restart markers and stuffed zeros have no length field. Moving on by one
        // byte, not two, still finds the marker in FF FF C0.
        if (marker == 0xFF || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x00) {
            ++i;
            continue;
        }
        // The length is big-endian and counts its own two bytes but not the marker. One 8-bit
        // table has 2 + 1 + 64 = 67, so the next segment starts at i + 69.
        const int length = (uchar(b[i + 2]) << 8) | uchar(b[i + 3]);
        const qsizetype body = i + 4;
        if (marker == 0xDB) {
            qsizetype p = body;
            while (p < i + 2 + length) {
                const int precision = uchar(b[p]) >> 4;
                ++p;
                for (int k = 0; k < 64 && p < b.size(); ++k) {
                    const int v = precision ? (uchar(b[p]) << 8 | uchar(b[p + 1])) : uchar(b[p]);
                    p += precision ? 2 : 1;
                    if (f.lumaDc < 0)
                        f.lumaDc = v;
                    f.maxQuant = qMax(f.maxQuant, v);
                }
            }
        } else if (marker == 0xC0 || marker == 0xC1) {
            f.valid = true;
        } else if (marker == 0xC2) {
            f.valid = true;
            f.progressive = true;
        } else if (marker == 0xDA) {
            ++f.scans;
        }
        i += 2 + length;
    }
    return f;
}

QRect NonWhiteArea(const QImage &source, int threshold)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    // United with a null rectangle, a pixel's rectangle comes back unchanged, so the first match
    // sets the area.
    QRect area;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            // One dark enough channel suffices. With threshold 60 a value of 194 counts (255 - 194
            // = 61) and 195 does not.
            if (255 - qRed(p) > threshold || 255 - qGreen(p) > threshold || 255 - qBlue(p) > threshold)
                area = area.united(QRect(x, y, 1, 1));
        }
    }
    return area;
}

} // namespace TestPictures
