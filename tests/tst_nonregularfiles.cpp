/*
 * Hands the program's readers paths that exist but are not ordinary files: a FIFO, a device, a
 * folder and a link to a device. The data-driven test makes one FIFO per row; the row's tag picks
 * the reader to call, and its name says where the FIFO lies below a temporary folder. Once the
 * reader has answered, the FIFO is asked whether anything waited on it and whether it is still in
 * place. The last test is the counterpart: a RegularFile that refused everything would fail there.
 */
#include "builder/GallerySlots.h"
#include "builder/SquarePicture.h"
#include "core/FifoTrap.h"
#include "core/TestSupport.h"
#include "editors/BannerDesign.h"
#include "editors/ImageList.h"
#include "hosting/DefaultTheme.h"
#include "platform/Picture.h"
#include "platform/RegularFile.h"
#include "platform/Spelling.h"
#include "platform/TextFile.h"
#include "shell/SavedListing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

// A FIFO where the program reads a file named by the seller or by a stored
// file: each reader refuses it at once, as it would a missing file, and none
// waits for a writer.
class TestNonRegularFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The tag of a row has to match a branch of the test exactly, or the row ends in QFAIL. A new
    // reader therefore needs both a row here and a branch there.
    void fifoIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("picture") << "p.jpg";
        QTest::newRow("picture size") << "size.jpg";
        QTest::newRow("gallery picture size") << "gallery.jpg";
        QTest::newRow("square copy") << "square.jpg";
        QTest::newRow("image list copy") << "previous.jpg";
        QTest::newRow("text file") << "notes.txt";
        // SavedListing is given the folder and not the file, so these three names must lie in
        // Saves/one, the folder the test passes.
        QTest::newRow("saved listing data.ini") << "Saves/one/data.ini";
        QTest::newRow("saved listing side file") << "Saves/one/htmldescription.txt";
        QTest::newRow("saved listing layout") << "Saves/one/layout.dat";
        QTest::newRow("theme.ini") << "theme.ini";
        QTest::newRow("banner.dat") << "banners/banner.dat";
        QTest::newRow("personal dictionary") << "Dictionaries/personal.dic";
    }
    void fifoIsRefusedAtOnce()
    {
        QFETCH(QString, name);
        // Declared before the FifoTrap and so destroyed after it: the folder outlives the FIFO
        // made in it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/Saves/one");
        // The side file rows need a readable data.ini beside the FIFO, so that CanOpen can
        // succeed. Saves/one/layout.dat gets one; Saves/one/data.ini does not, as there the FIFO
        // itself takes that path.
        if (name.startsWith(QLatin1String("Saves/")) && !name.endsWith(QLatin1String("data.ini")))
            QVERIFY(WriteFile(folder + QStringLiteral("/data.ini"), "[CHECKED]\r\nF=NO\r\n[SETTINGS]\r\nFontSize=+1\r\n"));
        FifoTrap fifo(dir.path() + u'/' + name);
        QVERIFY(fifo.IsValid());
        const QString path = fifo.Path();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());

        QVERIFY(!RegularFile::Is(path));
        if (tag == QLatin1String("picture")) {
            QVERIFY(!Picture::Decode(path).ok());
            QVERIFY(Picture::DecodeToFit(path, QSize(50, 50)).isNull());
        } else if (tag == QLatin1String("picture size")) {
            QVERIFY(!Picture::ReadSize(path).isValid());
        } else if (tag == QLatin1String("gallery picture size")) {
            // This reader reports failure as a width of 0, where Picture::ReadSize gives an
            // invalid size.
            QCOMPARE(ReadPictureSize(path).w, 0);
        } else if (tag == QLatin1String("square copy")) {
            QStringList messages;
            const auto outcome = SquarePicture::MakeCopy(SquarePicture::Variant::Listing, path, dir.path() + "/1000.jpg",
                                                         300, [&](const QString &m) { messages << m; });
            QCOMPARE(outcome, SquarePicture::Outcome::Missing);
            // A refused source must not leave an empty or partial target behind.
            QVERIFY(!QFileInfo::exists(dir.path() + "/1000.jpg"));
        } else if (tag == QLatin1String("image list copy")) {
            QCOMPARE(ImageList::MeasureFile(path), ImageList::UnreadableFileBytes);
            // The target folder is made first, so that the copy cannot fail merely for want of it.
            QVERIFY(QDir().mkpath(dir.path() + "/previous_images"));
            QVERIFY(!ImageList::CopyIntoFolder(path, dir.path() + "/previous_images"));
        } else if (tag == QLatin1String("text file")) {
            // Starts out filled, so the check for empty text proves that a failed load clears what
            // the caller held.
            QString text = QStringLiteral("old");
            QVERIFY(!TextFile::LoadText(path, text));
            QVERIFY(text.isEmpty());
        } else if (tag == QLatin1String("saved listing data.ini")) {
            QVERIFY(!SavedListing::CanOpen(folder));
            // Read may be called even where CanOpen says no; the font size then comes back empty.
            QCOMPARE(SavedListing::Read(folder).Settings.FontSize, QString());
        } else if (tag == QLatin1String("saved listing side file")) {
            QVERIFY(SavedListing::CanOpen(folder));
            const SavedListingRecord r = SavedListing::Read(folder);
            QVERIFY(r.HtmlDescription.isEmpty());
            // The +1 comes from the data.ini written above: a refused side file costs only its own
            // field, not the settings.
            QCOMPARE(r.Settings.FontSize, QString("+1"));
        } else if (tag == QLatin1String("saved listing layout")) {
            // As without the file: the block order stays as it was.
            QVERIFY(SavedListing::CanOpen(folder));
            QVERIFY(SavedListing::Read(folder).Layout.isEmpty());
        } else if (tag == QLatin1String("theme.ini")) {
            QVERIFY(!DefaultTheme::Read(path).Present());
        } else if (tag == QLatin1String("banner.dat")) {
            QVERIFY(!BannerDesign::ReadBannerDat(path).Exists);
        } else if (tag == QLatin1String("personal dictionary")) {
            // The checker takes the folder and opens in spite of the FIFO in it. Add returns false
            // for the word, yet Check returns true for it afterwards.
            Spelling::SpellChecker checker(dir.path() + QStringLiteral("/Dictionaries"));
            QVERIFY(checker.IsOpen());
            QVERIFY(!checker.Add(QStringLiteral("quikc")));
            QVERIFY(checker.Check(QStringLiteral("quikc")));
        } else {
            QFAIL("no such row");
        }
        // Asked only after the reader has run, since before that nothing could have waited.
        QVERIFY2(!fifo.Waited(), "the program waited on a FIFO");
        QVERIFY(fifo.StillThere());
    }

    // What the program opens by name is checked once it is open too, and a
    // device is no file either.
    void devicesAreRefused()
    {
        // -1 marks a path without a usable size, a value no real file length can take.
        QCOMPARE(RegularFile::Measure(QStringLiteral("/dev/zero")), qint64(-1));
        QByteArray data;
        // /dev/zero delivers bytes without end, so a reader looking for its end would never
        // return.
        QVERIFY(!RegularFile::ReadAll(QStringLiteral("/dev/zero"), data, 1024));
        QVERIFY(!RegularFile::ReadAll(QDir::tempPath(), data, 1024));
        QTemporaryDir dir;
        // The link has a picture's name, but what counts is the device it leads to.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), dir.path() + "/zero.jpg"));
        QVERIFY(!Picture::Decode(dir.path() + "/zero.jpg").ok());
    }

    void regularFilesAreRead()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + "/a.txt";
        QVERIFY(WriteFile(path, "12345"));
        QCOMPARE(RegularFile::Measure(path), qint64(5));
        QByteArray data;
        // The limit is inclusive: 5 bytes pass with a limit of 5 and are refused with 4.
        QVERIFY(RegularFile::ReadAll(path, data, 5));
        QCOMPARE(data, QByteArray("12345"));
        QVERIFY(!RegularFile::ReadAll(path, data, 4));
        // A link as such is no reason to refuse: this one leads to a regular file and is read like
        // it.
        QVERIFY(QFile::link(path, dir.path() + "/link.txt"));
        QVERIFY(RegularFile::ReadAll(dir.path() + "/link.txt", data, 5));
        QVERIFY(RegularFile::Copy(path, dir.path() + "/b.txt"));
        QCOMPARE(ReadFile(dir.path() + "/b.txt"), QByteArray("12345"));
    }
};

// No application object is created, so the code called here has to work without one.
QTEST_APPLESS_MAIN(TestNonRegularFiles)
#include "tst_nonregularfiles.moc"
