/*
 * Drives the live banner designer window through its own button and list handlers, then compares
 * the files, settings and page text it leaves behind. Before a test, init starts a program fixture
 * and takes the window from it; cleanup hides the window and drops the fixture. A DialogScript
 * must have its replies queued before the click that opens the dialogs, in the order in which they
 * will appear. The expected HTML is put together by Cell and Page, so a change to the banner
 * markup has to be made there as well.
 */
#include "window/WindowTestSupport.h"
#include "editors/TFormBannerDesigner.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QListWidget>
#include <QTest>

using namespace TestSupport;

namespace {
// The default colour and text are those of a banner nobody has designed yet. The position argument
// is raw attribute text, such as valign="top" align="right", and goes in unquoted.
QString Cell(const QString &width, const QString &height, const QString &picture, const QString &position,
             const QString &colour = "ffffff", const QString &text = "My eBay Listing")
{
    // The multi-argument arg() fills all markers in one pass, so a percent sign inside a picture
    // path can't be taken for a marker.
    return QStringLiteral("      <TD width=\"%1\" height=\"%2\" background=\"%3\" %4><FONT face=\"arial\" size=\"+4\" "
                          "color=\"#%5\"><B>&nbsp;%6&nbsp;</B></FONT></TD>")
        .arg(width, height, picture, position, colour, text);
}

// The cell lands at index 3 of the seven lines, which is why other tests read only .at(3) of a
// saved page.
QStringList Page(const QString &cell)
{
    return {"<CENTER>", "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\">", "    <TR>", cell, "    </TR>",
            "</TABLE>", "</CENTER>"};
}

// The suffix of the path decides the file format. Returning the path lets a call stand where the
// picture's name is wanted.
QString MakePicture(const QString &path, QSize size, const QColor &colour = QColor(20, 120, 200))
{
    QImage image(size, QImage::Format_RGB32);
    // A QImage built from a size starts with undefined pixels, so without the fill the colour
    // checks would read noise.
    image.fill(colour);
    image.save(path);
    return path;
}
} // namespace

// Qt Test runs init and cleanup around each test function, and around each row of a data-driven
// one, so no test sees files written by another.
class TestBannerDesigner : public QObject
{
    Q_OBJECT

    ProgramFixture *m_fixture = nullptr;
    // Borrowed from Windows() and never deleted here.
    TFormBannerDesigner *m_designer = nullptr;
    // Ends in a slash, so file names are appended to it directly.
    QString m_banners;

    // Selecting an item in code sends no mouse event, so the handler that reacts to the pick is
    // called by hand. The QVERIFY leaves only this helper when it fails; the calling test is
    // marked as failed but runs on.
    void PickFromList(const QString &item)
    {
        const auto found = m_designer->ListBoxBannerList->findItems(item, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        m_designer->ListBoxBannerList->setCurrentItem(found.first());
        m_designer->ListBoxBannerListMouseDown();
    }

private Q_SLOTS:
    void init()
    {
        m_fixture = new ProgramFixture();
        // Start comes before Windows() is asked for the designer. If it fails here, the two lines
        // below are not reached.
        QVERIFY(m_fixture->Start());
        m_designer = Windows().FormBannerDesigner;
        m_banners = m_fixture->Folder().Path() + "banners/";
    }
    void cleanup()
    {
        // The pointer is still null if the first Start failed. Hiding comes before the delete,
        // while the fixture the window was started with still exists.
        if (m_designer)
            m_designer->hide();
        delete m_fixture;
        m_fixture = nullptr;
    }

    void showFillsTheStockList()
    {
        m_designer->show();
        QCOMPARE(m_designer->windowTitle(), QString("Banner Designer"));
        // One "No Banner" entry plus 116 pictures makes 117, so the last valid index is 116 and
        // the loop below starts at 1.
        QCOMPARE(m_designer->ListBoxBannerList->count(), 117);
        QCOMPARE(m_designer->ListBoxBannerList->item(0)->text(), QString("No Banner"));
        QCOMPARE(m_designer->ListBoxBannerList->item(116)->text(), QString("Xmas.jpg"));
        // Every stock picture the list offers lies in the banners folder and decodes.
        for (int i = 1; i < m_designer->ListBoxBannerList->count(); ++i) {
            const QString name = m_designer->ListBoxBannerList->item(i)->text();
            // A missing or undecodable file gives an invalid size, so this one comparison covers
            // presence, format and dimensions.
            QCOMPARE(QImageReader(m_banners + name).size(), QSize(750, 200));
        }
        QVERIFY(m_designer->RadioButtonMiddleCenter->isChecked());
    }

    // The font box names the face the banner is written with, whether this
    // machine has that face or only a stand-in for it.
    void fontBoxShowsTheBannersFace_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("face");
        // The null string tells the test to write no banner.dat at all, which leaves the designer
        // on its default face.
        QTest::newRow("no design yet") << QString() << "arial";
        QTest::newRow("a Windows face") << "Verdana" << "Verdana";
        QTest::newRow("an installed face") << "DejaVu Serif" << "DejaVu Serif";
    }

    void fontBoxShowsTheBannersFace()
    {
        QFETCH(QString, stored);
        QFETCH(QString, face);
        // The settings must be on disk before show(), because showing the window is what reads
        // them.
        if (!stored.isEmpty())
            QVERIFY(WriteFile(m_banners + "banner.dat", "[usebanner]\r\nyesno=yes\r\n[websitepreview]\r\nBannertextfont="
                                                           + stored.toUtf8() + "\r\n"));
        m_designer->show();
        QCOMPARE(m_designer->scFontComboBox2->currentText(), face);
        // Picking a picture writes bannerhtml.html again, which carries the face from the box into
        // the FONT tag checked below.
        PickFromList("Sky1.jpg");
        QVERIFY(TextFile::LoadLines(m_banners + "bannerhtml.html").join('\n').contains("<FONT face=\"" + face + "\""));
        // Checked a second time because the pick must not replace the name in the box with that of
        // another font.
        QCOMPARE(m_designer->scFontComboBox2->currentText(), face);
    }

    // Follows one design from picture, text, colour and position through the generated pages to
    // the stored settings and published copies, then reopens the window to see it all come back.
    void designAndUseStockBanner()
    {
        // A value left here would make applying the banner rebuild the listing page, as the main
        // window test shows.
        m_designer->OpenedFromMainWindow.clear();
        m_designer->show();
        PickFromList("Sky1.jpg");
        DialogScript dialogs;
        // Both replies are queued in click order: Button17 asks for the text, Button18 for the
        // colour.
        dialogs.Expect(Dialogs::Kind::InputQuery, "Enter banner text", Dialogs::Ok, "Hello");
        Dialogs::Reply red;
        red.color = QColor(255, 0, 0);
        dialogs.Expect(Dialogs::Kind::Color, QString(), red);
        m_designer->Button17Click();
        m_designer->Button18Click();
        // Checking the button is enough to rewrite the pages; the four comparisons that follow run
        // before anything has been applied.
        m_designer->RadioButtonTopRight->setChecked(true);

        const QString topRight = "valign=\"top\" align=\"right\"";
        // The three final pages differ only in width, 1250, 1000 and 750, and name the picture as
        // plain banner.jpg, the name under which it is published.
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal1250.html"),
                 Page(Cell("1250", "200", "banner.jpg", topRight, "ff0000", "Hello")));
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal1000.html"),
                 Page(Cell("1000", "200", "banner.jpg", topRight, "ff0000", "Hello")));
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal.html"),
                 Page(Cell("750", "200", "banner.jpg", topRight, "ff0000", "Hello")));
        // This page points at the chosen picture by its full path, so it can be displayed before a
        // banner.jpg has been published.
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtml.html"),
                 Page(Cell("750", "200", m_banners + "Sky1.jpg", topRight, "ff0000", "Hello")));

        dialogs.Expect(Dialogs::Kind::Question, "Do you want to include this banner in your listings?", Dialogs::Yes);
        m_designer->BitBtnApplyBannerClick();
        QVERIFY(dialogs.AllShown());
        QVERIFY(!m_designer->isVisible());

        // Opened only after the apply, so that it reads what was just written.
        const IniFile dat(m_banners + "banner.dat");
        QCOMPARE(dat.ReadString("usebanner", "yesno"), QString("yes"));
        QCOMPARE(dat.ReadString("websitepreview", "Bannerused"), m_banners + "Sky1.jpg");
        QCOMPARE(dat.ReadString("websitepreview", "Bannertextcolor"), QString("ff0000"));
        QCOMPARE(dat.ReadString("websitepreview", "Bannertext"), QString("Hello"));
        // Stored as a bare 4, while the page carries it as size="+4".
        QCOMPARE(dat.ReadString("websitepreview", "Bannertextfontsize"), QString("4"));
        QCOMPARE(dat.ReadString("websitepreview", "BannertextalignH"), QString("right"));
        QCOMPARE(dat.ReadString("websitepreview", "BannertextalignV"), QString("top"));
        // A stock picture is published without being encoded again, so both copies must match it
        // byte for byte.
        const QByteArray stock = ReadFile(m_banners + "Sky1.jpg");
        QCOMPARE(ReadFile(m_banners + "banner.jpg"), stock);
        QCOMPARE(ReadFile(m_fixture->Folder().Path() + "banner.jpg"), stock);

        // The next showing reads it all back and selects the remembered picture.
        m_designer->show();
        QVERIFY(m_designer->RadioButtonTopRight->isChecked());
        QCOMPARE(m_designer->Settings.Text, QString("Hello"));
        QCOMPARE(m_designer->ListBoxBannerList->currentItem()->text(), QString("Sky1.jpg"));
        QCOMPARE(m_designer->CurrentPicture, m_banners + "Sky1.jpg");
        QVERIFY(m_designer->CheckBoxShowBanner->isChecked());
    }

    // Combines the "No Banner" pick with a No to the question, and expects both published copies
    // to go.
    void noBannerRemovesThePublishedPicture()
    {
        // Both copies are planted first; otherwise their absence at the end would prove nothing.
        WriteFile(m_banners + "banner.jpg", "old");
        WriteFile(m_fixture->Folder().Path() + "banner.jpg", "old");
        m_designer->show();
        PickFromList("No Banner");
        // The word "none" stands for no picture and is also what is saved under Bannerused, so
        // code that takes this field for a path has to test for it.
        QCOMPARE(m_designer->CurrentPicture, QString("none"));
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::No);
        m_designer->ApplyBanner();
        const IniFile dat(m_banners + "banner.dat");
        QCOMPARE(dat.ReadString("usebanner", "yesno"), QString("no"));
        QCOMPARE(dat.ReadString("websitepreview", "Bannerused"), QString("none"));
        QVERIFY(!QFile::exists(m_banners + "banner.jpg"));
        QVERIFY(!QFile::exists(m_fixture->Folder().Path() + "banner.jpg"));
    }

    void cancelKeepsTheListingsBanner()
    {
        // Text the designer would not generate, so finding it again shows that the file was put
        // back and not merely rebuilt.
        const QStringList before = {"<CENTER>", "kept"};
        QVERIFY(TextFile::SaveLines(m_banners + "bannerhtmlfinal.html", before));
        // Being absent is a state to restore too: this page doesn't exist when the window opens
        // and must be gone again after Cancel.
        QFile::remove(m_banners + "bannerhtmlfinal1000.html");
        m_designer->show();
        PickFromList("Cat.jpg");
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::InputQuery, QString(), Dialogs::Ok, "Changed");
        m_designer->Button17Click();
        // Shows that designing really created the page; without this, its absence after Cancel
        // could mean it was never written.
        QVERIFY(QFile::exists(m_banners + "bannerhtmlfinal1000.html"));
        m_designer->BitBtn20Click();
        QVERIFY(!m_designer->isVisible());
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal.html"), before);
        QVERIFY(!QFile::exists(m_banners + "bannerhtmlfinal1000.html"));
        QVERIFY(!QFile::exists(m_banners + "banner.dat"));
    }

    // Cancel puts back every file the designer changed since it was shown:
    // a cancelled own picture never becomes the banner later.
    void cancelRestoresEveryChangedFile()
    {
        QTemporaryDir dir;
        // At 1800x600 both pictures are reduced, so both go to the same resized.jpg. The blue one
        // therefore overwrites the file the applied red banner depends on.
        const QString red = MakePicture(dir.filePath("red.png"), QSize(1800, 600), Qt::red);
        const QString blue = MakePicture(dir.filePath("blue.png"), QSize(1800, 600), Qt::blue);
        DialogScript dialogs;
        // Queues the size note and the file choice in the order Button11Click opens them, so the
        // lambda can be called again for the next picture.
        auto useImage = [&](const QString &picture) {
            dialogs.Expect(Dialogs::Kind::Message, "Note: The best image size to use is 750x200");
            dialogs.Expect(Dialogs::Kind::OpenPicture, QString(), Dialogs::Ok, picture);
            m_designer->Button11Click();
        };
        // A snapshot of names and bytes. QMap keeps its keys sorted, so two snapshots can be
        // compared by their key lists whatever order the folder gives.
        auto files = [&] {
            QMap<QString, QByteArray> contents;
            for (const QString &name : QDir(m_banners).entryList(QDir::Files))
                contents.insert(name, ReadFile(m_banners + name));
            return contents;
        };
        // Pixel 450,150 is the middle of the reduced 900x300 picture. JPEG shifts colours
        // slightly, so callers test against limits such as 200 and not for an exact value.
        auto bannerColour = [&] {
            return QImage(m_fixture->Folder().Path() + "banner.jpg").pixelColor(450, 150);
        };

        m_designer->show();
        useImage(red);
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::Yes);
        m_designer->ApplyBanner();
        QCOMPARE(m_designer->StoredPicture, m_banners + "resized.jpg");
        QVERIFY(bannerColour().red() > 200);
        const QMap<QString, QByteArray> applied = files();

        m_designer->show();
        useImage(blue);
        // Makes sure the blue picture did replace resized.jpg before Cancel, so that there is
        // something to undo.
        QVERIFY(QImage(m_banners + "resized.jpg").pixelColor(450, 150).blue() > 200);
        m_designer->BitBtn20Click();
        QVERIFY(!m_designer->isVisible());
        const QMap<QString, QByteArray> cancelled = files();
        // Equal key lists mean Cancel neither left a new file behind nor lost an old one; the loop
        // then compares the contents.
        QCOMPARE(cancelled.keys(), applied.keys());
        for (const QString &name : applied.keys())
            QVERIFY2(cancelled.value(name) == applied.value(name), qPrintable(name));

        // Only the text changes in this third showing, so applying publishes whatever resized.jpg
        // now holds, and that must be red.
        m_designer->show();
        dialogs.Expect(Dialogs::Kind::InputQuery, "Enter banner text", Dialogs::Ok, "Sale");
        m_designer->Button17Click();
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::Yes);
        m_designer->ApplyBanner();
        QVERIFY(dialogs.AllShown());
        const QColor used = bannerColour();
        QVERIFY2(used.red() > 200 && used.blue() < 60, qPrintable(used.name()));
    }

    void editTextRefusals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The limit is exclusive: a text of exactly 100 characters is already refused.
        QTest::newRow("100 characters") << QString(100, u'a') << "Banner text must be under 100 characters in length";
        QTest::newRow("ampersand") << "A & B"
                                   << "Banner text can not contain illegal characters:\r\n\r\n"
                                      "Please try again using only letters and/or numbers.";
    }
    void editTextRefusals()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        m_designer->show();
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::InputQuery, "Enter banner text", Dialogs::Ok, text);
        dialogs.Expect(Dialogs::Kind::Message, message);
        m_designer->Button17Click();
        QVERIFY(dialogs.AllShown());
        // The refused text is dropped, and the text from before the dialog stays.
        QCOMPARE(m_designer->Settings.Text, QString("My eBay Listing"));
    }

    void ownPicture_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("resized");
        QTest::addColumn<QSize>("used");
        // 1800x600 is halved to 900x300.
        QTest::newRow("wide is reduced") << QSize(1800, 600) << true << QSize(900, 300);
        // Only 600 wide, this one stays as it is although it is 1800 high, so height alone doesn't
        // trigger the reduction.
        QTest::newRow("tall is kept") << QSize(600, 1800) << false << QSize(600, 1800);
        // Here the height sets the scale: 1500 becomes 900, a factor of 0.6, and 1200 becomes 720.
        QTest::newRow("1200 x 1500") << QSize(1200, 1500) << true << QSize(720, 900);
    }
    void ownPicture()
    {
        QFETCH(QSize, size);
        QFETCH(bool, resized);
        QFETCH(QSize, used);
        QTemporaryDir dir;
        // The space and the upper-case suffix are deliberate: neither may cause a refusal.
        const QString picture = MakePicture(dir.filePath("Own Picture.PNG"), size);
        m_designer->show();
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, "Note: The best image size to use is 750x200");
        dialogs.Expect(Dialogs::Kind::OpenPicture, QString(), Dialogs::Ok, picture);
        m_designer->Button11Click();
        QVERIFY(dialogs.AllShown());
        // Index 0 is the size note, so index 1 is the picture dialog.
        QCOMPARE(dialogs.Seen().at(1).caption, QString("Select an image"));
        QCOMPARE(dialogs.Seen().at(1).value, QDir::homePath()); // no documents folder here
        // A reduced picture is used from its copy in the banners folder, an unreduced one from
        // where the seller keeps it.
        const QString expected = resized ? m_banners + "resized.jpg" : picture;
        QCOMPARE(m_designer->CurrentPicture, expected);
        QCOMPARE(QImageReader(expected).size(), used);
        if (resized)
            QCOMPARE(QImageReader(expected).format(), QByteArray("jpeg"));
        // The cell stays 750 wide whatever the picture measures, and only its height follows the
        // picture: 300 for the 1800x600 one.
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtml.html").at(3),
                 Cell("750", QString::number(used.height()), expected, "valign=\"middle\" align=\"center\""));
        QVERIFY(QFile::exists(picture)); // the seller's file is never changed
    }

    void ownPictureRefusals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("message");
        // {path} is filled in by the test, since the temporary folder doesn't exist yet when the
        // rows are made.
        QTest::newRow("ampersand") << "a&b.jpg" << 100
                                   << "Could not add this image because it contains \"&\":\r\n\r\n{path}\r\n\r\n"
                                      "Please rename so that the & character is removed, then re-add the image";
        QTest::newRow("quote") << "a\"b.jpg" << 100
                               << "Could not add this image because it contains \"\"\":\r\n\r\n{path}\r\n\r\n"
                                  "Please rename so that the \" character is removed, then re-add the image";
        // One byte over the limit; exactlyTheAllowanceIsAccepted holds the other side with 350000.
        QTest::newRow("350001 bytes") << "big.jpg" << 350001 << "File is too large. It Must be less than 350Kb";
        QTest::newRow("bitmap") << "pic.bmp" << 100 << "Banner image must be a .gif .jpg or .png";
    }
    void ownPictureRefusals()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        // The bytes are no picture at all, which is enough here because the refusals depend on
        // name and size.
        QVERIFY(WriteFile(path, QByteArray(bytes, 'x')));
        m_designer->show();
        const QString before = m_designer->CurrentPicture;
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QString());
        dialogs.Expect(Dialogs::Kind::OpenPicture, QString(), Dialogs::Ok, path);
        // replace() changes its string in place, so it works on a copy.
        dialogs.Expect(Dialogs::Kind::Message, QString(message).replace("{path}", path));
        m_designer->Button11Click();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(m_designer->CurrentPicture, before);
    }

    void exactlyTheAllowanceIsAccepted()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("edge.jpg");
        QVERIFY(WriteFile(path, QByteArray(350000, 'x'))); // not a picture: height 300
        m_designer->show();
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QString());
        dialogs.Expect(Dialogs::Kind::OpenPicture, QString(), Dialogs::Ok, path);
        m_designer->Button11Click();
        QVERIFY(dialogs.AllShown());
        // A file whose size can't be read isn't reduced, so the path stays the seller's own.
        QCOMPARE(m_designer->CurrentPicture, path);
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal.html").at(3),
                 Cell("750", "300", "banner.jpg", "valign=\"middle\" align=\"center\""));
    }

    void ownPictureSurvivesTheNextShowing()
    {
        QTemporaryDir dir;
        // Small enough not to be reduced, so the original itself has to be remembered and found
        // again by its path.
        const QString picture = MakePicture(dir.filePath("mine.png"), QSize(700, 150));
        m_designer->show();
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QString());
        dialogs.Expect(Dialogs::Kind::OpenPicture, QString(), Dialogs::Ok, picture);
        // Queued ahead of both calls: Button11Click uses up the first two replies and ApplyBanner
        // the third.
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::Yes);
        m_designer->Button11Click();
        m_designer->ApplyBanner();
        // The file is copied as it is, so banner.jpg here holds PNG data under its fixed name.
        QCOMPARE(ReadFile(m_fixture->Folder().Path() + "banner.jpg"), ReadFile(picture));
        m_designer->show();
        QCOMPARE(m_designer->CurrentPicture, picture);
        QCOMPARE(TextFile::LoadLines(m_banners + "bannerhtmlfinal.html").at(3),
                 Cell("750", "150", "banner.jpg", "valign=\"middle\" align=\"center\""));
    }

    // From the main window "Use Banner" rebuilds the listing once; otherwise it builds nothing.
    void useBannerFromTheMainWindowRebuildsThePage()
    {
        TForm1 *f = m_fixture->Form();
        // Ends in a slash because file names are appended directly to form the addresses.
        f->ListingUrl = "http://data.test/Drive/1/";
        const QString page = m_fixture->DataFolder() + "/html.html";
        f->Button27Click();
        QVERIFY(m_designer->isVisible());
        QCOMPARE(m_designer->OpenedFromMainWindow, QString("yes"));
        PickFromList("Sky1.jpg");
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::Yes);
        m_designer->ApplyBanner();
        QVERIFY(dialogs.AllShown());
        // The mark works once: applying clears it, so the second apply below has nothing telling
        // it to build.
        QVERIFY(m_designer->OpenedFromMainWindow.isEmpty());
        QVERIFY(f->ListingBuildComplete);
        const QByteArray built = ReadFile(page);
        QCOMPARE(built.count("http://data.test/Drive/1/banner.jpg"), 1);

        // Removes the first build's page, so that a page found at the end could only come from a
        // second build.
        QFile::remove(page);
        m_designer->show(); // not from the main window's button
        dialogs.Expect(Dialogs::Kind::Question, QString(), Dialogs::Yes);
        m_designer->ApplyBanner();
        QVERIFY(!QFile::exists(page));
    }

    void minimumSize()
    {
        m_designer->show();
        // Both sides are below the minimum, so the window has to end at exactly 781x332.
        m_designer->resize(500, 200);
        QCOMPARE(m_designer->size(), QSize(781, 332));
    }
};

// Widgets need a QApplication, which this macro creates. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestBannerDesigner)
#include "tst_bannerdesigner.moc"
