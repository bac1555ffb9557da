// A FIFO picked or stored where the program expects a file: each window
// refuses it at once, as it would a file it cannot read or find, and nothing
// waits for a writer (a FIFO with no writer would freeze the window for ever).
#include "window/ShownMainWindow.h"

#include "core/FifoTrap.h"
#include "platform/Dialogs.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

// Each row puts a FIFO below the program folder, scripts the dialogs the action should raise, then
// triggers the action. The script has to be filled first, because the dialogs are answered while
// the action runs.
class TestNonRegularFilesWindow : public QObject
{
    Q_OBJECT
    std::unique_ptr<ShownMainWindow> m_window;

private Q_SLOTS:
    // Runs before each row, and cleanup after it, so no row sees the window, lists or dialog
    // script of another.
    void init() { m_window = std::make_unique<ShownMainWindow>(); }
    void cleanup() { m_window.reset(); }

    void fifoIsRefusedAtOnce_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("image slot") << "pictures/slot.jpg";
        QTest::newRow("image list") << "pictures/list.jpg";
        QTest::newRow("file slot") << "files/manual.doc";
        QTest::newRow("background picture") << "pictures/back.jpg";
        QTest::newRow("editor picture") << "pictures/inline.jpg";
        // The folder name Fifo is also the listing's name: the test writes it to Flag.dat and
        // looks it up in the list box.
        QTest::newRow("saved listing") << "Tallowmere/Saves/Fifo/data.ini";
        QTest::newRow("feedback page") << "Tallowmere/EbayUserFeedBack.html";
    }
    void fifoIsRefusedAtOnce()
    {
        QFETCH(QString, name);
        TForm1 *f = m_window->form;
        DialogScript &d = m_window->dialogs;
        // The name is appended without a separator, so the folder's path has to end in one.
        FifoTrap fifo(m_window->program.Folder().Path() + name);
        QVERIFY(fifo.IsValid());
        const QString path = fifo.Path();
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        // Shared by the image slot and editor picture rows; the other rows expect their own text
        // or no message.
        const QString notRegular = QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(path);

        if (tag == QLatin1String("image slot")) {
            // The order matters: the picker hands over the FIFO's path first, and the refusal
            // follows.
            d.Expect(Kind::OpenPicture, QString(), Dialogs::Ok, path).Expect(Kind::Message, notRegular);
            f->ImageSlot(7).Load->click();
        } else if (tag == QLatin1String("image list")) {
            // Taken in as a file whose size cannot be read; selected, it cannot be located.
            d.ExpectPictures({path});
            f->ButtonAddImagesClick();
            QCOMPARE(f->ListBoxfilestoprocess->count(), 1);
            d.Expect(Kind::Message, "Image cannot be located - It may have been moved or deleted:\r\n\r\n" + path);
            f->ListBoxfilestoprocessKeyDown();
        } else if (tag == QLatin1String("file slot")) {
            d.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path).Expect(Kind::Message, "Cannot read the file " + path);
            f->LoadWordSlot(1);
            // The refused path must not stay in the slot's edit field.
            QVERIFY(f->LoadWordFile1Edit->text().isEmpty());
        } else if (tag == QLatin1String("background picture")) {
            d.Expect(Kind::OpenPicture, QString(), Dialogs::Ok, path)
                .Expect(Kind::Message, "Can not read the file " + path + " - Please try again");
            f->BackgroundImageClick();
        } else if (tag == QLatin1String("editor picture")) {
            d.Expect(Kind::OpenPicture, QString(), Dialogs::Ok, path).Expect(Kind::Message, notRegular);
            f->EimageClick();
        } else if (tag == QLatin1String("saved listing")) {
            QVERIFY(WriteFile(f->DataFolder + "/Saves/Flag.dat", "Fifo\r\n"));
            // Refilled after Flag.dat is written, so that the list box shows the new name and the
            // next line can select it.
            f->RefillSavedListings();
            f->ListBoxSavedListings->setCurrentItem(f->ListBoxSavedListings->findItems("Fifo", Qt::MatchExactly).value(0));
            d.Expect(Kind::Message, "The saved listing \"Fifo\" cannot be opened - its files are missing or damaged");
            f->BitBtnOpenListing->click();
        } else if (tag == QLatin1String("feedback page")) {
            // No dialog is scripted for this row, so its result rests on the FIFO checks at the
            // end. The count is set beforehand to give the click lines to take away.
            f->FeedbackLineCount = 9;
            f->Minus3FeedbackLinesClick();
        } else {
            QFAIL("no such row");
        }
        // Catches an expected message that never came, which the FIFO checks alone would not
        // notice.
        QVERIFY(d.AllShown());
        QVERIFY2(!fifo.Waited(), "the window waited on a FIFO");
        QVERIFY(fifo.StillThere());
    }
};

// Creates the application object that widgets need before any window is built.
QTEST_MAIN(TestNonRegularFilesWindow)
#include "tst_nonregularfiles_window.moc"
