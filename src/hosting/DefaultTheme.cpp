/*
 * Moves the seller's default look between the theme ini file and memory, and derives from it what
 * the log-on should preset. Read fills a DefaultTheme with the raw texts, Write replaces the
 * [defaulttheme] section through SectionLines, and LogonThemePlan::From translates the texts into
 * choices without touching a file. The values stay plain strings until that last step, so their
 * exact spelling and letter case decide the outcome.
 */
#include "hosting/DefaultTheme.h"

#include "platform/IniFile.h"
#include "platform/TextFile.h"

#include <QFileInfo>

DefaultTheme DefaultTheme::Read(const QString &themeIniPath)
{
    DefaultTheme t;
    // A missing file is no error: the caller gets a theme as constructed, with nothing read into
    // it.
    if (!QFileInfo::exists(themeIniPath))
        return t;
    const IniFile ini(themeIniPath);
    const QString section = QStringLiteral("defaulttheme");
    auto read = [&](const char *key) { return ini.ReadString(section, QString::fromLatin1(key)); };
    t.Float = read("Float");
    t.Floateffect = read("Floateffect");
    t.BorderColor = read("BorderColor");
    t.BorderTextColor = read("BorderTextColor");
    t.BorderColor2 = read("BorderColor2");
    t.BorderColor2Inner = read("BorderColor2Inner");
    t.TextLine1 = read("TextLine1");
    t.TextLine2 = read("TextLine2");
    t.TextLine3 = read("TextLine3");
    t.FontWeb = read("FontWeb");
    t.FontSize = read("FontSize");
    t.F = read("F");
    t.Q = read("Q");
    t.I = read("I");
    t.S = read("S");
    t.T = read("T");
    t.AWF = read("AWF");
    t.Value = read("Value");
    t.BG = read("BG");
    t.BGWeb = read("BGWeb");
    // The names differ from here on: the Flash file stands under the key "1", its height under "H"
    // and its width under "W".
    t.FlashFile = read("1");
    t.FlashHeight = read("H");
    t.FlashWidth = read("W");
    t.Banner = read("Banner");
    t.DefaultLayout = read("defaultlayout");
    return t;
}

QStringList DefaultTheme::SectionLines() const
{
    QStringList lines{QStringLiteral("[defaulttheme]")};
    auto key = [&lines](const char *name, QString value) {
        // A value stands on one line.
        value.replace(u'\r', u' ').replace(u'\n', u' ');
        // Each break character became one blank, so "a\r\nb" is stored as "a  b". Left in, the
        // second part would be read back as a line of its own.
        lines.append(QLatin1String(name) + u'=' + value);
    };
    key("Float", Float);
    key("Floateffect", Floateffect);
    const std::pair<const char *, const QString *> look[] = {
        {"BorderColor", &BorderColor}, {"BorderTextColor", &BorderTextColor}, {"BorderColor2", &BorderColor2},
        {"BorderColor2Inner", &BorderColor2Inner}, {"TextLine1", &TextLine1}, {"TextLine2", &TextLine2},
        {"TextLine3", &TextLine3}, {"FontWeb", &FontWeb}, {"FontSize", &FontSize}};
    // These keys are written even when empty, unlike the two groups below.
    for (const auto &[name, value] : look)
        key(name, *value);
    // Only an exact "NO" is stored. A missing key reads back as empty, which LogonThemePlan::From
    // treats as switched on.
    const std::pair<const char *, const QString *> options[] = {{"F", &F}, {"Q", &Q}, {"I", &I},
                                                                {"S", &S}, {"T", &T}, {"AWF", &AWF}};
    for (const auto &[name, value] : options) {
        if (*value == QLatin1String("NO"))
            key(name, *value);
    }
    const std::pair<const char *, const QString *> optional[] = {{"Value", &Value}, {"BG", &BG}, {"BGWeb", &BGWeb}};
    for (const auto &[name, value] : optional) {
        if (!value->isEmpty())
            key(name, *value);
    }
    key("defaultlayout", DefaultLayout);
    return lines;
}

bool DefaultTheme::Write(const QString &themeIniPath) const
{
    QStringList lines;
    // A file that exists but cannot be read stops the write before anything is saved; going on
    // would replace its other sections with the theme alone.
    if (QFileInfo::exists(themeIniPath) && !TextFile::LoadLines(themeIniPath, lines))
        return false;
    // The old section goes, whatever its letter case; every other line stays.
    QStringList kept;
    bool inTheme = false;
    for (const QString &line : std::as_const(lines)) {
        const QString t = line.trimmed();
        // "[ DefaultTheme ]" matches, as the name between the brackets is trimmed and compared
        // without regard to case. Any other header ends the skipping, so a section that occurs
        // twice is dropped both times.
        if (t.startsWith(u'[') && t.contains(u']'))
            inTheme = t.mid(1, t.indexOf(u']') - 1).trimmed().compare(QLatin1String("defaulttheme"), Qt::CaseInsensitive) == 0;
        if (!inTheme)
            kept.append(line);
    }
    // Blank lines at the end go before the section is appended, so they do not pile up ahead of
    // it. The theme always becomes the last section.
    while (!kept.isEmpty() && kept.last().trimmed().isEmpty())
        kept.removeLast();
    return TextFile::SaveLines(themeIniPath, kept + SectionLines());
}

LogonThemePlan LogonThemePlan::From(const DefaultTheme &theme)
{
    LogonThemePlan p;
    // The Float values are compared in lower case, whereas the options further down use upper case
    // "NO".
    if (theme.Float == QLatin1String("no") || theme.Float.isEmpty()) {
        p.FloatButton = FloatChoice::Off;
    } else {
        p.FloatOn = true;
        p.Floateffect = theme.Floateffect;
        // "left" shares the button of "top". A value not listed here still turns floating on but
        // leaves FloatButton as constructed.
        if (theme.Float == QLatin1String("top") || theme.Float == QLatin1String("left"))
            p.FloatButton = FloatChoice::Top;
        else if (theme.Float == QLatin1String("bottom"))
            p.FloatButton = FloatChoice::Bottom;
    }

    // A local background wins over one from the web when both are set. The edit field receives
    // only the local one, so it is empty for a web background.
    p.BackgroundEdit = theme.BG;
    if (!theme.BG.isEmpty()) {
        p.BackgroundImage = theme.BG;
        p.BackgroundFromWeb = QStringLiteral("False");
    } else if (!theme.BGWeb.isEmpty()) {
        p.BackgroundImage = theme.BGWeb;
        p.BackgroundFromWeb = QStringLiteral("True");
    } else {
        p.BackgroundFromWeb = QStringLiteral("False");
    }

    const QLatin1String no("NO");
    // Only "NO" unchecks a box; an empty or unknown text leaves it checked.
    p.UncheckF = theme.F == no;
    p.UncheckQ = theme.Q == no;
    p.UncheckI = theme.I == no;
    p.UncheckS = theme.S == no;
    p.UncheckT = theme.T == no;
    // The sense is reversed here: true means the option is on.
    p.WatchButtons = theme.AWF != no;

    // The "Ck" variants pick the same button as their plain forms, so "RightCk" and "Right" both
    // give RadioButton2. An unknown value leaves GalleryViewButton as constructed.
    const QString &v = theme.Value;
    if (v == QLatin1String("Defaultv2"))
        p.GalleryViewButton = QStringLiteral("RadioButton1v2");
    else if (v == QLatin1String("Default"))
        p.GalleryViewButton = QStringLiteral("RadioButton1");
    else if (v == QLatin1String("Right") || v == QLatin1String("RightCk"))
        p.GalleryViewButton = QStringLiteral("RadioButton2");
    else if (v == QLatin1String("Left") || v == QLatin1String("LeftCk"))
        p.GalleryViewButton = QStringLiteral("RadioButton3");
    else if (v == QLatin1String("Top") || v == QLatin1String("TopCk"))
        p.GalleryViewButton = QStringLiteral("RadioButton4");
    else if (v == QLatin1String("Bottom") || v == QLatin1String("BottomCk"))
        p.GalleryViewButton = QStringLiteral("RadioButton5");

    p.FlashFile = theme.FlashFile;
    p.FlashHeight = theme.FlashHeight;
    p.FlashWidth = theme.FlashWidth;
    p.Banner = theme.Banner;
    return p;
}
