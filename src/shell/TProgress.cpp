#include "shell/TProgress.h"

TProgress::TProgress(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Progress"));
    setWindowTitle(QStringLiteral("Loading . . . "));
}
