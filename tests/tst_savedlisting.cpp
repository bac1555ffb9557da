/*
 * Checks how a saved listing is turned into data.ini and its side files, read back, and kept in a
 * Saves folder with an index named Flag.dat. FixtureRecord gives one filled-in record that the
 * byte comparison, the round trip and the large-file test share; the table-driven tests feed small
 * hand-written inputs to a single rule at a time. The store tests follow the order the calls need:
 * make a staging folder, write the files into it, then commit it under the listing's name. Tests
 * that touch the disk work in a temporary folder of their own, so none depends on what another
 * left behind.
 */
#include "core/TestSupport.h"
#include "platform/IniFile.h"
#include "platform/TextFile.h"
#include "shell/SavedListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace TestSupport;

namespace {

// A file that cannot be opened gives an empty array, the same as an empty file. Callers therefore
// compare with known non-empty bytes or check for emptiness first.
QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// QVERIFY returns from the function it stands in, so a failed open leaves this helper and not the
// test that called it. The failure is still recorded, but the caller's next lines run without the
// file. The macro's bare return also means that the helper has to stay void.
void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The listing that the fixture data.ini holds.
SavedListingRecord FixtureRecord()
{
    // Fields not set below keep the record's defaults, and those defaults show up in data.ini too.
    // A changed default can therefore break dataIniLineForLine without any edit here.
    SavedListingRecord r;
    r.ShowFileInformation = false;
    r.TitleBars = false;
    r.WatchButtons = true;
    r.GalleryViews = {QStringLiteral("Right")};
    r.Images[0] = {QStringLiteral("/pics/a.jpg"), QStringLiteral("1"), QStringLiteral("Red shoe")};
    // A path with a blank in it and an empty caption: both have to come through the writer and the
    // reader unchanged.
    r.Images[1] = {QStringLiteral("/pics/b b.jpg"), QStringLiteral("1"), QString()};
    r.WebLinks[0] = {QStringLiteral("http://example.org/"), QStringLiteral("Example site")};
    r.Word[0] = {QStringLiteral("/docs/manual.doc"), QStringLiteral("Manual"), QStringLiteral("2048")};
    // Slot 1 is filled while slot 0 stays empty, so the slot number has to survive; a writer that
    // closed the gap would fail the comparison with the fixture.
    r.PowerPoint[1] = {QStringLiteral("/docs/talk.ppt"), QStringLiteral("Talk"), QStringLiteral("999")};
    r.BackgroundMusic = QStringLiteral("/music/tune.mp3");
    r.Video[0] = {QStringLiteral("/video/clip.avi"), QStringLiteral("Clip"), QStringLiteral("5000")};
    r.FlashFile = QStringLiteral("/flash/x.swf");
    r.FlashHeight = QStringLiteral("60");
    r.FlashWidth = QStringLiteral("468");
    r.Banner = QStringLiteral("http://web/Common/FLASH/b1.swf");
    LookSettings applied;
    applied.BackgroundFromWeb = QStringLiteral("True");
    applied.BackgroundImage = QStringLiteral("http://web/Common/BG/paper/paper.jpg");
    applied.BackgroundColor = QStringLiteral("00FF00");
    // The applied look says the picture comes from the web, so the local path and the colour both
    // lose: BGWeb gets the paper.jpg address, while BG and BGSolidColor end up empty. The
    // backgroundKeys table holds the same case.
    SavedListing::SetBackground(r, QStringLiteral("/old/local.jpg"), applied);
    r.Postcode1 = QStringLiteral("SW1A");
    r.Postcode2 = QStringLiteral("1AA");
    r.MapLinkUrl = QStringLiteral("http://maps/x?a=1&b=2");
    r.BuyerInclude = false;
    r.FeedbackLineCount = 6;
    r.AddFeedback = true;
    r.ProtectImages = QStringLiteral("No copying please");
    r.PrintOptions = QStringLiteral("Print this page");
    // Holds a line break, so the byte comparison also covers how a break inside a value is
    // written.
    r.PopUpMessage = QStringLiteral("Welcome\r\nback");
    r.ScrollingMessageLine1 = QStringLiteral("Sale now on");
    r.ConversionsWeight = true;
    r.ConversionsTemperature = true;
    r.FloatOn = true;
    r.Float = {QStringLiteral("top")};
    r.Floateffect = QStringLiteral("http://web/Common/EFFECTS/leaf.gif");
    r.Cursor = QStringLiteral("no");
    r.Settings.BorderColor = QStringLiteral("CC0000");
    r.Settings.BorderTextColor = QStringLiteral("FFFFFF");
    r.Settings.BorderColor2 = QStringLiteral("DDDDDD");
    r.Settings.BorderColor2Inner = QStringLiteral("FFFFFF");
    r.Settings.TextLine1 = QStringLiteral("0000FF");
    r.Settings.TextLine2 = QStringLiteral("000000");
    r.Settings.TextLine3 = QStringLiteral("008000");
    r.Settings.FontWeb = QStringLiteral("Verdana");
    r.Settings.FontSize = QStringLiteral("+1");
    r.Layout = SavedListing::DefaultBlockOrder();
    return r;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not run by itself:
// it fills the table for the slot of the same name, which then runs once per row. The column names
// and types there must match the QFETCH and QTEST calls in the test.
class TestSavedListing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dataIniLineForLine()
    {
        const QByteArray expected = ReadAll(FixturePath(QStringLiteral("savedlisting/data.ini")));
        // ReadAll gives an empty array for a missing fixture, so this stops the test here with a
        // clear cause instead of a confusing difference further down.
        QVERIFY(!expected.isEmpty());
        const QByteArray written = SavedListing::DataIniBytes(FixtureRecord());
        // Splitting at \n leaves the \r at the end of each piece, so a wrong line end is caught as
        // well as wrong text.
        const QList<QByteArray> want = expected.split('\n');
        const QList<QByteArray> got = written.split('\n');
        // Going line by line makes a failure show the first differing line instead of two whole
        // files. The loop stops at the shorter list, so extra or missing lines at the end are left
        // to the full comparison after it.
        for (int i = 0; i < qMin(want.size(), got.size()); ++i)
            QCOMPARE(got[i], want[i]);
        QCOMPARE(written, expected);
    }

    void emptyListingSections()
    {
        // A default record still has to produce its section headers and the keys checked below,
        // with "no" or an empty value where nothing was chosen.
        const QStringList lines = SavedListing::DataIniLines(SavedListingRecord());
        // Without maps both map sections stand with no keys.
        const int uk = int(lines.indexOf(QStringLiteral("[MAPUK]")));
        // indexOf gives -1 for a missing line, and the lines after uk are read by position, so the
        // header has to be found first.
        QVERIFY(uk > 0);
        QCOMPARE(lines[uk + 1], QStringLiteral("[MAPUSA]"));
        QCOMPARE(lines[uk + 2], QStringLiteral("[FEEDBACK]"));
        QVERIFY(lines.contains(QStringLiteral("Float=no")));
        QVERIFY(lines.contains(QStringLiteral("Floateffect=")));
        QVERIFY(lines.contains(QStringLiteral("Cursor=no")));
        // No separate check is needed that the header was found: -1 would make the next line
        // compare lines[0], which cannot be [MAPUK] because uk is above 0.
        const int bg = int(lines.indexOf(QStringLiteral("[BACKGROUND]")));
        QCOMPARE(lines[bg + 1], QStringLiteral("[MAPUK]"));
    }

    // At most one of the three results is filled: a web picture comes first, then a local picture,
    // then the plain colour. With a picture of either kind the colour 112233 is dropped, and with
    // no input all three stay empty.
    void backgroundKeys_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("fromWeb");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("bg");
        QTest::addColumn<QString>("bgWeb");
        QTest::addColumn<QString>("solid");
        QTest::newRow("local picture") << "/p/bg.jpg" << "False" << "112233" << "/p/bg.jpg" << "" << "";
        QTest::newRow("catalogue picture wins over a stale local path")
            << "/p/bg.jpg" << "True" << "112233" << "" << "http://web/Common/BG/x.jpg" << "";
        QTest::newRow("colour only") << "" << "False" << "112233" << "" << "" << "112233";
        QTest::newRow("nothing") << "" << "" << "" << "" << "" << "";
    }
    void backgroundKeys()
    {
        QFETCH(QString, local);
        QFETCH(QString, fromWeb);
        QFETCH(QString, colour);
        LookSettings applied;
        applied.BackgroundFromWeb = fromWeb;
        // BackgroundImage carries the picture in use whichever source it has; BackgroundFromWeb
        // tells the two apart. For a web row it therefore differs from the local path, which is
        // then out of date.
        applied.BackgroundImage = fromWeb == QLatin1String("True") ? QStringLiteral("http://web/Common/BG/x.jpg") : local;
        applied.BackgroundColor = colour;
        SavedListingRecord r;
        SavedListing::SetBackground(r, local, applied);
        QTEST(r.BG, "bg");
        QTEST(r.BGWeb, "bgWeb");
        QTEST(r.BGSolidColor, "solid");
    }

    void roundTrip()
    {
        QTemporaryDir dir;
        SavedListingRecord r = FixtureRecord();
        r.PopUpMessage = QStringLiteral("Welcome back");
        // This text is kept with its line break, unlike a value in data.ini, where a break becomes
        // blanks.
        r.HtmlDescription = QStringLiteral("<b>bold</b>\r\nsecond line");
        r.HasWebsitesReview = true;
        r.WebsitesReview = {QStringLiteral("a"), QStringLiteral("b")};
        r.HostedFiles = {QStringLiteral("http://host/one.jpg")};
        r.Embedded1 = QStringLiteral("<object>1</object>");
        r.Embedded2 = QStringLiteral("<object>2</object>");
        // Moves the first block to index 13, so the order differs from the default. Had the reader
        // fallen back to DefaultBlockOrder, the Layout comparison below would fail. Both indexes
        // must exist, so the list needs at least 14 blocks.
        r.Layout.move(0, 13);
        QString reason;
        QVERIFY2(SavedListing::WriteFiles(dir.path(), QStringLiteral("Shoes"), r, &reason), qPrintable(reason));
        QVERIFY(QFileInfo::exists(dir.path() + QStringLiteral("/Shoes.dat")));
        // The file named after the listing is an empty marker; the content is in the other files.
        QCOMPARE(QFileInfo(dir.path() + QStringLiteral("/Shoes.dat")).size(), 0);
        QVERIFY(SavedListing::CanOpen(dir.path()));

        const SavedListingRecord back = SavedListing::Read(dir.path());
        // Comparing the written lines covers the data.ini values in one step, and a difference
        // shows up as a line of text. Values kept in side files do not show there, so they are
        // compared one by one below.
        QCOMPARE(SavedListing::DataIniLines(back), SavedListing::DataIniLines(r));
        QCOMPARE(back.HtmlDescription, QStringLiteral("<b>bold</b>\r\nsecond line"));
        QCOMPARE(back.WebsitesReview, r.WebsitesReview);
        QVERIFY(back.HasWebsitesReview);
        QCOMPARE(back.HostedFiles, r.HostedFiles);
        QCOMPARE(back.Embedded1, r.Embedded1);
        QCOMPARE(back.Embedded2, r.Embedded2);
        QCOMPARE(back.Layout, r.Layout);
        QCOMPARE(back.MapLinkUrl, r.MapLinkUrl);
        QCOMPARE(back.FeedbackLineCount, 6);
    }

    // Thirty captions of a megabyte and a ten-megabyte line: every value is
    // read back cut to 2047 characters, and the keys after them are all there.
    void largeDataIniOpensWithTheRightValues()
    {
        QTemporaryDir dir;
        // Two records are built side by side: big is what gets written, cut is what the reader
        // must return. Any value made longer in big needs its shortened twin in cut.
        SavedListingRecord big = FixtureRecord();
        SavedListingRecord cut = big;
        for (int n = 0; n < 30; ++n) {
            const QString path = QStringLiteral("/pics/p%1.jpg").arg(n + 1);
            // 1 << 20 is 1,048,576 characters. The letter changes with n, so a caption read into
            // the wrong neighbouring slot is noticed; after z it starts again, so n = 26 gives a
            // once more. The path differs for all thirty.
            const QString caption = QString(1 << 20, QChar(u'a' + n % 26));
            big.Images[n] = {path, QStringLiteral("1"), caption};
            cut.Images[n] = {path, QStringLiteral("1"), caption.left(2047)};
        }
        big.WebLinks[4].Description = QString(10 << 20, u'w');
        cut.WebLinks[4].Description = QString(2047, u'w');
        // Writes data.ini alone, without WriteFiles, so no layout.dat exists; CanOpen accepts a
        // folder without one.
        WriteAll(dir.path() + QStringLiteral("/data.ini"), SavedListing::DataIniBytes(big));
        QVERIFY(SavedListing::CanOpen(dir.path()));
        const SavedListingRecord back = SavedListing::Read(dir.path());
        QCOMPARE(SavedListing::DataIniLines(back), SavedListing::DataIniLines(cut));
    }

    // A listing with no descriptions, reviews, hosted files or embedded code leaves just three
    // files. The exact list makes the test fail when a new side file is written although it has
    // nothing to hold. The last argument shows that a caller may pass nullptr when it does not
    // want the reason.
    void emptySideFilesNotWritten()
    {
        QTemporaryDir dir;
        SavedListingRecord r;
        r.Layout = SavedListing::DefaultBlockOrder();
        QVERIFY(SavedListing::WriteFiles(dir.path(), QStringLiteral("n"), r, nullptr));
        QStringList files = QDir(dir.path()).entryList(QDir::Files);
        files.sort();
        QCOMPARE(files, (QStringList{QStringLiteral("data.ini"), QStringLiteral("layout.dat"), QStringLiteral("n.dat")}));
    }

    // Each row is a small data.ini, the word that selects the field to look at, and that field's
    // value as text, with flags as "1" or "0".
    void readerRules_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "[CHECKED]\r\n";
        // The value is compared with its case: only the exact "NO" clears the box here, so "no"
        // leaves it checked, as a missing key does two rows below.
        QTest::newRow("lower-case no checks the box") << head + "T=no\r\n" << "T" << "1";
        QTest::newRow("NO unchecks") << head + "T=NO\r\n" << "T" << "0";
        QTest::newRow("missing key checks") << head << "AWF" << "1";
        // The Ck ending is dropped from a known view, so TopCk reads as Top, while a plain Left
        // further down is taken as it is. Middle and DefaultCk name no view and leave the list
        // empty.
        QTest::newRow("TopCk is View 6") << head + "[GALLERY]\r\nValue=TopCk\r\n" << "view" << "Top";
        QTest::newRow("unknown view") << head + "[GALLERY]\r\nValue=Middle\r\n" << "view" << "";
        QTest::newRow("DefaultCk is no view") << head + "[GALLERY]\r\nValue=DefaultCk\r\n" << "view" << "";
        // Case is ignored for section and key names but not for values, as the rows for "no" and
        // for "true" show.
        QTest::newRow("section and key names ignore case")
            << head + "[gallery]\r\nVALUE=Left\r\n" << "view" << "Left";
        QTest::newRow("feedback flag exactly TRUE") << head + "[FEEDBACK]\r\nSellerInclude=true\r\n" << "seller" << "0";
        QTest::newRow("feedback count not a number") << head + "[FEEDBACK]\r\nFEEDBACKX=six\r\n" << "feedbackx" << "0";
        QTest::newRow("conversion 1 checks") << head + "[TOOLS]\r\nCheckBoxConversionsArea=1\r\n" << "area" << "1";
        QTest::newRow("conversion 2 leaves it") << head + "[TOOLS]\r\nCheckBoxConversionsArea=2\r\n" << "area" << "0";
        // PC1 stands without its partner, so the address in DISTANCE is ignored and the link stays
        // empty. The US row needs just its one ZIP.
        QTest::newRow("UK distance needs both postcodes")
            << head + "[MAPUK]\r\nPC1=A\r\nDISTANCE=http://d\r\n" << "map" << "";
        QTest::newRow("US distance") << head + "[MAPUSA]\r\nZIP=10001\r\nDISTANCE=http://us\r\n" << "map" << "http://us";
        QTest::newRow("float left is on") << head + "[EFFECTS]\r\nFloat=left\r\n" << "float" << "1";
        QTest::newRow("float no is off") << head + "[EFFECTS]\r\nFloat=no\r\n" << "float" << "0";
        // Quotes around a value are removed, and the blanks inside them are kept.
        QTest::newRow("quoted value") << head + "[SETTINGS]\r\nFontWeb=\" Arial \"\r\n" << "font" << " Arial ";
        QTest::newRow("unknown key ignored")
            << head + "[SETTINGS]\r\nLaterKey=1\r\nFontWeb=Arial\r\n" << "font" << "Arial";
    }
    void readerRules()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QString, what);
        QTemporaryDir dir;
        WriteAll(dir.path() + QStringLiteral("/data.ini"), ini);
        const SavedListingRecord r = SavedListing::Read(dir.path());
        // A new word in the "what" column needs its own branch below. Without one got stays empty,
        // and a row that expects an empty string would pass without testing anything.
        QString got;
        if (what == QLatin1String("T"))
            got = r.TitleBars ? "1" : "0";
        else if (what == QLatin1String("AWF"))
            got = r.WatchButtons ? "1" : "0";
        else if (what == QLatin1String("view"))
            got = r.GalleryViews.value(0);
        else if (what == QLatin1String("seller"))
            got = r.SellerInclude ? "1" : "0";
        else if (what == QLatin1String("feedbackx"))
            got = QString::number(r.FeedbackLineCount);
        else if (what == QLatin1String("area"))
            got = r.ConversionsArea ? "1" : "0";
        else if (what == QLatin1String("map"))
            got = r.MapLinkUrl;
        else if (what == QLatin1String("float"))
            got = r.FloatOn ? "1" : "0";
        else if (what == QLatin1String("font"))
            got = r.Settings.FontWeb;
        QTEST(got, "expected");
    }

    void lineBreaksInValuesBecomeBlanks()
    {
        SavedListingRecord r;
        // The text looks like a section and a key of its own. Written with its breaks it would
        // open a second [SETTINGS] and set BorderColor when the file is read back.
        r.WebLinks[0].Description = QStringLiteral("one\r\n[SETTINGS]\nBorderColor=000000");
        const QStringList lines = SavedListing::DataIniLines(r);
        // Each break character becomes one blank: \r\n after "one" gives two, the single \n after
        // "[SETTINGS]" gives one.
        QVERIFY(lines.contains(QStringLiteral("D1=one  [SETTINGS] BorderColor=000000")));
        QCOMPARE(lines.count(QStringLiteral("[SETTINGS]")), 1);
    }

    void canOpen_data()
    {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<QByteArray>("layout");
        QTest::addColumn<bool>("openable");
        // The smallest data.ini used here that opens: both [CHECKED] and [SETTINGS] are there and
        // the last line is ended. The rows that fail each break one of these points or the layout.
        const QByteArray good = "[CHECKED]\r\nF=\r\n[SETTINGS]\r\nBorderColor=cc0000\r\n";
        // Built from DefaultBlockOrder, so the good layout keeps up when a block is added or
        // renamed.
        QByteArray order;
        for (const QString &b : SavedListing::DefaultBlockOrder())
            order += b.toLatin1() + "\r\n";
        QTest::newRow("good") << good << order << true;
        QTest::newRow("good without layout") << good << QByteArray() << true;
        QTest::newRow("no data.ini") << QByteArray() << order << false;
        // Cuts off "000\r\n", so the file ends in "BorderColor=cc0". The sections are all there;
        // what gives the damage away is the missing line end.
        QTest::newRow("truncated: no final line end") << good.left(good.size() - 5) << order << false;
        // The length is given because the array would otherwise end at the zero byte: 11 bytes for
        // the first line, 3 control bytes and 12 for the last line make 26.
        QTest::newRow("binary") << QByteArray("[CHECKED]\r\n\0\x01\x02[SETTINGS]\r\n", 26) << order << false;
        QTest::newRow("no CHECKED") << QByteArray("[SETTINGS]\r\nBorderColor=1\r\n") << order << false;
        QTest::newRow("no SETTINGS") << QByteArray("[CHECKED]\r\nF=\r\n") << order << false;
        QTest::newRow("layout with a block twice") << good << order + "Map\r\n" << false;
        // Drops Hosted and whatever follows it. If that block were renamed, indexOf would give -1,
        // left would return the whole order, and this row would fail.
        QTest::newRow("layout missing a block") << good << order.left(order.indexOf("Hosted")) << false;
    }
    void canOpen()
    {
        QFETCH(QByteArray, ini);
        QFETCH(QByteArray, layout);
        QTemporaryDir dir;
        // An empty array in the table means that the file does not exist, not that it is empty.
        if (!ini.isEmpty())
            WriteAll(dir.path() + QStringLiteral("/data.ini"), ini);
        if (!layout.isEmpty())
            WriteAll(dir.path() + QStringLiteral("/layout.dat"), layout);
        QTEST(SavedListing::CanOpen(dir.path()), "openable");
    }

    // Each row lists the exact messages in the order they must come; an empty list means the name
    // is accepted. The texts are compared in full, blanks included, so a change of wording has to
    // be made here as well.
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("messages");
        const QString length = QStringLiteral("Save file name must be less than 250 characters - Please try again");
        const QString chars = QStringLiteral("Save file name cannot contain / \\ : * ? \" < > |      Please try again");
        const QString control = QStringLiteral("Save file name cannot contain control characters - Please try again");
        const QString dots = QStringLiteral("Save file name cannot be \".\" or \"..\" - Please try again");
        const QString tooLong = QStringLiteral("Save file name is too long - Please try again");
        QTest::newRow("249 characters") << QString(249, u'a') << QStringList();
        QTest::newRow("250 characters") << QString(250, u'a') << QStringList{length};
        for (const char *c : {"/", "\\", ":", "*", "?", "\"", "<", ">", "|"})
            QTest::newRow(qPrintable(QStringLiteral("character %1").arg(QLatin1String(c))))
                << QStringLiteral("a%1b").arg(QLatin1String(c)) << QStringList{chars};
        // 261 characters, so both the length and the forbidden ? are reported, length first. The
        // "too long" message for bytes does not come on top, although the name has more bytes than
        // the 260 refused below.
        QTest::newRow("both messages") << QString(260, u'x') + u'?' << QStringList{length, chars};
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow(".") << QStringLiteral(".") << QStringList{dots};
        QTest::newRow("..") << QStringLiteral("..") << QStringList{dots};
        QTest::newRow("...") << QStringLiteral("...") << QStringList();
        // The Saves folder's own names.
        const QString index = QStringLiteral("Save file name cannot be \"Flag.dat\" - Please try again");
        const QString begins = QStringLiteral("Save file name cannot begin with \"%1\" - Please try again");
        // The index name is refused in any case, as a listing folder of that name would take the
        // index's place. The whole name is compared, so "Flag.dat 2" is fine, whereas the two
        // reserved beginnings below are matched as prefixes.
        QTest::newRow("Flag.dat") << QStringLiteral("Flag.dat") << QStringList{index};
        QTest::newRow("FLAG.DAT") << QStringLiteral("FLAG.DAT") << QStringList{index};
        QTest::newRow("Flag.dat 2") << QStringLiteral("Flag.dat 2") << QStringList();
        QTest::newRow(".saving-") << QStringLiteral(".saving-AbC123") << QStringList{begins.arg(".saving-")};
        QTest::newRow(".replaced-") << QStringLiteral(".Replaced-0") << QStringList{begins.arg(".replaced-")};
        QTest::newRow(".saved") << QStringLiteral(".saved") << QStringList();
        QTest::newRow("tab") << QStringLiteral("a\tb") << QStringList{control};
        // Here the bytes count, not the characters: U+00E9 takes two bytes in UTF-8, so 130 of
        // them make 260 and are refused, although 130 is far below the character limit. The next
        // row makes 250 bytes and passes.
        QTest::newRow("130 two-byte characters") << QString(130, QChar(0xE9)) << QStringList{tooLong};
        QTest::newRow("125 two-byte characters") << QString(125, QChar(0xE9)) << QStringList();
    }
    void names()
    {
        QFETCH(QString, name);
        QTEST(SavedListing::NameProblems(name), "messages");
    }

    void cleanName()
    {
        QCOMPARE(SavedListing::CleanName(QStringLiteral("  Shoes  ")), QStringLiteral("Shoes"));
        // NameUsable does not trim for the caller. A name with outer blanks is refused until it
        // has gone through CleanName.
        QVERIFY(!SavedListing::NameUsable(QStringLiteral(" Shoes")));
        QVERIFY(!SavedListing::NameUsable(QStringLiteral("..")));
        QVERIFY(SavedListing::NameUsable(QStringLiteral("Listing 1")));
    }

    // ---- The store: staging, commit, delete ----------------------------

    void commitNewAndReplace()
    {
        QTemporaryDir dir;
        const QString saves = dir.path() + QStringLiteral("/Saves");
        // The QVERIFY calls inside return from the lambda, not from the test, so after a failed
        // save the next one still runs. The Saves folder is not made beforehand; the first call
        // has to create it.
        auto save = [&](const QString &name, const QString &html) {
            SavedListingRecord r;
            r.HtmlDescription = html;
            r.Layout = SavedListing::DefaultBlockOrder();
            QString reason;
            const QString staging = SavedListing::MakeStagingFolder(saves, &reason);
            QVERIFY2(!staging.isEmpty(), qPrintable(reason));
            QVERIFY(SavedListing::WriteFiles(staging, name, r, &reason));
            QVERIFY2(SavedListing::Commit(saves, staging, name, &reason), qPrintable(reason));
        };
        save(QStringLiteral("Shoes"), QStringLiteral("first"));
        save(QStringLiteral("Listing 1"), QString());
        // Saving Shoes again, now without a description, has to replace the folder and leave its
        // index line where it was: the names stay Shoes, Listing 1, with no second Shoes at the
        // end.
        save(QStringLiteral("Shoes"), QString());
        QStringList names;
        QVERIFY(SavedListing::ReadIndex(saves, names));
        QCOMPARE(names, (QStringList{QStringLiteral("Shoes"), QStringLiteral("Listing 1")}));
        // The replaced folder holds only what the listing has now.
        QVERIFY(!QFileInfo::exists(saves + QStringLiteral("/Shoes/htmldescription.txt")));
        // Nothing but the listings and the index is left in Saves.
        QStringList entries = QDir(saves).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.sort();
        QCOMPARE(entries, (QStringList{QStringLiteral("Flag.dat"), QStringLiteral("Listing 1"), QStringLiteral("Shoes")}));
    }

    void commitFailsWhenIndexCannotBeWritten()
    {
        QTemporaryDir dir;
        const QString saves = dir.path() + QStringLiteral("/Saves");
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Old")));
        WriteAll(saves + QStringLiteral("/Old/data.ini"), "old");
        WriteAll(saves + QStringLiteral("/Flag.dat"), "Old\r\n");
        // Made while the index is still an ordinary file, so the failure wanted here arises in
        // Commit and not in this step.
        const QString staging = SavedListing::MakeStagingFolder(saves, nullptr);
        // A folder in the index's place: it can be neither read nor written, as root too.
        QFile::remove(saves + QStringLiteral("/Flag.dat"));
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Flag.dat")));
        SavedListingRecord r;
        r.Layout = SavedListing::DefaultBlockOrder();
        QVERIFY(SavedListing::WriteFiles(staging, QStringLiteral("New"), r, nullptr));
        QString reason;
        // A failed commit has to undo its work: a reason is given, no New folder remains, the
        // staging folder is gone and the other listing is untouched. The caller has nothing to
        // clean up.
        QVERIFY(!SavedListing::Commit(saves, staging, QStringLiteral("New"), &reason));
        QVERIFY(!reason.isEmpty());
        QVERIFY(!QFileInfo::exists(saves + QStringLiteral("/New")));
        QVERIFY(!QFileInfo::exists(staging));
        QCOMPARE(ReadAll(saves + QStringLiteral("/Old/data.ini")), QByteArray("old"));
    }

    void commitKeepsOldCopyWhenIndexFails()
    {
        QTemporaryDir dir;
        const QString saves = dir.path() + QStringLiteral("/Saves");
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Shoes")));
        WriteAll(saves + QStringLiteral("/Shoes/data.ini"), "old copy");
        // The name's folder stands but the index does not list it, and cannot be written.
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Flag.dat")));
        const QString staging = SavedListing::MakeStagingFolder(saves, nullptr);
        SavedListingRecord r;
        QVERIFY(SavedListing::WriteFiles(staging, QStringLiteral("Shoes"), r, nullptr));
        // The old Shoes folder has to be back under its own name with its old content after the
        // failure. The list of entries below also proves that neither the staging folder nor a
        // set-aside copy remains.
        QVERIFY(!SavedListing::Commit(saves, staging, QStringLiteral("Shoes"), nullptr));
        QCOMPARE(ReadAll(saves + QStringLiteral("/Shoes/data.ini")), QByteArray("old copy"));
        QStringList entries = QDir(saves).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        entries.sort();
        QCOMPARE(entries, (QStringList{QStringLiteral("Flag.dat"), QStringLiteral("Shoes")}));
    }

    void deleteRemovesLineAndFolder()
    {
        QTemporaryDir dir;
        const QString saves = dir.path() + QStringLiteral("/Saves");
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Listing 1")));
        QVERIFY(QDir().mkpath(saves + QStringLiteral("/Listing 10")));
        // The name stands twice, and both lines must go. Listing 10 begins with the same text, so
        // it would be lost if lines were matched by their beginning.
        WriteAll(saves + QStringLiteral("/Flag.dat"), "Listing 1\r\nListing 10\r\nListing 1\r\n");
        QVERIFY(SavedListing::Delete(saves, QStringLiteral("Listing 1")));
        QStringList names;
        QVERIFY(SavedListing::ReadIndex(saves, names));
        QCOMPARE(names, QStringList{QStringLiteral("Listing 10")});
        QVERIFY(!QFileInfo::exists(saves + QStringLiteral("/Listing 1")));
        QVERIFY(QFileInfo::exists(saves + QStringLiteral("/Listing 10")));
        // A name that could reach outside Saves removes no folder.
        QVERIFY(SavedListing::Delete(saves, QStringLiteral("..")));
        QVERIFY(QFileInfo::exists(saves));
    }

    void missingFiles()
    {
        QTemporaryDir dir;
        const QString present = dir.path() + QStringLiteral("/here.jpg");
        WriteAll(present, "x");
        SavedListingRecord r;
        r.Images[0].Path = present;
        r.Images[1].Path = dir.path() + QStringLiteral("/moved.jpg");
        r.Pdf[0].Path = dir.path() + QStringLiteral("/manual.pdf");
        WriteAll(dir.path() + QStringLiteral("/editordescription.html"),
                 "<html><body><img src=\"file://" + dir.path().toUtf8() + "/inline.gif\"><img src=\"http://web/x.gif\">"
                 "</body></html>\r\n");
        // The result keeps a fixed order: the picture slots, the PDF, then pictures named in
        // editordescription.html, which is looked up in the folder passed in. A file that exists,
        // an unset slot and an http address are not reported.
        const QStringList missing = SavedListing::MissingFiles(r, dir.path());
        QCOMPARE(missing, (QStringList{dir.path() + QStringLiteral("/moved.jpg"), dir.path() + QStringLiteral("/manual.pdf"),
                                       dir.path() + QStringLiteral("/inline.gif")}));
        const QString message = SavedListing::MissingFilesMessage(missing);
        QVERIFY(message.startsWith(QStringLiteral("These files of the listing cannot be found:\n")));

        QStringList many;
        for (int i = 0; i < 23; ++i)
            many.append(QStringLiteral("/f%1").arg(i));
        const QStringList lines = SavedListing::MissingFilesMessage(many).split(u'\n');
        // The message shows at most 20 paths: one heading, /f0 to /f19 at indexes 1 to 20, and a
        // last line for the remaining 3 make 22 lines.
        QCOMPARE(lines.size(), 22);
        QCOMPARE(lines[20], QStringLiteral("/f19"));
        QCOMPARE(lines.last(), QStringLiteral("and 3 more"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed; code that needs a GUI
// application cannot be tested here. The .moc include below it is required because the Q_OBJECT
// class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestSavedListing)
#include "tst_savedlisting.moc"
