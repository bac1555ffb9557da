/*
 * Works the Images tab of the main window as a seller would, with clicks, keys and scripted
 * dialogs, and checks both the widgets and the files left in the data folder. A fresh window is
 * built before each test run and torn down after it, and a scripted dialog that did not appear
 * fails the run. Tests therefore queue the answers first and trigger the action second. Two ways
 * for pictures are covered: the list box with its byte count, order and captions, and the thirty
 * numbered rows. The JPEG copies made from the rows and for a listing are checked by size and by
 * which files remain.
 */
#include "core/TestPictures.h"
#include "window/ShownMainWindow.h"
#include "editors/TShowImage.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

class TestImageList : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    // Belongs to the window that m_window owns, so it is good only between init and cleanup.
    TForm1 *f = nullptr;
    // Lies beside the data folder and not in it, so source pictures do not mix with the files the
    // program makes there.
    QString m_pictures;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }

    // A real JPEG of exactly `bytes` bytes (padding after its end marker).
    QString Picture(const QString &name, qint64 bytes = 0, QSize size = QSize(120, 80))
    {
        const QString path = m_pictures + u'/' + name;
        // The ending picks the format whatever its case: "Good.PNG" is written as PNG. Any ending
        // not listed here gives a JPEG.
        const QString lower = name.toLower();
        const char *format = lower.endsWith(".png") ? "png" : lower.endsWith(".bmp") ? "bmp"
                           : lower.endsWith(".gif") ? "gif" : lower.endsWith(".tif") || lower.endsWith(".tiff") ? "tif"
                           : "jpg";
        if (!TestPictures::Write(TestPictures::Photo(size.width(), size.height()), path, format))
            return QString();
        if (bytes > 0) {
            QFile file(path);
            file.open(QIODevice::Append);
            // Pads upwards only: if the encoder wrote 5000 bytes and 2000000 are wanted, 1995000
            // zeros follow. A picture already larger than asked keeps its size.
            if (bytes > file.size())
                file.write(QByteArray(bytes - file.size(), '\0'));
        }
        return path;
    }

    // Numbers the files from 0: a count of 4 with the stem "big" gives big0.jpg to big3.jpg.
    QStringList Pictures(int count, const QString &stem, qint64 bytes = 0)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(Picture(QStringLiteral("%1%2.jpg").arg(stem).arg(i), bytes));
        return paths;
    }

    // The texts in the order shown. Entries carry the full path, so they compare directly with
    // what Picture returned.
    QStringList ListEntries() const
    {
        QStringList entries;
        for (int i = 0; i < f->ListBoxfilestoprocess->count(); ++i)
            entries.append(f->ListBoxfilestoprocess->item(i)->text());
        return entries;
    }

    // Shares its name with the Dialogs namespace. Dialogs::No still works in this class, because a
    // name before :: is looked up only among namespaces, types and templates.
    DialogScript &Dialogs() { return m_window->dialogs; }

    // "Add Images" answered with files, then the messages that follow.
    void Add(const QStringList &files, const QStringList &messages = {})
    {
        // Queued before the click, because the dialogs are answered while the click handler is
        // still running. The picture dialog comes first, then the messages in their order.
        Dialogs().ExpectPictures(files);
        for (const QString &m : messages)
            Dialogs().Expect(Kind::Message, m);
        f->ButtonAddImagesClick();
    }

    // Clicks an entry as the seller does: one press and release.
    void ClickEntry(int row)
    {
        QListWidget *list = f->ListBoxfilestoprocess;
        // Item rectangles are in viewport coordinates, so the click has to go to the viewport and
        // not to the list itself.
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        // Clicks and visibility checks need a window that is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // cleanPath removes the "..", which matters because paths are compared as text with the
        // list's entries.
        m_pictures = QDir::cleanPath(f->DataFolder + QStringLiteral("/../pictures"));
        QDir().mkpath(m_pictures);
        // Made up front because adding pictures also keeps copies there; previousImages removes it
        // again to test the case without it.
        QDir().mkpath(Data("previous_images"));
    }

    void cleanup()
    {
        // Read before the reset, since the script is part of the window and goes with it.
        const bool allShown = Dialogs().AllShown();
        // Torn down before the check, because a failed QVERIFY2 returns at once and would leave
        // the window standing.
        m_window.reset();
        f = nullptr;
        QVERIFY2(allShown, "every expected dialog was shown");
    }

    void controls()
    {
        QWidget *sheet = f->TabSheetImages;
        const std::pair<const char *, const char *> buttons[] = {
            {"ButtonAddImages", "Add Images"},
            {"ButtonAdd_previously_added_Images", "Use Previously Added Images"},
            {"ButtonImageListclearAll", "Clear All"},
            {"AddImageCaption", "Add Caption"},
            {"LoadImage01", "Image 01"},
            {"LoadImage30", "Image 30"},
            {"UnLoadImage1", "X"},
            {"UnLoadImage30", "X"},
        };
        for (const auto &[name, text] : buttons) {
            // Controls are found by object name, so renaming one breaks this test even if its text
            // stays the same.
            auto *b = sheet->findChild<QPushButton *>(name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), QString::fromLatin1(text));
        }
        // isHidden tells whether the widget itself was hidden. isVisible would also be false just
        // because its tab is not in front.
        QVERIFY(sheet->findChild<QPushButton *>("ButtonImageListclearAllProgram")->isHidden());
        for (const char *name : {"ListBoxfilestoprocess", "Imageprocessimages", "LabelGalleryItemDescription",
                                 "moveQuestionup", "moveQuestiondown", "ButtonDelProcessImage", "PanelGalleryDesigner",
                                 "Image140", "PanelnoimageFees", "Label1", "Label5", "Label6"})
            QVERIFY2(sheet->findChild<QWidget *>(name), name);

        auto *tabs = sheet->findChild<QTabWidget *>("PageControlImageFiles");
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 6);
        QCOMPARE(tabs->tabText(0), QStringLiteral("  Images 1 - 5  "));
        QCOMPARE(tabs->tabText(5), QStringLiteral("  Images 26 - 30  "));
        for (int n = 1; n <= 30; ++n) {
            const TForm1::ImageSlotT slot = f->ImageSlot(n);
            QVERIFY(slot.Load && slot.Edit && slot.Description && slot.Size && slot.Preview && slot.UnLoad);
            // The caption is padded to two digits: slot 7 reads "Image 07".
            QCOMPARE(slot.Load->text(), QStringLiteral("Image %1").arg(n, 2, 10, QLatin1Char('0')));
            QVERIFY(!slot.Edit->isEnabled());
            QVERIFY(slot.Size->isHidden() && !slot.Size->isEnabled());
            QCOMPARE(slot.Preview->size(), QSize(33, 33));
            // The edit's name is not padded: slot 7 has LoadImage7Edit, although the button of
            // slot 1 is called LoadImage01.
            QCOMPARE(slot.Edit->objectName(), QStringLiteral("LoadImage%1Edit").arg(n));
        }
        // The rows lie under the designer panel, never seen.
        f->OpenAddPageAtTab(1, f->PageControlAdd1->indexOf(sheet));
        QTRY_VERIFY(f->PanelGalleryDesigner->isVisible());
        // A point inside the first row, expressed in the sheet's coordinates. childAt gives the
        // topmost visible widget there, which must be the designer panel or something inside it.
        const QPoint inRow = f->LoadImage1Edit->mapTo(sheet, QPoint(5, 5));
        QWidget *top = sheet->childAt(inRow);
        QVERIFY(top && (top == f->PanelGalleryDesigner || f->PanelGalleryDesigner->isAncestorOf(top)));
        QCOMPARE(f->Imageprocessimages->size(), QSize(88, 88));
    }

    // The budget test uses the count before each file; one message per run.
    void budget()
    {
        f->MaxImageFileSize = 3000000;
        const QStringList files = Pictures(4, "big", 2000000);
        // Before the first file the count is 0 and before the second 2000000, both under 3000000,
        // so both go in. Before the third it is 4000000: the message comes once and the remaining
        // two files are left out. The total may thus end above the limit.
        Add(files, {"File(s) too large. Image List must be less than 3Mb in total"});
        QCOMPARE(ListEntries(), files.mid(0, 2));
        QCOMPARE(f->ImageListBytes, qint64(4000000));
        QCOMPARE(f->ImageListChanged, QStringLiteral("yes"));
        // Every added picture is also kept in previous_images.
        QVERIFY(QFile::exists(Data("previous_images/big0.jpg")));
        // The kept copy has the padded size, so it was copied byte for byte and not encoded again.
        QCOMPARE(QFileInfo(Data("previous_images/big1.jpg")).size(), 2000000);
        QVERIFY(!f->ButtonDelProcessImage->isHidden() && f->AddImageCaption->isEnabled());
        // Adding also selects the first entry and loads its preview, which is why the delete and
        // caption controls are ready at once.
        QCOMPARE(f->ListBoxfilestoprocess->currentRow(), 0);
        QVERIFY(!f->Imageprocessimages->pixmap().isNull());
    }

    void thirtyAtMost_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("picked");
        // How many of the picked files enter the byte count, which can be more than the list
        // keeps. With 25 old and 10 new, five new ones stay but all ten are counted. With 40
        // picked at once only the first 30 are counted, and no message comes.
        QTest::addColumn<int>("counted");
        QTest::addColumn<bool>("message");
        QTest::newRow("40 picked: the first 30") << 0 << 40 << 30 << false;
        QTest::newRow("25 and 10: the old 25 and 5 new") << 25 << 10 << 10 << true;
        QTest::newRow("exactly 30: no message") << 20 << 10 << 10 << false;
    }
    void thirtyAtMost()
    {
        QFETCH(int, before);
        QFETCH(int, picked);
        QFETCH(int, counted);
        QFETCH(bool, message);
        // Set far above the pictures' total, so that only the limit of thirty can act.
        f->MaxImageFileSize = 1000000000;
        const QStringList old = Pictures(before, "old");
        // Add opens the picture dialog even for an empty list, so a row that starts empty skips
        // it.
        if (before)
            Add(old);
        const qint64 bytesBefore = f->ImageListBytes;
        const QStringList fresh = Pictures(picked, "new");
        Add(fresh, message ? QStringList{"More than 30 images have been added - Only 30 will be used"} : QStringList());
        QCOMPARE(ListEntries(), (old + fresh).mid(0, 30));
        qint64 expected = bytesBefore;
        for (const QString &file : fresh.mid(0, counted))
            expected += QFileInfo(file).size();
        QCOMPARE(f->ImageListBytes, expected);
    }

    // The gallery copies through the main window.
    void slotCopies()
    {
        const QString good = Picture("Good.PNG", 0, QSize(400, 200));
        f->LoadImage1Edit->setText(good);
        f->LoadImage2Edit->setText(m_pictures + "/Missing.png");
        f->LoadImage3Edit->setText(Picture("photo.jpeg"));
        // A leftover from an earlier run in a slot this test does not fill. The true passed below
        // has to clear it, although only slot 1 is being made.
        QVERIFY(TestSupport::WriteFile(Data("7.jpg"), "old"));
        f->MakeSlotJpeg(1, true, 100);
        QVERIFY(!QFile::exists(Data("7.jpg")));
        // A side of 100 was asked for, yet the copy is 150 square: small sizes are raised. The 400
        // by 200 picture sits on a square canvas.
        QCOMPARE(QImage(Data("1.jpg")).size(), QSize(150, 150));
        // The message shows the path in lower case, so the expected text is lowered too.
        Dialogs().Expect(Kind::Message, "Image cannot be located - It may have been moved or deleted:\r\n\r\n"
                                            + (m_pictures + "/Missing.png").toLower());
        f->MakeSlotJpeg(2, false, 150);
        QVERIFY(QFile::exists(Data("2.jpg")));
        // A missing picture still leaves a file, but an empty one. A test for existence alone
        // would take it for a copy.
        QCOMPARE(QFileInfo(Data("2.jpg")).size(), 0);
        f->MakeSlotJpeg(3, false, 150);
        // A name ending in .jpeg gives no copy here, although the picture behind it is real.
        QVERIFY(!QFile::exists(Data("3.jpg")));
    }

    // One build's copies at once: the earlier ones cleared, each message in
    // the order of the pictures, once every copy has been made.
    void copiesTogether_data()
    {
        QTest::addColumn<bool>("slotCopies");
        QTest::newRow("slot copies") << true;
        QTest::newRow("listing copies") << false;
    }
    void copiesTogether()
    {
        QFETCH(bool, slotCopies);
        const QString missing = m_pictures + "/Gone.png";
        const QString broken = m_pictures + "/Broken.jpg";
        // Exists but cannot be decoded, so it takes another path and another message than the
        // missing file.
        QVERIFY(TestSupport::WriteFile(broken, "not a picture"));
        const QStringList paths = {Picture("one.jpg", 0, QSize(800, 600)), missing, broken, Picture("four.png")};
        // The last number of either range, 30 for slots and 1029 for listing copies, so the
        // clearing has to reach the very end.
        const QString old = Data(slotCopies ? "30.jpg" : "1029.jpg");
        QVERIFY(TestSupport::WriteFile(old, "old"));
        // The slot message has a colon that the listing message lacks; otherwise the two texts
        // agree.
        const QString colon = slotCopies ? ":" : "";
        Dialogs().Expect(Kind::Message, "Image cannot be located - It may have been moved or deleted:\r\n\r\n"
                                            + missing.toLower());
        // Broken.jpg stands after Gone.png in the list, so its message must come second, whichever
        // copy is finished first.
        Dialogs().Expect(Kind::Message, "There is an error with image file" + colon + "\r\n" + broken.toLower());
        QStringList copies;
        if (slotCopies) {
            for (int n = 1; n <= 4; ++n)
                f->ImageSlot(n).Edit->setText(paths.at(n - 1));
            // Slots are numbered from 1 and share one size, while the listing call takes one size
            // per picture and numbers its files from 1000.
            f->MakeSlotJpegs({1, 2, 3, 4}, 300);
            copies = QStringList{"1.jpg", "2.jpg", "3.jpg", "4.jpg"};
        } else {
            f->FilledImageSlots = paths;
            f->MakeListingJpegs({400, 150, 150, 150});
            copies = QStringList{"1000.jpg", "1001.jpg", "1002.jpg", "1003.jpg"};
        }
        QVERIFY(Dialogs().AllShown());
        // Exactly two, so the good pictures raise no message and neither problem is reported
        // twice.
        QCOMPARE(Dialogs().Seen().size(), 2);
        QVERIFY(!QFile::exists(old));
        // The 800 by 600 source comes out square: the copy has the requested side both ways,
        // whatever the picture's proportions.
        QCOMPARE(QImage(Data(copies.at(0))).size(), slotCopies ? QSize(300, 300) : QSize(400, 400));
        QCOMPARE(QImage(Data(copies.at(3))).size(), slotCopies ? QSize(300, 300) : QSize(150, 150));
        for (int i : {1, 2}) {
            // The slot copies of an unreadable picture are empty files; the listing leaves none.
            QCOMPARE(QFile::exists(Data(copies.at(i))), slotCopies);
            if (slotCopies)
                QCOMPARE(QFileInfo(Data(copies.at(i))).size(), 0);
        }
    }

    // While the copies are made the window's events run (it stays painted).
    void eventsRunWhileCopiesAreMade()
    {
        QStringList paths;
        // Six large pictures, so that making the copies takes long enough for events to matter.
        for (int i = 0; i < 6; ++i)
            paths.append(Picture(QStringLiteral("large%1.png").arg(i), 0, QSize(2000, 1500)));
        f->FilledImageSlots = paths;
        bool making = true;
        bool ranWhileMaking = false;
        // A zero timer fires only when events are processed. If that happens during the call
        // below, making is still true and is recorded; if it happens only afterwards, false is
        // recorded and the test fails.
        QTimer::singleShot(0, f, [&] { ranWhileMaking = making; });
        // Parentheses matter here: they make six entries of 500, where braces would make the two
        // entries 6 and 500.
        f->MakeListingJpegs(QList<int>(paths.size(), 500));
        making = false;
        QVERIFY(ranWhileMaking);
        for (int k = 0; k < paths.size(); ++k)
            QCOMPARE(QImage(Data(QString::number(1000 + k) + ".jpg")).size(), QSize(500, 500));
    }

    void listingCopiesThreeThenOne()
    {
        const QString a = Picture("a.jpg", 0, QSize(300, 300));
        const QString b = Picture("b.png");
        const QString c = Picture("c.gif");
        f->FilledImageSlots = {a, b, c};
        // Only the first call passes true, which clears earlier copies. With true for the others
        // as well, the copies just made would be lost.
        for (int k = 0; k < 3; ++k)
            f->MakeListingJpeg(1000 + k, k == 0, 150);
        for (int k = 0; k < 3; ++k)
            QVERIFY(QFile::exists(Data(QString::number(1000 + k) + ".jpg")));
        const QString d = Picture("d.bmp", 0, QSize(60, 30));
        f->FilledImageSlots = {d};
        // Size 0 gives the 500 by 500 canvas checked below, and true has to remove 1001.jpg and
        // 1002.jpg of the longer listing before.
        f->MakeListingJpeg(1000, true, 0);
        QVERIFY(!QFile::exists(Data("1001.jpg")));
        QVERIFY(!QFile::exists(Data("1002.jpg")));
        const QImage copy(Data("1000.jpg"));
        QCOMPARE(copy.size(), QSize(500, 500));
        // The picture keeps its 60 by 30 pixels on the white canvas; it is not enlarged to fill
        // it.
        const QRect area = TestPictures::NonWhiteArea(copy);
        QVERIFY(qAbs(area.width() - 60) <= 1 && qAbs(area.height() - 30) <= 1); // JPEG edges may bleed
        // An index beyond the list makes nothing and raises nothing.
        f->MakeListingJpeg(1005, false, 150);
        // Number 1005 asks for the sixth picture, and the list holds one.
        QVERIFY(!QFile::exists(Data("1005.jpg")));
    }

    void clearAll()
    {
        const QStringList files = Pictures(2, "c");
        Add(files);
        const qint64 bytes = f->ImageListBytes;
        // The answer No must leave entries and byte count as they were, so both are compared with
        // the values from before the click.
        Dialogs().Expect(Kind::Question, "Do you want to clear the image list?", Dialogs::No);
        f->ButtonImageListclearAll->click();
        QCOMPARE(ListEntries(), files);
        QCOMPARE(f->ImageListBytes, bytes);
        // Two parallel lists: a caption belongs to the path at the same index, so they have to be
        // emptied together.
        f->ImageCaptionLists.Paths = {files[0]};
        f->ImageCaptionLists.Captions = {"Red"};
        f->LabelGalleryItemDescription->setText("Red");
        Dialogs().Expect(Kind::Question, "Do you want to clear the image list?", Dialogs::Yes);
        f->ButtonImageListclearAll->click();
        QVERIFY(ListEntries().isEmpty());
        QCOMPARE(f->ImageListBytes, 0);
        QVERIFY(f->ImageCaptionLists.Paths.isEmpty() && f->ImageCaptionLists.Captions.isEmpty());
        QVERIFY(f->LabelGalleryItemDescription->text().isEmpty());
        QVERIFY(f->ButtonDelProcessImage->isHidden() && !f->ButtonImageListclearAll->isEnabled());
        // An empty list asks nothing.
        f->ButtonImageListclearAll->setEnabled(true);
        // click() does nothing on a disabled button, and the clearing above has just disabled it,
        // hence the enabling first.
        f->ButtonImageListclearAll->click();
    }

    // The blank listing's hidden button: no question, the byte count stays.
    void clearAllProgram()
    {
        Add(Pictures(2, "p"));
        const qint64 bytes = f->ImageListBytes;
        // A path that is not in the list box, so the caption lists must be emptied outright and
        // not entry by entry.
        f->ImageCaptionLists.Paths = {"x"};
        f->ImageCaptionLists.Captions = {"y"};
        f->LabelGalleryItemDescription->setText("kept");
        // Adding pictures already set this to "yes"; emptied here, the later "yes" can only come
        // from the button.
        f->ImageListChanged.clear();
        f->ButtonImageListclearAllProgram->click();
        QVERIFY(ListEntries().isEmpty());
        QCOMPARE(f->ImageListChanged, QStringLiteral("yes"));
        QCOMPARE(f->ImageListBytes, bytes);
        QVERIFY(f->ImageCaptionLists.Paths.isEmpty());
        QVERIFY(f->Imageprocessimages->isHidden() && f->moveQuestionup->isHidden());
        QVERIFY(!f->AddImageCaption->isEnabled());
        // Differs from the seller's Clear All in three ways: that button stays enabled, the
        // description label keeps its text and the byte count is not reset.
        QVERIFY(f->ButtonImageListclearAll->isEnabled());
        QCOMPARE(f->LabelGalleryItemDescription->text(), QStringLiteral("kept"));
    }

    void deleteEntry()
    {
        // Three different sizes, so the byte count shows which file was taken off: 600000 less
        // 200000 is 400000.
        const QStringList files = {Picture("d0.jpg", 100000), Picture("d1.jpg", 200000), Picture("d2.jpg", 300000)};
        Add(files);
        QCOMPARE(f->ImageListBytes, 600000);
        ClickEntry(1);
        f->LabelGalleryItemDescription->setText("caption");
        f->ButtonDelProcessImageClick();
        QCOMPARE(ListEntries(), (QStringList{files[0], files[2]}));
        QCOMPARE(f->ImageListBytes, 400000);
        QVERIFY(f->LabelGalleryItemDescription->text().isEmpty());
        QVERIFY(f->ButtonDelProcessImage->isHidden() && f->Imageprocessimages->isHidden());
        // Nothing is selected after a delete, so a second click cannot remove the next entry
        // unseen; it gets the message below.
        QVERIFY(f->ListBoxfilestoprocess->selectedItems().isEmpty());
        Dialogs().Expect(Kind::Message, "Select an image to remove - Please try again");
        f->ButtonDelProcessImageClick();
        // The controls come back with the next selection.
        ClickEntry(0);
        QVERIFY(!f->ButtonDelProcessImage->isHidden() && f->AddImageCaption->isEnabled());
    }

    void captions()
    {
        const QStringList files = Pictures(2, "cap");
        Add(files);
        ClickEntry(1);
        const QString long300(300, u'c');
        Dialogs().Expect(Kind::InputBox, "Image description", Dialogs::Ok, long300);
        f->AddImageCaption->click();
        // Longer captions are cut, not refused: of 300 characters the first 248 stay.
        QCOMPARE(f->ImageCaptionLists.Captions, QStringList{long300.left(248)});
        QCOMPARE(f->LabelGalleryItemDescription->text(), long300.left(248));
        // Cancel gives back the old caption, which is appended again; an
        // empty answer changes nothing.
        Dialogs().Expect(Kind::InputBox, "Image description", Dialogs::Cancel);
        f->AddImageCaption->click();
        Dialogs().Expect(Kind::InputBox, "Image description", Dialogs::Ok, QString());
        f->AddImageCaption->click();
        // The first answer and the cancelled one each stored the path, the empty answer did not,
        // so it stands here twice. Code that reads these lists has to cope with a path that occurs
        // more than once.
        QCOMPARE(f->ImageCaptionLists.Paths, (QStringList{files[1], files[1]}));
        QCOMPARE(Dialogs().Seen().last().caption, QStringLiteral("Image Description"));
        // The box opens with the caption stored so far, in its shortened form.
        QCOMPARE(Dialogs().Seen().last().value, long300.left(248));

        // Captions follow their path when it moves.
        f->moveQuestionupClick();
        QCOMPARE(ListEntries(), (QStringList{files[1], files[0]}));
        QCOMPARE(f->ListBoxfilestoprocess->currentRow(), 0);
        f->moveQuestionupClick(); // the first stays first
        QCOMPARE(ListEntries(), (QStringList{files[1], files[0]}));
        // Emptied so that the text checked next has to come from the click and not from before the
        // move.
        f->LabelGalleryItemDescription->clear();
        ClickEntry(0);
        QCOMPARE(f->LabelGalleryItemDescription->text(), long300.left(248));
        // Row 1 now holds the picture without a caption, and the label must not keep the other
        // one's text.
        ClickEntry(1);
        QVERIFY(f->LabelGalleryItemDescription->text().isEmpty());
        f->moveQuestiondownClick(); // the last stays last
        QCOMPARE(ListEntries(), (QStringList{files[1], files[0]}));

        // Clearing the selection leaves the current row in place, so the message shows that the
        // selection is what counts.
        f->ListBoxfilestoprocess->clearSelection();
        Dialogs().Expect(Kind::Message, "Select an image to add a description to - Please try again");
        f->AddImageCaption->click();
    }

    // A missing file is reported once per click or key press.
    void missingEntry()
    {
        const QStringList files = Pictures(2, "gone");
        Add(files);
        // Removed after it was added, so the entry stays in the list while its file is gone.
        QFile::remove(files[1]);
        const QString message = "Image cannot be located - It may have been moved or deleted:\r\n\r\n" + files[1];
        Dialogs().Expect(Kind::Message, message);
        ClickEntry(1);
        QVERIFY(!f->AddImageCaption->isEnabled());
        QVERIFY(f->Imageprocessimages->isHidden());
        Dialogs().Expect(Kind::Message, message);
        // The same row again: the report must not depend on the row having changed.
        ClickEntry(1);
        ClickEntry(0);
        QVERIFY(!f->Imageprocessimages->isHidden());
        Dialogs().Expect(Kind::Message, message);
        // The key moves from row 0 to row 1, so the keyboard has to report the missing file just
        // as the mouse does.
        QTest::keyClick(f->ListBoxfilestoprocess, Qt::Key_Down);
        QCOMPARE(Dialogs().Seen().size(), 4); // the picture dialog and three messages
    }

    // Re-adding a picture of previous_images leaves it whole.
    void previousImages()
    {
        const QString kept = Data("previous_images/kept.jpg");
        QVERIFY(TestPictures::Write(TestPictures::Photo(90, 60), kept, "jpg"));
        // Source and target of the kept copy are one and the same file here. Copying it over
        // itself could destroy it, so the bytes are compared.
        const QByteArray before = ReadFile(kept);
        Add({kept});
        QCOMPARE(ReadFile(kept), before);
        QCOMPARE(ListEntries(), QStringList{kept});

        // "Use Previously Added Images" starts there and copies nothing.
        const QString other = Picture("elsewhere.png");
        Dialogs().ExpectPictures({other});
        f->ButtonAdd_previously_added_ImagesClick();
        // For a picture dialog the recorded value is the folder it starts in.
        QCOMPARE(Dialogs().Seen().last().value, Data("previous_images/"));
        QCOMPARE(Dialogs().Seen().last().caption, QStringLiteral("Select IMAGE Files to process (30 Images Max)"));
        QVERIFY(!QFile::exists(Data("previous_images/elsewhere.png")));
        QCOMPARE(ListEntries(), (QStringList{kept, other}));

        // Without the folder nothing is asked.
        QDir(Data("previous_images")).removeRecursively();
        f->ImageListChanged.clear();
        f->ButtonAdd_previously_added_ImagesClick();
        // The mark is set even though no dialog came and nothing was added.
        QCOMPARE(f->ImageListChanged, QStringLiteral("yes"));
    }

    // Each preview replaces the last; a TIFF is shown as a PNG made from it.
    void imageWindow()
    {
        TShowImage *window = Windows().ShowImage;
        QCOMPARE(window->windowTitle(), QStringLiteral("Image"));
        QCOMPARE(window->size(), QSize(696, 480));
        const QString first = Picture("first.tiff", 0, QSize(50, 40));
        const QString second = Picture("second.tif", 0, QSize(70, 30));
        // The width of the picture the window shows, once it is the expected one.
        auto shownWidth = [&](int expected) {
            int w = 0;
            // The page loads in its own time, so the width is asked for until it fits. The last
            // value seen is returned, so a failed comparison shows what the window really held.
            WaitUntil([&] {
                w = window->WebBrowser1->RunJavaScript("document.images.length ? document.images[0].naturalWidth : 0")
                        .toInt();
                return w == expected;
            });
            return w;
        };
        f->ShowImagePreview(first);
        QVERIFY(window->isVisible());
        QCOMPARE(shownWidth(50), 50);
        // The widths 50 and 70 differ on purpose. A page that still showed the first picture,
        // under the same preview name, would be noticed.
        f->ShowImagePreview(second);
        QCOMPARE(shownWidth(70), 70);
        QVERIFY(QFile::exists(Data("imagepreview001.png")));
        // A JPEG is copied as it is, under its own extension.
        const QString jpeg = Picture("third.JPG", 0, QSize(30, 20));
        f->ShowImagePreview(jpeg);
        QCOMPARE(ReadFile(Data("imagepreview001.JPG")), ReadFile(jpeg));
        // A preview with another ending does not overwrite the old file, so the old one must be
        // removed.
        QVERIFY(!QFile::exists(Data("imagepreview001.png")));
        QCOMPARE(shownWidth(30), 30);
        // A missing file shows nothing.
        f->ShowImagePreview(m_pictures + "/none.jpg");
    }

    void rowLoader()
    {
        const TForm1::ImageSlotT slot = f->ImageSlot(7);
        f->MaxImageFileSize = 3000000;
        // Not a picture by its name.
        const QString text = m_pictures + "/notes.txt";
        QVERIFY(WriteFile(text, "x"));
        // Gives the row an earlier path, to show that a refused file empties the edit and does not
        // keep the old choice.
        slot.Edit->setText("old");
        Dialogs().Expect(Kind::OpenPicture, QString(), Dialogs::Ok, text)
            .Expect(Kind::Message, "Error (101) - Not an image File");
        slot.Load->click();
        QVERIFY(slot.Edit->text().isEmpty());
        QCOMPARE(Dialogs().Seen().first().caption, QStringLiteral("Select an IMAGE File to upload"));

        // A large picture is asked about; No stops.
        const QString big = Picture("Big.JPG", 600000);
        Dialogs().Expect(Kind::OpenPicture, QString(), Dialogs::Ok, big)
            .Expect(Kind::Question, "This image is a very large size (0.6Mb)\r\nAre you sure you want to add it?",
                    Dialogs::No);
        slot.Load->click();
        QVERIFY(slot.Edit->text().isEmpty());

        // The description is asked again while it is too long.
        const QString small = Picture("Small.PNG", 0, QSize(66, 33));
        // The order is part of the test: picture, question, input box, complaint, input box again.
        // A text of 251 characters is over the limit, so it is sent back and not cut, unlike the
        // list's captions.
        Dialogs().Expect(Kind::OpenPicture, QString(), Dialogs::Ok, small)
            .Expect(Kind::Question, "Do you want to add a description of the image?", Dialogs::Yes)
            .Expect(Kind::InputBox, "Add a description of the image file", Dialogs::Ok, QString(251, u'x'))
            .Expect(Kind::Message, "Must be less than 250 characters")
            .Expect(Kind::InputBox, "Add a description of the image file", Dialogs::Ok, "Blue vase");
        slot.Load->click();
        QCOMPARE(slot.Edit->text(), small); // as picked
        QCOMPARE(slot.Description->text(), QStringLiteral("Blue vase"));
        QCOMPARE(slot.Size->text(), QString::number(QFileInfo(small).size()));
        QVERIFY(!slot.Preview->isHidden());
        // Scaled from 66 by 33 into the 33 by 33 preview: half the height is 16.5, which becomes
        // 16.
        QCOMPARE(slot.Preview->pixmap().size(), QSize(33, 16)); // proportions kept
        // Row 1 was not loaded in this test, yet its size reads "0" once row 7 has been.
        QCOMPARE(f->ImageSlot(1).Size->text(), QStringLiteral("0"));

        // Over the budget for all slots together.
        f->ImageSlot(2).Size->setText("2999990");
        const QString more = Picture("more.gif");
        // The description is asked about before the budget refuses the file, so the refusal comes
        // last.
        Dialogs().Expect(Kind::OpenPicture, QString(), Dialogs::Ok, more)
            .Expect(Kind::Question, "Do you want to add a description of the image?", Dialogs::No)
            .Expect(Kind::Message, "File is too large. It Must be less than 3Mb");
        f->ImageSlot(8).Load->click();
        QVERIFY(f->ImageSlot(8).Edit->text().isEmpty());
        QVERIFY(f->ImageSlot(8).Size->text().isEmpty());

        // A file that cannot be opened ends the load with the error.
        Dialogs().Expect(Kind::OpenPicture, QString(), Dialogs::Ok, m_pictures + "/vanished.jpg")
            .Expect(Kind::Message, QString());
        f->ImageSlot(9).Load->click();
        QVERIFY(f->ImageSlot(9).Edit->text().isEmpty());

        // Unloading takes back all parts of the row at once: path, description, size and preview.
        f->UnLoadImageClick(7);
        QVERIFY(slot.Edit->text().isEmpty() && slot.Description->text().isEmpty() && slot.Size->text().isEmpty());
        QVERIFY(slot.Preview->isHidden());
    }

    void screenshot()
    {
        // Without this variable the tab is still filled and grabbed, so the test runs the same
        // way, but no picture is saved.
        const QString dir = qEnvironmentVariable("TALLOWMERE_SHOTS");
        f->resize(1200, 800);
        f->OpenAddPageAtTab(1, f->PageControlAdd1->indexOf(f->TabSheetImages));
        f->HideAddItemHint();
        f->MaxImageFileSize = 100000000;
        Add({Picture("Beach.jpg", 0, QSize(800, 600)), Picture("Garden.png", 0, QSize(300, 500)),
             Picture("Shoes.gif")});
        // Lets pending events run, so the entries and the preview are painted before the grab.
        QTest::qWait(50);
        const QPixmap shot = f->grab();
        QVERIFY(!shot.isNull());
        if (!dir.isEmpty()) {
            shot.save(dir + "/images-tab.png");
            // Unset, this reads as 0 and does not hold the window open.
            QTest::qWait(qEnvironmentVariableIntValue("TALLOWMERE_SHOTS_HOLD_MS")); // for a shot of the real screen
        }
    }
};

// Widgets need a full application object, so this test uses the main function that makes one.
QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
