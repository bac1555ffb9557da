#include "core/HostingStandIn.h"
#include "hosting/ConnectionParameters.h"
#include "hosting/ServerConnection.h"
#include "hosting/Tgetparamsdata.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"
#include "shell/Program.h"
#include "shell/TForm1.h"
#include "shell/TMovingFolderProgress.h"
#include "window/HostingWindowSupport.h"
#include "core/LocalHttpServer.h"

#include <QDir>
#include <QFileInfo>
#include <QTcpServer>
#include <QTest>

using namespace TestSupport;
using ServerConnection::Outcome;

namespace {

// When the program gives up on the mirrors or on the account host, it shows these two messages, in
// this order.
const QString Communication = QLatin1String(ServerConnection::CommunicationErrorMessage);
const QString Firewall = QLatin1String(ServerConnection::FirewallMessage);

// A parameter file whose keys hold the given pieces.
QByteArray ParameterFile(const QString &host, const QStringList &accountPorts, const QString &dataPort8 = "10")
{
    // Most values repeat the number of their key, such as a85=u85, so an assembled string shows
    // which pieces were used and in what order. QStringList::value gives an empty string for a
    // port piece the caller left out.
    QStringList l;
    l << "[awx]" << "hh=" + host << "[apnn]" << "ap8=" + accountPorts.value(0) << "ap5=" + accountPorts.value(1)
      << "ap1=" + accountPorts.value(2) << "[axnn]" << "a1=u1" << "a7=u7" << "a2=u2" << "a3=u3" << "a85=u85"
      << "a42=u42" << "a43=u43" << "[awxnn]" << "aw10=p10" << "aw74=p74" << "aw12=p12" << "aw92=p92" << "aw43=p43"
      << "[dpwx]" << "hh=data.example" << "[dppnn]" << "dp8=" + dataPort8 << "dp2=20" << "dp5=30" << "[dpxnn]"
      << "d99=e99" << "d87=e87" << "d22=e22" << "d3=e3" << "d5=e5" << "d26=e26" << "d25=e25" << "[dpwxnn]"
      << "dw2=q2" << "dw48=q48" << "dw12=q12" << "dw28=q28" << "dw76=q76";
    return (l.join("\r\n") + "\r\n").toUtf8();
}


} // namespace

class TestConnection : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

    TForm1 *StartProgram(ProgramFixture &fx) { return StartOnStandIn(fx, hosting); }

    ConnectionParameters StandInParameters() const
    {
        ConnectionParameters p;
        p.AccountHost = p.DataHost = QStringLiteral("127.0.0.1");
        p.AccountPort = QString::number(hosting.AccountPort());
        p.AccountUser = hosting.AccountUser();
        p.AccountPassword = hosting.AccountPassword();
        p.DataPort = QString::number(hosting.DataPort());
        p.DataUser = hosting.DataUser();
        p.DataPassword = hosting.DataPassword();
        return p;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }
    // Runs before each test function and each data row, so checks of the wire log see only the
    // traffic of their own row.
    void init()
    {
        hosting.ClearWireLog();
    }

    void parameterAssembly_data()
    {
        QTest::addColumn<QStringList>("ports");
        QTest::addColumn<QString>("dataPort8");
        QTest::addColumn<QString>("accountPort");
        QTest::addColumn<QString>("dataPort");
        QTest::addColumn<bool>("malformed");
        QTest::newRow("summed") << QStringList{"1000", "200", "21"} << "10" << "1221" << "60" << false;
        QTest::newRow("signed") << QStringList{"+30", "-5", "0"} << "-60" << "25" << "-10" << false;
        QTest::newRow("account port abc") << QStringList{"1", "abc", "2"} << "10" << "old" << "old" << true;
        QTest::newRow("account port empty") << QStringList{"1", "", "2"} << "10" << "old" << "old" << true;
        QTest::newRow("data port 1.5") << QStringList{"1", "2", "3"} << "1.5" << "6" << "old" << true;
    }
    void parameterAssembly()
    {
        QFETCH(QStringList, ports);
        QFETCH(QString, dataPort8);
        QFETCH(QString, accountPort);
        QFETCH(QString, dataPort);
        QFETCH(bool, malformed);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.ini");
        QVERIFY(WriteFile(path, ParameterFile("acc.example", ports, dataPort8)));
        ConnectionParameters p;
        p.AccountPort = p.AccountUser = p.AccountPassword = p.DataHost = p.DataPort = p.DataUser = p.DataPassword
            = QStringLiteral("old");
        bool raised = false;
        try {
            ReadConnectionParameters(IniFile(path), {"ab", "cdef", "g"}, p);
        } catch (const std::invalid_argument &) {
            raised = true;
        }
        QCOMPARE(raised, malformed);
        QCOMPARE(p.AccountHost, QString("acc.example"));
        QCOMPARE(p.AccountPort, accountPort);
        QCOMPARE(p.DataPort, dataPort);
        if (accountPort == "old") {
            // Reading ended at the account port: everything after it is as it was.
            QCOMPARE(p.AccountUser, QString("old"));
            QCOMPARE(p.DataPassword, QString("old"));
            return;
        }
        QCOMPARE(p.AccountUser, QString("u1u7u2u3u85u42u43"));
        QCOMPARE(p.AccountPassword, QString("abp10p74p12cdefp92p43g"));
        QCOMPARE(p.DataHost, QString("data.example"));
        if (!malformed) {
            QCOMPARE(p.DataUser, QString("e99e87e22e3e5e26e25"));
            QCOMPARE(p.DataPassword, QString("abq2q48q12cdefq28q76g"));
        } else {
            QCOMPARE(p.DataUser, QString("old"));
        }
    }

    void mirrorFailover_data()
    {
        QTest::addColumn<QString>("mirror1");
        QTest::addColumn<QString>("mirror2");
        QTest::addColumn<QString>("mirror3");
        QTest::addColumn<QString>("host"); // where the parameters come from; empty: none
        const QString down = QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::ClosedPort());
        QTest::newRow("mirror 1 down") << down << "m2" << "m3" << "m2.example";
        QTest::newRow("mirror 1 answers 404") << "missing" << "m2" << "m3" << "m2.example";
        QTest::newRow("mirror 1 sends too much") << "big" << "m2" << "m3" << "m2.example";
        QTest::newRow("mirrors 1 and 2 fail") << down << "missing" << "m3" << "m3.example";
        QTest::newRow("all down") << down << down << down << QString();
    }
    void mirrorFailover()
    {
        QFETCH(QString, mirror1);
        QFETCH(QString, mirror2);
        QFETCH(QString, mirror3);
        QFETCH(QString, host);
        for (const char *m : {"m2", "m3"})
            QVERIFY(hosting.WriteWebFile(QString(m) + "/de786sdt8f9.ini",
                                         ParameterFile(QString(m) + ".example", {"1", "2", "3"})));
        QVERIFY(hosting.WriteWebFile("big/de786sdt8f9.ini", ParameterFile("big.example", {"1", "2", "3"}) + "[pad]\r\nx="
                                                               + QByteArray(MaxParameterFileBytes, 'x') + "\r\n"));
        DialogScript dialogs;
        if (host.isEmpty())
            dialogs.Expect(Dialogs::Kind::Message, Communication).Expect(Dialogs::Kind::Message, Firewall);
        ProgramFixture fx;
        StartProgram(fx);
        const auto address = [this](const QString &m) { return m.startsWith("http") ? m : hosting.HttpBase() + "/" + m; };
        HostSettings::SetValue("ParameterMirror1", address(mirror1));
        HostSettings::SetValue("ParameterMirror2", address(mirror2));
        HostSettings::SetValue("ParameterMirror3", address(mirror3));
        Tgetparamsdata *getparams = Windows().getparamsdata;
        getparams->Params.AccountHost = QStringLiteral("before");
        getparams->FetchParameters();
        QCOMPARE(getparams->Params.AccountHost, host.isEmpty() ? QString("before") : host);
        QVERIFY(dialogs.AllShown());
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "tempextract.ini"));
    }

    void parameterFileThatCannotBeWrittenTriesEveryMirror()
    {
        // Its own server, because LastPath is needed to see which mirror was asked last. Each
        // mirror answers with a good file, so the failure comes from writing it and not from the
        // download.
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.body = ParameterFile("m.example", {"1", "2", "3"});
        for (const char *m : {"/m1", "/m2", "/m3"})
            server.Route(QByteArray(m) + "/de786sdt8f9.ini", r);
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, Communication).Expect(Dialogs::Kind::Message, Firewall);
        ProgramFixture fx;
        StartProgram(fx);
        for (int m = 1; m <= 3; ++m)
            HostSettings::SetValue(QString("ParameterMirror%1").arg(m), server.BaseUrl() + QString("/m%1").arg(m));
        // A folder in the file's place: no mirror's file can be written (as root too).
        QVERIFY(QDir().mkpath(ProgramFolder() + "tempextract.ini"));
        Windows().getparamsdata->FetchParameters();
        QVERIFY(dialogs.AllShown());
        // The path of mirror 3 shows that a failed write moves on to the next mirror just as a
        // failed download does.
        QCOMPARE(server.LastPath(), QByteArray("/m3/de786sdt8f9.ini"));
        QVERIFY(Windows().getparamsdata->Params.AccountHost.isEmpty());
    }

    void parameterFileIsTheOwnersOnly()
    {
        ProgramFixture fx;
        StartProgram(fx);
        const QString file = ProgramFolder() + "tempextract.ini";
        // Calls the download step alone, which leaves the file on disk; after FetchParameters it
        // would be deleted and there would be nothing to inspect.
        QVERIFY(Windows().getparamsdata->DownloadFile(hosting.HttpBase() + "/mirror1/de786sdt8f9.ini", file));
        // Masks out everything except reading by group and others, and expects neither bit to be
        // set, since the file holds log-on data.
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    }

    void malformedParameterFileIsDeletedToo()
    {
        // The account port pieces are 1, x and 3, so the file downloads well but cannot be summed.
        QVERIFY(hosting.WriteWebFile("bad/de786sdt8f9.ini", ParameterFile("bad.example", {"1", "x", "3"})));
        DialogScript dialogs;
        ProgramFixture fx;
        StartProgram(fx);
        HostSettings::SetValue("ParameterMirror1", hosting.HttpBase() + "/bad");
        // Malformed content is not treated like a mirror that is down: the exception leaves
        // FetchParameters, even though only mirror 1 was changed here.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Windows().getparamsdata->FetchParameters());
        // The host was read before the port failed, so the parameters are left partly replaced
        // after the exception.
        QCOMPARE(Windows().getparamsdata->Params.AccountHost, QString("bad.example"));
        QVERIFY(!QFileInfo::exists(ProgramFolder() + "tempextract.ini"));
    }

    // The whole path in its required order: fetch the parameters, log on to the account host,
    // configure the data client, then connect for publishing.
    void standInParametersConnectBothHosts()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        Windows().getparamsdata->FetchParameters();
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Connected);
        // The form has not been shown, so isVisible would be false. isVisibleTo asks whether the
        // widget would appear if its parent did.
        QVERIFY(form->Imageloading->isVisibleTo(form->Imageloading->parentWidget()));
        form->ConfigureDataFtp();
        QVERIFY(form->ConnectForPublishing());
        QVERIFY(form->AccountFtp->Connected() && form->DataFtp->Connected());
        // 230 is the FTP reply for a completed log-on. One such line means the data client logged
        // on once, however many tries publishing made.
        QCOMPARE(hosting.WireLog().filter(QRegularExpression("^data .* < 230")).size(), 1);
        QVERIFY(dialogs.Seen().isEmpty());
    }

    void logonLadderOrderOnTheWire()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        // Attempt 1 reaches the data host (the account user is unknown there),
        // attempt 2 the standard port with a wrong password, attempt 3 the fallback password.
        ConnectionParameters p = StandInParameters();
        p.AccountPort = QString::number(hosting.DataPort());
        p.AccountPassword = QStringLiteral("wrong");
        Windows().getparamsdata->Params = p;
        // The standard port is the real account port here, so attempts 2 and 3 reach the right
        // host after attempt 1 went to the data host.
        HostSettings::SetValue("StandardFtpPort", QString::number(hosting.AccountPort()));
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Connected);
        QStringList wire;
        for (const QString &line : hosting.WireLog()) {
            const QStringList parts = line.split(' ');
            // Keeps commands sent by the client and the replies 230 (logged on) and 530 (refused).
            // The greeting and other replies are dropped, so the comparison does not depend on
            // them.
            if (line.contains(" > ") || line.contains(" < 230") || line.contains(" < 530"))
                wire << parts.at(0) + ' ' + parts.at(2) + ' ' + parts.at(3);
        }
        // Three groups of three, one for each attempt. The order matters: given port with given
        // password, standard port with given password, standard port with fallback password.
        const QStringList expected = {"data > USER", "data > PASS", "data < 530", "account > USER",
                                      "account > PASS", "account < 530", "account > USER", "account > PASS",
                                      "account < 230"};
        QCOMPARE(wire, expected);
        QVERIFY(dialogs.Seen().isEmpty());
    }

    void unreachableAccountHostStops()
    {
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, Communication).Expect(Dialogs::Kind::Message, Firewall);
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        ConnectionParameters p = StandInParameters();
        // A port that is not a number counts as one more failed attempt; the ladder goes on to the
        // standard port, where nothing listens either.
        p.AccountPort = QStringLiteral("not a number");
        p.AccountPassword = QStringLiteral("wrong");
        Windows().getparamsdata->Params = p;
        HostSettings::SetValue("StandardFtpPort", QString::number(LocalHttpServer::ClosedPort()));
        // The notice file of the stand-in does not retire the build.
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Stopped);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 2);
        QVERIFY(!form->AccountFtp->Connected());
        // No command reached either host, so the messages came from failed connections and not
        // from a refused log-on.
        QVERIFY(hosting.WireLog().isEmpty());
    }

    void unreachableAccountHostStopsTheUpdate()
    {
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, Communication).Expect(Dialogs::Kind::Message, Firewall);
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        ConnectionParameters p = StandInParameters();
        p.AccountPort = QString::number(LocalHttpServer::ClosedPort());
        Windows().getparamsdata->Params = p;
        HostSettings::SetValue("StandardFtpPort", QString::number(LocalHttpServer::ClosedPort()));
        // Points the update's fallback file at a folder that does not exist, so the ladder has no
        // further host to try.
        HostSettings::SetValue("ProgramWebSite", hosting.HttpBase() + "/nothing-here");
        QCOMPARE(form->ConnectAccountForUpdate(), Outcome::Stopped);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 2);
        // After a stopped update the loading picture must be hidden again, whereas a successful
        // log-on leaves it showing.
        QVERIFY(!form->Imageloading->isVisibleTo(form->Imageloading->parentWidget()));
    }

    void allMirrorsDownThenTheLadderStops()
    {
        DialogScript dialogs;
        // One pair of messages comes from the failed fetch and a second pair from the failed
        // log-on, which makes the four counted below.
        for (int i = 0; i < 2; ++i)
            dialogs.Expect(Dialogs::Kind::Message, Communication).Expect(Dialogs::Kind::Message, Firewall);
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        const QString down = QStringLiteral("http://127.0.0.1:%1").arg(LocalHttpServer::ClosedPort());
        for (const char *key : {"ParameterMirror1", "ParameterMirror2", "ParameterMirror3"})
            HostSettings::SetValue(key, down);
        Windows().getparamsdata->FetchParameters();
        // The parameters are still empty: every attempt fails without traffic.
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Stopped);
        QVERIFY(dialogs.AllShown());
        QCOMPARE(dialogs.Seen().size(), 4);
        QVERIFY(hosting.WireLog().isEmpty());
    }

    void retireNoticeFor999()
    {
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        QVERIFY(hosting.WriteWebFile("retired/cannotconnect999.ini", "[UD]\r\nyesno4=999\r\n"));
        // Checks first that the notice can be downloaded at all, so that a wrong outcome further
        // down is not caused by the web server.
        QVERIFY(form->DownloadUrlToFile(hosting.HttpBase() + "/retired/cannotconnect999.ini", fx.DataFolder() + "/probe.ini"));
        DialogScript dialogs;
        HostSettings::SetValue("MakerWebHost", hosting.HttpBase() + "/retired");
        ConnectionParameters p = StandInParameters();
        // Both the given port and the standard port are closed, because the notice file matters
        // only once the log-on attempts have failed.
        p.AccountPort = QString::number(LocalHttpServer::ClosedPort());
        Windows().getparamsdata->Params = p;
        HostSettings::SetValue("StandardFtpPort", QString::number(LocalHttpServer::ClosedPort()));
        form->show();
        // Retired replaces Stopped and also its messages: the progress window takes the place of
        // the form and no dialog appears.
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Retired);
        QVERIFY(!form->isVisible());
        QVERIFY(Windows().MovingFolderProgress->isVisible());
        QVERIFY(dialogs.Seen().isEmpty());
    }

    void noticeFileRetires_data()
    {
        QTest::addColumn<QByteArray>("notice");
        QTest::addColumn<bool>("retired");
        QTest::newRow("999") << QByteArray("[UD]\r\nyesno4=999\r\n") << true;
        // The value must match 999 exactly; 998 or a missing key gives the ordinary stop.
        QTest::newRow("other value") << QByteArray("[UD]\r\nyesno4=998\r\n") << false;
        QTest::newRow("no key") << QByteArray("[UD]\r\n") << false;
    }
    void noticeFileRetires()
    {
        QFETCH(QByteArray, notice);
        QFETCH(bool, retired);
        QVERIFY(hosting.WriteWebFile("notice/cannotconnect999.ini", notice));
        QTemporaryDir dir;
        const QString file = dir.filePath("tempsettings.ini");
        ConnectionParameters p; // no host: every attempt fails
        p.AccountPort = QStringLiteral("21");
        FtpClient ftp(QStringLiteral("NMFTP1"));
        // The ladder takes its client, parameters, addresses and download function as arguments,
        // so it can be run here without any window.
        const Outcome outcome = ServerConnection::LogonLadder(
            &ftp, p, QStringLiteral("fallback"), hosting.HttpBase() + "/notice/cannotconnect999.ini", file,
            [](const QString &url, const QString &f) { return HttpDownloadToFile(url, f).opened; });
        QCOMPARE(outcome, retired ? Outcome::Retired : Outcome::Stopped);
    }

    void updateLadderUsesTheFallbackFile_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("user");
        QTest::addColumn<bool>("connected");
        QTest::newRow("port given") << QString::number(hosting.AccountPort()) << hosting.AccountUser() << true;
        // The port in the fallback file may be empty, and then the standard port is used, but an
        // empty user name makes the attempt fail.
        QTest::newRow("empty port: standard port") << QString() << hosting.AccountUser() << true;
        QTest::newRow("empty user") << QString::number(hosting.AccountPort()) << QString() << false;
    }
    void updateLadderUsesTheFallbackFile()
    {
        QFETCH(QString, port);
        QFETCH(QString, user);
        QFETCH(bool, connected);
        hosting.LoadSettings();
        QVERIFY(hosting.WriteWebFile("fallback/newftp.ini",
                                     ("[FTP]\r\nPort=" + port + "\r\nHost=127.0.0.1\r\nUsername=" + user + "\r\n").toUtf8()));
        ConnectionParameters p = StandInParameters();
        p.AccountPassword = QStringLiteral("wrong");
        // User and password are both wrong, so the attempts with the given parameters are refused.
        // What can log on is the user from the fallback file together with the fallback password.
        p.AccountUser = QStringLiteral("nobody");
        HostSettings::SetValue("StandardFtpPort", QString::number(hosting.AccountPort()));
        QTemporaryDir dir;
        FtpClient ftp(QStringLiteral("NMFTP1"));
        const Outcome outcome = ServerConnection::UpdateLadder(
            &ftp, p, HostSettings::Value("FallbackAccountPassword"), hosting.HttpBase() + "/fallback/newftp.ini",
            dir.filePath("tempsettings.ini"),
            [](const QString &url, const QString &f) { return HttpDownloadToFile(url, f).opened; });
        QCOMPARE(outcome, connected ? Outcome::Connected : Outcome::Stopped);
        QCOMPARE(ftp.Connected(), connected);
        if (connected)
            QCOMPARE(ftp.TimeOut, 5000);
    }

    void dataClientSettings_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("expected");
        QTest::newRow("2121") << "2121" << 2121;
        // Zero, an empty value and text all lead to 21, the usual FTP port.
        QTest::newRow("0") << "0" << 21;
        QTest::newRow("empty") << "" << 21;
        QTest::newRow("abc") << "abc" << 21;
    }
    void dataClientSettings()
    {
        QFETCH(QString, port);
        QFETCH(int, expected);
        ConnectionParameters p;
        p.DataHost = QStringLiteral("data.example");
        p.DataPort = port;
        p.DataUser = QStringLiteral("d");
        p.DataPassword = QStringLiteral("dp");
        FtpClient ftp(QStringLiteral("NMFTP_DATASERVER"));
        // A port that no row expects, so a result of 21 must have been written by
        // ConfigureDataClient and not left over.
        ftp.Port = 999;
        ServerConnection::ConfigureDataClient(ftp, p);
        QCOMPARE(ftp.Port, expected);
        QCOMPARE(ftp.Host, QString("data.example"));
        QCOMPARE(ftp.UserID + ftp.Password, QString("ddp"));
        // Configuring fills in the fields and opens no connection; that is left to publishing.
        QVERIFY(!ftp.Connected());
    }

    void publishingConnects()
    {
        DialogScript dialogs;
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        Windows().getparamsdata->Params = StandInParameters();
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Connected);
        form->ConfigureDataFtp();
        // Drops the account log-on from the log, so the exact comparison below covers publishing
        // alone.
        hosting.ClearWireLog();
        // First publish: the data client's type command fails unconnected, the second try connects.
        QVERIFY(form->ConnectForPublishing());
        // The account client is already connected and sends nothing here. The log masks the
        // password, hence the asterisks.
        QCOMPARE(hosting.WireCommands(), QStringList({"data USER " + hosting.DataUser(), "data PASS ****"}));
        QCOMPARE(form->DataFtp->TimeOut, 3000);
        // Second publish: both pass their first try at once, the data client gets TYPE L 8.
        hosting.ClearWireLog();
        QVERIFY(form->ConnectForPublishing());
        // A client that is still connected is not logged on again, so a second publish costs a
        // single command.
        QCOMPARE(hosting.WireCommands(), QStringList({"data TYPE L 8"}));
        // Reconnecting a connected client only sets the type.
        hosting.ClearWireLog();
        form->ReconnectForPublishing(form->AccountFtp);
        QCOMPARE(hosting.WireCommands(), QStringList({"account TYPE L 8"}));
        QVERIFY(dialogs.Seen().isEmpty());
    }

    void publishingCannotConnect()
    {
        DialogScript dialogs;
        dialogs.Expect(Dialogs::Kind::Message, QLatin1String(ServerConnection::CannotConnectMessage));
        ProgramFixture fx;
        TForm1 *form = StartProgram(fx);
        ConnectionParameters p = StandInParameters();
        // The account host works and the data host does not, so the message must come from the
        // data client's failure.
        p.DataPort = QString::number(LocalHttpServer::ClosedPort());
        Windows().getparamsdata->Params = p;
        QCOMPARE(form->ConnectAccountForLogon(), Outcome::Connected);
        form->ConfigureDataFtp();
        QVERIFY(!form->ConnectForPublishing());
        QVERIFY(dialogs.AllShown());
        // A failed publish does not drop the account connection.
        QVERIFY(form->AccountFtp->Connected());
        QVERIFY(!form->DataFtp->Connected());
        // The third reconnect try's error reaches the caller.
        QVERIFY_THROWS_EXCEPTION(FtpError, form->ReconnectForPublishing(form->DataFtp));
    }
};

// As the class is declared in this source file, its moc output has to be included after it for the
// program to link.
QTEST_MAIN(TestConnection)
#include "tst_connection.moc"
