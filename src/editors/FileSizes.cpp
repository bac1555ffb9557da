/*
 * Writes byte counts as decimal megabytes using whole-number arithmetic, so no rounding creeps in.
 */
#include "editors/FileSizes.h"

namespace FileSizes {

QString MegabytesText(qint64 bytes)
{
    // Exact: a whole number of bytes has at most six decimals in megabytes.
    const bool negative = bytes < 0;
    // Adding 1 before negating keeps the smallest qint64 from overflowing.
    const quint64 magnitude = negative ? quint64(-(bytes + 1)) + 1 : quint64(bytes);
    QString text = QString::number(magnitude / 1000000u);
    // Padding keeps leading zeros: 2050000 gives "2" and "050000", trimmed to "2.05". A whole
    // number of megabytes loses its fraction entirely.
    QString fraction = QStringLiteral("%1").arg(magnitude % 1000000u, 6, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    return negative ? QLatin1Char('-') + text : text;
}

QString FileTooLargeMessage(qint64 allowance)
{
    return QStringLiteral("File is too large. It Must be less than ") + MegabytesText(allowance)
        + QStringLiteral("Mb");
}

} // namespace FileSizes
