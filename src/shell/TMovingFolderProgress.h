#pragma once
#include <QWidget>

class TMovingFolderProgress : public QWidget
{
    Q_OBJECT
public:
    explicit TMovingFolderProgress(QWidget *parent = nullptr);
};
