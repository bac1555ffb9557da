#pragma once
#include <QWidget>

#include "ui_OutputResults.h"

// "Listing Data": the code of the page just published, to copy into eBay or
// save as a text file, with a panel that explains how to paste it.
class TOutputResults : public QWidget, public Ui::OutputResultsForm
{
    Q_OBJECT
public:
    explicit TOutputResults(QWidget *parent = nullptr);
    ~TOutputResults() override;

    // Folder of the published page file (publishing sets the data folder).
    QString PageFolder;
    QString ListingCodeTitle;

    // Takes the title and loads the page's code; does not show the window.
    void ShowListingCode(const QString &title);

    void FormShow();
    void FormResize();
    void ButtonCopyClick();
    void ButtonSaveClick();
    void Panel16Click();
    void Button12Click();
    // From start-up to exit, in every window: a right-button press or double
    // click reaches no control (the windows' own menus are opened by their
    // hooks, which see it first).
    bool ApplicationEvents1Message(QObject *target, QEvent *event);

    // The name SAVE proposes: the title without path separators, as a .txt.
    static QString ProposedSaveName(const QString &title);

    static constexpr int MinimumWidth = 742;
    static constexpr int MinimumHeight = 516;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void CentreOnScreen();
    int m_hookId = 0;
    // COPY and SAVE wait in their dialogs: neither runs while one of them does.
    bool m_buttonRunning = false;
};
