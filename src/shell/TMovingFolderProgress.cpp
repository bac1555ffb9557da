#include "shell/TMovingFolderProgress.h"

#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "shell/Program.h"
#include "shell/TForm1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

TMovingFolderProgress::TMovingFolderProgress(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("MovingFolderProgress"));
    setWindowTitle(QStringLiteral("Please Download and Install the Updated Version"));
    // A doubled ampersand shows as one.
    LabelHeading->setText(Dialogs::DisplayText(LabelHeading->text()));
    setAttribute(Qt::WA_StyledBackground, true);
    setFixedSize(550, 270);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TMovingFolderProgress::GetNewVersion()
{
    // Runs once, whether the button or the notice's own close came first.
    if (m_closing)
        return;
    m_closing = true;
    try {
        const QString site = HostSettings::HostBase(QStringLiteral("ProgramWebSite"));
        if (!site.isEmpty())
            Desktop::OpenUrl(site + QStringLiteral("/downloadnew.htm"));
    } catch (...) {
    }
    if (TForm1 *form = Windows().Form1) {
        form->ForceCloseFlag = QStringLiteral("true");
        form->close();
    }
    hide();
    // The log-on hides the main window before it shows the notice, and closing
    // a hidden window ends no event loop: without this the program would run
    // on with no window at all.
    QCoreApplication::quit();
}

void TMovingFolderProgress::Button1Click()
{
    GetNewVersion();
}

void TMovingFolderProgress::FormCloseQuery()
{
    GetNewVersion();
}

void TMovingFolderProgress::FormResize()
{
    if (width() != 550 || height() != 270)
        resize(550, 270);
}

void TMovingFolderProgress::closeEvent(QCloseEvent *event)
{
    FormCloseQuery();
    event->accept();
}

void TMovingFolderProgress::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
