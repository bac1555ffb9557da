/*
 * Makes a bare widget that has only a name and a title.
 */
#include "hosting/TFormRV1.h"

TFormRV1::TFormRV1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormRV1"));
    setWindowTitle(QStringLiteral("RV1"));
}
