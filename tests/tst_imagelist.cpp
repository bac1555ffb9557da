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
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

class TestImageList : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    TForm1 *f = nullptr;
    QString m_pictures;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }

    // A real JPEG of exactly `bytes` bytes (padding after its end marker).
    QString Picture(const QString &name, qint64 bytes = 0, QSize size = QSize(120, 80))
    {
        const QString path = m_pictures + u'/' + name;
        const QString lower = name.toLower();
        const char *format = lower.endsWith(".png") ? "png" : lower.endsWith(".bmp") ? "bmp"
                           : lower.endsWith(".gif") ? "gif" : lower.endsWith(".tif") || lower.endsWith(".tiff") ? "tif"
                           : "jpg";
        if (!TestPictures::Write(TestPictures::Photo(size.width(), size.height()), path, format))
            return QString();
        if (bytes > 0) {
            QFile file(path);
            file.open(QIODevice::Append);
            if (bytes > file.size())
                file.write(QByteArray(bytes - file.size(), '\0'));
        }
        return path;
    }

    QStringList Pictures(int count, const QString &stem, qint64 bytes = 0)
    {
        QStringList paths;
        for (int i = 0; i < count; ++i)
            paths.append(Picture(QStringLiteral("%1%2.jpg").arg(stem).arg(i), bytes));
        return paths;
    }

    QStringList ListEntries() const
    {
        QStringList entries;
        for (int i = 0; i < f->ListBoxfilestoprocess->count(); ++i)
            entries.append(f->ListBoxfilestoprocess->item(i)->text());
        return entries;
    }

    DialogScript &Dialogs() { return m_window->dialogs; }

    // "Add Images" answered with files, then the messages that follow.
    void Add(const QStringList &files, const QStringList &messages = {})
    {
        Dialogs().ExpectPictures(files);
        for (const QString &m : messages)
            Dialogs().Expect(Kind::Message, m);
        f->ButtonAddImagesClick();
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        QVERIFY(QTest::qWaitForWindowExposed(f));
        m_pictures = f->DataFolder + QStringLiteral("/../pictures");
        QDir().mkpath(m_pictures);
        QDir().mkpath(Data("previous_images"));
    }

    void cleanup()
    {
        const bool allShown = Dialogs().AllShown();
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
            auto *b = sheet->findChild<QPushButton *>(name);
            QVERIFY2(b, name);
            QCOMPARE(b->text(), QString::fromLatin1(text));
        }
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
            QCOMPARE(slot.Load->text(), QStringLiteral("Image %1").arg(n, 2, 10, QLatin1Char('0')));
            QVERIFY(!slot.Edit->isEnabled());
            QVERIFY(slot.Size->isHidden() && !slot.Size->isEnabled());
            QCOMPARE(slot.Preview->size(), QSize(33, 33));
            QCOMPARE(slot.Edit->objectName(), QStringLiteral("LoadImage%1Edit").arg(n));
        }
        // The rows lie under the designer panel, never seen.
        f->OpenAddPageAtTab(1, f->PageControlAdd1->indexOf(sheet));
        QTRY_VERIFY(f->PanelGalleryDesigner->isVisible());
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
        Add(files, {"File(s) too large. Image List must be less than 3Mb in total"});
        QCOMPARE(ListEntries(), files.mid(0, 2));
        QCOMPARE(f->ImageListBytes, qint64(4000000));
        QCOMPARE(f->ImageListChanged, QStringLiteral("yes"));
        // Every added picture is also kept in previous_images.
        QVERIFY(QFile::exists(Data("previous_images/big0.jpg")));
        QCOMPARE(QFileInfo(Data("previous_images/big1.jpg")).size(), 2000000);
        QVERIFY(!f->ButtonDelProcessImage->isHidden() && f->AddImageCaption->isEnabled());
        QCOMPARE(f->ListBoxfilestoprocess->currentRow(), 0);
        QVERIFY(!f->Imageprocessimages->pixmap().isNull());
    }

    void thirtyAtMost_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("picked");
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
        f->MaxImageFileSize = 1000000000;
        const QStringList old = Pictures(before, "old");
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
        QVERIFY(TestSupport::WriteFile(Data("7.jpg"), "old"));
        f->MakeSlotJpeg(1, true, 100);
        QVERIFY(!QFile::exists(Data("7.jpg")));
        QCOMPARE(QImage(Data("1.jpg")).size(), QSize(150, 150));
        Dialogs().Expect(Kind::Message, "Image cannot be located - It may have been moved or deleted:\r\n\r\n"
                                            + (m_pictures + "/Missing.png").toLower());
        f->MakeSlotJpeg(2, false, 150);
        QVERIFY(QFile::exists(Data("2.jpg")));
        QCOMPARE(QFileInfo(Data("2.jpg")).size(), 0);
        f->MakeSlotJpeg(3, false, 150);
        QVERIFY(!QFile::exists(Data("3.jpg")));
    }

    void listingCopiesThreeThenOne()
    {
        const QString a = Picture("a.jpg", 0, QSize(300, 300));
        const QString b = Picture("b.png");
        const QString c = Picture("c.gif");
        f->FilledImageSlots = {a, b, c};
        for (int k = 0; k < 3; ++k)
            f->MakeListingJpeg(1000 + k, k == 0, 150);
        for (int k = 0; k < 3; ++k)
            QVERIFY(QFile::exists(Data(QString::number(1000 + k) + ".jpg")));
        const QString d = Picture("d.bmp", 0, QSize(60, 30));
        f->FilledImageSlots = {d};
        f->MakeListingJpeg(1000, true, 0);
        QVERIFY(!QFile::exists(Data("1001.jpg")));
        QVERIFY(!QFile::exists(Data("1002.jpg")));
        const QImage copy(Data("1000.jpg"));
        QCOMPARE(copy.size(), QSize(500, 500));
        const QRect area = TestPictures::NonWhiteArea(copy);
        QVERIFY(qAbs(area.width() - 60) <= 1 && qAbs(area.height() - 30) <= 1); // JPEG edges may bleed
        // An index beyond the list makes nothing and raises nothing.
        f->MakeListingJpeg(1005, false, 150);
        QVERIFY(!QFile::exists(Data("1005.jpg")));
    }

    void screenshot()
    {
        const QString dir = qEnvironmentVariable("TALLOWMERE_SHOTS");
        f->resize(1200, 800);
        f->OpenAddPageAtTab(1, f->PageControlAdd1->indexOf(f->TabSheetImages));
        f->HideAddItemHint();
        f->MaxImageFileSize = 100000000;
        Add({Picture("Beach.jpg", 0, QSize(800, 600)), Picture("Garden.png", 0, QSize(300, 500)),
             Picture("Shoes.gif")});
        QTest::qWait(50);
        const QPixmap shot = f->grab();
        QVERIFY(!shot.isNull());
        if (!dir.isEmpty())
            shot.save(dir + "/images-tab.png");
    }
};

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
