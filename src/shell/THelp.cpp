/*
 * Shows a help page in an embedded web view, with find, print, support and zoom controls.
 * ShowHelpPage turns an address into a URL and starts the load, and a loading label stays up until
 * the view reports the end of it. Clicks on the pictures arrive through eventFilter and
 * right-clicks on the page through an application-wide hook, whose menu leads to the same click
 * handlers. The constructor registers that hook and the destructor must remove it.
 */
#include "shell/THelp.h"

#include "platform/ApplicationHook.h"
#include "platform/Dialogs.h"
#include "platform/HostSettings.h"
#include "shell/WidgetEvents.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QUrl>

namespace {
// Swallows whatever the step throws and reports nothing, so the rest of that step is skipped and
// the caller carries on. Exceptions must not escape into Qt's event dispatch.
template <typename Step>
void Guarded(Step step)
{
    try {
        step();
    } catch (...) {
    }
}

// A local path with an optional "#anchor" becomes a file address that keeps the anchor.
QUrl HelpAddress(const QString &address)
{
    // Already a full address: QUrl parses it whole, with any anchor it carries.
    if (address.contains(QLatin1String("://")) || address.startsWith(QLatin1String("about:")))
        return QUrl(address);
    // The anchor follows the last "#"; one in a folder name is part of the path,
    // so an address that names a file as it stands has no anchor.
    const int hash = QFileInfo(address).isFile() ? -1 : address.lastIndexOf(u'#');
    // With "/help/a#b/page.htm#print" the last "#" gives the path "/help/a#b/page.htm" and the
    // anchor "print".
    const QString path = QDir::fromNativeSeparators(hash < 0 ? address : address.left(hash));
    // fromLocalFile takes a "#" as part of the file name, which is why the anchor is split off
    // first and set separately.
    QUrl url = QUrl::fromLocalFile(path);
    if (hash >= 0)
        url.setFragment(address.mid(hash + 1));
    return url;
}
} // namespace

// Watches every event of the application for right-clicks inside the help page.
THelp::THelp(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setObjectName(QStringLiteral("Help"));
    setWindowTitle(QStringLiteral("Help and Support"));
    setFixedSize(FixedWidth, FixedHeight);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addAction(QStringLiteral("Search"), this, [this] { ImagesearchClick(); });
    PopupMenu1->addAction(QStringLiteral("Print"), this, [this] { ImageprintClick(); });
    PopupMenu1->addAction(QStringLiteral("Support"), this, [this] { ImagesupportClick(); });

    // The pictures and their hover twins carry the same click.
    for (QWidget *picture : {Imagesearch, Imagesearchover, Imageprint, ImageprintOver, Imagesupport,
                             Imagesupportover, Image1}) {
        // Without tracking, a widget gets move events only while a mouse button is held, and the
        // hover pictures would miss them.
        picture->setMouseTracking(true);
        picture->installEventFilter(this);
    }
    // loadFinished is also emitted for a failed load, so the loading label goes away then too.
    connect(HelpWebBrowser, &QWebEngineView::loadFinished, this, [this] { HelpWebBrowserDocumentComplete(); });
    connect(TrackBarPreviewSize, &QSlider::valueChanged, this, [this] { TrackBarPreviewSizeChange(); });
    FindBar->SetBrowser(HelpWebBrowser);
    EditFind = FindBar->EditFind;

    m_hookId = ApplicationHook::Add([this](QObject *target, QEvent *event) {
        return ApplicationEvents1Message(target, event);
    });
    FormCreate();
}

THelp::~THelp()
{
    // The hook's lambda holds this object's pointer, so it must not outlive the window.
    ApplicationHook::Remove(m_hookId);
}

void THelp::FormCreate()
{
    Guarded([this] {
        LabelLoading->show();
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    });
}

void THelp::FormShow()
{
    // Only while a page is on its way: an anchor of the page shown loads nothing.
    LabelLoading->setVisible(HelpWebBrowser->Busy());
}

void THelp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    FormShow();
}

void THelp::HelpWebBrowserDocumentComplete()
{
    LabelLoading->hide();
}

void THelp::FormResize()
{
    // The size test ends the recursion: resize raises another resize event, which finds the size
    // right and does nothing.
    if (width() != FixedWidth || height() != FixedHeight)
        resize(FixedWidth, FixedHeight);
}

void THelp::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void THelp::ShowHelpPage(const QString &address)
{
    emit HelpPageAsked(address);
    // Runs even for an empty address. Moving the slider to 0 triggers its handler, which sets the
    // zoom; at 0 already, no signal is sent.
    Guarded([this] { TrackBarPreviewSize->setValue(0); });
    if (address.isEmpty())
        return;
    Guarded([this, &address] {
        HelpWebBrowser->Navigate(HelpAddress(address));
        // With no load under way there may be no loadFinished to hide the label, so the completion
        // step is called directly.
        if (!HelpWebBrowser->Busy())
            HelpWebBrowserDocumentComplete();
        else
            LabelLoading->show();
    });
}

void THelp::ImagesearchClick()
{
    Guarded([this] { ShowFindDialog(); });
}

void THelp::ShowFindDialog()
{
    FindBar->Open();
}

void THelp::FindInPage(bool backward)
{
    Guarded([this, backward] { FindBar->FindInPage(backward); });
}

void THelp::ImageprintClick()
{
    Guarded([this] {
        auto *printer = new QPrinter(QPrinter::HighResolution);
        printer->setDocName(QStringLiteral("Help.html"));
        QPrintDialog dialog(printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            // A cancelled dialog starts no print job, so no printFinished would come to free the
            // printer.
            delete printer;
            return;
        }
        // The printer must live until the page has been printed.
        connect(HelpWebBrowser, &QWebEngineView::printFinished, this, [printer] { delete printer; },
                Qt::SingleShotConnection);
        // Printing goes on after this call returns, so the connection that frees the printer is
        // made first.
        HelpWebBrowser->print(printer);
    });
}

void THelp::ImagesupportClick()
{
    Guarded([] {
        const QString site = HostSettings::HostBase(QStringLiteral("ProgramWebSite"));
        // With no host configured the click does nothing.
        if (!site.isEmpty())
            Desktop::OpenUrl(site + QStringLiteral("/help.htm"));
    });
}

void THelp::ImagesearchMouseMove()
{
    Imagesearchover->show();
}

void THelp::ImageprintMouseMove()
{
    ImageprintOver->show();
}

void THelp::ImagesupportMouseMove()
{
    Imagesupportover->show();
}

void THelp::Image1MouseMove()
{
    // The hover twins are hidden only here, so one stays up until the pointer moves over Image1.
    Imagesearchover->hide();
    ImageprintOver->hide();
    Imagesupportover->hide();
}

void THelp::TrackBarPreviewSizeChange()
{
    // Two zoom steps only: slider value 0 gives 1.0, any other value gives 1.5.
    ZoomFactor = TrackBarPreviewSize->value() == 0 ? 1.0 : 1.5;
    Guarded([this] { HelpWebBrowser->setZoomFactor(ZoomFactor); });
    // Gives the keyboard back to the page, so that keys scroll it instead of moving the slider.
    Guarded([this] { HelpWebBrowser->setFocus(); });
}

bool THelp::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseMove || type == QEvent::Enter) {
        if (watched == Imagesearch)
            ImagesearchMouseMove();
        else if (watched == Imageprint)
            ImageprintMouseMove();
        else if (watched == Imagesupport)
            ImagesupportMouseMove();
        else if (watched == Image1)
            Image1MouseMove();
    } else if (type == QEvent::MouseButtonRelease
               && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Both widgets are tested because a shown twin can receive the release in place of its
        // picture.
        if (watched == Imagesearch || watched == Imagesearchover)
            ImagesearchClick();
        else if (watched == Imageprint || watched == ImageprintOver)
            ImageprintClick();
        else if (watched == Imagesupport || watched == Imagesupportover)
            ImagesupportClick();
    }
    // The base filter returns false, so the pictures still get their events after the handlers
    // have run.
    return QWidget::eventFilter(watched, event);
}

bool THelp::ApplicationEvents1Message(QObject *target, QEvent *event)
{
    if (!WidgetEvents::IsRightPressIn(target, event, HelpWebBrowser))
        return false;
    // The page's own menu is never shown.
    PopupMenu1->popup(QCursor::pos());
    // popup returns without waiting for a choice, so the hook is not held up while the menu is
    // open.
    return true;
}
