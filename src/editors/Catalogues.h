#pragma once
#include <QStringList>

// The compiled-in catalogues of the look settings: the file names the program
// carries for the pictures and banners that lie on the maker's web host.
namespace Catalogues {

// "No Banner" followed by the flash banner file names, in list order.
QStringList FlashBannerCatalogue();
// The floating-effect picture names.
QStringList EffectCatalogue();
// The cursor effects of the hidden cursor list.
QStringList CursorEffectCatalogue();

// The background categories in tab order: folder names under "Common/BG/".
QStringList BackgroundCategories();
// The background picture names of one category folder, in list order (empty
// for a folder that is no category).
QStringList BackgroundCatalogue(const QString &folder);

// Reads one catalogue resource (one name a line); empty when it is missing.
QStringList ReadCatalogue(const QString &resourcePath);

} // namespace Catalogues
