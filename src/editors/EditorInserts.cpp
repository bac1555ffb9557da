/*
 * Checks what is typed into the editors' insert prompts and builds the small HTML pages that carry
 * lists, tables and wide pictures. The functions keep no state between calls. Those that check a
 * prompt or a path report through their return value, and a number is handed out only when it
 * passes.
 */
#include "editors/EditorInserts.h"

#include "builder/ListingPageBuilder.h"

#include <QRegularExpression>

#include <limits>

namespace EditorInserts {

// On failure value is left untouched. Blanks are trimmed at the ends only, so "- 5" fails.
bool ParseWholeNumber(const QString &text, int &value)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        negative = t.at(i++) == u'-';
    // Catches an empty text and a lone sign, which would otherwise pass as 0.
    if (i == t.size())
        return false;
    qint64 n = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < u'0' || c > u'9')
            return false;
        n = n * 10 + (c.unicode() - u'0');
        // One above the int maximum is let through because the sign is applied later:
        // "-2147483648" is valid, while "2147483648" fails the range test below. Stopping here
        // also keeps n far from overflowing, however many digits follow.
        if (n > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    if (negative)
        n = -n;
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        return false;
    value = int(n);
    return true;
}

QString CountProblem(const QString &text, const QString &what, int max, int &value)
{
    // Parsed into a local so that the caller's value changes only when every test passes. With a
    // max of 50, "51" for "Row number" gives "Row number can not be more than 50".
    int n = 0;
    if (!ParseWholeNumber(text, n))
        return what + QStringLiteral(" must be a whole number - example: 1, 2, 3...");
    if (n <= 0)
        return what + QStringLiteral(" can not be zero or less");
    if (n > max)
        return what + QStringLiteral(" can not be more than ") + QString::number(max);
    value = n;
    return QString();
}

QStringList ListPageLines(int items, bool ordered)
{
    QStringList lines{QStringLiteral("<HTML><HEAD></HEAD><BODY>"), QStringLiteral("<BR><P>"),
                      ordered ? QStringLiteral("<ol>") : QStringLiteral("<ul>")};
    for (int i = 1; i <= items; ++i)
        lines.append(QStringLiteral("<li>Bullet %1</li>").arg(i));
    if (ordered)
        lines << QStringLiteral("</ol>") << QStringLiteral("<P><BR>");
    else
        lines << QStringLiteral("</ul>") << QStringLiteral("</P><BR>");
    lines.append(QStringLiteral("</BODY></HTML>"));
    return lines;
}

QStringList TablePageLines(int rows, int columns)
{
    // Each row gives two lines plus two for each cell, so 2 rows of 3 columns make 2 * (2 + 6) + 2
    // = 18 lines.
    QStringList lines{QStringLiteral("<table border=\"1\">")};
    for (int r = 0; r < rows; ++r) {
        lines.append(QStringLiteral("<TR>"));
        for (int c = 0; c < columns; ++c)
            lines << QStringLiteral("<TD Width=\"50\">") << QStringLiteral("</TD>");
        lines.append(QStringLiteral("</TR>"));
    }
    lines.append(QStringLiteral("</table>"));
    return lines;
}

QStringList WidePicturePageLines(const QString &address)
{
    // The address goes into the attribute as it is, so it must already be encoded. The width
    // repeats MaxPictureWidth as text; change both together.
    return {QStringLiteral("<BR><img src=\"") + address + QStringLiteral("\" width=728><BR>")};
}

QString PictureAddress(const QString &path)
{
    return LocalFileAddress(path);
}

bool IsScriptAddress(const QString &address)
{
    // Browsers drop blanks and control characters before they read the scheme.
    QString squeezed;
    // Squeezes a copy for the test only; the address itself is not changed. " Java\tScript:x"
    // becomes "javascript:x" and is caught. Zero-width characters fall under Other_Format.
    for (const QChar c : address)
        if (c.unicode() > 0x20 && c.unicode() != 0x7F && !c.isSpace() && c.category() != QChar::Other_Format)
            squeezed.append(c);
    squeezed = squeezed.toLower();
    for (const char *scheme : {"javascript:", "vbscript:", "data:"})
        if (squeezed.startsWith(QLatin1String(scheme)))
            return true;
    return false;
}

QString LinkAddress(const QString &answer)
{
    const QString typed = answer.trimmed();
    if (typed.isEmpty())
        return answer;
    // A scheme is letters, digits, "+", "-" and "." before a ":"; a host name
    // holds a dot and a port is digits, so neither is taken for one.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    static const QRegularExpression port(QStringLiteral("^[^:]*:[0-9]+(?:[/?#]|$)"));
    const QRegularExpressionMatch m = scheme.match(typed);
    if (m.hasMatch() && !m.captured().contains(u'.') && !port.match(typed).hasMatch())
        return answer;
    return QStringLiteral("http://") + typed;
}

bool HasPictureName(const QString &path)
{
    const QString lower = path.toLower();
    for (const char *kind : {".gif", ".jpg", ".jpeg", ".bmp", ".tiff", ".tif", ".png"})
        if (lower.contains(QLatin1String(kind)))
            return true;
    return false;
}

QChar UnsafePathCharacter(const QString &path)
{
    // The order of this list decides, not the place in the path: "a<b&c.jpg" gives "&".
    for (const QChar c : {QChar(u'&'), QChar(u'"'), QChar(u'<'), QChar(u'>')})
        if (path.contains(c))
            return c;
    return QChar();
}

QString UnsafePathMessage(const QString &path, QChar character)
{
    // A message box takes a single "&" as a shortcut mark and hides it, so both the character and
    // the path are doubled: "a&b.jpg" is passed as "a&&b.jpg".
    const QString shown = character == u'&' ? QStringLiteral("&&") : QString(character);
    QString doubled = path;
    doubled.replace(QLatin1String("&"), QLatin1String("&&"));
    return QStringLiteral("Could not add this image because it contains \"") + shown + QStringLiteral("\":\r\n\r\n")
        + doubled + QStringLiteral("\r\n\r\nPlease rename so that the ") + shown
        + QStringLiteral(" character is removed, then re-add the image");
}

} // namespace EditorInserts
