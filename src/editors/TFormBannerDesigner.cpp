#include "editors/TFormBannerDesigner.h"

TFormBannerDesigner::TFormBannerDesigner(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormBannerDesigner"));
    setWindowTitle(QStringLiteral("Banner Designer"));
}
