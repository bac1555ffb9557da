#pragma once
#include <QString>

// The texts that switch on the page's ready-made tools.
namespace ToolTexts {

// The answer without the characters a tool text may not hold (every
// occurrence, in the program's fixed order; full stop and blank stay).
QString Stripped(const QString &answer);

constexpr int MaxLength = 250;
inline const QString TooLongMessage = QStringLiteral("Must be less than 250 characters");

} // namespace ToolTexts
