#pragma once
#include <QWidget>

class Tgetparamsdata : public QWidget
{
    Q_OBJECT
public:
    explicit Tgetparamsdata(QWidget *parent = nullptr);
};
