#include "core/LocalHttpServer.h"
#include "core/TestSupport.h"
#include "platform/HttpDownload.h"

#include <QFileInfo>
#include <QTest>
#include <stdexcept>

using namespace TestSupport;

namespace {
QByteArray BinaryBytes(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char((i * 37 + 11) % 256)); // every byte value, CR, LF and NUL among them
    return bytes;
}
} // namespace

class TestDownload : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void answeredBodyIsWrittenByteForByte_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("error page") << 404 << QByteArray("<html><body>Not here</body></html>\r\n");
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
        QVERIFY(WriteFile(file, "old content that is longer than some bodies"));

        const HttpResult result = HttpDownloadToFile(server.BaseUrl() + "/file.bin", file);
        QVERIFY(result.opened);
        QCOMPARE(result.status, long(status));
        QVERIFY(QFileInfo::exists(file));
        QCOMPARE(ReadFile(file), body);
    }

    void userAgentIsTheLocalFileName()
    {
        LocalHttpServer server;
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

    void unwritableLocalFileRaises()
    {
        LocalHttpServer server;
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 HttpDownloadToFile(server.BaseUrl() + "/x", dir.path() + "/missing/folder/x.ini"));
    }
};

QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
