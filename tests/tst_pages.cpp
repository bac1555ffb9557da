/*
 * Drives the program's main form through clicks, mouse moves, menu actions and direct calls, then
 * checks which page is in front, which pictures are hidden and how siblings are stacked. A new
 * window is built before each test and destroyed after it, so no test inherits another's pages,
 * timers or hints. Within a test the steps build on each other, most of all in the navigation
 * walk, where the result of a click depends on whether a listing has been built before. Visibility
 * is read from the widgets' own hide flags and stacking from the order of the parent's children.
 * The preview tests write small pages into the form's data folder and load them in its browser.
 */
#include "window/ShownMainWindow.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace TestSupport;

namespace {

// The event is sent straight to the widget and handled before the call returns. The real cursor
// does not move, so the result does not depend on where the pointer is or on what covers the
// widget.
void MoveOver(QWidget *w)
{
    const QPointF pos(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, pos, w->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void Click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// The user picks a tab with the mouse.
void ClickTab(QTabWidget *tabs, int index)
{
    // The click goes to the tab bar at the middle of the tab's rectangle, so the bar handles it as
    // user input, unlike setCurrentIndex.
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(index).center());
}

// Of two siblings, true when `upper` lies above `lower`.
bool Above(QWidget *upper, QWidget *lower)
{
    // Qt keeps child widgets in stacking order: raise() moves one to the end of the list and
    // lower() to the start, so a later index means higher up. Both must share a parent; a stranger
    // passed as `lower` has index -1 and would count as below.
    const QObjectList siblings = upper->parent()->children();
    return siblings.indexOf(upper) > siblings.indexOf(lower);
}

QColor TextColour(QLabel *label)
{
    return label->palette().color(QPalette::WindowText);
}

const QColor kBlue(0, 0, 255);
const QColor kOrange(255, 128, 0);

} // namespace

class TestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    // Borrowed from m_window, which owns the form; valid between init and cleanup.
    TForm1 *f = nullptr;

    // The Add page lying in front of the other two.
    QTabWidget *FrontAddPage() const
    {
        // Keeps the topmost page found so far. With the second page raised last, the loop moves
        // from the first to the second, and the third, lying below it, changes nothing.
        QTabWidget *front = f->PageControlAdd1;
        for (QTabWidget *p : {f->PageControlAdd2, f->PageControlAdd3})
            if (Above(p, front))
                front = p;
        return front;
    }

    // Uses the name both as file name and as title, and puts the body in without escaping, so it
    // may hold markup. The returned path can go straight to Navigate; a second call with another
    // name gives the browser a history to go back through.
    QString WritePage(const QString &name, const QString &body)
    {
        const QString path = f->DataFolder + u'/' + name;
        WriteFile(path, ("<!DOCTYPE html><html><head><title>" + name + "</title></head><body>" + body
                         + "</body></html>")
                            .toUtf8());
        return path;
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>(true);
        f = m_window->form;
        // Waiting for exposure lets the window settle before synthetic clicks reach its children.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->ShowPage(f->PanelStep1); // where a log-on leaves the window
    }

    void cleanup()
    {
        // The form goes with its window, so the pointer is cleared right after to leave nothing
        // dangling.
        m_window.reset();
        f = nullptr;
    }

    void navigationTable()
    {
        // New and Open go together, as do Save and Save As, so two flags describe the four
        // pictures. isHidden() tells the widget's own flag and not whether a parent is shown. A
        // failed comparison inside the lambda leaves just the lambda; the test goes on but is
        // marked as failed.
        auto toolbarShown = [this](bool newOpen, bool saves) {
            QCOMPARE(!f->ImageNew->isHidden(), newOpen);
            QCOMPARE(!f->Imageopen->isHidden(), newOpen);
            QCOMPARE(!f->ImageSave->isHidden(), saves);
            QCOMPARE(!f->Imagesaveas->isHidden(), saves);
        };
        // The cover and the two editing controls are opposites: before a build the cover is shown
        // and the controls hidden, after it the reverse. That is why the first check has no
        // negation.
        auto builtState = [this](bool built) {
            QCOMPARE(f->PanelHidePreview->isHidden(), built);
            QCOMPARE(!f->ButtonSubmitarea->isHidden(), built);
            QCOMPARE(!f->GroupBoxEditPresentation->isHidden(), built);
        };
        QVERIFY(f->ButtonReturnToListing->isHidden());
        toolbarShown(false, false);

        // A new listing: the design page with the cover, nothing to publish yet.
        Click(f->ButtonCreateNewListing);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        builtState(false);
        // A cover that is shown but lies behind the tabs would hide nothing, so its place in the
        // stack is checked as well.
        QVERIFY(Above(f->PanelHidePreview, f->PageControlItems));
        toolbarShown(true, true);
        QVERIFY(f->ImageHelp->isHidden());
        QVERIFY(!f->ButtonReturnToListing->isHidden());

        // A menu label opens its Add page; "Cancel" returns with the cover kept.
        Click(f->LabelAdd1c);
        QCOMPARE(f->FrontPage(), f->PanelAdd);
        QCOMPARE(FrontAddPage(), f->PageControlAdd1);
        Click(f->Button29);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        builtState(false);
        // The picture for folding the left bar comes with a built listing, so returning by
        // "Cancel" must not show it yet.
        QVERIFY(f->ImageHideNavLeftBar->isHidden());

        // A group picture opens its Add page; "DONE" builds and uncovers.
        Click(f->ImageAdd2);
        QCOMPARE(f->FrontPage(), f->PanelAdd);
        QCOMPARE(FrontAddPage(), f->PageControlAdd2);
        // Moves the tabs away from the first one, so that the index 0 expected after "DONE" is a
        // real change and not the starting value.
        f->PageControlItems->setCurrentIndex(3);
        Click(f->BitBtnDONE);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        builtState(true);
        QCOMPARE(f->PageControlItems->currentIndex(), 0);
        QVERIFY(!f->ImageHideNavLeftBar->isHidden());

        // "Cancel" after a build keeps the listing uncovered.
        Click(f->LabelAdd3b);
        QCOMPARE(FrontAddPage(), f->PageControlAdd3);
        Click(f->Button29);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        builtState(true);

        // "Edit Presentation" stays on the design page.
        Click(f->LabelAdd4a);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QCOMPARE(f->PageControlItems->currentIndex(), 1);

        // Back to the main menu: New and Open go, Save and Save As stay.
        f->ButtonCreateNewListing->setEnabled(false);
        Click(f->Button22);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        toolbarShown(false, true);
        // The button was disabled by hand just before the click, so finding it enabled shows that
        // the way back to the main menu turns it on again.
        QVERIFY(f->ButtonCreateNewListing->isEnabled());

        // "Listing >>" and the toolbar's New.
        Click(f->ButtonReturnToListing);
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        // The listing is still open from the steps above, so returning to it brings New and Open
        // back beside the two save pictures.
        toolbarShown(true, true);
        Click(f->ImageNew);
        QCOMPARE(f->FrontPage(), f->PanelStep1);

        // The toolbar's Open through its hover twin.
        Click(f->ButtonReturnToListing);
        MoveOver(f->Imageopen);
        QVERIFY(!f->Imageopenover->isHidden());
        // The hover has laid the twin over the picture, so the twin is what a user would hit. It
        // must act like the picture itself and be hidden again once the page changes.
        Click(f->Imageopenover);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QVERIFY(f->Imageopenover->isHidden());

        // The open page and its way back.
        Click(f->ButtonOpenExistingFaq);
        QCOMPARE(f->FrontPage(), f->PanelOpenFaq);
        // The button is enabled by opening its page and disabled by its own click, so it is live
        // just while its page is in front.
        QVERIFY(f->Buttonopentomainmenu->isEnabled());
        Click(f->Buttonopentomainmenu);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QVERIFY(!f->Buttonopentomainmenu->isEnabled());

        // The submitted page's way back.
        f->ShowPage(f->PanelSubmittedListings);
        // The page was brought up with ShowPage, without a submission, so this covers the return
        // button and not the way in.
        Click(f->Buttonsubmittedtomainmenu);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QVERIFY(!f->Buttonsubmittedtomainmenu->isEnabled());
    }

    void addEntryOpensPageAndTab_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("tab"); // -1: the tab stays as it was
        // Each label stands for four rows: itself, its twins on the other two Add pages and its
        // menu action. LabelAdd2b gives LabelAdd2bMore1, LabelAdd2bMore3 and LabelAdd2bMenu
        // besides its own name, and all four must open page 2 at tab 1. Eleven labels make 44
        // rows, and the pictures below add 13.
        const struct { const char *label; int page; int tab; const char *twins[2]; } labels[] = {
            {"LabelAdd1a", 1, 0, {"LabelAdd1aMore2", "LabelAdd1aMore3"}},
            {"LabelAdd1b", 1, 1, {"LabelAdd1bMore2", "LabelAdd1bMore3"}},
            {"LabelAdd1c", 1, 2, {"LabelAdd1cMore2", "LabelAdd1cMore3"}},
            {"LabelAdd1d", 1, 3, {"LabelAdd1dMore2", "LabelAdd1dMore3"}},
            {"LabelAdd1e", 1, 4, {"LabelAdd1eMore2", "LabelAdd1eMore3"}}, // "Audio Files", not "Video Files"
            {"LabelAdd2a", 2, 0, {"LabelAdd2aMore1", "LabelAdd2aMore3"}},
            {"LabelAdd2b", 2, 1, {"LabelAdd2bMore1", "LabelAdd2bMore3"}},
            {"LabelAdd2c", 2, 2, {"LabelAdd2cMore1", "LabelAdd2cMore3"}},
            {"LabelAdd3a", 3, 0, {"LabelAdd3aMore1", "LabelAdd3aMore2"}},
            {"LabelAdd3b", 3, 1, {"LabelAdd3bMore1", "LabelAdd3bMore2"}},
            {"LabelAdd3c", 3, 2, {"LabelAdd3cMore1", "LabelAdd3cMore2"}},
        };
        for (const auto &l : labels) {
            QTest::newRow(l.label) << l.label << l.page << l.tab;
            for (const char *twin : l.twins)
                QTest::newRow(twin) << twin << l.page << l.tab;
            const QString menu = QString::fromLatin1(l.label) + "Menu";
            QTest::newRow(qPrintable(menu)) << menu << l.page << l.tab;
        }
        // Pictures and buttons stand for a whole Add page and not for one entry, so they carry -1
        // and must leave the tab alone.
        for (const char *picture : {"ImageAdd1", "ImageAdd1over", "Imageaddpage2e1", "Imageaddpage3e1", "ButtonAddpage2e1"})
            QTest::newRow(picture) << picture << 1 << -1;
        for (const char *picture : {"ImageAdd2", "Imageaddpage1e2", "Imageaddpage3e2", "ButtonAddpage3e2"})
            QTest::newRow(picture) << picture << 2 << -1;
        for (const char *picture : {"ImageAdd3", "Imageaddpage1e3", "Imageaddpage2e3", "ButtonAddpage1e3"})
            QTest::newRow(picture) << picture << 3 << -1;
    }

    void addEntryOpensPageAndTab()
    {
        QFETCH(QString, source);
        QFETCH(int, page);
        QFETCH(int, tab);
        QTabWidget *const pages[] = {f->PageControlAdd1, f->PageControlAdd2, f->PageControlAdd3};
        // Every Add page starts on its last tab. An entry with a tab of its own must then move
        // away from it, and a picture with -1 must leave it there, so both outcomes can be told
        // from doing nothing.
        for (QTabWidget *p : pages)
            p->setCurrentIndex(p->count() - 1); // "More..."
        // Set to the second tab so that the reset to the first, checked below for the LabelAdd1a
        // entries, is a visible change.
        f->PageControl1->setCurrentIndex(1);
        f->ShowPage(f->PanelDesignSurveyPage1);

        // The order of the lookups matters. Menu actions are no widgets and are searched for in
        // the menu; a push button is also a QWidget, so it has to be tried before the general case
        // to be triggered by click(). A name that matches nothing fails the row instead of passing
        // unnoticed.
        if (auto *action = f->PopupMenuPreviewArea->findChild<QAction *>(source))
            action->trigger();
        else if (auto *button = f->findChild<QPushButton *>(source))
            button->click();
        else if (auto *w = f->findChild<QWidget *>(source))
            Click(w);
        else
            QFAIL(qPrintable("no control " + source));

        QCOMPARE(f->FrontPage(), f->PanelAdd);
        // Pages are numbered from 1 in the table and from 0 in the array.
        QCOMPARE(FrontAddPage(), pages[page - 1]);
        QCOMPARE(pages[page - 1]->currentIndex(), tab >= 0 ? tab : pages[page - 1]->count() - 1);
        // The prefix also takes in LabelAdd1aMore2, LabelAdd1aMore3 and LabelAdd1aMenu, so all
        // four ways to this entry must reset the inner tabs.
        if (source.startsWith("LabelAdd1a"))
            QCOMPARE(f->PageControl1->currentIndex(), 0);
        QVERIFY(f->ImageCreateNewItem->isHidden());
    }

    void presentationEntries_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("itemsTab");
        // -1 means that the entry has no inner tab to check.
        QTest::addColumn<int>("innerTab");
        QTest::newRow("Themes") << "test1" << 1 << 0;
        QTest::newRow("Background") << "Background1" << 1 << 1;
        QTest::newRow("Colors") << "Colors1" << 1 << 2;
        QTest::newRow("Effects") << "Effects1" << 1 << 3;
        QTest::newRow("Page Layout") << "PageLayout1" << 2 << -1;
        QTest::newRow("Layout Width") << "LayoutWidth1" << 2 << -1;
        QTest::newRow("Image Gallery") << "ImageGallery1" << 2 << -1;
        QTest::newRow("Banner") << "BannerDesigner1" << 3 << -1;
        QTest::newRow("Default Theme") << "DefaultTheme1" << 4 << -1;
    }

    void presentationEntries()
    {
        QFETCH(QString, action);
        QFETCH(int, itemsTab);
        QFETCH(int, innerTab);
        f->ShowPage(f->PanelDesignSurveyPage1);
        // Starts on a tab other than the expected one: 0 when 3 is expected, otherwise 3. An
        // action that did nothing would then fail.
        f->PageControl11->setCurrentIndex(innerTab == 3 ? 0 : 3);
        auto *a = f->PopupMenuPreviewArea->findChild<QAction *>(action);
        QVERIFY(a);
        a->trigger();
        QCOMPARE(f->FrontPage(), f->PanelDesignSurveyPage1);
        QCOMPARE(f->PageControlItems->currentIndex(), itemsTab);
        if (innerTab >= 0)
            QCOMPARE(f->PageControl11->currentIndex(), innerTab);
    }

    void previewMenuPopsUp()
    {
        f->ShowPage(f->PanelDesignSurveyPage1);
        // Shown by hand, since this panel otherwise comes up when the left bar is folded.
        f->PanelTOPHideShowNavBar->show();
        Click(f->Image120);
        // The click returns while the menu is still open, so the menu must be popped up without
        // blocking; a modal exec() would hold the test here.
        QVERIFY(f->PopupMenuPreviewArea->isVisible());
        QStringList captions;
        // An entry with a submenu is listed by the submenu's title and separators are left out, so
        // the list holds the top level in order. "&&" is Qt's way to write a plain ampersand in a
        // caption.
        for (QAction *a : f->PopupMenuPreviewArea->actions())
            if (!a->isSeparator())
                captions << (a->menu() ? a->menu()->title() : a->text());
        QCOMPARE(captions, QStringList({"Item Description", "Images", "Flash Banner", "Standout Message",
                                        "Audio and Video", "Map of Your Location", "eBay Feedback", "Websites",
                                        "Useful Tools", "Office Files", "Hosted Files", "Edit Presentation",
                                        "Gallery && Layout", "Banner", "Advanced", "Publish Listing"}));
        // Closes the popup so that it does not stay open while the window is torn down.
        f->PopupMenuPreviewArea->hide();
    }

    void hoverPictures()
    {
        // Toolbar: a picture shows its twin; the background and the strip clear them.
        for (QLabel *p : {f->ImageNew, f->Imageopen, f->ImageSave, f->Imagesaveas, f->ImageHelp})
            p->show();
        // The five pictures were shown by hand above because the main menu page starts with the
        // toolbar hidden.
        MoveOver(f->ImageSave);
        QVERIFY(!f->ImageSaveOver->isHidden());
        MoveOver(f->ImageSaveOver); // staying over the twin keeps it
        QVERIFY(!f->ImageSaveOver->isHidden());
        MoveOver(f->ImageHelp);
        QVERIFY(!f->Imagehelpover->isHidden());
        MoveOver(f->Image129);
        // One move onto the background must clear both twins, whichever was lit last.
        QVERIFY(f->ImageSaveOver->isHidden());
        QVERIFY(f->Imagehelpover->isHidden());
        MoveOver(f->ImageNew);
        MoveOver(f->Paneltop);
        QVERIFY(f->ImageNewOver->isHidden());

        // Left menu: labels turn orange, pictures show their twins; the groups reset both.
        f->ShowPage(f->PanelDesignSurveyPage1);
        QCOMPARE(TextColour(f->LabelAdd2b), kBlue);
        MoveOver(f->LabelAdd2b);
        QCOMPARE(TextColour(f->LabelAdd2b), kOrange);
        MoveOver(f->LabelAdd4a);
        QCOMPARE(TextColour(f->LabelAdd4a), kOrange);
        MoveOver(f->ImageAdd3);
        QVERIFY(!f->ImageAdd3over->isHidden());
        // In the left menu the stacking decides which picture is seen, so the twin must be raised
        // as well as shown. The reset below is likewise checked by the picture lying above its
        // twin again.
        QVERIFY(Above(f->ImageAdd3over, f->ImageAdd3));
        MoveOver(f->Imageaddpage1e2); // a "More..." picture lights the menu's twin
        QVERIFY(Above(f->ImageAdd2over, f->ImageAdd2));
        // A single move onto this group must undo what the moves before it lit: both orange labels
        // and the raised twins of two pictures.
        MoveOver(f->GroupBox13);
        QCOMPARE(TextColour(f->LabelAdd2b), kBlue);
        QCOMPARE(TextColour(f->LabelAdd4a), kBlue);
        QVERIFY(Above(f->ImageAdd3, f->ImageAdd3over));
        QVERIFY(Above(f->ImageAdd2, f->ImageAdd2over));
    }

    void leftBarFolding()
    {
        f->ShowPage(f->PanelDesignSurveyPage1);
        f->ImageHideNavLeftBar->show(); // as a built listing shows it
        Click(f->ImageHideNavLeftBar);
        // The check is repeated with events running until the width is 25, so the bar may take
        // some time to fold. The widgets that change with it are looked at after that.
        QTRY_COMPARE(f->PanelLeftNav->width(), 25);
        QVERIFY(f->PanelAddControls->isHidden());
        QVERIFY(f->ImageHideNavLeftBar->isHidden());
        QVERIFY(!f->ImageShowNavLeftBar->isHidden());
        QVERIFY(!f->PanelTOPHideShowNavBar->isHidden());
        // "DONE" on a folded bar leaves the fold picture alone.
        f->BitBtnDONEClick();
        // On an unfolded bar "DONE" shows this picture. Here the bar is folded and its opposite is
        // on view, so showing it would offer to fold a bar that is already folded.
        QVERIFY(f->ImageHideNavLeftBar->isHidden());

        Click(f->ImageShowNavLeftBar);
        QTRY_COMPARE(f->PanelLeftNav->width(), 157);
        QVERIFY(!f->PanelAddControls->isHidden());
        QVERIFY(!f->ImageHideNavLeftBar->isHidden());
        QVERIFY(f->ImageShowNavLeftBar->isHidden());
        // Unfolding must restore the whole starting state: bar at 157 pixels, controls shown, top
        // strip gone and the two fold pictures swapped back.
        QVERIFY(f->PanelTOPHideShowNavBar->isHidden());
    }

    void firstRunHint()
    {
        QVERIFY(f->PanelHowtoadditems->isHidden());
        // Puts the form into its first-run state, which brings up the hint and leaves the account
        // text empty and opening disabled.
        f->SetInitialMenuState();
        QVERIFY(!f->ImageCreateNewFAQ->isHidden());
        QVERIFY(!f->ImageCreateNewItem->isHidden());
        QVERIFY(!f->PanelHowtoadditems->isHidden());
        QVERIFY(f->AccountSettings->text().isEmpty());
        QVERIFY(!f->ButtonOpenExistingFaq->isEnabled());

        Click(f->LabelAdd1b);
        QVERIFY(f->TimerAddItemHelpTimer->isActive());
        // The time depends on the Add page: 10000 for the first and 20000 for the second, both
        // passed through ProgramWaitMs. Comparing with the same function keeps the check valid
        // whatever it makes of the numbers.
        QCOMPARE(f->TimerAddItemHelpTimer->interval(), ProgramWaitMs(10000));
        QVERIFY(Above(f->PanelHowtoadditems, f->PageControlAdd1));
        // A tab chosen by the menu is not a change by the user: the hint stays.
        Click(f->LabelAdd2b);
        QVERIFY(!f->PanelHowtoadditems->isHidden());
        QCOMPARE(f->TimerAddItemHelpTimer->interval(), ProgramWaitMs(20000));
        // Opening another Add page raises that page, so the hint has to be raised again to stay
        // readable.
        QVERIFY(Above(f->PanelHowtoadditems, f->PageControlAdd2));

        // Waits for the timer to run out by itself, with five seconds to spare, and then checks
        // that it has stopped and does not fire again.
        QTRY_VERIFY_WITH_TIMEOUT(f->PanelHowtoadditems->isHidden(), ProgramWaitMs(20000) + 5000);
        QVERIFY(!f->TimerAddItemHelpTimer->isActive());
        // Once hidden it stays hidden.
        Click(f->LabelAdd3a);
        QVERIFY(f->PanelHowtoadditems->isHidden());
        QVERIFY(!f->TimerAddItemHelpTimer->isActive());
    }

    void hintHiddenByUser_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("close picture") << "close";
        QTest::newRow("tab of the location page") << "tab2";
        QTest::newRow("tab of the tools page") << "tab3";
        QTest::newRow("tab chosen with the keyboard") << "key3";
        QTest::newRow("DONE") << "done";
        QTest::newRow("Cancel") << "cancel";
    }

    void hintHiddenByUser()
    {
        QFETCH(QString, how);
        f->SetInitialMenuState();
        // The hint needs an open Add page. Both labels lead to the first tab of theirs, so the
        // later choice of tab 2 or tab 1 is a real change; choosing the current tab would send no
        // signal.
        Click(how == "tab2" ? f->LabelAdd2a : f->LabelAdd3a);
        QVERIFY(!f->PanelHowtoadditems->isHidden());
        if (how == "close")
            Click(f->Image102);
        else if (how == "tab2")
            ClickTab(f->PageControlAdd2, 2);
        else if (how == "tab3")
            ClickTab(f->PageControlAdd3, 1);
        else if (how == "key3") {
            f->PageControlAdd3->tabBar()->setFocus();
            QTest::keyClick(f->PageControlAdd3->tabBar(), Qt::Key_Right);
            // Shows that the key did move the tab, so that the hidden hint below can be put down
            // to the keyboard.
            QCOMPARE(f->PageControlAdd3->currentIndex(), 1);
        }
        else if (how == "done")
            Click(f->BitBtnDONE);
        else
            Click(f->Button29);
        QVERIFY(f->PanelHowtoadditems->isHidden());
    }

    void previewZoom()
    {
        f->ShowPage(f->PanelDesignSurveyPage1);
        f->PreviewWebBrowser->Navigate(WritePage("one.html", "<p>One</p>"));
        QVERIFY(f->PreviewWebBrowser->WaitForLoad());
        // Position 2 in the middle is the neutral zoom; both arrays are indexed by the bar's
        // position. The text form is listed apart because the page gives 1.0 back as "1".
        const double zooms[] = {0.5, 0.7, 1.0, 1.4, 1.8};
        const char *css[] = {"0.5", "0.7", "1", "1.4", "1.8"};
        for (int position = 0; position <= 4; ++position) {
            f->TrackBarPreviewSize->setValue(position);
            QCOMPARE(f->PreviewZoom, zooms[position]);
            // Asks the page itself, so the zoom must have reached the document and not just the
            // form's field.
            QCOMPARE(f->PreviewWebBrowser->RunJavaScript("document.body.style.zoom").toString(),
                     QString(css[position]));
        }
        // A new preview page puts the bar back to 2 and the zoom to 1.0.
        f->PreviewWebBrowser->Navigate(WritePage("two.html", "<p>Two</p>"));
        QVERIFY(f->PreviewWebBrowser->WaitForLoad());
        QCOMPARE(f->TrackBarPreviewSize->value(), 2);
        QCOMPARE(f->PreviewZoom, 1.0);
        // An element without a zoom of its own gives an empty string, which counts as false in the
        // script, so an unset zoom and a zoom of 1 both pass.
        QCOMPARE(f->PreviewWebBrowser->RunJavaScript("document.body.style.zoom || '1'").toString(), QString("1"));

        // Coming back to the "Listing" tab does the same.
        f->TrackBarPreviewSize->setValue(0);
        // Leaves the "Listing" tab first: coming back must be a change of tab, or nothing would
        // reset the bar from 0.
        ClickTab(f->PageControlItems, 2);
        ClickTab(f->PageControlItems, 0);
        QCOMPARE(f->TrackBarPreviewSize->value(), 2);
        QCOMPARE(f->PreviewZoom, 1.0);
    }

    void previewBackPicture()
    {
        f->ShowPage(f->PanelDesignSurveyPage1);
        const QString one = WritePage("one.html", "<p>One</p>");
        f->PreviewWebBrowser->Navigate(one);
        QVERIFY(f->PreviewWebBrowser->WaitForLoad());
        // After the first page there is nothing to go back to, so the picture stays hidden.
        QVERIFY(f->ImagePreviewBack->isHidden());
        f->PreviewWebBrowser->Navigate(WritePage("two.html", "<p>Two</p>"));
        QVERIFY(f->PreviewWebBrowser->WaitForLoad());
        // The picture may appear a little after the load has ended, so this check waits for it.
        QTRY_VERIFY(!f->ImagePreviewBack->isHidden());
        Click(f->ImagePreviewBack);
        // Navigate was given a plain path while the browser reports a URL, hence the conversion.
        // Back on the first page the history has no earlier entry and the picture must go again.
        QTRY_COMPARE(f->PreviewWebBrowser->url(), QUrl::fromLocalFile(one));
        QTRY_VERIFY(f->ImagePreviewBack->isHidden());
    }
};

QTEST_MAIN(TestPages)
#include "tst_pages.moc"
