#include "shell/TForm1.h"

#include "platform/WebBrowser.h"

#include <QFile>

// The location map.

namespace {
void DeleteMapPages(const QString &dataFolder)
{
    if (dataFolder.isEmpty())
        return;
    for (const char *name : {"MapPreview.html", "Premap.html", "Premap2.html"})
        QFile::remove(dataFolder + u'/' + QLatin1String(name));
}
} // namespace

// Neither delete touches MapPreview.jpg, MapLinkUrl or MapCaptureWanted: with
// the edits empty the next capture does nothing, and without MapPreview.html
// the page has no map block.
void TForm1::Map_DeleteUKClick()
{
    PanelMaphide->raise();
    Map_postcode1->clear();
    Map_postcode2->clear();
    DeleteMapPages(DataFolder);
    MapWebBrowser->Navigate(QStringLiteral("about:blank"));
}

void TForm1::Map_DeleteUSAClick()
{
    HideAddPageHint();
    PanelMaphide->raise();
    Map_zipcode1->clear();
    DeleteMapPages(DataFolder);
    MapWebBrowser->Navigate(QStringLiteral("about:blank"));
}

// Filled by the location map: captures the map page as the page's picture.
void TForm1::CaptureMapPreview()
{
}
