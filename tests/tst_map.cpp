// The location map: the UK and USA prompts, the map address, the capture into
// MapPreview.jpg and MapPreview.html, restore and delete, on a screen of
// 1024 x 768 against the stand-in's map service.
#include "core/HostingStandIn.h"
#include "window/HostingWindowSupport.h"
#include "window/ShownMainWindow.h"

#include "platform/HostSettings.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TProgress.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// These texts are handed to the dialog script as the wording of expected dialogs, so a change of
// wording in the program has to be repeated here, including the asterisks and the \r\n.
const QString NotRevealed = QStringLiteral("Adding a map into your listing will not reveal your postcode");
const QString FirstPart = QStringLiteral("Enter the **First Part** of your postcode (e.g. SE10)");
const QString SecondPart = QStringLiteral("Enter the **Second Part** of your postcode (e.g. 9AU)");
const QString ZipPrompt = QStringLiteral("Enter your zip code (e.g. 10026)");
const QString Reveal = QStringLiteral("Would you like to add map zooming, a distance calculator and a route planner\r\n"
                                      "to your map? Please note this will reveal your postcode");
const QString PostcodeBlank = QStringLiteral("Postcode can not be blank - please try again");
const QString ZipBlank = QStringLiteral("Zip code can not be blank - please try again");

// Compares the channels one by one and ignores alpha; the limit itself still passes. With a
// tolerance of 12, a red of 200 matches 212 but not 213. Needed because JPEG is lossy and a saved
// colour rarely returns exactly.
bool Near(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// A prompt answer; a null text stands for Cancel.
void ExpectPrompt(DialogScript &dialogs, const QString &prompt, const QString &answer)
{
    // The test is for null, not empty: QString() gives Cancel, while "" or "   " gives Ok with
    // that text. The blank rows depend on this difference.
    dialogs.Expect(Kind::InputQuery, prompt, answer.isNull() ? Dialogs::Cancel : Dialogs::Ok, answer);
}

} // namespace

// Each test function, and each row of its data, runs between init() and cleanup() with a window of
// its own. m_hosting serves them all and nothing in init() empties its log, so tests that need a
// fresh log clear it themselves.
class TestMap : public QObject
{
    Q_OBJECT

    HostingStandIn m_hosting;
    // Owns the window and the dialog script that answers its prompts. It is empty between tests,
    // and openedListingShowsItsMap() empties it early to work with a program of its own.
    std::unique_ptr<ShownMainWindow> m_window;
    // Not owned: it points into m_window, or into the local fixture of openedListingShowsItsMap(),
    // and is valid only as long as that owner lives.
    TForm1 *f = nullptr;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }
    QString Service() const { return m_hosting.HttpBase() + QStringLiteral("/outside/map"); }
    // Builds the log line of an answered map request. The query must already be encoded as it
    // travels: "SE10+9AU" gives "GET /outside/map/maps?q=SE10+9AU&pw=1 HTTP/1.1 200". The closing
    // 200 makes a match prove the answer as well as the request.
    QString MapRequest(const QString &query) const
    {
        return QStringLiteral("GET /outside/map/maps?q=") + query + QStringLiteral("&pw=1 HTTP/1.1 200");
    }

    // Queues the four dialogs before the click, since the click runs through them before it
    // returns. Both parts must hold text, as a blank or cancelled one ends the run before the last
    // question. The page may still be loading afterwards, so callers that look at it first use
    // WaitForLoad().
    void GenerateUk(const QString &part1, const QString &part2, int reveal = Dialogs::Yes)
    {
        m_window->dialogs.Expect(Kind::Message, NotRevealed);
        ExpectPrompt(m_window->dialogs, FirstPart, part1);
        ExpectPrompt(m_window->dialogs, SecondPart, part2);
        m_window->dialogs.Expect(Kind::Question, Reveal, reveal);
        f->Map_Generate->click();
    }

    // Works as GenerateUk() does, with one prompt instead of two; the zip must not be blank or
    // null.
    void GenerateUsa(const QString &zip, int reveal = Dialogs::Yes)
    {
        m_window->dialogs.Expect(Kind::Message, NotRevealed);
        ExpectPrompt(m_window->dialogs, ZipPrompt, zip);
        m_window->dialogs.Expect(Kind::Question, Reveal, reveal);
        f->Map_GenerateUSAMap_GenerateUSA->click();
    }

    // Qt keeps sibling widgets in stacking order within children(), the topmost last, so the
    // higher index is the one in front. This says nothing about being visible, which generateUk()
    // checks separately.
    bool MapInFront() const
    {
        const QObjectList &siblings = f->MapTab->children();
        return siblings.indexOf(f->MapWebBrowser) > siblings.indexOf(f->PanelMaphide);
    }

    // The capture's files: a 662 x 818 picture whose top rows are the map of
    // the query (as the service read it), and the page around it.
    void VerifyCapturedMap(const QString &query)
    {
        // A missing or unreadable file gives a null image of size 0 x 0, so the size check fails
        // before any pixel is read. A failed check leaves only this function: the calling test is
        // marked as failed but runs on.
        const QImage picture(Data("MapPreview.jpg"));
        QCOMPARE(picture.size(), QSize(662, 818));
        const QColor map = HostingStandIn::MapColour(query);
        // Nine points are sampled. Rows 0 and 3 lie at the very top, where a margin or a scrolled
        // page would show another colour.
        for (int y : {0, 3, 400})
            for (int x : {2, 330, 630})
                QVERIFY2(Near(picture.pixelColor(x, y), map, 12),
                         qPrintable(QStringLiteral("%1,%2 is %3, not %4")
                                        .arg(x).arg(y).arg(picture.pixelColor(x, y).name(), map.name())));
        // The whole text is compared, so the CRLF line ends and the full path of the data folder
        // in the IMG tag count too.
        QCOMPARE(QString::fromLatin1(ReadFile(Data("MapPreview.html"))),
                 "<HTML><BODY>\r\n<IMG SRC=\"" + f->DataFolder + "/MapPreview.jpg\">\r\n</BODY></HTML>\r\n");
    }

    bool NoMapFiles() const
    {
        return !QFile::exists(Data("MapPreview.jpg")) && !QFile::exists(Data("MapPreview.html"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_hosting.Start());
        // Stops the run at once on a screen of another size, as a failure in initTestCase() skips
        // all the tests. main() arranges this size for the offscreen platform only.
        QCOMPARE(QGuiApplication::primaryScreen()->geometry().size(), QSize(1024, 768));
    }

    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        m_hosting.LoadSettings();
        // Makes sure the program will ask the test server for its maps before anything is clicked.
        // A failure in init() skips the test function.
        QCOMPARE(HostSettings::Value("MapServiceAddress"), Service());
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ButtonAdd2Click();
        // The tests start with the map's tab current; the first row of captureFromAnywhere()
        // relies on it.
        f->PageControlAdd2->setCurrentWidget(f->TabSheetMap);
    }

    void cleanup()
    {
        // The window may already be gone after openedListingShowsItsMap(). Otherwise a dialog that
        // was expected but did not come up fails the test here, even if the test itself did not
        // ask.
        if (m_window)
            QVERIFY(m_window->dialogs.AllShown());
        m_window.reset();
        f = nullptr;
    }

    void generateUk_data()
    {
        QTest::addColumn<QString>("part1");
        QTest::addColumn<QString>("part2");
        // -1 stands for a run that ends before the question is put.
        QTest::addColumn<int>("reveal");
        QTest::addColumn<QString>("kept1");
        QTest::addColumn<QString>("kept2");
        QTest::addColumn<QString>("query"); // empty: no map shown
        // The query after decoding. VerifyCapturedMap() needs this form, because the colour of the
        // map is worked out from the text the service read.
        QTest::addColumn<QString>("serviceReads");
        QTest::newRow("SE10 9AU, Yes") << "SE10" << "9AU" << int(Dialogs::Yes) << "SE10" << "9AU" << "SE10+9AU"
                                       << "SE10 9AU";
        QTest::newRow("No: no link, still a map") << "SE10" << "9AU" << int(Dialogs::No) << "SE10" << "9AU"
                                                  << "SE10+9AU" << "SE10 9AU";
        QTest::newRow("blanks around the parts") << "  SE10 " << "\t9AU  " << int(Dialogs::Yes) << "SE10" << "9AU"
                                                 << "SE10+9AU" << "SE10 9AU";
        // In part 1, & and = become %26 and %3D; in part 2, the blank and # become %20 and %23.
        // Only the + between the parts is left bare, and the service reads it as a blank.
        // Unencoded, "&pw=0" would be a parameter of its own and # would cut the address short.
        QTest::newRow("address characters stay text") << "SE10&pw=0" << "9A U#x" << int(Dialogs::Yes) << "SE10&pw=0"
                                                      << "9A U#x" << "SE10%26pw%3D0+9A%20U%23x" << "SE10&pw=0 9A U#x";
        // Part 1 is kept although the run is cancelled afterwards, so its edit is filled without
        // waiting for the second answer.
        QTest::newRow("Cancel at prompt 2") << "SE10" << QString() << -1 << "SE10" << "" << "" << "";
        QTest::newRow("Cancel at prompt 1") << QString() << QString() << -1 << "" << "" << "" << "";
        QTest::newRow("blank part 1") << "   " << QString() << -1 << "" << "" << "" << "";
        QTest::newRow("blank part 2") << "SE10" << " " << -1 << "SE10" << "" << "" << "";
    }

    void generateUk()
    {
        QFETCH(QString, part1);
        QFETCH(QString, part2);
        QFETCH(int, reveal);
        QFETCH(QString, kept1);
        QFETCH(QString, kept2);
        QFETCH(QString, query);
        QFETCH(QString, serviceReads);
        // A zip from before makes both outcomes visible: a finished UK map empties it, an
        // abandoned run leaves it alone.
        f->Map_zipcode1->setText("10026");
        DialogScript &dialogs = m_window->dialogs;
        dialogs.Expect(Kind::Message, NotRevealed);
        ExpectPrompt(dialogs, FirstPart, part1);
        if (!part1.isNull() && !part1.trimmed().isEmpty())
            ExpectPrompt(dialogs, SecondPart, part2);
        // A null text also counts as empty after trimming, so the isNull() test is what separates
        // Cancel, which ends silently, from a blank answer, which brings the message.
        if (part1.trimmed().isEmpty() && !part1.isNull())
            dialogs.Expect(Kind::Message, PostcodeBlank);
        else if (!part2.isNull() && part2.trimmed().isEmpty())
            dialogs.Expect(Kind::Message, PostcodeBlank);
        if (reveal != -1)
            dialogs.Expect(Kind::Question, Reveal, reveal);
        // Cleared right before the click, so that first() below is the request of this map and an
        // empty log means that nothing was fetched.
        m_hosting.ClearHttpLog();
        f->Map_Generate->click();
        QVERIFY(dialogs.AllShown());
        for (const Dialogs::Request &r : dialogs.Seen())
            if (r.kind == Kind::InputQuery)
                QCOMPARE(r.caption, QString("Map"));

        QCOMPARE(f->Map_postcode1->text(), kept1);
        QCOMPARE(f->Map_postcode2->text(), kept2);
        if (query.isEmpty()) {
            QCOMPARE(f->Map_zipcode1->text(), QString("10026"));
            QVERIFY(f->MapCaptureWanted.isEmpty());
            QVERIFY(f->MapLinkUrl.isEmpty());
            QVERIFY(!MapInFront());
            // A request would arrive only after the click has returned, so the log is given time
            // before its emptiness is taken as proof.
            QTest::qWait(200);
            QVERIFY(m_hosting.HttpLog().isEmpty());
            return;
        }
        QVERIFY(f->Map_zipcode1->text().isEmpty());
        // The link lacks the "&pw=1" that the browser's own address carries. Answering No empties
        // only the link; the map is loaded all the same.
        QCOMPARE(f->MapLinkUrl, reveal == Dialogs::Yes ? Service() + "/maps?q=" + query : QString());
        QCOMPARE(f->MapCaptureWanted, QString("yes"));
        QVERIFY(MapInFront());
        QVERIFY(f->MapWebBrowser->isVisible());
        QVERIFY(f->MapWebBrowser->Silent());
        QVERIFY(f->MapWebBrowser->WaitForLoad(10000));
        // FullyEncoded keeps the escapes such as %23 as they were sent; the default form may
        // decode some of them and the comparison would fail.
        QCOMPARE(f->MapWebBrowser->url().toString(QUrl::FullyEncoded), Service() + "/maps?q=" + query + "&pw=1");
        // Read only after the load has ended: before that the log could still be empty, and
        // first() needs an entry.
        QCOMPARE(m_hosting.HttpLog().first(), MapRequest(query));

        f->CaptureMapPreview();
        VerifyCapturedMap(serviceReads);
        QVERIFY(f->MapCaptureWanted.isEmpty());
    }

    void generateUsa_data()
    {
        QTest::addColumn<QString>("zip");
        QTest::addColumn<bool>("shown");
        QTest::newRow("10026") << "10026" << true;
        QTest::newRow("blanks around") << " 10026 " << true;
        QTest::newRow("blank") << "  " << false;
        QTest::newRow("Cancel") << QString() << false;
    }

    void generateUsa()
    {
        QFETCH(QString, zip);
        QFETCH(bool, shown);
        // Filled beforehand to show that a USA map empties both postcode edits, while Cancel or a
        // blank zip leaves them as they were.
        f->Map_postcode1->setText("SE10");
        f->Map_postcode2->setText("9AU");
        DialogScript &dialogs = m_window->dialogs;
        dialogs.Expect(Kind::Message, NotRevealed);
        ExpectPrompt(dialogs, ZipPrompt, zip);
        // Only a blank answer brings the message; Cancel, the null zip, shows nothing more.
        if (!zip.isNull() && !shown)
            dialogs.Expect(Kind::Message, ZipBlank);
        if (shown)
            dialogs.Expect(Kind::Question, Reveal, Dialogs::Yes);
        f->Map_GenerateUSAMap_GenerateUSA->click();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->Map_zipcode1->text(), shown ? QString("10026") : QString());
        QCOMPARE(f->Map_postcode1->text(), shown ? QString() : QString("SE10"));
        QCOMPARE(f->Map_postcode2->text(), shown ? QString() : QString("9AU"));
        QCOMPARE(f->MapLinkUrl, shown ? Service() + "/maps?q=10026" : QString());
        QCOMPARE(f->MapCaptureWanted, shown ? QString("yes") : QString());
    }

    // After a UK map only the USA part of the capture runs: one picture, of the zip.
    void usaAfterUk()
    {
        GenerateUk("SE10", "9AU");
        QVERIFY(f->MapWebBrowser->WaitForLoad(10000));
        GenerateUsa("10026");
        QVERIFY(f->Map_postcode1->text().isEmpty() && f->Map_postcode2->text().isEmpty());
        QVERIFY(f->MapWebBrowser->WaitForLoad(10000));
        // Cleared once the second map has loaded. The empty log at the end then shows that the
        // capture used the page already in the browser and asked for neither map again.
        m_hosting.ClearHttpLog();
        f->CaptureMapPreview();
        VerifyCapturedMap("10026");
        QVERIFY(m_hosting.HttpLog().isEmpty());
    }

    // The map's tab need not be in front: the capture shows it for the grab
    // and puts back what the seller saw, running no tab handler.
    void captureFromAnywhere_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("map tab in front") << false;
        QTest::newRow("another tab current, the Add page covered") << true;
    }

    void captureFromAnywhere()
    {
        QFETCH(bool, elsewhere);
        GenerateUk("SE10", "9AU");
        QVERIFY(f->MapWebBrowser->WaitForLoad(10000));
        // Moves both levels away from the map: another tab within the Add page, and another page
        // in front of it.
        if (elsewhere) {
            f->PageControlAdd2->setCurrentWidget(f->TabSheetFeedback);
            f->ShowPage(f->PanelDesignSurveyPage1);
        }
        QWidget *const tab = f->PageControlAdd2->currentWidget();
        QWidget *const front = f->FrontPage();
        const QSize size = f->MapWebBrowser->size();
        int tabChanges = 0;
        // Connected after the test's own change of tab, so only changes signalled during the
        // capture are counted.
        connect(f->PageControlAdd2, &QTabWidget::currentChanged, this, [&] { ++tabChanges; });

        f->CaptureMapPreview();
        VerifyCapturedMap("SE10 9AU");
        QCOMPARE(f->PageControlAdd2->currentWidget(), tab);
        QCOMPARE(f->FrontPage(), front);
        QCOMPARE(f->MapWebBrowser->size(), size);
        QCOMPARE(tabChanges, 0);
    }

    // The picture is made once per generated map: a second capture does nothing.
    void secondCaptureWritesNothing()
    {
        // The load is not awaited here, because CaptureMapPreview() does that itself.
        GenerateUk("SE10", "9AU");
        f->CaptureMapPreview();
        VerifyCapturedMap("SE10 9AU");
        // With the first capture's files gone, any writing by the second one would show.
        QFile::remove(Data("MapPreview.jpg"));
        QFile::remove(Data("MapPreview.html"));
        m_hosting.ClearHttpLog();
        f->CaptureMapPreview();
        QVERIFY(NoMapFiles());
        QVERIFY(m_hosting.HttpLog().isEmpty());
    }

    // A capture that fails keeps the older map, so the page keeps its Map block;
    // no message, and the browser keeps its size.
    void failedCaptureKeepsTheOlderMap_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::newRow("map service stalls") << true;
        QTest::newRow("picture cannot be written") << false;
    }
    void failedCaptureKeepsTheOlderMap()
    {
        QFETCH(bool, stall);
        if (stall) {
            // Has to be set before GenerateUk(), which builds the map's address from it.
            // LoadSettings() in init() puts the usual address back for the next test.
            HostSettings::SetValue("MapServiceAddress", m_hosting.HttpBase() + "/outside/stall");
            f->MapLoadWaitMs = 1500;
            // Only this row can start with an older picture; in the other one a folder takes its
            // name.
            WriteFile(Data("MapPreview.jpg"), "older picture");
        } else {
            // A folder where the picture belongs: the grab cannot be stored, as root too.
            QVERIFY(QDir().mkpath(Data("MapPreview.jpg")));
        }
        WriteFile(Data("MapPreview.html"), "older page");
        GenerateUk("SE10", "9AU");
        const QSize size = f->MapWebBrowser->size();
        f->CaptureMapPreview();
        QCOMPARE(ReadFile(Data("MapPreview.html")), QByteArray("older page"));
        if (stall) {
            QCOMPARE(ReadFile(Data("MapPreview.jpg")), QByteArray("older picture"));
            // The "-" in place of a status shows that the request arrived and got no answer, so
            // the capture failed on the stall and not for want of a request.
            QVERIFY(m_hosting.HttpLog().contains("GET /outside/stall/maps?q=SE10+9AU&pw=1 HTTP/1.1 -"));
        } else {
            QVERIFY(QFileInfo(Data("MapPreview.jpg")).isDir());
            // Here the map was delivered with status 200, which leaves the storing of the picture
            // as the step that failed.
            QVERIFY(m_hosting.HttpLog().contains(MapRequest("SE10+9AU")));
            QVERIFY(QDir(Data("MapPreview.jpg")).removeRecursively());
        }
        // A failed capture uses up the request as a successful one does, so the next call does not
        // try again.
        QVERIFY(f->MapCaptureWanted.isEmpty());
        QCOMPARE(f->MapWebBrowser->size(), size);
        QVERIFY(!Windows().Progress->isVisible());
    }

    // Without a map service nothing is fetched and nothing captured.
    void noMapService()
    {
        HostSettings::SetValue("MapServiceAddress", QString());
        m_hosting.ClearHttpLog();
        // The prompts run as usual, down to the question about the link, and the postcode is kept.
        // Even so, the Yes yields no link without a service address.
        GenerateUk("SE10", "9AU");
        QCOMPARE(f->Map_postcode1->text(), QString("SE10"));
        QVERIFY(f->MapLinkUrl.isEmpty());
        QVERIFY(f->MapCaptureWanted.isEmpty());
        f->CaptureMapPreview();
        QVERIFY(NoMapFiles());
        QVERIFY(m_hosting.HttpLog().isEmpty());
    }

    void deleteMap_data()
    {
        QTest::addColumn<bool>("usa");
        QTest::newRow("UK") << false;
        QTest::newRow("USA") << true;
    }

    void deleteMap()
    {
        QFETCH(bool, usa);
        if (usa)
            GenerateUsa("10026");
        else
            GenerateUk("SE10", "9AU");
        f->CaptureMapPreview();
        QVERIFY(QFile::exists(Data("MapPreview.html")));
        // Placeholder files, so that their removal by the delete click can be seen.
        WriteFile(Data("Premap.html"), "x");
        WriteFile(Data("Premap2.html"), "x");
        const QString link = f->MapLinkUrl;
        f->PanelHowtoadditems->show();

        QWidget *const picture = usa ? f->Map_DeleteUSA : f->Map_DeleteUK;
        // The picture to be clicked lies on its country's tab, which must be current for the mouse
        // click to reach it.
        f->Panel_map->setCurrentIndex(usa ? 1 : 0);
        QTest::mouseClick(picture, Qt::LeftButton);
        QVERIFY(!MapInFront());
        QVERIFY(f->Map_postcode1->text().isEmpty() && f->Map_postcode2->text().isEmpty()
                && f->Map_zipcode1->text().isEmpty());
        for (const char *name : {"MapPreview.html", "Premap.html", "Premap2.html"})
            QVERIFY2(!QFile::exists(Data(name)), name);
        // Deleting the map removes the three pages but leaves the picture and the link in place.
        QVERIFY(QFile::exists(Data("MapPreview.jpg")));
        QCOMPARE(f->MapLinkUrl, link);
        // The hint shown above is gone in the USA row and still there in the UK row.
        QCOMPARE(f->PanelHowtoadditems->isHidden(), usa);
        // The blank page loads in the background, so its address is polled instead of read once.
        QVERIFY(WaitUntil([&] { return f->MapWebBrowser->url() == QUrl("about:blank"); }));

        // Deleted before its capture: the capture has nothing to render.
        if (usa)
            GenerateUsa("10026");
        else
            GenerateUk("SE10", "9AU");
        QTest::mouseClick(picture, Qt::LeftButton);
        // The picture of the first capture outlived the delete, so it has to go before
        // NoMapFiles() can tell whether this capture wrote anything.
        QFile::remove(Data("MapPreview.jpg"));
        f->CaptureMapPreview();
        QVERIFY(NoMapFiles());
    }

    void restore_data()
    {
        QTest::addColumn<bool>("usa");
        QTest::newRow("UK") << false;
        QTest::newRow("USA") << true;
    }

    // As the opening of a saved listing calls it: no prompt, the other
    // country's edits emptied, the map shown and captured at the next "DONE".
    void restore()
    {
        QFETCH(bool, usa);
        // All three edits start filled, so the checks can tell the emptied country from the kept
        // one: with usa false the zip goes and the postcode stays, with usa true the reverse.
        f->Map_postcode1->setText("SE10");
        f->Map_postcode2->setText("9AU");
        f->Map_zipcode1->setText("10026");
        // A marker that restoring must leave alone, unlike generating, which sets the link anew.
        f->MapLinkUrl = "kept";
        if (usa)
            f->RestoreUsaMap();
        else
            f->RestoreUkMap();
        QCOMPARE(f->Map_zipcode1->text().isEmpty(), !usa);
        QCOMPARE(f->Map_postcode1->text().isEmpty(), usa);
        QCOMPARE(f->MapLinkUrl, QString("kept"));
        QCOMPARE(f->MapCaptureWanted, QString("yes"));
        QVERIFY(MapInFront());
        QVERIFY(f->MapWebBrowser->Silent());
        // The page is still loading: the capture waits for it.
        f->CaptureMapPreview();
        VerifyCapturedMap(usa ? "10026" : "SE10 9AU");
    }

    // Saved with a map and opened again: the opening's "DONE" renders the map
    // and the built page shows it, linked to the interactive map.
    void openedListingShowsItsMap()
    {
        // The window from init() goes before the fixture brings up its own program; cleanup() then
        // finds no window to check.
        m_window.reset();
        // Declared before the fixture and so destroyed after it: the script outlives the program
        // it answers. GenerateUk() cannot serve here, as it queues its dialogs on m_window.
        DialogScript dialogs;
        ProgramFixture fx;
        f = LogOnAsSeller(fx, m_hosting, "mapseller", 2);
        QVERIFY(f);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        dialogs.Expect(Kind::Message, NotRevealed);
        ExpectPrompt(dialogs, FirstPart, "SE10");
        ExpectPrompt(dialogs, SecondPart, "9AU");
        dialogs.Expect(Kind::Question, Reveal, Dialogs::Yes);
        f->Map_Generate->click();
        dialogs.Expect(Kind::InputQuery, "Save listing as: ", Dialogs::Ok, "Map listing").Expect(Kind::Message, "Saved");
        f->SaveListing(QString());
        QVERIFY(dialogs.AllShown());
        const QString link = Service() + "/maps?q=SE10+9AU";
        QCOMPARE(f->MapLinkUrl, link);

        // Another listing in between: no map, no files.
        f->Map_DeleteUKClick();
        // The delete handler leaves the link and the picture behind, so both are cleared by hand.
        // What is found after the opening must then come from the saved listing and a new capture.
        f->MapLinkUrl.clear();
        QFile::remove(Data("MapPreview.jpg"));
        // Removed so that its return can serve as the sign that the opening has built the page.
        QFile::remove(Data("html.html"));
        f->RefillSavedListings();
        f->ListBoxSavedListings->setCurrentRow(0);
        f->BitBtnOpenListingClick();
        QVERIFY(WaitUntil([&] { return QFile::exists(Data("html.html")); }, 30000));
        QCOMPARE(f->MapLinkUrl, link);
        VerifyCapturedMap("SE10 9AU");
        const QString web = QString::fromLatin1(ReadFile(Data("html.html")));
        // The page names the picture by its address under ListingUrl, not by its local path, and
        // the anchor carries the link without "&pw=1".
        QVERIFY(web.contains("<a href=\"" + link + "\" target=\"_blank\"><img src=\"" + f->ListingUrl
                             + "MapPreview.jpg\" alt=\"\"></a>"));
        // LocalPaths and RemoteNames run in parallel: the index found in one gives the matching
        // name in the other.
        const int upload = f->UploadList.LocalPaths.indexOf(Data("MapPreview.jpg"));
        QVERIFY(upload >= 0);
        QCOMPARE(f->UploadList.RemoteNames.at(upload), QString("MapPreview.jpg"));
        QVERIFY(dialogs.AllShown());
        // The form goes with the fixture when this function returns.
        f = nullptr;
    }

    // The seller's choice of country takes the Add page's hint away.
    void countryTabHidesHint()
    {
        f->PanelHowtoadditems->show();
        QTabBar *bar = f->Panel_map->tabBar();
        // A real click on the second tab, since it is the seller's own choice that is tested here.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(f->Panel_map->currentWidget(), f->TabSheetMapUSA);
        QVERIFY(f->PanelHowtoadditems->isHidden());
        QCOMPARE(bar->tabText(0), QString("    UK    "));
        QCOMPARE(bar->tabText(1), QString("    USA    "));
    }

    // The map service's page cannot put up dialogs.
    void silentMapBrowser()
    {
        GenerateUsa("10026");
        QVERIFY(f->MapWebBrowser->WaitForLoad(10000));
        // The result is that of the last expression: false is what a dismissed confirm() returns,
        // and getting there means that alert() did not hold up the script.
        QCOMPARE(f->MapWebBrowser->RunJavaScript("alert('from the map'); confirm('really?')"), QVariant(false));

        const QString shots = qEnvironmentVariable("TALLOWMERE_SCREENSHOT_DIR");
        // The pictures are taken only when the variable names a folder. The pauses give the window
        // time to repaint before each grab.
        if (!shots.isEmpty()) {
            QTest::qWait(300);
            const bool screen = QGuiApplication::platformName() != QLatin1String("offscreen");
            f->Panel_map->setCurrentIndex(1);
            QTest::qWait(300);
            f->grab().save(shots + "/map_usa.png");
            // grab() renders the form alone, while grabWindow(0) takes the whole screen as
            // displayed, which is worth having only on a real display.
            if (screen)
                f->screen()->grabWindow(0).save(shots + "/map_usa_screen.png");
            f->Panel_map->setCurrentIndex(0);
            f->Map_DeleteUSAClick();
            QTest::qWait(300);
            f->grab().save(shots + "/map_none.png");
            if (screen)
                f->screen()->grabWindow(0).save(shots + "/map_none_screen.png");
        }
    }
};

// The seller's screen is 768 pixels high: a picture of 662 x 818.
int main(int argc, char **argv)
{
    QTemporaryDir config;
    const QString screens = config.filePath(QStringLiteral("screens.json"));
    // One screen with a pixel ratio of 1, so that logical and device pixels agree and the captured
    // picture can measure exactly 662 x 818.
    WriteFile(screens, R"({"screens": [{"name": "Seller", "x": 0, "y": 0, "width": 1024, "height": 768,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // A run on a real display (for screenshots) brings a screen of that size.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A plain "offscreen" is replaced as well, because it names no screen file. Any other platform
    // is left alone and has to pass the size check in initTestCase(). The variable must be set
    // before QApplication is constructed, which reads it to choose the platform.
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toLocal8Bit());
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // Created after the application and so destroyed before it, as any window it still holds must
    // not outlive QApplication.
    TestMap test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_map.moc"
