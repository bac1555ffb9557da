#include "core/HostingStandIn.h"
#include "core/LocalHttpServer.h"
#include "core/TestSupport.h"
#include "platform/HttpDownload.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTest>
#include <stdexcept>

using namespace TestSupport;

namespace {
// 37 is odd and so shares no factor with 256, which means the values repeat only after 256 steps:
// 11, 48, 85 and so on. Any body of 256 bytes or more therefore holds every value, and a dropped
// or doubled byte shifts the pattern and fails the comparison.
QByteArray BinaryBytes(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char((i * 37 + 11) % 256)); // every byte value, CR, LF and NUL among them
    return bytes;
}
} // namespace

// Qt Test pairs slots by name: x_data fills a table, then x runs once for each row. The QFETCH
// names and types must match the addColumn calls, or the test aborts.
class TestDownload : public QObject
{
    Q_OBJECT
    HostingStandIn hosting;

private Q_SLOTS:
    void initTestCase() { QVERIFY(hosting.Start()); }

    void answeredBodyIsWrittenByteForByte_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("1024 bytes") << 200 << BinaryBytes(1024);
        QTest::newRow("1025 bytes") << 200 << BinaryBytes(1025);
        QTest::newRow("empty body") << 200 << QByteArray();
    }
    void answeredBodyIsWrittenByteForByte()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.status = status;
        r.body = body;
        server.Route("/file.bin", r);
        QTemporaryDir dir;
        const QString file = dir.path() + "/file.bin";
        // The old text is longer than the empty body, so a download that skips writing, or writes
        // without truncating, leaves bytes that the last comparison finds. The existence check
        // makes sure that an empty body still gives a file.
        QVERIFY(WriteFile(file, "old content that is longer than some bodies"));

        const HttpResult result = HttpDownloadToFile(server.BaseUrl() + "/file.bin", file);
        QVERIFY(result.opened);
        QCOMPARE(result.status, long(status));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(ReadFile(file), body);
    }

    // Each kind of download has its cap: a body at the cap is written, one
    // byte more stops the transfer and leaves the old file.
    void bodyOverItsCapIsNotTaken_data()
    {
        // A cap of 0 is no limit of zero bytes: the row then keeps the default maxBytes of
        // HttpOptions. The expected outcome is worked out from the cap in force, so a size of
        // maxBytes + 1 makes fits false and the old text must survive.
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<qint64>("size");
        QTest::newRow("page at the cap") << qint64(0) << MaxPageBytes;
        QTest::newRow("page one byte over") << qint64(0) << MaxPageBytes + 1;
        QTest::newRow("parameter file at the cap") << MaxParameterFileBytes << MaxParameterFileBytes;
        QTest::newRow("parameter file one byte over") << MaxParameterFileBytes << MaxParameterFileBytes + 1;
    }
    void bodyOverItsCapIsNotTaken()
    {
        QFETCH(qint64, cap);
        QFETCH(qint64, size);
        const QByteArray body = BinaryBytes(int(size));
        QVERIFY(hosting.WriteWebFile("mirror1/big.ini", body));
        QTemporaryDir dir;
        const QString file = dir.path() + "/big.ini";
        QVERIFY(WriteFile(file, "the old file"));
        HttpOptions options;
        if (cap > 0)
            options.maxBytes = cap;
        const bool fits = size <= options.maxBytes;

        const HttpResult result = HttpDownloadToFile(hosting.HttpBase() + "/mirror1/big.ini", file, options);
        QCOMPARE(result.opened, fits);
        QCOMPARE(ReadFile(file), fits ? body : QByteArray("the old file"));
        // Hidden files are counted too, so a temporary file with a leading dot would make this 2.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // The address ends in x.ini and the local file is tempsettings.ini. The two names differ on
    // purpose, so the header can only match if it is taken from the local path.
    void userAgentIsTheLocalFileName()
    {
        LocalHttpServer server;
        server.Route("/Program/x.ini", LocalHttpServer::Response());
        QTemporaryDir dir;
        QVERIFY(HttpDownloadToFile(server.BaseUrl() + "/Program/x.ini", dir.path() + "/tempsettings.ini").opened);
        QCOMPARE(server.LastUserAgent(), QByteArray("tempsettings.ini"));
        QCOMPARE(server.LastPath(), QByteArray("/Program/x.ini"));
    }

    void failedTransferLeavesTheLocalFileAsItWas_data()
    {
        QTest::addColumn<bool>("closedPort");
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("closed port, old file") << true << true;
        QTest::newRow("closed port, no file") << true << false;
        QTest::newRow("cut off, old file") << false << true;
        QTest::newRow("cut off, no file") << false << false;
    }
    void failedTransferLeavesTheLocalFileAsItWas()
    {
        QFETCH(bool, closedPort);
        QFETCH(bool, fileExists);
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.body = BinaryBytes(5000);
        // 2100 of the 5000 bytes arrive, so this transfer fails after data has started to flow,
        // while the closed port fails before any answer. Both must end the same way on disk.
        r.cutAfter = 2100;
        server.Route("/big.bin", r);
        const QString url = closedPort
            ? QString("http://127.0.0.1:%1/big.bin").arg(LocalHttpServer::ClosedPort())
            : server.BaseUrl() + "/big.bin";
        QTemporaryDir dir;
        const QString file = dir.path() + "/big.bin";
        if (fileExists)
            QVERIFY(WriteFile(file, "the old file"));

        const HttpResult result = HttpDownloadToFile(url, file);
        QVERIFY(!result.opened);
        QCOMPARE(QFileInfo::exists(file), fileExists);
        if (fileExists)
            QCOMPARE(ReadFile(file), QByteArray("the old file"));
        // Nothing is left beside it either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), fileExists ? 1 : 0);
    }

    void answerOtherThan2xxLeavesTheFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }
    void answerOtherThan2xxLeavesTheFile()
    {
        QFETCH(int, status);
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.status = status;
        // The error page has a body of its own, which would replace the settings if only the
        // transfer's success counted. The status is still reported although opened is false.
        r.body = "<html><body>Server trouble</body></html>\r\n";
        server.Route("/notice.ini", r);
        QTemporaryDir dir;
        const QString file = dir.path() + "/notice.ini";
        QVERIFY(WriteFile(file, "[UD]\r\nyesno4=1\r\n"));
        const HttpResult result = HttpDownloadToFile(server.BaseUrl() + "/notice.ini", file);
        QVERIFY(!result.opened);
        QCOMPARE(result.status, long(status));
        QCOMPARE(ReadFile(file), QByteArray("[UD]\r\nyesno4=1\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void slowServersAreGivenUp_data()
    {
        QTest::addColumn<int>("trickleMs");
        QTest::addColumn<int>("trickleBytes");
        QTest::addColumn<int>("timeOutMs");
        // Below the low-speed limit: given up within seconds, whatever the time-out.
        QTest::newRow("two bytes a second") << 500 << 1 << 600000;
        // Fast enough not to stall, too slow for the whole download's time-out.
        QTest::newRow("steady but endless") << 50 << 400 << 1500;
    }
    // Row one sends 1 byte every 500 ms, so 200000 bytes would take over a day, and its time-out
    // is ten minutes; ending within 30 seconds shows that the low-speed limit stopped it. Row two
    // sends 400 bytes every 50 ms, or 8000 a second, and would finish in about 25 seconds. There
    // it is the failed result, not the clock, that shows the 1.5 second time-out at work.
    void slowServersAreGivenUp()
    {
        QFETCH(int, trickleMs);
        QFETCH(int, trickleBytes);
        QFETCH(int, timeOutMs);
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.body = BinaryBytes(200000);
        r.trickleMs = trickleMs;
        r.trickleBytes = trickleBytes;
        server.Route("/slow.ini", r);
        QTemporaryDir dir;
        const QString file = dir.path() + "/slow.ini";
        HttpOptions options;
        options.timeOutMs = timeOutMs;
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!HttpDownloadToFile(server.BaseUrl() + "/slow.ini", file, options).opened);
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(clock.elapsed() < 30000);
    }

    void fileForSecretsIsTheOwnersOnly()
    {
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.body = "[awxnn]\r\naw10=xy\r\n";
        server.Route("/p.ini", r);
        QTemporaryDir dir;
        const QString file = dir.path() + "/tempextract.ini";
        QVERIFY(WriteFile(file, "older, readable by all"));
        // Group and others get read access explicitly, whatever the umask gave the new file. The
        // check after the download thus proves that the old file's permissions are not carried
        // over.
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        HttpOptions options;
        options.ownerOnly = true;
        QVERIFY(HttpDownloadToFile(server.BaseUrl() + "/p.ini", file, options).opened);
        QCOMPARE(ReadFile(file), r.body);
        QCOMPARE(QFileInfo(file).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // The server answers properly and only the parent folders are missing, so the exception comes
    // from the local side. Callers have to handle it apart from a result with opened false.
    void unwritableLocalFileRaises()
    {
        LocalHttpServer server;
        LocalHttpServer::Response r;
        r.body = "x";
        server.Route("/x", r);
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 HttpDownloadToFile(server.BaseUrl() + "/x", dir.path() + "/missing/folder/x.ini"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
