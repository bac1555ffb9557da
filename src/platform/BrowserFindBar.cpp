/*
 * Lays out a find row at fixed positions and hands its text to the browser's own page search.
 * Return and Next search forward, Previous backward. With no browser set, a search does nothing
 * and closing just hides the bar.
 */
#include "platform/BrowserFindBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWebEngineView>

BrowserFindBar::BrowserFindBar(QWidget *parent) : QFrame(parent)
{
    // No layout manager is used, so the width must cover the last button: it ends at 400 + 40 =
    // 440, within 444.
    resize(BarWidth, BarHeight);
    LabelFind = new QLabel(QStringLiteral("Find:"), this);
    LabelFind->setObjectName(QStringLiteral("LabelFind"));
    LabelFind->setGeometry(0, 5, 36, 18);
    EditFind = new QLineEdit(this);
    EditFind->setObjectName(QStringLiteral("EditFind"));
    EditFind->setGeometry(38, 2, 220, 24);
    ButtonFindNext = new QPushButton(QStringLiteral("Next"), this);
    ButtonFindNext->setObjectName(QStringLiteral("ButtonFindNext"));
    ButtonFindNext->setGeometry(262, 2, 60, 24);
    ButtonFindPrevious = new QPushButton(QStringLiteral("Previous"), this);
    ButtonFindPrevious->setObjectName(QStringLiteral("ButtonFindPrevious"));
    ButtonFindPrevious->setGeometry(326, 2, 70, 24);
    ButtonFindClose = new QPushButton(QStringLiteral("Close"), this);
    ButtonFindClose->setObjectName(QStringLiteral("ButtonFindClose"));
    ButtonFindClose->setGeometry(400, 2, 40, 24);

    connect(EditFind, &QLineEdit::returnPressed, this, [this] { FindInPage(); });
    connect(ButtonFindNext, &QPushButton::clicked, this, [this] { FindInPage(); });
    connect(ButtonFindPrevious, &QPushButton::clicked, this, [this] { FindInPage(true); });
    connect(ButtonFindClose, &QPushButton::clicked, this, [this] { Close(); });
}

void BrowserFindBar::Open()
{
    show();
    raise();
    EditFind->setFocus();
    // With the old text selected, typing replaces it and Return repeats the last search.
    EditFind->selectAll();
}

void BrowserFindBar::Close()
{
    hide();
    // Searching for an empty string is how the web engine is told to drop its highlights.
    if (m_browser)
        m_browser->findText(QString());
}

void BrowserFindBar::FindInPage(bool backward)
{
    // Empty flags mean a forward search that ignores case.
    if (m_browser)
        m_browser->findText(EditFind->text(), backward ? QWebEnginePage::FindBackward : QWebEnginePage::FindFlags());
}
