/*
 * Drives a real, shown main window through saving, opening and deleting listings, then compares
 * both the form and the files under its data folder with what is expected. Every test starts with
 * a fresh window. Dialogs are scripted: a test queues the expected prompts, questions and messages
 * with their answers, triggers the action, and then checks AllShown. The order matters, because
 * the dialogs come up while the click handler is still running. On disk, Saves/Flag.dat is the
 * index of listing names, one per line, and each listing has a folder of its own name beside it.
 */
#include "window/ShownMainWindow.h"
#include "core/TestPictures.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// Page loaded into the editor by roundTripInNewWindows, which later looks for its sentence in the
// HTML files of the second window.
const char kDescription[] = "<!DOCTYPE html><html><head><title>d</title></head>"
                            "<body><p>Red shoes, size 9</p></body></html>";

const QString kSavePrompt = QStringLiteral("Save listing as: ");

QStringList Lines(const QString &path)
{
    return TextFile::LoadLines(path);
}

// Names only, of files and folders alike. Hidden entries are included so that a leftover starting
// with a dot also breaks an exact comparison. The sort is case sensitive, so "Shoes.dat" comes
// before "data.ini"; expected lists must be written in that order.
QStringList Entries(const QString &folder)
{
    QStringList e = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    e.sort();
    return e;
}

} // namespace

// Qt Test runs each private slot as a test, except init and cleanup, which surround every test and
// every data row, and the slots ending in _data, which supply the rows for the test of the same
// name.
class TestSavedListingsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    // Shortcut to the form of m_window, usable only between init and cleanup; it must be cleared
    // whenever that window is destroyed.
    TForm1 *f = nullptr;

    // Path inside the Saves folder: Saves("Shoes/data.ini") gives DataFolder/Saves/Shoes/data.ini,
    // and without an argument the folder itself, with no trailing slash.
    QString Saves(const QString &rest = QString()) const
    {
        return f->DataFolder + QStringLiteral("/Saves") + (rest.isEmpty() ? QString() : u'/' + rest);
    }

    // Fills some of every kind of control, as a seller would have.
    void FillListing(TForm1 *form)
    {
        // Keeps the change of the tick box from reaching its connected handlers; the blocker lasts
        // until the function returns.
        const QSignalBlocker quiet1(form->CheckBoxTitlebars);
        form->CheckBoxTitlebars->setChecked(false);
        form->RadioButton3->setChecked(true);
        form->RichEdit1->setPlainText("<b>Red</b> shoes");
        form->LoadWebLink2Edit->setText("http://example.org/");
        form->LoadWeblink2Description->setText("Example");
        form->LoadPdfFile1Edit->setText(form->DataFolder + "/manual.pdf");
        form->LoadPdfFILE1DESCRIPTION->setText("Manual");
        form->pdffile1size->setText("1234");
        form->LoadBGMusicEdit->setText(form->DataFolder + "/tune.mp3");
        form->MemoVideo1->setPlainText("<object>video</object>");
        form->ListBoxhostedfiles->addItem("http://host/one.jpg");
        form->Map_zipcode1->setText("10001");
        form->MapLinkUrl = "http://maps/us";
        // Saved as FEEDBACKX=9 but opened as 6, see roundTripInNewWindows.
        form->FeedbackLineCount = 9;
        form->PopUpMessage->setText("Welcome");
        form->CheckBoxConversionsArea->setChecked(true);
        form->AppliedLook.BorderColor = "112233";
        form->AppliedLook.FontWeb = "Arial";
        form->AppliedLook.BorderTextColor = "FFFFFF";
        form->AppliedLook.BorderColor2 = "DDDDDD";
        form->AppliedLook.BorderColor2Inner = "FFFFFF";
        form->AppliedLook.TextLine1 = "0000FF";
        form->AppliedLook.TextLine2 = "000000";
        form->AppliedLook.TextLine3 = "008000";
        form->AppliedLook.FontSize = "-1";
        form->AppliedLook.BackgroundFromWeb = "True";
        form->AppliedLook.BackgroundImage = "http://web/Common/BG/paper/paper.jpg";
        // Moves the item in row 13 to the top. takeItem hands over ownership and insertItem gives
        // it back to the list. Tests recognise the changed order by "Hosted Files" being first.
        form->ListBoxDisplayItemsOrder->insertItem(0, form->ListBoxDisplayItemsOrder->takeItem(13));
        // Three pictures, captions on the first and third (the last caption of a path wins).
        for (const char *name : {"/a.jpg", "/b.jpg", "/c.jpg"}) {
            // A failing QVERIFY in a helper leaves only the helper; the calling test goes on,
            // although it is marked as failed.
            QVERIFY(TestPictures::Write(TestPictures::Solid(40, 30), form->DataFolder + name, "JPEG"));
            form->ListBoxfilestoprocess->addItem(form->DataFolder + name);
        }
        // Paths and Captions run in parallel: entry n of one belongs to entry n of the other. Here
        // a.jpg has "old" and later "First", so "First" counts, c.jpg has "Third", and b.jpg has
        // no caption.
        form->ImageCaptionLists.Paths = {form->DataFolder + "/a.jpg", form->DataFolder + "/c.jpg", form->DataFolder + "/a.jpg"};
        form->ImageCaptionLists.Captions = {"old", "Third", "First"};
        // The two files named in the edits above have to exist, because opening a listing reports
        // files that it cannot find.
        WriteFile(form->DataFolder + "/manual.pdf", "%PDF");
        WriteFile(form->DataFolder + "/tune.mp3", "ID3");
    }

    // Saves under a name that must be accepted at the first prompt without an overwrite question.
    // The answers are queued before the click, since the handler returns only after its dialogs
    // have been answered.
    void SaveAs(const QString &name)
    {
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, name).Expect(Kind::Message, "Saved");
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
    }

    // Makes the named listing the current one in the given form's list. The match is exact so that
    // "Listing 1" does not pick "Listing 10".
    void Select(TForm1 *form, const QString &name)
    {
        const auto found = form->ListBoxSavedListings->findItems(name, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        form->ListBoxSavedListings->setCurrentItem(found.first());
    }

private Q_SLOTS:
    // Waits until the window is really on screen, so that tests do not act on a form that is still
    // being shown.
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    // Runs after a failed test too, so the next one does not inherit its window.
    void cleanup()
    {
        m_window.reset();
        f = nullptr;
    }

    void saveAsNewName()
    {
        FillListing(f);
        // The spaces around the name are dropped before it is used for the title, the index and
        // the folder.
        SaveAs("  Shoes  ");
        QCOMPARE(f->CurrentListingName, QString("Shoes"));
        QCOMPARE(f->windowTitle(), QString("Tallowmere [Shoes]"));
        QCOMPARE(Lines(Saves("Flag.dat")), QStringList{"Shoes"});
        QCOMPARE(f->ListBoxSavedListings->count(), 1);
        QVERIFY(f->BitBtnOpenListing->isEnabled());
        QVERIFY(f->BitBtnDeletelisting->isEnabled());
        // An exact list, so any temporary file or folder left behind by the save would show up
        // here.
        QCOMPARE(Entries(Saves()), (QStringList{"Flag.dat", "Shoes"}));
        QCOMPARE(Entries(Saves("Shoes")), (QStringList{"Shoes.dat", "data.ini", "embedded1.txt", "hostedfiles.txt",
                                                       "htmldescription.txt", "layout.dat"}));
        const QStringList ini = Lines(Saves("Shoes/data.ini"));
        for (const char *line : {"T=NO", "Value=Left", "2=http://example.org/", "D2=Example", 
                                 "ZIP=10001", "DISTANCE=http://maps/us", "FEEDBACKX=9", "PopUpMessage=Welcome",
                                 "CheckBoxConversionsArea=1", "BorderColor=112233", "FontWeb=Arial",
                                 "BGWeb=http://web/Common/BG/paper/paper.jpg"})
            QVERIFY2(ini.contains(QString::fromLatin1(line)), line);
        QCOMPARE(Lines(Saves("Shoes/layout.dat")).first(), QString("Hosted Files"));
        // Each picture takes three lines: path, F and D, numbered from 1. Three pictures make nine
        // lines, and the tenth, "4=" with nothing after it, follows the last picture. A picture
        // without a caption still has its D line, as D2 shows.
        const int images = int(ini.indexOf("[IMAGES]"));
        QCOMPARE(ini.mid(images + 1, 10), (QStringList{"1=" + f->DataFolder + "/a.jpg", "F1=1", "D1=First",
                                                       "2=" + f->DataFolder + "/b.jpg", "F2=1", "D2=",
                                                       "3=" + f->DataFolder + "/c.jpg", "F3=1", "D3=Third", "4="}));

        // Save again: no prompt, the name is not listed twice, a removed side file goes.
        f->ListBoxhostedfiles->clear();
        // The listing now has a name, so only the final message is queued.
        m_window->dialogs.Expect(Kind::Message, "Saved");
        f->DiscSaveClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(Lines(Saves("Flag.dat")), QStringList{"Shoes"});
        QVERIFY(!QFile::exists(Saves("Shoes/hostedfiles.txt")));
    }

    // One click goes through all the bad names: after a refusal the prompt comes back, until the
    // empty name, which ends the attempt after its message.
    void promptChecks()
    {
        const QString chars = "Save file name cannot contain / \\ : * ? \" < > |      Please try again";
        const QString length = "Save file name must be less than 250 characters - Please try again";
        // 250 letters and a bar make 251 characters, which breaks two rules at once. Both messages
        // are shown, length first, before the next prompt.
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, QString(250, u'a') + "|")
            .Expect(Kind::Message, length)
            .Expect(Kind::Message, chars)
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "..")
            .Expect(Kind::Message, "Save file name cannot be \".\" or \"..\" - Please try again")
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "a\tb")
            .Expect(Kind::Message, "Save file name cannot contain control characters - Please try again")
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "   ")
            .Expect(Kind::Message, "Save file name cannot be empty - Please try again");
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
        // Nothing was saved, so at most one entry may be there; a Saves folder that does not exist
        // counts as zero.
        QVERIFY(Entries(Saves()).size() <= 1);
        QVERIFY(!QFile::exists(Saves("..") + "/..dat"));
    }

    // The index's name and the Saves folder's own names are refused like other
    // bad names, before any question, and the index stays as it was.
    void ownNamesRefused()
    {
        SaveAs("Shoes");
        // A folder with the reserved prefix really exists here, so the check at the end also shows
        // that the refused save left it in place.
        QDir().mkpath(Saves(".replaced-0"));
        // Kept as raw bytes, so even a rewrite that changed just the line ends would be noticed.
        const QByteArray index = ReadFile(Saves("Flag.dat"));
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Flag.dat")
            .Expect(Kind::Message, "Save file name cannot be \"Flag.dat\" - Please try again")
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, ".replaced-0")
            .Expect(Kind::Message, "Save file name cannot begin with \".replaced-\" - Please try again")
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Cancel);
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(ReadFile(Saves("Flag.dat")), index);
        QCOMPARE(Entries(Saves()), (QStringList{".replaced-0", "Flag.dat", "Shoes"}));
    }

    // A save-then-new survives a save that did not happen: the next save that
    // succeeds starts the new listing.
    void saveThenNewWaitsForASave_data()
    {
        // Each row is one way for a save to end without a saved listing; the test picks its
        // dialogs by this value.
        QTest::addColumn<QString>("end");
        QTest::newRow("cancelled") << "cancel";
        QTest::newRow("empty name") << "empty";
        QTest::newRow("save failed") << "failed";
    }
    void saveThenNewWaitsForASave()
    {
        QFETCH(QString, end);
        f->SaveThenNewFlag = "yes";
        // Offered as the first value of the name prompt, as the checks on Seen show.
        f->DefaultListingTitle = "Listing 8";
        if (end == "cancel") {
            m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Cancel);
        } else if (end == "empty") {
            m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, " ")
                .Expect(Kind::Message, "Save file name cannot be empty - Please try again");
        } else {
            // A folder where the index belongs: it can be neither read nor written, as root too.
            QVERIFY(QDir().mkpath(Saves("Flag.dat")));
            m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Boots")
                .Expect(Kind::Message, QString());
        }
        // No listing is open yet, so the plain save has to ask for a name as well.
        f->DiscSaveClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(m_window->dialogs.Seen().first().value, QString("Listing 8"));
        // The flag must outlive the attempt that did not save, otherwise the save below would not
        // start a new listing.
        QCOMPARE(f->SaveThenNewFlag, QString("yes"));
        QVERIFY(!QFile::exists(Saves("Listing 8")));
        if (end == "failed")
            QVERIFY(QDir(Saves("Flag.dat")).removeRecursively());

        // The next save, of whatever kind, starts a new listing instead of saying "Saved".
        f->PopUpMessage->setText("kept in the copy");
        // Only the prompt is queued: with the flag set, no "Saved" message follows.
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Boots");
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(m_window->dialogs.Seen().last().value, QString("Listing 8"));
        // The flag works once. After the save the form is empty and has no listing name, while the
        // copy on disk still has the text, so the form was written out before it was cleared.
        QVERIFY(f->SaveThenNewFlag.isEmpty());
        QVERIFY(f->CurrentListingName.isEmpty());
        QCOMPARE(f->windowTitle(), QString("Tallowmere"));
        QVERIFY(f->PopUpMessage->text().isEmpty());
        QVERIFY(Lines(Saves("Boots/data.ini")).contains("PopUpMessage=kept in the copy"));
    }

    void overwriteQuestion()
    {
        SaveAs("Shoes");
        const QByteArray before = ReadFile(Saves("Shoes/data.ini"));
        // The window no longer counts "Shoes" as its open listing, but the saved copy remains, so
        // choosing that name again must raise the question.
        f->CurrentListingName.clear();
        f->PopUpMessage->setText("changed");
        const QString question = "A saved listing already has this name - Overright?";
        // Answering No leads back to the prompt and writes nothing yet; only Yes replaces the
        // copy.
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Shoes")
            .Expect(Kind::Question, question, Dialogs::No)
            .Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Shoes")
            .Expect(Kind::Question, question, Dialogs::Yes)
            .Expect(Kind::Message, "Saved");
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
        // The second prompt keeps what was typed.
        QCOMPARE(m_window->dialogs.Seen()[2].value, QString("Shoes"));
        QVERIFY(ReadFile(Saves("Shoes/data.ini")) != before);
        QVERIFY(Lines(Saves("Shoes/data.ini")).contains("PopUpMessage=changed"));
        // Overwriting must not add the name to the index a second time.
        QCOMPARE(Lines(Saves("Flag.dat")), QStringList{"Shoes"});
    }

    void failedSaveKeepsEverything()
    {
        // Gives the window a good saved listing, so the test can show that a failed save of
        // another name harms neither that copy nor the current name.
        SaveAs("Shoes");
        const QByteArray oldCopy = ReadFile(Saves("Shoes/data.ini"));
        const QByteArray oldIndex = ReadFile(Saves("Flag.dat"));
        // A folder in the place of the index: it can be neither read nor written, as root too.
        QVERIFY(QFile::remove(Saves("Flag.dat")));
        QVERIFY(QDir().mkpath(Saves("Flag.dat")));
        m_window->dialogs.Expect(Kind::InputQuery, kSavePrompt, Dialogs::Ok, "Boots")
            .Expect(Kind::Message, QString());
        f->DiscSaveasClick();
        QVERIFY(m_window->dialogs.AllShown());
        QVERIFY(m_window->dialogs.SeenTexts().last().startsWith("Listing not saved - Please try again"));
        QVERIFY(!QFile::exists(Saves("Boots")));
        QCOMPARE(f->CurrentListingName, QString("Shoes"));
        // Flag.dat is the blocking folder here. No half-written "Boots" and no hidden leftover may
        // stand beside it.
        QCOMPARE(Entries(Saves()), (QStringList{"Flag.dat", "Shoes"}));
        QCOMPARE(ReadFile(Saves("Shoes/data.ini")), oldCopy);
        Q_UNUSED(oldIndex);
    }

    void failedDescriptionLeavesOldCopy()
    {
        SaveAs("Shoes");
        const QByteArray oldCopy = ReadFile(Saves("Shoes/data.ini"));
        // An editor whose page did not load cannot give its document.
        f->WebBrowserHtmlEditor->Navigate(f->DataFolder + "/no such page.html");
        // True means only that loading has ended, not that it succeeded: it holds here for a page
        // that does not exist.
        QVERIFY(f->WebBrowserHtmlEditor->WaitForLoad());
        // Makes the form differ from the saved copy, so a partly written data.ini would not pass
        // the comparison below.
        f->PopUpMessage->setText("changed");
        m_window->dialogs.Expect(Kind::Message, QString());
        f->DiscSaveClick();
        QVERIFY(m_window->dialogs.AllShown());
        QVERIFY(m_window->dialogs.SeenTexts().last().startsWith("Listing not saved - Please try again"));
        QCOMPARE(ReadFile(Saves("Shoes/data.ini")), oldCopy);
        QCOMPARE(Entries(Saves()), (QStringList{"Flag.dat", "Shoes"}));
    }

    // One name is the beginning of the other on purpose: deleting "Listing 1" must leave "Listing
    // 10" alone in the index, the list box and on disk.
    void deleteAndSaveAgain()
    {
        SaveAs("Listing 1");
        SaveAs("Listing 10");
        QCOMPARE(f->ListBoxSavedListings->item(0)->text(), QString("Listing 10"));
        // clearSelection leaves the current item as it is, so the current row has to be reset too
        // before the list has nothing chosen.
        f->ListBoxSavedListings->clearSelection();
        f->ListBoxSavedListings->setCurrentRow(-1);
        m_window->dialogs.Expect(Kind::Message, "Select a listing to delete - Please try again");
        f->BitBtnDeletelisting->click();
        Select(f, "Listing 1");
        m_window->dialogs.Expect(Kind::Question, "Are you sure you want to delete \"Listing 1\"?", Dialogs::No);
        f->BitBtnDeletelisting->click();
        QCOMPARE(f->ListBoxSavedListings->count(), 2);
        // The same click as before, now answered Yes, takes away the index line, the list entry
        // and the folder together.
        m_window->dialogs.Expect(Kind::Question, "Are you sure you want to delete \"Listing 1\"?", Dialogs::Yes);
        f->BitBtnDeletelisting->click();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(Lines(Saves("Flag.dat")), QStringList{"Listing 10"});
        QCOMPARE(f->ListBoxSavedListings->count(), 1);
        QVERIFY(!QFile::exists(Saves("Listing 1")));
        // Saved again it is listed once.
        f->CurrentListingName.clear();
        SaveAs("Listing 1");
        // New names go to the end of the index, so the listing saved again now comes second.
        QCOMPARE(Lines(Saves("Flag.dat")), (QStringList{"Listing 10", "Listing 1"}));
    }

    void roundTripInNewWindows()
    {
        f->WebBrowserHtmlEditor->Navigate(f->DataFolder + "/doc.html");
        WriteFile(f->DataFolder + "/doc.html", kDescription);
        f->WebBrowserHtmlEditor->Navigate(f->DataFolder + "/doc.html");
        // The editor must have finished loading before the save, which takes the description from
        // its document.
        QVERIFY(f->WebBrowserHtmlEditor->WaitForLoad());
        FillListing(f);
        SaveAs("Shoes");
        const QStringList saved = Lines(Saves("Shoes/data.ini"));

        // Other windows, the saved listings copied over.
        ShownMainWindow other;
        // The second window has its own data folder. The first stays open, because the saved
        // picture paths still point into its folder.
        TForm1 *g = other.form;
        QVERIFY(QTest::qWaitForWindowExposed(g));
        // QFile::copy does not create folders, so the target has to exist first.
        QDir().mkpath(g->DataFolder + "/Saves/Shoes");
        for (const QString &file : Entries(Saves("Shoes")))
            QFile::copy(Saves("Shoes/") + file, g->DataFolder + "/Saves/Shoes/" + file);
        QFile::copy(Saves("Flag.dat"), g->DataFolder + "/Saves/Flag.dat");
        // The files were copied without the form knowing, so its list has to be read from the
        // index again.
        g->RefillSavedListings();
        Select(g, "Shoes");
        g->BitBtnOpenListing->click();
        // Every file named by the listing still exists, so opening must not show any dialog.
        QVERIFY(other.dialogs.Seen().isEmpty());

        QCOMPARE(g->windowTitle(), QString("Tallowmere  [Shoes]"));
        QCOMPARE(g->CurrentListingName, QString("Shoes"));
        QVERIFY(g->OpeningListingFlag.isEmpty());
        QVERIFY(!g->CheckBoxTitlebars->isChecked());
        QVERIFY(g->RadioButton3->isChecked());
        QCOMPARE(g->RichEdit1->toPlainText(), QString("<b>Red</b> shoes"));
        QCOMPARE(g->LoadWeblink2Description->text(), QString("Example"));
        QCOMPARE(g->pdffile1size->text(), QString("1234"));
        QCOMPARE(g->MemoVideo1->toPlainText(), QString("<object>video</object>"));
        QCOMPARE(g->ListBoxhostedfiles->count(), 1);
        QCOMPARE(g->MapLinkUrl, QString("http://maps/us"));
        // Opening takes three off the stored count: 9 becomes 6.
        QCOMPARE(g->FeedbackLineCount, 6);
        QVERIFY(g->CheckBoxConversionsArea->isChecked());
        QCOMPARE(g->AppliedLook.BorderColor, QString("112233"));
        // FillListing set AppliedLook only; opening has to bring CurrentLook into line as well.
        QCOMPARE(g->CurrentLook.FontWeb, QString("Arial"));
        QCOMPARE(g->AppliedLook.BackgroundFromWeb, QString("True"));
        QCOMPARE(g->ListBoxDisplayItemsOrder->item(0)->text(), QString("Hosted Files"));
        QVERIFY(TextFile::LoadLines(g->DataFolder + "/editor.html").join("").contains("Red shoes, size 9"));
        QVERIFY(TextFile::LoadLines(g->DataFolder + "/editoroutput.html").join("").contains("Red shoes, size 9"));
        QCOMPARE(g->FrontPage(), g->PanelDesignSurveyPage1);
        QCOMPARE(g->ListBoxfilestoprocess->count(), 3);
        // Three caption entries went in and two come back: the overridden "old" was not saved, and
        // b.jpg without a caption gets no entry.
        QCOMPARE(g->ImageCaptionLists.Captions, (QStringList{"First", "Third"}));
        QCOMPARE(g->ImageListBytes, QFileInfo(f->DataFolder + "/a.jpg").size() + QFileInfo(f->DataFolder + "/b.jpg").size()
                                        + QFileInfo(f->DataFolder + "/c.jpg").size());

        // Saved again from the opened windows, the same lines (the feedback count comes back).
        g->FeedbackLineCount += 3;
        other.dialogs.Expect(Kind::Message, "Saved");
        g->DiscSaveClick();
        QVERIFY(other.dialogs.AllShown());
        QCOMPARE(Lines(g->DataFolder + "/Saves/Shoes/data.ini"), saved);
    }

    // A stored feedback count opens within what the feedback buttons reach.
    void feedbackCountOpensInRange_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("opened");
        // The opened value is the stored one less three, held between 0 and 996: 1 gives 0 and 999
        // gives 996. The two integer limits matter because taking three from the smallest one
        // directly would overflow an int.
        QTest::newRow("as saved") << "9" << 6;
        QTest::newRow("below three") << "1" << 0;
        QTest::newRow("the most") << "999" << 996;
        QTest::newRow("largest integer") << "2147483647" << 996;
        QTest::newRow("smallest integer") << "-2147483648" << 0;
    }
    void feedbackCountOpensInRange()
    {
        QFETCH(QString, stored);
        QFETCH(int, opened);
        SaveAs("Shoes");
        const QString ini = Saves("Shoes/data.ini");
        QStringList lines = Lines(ini);
        // A QStringList search with a regular expression must match the whole line, hence the
        // ".*". It gives -1 when nothing matches, which is checked before the lines are indexed.
        const qsizetype count = lines.indexOf(QRegularExpression("FEEDBACKX=.*"));
        const qsizetype add = lines.indexOf(QRegularExpression("ADD=.*"));
        QVERIFY(count >= 0 && add >= 0);
        lines[count] = "FEEDBACKX=" + stored;
        lines[add] = "ADD=FALSE";
        QVERIFY(TextFile::SaveLines(ini, lines));
        // The list needs no refill, since only the contents of a listing already shown in it were
        // changed.
        Select(f, "Shoes");
        f->BitBtnOpenListing->click();
        QCOMPARE(f->CurrentListingName, QString("Shoes"));
        QCOMPARE(f->FeedbackLineCount, opened);
    }

    void damagedListingIsNotOpened_data()
    {
        QTest::addColumn<QByteArray>("ini");
        // An empty value means that data.ini is not written at all; the listing's folder still
        // exists.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("truncated") << QByteArray("[CHECKED]\r\nF=\r\n[SETTINGS]\r\nBorderCol");
        // The length is passed because the data contains zero bytes, at which a plain string would
        // end.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\r\n", 19);
    }
    void damagedListingIsNotOpened()
    {
        QFETCH(QByteArray, ini);
        QDir().mkpath(Saves("Bad"));
        // The index is written by hand, so the listing can be selected although its folder holds
        // no usable data.
        WriteFile(Saves("Flag.dat"), "Bad\r\n");
        if (!ini.isEmpty())
            WriteFile(Saves("Bad/data.ini"), ini);
        f->RefillSavedListings();
        // Marks the form with a name, a title and a text of its own. All three must survive, so
        // the damage has to be found before anything in the form is replaced.
        f->CurrentListingName = "Current";
        f->setWindowTitle("Tallowmere [Current]");
        f->RichEdit1->setPlainText("kept");
        Select(f, "Bad");
        m_window->dialogs.Expect(Kind::Message,
                                 "The saved listing \"Bad\" cannot be opened - its files are missing or damaged");
        f->BitBtnOpenListing->click();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(f->CurrentListingName, QString("Current"));
        QCOMPARE(f->windowTitle(), QString("Tallowmere [Current]"));
        QCOMPARE(f->RichEdit1->toPlainText(), QString("kept"));
        QVERIFY(f->OpeningListingFlag.isEmpty());
    }

    void openShowsMissingFilesAndBuildsOnce()
    {
        FillListing(f);
        SaveAs("Shoes");
        // The message lists the picture, the PDF and the music file in this order. The removed
        // editoroutput.html is not named in it.
        QFile::remove(f->DataFolder + "/b.jpg");
        QFile::remove(f->DataFolder + "/manual.pdf");
        QFile::remove(f->DataFolder + "/tune.mp3");
        QFile::remove(f->DataFolder + "/editoroutput.html");
        f->CheckBoxStandardDescription->setChecked(false);
        // Created after the first save, so only steps reached from here on are counted.
        QSignalSpy steps(f, &TForm1::DoneStepReached);
        Select(f, "Shoes");
        // One message: the build that the opening runs names no missing picture again.
        m_window->dialogs.Expect(Kind::Message, "These files of the listing cannot be found:\n" + f->DataFolder
                                                    + "/b.jpg\n" + f->DataFolder + "/manual.pdf\n" + f->DataFolder
                                                    + "/tune.mp3");
        // A double click opens like "Open".
        emit f->ListBoxSavedListings->itemDoubleClicked(f->ListBoxSavedListings->currentItem());
        QVERIFY(m_window->dialogs.AllShown());
        int builds = 0;
        // The first argument of the signal is the name of the step; each match adds one.
        for (const auto &step : steps)
            builds += step.value(0).toString() == "BuildListingPage";
        // Restoring the controls must not start builds besides the one that the opening itself
        // runs.
        QCOMPARE(builds, 1);
        // "Title bars" off while opening built nothing of its own.
        QVERIFY(!f->CheckBoxTitlebars->isChecked());
    }

    void selectionNeeded()
    {
        // With a saved listing in the list the Open button is enabled; click() on a disabled
        // button would do nothing and no message would come.
        SaveAs("Shoes");
        f->ListBoxSavedListings->clearSelection();
        f->ListBoxSavedListings->setCurrentRow(-1);
        m_window->dialogs.Expect(Kind::Message, "Select a listing to open - Please try again");
        f->BitBtnOpenListing->click();
        QVERIFY(m_window->dialogs.AllShown());
        // A refused opening must not leave the flag set, or the window would still seem to be
        // opening a listing.
        QVERIFY(f->OpeningListingFlag.isEmpty());
    }
};

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestSavedListingsWindow)
#include "tst_savedlistings_window.moc"
