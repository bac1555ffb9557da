#include "shell/TMovingFolderProgress.h"

TMovingFolderProgress::TMovingFolderProgress(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MovingFolderProgress"));
    setWindowTitle(QStringLiteral("Tallowmere"));
}
