#pragma once
#include "builder/GallerySlots.h"
#include "builder/PageTemplates.h"

#include <QString>
#include <QStringList>

// The two renditions of one gallery picture's zoom page: the web page (with
// the current, previous and next pictures) and the local page.
struct ImageZoomPageInput
{
    QString Path;        // the seller's picture file
    QString Remote;      // its remote name
    QString Picture;     // remote name of the gallery picture: "{n}.jpg" or Remote
    QString Description; // possibly empty
    QStringList GalleryPictureNames; // over the filled slots, in slot order
    QStringList GalleryZoomPageUrls;
    PictureSize Size;    // of the file Path; 0 x 0 when unreadable
    PageValues Values;   // the page's look, ListingUrl, IconBaseUrl
    QString ProtectImagesMessage;
};

struct ImageZoomPageLines
{
    QStringList Web;
    QStringList Local;
};

ImageZoomPageLines ImageZoomPageText(const ImageZoomPageInput &in);
