// Square copies of every picture of a folder at the given sides, best of 3;
// also makes the benchmark's photo-like pictures.
#include "builder/SquarePicture.h"
#include "platform/Picture.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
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
    // The seed fixes the whole sequence, so the same seed and size give the same picture in each
    // run and timings stay comparable.
    QRandomGenerator random(seed);
    QImage image(w, h, QImage::Format_RGB32);
    const double fx = 0.5 + random.generateDouble() * 3, fy = 0.5 + random.generateDouble() * 3;
    const double phase = random.generateDouble() * 6.28;
    for (int y = 0; y < h; ++y) {
        // Format_RGB32 stores one 32-bit value per pixel, which is what makes writing the row
        // through a QRgb pointer valid.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const double u = double(x) / w, v = double(y) / h;
            const double s = std::sin(fx * 6.28 * u + phase) * std::cos(fy * 6.28 * v);
            // bounded(24) gives 0 to 23, so the grain runs from -12 to 11. It is drawn once per
            // pixel and added to all three channels, which makes it a change of brightness rather
            // than of colour.
            const int grain = int(random.bounded(24)) - 12;
            // The sum can leave the range of a byte: with s = 1 and u = 0.9 it is 128 + 90 + 36 =
            // 254, and a grain of 11 makes it 265, which qBound brings back to 255.
            const int r = qBound(0, int(128 + 90 * s + 40 * u) + grain, 255);
            const int g = qBound(0, int(110 + 70 * std::sin(9 * u * v + phase)) + grain, 255);
            const int b = qBound(0, int(90 + 100 * v - 50 * s) + grain, 255);
            line[x] = qRgb(r, g, b);
        }
    }
    return image;
}

// Writes count pictures and stops at the first one that fails, leaving those already written in
// the folder. The result is the exit code of the program.
int Generate(const QString &folder, int count, int w, int h)
{
    QDir().mkpath(folder);
    for (int i = 0; i < count; ++i) {
        // Every third picture is progressive (i = 2, 5, 8 and so on) and has a "p" in its name, as
        // in photo02p.jpg, so both kinds of JPEG are in the measured set.
        const bool progressive = i % 3 == 2;
        const QString path = QStringLiteral("%1/photo%2%3.jpg").arg(folder).arg(i, 2, 10, QLatin1Char('0'))
                                 .arg(progressive ? QStringLiteral("p") : QString());
        // The seed is i + 1, so the pictures of one folder differ from each other but are the same
        // again when the folder is generated anew.
        if (!Picture::WriteJpeg(PhotoLike(w, h, quint32(i + 1)), path, 90, progressive))
            return 1;
    }
    return 0;
}

// A picture that changed is decoded again: so is every one after this.
bool Touch(const QStringList &paths)
{
    // One time is taken for the whole list. ReadWrite is needed to set it and, unlike WriteOnly,
    // does not empty the file.
    const QDateTime now = QDateTime::currentDateTime();
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadWrite) || !file.setFileTime(now, QFileDevice::FileModificationTime))
            return false;
    }
    return true;
}

// "copy": one copy after another; "together": each side's copies at once, as
// a build makes them; both from pictures that changed since their last copy.
// "again": all the copies at once from pictures copied before, as every
// later build of a listing makes them.
int Copy(const QString &mode, const QString &in, const QString &out, const QList<int> &sides)
{
    using namespace SquarePicture;
    QDir().mkpath(out);
    QStringList sources;
    for (const QString &name : QDir(in).entryList({QStringLiteral("*.jpg")}, QDir::Files, QDir::Name))
        sources.append(in + u'/' + name);
    // One pass per side. The side is part of the target's name, as in 300-photo00.jpg, so the
    // copies of different sides do not overwrite each other.
    QList<QList<CopyJob>> passes;
    for (int side : sides) {
        passes.append(QList<CopyJob>());
        for (const QString &source : std::as_const(sources))
            passes.last().append({Variant::Listing, source,
                                  QStringLiteral("%1/%2-%3").arg(out).arg(side).arg(QFileInfo(source).fileName()), side});
    }
    const bool again = mode == QLatin1String("again");
    if (again) {
        QList<CopyJob> all;
        for (const QList<CopyJob> &pass : std::as_const(passes))
            all += pass;
        // This first run is not timed: it only makes sure that each picture has been copied
        // before. The passes are then merged into one that holds the jobs of all sides.
        MakeCopies(all);
        passes = {all};
    }
    double best = 1e9;
    // The smallest of three rounds is kept, as other work on the machine can only add to a round's
    // time.
    for (int round = 0; round < 3; ++round) {
        double elapsed = 0;
        for (const QList<CopyJob> &pass : std::as_const(passes)) {
            // Touching comes before the timer starts, so its file access is not part of the
            // result. It is repeated for each pass, because the pass before has already copied the
            // same sources.
            if (!again && !Touch(sources))
                return 1;
            QElapsedTimer t;
            t.start();
            QList<Outcome> outcomes;
            if (mode == QLatin1String("copy"))
                for (const CopyJob &job : pass)
                    outcomes.append(MakeCopy(job.variant, job.source, job.target, job.side, {}));
            else
                for (const CopyResult &r : MakeCopies(pass))
                    outcomes.append(r.outcome);
            elapsed += t.nsecsElapsed() / 1e9;
            // One job with another outcome than Written fails the run without printing a time,
            // since that time would cover less work than asked for.
            if (outcomes.count(Outcome::Written) != pass.size())
                return 1;
        }
        best = qMin(best, elapsed);
    }
    // The time is in seconds, summed over the passes of the best round.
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
    const QStringList modes = {QStringLiteral("copy"), QStringLiteral("together"), QStringLiteral("again")};
    if (a.size() >= 5 && modes.contains(a[1])) {
        QList<int> sides;
        // The sides start at the fifth argument, after the program, the mode and the two folders.
        // The size check above guarantees at least one.
        for (const QString &s : a.mid(4))
            sides.append(s.toInt());
        return Copy(a[1], a[2], a[3], sides);
    }
    std::fprintf(stderr, "usage: square_copy_bench generate FOLDER COUNT W H | copy|together|again IN OUT SIDE...\n");
    return 2;
}
