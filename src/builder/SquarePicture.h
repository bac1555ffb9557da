#pragma once
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>

// The square JPEG copies of the seller's pictures that the gallery shows: the
// picture halved until it fits, centred on a white square.
namespace SquarePicture {

// The slot copies {n}.jpg and the listing copies {1000+k}.jpg.
enum class Variant { Slot, Listing };

enum class Outcome {
    NoSource,    // empty path: nothing written
    NotAPicture, // none of the variant's markers in the path: nothing written, no message
    Written,
    Missing,     // the file is not there (message shown)
    Unreadable,  // the file cannot be decoded (message shown)
    WriteFailed, // silent; no copy is left behind
};

using MessageSink = std::function<void(const QString &text)>;

// The kind markers looked for anywhere in the lower-cased path, in order.
const QStringList &Markers(Variant variant);
// Whether a copy is made for this path; for the slots this is also the rule by
// which the gallery names a slot's picture {n}.jpg.
bool MakesCopy(Variant variant, const QString &path);
// The side actually used.
int EffectiveSide(Variant variant, int side);
// Halving, both sides together, until the picture fits into side x side.
QSize ReducedSize(QSize source, int side);
// The reduced picture (drawn at `reduced`) centred on a white square.
QImage Square(const QImage &picture, QSize reduced, int side);

// The variant's earlier copies in the folder: 1..30 or 1000..1029.
QStringList CopyNames(Variant variant);
void ClearCopies(Variant variant, const QString &folder);

// One copy: source as picked, target path, requested side. Messages are the
// variant's texts with the lower-cased path.
Outcome MakeCopy(Variant variant, const QString &source, const QString &target, int side,
                 const MessageSink &message);

struct CopyJob
{
    Variant variant = Variant::Slot;
    QString source;
    QString target;
    int side = 0;
};
struct CopyResult
{
    Outcome outcome = Outcome::NoSource;
    QString message; // the one the copy would have shown; empty when none
};

// The copies of one pass made together on worker threads, each exactly as
// MakeCopy makes it, with the results in the jobs' order and no message shown.
// Only so many copies are in memory at once; meanwhile the calling GUI thread
// waits in a loop that keeps the windows painted and excludes user input.
QList<CopyResult> MakeCopies(const QList<CopyJob> &jobs);

} // namespace SquarePicture
