#pragma once
#include <QColor>
#include <QString>

// Values the HTML editors' toolbars send to the document.
namespace EditorValues {

// Six upper-case hex digits red, green, blue, without "#" (pure red: "FF0000").
QString HexColor(const QColor &color);
// The "fontsize" value for an index of the font-size list: "1" to "6"; empty
// (nothing to send) for -1 (typed text) or any other index.
QString FontSizeValue(int listIndex);

// Values an editor reports about the formatting at its caret, for its toolbar.
// The font box's text: the first family of a font-family list, without quotes.
QString FontNameFromReport(const QString &answer);
// The font-size list's text for a reported HTML size ("1" to "6": "8" to "16";
// any other number: empty). False, text untouched, when the answer is no
// number (a selection of mixed sizes).
bool FontSizeListText(const QString &answer, QString *text);
// A reported colour "rgb(r, g, b)". False for anything else, such as the
// transparent "rgba(0, 0, 0, 0)" of text without a background.
bool ColourFromReport(const QString &answer, QColor *colour);

} // namespace EditorValues
