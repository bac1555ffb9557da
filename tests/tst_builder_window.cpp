// A build from the main window: controls read, pages written, the local page
// shown in the preview browser.
#include "window/WindowTestSupport.h"

#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

using namespace TestSupport;

// Each test starts a fresh program, points DataFolder at a folder of its choice and calls
// BuildListingPage. Success is judged from ListingBuildComplete together with the files on disk,
// because a page left on disk does not prove that the build which should have written it got to
// its end.
class TestBuilderWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void buildShowsLocalPageInPreview()
    {
        // Declared before the fixture, so it is destroyed after it and outlives the program's
        // windows.
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->DataFolder = fx.DataFolder();
        QVERIFY(QDir().mkpath(form->DataFolder));
        form->ListingUrl = QStringLiteral("http://data.test/Drive/1/");

        // The preview area may not stand yet; the build then finds one by name.
        auto *preview = form->findChild<WebBrowser *>(QStringLiteral("PreviewWebBrowser"));
        if (!preview) {
            // The tab sheet is the parent and so owns the browser. The object name must be set
            // before the build, because the lookup goes by that name.
            preview = new WebBrowser(form->TabSheetListing);
            preview->setObjectName(QStringLiteral("PreviewWebBrowser"));
            preview->resize(600, 400);
        }
        form->show();

        QCOMPARE(form->ListBoxDisplayItemsOrder->count(), 14);
        QVERIFY(form->RadioButton1v2->isChecked());

        // The saved editor page and the live editor below hold the same paragraph. Its &lt;5cm&gt;
        // is there to follow the escaping from editor to label to page.
        WriteFile(fx.DataFolder() + "/editoroutput.html",
                  "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n</head>\r\n<body><p>Brass lamp &lt;5cm&gt;</p></body>\r\n</html>\r\n");
        // The spy has to exist before setHtml, since the load finishes asynchronously and the
        // build needs a document that is already loaded.
        QSignalSpy loaded(form->WebBrowserHtmlEditor, &QWebEngineView::loadFinished);
        form->WebBrowserHtmlEditor->setHtml(QStringLiteral("<html><body><p>Brass lamp &lt;5cm&gt;</p></body></html>"));
        QVERIFY(loaded.wait(10000));
        form->LabelScrollingMessageLine2->setText(QStringLiteral("Free Postage"));
        form->RadioButtonWidth2->setChecked(true);

        form->BuildListingPage();

        QVERIFY(form->ListingBuildComplete);
        // The first scrolling line is taken from the description with its tags gone and its
        // entities decoded: &lt;5cm&gt; becomes <5cm>.
        QCOMPARE(form->LabelScrollingMessageLine1->text(), QStringLiteral("Brass lamp <5cm>"));
        QCOMPARE(form->AppliedLook.BorderColor, QStringLiteral("cc0000")); // stored back
        QCOMPARE(form->PageFontSize, QStringLiteral("-1"));
        QVERIFY(form->UploadList.LocalPaths.isEmpty());
        QVERIFY(Windows().Progress->isHidden());
        const QByteArray web = ReadFile(fx.DataFolder() + "/html.html");
        QVERIFY(web.contains("<MARQUEE width=\"1000\""));
        // On the way into the page the text is escaped again. A raw <5cm> would be read as a tag
        // and vanish from the scrolling line.
        QVERIFY(web.contains("<blink>&gt; </blink>Brass lamp &lt;5cm&gt;"));

        const QUrl page = QUrl::fromLocalFile(fx.DataFolder() + "/HtmlPreview.html");
        // The address alone is not enough: it can already match while the page is still loading,
        // and the script below would then read an unfinished body.
        QVERIFY(WaitUntil([&] { return preview->url() == page && !preview->Busy(); }));
        const QString shown = preview->RunJavaScript(QStringLiteral("document.body.innerText")).toString();
        // innerText gives decoded text, so the plain <5cm> is expected here and not the entities.
        QVERIFY2(shown.contains(QStringLiteral("Brass lamp <5cm>")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("Free Postage")));
        QVERIFY(dialogs.AllShown());
    }

    // The HTML boxes hold LF line ends; the pages keep CR LF throughout.
    void htmlBoxLinesEndInCrLf()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->DataFolder = fx.DataFolder();
        QVERIFY(QDir().mkpath(form->DataFolder));
        // A single LF stands between the paragraphs and none follows the second, yet both pages
        // must have CR LF in both places.
        form->RichEdit1->setPlainText(QStringLiteral("<p>first</p>\n<p>second</p>"));
        form->BuildListingPage();
        QVERIFY(form->ListingBuildComplete);
        for (const char *name : {"/html.html", "/HtmlPreview.html"}) {
            const QByteArray page = ReadFile(fx.DataFolder() + QLatin1String(name));
            QVERIFY2(page.contains("<p>first</p>\r\n<p>second</p>\r\n"), name);
            // Equal counts mean that no LF stands without a CR before it; the next line does the
            // same for CR. A page such as "a\r\nb\n" would count two LF against one pair and fail.
            QCOMPARE(page.count('\n'), page.count("\r\n"));
            QCOMPARE(page.count('\r'), page.count("\r\n"));
        }
    }

    void unsavedWebPageMarksBuildIncomplete()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->DataFolder = fx.DataFolder();
        // A folder named html.html makes writing that file fail. Creating it also creates the data
        // folder above it, so the preview page can still be written.
        QVERIFY(QDir().mkpath(form->DataFolder + "/html.html"));
        form->BuildListingPage();
        // The failed web page does not stop the preview from being written; it shows in
        // ListingBuildComplete alone.
        QVERIFY(QFile::exists(form->DataFolder + "/HtmlPreview.html"));
        QVERIFY(!form->ListingBuildComplete);
    }

    // An earlier build's page is still there: a build that fails part way is
    // incomplete all the same, and that page is not sent.
    void failedBuildWithStalePageIsIncomplete()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->DataFolder = fx.DataFolder();
        QVERIFY(QDir().mkpath(form->DataFolder));
        // The first build succeeds and leaves ListingBuildComplete true, so the second one has to
        // take it back.
        form->BuildListingPage();
        QVERIFY(form->ListingBuildComplete);
        QVERIFY(QFileInfo(form->DataFolder + "/html.html").isFile());
        // The preview cannot be written: a folder in its place.
        QVERIFY(QFile::remove(form->DataFolder + "/HtmlPreview.html"));
        QVERIFY(QDir().mkpath(form->DataFolder + "/HtmlPreview.html"));
        form->BuildListingPage();
        QVERIFY(!form->ListingBuildComplete);
        // The web page on disk looks like a finished build, so publishing has to go by the flag
        // and not by the file.
        QVERIFY(QFileInfo(form->DataFolder + "/html.html").isFile());
        QVERIFY(!form->PublishListingReady());
        QCOMPARE(form->LabelUploadingdata->text(), QString("Listing not Sent to internet - Please try again"));
    }

    void unsavedPreviewEndsBuildEarly()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        // A data folder that does not exist: nothing can be saved.
        form->DataFolder = fx.DataFolder() + QStringLiteral("/missing");
        form->BuildListingPage();
        QVERIFY(!form->ListingBuildComplete);
        // The progress window must be gone after an early end too, not just after a full build.
        QVERIFY(Windows().Progress->isHidden());
        QVERIFY(!QFile::exists(form->DataFolder + "/HtmlPreview.html"));
    }
};

QTEST_MAIN(TestBuilderWindow)
#include "tst_builder_window.moc"
