// The browser's page grab: what a visible, covered or hidden view yields, and
// loads that fail or never end. Pages come from the hosting stand-in's map
// service: a 150-pixel white header over a tall picture in the query's colour.
#include "core/HostingStandIn.h"
#include "window/WindowTestSupport.h"

#include "platform/WebBrowser.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>

using namespace TestSupport;

namespace {

// Compares channel by channel and leaves alpha out. With the default tolerance a red of 200
// matches 203 but not 204, which allows for small colour shifts between page and picture.
bool Near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// A window with two tabs; the browser is on the first, a panel can cover it.
struct GrabWindow
{
    // Members are initialised in declaration order, so the window and browserTab must stand before
    // the widgets that take them as parents. The two tab pages start without a parent and pass to
    // the tab widget in addTab; from then on destroying the window frees the whole tree.
    QWidget window;
    QTabWidget *tabs = new QTabWidget(&window);
    QWidget *browserTab = new QWidget;
    QWidget *otherTab = new QWidget;
    WebBrowser *browser = new WebBrowser(browserTab);
    QFrame *cover = new QFrame(browserTab);

    GrabWindow()
    {
        window.resize(760, 560);
        tabs->setGeometry(0, 0, 760, 560);
        tabs->addTab(browserTab, QStringLiteral("Map"));
        tabs->addTab(otherTab, QStringLiteral("Other"));
        browser->setGeometry(0, 0, 700, 400);
        // At 740 by 520 the panel is larger than the 700 by 400 browser, so raising it hides the
        // view completely. Being created after the browser it would lie on top, hence the lower()
        // below.
        cover->setGeometry(0, 0, 740, 520);
        cover->setAutoFillBackground(true);
        cover->lower();
        window.show();
    }
};

} // namespace

class TestPageGrab : public QObject
{
    Q_OBJECT

    HostingStandIn m_hosting;

    // The query goes in as it stands, so callers pass it encoded: "SE10+9AU" here matches the
    // "SE10 9AU" given to MapColour.
    QString MapAddress(const QString &q) const
    {
        return m_hosting.HttpBase() + QStringLiteral("/outside/map/maps?q=") + q + QStringLiteral("&pw=1");
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_hosting.Start()); }

    void grab_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<bool>("mapAtTop");
        // A scroll of 150 skips exactly the header, so row 0 of the picture is already the map.
        QTest::newRow("shown") << "shown" << 150 << true;
        QTest::newRow("shown, not scrolled: the header") << "shown" << 0 << false;
        QTest::newRow("covered by a panel") << "covered" << 150 << true;
        // Loaded and resized on a tab that is not current, then shown.
        QTest::newRow("tab made current for the grab") << "tab made current" << 150 << true;
    }

    void grab()
    {
        QFETCH(QString, where);
        QFETCH(int, scroll);
        QFETCH(bool, mapAtTop);
        GrabWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        if (where == QLatin1String("covered"))
            w.cover->raise();
        if (where == QLatin1String("tab made current"))
            w.tabs->setCurrentWidget(w.otherTab);
        // In the tab case the other tab is current by now, so the page loads in a view that is not
        // shown. The switch back comes after the load with no wait before the grab, so GrabPage
        // meets a view that has only just been shown.
        w.browser->Navigate(MapAddress(QStringLiteral("SE10+9AU")));
        QVERIFY(w.browser->WaitForLoad(10000));
        if (where == QLatin1String("tab made current"))
            w.tabs->setCurrentWidget(w.browserTab);

        // The picture asked for has 818 rows and the view 400, so the grab must reach past what
        // the view shows at one time.
        const QImage shot = w.browser->GrabPage(QSize(662, 818), scroll, 10000);
        QCOMPARE(shot.size(), QSize(662, 818));
        const QColor map = HostingStandIn::MapColour(QStringLiteral("SE10 9AU"));
        for (int y : {0, 5, 400})
            for (int x : {0, 300, 600}) {
                const QColor seen = shot.pixelColor(x, y);
                // Row 400 lies below the 150-pixel header even without scrolling and must show the
                // map in both cases. Rows 0 and 5 are header when nothing is scrolled, and must
                // then be exactly white.
                if (mapAtTop || y == 400)
                    QVERIFY2(Near(seen, map), qPrintable(QStringLiteral("%1,%2: %3").arg(x).arg(y).arg(seen.name())));
                else
                    QCOMPARE(seen, QColor(Qt::white));
            }
    }

    // A view on a tab that is not current paints nothing: no picture rather
    // than a white one.
    void hiddenViewGrabsNothing()
    {
        GrabWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.browser->Navigate(MapAddress(QStringLiteral("10026")));
        QVERIFY(w.browser->WaitForLoad(10000));
        // The load has ended before the tab changes, so a null picture here points to the hidden
        // view and not to an unfinished page.
        w.tabs->setCurrentWidget(w.otherTab);
        QVERIFY(w.browser->GrabPage(QSize(662, 818), 150, 10000).isNull());
    }

    void failedLoads_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("waitMs");
        QTest::newRow("never answers") << "/outside/stall/maps?q=SE10+9AU&pw=1" << 1500;
        QTest::newRow("HTTP error status") << "/outside/map/maps?q=&pw=1" << 10000;
    }

    void failedLoads()
    {
        QFETCH(QString, path);
        QFETCH(int, waitMs);
        GrabWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.browser->Navigate(m_hosting.HttpBase() + path);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(w.browser->GrabPage(QSize(662, 818), 150, waitMs).isNull());
        // The stalled page must use up its wait: with 1500 ms the grab returns between 1450 and
        // 6500 ms. The error page may give up early, so it has just the upper bound.
        if (waitMs < 10000)
            QVERIFY(clock.elapsed() >= waitMs - 50);
        QVERIFY(clock.elapsed() < waitMs + 5000);
    }

    // A load cut short by the next navigation is not the page that is grabbed.
    void earlierLoadCutShort_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("pause");
        QTest::newRow("a blank page") << "about:blank" << 0;
        // The engine reports the blank page's end and nothing of the next load.
        QTest::newRow("a blank page under way") << "about:blank" << -1;
        QTest::newRow("a page that never answers, at once") << "/outside/stall/maps?q=x&pw=1" << 0;
        QTest::newRow("a page that never answers, under way") << "/outside/stall/maps?q=x&pw=1" << 300;
    }

    void earlierLoadCutShort()
    {
        QFETCH(QString, first);
        GrabWindow w;
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        w.browser->Navigate(first.startsWith(u'/') ? m_hosting.HttpBase() + first : first);
        QFETCH(int, pause);
        if (pause < 0)
            QVERIFY(QSignalSpy(w.browser, &QWebEngineView::loadStarted).wait(10000));
        else
            QTest::qWait(pause);
        w.browser->Navigate(MapAddress(QStringLiteral("10026")));
        const QImage shot = w.browser->GrabPage(QSize(662, 818), 150, 10000);
        QCOMPARE(shot.size(), QSize(662, 818));
        QVERIFY(Near(shot.pixelColor(10, 10), HostingStandIn::MapColour(QStringLiteral("10026"))));
        QCOMPARE(w.browser->RunJavaScript(QStringLiteral("location.href")).toString(),
                 MapAddress(QStringLiteral("10026")));
        QVERIFY(!w.browser->Busy());
    }

    // The page's alerts: a dialog of the program, none from a silent browser.
    void silentBrowser()
    {
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QStringLiteral("loud"));
        GrabWindow w;
        w.browser->LoadFromString(QStringLiteral("<html><body>x</body></html>"));
        QVERIFY(w.browser->WaitForLoad(10000));
        w.browser->RunJavaScript(QStringLiteral("alert('loud'); true"));
        QVERIFY(dialogs.AllShown());
        w.browser->SetSilent(true);
        QVERIFY(w.browser->Silent());
        // The script's value is that of its last expression, so false is the answer of the
        // suppressed confirm(). The count of one shows that neither call added a dialog to the
        // loud one.
        QCOMPARE(w.browser->RunJavaScript(QStringLiteral("alert('quiet'); confirm('sure?')")), QVariant(false));
        QCOMPARE(dialogs.Seen().size(), 1);
    }
};

QTEST_MAIN(TestPageGrab)
#include "tst_pagegrab.moc"
