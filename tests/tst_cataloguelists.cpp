#include "window/ShownMainWindow.h"
#include "core/HostingStandIn.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QListWidget>
#include <QMenu>
#include <QTabWidget>
#include <QTest>

using namespace TestSupport;

namespace {
// Ends in a slash because the expected addresses are made by plain joining: this root followed by
// "Common/BG/nature/redfire.jpg".
const QString WebRoot = QStringLiteral("http://web.test/");

// The seller picks an item with the mouse.
void Pick(QListWidget *list, const QString &text)
{
    const auto found = list->findItems(text, Qt::MatchExactly);
    // A failing check returns from this helper and not from the test that called it, so the test
    // runs on with the failure recorded.
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // A row outside the visible part has a rectangle outside the viewport, and the click would
    // miss it.
    list->scrollToItem(found.first());
    const QRect r = list->visualItemRect(found.first());
    // The click goes to the viewport, not to the list, because visualItemRect is given in viewport
    // coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    // Proves that the click hit the wanted row before the caller looks at its effects.
    QCOMPARE(list->currentItem()->text(), text);
}

// Works from the outermost page inwards, so that the given page really becomes visible and its
// show handling runs. The page must be one of the tabs of PageControlBG.
void ShowBackgroundTab(TForm1 *f, QWidget *page)
{
    f->ShowPage(f->PanelDesignSurveyPage1);
    f->PageControlItems->setCurrentWidget(f->TabSheetEditPresentation);
    f->PageControl11->setCurrentWidget(f->TabSheetBackground);
    f->PageControlBG->setCurrentWidget(page);
}
} // namespace

class TestCatalogueLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backgroundTabFillsOnce()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        QCOMPARE(f->PageControlBG->count(), 12);
        QCOMPARE(f->PageControlBG->tabText(0), QString("Bricks"));
        QCOMPARE(f->PageControlBG->tabText(11), QString("Color"));
        QCOMPARE(f->ListBoxBGWater->count(), 0); // filled when first shown
        ShowBackgroundTab(f, f->TabSheet12);
        QCOMPARE(f->ListBoxBGWater->count(), 20);
        QCOMPARE(f->BackgroundCategory, QString("water"));
        ShowBackgroundTab(f, f->TabSheet4);
        QCOMPARE(f->BackgroundCategory, QString("business"));
        // Coming back to a filled tab must set the category again without adding the names again:
        // the count stays 20 and does not become 40.
        ShowBackgroundTab(f, f->TabSheet12);
        QCOMPARE(f->ListBoxBGWater->count(), 20);
        QCOMPARE(f->BackgroundCategory, QString("water"));
        QVERIFY(f->PageControlBG->isEnabled());
        // The parent tab shown again with "Water" current runs its show handler too.
        ShowBackgroundTab(f, f->TabSheet4);
        // Water is made current first and the parent tab is then left. The category is overwritten
        // meanwhile, so "water" can come back only through the parent tab's own show handling; the
        // inner tab does not change.
        f->PageControlBG->setCurrentWidget(f->TabSheet12);
        f->PageControl11->setCurrentWidget(f->TabSheetThemes);
        f->BackgroundCategory = "other";
        f->PageControl11->setCurrentWidget(f->TabSheetBackground);
        QCOMPARE(f->BackgroundCategory, QString("water"));
    }

    void backgroundChoiceAndNoBackground()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        ShowBackgroundTab(f, f->TabSheet8);
        // Colour and own picture are filled in beforehand to show what a pick touches: it empties
        // the colour but leaves the text of the own picture alone.
        f->CurrentLook.BackgroundColor = "ff0000";
        f->EditBackgroundImage->setText("/pics/own.jpg");
        Pick(f->ListBoxBGNature, "redfire.jpg");
        QCOMPARE(f->CurrentLook.BackgroundImage, WebRoot + "Common/BG/nature/redfire.jpg");
        // The flag is kept as the text "True" or "False", not as a bool.
        QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("True"));
        QVERIFY(f->CurrentLook.BackgroundColor.isEmpty());
        QCOMPARE(f->EditBackgroundImage->text(), QString("/pics/own.jpg"));
        // The page is read straight after the click, so the pick has to write it before it
        // returns.
        QVERIFY(ReadFile(f->DataFolder + "/HtmlPreviewPre.html").contains("Common/BG/nature/redfire.jpg"));
        // Marble keeps the letter case of its names.
        ShowBackgroundTab(f, f->TabSheet6);
        Pick(f->ListBoxBGMarble, "Bmarble3.JPG");
        QCOMPARE(f->CurrentLook.BackgroundImage, WebRoot + "Common/BG/marble/Bmarble3.JPG");

        // Clearing goes further than a pick: it also empties the own picture's edit box.
        QTest::mouseClick(f->ButtonBGclear, Qt::LeftButton);
        QVERIFY(f->CurrentLook.BackgroundImage.isEmpty());
        QVERIFY(f->CurrentLook.BackgroundColor.isEmpty());
        QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("False"));
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        // The attribute must be left out altogether; an empty background="" would fail here as
        // well.
        QVERIFY(!ReadFile(f->DataFolder + "/HtmlPreviewPre.html").contains("background="));
    }

    void selectionFromCodeRunsNothing()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        ShowBackgroundTab(f, f->TabSheet8);
        // Moving the current row from code changes the selection without any mouse or key event,
        // and the look must stay as it was.
        f->ListBoxBGNature->setCurrentRow(3);
        QVERIFY(f->CurrentLook.BackgroundImage.isEmpty());
        // A key with nothing selected does nothing either.
        f->ListBoxBGNature->clearSelection();
        // clearSelection removes the highlight but leaves the current item in place, so the
        // current item has to be reset separately.
        f->ListBoxBGNature->setCurrentItem(nullptr);
        // The colour serves as a witness: a pick empties it, so its survival shows that the key
        // press chose nothing.
        f->CurrentLook.BackgroundColor = "00ff00";
        QTest::keyClick(f->ListBoxBGNature, Qt::Key_Shift);
        QCOMPARE(f->CurrentLook.BackgroundColor, QString("00ff00"));
    }

    void floatingPictures()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        QCOMPARE(f->ListBoxEffectsFloating->currentRow(), -1);
        // With no row current, switching floating on selects the first picture and uses it at
        // once.
        f->RadioButtonFloattop->setChecked(true);
        QCOMPARE(f->ListBoxEffectsFloating->currentItem()->text(), QString("ballon1.gif"));
        QCOMPARE(f->CurrentLook.Floateffect, WebRoot + "Common/EFFECTS/ballon1.gif");
        Pick(f->ListBoxEffectsFloating, "heart.gif");
        QCOMPARE(f->CurrentLook.Floateffect, WebRoot + "Common/EFFECTS/heart.gif");
        QVERIFY(ReadFile(f->DataFolder + "/HtmlPreviewPre.html").contains("Common/EFFECTS/heart.gif"));
        // The applied look is given the picture by hand, to show that switching off clears both
        // looks and not just the current one.
        f->AppliedLook.Floateffect = WebRoot + "Common/EFFECTS/heart.gif";
        f->RadioButtonFloatOff->setChecked(true);
        QVERIFY(f->CurrentLook.Floateffect.isEmpty());
        QVERIFY(f->AppliedLook.Floateffect.isEmpty());
        f->RadioButtonFloatBottom->setChecked(true);
        QCOMPARE(f->CurrentLook.Floateffect, WebRoot + "Common/EFFECTS/heart.gif"); // the selection stays
    }

    void flashBanners()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        f->ShowPage(f->PanelAdd);
        f->PageControlAdd1->setCurrentWidget(f->TabSheetFlashBanner);
        f->PageControlFlashBanner->setCurrentWidget(f->TabSheetFlashLibrary);
        QVERIFY(f->Panelflashbanner->isHidden());
        Pick(f->ListBoxFlash, "welcome40.swf");
        QVERIFY(f->Panelflashbanner->isVisible());
        const QString address = WebRoot + "Common/FLASH/welcome40.swf";
        QCOMPARE(f->CurrentLook.Banner, address);
        const QStringList page = {"<html><body>",
                                  "<object width=\"630\" height=\"101\" align=\"center\">",
                                  "<param name=\"movie\" value=\"movie\">",
                                  "<embed src=\"" + address + "\" width=\"630\" height=\"101\">",
                                  "</embed>",
                                  "</object>",
                                  "</body></html>"};
        QCOMPARE(TextFile::LoadLines(f->DataFolder + "/flashdemo.html"), page);
        QCOMPARE(ReadFile(f->DataFolder + "/flashdemo.html"), (page.join("\r\n") + "\r\n").toLatin1());
        // The preview shows the placeholder box in the banner's place; nothing plays.
        WebBrowser *preview = f->WebBrowserFlashbanner;
        QVERIFY(WaitUntil([&] {
            return preview->url() == QUrl::fromLocalFile(f->DataFolder + "/flashdemo.html") && !preview->Busy();
        }));
        QVERIFY(WaitUntil([&] {
            return preview->RunJavaScript("document.body ? document.body.innerText : ''").toString().contains(
                "Flash: welcome40.swf");
        }));

        // "Use Banner" and the menu item say so and build nothing.
        QFile::remove(f->DataFolder + "/html.html");
        w.dialogs.Expect(Dialogs::Kind::Message, "\"welcome40\"  will be used");
        QTest::mouseClick(f->BitBtnUseflashbanner, Qt::LeftButton);
        QCOMPARE(f->AppliedLook.Banner, address);
        w.dialogs.Expect(Dialogs::Kind::Message, "\"welcome40\"  will be used");
        f->PopupMenuFlashBanner->actions().first()->trigger();
        QCOMPARE(f->PopupMenuFlashBanner->actions().first()->text(), QString("Use this Banner"));
        QVERIFY(!QFile::exists(f->DataFolder + "/html.html"));

        // "No Banner" hides the preview; the button beside it takes the banner off.
        Pick(f->ListBoxFlash, "No Banner");
        QVERIFY(f->Panelflashbanner->isHidden());
        QCOMPARE(f->CurrentLook.Banner, QString("No Banner"));
        QVERIFY(f->BitBtnUseflashbanner->isVisible());
        w.dialogs.Expect(Dialogs::Kind::Message, "\"No Banner\"  will be used");
        QTest::mouseClick(f->BitBtnUseflashbanner, Qt::LeftButton);
        QVERIFY(f->AppliedLook.Banner.isEmpty());

        // So does the menu, from a right click on "No Banner" in the list.
        Pick(f->ListBoxFlash, "welcome40.swf");
        w.dialogs.Expect(Dialogs::Kind::Message, "\"welcome40\"  will be used");
        QTest::mouseClick(f->BitBtnUseflashbanner, Qt::LeftButton);
        QCOMPARE(f->AppliedLook.Banner, address);
        QListWidgetItem *none = f->ListBoxFlash->findItems("No Banner", Qt::MatchExactly).first();
        f->ListBoxFlash->scrollToItem(none);
        QTest::mousePress(f->ListBoxFlash->viewport(), Qt::RightButton, {},
                          f->ListBoxFlash->visualItemRect(none).center());
        QVERIFY(WaitUntil([&] { return f->PopupMenuFlashBanner->isVisible(); }));
        QVERIFY(f->Panelflashbanner->isHidden());
        QCOMPARE(f->CurrentLook.Banner, QString("No Banner"));
        w.dialogs.Expect(Dialogs::Kind::Message, "\"No Banner\"  will be used");
        f->PopupMenuFlashBanner->actions().first()->trigger();
        f->PopupMenuFlashBanner->hide();
        QVERIFY(f->AppliedLook.Banner.isEmpty());
        QVERIFY(w.dialogs.AllShown());
    }

    // Against the stand-in: the preview shows its real picture.
    void previewShowsTheHostsBackground()
    {
        // Created before the window, so the host is still answering while the window and its
        // browsers are torn down.
        HostingStandIn hosting;
        QVERIFY(hosting.Start());
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = hosting.HttpBase() + "/webroot/";
        f->resize(1200, 900);
        ShowBackgroundTab(f, f->TabSheet8);
        Pick(f->ListBoxBGNature, "redfire.jpg");
        WebBrowser *preview = f->WebBrowserPreviewSettings;
        QVERIFY(WaitUntil([&] {
            return preview->url() == QUrl::fromLocalFile(f->DataFolder + "/HtmlPreviewPre.html") && !preview->Busy();
        }));
        // The body's background picture has loaded: its size is the tile's.
        QVERIFY(WaitUntil([&] {
            // Each poll makes a new Image for the body's address. It yields 0 while loading, and a
            // picture that failed has a natural width of 0 too, so 64 is reached only by a picture
            // that really arrived.
            return preview
                       ->RunJavaScript("(function(){var i=new Image(); i.src=document.body.getAttribute('background');"
                                       " return i.complete ? i.naturalWidth : 0;})()")
                       .toInt()
                == 64;
        }));
    }
};

QTEST_MAIN(TestCatalogueLists)
#include "tst_cataloguelists.moc"
