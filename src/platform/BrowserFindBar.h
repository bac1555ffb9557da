#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QWebEngineView;

// "Find:" with Next, Previous and Close over one browser: the program's find
// dialog for every page it shows.
class BrowserFindBar : public QFrame
{
    Q_OBJECT
public:
    explicit BrowserFindBar(QWidget *parent = nullptr);

    void SetBrowser(QWebEngineView *browser) { m_browser = browser; }
    QWebEngineView *Browser() const { return m_browser; }

    // Shows the bar with its text selected for typing.
    void Open();
    // Hides the bar and clears the marks on the page.
    void Close();
    // Searches the page for the bar's text.
    void FindInPage(bool backward = false);

    QLabel *LabelFind = nullptr;
    QLineEdit *EditFind = nullptr;
    QPushButton *ButtonFindNext = nullptr;
    QPushButton *ButtonFindPrevious = nullptr;
    QPushButton *ButtonFindClose = nullptr;

    static constexpr int BarWidth = 444;
    static constexpr int BarHeight = 28;

private:
    QWebEngineView *m_browser = nullptr;
};
