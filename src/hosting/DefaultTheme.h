#pragma once
#include <QString>
#include <QStringList>

// The seller's default theme: "theme.ini", section [defaulttheme].
struct DefaultTheme
{
    QString Float, Floateffect;
    QString BorderColor, BorderTextColor, BorderColor2, BorderColor2Inner;
    QString TextLine1, TextLine2, TextLine3;
    QString FontWeb, FontSize;
    QString F, Q, I, S, T, AWF; // page options: "NO" when the box was unchecked
    QString Value;              // gallery view
    QString BG, BGWeb;          // local background picture; catalogue background
    QString FlashFile, FlashHeight, FlashWidth; // keys 1, H, W
    QString Banner;
    QString DefaultLayout;

    // A theme is present when its BorderColor is set.
    bool Present() const { return !BorderColor.isEmpty(); }

    // Every key read with an empty default; a missing file gives an absent theme.
    static DefaultTheme Read(const QString &themeIniPath);

    // The section's lines as "Set Default Theme" writes them: Float,
    // Floateffect, the colours and the font always; F, Q, I, S, T, AWF only
    // as "NO"; Value, BG and BGWeb only when set; then defaultlayout.
    QStringList SectionLines() const;
    // Writes the section anew in one write, the file's other sections kept.
    // False (the file as it was) when it cannot be read or written.
    bool Write(const QString &themeIniPath) const;
};

// What the log-on applies of a default theme: no colours, no font, no block
// order. Empty texts mean "leave as it is" where noted.
struct LogonThemePlan
{
    enum class FloatChoice { Off, Top, Bottom, Unchanged };
    FloatChoice FloatButton = FloatChoice::Unchanged;
    bool FloatOn = false;        // AppliedLook.Float "Y"
    QString Floateffect;         // copied into both looks when FloatOn and not empty

    QString BackgroundEdit;      // EditBackgroundImage
    QString BackgroundImage;     // both looks
    QString BackgroundFromWeb;   // "True" or "False"

    // Page options: true unchecks the box; the watch box is checked unless AWF is "NO".
    bool UncheckF = false, UncheckQ = false, UncheckI = false, UncheckS = false, UncheckT = false;
    bool WatchButtons = true;

    // The gallery view button to check ("RadioButton1v2", "RadioButton1" ... "RadioButton5"), or empty.
    QString GalleryViewButton;

    QString FlashFile, FlashHeight, FlashWidth;
    QString Banner;

    static LogonThemePlan From(const DefaultTheme &theme);
};
