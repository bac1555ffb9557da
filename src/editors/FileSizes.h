#pragma once
#include <QString>

// Byte allowances as the seller reads them in the size messages.
namespace FileSizes {

// bytes / 1000000 in its shortest plain decimal form: "3", "2.5", "0.25"
// (always ".", never an exponent).
QString MegabytesText(qint64 bytes);
// "File is too large. It Must be less than " + megabytes + "Mb"
QString FileTooLargeMessage(qint64 allowance);

} // namespace FileSizes
