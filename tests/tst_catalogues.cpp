/*
 * Checks the program's built-in picture lists, first as plain data and then against a local host.
 * The data tests pin the number of names, their order at both ends and their letter case. The host
 * test joins category folders and names into addresses the way a page would, downloads each one
 * and decodes it. Flash banners and banner pictures are counted but not downloaded.
 */
#include "core/HostingStandIn.h"
#include "core/TestSupport.h"
#include "editors/BannerDesign.h"
#include "editors/Catalogues.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

class TestCatalogues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pins a folder's size and its end names, so a dropped name or a changed start or end
    // of the list shows up under that folder's name.
    void counts_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::newRow("bricks") << "bricks" << 34 << "07.jpg" << "animated10.gif";
        QTest::newRow("business") << "business" << 7 << "bluequest.jpg" << "moneybg.gif";
        QTest::newRow("computer") << "computer" << 8 << "back-003.gif" << "write013.jpg";
        QTest::newRow("marble") << "marble" << 33 << "1.jpg" << "ltgrymrb.jpg";
        QTest::newRow("metal") << "metal" << 14 << "1.gif" << "methash.jpg";
        QTest::newRow("nature") << "nature" << 23 << "leaves.jpg" << "snow1.jpg";
        QTest::newRow("paper") << "paper" << 21 << "1.gif" << "tissue.JPG";
        QTest::newRow("skyspace") << "skyspace" << 27 << "1.jpg" << "waybkgnd.gif";
        QTest::newRow("stripes") << "stripes" << 16 << "beige.gif" << "whiteblue.gif";
        QTest::newRow("water") << "water" << 20 << "1.gif" << "water_bk.jpg";
        QTest::newRow("wood") << "wood" << 27 << "3.jpg" << "woodvert.jpg";
        // An unknown folder must give an empty list and not an error.
        QTest::newRow("no category") << "nowhere" << 0 << "" << "";
    }
    void counts()
    {
        QFETCH(QString, folder);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        const QStringList names = Catalogues::BackgroundCatalogue(folder);
        QCOMPARE(names.size(), count);
        // first() and last() must not be called on an empty list, which is what the "no category"
        // row gives.
        if (count) {
            QCOMPARE(names.first(), first);
            QCOMPARE(names.last(), last);
        }
    }

    void listsAsCarried()
    {
        QCOMPARE(Catalogues::BackgroundCategories().size(), 11);
        QVERIFY(Catalogues::BackgroundCatalogue("marble").contains("Bmarble3.JPG")); // letter case kept
        int all = 0;
        for (const QString &folder : Catalogues::BackgroundCategories())
            all += Catalogues::BackgroundCatalogue(folder).size();
        // The sum of the eleven folders in the rows above: 34+7+8+33+14+23+21+27+16+20+27 = 230.
        // Adding a picture means changing its row and this total.
        QCOMPARE(all, 230);
        const QStringList flash = Catalogues::FlashBannerCatalogue();
        QCOMPARE(flash.size(), 281);
        // "No Banner" is itself an entry and counts towards the 281, which leaves 280 others.
        QCOMPARE(flash.first(), QString("No Banner"));
        QCOMPARE(Catalogues::EffectCatalogue().size(), 39);
        QCOMPARE(BannerDesign::BannerPictureCatalogue().size(), 117);
    }

    // Every address the program builds from its catalogues answers with a picture of its kind.
    void standInServesEveryCataloguePicture()
    {
        HostingStandIn standIn;
        QVERIFY(standIn.Start());
        standIn.LoadSettings();
        const QString webRoot = HostSettings::HostBase(QStringLiteral("WebRoot")) + u'/';
        // An empty setting would leave just the added slash, a length of 1.
        QVERIFY(webRoot.size() > 1);
        QStringList addresses;
        for (const QString &folder : Catalogues::BackgroundCategories())
            for (const QString &name : Catalogues::BackgroundCatalogue(folder))
                addresses << QStringLiteral("Common/BG/") + folder + u'/' + name;
        for (const QString &name : Catalogues::EffectCatalogue())
            addresses << QStringLiteral("Common/EFFECTS/") + name;
        QTemporaryDir dir;
        int index = 0;
        for (const QString &address : addresses) {
            // Files are numbered because names repeat between folders: marble and skyspace both
            // have a 1.jpg.
            const QString file = dir.filePath(QString::number(index++));
            const HttpResult result = HttpDownloadToFile(webRoot + address, file);
            QVERIFY2(result.opened && result.status == 200, qPrintable(address));
            QImageReader reader(file);
            // The numbered files have no extension, so the format is found from the content and
            // not from the name.
            const QByteArray format = reader.format();
            // Lower case first, so that names such as tissue.JPG are judged correctly; whatever is
            // not .gif must be a JPEG.
            const QByteArray expected = address.toLower().endsWith(".gif") ? "gif" : "jpeg";
            QVERIFY2(format == expected, qPrintable(address + " is " + format));
            // Decodes the whole picture, since a correct header alone would already satisfy the
            // format check.
            const QImage image = reader.read();
            QVERIFY2(!image.isNull(), qPrintable(address));
            if (address.startsWith("Common/EFFECTS/")) {
                QCOMPARE(image.size(), QSize(24, 24));
                // The corner pixel must be fully transparent, so that a floating picture does not
                // cover the page with a solid box.
                QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
            } else {
                QCOMPARE(image.size(), QSize(64, 64));
            }
        }
    }
};

QTEST_MAIN(TestCatalogues)
#include "tst_catalogues.moc"
