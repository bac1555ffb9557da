#pragma once
#include <QWidget>

#include "ui_TMovingFolderProgress.h"

// The update notice: this build is retired; both its button and its close
// open the download page and end the program without the exit question.
class TMovingFolderProgress : public QWidget, public Ui::TMovingFolderProgressForm
{
    Q_OBJECT
public:
    explicit TMovingFolderProgress(QWidget *parent = nullptr);

    void Button1Click();
    void FormCloseQuery();
    void FormResize();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void GetNewVersion();
    bool m_closing = false;
};
