#include "builder/SquarePicture.h"

#include "platform/LocalWait.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPainter>
#include <QSaveFile>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <optional>


#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace SquarePicture {

namespace {
// Far above any gallery size; keeps a wrong argument from asking for gigabytes.
constexpr int MaxSide = 4000;
const QString CrLf = QStringLiteral("\r\n");

// What the copies in flight may hold at once, in KiB (a progressive photograph
// of 12 megapixels holds about 37 MB while it is decoded); a copy that needs
// more is made alone. More would make a build quicker and the program larger
// than the seller's machine should bear beside the browser views.
constexpr int InFlightKiB = 128 * 1024;

bool WriteEmpty(const QString &target)
{
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.commit();
}

// The smallest decoded size from which the halved picture can still be drawn.
QSize DecodeMinimum(QSize full, int side)
{
    return ReducedSize(full, side).expandedTo(QSize(1, 1));
}

// The file as it stands on disk; any change to it gives another stamp.
struct FileStamp
{
    QByteArray path;
    RegularFile::Version version;
    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> Stamp(const QString &path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const std::optional<RegularFile::Version> version = RegularFile::VersionOf(absolute);
    if (!version)
        return std::nullopt;
    return FileStamp{QFile::encodeName(absolute), *version};
}

// The scale at which Decode reads the picture for this side (1: full size).
int DecodeScale(const Picture::Decoded &decoded, int side)
{
    return decoded.format == Picture::Format::Jpeg
               ? Picture::JpegDecodeScale(decoded.sourceSize, DecodeMinimum(decoded.sourceSize, side))
               : 1;
}

// The pictures decoded for the latest copies. A build remakes the copies of
// pictures that have not changed, and the slot and listing copies of one
// picture mostly read it at the same scale: decoding, by far the largest
// cost, is then done once. The same file, read at the same scale, decodes to
// the same picture, so the copies stay exactly what a fresh decode makes.
class DecodedPictures
{
public:
    std::optional<Picture::Decoded> Find(const FileStamp &stamp, int side)
    {
        const QMutexLocker lock(&m_mutex);
        for (Entry &e : m_entries)
            if (e.stamp == stamp && e.scale == DecodeScale(e.decoded, side)) {
                e.used = ++m_clock;
                return e.decoded;
            }
        return std::nullopt;
    }

    void Keep(const FileStamp &stamp, int side, const Picture::Decoded &decoded)
    {
        const qint64 bytes = decoded.image.sizeInBytes();
        if (bytes > MaxBytes)
            return;
        const int scale = DecodeScale(decoded, side);
        const QMutexLocker lock(&m_mutex);
        // A file that changed is not read in its old form again.
        m_entries.removeIf([&](const Entry &e) {
            return e.stamp.path == stamp.path && (e.stamp != stamp || e.scale == scale);
        });
        m_entries.append({stamp, scale, decoded, ++m_clock});
        qint64 total = 0;
        for (const Entry &e : std::as_const(m_entries))
            total += e.decoded.image.sizeInBytes();
        while (total > MaxBytes) {
            const auto oldest = std::min_element(m_entries.begin(), m_entries.end(),
                                                 [](const Entry &a, const Entry &b) { return a.used < b.used; });
            total -= oldest->decoded.image.sizeInBytes();
            m_entries.erase(oldest);
        }
    }

private:
    // About 50 photographs decoded for the gallery's sides.
    static constexpr qint64 MaxBytes = 40LL * 1024 * 1024;
    struct Entry
    {
        FileStamp stamp;
        int scale = 1;
        Picture::Decoded decoded;
        quint64 used = 0;
    };
    QMutex m_mutex;
    QList<Entry> m_entries;
    quint64 m_clock = 0;
};

DecodedPictures &Decodes()
{
    static DecodedPictures decodes;
    return decodes;
}

Picture::Decoded DecodeForSide(const QString &source, int side)
{
    const std::optional<FileStamp> stamp = Stamp(source);
    if (stamp)
        if (std::optional<Picture::Decoded> known = Decodes().Find(*stamp, side))
            return *known;
    const Picture::Decoded decoded = Picture::Decode(source, [side](QSize full) { return DecodeMinimum(full, side); });
    if (stamp && decoded.ok())
        Decodes().Keep(*stamp, side, decoded);
    return decoded;
}

// What one copy holds at its peak: the decoded source unless it is known,
// and the reduced picture, the square and its encoding.
int CopyKiB(const CopyJob &job)
{
    const int side = EffectiveSide(job.variant, job.side);
    qint64 bytes = 3 * qint64(side) * side * 4;
    const std::optional<FileStamp> stamp = Stamp(job.source);
    if (!stamp || !Decodes().Find(*stamp, side))
        bytes += Picture::DecodeBytes(job.source, [side](QSize full) { return DecodeMinimum(full, side); });
    return int(qMin<qint64>(bytes / 1024 + 1, InFlightKiB));
}

// A source that is itself one of the targets must be read in the order of
// the jobs, as one copy after another would read it.
bool ReadsATarget(const QList<CopyJob> &jobs)
{
    QSet<QString> targets;
    for (const CopyJob &job : jobs)
        targets.insert(QFileInfo(job.target).absoluteFilePath());
    for (const CopyJob &job : jobs)
        if (!job.source.isEmpty() && targets.contains(QFileInfo(job.source).absoluteFilePath()))
            return true;
    return false;
}
} // namespace

// The slot list has no ".jpeg", and ".jpg" does not match it, so photo.jpeg gets a listing copy
// but no slot copy.
const QStringList &Markers(Variant variant)
{
    static const QStringList slot = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".png"),
                                     QStringLiteral(".gif")};
    static const QStringList listing = {QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".jpeg"),
                                        QStringLiteral(".png"), QStringLiteral(".gif")};
    return variant == Variant::Slot ? slot : listing;
}

bool MakesCopy(Variant variant, const QString &path)
{
    const QString lower = path.toLower();
    for (const QString &marker : Markers(variant))
        if (lower.contains(marker))
            return true;
    return false;
}

// A slot request of 100 becomes 150, a listing request of 100 stays, and a listing request of 0
// becomes 500.
int EffectiveSide(Variant variant, int side)
{
    if (variant == Variant::Slot)
        side = qMax(side, 150);
    else if (side <= 0)
        side = 500;
    return qMin(side, MaxSide);
}

// For a side of 500, 1600 x 1200 goes to 800 x 600 and then 400 x 300. A very thin picture can
// lose a side: 1001 x 1 becomes 500 x 0, which Square leaves white.
QSize ReducedSize(QSize source, int side)
{
    int w = qMax(source.width(), 0);
    int h = qMax(source.height(), 0);
    // With a negative side the loop below would never end, since 0 stays larger.
    if (side < 1)
        return QSize(0, 0);
    while (w > side || h > side) {
        w /= 2;
        h /= 2;
    }
    return QSize(w, h);
}

QImage Square(const QImage &picture, QSize reduced, int side)
{
    QImage square(side, side, QImage::Format_RGB32);
    if (square.isNull())
        return square;
    square.fill(Qt::white);
    if (reduced.isEmpty() || picture.isNull())
        return square;
    const QImage drawn = picture.size() == reduced
                             ? picture
                             : picture.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&square);
    // For 400 x 300 in 500 the corner is at 50, 100.
    p.drawImage((side - reduced.width()) / 2, (side - reduced.height()) / 2, drawn);
    p.end();
    return square;
}

QStringList CopyNames(Variant variant)
{
    QStringList names;
    const int first = variant == Variant::Slot ? 1 : 1000;
    for (int i = 0; i < 30; ++i)
        names.append(QString::number(first + i) + QStringLiteral(".jpg"));
    return names;
}

void ClearCopies(Variant variant, const QString &folder)
{
    // One that is missing or cannot be deleted is passed over.
    for (const QString &name : CopyNames(variant))
        QFile::remove(folder + u'/' + name);
}

Outcome MakeCopy(Variant variant, const QString &source, const QString &target, int side,
                 const MessageSink &message)
{
    if (source.isEmpty())
        return Outcome::NoSource;
    if (!MakesCopy(variant, source))
        return Outcome::NotAPicture;
    const QString lower = source.toLower();
    side = EffectiveSide(variant, side);
    auto tell = [&](const QString &text) {
        if (message)
            message(text);
    };

    const QFileInfo info(source);
    if (!info.exists() || !info.isFile()) {
        tell(QStringLiteral("Image cannot be located - It may have been moved or deleted:") + CrLf + CrLf + lower);
        if (variant == Variant::Slot)
            WriteEmpty(target);
        return Outcome::Missing;
    }

    const Picture::Decoded decoded = DecodeForSide(source, side);
    if (!decoded.ok()) {
        tell((variant == Variant::Slot ? QStringLiteral("There is an error with image file:")
                                       : QStringLiteral("There is an error with image file"))
             + CrLf + lower);
        if (variant == Variant::Slot)
            WriteEmpty(target);
        return Outcome::Unreadable;
    }

    // The halving counts on the stored size; the decoded picture may already
    // be reduced by the JPEG decoder.
    const QSize reduced = ReducedSize(decoded.sourceSize, side);
    const QImage square = Square(decoded.image, reduced, side);
    const bool jpeg = decoded.format == Picture::Format::Jpeg;
    if (square.isNull()
        || !Picture::WriteJpeg(square, target, jpeg ? 100 : 90, jpeg && decoded.progressive)) {
        // An older copy of another picture must not stand in for this one.
        QFile::remove(target);
        return Outcome::WriteFailed;
    }
    return Outcome::Written;
}

QList<CopyResult> MakeCopies(const QList<CopyJob> &jobs)
{
    QList<CopyResult> results(jobs.size());
    CopyResult *out = results.data(); // written by the workers, one element each
    auto make = [&jobs, out](qsizetype i) {
        const CopyJob &job = jobs.at(i);
        out[i].outcome = MakeCopy(job.variant, job.source, job.target, job.side,
                                  [r = &out[i]](const QString &text) { r->message = text; });
    };
    if (jobs.size() < 2 || ReadsATarget(jobs)) {
        for (qsizetype i = 0; i < jobs.size(); ++i)
            make(i);
        return results;
    }

#ifdef __GLIBC__
    // Large buffers are mapped and unmapped, never kept in the heaps of the
    // worker threads, where freed memory would stay with every thread.
    static const bool mapped = mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1;
    Q_UNUSED(mapped);
#endif
    QThreadPool pool;
    pool.setMaxThreadCount(int(qMin<qsizetype>(qMax(QThread::idealThreadCount(), 1), jobs.size())));
    QSemaphore budget(InFlightKiB);
    std::atomic<qsizetype> left(jobs.size());
    QEventLoop loop;
    const QCoreApplication *app = QCoreApplication::instance();
    const bool guiThread = app && QThread::currentThread() == app->thread();
    // The largest first (a progressive JPEG keeps every coefficient while it
    // is decoded): the small ones then fill the room that the large leave.
    QList<int> kib(jobs.size());
    QList<qsizetype> order(jobs.size());
    for (qsizetype i = 0; i < jobs.size(); ++i) {
        kib[i] = CopyKiB(jobs.at(i));
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&kib](qsizetype a, qsizetype b) { return kib.at(a) > kib.at(b); });
    for (const qsizetype i : std::as_const(order))
        pool.start([&, i] {
            budget.acquire(kib.at(i));
            make(i);
            budget.release(kib.at(i));
            if (left.fetch_sub(1) == 1 && guiThread)
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    if (guiThread && left.load() > 0)
        LocalWait::Exec(loop);
    pool.waitForDone();
#ifdef __GLIBC__
    // The workers' freed buffers go back to the system rather than staying
    // in their threads' heaps.
    malloc_trim(0);
#endif
    return results;
}

} // namespace SquarePicture
