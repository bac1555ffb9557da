#pragma once
#include <QWidget>

class TProgress : public QWidget
{
    Q_OBJECT
public:
    explicit TProgress(QWidget *parent = nullptr);
};
