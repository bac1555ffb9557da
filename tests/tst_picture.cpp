/*
 * Feeds generated pictures to the decoder, the size and memory estimates, the encoder and the
 * square-copy maker, and checks what comes back. Helpers build the input as bytes in memory:
 * honest encodings, and headers or streams altered to claim or repeat more than they hold. Tests
 * that need a path write those bytes into one shared temporary folder first, each under names of
 * its own. The later tests run whole copies from file to file and compare a batch with single
 * calls, or a changed source with a fresh one, byte for byte.
 */
#include "builder/SquarePicture.h"
#include "core/FifoTrap.h"
#include "core/TestPictures.h"
#include "core/TestSupport.h"
#include "platform/Picture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <zlib.h>

using TestSupport::ReadFile;
using TestSupport::WriteFile;

namespace {

// Takes a different route for each format, and `progressive` counts only for "jpg"; the others
// ignore it. JPEG goes through the program's own encoder at quality 85, so the decode tests also
// depend on that encoder. A GIF that cannot be written gives an empty array.
QByteArray Encoded(const QImage &image, const char *format, bool progressive = false)
{
    if (qstrcmp(format, "jpg") == 0)
        return Picture::EncodeJpeg(image, 85, progressive);
    // Qt's image writer has no GIF support, so the GIF is written to a temporary file and read
    // back. The bytes are in the return value before `dir` goes out of scope and deletes the file.
    if (qstrcmp(format, "gif") == 0) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.gif"));
        return TestPictures::Write(image, path, "gif") ? ReadFile(path) : QByteArray();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A JPEG whose frame header claims another size.
QByteArray WithJpegSize(QByteArray jpeg, int w, int h)
{
    // Starts after the two-byte start marker and stops early enough that `i + 8` stays inside the
    // array. Without a baseline (C0) or progressive (C2) frame header, the bytes come back
    // unchanged.
    for (qsizetype i = 2; i + 9 < jpeg.size(); ++i) {
        const uchar m = uchar(jpeg[i + 1]);
        if (uchar(jpeg[i]) == 0xFF && (m == 0xC0 || m == 0xC2)) {
            // After the marker come two length bytes and one precision byte, then height before
            // width, high byte first. A claimed 65500 is 0xFFDC and is stored as FF DC.
            jpeg[i + 5] = char(h >> 8);
            jpeg[i + 6] = char(h & 0xFF);
            jpeg[i + 7] = char(w >> 8);
            jpeg[i + 8] = char(w & 0xFF);
            break;
        }
    }
    return jpeg;
}

// Builds length, type, data and checksum. `type` must have four characters. An empty chunk such as
// IEND still takes 12 bytes.
QByteArray PngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk;
    char len[4];
    // The length counts the data alone, while the checksum below covers type and data together.
    // Mixing the two up would make a decoder reject the chunk before it reaches the claimed size.
    qToBigEndian<quint32>(quint32(data.size()), len);
    chunk.append(len, 4);
    const QByteArray body = QByteArray(type, 4) + data;
    chunk.append(body);
    char crc[4];
    qToBigEndian<quint32>(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))), crc);
    chunk.append(crc, 4);
    return chunk;
}

// A PNG that claims to be huge, with a stream of zeros that inflates far.
QByteArray PngBomb(quint32 w, quint32 h)
{
    // The 13 bytes start as zeros, which leaves compression, filter and interlace at their
    // standard value 0; only size, depth and colour type need setting.
    QByteArray ihdr(13, 0);
    qToBigEndian<quint32>(w, ihdr.data());
    qToBigEndian<quint32>(h, ihdr.data() + 4);
    ihdr[8] = 8;  // depth
    ihdr[9] = 2;  // RGB
    // 16 MiB of zeros deflate to roughly 16 KB, so the input stays small. At three bytes a pixel,
    // a 20000 by 20000 picture would need about 1.2 GB, far more than this stream yields.
    const QByteArray zeros(16 * 1024 * 1024, 0);
    // `size` goes in as the room available and comes out as the length used. The array is cut to
    // it below, or IDAT would carry the unused tail as well.
    uLongf size = compressBound(uLong(zeros.size()));
    QByteArray packed(qsizetype(size), 0);
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(zeros.constData()),
              uLong(zeros.size()), 9);
    packed.resize(qsizetype(size));
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + PngChunk("IHDR", ihdr) + PngChunk("IDAT", packed)
         + PngChunk("IEND", QByteArray());
}

// The same last scan repeated: each pass redoes the whole picture.
QByteArray ManyScans(const QByteArray &progressive, int copies)
{
    // Searching from the end finds the real markers: inside coded scan data an FF byte is followed
    // by a stuffed 00, so neither pair can turn up there by chance.
    const qsizetype eoi = progressive.lastIndexOf(QByteArray("\xFF\xD9", 2));
    const qsizetype lastSos = progressive.lastIndexOf(QByteArray("\xFF\xDA", 2));
    if (eoi < 0 || lastSos < 0)
        return {};
    // The piece runs from the last scan's header up to, but not including, the end marker. Tables
    // defined ahead of that scan stay in force, so the repeats need none of their own. With 100
    // copies the last scan occurs 101 times before the single end marker.
    const QByteArray scan = progressive.mid(lastSos, eoi - lastSos);
    QByteArray out = progressive.left(eoi);
    for (int i = 0; i < copies; ++i)
        out += scan;
    return out + QByteArray("\xFF\xD9", 2);
}

} // namespace

class TestPicture : public QObject
{
    Q_OBJECT
private:
    // Shared by the tests and removed with the test object. File names must stay distinct between
    // tests, and "absent.jpg" must never be created, because one test relies on its absence.
    QTemporaryDir m_dir;

private Q_SLOTS:
    void decodesEveryKind_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("kind");
        QTest::newRow("jpeg") << QByteArray("jpg") << false << int(Picture::Format::Jpeg);
        QTest::newRow("progressive jpeg") << QByteArray("jpg") << true << int(Picture::Format::Jpeg);
        QTest::newRow("png") << QByteArray("png") << false << int(Picture::Format::Png);
        QTest::newRow("gif") << QByteArray("gif") << false << int(Picture::Format::Gif);
        QTest::newRow("bmp") << QByteArray("bmp") << false << int(Picture::Format::Bmp);
    }
    void decodesEveryKind()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, progressive);
        QFETCH(int, kind);
        // Neither side is a multiple of 8 (321 = 40 * 8 + 1, 123 = 15 * 8 + 3), so a JPEG ends in
        // partly filled blocks and the decoder has to trim them to the exact size.
        const Picture::Decoded d = Picture::DecodeData(Encoded(TestPictures::Photo(321, 123), format, progressive));
        QVERIFY(d.ok());
        QCOMPARE(int(d.format), kind);
        QCOMPARE(d.progressive, progressive);
        QCOMPARE(d.image.size(), QSize(321, 123));
        // Callers get an opaque picture whatever the source format, including PNG and GIF, which
        // can carry transparency.
        QVERIFY(!d.image.hasAlphaChannel());
    }

    // DCT scaling never goes below what the caller needs.
    void scaledDecode_data()
    {
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QSize>("decoded");
        // An invalid size asks for no reduction. 4000 by 3000 at an eighth is exactly 500 by 375,
        // so that minimum is just met; one pixel more in width forces the next step, a quarter.
        QTest::newRow("none") << QSize() << QSize(4000, 3000);
        QTest::newRow("1/8") << QSize(500, 375) << QSize(500, 375);
        QTest::newRow("1/4 (1/8 too small)") << QSize(501, 375) << QSize(1000, 750);
        // A sixteenth would be enough for this minimum, but the decode stops at an eighth. The
        // caller therefore has to accept a larger picture than it asked for.
        QTest::newRow("rounded up sizes") << QSize(250, 187) << QSize(500, 375);
    }
    void scaledDecode()
    {
        QFETCH(QSize, minimum);
        QFETCH(QSize, decoded);
        // Static, so the 12-megapixel photo is drawn and encoded once and not again for each row.
        static const QByteArray jpeg = Encoded(TestPictures::Photo(4000, 3000), "jpg");
        const Picture::Decoded d = Picture::DecodeData(jpeg, [&](QSize) { return minimum; });
        QVERIFY(d.ok());
        // The source size stays that of the file even when the decoded image is smaller, so
        // callers can still tell the original dimensions.
        QCOMPARE(d.sourceSize, QSize(4000, 3000));
        QCOMPARE(d.image.size(), decoded);
    }

    // The memory a decode will hold, judged from the header of the file as
    // it lies on disk: the decoded picture at the scale the minimum allows
    // (and every coefficient of a progressive JPEG), beside the file itself
    // unless it is a JPEG (read while it is decoded).
    void decodeBytesFromTheHeader_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<qint64>("decoded"); // beyond the file's own size
        const QImage photo = TestPictures::Photo(800, 600);
        // Four bytes a pixel: 1,920,000 at full size. An eighth gives 30,000; a minimum width of
        // 101 just misses that scale, so a quarter is counted, 120,000.
        QTest::newRow("jpeg, full size") << Encoded(photo, "jpg") << QSize() << qint64(800 * 600 * 4);
        QTest::newRow("jpeg, an eighth") << Encoded(photo, "jpg") << QSize(100, 75) << qint64(100 * 75 * 4);
        QTest::newRow("jpeg, a quarter") << Encoded(photo, "jpg") << QSize(101, 75) << qint64(200 * 150 * 4);
        // Twice 1,920,000, because the decoded picture and its opaque copy are held at the same
        // time.
        QTest::newRow("png, with its opaque copy") << Encoded(photo, "png") << QSize() << qint64(2 * 800 * 600 * 4);
        // Nothing is added for a decode, yet the result is not zero: as the file is no JPEG, its
        // own 10 bytes are expected.
        QTest::newRow("not a picture") << QByteArray("just text\n") << QSize() << qint64(0);
    }
    void decodeBytesFromTheHeader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QSize, minimum);
        QFETCH(qint64, decoded);
        const QString path = m_dir.filePath(QStringLiteral("estimate"));
        QVERIFY(WriteFile(path, content));
        const Picture::MinimumSize wanted = [minimum](QSize) { return minimum; };
        const bool jpeg = content.startsWith("\xFF\xD8\xFF");
        // A row without a minimum passes an empty callback, not one that returns an invalid size,
        // so the estimate is also tried with no callback at all.
        QCOMPARE(Picture::DecodeBytes(path, minimum.isValid() ? wanted : Picture::MinimumSize()),
                 (jpeg ? 0 : qint64(content.size())) + decoded);
    }

    // A progressive JPEG keeps every coefficient until its last scan: at the
    // least two bytes a pixel for its brightness alone.
    void decodeBytesOfAProgressiveJpeg()
    {
        const QString path = m_dir.filePath(QStringLiteral("estimate-progressive.jpg"));
        const QByteArray jpeg = Encoded(TestPictures::Photo(800, 600), "jpg", true);
        QVERIFY(WriteFile(path, jpeg));
        // 1,920,000 bytes of pixels plus 960,000 of coefficients make 2,880,000. This is a lower
        // bound because the colour coefficients come on top and depend on how the colours are
        // subsampled.
        QVERIFY(Picture::DecodeBytes(path) >= 800 * 600 * 4 + 800 * 600 * 2);
    }

    // Nothing to decode, and nothing waited for.
    void decodeBytesOfWhatIsNoFile()
    {
        QCOMPARE(Picture::DecodeBytes(m_dir.filePath(QStringLiteral("absent.jpg"))), qint64(0));
        QCOMPARE(Picture::DecodeBytes(m_dir.path()), qint64(0));
        // Opening a FIFO for reading normally blocks until a writer appears. The estimate has to
        // return 0 without doing so, or a stray FIFO in a picture folder would hang the caller.
        TestSupport::FifoTrap fifo(m_dir.filePath(QStringLiteral("fifo.jpg")));
        QVERIFY(fifo.IsValid());
        QCOMPARE(Picture::DecodeBytes(fifo.Path()), qint64(0));
        QVERIFY2(!fifo.Waited(), "the estimate waited on a FIFO");
    }

    // The longer side sets the scale: 1200 by 600 into 86 by 86 gives 86 by 600 * 86 / 1200 = 43.
    // A picture that already fits, 20 by 10, is returned at its own size and not enlarged.
    void fitKeepsProportions()
    {
        const QString path = m_dir.filePath(QStringLiteral("fit.jpg"));
        QVERIFY(WriteFile(path, Encoded(TestPictures::Photo(1200, 600), "jpg")));
        QCOMPARE(Picture::DecodeToFit(path, QSize(86, 86)).size(), QSize(86, 43));
        QCOMPARE(Picture::ReadSize(path), QSize(1200, 600));
        const QString small = m_dir.filePath(QStringLiteral("small.png"));
        QVERIFY(WriteFile(small, Encoded(TestPictures::Photo(20, 10), "png")));
        QCOMPARE(Picture::DecodeToFit(small, QSize(86, 86)).size(), QSize(20, 10));
    }

    // A cut file: what was decoded is kept once the header is there; no cut
    // length may crash or hang.
    void cutFiles_data()
    {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("progressive");
        QTest::newRow("jpeg") << QByteArray("jpg") << false;
        QTest::newRow("progressive jpeg") << QByteArray("jpg") << true;
        QTest::newRow("png") << QByteArray("png") << false;
        QTest::newRow("gif") << QByteArray("gif") << false;
        QTest::newRow("bmp") << QByteArray("bmp") << false;
    }
    void cutFiles()
    {
        QFETCH(QByteArray, format);
        QFETCH(bool, progressive);
        const QByteArray whole = Encoded(TestPictures::Photo(200, 150), format, progressive);
        QVERIFY(!whole.isEmpty());
        int kept = 0;
        // Steps through about 300 cut lengths, or every length for a file under 600 bytes. A
        // 30,000-byte file is cut at 0, 100, 200 and so on to 29,900; the whole file is never
        // tried.
        for (qsizetype n = 0; n < whole.size(); n += qMax<qsizetype>(1, whole.size() / 300)) {
            const Picture::Decoded d = Picture::DecodeData(whole.left(n));
            // A refused cut is acceptable in any format, but a picture that is returned must keep
            // the opaque rule even when part of it is missing.
            if (d.ok()) {
                QVERIFY(!d.image.hasAlphaChannel());
                ++kept;
            }
        }
        // Only JPEG has to yield something from most cuts. For the other formats the loop just has
        // to finish.
        if (format == "jpg")
            QVERIFY2(kept > 200, "a cut JPEG keeps what was decoded");
    }

    void hostileHeaders()
    {
        const QByteArray small = Encoded(TestPictures::Photo(64, 64), "jpg");
        const QByteArray prog = Encoded(TestPictures::Photo(64, 64), "jpg", true);
        // At four bytes a pixel the claimed size would take about 17 GB, while the file behind it
        // holds 64 by 64. The baseline and the progressive file must both be refused.
        QVERIFY(!Picture::DecodeData(WithJpegSize(small, 65500, 65500)).ok());
        QVERIFY(!Picture::DecodeData(WithJpegSize(prog, 65500, 65500)).ok());
        QVERIFY(!Picture::ReadSize(QString()).isValid());
        // Thousands of scans are refused; a few hundred are still a picture.
        QVERIFY(!Picture::DecodeData(ManyScans(prog, 5000)).ok());
        // The accepted case guards the limit from the other side: a limit set too low would turn
        // away real pictures with many scans.
        QVERIFY(Picture::DecodeData(ManyScans(prog, 100)).ok());
        QVERIFY(!Picture::DecodeData(PngBomb(60000, 60000)).ok());
        // 400 million pixels at four bytes are 1.6 GB, which still fits a signed 32-bit number.
        // The refusal must hold here too, not just where such a count would overflow.
        QVERIFY(!Picture::DecodeData(PngBomb(20000, 20000)).ok());
        QVERIFY(!Picture::DecodeData(QByteArray()).ok());
    }

    // Random bytes under every name, with and without a true signature.
    void randomBytes()
    {
        // A fixed seed makes each run produce the same files, so a failure can be repeated.
        // Changing the loops or the order of draws changes every file after that point.
        QRandomGenerator random(1234);
        // Explicit lengths matter where a prefix holds a zero byte: without the 4, "II*\0" would
        // lose its last byte.
        const QList<QByteArray> prefixes = {QByteArray(), QByteArray("\xFF\xD8\xFF", 3),
                                            QByteArray("\x89PNG\r\n\x1a\n", 8), QByteArray("GIF89a"),
                                            QByteArray("BM"), QByteArray("II*\0", 4)};
        int n = 0;
        for (const char *ext : {"jpg", "jpeg", "png", "gif", "bmp", "tif"}) {
            for (const QByteArray &prefix : prefixes) {
                for (int round = 0; round < 4; ++round) {
                    QByteArray bytes = prefix;
                    const int len = int(random.bounded(1, 4000));
                    for (int i = 0; i < len; ++i)
                        bytes.append(char(random.bounded(256)));
                    const QString path = m_dir.filePath(QStringLiteral("r%1.%2").arg(n++).arg(QLatin1String(ext)));
                    QVERIFY(WriteFile(path, bytes));
                    const Picture::Decoded d = Picture::Decode(path);
                    if (d.ok())
                        QVERIFY(!d.image.hasAlphaChannel());
                    // The outcome is ignored on purpose, as random bytes may fail in any way; the
                    // call only has to return. The empty callback shows that messages are
                    // optional.
                    SquarePicture::MakeCopy(SquarePicture::Variant::Listing, path, path + QStringLiteral(".out.jpg"),
                                            150, {});
                }
            }
        }
        const QString empty = m_dir.filePath(QStringLiteral("empty.jpg"));
        QVERIFY(WriteFile(empty, QByteArray()));
        QStringList messages;
        // An existing file of zero bytes counts as unreadable, not missing, and is reported
        // exactly once.
        QCOMPARE(SquarePicture::MakeCopy(SquarePicture::Variant::Slot, empty, empty + QStringLiteral(".out"), 150,
                                         [&](const QString &t) { messages.append(t); }),
                 SquarePicture::Outcome::Unreadable);
        QCOMPARE(messages.size(), 1);
    }

    // The copies made together are the copies made one after another: same
    // outcomes, same messages in the same order, the same bytes on disk. A
    // copy read as the source of a later one is read once it has been made.
    void copiesTogetherAsOneAfterAnother()
    {
        using namespace SquarePicture;
        const QString in = m_dir.filePath(QStringLiteral("together-in"));
        QVERIFY(QDir().mkpath(in));
        struct Source
        {
            const char *name;
            const char *format;
            bool progressive;
            QSize size;
        };
        // The mix covers upper-case and long extensions, both JPEG kinds, and a 2000 by 40 strip
        // whose sides differ by a factor of 50.
        const Source sources[] = {{"a.jpg", "jpg", false, {1600, 1200}}, {"b.JPG", "jpg", true, {900, 1300}},
                                  {"c.png", "png", false, {700, 500}},   {"d.gif", "gif", false, {320, 200}},
                                  {"e.bmp", "bmp", false, {640, 480}},   {"f.jpeg", "jpg", false, {2000, 40}}};
        QStringList pictures;
        for (const Source &source : sources) {
            pictures.append(in + u'/' + QLatin1String(source.name));
            QVERIFY(TestPictures::Write(TestPictures::Photo(source.size.width(), source.size.height()),
                                        pictures.last(), source.format, source.progressive));
        }
        const QString broken = in + QStringLiteral("/broken.jpg");
        // The signature is right and the rest is not, so the file looks like a JPEG until it is
        // decoded.
        QVERIFY(WriteFile(broken, QByteArray("\xFF\xD8\xFF not a picture")));
        const QString missing = in + QStringLiteral("/missing.png");

        // Builds the same job list for whichever folder it is given. Two variants and three sides
        // make six rows of ten sources, so 60 targets named 1.jpg to 60.jpg.
        auto jobsInto = [&](const QString &folder, bool readsACopy) {
            QList<CopyJob> jobs;
            int n = 0;
            for (const Variant variant : {Variant::Slot, Variant::Listing})
                for (const int side : {150, 300, 0}) {
                    QStringList row = pictures;
                    // The failing sources sit between good ones: a, b, missing, c, broken, d, e,
                    // f, then an absent path and an empty one. A result or message that slips to a
                    // neighbouring job would show in the comparison.
                    row.insert(2, missing);
                    row.insert(4, broken);
                    row << QStringLiteral("/nowhere/shot.tif") << QString();
                    for (const QString &source : std::as_const(row))
                        jobs.append({variant, source, folder + QStringLiteral("/%1.jpg").arg(++n), side});
                }
            // The extra job's source is the first job's target, which does not exist when the
            // batch starts. It succeeds only if the batch waits for that copy.
            if (readsACopy)
                jobs.append({Variant::Listing, jobs.at(0).target, folder + QStringLiteral("/last.jpg"), 150});
            return jobs;
        };
        for (const bool readsACopy : {false, true}) {
            const QString together = m_dir.filePath(QStringLiteral("together-%1").arg(readsACopy));
            const QString alone = m_dir.filePath(QStringLiteral("alone-%1").arg(readsACopy));
            QVERIFY(QDir().mkpath(together) && QDir().mkpath(alone));
            const QList<CopyJob> jobs = jobsInto(together, readsACopy);
            const QList<CopyResult> results = MakeCopies(jobs);
            QCOMPARE(results.size(), jobs.size());
            const QList<CopyJob> oneByOne = jobsInto(alone, readsACopy);
            QStringList messagesTogether, messagesAlone;
            for (qsizetype i = 0; i < oneByOne.size(); ++i) {
                const CopyJob &job = oneByOne.at(i);
                // Declared inside the loop so that it stays empty when no message is sent; the
                // batch result must then be empty as well.
                QString message;
                const Outcome outcome = MakeCopy(job.variant, job.source, job.target, job.side,
                                                 [&](const QString &text) { message = text; });
                QCOMPARE(int(results.at(i).outcome), int(outcome));
                QCOMPARE(results.at(i).message, message);
                const QString target = jobs.at(i).target;
                // Failed jobs are compared too: both ways must agree on whether a target file
                // exists at all.
                QCOMPARE(QFile::exists(target), QFile::exists(job.target));
                QVERIFY2(ReadFile(target) == ReadFile(job.target), qPrintable(target));
                messagesTogether.append(results.at(i).message);
                messagesAlone.append(message);
            }
            QCOMPARE(messagesTogether, messagesAlone);
            // Six is one for each pair of variant and side, so the same source fails with the same
            // text in every row.
            QCOMPARE(messagesAlone.filter(QStringLiteral("cannot be located")).size(), 6);
            QCOMPARE(messagesAlone.filter(QStringLiteral("error with image file")).size(), 6);
            if (readsACopy)
                QCOMPARE(int(results.last().outcome), int(Outcome::Written));
        }
    }

    // A picture that changes under the same name is read again for its next
    // copy, even straight after the last one.
    void changedPictureIsReadAgain()
    {
        using namespace SquarePicture;
        const QString path = m_dir.filePath(QStringLiteral("changing.jpg"));
        const QString fresh = m_dir.filePath(QStringLiteral("fresh.jpg"));
        QVERIFY(TestPictures::Write(TestPictures::Photo(800, 600), path, "jpg"));
        // This first copy reads the old content, so anything remembered from it would show up in
        // the second copy.
        QCOMPARE(MakeCopy(Variant::Listing, path, path + QStringLiteral(".1"), 300, {}), Outcome::Written);
        // Same name and same dimensions, so only the content tells the two apart, and no pause is
        // made before the next copy.
        QVERIFY(TestPictures::Write(TestPictures::Solid(800, 600), path, "jpg"));
        QVERIFY(QFile::copy(path, fresh));
        QCOMPARE(MakeCopy(Variant::Listing, path, path + QStringLiteral(".2"), 300, {}), Outcome::Written);
        // The same new content under a name not read before serves as the reference: ".2" must
        // equal it and differ from ".1".
        QCOMPARE(MakeCopy(Variant::Listing, fresh, fresh + QStringLiteral(".2"), 300, {}), Outcome::Written);
        QVERIFY(ReadFile(path + QStringLiteral(".2")) != ReadFile(path + QStringLiteral(".1")));
        QCOMPARE(ReadFile(path + QStringLiteral(".2")), ReadFile(fresh + QStringLiteral(".2")));
        // Once the source is gone the copy must report it missing, not reuse a picture read
        // earlier.
        QVERIFY(QFile::remove(path));
        QStringList messages;
        QCOMPARE(MakeCopy(Variant::Listing, path, path + QStringLiteral(".3"), 300,
                          [&](const QString &t) { messages.append(t); }),
                 Outcome::Missing);
        QCOMPARE(messages.size(), 1);
    }

    void encoderQuality()
    {
        const QImage photo = TestPictures::Photo(100, 80);
        const TestPictures::JpegFacts q90 = TestPictures::ReadJpegFacts(Picture::EncodeJpeg(photo, 90, false));
        // The standard brightness table starts at 16. Quality 90 scales it to 20 percent, and (16
        // * 20 + 50) / 100 rounds down to 3. At quality 100 every entry is clamped to 1, hence the
        // largest value checked below.
        QCOMPARE(q90.lumaDc, 3);
        QVERIFY(!q90.progressive);
        const TestPictures::JpegFacts q100 = TestPictures::ReadJpegFacts(Picture::EncodeJpeg(photo, 100, true));
        QCOMPARE(q100.maxQuant, 1);
        QVERIFY(q100.progressive);
        QVERIFY(q100.scans > 1);
        // A null image gives empty bytes, so callers can test the result before they write it.
        QVERIFY(Picture::EncodeJpeg(QImage(), 90, false).isEmpty());
    }
};

// QImage works without a GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
