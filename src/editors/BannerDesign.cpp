/*
 * Reads and writes banner.dat, turns the banner settings into a one-cell table and checks the
 * seller's text and picture size. A stored colour or size that does not fit comes back from
 * ReadBannerDat as empty, which is the state ApplyDefaults fills; run it before FragmentLines,
 * which inserts both as given. A cell number from 0 to 8 is the common form of the position:
 * AlignH and AlignV split it into words for the page and the file, and PositionFromAlign joins
 * them again.
 */
#include "editors/BannerDesign.h"

#include "editors/Catalogues.h"
#include "platform/IniFile.h"

#include <QRegularExpression>

namespace BannerDesign {

namespace {
const char *const kRows[] = {"top", "middle", "bottom"};
const char *const kColumns[] = {"left", "center", "right"};

QString AsText(const QString &value)
{
    return value.toHtmlEscaped(); // & < > "
}

bool IsColour(const QString &value)
{
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{6}$"));
    return hex.match(value).hasMatch();
}

bool IsSize(const QString &value)
{
    return value.size() == 1 && value[0] >= u'1' && value[0] <= u'4';
}
} // namespace

void ApplyDefaults(TextSettings &s, bool defaultText)
{
    if (s.TextColor.isEmpty())
        s.TextColor = QStringLiteral("ffffff");
    if (defaultText && s.Text.isEmpty())
        s.Text = QStringLiteral("My eBay Listing");
    if (s.Font.isEmpty())
        s.Font = QStringLiteral("arial");
    if (s.Size.isEmpty())
        s.Size = QStringLiteral("4");
}

QString AlignH(int position)
{
    // A row holds three cells, so the remainder is the column, and the quotient in AlignV is the
    // row: 5 gives right and middle. Numbers outside the grid are pulled to its ends, -1 to 0 and
    // 12 to 8, which keeps the array index valid.
    return QLatin1String(kColumns[qBound(0, position, PositionCount - 1) % 3]);
}

QString AlignV(int position)
{
    return QLatin1String(kRows[qBound(0, position, PositionCount - 1) / 3]);
}

QString PositionAttributes(int position)
{
    return QStringLiteral("valign=\"%1\" align=\"%2\"").arg(AlignV(position), AlignH(position));
}

int PositionFromAlign(const QString &alignH, const QString &alignV)
{
    // The comparison is case-sensitive: right with top gives 0 * 3 + 2 = 2, while Right matches no
    // column and gives 4, whatever the row.
    int column = -1;
    for (int c = 0; c < 3; ++c)
        if (alignH == QLatin1String(kColumns[c]))
            column = c;
    if (column < 0)
        return MiddleCenter;
    const int row = alignV == QLatin1String("top") ? 0 : alignV == QLatin1String("middle") ? 1 : 2;
    return row * 3 + column;
}

QStringList FragmentLines(const QString &width, const QString &height, const QString &picture,
                          int position, const TextSettings &s)
{
    // One arg call with all the values replaces the markers in a single pass. In a chain of calls,
    // a %1 inside the font or the picture name would be taken for a marker by the next call.
    const QString cell = QStringLiteral("      <TD width=\"%1\" height=\"%2\" background=\"%3\" %4>"
                                        "<FONT face=\"%5\" size=\"+%6\" color=\"#%7\"><B>&nbsp;%8&nbsp;</B></FONT></TD>")
                             .arg(width, height, picture, PositionAttributes(position), AsText(s.Font),
                                  s.Size, s.TextColor, AsText(s.Text));
    return {QStringLiteral("<CENTER>"),
            QStringLiteral("<TABLE border=\"0\" cellpadding=\"0\" cellspacing=\"0\">"),
            QStringLiteral("    <TR>"),
            cell,
            QStringLiteral("    </TR>"),
            QStringLiteral("</TABLE>"),
            QStringLiteral("</CENTER>")};
}

QString TextProblem(const QString &text)
{
    // 99 characters pass and 100 do not; an empty text passes both checks.
    if (text.size() >= 100)
        return QStringLiteral("Banner text must be under 100 characters in length");
    static const QString illegal = QStringLiteral("/\\:*?\"<>=%|&()[]{}@#");
    for (const QChar c : text)
        if (illegal.contains(c))
            return QStringLiteral("Banner text can not contain illegal characters:\r\n\r\n"
                                  "Please try again using only letters and/or numbers.");
    return QString();
}

bool NeedsReduction(QSize size)
{
    return size.width() > 900;
}

QSize ReducedSize(QSize size)
{
    // Meant for sizes that NeedsReduction reports, as a smaller one would be enlarged: 100 x 50
    // becomes 900 x 450.
    const int w = size.width(), h = size.height();
    if (w <= 0 || h <= 0)
        return size;
    if (w == h)
        return QSize(900, 900);
    // 1800 x 600 becomes 900 x 300, and 1000 x 2000 becomes 450 x 900 below. The product is taken
    // in 64 bits so that it cannot overflow an int, and the division drops the fraction.
    if (w > h)
        return QSize(900, int(qint64(h) * 900 / w));
    return QSize(int(qint64(w) * 900 / h), 900);
}

StoredBanner ReadBannerDat(const QString &path)
{
    StoredBanner b;
    const IniFile ini(path);
    // UseBanner stays empty here instead of "no"; Exists tells a missing file from a banner
    // switched off.
    if (!ini.Exists())
        return b;
    b.Exists = true;
    const QString section = QStringLiteral("websitepreview");
    b.UseBanner = ini.ReadString(QStringLiteral("usebanner"), QStringLiteral("yesno"), QStringLiteral("no"));
    b.Bannerused = ini.ReadString(section, QStringLiteral("Bannerused"));
    b.Text.TextColor = ini.ReadString(section, QStringLiteral("Bannertextcolor"));
    if (!IsColour(b.Text.TextColor))
        b.Text.TextColor.clear();
    b.Text.TextColor = b.Text.TextColor.toLower();
    b.Text.Text = ini.ReadString(section, QStringLiteral("Bannertext"));
    b.Text.Font = ini.ReadString(section, QStringLiteral("Bannertextfont"));
    b.Text.Size = ini.ReadString(section, QStringLiteral("Bannertextfontsize"));
    if (!IsSize(b.Text.Size))
        b.Text.Size.clear();
    b.AlignH = ini.ReadString(section, QStringLiteral("BannertextalignH"), QStringLiteral("center"));
    b.AlignV = ini.ReadString(section, QStringLiteral("BannertextalignV"), QStringLiteral("middle"));
    return b;
}

bool WriteBannerDat(const QString &path, bool useBanner, const QString &bannerUsed,
                    const TextSettings &s, int position)
{
    IniFile ini(path);
    const QString section = QStringLiteral("websitepreview");
    bool ok = ini.WriteString(QStringLiteral("usebanner"), QStringLiteral("yesno"),
                              useBanner ? QStringLiteral("yes") : QStringLiteral("no"));
    // The write stands before "&& ok", so it runs even after an earlier failure; the result is
    // true only when every write succeeded.
    ok = ini.WriteString(section, QStringLiteral("Bannerused"), bannerUsed) && ok;
    ok = ini.WriteString(section, QStringLiteral("Bannertextcolor"), s.TextColor) && ok;
    ok = ini.WriteString(section, QStringLiteral("Bannertext"), s.Text) && ok;
    ok = ini.WriteString(section, QStringLiteral("Bannertextfont"), s.Font) && ok;
    ok = ini.WriteString(section, QStringLiteral("Bannertextfontsize"), s.Size) && ok;
    ok = ini.WriteString(section, QStringLiteral("BannertextalignH"), AlignH(position)) && ok;
    ok = ini.WriteString(section, QStringLiteral("BannertextalignV"), AlignV(position)) && ok;
    return ok;
}

QString PictureFileName(const QString &path)
{
    // Without a separator both searches give -1, and the whole string is returned.
    const int cut = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(cut + 1);
}

QStringList BannerPictureCatalogue()
{
    return Catalogues::ReadCatalogue(QStringLiteral(":/catalogues/bannerpictures.txt"));
}

} // namespace BannerDesign
