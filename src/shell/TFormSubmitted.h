/*
 * Declares a bare widget window that adds no state to QWidget.
 */
#pragma once
#include <QWidget>

class TFormSubmitted : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSubmitted(QWidget *parent = nullptr);
};
