#include "editors/Catalogues.h"

#include "platform/TextFile.h"

namespace Catalogues {

QStringList ReadCatalogue(const QString &resourcePath)
{
    QStringList names;
    for (const QString &line : TextFile::LoadLines(resourcePath)) {
        const QString name = line.trimmed();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QStringList FlashBannerCatalogue()
{
    return ReadCatalogue(QStringLiteral(":/catalogues/flashbanners.txt"));
}

QStringList EffectCatalogue()
{
    return ReadCatalogue(QStringLiteral(":/catalogues/effects.txt"));
}

QStringList CursorEffectCatalogue()
{
    return ReadCatalogue(QStringLiteral(":/catalogues/cursoreffects.txt"));
}

} // namespace Catalogues
