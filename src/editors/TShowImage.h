#pragma once
#include <QWidget>

class WebBrowser;

// The image window: one picture full size in a browser.
class TShowImage : public QWidget
{
    Q_OBJECT
public:
    explicit TShowImage(QWidget *parent = nullptr);

    // Loads the file into the window's browser.
    void ShowImageFile(const QString &path);

    WebBrowser *WebBrowser1 = nullptr;
};
