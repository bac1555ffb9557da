/*
 * A plain window that sets only its object name and title.
 */
#include "shell/TInformation.h"

TInformation::TInformation(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Information"));
    setWindowTitle(QStringLiteral("Information"));
}
