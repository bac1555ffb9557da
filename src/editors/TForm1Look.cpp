/*
 * Turns clicks on the look controls into changes of two records, CurrentLook for the choices being
 * tried and AppliedLook for the look in use, and shows the result in a small preview page. A
 * handler changes fields first and calls RefreshSettingsPreview last, because that call writes the
 * page from the fields, the float buttons and the background box as they stand. "APPLY" passes
 * both records to LookEditing::ApplyCurrentLook and then builds the listing page. The seller's
 * default theme writes to both records directly, while a single colour or font choice goes into
 * CurrentLook. WireLook connects all this and needs the tab's controls to exist already.
 */
#include "shell/TForm1.h"

#include "editors/EditorValues.h"
#include "editors/FileSizes.h"
#include "editors/LookEditing.h"
#include "hosting/DefaultTheme.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"
#include "shell/Program.h"
#include "shell/WidgetEvents.h"

#include <QAbstractButton>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

// The look settings of the "Edit Presentation" tab: themes, colours, font,
// background picture, the settings preview and "APPLY".

namespace {

// Controls of steps not built yet are looked up by name and left out until
// they stand.
template<class T>
T *Control(const QObject *form, const char *name)
{
    // findChild searches all descendants and gives null when no child has both this exact name and
    // type T. Letter case counts, so "CheckBox5ad" and "CheckBox5Ad" would be two different
    // controls.
    return form->findChild<T *>(QLatin1String(name));
}

// Signals are not blocked here, unlike in SelectItem, so a box that changes state runs its
// connected handlers before this returns. A box already in the wanted state emits no toggled
// signal.
void Check(const QObject *form, const char *name, bool checked)
{
    if (auto *box = Control<QAbstractButton>(form, name))
        box->setChecked(checked);
}

// Selects the list item equal to the name (letter case ignored), without its handler.
void SelectItem(QListWidget *list, const QString &name)
{
    if (!list)
        return;
    // The blocker lasts until the function returns, on either path, so setCurrentRow cannot set
    // off the list's own handler.
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            // The first match wins. When nothing matches, the list keeps the selection it had.
            list->setCurrentRow(i);
            return;
        }
    }
}

// Turns a full address into the bare name that the lists show: with the prefix WebRoot +
// "Common/FLASH/", an address ending in "Common/FLASH/a.swf" gives "a.swf". An address without the
// prefix comes back unchanged.
QString WithoutPrefix(const QString &address, const QString &prefix)
{
    QString name = address;
    if (!prefix.isEmpty())
        name.remove(prefix, Qt::CaseInsensitive);
    return name;
}

// One colour field through ColorDialog1; true when the seller chose a colour.
bool ChooseColour(TForm1 *form, QString &field)
{
    // A field that does not read as a colour leaves the dialog on the colour it last held, since
    // ColorDialog1 lives as long as the form.
    QColor preset;
    if (LookEditing::ColorFromField(field, preset))
        form->ColorDialog1.Color = preset;
    if (!form->ColorDialog1.Execute())
        return false;
    // The field is written only after the dialog is accepted, so a cancelled choice leaves the
    // caller's text as it was.
    field = EditorValues::HexColor(form->ColorDialog1.Color);
    return true;
}

// The member pointer picks the colour field, so one function serves all seven plain colour
// buttons. Cancelling changes nothing and skips the rewrite of the preview page.
void ChooseLookColour(TForm1 *form, QString LookSettings::*field)
{
    if (ChooseColour(form, form->CurrentLook.*field))
        form->RefreshSettingsPreview();
}

void ApplyPresetButton(TForm1 *form, const char *button)
{
    // The name must equal the preset's Button text, which WireLook also uses as the object name.
    // An unknown name applies no preset and only redraws the preview.
    if (const LookEditing::ThemePreset *p = LookEditing::PresetOfButton(QLatin1String(button)))
        LookEditing::ApplyPreset(*p, form->WebRoot, form->CurrentLook, form->AppliedLook, form->PageFontSize);
    form->RefreshSettingsPreview();
}

} // namespace

// ---- Settings preview ------------------------------------------------------------

void TForm1::RefreshSettingsPreview()
{
    // Must run before the page lines are made: they are built from CurrentLook and PageFontSize,
    // which this call may fill in.
    LookEditing::FillPreviewDefaults(CurrentLook, AppliedLook, PageFontSize);
    // The direction is the way the content moves, not the edge it starts from: the "top" button
    // gives Down and the "bottom" button gives Up. With no button checked it stays Off.
    LookEditing::FloatDirection direction = LookEditing::FloatDirection::Off;
    if (!RadioButtonFloatOff->isChecked()) {
        if (RadioButtonFloattop->isChecked())
            direction = LookEditing::FloatDirection::Down;
        else if (RadioButtonFloatBottom->isChecked())
            direction = LookEditing::FloatDirection::Up;
    }
    const QString page = DataFolder + QStringLiteral("/HtmlPreviewPre.html");
    // A preview that cannot be written ends the handler that asked for it.
    if (!TextFile::SavePage(page, LookEditing::SettingsPreviewLines(CurrentLook, PageFontSize,
                                                                    EditBackgroundImage->text(), direction)))
        throw std::runtime_error("settings preview not written");
    // Reached only once the file is written, so the browser is never sent to a page whose save has
    // just failed.
    Guarded([this, &page] { WebBrowserPreviewSettings->Navigate(QUrl::fromLocalFile(page)); });
    Guarded([] { CloseProgressWindow(); });
}

// ---- APPLY -----------------------------------------------------------------------

void TForm1::PreviewUseTheseSettingsClick()
{
    // Two buttons and a menu item lead here, and so can a checkbox handler while a theme is being
    // set. A request that arrives during a build is dropped, not queued.
    if (ApplyRunning)
        return;
    ApplyRunning = true;
    // Has to come before BuildListingPage, so that the build finds the newly chosen look in
    // AppliedLook.
    LookEditing::ApplyCurrentLook(CurrentLook, AppliedLook, RadioButtonFloatOff->isChecked());
    try {
        BuildListingPage();
    } catch (...) {
        // The flag is cleared on the failure path too; left set, it would make every later "APPLY"
        // return at the first test.
        ApplyRunning = false;
        return;
    }
    ApplyRunning = false;
    // The build can also return normally without having finished. In that case the seller stays on
    // the present tab.
    if (!ListingBuildComplete)
        return;
    PageControlItems->setCurrentIndex(0);
    Guarded([this] { PreviewWebBrowser->setFocus(); });
    ImagePreviewBack->hide();
}

// ---- Colours, font and background picture ------------------------------------------

void TForm1::SetTopBorderColorClick() { ChooseLookColour(this, &LookSettings::BorderColor); }
void TForm1::SetTopBorderColorTextClick() { ChooseLookColour(this, &LookSettings::BorderTextColor); }
void TForm1::SetAreaBorderColorOuterClick() { ChooseLookColour(this, &LookSettings::BorderColor2); }
void TForm1::Button2Click() { ChooseLookColour(this, &LookSettings::BorderColor2Inner); }
void TForm1::SetTextLine1Click() { ChooseLookColour(this, &LookSettings::TextLine1); }
void TForm1::SetTextLine2Click() { ChooseLookColour(this, &LookSettings::TextLine2); }
void TForm1::SetTextLine3Click() { ChooseLookColour(this, &LookSettings::TextLine3); }

void TForm1::Button25Click()
{
    // An empty colour would leave the dialog on whatever was picked last, perhaps for another
    // field, so white is offered instead.
    if (CurrentLook.BackgroundColor.isEmpty())
        CurrentLook.BackgroundColor = QStringLiteral("ffffff");
    QString colour = CurrentLook.BackgroundColor;
    // Cancelling has a meaning of its own here: it removes the background colour, where the other
    // colour buttons keep theirs.
    if (!ChooseColour(this, colour)) {
        // The preview must not go on showing a colour the look has lost.
        CurrentLook.BackgroundColor.clear();
        RefreshSettingsPreview();
        return;
    }
    // A chosen colour replaces the background picture. The box must be emptied along with the
    // fields because the preview takes the picture from the box. This waits until the dialog is
    // accepted, so cancelling keeps the picture.
    EditBackgroundImage->clear();
    CurrentLook.BackgroundImage.clear();
    CurrentLook.BackgroundFromWeb = QStringLiteral("False");
    CurrentLook.BackgroundColor = colour;
    RefreshSettingsPreview();
}

void TForm1::SetFontClick()
{
    if (!Dialogs::PickFont(FontDialog1))
        return;
    CurrentLook.FontWeb = FontDialog1.family();
    // The font family is taken whatever the size. An empty answer means no size to use for these
    // points, and CurrentLook keeps its earlier one.
    const QString size = LookEditing::FontSizeForPoints(FontDialog1.pointSize());
    if (!size.isEmpty())
        CurrentLook.FontSize = size;
    RefreshSettingsPreview();
}

void TForm1::BackgroundImageClick()
{
    const QString path = Dialogs::OpenPictureName(
        QStringLiteral("Select a BACKGROUND IMAGE to use"), QString(),
        QStringLiteral("Pictures (*.gif *.jpg *.GIF *.JPG *.Gif *.Jpg);;All files (*)"));
    if (path.isEmpty())
        return;
    // Only read: the picture's permissions are the seller's business.
    const qint64 bytes = RegularFile::Measure(path);
    // Only a negative result means failure. A size of 0 goes on to the check below.
    if (bytes < 0) {
        Dialogs::ShowMessage(QStringLiteral("Can not read the file ") + path + QStringLiteral(" - Please try again"));
        return;
    }

    // Only Accepted gets past this switch. Both refusals return before CurrentLook or the preview
    // page is touched.
    switch (LookEditing::CheckBackgroundImage(path, bytes)) {
    case LookEditing::BackgroundCheck::NotGifOrJpg:
        Dialogs::ShowMessage(LookEditing::NotGifOrJpgMessage());
        EditBackgroundImage->clear();
        return;
    case LookEditing::BackgroundCheck::TooLarge:
        Dialogs::ShowMessage(FileSizes::FileTooLargeMessage(LookEditing::BackgroundImageAllowance));
        return;
    case LookEditing::BackgroundCheck::Accepted:
        break;
    }
    // The path keeps its letter case: it is opened and uploaded as it is.
    EditBackgroundImage->setText(path);
    CurrentLook.BackgroundFromWeb = QStringLiteral("False");
    CurrentLook.BackgroundImage = path;
    RefreshSettingsPreview();
}

// ---- Theme presets -------------------------------------------------------------------

void TForm1::Button19Click() { ApplyPresetButton(this, "Button19"); }
void TForm1::Button20Click() { ApplyPresetButton(this, "Button20"); }
void TForm1::Settheme11Click() { ApplyPresetButton(this, "Settheme11"); }
void TForm1::Settheme10Click() { ApplyPresetButton(this, "Settheme10"); }
void TForm1::Button16Click() { ApplyPresetButton(this, "Button16"); }
void TForm1::Button17Click() { ApplyPresetButton(this, "Button17"); }
void TForm1::Button12Click() { ApplyPresetButton(this, "Button12"); }
void TForm1::Settheme12Click() { ApplyPresetButton(this, "Settheme12"); }
void TForm1::SetTheme8Click() { ApplyPresetButton(this, "SetTheme8"); }
void TForm1::SetTheme2Click() { ApplyPresetButton(this, "SetTheme2"); }
void TForm1::SetTheme3Click() { ApplyPresetButton(this, "SetTheme3"); }
void TForm1::SetTheme6Click() { ApplyPresetButton(this, "SetTheme6"); }
void TForm1::SetTheme4Click() { ApplyPresetButton(this, "SetTheme4"); }
void TForm1::SetTheme5Click() { ApplyPresetButton(this, "SetTheme5"); }
void TForm1::Button13Click() { ApplyPresetButton(this, "Button13"); }

// ---- "Default": the seller's default theme, else the built-in one ------------------------

void TForm1::SetTheme1Click()
{
    const QString themeIni = DataFolder + QStringLiteral("/theme.ini");
    const DefaultTheme theme = DefaultTheme::Read(themeIni);
    if (!theme.Present()) {
        // Of AppliedLook only the size: the builder's defaults hold until "APPLY".
        ApplyPresetButton(this, "SetTheme1");
        return;
    }
    // An exception from any step, including a preview page that cannot be saved, ends the rest
    // quietly. What earlier steps have already set stays set.
    try {
        // Both records take the colours, so the default theme counts as the look in use without a
        // press of "APPLY".
        LookEditing::TakeThemeColours(theme, AppliedLook);
        LookEditing::TakeThemeColours(theme, CurrentLook);
        const LogonThemePlan plan = LogonThemePlan::From(theme);

        Guarded([this, &theme] {
            if (theme.DefaultLayout != QLatin1String("yes"))
                return;
            QStringList order;
            // The file is read into a separate list first, so a missing or unreadable layout file
            // leaves the seller's present order in place.
            if (!TextFile::LoadLines(DataFolder + QStringLiteral("/defaultlayout.dat"), order))
                return;
            ListBoxDisplayItemsOrder->clear();
            for (const QString &item : order)
                Guarded([this, &item] { ListBoxDisplayItemsOrder->addItem(item); });
        });
        Guarded([this, &plan] { ApplyThemeFloat(plan); });
        Guarded([this, &plan] { ApplyThemeBackground(plan); });
        // Follows the colours, float and background because a box handler may start "APPLY", which
        // works from both records.
        ApplyThemePageOptions(plan);

        // A key the theme does not hold leaves the seller's own flash file as it is.
        const IniFile ini(themeIni);
        const QString section = QStringLiteral("defaulttheme");
        // A key that is present but empty does clear its control; only an absent key is skipped.
        auto take = [&](const char *key, auto *control) {
            if (ini.ValueExists(section, QLatin1String(key)))
                control->setText(ini.ReadString(section, QLatin1String(key)));
        };
        take("1", LoadFlash1Edit);
        take("H", FlashFile_Height);
        take("W", FlashFile_width);
        if (!LoadFlash1Edit->text().isEmpty())
            FlashFileX->setText(QStringLiteral("X"));

        // A theme without a banner keeps the present one. ShowAppliedBanner reads AppliedLook, so
        // the field has to be set before that call.
        if (!theme.Banner.isEmpty()) {
            AppliedLook.Banner = theme.Banner;
            CurrentLook.Banner = theme.Banner;
        }
        ShowAppliedBanner();
        RefreshSettingsPreview();
    } catch (...) {
    }
}

void TForm1::ApplyThemeFloat(const LogonThemePlan &plan)
{
    if (plan.FloatButton == LogonThemePlan::FloatChoice::Off) {
        // Checking the button runs RadioButtonFloatOffClick at once if it was not checked before,
        // so the clearing below has the last word.
        RadioButtonFloatOff->setChecked(true);
        AppliedLook.Floateffect.clear();
        CurrentLook.Floateffect.clear();
        AppliedLook.Float.clear();
        return;
    }
    // A theme that floats but names no effect keeps the effect already in both records.
    if (!plan.Floateffect.isEmpty()) {
        AppliedLook.Floateffect = plan.Floateffect;
        CurrentLook.Floateffect = plan.Floateffect;
        SelectItem(ListBoxEffectsFloating, WithoutPrefix(plan.Floateffect, WebRoot + QStringLiteral("Common/EFFECTS/")));
    }
    AppliedLook.Float = QStringLiteral("Y");
    if (plan.FloatButton == LogonThemePlan::FloatChoice::Top)
        RadioButtonFloattop->setChecked(true);
    else if (plan.FloatButton == LogonThemePlan::FloatChoice::Bottom)
        RadioButtonFloatBottom->setChecked(true);
}

// Copied without a test for empty, unlike the float effect and banner: an empty value in the plan
// removes the background from both records.
void TForm1::ApplyThemeBackground(const LogonThemePlan &plan)
{
    EditBackgroundImage->setText(plan.BackgroundEdit);
    CurrentLook.BackgroundImage = AppliedLook.BackgroundImage = plan.BackgroundImage;
    CurrentLook.BackgroundFromWeb = AppliedLook.BackgroundFromWeb = plan.BackgroundFromWeb;
}

void TForm1::ApplyThemePageOptions(const LogonThemePlan &plan)
{
    // Checking a box runs its handler; some of them press "APPLY".
    const std::pair<const char *, bool> unchecks[] = {{"CheckBox1Ad", plan.UncheckF}, {"CheckBox3Ad", plan.UncheckQ},
                                                      {"CheckBox4Ad", plan.UncheckI}, {"CheckBox5ad", plan.UncheckS},
                                                      {"CheckBoxTitlebars", plan.UncheckT}};
    // A false flag leaves the box as the seller has it; these entries can only clear a box. The
    // watch buttons box below is set either way.
    for (const auto &[name, uncheck] : unchecks) {
        if (uncheck)
            Check(this, name, false);
    }
    Check(this, "CheckBoxButtonWatch", plan.WatchButtons);
    // The temporary byte array lives until the whole call ends, so the pointer stays valid while
    // Check looks up the name.
    if (!plan.GalleryViewButton.isEmpty())
        Check(this, plan.GalleryViewButton.toLatin1().constData(), true);
}

void TForm1::ShowAppliedBanner()
{
    QWidget *panel = Panelflashbanner;
    if (AppliedLook.Banner.isEmpty()) {
        panel->hide();
        return;
    }
    const QString banner = AppliedLook.Banner;
    Guarded([this, &banner] { SelectItem(ListBoxFlash, WithoutPrefix(banner, WebRoot + QStringLiteral("Common/FLASH/"))); });
    Guarded([this, panel, &banner] {
        // Navigating to the .swf itself starts no download: the engine has no player.
        WebBrowserFlashbanner->Navigate(banner);
        panel->show();
        panel->raise();
        ShowFlashBannerPreview(banner);
        // CurrentLook follows the banner being shown, so the next "APPLY" starts from the same
        // one.
        CurrentLook.Banner = banner;
    });
    BrowserWait(100);
}

// ---- Wiring ----------------------------------------------------------------------------

void TForm1::WireLook()
{
    // The theme buttons, in the tab's two rows.
    using Handler = void (TForm1::*)();
    const std::pair<const char *, Handler> handlers[] = {
        {"SetTheme1", &TForm1::SetTheme1Click},   {"Button19", &TForm1::Button19Click},
        {"Button20", &TForm1::Button20Click},     {"Settheme11", &TForm1::Settheme11Click},
        {"Settheme10", &TForm1::Settheme10Click}, {"Button16", &TForm1::Button16Click},
        {"Button17", &TForm1::Button17Click},     {"Button12", &TForm1::Button12Click},
        {"Settheme12", &TForm1::Settheme12Click}, {"SetTheme8", &TForm1::SetTheme8Click},
        {"SetTheme2", &TForm1::SetTheme2Click},   {"SetTheme3", &TForm1::SetTheme3Click},
        {"SetTheme6", &TForm1::SetTheme6Click},   {"SetTheme4", &TForm1::SetTheme4Click},
        {"SetTheme5", &TForm1::SetTheme5Click},   {"Button13", &TForm1::Button13Click}};
    // The layout belongs to the tab. WireLook is meant to run once: a second run would connect the
    // fixed buttons twice, and each click would then act twice.
    auto *grid = new QGridLayout(TabSheetThemes);
    grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QList<QStringList> rows = LookEditing::ThemeRows();
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < rows[row].size(); ++column) {
            // Each caption leads to a preset, the preset to its button name, and that name to a
            // handler above. A new theme therefore needs an entry in the handler list too, or its
            // button does nothing.
            const LookEditing::ThemePreset *preset = LookEditing::PresetCaptioned(rows[row][column]);
            // A caption without a preset leaves its grid cell empty; the buttons after it keep
            // their own columns.
            if (!preset)
                continue;
            auto *button = new QPushButton(preset->Caption, TabSheetThemes);
            button->setObjectName(preset->Button);
            button->setMinimumHeight(27);
            grid->addWidget(button, row, column);
            for (const auto &[name, handler] : handlers) {
                if (preset->Button == QLatin1String(name)) {
                    // The handler pointer is copied into the lambda because the list is local and
                    // gone by the time of a click.
                    connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
                    break;
                }
            }
        }
    }

    const std::pair<QPushButton *, Handler> buttons[] = {
        {SetTopBorderColor, &TForm1::SetTopBorderColorClick},
        {SetTopBorderColorText, &TForm1::SetTopBorderColorTextClick},
        {SetAreaBorderColorOuter, &TForm1::SetAreaBorderColorOuterClick},
        {Button2, &TForm1::Button2Click},
        {SetTextLine1, &TForm1::SetTextLine1Click},
        {SetTextLine2, &TForm1::SetTextLine2Click},
        {SetTextLine3, &TForm1::SetTextLine3Click},
        {SetFont, &TForm1::SetFontClick},
        {Button25, &TForm1::Button25Click},
        {BackgroundImage, &TForm1::BackgroundImageClick},
        {PreviewUseTheseSettings, &TForm1::PreviewUseTheseSettingsClick},
        {BitBtn1, &TForm1::PreviewUseTheseSettingsClick}};
    for (const auto &[button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, [this, handler = handler] { (this->*handler)(); });
    WidgetEvents::OnClick(Image131, [this] { BackgroundImageClick(); });

    // A float button's handler runs for the button that became checked.
    const std::pair<QRadioButton *, Handler> floats[] = {
        {RadioButtonFloatOff, &TForm1::RadioButtonFloatOffClick},
        {RadioButtonFloattop, &TForm1::RadioButtonFloattopClick},
        {RadioButtonFloatBottom, &TForm1::RadioButtonFloatBottomClick}};
    // toggled, unlike clicked, also fires when code checks a button, so ApplyThemeFloat sets off
    // these handlers as well.
    for (const auto &[radio, handler] : floats)
        connect(radio, &QRadioButton::toggled, this, [this, handler = handler](bool on) {
            if (on)
                (this->*handler)();
        });

    // The form owns the menu and the menu owns its action, so neither needs deleting by hand.
    PopupMenuApply = new QMenu(this);
    PopupMenuApply->setObjectName(QStringLiteral("PopupMenuApply"));
    Apply1 = PopupMenuApply->addAction(QStringLiteral("Apply"));
    Apply1->setObjectName(QStringLiteral("Apply1"));
    connect(Apply1, &QAction::triggered, this, [this] { PreviewUseTheseSettingsClick(); });
}
