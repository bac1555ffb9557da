#pragma once
#include <QWidget>

class TOutputResults : public QWidget
{
    Q_OBJECT
public:
    explicit TOutputResults(QWidget *parent = nullptr);
};
