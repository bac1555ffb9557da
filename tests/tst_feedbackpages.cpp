// Picking the seller's feedback comments out of the downloaded page, and the
// page that shows them.
#include "editors/FeedbackPages.h"

#include <QTest>

using namespace FeedbackPages;

namespace {

// Row lines open the entries in turn, grey first: the first match gets Grey, the second White, the
// third Grey again. The tests compare them character for character, so a changed attribute or
// colour in the page output fails here.
const QString Grey = QStringLiteral("<tr bgcolor=\"#e6e6e6\" width=700>");
const QString White = QStringLiteral("<tr bgcolor=\"#ffffff\" width=700>");

// One entry as the feedback page lays it out: the marker line, the comment
// line and four more.
QStringList Entry(const QString &who, const QString &comment)
{
    // The role stands directly behind the closing bracket of the cell tag, so "Buyer" puts
    // ">Buyer" into the line. Each marker line in these tests has that form. The comment sits one
    // line below, between the empty rating cell and the date cell.
    return {QStringLiteral("<tr><td class=\"from\">") + who + QStringLiteral(": <a href=\"/u\">someone</a></td></tr>"),
            QStringLiteral("<tr><td class=\"rating\"></td><td>") + comment
                + QStringLiteral("</td><td class=\"date\">01-Dec-26</td></tr>"),
            QStringLiteral("<tr><td colspan=\"3\">Item: brass lamp</td></tr>"),
            QStringLiteral("<tr><td colspan=\"3\">Price: 12.00</td></tr>"),
            QStringLiteral("<tr class=\"gap\"><td></td></tr>"),
            QStringLiteral("<tr class=\"gap\"><td></td></tr>")};
}

// Four lines come before the first entry and each entry takes six, so the markers stand at indexes
// 4, 10, 16 and so on, and three closing lines follow. This keeps each entry clear of both ends,
// where a match would lose its comment.
QStringList Page(const QList<QPair<QString, QString>> &entries)
{
    QStringList lines{QStringLiteral("<html><head><title>Feedback</title></head>"), QStringLiteral("<body>"),
                      QStringLiteral("<table>"), QStringLiteral("<tr><th>Feedback</th></tr>")};
    for (const auto &e : entries)
        lines += Entry(e.first, e.second);
    lines += QStringList{QStringLiteral("</table>"), QStringLiteral("</body>"), QStringLiteral("</html>")};
    return lines;
}

// The comment lines of a feedback page, without the frame and the row lines.
QStringList Comments(const QStringList &page)
{
    // The prefix is enough to tell comments apart: row lines start with a tr tag, and the heading
    // with the user's name starts with a FONT tag although it also holds bold text and BR tags.
    QStringList out;
    for (const QString &line : page)
        if (line.startsWith(QLatin1String("<BR><b>")))
            out.append(line);
    return out;
}

} // namespace

class TestFeedbackPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        const QString a100 = QString(100, u'a');
        // CR LF, a lone LF and a lone CR each end one line. The final CR LF closes "d" and adds no
        // empty fifth line.
        QTest::newRow("line ends") << "a\r\nb\nc\rd\r\n" << QStringList{"a", "b", "c", "d"};
        QTest::newRow("empty lines stay") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        // The width limit is inclusive: exactly 120 characters still make one line.
        QTest::newRow("120 characters stay whole") << QString(120, u'x') << QStringList{QString(120, u'x')};
        QTest::newRow("wraps after the last blank")
            << a100 + " bb " + QString(30, u'c') << QStringList{a100 + " bb ", QString(30, u'c')};
        // Without a blank to wrap at, the cut falls at the width itself: 250 characters give 120,
        // 120 and 10.
        QTest::newRow("a long word is cut at 120")
            << QString(250, u'x') << QStringList{QString(120, u'x'), QString(120, u'x'), QString(10, u'x')};
        // The blank is character 121, outside the first 120, so it is no wrapping point. The word
        // is cut at 120 and the blank opens the next piece instead of being dropped.
        QTest::newRow("a blank just past the width")
            << QString(120, u'a') + " b" << QStringList{QString(120, u'a'), " b"};
    }
    void pageLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(PageLines(text), lines);
    }

    // A 200 000-character line comes back whole when its pieces are joined.
    void pageLinesHugeLine()
    {
        QString line;
        // The text grows by 18 characters a round and stops at 100008. The z run after it has no
        // blank at all, so one line exercises both ways of cutting, after a blank and at the full
        // width.
        while (line.size() < 100000)
            line += QStringLiteral("lorem ipsum dolor ");
        line += QString(100000, u'z');
        const QStringList pieces = PageLines(QStringLiteral("head\r\n") + line + QStringLiteral("\r\ntail"));
        QCOMPARE(pieces.first(), QString("head"));
        QCOMPARE(pieces.last(), QString("tail"));
        // The first and last pieces are the short neighbouring lines, so what lies between them
        // came from the huge line alone.
        const QStringList middle = pieces.mid(1, pieces.size() - 2);
        // Joining with nothing in between only gives the line back if wrapping neither drops the
        // blank it cuts at nor adds a character.
        QCOMPARE(middle.join(QString()), line);
        for (const QString &p : middle)
            QVERIFY(p.size() <= 120);
        QVERIFY(middle.first().endsWith(u' '));
    }

    // The whole page, exactly as it is written.
    void addLayout()
    {
        const QStringList page = Page({{"Buyer", "Fast & friendly"}, {"Seller", "Paid at once &amp; thanks"}});
        // The limit of 3 is above the two matches, so both are shown. The user's name is escaped
        // in the heading, while the "&amp;" already present in the second comment must not become
        // "&amp;amp;".
        const Extraction r = Extract(page, 3, true, true, Layout::Add, "jo&<b>");
        QCOMPARE(r.Matches, 2);
        QCOMPARE(r.Lines, (QStringList{"<HTML><HEAD></HEAD><BODY>", "<p align=\"center\"><TABLE Width=700><TBODY>",
                                       "<FONT face=\"arial\" size=\"-1\" color=\"#000000\"><B>jo&amp;&lt;b&gt;</B></font><BR><BR>",
                                       Grey, "<BR><b>Buyer:</b> Fast &amp; friendly<BR><BR>",
                                       White, "<BR><b>Seller:</b> Paid at once &amp; thanks<BR><BR>",
                                       "</TBODY></TABLE></p>", "</BODY></HTML>"}));
    }

    void minusLayout()
    {
        const QStringList page = Page({{"Buyer", "One"}, {"Buyer", "Two"}});
        // With a limit of 1 the second match is counted but gets no row. This layout has no name
        // heading and ends at the table's closing line, without the closing BODY and HTML tags
        // that the Add layout writes.
        const Extraction r = Extract(page, 1, true, true, Layout::Minus, "jo");
        QCOMPARE(r.Matches, 2);
        QCOMPARE(r.Lines, (QStringList{"<HTML><HEAD></HEAD><BODY>", "<p align=\"center\"><BR><TABLE Width=700><TBODY>",
                                       Grey, "<BR><b>Buyer:</b> One<BR><BR>", "</TBODY></TABLE></P>"}));
        // A limit of 0 still gives the frame with an empty table, which is not the same as
        // EmptyPage.
        QCOMPARE(Extract(page, 0, true, true, Layout::Minus, "jo").Lines,
                 (QStringList{"<HTML><HEAD></HEAD><BODY>", "<p align=\"center\"><BR><TABLE Width=700><TBODY>",
                              "</TBODY></TABLE></P>"}));
        QCOMPARE(EmptyPage(), QStringList{"<HTML><HEAD></HEAD><BODY></BODY></HTML>"});
    }

    void filtersAndLimit_data()
    {
        QTest::addColumn<bool>("seller");
        QTest::addColumn<bool>("buyer");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("matches");
        QTest::addColumn<QStringList>("comments");
        // The two numbers are the limit and the expected match count. Five entries match here and
        // the first three in page order are shown, whatever their role.
        QTest::newRow("both, first three") << true << true << 3 << 5
                                           << QStringList{"<BR><b>Buyer:</b> b1<BR><BR>", "<BR><b>Seller:</b> s1<BR><BR>",
                                                          "<BR><b>Buyer:</b> b2<BR><BR>"};
        // The line holding both marks is taken and labelled a seller's.
        QTest::newRow("buyers only") << false << true << 6 << 3
                                     << QStringList{"<BR><b>Buyer:</b> b1<BR><BR>", "<BR><b>Buyer:</b> b2<BR><BR>",
                                                    "<BR><b>Seller:</b> both<BR><BR>"};
        QTest::newRow("sellers only") << true << false << 6 << 3
                                      << QStringList{"<BR><b>Seller:</b> s1<BR><BR>", "<BR><b>Seller:</b> s2<BR><BR>",
                                                     "<BR><b>Seller:</b> both<BR><BR>"};
        QTest::newRow("limit 0") << true << true << 0 << 5 << QStringList{};
    }
    void filtersAndLimit()
    {
        QFETCH(bool, seller);
        QFETCH(bool, buyer);
        QFETCH(int, limit);
        QFETCH(int, matches);
        QFETCH(QStringList, comments);
        // The mixed spellings check that the role is found regardless of case and that the label
        // is always written as "Buyer" or "Seller". The last entry holds both ">Buyer" and
        // ">Seller" in a single line, so either filter alone must accept it, and it counts once.
        const QStringList page = Page({{"Buyer", "b1"}, {"SELLER", "s1"}, {"buyer", "b2"}, {"Seller", "s2"},
                                       {"Buyer and >Seller", "both"}});
        const Extraction r = Extract(page, limit, seller, buyer, Layout::Add, "jo");
        QCOMPARE(r.Matches, matches);
        // A page counts every match but shows only the first `limit`.
        QCOMPARE(Comments(r.Lines), comments.mid(0, qMin<qsizetype>(comments.size(), limit)));
        // Each shown match has exactly one row line: 3 for limit 3 with 5 matches, 3 for limit 6
        // with 3 matches, and none for limit 0.
        QCOMPARE(r.Lines.count(Grey) + r.Lines.count(White), qMin(limit, matches));
    }

    // A match within three lines of either end gives a row line without a comment.
    void matchNearTheEnds()
    {
        QStringList page = Page({{"Buyer", "first"}, {"Buyer", "second"}});
        // The link text follows a bracket, so the line counts as a seller match at index 1, too
        // near the top for a comment to be read.
        page.insert(1, QStringLiteral("<a href=\"/shop\">Seller's other items</a>"));
        page.append(QStringLiteral("<p>Back to the >buyer page</p>"));
        const Extraction r = Extract(page, 9, true, true, Layout::Add, "jo");
        QCOMPARE(r.Matches, 4);
        // Three heading lines and two closing lines are cut off, five in all, leaving the rows and
        // comments.
        const QStringList body = r.Lines.mid(3, r.Lines.size() - 5);
        // Matches without a comment still take their turn in the colours: the link uses up Grey,
        // so the first real entry is White.
        QCOMPARE(body, (QStringList{Grey, White, "<BR><b>Buyer:</b> first<BR><BR>", Grey,
                                    "<BR><b>Buyer:</b> second<BR><BR>", White}));
    }

    // Comments come back exactly, also when their line was wrapped; a page
    // without the rating cell gives odd or empty comments, never an error.
    void commentText_data()
    {
        QTest::addColumn<QStringList>("entryLines");
        QTest::addColumn<QString>("comment");
        QString longComment;
        // Long enough to wrap, short enough to end within the entry's lines.
        while (longComment.size() < 150)
            longComment += QStringLiteral("Really  good seller, caf\u00e9 ");
        QStringList wrapped = PageLines(Entry("Buyer", longComment).join(QStringLiteral("\r\n")));
        QTest::newRow("wrapped comment line") << wrapped << longComment;
        QTest::newRow("no cell after the comment")
            << QStringList{"<td>Buyer</td>", "<td class=\"rating\"></td><td>cut", "", "", "", ""} << QString();
        // The leftover begins with a stray bracket. EscapeComment turns it into "&gt;" before the
        // comparison, so even such a fragment reaches the page as plain text.
        QTest::newRow("no rating cell")
            << QStringList{"<td>Buyer</td>", "0123456789ab</td><td>", "", "", "", ""} << ">0123456789ab";
    }
    void commentText()
    {
        QFETCH(QStringList, entryLines);
        QFETCH(QString, comment);
        // Three filler lines keep the marker far enough from the top for its comment to be read.
        const QStringList page = QStringList{"a", "b", "c"} + entryLines;
        const QStringList got = Comments(Extract(page, 3, true, true, Layout::Add, "jo").Lines);
        QCOMPARE(got, QStringList{"<BR><b>Buyer:</b> " + EscapeComment(comment) + "<BR><BR>"});
    }

    void escapeComment_data()
    {
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("shown");
        QTest::newRow("script") << "<script>alert(\"x\")</script>"
                                << "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;";
        QTest::newRow("picture") << "<img src=x onerror=alert(1)>" << "&lt;img src=x onerror=alert(1)&gt;";
        QTest::newRow("bare ampersand") << "Tom & Jerry" << "Tom &amp; Jerry";
        // Named, decimal and hexadecimal references pass unchanged, because escaping their
        // ampersand again would show the code instead of the character.
        QTest::newRow("references stay") << "Tom &amp; Jerry &#39;ok&#x27; &copy;" << "Tom &amp; Jerry &#39;ok&#x27; &copy;";
        // Without the closing semicolon it is no reference, so the ampersand is escaped like a
        // bare one.
        QTest::newRow("no semicolon") << "&amp no &#12" << "&amp;amp no &amp;#12";
        QTest::newRow("apostrophe stays") << "it's fine" << "it's fine";
    }
    void escapeComment()
    {
        QFETCH(QString, comment);
        QFETCH(QString, shown);
        QCOMPARE(EscapeComment(comment), shown);
    }

    void countAfterAdd_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("next");
        QTest::newRow("first three") << 3 << 10 << 6;
        QTest::newRow("no match grows") << 6 << 0 << 9;
        QTest::newRow("two matches reach the page") << 3 << 2 << 6;
        QTest::newRow("ran out above three") << 6 << 2 << 6;
        QTest::newRow("exactly the limit") << 6 << 6 << 9;
        QTest::newRow("ran out at nine") << 9 << 8 << 9;
        QTest::newRow("up to the most") << 996 << 0 << 999;
        QTest::newRow("not past the most") << 999 << 0 << 999;
    }
    void countAfterAdd()
    {
        QFETCH(int, count);
        QFETCH(int, matches);
        QFETCH(int, next);
        QCOMPARE(CountAfterAdd(count, matches), next);
    }

    void address()
    {
        // Only the user's name is percent-encoded. Left as it is, the "&" in it would end the
        // userid value and start another parameter. The prefix and suffix go in unchanged.
        QCOMPARE(FeedbackAddress("http://h/ws/eBayISAPI.dll?ViewFeedback&userid=", "jo b&c/d?", "&items=200"),
                 QString("http://h/ws/eBayISAPI.dll?ViewFeedback&userid=jo%20b%26c%2Fd%3F&items=200"));
        QCOMPARE(FeedbackAddress("http://h/x?u=", "demo_seller-1.uk", ""), QString("http://h/x?u=demo_seller-1.uk"));
        // Without a prefix there is no page to ask for, so the result is empty instead of a bare
        // name with a suffix.
        QVERIFY(FeedbackAddress(QString(), "demo", "&items=200").isEmpty());
        // Quotes stay in a name, unlike in EscapeComment, which writes them as "&quot;".
        QCOMPARE(EscapeName("a&b<c>\"d\""), QString("a&amp;b&lt;c&gt;\"d\""));
    }
};

// No application object is created, since the tested functions only work on text.
QTEST_APPLESS_MAIN(TestFeedbackPages)
#include "tst_feedbackpages.moc"
