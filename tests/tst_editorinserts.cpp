/*
 * Pins down the helpers that turn what a user types or picks into HTML inserts: number parsing,
 * table lines, link and picture addresses, and the checks on them. Each helper is called directly
 * with plain values, mostly one table row per case, and its return value is compared with the
 * exact text or flag expected. No state passes from one test to another, so rows can be added or
 * reordered freely. The expected messages and tags are compared literally, so a change of wording
 * has to be made here as well.
 */
#include "editors/EditorInserts.h"

#include <QTest>
#include <QUrl>

using namespace EditorInserts;

class TestEditorInserts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "12" << true << 12;
        QTest::newRow("blanks around") << "  7 " << true << 7;
        QTest::newRow("plus") << "+5" << true << 5;
        QTest::newRow("minus") << "-3" << true << -3;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, and the minus sign
        // would be applied only after the literal had been read. The next row is one past the
        // upper end and must be refused, not wrapped round.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483647 - 1);
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("far too large") << "99999999999999999999999" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("fraction") << "1.5" << false << 0;
        QTest::newRow("letters") << "abc" << false << 0;
        QTest::newRow("blank inside") << "1 2" << false << 0;
        QTest::newRow("hex") << "0x10" << false << 0;
        QTest::newRow("other digits") << QString::fromUtf8("\xd9\xa3") << false << 0; // Arabic-Indic three
    }
    void wholeNumbers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // No row expects -999, so an accepted text passes only if the call really stored its
        // number. For refused texts the content of got is left open.
        int got = -999;
        QCOMPARE(ParseWholeNumber(text, got), ok);
        if (ok)
            QCOMPARE(got, value);
    }

    // An empty message means that the text is accepted. The limit belongs to the allowed range: 50
    // passes and 51 does not. Zero and negative numbers share one message, while text that is no
    // number gets another.
    void counts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        QTest::newRow("one") << "1" << "";
        QTest::newRow("largest") << "50" << "";
        QTest::newRow("one more") << "51" << "Row number can not be more than 50";
        QTest::newRow("zero") << "0" << "Row number can not be zero or less";
        QTest::newRow("negative") << "-3" << "Row number can not be zero or less";
        QTest::newRow("not a number") << "x" << "Row number must be a whole number - example: 1, 2, 3...";
    }
    void counts()
    {
        QFETCH(QString, text);
        QFETCH(QString, message);
        int value = 0;
        // The caller's label opens each message and the limit closes the one for too large
        // numbers, so the same check can serve other fields.
        QCOMPARE(CountProblem(text, "Row number", 50, value), message);
        if (message.isEmpty())
            QCOMPARE(value, text.toInt());
    }

    // Two lines hold the table tags, each row adds two and each cell two more: 2 + rows * (2 + 2 *
    // columns). For 3 rows and 2 columns that is 2 + 3 * 6 = 20, and for 50 x 50 it is 2 + 50 *
    // 102 = 5102.
    void tablePages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("lines");
        QTest::newRow("1 x 1") << 1 << 1 << 6;
        QTest::newRow("50 x 50") << 50 << 50 << 5102;
        QTest::newRow("3 rows, 2 columns") << 3 << 2 << 20;
    }
    void tablePages()
    {
        QFETCH(int, rows);
        QFETCH(int, columns);
        QFETCH(int, lines);
        const QStringList page = TablePageLines(rows, columns);
        QCOMPARE(page.size(), lines);
        QCOMPARE(page.first(), QString("<table border=\"1\">"));
        QCOMPARE(page.last(), QString("</table>"));
        // QStringList::count compares whole entries, so these counts hold only while each tag
        // stands on a line of its own.
        QCOMPARE(page.count("<TR>"), rows);
        QCOMPARE(page.count("</TR>"), rows);
        QCOMPARE(page.count("<TD Width=\"50\">"), rows * columns);
        // Counts say nothing about order, so the smallest table is compared line by line.
        if (rows == 1 && columns == 1)
            QCOMPARE(page, QStringList({"<table border=\"1\">", "<TR>", "<TD Width=\"50\">", "</TD>", "</TR>", "</table>"}));
    }

    void scriptAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("refused");
        QTest::newRow("javascript") << "javascript:alert(1)" << true;
        QTest::newRow("blank and case") << " JavaScript:alert(1)" << true;
        // Browsers drop tabs inside an address and strip leading blanks and control characters, so
        // these spellings still run as script. They must be refused like the plain one.
        QTest::newRow("tab inside") << "java\tscript:alert(1)" << true;
        QTest::newRow("control character") << QString("\x01javascript:x") << true;
        QTest::newRow("vbscript") << "VBScript:msgbox" << true;
        QTest::newRow("data") << "data:text/html,<script>x</script>" << true;
        QTest::newRow("plain host") << "www.example.com" << false;
        QTest::newRow("http") << "http://a.test/?q=\"x\"&y=1" << false;
        // Only the scheme at the start decides; the same word further along is an ordinary path.
        QTest::newRow("word in path") << "http://a.test/javascript:x" << false;
        QTest::newRow("empty") << "" << false;
    }
    void scriptAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, refused);
        QCOMPARE(IsScriptAddress(address), refused);
    }

    void linkAddresses_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("address");
        QTest::newRow("host as the prompt shows") << "www.example.com" << "http://www.example.com";
        QTest::newRow("host and path") << "shop.test/items?id=3" << "http://shop.test/items?id=3";
        QTest::newRow("host and port") << "localhost:8080/a" << "http://localhost:8080/a";
        QTest::newRow("dotted host and port") << "shop.test:81" << "http://shop.test:81";
        QTest::newRow("blanks around") << "  www.example.com " << "http://www.example.com";
        QTest::newRow("http kept") << "http://a.test/x" << "http://a.test/x";
        QTest::newRow("https in capitals kept") << "HTTPS://a.test" << "HTTPS://a.test";
        QTest::newRow("mailto kept") << "mailto:seller@example.com" << "mailto:seller@example.com";
        QTest::newRow("ftp kept") << "ftp://files.test/a.pdf" << "ftp://files.test/a.pdf";
        QTest::newRow("empty stays empty") << "" << "";
    }
    void linkAddresses()
    {
        QFETCH(QString, answer);
        QFETCH(QString, address);
        QCOMPARE(LinkAddress(answer), address);
    }

    void pictureAddresses_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        QTest::newRow("plain") << "/home/s/Photo.JPG" << "file:///home/s/Photo.JPG";
        QTest::newRow("hash") << "/p/photo#2.jpg" << "file:///p/photo%232.jpg";
        QTest::newRow("question mark") << "/p/what?.jpg" << "file:///p/what%3F.jpg";
        // This file name really contains the characters %20. Its percent sign has to become %25,
        // or reading the address back would look for a name with a blank.
        QTest::newRow("percent twenty") << "/p/a%20b.jpg" << "file:///p/a%2520b.jpg";
        QTest::newRow("blanks") << "/p/my lamp.jpg" << "file:///p/my%20lamp.jpg";
        QTest::newRow("beyond ASCII") << QString::fromUtf8("/p/caf\u00e9.jpg") << "file:///p/caf%C3%A9.jpg";
    }
    void pictureAddresses()
    {
        QFETCH(QString, path);
        QFETCH(QString, address);
        QCOMPARE(PictureAddress(path), address);
        // Read back as an address, it names that very file.
        QCOMPARE(QUrl(PictureAddress(path)).toLocalFile(), path);
        // A bare ? or # would end the path and start a query or fragment, so photo#2.jpg would be
        // looked up as photo.
        QVERIFY(!QUrl(PictureAddress(path)).hasQuery() && !QUrl(PictureAddress(path)).hasFragment());
        QCOMPARE(WidePicturePageLines(address), QStringList{"<BR><img src=\"" + address + "\" width=728><BR>"});
    }

    void pictureNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("picture");
        QTest::newRow("jpg upper") << "/home/s/Photo.JPG" << true;
        QTest::newRow("tiff") << "/p/a.tiff" << true;
        // The ending is searched for in the whole path, not just at its end, so .jpg followed by
        // .txt counts as a picture. The dot is part of the match, as the last row shows.
        QTest::newRow("anywhere in the path") << "/p/photo.jpg.txt" << true;
        QTest::newRow("document") << "/p/x.doc" << false;
        QTest::newRow("no dot") << "/p/jpg" << false;
    }
    void pictureNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, picture);
        QCOMPARE(HasPictureName(path), picture);
    }

    // A null QChar means that nothing was found. In the second path the quote comes before the
    // ampersand, yet the ampersand is returned, so the answer is not simply the first one by
    // position.
    void unsafePaths()
    {
        QCOMPARE(UnsafePathCharacter("/p/plain name.jpg"), QChar());
        QCOMPARE(UnsafePathCharacter("/p/a\"b&c.jpg"), QChar('&'));
        QCOMPARE(UnsafePathCharacter("/p/a<b>.jpg"), QChar('<'));
        // An ampersand is doubled wherever it appears, both as the named character and inside the
        // path. The quote in the next case stays single.
        QCOMPARE(UnsafePathMessage("/p/a&b.jpg", '&'),
                 QString("Could not add this image because it contains \"&&\":\r\n\r\n/p/a&&b.jpg\r\n\r\n"
                         "Please rename so that the && character is removed, then re-add the image"));
        QCOMPARE(UnsafePathMessage("/p/a\"b.jpg", '"'),
                 QString("Could not add this image because it contains \"\"\":\r\n\r\n/p/a\"b.jpg\r\n\r\n"
                         "Please rename so that the \" character is removed, then re-add the image"));
    }
};

// No application object is created, so the helpers tested here have to work without an event loop.
QTEST_APPLESS_MAIN(TestEditorInserts)
#include "tst_editorinserts.moc"
