#include "editors/ToolTexts.h"

#include "hosting/Account.h"

namespace ToolTexts {

QString Stripped(const QString &answer)
{
    // The account-key characters without their first two (full stop, blank).
    const QList<QChar> &characters = Account::AccountKeyCharacters();
    QString text = answer;
    for (int i = 2; i < characters.size(); ++i)
        text.remove(characters[i]);
    return text;
}

} // namespace ToolTexts
