#pragma once
#include <QWidget>

class TAddToEbayHelp : public QWidget
{
    Q_OBJECT
public:
    explicit TAddToEbayHelp(QWidget *parent = nullptr);
};
