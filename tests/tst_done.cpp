/*
 * Runs the DONE button of the listing page against real browser controls and checks the files it
 * saves, the build it starts and the page it ends on. Documents are loaded into the two HTML
 * editors, DONE takes them out again into the data folder, then the build shows its progress
 * window and the design page comes to the front. Because DONE waits for the browsers, events keep
 * running inside it, and several tests use this to act or look in the middle of a press. Saving
 * through SaveBrowserDocument is also tested alone, for its exact text and for editors that have
 * nothing to give.
 */
#include "window/ShownMainWindow.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TProgress.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace TestSupport;

namespace {

const char kDescription[] =
    "<!DOCTYPE html><html><head><title>Description</title></head>"
    "<body><p>Red shoes, size 9</p></body></html>";
const char kStandard[] =
    "<!DOCTYPE html><html><head><title>Standard</title></head>"
    "<body><p>Postage is free</p></body></html>";

// Latin-1 maps each byte to one character, so no byte is lost or refused when a saved file is
// searched for text.
QString Text(const QString &path)
{
    return QString::fromLatin1(ReadFile(path));
}

} // namespace

class TestDone : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    TForm1 *f = nullptr;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }

    // Loads a document into a browser as the editors do, and waits for it.
    void Load(WebBrowser *browser, const QString &name, const QByteArray &html)
    {
        // The page is written to disk first and opened by path. A failing check here ends only
        // this helper, so the calling test goes on.
        QVERIFY(WriteFile(f->DataFolder + "/docs/" + name, html));
        browser->Navigate(f->DataFolder + "/docs/" + name);
        QVERIFY(browser->WaitForLoad());
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // Every test starts on the listing page, so finding the design page in front afterwards is
        // the work of DONE.
        f->ShowPage(f->PanelAdd);
    }

    void cleanup()
    {
        m_window.reset();
        f = nullptr;
    }

    void doneWritesEditorFiles_data()
    {
        // The first three columns are the situation before DONE and the last two say which output
        // files it must write.
        QTest::addColumn<bool>("editorHtml");
        QTest::addColumn<bool>("standardHtml");
        QTest::addColumn<bool>("justOpened");
        QTest::addColumn<bool>("writesOutput");
        QTest::addColumn<bool>("writesStandardOutput");
        QTest::newRow("both documents") << true << true << false << true << true;
        // An opening listing holds back the description output only; the standard output is
        // written regardless.
        QTest::newRow("both, listing being opened") << true << true << true << false << true;
        QTest::newRow("description only") << true << false << false << true << false;
        QTest::newRow("standard only, being opened") << false << true << true << false << true;
        QTest::newRow("neither") << false << false << false << false << false;
    }

    void doneWritesEditorFiles()
    {
        QFETCH(bool, editorHtml);
        QFETCH(bool, standardHtml);
        QFETCH(bool, justOpened);
        QFETCH(bool, writesOutput);
        QFETCH(bool, writesStandardOutput);
        // Both editors hold a document in each row, so the rows differ only in the marker files
        // and the flag.
        Load(f->WebBrowserHtmlEditor, "description.html", kDescription);
        Load(f->WebBrowserHtmlEditor2, "standard.html", kStandard);
        // What counts here is whether the file exists; its content is the same bare page in each
        // row that has it.
        if (editorHtml)
            WriteFile(Data("editor.html"), "<html></html>");
        if (standardHtml)
            WriteFile(Data("editorstandard.html"), "<html></html>");
        // What an opening wrote, or an earlier DONE left.
        WriteFile(Data("editoroutput.html"), "as the opening wrote it");
        // Old text that DONE must replace in full.
        WriteFile(Data("htmldescriptionstandard.txt"), "old box text");
        f->ListingJustOpenedFlag = justOpened ? "yes" : "";
        // The text has no line break at its end, while the saved file must have one after the last
        // line too.
        f->RichEdit2->setPlainText("<b>Postage</b> is free\nReturns accepted");

        f->BitBtnDONEClick();

        const QString output = Text(Data("editoroutput.html"));
        QCOMPARE(output.contains("Red shoes, size 9"), writesOutput);
        // The output is either replaced or left exactly as it was. Together with the check above
        // this rules out a file that was emptied or half written.
        QCOMPARE(output == "as the opening wrote it", !writesOutput);
        // Nothing creates this file beforehand, so its existence alone shows whether DONE wrote
        // it.
        QCOMPARE(QFile::exists(Data("editorstandardoutput.html")), writesStandardOutput);
        if (writesStandardOutput)
            QVERIFY(Text(Data("editorstandardoutput.html")).contains("Postage is free"));
        // The standard information kept for all listings and its HTML box: always.
        QVERIFY(Text(Data("editorstandarddescription.html")).contains("Postage is free"));
        // The box is saved as the plain text typed into it, tags included, with each line ended by
        // CR LF.
        QCOMPARE(ReadFile(Data("htmldescriptionstandard.txt")),
                 QByteArray("<b>Postage</b> is free\r\nReturns accepted\r\n"));
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
    }

    void documentIsSavedLineByLine()
    {
        // Puts characters outside ASCII in a title, an attribute, body text, a style and a script,
        // since each place needs its own way of escaping. The literal is split after \xac because
        // the 5 that follows would otherwise be read as part of the hex escape.
        const QByteArray html = "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                                "<title>Caf\xc3\xa9</title><!-- kept --><style>p::after { content: '\xc3\xa9'; }\n"
                                "</style><script>var shoe = '\xf0\x9f\x91\x9f';</script><style>\n"
                                "h1 { color: blue; }</style></head>"
                                "<body><p title=\"\xe2\x82\xac\">Caf\xc3\xa9 \xe2\x82\xac" "5 \xc4\x81 \xf0\x9f\x91\x9f</p></body></html>";
        Load(f->WebBrowserHtmlEditor, "doc.html", html);
        QVERIFY(f->SaveBrowserDocument(f->WebBrowserHtmlEditor, Data("saved.html")));
        const QByteArray bytes = ReadFile(Data("saved.html"));
        QVERIFY(bytes.endsWith("\r\n"));
        // With the CR LF pairs taken out no single LF may remain, so the bare line breaks inside
        // the style elements were converted too.
        QVERIFY(!QByteArray(bytes).replace("\r\n", "").contains('\n'));
        const QStringList lines = TextFile::SplitLines(TextFile::DecodeText(bytes));
        QCOMPARE(lines, QStringList({"<!DOCTYPE html>", "<html lang=\"en\">", "<head>", "<meta charset=\"utf-8\">",
                                     "<title>Caf&#233;</title>", "<!-- kept -->",
                                     "<style>p::after { content: '\\e9 '; }", "</style>",
                                     "<script>var shoe = '\\ud83d\\udc5f';</script>", "<style>",
                                     "h1 { color: blue; }</style>", "</head>",
                                     "<body><p title=\"&#8364;\">Caf&#233; &#8364;5 &#257; &#128095;</p></body>",
                                     "</html>"}));
        // Read back under its own charset, the document is the same again, and
        // saving it once more gives the same file.
        f->WebBrowserHtmlEditor2->Navigate(Data("saved.html"));
        QVERIFY(f->WebBrowserHtmlEditor2->WaitForLoad());
        QVERIFY(f->SaveBrowserDocument(f->WebBrowserHtmlEditor2, Data("saved-again.html")));
        // Equal bytes show that saving is stable: references and escapes are not escaped a second
        // time and no lines are added.
        QCOMPARE(ReadFile(Data("saved-again.html")), bytes);
        // Asks the running page, so the escapes are proved by the script engine and the style
        // engine. The computed content value comes with its own double quotes.
        QCOMPARE(f->WebBrowserHtmlEditor2->RunJavaScript("shoe + getComputedStyle(document.querySelector('p'), '::after').content").toString(),
                 QString::fromUtf8("\xf0\x9f\x91\x9f\"\xc3\xa9\""));
        QCOMPARE(f->WebBrowserHtmlEditor2->RunJavaScript("document.body.innerHTML.trim()").toString(),
                 QString::fromUtf8("<p title=\"\xe2\x82\xac\">Caf\xc3\xa9 \xe2\x82\xac" "5 \xc4\x81 \xf0\x9f\x91\x9f</p>"));
    }

    void nothingToSave_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("never given a document") << "none";
        QTest::newRow("document failed to load") << "missing";
        QTest::newRow("load never finishes") << "hanging";
    }

    // A save that cannot take the editor's document leaves the old file whole
    // and is not reported as written.
    void nothingToSave()
    {
        QFETCH(QString, how);
        QTcpServer silent; // accepts and never answers
        // No port is given, so the system picks a free one, which is read back below for the
        // address.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        WebBrowser *editor = f->WebBrowserHtmlEditor2;
        if (how == "missing") {
            editor->Navigate(f->DataFolder + "/docs/not-there.html");
            // True means that the load has ended, not that it succeeded; the page asked for does
            // not exist.
            QVERIFY(editor->WaitForLoad());
        } else if (how == "hanging") {
            // There is no wait here, since this load cannot end and the save has to cope with it.
            editor->Navigate(QUrl(QString("http://127.0.0.1:%1/").arg(silent.serverPort())));
        }
        WriteFile(Data("editorstandarddescription.html"), "standard information of every listing");
        // The result must be false as well as the file untouched, because callers learn only from
        // it that nothing was taken.
        QVERIFY(!f->SaveBrowserDocument(editor, Data("editorstandarddescription.html")));
        QCOMPARE(Text(Data("editorstandarddescription.html")), QString("standard information of every listing"));

        // "DONE" goes on to build and show the design page all the same.
        f->BitBtnDONEClick();
        QCOMPARE(Text(Data("editorstandarddescription.html")), QString("standard information of every listing"));
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        // In the hanging row the request is still open, so it is ended before the silent server
        // goes out of scope.
        editor->stop();
    }

    // The description editor lost its document; an earlier DONE's output is
    // still there. The page is built and shown, but it cannot be published.
    void failedDescriptionSaveMarksBuildIncomplete_data()
    {
        QTest::addColumn<bool>("descriptionLost");
        QTest::newRow("description taken") << false;
        QTest::newRow("description lost") << true;
    }
    void failedDescriptionSaveMarksBuildIncomplete()
    {
        QFETCH(bool, descriptionLost);
        if (descriptionLost) {
            f->WebBrowserHtmlEditor->Navigate(f->DataFolder + "/docs/not-there.html");
            QVERIFY(f->WebBrowserHtmlEditor->WaitForLoad());
            // Expected only in the row that loses the description. The standard editor loads
            // properly in both rows, so the description is the only difference.
            m_window->dialogs.Expect(Dialogs::Kind::Message,
                                     "The item description could not be taken from the editor - Please try again");
        } else {
            Load(f->WebBrowserHtmlEditor, "description.html", kDescription);
        }
        Load(f->WebBrowserHtmlEditor2, "standard.html", kStandard);
        // The marker that makes DONE save the description; without it there would be no save to
        // fail.
        WriteFile(Data("editor.html"), "<html></html>");
        // A complete page from before, so the output file exists and looks usable even when the
        // new save fails. Its presence must not be enough to publish.
        WriteFile(Data("editoroutput.html"), "<html>\r\n<body><p>Old description</p></body>\r\n</html>\r\n");
        f->BitBtnDONEClick();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(f->ListingBuildComplete, !descriptionLost);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        // Publishing follows ListingBuildComplete: the design page is in front in both rows, but
        // only the row with a saved description may go on.
        QCOMPARE(f->PublishListingReady(), !descriptionLost);
    }

    void editorStillLoadingIsWaitedFor()
    {
        // Gives the editor a finished document first, so that a DONE which did not wait would have
        // an old text to save by mistake.
        Load(f->WebBrowserHtmlEditor, "first.html", "<html><body><p>First text</p></body></html>");
        WriteFile(Data("editor.html"), "<html></html>");
        WriteFile(f->DataFolder + "/docs/second.html", "<html><body><p>Second text</p></body></html>");
        f->WebBrowserHtmlEditor->Navigate(f->DataFolder + "/docs/second.html");
        // Makes sure the second load is still running when DONE is pressed; otherwise the test
        // would prove nothing about waiting.
        QVERIFY(f->WebBrowserHtmlEditor->Busy());
        f->BitBtnDONEClick();
        QVERIFY(Text(Data("editoroutput.html")).contains("Second text"));
    }

    // A second press while "DONE" waits for a browser (a double click) does
    // not start a second "DONE" and build inside the first.
    void doneDoesNotRunInsideItself()
    {
        Load(f->WebBrowserHtmlEditor2, "standard.html", kStandard);
        int builds = 0;
        // Counts builds by the progress window being shown, which happens once in each. It returns
        // false so that the window still gets its events.
        struct ShowCounter : QObject
        {
            int *count;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Show)
                    ++*count;
                return false;
            }
        } counter;
        // The pointer has no initial value and must be set before the filter is installed, as the
        // first Show event writes through it.
        counter.count = &builds;
        Windows().Progress->installEventFilter(&counter);
        bool pressedAgain = false;
        // Runs in the first wait for a browser that "DONE" makes.
        QTimer::singleShot(0, f, [&] {
            pressedAgain = true;
            // Reached while the outer click() has not yet returned, which makes this a press
            // inside a running DONE.
            f->BitBtnDONE->click();
        });
        f->BitBtnDONE->click();
        // Shows that the inner press did take place; without this, a count of one build could just
        // mean that the timer never ran.
        QVERIFY(pressedAgain);
        QCOMPARE(builds, 1);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        // Once it has ended, "DONE" runs again.
        f->ShowPage(f->PanelAdd);
        // Shows that whatever holds off the inner press is released at the end, so the total goes
        // from 1 to 2.
        f->BitBtnDONE->click();
        Windows().Progress->removeEventFilter(&counter);
        QCOMPARE(builds, 2);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
    }

    // The order as the seller and the disk see it: the page's state flips
    // first, the editors' documents are saved before the build starts (its
    // progress window appears), and the design page comes only at the end.
    void doneRunsItsStepsInOrder()
    {
        Load(f->WebBrowserHtmlEditor2, "standard.html", kStandard);
        // Calls seen at the moment the progress window is shown, which lets the test look at the
        // form and the disk between saving and building.
        struct AtBuild : QObject
        {
            std::function<void()> seen;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::Show)
                    seen();
                return false;
            }
        } atBuild;
        int builds = 0;
        // Counted before the checks, because a failing check leaves the lambda at once and the
        // build would then be missing from the total.
        atBuild.seen = [&] {
            ++builds;
            QVERIFY(f->PanelHidePreview->isHidden());
            QVERIFY(!f->ButtonSubmitarea->isHidden());
            QVERIFY(QFile::exists(Data("editorstandarddescription.html")));
            QVERIFY(Text(Data("editorstandarddescription.html")).contains("Postage is free"));
            QVERIFY(QFile::exists(Data("htmldescriptionstandard.txt")));
            // The listing page is still in front while the build starts.
            QCOMPARE(f->FrontPage(), f->PanelAdd);
        };
        Windows().Progress->installEventFilter(&atBuild);
        // The file must be absent before the press, or finding it during the build would not show
        // that DONE had saved it.
        QVERIFY(!QFile::exists(Data("editorstandarddescription.html")));
        // Starts away from the first tab, so that index 0 at the end is a change made by DONE.
        f->PageControlItems->setCurrentIndex(2);
        f->BitBtnDONE->click();
        Windows().Progress->removeEventFilter(&atBuild);
        QCOMPARE(builds, 1);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QCOMPARE(f->PageControlItems->currentIndex(), 0);
    }
};

QTEST_MAIN(TestDone)
#include "tst_done.moc"
