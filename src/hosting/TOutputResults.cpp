#include "hosting/TOutputResults.h"

TOutputResults::TOutputResults(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OutputResults"));
    setWindowTitle(QStringLiteral("Listing Data"));
}
