/*
 * Presses the buttons that store, reset and load the seller's default theme, then checks the
 * form's fields and the files in its data folder. Each test gets a new window from init, sets the
 * look through the fields and controls of f, and says with Expect which dialog will come before it
 * triggers the action that opens it. Results are read back from theme.ini and defaultlayout.dat,
 * or from AppliedLook, CurrentLook and the block order list.
 */
#include "window/ShownMainWindow.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "shell/TForm1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace TestSupport;
using Dialogs::Kind;

namespace {
const QString kSet = QStringLiteral("Default theme set - This will be applied every time you use Tallowmere");
const QString kReset = QStringLiteral("Are you sure you want to reset to the default theme?");

int Builds(const QSignalSpy &steps)
{
    int builds = 0;
    for (const auto &step : steps)
        builds += step.value(0).toString() == QLatin1String("BuildListingPage");
    return builds;
}
} // namespace

// Qt Test calls init before each test slot and cleanup after it, so no look, list order or dialog
// record passes from one test to the next.
class TestDefaultThemeWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<ShownMainWindow> m_window;
    // Set from m_window in init and cleared along with it in cleanup, so it is usable only inside
    // a test.
    TForm1 *f = nullptr;

    QString Data(const QString &name) const { return f->DataFolder + u'/' + name; }
    QStringList ThemeLines() const
    {
        // Read from disk on each call, so a test sees what the last press really stored.
        QStringList lines = TextFile::LoadLines(Data("theme.ini"));
        return lines;
    }

    void SetTheme()
    {
        // The expectation has to be in place before the click, because click() runs the handler at
        // once and the message appears inside it. A failing QVERIFY in this helper ends the helper
        // only, and the calling test runs on.
        m_window->dialogs.Expect(Kind::Message, kSet);
        f->BitBtnGloabalSettingsOK->click();
        QVERIFY(m_window->dialogs.AllShown());
    }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<ShownMainWindow>();
        f = m_window->form;
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }

    void cleanup()
    {
        m_window.reset();
        f = nullptr;
    }

    void setWritesTheSection()
    {
        // The section to be replaced holds two keys, Banner and T, that the new theme will not
        // write, and a foreign section stands before it.
        WriteFile(Data("theme.ini"), "[other]\r\nkeep=1\r\n[defaulttheme]\r\nBanner=http://old\r\nT=NO\r\n");
        // Only this look colour is set. The others stay empty and so show the fallback, such as
        // BorderTextColor=ffffff.
        f->AppliedLook.BorderColor = "112233";
        f->AppliedLook.Float = "Y";
        f->AppliedLook.Floateffect = "http://web/Common/EFFECTS/leaf.gif";
        f->RadioButtonFloattop->setChecked(true);
        f->AppliedLook.BackgroundFromWeb = "True";
        f->AppliedLook.BackgroundImage = "http://web/Common/BG/paper/paper.jpg";
        // A local path left over from before a catalogue choice is not the background.
        f->EditBackgroundImage->setText("/old/local.jpg");
        {
            // With its signals blocked the box changes state without running any handler connected
            // to it, so the look set above stays as it is.
            const QSignalBlocker quiet(f->CheckBox5ad);
            f->CheckBox5ad->setChecked(false);
        }
        f->RadioButton2->setChecked(true);
        // takeItem hands the last of the 14 rows to the caller and insertItem gives it back to the
        // list at the front, so "Hosted Files" moves from row 13 to row 0.
        f->ListBoxDisplayItemsOrder->insertItem(0, f->ListBoxDisplayItemsOrder->takeItem(13));
        SetTheme();
        const QStringList lines = ThemeLines();
        // The foreign section keeps its place and content.
        QCOMPARE(lines.mid(0, 2), (QStringList{"[other]", "keep=1"}));
        // An empty look colour is written as the one the page is built with.
        QCOMPARE(lines.mid(2), (QStringList{"[defaulttheme]", "Float=top", "Floateffect=http://web/Common/EFFECTS/leaf.gif",
                                            "BorderColor=112233", "BorderTextColor=ffffff", "BorderColor2=dddddd",
                                            "BorderColor2Inner=ffffff", "TextLine1=0000ff", "TextLine2=000000",
                                            "TextLine3=008000", "FontWeb=Verdana", "FontSize=-1", "F=NO", "Q=NO",
                                            "I=NO", "S=NO", "AWF=NO", "Value=Right",
                                            "BGWeb=http://web/Common/BG/paper/paper.jpg", "defaultlayout=yes"}));
        // The block order goes to its own file, one name to a line, so the row moved to the front
        // is the first line.
        QCOMPARE(TextFile::LoadLines(Data("defaultlayout.dat")).first(), QString("Hosted Files"));
        QCOMPARE(TextFile::LoadLines(Data("defaultlayout.dat")).size(), 14);
    }

    void failedSetKeepsOldTheme()
    {
        WriteFile(Data("defaultlayout.dat"), "old\r\n");
        // A folder standing where theme.ini should be makes writing that file impossible, which
        // forces the failure.
        QVERIFY(QDir().mkpath(Data("theme.ini")));
        m_window->dialogs.Expect(Kind::Message, "Default theme not set - Please try again");
        f->BitBtnGloabalSettingsOK->click();
        QVERIFY(m_window->dialogs.AllShown());
        // The order file must not change when the theme cannot be stored, or the old theme would
        // be paired with a new block order.
        QCOMPARE(ReadFile(Data("defaultlayout.dat")), QByteArray("old\r\n"));
    }

    void resetAnsweredNoChangesNothing()
    {
        WriteFile(Data("theme.ini"), "[defaulttheme]\r\nBorderColor=112233\r\n");
        // Differs from the 112233 in the file, so the check below can tell an untouched look from
        // one reloaded from disk.
        f->AppliedLook.BorderColor = "445566";
        QSignalSpy steps(f, &TForm1::DoneStepReached);
        m_window->dialogs.Expect(Kind::Question, kReset, Dialogs::No);
        f->BitBtn2->click();
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(f->AppliedLook.BorderColor, QString("445566"));
        QVERIFY(IniFile(Data("theme.ini")).SectionExists("defaulttheme"));
    }

    void resetRestoresBuiltInLook()
    {
        // The second section shows that a reset removes [defaulttheme] alone and does not delete
        // the whole file.
        WriteFile(Data("theme.ini"), "[defaulttheme]\r\nBorderColor=112233\r\n[other]\r\nkeep=1\r\n");
        f->AppliedLook.BorderColor = "445566";
        f->CurrentLook.FontWeb = "Arial";
        // Puts "Hosted Files" first, so that finding "Flash Banner" there afterwards proves the
        // order was restored.
        f->ListBoxDisplayItemsOrder->insertItem(0, f->ListBoxDisplayItemsOrder->takeItem(13));
        m_window->dialogs.Expect(Kind::Question, kReset, Dialogs::Yes);
        f->BitBtn2->click();
        QVERIFY(m_window->dialogs.AllShown());
        QVERIFY(!IniFile(Data("theme.ini")).SectionExists("defaulttheme"));
        QVERIFY(IniFile(Data("theme.ini")).SectionExists("other"));
        // The built-in colour, neither the 112233 stored in the file nor the 445566 set on the
        // form.
        QCOMPARE(f->AppliedLook.BorderColor, QString("cc0000"));
        QCOMPARE(f->CurrentLook.FontWeb, QString("Verdana"));
        QCOMPARE(f->AppliedLook.BackgroundFromWeb, QString("True"));
        QCOMPARE(f->ListBoxDisplayItemsOrder->item(0)->text(), QString("Flash Banner"));
        // The count shows the list was refilled and not added to: 14 names, not 28.
        QCOMPARE(f->ListBoxDisplayItemsOrder->count(), 14);
    }

    void setWithTitleBarsThenWithout()
    {
        {
            const QSignalBlocker quiet(f->CheckBoxTitlebars);
            f->CheckBoxTitlebars->setChecked(false);
        }
        SetTheme();
        // Only switched-off title bars are recorded; the key is left out when they are on.
        QVERIFY(ThemeLines().contains("T=NO"));
        {
            const QSignalBlocker quiet(f->CheckBoxTitlebars);
            f->CheckBoxTitlebars->setChecked(true);
        }
        SetTheme();
        // The line break in the search text ties T= to the start of a line. The second set also
        // has to drop the T=NO that the first one stored.
        QVERIFY(!ThemeLines().join("\n").contains("\nT="));
    }

    void moveBlocks()
    {
        QListWidget *order = f->ListBoxDisplayItemsOrder;
        // Row 0 cannot go further up, so the first press changes nothing. The press down then
        // takes the block to row 1 and the selection goes with it.
        order->setCurrentRow(0);
        f->ButtonmoveitemupClick();
        QCOMPARE(order->item(0)->text(), QString("Flash Banner"));
        f->ButtonmoveitemdownClick();
        QCOMPARE(order->item(1)->text(), QString("Flash Banner"));
        QCOMPARE(order->currentRow(), 1);
        // The same at the other end: row 13 stays put on a press down, and is still selected for
        // the press up that takes it to row 12.
        order->setCurrentRow(13);
        f->ButtonmoveitemdownClick();
        QCOMPARE(order->item(13)->text(), QString("Hosted Files"));
        f->ButtonmoveitemupClick();
        QCOMPARE(order->item(12)->text(), QString("Hosted Files"));
    }

    void watchBoxAsksForTheName()
    {
        f->SellerUserName = "seller1";
        // The question offers the stored name, and cancelling it must leave that name alone.
        m_window->dialogs.Expect(Kind::InputQuery, "eBay username", Dialogs::Cancel);
        QSignalSpy steps(f, &TForm1::DoneStepReached);
        f->CheckBoxButtonWatch->setChecked(true);
        QVERIFY(m_window->dialogs.AllShown());
        QCOMPARE(m_window->dialogs.Seen().first().value, QString("seller1"));
        QCOMPARE(f->SellerUserName, QString("seller1"));
        // While a listing opens the stored name is taken without a question, and nothing is built.
        f->CheckBoxButtonWatch->setChecked(false);
        f->OpeningListingFlag = "yes";
        // The box was cleared first because setChecked signals only a real change; without that
        // this line would do nothing and the test would pass for the wrong reason.
        f->CheckBoxButtonWatch->setChecked(true);
        f->OpeningListingFlag.clear();
        QCOMPARE(m_window->dialogs.Seen().size(), 1);
    }

    void logonThemeColoursApplyAtFirstDone()
    {
        WriteFile(Data("theme.ini"), "[defaulttheme]\r\nFloat=no\r\nBorderColor=112233\r\nBorderTextColor=445566\r\n"
                                     "T=NO\r\nAWF=NO\r\n");
        // Sets the title bar box at once but only keeps the colours, which reach AppliedLook when
        // DONE is pressed.
        f->ApplyLogonDefaultTheme();
        QVERIFY(!f->CheckBoxTitlebars->isChecked());
        // The box changed without a build: no colours were applied behind the theme's back.
        QVERIFY(f->AppliedLook.BorderColor.isEmpty());
        f->BitBtnDONEClick();
        QCOMPARE(f->AppliedLook.BorderColor, QString("112233"));
        QCOMPARE(f->AppliedLook.BorderTextColor, QString("445566"));
    }
};

QTEST_MAIN(TestDefaultThemeWindow)
#include "tst_defaulttheme_window.moc"
