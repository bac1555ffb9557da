#include "core/HostingStandIn.h"
#include "core/TestSupport.h"
#include "hosting/ConnectionParameters.h"
#include "platform/FtpClient.h"
#include "platform/HostSettings.h"
#include "platform/HttpDownload.h"
#include "platform/IniFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>
#include <sys/socket.h>

using namespace TestSupport;

namespace {

// A connection is the test: true means something accepted it within a second. The socket closes
// when it goes out of scope, so the probe holds nothing open.
bool PortOpen(int port)
{
    QTcpSocket s;
    s.connectToHost(QStringLiteral("127.0.0.1"), quint16(port));
    return s.waitForConnected(1000);
}

// Walks files only and makes their parent folders on the way, so an empty folder is not carried
// over. A file b/c.txt below the source lands as b/c.txt below the target. QFile::copy does not
// overwrite, so the target is meant to be a fresh folder.
void CopyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(path, target);
    }
}

} // namespace

class TestHosting : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;
    // Shared by the slots under fixed file names, so a slot has to write or remove its file before
    // it reads it.
    QTemporaryDir scratch;

    // Downloads through the program's own HTTP code into a file and reads that back. A request
    // that did not open gives an empty array, as an empty page would; a caller that must tell them
    // apart passes status.
    QByteArray Get(const QString &path, long *status = nullptr)
    {
        const QString file = scratch.filePath("got");
        // Without this a request that writes nothing could be answered with the body of the one
        // before.
        QFile::remove(file);
        const HttpResult r = HttpDownloadToFile(hosting.HttpBase() + path, file);
        if (status)
            *status = r.status;
        return r.opened ? ReadFile(file) : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the slots, which would otherwise fail one by one for
        // want of a server.
        QVERIFY(hosting.Start());
        hosting.LoadSettings();
    }

    void layOutTheDesignTree()
    {
        // The root has to end in a slash, since folder and file names are appended to it directly.
        const QString root = hosting.FtpRoot();
        for (const QString &folder : QStringList{"Misc/1/3/116", "Account", "allproductusers/productnewusers/tallowmere",
                                      "Drive/" + HostingStandIn::TodayFolder()})
            QVERIFY2(QFileInfo(root + folder).isDir(), qPrintable(folder));
        const IniFile common(root + "Common/Common.ini");
        const QDate today = QDate::currentDate();
        // Dates stand without leading zeros: the fifth day is "5", not "05".
        QCOMPARE(common.ReadString("CommonDate", "Day"), QString::number(today.day()));
        QCOMPARE(common.ReadString("CommonDate", "Month"), QString::number(today.month()));
        QCOMPARE(common.ReadString("CommonDate", "Year"), QString::number(today.year()));
        QCOMPARE(common.ReadString("drv", "uh"), hosting.HttpBase() + "/data");
        // Seeded from the fixtures: the demo account.
        QVERIFY(QFileInfo::exists(root + "Misc/1/3/116/demo/demoexam/User.ini"));
    }

    void writesTheProgramSettings()
    {
        // Whole base addresses with scheme and port, so HostBase takes them as they are.
        QCOMPARE(HostSettings::HostBase("ParameterMirror1"), hosting.HttpBase() + "/mirror1");
        QCOMPARE(HostSettings::HostBase("MakerWebHost"), hosting.HttpBase() + "/maker");
        QCOMPARE(HostSettings::HostBase("ProgramWebSite"), hosting.HttpBase() + "/site");
        QCOMPARE(HostSettings::Value("StandardFtpPort"), QString("21"));
        // Only lengths are compared, for this password and the pieces below, so a failure prints
        // numbers and not the secret.
        QCOMPARE(HostSettings::Value("FallbackAccountPassword").size(), 25);
        // The pieces must add up to seven characters; how they are split, say 3+2+2 or 4+2+1, is
        // left open.
        QCOMPARE(HostSettings::Value("PasswordPiece1").size() + HostSettings::Value("PasswordPiece2").size()
                     + HostSettings::Value("PasswordPiece3").size(),
                 7);
    }

    void mirrorsServeWorkingParameters_data()
    {
        QTest::addColumn<QString>("mirror");
        QTest::newRow("1") << "ParameterMirror1";
        QTest::newRow("2") << "ParameterMirror2";
        QTest::newRow("3") << "ParameterMirror3";
    }
    // Follows the program's way from a mirror to its FTP sessions: download the parameter file,
    // read it with the password pieces from the settings, then log in to both hosts with exactly
    // what came out.
    void mirrorsServeWorkingParameters()
    {
        QFETCH(QString, mirror);
        const QString file = scratch.filePath("tempextract.ini");
        QVERIFY(HttpDownloadToFile(HostSettings::HostBase(mirror) + "/de786sdt8f9.ini", file).opened);
        ConnectionParameters p;
        ReadConnectionParameters(IniFile(file), PasswordPieces::FromSettings(), p);
        QCOMPARE(p.AccountPort.toInt(), hosting.AccountPort());
        QCOMPARE(p.DataPort.toInt(), hosting.DataPort());
        // Both clients are declared outside the loop because the shared tree check below needs the
        // two sessions still open.
        FtpClient account(QStringLiteral("NMFTP1")), data(QStringLiteral("NMFTP_DATASERVER"));
        // The tuples carry pointers to the clients, so the copies that auto makes still act on the
        // objects above. Both tuples must have the same element types, or the braced list cannot
        // be deduced.
        for (auto [ftp, host, port, user, pass] :
             {std::tuple{&account, p.AccountHost, p.AccountPort, p.AccountUser, p.AccountPassword},
              std::tuple{&data, p.DataHost, p.DataPort, p.DataUser, p.DataPassword}}) {
            ftp->Host = host;
            ftp->Port = port.toInt();
            ftp->UserID = user;
            ftp->Password = pass;
            ftp->Connect();
            QCOMPARE(ftp->PrintWorkingDir(), QString("/"));
        }
        // One shared tree.
        data.MakeDirectory("Drive/" + HostingStandIn::TodayFolder() + "/shared" + mirror);
        // Made through the data host and looked for through the account host. The mirror's name is
        // part of the folder, as in "sharedParameterMirror1", so a row cannot pass on a folder
        // left by the row before.
        QVERIFY(account.FolderExists("Drive/" + HostingStandIn::TodayFolder() + "/shared" + mirror));
        // The fallback password is also taken by the account host.
        FtpClient fallback(QStringLiteral("NMFTP1"));
        fallback.Host = p.AccountHost;
        fallback.Port = p.AccountPort.toInt();
        fallback.UserID = p.AccountUser;
        fallback.Password = HostSettings::Value("FallbackAccountPassword");
        fallback.Connect();
        QVERIFY(fallback.Connected());
    }

    void webHostsServeTheirFiles()
    {
        long status = 0;
        QVERIFY(Get("/maker/cannotconnect999.ini").contains("yesno4"));
        QVERIFY(Get("/site/Program/programlogonhtml.html").contains("<html>"));
        QVERIFY(Get("/site/help.htm").contains("<html>"));
        QVERIFY(Get("/site/downloadnew.htm").contains("<html>"));
        QVERIFY(Get("/maker/Common/HelpDirectoryLogon.htm").contains("<html>"));
        const QByteArray fallback = Get("/site/newftp.ini");
        QVERIFY(fallback.contains("Port=" + QByteArray::number(hosting.AccountPort())));
        // The data web host shows the shared tree's Drive/ and nothing else of it.
        Get("/data/Misc/1/3/116/demo/demoexam/User.ini", &status);
        // status is a long, and QCOMPARE wants both sides of one type, hence the L.
        QCOMPARE(status, 404L);
        Get("/data/Common/Common.ini", &status);
        QCOMPARE(status, 404L);
    }

    // eBay's feedback pages by user name; every request is logged with its status.
    void feedbackPagesByUser()
    {
        // The exact count further down holds only if requests of earlier slots are gone.
        hosting.ClearHttpLog();
        const QString view = "/outside/feedback/ws/eBayISAPI.dll?ViewFeedback&userid=";
        QCOMPARE(Get(view + "demo&items=200"),
                 ReadFile(QStringLiteral(TALLOWMERE_SOURCE_DIR) + "/tests/fixtures/hosting/web/outside/feedback/demo.html"));
        const QByteArray hostile = Get(view + "hostile");
        QVERIFY(hostile.contains("<script>alert(\"x\")</script>"));
        // A body of about 100 kB also shows that a long answer arrives whole.
        QVERIFY(hostile.contains(QByteArray(99993, 'z')));
        long status = 0;
        // Four names without a page: an unknown one, one that decodes to "../site/help", an empty
        // one, and a query that gives userid twice.
        for (const char *user : {"nobody", "..%2Fsite%2Fhelp", "", "demo&userid=two"}) {
            // Reset for each name, so the 404 of the previous one cannot pass for this one's
            // answer.
            status = 0;
            QVERIFY(Get(view + user, &status).isEmpty());
            QCOMPARE(status, 404L);
        }
        const QStringList log = hosting.HttpLog();
        // One request for demo, one for hostile and four refused ones make six.
        QCOMPARE(log.size(), 6);
        // The query is logged as it was sent, followed by the protocol and the status.
        QCOMPARE(log.first(), "GET " + view + "demo&items=200 HTTP/1.1 200");
        QVERIFY(log.last().endsWith(" 404"));
    }

    void everyCatalogueEntryHasAPlaceholder()
    {
        // The page icons of webroot.txt, and every background the program carries.
        QStringList names;
        QFile list(FixturePath("hosting/webroot.txt"));
        QVERIFY(list.open(QIODevice::ReadOnly));
        for (const QByteArray &raw : list.readAll().split('\n'))
            names << QString::fromUtf8(raw.trimmed());
        QFile backgrounds(SourceDir() + "/resources/catalogues/backgrounds.txt");
        QVERIFY(backgrounds.open(QIODevice::ReadOnly));
        // Blank lines are dropped here because the prefix would hide them from the test for empty
        // names below. The same goes for the '#' test: it skips comment lines of webroot.txt only,
        // since a background's name already begins with "Common/BG/".
        for (const QByteArray &raw : backgrounds.readAll().split('\n'))
            if (!raw.trimmed().isEmpty())
                names << "Common/BG/" + QString::fromUtf8(raw.trimmed());
        int checked = 0;
        for (const QString &name : names) {
            if (name.isEmpty() || name.startsWith(u'#'))
                continue;
            const QString path = hosting.WebFolder() + "webroot/" + name;
            // QFileInfo gives size 0 for a file that does not exist, so this one test covers both
            // a missing and an empty placeholder.
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(name));
            ++checked;
        }
        // Keeps the loop from passing on lists that came out short or empty. The sum is 251, and
        // it has to be changed along with the lists; a name listed twice counts twice.
        QCOMPARE(checked, 21 + 230);
        // Pictures are real pictures of their kind.
        QVERIFY(Get("/webroot/Common/BG/marble/Bmarble3.JPG").startsWith("\xFF\xD8\xFF"));
        QVERIFY(Get("/webroot/Common/EFFECTS/snow1.gif").startsWith("GIF89a"));
        // P is not a hex digit, so the escape ends after 89 and the letters follow as they are.
        QVERIFY(Get("/webroot/Images/worddoc.png").startsWith("\x89PNG"));
    }

    void logsTheWireInOrder()
    {
        // Drops the traffic of earlier slots, so that the first entry is this client's connect.
        hosting.ClearWireLog();
        FtpClient ftp(QStringLiteral("NMFTP1"));
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = hosting.AccountPort();
        ftp.UserID = hosting.AccountUser();
        ftp.Password = hosting.AccountPassword();
        ftp.Connect();
        ftp.Mode(FtpTransferType::Ascii);
        const QStringList log = hosting.WireLog();
        // WireCommands gives the client's commands under the name of their host, with the password
        // masked. The connect entry is in the full log but not in this list.
        QCOMPARE(hosting.WireCommands(), QStringList({"account USER " + hosting.AccountUser(), "account PASS ****",
                                                      "account TYPE A"}));
        QVERIFY(log.first().endsWith(" connect"));
        // Neither side keeps a password.
        QVERIFY(!log.join('\n').contains(hosting.AccountPassword()));
    }

    // Account settings: a refusal answers only the n-th matching command of its host, and does nothing.
    void refusesTheNthMatchingCommand()
    {
        // Gives back a client that is logged in and already stands in Drive, so the names used
        // below are relative to that folder.
        const auto client = [this](int port, const QString &user, const QString &password) {
            auto ftp = std::make_unique<FtpClient>(QStringLiteral("NMFTP1"));
            ftp->Host = QStringLiteral("127.0.0.1");
            ftp->Port = port;
            ftp->UserID = user;
            ftp->Password = password;
            ftp->Connect();
            ftp->ChangeDir(QStringLiteral("Drive"));
            return ftp;
        };
        const auto account = client(hosting.AccountPort(), hosting.AccountUser(), hosting.AccountPassword());
        const auto data = client(hosting.DataPort(), hosting.DataUser(), hosting.DataPassword());
        const QString drive = hosting.FtpRoot() + "Drive/";
        const QString local = scratch.filePath("User.ini");
        QVERIFY(WriteFile(local, "new"));
        // The two contents differ so that the file itself tells later whether an upload took
        // place.
        QVERIFY(WriteFile(drive + "User.ini", "old"));

        // Counted from the moment the lines stand: commands before them do not count.
        account->MakeDirectory("refused0");
        // A line names the host, which match to refuse, the command and a text to match. "refused"
        // matches the folder names below: on the account host refused1 is the first match and
        // passes, refused2 is the second and gets 550, refused3 is the third and passes.
        QVERIFY(hosting.SetRefusals({"account 2 MKD refused", "account 1 STOR User.ini"}));
        account->MakeDirectory("refused1");
        data->MakeDirectory("refused-data"); // the other host is not counted
        try {
            account->MakeDirectory("refused2");
            QFAIL("the second MKD was not refused");
        } catch (const FtpError &e) {
            QCOMPARE(e.Code(), 550);
        }
        account->MakeDirectory("refused3");
        try {
            account->Upload(local, "User.ini");
            QFAIL("the STOR was not refused");
        } catch (const FtpError &e) {
            QCOMPARE(e.Code(), 550);
        }
        // The session goes on; a spent line refuses nothing more.
        account->Upload(local, "other.ini");
        for (const char *made : {"refused0", "refused1", "refused-data", "refused3"})
            QVERIFY2(QFileInfo(drive + made).isDir(), made);
        QVERIFY(!QFileInfo::exists(drive + "refused2"));
        // The old content shows that the refused STOR did not even empty the file.
        QCOMPARE(ReadFile(drive + "User.ini"), QByteArray("old"));
        QCOMPARE(ReadFile(drive + "other.ini"), QByteArray("new"));

        // Written again, the lines count afresh; cleared, nothing is refused.
        QVERIFY(hosting.SetRefusals({"account 1 STOR User.ini"}));
        QVERIFY_THROWS_EXCEPTION(FtpError, account->Upload(local, "User.ini"));
        hosting.ClearRefusals();
        account->Upload(local, "User.ini");
        QCOMPARE(ReadFile(drive + "User.ini"), QByteArray("new"));
    }

    void restartKeepsTheSharedTree()
    {
        // An instance of its own, since stopping the shared one would take it from the other
        // slots.
        HostingStandIn own;
        QVERIFY(own.Start());
        const QString kept = own.FtpRoot() + "Misc/1/3/116/seller/shopowne/User.ini";
        QVERIFY(WriteFile(kept, "[UserPlan]\r\nTallowmereTimesUsed=4\r\n"));
        // Noted before Stop, to be compared with what the second Start comes up with.
        const int account = own.AccountPort(), data = own.DataPort();
        const QString web = own.HttpBase();
        own.Stop();
        QVERIFY(own.Start());
        QCOMPARE(ReadFile(kept), QByteArray("[UserPlan]\r\nTallowmereTimesUsed=4\r\n"));
        // The ports stay with the tree, so earlier listings' addresses keep working.
        QCOMPARE(own.AccountPort(), account);
        QCOMPARE(own.DataPort(), data);
        QCOMPARE(own.HttpBase(), web);
        QCOMPARE(IniFile(own.FtpRoot() + "Common/Common.ini").ReadString("drv", "uh"), own.HttpBase() + "/data");

        // A second start on the same tree finds its ports taken: it says so and stops.
        const QString state = QDir::cleanPath(own.FtpRoot() + "..");
        // The second process gets a settings path in a separate folder. That this file is missing
        // afterwards shows it gave up before writing settings.
        QTemporaryDir other;
        QProcess second;
        // With both channels merged, the message is found whether it goes to standard output or to
        // standard error.
        second.setProcessChannelMode(QProcess::MergedChannels);
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        second.start(python, {SourceDir() + "/tools/hosting/hosting.py", "--settings", other.filePath("settings.ini"),
                              "--state", state});
        QVERIFY(second.waitForFinished(20000));
        const QByteArray said = second.readAll();
        // Python ends with 1 on an uncaught exception, so 2 marks a deliberate refusal.
        QCOMPARE(second.exitCode(), 2);
        QVERIFY2(said.contains("cannot listen on 127.0.0.1:" + QByteArray::number(account) + " for the account FTP host")
                     && said.contains(QFile::encodeName(state + "/ports")),
                 said.constData());
        QVERIFY(!QFileInfo::exists(other.filePath("settings.ini")));
        QVERIFY(PortOpen(account));
    }

    // A build lays out the program folder; the settings file the stand-in
    // wrote there stays, one is laid out only where there is none.
    void buildKeepsTheStandInsSettings()
    {
        QTemporaryDir program;
        const QString settings = program.filePath("settings.ini");
        QVERIFY(WriteFile(settings, "[Hosts]\r\nWebRoot=http://127.0.0.1:4711/webroot/\r\n"));
        // An outdated help page beside the settings: it has to be replaced while the settings
        // stay, which shows that only the settings file is spared.
        QVERIFY(WriteFile(program.filePath("help/help.html"), "old help"));
        // Runs the layout script by itself, without a build. CMake wants the -D definitions before
        // -P. A time-out and a nonzero exit code both give false.
        auto layOut = [&] {
            QProcess cmake;
            cmake.start("cmake", {"-DFROM=" + SourceDir() + "/resources/program", "-DTO=" + program.path(), "-P",
                                  SourceDir() + "/cmake/LayOutProgramFolder.cmake"});
            return cmake.waitForFinished(60000) && cmake.exitCode() == 0;
        };
        QVERIFY(layOut());
        QCOMPARE(ReadFile(settings), QByteArray("[Hosts]\r\nWebRoot=http://127.0.0.1:4711/webroot/\r\n"));
        QCOMPARE(ReadFile(program.filePath("help/help.html")), ReadFile(SourceDir() + "/resources/program/help/help.html"));
        // The other half of the rule: with the file gone, the next run has to lay out the one from
        // the resources.
        QVERIFY(QFile::remove(settings));
        QVERIFY(layOut());
        QCOMPARE(ReadFile(settings), ReadFile(SourceDir() + "/resources/program/settings.ini"));
    }

    // A browser that stops a picture load hangs up mid-answer: the stand-in
    // says nothing of it and goes on serving.
    void clientThatHangsUpIsNormal()
    {
        QTemporaryDir state;
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        p.start(python, {SourceDir() + "/tools/hosting/hosting.py", "--settings", state.filePath("settings.ini"),
                         "--state", state.path(), "--exit-on-stdin-eof"});
        QVERIFY(p.waitForStarted());
        const QString ready = state.filePath("ready");
        // Polls up to 200 times at 50 ms, about ten seconds at most. waitForReadyRead returns
        // early when output arrives, so the wait may be shorter.
        for (int i = 0; i < 200 && !QFileInfo::exists(ready); ++i)
            p.waitForReadyRead(50);
        QVERIFY(QFileInfo::exists(ready));
        const QUrl base(QString::fromUtf8(ReadFile(ready)).section("http_base=", 1).section('\n', 0, 0));
        // QUrl gives -1 where no port is found, so a missing key or a broken address stops here.
        QVERIFY(base.port() > 0);

        // One long answer and one ordinary page, so the hang-up is tried with both sizes.
        for (const char *path : {"/outside/feedback/ws/eBayISAPI.dll?ViewFeedback&userid=hostile", "/maker/Common/HelpDirectoryLogon.htm"}) {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), quint16(base.port()));
            QVERIFY(s.waitForConnected(5000));
            s.write(QByteArray("GET ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            // The request has to leave the socket first; the reset below would discard it if it
            // were still waiting to be sent.
            QVERIFY(s.waitForBytesWritten(5000));
            // Hang up at once with a reset, as a cancelled load does.
            const linger reset{1, 0};
            // Lingering switched on with a time of zero makes the close send a reset in place of
            // the orderly end.
            QCOMPARE(setsockopt(int(s.socketDescriptor()), SOL_SOCKET, SO_LINGER, &reset, sizeof reset), 0);
            s.abort();
        }
        // Still serving, and nothing said of the hang-ups.
        const QString got = scratch.filePath("after-hangup");
        QVERIFY(HttpDownloadToFile(base.toString() + "/maker/Common/HelpDirectoryLogon.htm", got).opened);
        QByteArray out;
        // Collects for the full 1.5 seconds and does not stop at the first output, since a
        // complaint about the hang-up may come late.
        QDeadlineTimer settle(1500);
        while (!settle.hasExpired()) {
            p.waitForReadyRead(100);
            out += p.readAll();
        }
        QVERIFY2(!out.contains("Traceback") && !out.contains("Error"), out.constData());
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(5000));
    }

    void startsFromAFreshTreeAndStopsCleanly()
    {
        // Nothing but the tool, its seeds and the catalogues: no build output needed.
        QTemporaryDir clone;
        // These three folders are the whole clone, so a start that needs anything else of the
        // source tree fails here.
        for (const char *part : {"tools/hosting", "tests/fixtures/hosting", "resources/catalogues"})
            CopyTree(SourceDir() + "/" + part, clone.path() + "/" + part);
        QProcess p;
        // The paths given to the tool are relative and resolve inside the clone. It has no build
        // folder yet, so the tool must make one.
        p.setWorkingDirectory(clone.path());
        p.setProcessChannelMode(QProcess::MergedChannels);
        const QString python = QFileInfo::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
        p.start(python, {"tools/hosting/hosting.py", "--settings", "build/bin/settings.ini", "--state", "build/hosting"});
        QVERIFY(p.waitForStarted());
        QByteArray out;
        for (int i = 0; i < 200 && !QFileInfo::exists(clone.path() + "/build/hosting/ready"); ++i) {
            p.waitForReadyRead(50);
            // Output read while waiting is kept, since the banner is looked for in it below.
            out += p.readAll();
        }
        QVERIFY(QFileInfo::exists(clone.path() + "/build/bin/settings.ini"));
        // The banner may still be on its way on a busy machine.
        for (int i = 0; i < 100 && !out.contains("web hosts:"); ++i) {
            p.waitForReadyRead(100);
            out += p.readAll();
        }
        QVERIFY2(out.contains("account FTP host: 127.0.0.1:") && out.contains("web hosts:"), out.constData());
        const int port = QString::fromUtf8(ReadFile(clone.path() + "/build/hosting/ready"))
                             .section("account_ftp_port=", 1).section('\n', 0, 0).toInt();
        QVERIFY(PortOpen(port));
        // On Unix this sends SIGTERM. Had the signal simply killed the process, QProcess would
        // report CrashExit, so the normal exit with code 0 shows that the tool handles it.
        p.terminate();
        QVERIFY(p.waitForFinished(5000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(!PortOpen(port));
        QVERIFY(!QFileInfo::exists(clone.path() + "/build/hosting/ready"));
    }
};

// Needs no display: the slots use sockets, files and processes, so a core application is enough.
QTEST_GUILESS_MAIN(TestHosting)
#include "tst_hosting.moc"
