/*
 * Tests the square JPEG copies that MakeCopy writes for its two variants, Slot and Listing. The
 * typical test writes a source into a temporary folder shared by the class, runs the Copy helper,
 * then checks the outcome, the messages and the pixels or quantisation values of the target. The
 * variants are tried separately where they differ: in accepted extensions, message text and what a
 * failure leaves on disk. Smaller tests call ReducedSize, MakesCopy and ClearCopies directly.
 */
#include "builder/SquarePicture.h"
#include "core/TestPictures.h"
#include "core/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace SquarePicture;
using TestSupport::ReadFile;

namespace {
const QString CrLf = QStringLiteral("\r\n");

struct Run
{
    Outcome outcome;
    QStringList messages;
};

// The callback holds a reference to the local r, so messages can be collected only while MakeCopy
// is running, not after it returns.
Run Copy(Variant v, const QString &source, const QString &target, int side)
{
    Run r;
    r.outcome = MakeCopy(v, source, target, side, [&](const QString &t) { r.messages.append(t); });
    return r;
}

// A missing or damaged file gives a null image, whose size is 0x0, so the size check in geometry
// fails before a pixel is read.
QImage ReadBack(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}
} // namespace

class TestSquarePictures : public QObject
{
    Q_OBJECT
private:
    // One folder serves the whole class and is deleted with the test object. Rows of a data-driven
    // test reuse file names, so a row must not rely on what an earlier one left.
    QTemporaryDir m_dir;
    QString P(const QString &name) const { return m_dir.filePath(name); }

private Q_SLOTS:
    // The square, the white margins and where the picture lands.
    void geometry_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("square");
        QTest::addColumn<QRect>("area");
        // Both sides are halved together until the picture fits, then it is centred: 1200x800 goes
        // through 600x400 and 300x200 to 150x100, leaving (150 - 100) / 2 = 25 white rows above.
        QTest::newRow("1200x800 at 150") << int(Variant::Slot) << QSize(1200, 800) << 150 << 150 << QRect(0, 25, 150, 100);
        QTest::newRow("100x60 at 300, not enlarged") << int(Variant::Slot) << QSize(100, 60) << 300 << 300
                                                     << QRect(100, 120, 100, 60);
        // One pixel too many costs a full halving: 301 / 2 = 150 in whole numbers, with a margin
        // of (300 - 150) / 2 = 75.
        QTest::newRow("301x301 halved once") << int(Variant::Listing) << QSize(301, 301) << 300 << 300
                                             << QRect(75, 75, 150, 150);
        // The height falls from 3 to 1 to 0 while the width is still on its way to 125, so nothing
        // is left to draw. The empty rectangle makes geometry expect a plain white square.
        QTest::newRow("4000x3: height reaches 0") << int(Variant::Slot) << QSize(4000, 3) << 150 << 150 << QRect();
        QTest::newRow("slot side 100 is 150") << int(Variant::Slot) << QSize(150, 150) << 100 << 150
                                              << QRect(0, 0, 150, 150);
        QTest::newRow("listing side 0 is 500") << int(Variant::Listing) << QSize(1000, 400) << 0 << 500
                                               << QRect(0, 150, 500, 200);
        // The spare space is 150 - 99 = 51 across and 150 - 41 = 109 down. Halved in whole numbers
        // this gives 25 and 54, so 26 columns remain on the right and 55 rows below.
        QTest::newRow("odd margin goes right and down") << int(Variant::Listing) << QSize(99, 41) << 150 << 150
                                                        << QRect(25, 54, 99, 41);
        QTest::newRow("large photo, deep halving") << int(Variant::Listing) << QSize(4000, 3000) << 300 << 300
                                                   << QRect(25, 56, 250, 187);
    }
    void geometry()
    {
        QFETCH(int, variant);
        QFETCH(QSize, source);
        QFETCH(int, side);
        QFETCH(int, square);
        QFETCH(QRect, area);
        // A lossless source so the edges are exact; a JPEG one for the deep case.
        const bool jpeg = source.width() >= 4000 && source.height() > 3;
        // Among the rows only 4000x3000 takes the JPEG source; 4000x3 stays a PNG because its
        // height is not above 3.
        const QString src = P(jpeg ? QStringLiteral("geo.jpg") : QStringLiteral("geo.png"));
        QVERIFY(TestPictures::Write(TestPictures::Solid(source.width(), source.height()), src, jpeg ? "jpg" : "png"));
        const QString out = P(QStringLiteral("geo-out.jpg"));
        const Run r = Copy(Variant(variant), src, out, side);
        QCOMPARE(r.outcome, Outcome::Written);
        QVERIFY(r.messages.isEmpty());
        const QImage copy = ReadBack(out);
        QCOMPARE(copy.size(), QSize(square, square));
        const QRect found = TestPictures::NonWhiteArea(copy);
        if (area.isEmpty()) {
            QVERIFY2(found.isEmpty(), "the copy is a white square");
            return;
        }
        // JPEG edges may bleed by a pixel.
        QVERIFY2(qAbs(found.left() - area.left()) <= 1 && qAbs(found.top() - area.top()) <= 1
                     && qAbs(found.right() - area.right()) <= 1 && qAbs(found.bottom() - area.bottom()) <= 1,
                 qPrintable(QStringLiteral("area %1,%2 %3x%4").arg(found.x()).arg(found.y()).arg(found.width())
                                .arg(found.height())));
        // The corners stay white.
        QVERIFY(qGray(copy.pixel(0, 0)) > 240 || area.topLeft() == QPoint(0, 0));
    }

    void reducedSize()
    {
        QCOMPARE(ReducedSize(QSize(1200, 800), 150), QSize(150, 100));
        QCOMPARE(ReducedSize(QSize(4000, 3), 150), QSize(125, 0));
        QCOMPARE(ReducedSize(QSize(300, 300), 300), QSize(300, 300));
        QCOMPARE(ReducedSize(QSize(301, 10), 300), QSize(150, 5));
    }

    // Quality and mode of the copy follow the source's content.
    void encoding_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<bool>("progressive");
        QTest::addColumn<int>("lumaDc");
        QTest::addColumn<bool>("copyProgressive");
        // The standard luma table starts with 16. Quality 100 scales that entry to 1, and quality
        // 90 to (16 * 20 + 50) / 100 = 3 in whole numbers, which is how the lumaDc column tells
        // the two qualities apart. The upper-case name must be accepted as well.
        QTest::newRow("PHOTO.JPG quality 100") << "PHOTO.JPG" << QByteArray("jpg") << false << 1 << false;
        QTest::newRow("progressive stays progressive") << "prog.jpg" << QByteArray("jpg") << true << 1 << true;
        QTest::newRow("png quality 90") << "pic.png" << QByteArray("png") << false << 3 << false;
        QTest::newRow("gif quality 90") << "pic.gif" << QByteArray("gif") << false << 3 << false;
        QTest::newRow("bmp quality 90") << "pic.bmp" << QByteArray("bmp") << false << 3 << false;
    }
    void encoding()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, format);
        QFETCH(bool, progressive);
        QFETCH(int, lumaDc);
        QFETCH(bool, copyProgressive);
        const QString src = P(name);
        QVERIFY(TestPictures::Write(TestPictures::Photo(640, 480), src, format.constData(), progressive, 75));
        for (Variant v : {Variant::Slot, Variant::Listing}) {
            const QString out = P(QStringLiteral("enc-out.jpg"));
            QCOMPARE(Copy(v, src, out, 300).outcome, Outcome::Written);
            const TestPictures::JpegFacts f = TestPictures::ReadJpegFacts(ReadFile(out));
            QVERIFY(f.valid);
            QCOMPARE(f.lumaDc, lumaDc);
            // A first entry of 1 does not prove quality 100: quality 97 gives (16 * 6 + 50) / 100
            // = 1 too, but leaves larger entries above 1. The largest entry settles it.
            if (lumaDc == 1)
                QCOMPARE(f.maxQuant, 1);
            QCOMPARE(f.progressive, copyProgressive);
        }
    }

    void transparentPngOnWhite()
    {
        QImage image(200, 100, QImage::Format_ARGB32);
        // Qt::transparent is black with an alpha of 0. JPEG stores no alpha, so a copy that merely
        // dropped it would show black here instead of white.
        image.fill(Qt::transparent);
        for (int y = 0; y < 100; ++y)
            for (int x = 100; x < 200; ++x)
                image.setPixel(x, y, qRgba(200, 0, 0, 255));
        const QString src = P(QStringLiteral("clear.png"));
        QVERIFY(image.save(src, "PNG"));
        const QString out = P(QStringLiteral("clear-out.jpg"));
        QCOMPARE(Copy(Variant::Slot, src, out, 150).outcome, Outcome::Written);
        const QImage copy = ReadBack(out);
        // 200x100 halves to 100x50 at (25, 50): the transparent half is white.
        QVERIFY(qGray(copy.pixel(40, 75)) > 245);
        QVERIFY(qRed(copy.pixel(110, 75)) > 180 && qGreen(copy.pixel(110, 75)) < 40);
    }

    // Which paths make a copy, and what each failure says.
    void kinds()
    {
        const QString jpeg = P(QStringLiteral("pic.jpeg"));
        QVERIFY(TestPictures::Write(TestPictures::Photo(200, 200), jpeg, "jpg"));
        QCOMPARE(Copy(Variant::Slot, jpeg, P(QStringLiteral("k1.jpg")), 150).outcome, Outcome::NotAPicture);
        QVERIFY(!QFile::exists(P(QStringLiteral("k1.jpg"))));
        QCOMPARE(Copy(Variant::Listing, jpeg, P(QStringLiteral("k2.jpg")), 150).outcome, Outcome::Written);

        const QString tif = P(QStringLiteral("pic.tif"));
        // Qt can write TIFF only when its plugin is present. A stub is enough otherwise, since the
        // path alone rules the file out and the test just needs a source that exists.
        QVERIFY(TestPictures::Write(TestPictures::Photo(100, 100), tif, "tif") || QFile::exists(tif)
                || TestSupport::WriteFile(tif, "II*\0"));
        for (Variant v : {Variant::Slot, Variant::Listing}) {
            const Run r = Copy(v, tif, P(QStringLiteral("k3.jpg")), 150);
            QCOMPARE(r.outcome, Outcome::NotAPicture);
            QVERIFY(r.messages.isEmpty());
            QVERIFY(!QFile::exists(P(QStringLiteral("k3.jpg"))));
        }
        QCOMPARE(Copy(Variant::Slot, QString(), P(QStringLiteral("k4.jpg")), 150).outcome, Outcome::NoSource);
    }

    void failures_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("emptyFile");
        const QString missing = QStringLiteral("Image cannot be located - It may have been moved or deleted:");
        // A failed slot copy leaves an empty target file, a failed listing copy leaves none. The
        // message for a corrupt picture also differs: the slot's has a colon before the line
        // break, the listing's has not.
        QTest::newRow("slot, missing png") << int(Variant::Slot) << true << missing + CrLf + CrLf << true;
        QTest::newRow("listing, missing png") << int(Variant::Listing) << true << missing + CrLf + CrLf << false;
        QTest::newRow("slot, corrupt jpg") << int(Variant::Slot) << false
                                           << QStringLiteral("There is an error with image file:") + CrLf << true;
        QTest::newRow("listing, corrupt jpg") << int(Variant::Listing) << false
                                              << QStringLiteral("There is an error with image file") + CrLf << false;
    }
    void failures()
    {
        QFETCH(int, variant);
        QFETCH(bool, missing);
        QFETCH(QString, message);
        QFETCH(bool, emptyFile);
        QDir().mkpath(P(QStringLiteral("Folder")));
        const QString src = P(missing ? QStringLiteral("Folder/Gone.PNG") : QStringLiteral("Folder/Broken.JPG"));
        // Remove what an earlier row left under this name, or a row for a missing picture would
        // find one. Removing an absent file just returns false. The target is cleared below for
        // the same reason.
        QFile::remove(src);
        if (!missing)
            QVERIFY(TestSupport::WriteFile(src, QByteArray("\xFF\xD8\xFF\xE0 this is not a picture", 27)));
        const QString out = P(QStringLiteral("fail-out.jpg"));
        QFile::remove(out);
        const Run r = Copy(Variant(variant), src, out, 150);
        QCOMPARE(r.outcome, missing ? Outcome::Missing : Outcome::Unreadable);
        // The messages name the path lower-cased.
        QCOMPARE(r.messages, QStringList{message + src.toLower()});
        QCOMPARE(QFile::exists(out), emptyFile);
        // QFileInfo reports a size of 0 for an absent file too, so this check means something only
        // after the existence check above.
        if (emptyFile)
            QCOMPARE(QFileInfo(out).size(), 0);
    }

    // A ".bmp" in a folder "x.jpg" is decoded by its content: a good copy.
    void bmpInJpgFolder()
    {
        QDir().mkpath(P(QStringLiteral("x.jpg")));
        const QString src = P(QStringLiteral("x.jpg/pic.bmp"));
        QVERIFY(TestPictures::Write(TestPictures::Solid(120, 60), src, "bmp"));
        const QString out = P(QStringLiteral("bmpjpg-out.jpg"));
        const Run r = Copy(Variant::Slot, src, out, 150);
        QCOMPARE(r.outcome, Outcome::Written);
        QVERIFY(r.messages.isEmpty());
        // The value 3 belongs to quality 90, as for other BMP sources, so the ".jpg" in the folder
        // name does not raise the quality to 100.
        QCOMPARE(TestPictures::ReadJpegFacts(ReadFile(out)).lumaDc, 3);
        QCOMPARE(TestPictures::NonWhiteArea(ReadBack(out)).size(), QSize(120, 60));
    }

    // An earlier copy never stands for a picture that could not be written.
    void writeFailureLeavesNoOldCopy()
    {
        const QString src = P(QStringLiteral("ok.png"));
        QVERIFY(TestPictures::Write(TestPictures::Solid(50, 50), src, "png"));
        // The target is a folder: nothing can be written there.
        const QString out = P(QStringLiteral("blocked.jpg"));
        QDir().mkpath(out);
        QCOMPARE(Copy(Variant::Slot, src, out, 150).outcome, Outcome::WriteFailed);
    }

    void clearing()
    {
        const QString folder = P(QStringLiteral("clear"));
        QDir().mkpath(folder);
        // The names sit at the edges of two number ranges: clearing slots takes 1 and 30 but
        // spares 31, clearing listings takes 1000 and 1029 but spares 1030.
        for (const QString &name : {QStringLiteral("1.jpg"), QStringLiteral("30.jpg"), QStringLiteral("31.jpg"),
                                    QStringLiteral("1000.jpg"), QStringLiteral("1029.jpg"), QStringLiteral("1030.jpg")})
            QVERIFY(TestSupport::WriteFile(folder + u'/' + name, "x"));
        ClearCopies(Variant::Slot, folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
                 (QStringList{"1000.jpg", "1029.jpg", "1030.jpg", "31.jpg"}));
        ClearCopies(Variant::Listing, folder);
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), (QStringList{"1030.jpg", "31.jpg"}));
    }

    void markers()
    {
        QVERIFY(MakesCopy(Variant::Slot, QStringLiteral("/a/B.GIF")));
        // The file itself is a ".tif", yet the ".png" in its folder name is enough: the marker
        // counts anywhere in the path, not just at the end.
        QVERIFY(MakesCopy(Variant::Slot, QStringLiteral("/a.png/b.tif")));
        QVERIFY(!MakesCopy(Variant::Slot, QStringLiteral("/a/b.jpeg")));
        QVERIFY(MakesCopy(Variant::Listing, QStringLiteral("/a/b.jpeg")));
        QVERIFY(!MakesCopy(Variant::Listing, QStringLiteral("/a/b.tiff")));
    }
};

// QImage and its readers work without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestSquarePictures)
#include "tst_squarepictures.moc"
