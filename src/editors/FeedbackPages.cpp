/*
 * Turns a downloaded feedback page into a small HTML page of comments and keeps the count that
 * limits them. The raw text goes through PageLines, and its lines go to Extract, which finds the
 * marked lines, reads the comment around each one and escapes it. Extract also reports how many
 * lines matched, the figure CountAfterAdd needs to decide whether the limit may grow. The
 * functions share no changing state, so each result depends on the arguments alone.
 */
#include "editors/FeedbackPages.h"

#include "platform/TextFile.h"

#include <QRegularExpression>
#include <QUrl>

namespace FeedbackPages {

namespace {

const QString CommentStart = QStringLiteral("rating\"></td><td>");
const QString CommentEnd = QStringLiteral("</td><td");

// The comment of one entry: after the first rating cell, up to the next cell.
QString CommentIn(const QString &joined)
{
    // Without a rating cell the text is taken from the seventeenth character,
    // as the page has always been read.
    const qsizetype at = joined.indexOf(CommentStart);
    // CommentStart has 17 characters, so a missing marker gives offset 16, the seventeenth
    // character. A shorter text is cut at its end by qMin and yields an empty comment.
    const qsizetype start = at < 0 ? CommentStart.size() - 1 : at + CommentStart.size();
    const QStringView rest = QStringView(joined).mid(qMin(start, joined.size()));
    const qsizetype end = rest.indexOf(CommentEnd);
    // Without a closing cell the comment is empty, but Extract still writes the entry's label.
    return end < 0 ? QString() : rest.left(end).toString();
}

} // namespace

QStringList PageLines(const QString &text)
{
    QStringList out;
    for (const QString &line : TextFile::SplitLines(text)) {
        qsizetype start = 0;
        // A line of exactly 120 characters stays whole. With 130 characters and the last blank at
        // index 100, the cut is 101: the first piece has 101 characters, the second 29. The cut
        // lies beyond start in both cases, so the loop ends.
        while (line.size() - start > WrapWidth) {
            qsizetype cut = start + WrapWidth;
            for (qsizetype i = start + WrapWidth - 1; i >= start; --i) {
                if (line.at(i) == u' ') {
                    cut = i + 1;
                    break;
                }
            }
            out.append(line.mid(start, cut - start));
            start = cut;
        }
        out.append(line.mid(start));
    }
    return out;
}

Extraction Extract(const QStringList &pageLines, int limit, bool sellerInclude, bool buyerInclude, Layout layout,
                   const QString &userName)
{
    Extraction r;
    QStringList &out = r.Lines;
    out.append(QStringLiteral("<HTML><HEAD></HEAD><BODY>"));
    if (layout == Layout::Add) {
        out.append(QStringLiteral("<p align=\"center\"><TABLE Width=700><TBODY>"));
        out.append(QStringLiteral("<FONT face=\"arial\" size=\"-1\" color=\"#000000\"><B>") + EscapeName(userName)
                   + QStringLiteral("</B></font><BR><BR>"));
    } else {
        out.append(QStringLiteral("<p align=\"center\"><BR><TABLE Width=700><TBODY>"));
    }

    bool grey = true;
    const qsizetype n = pageLines.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QString &line = pageLines.at(i);
        const bool sellerMark = line.contains(QLatin1String(">seller"), Qt::CaseInsensitive);
        const bool match = (buyerInclude && line.contains(QLatin1String(">buyer"), Qt::CaseInsensitive))
                           || (sellerInclude && sellerMark);
        if (!match)
            continue;
        ++r.Matches;
        // Counting goes on past the limit because Matches must cover the whole page for
        // CountAfterAdd.
        if (r.Matches > limit)
            continue;
        out.append(grey ? QStringLiteral("<tr bgcolor=\"#e6e6e6\" width=700>")
                        : QStringLiteral("<tr bgcolor=\"#ffffff\" width=700>"));
        // Switched before the edge test, so a match near the page's ends uses up a colour and a
        // place within the limit.
        grey = !grey;
        // The entry spans three lines either side; near the page's ends it is incomplete.
        if (i < 3 || i + 3 >= n)
            continue;
        // With 10 lines, i is 3 to 6 here. The lines are joined without a separator, so a marker
        // that PageLines cut in two is whole again.
        QString joined;
        for (qsizetype j = i - 3; j <= i + 3; ++j)
            joined += pageLines.at(j);
        out.append(QStringLiteral("<BR>")
                   + (sellerMark ? QStringLiteral("<b>Seller:</b> ") : QStringLiteral("<b>Buyer:</b> "))
                   + EscapeComment(CommentIn(joined)) + QStringLiteral("<BR><BR>"));
    }

    if (layout == Layout::Add) {
        out.append(QStringLiteral("</TBODY></TABLE></p>"));
        out.append(QStringLiteral("</BODY></HTML>"));
    } else {
        out.append(QStringLiteral("</TBODY></TABLE></P>"));
    }
    return r;
}

QStringList EmptyPage()
{
    return {QStringLiteral("<HTML><HEAD></HEAD><BODY></BODY></HTML>")};
}

int CountAfterAdd(int count, int matches)
{
    // Limit 6 with 5 matches stays 6; with 6 matches it becomes 9. Limit 3 grows whatever the
    // matches, and so does a limit with no matches.
    if (count > 3 && matches >= 1 && matches < count)
        return count;
    return count >= MaxFeedbackLineCount - 3 ? MaxFeedbackLineCount : count + 3;
}

int RestoredFeedbackLineCount(int stored)
{
    // 6 gives 3, 2 gives 0, and 2000 gives 996, from which one more step reaches 999.
    return stored > 0 ? qBound(0, stored - 3, MaxFeedbackLineCount - 3) : 0;
}

QString EscapeComment(const QString &comment)
{
    // The match is anchored at the ampersand; otherwise a reference further on would count for it.
    // "a & b &lt;" becomes "a &amp; b &lt;".
    static const QRegularExpression reference(
        QStringLiteral("&(?:#[0-9]+|#[xX][0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"));
    QString out;
    out.reserve(comment.size());
    for (qsizetype i = 0; i < comment.size(); ++i) {
        const QChar c = comment.at(i);
        if (c == u'<')
            out += QLatin1String("&lt;");
        else if (c == u'>')
            out += QLatin1String("&gt;");
        else if (c == u'"')
            out += QLatin1String("&quot;");
        else if (c == u'&'
                 && !reference.match(comment, i, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption)
                         .hasMatch())
            out += QLatin1String("&amp;");
        else
            out += c;
    }
    return out;
}

QString EscapeName(const QString &name)
{
    QString out = name;
    // The ampersand goes first, or the "&" of a new "&lt;" would be replaced again.
    out.replace(u'&', QLatin1String("&amp;"));
    out.replace(u'<', QLatin1String("&lt;"));
    out.replace(u'>', QLatin1String("&gt;"));
    return out;
}

QString FeedbackAddress(const QString &rootPart1, const QString &userName, const QString &rootPart2)
{
    if (rootPart1.isEmpty())
        return QString();
    return rootPart1 + QString::fromLatin1(QUrl::toPercentEncoding(userName)) + rootPart2;
}

} // namespace FeedbackPages
