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

} // namespace EditorValues
