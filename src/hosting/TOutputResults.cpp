/*
 * Shows the code of a saved page in a text box and passes it on, to the clipboard or into a text
 * file. ShowListingCode fills the box and keeps the title, from which the save step later builds a
 * file name, so it comes before either button has something to deliver. Copy and save share one
 * flag that keeps them from running inside each other. From construction to destruction the object
 * also filters mouse events through the application hook.
 */
#include "hosting/TOutputResults.h"

#include "platform/ApplicationHook.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "shell/Guarded.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QStandardPaths>

TOutputResults::TOutputResults(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("OutputResults"));
    setWindowTitle(QStringLiteral("Listing Data"));
    // The smallest size at which the code and both button areas stay usable.
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(MinimumWidth, MinimumHeight);
    OutputCode->raise();

    connect(ButtonCopy, &QPushButton::clicked, this, [this] { ButtonCopyClick(); });
    connect(ButtonSave, &QPushButton::clicked, this, [this] { ButtonSaveClick(); });
    connect(Panel16, &QPushButton::clicked, this, [this] { Panel16Click(); });
    connect(Button12, &QPushButton::clicked, this, [this] { Button12Click(); });
    m_hookId = ApplicationHook::Add([this](QObject *target, QEvent *event) {
        return ApplicationEvents1Message(target, event);
    });
}

TOutputResults::~TOutputResults()
{
    // The handler captured this object, so it has to leave the hook before the object is gone;
    // otherwise the next event would call into freed memory.
    ApplicationHook::Remove(m_hookId);
}

bool TOutputResults::ApplicationEvents1Message(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // True makes the hook drop the event. Left and middle presses return false and go on to
        // their control.
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    // A menu asked for with the keyboard has another reason and still gets through.
    case QEvent::ContextMenu:
        // The menu that the window system makes of a right press.
        return static_cast<QContextMenuEvent *>(event)->reason() == QContextMenuEvent::Mouse;
    default:
        return false;
    }
}

void TOutputResults::ShowListingCode(const QString &title)
{
    ListingCodeTitle = title;
    const QString page = PageFolder + QStringLiteral("/html.html");
    // Without the page file, or when LoadLines returns false, the box keeps the text it had.
    if (QFileInfo::exists(page)) {
        OutputCode->show();
        OutputCode->raise();
        QStringList lines;
        if (TextFile::LoadLines(page, lines))
            OutputCode->setPlainText(lines.join(u'\n'));
    }
    CentreOnScreen();
}

void TOutputResults::CentreOnScreen()
{
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame rectangle counts the title bar and borders, and move() also places the frame's
    // corner, so the window is centred as a whole.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}

void TOutputResults::FormShow()
{
    ButtonCopy->setFocus();
}

void TOutputResults::FormResize()
{
    // The resize brings another resize event, but by then both sides are large enough and the
    // chain ends. A window of 700 by 600 becomes 742 by 600.
    if (width() < MinimumWidth || height() < MinimumHeight)
        resize(qMax(width(), MinimumWidth), qMax(height(), MinimumHeight));
}

void TOutputResults::ButtonCopyClick()
{
    // The message below runs an event loop of its own, during which a button handler could be
    // entered again; the shared flag turns that call away.
    const ReentryGuard once(m_buttonRunning);
    if (!once.Entered())
        return;
    // For the rest of this call, dialogs take this window as their parent.
    const Dialogs::AskingWindow asking(this);
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(OutputCode->toPlainText());
    Dialogs::ShowMessage(QStringLiteral("Copied to Clipboard"));
}

QString TOutputResults::ProposedSaveName(const QString &title)
{
    QString name = title;
    // A slash in the title would be read as a folder once the name is joined to a path: "Lamp 1/2"
    // proposes "Lamp 12.txt".
    name.remove(u'/');
    name.remove(u'\\');
    return name + QStringLiteral(".txt");
}

void TOutputResults::ButtonSaveClick()
{
    const ReentryGuard once(m_buttonRunning);
    if (!once.Entered())
        return;
    const Dialogs::AskingWindow asking(this);
    // Start in the user's documents, else at home; never in the process's current folder.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (start.isEmpty() || !QFileInfo(start).isDir())
        start = QDir::homePath();
    const QString proposed = QDir(start).filePath(ProposedSaveName(ListingCodeTitle));
    QString chosen = Dialogs::SaveFileName(QStringLiteral("Select where to save file"), proposed,
                                           QStringLiteral("Text file (*.txt)"));
    if (chosen.isEmpty()) {
        Dialogs::ShowMessage(QStringLiteral("Save file was cancelled"));
        return;
    }
    // A name typed without a suffix gets one, so "chair" becomes "chair.txt", while "chair.html"
    // stays as chosen.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".txt");
    const QStringList lines = TextFile::SplitLines(OutputCode->toPlainText());
    if (!TextFile::SaveLines(chosen, lines))
        return;
    Dialogs::ShowMessage(QStringLiteral("Saved"));
}

void TOutputResults::Panel16Click()
{
    // The instructions take the place of the button and label that open them; Button12Click brings
    // those back.
    Panelhowtoaddtoebay->show();
    Panelhowtoaddtoebay->raise();
    Panel16->hide();
    Label16->hide();
}

void TOutputResults::Button12Click()
{
    OutputCode->show();
    // The instructions panel is not hidden here; raising the code box puts the code in front of
    // it.
    OutputCode->raise();
    Panel16->show();
    Label16->show();
}

void TOutputResults::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TOutputResults::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}
