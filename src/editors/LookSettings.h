#pragma once
#include <QString>

// The page-look values, held twice by the main window: CurrentLook (being
// edited, shown in the settings preview) and AppliedLook (what the page
// builder uses). Colours are six hexadecimal digits without "#"; empty means
// not set. Float and Cursor are used in AppliedLook only.
struct LookSettings
{
    QString BorderColor;        // title-bar colour
    QString BorderTextColor;    // title-bar text colour
    QString BorderColor2;       // frame colour
    QString BorderColor2Inner;  // frame inner colour
    QString TextLine1;          // links
    QString TextLine2;          // normal text
    QString TextLine3;          // captions and descriptions
    QString FontWeb;            // face of every FONT tag
    QString FontSize;           // "-1", "+0", "+1" or "+2"
    QString BackgroundImage;    // catalogue address or local picture path
    QString BackgroundFromWeb;  // "True" or "False"
    QString BackgroundColor;    // rrggbb or empty
    QString Floateffect;
    QString Cursoreffect;
    QString Banner;
    QString Float;              // "Y" or empty
    QString Cursor;             // "Y" or empty
};
