#include "window/HostingWindowSupport.h"
#include "hosting/DefaultTheme.h"
#include "hosting/Workspace.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;
using Float = LogonThemePlan::FloatChoice;

class TestWorkspace : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    // Logs on as the stand-in's demo seller; prepare() runs before the log-on.
    TForm1 *LogOn(ProgramFixture &fx, const std::function<void(TForm1 *)> &prepare = {})
    {
        // The form must be started before its fields can be filled. prepare comes after them and
        // just before the click, so it can override anything set here and its files are in place
        // when the log-on runs.
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->LogonMode = "User";
        f->EditEbay->setText("demo");
        f->EditEmail->setText("demo@example.com");
        // The stored seller is copied from the typed one, so that the two agree at log-on.
        f->StoredEbayId = f->EditEbay->text();
        f->StoredEmail = f->EditEmail->text();
        if (prepare)
            prepare(f);
        f->LOGONClick();
        return f;
    }

    // Waits for the page to finish loading before asking for its body. On a timeout the returned
    // text matches no expected body, so the comparison fails and says why.
    static QString BodyOf(WebBrowser *editor)
    {
        if (!WaitUntil([editor] { return !editor->Busy(); }))
            return "(still loading)";
        return editor->RunJavaScript("document.body.innerHTML").toString().trimmed();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }

    void logonPreparesTheWorkspace()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOn(fx, [&](TForm1 *form) {
            // What the editors held before and a notice file from the connection.
            WriteFile(fx.DataFolder() + "/editor.html", "<html><body>old text</body></html>");
            WriteFile(fx.DataFolder() + "/tempsettings.ini", "[UD]\r\nyesno4=1\r\n");
            form->UploadList.Append("/x/old.jpg", "old.jpg");
        });
        QVERIFY(dialogs.Seen().isEmpty());
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // Both editor files must hold exactly these bytes, including the closing line end,
        // whatever editor.html held before.
        const QByteArray blank = "<html><head></head><body><BR></body></html>\r\n";
        QCOMPARE(ReadFile(fx.DataFolder() + "/editor.html"), blank);
        QCOMPARE(ReadFile(fx.DataFolder() + "/editorstandard.html"), blank);
        // Compared in lower case, because the browser may write the tag in another letter case
        // than the file.
        QCOMPARE(BodyOf(f->WebBrowserHtmlEditor).toLower(), QString("<br>"));
        QCOMPARE(BodyOf(f->WebBrowserHtmlEditor2).toLower(), QString("<br>"));
        QCOMPARE(ReadFile(fx.DataFolder() + "/ScrollbarExample.html"),
                 (Workspace::ScrollbarExampleLines().join("\r\n") + "\r\n").toUtf8());
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/tempsettings.ini"));
        QCOMPARE(f->UploadList.Count(), 0);
        QCOMPARE(f->HelpPage, ProgramFolder() + "help/help.html");
        // isHidden() tells whether the widget itself was hidden, so the answer does not depend on
        // the form being on screen, as isVisible() would.
        QVERIFY(f->ImageNew->isHidden() && f->Imageopen->isHidden() && f->Imagesaveas->isHidden()
                && f->ImageSave->isHidden());
        QVERIFY(!f->ImageHelp->isHidden());
        QCOMPARE(f->EditEbayChange->text(), QString("demo"));
        QCOMPARE(f->EditEmailNEW->text(), QString("demo@example.com"));
        QVERIFY(!f->LOGON->isEnabled());
    }

    // The sample page is written only where none exists. A file from before the log-on keeps its
    // contents, unlike editor.html, which is overwritten.
    void samplePageFromAnEarlierRunStays()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        LogOn(fx, [&](TForm1 *) { WriteFile(fx.DataFolder() + "/ScrollbarExample.html", "<html>mine</html>"); });
        QCOMPARE(ReadFile(fx.DataFolder() + "/ScrollbarExample.html"), QByteArray("<html>mine</html>"));
    }

    void defaultThemeAppliedAtLogon()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        const QString root = hosting.HttpBase() + "/webroot/"; // the stand-in's WebRoot
        QString effect, banner;
        TForm1 *f = LogOn(fx, [&](TForm1 *form) {
            // Names from the catalogues, written in another letter case.
            for (QListWidget *list : {form->ListBoxEffectsFloating, form->ListBoxFlash}) {
                // The tests use the second row of each list, so a list with fewer than two entries
                // is filled up first.
                if (list->count() < 2)
                    list->addItems({"First.swf", "Second.swf"});
            }
            effect = form->ListBoxEffectsFloating->item(1)->text();
            banner = form->ListBoxFlash->item(1)->text();
            form->CurrentLook.BorderColor = "ff0000"; // being edited, not applied
            // The names are put in upper case so that finding them in the lists must ignore letter
            // case. BorderColor has to be present, since a theme without it counts as none. No BG
            // is given, which leaves the background to BGWeb.
            WriteFile(fx.DataFolder() + "/theme.ini",
                      ("[defaulttheme]\r\nFloat=left\r\nFloateffect=" + root + "Common/EFFECTS/" + effect.toUpper()
                       + "\r\nBorderColor=123456\r\nFontWeb=Arial\r\nValue=TopCk\r\nBGWeb=" + root
                       + "Common/BG/paper/paper.jpg\r\nBanner=" + root + "Common/FLASH/" + banner.toUpper()
                       + "\r\n1=/flash/own.swf\r\nH=120\r\nW=300\r\ndefaultlayout=yes\r\n").toUtf8());
        });
        QCOMPARE(f->WebRoot, root);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // The reduced theme: effect, background, gallery view and banner, no colours or font.
        QCOMPARE(f->AppliedLook.Float, QString("Y"));
        QCOMPARE(f->AppliedLook.Floateffect, root + "Common/EFFECTS/" + effect.toUpper());
        // "Float down" takes the address of the list's entry, in the catalogue's letter case.
        QCOMPARE(f->CurrentLook.Floateffect, root + "Common/EFFECTS/" + effect);
        QCOMPARE(f->ListBoxEffectsFloating->currentItem()->text(), effect);
        // Only a BG value fills this field. A background from BGWeb goes to the look alone, with
        // the "True" flag.
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        QCOMPARE(f->AppliedLook.BackgroundImage, root + "Common/BG/paper/paper.jpg");
        QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("True"));
        QVERIFY(f->RadioButton4->isChecked());
        QCOMPARE(f->AppliedLook.Banner, root + "Common/FLASH/" + banner.toUpper());
        // Unlike the effect, the banner keeps the theme file's spelling in both looks, although
        // the matching list entry is selected.
        QCOMPARE(f->CurrentLook.Banner, f->AppliedLook.Banner);
        QCOMPARE(f->ListBoxFlash->currentItem()->text(), banner);
        QVERIFY(f->AppliedLook.BorderColor.isEmpty());
        // The colour being edited survives, and the theme's own 123456 reaches neither look.
        QCOMPARE(f->CurrentLook.BorderColor, QString("ff0000"));
        QVERIFY(f->AppliedLook.FontWeb.isEmpty());
    }

    // Each row blocks the theme for a different reason: a look already applied, a theme without a
    // border colour, and no file.
    void appliedLookOrNoThemeLeavesTheControls_data()
    {
        QTest::addColumn<QString>("appliedBorder");
        QTest::addColumn<QByteArray>("theme");
        QTest::newRow("look already applied") << "cc0000" << QByteArray("[defaulttheme]\r\nBorderColor=123456\r\nValue=Top\r\nBG=/p/bg.jpg\r\n");
        QTest::newRow("theme without border colour") << "" << QByteArray("[defaulttheme]\r\nValue=Top\r\nBG=/p/bg.jpg\r\n");
        QTest::newRow("no theme file") << "" << QByteArray();
    }

    void appliedLookOrNoThemeLeavesTheControls()
    {
        QFETCH(QString, appliedBorder);
        QFETCH(QByteArray, theme);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = LogOn(fx, [&](TForm1 *form) {
            form->AppliedLook.BorderColor = appliedBorder;
            form->EditBackgroundImage->setText("/kept.jpg");
            // Empty bytes mean that no file is written, which is how the last row gets its missing
            // theme.
            if (!theme.isEmpty())
                WriteFile(fx.DataFolder() + "/theme.ini", theme);
        });
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // Had the theme been applied, Value=Top would have checked this button and BG would have
        // replaced "/kept.jpg".
        QVERIFY(!f->RadioButton4->isChecked());
        QCOMPARE(f->EditBackgroundImage->text(), QString("/kept.jpg"));
    }

    void readsTheDefaultTheme()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("theme.ini");
        // The file does not exist yet, and reading it gives a theme that is not present instead of
        // an error.
        QCOMPARE(DefaultTheme::Read(path).Present(), false);
        // Section and key names differ in letter case from the other themes here and must still be
        // found. The spaces around "left" are dropped, and the key "1" ends up in FlashFile.
        QVERIFY(WriteFile(path, "[DefaultTheme]\r\nfloat = left \r\nBorderColor=cc0000\r\nAWF=NO\r\n1=C:\\f.swf\r\n"
                                "H=100\r\nW=200\r\nBanner=http://x/Common/FLASH/b.swf\r\nValue=TopCk\r\n"
                                "[other]\r\nBG=elsewhere\r\n"));
        const DefaultTheme t = DefaultTheme::Read(path);
        QVERIFY(t.Present());
        QCOMPARE(t.Float, QString("left"));
        QCOMPARE(t.AWF, QString("NO"));
        QCOMPARE(t.FlashFile, QString("C:\\f.swf"));
        QCOMPARE(t.FlashHeight, QString("100"));
        QCOMPARE(t.FlashWidth, QString("200"));
        QCOMPARE(t.Value, QString("TopCk"));
        // BG stands only under [other], so this proves that keys of another section are not taken.
        QVERIFY(t.BG.isEmpty());

        // A theme erased by "Reset Default Theme" has no section and counts as none.
        QVERIFY(WriteFile(path, "[defaulttheme]\r\nBorderColor=\r\nFloat=top\r\n"));
        // The empty BorderColor decides: the theme counts as absent although Float is still set.
        QVERIFY(!DefaultTheme::Read(path).Present());
    }

    // The button is passed as an int, which needs no registration of the enum with Qt's type
    // system. An unknown value such as "sideways" still turns floating on but leaves the buttons
    // as they were.
    void reducedThemePlan_data()
    {
        QTest::addColumn<QString>("floatValue");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("floatButton");
        QTest::addColumn<bool>("floatOn");
        QTest::newRow("no") << "no" << "e.gif" << int(Float::Off) << false;
        QTest::newRow("empty") << "" << "e.gif" << int(Float::Off) << false;
        QTest::newRow("top") << "top" << "e.gif" << int(Float::Top) << true;
        QTest::newRow("left reads as top") << "left" << "e.gif" << int(Float::Top) << true;
        QTest::newRow("bottom") << "bottom" << "" << int(Float::Bottom) << true;
        QTest::newRow("unknown keeps the buttons") << "sideways" << "e.gif" << int(Float::Unchanged) << true;
    }

    void reducedThemePlan()
    {
        QFETCH(QString, floatValue);
        QFETCH(QString, effect);
        QFETCH(int, floatButton);
        QFETCH(bool, floatOn);
        DefaultTheme t;
        t.BorderColor = "cc0000";
        t.Float = floatValue;
        t.Floateffect = effect;
        const LogonThemePlan p = LogonThemePlan::From(t);
        QCOMPARE(int(p.FloatButton), floatButton);
        QCOMPARE(p.FloatOn, floatOn);
        // The effect is carried over only when floating is on: "no" with "e.gif" gives an empty
        // effect, "top" with "e.gif" keeps it.
        QCOMPARE(p.Floateffect, floatOn ? effect : QString());
    }

    // Goes through three states of one theme. With both backgrounds set, BG wins and the web flag
    // is "False"; with BG cleared, BGWeb is used and the flag is "True"; with both empty, there is
    // no image and the flag is "False" again.
    void backgroundAndOptions()
    {
        DefaultTheme t;
        t.BorderColor = "cc0000";
        t.BG = "/pics/back.jpg";
        t.BGWeb = "http://web/Common/BG/paper/paper.jpg";
        t.T = "NO";
        t.S = "no"; // only "NO" unchecks
        t.AWF = "";
        LogonThemePlan p = LogonThemePlan::From(t);
        QCOMPARE(p.BackgroundEdit, QString("/pics/back.jpg"));
        QCOMPARE(p.BackgroundImage, QString("/pics/back.jpg"));
        QCOMPARE(p.BackgroundFromWeb, QString("False"));
        QVERIFY(p.UncheckT);
        QVERIFY(!p.UncheckS && !p.UncheckF && !p.UncheckQ && !p.UncheckI);
        // An empty AWF leaves the watch buttons on; the "NO" set further down turns them off.
        QVERIFY(p.WatchButtons);
        QVERIFY(p.GalleryViewButton.isEmpty());

        t.BG.clear();
        t.AWF = "NO";
        t.Value = "Defaultv2";
        p = LogonThemePlan::From(t);
        QVERIFY(p.BackgroundEdit.isEmpty());
        QCOMPARE(p.BackgroundImage, t.BGWeb);
        QCOMPARE(p.BackgroundFromWeb, QString("True"));
        QVERIFY(!p.WatchButtons);
        QCOMPARE(p.GalleryViewButton, QString("RadioButton1v2"));

        t.BGWeb.clear();
        p = LogonThemePlan::From(t);
        QVERIFY(p.BackgroundImage.isEmpty());
        QCOMPARE(p.BackgroundFromWeb, QString("False"));
    }

    // A side with and without "Ck" leads to the same button. The last row shows that letter case
    // counts: "default" selects nothing, while "Default" selects RadioButton1.
    void galleryViews_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("button");
        for (auto [v, b] : {std::pair{"Defaultv2", "RadioButton1v2"}, {"Default", "RadioButton1"},
                            {"Right", "RadioButton2"}, {"RightCk", "RadioButton2"}, {"Left", "RadioButton3"},
                            {"LeftCk", "RadioButton3"}, {"Top", "RadioButton4"}, {"TopCk", "RadioButton4"},
                            {"Bottom", "RadioButton5"}, {"BottomCk", "RadioButton5"}, {"default", ""}})
            QTest::newRow(v) << QString(v) << QString(b);
    }

    void galleryViews()
    {
        QFETCH(QString, value);
        QFETCH(QString, button);
        DefaultTheme t;
        t.Value = value;
        QCOMPARE(LogonThemePlan::From(t).GalleryViewButton, button);
    }

    // Checks the number of lines and a few of them by position, counted from 0, so a line added or
    // lost in between shows up. The space after the closing script tag is part of the expected
    // text.
    void samplePage()
    {
        const QStringList lines = Workspace::ScrollbarExampleLines();
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines[2], QString("<SCRIPT LANGUAGE=\"JavaScript\">"));
        QCOMPARE(lines[3], QString("var messageprotect=\"\";"));
        QCOMPARE(lines[12], QString("</SCRIPT> "));
        QCOMPARE(lines[15], QString("<blink>&gt; </blink>&gt; Free Postage"));
        QCOMPARE(lines.last(), QString("</body></html>"));
    }
};

// The form and its controls are widgets, so this main has to create a full QApplication.
QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
