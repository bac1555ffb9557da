#include "window/WindowTestSupport.h"
#include "hosting/DefaultTheme.h"
#include "hosting/Workspace.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QTest>

using namespace TestSupport;
using Float = LogonThemePlan::FloatChoice;

class TestWorkspace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsTheDefaultTheme()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("theme.ini");
        QCOMPARE(DefaultTheme::Read(path).Present(), false);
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
        QVERIFY(t.BG.isEmpty());

        // A theme erased by "Reset Default Theme" has no section and counts as none.
        QVERIFY(WriteFile(path, "[defaulttheme]\r\nBorderColor=\r\nFloat=top\r\n"));
        QVERIFY(!DefaultTheme::Read(path).Present());
    }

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
        QCOMPARE(p.Floateffect, floatOn ? effect : QString());
    }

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

QTEST_MAIN(TestWorkspace)
#include "tst_workspace.moc"
