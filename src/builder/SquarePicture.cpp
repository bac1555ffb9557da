/*
 * Makes a white square JPEG from a seller's picture and reports how that went. MakeCopy leads: it
 * checks the path, settles the side, decodes, works out the halved size, lets Square draw it and
 * writes the file. The two variants differ in accepted markers, smallest side, file names and in
 * what a failed slot leaves behind. ClearCopies works apart from this and removes the files listed
 * by CopyNames.
 */
#include "builder/SquarePicture.h"

#include "platform/Picture.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QSaveFile>

namespace SquarePicture {

namespace {
// Far above any gallery size; keeps a wrong argument from asking for gigabytes.
constexpr int MaxSide = 4000;
const QString CrLf = QStringLiteral("\r\n");

// The target is replaced only on commit, so it ends up as a file of zero bytes or, after a
// failure, stays as it was.
bool WriteEmpty(const QString &target)
{
    QSaveFile file(target);
    return file.open(QIODevice::WriteOnly) && file.commit();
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
        // A slot's target is emptied so that no earlier picture stays in it; a listing target is
        // left alone.
        if (variant == Variant::Slot)
            WriteEmpty(target);
        return Outcome::Missing;
    }

    // The decoder is asked for at least 1 x 1, even where halving reaches 0.
    const Picture::Decoded decoded = Picture::Decode(source, [side](QSize full) {
        return ReducedSize(full, side).expandedTo(QSize(1, 1));
    });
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
    // A JPEG source keeps quality 100 and its progressive form; other kinds get 90.
    const bool jpeg = decoded.format == Picture::Format::Jpeg;
    if (square.isNull()
        || !Picture::WriteJpeg(square, target, jpeg ? 100 : 90, jpeg && decoded.progressive)) {
        // An older copy of another picture must not stand in for this one.
        QFile::remove(target);
        return Outcome::WriteFailed;
    }
    return Outcome::Written;
}

} // namespace SquarePicture
