// The picture gallery: slot refill, Views 1 and 2, the zoom pages, Views 3 to 6.
#include "tst_builder_fixture.h"

#include "builder/GallerySlots.h"
#include "builder/ListingPageBuilder.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTest>

using namespace TestSupport;
using BuilderTest::BuildFixture;

namespace {

// One copy asked of MakeSlotJpegs. The defaulted equality lets a test compare a whole list of
// calls at once, so number, order and arguments are all checked together.
struct SlotCopyCall
{
    int slot;
    // True for the slot that heads the list of numbers in its pass. With slots 2, 5 and 9 in one
    // pass, slot 2 would carry it.
    bool first;
    int side;
    bool operator==(const SlotCopyCall &) const = default;
};
// One copy asked of MakeListingJpegs. A single call with n sides is recorded as n of these, so
// tests can state what each copy should get.
struct ListingCopyCall
{
    int index;
    // Set for copy 1000 alone, the first one of a pass.
    bool clearOld;
    int side;
    // The full list of filled paths, repeated in each record of the pass and not just the path
    // behind this copy.
    QStringList filled;
    bool operator==(const ListingCopyCall &) const = default;
};

// The builder's input with the gallery's parts: the copy routines leave a file
// for the picture kinds they convert and record how they were called.
struct GalleryFixture : BuildFixture
{
    QList<SlotCopyCall> slotCalls;
    QList<ListingCopyCall> listingCalls;

    // Starts from a changed image list and 30 empty slots. Both routines capture this fixture by
    // pointer, so a fixture must stay where it was made: the routines in a copy would still record
    // into the first one.
    GalleryFixture()
    {
        in.ImageListChanged = QStringLiteral("yes");
        in.ImageSlots = QList<ImageSlotText>(30);
        // Each pass's copies are recorded as the calls of one copy each.
        in.MakeSlotJpegs = [this](const QList<int> &numbers, int side) {
            for (const int slot : numbers) {
                slotCalls.append({slot, slot == numbers.first(), side});
                // Slot numbers count from 1, the list from 0. The kind is looked for in the
                // lower-cased path, so "/pics/Two.PNG" gets a copy, while ".tif" and ".jpeg" get
                // none (".jpeg" does not contain ".jpg"). Several tests depend on those two
                // staying unconverted.
                const QString path = in.ImageSlots.value(slot - 1).Path.toLower();
                if (path.contains(".bmp") || path.contains(".jpg") || path.contains(".gif") || path.contains(".png"))
                    WriteFile(Data(QString::number(slot) + ".jpg"), "copy");
            }
        };
        in.MakeListingJpegs = [this](const QStringList &filled, const QList<int> &sides) {
            // Side k belongs to filled picture k and makes copy 1000 + k, so three sides give
            // 1000.jpg, 1001.jpg and 1002.jpg.
            for (int k = 0; k < sides.size(); ++k) {
                listingCalls.append({1000 + k, k == 0, sides.at(k), filled});
                // Unlike the slot copies, everything but a path with ".tif" in it leaves a file
                // here, ".jpeg" included. The call is recorded before this test, so a skipped
                // picture still shows up in listingCalls.
                if (!filled.value(k).toLower().contains(".tif"))
                    WriteFile(Data(QString::number(1000 + k) + ".jpg"), "copy");
            }
        };
    }
    // Slots filled by hand (the image list unchanged since).
    void Slot(int n, const QString &path, const QString &description = QString())
    {
        // n runs from 1 to 30; the index is not checked here. The test must also set
        // ImageListChanged to "no", or the builder refills the slots from the list and this entry
        // is lost.
        in.ImageSlots[n - 1] = {path, QStringLiteral("1"), description};
    }
    // The image list; the refill puts it into the slots (the copy routine
    // reads the slots the builder refilled, as the window's does).
    void List(const QStringList &items, const QStringList &captions = {})
    {
        in.ImageList = items;
        // Captions go to the first items in order: three pictures with two captions leave the
        // third without one. Give no more captions than items, so that the path and text lists
        // stay equally long.
        in.ImageCaptionPaths = items.mid(0, captions.size());
        in.ImageCaptionTexts = captions;
        in.ImageSlots = ImageSlotsFromList(items, in.ImageCaptionPaths, in.ImageCaptionTexts);
    }
    // Sets one view and clears the other five, as the builder reads six separate flags. Tests that
    // do not call it get the base fixture's choice, for which View 1 output is expected.
    void View(int view)
    {
        in.GalleryView1 = view == 1;
        in.GalleryView2 = view == 2;
        in.GalleryView3 = view == 3;
        in.GalleryView4 = view == 4;
        in.GalleryView5 = view == 5;
        in.GalleryView6 = view == 6;
    }
    // A fixture of this test with its placeholders filled: {U} listing address,
    // {D} data folder, {DR} the data folder without separators.
    QString Expected(const QString &name, const QMap<QString, QString> &more = {}) const
    {
        // Expected files are read as UTF-8, while Page reads what the builder wrote as Latin-1,
        // one character for each byte.
        QString text = QString::fromUtf8(ReadFile(FixturePath("gallery/" + name)));
        QString dr = in.DataFolder;
        dr.remove(u'/');
        text.replace("{U}", in.ListingUrl).replace("{DR}", dr).replace("{D}", in.DataFolder);
        // The caller's own placeholders are filled last, for values that belong to one test, such
        // as {R} and {P} of the zoom pages.
        for (auto it = more.begin(); it != more.end(); ++it)
            text.replace(it.key(), it.value());
        return text;
    }
    QString Page(const QString &name) const { return QString::fromLatin1(ReadFile(Data(name))); }
};

QString Lines(const QStringList &lines)
{
    // The closing line feed matches expected files that end their last line with one. An empty
    // list therefore gives a single line feed, not an empty text.
    return lines.join(u'\n') + u'\n';
}

// A zoom page without the lines of its zoom script (its wording is ours).
QString WithoutScript(const QString &page)
{
    QStringList out;
    bool inScript = false;
    for (const QString &line : page.split(QStringLiteral("\r\n"))) {
        // The order of the three steps keeps both tag lines: the end tag switches the script off
        // before the line is appended, the start tag switches it on afterwards. What lies between
        // is dropped, so the comparison still proves that the script block stands in its place.
        if (line == QLatin1String("</script>"))
            inScript = false;
        if (!inScript)
            out.append(line);
        if (line == QLatin1String("<script language=\"JavaScript1.2\">"))
            inScript = true;
    }
    // The page's line ends become single line feeds here, the form the expected files are compared
    // in.
    return out.join(u'\n');
}

// Saves a plain red picture in the format its extension names. A failed QVERIFY returns from this
// helper alone: the test is marked failed but its remaining lines still run.
void WritePicture(const QString &path, int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(path));
}

// The thumbnail block's structure in a Views 3-6 list: ( and ) rows, )b a row
// end with its break, t a thumbnail, L the large picture, R a centred row,
// [ and ] the thumbnails' table, /d a cell end.
QString Markers(const QStringList &lines)
{
    QStringList out;
    // Whole lines are compared wherever a tag can also carry attributes or a break, so a plain
    // row, a row with a break and a centred row get different marks. Lines that match nothing are
    // left out, which keeps widths, colours and addresses out of the result.
    for (const QString &l : lines) {
        if (l == "<tr>")
            out << "(";
        else if (l == "</tr>")
            out << ")";
        else if (l == "</tr><br>")
            out << ")b";
        else if (l.startsWith("<td><A href="))
            out << "t";
        else if (l.startsWith("<td vAlign=\"top\" align=\"center\" width="))
            out << "L";
        else if (l == "<tr vAlign=\"top\" align=\"center\">")
            out << "R";
        else if (l == "<table border=0>")
            out << "[";
        else if (l == "</table>")
            out << "]";
        else if (l == "</td>")
            out << "/d";
    }
    return out.join(u' ');
}

// No space at either end, so the result can be set between other marks: Repeat("t", 3) is "t t t".
QString Repeat(const QString &token, int times)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << token;
    return out.join(u' ');
}

} // namespace

// Each test makes its own GalleryFixture, adjusts its input, builds, and then looks at the lists,
// uploads, written pages and recorded copy calls. Loops make a new fixture on each turn, so files
// left by one build cannot influence the next. Qt Test runs a function once for each row of the
// function with the same name and "_data".
class TestGallery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // ---- slot refill ---------------------------------------------------------
    void refill_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("pairPaths");
        QTest::addColumn<QStringList>("pairCaptions");
        QTest::addColumn<QStringList>("paths");    // slots 1.. as expected, the rest empty
        QTest::addColumn<QStringList>("captions");

        // Five items more than there are slots: items 31 to 35 must be dropped without disturbing
        // the first 30.
        QStringList many, first30;
        for (int i = 1; i <= 35; ++i)
            many << QString("/pics/p%1.tif").arg(i);
        first30 = many.mid(0, 30);
        QTest::newRow("35 items") << "yes" << many << QStringList() << QStringList() << first30
                                  << QStringList(30, QString());
        QTest::newRow("empty list empties the slots") << "yes" << QStringList() << QStringList() << QStringList()
                                                      << QStringList() << QStringList();
        // "/p/a.tif" is paired twice, with "first" and later with "second"; the later pair gives
        // the caption.
        QTest::newRow("the last pair wins")
            << "yes" << QStringList{"/p/a.tif", "/p/b.tif"} << QStringList{"/p/a.tif", "/p/b.tif", "/p/a.tif"}
            << QStringList{"first", "bee", "second"} << QStringList{"/p/a.tif", "/p/b.tif"}
            << QStringList{"second", "bee"};
        // Paths are matched with case, so the caption stored for "/P/A.tif" does not reach
        // "/p/a.tif" and its slot has an empty description.
        QTest::newRow("case differs") << "yes" << QStringList{"/p/a.tif"} << QStringList{"/P/A.tif"}
                                      << QStringList{"other"} << QStringList{"/p/a.tif"} << QStringList{""};
        // The flag is compared with case as well: "Yes" starts no refill, and slot 1 keeps the
        // path and caption it was given by hand.
        QTest::newRow("only on yes") << "Yes" << QStringList{"/p/a.tif"} << QStringList() << QStringList()
                                     << QStringList{"/hand/loaded.tif"} << QStringList{"by hand"};
    }
    void refill()
    {
        QFETCH(QString, flag);
        QFETCH(QStringList, items);
        QFETCH(QStringList, pairPaths);
        QFETCH(QStringList, pairCaptions);
        QFETCH(QStringList, paths);
        QFETCH(QStringList, captions);
        GalleryFixture fx;
        fx.View(2);
        fx.in.ImageListChanged = flag;
        fx.in.ImageList = items;
        fx.in.ImageCaptionPaths = pairPaths;
        fx.in.ImageCaptionTexts = pairCaptions;
        // Slot 1 is occupied beforehand in every row, so a refill has to overwrite it or, with an
        // empty list, clear it. A refill that merely added entries would fail.
        fx.in.ImageSlots[0] = {"/hand/loaded.tif", "52311", "by hand"};
        const ListingBuildResult r = fx.Build();
        QCOMPARE(r.ImageSlotsRefilled, flag == "yes");
        QCOMPARE(r.ImageSlots.size(), 30);
        for (int i = 0; i < 30; ++i) {
            const ImageSlotText &s = r.ImageSlots.at(i);
            // value() yields an empty string past the end, so a row names just the filled slots
            // and the others are still checked to be empty.
            QCOMPARE(s.Path, paths.value(i));
            QCOMPARE(s.Description, captions.value(i));
            // A refill writes "1" as the size of a filled slot and nothing for an empty one, which
            // also shows that the "52311" set above is gone.
            if (flag == "yes")
                QCOMPARE(s.Size, paths.value(i).isEmpty() ? QString() : QString("1"));
        }
        // The flag comes back as "no" in every row, also in the one whose "Yes" caused no refill.
        QCOMPARE(r.ImageListChanged, QString("no"));
    }

    // ---- Views 1 and 2 -------------------------------------------------------
    void view1ThreePicturesByteForByte()
    {
        GalleryFixture fx;
        // Two captions for three pictures: one plain, one with a double quote, and the last
        // picture without any.
        fx.List({"/pics/lamp.jpg", "/pics/vase.png", "/pics/cup.gif"}, {"Red lamp", "12\" record"});
        const ListingBuildResult r = fx.Build();
        QCOMPARE(Lines(fx.lists.Views12Web), fx.Expected("view1-three-web.txt"));
        QCOMPARE(Lines(fx.lists.Views12Local), fx.Expected("view1-three-local.txt"));
        QVERIFY(fx.lists.Views36Web.isEmpty() && fx.lists.Views36Local.isEmpty());
        // View 1 asks for copies with a side of 300, View 2 for 150.
        QCOMPARE(fx.slotCalls, (QList<SlotCopyCall>{{1, true, 300}, {2, false, 300}, {3, false, 300}}));
        QVERIFY(fx.listingCalls.isEmpty());
        // Each slot sends its copy, then the seller's file, then its zoom page. Local and remote
        // lists run in parallel: "/pics/lamp.jpg" loses its separators and becomes "picslamp.jpg",
        // and "Image1.html" is sent as "1.html".
        QCOMPARE(fx.uploads.LocalPaths,
                 QStringList({fx.Data("1.jpg"), "/pics/lamp.jpg", fx.Data("Image1.html"), fx.Data("2.jpg"),
                              "/pics/vase.png", fx.Data("Image2.html"), fx.Data("3.jpg"), "/pics/cup.gif",
                              fx.Data("Image3.html")}));
        QCOMPARE(fx.uploads.RemoteNames, QStringList({"1.jpg", "picslamp.jpg", "1.html", "2.jpg", "picsvase.png",
                                                      "2.html", "3.jpg", "picscup.gif", "3.html"}));
        QCOMPARE(r.ImageListChanged, QString("no"));
        // The filled slots are reported for Views 3 to 6 alone; here the optional must have no
        // value.
        QVERIFY(!r.FilledImageSlots);
        // The gallery stands in both pages at "Image Gallery".
        QVERIFY(fx.Page("html.html").contains(JoinedBlock(fx.lists.Views12Web) + "\r\n<BR><BR><BR>\r\n"));
        QVERIFY(JoinedBlock(r.LocalPage).contains(JoinedBlock(fx.lists.Views12Local)));
    }

    void view2FourPicturesByteForByte()
    {
        GalleryFixture fx;
        fx.View(2);
        fx.in.TitleBars = false;
        // The captions stand around the limit of 12 characters: "Exactly twelve" has 14 and is
        // cut, "Twelve chars" has 12 and stays whole. The paths mix a kind without a copy
        // (".jpeg") with an upper-case extension that does get one.
        fx.List({"/pics/One.jpeg", "/pics/Two.PNG", "/pics/three.png", "/pics/four.bmp"},
                {"Exactly twelve", "Twelve chars", "", "x"});
        fx.Build();
        QCOMPARE(Lines(fx.lists.Views12Web), fx.Expected("view2-four-web.txt"));
        // Four items in View 2: the local head begins with a break; the local
        // close has all its lines although the row was closed.
        QCOMPARE(fx.lists.Views12Local.first(), QString("<BR>"));
        // After its extra break the local list starts with the same four lines as the web list,
        // shifted by one.
        QCOMPARE(fx.lists.Views12Local.mid(1, 4), fx.lists.Views12Web.mid(0, 4));
        QCOMPARE(fx.lists.Views12Local.mid(fx.lists.Views12Local.size() - 6),
                 QStringList({"</TR></TBODY></TABLE></TD></TR>", "<TR><TD height=\"30\"></TD></TR>", "</TD>",
                              "</TR></TBODY>", "</TABLE>", "</TR></TBODY></TABLE></TD></TR></TBODY><BR></TABLE>"}));
        // The copy routine is asked for all four slots, also for the ".jpeg" one it leaves no file
        // for.
        QCOMPARE(fx.slotCalls.size(), 4);
        QCOMPARE(fx.slotCalls.first(), (SlotCopyCall{1, true, 150}));
        // The ".jpeg" picture has no copy: only the seller's file goes up.
        QCOMPARE(fx.uploads.LocalPaths.mid(0, 3), QStringList({"/pics/One.jpeg", fx.Data("Image1.html"), fx.Data("2.jpg")}));
        // Without a copy the local gallery shows the seller's file from its own path, held to the
        // view's width of 150.
        QVERIFY(fx.lists.Views12Local.at(7).contains("<IMG src=\"/pics/One.jpeg\" width=\"150\""));
    }

    void localBreakCountsTheListItems_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("titleBars");
        QTest::addColumn<bool>("breakLine");
        // In these rows the break is expected for 4, 8 and 32 items and not for 2, 3 or 34, so an
        // even count is not enough: the counts with a break divide by four.
        QTest::newRow("View 1, 3") << 1 << 3 << true << false;
        QTest::newRow("View 1, 4") << 1 << 4 << true << true;
        QTest::newRow("View 1, 4, no title bars") << 1 << 4 << false << true;
        // More items than slots. Capped at 30 the count would not divide by four, so the expected
        // break shows that the list's own length is used.
        QTest::newRow("View 1, 32") << 1 << 32 << false << true;
        QTest::newRow("View 1, 34") << 1 << 34 << false << false;
        QTest::newRow("View 2, 2") << 2 << 2 << true << false;
        QTest::newRow("View 2, 8") << 2 << 8 << true << true;
    }
    void localBreakCountsTheListItems()
    {
        QFETCH(int, view);
        QFETCH(int, items);
        QFETCH(bool, titleBars);
        QFETCH(bool, breakLine);
        GalleryFixture fx;
        fx.View(view);
        fx.in.TitleBars = titleBars;
        QStringList list;
        for (int i = 1; i <= items; ++i)
            list << QString("/pics/p%1.tif").arg(i);
        // The list is not what fills the slots here: one slot filled by hand.
        fx.in.ImageList = list;
        fx.in.ImageListChanged = "no";
        fx.Slot(1, "/pics/only.tif");
        fx.Build();
        // With title bars on, seven lines come before the place of the break; without them it is
        // the very first line.
        const int at = titleBars ? 7 : 0;
        QCOMPARE(fx.lists.Views12Local.at(at) == "<BR>", breakLine);
        // The line after the break, or the one in its place, must be the gallery's opening DIV, so
        // a break found elsewhere does not pass.
        QCOMPARE(fx.lists.Views12Local.at(breakLine ? at + 1 : at), QString("<DIV align=\"center\">"));
    }

    void gappedSlotsAndAMissingCopy()
    {
        // Slots 2, 5 and 9 from an earlier build: copies of 2 and 5 are left,
        // that of 9 is gone.
        GalleryFixture fx;
        fx.in.ImageListChanged = "no";
        fx.Slot(2, "/pics/b.jpg", QString(24, u'x'));
        fx.Slot(5, "/pics/e.jpg", QString(25, u'y'));
        fx.Slot(9, "/pics/i.jpg", "nine");
        WriteFile(fx.Data("2.jpg"), "old");
        WriteFile(fx.Data("5.jpg"), "old");
        const ListingBuildResult r = fx.Build();
        // With the list unchanged no slot copy is asked for; the build has to work with the two
        // files written above.
        QVERIFY(fx.slotCalls.isEmpty());
        QCOMPARE(r.ImageListChanged, QString("no"));

        const QStringList &web = fx.lists.Views12Web;
        // Finds the cell by its width and its link to 9.html. The index must be above 0, since the
        // line before the cell is read next.
        const int cell9 = int(web.indexOf(QRegularExpression("^<TD width=\"300\".*" + QRegularExpression::escape(fx.in.ListingUrl) + "9\\.html.*")));
        QVERIFY(cell9 > 0);
        // Counted 1, 2, 3: slot 9 is the third picture and opens the white row.
        QCOMPARE(web.at(cell9 - 1), QString("<TR><TD bgcolor=\"#ffffff\"><TABLE><TBODY><TR>"));
        // With 9.jpg gone, the web gallery falls back to the seller's file under its remote name
        // and the local one to its path.
        QVERIFY(web.at(cell9).contains("<IMG src=\"" + fx.in.ListingUrl + "picsi.jpg\""));
        QVERIFY(fx.lists.Views12Local.join("\n").contains("<IMG src=\"/pics/i.jpg\" width=\"300\""));
        // 24 characters whole, 25 cut to 24 and "..."; the alt text is whole.
        const QString text = web.join("\n");
        QVERIFY(text.contains("#008000\">" + QString(24, u'x') + "<BR></FONT>"));
        QVERIFY(text.contains("#008000\">" + QString(24, u'y') + "...<BR></FONT>"));
        QVERIFY(text.contains("alt=\"" + QString(25, u'y') + "\""));

        // Eight names instead of nine: slot 9 has no copy to send, just the seller's file and the
        // page.
        QCOMPARE(fx.uploads.RemoteNames, QStringList({"2.jpg", "picsb.jpg", "2.html", "5.jpg", "picse.jpg", "5.html",
                                                      "picsi.jpg", "9.html"}));
        // Slot 9 is named 9.jpg in the gallery list, so its own page does not
        // find itself, while slot 5's next picture is 9.jpg.
        const QString page9 = fx.Page("Image9.html");
        QVERIFY(page9.contains("<IMG src=\"" + fx.in.ListingUrl + "picsi.jpg\" width=\"150\""));
        QVERIFY(!page9.contains("Previous") && !page9.contains("Next"));
        QVERIFY(fx.Page("Image5.html").contains("<a href=\"" + fx.in.ListingUrl + "9.html\"><FONT color=\"#0000ff\"><IMG src=\"" + fx.in.ListingUrl + "9.jpg\""));
    }

    void noFilledSlot()
    {
        for (int view = 1; view <= 6; ++view) {
            GalleryFixture fx;
            fx.View(view);
            const ListingBuildResult r = fx.Build();
            QVERIFY(fx.lists.Views12Web.isEmpty() && fx.lists.Views12Local.isEmpty());
            QVERIFY(fx.lists.Views36Web.isEmpty() && fx.lists.Views36Local.isEmpty());
            // The image list counts as changed here but is empty. Nothing may be copied or sent in
            // any view, and the flag must still be reset.
            QCOMPARE(fx.uploads.Count(), 0);
            QCOMPARE(r.ImageListChanged, QString("no"));
            QVERIFY(fx.slotCalls.isEmpty() && fx.listingCalls.isEmpty());
            // Views 3 to 6 report a list even when it is empty; Views 1 and 2 report none at all.
            // A caller can tell the two apart.
            QCOMPARE(r.FilledImageSlots.has_value(), view > 2);
        }
    }

    // ---- zoom pages ------------------------------------------------------------
    void zoomPagesByteForByte()
    {
        GalleryFixture fx;
        fx.in.ImageListChanged = "no";
        // Slot 5 needs a real picture on disk, because its zoom links depend on the picture's
        // size. The files named for slots 2 and 9 are not created.
        const QString vase = fx.dir.path() + "/pics/vase.png";
        QDir().mkpath(fx.dir.path() + "/pics");
        WritePicture(vase, 1000, 500);
        fx.Slot(2, "/pics/b.jpg");
        fx.Slot(5, vase, "Blue vase");
        fx.Slot(9, "/pics/i.jpg");
        // The copies have to be there before the build: with the list unchanged none are made, and
        // the gallery list would name the pictures differently.
        for (const char *n : {"2.jpg", "5.jpg", "9.jpg"})
            WriteFile(fx.Data(n), "old");
        fx.Build();
        QString remote = vase;
        remote.remove(u'/');
        // The web page knows the picture by its path without separators, the local page by a file
        // address with the full path.
        QCOMPARE(WithoutScript(fx.Page("Image5.html")), fx.Expected("zoom-slot5-web.txt", {{"{R}", remote}}));
        QCOMPARE(WithoutScript(fx.Page("Imagezoompreview5.html")), fx.Expected("zoom-slot5-local.txt", {{"{P}", "file://" + vase}}));
        // Slot 2 has no previous picture, slot 9 no next one.
        const QString empty = "<TD width=\"150\" height=\"180\" align=\"center\" valign=\"top\"></TD>\r\n";
        const QString gap = "<TD width=\"20\" height=\"180\"></TD>\r\n";
        // Neighbours are the nearest filled slots and not the next numbers: page 2 leads on to
        // page 5. A missing neighbour leaves an empty cell of the same size, so the row keeps its
        // layout.
        QVERIFY(fx.Page("Image2.html").contains("<TD width=\"80\" height=\"180\"></TD>\r\n" + empty + gap + "<TD width=\"150\" height=\"180\" align=\"center\" valign=\"top\"><font color=\"#0000ff\"><a href=\"" + fx.in.ListingUrl + "5.html\">"));
        QVERIFY(fx.Page("Image9.html").contains("Previous</FONT></A></FONT></TD>\r\n" + gap + empty + "</TR></TBODY></TABLE></TD></TR>"));
        // The local page names no address of the listing folder.
        for (const char *n : {"Imagezoompreview2.html", "Imagezoompreview5.html", "Imagezoompreview9.html"})
            QVERIFY(!fx.Page(n).contains(fx.in.ListingUrl));
        QVERIFY(fx.Page("Image5.html").endsWith("</TBODY></TABLE></DIV></BODY></HTML>\r\n"));
    }

    void zoomSize_data()
    {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("width750");
        QTest::addColumn<QString>("zoom"); // empty: no zoom links
        // Wider than 750, so the picture is shown 750 wide and the zoom size is fitted into 750 by
        // 750: 1000 x 500 times 0.75 is 750 x 375.
        QTest::newRow("1000 x 500") << 1000 << 500 << true << "750,375";
        // The width decides: 600 is not over 750, so the page sets no width and the zoom keeps the
        // full 600 x 1200 although the height exceeds 750.
        QTest::newRow("600 x 1200") << 600 << 1200 << false << "600,1200";
        // Here the height limits the fit: 1200 to 750 is a factor of 0.625, which turns 800 into
        // 500. The width attribute is still 750.
        QTest::newRow("800 x 1200") << 800 << 1200 << true << "500,750";
        QTest::newRow("900 x 900") << 900 << 900 << true << "750,750";
        QTest::newRow("unreadable") << 0 << 0 << false << "";
    }
    void zoomSize()
    {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, width750);
        QFETCH(QString, zoom);
        // The same sizes in three formats, as the size must come out alike for each.
        for (const char *ext : {".png", ".jpg", ".bmp"}) {
            GalleryFixture fx;
            const QString path = fx.dir.path() + "/picture" + ext;
            // A width of 0 stands for a file that exists but holds no picture.
            if (w > 0)
                WritePicture(path, w, h);
            else
                WriteFile(path, "not a picture");
            fx.Slot(1, path);
            fx.in.ImageListChanged = "no";
            fx.Build();
            for (const char *page : {"Image1.html", "Imagezoompreview1.html"}) {
                const QString text = fx.Page(page);
                // The two tag forms exclude each other: a picture wider than 750 gets the width
                // attribute, any other, and one whose size cannot be read, does not.
                QCOMPARE(text.contains("<img name=\"myimage\" width=\"750\" src="), width750);
                QCOMPARE(text.contains("<img name=\"myimage\" src="), !width750);
                QCOMPARE(text.contains("Zoom2.gif"), !zoom.isEmpty());
                if (!zoom.isEmpty()) {
                    // Zooming in and out must be given the same pair of numbers.
                    QVERIFY(text.contains("onmouseover=\"zoom(" + zoom + ",'myimage','in')\""));
                    QVERIFY(text.contains("onmouseover=\"zoom(" + zoom + ",'myimage','out')\""));
                }
            }
        }
    }

    void zoomPageNavigation_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("cells"); // of each navigation row: E, G, P, N
        QTest::newRow("one slot") << QStringList{"/p/a.jpg"} << 1 << "E G E";
        // An unconverted file is named by its path in the gallery list, so two slots with the same
        // file have the same name. The page finds itself by name and matches both entries: the
        // first adds "E G N", the second "P G E". Both pages therefore show the same six cells.
        QTest::newRow("one unconverted file in two slots, first")
            << QStringList{"/p/a.tif", "/p/a.tif"} << 1 << "E G N P G E";
        QTest::newRow("one unconverted file in two slots, second")
            << QStringList{"/p/a.tif", "/p/a.tif"} << 2 << "E G N P G E";
        // The middle file has no copy but its name occurs once, so one match gives the usual three
        // cells.
        QTest::newRow("middle of three") << QStringList{"/p/a.jpg", "/p/b.tif", "/p/c.gif"} << 2 << "P G N";
    }
    void zoomPageNavigation()
    {
        QFETCH(QStringList, paths);
        QFETCH(int, slot);
        QFETCH(QString, cells);
        GalleryFixture fx;
        fx.List(paths);
        fx.Build();
        QStringList rows;
        const QStringList lines = fx.Page(QString("Image%1.html").arg(slot)).split("\r\n");
        for (int i = 0; i < lines.size(); ++i) {
            if (!lines.at(i).contains("Current Image"))
                continue;
            QStringList cells;
            // Reads the cells from the line after "Current Image" up to the line that closes the
            // row, and notes one letter for each cell it knows.
            for (int j = i + 1; j < lines.size() && !lines.at(j).startsWith("</TR></TBODY></TABLE></TD></TR>"); ++j) {
                const QString &line = lines.at(j);
                // Compared as a whole line, since a cell with a neighbour's picture starts with
                // the same text and goes on after it.
                if (line == "<TD width=\"150\" height=\"180\" align=\"center\" valign=\"top\"></TD>")
                    cells << "E";
                else if (line == "<TD width=\"20\" height=\"180\"></TD>")
                    cells << "G";
                else if (line.contains("&lt;&lt; Previous"))
                    cells << "P";
                else if (line.contains("Next &gt;&gt;"))
                    cells << "N";
            }
            rows << cells.join(' ');
        }
        // The navigation row appears twice on a page, and both must have the same cells.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0), cells);
        QCOMPARE(rows.at(1), cells);
    }

    void zoomPageWithoutCaption()
    {
        GalleryFixture fx;
        fx.List({"/p/a.jpg", "/p/b.jpg"}, {"", "Bee \"best\""});
        fx.Build();
        for (const char *page : {"Image1.html", "Imagezoompreview1.html"}) {
            const QString text = fx.Page(page);
            // An empty caption leaves out the alt attribute and the description altogether,
            // instead of writing them empty. The picture's tag then closes right after its
            // address.
            QVERIFY(!text.contains(" alt="));
            QVERIFY(!text.contains("Image Description"));
            QVERIFY(text.contains("src=\"") && text.contains("\"\r\n><BR></TD></TR>"));
        }
        for (const char *page : {"Image2.html", "Imagezoompreview2.html"}) {
            const QString text = fx.Page(page);
            // Inside the attribute the quotes must be escaped, or the first one would end it; in
            // the description below they are plain text and stay as they are.
            QCOMPARE(text.count("\r\n alt=\"Bee &quot;best&quot;\"\r\n"), 1);
            QVERIFY(text.contains("<FONT color=\"#008000\">Bee \"best\"</FONT>"));
        }
    }

    // A caption is the seller's text: in the gallery's short caption and on
    // the zoom page it is escaped (cut first, so no reference is split).
    void captionsAreText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("short1"); // View 1, 24 characters
        QTest::addColumn<QString>("short2"); // View 2, 12 characters
        QTest::addColumn<QString>("text");   // the zoom page's description
        // Exactly 12 characters before escaping and 15 after it. It stays whole in View 2, so the
        // limit counts the seller's characters and not the escaped ones.
        QTest::newRow("less than") << "Size < 10 cm" << "Size &lt; 10 cm" << "Size &lt; 10 cm" << "Size &lt; 10 cm";
        QTest::newRow("ampersand") << "Cup & saucer" << "Cup &amp; saucer" << "Cup &amp; saucer"
                                   << "Cup &amp; saucer";
        QTest::newRow("double quote") << "12\" \"vinyl\"" << "12\" \"vinyl\"" << "12\" \"vinyl\""
                                      << "12\" \"vinyl\"";
        // The 22 characters fit View 1's limit of 24. View 2 keeps the first 12, "Size < 10 cm",
        // and adds the dots.
        QTest::newRow("all together") << "Size < 10 cm & \"heavy\"" << "Size &lt; 10 cm &amp; \"heavy\""
                                      << "Size &lt; 10 cm..." << "Size &lt; 10 cm &amp; \"heavy\"";
        // With 25 characters it is one too long for View 1, which loses the last ">" before the
        // rest is escaped.
        QTest::newRow("script") << "<script>alert(1)</script>" << "&lt;script&gt;alert(1)&lt;/script..."
                                << "&lt;script&gt;aler..." << "&lt;script&gt;alert(1)&lt;/script&gt;";
        // Fourteen ampersands: View 2 keeps twelve, each written as a complete reference. Cutting
        // after escaping would have left two references and a broken third.
        QTest::newRow("ampersands at the cut") << "&&&&&&&&&&&&&&" << "&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;"
                                               << "&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;..."
                                               << "&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;&amp;";
    }
    void captionsAreText()
    {
        QFETCH(QString, caption);
        QFETCH(QString, short1);
        QFETCH(QString, short2);
        QFETCH(QString, text);
        for (const int view : {1, 2}) {
            GalleryFixture fx;
            fx.View(view);
            fx.List({"/pics/a.jpg"}, {caption});
            fx.Build();
            // What follows the caption is part of the search text, so the cut and its dots are
            // checked right up to the caption's end.
            const QString shortCaption = (view == 1 ? short1 : short2) + "<BR></FONT><IMG src=";
            QCOMPARE(Lines(fx.lists.Views12Web).count(shortCaption), 1);
            QCOMPARE(Lines(fx.lists.Views12Local).count(shortCaption), 1);
            for (const char *page : {"Image1.html", "Imagezoompreview1.html"}) {
                const QString zoom = fx.Page(page);
                // Enclosed by its tags on both sides, so the description must be the complete
                // caption, uncut.
                QCOMPARE(zoom.count("<FONT color=\"#008000\">" + text + "</FONT>"), 1);
                QVERIFY2(!zoom.contains("<script>alert"), qPrintable(page));
            }
            QVERIFY(!Lines(fx.lists.Views12Web).contains("<script>alert"));
        }
    }

    void zoomPageProtection_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tail"); // after the closing line
        QTest::newRow("none") << "" << "";
        // This exact wording is a setting and not a message: the script gets an empty text.
        QTest::newRow("silent") << "Do Not Display Message"
                                << "<SCRIPT LANGUAGE=\"JavaScript\">\r\nvar messageprotect=\"\";\r\n";
        // The same words in other case are an ordinary message and are written out.
        QTest::newRow("other case") << "Do not display message"
                                    << "<SCRIPT LANGUAGE=\"JavaScript\">\r\nvar messageprotect = \"Do not display message\";\r\n";
        // The message stands in a JavaScript string, so its quotes need a backslash or they would
        // end the string.
        QTest::newRow("quoted") << "My \"pics\""
                                << "<SCRIPT LANGUAGE=\"JavaScript\">\r\nvar messageprotect = \"My \\\"pics\\\"\";\r\n";
    }
    void zoomPageProtection()
    {
        QFETCH(QString, message);
        QFETCH(QString, tail);
        GalleryFixture fx;
        fx.in.ProtectImagesMessage = message;
        fx.List({"/p/a.jpg"});
        fx.Build();
        for (const char *page : {"Image1.html", "Imagezoompreview1.html"}) {
            const QString text = fx.Page(page);
            const QString end = "</TBODY></TABLE></DIV></BODY></HTML>\r\n";
            // The protection script is written after the page's closing line, so everything behind
            // that line is compared.
            const qsizetype at = text.indexOf(end);
            QVERIFY(at > 0);
            const QString after = text.mid(at + end.size());
            QVERIFY2(after.startsWith(tail), qPrintable(after));
            // Every text starts with an empty tail, so the check above proves nothing for the row
            // without a message; this one does, by requiring that nothing follows.
            QCOMPARE(after.isEmpty(), message.isEmpty());
            // The silent form ends with a space before the line end, the other does not.
            if (!message.isEmpty())
                QVERIFY(after.endsWith(message == "Do Not Display Message" ? "</SCRIPT> \r\n" : "</SCRIPT>\r\n"));
        }
    }

    void zoomPageNotSavedEndsTheBuild()
    {
        GalleryFixture fx;
        fx.List({"/p/a.jpg"});
        // A file cannot be opened for writing where a folder has the same name, which makes saving
        // this page fail on any platform.
        QDir().mkpath(fx.Data("Imagezoompreview1.html")); // a folder where the page should be
        bool ended = false;
        try {
            fx.Build();
        } catch (const std::exception &) {
            ended = true;
        }
        QVERIFY(ended);
        // The failure must stop the build before the listing page is written, so no listing refers
        // to a page that was not saved.
        QVERIFY(!QFile::exists(fx.Data("html.html")));
    }

    // ---- Views 3 to 6 ----------------------------------------------------------
    void view3OneSlotByteForByte()
    {
        GalleryFixture fx;
        fx.View(3);
        fx.in.AppliedLook.BorderColor2Inner = "eeeeee";
        fx.List({"/pics/lamp.jpg"}, {"Lamp"});
        const ListingBuildResult r = fx.Build();
        QCOMPARE(Lines(fx.lists.Views36Web), fx.Expected("view3-one-web.txt"));
        QCOMPARE(Lines(fx.lists.Views36Local), fx.Expected("view3-one-local.txt"));
        QVERIFY(fx.lists.Views12Web.isEmpty());
        // This view needs both kinds of copies: small ones with a side of 150 for the slots, and
        // the large one, here 530, for the listing.
        QCOMPARE(fx.slotCalls, (QList<SlotCopyCall>{{1, true, 150}}));
        QCOMPARE(fx.listingCalls, (QList<ListingCopyCall>{{1000, true, 530, {"/pics/lamp.jpg"}}}));
        QCOMPARE(r.FilledImageSlots, std::optional<QStringList>(QStringList{"/pics/lamp.jpg"}));
        QVERIFY(QFile::exists(fx.Data("Image1.html")) && QFile::exists(fx.Data("Imagezoompreview1.html")));
        QVERIFY(fx.Page("html.html").contains(JoinedBlock(fx.lists.Views36Web) + "\r\n<BR><BR><BR>\r\n"));
    }

    void views36Markers_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<QString>("markers");
        // View 3 puts the large picture before the thumbnails, View 4 after them, both with two
        // thumbnails to a row. The last row gets no end mark before its table closes, hence "( t
        // ]".
        QTest::newRow("View 3 with 3") << 3 << 3 << "L [ ( t t ) ( t ] /d )";
        QTest::newRow("View 4 with 3") << 4 << 3 << "[ ( t t ) ( t ] L /d )";
        const QString row8 = "( " + Repeat("t", 8) + " )b";
        // Views 5 and 6 put eight thumbnails in a row. With all 30 slots filled that is three full
        // rows and six left over: 3 x 8 + 6.
        QTest::newRow("View 5 with 30")
            << 5 << 30 << "R L ) R [ " + Repeat(row8, 3) + " ( " + Repeat("t", 6) + " ] /d )";
        // Nine pictures give one full row and a single thumbnail. The large picture follows in a
        // row of its own, where View 5 has it first.
        QTest::newRow("View 6 with 9") << 6 << 9 << "R [ " + row8 + " ( t ] /d ) R L )";
    }
    void views36Markers()
    {
        QFETCH(int, view);
        QFETCH(int, pictures);
        QFETCH(QString, markers);
        GalleryFixture fx;
        fx.View(view);
        QStringList list;
        for (int i = 1; i <= pictures; ++i)
            list << QString("/pics/p%1.png").arg(i);
        fx.List(list);
        fx.Build();
        QCOMPARE(Markers(fx.lists.Views36Web), markers);
        QCOMPARE(Markers(fx.lists.Views36Local), markers);
        // Entry k leads to page k + 1 and shows copy 1000 + k.
        const QString web = fx.lists.Views36Web.join("\n");
        QString dr = fx.in.DataFolder;
        dr.remove(u'/');
        for (int k = 0; k < pictures; ++k)
            QVERIFY(web.contains(QString("<td><A href=\"%1%2.html\" target=\"_blank\"><FONT color=\"#0000ff\"><IMG height=\"80\" src=\"%1%3%4.jpg\"")
                                     .arg(fx.in.ListingUrl).arg(k + 1).arg(dr).arg(1000 + k)));
        QCOMPARE(fx.listingCalls.size(), pictures);
    }

    void views36CopySides_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<int>("width"); // 1, 2 or 3
        QTest::addColumn<int>("large");
        QTest::addColumn<int>("thumb");
        // In Views 3 and 4 the large side is the page width less 210: 740 gives 530, 1000 gives
        // 790 and 1250 gives 1040. The other copies stay at 500.
        QTest::newRow("View 3, 740") << 3 << 1 << 530 << 500;
        QTest::newRow("View 4, 1000") << 4 << 2 << 790 << 500;
        QTest::newRow("View 3, 1250") << 3 << 3 << 1040 << 500;
        // In Views 5 and 6 the large side is the page width less 60: 740 gives 680, 1000 gives 940
        // and 1250 gives 1190. The other copies stay at 680 for all widths.
        QTest::newRow("View 5, 740") << 5 << 1 << 680 << 680;
        QTest::newRow("View 6, 1000") << 6 << 2 << 940 << 680;
        QTest::newRow("View 5, 1250") << 5 << 3 << 1190 << 680;
    }
    void views36CopySides()
    {
        QFETCH(int, view);
        QFETCH(int, width);
        QFETCH(int, large);
        QFETCH(int, thumb);
        GalleryFixture fx;
        fx.View(view);
        // Width 1 has no flag of its own here: it is what remains when neither of these is set.
        fx.in.Width2Checked = width == 2;
        fx.in.Width3Checked = width == 3;
        const QStringList list{"/pics/a.jpg", "/pics/b.jpg", "/pics/c.jpg"};
        fx.List(list);
        fx.Build();
        // The first copy alone takes the large side, although it also serves as the first
        // thumbnail.
        QCOMPARE(fx.listingCalls, (QList<ListingCopyCall>{{1000, true, large, list}, {1001, false, thumb, list},
                                                          {1002, false, thumb, list}}));
        // On the web page the large picture's cell follows the page width in Views 5 and 6 and is
        // 500 wide in Views 3 and 4; on the local page it is 500 in all four.
        const QString wide = view >= 5 ? QString("width=%1>").arg(QStringList{"680", "940", "1190"}.at(width - 1))
                                       : QString("width=500>");
        QVERIFY(fx.lists.Views36Web.join("\n").contains("<td vAlign=\"top\" align=\"center\" " + wide));
        QVERIFY(fx.lists.Views36Local.join("\n").contains("<td vAlign=\"top\" align=\"center\" width=500>"));
    }

    void views36UploadPairs()
    {
        GalleryFixture fx;
        fx.View(5);
        fx.List({"/pics/a.jpg", "/pics/b.jpg"});
        fx.Build();
        QString dr = fx.in.DataFolder;
        dr.remove(u'/');
        // The listing copies come after the files of all slots. Their remote names begin with the
        // data folder without separators, which the slot copies' names do not.
        QCOMPARE(fx.uploads.LocalPaths,
                 QStringList({fx.Data("1.jpg"), "/pics/a.jpg", fx.Data("Image1.html"), fx.Data("2.jpg"), "/pics/b.jpg",
                              fx.Data("Image2.html"), fx.Data("1000.jpg"), fx.Data("1001.jpg")}));
        QCOMPARE(fx.uploads.RemoteNames, QStringList({"1.jpg", "picsa.jpg", "1.html", "2.jpg", "picsb.jpg", "2.html",
                                                      dr + "1000.jpg", dr + "1001.jpg"}));
    }

    void views36TifFirst()
    {
        // No large picture is made, yet the page refers to it and sends it.
        GalleryFixture fx;
        fx.View(3);
        fx.List({"/pics/first.tif", "/pics/b.jpg"});
        fx.Build();
        // Confirms the starting point: the copy routine skips ".tif", so 1000.jpg does not exist
        // when the references to it are checked.
        QVERIFY(!QFile::exists(fx.Data("1000.jpg")));
        QString dr = fx.in.DataFolder;
        dr.remove(u'/');
        QVERIFY(fx.lists.Views36Web.join("\n").contains("<IMG src=\"" + fx.in.ListingUrl + dr + "1000.jpg\" border=\"0\">"));
        QVERIFY(fx.uploads.LocalPaths.contains(fx.Data("1000.jpg")));
        // Its zoom page shows the seller's own file.
        QVERIFY(fx.Page("Image1.html").contains("<IMG src=\"" + fx.in.ListingUrl + "picsfirst.tif\" width=\"150\""));
    }

    void views36WithoutListChange()
    {
        GalleryFixture fx;
        fx.View(4);
        fx.in.ImageListChanged = "no";
        fx.Slot(1, "/pics/a.jpg");
        fx.Slot(2, "/pics/b.jpeg");
        // Slot 1 alone has a copy from before; the ".jpeg" in slot 2 has none.
        WriteFile(fx.Data("1.jpg"), "old");
        fx.Build();
        QVERIFY(fx.slotCalls.isEmpty());
        // The listing copies are made again although the list is unchanged, while the slot copies
        // are not.
        QCOMPARE(fx.listingCalls.size(), 2);
        // The ".jpeg" picture is named by its remote name in the gallery list.
        QVERIFY(fx.Page("Image1.html").contains("<IMG src=\"" + fx.in.ListingUrl + "picsb.jpeg\" width=\"150\""));
    }
};

// Runs without a GUI application, which is enough for QImage. The include below brings in the
// generated code that a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TestGallery)
#include "tst_gallery.moc"
