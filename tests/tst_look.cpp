// The look settings of the "Edit Presentation" tab: the settings preview page,
// theme presets, "Default", colours, font, background picture and "APPLY".
#include "window/HostingWindowSupport.h"
#include "window/ShownMainWindow.h"

#include "platform/FontDialog.h"
#include "platform/WebBrowser.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

// The closing slash is needed because catalogue paths such as "Common/BG/..." are joined on
// directly. Names under .test are reserved for testing, so tests with this root compare the
// addresses as text and do not depend on the pictures being loaded.
const QString WebRoot = QStringLiteral("http://web.test/");

// Each line, the last one too, ends in CR LF. The tests compare whole files, so a missing final
// line end would show as a difference.
QByteArray Page(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// The preview of the built-in look, around its body line.
QStringList BuiltInPreview(const QString &bodyLine)
{
    // An empty bodyLine leaves the line out altogether and does not leave a blank one. The page
    // then has 26 lines instead of 27. The first table's bordercolor has no "#" and the second
    // one's has it, and both are compared as they stand.
    QStringList lines{"<HTML><HEAD></HEAD>"};
    if (!bodyLine.isEmpty())
        lines << bodyLine;
    lines << "<BR>"
          << "<DIV align=\"center\">"
          << "<TABLE border=\"1\" width=\"500\" bordercolor=\"cc0000\" cellpadding=\"3\" cellspacing=\"0\">"
          << "<TBODY><TR>"
          << "<TD bgcolor=\"#cc0000\"><FONT face=\"Verdana\" size=\"-1\" color=\"#ffffff\"><B>Preview</B></FONT></TD>"
          << "</TR></TBODY>"
          << "</TABLE>"
          << "</DIV>"
          << "<BR>"
          << "<DIV align=\"center\">"
          << "<TABLE border=\"1\" width=\"500\" bordercolor=\"#dddddd\" cellpadding=\"3\" cellspacing=\"0\">"
          << "<TBODY><TR>"
          << "<TD bgcolor=\"#ffffff\" align=\"left\">"
          << "<FONT face=\"Verdana\" size=\"-1\" color=\"#0000ff\"><U>Text1</U></FONT><BR>"
          << "<FONT face=\"Verdana\" size=\"-1\" color=\"#000000\">Text2</FONT><BR>"
          << "<FONT face=\"Verdana\" size=\"-1\" color=\"#008000\">Text3</FONT><BR>"
          << "<TABLE border=\"1\" width=\"480\" bordercolor=\"#ffffff\">"
          << "<TBODY><TR>"
          << "</TR></TBODY>"
          << "</TABLE>"
          << "</TD>"
          << "</TR></TBODY>"
          << "</TABLE>"
          << "</DIV>"
          << "</BODY></HTML>";
    return lines;
}

// The space after the attribute is added only when there is an attribute, so the plain body tag
// keeps a single space between "<BODY" and "leftmargin".
QString Body(const QString &attribute)
{
    return "<BODY " + attribute + (attribute.isEmpty() ? "" : " ")
           + "leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">";
}

// An accepted colour dialog. The button has to be set along with the colour, since it is what
// tells this reply from the one of Cancelled.
Dialogs::Reply ColourReply(const QColor &c)
{
    Dialogs::Reply r;
    r.button = Dialogs::Ok;
    r.color = c;
    return r;
}

Dialogs::Reply Cancelled()
{
    Dialogs::Reply r;
    r.button = Dialogs::Cancel;
    return r;
}

// Joins the seven colours in a fixed order: title bar, its text, frame, description, then the
// three text lines. The presets table lists its colours in the same order, so a change here must
// be made there too. Capitals are kept and count in the comparison.
QString Colours(const LookSettings &l)
{
    return QStringList{l.BorderColor, l.BorderTextColor, l.BorderColor2, l.BorderColor2Inner,
                       l.TextLine1, l.TextLine2, l.TextLine3}.join(' ');
}

void Press(TForm1 *f, const char *button)
{
    // Finds the button by its object name, not by its caption. The check comes before the click,
    // so a renamed button ends in a message with its name and not in a call through a null
    // pointer.
    auto *b = f->findChild<QPushButton *>(QLatin1String(button));
    QVERIFY2(b, button);
    b->click();
}

// The browser has shown the page and finished loading it.
bool Shows(WebBrowser *browser, const QString &file)
{
    // Both conditions are needed. Right after a refresh the browser may be idle but still on the
    // old page, and a little later it may have the new address while it is still loading.
    return WaitUntil([&] { return browser->url() == QUrl::fromLocalFile(file) && !browser->Busy(); });
}

} // namespace

// Nearly all tests open a fresh window, so no look is carried over from one to the next. Two
// copies of the settings matter: CurrentLook is what the tab edits and the preview page shows, and
// AppliedLook is what "APPLY" copies for the listing. The tests change one and check that the
// other follows or stays. They read the preview from the file that the form writes, and ask the
// browser where the display itself counts.
class TestLook : public QObject
{
    Q_OBJECT

    static QString Preview(TForm1 *f) { return f->DataFolder + "/HtmlPreviewPre.html"; }

private Q_SLOTS:
    // "True" takes the catalogue picture and ignores the local one and the colour. "False" takes
    // the local picture first, then the colour, then a plain body tag. An empty value writes no
    // body line at all, even though a picture and a colour are set.
    void bodyLine_data()
    {
        QTest::addColumn<QString>("fromWeb");
        QTest::addColumn<QString>("localPicture");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("bodyLine");
        QTest::newRow("True") << "True" << "/pics/bg.jpg" << "ff0000"
                              << Body("background=\"http://web.test/Common/BG/paper/paper.jpg\"");
        QTest::newRow("False, local picture") << "False" << "/Pics/My BG.jpg" << "ff0000"
                                               << Body("background=\"/Pics/My BG.jpg\"");
        QTest::newRow("False, colour only") << "False" << "" << "ff0000" << Body("bgcolor=\"ff0000\"");
        QTest::newRow("False, neither") << "False" << "" << "" << Body("");
        QTest::newRow("empty") << "" << "/pics/bg.jpg" << "ff0000" << "";
    }
    // "Default" without theme.ini, "Off" checked: the whole page, byte for byte.
    void bodyLine()
    {
        QFETCH(QString, fromWeb);
        QFETCH(QString, localPicture);
        QFETCH(QString, colour);
        QFETCH(QString, bodyLine);
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        // A checked float would put a script into the page, and the comparison of the whole file
        // needs a page without one.
        QVERIFY(f->RadioButtonFloatOff->isChecked());
        Press(f, "SetTheme1");
        const QByteArray builtIn = Page(BuiltInPreview(Body("background=\"http://web.test/Common/BG/paper/paper.jpg\"")));
        QCOMPARE(ReadFile(Preview(f)), builtIn);
        // Guards the expected page itself: one head line, one body line and the 25 lines that
        // BuiltInPreview adds after them.
        QCOMPARE(builtIn.count("\r\n"), 27);
        QVERIFY(f->AppliedLook.BorderColor.isEmpty()); // only the size is applied
        QCOMPARE(f->AppliedLook.FontSize, QString("-1"));

        // The look from "Default" stays in place and just the background fields change. The row
        // "True" thus still finds the catalogue picture that the button has set.
        f->CurrentLook.BackgroundFromWeb = fromWeb;
        f->EditBackgroundImage->setText(localPicture);
        f->CurrentLook.BackgroundColor = colour;
        // Setting the fields writes nothing by itself. This call builds the page from them and
        // sends the preview browser to it.
        f->RefreshSettingsPreview();
        QCOMPARE(ReadFile(Preview(f)), Page(BuiltInPreview(bodyLine)));
        QVERIFY(Shows(f->WebBrowserPreviewSettings, Preview(f)));
        QVERIFY(w.dialogs.AllShown());
    }

    void floatLines_data()
    {
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QStringList>("lines");
        // The expected strings are whole lines of the page, because they are searched for in a
        // list of lines. They need not be neighbours, but they must come in this order.
        QTest::newRow("Float down") << "RadioButtonFloattop"
                                    << QStringList{"<script type=\"text/javascript\">", "var snowsrc=\"http://web.test/Common/EFFECTS/leaf.gif\"",
                                                   "var no = 3;", "var snowdistance = \"190\";",
                                                   "var i, doc_width = 580, doc_height = 190;"};
        QTest::newRow("Float up") << "RadioButtonFloatBottom"
                                  << QStringList{"<script language=\"JavaScript1.2\">", "var no = 3; // image number or falling rate",
                                                 "snow[0] = \"http://web.test/Common/EFFECTS/leaf.gif\"",
                                                 "var i, doc_width = 800, doc_height = 1800;", "// End -->"};
    }
    // The script stands between the body line and the sample tables, and its
    // three pictures move in the preview browser.
    void floatLines()
    {
        QFETCH(QString, radio);
        QFETCH(QStringList, lines);
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        f->PageControlItems->setCurrentWidget(f->TabSheetEditPresentation);
        // Checking the button picks the list's selection; the test's picture comes after.
        f->findChild<QRadioButton *>(radio)->setChecked(true);
        f->CurrentLook.Floateffect = WebRoot + "Common/EFFECTS/leaf.gif";
        // Button19 is the preset "Classic 1". It leaves Floateffect alone, so the picture set just
        // before is still there when the preview is written.
        f->Button19Click();
        const QStringList page = QString::fromLatin1(ReadFile(Preview(f))).split("\r\n");
        qsizetype at = 1;
        for (const QString &line : lines) {
            const qsizetype found = page.indexOf(line, at + 1);
            QVERIFY2(found > at, qPrintable(line));
            at = found;
        }
        QVERIFY(page.indexOf("</script>") < page.indexOf("<BR>"));
        QVERIFY(page.at(1).startsWith("<BODY background=\"http://web.test/Common/BG/stripes/dkgrayblk.gif\""));

        WebBrowser *preview = f->WebBrowserPreviewSettings;
        QVERIFY(Shows(preview, Preview(f)));
        // Reads the top position of the elements dot0 to dot3 in one call. The script makes three
        // of them, so the fourth answer must be "none", which shows that "var no = 3" is obeyed.
        const QString where = "[0,1,2,3].map(function(i){var d=document.getElementById('dot'+i);"
                              "return d ? d.style.top : 'none';}).join(' ')";
        const QStringList first = preview->RunJavaScript(where).toString().split(' ');
        QCOMPARE(first.size(), 4);
        QCOMPARE(first.at(3), QString("none"));
        // All three must have moved away from their first position in the same sample. The page
        // moves them on its own clock, so the test asks again for up to five seconds instead of
        // looking once.
        QVERIFY(WaitUntil([&] {
            const QStringList now = preview->RunJavaScript(where).toString().split(' ');
            return now.size() == 4 && now[0] != first[0] && now[1] != first[1] && now[2] != first[2];
        }, 5000));

        // A stored address stays inside the script's string.
        f->CurrentLook.Floateffect = "a\"b</script>";
        f->RefreshSettingsPreview();
        QVERIFY(ReadFile(Preview(f)).contains("a\\\"b\\u003C/script>\""));

        // "Off" writes no script.
        f->RadioButtonFloatOff->setChecked(true);
        f->RefreshSettingsPreview();
        QVERIFY(!ReadFile(Preview(f)).contains("<script"));
    }

    // Ties each button's object name to the field it sets. Names such as Button2 say nothing about
    // the field, so this table is the place to look it up.
    void colourButtons_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::newRow("Title Bar Color") << "SetTopBorderColor" << "BorderColor";
        QTest::newRow("Title Bar Text") << "SetTopBorderColorText" << "BorderTextColor";
        QTest::newRow("Frame Color") << "SetAreaBorderColorOuter" << "BorderColor2";
        QTest::newRow("Description") << "Button2" << "BorderColor2Inner";
        QTest::newRow("Text Line 1") << "SetTextLine1" << "TextLine1";
        QTest::newRow("Text Line 2") << "SetTextLine2" << "TextLine2";
        QTest::newRow("Text Line 3") << "SetTextLine3" << "TextLine3";
    }
    void colourButtons()
    {
        QFETCH(QString, button);
        QFETCH(QString, field);
        ShownMainWindow w;
        TForm1 *f = w.form;
        // Maps a field's name to a pointer to that member, so that one test body can serve the
        // seven buttons. A name used in a data row must be in this map, because value() gives a
        // null member pointer for an unknown one.
        const QMap<QString, QString LookSettings::*> fields{
            {"BorderColor", &LookSettings::BorderColor}, {"BorderTextColor", &LookSettings::BorderTextColor},
            {"BorderColor2", &LookSettings::BorderColor2}, {"BorderColor2Inner", &LookSettings::BorderColor2Inner},
            {"TextLine1", &LookSettings::TextLine1}, {"TextLine2", &LookSettings::TextLine2},
            {"TextLine3", &LookSettings::TextLine3}};
        // A reference into the form's own look. Setting it below prepares the form, and reading it
        // after a click shows what the form has stored.
        QString &value = f->CurrentLook.*fields.value(field);
        auto *b = f->findChild<QPushButton *>(button);
        QVERIFY(b);

        // "cc0000" presets red 0xCC; pure blue is stored as "0000FF".
        value = "cc0000";
        w.dialogs.Expect(Kind::Color, QString(), ColourReply(QColor(0, 0, 255)));
        b->click();
        QCOMPARE(w.dialogs.Seen().last().color, QColor(0xCC, 0, 0));
        QCOMPARE(value, QString("0000FF"));
        QVERIFY(ReadFile(Preview(f)).contains("0000FF"));

        // Not hexadecimal: the dialog keeps its colour; the choice is stored.
        value = "zz12ab";
        f->ColorDialog1.Color = QColor(1, 2, 3);
        w.dialogs.Expect(Kind::Color, QString(), ColourReply(QColor(0x12, 0x34, 0x56)));
        b->click();
        QCOMPARE(w.dialogs.Seen().last().color, QColor(1, 2, 3));
        QCOMPARE(value, QString("123456"));

        // Cancel changes nothing and writes no preview.
        value = "abcdef";
        // The file is removed first, so its absence after the cancel proves that no preview was
        // written.
        QFile::remove(Preview(f));
        w.dialogs.Expect(Kind::Color, QString(), Cancelled());
        b->click();
        QCOMPARE(value, QString("abcdef"));
        QVERIFY(!QFile::exists(Preview(f)));
        QVERIFY(w.dialogs.AllShown());
    }

    // A page has one background, and a local picture goes before a colour. Choosing a colour must
    // therefore empty the picture in the edit and in the look, or the new colour would not be
    // seen.
    void backgroundColour()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->EditBackgroundImage->setText("/pics/bg.jpg");
        f->CurrentLook.BackgroundImage = "/pics/bg.jpg";
        f->CurrentLook.BackgroundFromWeb = "False";
        f->AppliedLook.BackgroundColor = "00ff00";

        // An empty colour opens the dialog on white.
        w.dialogs.Expect(Kind::Color, QString(), ColourReply(QColor(255, 0, 0)));
        f->Button25->click();
        QCOMPARE(w.dialogs.Seen().last().color, QColor(255, 255, 255));
        QCOMPARE(f->CurrentLook.BackgroundColor, QString("FF0000"));
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        QVERIFY(f->CurrentLook.BackgroundImage.isEmpty());
        QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("False"));
        QVERIFY(ReadFile(Preview(f)).contains(Body("bgcolor=\"FF0000\"").toLatin1()));

        // Cancel empties the colour, and the preview no longer shows it.
        w.dialogs.Expect(Kind::Color, QString(), Cancelled());
        f->Button25->click();
        QCOMPARE(w.dialogs.Seen().last().color, QColor(255, 0, 0));
        QVERIFY(f->CurrentLook.BackgroundColor.isEmpty());
        const QByteArray page = ReadFile(Preview(f));
        QVERIFY(page.contains(Body("").toLatin1()));
        QVERIFY(!page.contains("bgcolor=\"FF0000\""));
        // Neither the choice nor the cancel reaches the applied look, so its colour is still the
        // one set at the start.
        QCOMPARE(f->AppliedLook.BackgroundColor, QString("00ff00"));
        QVERIFY(w.dialogs.AllShown());
    }

    // The page size is the point size less 9, with its sign: 8 gives "-1" and 11 gives "+2". A
    // size of 12 has no counterpart and leaves the earlier "+1", while the face is still taken
    // over.
    void font_data()
    {
        QTest::addColumn<int>("points");
        QTest::addColumn<QString>("size");
        QTest::newRow("8") << 8 << "-1";
        QTest::newRow("9") << 9 << "+0";
        QTest::newRow("10") << 10 << "+1";
        QTest::newRow("11") << 11 << "+2";
        QTest::newRow("12 keeps the size") << 12 << "+1";
    }
    void font()
    {
        QFETCH(int, points);
        QFETCH(QString, size);
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->CurrentLook.FontSize = "+1";
        Dialogs::Reply reply;
        // Only the font is set, as the default button of a reply stands for OK here. The cancel
        // further down has to name its button.
        reply.font = QFont("Courier New", points);
        w.dialogs.Expect(Kind::Font, QString(), reply);
        f->SetFont->click();
        QCOMPARE(f->CurrentLook.FontWeb, QString("Courier New"));
        QCOMPARE(f->CurrentLook.FontSize, size);
        // The title keeps the page's size; the text lines take the chosen one.
        const QByteArray page = ReadFile(Preview(f));
        QVERIFY(page.contains("<FONT face=\"Courier New\" size=\"-1\" color=\"#ffffff\"><B>Preview</B>"));
        QVERIFY(page.contains("<FONT face=\"Courier New\" size=\"" + size.toLatin1() + "\" color=\"#000000\">Text2"));

        // The face is changed by hand before the click, so that a cancel which stored a face would
        // be noticed.
        w.dialogs.Expect(Kind::Font, QString(), Cancelled());
        f->CurrentLook.FontWeb = "Arial";
        f->SetFont->click();
        QCOMPARE(f->CurrentLook.FontWeb, QString("Arial"));
        QVERIFY(w.dialogs.AllShown());
    }

    // The dialog itself offers only the sizes the page can carry.
    void fontDialogSizes()
    {
        // 14 points is not on offer, so the dialog settles on its largest size, 11. The check of
        // SelectedFont below relies on this.
        FontDialog dialog(QFont("Verdana", 14));
        auto *sizes = dialog.findChild<QListWidget *>("FontSizes");
        QVERIFY(sizes);
        QStringList offered;
        for (int i = 0; i < sizes->count(); ++i)
            offered << sizes->item(i)->text();
        QCOMPARE(offered, QStringList({"8", "9", "10", "11"}));
        auto *faces = dialog.findChild<QListWidget *>("FontFaces");
        QVERIFY(faces->count() > 0);
        // Qt adds a maker's name in square brackets when several makers supply the same family.
        // Such a name would be of no use as a face in the page.
        for (int i = 0; i < faces->count(); ++i)
            QVERIFY2(!faces->item(i)->text().contains('['), qPrintable(faces->item(i)->text()));
        QCOMPARE(dialog.SelectedFont().pointSize(), 11);
        sizes->setCurrentRow(1);
        QCOMPARE(dialog.SelectedFont().pointSize(), 9);
        // Pictures are written only when this variable names a folder. An ordinary run skips the
        // block.
        const QString shots = qEnvironmentVariable("TALLOWMERE_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            dialog.show();
            QTest::qWait(300);
            dialog.grab().save(shots + "/font_dialog.png");
        }
    }

    // A face the page names opens as the dialog's choice, installed or not,
    // so that OK keeps it.
    void fontDialogOpensOnThePagesFace_data()
    {
        QTest::addColumn<QString>("face");
        // The first row may name a face that is not installed on the test computer. The dialog
        // must list it all the same, or its first choice would be another face and OK would change
        // the page.
        QTest::newRow("a Windows face") << "Verdana";
        QTest::newRow("an installed face") << "DejaVu Serif";
    }

    void fontDialogOpensOnThePagesFace()
    {
        QFETCH(QString, face);
        FontDialog dialog(QFont(face, 10));
        auto *faces = dialog.findChild<QListWidget *>("FontFaces");
        QVERIFY(faces->currentItem());
        QCOMPARE(faces->currentItem()->text(), face);
        // MatchFixedString ignores capitals, so this also finds a second entry that differs only
        // in case. The face must not be listed twice when it is installed anyway.
        QCOMPARE(faces->findItems(face, Qt::MatchFixedString).size(), 1);
        QCOMPARE(dialog.SelectedFont().family(), face);
    }

    // Button names and captions do not follow one another, so each row states both. The colours
    // are in the order of Colours and keep the capitals that the preset writes. "Fire" and
    // "Summer" have the same seven colours and differ only in their picture. "Default" gives the
    // look that BuiltInPreview spells out.
    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("colours");
        QTest::addColumn<QString>("background");
        QTest::newRow("Classic 1") << "Button19" << "Classic 1" << "000000 FFFFFF C0C0C0 ffffff 0000ff 000000 008000" << "Common/BG/stripes/dkgrayblk.gif";
        QTest::newRow("Classic 2") << "Button20" << "Classic 2" << "004040 FFFFFF 808080 ffffff 0000ff 000000 008000" << "Common/BG/metal/10.jpg";
        QTest::newRow("Metal") << "Settheme11" << "Metal" << "0080C0 ffffff 008080 ffffff 0000ff 000000 008000" << "Common/BG/metal/methash.jpg";
        QTest::newRow("Wood") << "Settheme10" << "Wood" << "cc0000 FFFF00 000000 ffffff 0000ff 000000 008000" << "Common/BG/wood/4.jpg";
        QTest::newRow("Stripes") << "Button16" << "Stripes" << "000071 0073E6 494949 ffffff 808080 000000 004080" << "Common/BG/stripes/btblueblk.gif";
        QTest::newRow("Dots") << "Button17" << "Dots" << "FF80C0 FFFFFF FF00FF FFFFFF 0000ff 000000 008000" << "Common/BG/water/8.gif";
        QTest::newRow("Fire") << "Button12" << "Fire" << "ff8044 ffff80 ff0000 ffffff ff0000 ff8040 ff00ff" << "Common/BG/nature/redfire.jpg";
        QTest::newRow("Water") << "Settheme12" << "Water" << "0080C0 ffffff F3F3F3 ffffff 0000ff 000000 008000" << "Common/BG/water/water003.jpg";
        QTest::newRow("Space") << "SetTheme8" << "Space" << "000000 ffff00 ff0000 ffffff 808080 000000 ff0000" << "Common/BG/skyspace/6.gif";
        QTest::newRow("Clouds") << "SetTheme2" << "Clouds" << "0080ff ffffff 0000ff ffffff 0000ff 000000 008000" << "Common/BG/skyspace/clouds3.jpg";
        QTest::newRow("Summer") << "SetTheme3" << "Summer" << "ff8044 ffff80 ff0000 ffffff ff0000 ff8040 ff00ff" << "Common/BG/nature/natfl004.jpg";
        QTest::newRow("Hearts*") << "SetTheme6" << "Hearts*" << "FF80C0 ffffff ff0000 ffffff 808080 000000 ff0000" << "Common/BG/bricks/animated7.gif";
        QTest::newRow("Winter") << "SetTheme4" << "Winter" << "000080 c0c0c0 808080 ffffff 000000 0000ff 008000" << "Common/BG/nature/snow1.jpg";
        QTest::newRow("Stars*") << "SetTheme5" << "Stars*" << "FFFF00 000000 FFFF00 ffffff 000000 ff0000 00ff00" << "Common/BG/bricks/animated3.gif";
        QTest::newRow("Leopard") << "Button13" << "Leopard" << "000000 ffffcc cccccc ffffff 808080 000000 ff0000" << "Common/BG/nature/leopard.gif";
        QTest::newRow("Default") << "SetTheme1" << "Default" << "cc0000 ffffff dddddd ffffff 0000ff 000000 008000" << "Common/BG/paper/paper.jpg";
    }
    // A preset changes only the current look's colours, face, sizes and
    // background, and applies nothing.
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, colours);
        QFETCH(QString, background);
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        // The values set up here differ from what a preset writes. Face and size must be replaced,
        // while the colour, the effect, the banner, the local picture and the applied title colour
        // must come through unchanged.
        f->CurrentLook.FontWeb = "Arial";
        f->CurrentLook.FontSize = "+2";
        f->CurrentLook.BackgroundColor = "123456";
        f->CurrentLook.Floateffect = "leaf";
        f->CurrentLook.Banner = "banner";
        f->EditBackgroundImage->setText("/pics/bg.jpg");
        f->AppliedLook.BorderColor = "abcdef";
        auto *b = f->findChild<QPushButton *>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        b->click();
        QCOMPARE(Colours(f->CurrentLook), colours);
        QCOMPARE(f->CurrentLook.FontWeb, QString("Verdana"));
        QCOMPARE(f->CurrentLook.FontSize, QString("-1"));
        // The font size is the one setting that reaches the applied look and the page at once,
        // without "APPLY".
        QCOMPARE(f->AppliedLook.FontSize, QString("-1"));
        QCOMPARE(f->PageFontSize, QString("-1"));
        QCOMPARE(f->CurrentLook.BackgroundImage, WebRoot + background);
        QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("True"));
        QCOMPARE(f->CurrentLook.BackgroundColor, QString("123456"));
        QCOMPARE(f->CurrentLook.Floateffect, QString("leaf"));
        QCOMPARE(f->CurrentLook.Banner, QString("banner"));
        QCOMPARE(f->EditBackgroundImage->text(), QString("/pics/bg.jpg"));
        QCOMPARE(f->AppliedLook.BorderColor, QString("abcdef"));
        // The preview shows the catalogue picture although a local one stands in the edit, because
        // the preset has set BackgroundFromWeb to "True".
        QVERIFY(ReadFile(Preview(f)).contains(("background=\"" + WebRoot + background + "\"").toLatin1()));
    }

    // Reads the captions from their places in the grid, two rows of eight, so it fails if a button
    // moves even when its preset is right. The 16 places match the 16 rows of presets_data.
    void themeRows()
    {
        ShownMainWindow w;
        auto *grid = qobject_cast<QGridLayout *>(w.form->TabSheetThemes->layout());
        QVERIFY(grid);
        QStringList rows[2];
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < 8; ++column)
                rows[row] << qobject_cast<QPushButton *>(grid->itemAtPosition(row, column)->widget())->text();
        QCOMPARE(rows[0], QStringList({"Default", "Classic 1", "Metal", "Stripes", "Fire", "Space", "Summer", "Winter"}));
        QCOMPARE(rows[1], QStringList({"Leopard", "Classic 2", "Wood", "Dots", "Water", "Clouds", "Hearts*", "Stars*"}));
    }

    // With a theme.ini, "Default" loads the seller's stored theme instead of the built-in one, and
    // fills both looks in one go. A preset button changes little more than the current look.
    void defaultWithTheme()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        // Takes the effect from the list itself, so that the theme names one which the list has.
        // The check that row 1 is selected would mean nothing with an invented name.
        const QString effect = WebRoot + "Common/EFFECTS/" + f->ListBoxEffectsFloating->item(1)->text();
        WriteFile(f->DataFolder + "/theme.ini",
                  ("[defaulttheme]\r\nFloat=left\r\nFloateffect=" + effect
                   + "\r\nBorderColor=112233\r\nBorderTextColor=445566\r\nBorderColor2=778899\r\n"
                     "BorderColor2Inner=aabbcc\r\nTextLine1=ddeeff\r\nTextLine2=010203\r\nTextLine3=040506\r\n"
                     "FontWeb=Tahoma\r\nFontSize=+1\r\nValue=LeftCk\r\nBG=/Pics/Own.jpg\r\n"
                     "BGWeb=http://web.test/Common/BG/wood/4.jpg\r\ndefaultlayout=yes\r\n")
                      .toLatin1());
        WriteFile(f->DataFolder + "/defaultlayout.dat", "Map\r\nTools\r\nItem Description\r\n");
        f->PageFontSize = "-1";
        // No key AWF checks "Favorite Seller & Watch Item buttons", which asks for the name.
        w.dialogs.Expect(Dialogs::Kind::InputQuery, "eBay username", Dialogs::Cancel);
        Press(f, "SetTheme1");
        QVERIFY(w.dialogs.AllShown());
        QVERIFY(f->CheckBoxButtonWatch->isChecked());

        const QString colours = "112233 445566 778899 aabbcc ddeeff 010203 040506";
        QCOMPARE(Colours(f->CurrentLook), colours);
        QCOMPARE(Colours(f->AppliedLook), colours);
        // Two values are joined to check them in one comparison: the face from the current look
        // and the size from the applied one. The background checks below join both looks in the
        // same way.
        QCOMPARE(f->CurrentLook.FontWeb + f->AppliedLook.FontSize, QString("Tahoma+1"));
        // "left" means "Float down".
        QVERIFY(f->RadioButtonFloattop->isChecked());
        // The theme file says "left", but the applied look holds "Y". The direction is kept by the
        // radio button.
        QCOMPARE(f->AppliedLook.Float, QString("Y"));
        QCOMPARE(f->CurrentLook.Floateffect, effect);
        QCOMPARE(f->ListBoxEffectsFloating->currentRow(), 1);
        // BG beats BGWeb.
        QCOMPARE(f->EditBackgroundImage->text(), QString("/Pics/Own.jpg"));
        QCOMPARE(f->CurrentLook.BackgroundImage + f->AppliedLook.BackgroundImage, QString("/Pics/Own.jpg/Pics/Own.jpg"));
        QCOMPARE(f->CurrentLook.BackgroundFromWeb + f->AppliedLook.BackgroundFromWeb, QString("FalseFalse"));
        QVERIFY(f->RadioButton3->isChecked());
        QStringList order;
        for (int i = 0; i < f->ListBoxDisplayItemsOrder->count(); ++i)
            order << f->ListBoxDisplayItemsOrder->item(i)->text();
        QCOMPARE(order, QStringList({"Map", "Tools", "Item Description"}));
        const QByteArray page = ReadFile(Preview(f));
        QVERIFY(page.contains(Body("background=\"/Pics/Own.jpg\"").toLatin1()));
        QVERIFY(page.contains("var i, doc_width = 580, doc_height = 190;"));

        // A theme with the float off and only a catalogue background.
        WriteFile(f->DataFolder + "/theme.ini",
                  "[defaulttheme]\r\nFloat=no\r\nBorderColor=112233\r\nBGWeb=http://web.test/Common/BG/wood/4.jpg\r\n");
        // The second theme is loaded over the first. "Float=no" must clear the effect left from
        // before, and the missing BG must empty the local picture, so that the catalogue address
        // is used and BackgroundFromWeb turns back to "True".
        Press(f, "SetTheme1");
        QVERIFY(f->RadioButtonFloatOff->isChecked());
        QVERIFY(f->AppliedLook.Float.isEmpty() && f->CurrentLook.Floateffect.isEmpty());
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        QCOMPARE(f->AppliedLook.BackgroundImage, QString("http://web.test/Common/BG/wood/4.jpg"));
        QCOMPARE(f->CurrentLook.BackgroundFromWeb + f->AppliedLook.BackgroundFromWeb, QString("TrueTrue"));
        QCOMPARE(f->ListBoxDisplayItemsOrder->count(), 3); // no defaultlayout: the order stays
        QVERIFY(w.dialogs.AllShown());
    }

    // "Set Default Theme" writes no flash keys: such a theme leaves the
    // seller's own flash file as it is.
    void defaultKeepsOwnFlashFile()
    {
        // AWF=NO stands in both theme files here. Without that key the theme checks the watch
        // button box, which asks for a user name, and this test expects no dialog.
        ShownMainWindow w;
        TForm1 *f = w.form;
        WriteFile(f->DataFolder + "/theme.ini", "[defaulttheme]\r\nBorderColor=112233\r\nAWF=NO\r\n");
        f->LoadFlash1Edit->setText("/films/own.swf");
        f->FlashFile_Height->setText("200");
        f->FlashFile_width->setText("300");
        Press(f, "SetTheme1");
        // Shows that the theme was really loaded. The unchanged flash fields would otherwise prove
        // nothing.
        QCOMPARE(f->CurrentLook.BorderColor, QString("112233"));
        QCOMPARE(f->LoadFlash1Edit->text() + " " + f->FlashFile_Height->text() + " " + f->FlashFile_width->text(),
                 QString("/films/own.swf 200 300"));

        WriteFile(f->DataFolder + "/theme.ini",
                  "[defaulttheme]\r\nBorderColor=112233\r\nAWF=NO\r\n1=/films/theme.swf\r\nH=50\r\nW=60\r\n");
        // Cleared so that the "X" found afterwards can only come from the second press, where the
        // theme does carry the keys 1, H and W.
        f->FlashFileX->clear();
        Press(f, "SetTheme1");
        QCOMPARE(f->LoadFlash1Edit->text() + " " + f->FlashFile_Height->text() + " " + f->FlashFile_width->text(),
                 QString("/films/theme.swf 50 60"));
        QCOMPARE(f->FlashFileX->text(), QString("X"));
        QVERIFY(w.dialogs.AllShown());
    }

    // The limit counts as allowed: 250000 bytes pass and 250001 do not. The ending is compared
    // without regard to capitals, so ".JPG" passes, but ".jpeg" is not among the endings taken.
    // The accepted path keeps its capitals and its space.
    void useImage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("png") << "Back.png" << 100 << "Error (109) - Not a .gif or .jpg image file - Please try again" << false;
        QTest::newRow("jpeg") << "Back.jpeg" << 100 << "Error (109) - Not a .gif or .jpg image file - Please try again" << false;
        QTest::newRow("too large") << "Back.jpg" << 250001 << "File is too large. It Must be less than 0.25Mb" << false;
        QTest::newRow("largest, case kept") << "My Back.JPG" << 250000 << "" << true;
        QTest::newRow("gif") << "b.gif" << 10 << "" << true;
    }
    void useImage()
    {
        QFETCH(QString, name);
        QFETCH(int, bytes);
        QFETCH(QString, message);
        QFETCH(bool, accepted);
        ShownMainWindow w;
        TForm1 *f = w.form;
        const QString path = w.program.Folder().Path() + "Pictures/" + name;
        QDir().mkpath(w.program.Folder().Path() + "Pictures");
        // The file is filled with the letter x and is no real picture. The form decides by name
        // and size and does not look at the contents.
        QVERIFY(WriteFile(path, QByteArray(bytes, 'x')));
        f->EditBackgroundImage->setText("/earlier/bg.jpg");
        f->CurrentLook.BackgroundImage = "http://web.test/Common/BG/wood/4.jpg";
        f->CurrentLook.BackgroundFromWeb = "True";
        f->CurrentLook.BackgroundColor = "ff0000";
        w.dialogs.Expect(Kind::OpenPicture, QString(), Dialogs::Ok, path);
        if (!message.isEmpty())
            w.dialogs.Expect(Kind::Message, message);
        f->BackgroundImage->click();
        QCOMPARE(w.dialogs.Seen().first().caption, QString("Select a BACKGROUND IMAGE to use"));
        QVERIFY(w.dialogs.AllShown());
        // Accepting a picture changes three things together: the edit, the look's picture and
        // BackgroundFromWeb. If the last stayed "True", the page would go on showing the catalogue
        // picture.
        if (accepted) {
            QCOMPARE(f->EditBackgroundImage->text(), path);
            QCOMPARE(f->CurrentLook.BackgroundImage, path);
            QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("False"));
            QVERIFY(ReadFile(Preview(f)).contains(("<BODY background=\"" + path + "\"").toUtf8()));
        } else {
            // Only the wrong kind empties the local picture; the look keeps its background.
            QCOMPARE(f->EditBackgroundImage->text(), bytes > 250000 ? QString("/earlier/bg.jpg") : QString());
            QCOMPARE(f->CurrentLook.BackgroundImage, QString("http://web.test/Common/BG/wood/4.jpg"));
            QCOMPARE(f->CurrentLook.BackgroundFromWeb, QString("True"));
        }
        // The colour stays in the look in both cases. It does not show while there is a picture,
        // since the picture goes first.
        QCOMPARE(f->CurrentLook.BackgroundColor, QString("ff0000"));
    }

    // A picture that cannot be read is named in the message; nothing changes.
    void useImageUnreadable()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        const QString path = w.program.Folder().Path() + "folder.jpg";
        // The name has a valid ending and the path exists, so the form gets as far as reading it,
        // and a folder can not be read as a file.
        QVERIFY(QDir().mkpath(path)); // a folder where the picture should be
        f->EditBackgroundImage->setText("/earlier/bg.jpg");
        w.dialogs.Expect(Kind::OpenPicture, QString(), Dialogs::Ok, path)
            .Expect(Kind::Message, "Can not read the file " + path + " - Please try again");
        f->BackgroundImage->click();
        QVERIFY(w.dialogs.AllShown());
        QCOMPARE(f->EditBackgroundImage->text(), QString("/earlier/bg.jpg"));
    }

    // Follows the settings from the current look to the applied one by three ways: the tab's
    // "APPLY", the gallery tab's button and the menu item. The later two steps change a value
    // first, so that each way has to do a copy of its own.
    void applyCopies()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->WebRoot = WebRoot;
        f->ListingUrl = "http://data.test/Drive/1/";
        Press(f, "Button12"); // "Fire"
        // A preset alone changes only the preview.
        QVERIFY(f->AppliedLook.BorderColor.isEmpty());
        // The current colour is empty and the applied one is not. This sets up the exception to
        // the copying: an empty colour does not overwrite the applied one.
        f->CurrentLook.BackgroundColor.clear();
        f->AppliedLook.BackgroundColor = "00ff00";
        f->CurrentLook.Banner = WebRoot + "Common/FLASH/b.swf";
        f->RadioButtonFloattop->setChecked(true); // picks the list's selection first
        f->CurrentLook.Floateffect = WebRoot + "Common/EFFECTS/leaf.gif";
        f->CurrentLook.Cursoreffect = "comet trail";
        f->CurrentLook.FontSize = "+2";
        f->AddPrintButtonMessage->setText("Print this page");
        f->PageControlItems->setCurrentWidget(f->TabSheetEditPresentation);
        f->PreviewUseTheseSettings->click();

        // A reference and not a copy, so the checks after the second and third apply see the new
        // values.
        const LookSettings &a = f->AppliedLook;
        QCOMPARE(Colours(a), QString("ff8044 ffff80 ff0000 ffffff ff0000 ff8040 ff00ff"));
        QCOMPARE(a.FontWeb + a.FontSize, QString("Verdana+2"));
        QCOMPARE(a.BackgroundImage, WebRoot + "Common/BG/nature/redfire.jpg");
        QCOMPARE(a.BackgroundFromWeb, QString("True"));
        QCOMPARE(a.BackgroundColor, QString("00ff00")); // kept: the current one is empty
        // The current look has a banner, but "APPLY" does not take it over. Effects and cursor are
        // copied.
        QVERIFY(a.Banner.isEmpty());
        QCOMPARE(a.Floateffect, WebRoot + "Common/EFFECTS/leaf.gif");
        QCOMPARE(a.Cursoreffect, QString("comet trail"));
        QCOMPARE(a.Float, QString("Y"));
        QVERIFY(f->ListingBuildComplete);
        // After a build that succeeds, the form goes to the first tab. applyWhenTheBuildFails
        // shows that it stays where it is when the build fails.
        QCOMPARE(f->PageControlItems->currentIndex(), 0);
        QVERIFY(f->ImagePreviewBack->isHidden());
        // HtmlPreview.html is the built listing. It is another file than HtmlPreviewPre.html, the
        // settings preview that the other tests read.
        const QByteArray local = ReadFile(f->DataFolder + "/HtmlPreview.html");
        QVERIFY(local.contains("<TD bgcolor=\"#ff8044\">")); // the Tools box's title bar
        QVERIFY(local.contains("Common/BG/nature/redfire.jpg"));

        // A colour chosen since is applied; "Off" clears Float. The gallery
        // tab's button and the menu item do the same.
        f->CurrentLook.BackgroundColor = "0000ff";
        f->RadioButtonFloatOff->setChecked(true);
        f->BitBtn1->click();
        QCOMPARE(a.BackgroundColor, QString("0000ff"));
        QVERIFY(a.Float.isEmpty());
        f->CurrentLook.TextLine2 = "123456";
        f->PopupMenuApply->actions().first()->trigger();
        QCOMPARE(f->PopupMenuApply->actions().first()->text(), QString("Apply"));
        QCOMPARE(a.TextLine2, QString("123456"));
        QVERIFY(w.dialogs.AllShown());
    }

    // A build that fails leaves the settings copied and the tab as it was.
    void applyWhenTheBuildFails()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        // A folder can not be opened for writing as a file, so the build fails at this step
        // without changing any rights on the disk.
        QVERIFY(QDir().mkpath(f->DataFolder + "/html.html")); // a folder where the page goes
        f->CurrentLook.BorderColor = "123456";
        f->PageControlItems->setCurrentWidget(f->TabSheetEditPresentation);
        f->PreviewUseTheseSettings->click();
        QVERIFY(!f->ListingBuildComplete);
        // The copying comes before the build and is not taken back. The seller can cure the cause
        // and apply again with the settings already in place.
        QCOMPARE(f->AppliedLook.BorderColor, QString("123456"));
        QCOMPARE(f->PageControlItems->currentWidget(), f->TabSheetEditPresentation);
    }

    // A blank listing drops what belongs to one listing: the local picture in the edit, the
    // floating effect and the cursor effect, in both looks. Colours and the catalogue background
    // belong to the seller's style and stay.
    void blankListing()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->Settheme10Click();
        f->EditBackgroundImage->setText("/pics/bg.jpg");
        // Both looks get the same values, since the reset has to clear them in both. The
        // background colour is set as well, to show that it is kept.
        for (LookSettings *l : {&f->CurrentLook, &f->AppliedLook}) {
            l->Floateffect = "leaf";
            l->Cursoreffect = "eyes following";
            l->BackgroundColor = "ff0000";
        }
        f->AppliedLook.Float = "Y";
        f->AppliedLook.Cursor = "Y";
        f->RadioButtonFloatBottom->setChecked(true);
        f->ResetListing();
        QVERIFY(f->EditBackgroundImage->text().isEmpty());
        for (LookSettings *l : {&f->CurrentLook, &f->AppliedLook}) {
            QVERIFY(l->Floateffect.isEmpty());
            QVERIFY(l->Cursoreffect.isEmpty());
            QCOMPARE(l->BackgroundColor, QString("ff0000"));
        }
        QVERIFY(f->AppliedLook.Float.isEmpty() && f->AppliedLook.Cursor.isEmpty());
        QVERIFY(f->RadioButtonFloatOff->isChecked());
        QCOMPARE(f->CurrentLook.BorderColor, QString("cc0000"));
        // No WebRoot was set in this test, so the address is the bare catalogue path.
        QCOMPARE(f->CurrentLook.BackgroundImage, QString("Common/BG/wood/4.jpg"));
    }

    // An empty title colour in the applied look stands for "no look yet". With "000000" there the
    // call must do nothing, although black might seem like no colour. Once it is empty, the
    // built-in default comes into the current look.
    void defaultThemeOnlyWithoutLook()
    {
        ShownMainWindow w;
        TForm1 *f = w.form;
        f->AppliedLook.BorderColor = "000000";
        f->ApplyDefaultThemeIfNoLook();
        QVERIFY(f->CurrentLook.BorderColor.isEmpty());
        f->AppliedLook.BorderColor.clear();
        f->ApplyDefaultThemeIfNoLook();
        QCOMPARE(f->CurrentLook.BorderColor, QString("cc0000"));
        QCOMPARE(f->CurrentLook.BackgroundImage, QString("Common/BG/paper/paper.jpg"));
    }

    // After a log-on on the stand-in: "Classic 1", at once "Fire"; the preview
    // shows Fire's colours and the catalogue picture behind the tables.
    void liveThemesOnStandIn()
    {
        HostingStandIn hosting;
        QVERIFY(hosting.Start());
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->LogonMode = "FirstORNew";
        f->EditEbay->clear();
        f->EditEmail->clear();
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes)
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "lookseller")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "look@example.com");
        // The form is shown at a fixed size, because the test later grabs the preview's pixels and
        // clicks with the mouse.
        f->resize(1200, 900);
        f->show();
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // The log-on has set the web root from the host's parameters. The test must not set it by
        // hand, as the others do.
        QVERIFY(f->WebRoot.startsWith("http://127.0.0.1"));

        f->ShowPage(f->PanelDesignSurveyPage1);
        f->PageControlItems->setCurrentWidget(f->TabSheetEditPresentation);
        f->PageControl11->setCurrentWidget(f->TabSheetThemes);
        // The second preset is pressed while the first page may still be loading. The preview must
        // end on Fire and not on whichever page finishes last.
        Press(f, "Button19");
        Press(f, "Button12");
        WebBrowser *preview = f->WebBrowserPreviewSettings;
        QVERIFY(Shows(preview, Preview(f)));
        const QString colours = preview->RunJavaScript(
            "Array.from(document.querySelectorAll('td')).map(function(t){return t.getAttribute('bgcolor');}).join(' ')"
            " + ' ' + document.body.getAttribute('background')").toString();
        // Two cells carry a colour: the title bar with Fire's "ff8044" and the description area in
        // white. The body's picture address follows in the same string.
        QCOMPARE(colours, "#ff8044 #ffffff " + f->WebRoot + "Common/BG/nature/redfire.jpg");

        const QImage served(hosting.WebFolder() + "webroot/Common/BG/nature/redfire.jpg");
        QVERIFY(!served.isNull());
        const QColor picture = served.pixelColor(0, 0);
        // The picture may be painted after the page counts as loaded, so the grab is repeated
        // until it fits. Both places lie 4 pixels in from the left, one near the top and one near
        // the bottom, beside the centred tables, and so prove that the background covers the full
        // height.
        QVERIFY(WaitUntil([&] {
            const QImage shown = preview->grab().toImage();
            return shown.pixelColor(4, 4) == picture && shown.pixelColor(4, shown.height() - 4) == picture;
        }));

        const QString shots = qEnvironmentVariable("TALLOWMERE_SCREENSHOT_DIR");
        if (!shots.isEmpty()) {
            // Puts the covering panel behind its siblings, so that the pictures show the preview.
            f->PanelHidePreview->lower();
            const std::pair<QWidget *, const char *> tabs[] = {{f->TabSheetThemes, "themes"},
                                                              {f->TabSheetColors, "colors"},
                                                              {f->TabSheetBackground, "background"},
                                                              {f->TabSheetEffects, "effects"}};
            for (const auto &[tab, name] : tabs) {
                f->PageControl11->setCurrentWidget(tab);
                // Gives the tab and its browser time to paint before the picture is taken.
                QTest::qWait(500);
                f->grab().save(shots + "/look_" + name + ".png");
                // On a real display, the screen as the seller sees it.
                if (QGuiApplication::platformName() != QLatin1String("offscreen"))
                    f->screen()->grabWindow(0).save(shots + "/look_" + name + "_screen.png");
            }
        }
    }
};

// Makes the program's main with an application object, as the windows and the browser need one.
// The moc include that follows belongs to the class declared in this source file.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
