#include "shell/TForm1.h"

#include "hosting/TAddToEbayHelp.h"
#include "shell/Program.h"
#include "shell/THelp.h"

#include <QAbstractButton>
#include <QMouseEvent>
#include <functional>

// The main window's help handlers.

namespace {

// Turns a left click on a picture, label or panel into a call.
class ClickRelay : public QObject
{
public:
    ClickRelay(QWidget *control, std::function<void()> onClick)
        : QObject(control), m_onClick(std::move(onClick))
    {
        control->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease
            && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_onClick();
        return false;
    }
private:
    std::function<void()> m_onClick;
};

void ConnectClick(QWidget *control, std::function<void()> onClick)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QObject::connect(button, &QAbstractButton::clicked, button, [onClick] { onClick(); });
    else
        new ClickRelay(control, std::move(onClick));
}

} // namespace

void TForm1::HideAddPageHint()
{
    // The hint belongs to the Add pages; looked up by name so that this works
    // whichever layout carries it.
    if (auto *hint = findChild<QWidget *>(QStringLiteral("PanelHowtoadditems")))
        hint->hide();
}

void TForm1::OpenHelpAt(const QString &anchor, bool hideAddPageHint)
{
    try {
        if (hideAddPageHint)
            HideAddPageHint();
        THelp *help = Windows().Help;
        if (!help)
            return;
        // Before the log-on has set it, the installed page is the help page.
        const QString page = HelpPage.isEmpty() ? ProgramFolder() + QStringLiteral("help/help.html") : HelpPage;
        help->ShowHelpPage(anchor.isEmpty() ? page : page + u'#' + anchor);
        help->show();
        help->raise();
        help->activateWindow();
    } catch (...) {
    }
}

void TForm1::ItemDescriptionHelpClick() { OpenHelpAt(QStringLiteral("ItemDescription"), true); }
void TForm1::ImageFlashHelpClick() { OpenHelpAt(QStringLiteral("FlashFile")); }
void TForm1::Image140Click() { OpenHelpAt(QStringLiteral("ImageFiles")); }
void TForm1::PanelnoimageFeesClick() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::Label5Click() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::Label1Click() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::ItemSoundFileHelpClick() { OpenHelpAt(QStringLiteral("SoundFiles")); }
void TForm1::Image116Click() { OpenHelpAt(QStringLiteral("MovieFiles")); }
void TForm1::ItemUseFulFeaturesHelpClick() { OpenHelpAt(QStringLiteral("UseFulFeatures"), true); }
void TForm1::ItemMapClick() { OpenHelpAt(QStringLiteral("Map"), true); }
void TForm1::Image25Click() { OpenHelpAt(QStringLiteral("Feedback")); }
void TForm1::ItemMovieFileHelpClick() { OpenHelpAt(QStringLiteral("WebLinks")); }
void TForm1::ItemOfficeFileHelpClick() { OpenHelpAt(QStringLiteral("OfficeFiles")); }
void TForm1::ImagehostedhelpClick() { OpenHelpAt(QStringLiteral("Hosted")); }
void TForm1::Image33Click() { OpenHelpAt(QStringLiteral("Settings")); }
void TForm1::ItemSettingsHelpClick() { OpenHelpAt(QStringLiteral("Settings")); }
void TForm1::ItemSettingsBGHelpClick() { OpenHelpAt(QStringLiteral("Settings")); }
void TForm1::Image24Click() { OpenHelpAt(QStringLiteral("defaulttheme")); }
void TForm1::Image40Click() { OpenHelpAt(QStringLiteral("NeworOpen")); }
void TForm1::Image42Click() { OpenHelpAt(QStringLiteral("Userarea")); }
void TForm1::Image141Click() { OpenHelpAt(QStringLiteral("NeworOpen")); }
void TForm1::Image135Click() { OpenHelpAt(QStringLiteral("Userarea")); }
void TForm1::Image114Click() { OpenHelpAt(QStringLiteral("Userarea")); }
void TForm1::Image107Click() { OpenHelpAt(QStringLiteral("sendtointernet")); }

void TForm1::ImagehelpoverClick()
{
    // The toolbar's hover twins go first.
    for (const char *twin : {"ImageNewOver", "Imageopenover", "ImageSaveOver", "Imagesaveasover", "Imagehelpover"})
        if (auto *w = findChild<QWidget *>(QLatin1String(twin)))
            w->hide();
    OpenHelpAt(QString());
}

void TForm1::Panel16Click()
{
    if (TAddToEbayHelp *window = Windows().AddToEbayHelp) {
        window->show();
        window->raise();
        window->activateWindow();
    }
}

void TForm1::WireHelp()
{
    // The help links of every page; a control that a layout does not carry
    // (yet) is simply not wired.
    const std::pair<const char *, void (TForm1::*)()> links[] = {
        {"ItemDescriptionHelp", &TForm1::ItemDescriptionHelpClick},
        {"ImageFlashHelp", &TForm1::ImageFlashHelpClick},
        {"Image140", &TForm1::Image140Click},
        {"PanelnoimageFees", &TForm1::PanelnoimageFeesClick},
        {"Label5", &TForm1::Label5Click},
        {"Label1", &TForm1::Label1Click},
        {"Label6", &TForm1::PanelnoimageFeesClick},
        {"ItemSoundFileHelp", &TForm1::ItemSoundFileHelpClick},
        {"Image116", &TForm1::Image116Click},
        {"Image23", &TForm1::ItemUseFulFeaturesHelpClick},
        {"Image69", &TForm1::ItemUseFulFeaturesHelpClick},
        {"ItemMap", &TForm1::ItemMapClick},
        {"Image25", &TForm1::Image25Click},
        {"ItemMovieFileHelp", &TForm1::ItemMovieFileHelpClick},
        {"ItemOfficeFileHelp", &TForm1::ItemOfficeFileHelpClick},
        {"Imagehostedhelp", &TForm1::ImagehostedhelpClick},
        {"Image33", &TForm1::Image33Click},
        {"Image14", &TForm1::ItemSettingsHelpClick},
        {"Image11", &TForm1::ItemSettingsHelpClick},
        {"Image113", &TForm1::ItemSettingsHelpClick},
        {"Image94", &TForm1::ItemSettingsBGHelpClick},
        {"Image2", &TForm1::ItemSettingsBGHelpClick},
        {"Image24", &TForm1::Image24Click},
        {"Image40", &TForm1::Image40Click},
        {"Image42", &TForm1::Image42Click},
        {"Image141", &TForm1::Image141Click},
        {"Image135", &TForm1::Image135Click},
        {"Image22", &TForm1::Image114Click},
        {"Image39", &TForm1::Image114Click},
        {"Image130", &TForm1::Image114Click},
        {"Image107", &TForm1::Image107Click},
        {"Imagehelpover", &TForm1::ImagehelpoverClick},
        {"Panel16", &TForm1::Panel16Click},
        {"Panel35", &TForm1::Panel16Click},
    };
    for (const auto &[name, handler] : links) {
        if (auto *control = findChild<QWidget *>(QLatin1String(name))) {
            auto h = handler;
            ConnectClick(control, [this, h] { (this->*h)(); });
        }
    }
}
