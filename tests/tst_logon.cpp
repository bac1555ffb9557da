#include "window/HostingWindowSupport.h"
#include "core/FaultFtpServer.h"
#include "hosting/ServerConnection.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"
#include "shell/THelp.h"
#include "shell/TForm1.h"

#include <QDir>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace TestSupport;
using Dialogs::Kind;

namespace {
// Taken from ServerConnection's own constants, so the expected dialogs follow a change of wording
// there. The tests expect the two as a pair for one failure, Communication first and Firewall
// second.
const QString Communication = QLatin1String(ServerConnection::CommunicationErrorMessage);
const QString Firewall = QLatin1String(ServerConnection::FirewallMessage);

// Builds the exact bytes of an account's User.ini. The blank lines count, because
// newSellerGetsAnAccount compares the uploaded file with this text as a whole. An empty
// counterLine leaves more blank lines under [UserPlan] and no counter, which is how
// accountWithoutCounterOrPage gets its account.
QByteArray AccountFile(const QString &counterLine, const QString &ebayId, const QString &email8)
{
    return ("\r\n\r\n[UserPlan]\r\n\r\n\r\n" + counterLine + "\r\n\r\n\r\n[UserDetails]\r\nEbayId=" + ebayId
            + "\r\nEmailFirst8=" + email8 + "\r\nV2\r\n\r\n")
        .toUtf8();
}
} // namespace

// The QVERIFY and QCOMPARE macros return from the function they stand in. In the void helpers a
// failure therefore ends the helper, is recorded against the running test, and the calling test
// goes on. StartAsStoredSeller returns a pointer, so it can not hold such a check.
class TestLogon : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    // An account on the stand-in, with or without its account page.
    void MakeAccount(const QString &ebayId, const QString &email8, const QString &counterLine, bool page = true)
    {
        QVERIFY(WriteFile(hosting.FtpRoot() + "Misc/1/3/116/" + ebayId + "/" + email8 + "/User.ini",
                          AccountFile(counterLine, ebayId, email8)));
        // The page lies in a second tree, Account, beside the account file under Misc. With page
        // set to false the log-on finds an account whose page it still has to create.
        if (page)
            QVERIFY(WriteFile(hosting.FtpRoot() + "Account/" + ebayId + "/" + email8 + "/Tallowmere.html", "page"));
    }

    // A stored seller typed as stored.
    TForm1 *StartAsStoredSeller(ProgramFixture &fx, const QString &ebay, const QString &email)
    {
        // The typed text equals the stored text, so the log-on sees the same seller and stays in
        // the mode "User". A test that wants another seller changes the two edits after this call.
        TForm1 *f = StartOnStandIn(fx, hosting);
        f->LogonMode = "User";
        f->StoredEbayId = ebay;
        f->StoredEmail = email;
        f->EditEbay->setText(ebay);
        f->EditEmail->setText(email);
        return f;
    }

    // Files the log-on fetches or writes for a moment, none of which may stay.
    static void NoDownloadsLeft(const QString &dataFolder)
    {
        // The names are the files' local names in the data folder. QVERIFY2 prints the name, so a
        // failure tells which of the four was left behind.
        for (const char *name : {"User.ini", "Common.ini", "TallowmereTemp.html", "tempsettings.ini"})
            QVERIFY2(!QFileInfo::exists(dataFolder + "/" + name), name);
    }

    static void ExpectNewSeller(DialogScript &dialogs, const QString &name, const QString &email)
    {
        // The order is the order in which the form asks. Replies are given as typed, with capitals
        // and spaces, since turning them into small letters and keys is part of what the tests
        // check. More expectations can be added after this call, and they then follow the e-mail
        // prompt.
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes)
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, name)
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, email);
    }

    // The log-on's account host becomes a fault server over the stand-in's tree.
    void UseAccountHost(const FaultFtpServer &fault)
    {
        const QString port = QString::number(fault.Port());
        QVERIFY(hosting.WriteWebFile("faulty/de786sdt8f9.ini",
                                     ("[awx]\r\nhh=127.0.0.1\r\n[apnn]\r\nap8=" + port + "\r\nap5=0\r\nap1=0\r\n"
                                      "[axnn]\r\na1=user\r\n[dpwx]\r\nhh=127.0.0.1\r\n[dppnn]\r\ndp8=" + port
                                      + "\r\ndp2=0\r\ndp5=0\r\n").toUtf8()));
        HostSettings::SetValue("ParameterMirror1", hosting.HttpBase() + "/faulty");
    }

    // A stopped log-on leaves the page usable for the next "ENTER".
    static void StoppedOnLogonPage(TForm1 *f)
    {
        // isVisibleTo asks whether the loading picture would show if its parent did. Plain
        // isVisible would be false for each child of a window that is not shown, and the check
        // would pass even with the picture left on.
        QVERIFY(f->LOGON->isEnabled());
        QVERIFY(!f->Imageloading->isVisibleTo(f->Imageloading->parentWidget()));
        QCOMPARE(f->FrontPage(), f->PanelFirst);
    }

private:
    // A first run on this computer: no stored seller, both fields disabled.
    static void FirstRun(TForm1 *f)
    {
        // The mode "FirstORNew" makes ENTER ask whether the user is completely new. What happens
        // to the disabled fields then depends on the answer: "No" enables them for typing, while a
        // cancelled prompt leaves them disabled.
        f->LogonMode = "FirstORNew";
        f->EditEbay->clear();
        f->EditEmail->clear();
        f->EditEbay->setEnabled(false);
        f->EditEmail->setEnabled(false);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }
    void init()
    {
        // Qt Test runs this before each test and again before each data row. The checks for
        // missing STOR and MKD commands need it, because they would otherwise find commands from
        // an earlier log-on. It clears the log and does not touch the folder tree.
        hosting.ClearWireLog();
    }

    void newSellerGetsAnAccount()
    {
        // The script is declared before the fixture, so it is destroyed after it. The expectations
        // are still there while the form is being closed.
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartOnStandIn(fx, hosting);
        FirstRun(f);
        ExpectNewSeller(dialogs, "Big Shop!", "Shop.Owner@Example.com");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // AllShown proves that the expected dialogs came. The count of three proves that no other
        // one came with them.
        QCOMPARE(dialogs.Seen().size(), 3);

        const QString root = hosting.FtpRoot();
        const QString folder = root + "Misc/1/3/116/bigx-51-xshopx-55-x/shopowne/";
        // Sent as text, they are stored in the server's own line ends.
        const auto serverText = [](const QString &path) { return ReadFile(path).replace("\r\n", "\n"); };
        // The counter of a new account is 0. The expected bytes lose their carriage returns in the
        // same way as the files read from the server, so both sides have the same line ends.
        const QByteArray account =
            AccountFile("TallowmereTimesUsed=0", "bigx-51-xshopx-55-x", "shopowne").replace("\r\n", "\n");
        QCOMPARE(serverText(folder + "User.ini"), account);
        // The register file holds the whole account file plus a section with the full e-mail
        // address, which the eight-character key can not give back. Its name joins "V4", the name
        // key and the e-mail key without a separator.
        QCOMPARE(serverText(root + "allproductusers/productnewusers/tallowmere/V4bigx-51-xshopx-55-xshopowne.ini"),
                 account + "[OneOffE]\nE=shop.owner@example.com\nV2\n");
        QCOMPARE(serverText(root + "Account/bigx-51-xshopx-55-x/shopowne/Tallowmere.html"),
                 QByteArray("<HTML><HEAD></HEAD><BODY><DIV align=\"center\"><TABLE><TBODY><TR><TD valign=\"top\" "
                            "align=\"left\" width=\"750\"><FONT face=\"Tahoma\" size=\"-1\"><BR>\n"
                            "</FONT></TD></TR></TBODY></TABLE></DIV></BODY></HTML>\n"));
        // The new account's files go over as text.
        const QStringList wire = hosting.WireCommands();
        // The position is checked first because indexOf gives -1 when the command is missing. Any
        // store would then count as coming after it.
        const int type = int(wire.indexOf("account TYPE A"));
        QVERIFY(type >= 0);
        QVERIFY(wire.indexOf("account STOR User.ini") > type);

        // The local file keeps the readable name in small letters, not the key, and has Windows
        // line ends because it is not sent through a text transfer.
        QCOMPARE(ReadFile(fx.DataFolder() + "/FirstTime.ini"),
                 QByteArray("[Details]\r\nEbayID=big shop!\r\nEmail=shop.owner@example.com\r\n"));
        QCOMPARE(f->ListingCounter, QString("0"));
        QCOMPARE(f->AccountFolder, QString("Misc/1/3/116/bigx-51-xshopx-55-x/shopowne"));
        QCOMPARE(f->SubmittedListingsFolder, ProgramFolder() + "accnt/");
        QVERIFY(QFileInfo::exists(ProgramFolder() + "accnt/Tallowmere.html"));
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QVERIFY(!f->LOGON->isEnabled());
        QCOMPARE(f->EditEbayNEW->text(), QString("big shop!"));
        QCOMPARE(f->EditEmailChange->text(), QString("shop.owner@example.com"));
        NoDownloadsLeft(fx.DataFolder());
    }

    // The counter 7 comes from the account file on the host. It then leads the folder name in the
    // listing address, followed by the e-mail key and the name key: 7, "seller7e" and "seller7"
    // give "7seller7eseller7".
    void existingSellerKeepsItsCounter()
    {
        MakeAccount("seller7", "seller7e", "TallowmereTimesUsed=7");
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, "Seller7", "Seller7@Example.com");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.Seen().isEmpty());
        QCOMPARE(f->LogonMode, QString("User"));
        QCOMPARE(f->ListingCounter, QString("7"));
        QVERIFY(f->ListingUrl.endsWith("Drive/" + HostingStandIn::TodayFolder() + "/7seller7eseller7/"));
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        // Nothing is uploaded for an account that has its page; a stored seller's file stays as it was.
        QVERIFY(hosting.WireCommands().filter(" STOR ").isEmpty());
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/FirstTime.ini"));
        NoDownloadsLeft(fx.DataFolder());
    }

    // An account file without a counter line counts as 0 and does not stop the log-on. The missing
    // page is uploaded again. The address "nocount@x" gives the key "nocountx", which is exactly
    // eight characters once the at sign is dropped.
    void accountWithoutCounterOrPage()
    {
        MakeAccount("nocount", "nocountx", "", false);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, "nocount", "nocount@x");
        f->LOGONClick();
        QVERIFY(dialogs.Seen().isEmpty());
        QCOMPARE(f->ListingCounter, QString("0"));
        QVERIFY(QFileInfo::exists(hosting.FtpRoot() + "Account/nocount/nocountx/Tallowmere.html"));
        NoDownloadsLeft(fx.DataFolder());
    }

    void missingAccountFolders_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        // No folder exists for "nobody", so the first level of the lookup fails. In the next row
        // the folder of "demo" exists and the e-mail folder below it does not, which gives the
        // other message.
        QTest::newRow("user folder") << "nobody" << "nobody@example.com"
                                     << "Username not on our records - Please try again";
        QTest::newRow("e-mail folder") << "demo" << "someone.else@example.com"
                                       << "Email address not on our records - Please try again";
    }

    void missingAccountFolders()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, message);
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, ebay, email);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // One message and no more: an unknown account is not treated as a communication failure,
        // so the Communication and Firewall pair must not follow.
        QCOMPARE(dialogs.Seen().size(), 1);
        StoppedOnLogonPage(f);
    }

    void takenUserNameCreatesNothing()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartOnStandIn(fx, hosting);
        FirstRun(f);
        ExpectNewSeller(dialogs, "Demo", "new@example.com");
        dialogs.Expect(Kind::Message, "Error this account already exists - Please try again");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->EditEbay->text().isEmpty() && f->EditEmail->text().isEmpty());
        QVERIFY(f->LOGON->isEnabled());
        const QStringList wire = hosting.WireCommands();
        QVERIFY(wire.filter(" MKD ").isEmpty());
        QVERIFY(wire.filter(" STOR ").isEmpty());
        QVERIFY(!QFileInfo::exists(fx.DataFolder() + "/FirstTime.ini"));
    }

    // The typed names differ from the stored ones, so the mode changes to "Differentuser" and
    // FirstTime.ini is written anew. The keys SD and Updated belonged to the old seller and must
    // be gone, which is why the whole file is compared and not just the two names.
    void differentSellerRewritesFirstTimeIni()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, "old", "old@example.com");
        QVERIFY(WriteFile(fx.DataFolder() + "/FirstTime.ini",
                          "[Details]\r\nEbayID=old\r\nEmail=old@example.com\r\nSD=YES\r\nUpdated=Yes\r\n"));
        f->EditEbay->setText("demo");
        f->EditEmail->setText("demo@example.com");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.Seen().isEmpty());
        QCOMPARE(f->LogonMode, QString("Differentuser"));
        QCOMPARE(ReadFile(fx.DataFolder() + "/FirstTime.ini"),
                 QByteArray("[Details]\r\nEbayID=demo\r\nEmail=demo@example.com\r\n"));
        QCOMPARE(f->FrontPage(), f->PanelStep1);
    }

    // With no host reached, it is unknown whether the name is free. The fields are emptied and the
    // mode is "Firstuse", so the next ENTER starts again with the question. Compare
    // failedAccountCreationIsFinishedByTheNextEnter, where the names stay in the fields.
    void unreachableHostEmptiesANewSellersFields()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartOnStandIn(fx, hosting);
        // The three mirrors are all pointed at a folder without a parameter file. If one were left
        // as it was, the log-on could still get its parameters from there.
        for (const char *mirror : {"ParameterMirror1", "ParameterMirror2", "ParameterMirror3"})
            HostSettings::SetValue(mirror, hosting.HttpBase() + "/nothing-here");
        FirstRun(f);
        ExpectNewSeller(dialogs, "fresh", "fresh@example.com");
        // No parameters, then no account host: the two messages after each.
        dialogs.Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall)
            .Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall);
        f->LOGONClick();
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->EditEbay->text().isEmpty() && f->EditEmail->text().isEmpty());
        QVERIFY(f->LOGON->isEnabled());
        QCOMPARE(f->LogonMode, QString("Firstuse"));
        QVERIFY(!QFileInfo::exists(hosting.FtpRoot() + "Misc/1/3/116/fresh"));
    }

    // The two rows break the creation in different places. In one the folder for the register file
    // is missing, in the other the host refuses the first store it is sent.
    void failedAccountCreationIsFinishedByTheNextEnter_data()
    {
        QTest::addColumn<bool>("storeRefused");
        QTest::newRow("register folder missing") << false;
        QTest::newRow("account file refused") << true;
    }
    void failedAccountCreationIsFinishedByTheNextEnter()
    {
        QFETCH(bool, storeRefused);
        // Each row has a name of its own, because both rows work in the same tree and the first
        // one leaves a finished account behind.
        const QString name = storeRefused ? "refusedstore" : "halfway";
        // The folder is renamed and not deleted, so that the test can put it back with its
        // contents. Other new sellers are registered in the same folder.
        const QString reg = hosting.FtpRoot() + "allproductusers/productnewusers/tallowmere";
        FaultFtpServer fault;
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartOnStandIn(fx, hosting);
        if (storeRefused) {
            // The account host is a server over the same tree that refuses the first store.
            QVERIFY(fault.Start({{"stor_refuse", QJsonArray{1}}}, hosting.FtpRoot()));
            UseAccountHost(fault);
        } else {
            // The register folder is gone: the new account cannot be completed.
            QVERIFY(QDir().rename(reg, reg + "-away"));
        }
        FirstRun(f);
        ExpectNewSeller(dialogs, name, name + "@example.com");
        dialogs.Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall);
        f->LOGONClick();
        QVERIFY(dialogs.AllShown());
        StoppedOnLogonPage(f);
        // The name must still be in the field, because the second ENTER goes on with it and does
        // not ask again.
        QCOMPARE(f->EditEbay->text(), name);

        // Once the host is whole again, ENTER with the same names finishes the same account.
        if (storeRefused)
            fault.SetFaults({});
        else
            QVERIFY(QDir().rename(reg + "-away", reg));
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        // Five dialogs in all: the question and two prompts, then the two failure messages. The
        // second ENTER adds none, so a half-made account is neither asked for again nor reported
        // as already existing.
        QCOMPARE(dialogs.Seen().size(), 5);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QCOMPARE(f->ListingCounter, QString("0"));
        const QString email8 = f->EmailFirst8;
        // Shows the key rule for both rows. "halfway" joined with "example" is cut to "halfwaye",
        // while "refusedstore" fills the eight characters by itself and gives "refuseds".
        QCOMPARE(email8, (name + "example").left(8));
        QVERIFY(QFileInfo::exists(hosting.FtpRoot() + "Misc/1/3/116/" + name + "/" + email8 + "/User.ini"));
        QVERIFY(QFileInfo::exists(reg + "/V4" + name + email8 + ".ini"));
    }

    // The account host cuts "User.ini" short and still answers "226": no
    // counter is read from the cut copy, and nothing is sent.
    void cutAccountFileStopsTheLogon_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        // The row names and their faults come from FaultFtpServer, so a kind of host added there
        // is tested here as well.
        for (const auto &[name, faults] : FaultFtpServer::CutAccountFileHosts())
            QTest::newRow(name.constData()) << faults;
    }
    void cutAccountFileStopsTheLogon()
    {
        QFETCH(QJsonObject, faults);
        MakeAccount("cutfile", "cutfilee", "TallowmereTimesUsed=7");
        const QString file = hosting.FtpRoot() + "Misc/1/3/116/cutfile/cutfilee/User.ini";
        const QByteArray before = ReadFile(file);
        // The full file has 106 bytes and its counter line ends at byte 41. A copy cut behind that
        // point still shows a readable counter, and the log-on must refuse it all the same.
        QVERIFY(before.size() > 60);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults, hosting.FtpRoot()));
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, "cutfile", "cutfile@example.com");
        UseAccountHost(fault);
        dialogs.Expect(Kind::Message, Communication).Expect(Kind::Message, Firewall);
        f->LOGONClick();
        QVERIFY(dialogs.AllShown());
        StoppedOnLogonPage(f);
        QVERIFY(f->ListingCounter.isEmpty());
        QCOMPARE(ReadFile(file), before);
        // An upload made from the cut copy would damage the account, so besides the unchanged file
        // the command list itself is searched for STOR.
        QVERIFY(fault.Commands().filter(QRegularExpression("^STOR ")).isEmpty());
        NoDownloadsLeft(fx.DataFolder());

        // Whole again, the same "ENTER" logs on with the account's counter.
        faults.remove("retr_cut");
        // Just the cut is taken away, and the row's other settings stay in force. The second
        // log-on thus succeeds on the same kind of host and not on a plainer one.
        fault.SetFaults(faults);
        f->LOGONClick();
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QCOMPARE(f->ListingCounter, QString("7"));
        QCOMPARE(ReadFile(file), before);
    }

    // The clipboard text carries lines that look like an account file's section and counter. Both
    // edits keep a pasted text up to its first line break, so these lines can not reach
    // FirstTime.ini as lines of their own.
    void pastedLineBreaksStayOutOfTheFiles()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, "old", "old@example.com");
        f->EditEbay->setText("demo");
        f->EditEmail->clear();
        f->EditEmail->setFocus();
        QGuiApplication::clipboard()->setText("demo@example.com\r\n[UserPlan]\r\nTallowmereTimesUsed=999");
        f->EditEmail->paste();
        QCOMPARE(f->EditEmail->text(), QString("demo@example.com"));
        // Pasted into the middle, only the pasted piece is cut.
        f->EditEbay->setCursorPosition(2);
        // The cursor stands between "de" and "mo". "XY" goes in, the break and the "Z" are
        // dropped, and the "mo" behind the cursor stays.
        QGuiApplication::clipboard()->setText("XY\nZ");
        f->EditEbay->paste();
        QCOMPARE(f->EditEbay->text(), QString("deXYmo"));
        f->EditEbay->setText("demo");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QCOMPARE(f->FrontPage(), f->PanelStep1);
        QCOMPARE(ReadFile(fx.DataFolder() + "/FirstTime.ini"),
                 QByteArray("[Details]\r\nEbayID=demo\r\nEmail=demo@example.com\r\n"));
    }

    void charactersTheHostCannotTakeAreRefused_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        // The message shows the character itself, so both the input and the expected text are
        // built from its three UTF-8 bytes. In the next row the message names the kind of
        // character, since a tab would not be visible.
        QTest::newRow("snowman in the user name") << QString::fromUtf8("snow\xE2\x98\x83") << "snow@example.com"
            << QString::fromUtf8("Your username can not hold the character \"\xE2\x98\x83\" - Please try again");
        QTest::newRow("tab in the e-mail") << "tabby" << "tab\tby@example.com"
            << "Your email address can not hold a line break or control character - Please try again";
    }
    void charactersTheHostCannotTakeAreRefused()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, message);
        ProgramFixture fx;
        TForm1 *f = StartAsStoredSeller(fx, ebay, email);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        StoppedOnLogonPage(f);
        // An empty log means that the refusal comes before the first command to the host, not as
        // an answer from it.
        QVERIFY(hosting.WireLog().isEmpty());
    }

    // Answering "No" turns the mode into "Differentuser" and stops, so that the seller can type in
    // the enabled fields and press ENTER again.
    void firstRunAnsweredNo()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::No)
            .Expect(Kind::Message,
                    "Please enter your username and email address in the fields above and re-press ENTER");
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(f->LogonMode, QString("Differentuser"));
        QVERIFY(f->EditEbay->isEnabled());
        QVERIFY(f->EditEmail->isEnabled());
        QVERIFY(f->LOGON->isEnabled());

        // The typed fields are no longer checked one by one: the keys decide.
        f->EditEbay->setText("Big Shop!");
        f->EditEmail->setText("no-at-sign");
        // "no-at-sign" passes here, although the modes "User" and empty would refuse it for lack
        // of an at sign. In "Differentuser" it is enough that both keys come out non-empty. The
        // hyphens are kept, so the first eight characters are "no-at-si".
        QVERIFY(f->LogonInputChecks());
        QCOMPARE(f->EbayId, QString("bigx-51-xshopx-55-x"));
        QCOMPARE(f->EmailFirst8, QString("no-at-si"));
        QCOMPARE(dialogs.Seen().size(), 2);
    }

    // An empty reply to the e-mail prompt gives two messages, one for the missing text and one for
    // the invalid address, while "shop.owner" gives just the second. After a refusal the same
    // prompt comes again, and a user name already accepted is not asked for twice.
    void newSellerPromptsUntilUsable()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        f->StoredEbayId = "old";
        f->StoredEmail = "old@example.com";
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes)
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "")
            .Expect(Kind::Message, "Must contain text - Please try again")
            .Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "Big Shop!")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "")
            .Expect(Kind::Message, "Must contain text - Please try again")
            .Expect(Kind::Message, "Not a valid email address - Please try again")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "shop.owner")
            .Expect(Kind::Message, "Not a valid email address - Please try again")
            .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Ok, "Shop.Owner@Example.com");
        QVERIFY(f->LogonInputChecks());
        QVERIFY(dialogs.AllShown());
        for (const Dialogs::Request &r : dialogs.Seen()) {
            if (r.kind == Kind::InputQuery) {
                QCOMPARE(r.caption, QString("Account Setup"));
                QCOMPARE(r.value, QString()); // every prompt starts empty
            }
        }
        QCOMPARE(f->LogonMode, QString("Firstuse"));
        QCOMPARE(f->EditEbay->text(), QString("big shop!"));
        QCOMPARE(f->EditEmail->text(), QString("shop.owner@example.com"));
        QCOMPARE(f->EbayId, QString("bigx-51-xshopx-55-x"));
        QCOMPARE(f->EmailFirst8, QString("shopowne"));
        // A new seller forgets the stored one, so it does not become a different user.
        QVERIFY(f->StoredEbayId.isEmpty() && f->StoredEmail.isEmpty());
    }

    // A cancel at the second prompt must also drop the user name accepted at the first one, so
    // both rows end in the same state.
    void cancelledPromptEmptiesTheFields_data()
    {
        QTest::addColumn<bool>("atEmail");
        QTest::newRow("user name prompt") << false;
        QTest::newRow("e-mail prompt") << true;
    }

    void cancelledPromptEmptiesTheFields()
    {
        QFETCH(bool, atEmail);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        FirstRun(f);
        dialogs.Expect(Kind::Question, "Are you a completely new user to this program?", Dialogs::Yes);
        if (atEmail)
            dialogs.Expect(Kind::InputQuery, "Please choose a username", Dialogs::Ok, "seller")
                .Expect(Kind::InputQuery, "Please enter your email address", Dialogs::Cancel);
        else
            dialogs.Expect(Kind::InputQuery, "Please choose a username", Dialogs::Cancel);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QVERIFY(f->EditEbay->text().isEmpty());
        QVERIFY(f->EditEmail->text().isEmpty());
        QVERIFY(!f->EditEbay->isEnabled());
        QVERIFY(!f->EditEmail->isEnabled());
        QVERIFY(f->LOGON->isEnabled());
        // The next ENTER asks the question again.
        QCOMPARE(f->LogonMode, QString("Firstuse"));
    }

    // "@." passes the search for an at sign, but both characters are dropped when the key is made
    // and nothing remains. The last row shows that "Differentuser" skips the field checks and
    // still stops at an empty key.
    void storedSellerFieldChecks_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::newRow("e-mail empty") << "User" << "seller" << ""
                                      << "Your email address must contain text - Please try again";
        QTest::newRow("e-mail without at sign")
            << "User" << "seller" << "seller.example.com"
            << "Your email address is not a valid email address (no @ or .) - Please try again";
        QTest::newRow("no stored seller checks too") << "" << "seller" << "x"
            << "Your email address is not a valid email address (no @ or .) - Please try again";
        QTest::newRow("e-mail of listed characters only") << "User" << "seller" << "@."
                                                          << "Please enter a proper email address";
        QTest::newRow("different user: only the keys") << "Differentuser" << "seller" << "@."
                                                       << "Please enter a proper email address";
    }

    void storedSellerFieldChecks()
    {
        QFETCH(QString, mode);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        DialogScript dialogs;
        dialogs.Expect(Kind::Message, message);
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->LogonMode = mode;
        f->EditEbay->setText(ebay);
        f->EditEmail->setText(email);
        f->EditEbay->setEnabled(false);
        f->EditEmail->setEnabled(false);
        QTest::mouseClick(f->LOGON, Qt::LeftButton);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 1);
        QVERIFY(f->LOGON->isEnabled());
        QVERIFY(!f->Imageloading->isVisible());
        QCOMPARE(f->LogonMode, mode);
        // The proper-address stop enables both fields for typing.
        QCOMPARE(f->EditEmail->isEnabled(), message == "Please enter a proper email address");
    }

    // The comparison minds capitals, so "Seller" is another seller than "seller", though both give
    // the same key. With an empty stored e-mail there is nothing complete to compare with, and the
    // mode stays "User".
    void otherSellerThanStored_data()
    {
        QTest::addColumn<QString>("storedEbay");
        QTest::addColumn<QString>("storedEmail");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("mode");
        QTest::newRow("same seller") << "seller" << "s@example.com" << "seller" << "s@example.com" << "User";
        QTest::newRow("other name") << "seller" << "s@example.com" << "Seller" << "s@example.com" << "Differentuser";
        QTest::newRow("other e-mail") << "seller" << "s@example.com" << "seller" << "t@example.com"
                                      << "Differentuser";
        QTest::newRow("stored e-mail empty") << "seller" << "" << "other" << "o@example.com" << "User";
    }

    void otherSellerThanStored()
    {
        QFETCH(QString, storedEbay);
        QFETCH(QString, storedEmail);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, mode);
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        f->LogonMode = "User";
        f->StoredEbayId = storedEbay;
        f->StoredEmail = storedEmail;
        f->EditEbay->setText(ebay);
        f->EditEmail->setText(email);
        QVERIFY(f->LogonInputChecks());
        QCOMPARE(f->LogonMode, mode);
    }

    void helpPictureOpensTheLogonHelp()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        QTest::mouseClick(f->HelpLogon, Qt::LeftButton);
        THelp *help = Windows().Help;
        QVERIFY(help->isVisible());
        // The browser takes the address some time after the click, so the test waits for a valid
        // one before it reads the file name and the fragment.
        QVERIFY(WaitUntil([help] { return help->HelpWebBrowser->url().isValid(); }));
        QCOMPARE(help->HelpWebBrowser->url().fileName(), QString("help.html"));
        QCOMPARE(help->HelpWebBrowser->url().fragment(), QString("Logon"));
        help->hide();
    }

    // The page's first load sets off one refresh, so a single Navigate ends in two finished loads.
    // The flag "no" then holds back further refreshes, and the second Navigate adds one load,
    // which makes three.
    void noticePageRefreshedOnce()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *f = fx.Start();
        const QString page = fx.DataFolder() + "/notice.html";
        QDir().mkpath(fx.DataFolder());
        QVERIFY(WriteFile(page, "<html><body>notice</body></html>"));
        QSignalSpy loads(f->WebBrowserlogonkick, &QWebEngineView::loadFinished);
        f->WebBrowserlogonkick->Navigate(QUrl::fromLocalFile(page));
        QVERIFY(WaitUntil([&] { return loads.size() >= 2; }));
        // Waits past the second load, so that an unwanted third one would have time to arrive and
        // be counted.
        QTest::qWait(300);
        QCOMPARE(loads.size(), 2);
        QCOMPARE(f->LogonNoticeRefreshFlag, QString("no"));
        // A later load of another page is not refreshed again.
        f->WebBrowserlogonkick->Navigate(QUrl::fromLocalFile(page));
        QVERIFY(WaitUntil([&] { return loads.size() >= 3; }));
        QTest::qWait(300);
        QCOMPARE(loads.size(), 3);
    }
};

// Supplies main with an application object and runs the test slots. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TestLogon)
#include "tst_logon.moc"
