/*
 * Declares a plain widget whose one addition to QWidget is its constructor.
 */
#pragma once
#include <QWidget>

class TFormRV1 : public QWidget
{
    Q_OBJECT
public:
    explicit TFormRV1(QWidget *parent = nullptr);
};
