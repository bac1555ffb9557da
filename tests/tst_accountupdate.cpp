#include "core/FaultFtpServer.h"
#include "core/AccountTrees.h"
#include "core/HostingStandIn.h"
#include "core/TestSupport.h"
#include "hosting/AccountUpdate.h"
#include "platform/FtpClient.h"
#include "platform/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;
using AccountUpdate::Result;

namespace {

Account::AccountKeys Keys(const QString &ebay, const QString &email)
{
    return Account::DeriveAccountKeys(email, ebay);
}

void ConnectTo(FtpClient &client, const FaultFtpServer &fault)
{
    client.Host = "127.0.0.1";
    client.Port = fault.Port();
    client.Connect();
}

} // namespace

class TestAccountUpdate : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;
    QTemporaryDir scratch;
    FtpClient *ftp = nullptr;

    // Where the update keeps its local copy of the account file. cleanup() insists that it is gone
    // after each test, whether the update succeeded or failed.
    QString Copy() const { return scratch.filePath("User.ini"); }

    // Runs the update from the seeded demo account to the new names, over the client that init()
    // connected.
    Result Run(const QString &newEbay, const QString &newEmail)
    {
        return AccountUpdate::Run(*ftp, Keys("demo", "demo@example.com"), Keys(newEbay, newEmail), Copy());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }
    void init()
    {
        // The 7 is the use count that later tests read back as TallowmereTimesUsed, to prove that
        // the account's own data came through.
        QVERIFY(SeedDemoAccount(hosting.FtpRoot(), 7));
        hosting.ClearRefusals();
        ftp = new FtpClient("NMFTP1");
        ftp->Host = "127.0.0.1";
        ftp->Port = hosting.AccountPort();
        ftp->UserID = hosting.AccountUser();
        ftp->Password = hosting.AccountPassword();
        ftp->Connect();
        // Cleared last, so that the log-on is not in the wire log and the tests see only what the
        // update itself sends.
        hosting.ClearWireLog();
    }
    void cleanup()
    {
        delete ftp;
        ftp = nullptr;
        hosting.ClearRefusals();
        // Runs after every data row, failures and refusals included, so a path that forgets to
        // delete the local copy is caught here.
        QVERIFY(!QFileInfo::exists(Copy()));
    }

    // An empty message means that the change is allowed. The last row shows that "Demo" against
    // "demo" counts as a change, though both give the same key.
    void checksTheNewNames_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("message");
        QTest::newRow("same") << "demo" << "demo@example.com"
                              << "eBay username and email address are no different - account not updated";
        QTest::newRow("empty name") << "" << "demo@example.com"
                                    << "Your new eBay username must contain text - Please try again";
        QTest::newRow("empty e-mail") << "demo" << ""
                                      << "Your new email address must contain text - Please try again";
        QTest::newRow("no at") << "demo" << "demo.example.com"
                               << "Your new email address is not a valid email address (no @ or .) - Please try "
                                  "again";
        // "@." holds both characters the validity check asks for, yet leaves nothing to make a
        // folder name from, so it gets a message of its own.
        QTest::newRow("e-mail key empty") << "newname" << "@." << "Please enter a proper email address";
        QTest::newRow("line break") << "new\nname" << "demo@example.com"
                                    << "Your new eBay username can not hold a line break or control character - "
                                       "Please try again";
        QTest::newRow("outside 1252") << "demo" << QString::fromUtf8("d\u0101@example.com")
                                      << QString::fromUtf8("Your new email address can not hold the character "
                                                           "\"\u0101\" - Please try again");
        QTest::newRow("only the case differs") << "Demo" << "demo@example.com" << "";
    }

    void checksTheNewNames()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, message);
        QCOMPARE(AccountUpdate::CheckMessage("demo", "demo@example.com", ebay, email), message);
    }

    // `gone` is a path below both trees. A new e-mail address alone removes only "demo/demoexam",
    // since the user folder "demo" stays; a new user name removes "demo" itself.
    void renamesBothTrees_data()
    {
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("gone"); // what no longer stands
        QTest::newRow("e-mail") << "demo" << "other@example.com" << "demo/demoexam";
        QTest::newRow("user name") << "New Name" << "demo@example.com" << "demo";
        QTest::newRow("both") << "New Name" << "other@example.com" << "demo";
        // The keys stay: the folders are renamed onto themselves, the file is still told.
        QTest::newRow("neither key") << "Demo" << "demo@example.community" << "";
    }

    void renamesBothTrees()
    {
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(QString, gone);
        const QString root = hosting.FtpRoot();
        QCOMPARE(Run(ebay, email), Result::Updated);

        const Account::AccountKeys keys = Keys(ebay, email);
        const QString folder = keys.EbayId + "/" + keys.EmailFirst8;
        // For the row "both" this is Misc/1/3/116/newx-51-xname/otherexa/User.ini. The account
        // page is looked for under the same two folder names in Account/.
        const QString file = root + "Misc/1/3/116/" + folder + "/User.ini";
        const IniFile ini(file);
        QCOMPARE(ini.ReadString("UserPlan", "TallowmereTimesUsed"), QString("7"));
        QCOMPARE(ini.ReadString("UserDetails", "EbayId"), keys.EbayId);
        QCOMPARE(ini.ReadString("UserDetails", "EmailFirst8"), keys.EmailFirst8);
        QCOMPARE(ini.ReadString("UserDetails", "UpdatedDetails"), QString("Yes"));
        // Every other line stays.
        QList<QByteArray> lines = ReadFile(file).replace("\r", "").split('\n');
        QCOMPARE(lines.count("V2"), 1);
        // A text with n line ends splits into n + 1 pieces, so n + 2 means that the update adds
        // exactly one line to the seeded file and drops none.
        QCOMPARE(lines.size(), DemoAccountFile(7).count('\n') + 2);
        QCOMPARE(ReadFile(root + "Account/" + folder + "/Tallowmere.html"), QByteArray("page"));
        if (!gone.isEmpty()) {
            QVERIFY(!QFileInfo::exists(root + "Misc/1/3/116/" + gone));
            QVERIFY(!QFileInfo::exists(root + "Account/" + gone));
        }
    }

    // `remove` is taken away before the update and `stands` is the folder that must be left empty
    // after it. Without the e-mail level the user folder is still renamed; without the user level
    // nothing appears in Account/.
    void missingPageLevelsAreLeftToTheLogon_data()
    {
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("stands");
        QTest::newRow("no e-mail level") << "Account/demo/demoexam" << "Account/newx-51-xname/";
        QTest::newRow("no user level") << "Account/demo" << "Account/";
    }

    void missingPageLevelsAreLeftToTheLogon()
    {
        QFETCH(QString, remove);
        QFETCH(QString, stands);
        const QString root = hosting.FtpRoot();
        QVERIFY(QDir(root + remove).removeRecursively());
        // A missing page folder is no failure: the account file's tree is renamed all the same,
        // and the update makes no page folders to fill the gap.
        QCOMPARE(Run("New Name", "other@example.com"), Result::Updated);
        QVERIFY(QFileInfo::exists(root + "Misc/1/3/116/newx-51-xname/otherexa/User.ini"));
        QVERIFY(QFileInfo(root + stands).isDir());
        QVERIFY(QDir(root + stands).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    }

    // A user folder that already exists in either tree gives NameTaken, even when only an orphan
    // page folder is left. A clash of e-mail folders below the seller's own user folder gives
    // Failed instead.
    void takenTargetsChangeNothing_data()
    {
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("result");
        QTest::newRow("user name") << "Misc/1/3/116/someone/someonee/User.ini" << "someone" << "demo@example.com"
                                   << int(Result::NameTaken);
        QTest::newRow("orphan page folder") << "Account/someone/x/Tallowmere.html" << "someone" << "s@example.com"
                                            << int(Result::NameTaken);
        QTest::newRow("e-mail folder") << "Misc/1/3/116/demo/otherexa/User.ini" << "demo" << "other@example.com"
                                       << int(Result::Failed);
        QTest::newRow("page e-mail folder") << "Account/demo/otherexa/Tallowmere.html" << "demo"
                                            << "other@example.com" << int(Result::Failed);
    }

    void takenTargetsChangeNothing()
    {
        QFETCH(QString, taken);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        QFETCH(int, result);
        const QString root = hosting.FtpRoot();
        QVERIFY(WriteFile(root + taken, "someone else's"));
        // Taken after the foreign file is written, so the comparison also proves that this file is
        // untouched.
        const auto before = AccountTrees(root);
        QCOMPARE(int(Run(ebay, email)), result);
        QCOMPARE(AccountTrees(root), before);
        // Equal trees alone could also come from an undo. No rename and no store on the wire shows
        // that the clash is found before the first change.
        QVERIFY(hosting.WireCommands().filter(" RNFR ").isEmpty());
        QVERIFY(hosting.WireCommands().filter(" STOR ").isEmpty());
    }

    // Each refusal reads host, count, command prefix. "account 2 RNTO otherexa" lets the first
    // rename to otherexa pass and refuses the second, so the rows stop the update at different
    // depths. Only that one command is refused, which leaves the undo free to send the same kind
    // again.
    void refusedStepsAreUndone_data()
    {
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("ebay");
        QTest::addColumn<QString>("email");
        QTest::newRow("account file") << "account 1 STOR User.ini" << "demo" << "other@example.com";
        QTest::newRow("account file fetch") << "account 1 RETR User.ini" << "demo" << "other@example.com";
        QTest::newRow("page e-mail folder") << "account 2 RNTO otherexa" << "demo" << "other@example.com";
        QTest::newRow("first rename") << "account 1 RNTO newname" << "newname" << "demo@example.com";
        QTest::newRow("page user folder") << "account 2 RNTO newname" << "newname" << "other@example.com";
        QTest::newRow("e-mail folder") << "account 1 RNTO otherexa" << "newname" << "other@example.com";
    }

    void refusedStepsAreUndone()
    {
        QFETCH(QString, refusal);
        QFETCH(QString, ebay);
        QFETCH(QString, email);
        const QString root = hosting.FtpRoot();
        const auto before = AccountTrees(root);
        // A copy left from before is never sent.
        QVERIFY(WriteFile(Copy(), "[UserPlan]\r\nTallowmereTimesUsed=0\r\n"));
        QVERIFY(hosting.SetRefusals({refusal}));
        QCOMPARE(Run(ebay, email), Result::Failed);
        hosting.ClearRefusals();
        QCOMPARE(AccountTrees(root), before);
        // Exactly one refusal shows that the planned step was really reached and that the undo met
        // none of its own.
        QVERIFY2(hosting.WireLog().filter("< 550 Refused").size() == 1, qPrintable(hosting.WireLog().join('\n')));
    }

    // The host cuts "User.ini" short and still answers "226": nothing is renamed or sent.
    void cutAccountFileChangesNothing_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        for (const auto &[name, faults] : FaultFtpServer::CutAccountFileHosts())
            QTest::newRow(name.constData()) << faults;
    }
    // The reply code claims success, so the update has to notice the missing bytes by other means
    // before it changes anything.
    void cutAccountFileChangesNothing()
    {
        QFETCH(QJsonObject, faults);
        QTemporaryDir tree;
        const QString root = tree.path() + "/";
        QVERIFY(SeedDemoAccount(root, 7));
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults, tree.path()));
        FtpClient client("NMFTP1");
        ConnectTo(client, fault);
        const auto before = AccountTrees(root);
        QCOMPARE(AccountUpdate::Run(client, Keys("demo", "demo@example.com"), Keys("New Name", "other@example.com"),
                                    Copy()),
                 Result::Failed);
        QCOMPARE(AccountTrees(root), before);
        QVERIFY(fault.Commands().filter(QRegularExpression("^(RNFR|STOR) ")).isEmpty());

        // Whole again, the update goes through.
        faults.remove("retr_cut");
        fault.SetFaults(faults);
        QCOMPARE(AccountUpdate::Run(client, Keys("demo", "demo@example.com"), Keys("New Name", "other@example.com"),
                                    Copy()),
                 Result::Updated);
        QCOMPARE(IniFile(root + "Misc/1/3/116/newx-51-xname/otherexa/User.ini").ReadString("UserPlan",
                                                                                          "TallowmereTimesUsed"),
                 QString("7"));
    }

    // The host keeps only part of the account file put back by the undo and
    // still answers "226": the same bytes go again, so the account is as it was.
    void cutStoreOfTheUndoIsSentAgain_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<int>("stores");
        // The first store is the rewritten file, sent as text: the host cannot confirm it.
        const auto cut = [](int times) {
            // `times` counts the update's own store too. With 2, that store and the undo's first
            // are cut and the third is whole; with 3 the undo needs one more, which makes four.
            return QJsonObject{{"name", "User.ini"}, {"after", 30}, {"times", times}};
        };
        QTest::newRow("cut once, SIZE tells") << QJsonObject{{"stor_cut_name", cut(2)}} << 3;
        QTest::newRow("cut twice, the listing tells") << QJsonObject{{"stor_cut_name", cut(3)}, {"no_size", true}} << 4;
    }
    // Forces an undo by refusing the last rename, then cuts the stores with which the undo puts
    // the account file back.
    void cutStoreOfTheUndoIsSentAgain()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(int, stores);
        QTemporaryDir tree;
        const QString root = tree.path() + "/";
        QVERIFY(SeedDemoAccount(root, 7));
        // The account page's e-mail folder is the last rename: refused, everything is undone.
        faults.insert("rules", QJsonArray{FaultFtpServer::Rule("RNTO", {"550 Refused."}, 4)});
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults, tree.path()));
        FtpClient client("NMFTP1");
        ConnectTo(client, fault);
        const auto before = AccountTrees(root);
        QCOMPARE(AccountUpdate::Run(client, Keys("demo", "demo@example.com"), Keys("demo", "other@example.com"), Copy()),
                 Result::Failed);
        // The exact number matters both ways: fewer stores would mean that a cut went unnoticed,
        // more that a whole file was sent again.
        QCOMPARE(fault.Commands().filter(QRegularExpression("^STOR User\\.ini$")).size(), stores);
        QCOMPARE(AccountTrees(root), before);
        QCOMPARE(IniFile(root + "Misc/1/3/116/demo/demoexam/User.ini").ReadString("UserPlan", "TallowmereTimesUsed"),
                 QString("7"));
    }

    // The session drops at the last rename: the undo connects once more and puts everything back.
    void droppedSessionIsUndoneAfterOneReconnect()
    {
        FaultFtpServer fault;
        QTemporaryDir tree;
        const QString root = tree.path() + "/";
        QVERIFY(SeedDemoAccount(root, 7));
        // The fourth RNTO gets a 421 and the connection is closed, so the undo can not go on in
        // the session that made the first three renames.
        const QJsonObject drop{{"cmd", "RNTO"}, {"nth", 4}, {"lines", QJsonArray{"421 Going away."}}, {"close", true}};
        QVERIFY(fault.Start({{"rules", QJsonArray{drop}}}, tree.path()));
        FtpClient client("NMFTP1");
        client.Host = "127.0.0.1";
        client.Port = fault.Port();
        client.UserID = "u";
        client.Password = "p";
        client.Connect();
        const auto before = AccountTrees(root);
        QCOMPARE(AccountUpdate::Run(client, Keys("demo", "demo@example.com"), Keys("demo", "other@example.com"), Copy()),
                 Result::Failed);
        QCOMPARE(AccountTrees(root), before);
        // One session is the Connect above and the other is the undo's, so a second reconnect
        // would fail the test.
        QCOMPARE(fault.WireLog().filter("connect").size(), 2);
    }
};

// Runs without a GUI application, so these tests need no display. The class with Q_OBJECT stands
// in a .cpp file, which is why the moc output is included below it.
QTEST_GUILESS_MAIN(TestAccountUpdate)
#include "tst_accountupdate.moc"
