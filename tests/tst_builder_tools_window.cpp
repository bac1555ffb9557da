// The page scripts and the Flash placeholder in the real preview browser.
#include "window/WindowTestSupport.h"

#include "tst_builder_fixture.h"

#include "core/LocalHttpServer.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// A started main window with a data folder and an empty description.
TForm1 *Prepare(ProgramFixture &fx)
{
    TForm1 *form = fx.Start();
    form->DataFolder = fx.DataFolder();
    QDir().mkpath(form->DataFolder);
    form->ListingUrl = QStringLiteral("http://127.0.0.1:1/Drive/1/");
    form->show();
    form->ShowPage(form->PanelDesignSurveyPage1);
    // The spy is set up before setHtml, so the load signal cannot slip by unseen. Waiting here
    // lets the editor finish loading the description before a test builds the page from the form.
    QSignalSpy loaded(form->WebBrowserHtmlEditor, &QWebEngineView::loadFinished);
    form->WebBrowserHtmlEditor->setHtml(QStringLiteral("<html><body><p>Lamp</p></body></html>"));
    loaded.wait(10000);
    return form;
}

// Call it after BuildListingPage. Both conditions matter: the address can already be the new one
// while the page is still loading.
bool PreviewShowsPage(TForm1 *form)
{
    const QUrl page = QUrl::fromLocalFile(form->DataFolder + QStringLiteral("/HtmlPreview.html"));
    return WaitUntil([&] {
        return form->PreviewWebBrowser->url() == page && !form->PreviewWebBrowser->Busy();
    });
}

} // namespace

// Most tests drive the main window and read the result back from the live page by script. Where a
// DialogScript is used it is declared before the program fixture, so it is destroyed after it and
// still stands while the program closes down.
class TestBuilderToolsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editsAreBareAndDisabled()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        // Disabled edits still accept setText from code, which is how the tests below fill them
        // without touching the check boxes.
        for (QLineEdit *e : {form->ProtectImagesMessage, form->AddPrintButtonMessage, form->AddbookmarkMessage,
                             form->TellAFriendMessage, form->SubscriptionListMessage, form->PopUpMessage})
            QVERIFY2(!e->isEnabled() && e->text().isEmpty(), qPrintable(e->objectName()));
        QCOMPARE(form->CheckBoxConversionsArea->text(), QString("Add"));
    }

    void popUpShownWhenThePageLoads()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = Prepare(fx);
        form->PopUpMessage->setText("Free Postage");
        // The dialog has to be announced before the build, because the alert opens while the new
        // page is loading and holds up the page's script until it is answered.
        dialogs.Expect(Kind::Message, "Free Postage");
        form->BuildListingPage();
        QVERIFY(form->ListingBuildComplete);
        QVERIFY(WaitUntil([&] { return dialogs.AllShown(); }));
        QVERIFY(PreviewShowsPage(form));
    }

    void rightPressShowsProtectionMessage_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("message") << "My Images are Copyright" << "My Images are Copyright";
        // The message is escaped on its way into the script, so the dialog must show the quotes
        // and brackets just as they were typed.
        QTest::newRow("quotes kept") << "Mine \"all\" <mine>" << "Mine \"all\" <mine>";
        QTest::newRow("silent") << "Do Not Display Message" << "";
    }
    void rightPressShowsProtectionMessage()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = Prepare(fx);
        form->ProtectImagesMessage->setText(message);
        form->BuildListingPage();
        QVERIFY(PreviewShowsPage(form));
        // The program's own hook keeps real right presses from every browser
        // (its menus open instead), so the press is the page's own event.
        WebBrowser *preview = form->PreviewWebBrowser;
        if (!shown.isEmpty())
            dialogs.Expect(Kind::Message, shown);
        // The events bubble from the body so that handlers further up see them. dispatchEvent
        // gives false when a handler cancels the event, and the script's value is that of its last
        // statement, the contextmenu event.
        const QVariant menuAllowed = preview->RunJavaScript(
            "document.body.dispatchEvent(new MouseEvent('mousedown', {button: 2, bubbles: true, cancelable: true}));"
            "document.body.dispatchEvent(new MouseEvent('mouseup', {button: 2, bubbles: true, cancelable: true}));"
            "document.body.dispatchEvent(new MouseEvent('contextmenu', {button: 2, bubbles: true, cancelable: true}))");
        QVERIFY(WaitUntil([&] { return dialogs.AllShown(); }));
        if (shown.isEmpty()) {
            // The blocker swallows the menu without a word.
            QCOMPARE(menuAllowed, QVariant(false));
            QVERIFY(dialogs.Seen().isEmpty());
        }
    }

    void flashFilmsShownAsPlaceholders()
    {
        DialogScript dialogs;
        LocalHttpServer server;
        // The film really can be fetched from here, so an empty LastPath at the end shows that the
        // browser did not ask for it.
        server.Route("/flash/stars.swf", {200, "FWS", "application/x-shockwave-flash"});
        ProgramFixture fx;
        TForm1 *form = Prepare(fx);
        form->AppliedLook.Banner = server.BaseUrl() + "/flash/stars.swf";
        // A seller's own film without a size.
        const QString own = fx.Folder().Path() + "My film.swf";
        WriteFile(own, "FWS");
        form->LoadFlash1Edit->setText(own);
        form->BuildListingPage();
        QVERIFY(PreviewShowsPage(form));
        WebBrowser *preview = form->PreviewWebBrowser;
        // Gives the text and measured size of each placeholder in page order, joined by bars.
        const QString boxes = preview->RunJavaScript(
            "Array.from(document.querySelectorAll('.flash-placeholder')).map(function (b) {"
            " var r = b.getBoundingClientRect(); return b.textContent + ' ' + r.width + 'x' + r.height; }).join('|')"
        ).toString();
        // The stock film keeps its 740 x 150. The own film was given no size and falls back to 300
        // x 150.
        QCOMPARE(boxes, QString("Flash: stars.swf 740x150|Flash: My film.swf 300x150"));
        QCOMPARE(preview->RunJavaScript("document.querySelectorAll('embed').length").toInt(), 0);
        // Nothing was fetched and no dialog opened.
        QTest::qWait(200);
        QVERIFY(server.LastPath().isEmpty());
        QVERIFY(dialogs.Seen().isEmpty());
        // The page file keeps its embed lines.
        QVERIFY(ReadFile(fx.DataFolder() + "/HtmlPreview.html")
                    .contains("<embed src=\"" + server.BaseUrl().toUtf8() + "/flash/stars.swf\" width=\"740\" height=\"150\">"));
    }

    void floatingPicturesMove_data()
    {
        QTest::addColumn<bool>("down");
        QTest::addColumn<int>("copies");
        // The copies match the "var no" setting of each script, 10 when falling and 7 when rising.
        QTest::newRow("falling") << true << 10;
        QTest::newRow("rising") << false << 7;
    }
    void floatingPicturesMove()
    {
        QFETCH(bool, down);
        QFETCH(int, copies);
        BuilderTest::BuildFixture fx;
        const QString pic = fx.Data("leaf.png");
        QImage leaf(12, 12, QImage::Format_ARGB32);
        leaf.fill(Qt::darkGreen);
        // A real picture file is saved first, so the page has something to load and move.
        QVERIFY(leaf.save(pic));
        fx.in.AppliedLook.Float = "Y";
        fx.in.CurrentLook.Floateffect = pic;
        fx.in.FloatDown = down;
        fx.in.FloatUp = !down;
        const ListingBuildResult r = fx.Build();

        WebBrowser browser;
        browser.resize(800, 600);
        browser.show();
        // The file address serves as the base of the page, so the bare path of the picture
        // resolves to the file on disk.
        browser.LoadFromString(JoinedBlock(r.LocalPage), QUrl::fromLocalFile(fx.Data("HtmlPreview.html")));
        QVERIFY(browser.WaitForLoad());
        const QString ids = browser.RunJavaScript(
            "Array.from(document.querySelectorAll('[id^=dot]')).map(function (d) { return d.id; }).join(',')").toString();
        QStringList expected;
        for (int i = 0; i < copies; ++i)
            expected << QString("dot%1").arg(i);
        QCOMPARE(ids, expected.join(','));
        // dot0 moves the right way between two looks within 500 ms (a copy
        // that leaves the page starts again at the other end).
        bool moved = false;
        // style.top carries a unit, and parseFloat cuts it off: "12.5px" gives 12.5.
        double last = browser.RunJavaScript("parseFloat(document.getElementById('dot0').style.top)").toDouble();
        QElapsedTimer clock;
        clock.start();
        while (!moved && clock.elapsed() < 500) {
            QTest::qWait(20);
            const double now = browser.RunJavaScript("parseFloat(document.getElementById('dot0').style.top)").toDouble();
            // Each look is compared with the one before, not with the first. If a falling copy
            // jumps from 590 back to 0, that look does not count, but the next one from 0 to 3
            // does.
            moved = down ? now > last : now < last;
            last = now;
        }
        QVERIFY(moved);
    }
};

// These tests show widgets and web pages, so they need the full application object and not the
// core one.
QTEST_MAIN(TestBuilderToolsWindow)
#include "tst_builder_tools_window.moc"
