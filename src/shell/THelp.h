#pragma once
#include <QWidget>

class THelp : public QWidget
{
    Q_OBJECT
public:
    explicit THelp(QWidget *parent = nullptr);
};
