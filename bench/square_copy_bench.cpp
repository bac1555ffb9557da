// Square copies of every picture of a folder at the given sides, best of 3;
// also makes the benchmark's photo-like pictures.
#include "builder/SquarePicture.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <cmath>
#include <cstdio>

namespace {

// Smooth shapes, gradients and grain: compresses like a photograph.
QImage PhotoLike(int w, int h, quint32 seed)
{
    // The caller's seed fixes the whole picture: the same seed and size give the same pixels on
    // each run, so timings of separate runs can be compared.
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    const double fx = 0.5 + random.generateDouble() * 3, fy = 0.5 + random.generateDouble() * 3;
    const double phase = random.generateDouble() * 6.28;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double s = std::sin(fx * 6.28 * u + phase) * std::cos(fy * 6.28 * v);
            const int grain = int(random.bounded(24)) - 12;
            // One grain value, from -12 to 11, is added to all three channels, so the noise
            // changes brightness more than colour. qBound then holds each sum inside a byte: with
            // s = 1 and u = 0.95 red can reach 128 + 90 + 38 + 11 = 267 and becomes 255.
            const int r = qBound(0, int(128 + 90 * s + 40 * u) + grain, 255);
            const int g = qBound(0, int(110 + 70 * std::sin(9 * u * v + phase)) + grain, 255);
            const int b = qBound(0, int(90 + 100 * v - 50 * s) + grain, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

int Generate(const QString &folder, int count, int w, int h)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Pictures 2, 5, 8 and so on are progressive JPEGs and get a "p" in the name, as in
        // photo02p.jpg, so a copy run meets both kinds.
        const bool progressive = i % 3 == 2;
        const QString path = QStringLiteral("%1/photo%2%3.jpg").arg(folder).arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(progressive ? QStringLiteral("p") : QString());
        if (!Picture::WriteJpeg(PhotoLike(w, h, quint32(i + 1)), path, 90, progressive))
            return 1;
    }
    return 0;
}

int Copy(const QString &in, const QString &out, const QList<int> &sides)
{
    QDir().mkpath(out);
    const QStringList files = QDir(in).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    // In seconds, and far above a real round, so the first round replaces it.
    double best = 1e9;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer t;
        t.start();
        for (int side : sides)
            for (const QString &name : files) {
                // The side goes in front of the name, as in 80-photo00.jpg, so the copies of one
                // picture at several sides don't overwrite one another. Later rounds write to the
                // same paths again.
                const auto outcome = SquarePicture::MakeCopy(SquarePicture::Variant::Listing, in + u'/' + name,
                                                             QStringLiteral("%1/%2-%3").arg(out).arg(side).arg(name),
                                                             side, {});
                if (outcome != SquarePicture::Outcome::Written)
                    return 1;
            }
        best = qMin(best, t.nsecsElapsed() / 1e9);
    }
    std::printf("%.4f\n", best);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 6 && a[1] == QLatin1String("generate"))
        return Generate(a[2], a[3].toInt(), a[4].toInt(), a[5].toInt());
    // At least one side is required; everything from the fifth argument on is taken as a side.
    if (a.size() >= 5 && a[1] == QLatin1String("copy")) {
        QList<int> sides;
        for (const QString &s : a.mid(4))
            sides.append(s.toInt());
        return Copy(a[2], a[3], sides);
    }
    std::fprintf(stderr, "usage: square_copy_bench generate FOLDER COUNT W H | copy IN OUT SIDE...\n");
    return 2;
}
