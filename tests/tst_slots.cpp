// The file, link and hosted-file slots of the Add pages, driven as the seller
// does, with real files.
#include "window/ShownMainWindow.h"

#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/THelp.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

// There is no init here: each test makes its own window as a local variable, so budgets, slots and
// dialog scripts start afresh and end with the function.
class TestSlots : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void poolAllowanceAndRemoval();
    void refusalKeepsCountingTheHeldFile();
    void sizeEqualToTheAllowance();
    void kinds_data();
    void kinds();
    void longDescription();
    void unreadableFile();
    void webLinks();
    void hostedLinks();
    void flashFile();
    void backgroundMusic();
    void blankListingEmptiesTheSlots();
    void helpPicturesOpenTheirAnchor();
    void flashFileAndTheDefaultTheme();
};

namespace {

// A file of the given size in the fixture's program folder.
QString MakeFile(ShownMainWindow &w, const QString &name, qint64 size)
{
    // The result of Path() is joined without a slash, so it must already end with one.
    const QString folder = w.program.Folder().Path() + "files/";
    QDir().mkpath(folder);
    QFile file(folder + name);
    // resize gives the file its length without writing any content, so only names and sizes matter
    // to these tests. A failure aborts the whole program, because the size checks mean nothing
    // without the file.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(size))
        qFatal("cannot make %s", qPrintable(name));
    return folder + name;
}

// Expects a file loader's dialogs: the file, then "No" to the description question.
void ExpectFile(DialogScript &d, const QString &path, const QString &question)
{
    // The question is asked before the size is judged, so tests of a file that is too large queue
    // their refusal after this pair. A file of the wrong kind is refused without the question.
    // "No" gives the slot its default description, such as "VIDEO File Link 1".
    d.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path);
    d.Expect(Kind::Question, question, Dialogs::No);
}

// The tests append the allowance that is still free, in millions of bytes, such as "0.4Mb" for
// 400000.
const QString TooLarge = QStringLiteral("File is too large. It Must be less than ");

} // namespace

// Loads a video, has an audio file refused because of it, then removes the video and loads the
// same audio file with success.
void TestSlots::poolAllowanceAndRemoval()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    // The extension is in capitals to show that its case does not matter. The slot must keep the
    // path exactly as chosen.
    const QString video = MakeFile(w, "Clip.AVI", 600000);
    const QString audio = MakeFile(w, "Song.mp3", 500000);
    ExpectFile(w.dialogs, video, "Add a description of the video file?");
    QTest::mouseClick(f->LoadMovieFiles01, Qt::LeftButton);
    QCOMPARE(f->LoadMovieFile1Edit->text(), video);
    QCOMPARE(f->LoadMOVIEFILE01DESCRIPTION->text(), QString("VIDEO File Link 1"));
    // The size box holds the plain number of bytes.
    QCOMPARE(f->moviefile1size->text(), QString("600000"));
    const Dialogs::Request open = w.dialogs.Seen().first();
    QCOMPARE(open.caption, QString("Select a VIDEO File to upload"));
    // The first entry takes all the kinds together, followed by one for each extension. Qt
    // separates file dialog filters with two semicolons.
    QCOMPARE(open.filter, QString("All (*.avi *.mpg *.wmv *.mov *.asf *.asx *.mp4 *.qt *.rm *.swf *.divx);;"
                                  ".avi (*.avi);;.mpg (*.mpg);;.wmv (*.wmv);;.mov (*.mov);;.asf (*.asf);;"
                                  ".asx (*.asx);;.mp4 (*.mp4);;.qt (*.qt);;.rm (*.rm);;.swf (*.swf);;.divx (*.divx)"));

    // Video and audio share one budget.
    ExpectFile(w.dialogs, audio, "Add a description of the audio file?");
    // The video takes 600000 of 1000000 bytes, which leaves 400000, too little for the 500000 of
    // the audio file.
    w.dialogs.Expect(Kind::Message, TooLarge + "0.4Mb");
    QTest::mouseClick(f->LoadSoundFiles01, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QVERIFY(f->LoadSoundFile1Edit->text().isEmpty());
    QVERIFY(f->soundfile1size->text().isEmpty());

    // Removing the video empties its path, description and size, and its 600000 bytes are free
    // again, so the audio file now fits.
    QTest::mouseClick(f->UnLoadMovieFile1, Qt::LeftButton);
    QVERIFY(f->LoadMovieFile1Edit->text().isEmpty());
    QVERIFY(f->LoadMOVIEFILE01DESCRIPTION->text().isEmpty());
    QVERIFY(f->moviefile1size->text().isEmpty());
    ExpectFile(w.dialogs, audio, "Add a description of the audio file?");
    QTest::mouseClick(f->LoadSoundFiles01, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadSoundFile1Edit->text(), audio);
    QCOMPARE(f->LoadSOUNDFILE01DESCRIPTION->text(), QString("AUDIO File Link 1"));
    QCOMPARE(f->soundfile1size->text(), QString("500000"));
}

// Covers what happens to the shared budget when a replacement is refused: the file already in the
// slot must go on counting.
void TestSlots::refusalKeepsCountingTheHeldFile()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString held = MakeFile(w, "held.pdf", 700000);
    const QString big = MakeFile(w, "big.pdf", 1200000);
    const QString other = MakeFile(w, "other.pdf", 400000);
    const QString q = "Add a description of the PDF file?";
    ExpectFile(w.dialogs, held, q);
    f->LoadPdfSlot(1);
    // A file too large for slot 1 leaves it holding, and counting, its file.
    ExpectFile(w.dialogs, big, q);
    // The message offers the full 1Mb, not 0.3Mb, because the file held by a slot is not counted
    // against its own replacement.
    w.dialogs.Expect(Kind::Message, TooLarge + "1Mb");
    f->LoadPdfSlot(1);
    QCOMPARE(f->LoadPdfFile1Edit->text(), held);
    QCOMPARE(f->pdffile1size->text(), QString("700000"));
    // So the other slot still has only what is left beside it.
    ExpectFile(w.dialogs, other, q);
    // 1000000 less the 700000 in slot 1 leaves 300000. Had the refusal dropped the held file's
    // size, the 400000 bytes would have fitted here.
    w.dialogs.Expect(Kind::Message, TooLarge + "0.3Mb");
    f->LoadPdfSlot(2);
    QVERIFY(w.dialogs.AllShown());
    QVERIFY(f->LoadPdfFile2Edit->text().isEmpty());
    QVERIFY(f->pdffile2size->text().isEmpty());
}

// Spreadsheet, Word and Powerpoint files draw on one budget, and a file that uses it up exactly is
// accepted.
void TestSlots::sizeEqualToTheAllowance()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    // A budget set by hand gives exact figures: 2500000 less the 1000000 of the sheet leaves
    // 1500000, the very size of the Word file.
    f->MaxWordFileSize = 2500000;
    const QString sheet = MakeFile(w, "sums.xls", 1000000);
    const QString doc = MakeFile(w, "notes.doc", 1500000);
    ExpectFile(w.dialogs, sheet, "Add a description of the Excel file?");
    f->LoadSpreadsheetSlot(2);
    ExpectFile(w.dialogs, doc, "Add a description of the Word file?");
    f->LoadWordSlot(1);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadWordFile1Edit->text(), doc);
    QCOMPARE(f->Wordfile1size->text(), QString("1500000"));
    // Nothing is left in the pool now.
    const QString show = MakeFile(w, "a.pps", 1);
    // Nothing is free after the Word file, so even a single byte is refused and the message gives
    // the allowance as "0Mb".
    ExpectFile(w.dialogs, show, "Add a description of the Powerpoint file?");
    w.dialogs.Expect(Kind::Message, TooLarge + "0Mb");
    f->LoadPowerPointSlot(1);
    QVERIFY(w.dialogs.AllShown());
}

// A row with an empty refusal is one that must be accepted; the others leave the question empty
// because it is never asked. The number in the kind column is both the argument of LoadFileSlot
// and the position of the slot's box in the name list of kinds().
void TestSlots::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("refusal");
    // The last extension is .zip, and the video slot takes it.
    QTest::newRow("zip of a video") << 0 << "clip.mp4.zip" << "Add a description of the video file?" << "";
    // This row and the next show that one extension can belong to two kinds.
    QTest::newRow("mp4 as video") << 0 << "Film.MP4" << "Add a description of the video file?" << "";
    QTest::newRow("mp4 as audio") << 4 << "Film.mp4" << "Add a description of the audio file?" << "";
    QTest::newRow("pdf as word") << 5 << "notes.pdf" << "" << "Error (107) - Not a Word file";
    QTest::newRow("doc as spreadsheet") << 1 << "a.doc" << "" << "Error (103) - Not an Excel file";
    QTest::newRow("mp3 as video") << 0 << "a.mp3" << "" << "Error (102) - Not a video file";
}

// Runs once for each row above, with a new window each time, always on slot 1.
void TestSlots::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, question);
    QFETCH(QString, refusal);
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString path = MakeFile(w, name, 10);
    // The box is found by its object name. Places 2 and 3 are blank because no row uses those
    // kinds; a new row for one of them needs its name filled in.
    QLineEdit *edit = f->findChild<QLineEdit *>(
        QStringList{"LoadMovieFile1Edit", "LoadExcelFile1Edit", "", "", "LoadSoundFile1Edit", "LoadWordFile1Edit"}
            .at(kind));
    QVERIFY(edit);
    // An earlier path is put in so that the result tells the outcomes apart: an accepted file
    // replaces it, and one of the wrong kind empties the box.
    edit->setText("/earlier/file");
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path);
    if (refusal.isEmpty())
        w.dialogs.Expect(Kind::Question, question, Dialogs::No);
    else
        w.dialogs.Expect(Kind::Message, refusal);
    f->LoadFileSlot(kind, 1);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(edit->text(), refusal.isEmpty() ? path : QString());
}

// A description of 250 characters is still accepted, although the message says "less than 250";
// 251 brings the message and the box again.
void TestSlots::longDescription()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString path = MakeFile(w, "talk.ppt", 10);
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path)
        .Expect(Kind::Question, "Add a description of the Powerpoint file?", Dialogs::Yes)
        .Expect(Kind::InputBox, "Add a Description of the Powerpoint file", Dialogs::Ok, QString(251, u'x'))
        .Expect(Kind::Message, "Must be less than 250 characters")
        .Expect(Kind::InputBox, "Add a Description of the Powerpoint file", Dialogs::Ok, QString(250, u'y'));
    f->LoadPowerPointSlot(2);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadPOWERPOINTFILE02DESCRIPTION->text(), QString(250, u'y'));
    QCOMPARE(w.dialogs.Seen().at(2).caption, QString("Tallowmere"));
    // Counting from 0, the dialogs are the file, the question, the box, the message and the box
    // again. The second box opens empty and does not offer the refused text.
    QVERIFY(w.dialogs.Seen().at(4).value.isEmpty());
    // An empty answer (or Cancel) gives the default description.
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path)
        .Expect(Kind::Question, "Add a description of the Powerpoint file?", Dialogs::Yes)
        .Expect(Kind::InputBox, "Add a Description of the Powerpoint file", Dialogs::Cancel);
    f->LoadPowerPointSlot(2);
    // The default replaces the 250 characters from the first load, and its number is that of the
    // slot.
    QCOMPARE(f->LoadPOWERPOINTFILE02DESCRIPTION->text(), QString("POWERPOINT File Link 2"));
}

// A file that cannot be read leaves the slot as it was, unlike one of the wrong kind, and no
// description is asked for.
void TestSlots::unreadableFile()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    // A folder where the file should be cannot be read, also by root.
    const QString path = w.program.Folder().Path() + "gone.doc";
    // Makes a folder whose name ends in .doc, so the extension is right and only the reading can
    // fail.
    QDir().mkpath(path);
    f->LoadWordFile1Edit->setText("/kept.doc");
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path)
        .Expect(Kind::Message, "Cannot read the file " + path);
    f->LoadWordSlot(1);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadWordFile1Edit->text(), QString("/kept.doc"));
}

// Follows slot 3 through an unchanged start, a new link, a refused one, a cancelled change and
// removal.
void TestSlots::webLinks()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString address = "Website address, e.g. http://www.example.com";
    const QString describe = "Add a description of the website";
    // The unchanged start empties the slot without asking for a description.
    f->LoadWebLink3Edit->setText("http://www.old.test/");
    // The description is left standing while the address is cleared below, so the test sees that
    // the answer empties this box too.
    f->LoadWeblink3Description->setText("Old");
    w.dialogs.Expect(Kind::InputQuery, address, Dialogs::Ok, "http://www.");
    f->LoadWebLink3Edit->clear();
    QTest::mouseClick(f->LoadURL03, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(w.dialogs.Seen().last().value, QString("http://www."));
    QVERIFY(f->LoadWebLink3Edit->text().isEmpty());
    QVERIFY(f->LoadWeblink3Description->text().isEmpty());

    // The 251 characters are refused and only the description is asked again, not the address. An
    // empty description then becomes "Website Link 3".
    w.dialogs.Expect(Kind::InputQuery, address, Dialogs::Ok, "http://www.shop.test/")
        .Expect(Kind::InputQuery, describe, Dialogs::Ok, QString(251, u'd'))
        .Expect(Kind::Message, "Must be less than 250 characters")
        .Expect(Kind::InputQuery, describe, Dialogs::Ok, "");
    QTest::mouseClick(f->LoadURL03, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadWebLink3Edit->text(), QString("http://www.shop.test/"));
    QCOMPARE(f->LoadWeblink3Description->text(), QString("Website Link 3"));

    // ".EXE" in any case is refused; the slot stays as it was.
    w.dialogs.Expect(Kind::InputQuery, address, Dialogs::Ok, "http://www.x.test/Setup.EXE")
        .Expect(Kind::Message, "Links to .exe files are not allowed");
    f->EditWebLinkSlot(3);
    QVERIFY(w.dialogs.AllShown());
    // The message is the last dialog, so the address prompt is the one before it. For a filled
    // slot it opens with the stored address.
    QCOMPARE(w.dialogs.Seen().at(w.dialogs.Seen().size() - 2).value, QString("http://www.shop.test/"));
    QCOMPARE(f->LoadWebLink3Edit->text(), QString("http://www.shop.test/"));
    // Cancel at the description changes nothing.
    w.dialogs.Expect(Kind::InputQuery, address, Dialogs::Ok, "http://www.new.test/")
        .Expect(Kind::InputQuery, describe, Dialogs::Cancel);
    // The new address was already confirmed when the description was cancelled, so the slot must
    // not store it before both answers are in.
    f->EditWebLinkSlot(3);
    QCOMPARE(f->LoadWebLink3Edit->text(), QString("http://www.shop.test/"));
    QTest::mouseClick(f->UnLoadWebLink3, Qt::LeftButton);
    QVERIFY(f->LoadWebLink3Edit->text().isEmpty() && f->LoadWeblink3Description->text().isEmpty());
}

// Checks the refused answers first, then the list itself, whose three buttons must be enabled only
// while it has rows.
void TestSlots::hostedLinks()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString prompt = "Add link to file, e.g. http://www.example.com/picture.jpg";
    // Three clicks use two dialogs each: an empty answer, Cancel and an .exe link have a message
    // of their own, and each ends that click without asking again.
    w.dialogs.Expect(Kind::InputBox, prompt, Dialogs::Ok, "")
        .Expect(Kind::Message, "Must contain text")
        .Expect(Kind::InputBox, prompt, Dialogs::Cancel)
        .Expect(Kind::Message, "Must contain a link")
        .Expect(Kind::InputBox, prompt, Dialogs::Ok, "http://h.test/a.exe")
        .Expect(Kind::Message, "Not allowed");
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(f->ButtonAddURLFILE, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->ListBoxhostedfiles->count(), 0);
    QVERIFY(!f->ButtonViewUrlfile->isEnabled() && !f->ButtonDelURLFILE->isEnabled() && !f->Button21->isEnabled());

    w.dialogs.Expect(Kind::InputBox, prompt, Dialogs::Ok, "http://h.test/A.EXE")
        .Expect(Kind::InputBox, prompt, Dialogs::Ok, "http://h.test/b.jpg");
    f->ButtonAddURLFILEClick();
    f->ButtonAddURLFILEClick();
    QCOMPARE(w.dialogs.Seen().last().value, QString("http://"));
    QCOMPARE(f->ListBoxhostedfiles->count(), 2);
    QVERIFY(f->ButtonViewUrlfile->isEnabled() && f->ButtonDelURLFILE->isEnabled() && f->Button21->isEnabled());

    w.dialogs.Expect(Kind::Message, "Select a file to delete - Please try again")
        .Expect(Kind::Message, "Select a file to view - Please try again");
    // Adding links can leave a row current, so it is unset here; both buttons must then ask for a
    // selection and leave the list alone.
    f->ListBoxhostedfiles->setCurrentRow(-1);
    QTest::mouseClick(f->ButtonDelURLFILE, Qt::LeftButton);
    QTest::mouseClick(f->ButtonViewUrlfile, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    f->ListBoxhostedfiles->setCurrentRow(0);
    QTest::mouseClick(f->ButtonDelURLFILE, Qt::LeftButton);
    QCOMPARE(f->ListBoxhostedfiles->count(), 1);
    QCOMPARE(f->ListBoxhostedfiles->item(0)->text(), QString("http://h.test/b.jpg"));
    // One row is left, so the buttons stay enabled after a deletion.
    QVERIFY(f->Button21->isEnabled());
    // This removes the last row, and with it all three buttons go back to disabled.
    QTest::mouseClick(f->Button21, Qt::LeftButton);
    QCOMPARE(f->ListBoxhostedfiles->count(), 0);
    QVERIFY(!f->ButtonViewUrlfile->isEnabled() && !f->ButtonDelURLFILE->isEnabled() && !f->Button21->isEnabled());
}

// Loads one flash file with its dimensions, then shows which failures leave those values alone and
// which one empties the path.
void TestSlots::flashFile()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString path = MakeFile(w, "Anim.SWF", 1000);
    const QString width = "Add the width of the flash file (pixels)";
    const QString height = "Add the height of the flash file";
    const QString dims = "Do you know the dimensions of the flash file?";
    // Each dimension is asked again after a message until it is valid. "75O" ends in a letter, and
    // the sign in "2@0" gets the same message as a letter does. The width 751 is refused while 750
    // is accepted, so the limit itself is allowed.
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path)
        .Expect(Kind::Question, dims, Dialogs::Yes)
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "")
        .Expect(Kind::Message, "A width must be entered")
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "75O")
        .Expect(Kind::Message, "No letters can be entered")
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "751")
        .Expect(Kind::Message, "Width must be less than 750")
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "750")
        .Expect(Kind::InputQuery, height, Dialogs::Ok, "")
        .Expect(Kind::Message, "A height must be entered")
        .Expect(Kind::InputQuery, height, Dialogs::Ok, "2@0")
        .Expect(Kind::Message, "No letters can be entered")
        .Expect(Kind::InputQuery, height, Dialogs::Ok, "300");
    QTest::mouseClick(f->LoadFlashfile, Qt::LeftButton);
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(w.dialogs.Seen().first().caption, QString("Select a Flash File (.swf) to upload"));
    QCOMPARE(w.dialogs.Seen().first().filter, QString("All (*.swf);;.swf (*.swf)"));
    QCOMPARE(f->LoadFlash1Edit->text(), path);
    QCOMPARE(f->FlashFile_width->text(), QString("750"));
    // The middle box holds just the "X" between width and height and is filled and emptied along
    // with them.
    QCOMPARE(f->FlashFileX->text(), QString("X"));
    QCOMPARE(f->FlashFile_Height->text(), QString("300"));

    // A width that is no whole number, or Cancel, ends the loader with nothing changed.
    const QString other = MakeFile(w, "other.swf", 1000);
    // "1.5" gets past the check for letters but is no whole number, and that ends the loader
    // instead of asking again. In the second run the width 400 is valid, yet cancelling the height
    // must discard it together with the path.
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, other)
        .Expect(Kind::Question, dims, Dialogs::Yes)
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "1.5")
        .Expect(Kind::Message, "Width must be a whole number")
        .Expect(Kind::OpenFile, QString(), Dialogs::Ok, other)
        .Expect(Kind::Question, dims, Dialogs::Yes)
        .Expect(Kind::InputQuery, width, Dialogs::Ok, "400")
        .Expect(Kind::InputQuery, height, Dialogs::Cancel);
    f->LoadFlashfileClick();
    f->LoadFlashfileClick();
    QVERIFY(w.dialogs.AllShown());
    QCOMPARE(f->LoadFlash1Edit->text(), path);
    // Still the first file's width, so the 400 was not written when it was entered.
    QCOMPARE(f->FlashFile_width->text(), QString("750"));

    // Too large for the PDF budget; then the wrong kind clears the path.
    const QString big = MakeFile(w, "big.swf", 1000001);
    const QString movie = MakeFile(w, "movie.avi", 10);
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, big)
        .Expect(Kind::Message, TooLarge + "1Mb")
        .Expect(Kind::OpenFile, QString(), Dialogs::Ok, movie)
        .Expect(Kind::Message, "Error (108) - Not a flash file (.swf)");
    f->LoadFlashfileClick();
    // A file that is too large keeps the earlier path; the wrong kind, tried next, empties it.
    QCOMPARE(f->LoadFlash1Edit->text(), path);
    f->LoadFlashfileClick();
    QVERIFY(w.dialogs.AllShown());
    QVERIFY(f->LoadFlash1Edit->text().isEmpty());

    // The last refusal emptied the path, so it is put back for the button to have something to
    // remove.
    f->LoadFlash1Edit->setText(path);
    QTest::mouseClick(f->Button4, Qt::LeftButton);
    QVERIFY(f->LoadFlash1Edit->text().isEmpty() && f->FlashFile_width->text().isEmpty()
            && f->FlashFileX->text().isEmpty() && f->FlashFile_Height->text().isEmpty());
}

// The music has a limit of its own, 2000000 bytes, and is loaded without a question about a
// description.
void TestSlots::backgroundMusic()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    // Exactly the limit, which is accepted; the file below is one byte longer and is refused.
    const QString exact = MakeFile(w, "Tune.MP3", 2000000);
    const QString over = MakeFile(w, "long.wav", 2000001);
    const QString ogg = MakeFile(w, "tune.ogg", 10);
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, exact);
    QTest::mouseClick(f->LoadBGmusic, Qt::LeftButton);
    QCOMPARE(f->LoadBGMusicEdit->text(), exact);
    QCOMPARE(w.dialogs.Seen().first().caption, QString("Select a SOUND File to upload"));
    QCOMPARE(w.dialogs.Seen().first().filter,
             QString("All (*.mp3 *.wav *.mid *.midi *.wma);;.mp3 (*.mp3);;.wav (*.wav);;.mid (*.mid);;"
                     ".midi (*.midi);;.wma (*.wma)"));
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, over).Expect(Kind::Message, TooLarge + "2Mb");
    f->SelectBackgroundMusic();
    // Unlike the PDF and flash slots, this one loses its earlier path when the new file is too
    // large.
    QVERIFY(f->LoadBGMusicEdit->text().isEmpty());
    // The refusal above emptied the box. Without a path in it, the check after the next refusal
    // would pass whatever the loader did.
    f->LoadBGMusicEdit->setText(exact);
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, ogg).Expect(Kind::Message, "Error (118) - Not a sound file");
    f->SelectBackgroundMusic();
    QVERIFY(w.dialogs.AllShown());
    QVERIFY(f->LoadBGMusicEdit->text().isEmpty());
    f->LoadBGMusicEdit->setText(exact);
    QTest::mouseClick(f->UnloadBGMusic, Qt::LeftButton);
    QVERIFY(f->LoadBGMusicEdit->text().isEmpty());
}

// Puts something into the controls of the Add pages, resets the listing and checks that all of it
// is gone.
void TestSlots::blankListingEmptiesTheSlots()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    QList<QLineEdit *> edits;
    for (QLineEdit *e : f->findChildren<QLineEdit *>()) {
        const QString n = e->objectName();
        // Picks the path and size boxes by the pattern of their names, so a new slot named the
        // same way is included without a change here. The music box is left out because it is
        // checked on its own below.
        if ((n.startsWith("Load") && n.endsWith("Edit") && n != "LoadBGMusicEdit") || n.endsWith("size")) {
            // Boxes with "image" in their names match the pattern too, but are not part of this
            // check.
            if (n.contains("image", Qt::CaseInsensitive))
                continue;
            e->setText("x");
            edits.append(e);
        }
    }
    // Guards the loop at the end: if renamed controls no longer matched, it would test fewer boxes
    // and still pass. The sum is 30, and it has to be raised when slots are added.
    QCOMPARE(edits.size(), 5 + 12 + 12 + 1);
    f->LoadBGMusicEdit->setText("/m.mp3");
    f->LoadWORDFILE02DESCRIPTION->setText("d");
    f->LoadWeblink5Description->setText("d");
    f->MemoVideo1->setPlainText("<embed>");
    f->MemoVideo2->setPlainText("<embed>");
    f->FlashFile_width->setText("1");
    f->FlashFileX->setText("X");
    f->FlashFile_Height->setText("1");
    f->ListBoxhostedfiles->addItem("http://h.test/a.jpg");
    // The row above was put straight into the list, not through the add button, so the button's
    // state is set by hand.
    f->Button21->setEnabled(true);
    f->FeedbackLineCount = 9;
    f->MapLinkUrl = "http://maps.test/";
    // The banner is kept in both looks, and the reset has to clear the two of them.
    f->AppliedLook.Banner = f->CurrentLook.Banner = "http://web.test/banner.swf";
    f->ResetListing();
    for (QLineEdit *e : edits)
        QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
    QVERIFY(f->LoadBGMusicEdit->text().isEmpty());
    QVERIFY(f->LoadWORDFILE02DESCRIPTION->text().isEmpty() && f->LoadWeblink5Description->text().isEmpty());
    QVERIFY(f->MemoVideo1->toPlainText().isEmpty() && f->MemoVideo2->toPlainText().isEmpty());
    QVERIFY(f->FlashFile_width->text().isEmpty() && f->FlashFileX->text().isEmpty()
            && f->FlashFile_Height->text().isEmpty());
    QCOMPARE(f->ListBoxhostedfiles->count(), 0);
    QVERIFY(!f->Button21->isEnabled());
    // 3 is the count of a blank listing, not 0.
    QCOMPARE(f->FeedbackLineCount, 3);
    QVERIFY(f->MapLinkUrl.isEmpty());
    QVERIFY(f->AppliedLook.Banner.isEmpty() && f->CurrentLook.Banner.isEmpty());
}

// Clicks each help picture and waits until the browser of the help window stands at the expected
// anchor.
void TestSlots::helpPicturesOpenTheirAnchor()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    // The pairs follow what a click opens, not the names: ItemMovieFileHelp leads to "WebLinks",
    // while "MovieFiles" belongs to Image116.
    const std::pair<QLabel *, const char *> pictures[] = {
        {f->ItemSoundFileHelp, "SoundFiles"}, {f->Image116, "MovieFiles"},
        {f->ItemMovieFileHelp, "WebLinks"},   {f->ItemOfficeFileHelp, "OfficeFiles"},
        {f->Imagehostedhelp, "Hosted"},       {f->ImageFlashHelp, "FlashFile"}};
    WebBrowser *help = Windows().Help->HelpWebBrowser;
    for (const auto &[picture, anchor] : pictures) {
        // The blank page removes the anchor of the previous picture. The wait makes sure it has
        // arrived before the click, since a late blank page could replace the one the click opens.
        help->Navigate(QStringLiteral("about:blank"));
        QVERIFY(WaitUntil([help] { return help->url().toString() == "about:blank"; }));
        QTest::mouseClick(picture, Qt::LeftButton);
        // Loading goes on in the background, so the address is polled. The capture is written as
        // "anchor = anchor" because a structured binding cannot be captured by its plain name
        // before C++20.
        QVERIFY2(WaitUntil([help, anchor = anchor] { return help->url().fragment() == anchor; }), anchor);
    }
}

// Applies a default theme twice, first without flash keys over a loaded file, then with them into
// an emptied slot.
void TestSlots::flashFileAndTheDefaultTheme()
{
    ShownMainWindow w;
    TForm1 *f = w.form;
    const QString path = MakeFile(w, "Own.swf", 100);
    w.dialogs.Expect(Kind::OpenFile, QString(), Dialogs::Ok, path)
        .Expect(Kind::Question, "Do you know the dimensions of the flash file?", Dialogs::Yes)
        .Expect(Kind::InputQuery, "Add the width of the flash file (pixels)", Dialogs::Ok, "320")
        .Expect(Kind::InputQuery, "Add the height of the flash file", Dialogs::Ok, "200");
    f->LoadFlashfileClick();
    QVERIFY(w.dialogs.AllShown());

    // A default theme without flash keys leaves the loaded file as it is.
    WriteFile(f->DataFolder + "/theme.ini", "[defaulttheme]\r\nFloat=no\r\nBorderColor=112233\r\n");
    // The click reads theme.ini at that moment, so rewriting the file between two clicks is enough
    // to change the theme.
    f->SetTheme1Click();
    QCOMPARE(f->LoadFlash1Edit->text(), path);
    // The three boxes are joined for one comparison: "320", "X" and "200".
    QCOMPARE(f->FlashFile_width->text() + f->FlashFileX->text() + f->FlashFile_Height->text(), QString("320X200"));

    // One that holds them puts them into the slot's controls.
    WriteFile(f->DataFolder + "/theme.ini", "[defaulttheme]\r\nFloat=no\r\nBorderColor=112233\r\n"
                                            "1=/themes/Banner.swf\r\nH=90\r\nW=700\r\n");
    // Empties the slot first, so whatever it holds afterwards can only come from the theme.
    f->Button4Click();
    f->SetTheme1Click();
    QCOMPARE(f->LoadFlash1Edit->text(), QString("/themes/Banner.swf"));
    // W=700 goes to the width and H=90 to the height, although the file lists H first; the "X" is
    // filled in as well.
    QCOMPARE(f->FlashFile_width->text() + f->FlashFileX->text() + f->FlashFile_Height->text(), QString("700X90"));
}

// The mouse clicks are sent to real widgets, so the main function has to create a QApplication,
// which this macro does.
QTEST_MAIN(TestSlots)
#include "tst_slots.moc"
