// The background, floating-effect and flash-banner catalogues of the look settings.
#include "editors/Catalogues.h"
#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "shell/Guarded.h"
#include "shell/TForm1.h"
#include "shell/WidgetEvents.h"

#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QUrl>

namespace {
// One background category, described by pointers to TForm1 members, so the table can be constant
// and needs no form until a pointer is applied to one.
struct CategoryTab
{
    // Serves as the key that FillBackgroundList compares and, through BackgroundCategory, as the
    // folder part of the picture address. It must therefore match the real folder name.
    const char *folder;
    QWidget *TForm1::*page;
    QListWidget *TForm1::*list;
    void (TForm1::*show)();
    void (TForm1::*mouse)();
    void (TForm1::*key)();
};

// The category tabs in their order on PageControlBG.
const CategoryTab kBackgroundTabs[] = {
    {"bricks", &TForm1::TabSheet3, &TForm1::ListBoxBGbrick, &TForm1::TabSheet3Show, &TForm1::ListBoxBGbrickMouseDown,
     &TForm1::ListBoxBGbrickKeyDown},
    {"business", &TForm1::TabSheet4, &TForm1::ListBoxBGBusiness, &TForm1::TabSheet4Show,
     &TForm1::ListBoxBGBusinessMouseDown, &TForm1::ListBoxBGBusinessKeyDown},
    {"computer", &TForm1::TabSheet5, &TForm1::ListBoxBGComputer, &TForm1::TabSheet5Show,
     &TForm1::ListBoxBGComputerMouseDown, &TForm1::ListBoxBGComputerKeyDown},
    {"marble", &TForm1::TabSheet6, &TForm1::ListBoxBGMarble, &TForm1::TabSheet6Show, &TForm1::ListBoxBGMarbleMouseDown,
     &TForm1::ListBoxBGMarbleKeyDown},
    {"metal", &TForm1::TabSheet7, &TForm1::ListBoxBGMetal, &TForm1::TabSheet7Show, &TForm1::ListBoxBGMetalMouseDown,
     &TForm1::ListBoxBGMetalKeyDown},
    {"nature", &TForm1::TabSheet8, &TForm1::ListBoxBGNature, &TForm1::TabSheet8Show, &TForm1::ListBoxBGNatureMouseDown,
     &TForm1::ListBoxBGNatureKeyDown},
    {"paper", &TForm1::TabSheet9, &TForm1::ListBoxBGPaper, &TForm1::TabSheet9Show, &TForm1::ListBoxBGPaperMouseDown,
     &TForm1::ListBoxBGPaperKeyDown},
    {"skyspace", &TForm1::TabSheet10, &TForm1::ListBoxBGSkySpace, &TForm1::TabSheet10Show,
     &TForm1::ListBoxBGSkySpaceMouseDown, &TForm1::ListBoxBGSkySpaceKeyDown},
    {"stripes", &TForm1::TabSheet11, &TForm1::ListBoxBGStripes, &TForm1::TabSheet11Show,
     &TForm1::ListBoxBGStripesMouseDown, &TForm1::ListBoxBGStripesKeyDown},
    {"water", &TForm1::TabSheet12, &TForm1::ListBoxBGWater, &TForm1::TabSheet12Show, &TForm1::ListBoxBGWaterMouseDown,
     &TForm1::ListBoxBGWaterKeyDown},
    {"wood", &TForm1::TabSheet13, &TForm1::ListBoxBGWood, &TForm1::TabSheet13Show, &TForm1::ListBoxBGWoodMouseDown,
     &TForm1::ListBoxBGWoodKeyDown},
};

// A list can have a current item that is not selected, so both are tested. Callers read an empty
// result as "nothing chosen" and leave the look unchanged.
QString SelectedText(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item && item->isSelected() ? item->text() : QString();
}
} // namespace

// ---- Backgrounds ----------------------------------------------------------------------

void TForm1::FillBackgroundList(const QString &folder)
{
    Guarded([this, &folder] {
        // Keeps the seller from changing tabs while a list is being loaded.
        PageControlBG->setEnabled(false);
        for (const CategoryTab &tab : kBackgroundTabs) {
            // The folder names in the table are all different, so at most one list is filled.
            if (folder != QLatin1String(tab.folder))
                continue;
            QListWidget *list = this->*tab.list;
            list->setEnabled(false);
            // Holds back the list's signals while rows are added, so that loading is not taken for
            // a choice by the seller.
            const QSignalBlocker quiet(list);
            // addItems appends, so a second call for the same folder would double the rows.
            // ShowBackgroundTab prevents that by calling here only while the list is empty.
            list->addItems(Catalogues::BackgroundCatalogue(folder));
            list->setEnabled(true);
        }
        // ChooseBackgroundPicture builds its address from this value, so it has to name the tab on
        // show.
        BackgroundCategory = folder;
    });
    // Also after a failure: the seller must still reach the other tabs.
    PageControlBG->setEnabled(true);
}

namespace {
void ShowBackgroundTab(TForm1 *form, int index)
{
    const CategoryTab &tab = kBackgroundTabs[index];
    // Each catalogue is loaded when its tab is first shown. If it came back empty, the count is
    // still 0 and the next show tries again. A filled list only needs its category made current.
    if ((form->*tab.list)->count() == 0)
        form->FillBackgroundList(QLatin1String(tab.folder));
    else
        form->BackgroundCategory = QLatin1String(tab.folder);
}
} // namespace

// The index is the row in kBackgroundTabs, which is the sheet number minus 3: TabSheet3 is row 0
// and TabSheet13 row 10. Reordering the table means changing these numbers.
void TForm1::TabSheet3Show() { ShowBackgroundTab(this, 0); }
void TForm1::TabSheet4Show() { ShowBackgroundTab(this, 1); }
void TForm1::TabSheet5Show() { ShowBackgroundTab(this, 2); }
void TForm1::TabSheet6Show() { ShowBackgroundTab(this, 3); }
void TForm1::TabSheet7Show() { ShowBackgroundTab(this, 4); }
void TForm1::TabSheet8Show() { ShowBackgroundTab(this, 5); }
void TForm1::TabSheet9Show() { ShowBackgroundTab(this, 6); }
void TForm1::TabSheet10Show() { ShowBackgroundTab(this, 7); }
void TForm1::TabSheet11Show() { ShowBackgroundTab(this, 8); }
void TForm1::TabSheet12Show() { ShowBackgroundTab(this, 9); }
void TForm1::TabSheet13Show() { ShowBackgroundTab(this, 10); }

// Shared by the mouse and key handlers of all background lists. The folder comes from
// BackgroundCategory and not from the list, so the tab's show handler must have run first.
void TForm1::ChooseBackgroundPicture(QListWidget *list)
{
    const QString item = SelectedText(list);
    if (item.isEmpty())
        return;
    // A picture replaces a plain colour in the edited look. The applied colour stays, because
    // ApplyCurrentLook skips an empty one.
    CurrentLook.BackgroundColor.clear();
    if (BackgroundCategory.isEmpty())
        return;
    // With category "metal" and item "10.jpg" this gives WebRoot plus "Common/BG/metal/10.jpg",
    // the same address that the "Classic 2" preset produces.
    CurrentLook.BackgroundImage = WebRoot + QStringLiteral("Common/BG/") + BackgroundCategory + u'/' + item;
    CurrentLook.BackgroundFromWeb = QStringLiteral("True");
    RefreshSettingsPreview();
}

void TForm1::ListBoxBGbrickMouseDown() { ChooseBackgroundPicture(ListBoxBGbrick); }
void TForm1::ListBoxBGbrickKeyDown() { ChooseBackgroundPicture(ListBoxBGbrick); }
void TForm1::ListBoxBGBusinessMouseDown() { ChooseBackgroundPicture(ListBoxBGBusiness); }
void TForm1::ListBoxBGBusinessKeyDown() { ChooseBackgroundPicture(ListBoxBGBusiness); }
void TForm1::ListBoxBGComputerMouseDown() { ChooseBackgroundPicture(ListBoxBGComputer); }
void TForm1::ListBoxBGComputerKeyDown() { ChooseBackgroundPicture(ListBoxBGComputer); }
void TForm1::ListBoxBGMarbleMouseDown() { ChooseBackgroundPicture(ListBoxBGMarble); }
void TForm1::ListBoxBGMarbleKeyDown() { ChooseBackgroundPicture(ListBoxBGMarble); }
void TForm1::ListBoxBGMetalMouseDown() { ChooseBackgroundPicture(ListBoxBGMetal); }
void TForm1::ListBoxBGMetalKeyDown() { ChooseBackgroundPicture(ListBoxBGMetal); }
void TForm1::ListBoxBGNatureMouseDown() { ChooseBackgroundPicture(ListBoxBGNature); }
void TForm1::ListBoxBGNatureKeyDown() { ChooseBackgroundPicture(ListBoxBGNature); }
void TForm1::ListBoxBGPaperMouseDown() { ChooseBackgroundPicture(ListBoxBGPaper); }
void TForm1::ListBoxBGPaperKeyDown() { ChooseBackgroundPicture(ListBoxBGPaper); }
void TForm1::ListBoxBGSkySpaceMouseDown() { ChooseBackgroundPicture(ListBoxBGSkySpace); }
void TForm1::ListBoxBGSkySpaceKeyDown() { ChooseBackgroundPicture(ListBoxBGSkySpace); }
void TForm1::ListBoxBGStripesMouseDown() { ChooseBackgroundPicture(ListBoxBGStripes); }
void TForm1::ListBoxBGStripesKeyDown() { ChooseBackgroundPicture(ListBoxBGStripes); }
void TForm1::ListBoxBGWaterMouseDown() { ChooseBackgroundPicture(ListBoxBGWater); }
void TForm1::ListBoxBGWaterKeyDown() { ChooseBackgroundPicture(ListBoxBGWater); }
void TForm1::ListBoxBGWoodMouseDown() { ChooseBackgroundPicture(ListBoxBGWood); }
void TForm1::ListBoxBGWoodKeyDown() { ChooseBackgroundPicture(ListBoxBGWood); }

void TForm1::ButtonBGclearClick()
{
    // Colour, picture and text field are all emptied, because with "False" the preview would
    // otherwise fall back to a local picture or a colour.
    CurrentLook.BackgroundColor.clear();
    CurrentLook.BackgroundFromWeb = QStringLiteral("False");
    // The default theme is saved with this field's text when the applied background is not from
    // the web, so an old path must not stay in it.
    EditBackgroundImage->clear();
    CurrentLook.BackgroundImage.clear();
    RefreshSettingsPreview();
}

// ---- Floating pictures ----------------------------------------------------------------

void TForm1::ListBoxEffectsFloatingMouseDown()
{
    const QString item = SelectedText(ListBoxEffectsFloating);
    if (item.isEmpty())
        return;
    // Sets the picture alone; whether it falls or rises is not recorded here.
    CurrentLook.Floateffect = WebRoot + QStringLiteral("Common/EFFECTS/") + item;
    RefreshSettingsPreview();
}

void TForm1::ListBoxEffectsFloatingKeyDown() { ListBoxEffectsFloatingMouseDown(); }
void TForm1::ListBoxEffectsFloatingKeyUp() { ListBoxEffectsFloatingMouseDown(); }

void TForm1::RadioButtonFloatOffClick()
{
    // Clears the applied picture too, so switching off does not wait for "APPLY" as choosing a
    // picture does.
    CurrentLook.Floateffect.clear();
    AppliedLook.Floateffect.clear();
    RefreshSettingsPreview();
}

namespace {
// Serves both directions, since neither is stored here: the radio buttons themselves hold it.
// Turning floating on without a chosen picture takes the first one in the list.
void FloatOn(TForm1 *form)
{
    QListWidget *list = form->ListBoxEffectsFloating;
    if (SelectedText(list).isEmpty() && list->count() > 0) {
        // setCurrentRow emits selection signals. Blocking them leaves the single refresh at the
        // end of this function.
        const QSignalBlocker quiet(list);
        list->setCurrentRow(0);
    }
    // Read again because the row may just have been set. It is still empty when the list has no
    // rows, and then the earlier Floateffect stays.
    const QString item = SelectedText(list);
    if (!item.isEmpty())
        form->CurrentLook.Floateffect = form->WebRoot + QStringLiteral("Common/EFFECTS/") + item;
    form->RefreshSettingsPreview();
}
} // namespace

void TForm1::RadioButtonFloattopClick() { FloatOn(this); }
void TForm1::RadioButtonFloatBottomClick() { FloatOn(this); }

// ---- Flash banners --------------------------------------------------------------------

void TForm1::ListBoxFlashMouseDown()
{
    const QString item = SelectedText(ListBoxFlash);
    if (item.isEmpty())
        return;
    // "No Banner" is an ordinary list entry. Its text is stored as it is, which keeps it apart
    // from an empty Banner, and BitBtnUseflashbannerClick later turns it into an empty applied
    // value.
    if (item == QLatin1String("No Banner")) {
        Panelflashbanner->hide();
        Panelflashbanner->lower();
        CurrentLook.Banner = QStringLiteral("No Banner");
        return;
    }
    Panelflashbanner->show();
    Panelflashbanner->raise();
    const QString address = WebRoot + QStringLiteral("Common/FLASH/") + item;
    ShowFlashBannerPreview(address);
    // Only the edited look changes here; the banner reaches AppliedLook through
    // BitBtnUseflashbannerClick.
    CurrentLook.Banner = address;
}

void TForm1::ListBoxFlashKeyDown() { ListBoxFlashMouseDown(); }
void TForm1::ListBoxFlashKeyUp() { ListBoxFlashMouseDown(); }

void TForm1::ShowFlashBannerPreview(const QString &url)
{
    Guarded([this, &url] {
        // Guarded on its own, so that a failure while stopping the old page does not prevent the
        // new one from loading.
        Guarded([this] { WebBrowserFlashbanner->stop(); });
        // The address may come from a saved listing: it stays one attribute value.
        const QStringList page = {QStringLiteral("<html><body>"),
                                  QStringLiteral("<object width=\"630\" height=\"101\" align=\"center\">"),
                                  QStringLiteral("<param name=\"movie\" value=\"movie\">"),
                                  QStringLiteral("<embed src=\"%1\" width=\"630\" height=\"101\">").arg(url.toHtmlEscaped()),
                                  QStringLiteral("</embed>"),
                                  QStringLiteral("</object>"),
                                  QStringLiteral("</body></html>")};
        const QString file = DataFolder + QStringLiteral("/flashdemo.html");
        // Without a newly written file there is nothing new to show, so the browser is not sent to
        // a page left from an earlier banner.
        if (!TextFile::SaveLines(file, page))
            return;
        BrowserWait(100);
        // fromLocalFile turns the path into a proper file URL, which also copes with spaces in
        // DataFolder.
        WebBrowserFlashbanner->Navigate(QUrl::fromLocalFile(file));
    });
}

void TForm1::BitBtnUseflashbannerClick()
{
    Guarded([this] {
        // The banner is applied directly, because ApplyCurrentLook leaves Banner out.
        AppliedLook.Banner = CurrentLook.Banner;
        // In the applied look an empty string stands for no banner, so the list's wording is
        // removed here.
        if (AppliedLook.Banner.contains(QLatin1String("No Banner")))
            AppliedLook.Banner.clear();
        // Needed for the message alone: with no row selected the banner above has still been
        // applied, just without a message.
        QString name = SelectedText(ListBoxFlash);
        if (name.isEmpty())
            return;
        // Drops the file ending in either case, so "Star.SWF" is announced as "Star".
        name.remove(QRegularExpression(QStringLiteral("\\.swf"), QRegularExpression::CaseInsensitiveOption));
        Dialogs::ShowMessage(u'"' + name + QStringLiteral("\"  will be used"));
    });
}

// ---- Wiring ---------------------------------------------------------------------------

void TForm1::WireCatalogues()
{
    // Call once, after the widgets exist: Qt keeps each connection to a lambda, so a second call
    // would make the handlers run twice per click.
    for (const CategoryTab &tab : kBackgroundTabs) {
        // The handler is a member pointer, so it is copied into the lambda and called on this
        // form.
        WidgetEvents::OnShow(this->*tab.page, [this, show = tab.show] { (this->*show)(); });
        // Mouse and keys run the same choice in every list.
        WidgetEvents::OnListPick(this->*tab.list, [this, mouse = tab.mouse] { (this->*mouse)(); });
    }
    connect(ButtonBGclear, &QPushButton::clicked, this, [this] { ButtonBGclearClick(); });
    WidgetEvents::OnClick(Image142, [this] { ButtonBGclearClick(); });
    WidgetEvents::OnListPick(ListBoxEffectsFloating, [this] { ListBoxEffectsFloatingMouseDown(); });
    WidgetEvents::OnListPick(ListBoxFlash, [this] { ListBoxFlashMouseDown(); });

    WebBrowserFlashbanner->ShowFlashPlaceholders();
    connect(WebBrowserFlashbanner, &QWebEngineView::loadFinished, this,
            [this] { WebBrowserFlashbannerDocumentComplete(WebBrowserFlashbanner); });
    connect(BitBtnUseflashbanner, &QPushButton::clicked, this, [this] { BitBtnUseflashbannerClick(); });
    // The form is the menu's parent and deletes it, so no other code may own it.
    PopupMenuFlashBanner = new QMenu(this);
    PopupMenuFlashBanner->setObjectName(QStringLiteral("PopupMenuFlashBanner"));
    PopupMenuFlashBanner->addAction(QStringLiteral("Use this Banner"), this, [this] { BitBtnUseflashbannerClick(); });
}
