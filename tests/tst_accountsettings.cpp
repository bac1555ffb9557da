#include "core/AccountTrees.h"
#include "window/HostingWindowSupport.h"
#include "hosting/ServerConnection.h"
#include "platform/IniFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/THelp.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {

const QString Communication = QLatin1String(ServerConnection::CommunicationErrorMessage);
const QString Firewall = QLatin1String(ServerConnection::FirewallMessage);
const QString NameTaken = "Error - An account already exists with this eBay username - Please try again";
// The SD entry takes no part in an update; updatesTheAccount checks that it survives one.
const QByteArray FirstTime = "[Details]\r\nEbayID=demo\r\nEmail=demo@example.com\r\nSD=YES\r\n";


// Whether the panel is the one a user sees where both panels lie.
bool InFront(TForm1 *f, QWidget *panel)
{
    // childAt gives the deepest visible child at that point, usually a control inside the panel,
    // hence the ancestor test. Asking the panel for its visibility would not tell whether the
    // other one covers it. No child at the point gives false.
    QWidget *seen = f->PanelFirst->childAt(f->PanelLOGON->geometry().center() + QPoint(0, 10));
    return seen && (seen == panel || panel->isAncestorOf(seen));
}

} // namespace

class TestAccountSettings : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    // The demo account with a counter of 7, known to this computer; the panel open.
    TForm1 *Start(ProgramFixture &fx)
    {
        // Seeded for each test, because the host is shared and a successful update moves the demo
        // account to another folder.
        SeedDemoAccount(hosting.FtpRoot(), 7);
        // Written before the windows are created, so the names are on disk when start-up runs.
        WriteFile(fx.DataFolder() + "/FirstTime.ini", FirstTime);
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->resize(1000, 700);
        f->show();
        f->AccountSettingsClick();
        // Comes last: checksBeforeAnyTraffic requires an empty log after its click.
        hosting.ClearWireLog();
        return f;
    }

    static void Type(TForm1 *f, const QString &ebay, const QString &email)
    {
        // New names go into the NEW pair; the Change pair shows the present ones.
        f->EditEbayNEW->setText(ebay);
        f->EditEmailNEW->setText(email);
    }

    static void ButtonsUsable(TForm1 *f)
    {
        // A failing QVERIFY leaves this helper but not its caller: the test is marked as failed
        // and runs on.
        QVERIFY(f->Update->isEnabled());
        QVERIFY(f->Button10->isEnabled());
        // Visibility is asked relative to the panel, so the check tells something even after a
        // success has brought the log-on panel to the front.
        QVERIFY(!f->ImageloadingSettings->isVisibleTo(f->PanelLOGONSETTINGS));
    }

    // A log-on under the names the log-on page shows reads the account's counter.
    static void LogsOnWithCounter7(TForm1 *f)
    {
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // 7 is the counter seeded by Start, so reading it shows that the log-on reached the
        // account's own file.
        QCOMPARE(f->ListingCounter, QString("7"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // When this fails, Qt Test skips the test functions, which could not run without the host.
        QVERIFY(hosting.Start());
    }
    void cleanup()
    {
        // Runs after a failed test as well, so a refusal left set cannot disturb the next one.
        hosting.ClearRefusals();
    }

    void linkBackAndHelp()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        // Start leaves the settings panel open. Going back first lets the link on the log-on page
        // be tested with a real click.
        f->Button18Click();
        QVERIFY(f->AccountSettings->isVisibleTo(f->PanelLOGON));
        QTest::mouseClick(f->AccountSettings, Qt::LeftButton);
        QVERIFY(InFront(f, f->PanelLOGONSETTINGS));
        QCOMPARE(f->GroupBoxChangeAccount->title(), QString(" Change Account Details "));
        QCOMPARE(f->GroupBoxNewAccount->title(), QString(" New Account "));
        QCOMPARE(f->Button10->text(), QString("New Account"));
        QCOMPARE(f->Button18->text(), QString("<< Back"));
        // Both pairs start with the names this computer knows.
        QCOMPARE(f->EditEbayChange->text(), QString("demo"));
        QCOMPARE(f->EditEmailNEW->text(), QString("demo@example.com"));
        QVERIFY(!f->EditEbayChange->isEnabled() && !f->EditEmailChange->isEnabled());

        QTest::mouseClick(f->Image32, Qt::LeftButton);
        THelp *help = Windows().Help;
        QVERIFY(help->isVisible());
        // The window can show before its browser has an address, and an empty address has no
        // fragment to compare.
        QVERIFY(WaitUntil([help] { return help->HelpWebBrowser->url().isValid(); }));
        QCOMPARE(help->HelpWebBrowser->url().fragment(), QString("Logon"));
        help->hide();

        QTest::mouseClick(f->Button18, Qt::LeftButton);
        QVERIFY(InFront(f, f->PanelLOGON));
        // An unexpected dialog would already fail the test; this also states that the whole round
        // trip shows none.
        QVERIFY(dialogs.Seen().isEmpty());
    }

    void updatesTheAccount_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("folder");
        // The key is lower case without "@" and ".": otherexamplecom cut to eight characters is
        // otherexa. In the rows below, the space in "New Name" becomes x-51-x.
        QTest::newRow("e-mail") << "demo" << "Other@Example.com" << "demo/otherexa";
        QTest::newRow("user name") << "New Name" << "demo@example.com" << "newx-51-xname/demoexam";
        QTest::newRow("both") << "New Name" << "other@example.com" << "newx-51-xname/otherexa";
    }

    void updatesTheAccount()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, folder);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, "Updated");
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        Type(f, ebay, email);
        QTest::mouseClick(f->Update, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        ButtonsUsable(f);
        QVERIFY(InFront(f, f->PanelLOGON));

        const QString root = hosting.FtpRoot();
        // The file is read from the new folder. The counter must have come along, and the keys
        // written inside must match the folder, because the account is found by them.
        const IniFile account(root + "Misc/1/3/116/" + folder + "/User.ini");
        QCOMPARE(account.ReadString("UserPlan", "TallowmereTimesUsed"), QString("7"));
        QCOMPARE(account.ReadString("UserDetails", "EbayId") + "/" + account.ReadString("UserDetails", "EmailFirst8"),
                 folder);
        QCOMPARE(account.ReadString("UserDetails", "UpdatedDetails"), QString("Yes"));
        QCOMPARE(ReadFile(root + "Account/" + folder + "/Tallowmere.html"), QByteArray("page"));
        // Both old folders must be gone: the account is moved, not copied.
        QVERIFY(!QFileInfo::exists(root + "Misc/1/3/116/demo/demoexam"));
        QVERIFY(!QFileInfo::exists(root + "Account/demo/demoexam"));

        QCOMPARE(f->AccountFolder, "Misc/1/3/116/" + folder);
        QCOMPARE(f->EbayId + "/" + f->EmailFirst8, folder);
        // The fields show the names as typed, such as "New Name", and not the derived keys.
        for (QLineEdit *e : {f->EditEbay, f->EditEbayChange})
            QCOMPARE(e->text(), ebay);
        for (QLineEdit *e : {f->EditEmail, f->EditEmailChange})
            QCOMPARE(e->text(), email);
        const IniFile firstTime(fx.DataFolder() + "/FirstTime.ini");
        QCOMPARE(firstTime.ReadString("Details", "EbayID"), ebay);
        QCOMPARE(firstTime.ReadString("Details", "Email"), email);
        // The update marks the file with its own entry and leaves SD as it was.
        QCOMPARE(firstTime.ReadString("Details", "Updated"), QString("Yes"));
        QCOMPARE(firstTime.ReadString("Details", "SD"), QString("YES"));
        // No copy of the account file stays behind in the data folder.
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/User.ini"));

        // The renamed account logs on as the same seller: FirstTime.ini is kept as it is.
        const QByteArray kept = ReadFile(fx.DataFolder() + "/FirstTime.ini");
        LogsOnWithCounter7(f);
        QCOMPARE(f->LogonMode, QString("User"));
        QCOMPARE(ReadFile(fx.DataFolder() + "/FirstTime.ini"), kept);
    }

    void takenNameChangesNothing_data()
    {
        QTest::addColumn<QString>("taken");
        // A user name can be taken in either tree. The second row has no account file, and its
        // page folder belongs to another e-mail key, so looking for the exact new path would miss
        // it.
        QTest::newRow("account") << "Misc/1/3/116/someone/someonee/User.ini";
        QTest::newRow("orphan page folder") << "Account/someone/other/Tallowmere.html";
    }

    void takenNameChangesNothing()
    {
        QFETCH(QString, taken);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, NameTaken);
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        QVERIFY(WriteFile(hosting.FtpRoot() + taken, "someone else's"));
        // Taken after the foreign file is written, so the comparison covers that file too.
        const auto before = AccountTrees(hosting.FtpRoot());
        Type(f, "someone", "someone@example.com");
        QTest::mouseClick(f->Update, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        ButtonsUsable(f);
        QCOMPARE(AccountTrees(hosting.FtpRoot()), before);
        // An FTP rename begins with RNFR. Its absence shows that no rename was even tried, which
        // equal trees could not tell from one that was undone.
        QVERIFY(hosting.WireCommands().filter(" RNFR ").isEmpty());
        QCOMPARE(f->EditEbay->text(), QString("demo"));
        // The settings panel stays in front, so the user can type another name.
        QVERIFY(InFront(f, f->PanelLOGONSETTINGS));
    }

    void refusedStepLeavesTheOldAccount_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::newRow("account file upload") << "account 1 STOR User.ini";
        QTest::newRow("page folder rename") << "account 2 RNTO otherexa";
    }

    void refusedStepLeavesTheOldAccount()
    {
        QFETCH(QString, refusal);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, "Error");
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        const auto before = AccountTrees(hosting.FtpRoot());
        QVERIFY(hosting.SetRefusals({refusal}));
        Type(f, "demo", "other@example.com");
        QTest::mouseClick(f->Update, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // Lifted here and not left to cleanup(), because the log-on at the end needs a host that
        // answers normally.
        hosting.ClearRefusals();
        ButtonsUsable(f);
        QCOMPARE(AccountTrees(hosting.FtpRoot()), before);
        // Nothing here changed either.
        QCOMPARE(f->EditEmail->text(), QString("demo@example.com"));
        QCOMPARE(f->EditEmailChange->text(), QString("demo@example.com"));
        QCOMPARE(f->StoredEmail, QString("demo@example.com"));
        // No log-on has happened yet, and an update sets the folder when it succeeds, so it is
        // still empty.
        QVERIFY(f->AccountFolder.isEmpty());
        QCOMPARE(ReadFile(fx.DataFolder() + "/FirstTime.ini"), FirstTime);
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/User.ini"));
        // Equal trees show that nothing moved; this shows that the old account can still be used.
        LogsOnWithCounter7(f);
    }

    void serverDown()
    {
        // A second host is stopped here, so the shared one keeps running for the other tests.
        HostingStandIn down;
        QVERIFY(down.Start());
        DialogScript dialogs;
        // The parameters cannot be fetched, then the account host cannot be reached.
        dialogs.Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall);
        // All four messages belong to the one Update click. Start runs against the working host
        // and raises none, as linkBackAndHelp shows.
        dialogs.Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall);
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        // Has to follow Start, which loads the shared host's settings.
        down.LoadSettings();
        down.Stop();
        Type(f, "demo", "other@example.com");
        QTest::mouseClick(f->Update, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        ButtonsUsable(f);
        QCOMPARE(f->EditEmail->text(), QString("demo@example.com"));
        // The settings outlive this test's windows, so they are pointed back at the shared host.
        hosting.LoadSettings();
    }

    void checksBeforeAnyTraffic_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        // These are the names Start seeds, so nothing differs from the present account.
        QTest::newRow("nothing changed") << "demo" << "demo@example.com"
                                         << "eBay username and email address are no different - account not updated";
        QTest::newRow("empty name") << "" << "demo@example.com"
                                    << "Your new eBay username must contain text - Please try again";
        QTest::newRow("empty e-mail") << "demo" << ""
                                      << "Your new email address must contain text - Please try again";
        // One missing sign is enough: this address has dots but no "@".
        QTest::newRow("no at") << "demo" << "other.example.com"
                               << "Your new email address is not a valid email address (no @ or .) - Please try "
                                  "again";
        // Both signs are there, so the check above lets it through, but dropping them leaves an
        // empty key.
        QTest::newRow("no e-mail key") << "demo" << "@." << "Please enter a proper email address";
    }

    void checksBeforeAnyTraffic()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, message);
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        Type(f, ebay, email);
        QTest::mouseClick(f->Update, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        ButtonsUsable(f);
        // An empty log means that the check came before any connection, not merely before a
        // change.
        QVERIFY(hosting.WireLog().isEmpty());
        QVERIFY(InFront(f, f->PanelLOGONSETTINGS));
    }

    void newAccount_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }

    void newAccount()
    {
        QFETCH(bool, yes);
        DialogScript dialogs;
        dialogs.Expect(Kind::Question, "Are you sure that you want to create a new user account for this program?",
                       yes ? Dialogs::Yes : Dialogs::No);
        // The message follows a Yes. After No it would be unexpected and fail the test.
        if (yes)
            dialogs.Expect(Kind::Message, "Press the ENTER button and follow the instructions - Click YES to \"Are "
                                          "you a completely new user to this program?\"");
        ProgramFixture fx;
        TForm1 *f = Start(fx);
        QTest::mouseClick(f->Button10, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        const QList<QLineEdit *> edits{f->EditEbay, f->EditEmail, f->EditEbayChange, f->EditEmailChange,
                                       f->EditEmailNEW, f->EditEbayNEW};
        if (!yes) {
            // Declining leaves all six fields filled and the settings panel in front.
            for (QLineEdit *e : edits)
                QVERIFY(!e->text().isEmpty());
            QVERIFY(InFront(f, f->PanelLOGONSETTINGS));
            return;
        }
        // The object name in the message tells which of the six fields kept its text.
        for (QLineEdit *e : edits)
            QVERIFY2(e->text().isEmpty(), qPrintable(e->objectName()));
        // With no known account left, the link to the settings is hidden.
        QVERIFY(!f->AccountSettings->isVisibleTo(f->PanelLOGON));
        QVERIFY(InFront(f, f->PanelLOGON));
        // The next "ENTER" asks the new-user question.
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::No)
            .Expect(Kind::Message,
                    "Please enter your username and email address in the fields above and re-press ENTER");
        // The queue was empty before the two expectations above were added, so both dialogs have
        // to come from this click, in that order.
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
    }
};

// The tests click real widgets, so they need the full application object and its event loop.
QTEST_MAIN(TestAccountSettings)
#include "tst_accountsettings.moc"
