#include "hosting/TAddToEbayHelp.h"

TAddToEbayHelp::TAddToEbayHelp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AddToEbayHelp"));
    setWindowTitle(QStringLiteral("How to add to eBay"));
}
