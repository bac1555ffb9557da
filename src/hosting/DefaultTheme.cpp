#include "hosting/DefaultTheme.h"

#include "platform/IniFile.h"

#include <QFileInfo>

DefaultTheme DefaultTheme::Read(const QString &themeIniPath)
{
    DefaultTheme t;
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
    t.FlashFile = read("1");
    t.FlashHeight = read("H");
    t.FlashWidth = read("W");
    t.Banner = read("Banner");
    t.DefaultLayout = read("defaultlayout");
    return t;
}

LogonThemePlan LogonThemePlan::From(const DefaultTheme &theme)
{
    LogonThemePlan p;
    if (theme.Float == QLatin1String("no") || theme.Float.isEmpty()) {
        p.FloatButton = FloatChoice::Off;
    } else {
        p.FloatOn = true;
        p.Floateffect = theme.Floateffect;
        if (theme.Float == QLatin1String("top") || theme.Float == QLatin1String("left"))
            p.FloatButton = FloatChoice::Top;
        else if (theme.Float == QLatin1String("bottom"))
            p.FloatButton = FloatChoice::Bottom;
    }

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
    p.UncheckF = theme.F == no;
    p.UncheckQ = theme.Q == no;
    p.UncheckI = theme.I == no;
    p.UncheckS = theme.S == no;
    p.UncheckT = theme.T == no;
    p.WatchButtons = theme.AWF != no;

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
