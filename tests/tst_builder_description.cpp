// The "Item Description" block: description, scrolling bands, standard
// information, and the web rendition's picture harvest.
#include "tst_builder_fixture.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QUrl>

using namespace TestSupport;
using BuilderTest::BuildFixture;

namespace {

// The block list written as a short shape: box heads as "{D" / "{I", box
// closes as "}", each band as "band1:<text>" / "band2:<text>".
QString Shape(const ListingPageBuilder &b, const LookSettings &look, const QStringList &list)
{
    // The head and close sequences come from the builder itself, so a change to the box markup
    // changes the pattern with it. The look passed in must be the one the page was built with, or
    // no box is recognised and its raw entries land in the result.
    const QStringList headD = b.ListingBoxHead("Description", look.BorderColor2Inner, "DescriptionBoxBody");
    const QStringList headI = b.ListingBoxHead("Information", look.BorderColor2Inner, "DescriptionBoxBody");
    const QStringList close = b.ListingBoxClose(look.BorderColor2Inner);
    QStringList out;
    for (int i = 0; i < list.size();) {
        // Near the end of the list mid() returns a shorter slice, which simply does not match. A
        // sequence must hold at least one entry: an empty one would match everywhere and i would
        // stop advancing.
        auto at = [&](const QStringList &seq) { return list.mid(i, seq.size()) == seq; };
        if (at(headD)) {
            out << "{D";
            i += headD.size();
        } else if (at(headI)) {
            out << "{I";
            i += headI.size();
        } else if (at(close)) {
            out << "}";
            i += close.size();
        } else if (list.at(i).startsWith("<B><FONT") && list.at(i).endsWith("color=\"#000000\">")) {
            // A band takes up four entries and its text is the third of them. value() yields an
            // empty string when the list ends early, where at() would assert.
            out << "band1:" + list.value(i + 2);
            i += 4;
        } else if (list.at(i).startsWith("<B><FONT") && list.at(i).endsWith("color=\"#ffffff\">")) {
            // Only the font colour tells the bands apart: black opens the first, white the second.
            out << "band2:" + list.value(i + 2);
            i += 4;
        } else {
            // Any entry that fits no pattern is kept word for word, so unexpected markup shows up
            // in the comparison instead of vanishing.
            out << list.at(i);
            ++i;
        }
    }
    return out.join(u'|');
}

// Three lines with CRLF ends, which show up in a shape as three entries without their line ends.
const QByteArray kLampDocument = "<html>\r\n<body><p>Lamp</p></body>\r\n</html>\r\n";
// This is a file that exists but has nothing in its body. The tests keep it apart from an empty
// QByteArray, which means that no file is written at all.
const QByteArray kEmptyDocument = "<HTML><HEAD></HEAD><BODY></BODY></HTML>\r\n";

} // namespace

// Most tests put saved editor documents into the fixture's data folder, build, and then compare
// the block lists, the upload pairs or the returned result. A few call the text helpers directly.
// Each test makes its own BuildFixture, so no lists or uploads carry over from one row to the
// next.
class TestBuilderDescription : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void descriptionBlock_data()
    {
        QTest::addColumn<QByteArray>("document"); // empty: no file
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");
        QTest::addColumn<bool>("scrolling");
        QTest::addColumn<QString>("editorText"); // "<fails>": cannot be read
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("line1After");
        QTest::addColumn<QString>("line2After");

        // Exactly as long as the excerpt limit, so it can serve both as a boundary case and as the
        // part that survives a cut.
        const QString a250(250, u'a');
        const QString lamp = "<html>|<body><p>Lamp</p></body>|</html>";
        const QString band = "band1:<blink>&gt; </blink>";
        QTest::newRow("empty document") << kEmptyDocument << "" << "" << "" << true << "" << "<BR>" << "<BR>" << "" << "";
        // Raw HTML alone is enough to open the box, even though the document counts as empty.
        QTest::newRow("empty document, raw html")
            << kEmptyDocument << "<p>Hi</p>" << "" << "" << true << ""
            << "{D|<p>Hi</p>|}|<BR>" << "{D|<p>Hi</p>|}|<BR>" << "" << "";
        // With a message but no description the box is filled with two line breaks, and the first
        // band is written with no text to go above the second. Both renditions are then the same.
        QTest::newRow("empty document, message")
            << kEmptyDocument << "" << "" << "Free Postage" << true << ""
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Free Postage|</Center>|<BR>"
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Free Postage|</Center>|<BR>" << "" << "Free Postage";
        // Blanks are not trimmed, so three of them count as a first line. Only the web rendition
        // shows that band; the local one has just the closing <BR>.
        QTest::newRow("message of three blanks")
            << kEmptyDocument << "" << "   " << "" << true << ""
            << "<BR>" << "<Center>|" + band + "   |</Center><BR>|<BR>" << "   " << "";
        // A text of exactly 250 characters already gets the dots, although nothing is cut off. The
        // renditions differ here only in the extra <BR> that the web one has after </Center>.
        QTest::newRow("excerpt of 250")
            << kLampDocument << "" << "" << "" << true << a250
            << "{D|" + lamp + "|}|<Center>|" + band + a250 + "...|</Center>|<BR>"
            << "{D|" + lamp + "|}|<Center>|" + band + a250 + "...|</Center><BR>|<BR>" << a250 + "..." << "";
        // The 50 letters b fall beyond the limit and are dropped. The new excerpt replaces the
        // earlier "old", and the raw HTML follows the document inside the same box.
        QTest::newRow("excerpt of 300")
            << kLampDocument << "<p>raw</p>" << "old" << "Sale" << true << a250 + QString(50, u'b')
            << "{D|" + lamp + "|<p>raw</p>|}|<Center>|" + band + a250 + "...|band2:<blink>&gt; </blink>Sale|</Center>|<BR>"
            << "{D|" + lamp + "|<p>raw</p>|}|<Center>|" + band + a250 + "...|band2:<blink>&gt; </blink>Sale|</Center><BR>|<BR>"
            << a250 + "..." << "Sale";
        // Escaping applies to the page only: < and & become references there and quotes stay as
        // they are, while the returned line keeps the plain text.
        QTest::newRow("short excerpt escaped")
            << kLampDocument << "" << "" << "" << true << "size <5cm & \"big\""
            << "{D|" + lamp + "|}|<Center>|" + band + "size &lt;5cm &amp; \"big\"|</Center>|<BR>"
            << "{D|" + lamp + "|}|<Center>|" + band + "size &lt;5cm &amp; \"big\"|</Center><BR>|<BR>"
            << "size <5cm & \"big\"" << "";
        // A failed read clears the first line. The earlier "old" is not kept, and no band is
        // written.
        QTest::newRow("editor text unreadable")
            << kLampDocument << "" << "old" << "" << true << "<fails>"
            << "{D|" + lamp + "|}|<BR>" << "{D|" + lamp + "|}|<BR>" << "" << "";
        // Both returned lines come back empty, and the readable editor text "Lamp" is not taken as
        // an excerpt either.
        QTest::newRow("scrolling off erases the message")
            << kLampDocument << "" << "" << "Sale" << false << "Lamp"
            << "{D|" + lamp + "|}|<BR>" << "{D|" + lamp + "|}|<BR>" << "" << "";
        // The switch has no effect on the message when the description is empty: "Sale" is shown
        // and returned although scrolling is off.
        QTest::newRow("scrolling off, empty description keeps the message band")
            << kEmptyDocument << "" << "" << "Sale" << false << "Lamp"
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Sale|</Center>|<BR>"
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Sale|</Center>|<BR>" << "" << "Sale";
        // Without a saved document there is nothing to take a new excerpt from, so the earlier
        // first line stays in the result and is shown.
        QTest::newRow("no document, raw html, earlier excerpt")
            << QByteArray() << "<p>Hi</p>" << "old" << "" << true << ""
            << "{D|<p>Hi</p>|}|<Center>|" + band + "old|</Center>|<BR>"
            << "{D|<p>Hi</p>|}|<Center>|" + band + "old|</Center><BR>|<BR>" << "old" << "";
        // The earlier first line is returned unchanged, yet its band on the page is empty because
        // there is neither a document nor raw HTML to go with it.
        QTest::newRow("no document, message")
            << QByteArray() << "" << "old" << "Sale" << true << ""
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Sale|</Center>|<BR>"
            << "{D|<BR><BR>|}|<Center>|band1:|band2:<blink>&gt; </blink>Sale|</Center>|<BR>" << "old" << "Sale";
        QTest::newRow("nothing") << QByteArray() << "" << "" << "" << true << "" << "<BR>" << "<BR>" << "" << "";
    }
    void descriptionBlock()
    {
        QFETCH(QByteArray, document);
        QFETCH(QString, raw);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        QFETCH(bool, scrolling);
        QFETCH(QString, editorText);
        QFETCH(QString, local);
        QFETCH(QString, web);
        QFETCH(QString, line1After);
        QFETCH(QString, line2After);
        BuildFixture fx;
        // An empty byte array leaves the file out altogether; writing it would create an empty
        // file, which is a different case.
        if (!document.isEmpty())
            WriteFile(fx.Data("editoroutput.html"), document);
        fx.in.DescriptionHtml = raw;
        fx.in.ScrollingLine1 = line1;
        fx.in.ScrollingLine2 = line2;
        fx.in.ScrollingMessage = scrolling;
        // The text is captured by value because the function is stored in the input and called
        // later by the builder. An empty optional reports a failed read, while an empty string is
        // a successful read of nothing.
        fx.in.EditorText = [editorText]() -> std::optional<QString> {
            if (editorText == "<fails>")
                return std::nullopt;
            return editorText;
        };
        // The builder is made here rather than through the fixture's Build(), because Shape needs
        // the object again after the run.
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        const ListingBuildResult r = b.Run();
        QCOMPARE(Shape(b, fx.in.AppliedLook, fx.lists.DescriptionLocal), local);
        QCOMPARE(Shape(b, fx.in.AppliedLook, fx.lists.DescriptionWeb), web);
        QCOMPARE(r.ScrollingLine1, line1After);
        QCOMPARE(r.ScrollingLine2, line2After);
    }

    void standardInformation_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QByteArray>("document"); // empty: no file
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("expected");
        // The <BR> that remains is the end of the description block, which is written even when
        // there is no description.
        QTest::newRow("hidden") << false << kLampDocument << "<p>R</p>" << "<BR>";
        QTest::newRow("shown") << true << kLampDocument << "<p>R</p>"
                               << "<BR>|<BR><BR>|{I|<html>|<body><p>Lamp</p></body>|</html>|<p>R</p>|<BR><BR>|}";
        // The two line breaks before the box depend on the file being there, not on what it holds:
        // here the document adds no text of its own but the breaks still appear.
        QTest::newRow("empty document") << true << kEmptyDocument << "<p>R</p>" << "<BR>|<BR><BR>|{I|<p>R</p>|<BR><BR>|}";
        // With neither text nor raw HTML the box is left out, and only the spacing stays.
        QTest::newRow("empty document, no raw") << true << kEmptyDocument << "" << "<BR>|<BR><BR>";
        // Without a file the spacing goes as well, so the box follows the description's <BR>
        // directly.
        QTest::newRow("no document") << true << QByteArray() << "<p>R</p>" << "<BR>|{I|<p>R</p>|<BR><BR>|}";
        QTest::newRow("nothing") << true << QByteArray() << "" << "<BR>";
    }
    void standardInformation()
    {
        QFETCH(bool, shown);
        QFETCH(QByteArray, document);
        QFETCH(QString, raw);
        QFETCH(QString, expected);
        BuildFixture fx;
        fx.in.StandardDescription = shown;
        fx.in.StandardHtml = raw;
        if (!document.isEmpty())
            WriteFile(fx.Data("editorstandardoutput.html"), document);
        ListingPageBuilder b(fx.in, fx.lists, fx.uploads);
        // Only the description part is run, so the lists hold nothing but these blocks. No picture
        // is referenced, which is why one expected value fits both renditions.
        b.WriteDescriptionBlocks();
        QCOMPARE(Shape(b, fx.in.AppliedLook, fx.lists.DescriptionLocal), expected);
        QCOMPARE(Shape(b, fx.in.AppliedLook, fx.lists.DescriptionWeb), expected);
        // The title bar comes with the box head.
        if (expected.contains("{I"))
            QVERIFY(fx.lists.DescriptionWeb.contains(
                "<TD bgcolor=\"#cc0000\"><FONT face=\"Verdana\" size=\"-1\" color=\"#ffffff\"><B>Information</B></FONT></TD>"));
    }

    void firstSixLinesRule()
    {
        // Of these eight lines the first and the fourth are dropped. The fifth shows that the
        // spelling "<Meta" is kept within the first six, the seventh is past the limit, and the
        // last shows that the word doctype in later text does no harm.
        const QStringList lines{"<!DOCTYPE html>", "<HTML>", "<HEAD>", "<META charset=\"utf-8\">", "<Meta name=a>",
                                "</HEAD>", "<meta name=kept>", "<BODY>doctype</BODY>"};
        QCOMPARE(DocumentEntries(lines),
                 QStringList({"<HTML>", "<HEAD>", "<Meta name=a>", "</HEAD>", "<meta name=kept>", "<BODY>doctype</BODY>"}));
    }

    // Line breaks, <BR>, an empty paragraph and &nbsp; count as nothing, and tag names match in
    // either case. A picture counts as content even with no text beside it.
    void documentIsEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("empty");
        QTest::newRow("bare") << "<html>\r\n<body></body>\r\n</html>" << true;
        QTest::newRow("br") << "<BODY><BR></BODY>" << true;
        QTest::newRow("p br") << "<body><p><br></p></body>" << true;
        QTest::newRow("nbsp") << "<Body>\r\n<P>&nbsp;</P></Body>" << true;
        QTest::newRow("attributes") << "<body contenteditable=\"true\"></body>" << true;
        QTest::newRow("text") << "<body><p>a</p></body>" << false;
        QTest::newRow("picture") << "<body><img src=\"a.jpg\"></body>" << false;
        QTest::newRow("no body") << "<p>a</p>" << false;
    }
    void documentIsEmpty()
    {
        QFETCH(QString, text);
        QFETCH(bool, empty);
        QCOMPARE(DocumentIsEmpty(text), empty);
    }

    void localReferencePath_data()
    {
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("path");
        // All three slashes go when a drive letter follows, and %20 becomes a blank.
        QTest::newRow("windows") << "file:///C:/Pics/Red%20Lamp.JPG" << "C:/Pics/Red Lamp.JPG";
        // Without a drive letter one of the three slashes stays, as the root of the path. The
        // scheme is recognised in capitals too.
        QTest::newRow("linux") << "FILE:///home/ann/Red%20Lamp.JPG" << "/home/ann/Red Lamp.JPG";
        QTest::newRow("two slashes") << "file://c:/a.gif" << "c:/a.gif";
        QTest::newRow("one slash") << "file:/home/a.gif" << "/home/a.gif";
        // A reference without the scheme comes back unchanged, backslashes included.
        QTest::newRow("plain") << "C:\\Pics\\photo.jpeg" << "C:\\Pics\\photo.jpeg";
    }
    void localReferencePath()
    {
        QFETCH(QString, reference);
        QFETCH(QString, path);
        QCOMPARE(LocalReferencePath(reference), path);
    }

    void harvestPartExample()
    {
        // A Windows path cannot exist here; the file test says it does.
        BuildFixture fx;
        WriteFile(fx.Data("editoroutput.html"), "<html>\r\n<body><IMG src=\"file:///C:/Pics/Red%20Lamp.JPG\"></body>\r\n</html>\r\n");
        // The test is asked about the decoded path, with a blank in place of %20. Given the
        // address as written it would answer no, and nothing would be harvested.
        fx.in.LocalFileExists = [](const QString &p) { return p == "C:/Pics/Red Lamp.JPG"; };
        fx.Build();
        QCOMPARE(fx.uploads.LocalPaths, QStringList{"C:/Pics/Red Lamp.JPG"});
        // The remote name is the path in lower case without its colon, slashes and blank:
        // C:/Pics/Red Lamp.JPG becomes cpicsredlamp.jpg.
        QCOMPARE(fx.uploads.RemoteNames, QStringList{"cpicsredlamp.jpg"});
        QVERIFY(fx.lists.DescriptionWeb.contains("<body><IMG src=\"" + fx.in.ListingUrl + "cpicsredlamp.jpg\"></body>"));
        // The local rendition keeps the address exactly as written; only the web one is rewritten.
        QVERIFY(fx.lists.DescriptionLocal.contains("<body><IMG src=\"file:///C:/Pics/Red%20Lamp.JPG\"></body>"));
    }

    void harvestLinuxTwin()
    {
        BuildFixture fx;
        const QString folder = fx.dir.path() + "/My Pics";
        QDir().mkpath(folder);
        const QString picture = folder + "/Red Lamp.JPG";
        const QString jpeg = folder + "/photo.jpeg";
        WriteFile(picture, "jpg");
        WriteFile(jpeg, "jpg");
        // The path starts with a slash, so the reference ends up with three slashes after the
        // scheme.
        QString ref = "file://" + picture;
        ref.replace(" ", "%20");
        // Three kinds of address on one line: a file reference, a plain path and a picture already
        // on the web. The first two are uploaded and rewritten, the third stays as it is.
        const QString line = "<body><IMG src=\"" + ref + "\"><img SRC=\"" + jpeg + "\"><img src=\"http://web.test/a.jpg\"></body>";
        WriteFile(fx.Data("editoroutput.html"), ("<html>\r\n" + line + "\r\n</html>\r\n").toUtf8());
        fx.Build();
        // The temporary folder is part of the flattened name and differs between runs, so the
        // expected name is computed. The checks on its ending below pin the part that is known.
        const QString remote = FlattenedFileName(picture.toLower());
        QCOMPARE(fx.uploads.LocalPaths, QStringList({picture, jpeg}));
        QCOMPARE(fx.uploads.RemoteNames, QStringList({remote, FlattenedFileName(jpeg.toLower())}));
        QVERIFY(remote.endsWith("mypicsredlamp.jpg"));
        QVERIFY(FlattenedFileName(jpeg.toLower()).endsWith("photo.jpeg"));
        QVERIFY(fx.lists.DescriptionWeb.contains("<body><IMG src=\"" + fx.in.ListingUrl + remote + "\"><img SRC=\""
                                                 + fx.in.ListingUrl + FlattenedFileName(jpeg.toLower())
                                                 + "\"><img src=\"http://web.test/a.jpg\"></body>"));
        QVERIFY(fx.lists.DescriptionLocal.contains(line));
    }

    // The saved document writes "&", letters outside Windows-1252 and other
    // characters as references or percent-escapes; the picture is found all
    // the same and its whole written address becomes the web one.
    void harvestDecodesTheWrittenAddress_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("written");
        // Both encodings have to be undone: &amp; gives & and %20 gives a blank, which turns the
        // written form into "Tom & Jerry.jpg".
        QTest::newRow("ampersand") << "Tom & Jerry.jpg" << "Tom%20&amp;%20Jerry.jpg";
        QTest::newRow("numeric reference") << QString::fromUtf8("Caf\xc3\xa9 \xc4\x81.png") << "Caf&#233;%20&#x101;.png";
        // Each letter is two escaped bytes here, C3 A9 and C4 81, so the bytes must be joined
        // before they are read as UTF-8.
        QTest::newRow("utf-8 escapes") << QString::fromUtf8("Caf\xc3\xa9 \xc4\x81.png") << "Caf%C3%A9%20%C4%81.png";
        QTest::newRow("other escapes") << "50% off #1.gif" << "50%25%20off%20%231.gif";
    }
    void harvestDecodesTheWrittenAddress()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, written);
        BuildFixture fx;
        const QString picture = fx.dir.path() + "/" + fileName;
        QVERIFY(WriteFile(picture, "picture"));
        // The slash is excluded from the encoding so that the folder path keeps its structure;
        // other special characters in the temporary path are escaped.
        const QString address = "file://" + QString::fromUtf8(QUrl::toPercentEncoding(fx.dir.path(), "/")) + "/" + written;
        WriteFile(fx.Data("editoroutput.html"),
                  ("<html>\r\n<body><p>Lamp</p><img src=\"" + address + "\"></body>\r\n</html>\r\n").toUtf8());
        fx.Build();
        QCOMPARE(fx.uploads.LocalPaths, QStringList{picture});
        QCOMPARE(fx.uploads.RemoteNames.size(), 1);
        QVERIFY(fx.lists.DescriptionWeb.contains("<body><p>Lamp</p><img src=\"" + fx.in.ListingUrl
                                                 + fx.uploads.RemoteNames.first() + "\"></body>"));
    }

    // Two pictures whose remote names clash, one address inside the other:
    // each is uploaded under its own name and the page names each by it.
    void remoteNameClashInThePage()
    {
        BuildFixture fx;
        // The first two paths flatten to the same name because the blank is dropped. The third
        // ends with the whole of the first, so replacing the first address as bare text would also
        // damage the third.
        const QString inner = fx.dir.path() + "/t/ab.jpg";
        const QString spaced = fx.dir.path() + "/t/a b.jpg";
        const QString outer = fx.dir.path() + "/s" + fx.dir.path() + "/t/ab.jpg";
        for (const QString &p : {inner, spaced, outer})
            QVERIFY(WriteFile(p, "jpg"));
        QString spacedRef = spaced;
        spacedRef.replace(" ", "%20");
        WriteFile(fx.Data("editoroutput.html"),
                  ("<body><img src=\"" + inner + "\"><img src=\"" + outer + "\"><img src=\"" + spacedRef + "\"></body>\r\n")
                      .toUtf8());
        fx.Build();
        // Uploads follow the order of the pictures in the document, not the order in which the
        // files were created.
        QCOMPARE(fx.uploads.LocalPaths, QStringList({inner, outer, spaced}));
        const QString a = FlattenedFileName(inner.toLower());
        QCOMPARE(FlattenedFileName(spaced.toLower()), a);
        const QStringList remotes = fx.uploads.RemoteNames;
        QCOMPARE(remotes.at(0), a);
        // The number goes before the extension: the four characters of ".jpg" are taken off and
        // "_2.jpg" is added. It counts uses of the name, so the third upload gets 2.
        QCOMPARE(remotes.at(2), a.chopped(4) + "_2.jpg");
        QCOMPARE(QSet<QString>(remotes.begin(), remotes.end()).size(), 3);
        const QString url = fx.in.ListingUrl;
        QVERIFY(fx.lists.DescriptionWeb.contains("<body><img src=\"" + url + remotes.at(0) + "\"><img src=\"" + url
                                                 + remotes.at(1) + "\"><img src=\"" + url + remotes.at(2) + "\"></body>"));
    }

    void characterReferences_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decoded");
        QTest::newRow("named") << "a&amp;b&lt;c&gt;&quot;&apos;" << "a&b<c>\"'";
        // The last reference lies above U+FFFF, so it becomes a surrogate pair, two QChars, in the
        // QString.
        QTest::newRow("numeric") << "&#233;&#x101;&#X1F45F;" << QString::fromUtf8("\xc3\xa9\xc4\x81\xf0\x9f\x91\x9f");
        // Each of these stays as written: zero, a lone surrogate, 1114112 (one past the last code
        // point, 0x10FFFF), an unknown name, and a name without its semicolon.
        QTest::newRow("no character") << "&#0;&#xD800;&#1114112;&bogus;&amp" << "&#0;&#xD800;&#1114112;&bogus;&amp";
    }
    void characterReferences()
    {
        QFETCH(QString, text);
        QFETCH(QString, decoded);
        QCOMPARE(DecodeCharacterReferences(text), decoded);
    }

    void excerptLinesEndInCrLf_data()
    {
        QTest::addColumn<QString>("editorText");
        QTest::addColumn<QString>("excerpt");
        QTest::newRow("LF") << "Brass lamp\nOld\n" << "Brass lamp\r\nOld\r\n";
        // An existing CRLF is not doubled, and a lone CR gains its LF.
        QTest::newRow("mixed") << "Brass\r\nb\rc" << "Brass\r\nb\r\nc";
        // Cut at 250 between CR and LF: the CR goes too.
        QTest::newRow("cut in a line end") << QString(249, u'a') + "\nb" << QString(249, u'a') + "...";
    }
    void excerptLinesEndInCrLf()
    {
        QFETCH(QString, editorText);
        QFETCH(QString, excerpt);
        BuildFixture fx;
        WriteFile(fx.Data("editoroutput.html"), kLampDocument);
        fx.in.EditorText = [editorText]() -> std::optional<QString> { return editorText; };
        const ListingBuildResult r = fx.Build();
        QVERIFY(r.WebPageSaved);
        QCOMPARE(r.ScrollingLine1, excerpt);
        const QByteArray page = ReadFile(fx.Data("html.html"));
        // Makes sure the excerpt reached the page; on a page without it the scan below would prove
        // nothing about line ends.
        QVERIFY(page.contains("Brass") || page.contains("aaaa"));
        // Looks both ways, LF back to its CR and CR on to its LF, with the index tested first so
        // that neither end of the page is overrun.
        for (qsizetype i = 0; i < page.size(); ++i) {
            if (page.at(i) == '\n')
                QVERIFY2(i > 0 && page.at(i - 1) == '\r', "a bare LF in html.html");
            if (page.at(i) == '\r')
                QVERIFY2(i + 1 < page.size() && page.at(i + 1) == '\n', "a bare CR in html.html");
        }
    }

    void harvestLimits()
    {
        BuildFixture fx;
        QString description = "<body>";
        QString standard = "<body>";
        // Two more than the 30 that the description may hold, so d31 and d32 are left over.
        for (int i = 1; i <= 32; ++i) {
            const QString p = fx.dir.path() + QString("/d%1.gif").arg(i);
            WriteFile(p, "gif");
            description += "<img src=\"" + p + "\">";
        }
        for (int i = 1; i <= 22; ++i) {
            const QString p = fx.dir.path() + QString("/s%1.png").arg(i);
            WriteFile(p, "png");
            standard += "<img src=\"" + p + "\">";
        }
        WriteFile(fx.Data("editoroutput.html"), (description + "</body>\r\n").toUtf8());
        WriteFile(fx.Data("editorstandardoutput.html"), (standard + "</body>\r\n").toUtf8());
        // Without this switch the standard document would not reach the page, and its 22 pictures
        // would not be counted.
        fx.in.StandardDescription = true;
        const ListingBuildResult r = fx.Build();

        // 30 from the description and 20 from the standard information. The checks below show that
        // the description's pictures come first.
        QCOMPARE(fx.uploads.Count(), 50);
        QVERIFY(fx.uploads.LocalPaths.at(29).endsWith("/d30.gif"));
        QVERIFY(fx.uploads.LocalPaths.at(30).endsWith("/s1.png"));
        const QString more = "A maximum of 20 images can be added to the item description area\r\n"
                             "Up to 30 images can be added to the item images area";
        // Two pictures are left over in each document, yet the first limit is reported once and
        // the second twice.
        QCOMPARE(r.Messages, QStringList({"A maximum of 30 images can be added to the item description area", more, more}));
        const QString webText = fx.lists.DescriptionWeb.join("\n");
        // Pictures past the limit keep their local address in the web rendition. The next check
        // works because flattening removes slashes, so "/d30.gif" could only come from an address
        // that was not replaced.
        QVERIFY(webText.contains("<img src=\"" + fx.dir.path() + "/d31.gif\">"));
        QVERIFY(!webText.contains("/d30.gif"));
        QVERIFY(webText.contains("<img src=\"" + fx.dir.path() + "/s21.png\">"));

        // The message comes once in every build.
        ListingBlockLists lists;
        ListingUploadList uploads;
        // A second builder with fresh lists and uploads gives the same three messages, so nothing
        // about them is remembered between builds.
        QCOMPARE(ListingPageBuilder(fx.in, lists, uploads).Run().Messages.count(), 3);
    }

    void harvestPassesOverReferencesWithoutPicture()
    {
        BuildFixture fx;
        const QString a = fx.dir.path() + "/a.gif";
        const QString b = fx.dir.path() + "/b.png";
        WriteFile(a, "gif");
        WriteFile(b, "png");
        // The embed takes the picture's marker, so neither is harvested.
        const QString pair = "<embed src=\"clip.swf\"><IMG src=\"" + a + "\">";
        // No marker within 500 characters: passed over, the search goes on.
        const QString query = "<img src=\"http://web.test/pic.jpg?size=2\"><p>" + QString(600, u'x') + "</p><IMG src=\"" + b + "\">";
        WriteFile(fx.Data("editoroutput.html"), ("<body>\r\n" + pair + "\r\n" + query + "\r\n</body>\r\n").toUtf8());
        const ListingBuildResult r = fx.Build();
        QVERIFY(r.WebPageSaved);
        QCOMPARE(fx.uploads.LocalPaths, QStringList{b});
        QVERIFY(fx.lists.DescriptionWeb.contains(pair));
        // QStringList::contains compares whole entries, so the list is joined to find the picture
        // tag within its long line.
        QVERIFY(fx.lists.DescriptionWeb.join("").contains("<IMG src=\"" + fx.in.ListingUrl + FlattenedFileName(b.toLower()) + "\">"));
    }
};

QTEST_GUILESS_MAIN(TestBuilderDescription)
#include "tst_builder_description.moc"
