/*
 * Supplies the name lists for the look settings from text resources, apart from the background
 * categories, which are fixed in code. ReadCatalogue does the loading for all the resource lists;
 * it trims lines and skips blank ones, so stray spaces or a final empty line add no entry, while
 * order and duplicates are kept.
 */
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

QStringList BackgroundCategories()
{
    return {QStringLiteral("bricks"), QStringLiteral("business"), QStringLiteral("computer"),
            QStringLiteral("marble"), QStringLiteral("metal"),    QStringLiteral("nature"),
            QStringLiteral("paper"),  QStringLiteral("skyspace"), QStringLiteral("stripes"),
            QStringLiteral("water"),  QStringLiteral("wood")};
}

QStringList BackgroundCatalogue(const QString &folder)
{
    // One "folder/name" a line.
    QStringList names;
    // The slash belongs to the prefix so that metal does not also match a folder such as
    // metalwork; metal/plate.jpg is returned as plate.jpg.
    const QString prefix = folder + QLatin1Char('/');
    for (const QString &entry : ReadCatalogue(QStringLiteral(":/catalogues/backgrounds.txt")))
        if (!folder.isEmpty() && entry.startsWith(prefix))
            names.append(entry.mid(prefix.size()));
    return names;
}

} // namespace Catalogues
