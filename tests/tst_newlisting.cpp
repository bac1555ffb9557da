/*
 * Checks what is cleared, kept or asked when a new listing is started from the main window. Each
 * test and data row gets a window of its own, built in init and destroyed in cleanup, so flags and
 * files do not carry over through the form. A typical test puts a listing in work, queues the
 * answer to the expected question, triggers the action and then judges the form as a whole with
 * NewListingStarted or ListingKept. The later tests work on files in the form's data folder and on
 * the two editors that show them.
 */
#include "window/ShownMainWindow.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

class TestNewListing : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    // Owned by the window object and valid only between init and cleanup.
    TForm1 *f = nullptr;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }

    // A listing that is being worked on, as a save or an opening leaves it.
    void NameTheListing()
    {
        // Sets the three marks that ListingKept reads. The page shown is not the one a new listing
        // starts on, so a change of page can be seen too.
        f->CurrentListingName = "Shoes";
        f->setWindowTitle("Tallowmere [Shoes]");
        f->RichEdit1->setPlainText("<p>Red shoes</p>");
        f->ShowPage(f->PanelStep1);
    }

    bool ListingKept() const
    {
        // The front page is not part of this, so a test that cares about it compares it
        // separately.
        return f->CurrentListingName == "Shoes" && f->windowTitle() == "Tallowmere [Shoes]"
            && f->RichEdit1->toPlainText() == "<p>Red shoes</p>";
    }

    bool NewListingStarted() const
    {
        // Every sign has to be there. A form cleared halfway fails both this and ListingKept,
        // which is why a refused start is checked with ListingKept and not merely with the
        // opposite of this.
        return f->CurrentListingName.isEmpty() && f->windowTitle() == "Tallowmere"
            && f->RichEdit1->toPlainText().isEmpty() && f->FrontPage() == f->PanelDesignSurveyPage1
            && !f->PanelHidePreview->isHidden();
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ShowPage(f->PanelStep1);
    }

    void cleanup()
    {
        // Destroys the form, so the borrowed pointer is cleared straight after.
        m_window.reset();
        f = nullptr;
    }

    void firstUseAsksNothing()
    {
        // Puts the form in its starting state, in which the first new listing needs no
        // confirmation. The click then sets the flag to "no".
        f->SetInitialMenuState();
        NameTheListing();
        f->ButtonCreateNewListing->click();
        QVERIFY(m_window->dialogs.Seen().isEmpty());
        QCOMPARE(f->FirstNewListingFlag, QString("no"));
        QVERIFY(NewListingStarted());
        QVERIFY(f->ImageCreateNewFAQ->isHidden());
        QVERIFY(!f->ButtonReturnToListing->isHidden());
    }

    void laterUseAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("starts");
        QTest::newRow("Yes") << int(Dialogs::Yes) << true;
        QTest::newRow("No") << int(Dialogs::No) << false;
        QTest::newRow("Cancel") << int(Dialogs::Cancel) << false;
    }

    void laterUseAsks()
    {
        QFETCH(int, answer);
        QFETCH(bool, starts);
        // Uses up the first start, which asks nothing. The listing is named only afterwards,
        // because this click would clear it.
        f->ButtonCreateNewListing->click();
        NameTheListing();
        // Queued before the click, so the answer is ready when the question comes up.
        m_window->dialogs.Expect(Kind::Question, "Are you sure you want to start a new listing?", answer);
        f->ButtonCreateNewListing->click();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(m_window->dialogs.Seen().last().buttons, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        if (starts) {
            QVERIFY(NewListingStarted());
        } else {
            QVERIFY(ListingKept());
            // Refusing also leaves the seller on the page where the button was clicked.
            QCOMPARE(f->FrontPage(), f->PanelStep1);
        }
    }

    void publishAreaNewListing_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("saveThenNew");
        QTest::addColumn<bool>("startsNow");
        // Yes hands over to the save, which starts the new listing once saved.
        QTest::newRow("Yes") << int(Dialogs::Yes) << "yes" << false;
        // No means something else here than in laterUseAsks: it declines the save and starts at
        // once, while there it keeps the listing.
        QTest::newRow("No") << int(Dialogs::No) << "" << true;
        QTest::newRow("Cancel") << int(Dialogs::Cancel) << "" << false;
    }

    void publishAreaNewListing()
    {
        QFETCH(int, answer);
        QFETCH(QString, saveThenNew);
        QFETCH(bool, startsNow);
        NameTheListing();
        f->ShowPage(f->PanelPreviewFaq2);
        m_window->dialogs.Expect(Kind::Question, "Do you want to save your listing before starting a new one?", answer);
        f->PublishAreaNewListingClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(m_window->dialogs.Seen().last().buttons, Dialogs::Yes | Dialogs::No | Dialogs::Cancel);
        // Yes only leaves this flag for the save to find. No save is carried out in this test, so
        // the old listing must still be whole in that row.
        QCOMPARE(f->SaveThenNewFlag, saveThenNew);
        QCOMPARE(NewListingStarted(), startsNow);
        if (!startsNow)
            QVERIFY(ListingKept());
    }

    void resetGivesBlankListing()
    {
        // The description editor holds the old listing's text.
        WriteFile(Data("docs/description.html"),
                  "<html><head><script>document.designMode='on'</script></head><body><p>Old shoes</p></body></html>");
        // Loaded from a file, so the editor has real text to lose when the listing is reset.
        f->WebBrowserHtmlEditor->Navigate(Data("docs/description.html"));
        QVERIFY(f->WebBrowserHtmlEditor->WaitForLoad());
        // The standard information kept for all listings.
        const QByteArray standard = "<html><head><title>Standard</title></head>\r\n<body><p>Postage is free</p></body></html>\r\n";
        // The same text is kept in two forms: a whole page for the editor and a bare fragment for
        // the text box. Each is checked against its own file below.
        WriteFile(Data("editorstandarddescription.html"), standard);
        WriteFile(Data("htmldescriptionstandard.txt"), "<p>Postage is free</p>\r\n");
        // Files of the old listing.
        for (const char *name : {"WebsitesReview.txt", "MapPreview.html", "EbayUserFeedBackEDITTED.html"})
            WriteFile(Data(name), "old");
        // Differs from a deleted file only by the missing "EDITTED" in its name, and has to
        // survive.
        WriteFile(Data("EbayUserFeedBack.html"), "kept");
        NameTheListing();
        // Must differ from the standard text, or the check could not tell that the box was filled
        // again.
        f->RichEdit2->setPlainText("something else");
        // Sent to the back so that the reset has to raise it.
        f->PanelMaphide->lower();
        f->LoadBGMusicEdit->setText("/home/ann/tune.mp3");
        f->EditBackgroundImage->setText("/home/ann/paper.jpg");
        // Both looks get the same path as the edit box, to show that clearing the box does not
        // reach them.
        f->CurrentLook.BackgroundImage = f->AppliedLook.BackgroundImage = "/home/ann/paper.jpg";

        f->ResetListing();

        QCOMPARE(f->windowTitle(), QString("Tallowmere"));
        QVERIFY(f->CurrentListingName.isEmpty());
        QVERIFY(f->LoadBGMusicEdit->text().isEmpty());
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        // Only the picture's path goes; the looks keep their background.
        QCOMPARE(f->CurrentLook.BackgroundImage, QString("/home/ann/paper.jpg"));
        QCOMPARE(f->AppliedLook.BackgroundImage, QString("/home/ann/paper.jpg"));
        QVERIFY(f->RichEdit1->toPlainText().isEmpty());
        // The file ends in a carriage return and line feed, but the text box gives back a single
        // line feed.
        QCOMPARE(f->RichEdit2->toPlainText(), QString("<p>Postage is free</p>\n"));
        QCOMPARE(f->WebBrowserHtmlEditor->RunJavaScript("document.body.innerText.trim()").toString(), QString());
        for (const char *name : {"WebsitesReview.txt", "MapPreview.html", "EbayUserFeedBackEDITTED.html"})
            QVERIFY2(!QFile::exists(Data(name)), name);
        QVERIFY(QFile::exists(Data("EbayUserFeedBack.html")));
        QVERIFY(!f->PanelMaphide->isHidden());
        // Qt keeps sibling widgets in stacking order, so the last child is the topmost one.
        QCOMPARE(f->PanelMaphide->parentWidget()->children().last(), f->PanelMaphide);
        // The standard information is shown again from its copy.
        QCOMPARE(ReadFile(Data("editorstandard.html")), standard);
        // The page loads asynchronously, so its address and text can be read only after this wait.
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        // The address proves that the editor shows the copy and not
        // editorstandarddescription.html, whose text is the same.
        QCOMPARE(f->WebBrowserHtmlEditor2->url(), QUrl::fromLocalFile(Data("editorstandard.html")));
        QCOMPARE(f->WebBrowserHtmlEditor2->RunJavaScript("document.body.innerText.trim()").toString(),
                 QString("Postage is free"));
    }

    void startWithStandardInformation_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("stateAfter");
        QTest::addColumn<bool>("builtNow");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("hidden: nothing built") << false << "" << "" << false << false;
        // With the state already "done", the standard information is built within the call and
        // nothing is loaded.
        QTest::newRow("shown and loaded: DONE at once") << true << "done" << "done" << true << false;
        // The state goes from empty to "yes" and the building is left for after the reload, so the
        // preview panel is still there when the call returns.
        QTest::newRow("shown, not yet loaded: reload first") << true << "" << "yes" << false << true;
    }

    void startWithStandardInformation()
    {
        QFETCH(bool, shown);
        QFETCH(QString, state);
        QFETCH(QString, stateAfter);
        QFETCH(bool, builtNow);
        QFETCH(bool, reloads);
        WriteFile(Data("docs/standard.html"), "<html><body><p>Postage is free</p></body></html>");
        f->WebBrowserHtmlEditor2->Navigate(Data("docs/standard.html"));
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        f->CheckBoxStandardDescription->setChecked(shown);
        f->StandardInfoRefreshState = state;
        // Created after the first load has finished, so it counts only loads begun by
        // StartNewListing.
        QSignalSpy loads(f->WebBrowserHtmlEditor2, &QWebEngineView::loadStarted);

        f->StartNewListing();

        QCOMPARE(f->StandardInfoRefreshState, stateAfter);
        QCOMPARE(f->PanelHidePreview->isHidden(), builtNow);
        QCOMPARE(!f->ButtonSubmitarea->isHidden(), builtNow);
        // The file serves as a sign of building, which holds only because this test does not write
        // it beforehand.
        QCOMPARE(QFile::exists(Data("editorstandarddescription.html")), builtNow);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        // A reload may begin only after the call has returned, so it is polled for. The absence of
        // one is checked once, straight away.
        if (reloads)
            QTRY_VERIFY(!loads.isEmpty());
        else
            QVERIFY(loads.isEmpty());
    }

    void startShowsStandardInformationFromItsCopy()
    {
        WriteFile(Data("docs/previous.html"), "<html><body><p>Previous listing's text</p></body></html>");
        // The editor starts on another page, so reloading whatever it holds would show the
        // previous listing's text and fail the checks below.
        f->WebBrowserHtmlEditor2->Navigate(Data("docs/previous.html"));
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        WriteFile(Data("editorstandarddescription.html"), "<html><body><p>Postage is free</p></body></html>");
        f->CheckBoxStandardDescription->setChecked(true);

        f->StartNewListing();

        // The state is not set by this test, so "yes" comes from the call and matches the reload
        // row above.
        QCOMPARE(f->StandardInfoRefreshState, QString("yes"));
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        QCOMPARE(f->WebBrowserHtmlEditor2->url(), QUrl::fromLocalFile(Data("editorstandard.html")));
        QCOMPARE(f->WebBrowserHtmlEditor2->RunJavaScript("document.body.innerText.trim()").toString(),
                 QString("Postage is free"));
    }
};

// Provides main with a QApplication. The class is declared in a source file, so its moc output has
// to be included after it.
QTEST_MAIN(TestNewListing)
#include "tst_newlisting.moc"
