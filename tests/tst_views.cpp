// What the seller is shown of a published listing, under a real X server and
// window manager with real input: both [View] browsers and the design preview
// show the pictures, the banner and the catalogue background; a gallery
// picture opens its zoom page in a window of its own; [Get Code] follows at
// the first click after the back arrow; the Banner Designer opens over the
// main window and stays in front after its message.
#include "window/HostingWindowSupport.h"
#include "window/XServerSupport.h"

#include "editors/TFormBannerDesigner.h"
#include "hosting/TAddToEbayHelp.h"
#include "hosting/TOutputResults.h"
#include "platform/Dialogs.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/THelp.h"
#include "shell/TForm1.h"

#include <QApplication>
#include <algorithm>
#include <QDir>
#include <QInputDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// The page as the browser itself reports it: its pictures, the body's
// background and the banner cell.
struct PageReport
{
    // Counts all of the document's images, the page's icons included, so it can be larger than the
    // gallery's three.
    int images = 0;
    QStringList broken; // pictures not shown (not complete, or no natural width)
    QString background; // the computed background picture of the page
    QRect banner;       // the cell whose background is the banner picture
    QList<QRect> gallery; // the gallery's pictures
    bool ok = false;
};

// Runs one script in the page and unpacks its answer. The page is measured as it stands at that
// moment, so callers poll this until the report is what they wait for. Rectangles come back in the
// widget's coordinates, relative to the visible part of the page, and are out of date once the
// page scrolls.
PageReport Report(WebBrowser *b)
{
    // The script hands back its result as one JSON string, which is parsed below. A picture
    // belongs to the gallery when the element two levels above it is a link to a page with a
    // number for a name, such as "2.html"; this keeps icons and other linked pictures out.
    const QVariant v = b->RunJavaScript(QStringLiteral(R"(JSON.stringify((function () {
        function box(e) { var r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; }
        var broken = [], gallery = [];
        Array.prototype.forEach.call(document.images, function (i) {
            if (!i.complete || i.naturalWidth <= 0) broken.push(i.getAttribute('src'));
            if (i.parentNode && i.parentNode.parentNode && i.parentNode.parentNode.tagName == 'A'
                && /\d+\.html$/.test(i.parentNode.parentNode.getAttribute('href')))
                gallery.push(box(i));
        });
        var cells = Array.prototype.slice.call(document.querySelectorAll('[background]'));
        var banner = cells.find(function (e) { return /banner\.jpg$/i.test(e.getAttribute('background')); });
        // The local page's background is the body's, the web page's the cell around the page.
        var page = document.body && getComputedStyle(document.body).backgroundImage != 'none' ? document.body
                 : cells.find(function (e) { return e != banner; });
        return {images: document.images.length, broken: broken, gallery: gallery,
                background: page ? getComputedStyle(page).backgroundImage : 'none',
                banner: banner ? box(banner) : null};
    })()))"));
    PageReport r;
    const QJsonObject o = QJsonDocument::fromJson(v.toString().toUtf8()).object();
    // No usable answer, for example from a page that is still loading, leaves ok false, so a
    // caller that polls simply tries again.
    if (o.isEmpty())
        return r;
    // The page measures in CSS pixels, the widget in its own, so the zoom factor is applied. At a
    // zoom of 1.25 the box [8, 100, 200, 40] becomes the rectangle 10, 125, 250 x 50. A missing
    // banner arrives as null, has no four numbers and gives an empty rectangle.
    auto rect = [b](const QJsonValue &value) {
        const QVariantList l = value.toVariant().toList();
        const double z = b->zoomFactor();
        return l.size() == 4 ? QRect(int(l[0].toDouble() * z), int(l[1].toDouble() * z), int(l[2].toDouble() * z),
                                     int(l[3].toDouble() * z))
                             : QRect();
    };
    r.ok = true;
    r.images = o.value(QStringLiteral("images")).toInt();
    r.broken = o.value(QStringLiteral("broken")).toVariant().toStringList();
    r.background = o.value(QStringLiteral("background")).toString();
    r.banner = rect(o.value(QStringLiteral("banner")));
    for (const QJsonValue &g : o.value(QStringLiteral("gallery")).toArray())
        r.gallery.append(rect(g));
    return r;
}

// The share of a grid of points in the rectangle of the picture that are not white.
double Coloured(const QImage &shot, const QRect &area)
{
    // The step is a twelfth of each side, but at least one pixel, and the outermost pixels are
    // left out. An area of 60 x 300 is sampled every 5 pixels across and every 25 down, which
    // makes 12 x 12 = 144 points.
    int coloured = 0, all = 0;
    for (int y = area.top() + 2; y < area.bottom() - 1; y += qMax(1, area.height() / 12)) {
        for (int x = area.left() + 2; x < area.right() - 1; x += qMax(1, area.width() / 12)) {
            // Points outside the picture are left out of the total too, so an area that is partly
            // scrolled out of view is judged by its visible part.
            if (!shot.rect().contains(x, y))
                continue;
            ++all;
            const QColor c = shot.pixelColor(x, y);
            // One channel below 235 is enough: (240, 240, 200) counts as coloured, (240, 240, 240)
            // as white.
            if (c.red() < 235 || c.green() < 235 || c.blue() < 235)
                ++coloured;
        }
    }
    // An empty or wholly invisible area has no points and gives 0, so it fails the callers'
    // thresholds and does not divide by zero.
    return all ? double(coloured) / all : 0.0;
}

// The view as it stands on the screen.
QImage ShotOf(QWidget *w)
{
    // The picture is cut out of a grab of the whole screen, not rendered from the widget, so it
    // proves what was really painted. A window lying over the view would be in it as well, which
    // is why the tests hide the windows they are done with.
    const QRect onScreen(w->mapToGlobal(QPoint(0, 0)), w->size());
    return GrabScreen().copy(onScreen);
}

QPoint CentreOnScreen(QWidget *w)
{
    return w->mapToGlobal(w->rect().center());
}

// Where a link with this text is, on the screen.
QPoint LinkOnScreen(WebBrowser *b, const QString &text)
{
    // The text goes into the script as a JSON string, so that quotes in it cannot end the literal.
    // JSON is made for the whole array, ["[View]"], and the outer brackets are cut off, which
    // leaves "[View]" with its quotes. The first link whose text matches exactly is used.
    const QVariantList xy = b->RunJavaScript(QStringLiteral(
        "(function(t){var a=Array.prototype.find.call(document.links,function(l){return l.textContent==t;});"
        "if(!a)return null;var r=a.getBoundingClientRect();return [r.left+r.width/2,r.top+r.height/2];})(%1)")
                                                 .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1)))
                                .toList();
    // The script answers null when there is no such link. The point (-1, -1) then stands for "not
    // found", and OpenView() tests for it by a negative x.
    if (xy.size() != 2)
        return QPoint(-1, -1);
    // From CSS pixels to widget pixels, as in Report(), and from there to the screen.
    const double z = b->zoomFactor();
    return b->mapToGlobal(QPoint(int(xy[0].toDouble() * z), int(xy[1].toDouble() * z)));
}

bool Loaded(WebBrowser *b, const QString &fileName)
{
    // The cheap tests come first, so the script is run only in a browser that is idle and already
    // at the right page. The address alone is not enough: it can change before the document and
    // its pictures are there, which "complete" tells.
    return !b->Busy() && b->url().fileName() == fileName
        && b->RunJavaScript(QStringLiteral("document.readyState"), 1000).toString() == QLatin1String("complete");
}

// Hidden windows are passed over, so null means that the seller sees no such window at the moment.
BrowserWindow *OpenBrowserWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<BrowserWindow *>(w); window && window->isVisible())
            return window;
    return nullptr;
}

// The distance between the frame's centre and the point.
int OffCentre(QWidget *w, QPoint centre)
{
    // The sum of the horizontal and the vertical distance: 10 across and 15 down give 25, within
    // the 40 the tests allow. The frame is measured with its title bar, since that is what the
    // window manager places.
    return (w->frameGeometry().center() - centre).manhattanLength();
}

} // namespace

// All tests work on one listing, built and published once in initTestCase(). Each test therefore
// opens the view it needs itself and closes or hides the windows it opened, as leftovers would
// cover the screen for the next.
class TestViews : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;
    // Answers the program's message boxes and prompts from a list of expected ones. An expectation
    // is set before the action that brings the dialog up.
    std::unique_ptr<DialogScript> dialogs;
    std::unique_ptr<ProgramFixture> fx;
    TForm1 *f = nullptr;
    // The address the listing's pages start with: the second picture's zoom page is this text
    // followed by "2.html".
    QString listingUrl;
    QString number; // the published listing's number in the index

    // Shows one of the three views of the published listing; null (and why) when it did not come.
    WebBrowser *OpenView(const QString &view, QString *why = nullptr)
    {
        // Gives the reason somewhere to go when the caller passed no pointer, so the code below
        // can write it without asking.
        QString dummy;
        QString &reason = why ? *why : dummy;
        // The preview is part of the design page and needs no list or link. It is returned without
        // waiting, so the caller has to wait for it to load.
        if (view == QLatin1String("design preview")) {
            f->Button40Click();
            return f->PreviewWebBrowser;
        }
        WebBrowser *b = nullptr;
        if (view == QLatin1String("main menu")) {
            // This way starts from the first page, wherever the test before it stopped. The short
            // wait lets the page be laid out before its button's place on the screen is used for a
            // real click.
            f->ShowPage(f->PanelStep1);
            QTest::qWait(200);
            if (!ClickAt(CentreOnScreen(f->ButtonLiveFaqs))
                || !WaitUntil([this] { return f->FrontPage() == f->PanelSubmittedListings; }, 5000)) {
                reason = "the Submitted Listings page did not open";
                return nullptr;
            }
            b = f->WebBrowserReviewFront;
        } else {
            // The button is only the way to the page here, so the click is sent straight to the
            // widget. This route ends in a different browser from the main menu's.
            QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
            f->PageControlSubmitandSubmitted->setCurrentIndex(1);
            b = f->WebBrowserReview;
        }
        // Both routes begin at the list of submitted listings. A view left on a listing by an
        // earlier test has to come back to the list first.
        if (!WaitUntil([&] { return Loaded(b, QStringLiteral("Tallowmere.html")); }, 15000)) {
            reason = "the list did not load: " + b->url().toString();
            return nullptr;
        }
        // Where the link stands once the page has settled.
        QPoint link, before(-1, -1);
        // The link counts as settled when two looks, 150 ms apart, find it at the same place. The
        // first look may find nothing, and (-1, -1) then equals the starting value, so a negative
        // x is refused as well. A timeout is not reported here; the click below then fails with
        // the position in its message.
        WaitUntil([&] {
            QTest::qWait(150);
            link = LinkOnScreen(b, QStringLiteral("[View]"));
            const bool settled = link == before && link.x() >= 0;
            before = link;
            return settled;
        }, 5000);
        // The page opened is named after the listing's number, so this also proves that the link
        // led to this listing and not to another.
        if (!ClickAt(link) || !WaitUntil([&] { return Loaded(b, number + QStringLiteral(".html")); }, 15000)) {
            reason = QString("[View] at %1,%2 did not open the listing: %3").arg(link.x()).arg(link.y()).arg(b->url().toString());
            return nullptr;
        }
        return b;
    }

private Q_SLOTS:
    // Goes through the seller's whole work once: log on, add pictures, make a banner, choose a
    // background, build and publish. The order matters, since the build takes up what was chosen
    // before it. A failed check here skips all tests.
    void initTestCase()
    {
        QVERIFY(hosting.Start());
        dialogs = std::make_unique<DialogScript>();
        fx = std::make_unique<ProgramFixture>();
        f = LogOnAsSeller(*fx, hosting, "viewseller", 3);
        QVERIFY(f);
        f->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The window manager maximises in its own time. The wait keeps later clicks and rectangles
        // from being worked out for the smaller window.
        QTRY_VERIFY_WITH_TIMEOUT(f->frameGeometry().width() >= 1500, 5000);

        // Three pictures in the image list.
        const QString folder = fx->Folder().Path() + "My Pictures/";
        QDir().mkpath(folder);
        QStringList files;
        // Plain colours make each picture easy to recognise in a screen shot, and the different
        // sizes tell them apart: only the second is 400 pixels wide, which the zoom page test
        // relies on. The names contain blanks and the three formats differ.
        const std::tuple<const char *, int, int, Qt::GlobalColor> pictures[] = {
            {"red lamp.jpg", 900, 600, Qt::red}, {"blue vase.png", 400, 600, Qt::blue}, {"green cup.bmp", 500, 500, Qt::darkGreen}};
        for (const auto &[name, w, h, colour] : pictures) {
            QImage image(w, h, QImage::Format_RGB32);
            image.fill(colour);
            QVERIFY(image.save(folder + name));
            files << folder + name;
        }
        // The answer to the file dialog has to be ready before the button's handler asks for it.
        dialogs->ExpectPictures(files);
        f->ButtonAddImagesClick();

        // A banner of the designer's.
        TFormBannerDesigner *designer = Windows().FormBannerDesigner;
        designer->OpenedFromMainWindow.clear();
        designer->show();
        const auto sky = designer->ListBoxBannerList->findItems("Sky1.jpg", Qt::MatchExactly);
        // first() on an empty list is not allowed, so a missing banner has to stop the test here.
        QVERIFY(!sky.isEmpty());
        designer->ListBoxBannerList->setCurrentItem(sky.first());
        // Selecting the item in code sends no mouse event, so the handler for the press is called
        // directly. The same goes for the background list further down.
        designer->ListBoxBannerListMouseDown();
        dialogs->Expect(Kind::InputQuery, "Enter banner text", Dialogs::Ok, "Spring Sale");
        designer->Button17Click();
        dialogs->Expect(Kind::Question, "Do you want to include this banner in your listings?", Dialogs::Yes);
        designer->BitBtnApplyBannerClick();
        designer->hide();

        // A background from the catalogue, applied.
        f->TabSheet3Show();
        // The list is expected to be filled once the page's show handler has run; row 0 exists
        // only then.
        QVERIFY(f->ListBoxBGbrick->count() > 0);
        f->ListBoxBGbrick->setCurrentRow(0);
        f->ListBoxBGbrickMouseDown();
        QVERIFY(f->CurrentLook.BackgroundImage.startsWith(f->WebRoot));
        // The editor may still be loading after the choice of background. The build is started
        // only when it is idle.
        QVERIFY(WaitUntil([this] { return !f->WebBrowserHtmlEditor->Busy(); }));
        f->BitBtnDONEClick();
        f->PreviewUseTheseSettingsClick();
        QVERIFY(f->ListingBuildComplete);
        // The chosen look has to have become the applied one, because listingShowsWhole() compares
        // the page's background with the applied look.
        QCOMPARE(f->AppliedLook.BackgroundImage, f->CurrentLook.BackgroundImage);
        // Both values are read after the build has completed and kept for the tests, which
        // recognise the listing's pages by them.
        listingUrl = f->ListingUrl;
        number = f->ListingCounter;

        dialogs->Expect(Kind::InputQuery, "Title of your listing", Dialogs::Ok, "Spring things");
        QTest::mouseClick(f->ButtonSubmitarea, Qt::LeftButton);
        QTest::mouseClick(f->ButtonPublishListing, Qt::LeftButton);
        // Fails when an expected dialog did not come up, so a step that silently did nothing is
        // noticed here.
        QVERIFY(dialogs->AllShown());
        QVERIFY(QFile::exists(f->SubmittedListingsFolder + number + ".html"));
        // Out of the way, so that the real clicks and the screen shots of the tests reach the main
        // window.
        Windows().OutputResults->hide();
    }

    void cleanupTestCase()
    {
        // The program goes first, while the script that answers its dialogs still exists.
        fx.reset();
        dialogs.reset();
    }

    // The published page as the seller sees it in each view.
    void listingShowsWhole_data()
    {
        QTest::addColumn<QString>("view");
        QTest::newRow("main menu") << "main menu";
        QTest::newRow("publish area") << "publish area";
        QTest::newRow("design preview") << "design preview";
    }
    void listingShowsWhole()
    {
        QFETCH(QString, view);
        QString why;
        WebBrowser *b = OpenView(view, &why);
        QVERIFY2(b, qPrintable(why));
        // The design preview is returned by OpenView() while it may still be loading.
        QVERIFY(WaitUntil([b] { return !b->Busy(); }, 15000));
        // Every picture, the page's icons among them, has arrived and been decoded.
        PageReport r;
        // The report is kept outside the lambda, so after a timeout the messages below describe
        // the last state seen. At least three pictures are asked for, since a page with none would
        // have no broken ones either.
        const bool whole = WaitUntil([&] {
            r = Report(b);
            return r.ok && r.images >= 3 && r.broken.isEmpty();
        }, 15000);
        const QString name = "view-" + QString(view).replace(' ', '-');
        // Taken before the check, so there is a picture to look at when the check fails.
        KeepShot(ShotOf(b), name + "-loaded");
        QVERIFY2(whole, qPrintable(QString("%1 of %2 pictures broken: %3").arg(r.broken.size()).arg(r.images)
                                       .arg(r.broken.join(", "))));
        // The computed value wraps the address in url("..."), so it is searched for and not
        // compared whole.
        QVERIFY2(r.background.contains(f->AppliedLook.BackgroundImage), qPrintable(r.background));
        QCOMPARE(r.gallery.size(), 3);
        QVERIFY(r.banner.width() > 100 && r.banner.height() > 20);

        // On the screen: the banner picture under its white text and the
        // background beside the page...
        const QRect margin(4, 40, 60, 300);
        // Beginning at 0 means that a view which is not painted in time fails the thresholds.
        double banner = 0, background = 0;
        // A loaded page is not necessarily painted yet, so the screen is grabbed again until the
        // colours are there. The result is ignored on purpose: the checks that follow report the
        // share actually measured. The limit of 0.8 leaves room for the banner's white text.
        WaitUntil([&] {
            const QImage shot = ShotOf(b);
            banner = Coloured(shot, r.banner);
            background = Coloured(shot, margin);
            return banner > 0.8 && background > 0.8;
        }, 10000);
        KeepShot(ShotOf(b), name);
        QVERIFY2(banner > 0.8, qPrintable(QString("banner coloured at %1").arg(banner)));
        QVERIFY2(background > 0.8, qPrintable(QString("background coloured at %1").arg(background)));
        // ...and, the gallery scrolled into view, each picture in its colour.
        b->RunJavaScript(QString("window.scrollTo(0, %1)").arg(r.gallery.first().top() / b->zoomFactor() - 20));
        // The scroll distance is in CSS pixels, hence the division by the zoom. With the picture
        // at 1250 and a zoom of 1.25 it is 1000 - 20 = 980, which leaves the picture 25 widget
        // pixels from the top, below the limit of 40. Reporting again replaces the rectangles from
        // before the scroll.
        QVERIFY(WaitUntil([&] {
            r = Report(b);
            return r.ok && r.gallery.size() == 3 && r.gallery.first().top() < 40;
        }));
        QList<double> pictures;
        // Only a square of 20 x 20 pixels in the middle of each picture is sampled, clear of
        // borders and edges. The list is emptied on each try, so it ends with one value per
        // picture.
        WaitUntil([&] {
            const QImage shot = ShotOf(b);
            pictures.clear();
            for (const QRect &picture : std::as_const(r.gallery))
                pictures.append(Coloured(shot, QRect(picture.center() - QPoint(10, 10), QSize(20, 20))));
            return std::all_of(pictures.begin(), pictures.end(), [](double c) { return c > 0.9; });
        }, 10000);
        KeepShot(ShotOf(b), name + "-gallery");
        for (int i = 0; i < pictures.size(); ++i)
            QVERIFY2(pictures.at(i) > 0.9, qPrintable(QString("picture %1 coloured at %2").arg(i + 1).arg(pictures.at(i))));
        // Leaves the page at its top again.
        b->RunJavaScript("window.scrollTo(0, 0)");
    }

    // A gallery picture in [View] opens its zoom page in a window of the program's own.
    void galleryPictureOpensItsZoomPage()
    {
        QString why;
        WebBrowser *b = OpenView("main menu", &why);
        QVERIFY2(b, qPrintable(why));
        PageReport r;
        QVERIFY(WaitUntil([&] { r = Report(b); return r.ok && r.gallery.size() == 3; }, 15000));
        // With no such window open beforehand, the one found after the click must come from that
        // click.
        QVERIFY(!OpenBrowserWindow());
        // Position 1 is the second picture, the blue one, whose zoom page is "2.html".
        QVERIFY(ClickAt(b->mapToGlobal(r.gallery.at(1).center())));
        BrowserWindow *window = nullptr;
        QVERIFY2(WaitUntil([&] { return (window = OpenBrowserWindow()) != nullptr; }, 10000),
                 "no window opened for the zoom page");
        // Turns null by itself when the window is destroyed, so the end of the test can ask about
        // it without touching a deleted object.
        QPointer<BrowserWindow> guard(window);
        WebBrowser *zoom = window->Browser();
        QVERIFY(WaitUntil([&] { return Loaded(zoom, "2.html"); }, 15000));
        QCOMPARE(zoom->url().toString(), listingUrl + "2.html");
        // The list stays where it was.
        QCOMPARE(b->url().fileName(), number + ".html");
        PageReport z;
        QVERIFY(WaitUntil([&] { z = Report(zoom); return z.ok && z.images > 0 && z.broken.isEmpty(); }, 15000));
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The title the window system holds is compared with Qt's own, and may arrive a little
        // later.
        QTRY_COMPARE_WITH_TIMEOUT(SystemTitle(window), window->windowTitle(), 5000);
        QVERIFY(!window->windowTitle().trimmed().isEmpty());
        QVERIFY2(OffCentre(window, f->frameGeometry().center()) < 40, "the window is not over the main window");
        QTest::qWait(300);
        KeepShot(GrabScreen(), "zoom-page-window");
        const QVariant picture = zoom->RunJavaScript("(function(){var i=document.images['myimage'];"
                                                     "return i?i.naturalWidth:0;})()");
        // 400 is the width of the blue picture as it was made in initTestCase(), so the zoom page
        // shows the right picture at its full size. The script answers 0 when the page has no
        // image of that name.
        QCOMPARE(picture.toInt(), 400);

        // It closes with its frame, as any window does.
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), window->winId(), 5000);
        // The keys go to the window that has the focus. Without the wait before this line they
        // could close the main window.
        QVERIFY(PressKeys("alt+F4"));
        // A null guard means that the window was destroyed, not just hidden.
        QVERIFY(WaitUntil([&] { return guard.isNull(); }, 5000));
        QVERIFY(f->isVisible());
    }

    // One click on [Get Code] after the back arrow shows the code.
    void getCodeAfterBack_data()
    {
        QTest::addColumn<bool>("front");
        QTest::newRow("main menu") << true;
        QTest::newRow("publish area") << false;
    }
    void getCodeAfterBack()
    {
        QFETCH(bool, front);
        QString why;
        WebBrowser *b = OpenView(front ? "main menu" : "publish area", &why);
        QVERIFY2(b, qPrintable(why));
        // The two arrows are cast to a common type, which the conditional expression needs.
        QWidget *back = front ? (QWidget *)f->ImageSubmittedListingsBack_front : (QWidget *)f->Imagesubmittedlistingsback;
        QVERIFY(WaitUntil([&] { return back->isVisible(); }));
        QWidget *copy = front ? (QWidget *)f->ButtonSubmittedCopyFront : (QWidget *)f->Buttoncopy;
        // The second round starts from the code page and not from the listing, so going back is
        // tried from both kinds of page.
        for (int round = 1; round <= 2; ++round) {
            // The seller copies what is shown, then goes back to the list.
            QVERIFY(ClickAt(CentreOnScreen(copy)));
            QTest::qWait(300);
            QVERIFY(ClickAt(CentreOnScreen(back)));
            // The arrow has to be gone as well as the list loaded, which shows that the page's
            // controls have followed the browser back.
            QVERIFY(WaitUntil([&] { return Loaded(b, "Tallowmere.html") && back->isHidden(); }, 10000));
            QTest::qWait(300);
            // A single click with no retry: if the view swallowed the first click after the back
            // arrow, the wait below would time out.
            QVERIFY(ClickAt(LinkOnScreen(b, "[Get Code]")));
            QVERIFY2(WaitUntil([&] { return Loaded(b, number + ".txt"); }, 5000),
                     qPrintable(QString("round %1: still on %2").arg(round).arg(b->url().fileName())));
            // The next round clicks this arrow, so it has to be back first.
            QVERIFY(WaitUntil([&] { return back->isVisible(); }));
        }
    }

    // The Banner Designer opens over the main window; after its message it is
    // still the window in front.
    void bannerDesignerOpensOverTheMainWindow()
    {
        f->Button40Click();
        f->BannerDesigner1Click();
        QVERIFY(WaitUntil([this] { return f->Button27->isVisible(); }));
        TFormBannerDesigner *designer = Windows().FormBannerDesigner;
        // initTestCase() hid the designer after using it, so its appearance below is the work of
        // the click.
        QVERIFY(!designer->isVisible());
        QVERIFY(ClickAt(CentreOnScreen(f->Button27)));
        QVERIFY(WaitUntil([&] { return designer->isVisible(); }));
        QVERIFY(QTest::qWaitForWindowExposed(designer));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), designer->winId(), 5000);
        QTest::qWait(300);
        KeepShot(GrabScreen(), "banner-designer-open");
        QVERIFY2(OffCentre(designer, f->frameGeometry().center()) < 40,
                 qPrintable(QString("frame at %1,%2").arg(designer->frameGeometry().x()).arg(designer->frameGeometry().y())));

        // The real dialogs, answered with real keys.
        Dialogs::SetResponder({});
        QString message;
        QWidget *messageParent = nullptr;
        // Keeps the prompt from being filled in twice when it is still open at the next tick.
        bool typed = false;
        // The click on the designer's button can lead into a dialog that waits for its answer. The
        // timer goes on firing while such a dialog runs its own event loop, and so can answer it
        // from the inside.
        QTimer driver;
        driver.setInterval(200);
        connect(&driver, &QTimer::timeout, this, [&] {
            QWidget *modal = QApplication::activeModalWidget();
            // The keys are sent only to a window that is active, as real key presses go to
            // whatever has the focus. Ctrl+A first, so that the typed text replaces anything
            // already in the field.
            if (auto *prompt = qobject_cast<QInputDialog *>(modal); prompt && !typed && prompt->isActiveWindow()) {
                typed = true;
                PressKeys("ctrl+a");
                TypeText("Sale: 50% off");
                PressKeys("Return");
            } else if (auto *box = qobject_cast<QMessageBox *>(modal); box && box->isActiveWindow() && message.isEmpty()) {
                // Text and parent are noted before Return closes the box, since the checks run
                // after it is gone. A text that is no longer empty also stops the timer from
                // answering again.
                message = box->text();
                messageParent = box->parentWidget();
                KeepShot(GrabScreen(), "banner-designer-message");
                PressKeys("Return");
            }
        });
        driver.start();
        QVERIFY(ClickAt(CentreOnScreen(designer->Button17)));
        // Waits for the message to have been seen and for its box to be closed; only then can it
        // be judged which window is in front.
        const bool answered = WaitUntil([&] { return !message.isEmpty() && !QApplication::activeModalWidget(); }, 20000);
        driver.stop();
        // Whatever is left open is closed, so that nothing waits for it.
        if (QWidget *left = QApplication::activeModalWidget())
            left->close();
        // A new script is in place before the checks, because a failing check leaves the function
        // at once.
        dialogs = std::make_unique<DialogScript>();
        QVERIFY2(answered, "the prompt or the message did not come");
        QVERIFY2(message.startsWith("Banner text can not contain illegal characters:"), qPrintable(message));
        QCOMPARE(messageParent, static_cast<QWidget *>(designer));
        QTRY_COMPARE_WITH_TIMEOUT(ActiveWindow(), designer->winId(), 5000);
        QTest::qWait(500);
        // Checked a second time after half a second, so that a main window coming forward late is
        // noticed.
        QCOMPARE(ActiveWindow(), designer->winId());
        // The list runs from the bottom window to the top one, so the higher position is nearer
        // the front.
        const QList<WId> stacking = StackingOrder();
        QVERIFY(stacking.indexOf(designer->winId()) > stacking.indexOf(f->winId()));
        KeepShot(GrabScreen(), "banner-designer-after-message");
        designer->hide();
    }

    // Every other window the program opens stands where it should, none at
    // the screen's corner over the main window's toolbar.
    void windowsOpenCentred_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "help";
        QTest::newRow("how to add to eBay") << "how to add to eBay";
        QTest::newRow("listing data") << "listing data";
        QTest::newRow("picture view") << "picture view";
    }
    void windowsOpenCentred()
    {
        QFETCH(QString, window);
        ProgramWindows &w = Windows();
        // Each row's name selects one of the program's windows; the last branch serves "picture
        // view". The casts give the branches a common type.
        QWidget *shown = window == "help" ? (QWidget *)w.Help
                       : window == "how to add to eBay" ? (QWidget *)w.AddToEbayHelp
                       : window == "listing data" ? (QWidget *)w.OutputResults
                                                  : (QWidget *)w.ShowImage;
        if (window == "help")
            w.Help->ShowHelpPage("#");
        shown->show();
        shown->raise();
        shown->activateWindow();
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        QTest::qWait(300);
        // The part of the screen the window manager leaves to windows, so the centre is that of
        // the free area.
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        KeepShot(GrabScreen(), "window-" + QString(window).replace(' ', '-'));
        QVERIFY2(OffCentre(shown, area.center()) < 40,
                 qPrintable(QString("frame at %1,%2 %3x%4").arg(shown->frameGeometry().x()).arg(shown->frameGeometry().y())
                                .arg(shown->frameGeometry().width()).arg(shown->frameGeometry().height())));
        // A window can be centred and still be too large, so the whole frame has to fit as well.
        QVERIFY(area.contains(shown->frameGeometry()));
        shown->hide();
    }
};

int main(int argc, char *argv[])
{
    // The test object is made inside the callback, so the tests run within the X server's set-up,
    // and their result becomes the exit code.
    return RunOnOwnXServer(argc, argv, [&] {
        TestViews test;
        return QTest::qExec(&test, argc, argv);
    });
}

#include "tst_views.moc"
