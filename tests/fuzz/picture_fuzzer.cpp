// libFuzzer target on the picture layer: decoding by content (with and without
// DCT scaling), the square drawn from it, and re-encoding.
#include "builder/SquarePicture.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QByteArray>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv); // Qt's image plugins are found through it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte picks the side the picture is reduced for.
    const int side = 50 + (data[0] % 8) * 64;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const Picture::Decoded d = Picture::DecodeData(bytes, [side](QSize full) {
        return SquarePicture::ReducedSize(full, side).expandedTo(QSize(1, 1));
    });
    if (!d.ok())
        return 0;
    if (d.image.hasAlphaChannel())
        __builtin_trap(); // the layer promises opaque pictures
    const QImage square = SquarePicture::Square(d.image, SquarePicture::ReducedSize(d.sourceSize, side), side);
    if (square.size() != QSize(side, side))
        __builtin_trap();
    Picture::EncodeJpeg(square, d.format == Picture::Format::Jpeg ? 100 : 90, d.progressive);
    return 0;
}
