#include "shell/THelp.h"

THelp::THelp(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Help and Support"));
}
