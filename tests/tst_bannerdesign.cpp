/*
 * Checks the banner rules without a window: the HTML built from a picture and text settings, the
 * nine text positions, the limits on text and picture size, and the banner.dat file. The position
 * number links these parts, since it becomes table cell attributes in the HTML and two alignment
 * words in the file, and is worked out again from those words. Text and values read from the file
 * count as outside input, so they have to be escaped or read as empty. The tests share no state,
 * and those that need a file make their own temporary folder.
 */
#include "editors/BannerDesign.h"
#include "support/core/TestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace BannerDesign;

class TestBannerDesign : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fragment()
    {
        TextSettings s{QStringLiteral("ff0000"), QStringLiteral("Hello"), QStringLiteral("arial"), QStringLiteral("4")};
        // Position 2 is top right. The stored size "4" becomes the relative "+4" and the colour
        // gains its "#".
        const QStringList lines = FragmentLines(QStringLiteral("750"), QStringLiteral("200"),
                                                QStringLiteral("banner.jpg"), 2, s);
        const QStringList expected = {
            "<CENTER>",
            "<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\">",
            "    <TR>",
            "      <TD width=\"750\" height=\"200\" background=\"banner.jpg\" valign=\"top\" align=\"right\"><FONT "
            "face=\"arial\" size=\"+4\" color=\"#ff0000\"><B>&nbsp;Hello&nbsp;</B></FONT></TD>",
            "    </TR>",
            "</TABLE>",
            "</CENTER>"};
        QCOMPARE(lines, expected);
    }

    void fragmentEscapesStoredText()
    {
        // banner.dat is outside input: its text and font never become markup.
        TextSettings s{QStringLiteral("ffffff"), QStringLiteral("<script>x</script>&"),
                       QStringLiteral("a\" onload=\"b"), QStringLiteral("1")};
        // Index 3 is the table cell, the one line of the fragment that carries the settings.
        const QString cell = FragmentLines("750", "300", "p.jpg", MiddleCenter, s).at(3);
        // An unescaped quote would end the face attribute and turn the rest of the font name into
        // an attribute of its own.
        QVERIFY(cell.contains(QStringLiteral("face=\"a&quot; onload=&quot;b\"")));
        QVERIFY(cell.contains(QStringLiteral("&nbsp;&lt;script&gt;x&lt;/script&gt;&amp;&nbsp;")));
    }

    // Positions count along the rows of a 3 by 3 grid, as row * 3 + column. 5 is row 1, column 2:
    // middle right.
    void positions_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("attributes");
        QTest::newRow("top left") << 0 << "valign=\"top\" align=\"left\"";
        QTest::newRow("top centre") << 1 << "valign=\"top\" align=\"center\"";
        QTest::newRow("middle centre") << 4 << "valign=\"middle\" align=\"center\"";
        QTest::newRow("middle right") << 5 << "valign=\"middle\" align=\"right\"";
        QTest::newRow("bottom left") << 6 << "valign=\"bottom\" align=\"left\"";
        QTest::newRow("bottom right") << 8 << "valign=\"bottom\" align=\"right\"";
    }
    void positions()
    {
        QFETCH(int, position);
        QFETCH(QString, attributes);
        QCOMPARE(PositionAttributes(position), attributes);
        // The way back must give the same number, or a banner would move when it is stored and
        // read again.
        QCOMPARE(PositionFromAlign(AlignH(position), AlignV(position)), position);
    }

    void storedAlignment_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<QString>("v");
        QTest::addColumn<int>("position");
        // "middle" is a row word, not a column word. An unknown column gives the centre cell 4 and
        // the valid "top" is ignored as well.
        QTest::newRow("unknown column: middle centre") << "middle" << "top" << 4;
        // An unknown row keeps the column and falls to the bottom: 2 * 3 + 0 = 6.
        QTest::newRow("unknown row: bottom") << "left" << "somewhere" << 6;
        QTest::newRow("right top") << "right" << "top" << 2;
    }
    void storedAlignment()
    {
        QFETCH(QString, h);
        QFETCH(QString, v);
        QFETCH(int, position);
        QCOMPARE(PositionFromAlign(h, v), position);
    }

    void text_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        // The limit is exclusive: 99 characters pass and 100 do not.
        QTest::newRow("99 characters") << QString(99, u'a') << true;
        QTest::newRow("100 characters") << QString(100, u'a') << false;
        QTest::newRow("letters digits blanks") << "My shop 24" << true;
        QTest::newRow("percent") << "50% off" << false;
        QTest::newRow("ampersand") << "A & B" << false;
        QTest::newRow("at") << "me@home" << false;
        QTest::newRow("hash") << "no #1" << false;
        QTest::newRow("braces") << "{x}" << false;
    }
    void text()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        // An empty problem text means accepted; the wording is checked in textMessages().
        QCOMPARE(TextProblem(text).isEmpty(), accepted);
    }
    void textMessages()
    {
        QCOMPARE(TextProblem(QString(100, u'x')), QStringLiteral("Banner text must be under 100 characters in length"));
        QCOMPARE(TextProblem(QStringLiteral("a/b")),
                 QStringLiteral("Banner text can not contain illegal characters:\r\n\r\n"
                                "Please try again using only letters and/or numbers."));
    }

    void reduction_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("reduced");
        QTest::addColumn<QSize>("result");
        QTest::newRow("1800 x 600") << QSize(1800, 600) << true << QSize(900, 300);
        // Width alone decides whether a picture is reduced, so this one stays although it is 1800
        // high.
        QTest::newRow("600 x 1800 not wider than 900") << QSize(600, 1800) << false << QSize(600, 1800);
        // Once a picture is reduced, its longer side becomes 900. Here that is the height, and the
        // width is 1200 * 900 / 1500 = 720.
        QTest::newRow("1200 x 1500") << QSize(1200, 1500) << true << QSize(720, 900);
        QTest::newRow("square") << QSize(1000, 1000) << true << QSize(900, 900);
        // 333 * 900 / 1000 is 299.7, and the fraction is dropped, not rounded.
        QTest::newRow("integer division") << QSize(1000, 333) << true << QSize(900, 299);
        QTest::newRow("900 wide stays") << QSize(900, 200) << false << QSize(900, 200);
    }
    void reduction()
    {
        QFETCH(QSize, size);
        QFETCH(bool, reduced);
        QFETCH(QSize, result);
        QCOMPARE(NeedsReduction(size), reduced);
        // ReducedSize() is called only where a reduction is needed; otherwise the size is compared
        // with itself as given.
        QCOMPARE(reduced ? ReducedSize(size) : size, result);
    }

    void bannerDatRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("banner.dat"));
        // A missing file is reported through Exists, not as an error.
        QVERIFY(!ReadBannerDat(path).Exists);
        // The text is empty on purpose: a banner without text must survive the round trip.
        TextSettings s{QStringLiteral("00ff00"), QString(), QStringLiteral("verdana"), QStringLiteral("2")};
        QVERIFY(WriteBannerDat(path, true, QStringLiteral("/p/banners/Sky1.jpg"), s, 2));
        const StoredBanner b = ReadBannerDat(path);
        QVERIFY(b.Exists);
        QCOMPARE(b.UseBanner, QStringLiteral("yes"));
        QCOMPARE(b.Bannerused, QStringLiteral("/p/banners/Sky1.jpg"));
        QCOMPARE(b.Text.TextColor, QStringLiteral("00ff00"));
        QCOMPARE(b.Text.Text, QString());
        QCOMPARE(b.Text.Font, QStringLiteral("verdana"));
        // Position 2 was written and comes back as the words "right" and "top".
        QCOMPARE(b.AlignH, QStringLiteral("right"));
        QCOMPARE(b.AlignV, QStringLiteral("top"));
        // Both kinds of path separator are understood, so a Windows path gives the bare name too.
        QCOMPARE(PictureFileName(QStringLiteral("C:\\x\\banners\\Sky1.jpg")), QStringLiteral("Sky1.jpg"));
        QCOMPARE(PictureFileName(b.Bannerused), QStringLiteral("Sky1.jpg"));
    }

    // Each row pairs a bad colour with a bad size. "fff" is too short, "zzzzzz" has six characters
    // but no hex digits, and the sizes 0 and 5 are refused like the one carrying markup.
    void bannerDatBadValuesReadEmpty_data()
    {
        QTest::addColumn<QByteArray>("colour");
        QTest::addColumn<QByteArray>("size");
        QTest::newRow("markup in colour") << QByteArray("ff0000\"><script>") << QByteArray("0");
        QTest::newRow("short colour") << QByteArray("fff") << QByteArray("5");
        QTest::newRow("size with attribute") << QByteArray("zzzzzz") << QByteArray("4\" onmouseover=\"x");
    }
    void bannerDatBadValuesReadEmpty()
    {
        QFETCH(QByteArray, colour);
        QFETCH(QByteArray, size);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("banner.dat"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[websitepreview]\r\nBannertextcolor=" + colour + "\r\nBannertextfontsize=" + size + "\r\n");
        // Closing flushes the buffered text, so the read below finds the whole file.
        f.close();
        const StoredBanner b = ReadBannerDat(path);
        // The file holds neither this key nor the alignment, so defaults apply: no banner, and the
        // centre position.
        QCOMPARE(b.UseBanner, QStringLiteral("no"));
        QCOMPARE(b.Text.TextColor, QString());
        QCOMPARE(b.Text.Size, QString());
        QCOMPARE(b.AlignH, QStringLiteral("center"));
        QCOMPARE(b.AlignV, QStringLiteral("middle"));
    }
};

// No application object is created, so code tested here can not rely on an event loop or widgets.
QTEST_APPLESS_MAIN(TestBannerDesign)
#include "tst_bannerdesign.moc"
