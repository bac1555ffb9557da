/*
 * Starts the program for nearly every test and drives its help window, its small notice and
 * progress windows and its coloured buttons. Help is reached in three ways: by calling the main
 * form's handlers, by clicking the controls on their pages, and by giving ShowHelpPage an address
 * directly. The tests then compare the browser's address, the zoom and what is visible. Page loads
 * and timers finish later, so the tests wait for a state instead of reading it at once. Dialogs
 * and opened web addresses are caught by DialogScript and the Desktop opener.
 */
#include "core/LocalHttpServer.h"
#include "hosting/TAddToEbayHelp.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/LocalWait.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TColorButton.h"
#include "shell/TForm1.h"
#include "shell/THelp.h"
#include "shell/TMovingFolderProgress.h"
#include "shell/TProgress.h"
#include "window/WindowTestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <QWebEngineFindTextResult>

using namespace TestSupport;

using Handler = void (TForm1::*)();
// QTest columns hold their values in a QVariant, so the pointer-to-member type must be known to
// the meta type system. The macro has to stand at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(Handler)

namespace {
// Where the mouse is over a caption pixel of a button picture.
QRect DarkPixels(const QImage &image, int margin)
{
    // The box starts out null and is united with a 1 x 1 rectangle for each dark pixel, so it ends
    // as the bounds of the caption, or stays empty if nothing is dark. The yellow face (255, 255,
    // 128) has a grey value of 235 and isn't counted; the margin leaves out the border.
    QRect box;
    for (int y = margin; y < image.height() - margin; ++y)
        for (int x = margin; x < image.width() - margin; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Sends the press straight to the widget and returns once it is handled, so the caller can look
// for the menu at once. The result tells whether the event was handled.
bool RightPress(QWidget *target)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)),
                      Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    return QApplication::sendEvent(target, &press);
}
} // namespace

// In the tests that start the program, the DialogScript is declared before the ProgramFixture.
// Locals are destroyed in reverse order, so the script still exists while the fixture is taken
// down.
class TestHelp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void helpLinksOpenTheirAnchor_data()
    {
        QTest::addColumn<Handler>("handler");
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<bool>("hidesHint");
        // The last member says whether the handler also hides the "how to add items" hint. Just
        // three rows do: the item description, the useful features and the map. The other rows
        // check that the hint stays.
        const struct { const char *name; Handler h; const char *anchor; bool hint; } rows[] = {
            {"ItemDescriptionHelpClick", &TForm1::ItemDescriptionHelpClick, "ItemDescription", true},
            {"ImageFlashHelpClick", &TForm1::ImageFlashHelpClick, "FlashFile", false},
            {"Image140Click", &TForm1::Image140Click, "ImageFiles", false},
            {"PanelnoimageFeesClick", &TForm1::PanelnoimageFeesClick, "ImageFilesfees", false},
            {"Label5Click", &TForm1::Label5Click, "ImageFilesfees", false},
            {"Label1Click", &TForm1::Label1Click, "ImageFilesfees", false},
            {"ItemSoundFileHelpClick", &TForm1::ItemSoundFileHelpClick, "SoundFiles", false},
            {"Image116Click", &TForm1::Image116Click, "MovieFiles", false},
            {"ItemUseFulFeaturesHelpClick", &TForm1::ItemUseFulFeaturesHelpClick, "UseFulFeatures", true},
            {"ItemMapClick", &TForm1::ItemMapClick, "Map", true},
            {"Image25Click", &TForm1::Image25Click, "Feedback", false},
            {"ItemMovieFileHelpClick", &TForm1::ItemMovieFileHelpClick, "WebLinks", false},
            {"ItemOfficeFileHelpClick", &TForm1::ItemOfficeFileHelpClick, "OfficeFiles", false},
            {"ImagehostedhelpClick", &TForm1::ImagehostedhelpClick, "Hosted", false},
            {"Image33Click", &TForm1::Image33Click, "Settings", false},
            {"ItemSettingsHelpClick", &TForm1::ItemSettingsHelpClick, "Settings", false},
            {"ItemSettingsBGHelpClick", &TForm1::ItemSettingsBGHelpClick, "Settings", false},
            {"Image24Click", &TForm1::Image24Click, "defaulttheme", false},
            {"Image40Click", &TForm1::Image40Click, "NeworOpen", false},
            {"Image42Click", &TForm1::Image42Click, "Userarea", false},
            {"Image141Click", &TForm1::Image141Click, "NeworOpen", false},
            {"Image135Click", &TForm1::Image135Click, "Userarea", false},
            {"Image114Click", &TForm1::Image114Click, "Userarea", false},
            {"Image107Click", &TForm1::Image107Click, "sendtointernet", false},
            {"ImagehelpoverClick (no anchor)", &TForm1::ImagehelpoverClick, "", false},
        };
        // The handler's name is the row name, so a failure names the handler at fault.
        for (const auto &r : rows)
            QTest::newRow(r.name) << r.h << QString(r.anchor) << r.hint;
    }
    void helpLinksOpenTheirAnchor()
    {
        QFETCH(Handler, handler);
        QFETCH(QString, anchor);
        QFETCH(bool, hidesHint);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->HelpPage = ProgramFolder() + "help/help.html";
        QWidget *hint = f->PanelHowtoadditems;
        // Shown first, so that a hidden hint afterwards is the handler's doing. The later check
        // uses isHidden, which looks at the widget's own state and works though the main window
        // was not shown here.
        hint->show();
        THelp *help = Windows().Help;
        // Position 1 stands for a zoom of 1.5. Starting away from the default lets the checks
        // after the call prove that opening help sets the bar, the factor and the browser back.
        help->TrackBarPreviewSize->setValue(1);
        QCOMPARE(help->ZoomFactor, 1.5);

        (f->*handler)();

        QCOMPARE(help->TrackBarPreviewSize->value(), 0);
        QCOMPARE(help->ZoomFactor, 1.0);
        QCOMPARE(help->HelpWebBrowser->zoomFactor(), 1.0);
        QVERIFY(help->isVisible());
        QCOMPARE(hint->isHidden(), hidesHint);
        // The handler only starts the navigation, and the browser's address may still be empty
        // when it returns.
        QVERIFY(WaitUntil([&] { return !help->HelpWebBrowser->url().isEmpty(); }));
        const QUrl url = help->HelpWebBrowser->url();
        QCOMPARE(url.toLocalFile(), ProgramFolder() + "help/help.html");
        QCOMPARE(url.fragment(), anchor);
        // An address that ends in a bare "#" also has an empty fragment. This check makes the row
        // without an anchor fail if the mark was added all the same.
        QCOMPARE(url.hasFragment(), !anchor.isEmpty());
        // The anchor is on the page.
        if (!anchor.isEmpty()) {
            // A fragment that names nothing still loads without an error, so the page itself is
            // asked for an element with that id, which is possible only after loading.
            QVERIFY(help->HelpWebBrowser->WaitForLoad());
            QCOMPARE(help->HelpWebBrowser->RunJavaScript(
                         QString("document.getElementById(%1) !== null").arg('"' + anchor + '"')).toBool(), true);
        }
    }

    void anotherAnchorOfTheShownPageEndsLoading()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->HelpPage = ProgramFolder() + "help/help.html";
        THelp *help = Windows().Help;
        f->ItemMapClick();
        QVERIFY(help->HelpWebBrowser->WaitForLoad());
        QVERIFY(help->LabelLoading->isHidden());
        // Hidden again so that the visibility check below proves the second link brings the window
        // back.
        help->hide();

        // No load follows a jump within the page, so nothing may wait for one.
        f->Image25Click();
        QVERIFY(help->isVisible());
        QVERIFY(WaitUntil([&] { return help->HelpWebBrowser->url().fragment() == "Feedback"; }));
        // If the window had set its loading state for the jump, no finished load would come to
        // clear it, and both the browser and the label would stay busy.
        QVERIFY(!help->HelpWebBrowser->Busy());
        QVERIFY(help->LabelLoading->isHidden());
    }

    // A "#" in the program folder's own path is no anchor mark.
    void helpPageInAFolderWithAHashMark_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::newRow("anchor") << "Map";
        QTest::newRow("no anchor") << "";
    }
    void helpPageInAFolderWithAHashMark()
    {
        QFETCH(QString, anchor);
        DialogScript dialogs;
        ProgramFixture fx;
        fx.Start();
        // With the anchor the address holds two marks, as in "C#1/help/help.html#Map", and only
        // the last one splits it. Without an anchor the single mark belongs to the folder. Cutting
        // at the first mark would leave a path that ends in "C".
        const QString page = fx.Folder().Path() + "C#1/help/help.html";
        QVERIFY(WriteFile(page, "<html><body><p id=\"Map\">Map</p></body></html>"));
        THelp *help = Windows().Help;
        help->ShowHelpPage(anchor.isEmpty() ? page : page + "#" + anchor);
        QVERIFY(help->HelpWebBrowser->WaitForLoad());
        const QUrl url = help->HelpWebBrowser->url();
        // toLocalFile undoes the URL's escaping, so the folder must come back with its "#" in the
        // path and not in the fragment.
        QCOMPARE(url.toLocalFile(), page);
        QCOMPARE(url.fragment(), anchor);
        QVERIFY(help->HelpWebBrowser->LastLoadSucceeded());
    }

    void howToAddToEbayShowsItsWindowOnly()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        // This panel leads to a window of its own, so the help window must stay closed.
        f->Panel16Click();
        QVERIFY(Windows().AddToEbayHelp->isVisible());
        QVERIFY(!Windows().Help->isVisible());
    }

    void emptyAddressNavigatesNowhere()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        fx.Start();
        THelp *help = Windows().Help;
        // A real page with an anchor is loaded first, so that an unchanged address at the end
        // means something.
        help->ShowHelpPage(ProgramFolder() + "help/help.html#Map");
        QVERIFY(help->HelpWebBrowser->WaitForLoad());
        const QUrl before = help->HelpWebBrowser->url();
        QCOMPARE(before.fragment(), QString("Map"));
        help->TrackBarPreviewSize->setValue(1);
        help->ShowHelpPage(QString());
        // The zoom is set back even for an empty address; only the navigation is left out.
        QCOMPARE(help->TrackBarPreviewSize->value(), 0);
        QCOMPARE(help->ZoomFactor, 1.0);
        // A navigation might begin only after the call has returned, so it gets a moment to show
        // itself before the address is compared.
        QTest::qWait(50);
        QVERIFY(!help->HelpWebBrowser->Busy());
        QCOMPARE(help->HelpWebBrowser->url(), before);
    }

    void helpWindowKeepsItsSizeAndItsOwnMenu()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        THelp *help = Windows().Help;
        help->ShowHelpPage(ProgramFolder() + "help/help.html#Map");
        help->show();
        QVERIFY(QTest::qWaitForWindowExposed(help));
        QVERIFY(help->HelpWebBrowser->WaitForLoad());
        QVERIFY(help->LabelLoading->isHidden());

        // One side is asked to be larger and the other smaller than 750 x 500, so both a missing
        // upper and a missing lower limit would show.
        help->resize(900, 300);
        QCoreApplication::processEvents();
        QCOMPARE(help->size(), QSize(750, 500));

        // A web view receives its mouse input in an inner child widget, which is its focus proxy.
        // A press sent to the view itself would not take the way a real click takes.
        QWidget *page = help->HelpWebBrowser->focusProxy();
        QVERIFY(page && help->HelpWebBrowser->isAncestorOf(page));
        QVERIFY(RightPress(page));
        QVERIFY(help->PopupMenu1->isVisible());
        QStringList texts;
        for (QAction *a : help->PopupMenu1->actions())
            texts << a->text();
        QCOMPARE(texts, QStringList({"Search", "Print", "Support"}));
        // Must be closed here, or the check after the second press would see the menu left over
        // from the first.
        help->PopupMenu1->hide();

        // Elsewhere in the program a right-click is left alone.
        f->show();
        RightPress(f->EditEbay);
        QVERIFY(!help->PopupMenu1->isVisible());
    }

    void searchFindsTextInThePage()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        fx.Start();
        THelp *help = Windows().Help;
        help->ShowHelpPage(ProgramFolder() + "help/help.html");
        help->show();
        QVERIFY(help->HelpWebBrowser->WaitForLoad());
        help->ImagesearchClick();
        QVERIFY(help->FindBar->isVisible());
        // -1 means that no result has come yet. 0 would be a real answer, that the text was not
        // found, and must end the wait too.
        int matches = -1;
        connect(help->HelpWebBrowser->page(), &QWebEnginePage::findTextFinished, help,
                [&](const QWebEngineFindTextResult &r) { matches = r.numberOfMatches(); });
        // The search answers later through the signal, which is why the connection is made before
        // the first key. The expected 2 depends on the text of help.html and changes if the word
        // is added or removed there.
        QTest::keyClicks(help->EditFind, "postcode");
        QTest::keyClick(help->EditFind, Qt::Key_Return);
        QVERIFY(WaitUntil([&] { return matches >= 0; }));
        QCOMPARE(matches, 2);
    }

    void hoverTwinsAndSupport()
    {
        DialogScript dialogs;
        QStringList opened;
        // The opener collects the addresses, so no browser is started and the test can compare
        // what would have been opened.
        Desktop::SetOpener([&](const QString &url) { opened << url; });
        ProgramFixture fx;
        fx.Start();
        THelp *help = Windows().Help;
        help->show();
        // Events are sent by hand, so the result doesn't depend on where the real pointer is.
        // Entering the plain picture shows its highlighted twin, and a move over Image1 hides it
        // again.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(help->Imageprint, &enter);
        QVERIFY(help->ImageprintOver->isVisible());
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), help->Image1->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(help->Image1, &move);
        QVERIFY(help->ImageprintOver->isHidden());

        // No program site: nothing is opened.
        QTest::mouseClick(help->Imagesupport, Qt::LeftButton);
        QVERIFY(opened.isEmpty());
        HostSettings::SetValue("ProgramWebSite", "http://127.0.0.1:9");
        // This time the highlighted twin is clicked, which must act like the plain picture. The
        // site is set by now, and "/help.htm" is added to it.
        QTest::mouseClick(help->Imagesupportover, Qt::LeftButton);
        QCOMPARE(opened, QStringList({"http://127.0.0.1:9/help.htm"}));
    }

    void progressClosesTenSecondsAfterItsFirstShowing()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        fx.Start();
        TProgress *progress = Windows().Progress;
        QCOMPARE(progress->size(), QSize(464, 133));
        const int interval = progress->TimerForceClose->interval();
        // The program's ten seconds go through ProgramWaitMs, so the test has to convert its own
        // times in the same way to stay in step.
        QCOMPARE(interval, ProgramWaitMs(10000));
        QVERIFY(!progress->TimerForceClose->isActive());

        QElapsedTimer clock;
        progress->show();
        clock.start();
        QVERIFY(progress->TimerForceClose->isActive());
        // If ProgramWaitMs leaves the numbers as they are, the window is shown again after about 6
        // of the 10 seconds. Some 4 seconds are then left, and the bound below allows about 5,
        // while a restarted timer would report 10.
        QTest::qWait(ProgramWaitMs(4000));
        progress->close();
        // Closing the window doesn't stop the countdown, so it can run out during a later showing.
        QVERIFY(progress->TimerForceClose->isActive());
        QTest::qWait(ProgramWaitMs(2000));
        progress->show();
        // Not restarted: what is left is what remains of the first ten seconds.
        // (a coarse timer may run up to 5 % late)
        QVERIFY(progress->TimerForceClose->remainingTime() <= interval - clock.elapsed() + interval / 10);
        QVERIFY(WaitUntil([&] { return !progress->isVisible(); }, 5 * interval));
        QVERIFY(!progress->TimerForceClose->isActive());
    }

    void busyWindowClosedWhileBeingShownEndsTheWait()
    {
        // A page that finishes loading closes the busy window, also one that a
        // new piece of work is just showing: the work must not wait on for it.
        DialogScript dialogs;
        ProgramFixture fx;
        fx.Start();
        TProgress *progress = Windows().Progress;
        // Starts from a closed window, so that it is ShowPainted that shows it.
        progress->close();
        // Never exposed, as a window the window system has not mapped yet.
        progress->setAttribute(Qt::WA_DontShowOnScreen, true);
        // The window is reached through Windows() and is not owned by this test. The guard puts it
        // back even if a QVERIFY returns early.
        const auto restore = qScopeGuard([progress] {
            progress->close();
            progress->setAttribute(Qt::WA_DontShowOnScreen, false);
        });
        // Set before ShowPainted, because that call comes back only when its wait is over. The
        // close arrives about 50 ms into the wait, from the events handled there.
        QTimer::singleShot(50, progress, [progress] { progress->close(); });
        bool lateTimerRan = false;
        QTimer late;
        late.setSingleShot(true);
        connect(&late, &QTimer::timeout, this, [&] { lateTimerRan = true; });
        // The mark for a wait that went on too long: it is set only if events are still being
        // handled a second from now. Nothing handles events between the return of ShowPainted and
        // the check, so a prompt return leaves it false.
        late.start(1000);
        LocalWait::ShowPainted(progress);
        QVERIFY(!progress->isVisible());
        QVERIFY2(!lateTimerRan, "the wait went on for a window that was closed");
    }

    void updateNoticeClosesTheProgramWithoutAsking_data()
    {
        QTest::addColumn<bool>("byButton");
        QTest::addColumn<bool>("mainWindowShown");
        QTest::newRow("button") << true << true;
        QTest::newRow("closing the notice") << false << true;
        // The log-on hides the main window before it shows the notice.
        QTest::newRow("button, main window hidden") << true << false;
    }
    void updateNoticeClosesTheProgramWithoutAsking()
    {
        QFETCH(bool, byButton);
        QFETCH(bool, mainWindowShown);
        DialogScript dialogs; // any question fails the test
        QStringList opened;
        Desktop::SetOpener([&](const QString &url) { opened << url; });
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        // The address the notice opens is built from this setting, with "/downloadnew.htm" added.
        HostSettings::SetValue("ProgramWebSite", "http://127.0.0.1:9");
        // Three files with different fates: bullets.html is removed when the main window closes,
        // while User.ini and editor.html must survive it. They have to exist beforehand, or the
        // checks at the end would prove nothing.
        QVERIFY(WriteFile(fx.DataFolder() + "/User.ini", "x"));
        QVERIFY(WriteFile(fx.DataFolder() + "/editor.html", "x"));
        QVERIFY(WriteFile(fx.DataFolder() + "/bullets.html", "x"));
        // With false, the main window is already hidden when the notice closes the program. Its
        // closing steps must run all the same, which the missing bullets.html shows.
        f->setVisible(mainWindowShown);
        TMovingFolderProgress *notice = Windows().MovingFolderProgress;
        QCOMPARE(notice->LabelHeading->text(), QString("Please Download & Install the Updated Version"));
        QCOMPARE(notice->LabelRetired->text(),
                 QString("This version of Tallowmere has been updated and can longer be used."));
        notice->show();

        if (byButton)
            QTest::mouseClick(notice->Button1, Qt::LeftButton);
        else
            notice->close();

        // The forced close is kept as the text "true", not as a bool.
        QCOMPARE(f->ForceCloseFlag, QString("true"));
        QVERIFY(!f->isVisible());
        QVERIFY(!notice->isVisible());
        QCOMPARE(opened, QStringList({"http://127.0.0.1:9/downloadnew.htm"}));
        QVERIFY(QFileInfo::exists(fx.DataFolder() + "/User.ini"));
        QVERIFY(QFileInfo::exists(fx.DataFolder() + "/editor.html"));
        QVERIFY(f->AccountFtp && f->DataFtp);
        // The main window's own close ran.
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/bullets.html"));
    }

    void colourButtonPaintsItsColours()
    {
        QWidget host;
        host.resize(200, 60);
        // The button belongs to its parent, which lives on the stack and deletes it at the end of
        // the test.
        auto *button = new TColorButton(&host);
        button->setGeometry(10, 10, 162, 27);
        button->setText("<< Back to Main Menu");
        button->setBackColor(QColor(255, 255, 128));
        button->setHoverColor(QColor(0, 160, 255));
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        // A point near the left edge at half the height of 27, beside the caption, so it shows the
        // colour of the face. The first comparison below would fail if the caption or border
        // covered it.
        const QPoint face(6, 13);

        QImage normal = button->grab().toImage();
        QCOMPARE(normal.pixelColor(face), QColor(255, 255, 128));

        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QApplication::sendEvent(button, &enter);
        // BackColor answers the colour in use at the moment: the hover colour while the mouse is
        // over the button and the set colour once it has left.
        QCOMPARE(button->BackColor(), QColor(0, 160, 255));
        QCOMPARE(button->grab().toImage().pixelColor(face), QColor(0, 160, 255));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(button->BackColor(), QColor(255, 255, 128));

        // Pressed: the caption moves one pixel right and down.
        const QRect caption = DarkPixels(normal, 4);
        // Without a caption both boxes would be empty and the comparison of the pressed picture
        // would say nothing.
        QVERIFY(!caption.isEmpty());
        button->setDown(true);
        const QImage pressed = button->grab().toImage();
        QCOMPARE(DarkPixels(pressed, 4), caption.translated(1, 1));
        QCOMPARE(pressed.pixelColor(face), QColor(255, 255, 128));
        button->setDown(false);

        // Disabled: the face keeps its colour, the caption is embossed.
        button->setEnabled(false);
        const QImage disabled = button->grab().toImage();
        QCOMPARE(disabled.pixelColor(face), QColor(255, 255, 128));
        // An embossed caption has no pixel darker than the limit of 100. The comparison after it
        // makes sure the picture did change when the button was disabled.
        QVERIFY(DarkPixels(disabled, 4).isEmpty());
        QVERIFY(disabled != normal);
    }

    // The six coloured buttons; one window for all (each start-up is slow).
    void mainWindowColourButtons()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->resize(1000, 700);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        const std::pair<const char *, int> buttons[] = {{"Buttonsubmittedtomainmenu", 162}, {"Buttonopentomainmenu", 162},
                                                        {"Button22", 162}, {"ButtonSubmitarea", 162},
                                                        {"ButtonReturnToListing", 162}, {"Button40", 161}};
        for (const auto &[name, width] : buttons) {
            const QByteArray what = name;
            // Asking for the whole list also catches a name that is used twice, which findChild
            // would hide by returning the first match.
            const auto found = f->findChildren<QPushButton *>(name);
            QVERIFY2(found.size() == 1, what);
            // The cast gives null if the button on the form is a plain QPushButton.
            auto *button = qobject_cast<TColorButton *>(found.first());
            QVERIFY2(button, what);
            QVERIFY2(button->BackColor() == QColor(255, 255, 128), what);
            // Face and hover colour are the same here, so these buttons don't change colour under
            // the mouse.
            QVERIFY2(button->HoverColor() == QColor(255, 255, 128), what);
            QVERIFY2(button->ForeColor() == QApplication::palette().color(QPalette::ButtonText), what);
            QVERIFY2(button->font().bold(), what);
            button->show();
            // Climbs from the button to the ancestor that sits directly in PageHost, as that is
            // the widget ShowPage is given.
            QWidget *page = button;
            while (page->parentWidget() && page->parentWidget()->objectName() != "PageHost")
                page = page->parentWidget();
            f->ShowPage(page);
            QCoreApplication::processEvents();
            QVERIFY2(button->size() == QSize(width, 27), what);
            QVERIFY2(button->isVisibleTo(f), what);
        }
    }

    // The help links as the seller clicks them on the pages: each opens its
    // anchor once per click.
    void helpControlsOpenTheirAnchor()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->HelpPage = ProgramFolder() + "help/help.html";
        f->resize(1000, 700);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The log-on leaves the toolbar's Help picture shown.
        f->ImageHelp->show();
        THelp *help = Windows().Help;
        QStringList asked;
        // Records each request, not only where the browser ends up. Two requests for the same
        // anchor leave the same address, so only this list can show a click that was answered
        // twice.
        connect(help, &THelp::HelpPageAsked, this, [&asked](const QString &address) { asked << address; });

        // designTab is the index of the tab that holds the control, and -1 stands for a control on
        // no such tab.
        const struct { const char *control; int designTab; const char *anchor; } rows[] = {
            {"Image33", 0, "Settings"},      {"Image14", 1, "Settings"},      {"Image113", 3, "Settings"},
            {"Image24", 4, "defaulttheme"},  {"Image40", -1, "NeworOpen"},    {"Image42", -1, "Userarea"},
            {"Image141", -1, "NeworOpen"},   {"Image135", -1, "Userarea"},    {"Image22", -1, "Userarea"},
            {"Image39", -1, "Userarea"},     {"Imagehelpover", -1, ""},
        };
        for (const auto &r : rows) {
            const QByteArray what = r.control;
            const QString anchor = r.anchor;
            const auto found = f->findChildren<QWidget *>(r.control);
            QVERIFY2(found.size() == 1, what);
            QWidget *target = found.first();
            // The page that carries it in front, as the seller sees it.
            QWidget *page = nullptr;
            for (QWidget *p : {f->PanelStep1, f->PanelOpenFaq, f->PanelSubmittedListings, f->PanelDesignSurveyPage1})
                if (p->isAncestorOf(target))
                    page = p;
            // A control found on none of the four pages has to be on the top panel, which needs no
            // page to be brought forward.
            if (page)
                f->ShowPage(page);
            else
                QVERIFY2(f->Paneltop->isAncestorOf(target), what);
            if (r.designTab >= 0) {
                QVERIFY2(page == f->PanelDesignSurveyPage1, what);
                f->PageControlItems->setCurrentIndex(r.designTab);
            }
            // The second click asks for the address that is already loaded; it must still open the
            // window and make exactly one request.
            for (int click = 0; click < 2; ++click) {
                help->hide();
                // The highlighted picture appears only when the mouse moves over the plain one,
                // and a click hides it again. It has to be brought up before each of the two
                // clicks.
                if (target == f->Imagehelpover) {
                    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f->ImageHelp->mapToGlobal(QPointF(5, 5)),
                                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(f->ImageHelp, &move);
                }
                QCoreApplication::processEvents();
                QVERIFY2(target->isVisible(), what);
                help->TrackBarPreviewSize->setValue(1);
                // Cleared right before the click, so that one entry afterwards can only come from
                // that click.
                asked.clear();
                QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());

                QVERIFY2(asked.size() == 1, what);
                QVERIFY2(help->isVisible(), what);
                QVERIFY2(help->TrackBarPreviewSize->value() == 0 && help->ZoomFactor == 1.0, what);
                QVERIFY2(asked.first() == f->HelpPage + (anchor.isEmpty() ? QString() : '#' + anchor), what);
                QVERIFY2(WaitUntil([&] {
                    const QUrl url = help->HelpWebBrowser->url();
                    return url.toLocalFile() == f->HelpPage && url.fragment() == anchor
                        && url.hasFragment() == !anchor.isEmpty();
                }), what);
                if (target == f->Imagehelpover)
                    QVERIFY(f->Imagehelpover->isHidden());
            }
        }

        // The Item Description page's and the publish area's links.
        const struct { const char *control; QWidget *page; QWidget *tab; const char *anchor; } more[] = {
            {"ItemDescriptionHelp", f->PanelAdd, f->TabSheetItemDescription, "ItemDescription"},
            {"Image107", f->PanelPreviewFaq2, nullptr, "sendtointernet"},
        };
        for (const auto &r : more) {
            const QByteArray what = r.control;
            const auto found = f->findChildren<QWidget *>(r.control);
            QVERIFY2(found.size() == 1, what);
            QWidget *target = found.first();
            QVERIFY2(r.page->isAncestorOf(target), what);
            f->ShowPage(r.page);
            // Image107 lies on no tab, so its row has a null pointer here and the tab control is
            // left as it is.
            if (r.tab)
                f->PageControlAdd1->setCurrentWidget(r.tab);
            help->hide();
            QCoreApplication::processEvents();
            QVERIFY2(target->isVisible(), what);
            asked.clear();
            QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
            QVERIFY2(asked == QStringList{f->HelpPage + '#' + r.anchor}, what);
            QVERIFY2(help->isVisible(), what);
        }

        // The submitted page's "How to add to eBay" panel: its caption is part
        // of it, and it opens its own window, not the help.
        help->hide();
        f->ShowPage(f->PanelSubmittedListings);
        QCoreApplication::processEvents();
        QLabel *caption = f->Panel35->findChild<QLabel *>();
        QVERIFY(caption && caption->isVisible());
        asked.clear();
        // The click goes to the label and not to the panel around it, so the caption must pass it
        // on for the window to open.
        QTest::mouseClick(caption, Qt::LeftButton, {}, caption->rect().center());
        QVERIFY(Windows().AddToEbayHelp->isVisible());
        QVERIFY(!help->isVisible());
        QVERIFY(asked.isEmpty());
    }
};

// QTEST_MAIN makes the QApplication that the widgets need. The moc file has to be included because
// the class with Q_OBJECT is defined in this source and not in a header.
QTEST_MAIN(TestHelp)
#include "tst_help.moc"
