/*
 * Converts between the toolbar's controls and the values the document takes or reports. The
 * parsing functions that return a bool write their result only when they return true.
 */
#include "editors/EditorValues.h"

#include <QRegularExpression>

namespace EditorValues {

QString HexColor(const QColor &color)
{
    // Alpha is dropped, and each part is padded to two digits: (255, 0, 10) gives "FF000A".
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

QString FontNameFromReport(const QString &answer)
{
    QString first = answer.section(QLatin1Char(','), 0, 0).trimmed();
    if (first.size() >= 2 && (first.front() == QLatin1Char('"') || first.front() == QLatin1Char('\''))
        && first.back() == first.front())
        first = first.mid(1, first.size() - 2).trimmed();
    return first;
}

// Reverses FontSizeValue: index 3 is sent as "4", and a reported "4" shows as "12". A number
// outside 1 to 6, such as "7", still succeeds but clears the text.
bool FontSizeListText(const QString &answer, QString *text)
{
    bool ok = false;
    const int size = answer.trimmed().toInt(&ok);
    if (!ok)
        return false;
    static const char *const texts[] = {"8", "10", "11", "12", "14", "16"};
    *text = size >= 1 && size <= 6 ? QString::fromLatin1(texts[size - 1]) : QString();
    return true;
}

bool ColourFromReport(const QString &answer, QColor *colour)
{
    static const QRegularExpression rgb(QStringLiteral("^rgb\\(\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*,\\s*(\\d{1,3})\\s*\\)$"));
    const QRegularExpressionMatch m = rgb.match(answer.trimmed());
    if (!m.hasMatch())
        return false;
    int parts[3];
    for (int i = 0; i < 3; ++i) {
        // The pattern admits three digits up to 999, so the range is tested before the colour is
        // written.
        parts[i] = m.captured(i + 1).toInt();
        if (parts[i] > 255)
            return false;
    }
    *colour = QColor(parts[0], parts[1], parts[2]);
    return true;
}

} // namespace EditorValues
