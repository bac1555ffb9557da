// The gallery in the window and in the browser: the view buttons, the zoom
// page's links and the preview's way to a zoom page.
#include "window/WindowTestSupport.h"

#include "../tests/tst_builder_fixture.h"
#include "builder/ListingPageBuilder.h"
#include "builder/SquarePicture.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QImage>
#include <QTest>

using namespace TestSupport;

namespace {

// QVERIFY can only be used in a function that returns void, and when it fails it leaves this
// helper alone. The test is marked as failed, but the constructor that called it goes on.
void WritePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QVERIFY(image.save(path));
}

// One picture in View 1, built without the window.
struct OnePictureBuild : BuilderTest::BuildFixture
{
    QString picture;
    // The order matters: the picture has to be on disk and the copy hook set before Build runs.
    // With the default name the picture is "pics/green field.png" in the fixture's folder, so its
    // path holds a space.
    explicit OnePictureBuild(int w, int h, const QString &name = QStringLiteral("green field.png"))
    {
        picture = dir.path() + QStringLiteral("/pics/") + name;
        QDir().mkpath(dir.path() + QStringLiteral("/pics"));
        WritePicture(picture, w, h);
        in.ImageListChanged = QStringLiteral("yes");
        in.ImageList = {picture};
        in.ImageCaptionPaths = {picture};
        in.ImageCaptionTexts = {QStringLiteral("Green field")};
        // The program's own square copy of the slot's picture.
        in.MakeSlotJpegs = [this](const QList<int> &numbers, int side) {
            using namespace SquarePicture;
            // Whatever slot numbers are asked for, each copy is made from the one picture, and
            // slot 1 becomes 1.jpg in the data folder. The lambda keeps this, so the fixture must
            // not be copied or moved once it is built.
            ClearCopies(Variant::Slot, in.DataFolder);
            for (const int slot : numbers)
                MakeCopy(Variant::Slot, picture, Data(QString::number(slot) + QStringLiteral(".jpg")), side, {});
        };
        ListingBuildResult r = Build();
        SaveLocalPreviewPage(in.DataFolder, r.LocalPage);
    }
};

// The style's width is text such as "750px", which parseInt turns into 750. Before a zoom it is
// empty, parseInt gives NaN, and the "|| 0" makes that 0.
int StyleWidth(WebBrowser &view)
{
    return view.RunJavaScript(QStringLiteral("parseInt(document.images['myimage'].style.width) || 0")).toInt();
}

} // namespace

// Just the first test starts the program. The others load pages of a OnePictureBuild from disk
// into a bare WebBrowser.
class TestGalleryWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void view1MarksTheImageListChanged()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = fx.Start();
        form->ImageListChanged = QStringLiteral("no");
        form->RadioButton1->setChecked(true); // View 2 does not set it
        QCOMPARE(form->ImageListChanged, QStringLiteral("no"));
        // These two steps also move the choice away from View 1. Checking a button that is already
        // checked emits no toggle, so without them the last step might change nothing.
        form->RadioButton2->setChecked(true);
        QCOMPARE(form->ImageListChanged, QStringLiteral("no"));
        form->RadioButton1v2->setChecked(true);
        QCOMPARE(form->ImageListChanged, QStringLiteral("yes"));
        QVERIFY(dialogs.AllShown());
    }

    void zoomInSetsTheSizeThenGrows()
    {
        OnePictureBuild build(1000, 500);
        WebBrowser view;
        view.resize(900, 700);
        view.show();
        view.Navigate(QUrl::fromLocalFile(build.Data(QStringLiteral("Imagezoompreview1.html"))));
        QVERIFY(view.WaitForLoad());
        QVERIFY(WaitUntil(
            [&] { return view.RunJavaScript(QStringLiteral("document.images['myimage'].naturalWidth")).toInt() == 1000; }));
        // 0 means that the page has set no width of its own yet, so the sizes below come from the
        // hover.
        QCOMPARE(StyleWidth(view), 0);

        // Answers the picture's style size right after the event, before a
        // zoom step can run.
        const QString hover = QStringLiteral(
            "(function(){var a=[].find.call(document.links,function(l){return l.textContent=='%1';});"
            "a.dispatchEvent(new MouseEvent('%2',{bubbles:true}));"
            "var s=document.images['myimage'].style;return s.width+' '+s.height;})()");
        // A 1000 x 500 picture starts at 750 x 375, three quarters of its size with the sides
        // still 2 to 1.
        QCOMPARE(view.RunJavaScript(hover.arg(QStringLiteral("Zoom In"), QStringLiteral("mouseover"))).toString(),
                 QStringLiteral("750px 375px"));
        // More than 780 can't be the first size of 750, so the picture has grown in steps while
        // the mouse stayed on the link.
        QVERIFY(WaitUntil([&] { return StyleWidth(view) > 780; }, 5000));
        view.RunJavaScript(hover.arg(QStringLiteral("Zoom In"), QStringLiteral("mouseout")));
        const int stopped = StyleWidth(view);
        // If leaving the link did not end the zooming, further steps would change the width during
        // this pause.
        QTest::qWait(350);
        QCOMPARE(StyleWidth(view), stopped);

        // Zooming out shrinks it again.
        view.RunJavaScript(hover.arg(QStringLiteral("Zoom Out"), QStringLiteral("mouseover")));
        QVERIFY(WaitUntil([&] { return StyleWidth(view) < stopped - 30; }, 5000));
        view.RunJavaScript(hover.arg(QStringLiteral("Zoom Out"), QStringLiteral("mouseout")));
    }

    // The preview's zoom page shows the seller's picture whatever its name
    // holds: characters that would read as part of an address included.
    void localZoomPageShowsAnyPictureName_data()
    {
        // Put into an address as they stand, "#" would start a fragment, "?" a query, and "%20"
        // would be read as a space. A double quote could end an HTML attribute and "&" could start
        // an entity.
        QTest::addColumn<QString>("name");
        QTest::newRow("hash") << "photo#2.png";
        QTest::newRow("question mark") << "what?.png";
        QTest::newRow("percent twenty") << "a%20b.png";
        QTest::newRow("double quote") << "say \"hi\".png";
        QTest::newRow("ampersand") << "cup&saucer.png";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("caf\u00e9 \u65e5.png");
    }
    void localZoomPageShowsAnyPictureName()
    {
        QFETCH(QString, name);
        OnePictureBuild build(640, 480, name);
        WebBrowser view;
        view.resize(900, 700);
        view.show();
        view.Navigate(QUrl::fromLocalFile(build.Data(QStringLiteral("Imagezoompreview1.html"))));
        QVERIFY(view.WaitForLoad());
        // The script yields the width only once the picture exists and is complete; until then the
        // answer converts to 0. A failure prints the address the page tried to load.
        QVERIFY2(WaitUntil([&] {
                     return view.RunJavaScript(QStringLiteral(
                                "document.images['myimage'] && document.images['myimage'].complete"
                                " && document.images['myimage'].naturalWidth"))
                                .toInt() == 640;
                 }),
                 qPrintable(view.RunJavaScript(QStringLiteral("document.images['myimage'] ? document.images['myimage'].src : 'none'"))
                                .toString()));
        const QString text = view.RunJavaScript(QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(text.contains(QStringLiteral("Green field")), qPrintable(text));
    }

    void previewGalleryOpensTheLocalZoomPage()
    {
        OnePictureBuild build(640, 480);
        WebBrowser view;
        view.resize(900, 700);
        view.show();
        view.Navigate(QUrl::fromLocalFile(build.Data(QStringLiteral("HtmlPreview.html"))));
        QVERIFY(view.WaitForLoad());
        // The gallery's square copy is shown.
        QVERIFY(WaitUntil([&] {
            return view.RunJavaScript(QStringLiteral(
                       "[].some.call(document.images,function(i){return i.src.endsWith('/1.jpg')&&i.complete&&i.naturalWidth==300;})"))
                .toBool();
        }));
        // The script finds the link by its exact text and clicks it in the page. If the caption
        // changes, find returns undefined, the script throws and the wait for the zoom page below
        // runs out.
        view.RunJavaScript(QStringLiteral(
            "[].find.call(document.links,function(l){return l.textContent=='Full-Size Image';}).click()"));
        const QUrl zoom = QUrl::fromLocalFile(build.Data(QStringLiteral("Imagezoompreview1.html")));
        QVERIFY(WaitUntil([&] { return view.url() == zoom && !view.Busy(); }));
        // 640 is the width of the seller's picture, so the zoom page isn't showing the 300 pixel
        // square copy.
        QVERIFY(WaitUntil([&] {
            return view.RunJavaScript(QStringLiteral("document.images['myimage'].complete && document.images['myimage'].naturalWidth"))
                       .toInt() == 640;
        }));
        const QString text = view.RunJavaScript(QStringLiteral("document.body.innerText")).toString();
        QVERIFY2(text.contains(QStringLiteral("Green field")), qPrintable(text));
    }
};

QTEST_MAIN(TestGalleryWindow)
#include "tst_gallery_window.moc"
