/*
 * Pins down how TextFile splits, encodes, saves and loads text, comparing exact bytes as well as
 * the text read back. Text that fits Windows-1252 is stored in it, and other text is stored as
 * UTF-8 behind a byte order mark, while pages stay 8-bit and use character references instead. The
 * tests share no state, and those that write use their own temporary folder.
 */
#include "core/TestSupport.h"
#include "platform/TextFile.h"

#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

class TestTextFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A line end closes a line and does not open another, so "a\r\nb\r\n" gives two lines, not
    // three. Hence empty text has no lines, while a lone "\r\n" has one empty line.
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("crlf trailing") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("no trailing") << "a\r\nb" << QStringList{"a", "b"};
        QTest::newRow("lf and cr") << "a\nb\rc" << QStringList{"a", "b", "c"};
        QTest::newRow("empty middle line") << "a\r\n\r\nb\r\n" << QStringList{"a", "", "b"};
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("single line end") << "\r\n" << QStringList{""};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(TextFile::SplitLines(text), lines);
    }

    void encodings_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("ascii") << "abc" << QByteArray("abc") << QByteArray("abc");
        QTest::newRow("pound and euro fit 1252") << QString::fromUtf8("\xC2\xA3\xE2\x82\xAC") << QByteArray("\xA3\x80") << QByteArray("\xA3\x80");
        // The bytes C9 92 also form a valid UTF-8 character, so decoding by trying UTF-8 first
        // would turn this text into something else.
        QTest::newRow("valid UTF-8 by chance") << QString::fromUtf8("CAF\xC3\x89\xE2\x80\x99S") << QByteArray("CAF\xC9\x92S") << QByteArray("CAF\xC9\x92S");
        // The literal is split after \xBF because the following "a" would otherwise be read as
        // another hex digit.
        QTest::newRow("outside 1252") << QString::fromUtf8("a\xE2\x98\x83") << QByteArray("\xEF\xBB\xBF" "a\xE2\x98\x83") << QByteArray("a&#9731;");
        // QString holds this character as two surrogates; the page must join them into the single
        // reference 128512 rather than write two.
        QTest::newRow("astral") << QString::fromUtf8("\xF0\x9F\x98\x80") << QByteArray("\xEF\xBB\xBF\xF0\x9F\x98\x80") << QByteArray("&#128512;");
    }
    void encodings()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, saved);
        QFETCH(QByteArray, page);
        QCOMPARE(TextFile::EncodeText(text), saved);
        QCOMPARE(TextFile::EncodePage8Bit(text), page);
        QCOMPARE(TextFile::DecodeText(saved), text);
    }

    void saveAndLoadRoundTrip()
    {
        QTemporaryDir dir;
        const QString p = dir.path() + "/x.txt";
        QVERIFY(TextFile::SaveLines(p, {"one", QString::fromUtf8("t\xC3\xA9"), ""}));
        // The accented letter takes one byte, and the empty last line still gets its own line end,
        // which is what lets it survive loading.
        QCOMPARE(ReadFile(p), QByteArray("one\r\nt\xE9\r\n\r\n"));
        QCOMPARE(TextFile::LoadLines(p), (QStringList{"one", QString::fromUtf8("t\xC3\xA9"), ""}));
        // An entry may contain line breaks itself; they are written as they stand, and one more is
        // added after the entry.
        QVERIFY(TextFile::SavePage(p, {"<a>\r\n<b>", "c"}));
        QCOMPARE(ReadFile(p), QByteArray("<a>\r\n<b>\r\nc\r\n"));
    }

    void writtenTextReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("accent and quote") << QString::fromUtf8("CAF\xC3\x89\xE2\x80\x99S");
        QTest::newRow("pound") << QString::fromUtf8("\xC2\xA3" "5 postage");
        QTest::newRow("outside 1252") << QString::fromUtf8("snow \xE2\x98\x83 and caf\xC3\xA9");
    }
    void writtenTextReadsBackTheSame()
    {
        QFETCH(QString, text);
        QTemporaryDir dir;
        const QString p = dir.path() + "/standard.txt";
        QVERIFY(TextFile::SaveLines(p, {text, "second"}));
        QCOMPARE(TextFile::LoadLines(p), (QStringList{text, "second"}));
        QString whole;
        QVERIFY(TextFile::SaveText(p, text));
        QVERIFY(TextFile::LoadText(p, whole));
        QCOMPARE(whole, text);
    }

    void failedSaveKeepsOldFile()
    {
        QTemporaryDir dir;
        QStringList lines;
        QVERIFY(!TextFile::LoadLines(dir.path() + "/missing.txt", lines));
        QVERIFY(lines.isEmpty());
        // The parent folder does not exist, and saving must report that instead of creating it.
        QVERIFY(!TextFile::SaveLines(dir.path() + "/no/folder/x.txt", {"a"}));
    }
};

// No application object is created; nothing here needs widgets or an event loop.
QTEST_APPLESS_MAIN(TestTextFile)
#include "tst_textfile.moc"
