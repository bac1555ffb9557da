#pragma once
#include <QWidget>

class TFormBannerDesigner : public QWidget
{
    Q_OBJECT
public:
    explicit TFormBannerDesigner(QWidget *parent = nullptr);
};
