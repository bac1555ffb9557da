/*
 * Declares a bare widget window that adds no state to QWidget.
 */
#pragma once
#include <QWidget>

class TInformation : public QWidget
{
    Q_OBJECT
public:
    explicit TInformation(QWidget *parent = nullptr);
};
