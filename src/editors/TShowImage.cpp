#include "editors/TShowImage.h"

TShowImage::TShowImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ShowImage"));
    setWindowTitle(QStringLiteral("Image"));
}
