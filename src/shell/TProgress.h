#pragma once
#include <QWidget>

#include "ui_TProgress.h"

class QTimer;

// The busy window: closes itself 10 s after it was first shown.
class TProgress : public QWidget, public Ui::TProgressForm
{
    Q_OBJECT
public:
    explicit TProgress(QWidget *parent = nullptr);

    void FormShow();
    void TimerForceCloseTimer();
    void FormResize();

    QTimer *TimerForceClose = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
