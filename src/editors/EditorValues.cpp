#include "editors/EditorValues.h"

namespace EditorValues {

QString HexColor(const QColor &color)
{
    const QRgb rgb = color.rgb();
    return QStringLiteral("%1%2%3")
        .arg(qRed(rgb), 2, 16, QLatin1Char('0'))
        .arg(qGreen(rgb), 2, 16, QLatin1Char('0'))
        .arg(qBlue(rgb), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QString FontSizeValue(int listIndex)
{
    if (listIndex < 0 || listIndex > 5)
        return QString();
    return QString::number(listIndex + 1);
}

} // namespace EditorValues
