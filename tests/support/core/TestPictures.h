#pragma once
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

// Real picture files made by the tests, and what a JPEG file says of itself.
namespace TestPictures {

// A w x h picture of one colour.
QImage Solid(int w, int h, QColor colour = QColor(20, 40, 160));
// A picture with detail (gradients and stripes), like a photograph.
QImage Photo(int w, int h);
// Writes with Qt's own writers ("png", "bmp", "tif"), giflib ("gif", alpha
// below half is transparent) or, for "jpg", libjpeg with quality and mode.
bool Write(const QImage &image, const QString &path, const char *format, bool progressive = false, int quality = 90);

struct JpegFacts
{
    bool valid = false;
    bool progressive = false; // SOF2
    int lumaDc = -1;          // first value of the first quantisation table
    int maxQuant = -1;        // largest value of every table
    int scans = 0;
};
JpegFacts ReadJpegFacts(const QByteArray &bytes);

// The rectangle of pixels that are clearly not white (empty when none).
QRect NonWhiteArea(const QImage &image, int threshold = 60);

} // namespace TestPictures
