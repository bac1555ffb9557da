/*
 * Opens the help window at the section belonging to the clicked control, and connects those
 * controls to their handlers. Most handlers only pass an anchor name to OpenHelpAt, which joins it
 * to the help page's address and brings the window forward. WireHelp connects controls it has as
 * members first, then those it must find by object name on their sheet.
 */
#include "shell/TForm1.h"

#include "hosting/TAddToEbayHelp.h"
#include "shell/Program.h"
#include "shell/THelp.h"
#include "shell/WidgetEvents.h"

#include <QAbstractButton>
#include <tuple>

// The main window's help handlers.

void TForm1::HideAddPageHint()
{
    HideAddItemHint();
}

// An empty anchor opens the page at its start. With HelpPage empty and the anchor "Map", the
// address is ProgramFolder() followed by "help/help.html#Map", so the folder has to end in a
// separator.
void TForm1::OpenHelpAt(const QString &anchor, bool hideAddPageHint)
{
    // An exception on the way ends in the empty handler below: the click then shows no help and no
    // message, and the main window carries on.
    try {
        if (hideAddPageHint)
            HideAddPageHint();
        THelp *help = Windows().Help;
        if (!help)
            return;
        // Before the log-on has set it, the installed page is the help page.
        const QString page = HelpPage.isEmpty() ? ProgramFolder() + QStringLiteral("help/help.html") : HelpPage;
        help->ShowHelpPage(anchor.isEmpty() ? page : page + u'#' + anchor);
        // A hidden window can't be activated, so show() comes first; raise() and activateWindow()
        // matter when the window is already open behind others.
        help->show();
        help->raise();
        help->activateWindow();
    } catch (...) {
    }
}

void TForm1::ItemDescriptionHelpClick() { OpenHelpAt(QStringLiteral("ItemDescription"), true); }
void TForm1::ImageFlashHelpClick() { OpenHelpAt(QStringLiteral("FlashFile")); }
void TForm1::Image140Click() { OpenHelpAt(QStringLiteral("ImageFiles")); }
// This handler and the next two open the same section, and WireHelp also gives this one to Label6.
void TForm1::PanelnoimageFeesClick() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::Label5Click() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::Label1Click() { OpenHelpAt(QStringLiteral("ImageFilesfees")); }
void TForm1::ItemSoundFileHelpClick() { OpenHelpAt(QStringLiteral("SoundFiles")); }
void TForm1::Image116Click() { OpenHelpAt(QStringLiteral("MovieFiles")); }
void TForm1::ItemUseFulFeaturesHelpClick() { OpenHelpAt(QStringLiteral("UseFulFeatures"), true); }
void TForm1::ItemMapClick() { OpenHelpAt(QStringLiteral("Map"), true); }
void TForm1::Image25Click() { OpenHelpAt(QStringLiteral("Feedback")); }
// Opens the web links section in spite of its name: WireHelp ties it to the websites sheet, while
// Image116Click serves the video sheet.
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
// The picture Image114 doesn't lead here, as WirePages gives it ButtonAdd4Click. This handler
// serves Image22, Image39 and Image130.
void TForm1::Image114Click() { OpenHelpAt(QStringLiteral("Userarea")); }
void TForm1::Image107Click() { OpenHelpAt(QStringLiteral("sendtointernet")); }

void TForm1::ImagehelpoverClick()
{
    // The toolbar's hover twins go first.
    HideToolbarHoverTwins();
    OpenHelpAt(QString());
}

// Shows a window of its own instead of a help section, and does nothing while that window doesn't
// exist.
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
    using Handler = void (TForm1::*)();
    // Accepts null, so a control that isn't found is passed over. Each call adds a connection, so
    // wiring the same button twice would run its handler twice per click.
    auto wire = [this](QWidget *control, Handler handler) {
        if (!control)
            return;
        // The handler is captured by value because the click comes long after this call has
        // returned.
        auto run = [this, handler] { (this->*handler)(); };
        // Real buttons go through clicked, which also covers the keyboard; labels and panels have
        // no such signal.
        if (auto *button = qobject_cast<QAbstractButton *>(control))
            connect(button, &QAbstractButton::clicked, this, run);
        else
            WidgetEvents::OnClick(control, run);
    };

    // The help links of the pages.
    const std::pair<QWidget *, Handler> links[] = {
        {Image33, &TForm1::Image33Click},
        {Image14, &TForm1::ItemSettingsHelpClick},
        {Image113, &TForm1::ItemSettingsHelpClick},
        {Image24, &TForm1::Image24Click},
        {Image40, &TForm1::Image40Click},
        {Image42, &TForm1::Image42Click},
        {Image141, &TForm1::Image141Click},
        {Image135, &TForm1::Image135Click},
        {Image22, &TForm1::Image114Click},
        {Image39, &TForm1::Image114Click},
        {Imagehelpover, &TForm1::ImagehelpoverClick},
        {Panel35, &TForm1::Panel16Click},
    };
    for (const auto &[control, handler] : links)
        wire(control, handler);

    // The links on tab contents that their own steps lay out: each is looked
    // up on the sheet that carries it (the names are common ones elsewhere)
    // and wired once it is there.
    const std::tuple<QWidget *, const char *, Handler> later[] = {
        {TabSheetItemDescription, "ItemDescriptionHelp", &TForm1::ItemDescriptionHelpClick},
        {TabSheetFlashBanner, "ImageFlashHelp", &TForm1::ImageFlashHelpClick},
        {TabSheetImages, "Image140", &TForm1::Image140Click},
        {TabSheetImages, "PanelnoimageFees", &TForm1::PanelnoimageFeesClick},
        {TabSheetImages, "Label5", &TForm1::Label5Click},
        {TabSheetImages, "Label1", &TForm1::Label1Click},
        {TabSheetImages, "Label6", &TForm1::PanelnoimageFeesClick},
        {TabSheetAudioFiles, "ItemSoundFileHelp", &TForm1::ItemSoundFileHelpClick},
        {TabSheetVideoFiles, "Image116", &TForm1::Image116Click},
        {TabSheetStandoutMessage, "Image23", &TForm1::ItemUseFulFeaturesHelpClick},
        {TabSheetUsefulTools, "Image69", &TForm1::ItemUseFulFeaturesHelpClick},
        {TabSheetMap, "ItemMap", &TForm1::ItemMapClick},
        {TabSheetFeedback, "Image25", &TForm1::Image25Click},
        {TabSheetWebsites, "ItemMovieFileHelp", &TForm1::ItemMovieFileHelpClick},
        {TabSheetOfficeFiles, "ItemOfficeFileHelp", &TForm1::ItemOfficeFileHelpClick},
        {TabSheetHosted, "Imagehostedhelp", &TForm1::ImagehostedhelpClick},
        {TabSheetGalleryLayout, "Image11", &TForm1::ItemSettingsHelpClick},
        {TabSheetBanner, "Image94", &TForm1::ItemSettingsBGHelpClick},
        {TabSheetAdvanced, "Image2", &TForm1::ItemSettingsBGHelpClick},
        {PanelPreviewFaq2, "Image130", &TForm1::Image114Click},
        {PanelPreviewFaq2, "Image107", &TForm1::Image107Click},
        {PanelPreviewFaq2, "Panel16", &TForm1::Panel16Click},
    };
    // The search covers all levels below the sheet and gives null for an unknown name, which wire
    // skips. The sheet itself must exist.
    for (const auto &[sheet, name, handler] : later)
        wire(sheet->findChild<QWidget *>(QLatin1String(name)), handler);
}
