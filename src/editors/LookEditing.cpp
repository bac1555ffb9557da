/*
 * Holds the theme preset table and the functions that move look values between a preset, the look
 * being edited, the applied look and the HTML preview. A preset or a saved theme is written into
 * the edited look, FillPreviewDefaults closes the gaps, SettingsPreviewLines turns the result into
 * page lines, and ApplyCurrentLook copies it to the applied look. Nothing here keeps state apart
 * from constant tables and strings: callers pass in both looks and the separate page font size.
 * Fill empty values before building the preview, because the colours, face and sizes are pasted
 * into the page as they stand.
 */
#include "editors/LookEditing.h"

#include "builder/FloatingEffectScript.h"
#include "builder/PageScripts.h"
#include "hosting/DefaultTheme.h"

namespace LookEditing {

// Row order matters: BuiltInDefault takes the last row, so a new preset goes above "Default". The
// columns follow the member order of ThemePreset.
const QList<ThemePreset> &ThemePresets()
{
    // Built once, on the first call, and kept until the program ends, so the references and
    // pointers that the lookups hand out stay valid.
    static const QList<ThemePreset> presets = {
        {"Button19", "Classic 1", "000000", "FFFFFF", "C0C0C0", "ffffff", "0000ff", "000000", "008000", "Common/BG/stripes/dkgrayblk.gif"},
        {"Button20", "Classic 2", "004040", "FFFFFF", "808080", "ffffff", "0000ff", "000000", "008000", "Common/BG/metal/10.jpg"},
        {"Settheme11", "Metal", "0080C0", "ffffff", "008080", "ffffff", "0000ff", "000000", "008000", "Common/BG/metal/methash.jpg"},
        {"Settheme10", "Wood", "cc0000", "FFFF00", "000000", "ffffff", "0000ff", "000000", "008000", "Common/BG/wood/4.jpg"},
        {"Button16", "Stripes", "000071", "0073E6", "494949", "ffffff", "808080", "000000", "004080", "Common/BG/stripes/btblueblk.gif"},
        {"Button17", "Dots", "FF80C0", "FFFFFF", "FF00FF", "FFFFFF", "0000ff", "000000", "008000", "Common/BG/water/8.gif"},
        {"Button12", "Fire", "ff8044", "ffff80", "ff0000", "ffffff", "ff0000", "ff8040", "ff00ff", "Common/BG/nature/redfire.jpg"},
        {"Settheme12", "Water", "0080C0", "ffffff", "F3F3F3", "ffffff", "0000ff", "000000", "008000", "Common/BG/water/water003.jpg"},
        {"SetTheme8", "Space", "000000", "ffff00", "ff0000", "ffffff", "808080", "000000", "ff0000", "Common/BG/skyspace/6.gif"},
        {"SetTheme2", "Clouds", "0080ff", "ffffff", "0000ff", "ffffff", "0000ff", "000000", "008000", "Common/BG/skyspace/clouds3.jpg"},
        {"SetTheme3", "Summer", "ff8044", "ffff80", "ff0000", "ffffff", "ff0000", "ff8040", "ff00ff", "Common/BG/nature/natfl004.jpg"},
        {"SetTheme6", "Hearts*", "FF80C0", "ffffff", "ff0000", "ffffff", "808080", "000000", "ff0000", "Common/BG/bricks/animated7.gif"},
        {"SetTheme4", "Winter", "000080", "c0c0c0", "808080", "ffffff", "000000", "0000ff", "008000", "Common/BG/nature/snow1.jpg"},
        {"SetTheme5", "Stars*", "FFFF00", "000000", "FFFF00", "ffffff", "000000", "ff0000", "00ff00", "Common/BG/bricks/animated3.gif"},
        {"Button13", "Leopard", "000000", "ffffcc", "cccccc", "ffffff", "808080", "000000", "ff0000", "Common/BG/nature/leopard.gif"},
        {"SetTheme1", "Default", "cc0000", "ffffff", "dddddd", "ffffff", "0000ff", "000000", "008000", "Common/BG/paper/paper.jpg"},
    };
    return presets;
}

const ThemePreset &BuiltInDefault()
{
    return ThemePresets().last();
}

namespace {
// The member pointer chooses the column to compare, so one loop serves both lookups. The match is
// exact and case-sensitive: "SetTheme8" finds Space, while "Settheme8" gives null.
const ThemePreset *PresetWhere(QString ThemePreset::*field, const QString &value)
{
    for (const ThemePreset &p : ThemePresets())
        if (p.*field == value)
            return &p;
    return nullptr;
}
} // namespace

const ThemePreset *PresetOfButton(const QString &button) { return PresetWhere(&ThemePreset::Button, button); }
const ThemePreset *PresetCaptioned(const QString &caption) { return PresetWhere(&ThemePreset::Caption, caption); }

QList<QStringList> ThemeRows()
{
    // These strings equal the Caption values, asterisks included, so PresetCaptioned finds each of
    // them. A renamed caption has to change in both places.
    return {{"Default", "Classic 1", "Metal", "Stripes", "Fire", "Space", "Summer", "Winter"},
            {"Leopard", "Classic 2", "Wood", "Dots", "Water", "Clouds", "Hearts*", "Stars*"}};
}

namespace {

// Three separate sizes are reset together: pageFontSize is used for the preview's title bar,
// current.FontSize for its text lines, and applied.FontSize belongs to the applied look.
void SetSizes(LookSettings &current, LookSettings &applied, QString &pageFontSize)
{
    pageFontSize = QStringLiteral("-1");
    applied.FontSize = QStringLiteral("-1");
    current.FontSize = QStringLiteral("-1");
}

void FillIfEmpty(QString &field, const QString &value)
{
    if (field.isEmpty())
        field = value;
}

} // namespace

// The colours go into the edited look and wait there for ApplyCurrentLook, but the font size
// reaches the applied look at once through SetSizes.
void ApplyPreset(const ThemePreset &p, const QString &webRoot, LookSettings &current, LookSettings &applied,
                 QString &pageFontSize)
{
    current.BorderColor = p.BorderColor;
    current.BorderTextColor = p.BorderTextColor;
    current.BorderColor2 = p.BorderColor2;
    current.BorderColor2Inner = p.BorderColor2Inner;
    current.TextLine1 = p.TextLine1;
    current.TextLine2 = p.TextLine2;
    current.TextLine3 = p.TextLine3;
    current.FontWeb = QStringLiteral("Verdana");
    SetSizes(current, applied, pageFontSize);
    // Background is a relative path such as "Common/BG/paper/paper.jpg", so webRoot has to end
    // with a slash.
    current.BackgroundImage = webRoot + p.Background;
    // With "True" the preview uses BackgroundImage and passes over BackgroundColor, so a colour
    // left from before does not show there.
    current.BackgroundFromWeb = QStringLiteral("True");
}

// A plain copy: an empty theme value overwrites one that was set. Background and floating values
// are left alone.
void TakeThemeColours(const DefaultTheme &t, LookSettings &look)
{
    look.BorderColor = t.BorderColor;
    look.BorderTextColor = t.BorderTextColor;
    look.BorderColor2 = t.BorderColor2;
    look.BorderColor2Inner = t.BorderColor2Inner;
    look.TextLine1 = t.TextLine1;
    look.TextLine2 = t.TextLine2;
    look.TextLine3 = t.TextLine3;
    look.FontWeb = t.FontWeb;
    look.FontSize = t.FontSize;
}

void FillPreviewDefaults(LookSettings &current, LookSettings &applied, QString &pageFontSize)
{
    // The colour defaults come from the "Default" preset, so editing that row changes them as
    // well. The face and the sizes are fixed below.
    const ThemePreset &d = BuiltInDefault();
    FillIfEmpty(current.BorderColor, d.BorderColor);
    FillIfEmpty(current.BorderTextColor, d.BorderTextColor);
    FillIfEmpty(current.BorderColor2, d.BorderColor2);
    FillIfEmpty(current.BorderColor2Inner, d.BorderColor2Inner);
    FillIfEmpty(current.TextLine1, d.TextLine1);
    FillIfEmpty(current.TextLine2, d.TextLine2);
    FillIfEmpty(current.TextLine3, d.TextLine3);
    FillIfEmpty(current.FontWeb, QStringLiteral("Verdana"));
    FillIfEmpty(pageFontSize, QStringLiteral("-1"));
    FillIfEmpty(applied.FontSize, QStringLiteral("-1"));
    FillIfEmpty(current.FontSize, QStringLiteral("-1"));
}

QStringList SettingsPreviewLines(const LookSettings &c, const QString &pageFontSize, const QString &localBackground,
                                 FloatDirection direction)
{
    // Ends with the bracket that closes the BODY tag, so it has to come last in each variant
    // below.
    static const QString margins = QStringLiteral(" leftmargin=\"0\" topmargin=\"0\" marginwidth=\"0\" marginheight=\"0\">");
    QStringList s{QStringLiteral("<HTML><HEAD></HEAD>")};
    // "True" uses the catalogue address. With "False" a local picture wins over a plain colour,
    // and with neither the body gets its margins alone.
    if (c.BackgroundFromWeb == QLatin1String("True")) {
        s << QStringLiteral("<BODY background=\"") + c.BackgroundImage + u'"' + margins;
    } else if (c.BackgroundFromWeb == QLatin1String("False")) {
        if (!localBackground.isEmpty())
            s << QStringLiteral("<BODY background=\"") + localBackground + u'"' + margins;
        else if (!c.BackgroundColor.isEmpty())
            s << QStringLiteral("<BODY bgcolor=\"") + c.BackgroundColor + u'"' + margins;
        else
            s << QStringLiteral("<BODY") + margins;
    }

    // A stored address cannot end the script's strings.
    const QString pic = PageScripts::ScriptStringLiteral(c.Floateffect);
    // Off matches neither branch, so no script entry is added. The script stands inside the body,
    // ahead of the preview tables.
    if (direction == FloatDirection::Down)
        s << FloatingEffectScript::Falling(pic, FloatingEffectScript::PreviewFalling());
    else if (direction == FloatDirection::Up)
        s << FloatingEffectScript::Rising(pic, FloatingEffectScript::PreviewRising());

    // The shared start of the three text lines, cut off right after the "#" so that a colour and
    // the closing quote can follow. With the "Default" preset, Text1 gets Verdana, size -1 and
    // colour #0000ff.
    const QString text = QStringLiteral("<FONT face=\"") + c.FontWeb + QStringLiteral("\" size=\"") + c.FontSize
                         + QStringLiteral("\" color=\"#");
    // "+" binds tighter than "<<", so each joined string arrives as one list entry. The title cell
    // takes pageFontSize, while Text1 to Text3 take c.FontSize.
    s << QStringLiteral("<BR>")
      << QStringLiteral("<DIV align=\"center\">")
      << QStringLiteral("<TABLE border=\"1\" width=\"500\" bordercolor=\"") + c.BorderColor
             + QStringLiteral("\" cellpadding=\"3\" cellspacing=\"0\">")
      << QStringLiteral("<TBODY><TR>")
      << QStringLiteral("<TD bgcolor=\"#") + c.BorderColor + QStringLiteral("\"><FONT face=\"") + c.FontWeb
             + QStringLiteral("\" size=\"") + pageFontSize + QStringLiteral("\" color=\"#") + c.BorderTextColor
             + QStringLiteral("\"><B>Preview</B></FONT></TD>")
      << QStringLiteral("</TR></TBODY>")
      << QStringLiteral("</TABLE>")
      << QStringLiteral("</DIV>")
      << QStringLiteral("<BR>")
      << QStringLiteral("<DIV align=\"center\">")
      << QStringLiteral("<TABLE border=\"1\" width=\"500\" bordercolor=\"#") + c.BorderColor2
             + QStringLiteral("\" cellpadding=\"3\" cellspacing=\"0\">")
      << QStringLiteral("<TBODY><TR>")
      << QStringLiteral("<TD bgcolor=\"#") + c.BorderColor2Inner + QStringLiteral("\" align=\"left\">")
      << text + c.TextLine1 + QStringLiteral("\"><U>Text1</U></FONT><BR>")
      << text + c.TextLine2 + QStringLiteral("\">Text2</FONT><BR>")
      << text + c.TextLine3 + QStringLiteral("\">Text3</FONT><BR>")
      << QStringLiteral("<TABLE border=\"1\" width=\"480\" bordercolor=\"#") + c.BorderColor2Inner
             + QStringLiteral("\">")
      << QStringLiteral("<TBODY><TR>")
      << QStringLiteral("</TR></TBODY>")
      << QStringLiteral("</TABLE>")
      << QStringLiteral("</TD>")
      << QStringLiteral("</TR></TBODY>")
      << QStringLiteral("</TABLE>")
      << QStringLiteral("</DIV>")
      << QStringLiteral("</BODY></HTML>");
    return s;
}

// Copies field by field instead of assigning the whole struct, because the applied Banner and
// Cursor must keep their values.
void ApplyCurrentLook(const LookSettings &c, LookSettings &a, bool floatOff)
{
    a.BorderColor = c.BorderColor;
    a.BorderTextColor = c.BorderTextColor;
    a.BorderColor2 = c.BorderColor2;
    a.BorderColor2Inner = c.BorderColor2Inner;
    a.TextLine1 = c.TextLine1;
    a.TextLine2 = c.TextLine2;
    a.TextLine3 = c.TextLine3;
    a.FontWeb = c.FontWeb;
    a.FontSize = c.FontSize;
    a.BackgroundImage = c.BackgroundImage;
    a.BackgroundFromWeb = c.BackgroundFromWeb;
    // An applied colour survives a later "No Background".
    if (!c.BackgroundColor.isEmpty())
        a.BackgroundColor = c.BackgroundColor;
    a.Cursoreffect = c.Cursoreffect;
    a.Floateffect = c.Floateffect;
    // Floateffect is copied even when floating is off, so Float is the flag to test, not the
    // picture address.
    a.Float = floatOff ? QString() : QStringLiteral("Y");
}

namespace {

bool HexPair(const QString &field, int from, int &value)
{
    // mid() past the end gives an empty string, so a short field fails here: "ff80" has nothing
    // left for its third pair.
    const QString pair = field.mid(from, 2);
    if (pair.isEmpty())
        return false;
    // The characters are checked before the conversion because toInt also takes a sign: "-1" would
    // otherwise become minus one.
    for (const QChar ch : pair)
        if (!ch.isDigit() && !QStringLiteral("abcdefABCDEF").contains(ch))
            return false;
    value = pair.toInt(nullptr, 16);
    return true;
}

} // namespace

bool ColorFromField(const QString &field, QColor &color)
{
    int r = 0, g = 0, b = 0;
    // The pairs start at 0, 2 and 4: "ff8044" gives 255, 128, 68. A bad pair returns before color
    // is assigned, so the caller's colour survives.
    if (!HexPair(field, 0, r) || !HexPair(field, 2, g) || !HexPair(field, 4, b))
        return false;
    color = QColor(r, g, b);
    return true;
}


QString FontSizeForPoints(int points)
{
    // The result is points minus 9 with its sign. HTML reads a signed size as relative to the base
    // font and an unsigned one as absolute, so "+0" cannot be shortened to "0".
    switch (points) {
    case 8: return QStringLiteral("-1");
    case 9: return QStringLiteral("+0");
    case 10: return QStringLiteral("+1");
    case 11: return QStringLiteral("+2");
    default: return QString();
    }
}

BackgroundCheck CheckBackgroundImage(const QString &path, qint64 bytes)
{
    // Lower-casing lets "PHOTO.JPG" through, while "photo.jpeg" is refused because it contains
    // neither text. The name is tested before the size, so a huge .png reports NotGifOrJpg.
    const QString lower = path.toLower();
    if (!lower.contains(QLatin1String(".gif")) && !lower.contains(QLatin1String(".jpg")))
        return BackgroundCheck::NotGifOrJpg;
    // The limit itself is allowed: 250000 bytes pass, 250001 are TooLarge.
    if (bytes > BackgroundImageAllowance)
        return BackgroundCheck::TooLarge;
    return BackgroundCheck::Accepted;
}

QString NotGifOrJpgMessage()
{
    return QStringLiteral("Error (109) - Not a .gif or .jpg image file - Please try again");
}

} // namespace LookEditing
