#pragma once
#include <QWidget>

class TShowImage : public QWidget
{
    Q_OBJECT
public:
    explicit TShowImage(QWidget *parent = nullptr);
};
