#pragma once
#include <QWidget>

#include "ui_THelp.h"

class QLineEdit;
class QMenu;

// "Help and Support": the local help page at a fixed size, with find, print,
// support link, zoom and its own right-click menu.
class THelp : public QWidget, public Ui::THelpForm
{
    Q_OBJECT
public:
    explicit THelp(QWidget *parent = nullptr);
    ~THelp() override;

    // Zoom back to 1.0, then navigate to the address (nothing when it is empty).
    // The caller shows the window.
    void ShowHelpPage(const QString &address);
    // Reported by every ShowHelpPage, before it does anything.
    Q_SIGNAL void HelpPageAsked(const QString &address);

    void FormCreate();
    void FormShow();
    void FormResize();
    void HelpWebBrowserDocumentComplete();
    void ImagesearchClick();
    void ShowFindDialog();
    void ImageprintClick();
    void ImagesupportClick();
    void ImagesearchMouseMove();
    void ImageprintMouseMove();
    void ImagesupportMouseMove();
    void Image1MouseMove();
    void TrackBarPreviewSizeChange();
    // The application-wide hook: true when the event was taken.
    bool ApplicationEvents1Message(QObject *target, QEvent *event);

    // Searches the page for the find bar's text.
    void FindInPage(bool backward = false);

    QMenu *PopupMenu1 = nullptr;
    // The find bar's text box.
    QLineEdit *EditFind = nullptr;
    double ZoomFactor = 1.0;

    static constexpr int FixedWidth = 750;
    static constexpr int FixedHeight = 500;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_hookId = 0;
};
