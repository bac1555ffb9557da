#include "core/FaultFtpServer.h"
#include "core/FifoTrap.h"
#include "core/HostingStandIn.h"
#include "core/TestSupport.h"
#include "platform/FtpClient.h"
#include "platform/LocalWait.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTcpServer>
#include <QTest>
#include <QTimer>

using namespace TestSupport;

class TestFtpClient : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;
    // Shared by all tests and removed with the test object, so tests use their own file names to
    // stay independent.
    QTemporaryDir local;

    // Takes the server as a parameter because tests that stop a server must use one of their own.
    // The settings are written again on each call, so a client can be moved to a restarted server
    // on another port.
    static void LogOn(FtpClient &ftp, const HostingStandIn &on)
    {
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = on.AccountPort();
        ftp.UserID = on.AccountUser();
        ftp.Password = on.AccountPassword();
        ftp.TimeOut = 5000;
        ftp.Connect();
    }
    void LogOn(FtpClient &ftp) { LogOn(ftp, hosting); }

    // The time-out is in milliseconds. Tests about slow or late answers pass their own, so that
    // they need not wait the full two seconds.
    static void LogOn(FtpClient &ftp, const FaultFtpServer &fault, int timeOut = 2000)
    {
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = fault.Port();
        ftp.UserID = QStringLiteral("user");
        ftp.Password = QStringLiteral("secret");
        ftp.TimeOut = timeOut;
        ftp.Connect();
    }
    static QJsonObject Rules(const QJsonObject &rule) { return {{"rules", QJsonArray{rule}}}; }

    static QByteArray Bytes(int size, char seed)
    {
        QByteArray b(size, Qt::Uninitialized);
        // The first part repeats every 256 bytes, and the shift adds one after each 2048. Byte 0
        // is the seed and byte 2048 is the seed plus 1, so blocks that are swapped, lost or sent
        // twice change the content and not only the length.
        for (int i = 0; i < size; ++i)
            b[i] = char(seed + i * 7 + (i >> 11));
        return b;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(hosting.Start());
    }
    void init()
    {
        // Tests compare the whole wire log, so commands of an earlier test must not remain in it.
        hosting.ClearWireLog();
    }

    void transcriptOfASession()
    {
        const QString picture = local.filePath("photo.jpg");
        const QString page = local.filePath("page.html");
        // Larger than one block, and not a multiple of it.
        const QByteArray pictureBytes = Bytes(3 * 1024 * 1024 + 17, 'a');
        const QByteArray pageBytes = "<html>\r\n<body>caf\xe9</body>\r\n</html>\r\n";
        QVERIFY(WriteFile(picture, pictureBytes));
        QVERIFY(WriteFile(page, pageBytes));
        const QString folder = QStringLiteral("Drive/") + HostingStandIn::TodayFolder();

        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp);
        QVERIFY(ftp.Connected());
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
        ftp.ChangeDir(folder);
        QCOMPARE(ftp.PrintWorkingDir(), QString("/") + folder);
        ftp.MakeDirectory(QStringLiteral("0shopownebig"));
        QVERIFY(ftp.FolderExists(QStringLiteral("0shopownebig")));
        ftp.Mode(FtpTransferType::Image);
        ftp.Upload(picture, QStringLiteral("photo.jpg"));
        ftp.Mode(FtpTransferType::Local8);
        ftp.Upload(page, QStringLiteral("page.html"));
        QVERIFY(ftp.FileExists(QStringLiteral("page.html")));
        QVERIFY(!ftp.FileExists(QStringLiteral("nothere.html")));
        const QString back = local.filePath("back.jpg");
        ftp.Download(QStringLiteral("photo.jpg"), back);
        ftp.Disconnect();
        QVERIFY(!ftp.Connected());

        const QString remote = hosting.FtpRoot() + folder + QStringLiteral("/0shopownebig/");
        QVERIFY(ReadFile(remote + "photo.jpg") == pictureBytes);
        QVERIFY(ReadFile(remote + "page.html") == pageBytes);
        QVERIFY(ReadFile(back) == pictureBytes);

        // Exactly what the caller asked for, and nothing of its own.
        const QStringList expected = {
            "USER " + hosting.AccountUser(), "PASS ****", "PWD", "CWD " + folder, "PWD", "MKD 0shopownebig",
            "CWD 0shopownebig", "TYPE I", "PASV", "STOR photo.jpg", "SIZE photo.jpg", "TYPE L 8", "PASV",
            "STOR page.html", "SIZE page.html", "RNFR page.html", "RNTO page.html", "RNFR nothere.html",
            "SIZE photo.jpg", "PASV", "RETR photo.jpg", "QUIT"};
        QCOMPARE(ftp.CommandLog(), expected);
        QStringList wire;
        for (const QString &c : expected)
            wire << "account " + c;
        QCOMPARE(hosting.WireCommands(), wire);
        QVERIFY(!ftp.CommandLog().join(u'\n').contains(hosting.AccountPassword()));
    }

    void unconnectedClientSendsNothing()
    {
        FtpClient ftp(QStringLiteral("NMFTP_DATASERVER"));
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = hosting.DataPort();
        try {
            ftp.Mode(FtpTransferType::Local8);
            QFAIL("TYPE on an unconnected client must fail");
        } catch (const FtpError &e) {
            QCOMPARE(QString::fromStdString(e.what()), QString("Not Connected"));
        }
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.PrintWorkingDir());
        QVERIFY(ftp.CommandLog().isEmpty());
        // The wire log also records connections, so an empty one shows that the client did not
        // even open a socket.
        QVERIFY(hosting.WireLog().isEmpty());
    }

    void connectWhenConnectedDoesNothing()
    {
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp);
        ftp.ChangeDir(QStringLiteral("Common"));
        ftp.Port = 1; // a changed setting does not matter to a connected client
        ftp.Connect();
        // Still being in the changed folder proves that the old session went on; a new one would
        // have started at the root. The single connect entry confirms it.
        QCOMPARE(ftp.PrintWorkingDir(), QString("/Common"));
        QCOMPARE(hosting.WireLog().filter(" connect").size(), 1);
    }

    void refusesLineBreaksInArguments_data()
    {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("argument");
        // A line break ends an FTP command, so the text after it would reach the server as a
        // command of its own, here a deletion.
        QTest::newRow("CWD CR LF") << 0 << QStringLiteral("Common\r\nDELE Common.ini");
        QTest::newRow("MKD LF") << 1 << QStringLiteral("a\nb");
        QTest::newRow("STOR NUL") << 2 << QStringLiteral("x") + QChar(0) + QStringLiteral("y");
        QTest::newRow("RNTO CR") << 3 << QStringLiteral("a\rb");
    }
    void refusesLineBreaksInArguments()
    {
        QFETCH(int, op);
        QFETCH(QString, argument);
        const QString file = local.filePath("small.txt");
        QVERIFY(WriteFile(file, "x"));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp);
        // The log holds the logon commands by now. An unchanged size afterwards means that the
        // argument was checked before anything was sent.
        const int sent = ftp.CommandLog().size();
        try {
            switch (op) {
            case 0: ftp.ChangeDir(argument); break;
            case 1: ftp.MakeDirectory(argument); break;
            case 2: ftp.Upload(file, argument); break;
            // The bad part is the second name, yet the RNFR for the first must not go out either,
            // or the server would be left waiting for an RNTO.
            case 3: ftp.Rename(QStringLiteral("Common"), argument); break;
            }
            QFAIL("the argument must be refused");
        } catch (const FtpError &) {
        }
        QCOMPARE(ftp.CommandLog().size(), sent);
        QVERIFY(ftp.Connected());
        // A correct answer here shows that client and server are still in step after the refusal.
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
        QVERIFY(hosting.WireCommands().filter("DELE").isEmpty());
    }

    void failedRepliesRaise()
    {
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp);
        try {
            ftp.ChangeDir(QStringLiteral("NoSuchFolder"));
            QFAIL("CWD into a missing folder must fail");
        } catch (const FtpError &e) {
            QCOMPARE(e.Code(), 550);
        }
        QVERIFY(!ftp.FolderExists(QStringLiteral("NoSuchFolder")));
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Rename(QStringLiteral("nothere"), QStringLiteral("x")));
        // A failed download leaves the local file as it was.
        const QString kept = local.filePath("kept.txt");
        QVERIFY(WriteFile(kept, "old"));
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Download(QStringLiteral("nothere.txt"), kept));
        QCOMPARE(ReadFile(kept), QByteArray("old"));
        // A missing local file fails before anything is sent.
        const int sent = ftp.CommandLog().size();
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Upload(local.filePath("missing.bin"), QStringLiteral("m.bin")));
        QCOMPARE(ftp.CommandLog().size(), sent);
        // So does a FIFO, without waiting for a writer.
        FifoTrap fifo(local.filePath("fifo.bin"));
        QVERIFY(fifo.IsValid());
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Upload(fifo.Path(), QStringLiteral("f.bin")));
        QVERIFY2(!fifo.Waited(), "the upload waited on a FIFO");
        QCOMPARE(ftp.CommandLog().size(), sent);
        QVERIFY(ftp.Connected());
    }

    void wrongPasswordLeavesItDisconnected()
    {
        FtpClient ftp(QStringLiteral("NMFTP1"));
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = hosting.AccountPort();
        ftp.UserID = hosting.AccountUser();
        ftp.Password = QStringLiteral("wrong");
        try {
            ftp.Connect();
            QFAIL("a wrong password must fail");
        } catch (const FtpError &e) {
            QCOMPARE(e.Code(), 530);
        }
        QVERIFY(!ftp.Connected());
    }

    void silentServerTimesOut()
    {
        // A listener that never greets.
        QTcpServer silent;
        // The system accepts the connection for the listener, so connecting succeeds and only the
        // wait for the greeting can run out.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        ftp.Host = QStringLiteral("127.0.0.1");
        ftp.Port = silent.serverPort();
        ftp.TimeOut = 200;
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Connect());
        QVERIFY(!ftp.Connected());
    }

    void droppedSessionIsAnError()
    {
        // A separate server, because stopping the shared one would break the tests that follow.
        HostingStandIn own;
        QVERIFY(own.Start());
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, own);
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
        own.Stop();
        // The break comes to light with the first command after it. From then on the client
        // behaves like one that was never connected, which the next call checks through its
        // message.
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.ChangeDir(QStringLiteral("Common")));
        QVERIFY(!ftp.Connected());
        try {
            ftp.Mode(FtpTransferType::Image);
            QFAIL("the dropped client must count as unconnected");
        } catch (const FtpError &e) {
            QCOMPARE(QString::fromStdString(e.what()), QString("Not Connected"));
        }
    }

    void droppedIdleSessionReconnects()
    {
        HostingStandIn own;
        QVERIFY(own.Start());
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, own);
        own.Stop();
        // No command was sent in between, so the client has had no error to learn from. Connect
        // must find out by itself that the old session is dead, and not return early as it does
        // for a live one.
        QVERIFY(own.Start());
        // The session that went away while idle is noticed: Connect logs on anew.
        LogOn(ftp, own);
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
    }

    void repliesThatAreNoFtpReplies_data()
    {
        QTest::addColumn<QString>("greeting");
        // A reply starts with exactly three digits. Several rows would pass a loose number
        // conversion, such as the sign, the leading blank and the zeros.
        QTest::newRow("two digits") << "22 short";
        QTest::newRow("sign") << "-99 minus";
        QTest::newRow("leading blank") << " 25 blank";
        QTest::newRow("zeros") << "000 zero";
        // Reading just the first three digits would give 220, a valid greeting.
        QTest::newRow("four digits") << "2200 long";
        QTest::newRow("six hundred") << "600 high";
        QTest::newRow("letters") << "2x0 letters";
    }
    void repliesThatAreNoFtpReplies()
    {
        QFETCH(QString, greeting);
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"greeting", QJsonArray{greeting}}}));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        QVERIFY_THROWS_EXCEPTION(FtpError, LogOn(ftp, fault));
        QVERIFY(!ftp.Connected());
        // Not even USER may go out after an unreadable greeting.
        QVERIFY(fault.Commands().isEmpty());
    }

    void preliminaryReplyIsFollowedByTheFinalOne()
    {
        FaultFtpServer fault;
        // A reply in the 100s announces that another will follow. Both lines answer the same CWD,
        // and the second one decides.
        QVERIFY(fault.Start(Rules(FaultFtpServer::Rule("CWD", {"150 Looking", "550 No such folder."}))));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        try {
            ftp.ChangeDir(QStringLiteral("Missing"));
            QFAIL("a 550 after a 150 must fail");
        } catch (const FtpError &e) {
            QCOMPARE(e.Code(), 550);
        }
        QVERIFY(!ftp.FolderExists(QStringLiteral("Missing")));
        // The session stays in step.
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
        QVERIFY(ftp.Connected());
    }

    void endlessRepliesAreCut_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("endless line") << "endless_line";
        QTest::newRow("endless multi-line reply") << "endless_multiline";
    }
    void endlessRepliesAreCut()
    {
        QFETCH(QString, kind);
        QJsonObject rule = FaultFtpServer::Rule("PWD", {});
        // The kind is the name of the switch that the fault server looks for in the rule, so each
        // row turns on one sort of endless answer.
        rule.insert(kind, true);
        FaultFtpServer fault;
        QVERIFY(fault.Start(Rules(rule)));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault, 20000);
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.PrintWorkingDir());
        // The rest of the endless answer would still be arriving, so the connection cannot be used
        // for another command.
        QVERIFY(!ftp.Connected());
    }

    void slowServersAreGivenUp_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<bool>("retr");
        QTest::newRow("greeting one byte at a time")
            << QJsonObject{{"greeting_trickle", 0.25}} << false;
        // Sixty bytes at 0.15 seconds each take about nine seconds. Every gap is well inside the
        // time-out of 500 ms, so waiting for the next byte alone would never end the transfer.
        QTest::newRow("RETR one byte at a time")
            << QJsonObject{{"retr_trickle", 0.15}} << true;
    }
    void slowServersAreGivenUp()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(bool, retr);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults));
        QVERIFY(WriteFile(fault.Root() + "/slow.txt", QByteArray(60, 'x')));
        const QString kept = local.filePath("slow.txt");
        QVERIFY(WriteFile(kept, "old"));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        if (!retr) {
            // Each byte comes well inside the time-out; the whole reply does not.
            QVERIFY_THROWS_EXCEPTION(FtpError, LogOn(ftp, fault, 1000));
        } else {
            LogOn(ftp, fault, 500);
            QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Download(QStringLiteral("slow.txt"), kept));
            // The local file keeps its old content even though part of the new one had already
            // arrived.
            QCOMPARE(ReadFile(kept), QByteArray("old"));
        }
    }

    void steadyTransferIsNotCut()
    {
        // 4 KB every 0.2 s: slower than the time-out's span, far above the least rate.
        FaultFtpServer fault;
        // Twelve chunks take about 2.4 seconds, eight times the time-out of 300 ms, at roughly 20
        // KB a second. The trickling RETR above manages about seven bytes a second. A transfer is
        // thus judged by its progress and not by its total length.
        QVERIFY(fault.Start({{"retr_trickle", 0.2}, {"retr_chunk", 4096}}));
        const QByteArray bytes = Bytes(4096 * 12, 'q');
        QVERIFY(WriteFile(fault.Root() + "/steady.bin", bytes));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault, 300);
        ftp.Download(QStringLiteral("steady.bin"), local.filePath("steady.bin"));
        QVERIFY(ReadFile(local.filePath("steady.bin")) == bytes);
    }

    void lateReplyDropsTheSession()
    {
        // The 1 limits the rule to the first PWD, so the one after the new logon gets the normal
        // answer at once.
        QJsonObject rule = FaultFtpServer::Rule("PWD", {"257 \"/late\" is the current folder."}, 1);
        rule.insert("delay", 1.0);
        FaultFtpServer fault;
        QVERIFY(fault.Start(Rules(rule)));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault, 300);
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.PrintWorkingDir());
        QVERIFY(!ftp.Connected());
        // The late answer is never taken for the next one: a new session answers.
        LogOn(ftp, fault, 300);
        // On the old connection this call could have read "/late", which arrives 0.7 seconds after
        // the client gave up.
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
    }

    void eventsRunAtTheirIntervalWhileCommandsWait()
    {
        // A zero timer fires once each time the program's events run.
        int runs = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&runs] { ++runs; });
        tick.start(0);

        // Answers that come at once are taken from the socket: the events run
        // at their interval, not once or twice for every command.
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp);
        QElapsedTimer series;
        series.start();
        runs = 0;
        for (int i = 0; i < 300 || series.elapsed() < 5 * LocalWait::EventIntervalMs; ++i)
            QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
        const qint64 elapsed = series.elapsed();
        const QString seen = QString("%1 runs in %2 ms").arg(runs).arg(elapsed);
        QVERIFY2(runs <= elapsed / LocalWait::EventIntervalMs + 3, qPrintable(seen));
        QVERIFY2(runs >= 2, qPrintable(seen));

        // An answer that takes long is waited for with the events running throughout.
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"slow", QJsonObject{{"PWD", 0.6}}}}));
        FtpClient slow(QStringLiteral("NMFTP1"));
        LogOn(slow, fault);
        runs = 0;
        QCOMPARE(slow.PrintWorkingDir(), QString("/"));
        QVERIFY2(runs >= 20, qPrintable(QString::number(runs)));
    }

    void idleTimeoutOfTheServerIsNoticed()
    {
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"idle_421", 0.2}}));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        // Three times the server's idle limit of 0.2 seconds, so its closing message is already
        // waiting when the next command is sent.
        QTest::qWait(600);
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.ChangeDir(QStringLiteral("/")));
        QVERIFY(!ftp.Connected());
        LogOn(ftp, fault);
        QCOMPARE(ftp.PrintWorkingDir(), QString("/"));
    }

    void dataConnectionGoesToTheControlHost()
    {
        FaultFtpServer fault;
        // The passive reply names a host that is not the server. The upload arrives all the same,
        // because the client takes only the port from that reply and connects to the host it is
        // already talking to.
        QVERIFY(fault.Start({{"pasv_address", "10.255.0.7"}}));
        const QString file = local.filePath("pasv.bin");
        QVERIFY(WriteFile(file, Bytes(5000, 'p')));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        ftp.Upload(file, QStringLiteral("pasv.bin"));
        QCOMPARE(ReadFile(fault.Root() + "/pasv.bin"), ReadFile(file));
        QCOMPARE(ftp.Size(QStringLiteral("pasv.bin")), qint64(5000));
    }

    void uploadCutPartWay_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("small file: the server's size tells") << 5000;
        // Far more than the socket buffers hold, so the client must still be sending when the
        // connection breaks.
        QTest::newRow("large file: the connection breaks") << 24 * 1024 * 1024;
    }
    void uploadCutPartWay()
    {
        QFETCH(int, size);
        FaultFtpServer fault;
        // The first upload is cut after 1000 bytes.
        QVERIFY(fault.Start({{"stor_cut", QJsonObject{{"nth", 1}, {"after", 1000}}}}));
        const QString file = local.filePath("cut.bin");
        QVERIFY(WriteFile(file, Bytes(size, 'c')));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        bool failed = false;
        try {
            ftp.Upload(file, QStringLiteral("cut.bin"));
        } catch (const FtpError &) {
            failed = true;
        }
        // Either the client sees the break, or the server's size shows it.
        if (!failed) {
            // A small file can fit into the buffers whole, and then Upload returns without an
            // error. Comparing Size with the local length is what tells: 1000 against 5000.
            QVERIFY(ftp.Connected());
            QCOMPARE(ftp.Size(QStringLiteral("cut.bin")), qint64(1000));
        }
        // For the large file only a reported failure passes; the quiet outcome is accepted for the
        // small one alone.
        QVERIFY(failed || size < 1024 * 1024);
    }

    // A "226" after a transfer cut short: only a size the server announced tells.
    void cutDownloadIsNoDownload_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<bool>("binary");
        QTest::addColumn<QString>("outcome"); // "raises", "confirmed", "unconfirmed"
        const QJsonObject cut{{"retr_cut", QJsonObject{{"after", 30}}}};
        QJsonObject cutNamed = cut, cutNoSize = cut;
        cutNamed.insert("no_size", true);
        cutNamed.insert("retr_names_size", true);
        cutNoSize.insert("no_size", true);
        QTest::newRow("cut, SIZE tells") << cut << true << "raises";
        QTest::newRow("cut, the 150 reply names the size") << cutNamed << true << "raises";
        QTest::newRow("cut, nothing tells") << cutNoSize << true << "unconfirmed";
        QTest::newRow("cut, text type") << cut << false << "unconfirmed";
        QTest::newRow("whole, SIZE") << QJsonObject() << true << "confirmed";
        QTest::newRow("whole, the 150 reply")
            << QJsonObject{{"no_size", true}, {"retr_names_size", true}} << true << "confirmed";
    }
    void cutDownloadIsNoDownload()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(bool, binary);
        QFETCH(QString, outcome);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults));
        const QByteArray bytes = Bytes(200, 'u');
        QVERIFY(WriteFile(fault.Root() + "/User.ini", bytes));
        const QString kept = local.filePath("kept.ini");
        QVERIFY(WriteFile(kept, "old"));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        if (binary)
            ftp.Mode(FtpTransferType::Image);
        if (outcome == "raises") {
            QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Download(QStringLiteral("User.ini"), kept));
            QCOMPARE(ReadFile(kept), QByteArray("old"));
            QVERIFY(ftp.Connected());
        } else {
            QCOMPARE(ftp.Download(QStringLiteral("User.ini"), kept), outcome == "confirmed");
            QCOMPARE(ReadFile(kept), outcome == "confirmed" ? bytes : bytes.left(30));
        }
        // A text transfer may change line ends: its size is never asked.
        QCOMPARE(fault.Commands().filter("SIZE").isEmpty(), !binary);
    }

    // However the server announces a file, no more than the cap is read:
    // a larger file is refused and the local copy stays as it was.
    void downloadsStopAtTheCap_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::newRow("size from SIZE") << QJsonObject();
        QTest::newRow("size in the 150 reply") << QJsonObject{{"no_size", true}, {"retr_names_size", true}};
        QTest::newRow("no size announced") << QJsonObject{{"no_size", true}};
    }
    void downloadsStopAtTheCap()
    {
        QFETCH(QJsonObject, faults);
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults));
        QVERIFY(WriteFile(fault.Root() + "/huge.ini", Bytes(int(FtpClient::MaxDownloadSize) + 1, 'h')));
        const QString kept = local.filePath("huge.ini");
        QVERIFY(WriteFile(kept, "old"));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        ftp.Mode(FtpTransferType::Image);
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Download(QStringLiteral("huge.ini"), kept));
        QCOMPARE(ReadFile(kept), QByteArray("old"));
        QVERIFY(ftp.Connected());
    }

    // A "226" after a store cut short, from a server without SIZE: its listing tells.
    void cutStoreWithoutSize_data()
    {
        QTest::addColumn<QJsonObject>("faults");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("cut, Unix listing") << QJsonObject{{"no_size", true}} << true << "raises";
        QTest::newRow("cut, DOS listing") << QJsonObject{{"no_size", true}, {"list_style", "dos"}} << true << "raises";
        QTest::newRow("cut, no listing") << QJsonObject{{"no_size", true}, {"no_list", true}} << true << "unconfirmed";
        QTest::newRow("whole, Unix listing") << QJsonObject{{"no_size", true}} << false << "confirmed";
        QTest::newRow("whole, DOS listing") << QJsonObject{{"no_size", true}, {"list_style", "dos"}} << false
                                            << "confirmed";
    }
    void cutStoreWithoutSize()
    {
        QFETCH(QJsonObject, faults);
        QFETCH(bool, cut);
        QFETCH(QString, outcome);
        if (cut)
            faults.insert("stor_cut", QJsonObject{{"nth", 1}, {"after", 1000}});
        FaultFtpServer fault;
        QVERIFY(fault.Start(faults));
        const QString file = local.filePath("photo 1.jpg");
        QVERIFY(WriteFile(file, Bytes(20000, 'c')));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        ftp.Mode(FtpTransferType::Image);
        if (outcome == "raises")
            QVERIFY_THROWS_EXCEPTION(FtpError, ftp.Upload(file, QStringLiteral("photo 1.jpg")));
        else
            QCOMPARE(ftp.Upload(file, QStringLiteral("photo 1.jpg")), outcome == "confirmed");
        QVERIFY(ftp.Connected());
    }

    void sizeWithoutAnAnswer()
    {
        FaultFtpServer fault;
        QVERIFY(fault.Start({{"no_size", true}}));
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        // An unanswered size question is no error but gives -1, which cannot be confused with an
        // empty file's 0.
        QCOMPARE(ftp.Size(QStringLiteral("x")), qint64(-1));
        QVERIFY(ftp.Connected());
    }

    void argumentsGoOutAsWindows1252()
    {
        FaultFtpServer fault;
        QVERIFY(fault.Start());
        FtpClient ftp(QStringLiteral("NMFTP1"));
        LogOn(ftp, fault);
        ftp.MakeDirectory(QString::fromUtf8("caf\xC3\xA9\xE2\x82\xAC"));
        // The euro sign is byte 80 in Windows-1252 and has no place in Latin-1, so this tells the
        // two apart. The server's list shows each received byte as one character.
        QVERIFY(fault.Commands().contains(QString::fromLatin1("MKD caf\xE9\x80")));
        // A character without a Windows-1252 form is refused before anything is sent.
        const int sent = int(fault.Commands().size());
        QVERIFY_THROWS_EXCEPTION(FtpError, ftp.MakeDirectory(QString::fromUtf8("snow\xE2\x98\x83")));
        QCOMPARE(fault.Commands().size(), sent);
        QVERIFY(ftp.Connected());
    }
};

// Sockets need an application object, but no window is shown.
QTEST_GUILESS_MAIN(TestFtpClient)
#include "tst_ftpclient.moc"
