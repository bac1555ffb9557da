#pragma once
#include <QWidget>

class QLabel;

// The start-up picture, shown while the main window is being created.
class TFormSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TFormSplash(QWidget *parent = nullptr);
    QLabel *Image1 = nullptr;
};
