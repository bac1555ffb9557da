#pragma once
#include "editors/LookSettings.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

struct DefaultTheme;

// The look settings as the seller edits them: theme presets, colour and font
// choices, the settings preview page and the copy that "APPLY" makes.
namespace LookEditing {

// One theme button: its control name, caption, the seven colours (title bar,
// title text, frame, frame inner, text lines 1-3) and its background under WebRoot.
struct ThemePreset
{
    QString Button;
    QString Caption;
    QString BorderColor, BorderTextColor, BorderColor2, BorderColor2Inner;
    QString TextLine1, TextLine2, TextLine3;
    QString Background;
};

// The sixteen presets; the last one is the built-in "Default".
const QList<ThemePreset> &ThemePresets();
const ThemePreset &BuiltInDefault();
// The preset of a button name or a caption; null when there is none.
const ThemePreset *PresetOfButton(const QString &button);
const ThemePreset *PresetCaptioned(const QString &caption);
// The captions of the theme tab's two rows, left to right.
QList<QStringList> ThemeRows();

// Sets the current colours, the face "Verdana", the sizes "-1" and the
// preset's catalogue background; nothing else.
void ApplyPreset(const ThemePreset &preset, const QString &webRoot, LookSettings &current,
                 LookSettings &applied, QString &pageFontSize);

// The nine colour and font keys of a saved default theme into one look.
void TakeThemeColours(const DefaultTheme &theme, LookSettings &look);

// Empty colours and face take the built-in defaults, empty sizes "-1".
void FillPreviewDefaults(LookSettings &current, LookSettings &applied, QString &pageFontSize);

enum class FloatDirection { Off, Down, Up };

// The settings preview page, one line per entry.
QStringList SettingsPreviewLines(const LookSettings &current, const QString &pageFontSize,
                                 const QString &localBackground, FloatDirection direction);

// "APPLY": the current look into the applied one (not Banner, not Float's
// source), Float from the radio buttons.
void ApplyCurrentLook(const LookSettings &current, LookSettings &applied, bool floatOff);

// A "rrggbb" field as a colour; false when it is not six hexadecimal digits
// (the caller keeps its previous colour).
bool ColorFromField(const QString &field, QColor &color);

// The "Font" dialog's point size as an HTML size: 8 "-1", 9 "+0", 10 "+1",
// 11 "+2"; empty for any other size.
QString FontSizeForPoints(int points);

// "Use Image": the allowance and the checks of a chosen picture.
constexpr qint64 BackgroundImageAllowance = 250000;
enum class BackgroundCheck { Accepted, NotGifOrJpg, TooLarge };
BackgroundCheck CheckBackgroundImage(const QString &path, qint64 bytes);
QString NotGifOrJpgMessage();

} // namespace LookEditing
