/*
 * Checks how a byte count becomes megabyte text and how a limit appears in the too-large message,
 * with a megabyte taken as 1,000,000 bytes.
 */
#include "editors/FileSizes.h"

#include <QTest>

class TestFileSizes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << qint64(3000000) << "3";
        QTest::newRow("half") << qint64(2500000) << "2.5";
        QTest::newRow("quarter, leading zero") << qint64(250000) << "0.25";
        QTest::newRow("tenths") << qint64(400000) << "0.4";
        // All six decimals are needed here; trailing zeros are dropped elsewhere, as in "2.5".
        QTest::newRow("one byte") << qint64(1) << "0.000001";
        QTest::newRow("zero") << qint64(0) << "0";
        QTest::newRow("large, no exponent") << qint64(123456789000000) << "123456789";
        QTest::newRow("odd bytes") << qint64(1234567) << "1.234567";
    }
    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(QString, text);
        QCOMPARE(FileSizes::MegabytesText(bytes), text);
    }
    void message()
    {
        // The limit is passed in bytes and shown in megabytes.
        QCOMPARE(FileSizes::FileTooLargeMessage(1000000),
                 QStringLiteral("File is too large. It Must be less than 1Mb"));
    }
};

QTEST_APPLESS_MAIN(TestFileSizes)
#include "tst_filesizes.moc"
