#include "hosting/Tgetparamsdata.h"

Tgetparamsdata::Tgetparamsdata(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("getparamsdata"));
    setWindowTitle(QStringLiteral("getparamsdata"));
}
