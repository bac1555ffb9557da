/*
 * Saves the applied look, the page options and the block order as the default theme, and resets
 * them to built-in values. Saving gathers everything into one DefaultTheme, then writes the block
 * order to defaultlayout.dat and the theme to theme.ini, both in DataFolder. The reset erases the
 * saved section, fills both looks and the order list, and then refreshes the preview and applies
 * the settings through the main window's own handlers. The move buttons change the order list that
 * saving reads.
 */
#include "shell/TForm1.h"

#include "editors/LookEditing.h"
#include "hosting/DefaultTheme.h"
#include "platform/Dialogs.h"
#include "platform/IniFile.h"
#include "platform/RegularFile.h"
#include "platform/TextFile.h"
#include "shell/Guarded.h"
#include "shell/SavedListing.h"
#include "shell/WidgetEvents.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

// The default theme ("Set Default Theme", "Reset Default Theme") and the
// block order of the page-layout tab.

void TForm1::BitBtnGloabalSettingsOKClick()
{
    DefaultTheme theme;
    // The radio buttons count here only while the applied look has floating on; otherwise "no" is
    // stored whatever they show.
    if (AppliedLook.Float == QLatin1String("Y")) {
        if (RadioButtonFloattop->isChecked())
            theme.Float = QStringLiteral("top");
        else if (RadioButtonFloatBottom->isChecked())
            theme.Float = QStringLiteral("bottom");
        else if (RadioButtonFloatOff->isChecked())
            theme.Float = QStringLiteral("no");
        theme.Floateffect = AppliedLook.Floateffect;
    } else {
        theme.Float = QStringLiteral("no");
    }
    // An empty colour or face is stored as the one the page is built with:
    // a theme without BorderColor would read as no theme at all.
    LookSettings look = AppliedLook;
    // FillPreviewDefaults writes to all three of its arguments. It gets copies here, so saving a
    // theme changes neither AppliedLook nor PageFontSize; the values stored below come from the
    // filled copy.
    LookSettings unused;
    QString pageFontSize = PageFontSize;
    LookEditing::FillPreviewDefaults(look, unused, pageFontSize);
    theme.BorderColor = look.BorderColor;
    theme.BorderTextColor = look.BorderTextColor;
    theme.BorderColor2 = look.BorderColor2;
    theme.BorderColor2Inner = look.BorderColor2Inner;
    theme.TextLine1 = look.TextLine1;
    theme.TextLine2 = look.TextLine2;
    theme.TextLine3 = look.TextLine3;
    theme.FontWeb = look.FontWeb;
    theme.FontSize = look.FontSize;

    // Each box is paired with the theme field it controls. A cleared box stores "NO"; a ticked one
    // leaves the field as DefaultTheme set it up.
    const std::pair<QCheckBox *, QString DefaultTheme::*> options[] = {
        {CheckBox1Ad, &DefaultTheme::F},       {CheckBox3Ad, &DefaultTheme::Q},
        {CheckBox4Ad, &DefaultTheme::I},       {CheckBox5ad, &DefaultTheme::S},
        {CheckBoxTitlebars, &DefaultTheme::T}, {CheckBoxButtonWatch, &DefaultTheme::AWF}};
    for (const auto &[box, field] : options) {
        if (!box->isChecked())
            theme.*field = QStringLiteral("NO");
    }
    // The numbers in the button names do not follow the values: RadioButton5 is "Bottom" and
    // RadioButton4 is "Top". Keep each pair together when changing the table.
    const std::pair<QRadioButton *, const char *> views[] = {
        {RadioButton1v2, "Defaultv2"}, {RadioButton1, "Default"}, {RadioButton2, "Right"},
        {RadioButton3, "Left"},        {RadioButton5, "Bottom"},  {RadioButton4, "Top"}};
    for (const auto &[button, value] : views) {
        if (button->isChecked()) {
            theme.Value = QLatin1String(value);
            break;
        }
    }
    // One of the two background fields is filled. Anything but "True", an empty value included,
    // counts as a local picture and takes the path from the edit box.
    const bool fromWeb = AppliedLook.BackgroundFromWeb == QLatin1String("True");
    if (!fromWeb)
        theme.BG = EditBackgroundImage->text();
    else
        theme.BGWeb = AppliedLook.BackgroundImage;
    theme.DefaultLayout = QStringLiteral("yes");

    QStringList order;
    for (int i = 0; i < ListBoxDisplayItemsOrder->count(); ++i)
        order.append(ListBoxDisplayItemsOrder->item(i)->text());

    // Both files or neither: the old layout comes back when the theme fails.
    const QString layout = DataFolder + QStringLiteral("/defaultlayout.dat");
    // The old bytes must be read before SaveLines replaces the file, or there would be nothing to
    // put back.
    QByteArray oldLayout;
    const bool hadLayout = RegularFile::ReadAll(layout, oldLayout, TextFile::MaxReadBytes);
    bool set = TextFile::SaveLines(layout, order);
    // The theme is written only once the layout is saved, so a failed layout leaves theme.ini
    // untouched.
    if (set && !theme.Write(DataFolder + QStringLiteral("/theme.ini"))) {
        set = false;
        if (hadLayout)
            TextFile::SaveBytes(layout, oldLayout);
        else
            QFile::remove(layout);
    }
    Dialogs::ShowMessage(set ? QStringLiteral("Default theme set - This will be applied every time you use Tallowmere")
                             : QStringLiteral("Default theme not set - Please try again"));
}

void TForm1::BitBtn2Click()
{
    if (Dialogs::Question(QStringLiteral("Are you sure you want to reset to the default theme?")) != Dialogs::Yes)
        return;
    const QString themeIni = DataFolder + QStringLiteral("/theme.ini");
    if (QFileInfo::exists(themeIni)) {
        IniFile ini(themeIni);
        if (!ini.EraseSection(QStringLiteral("defaulttheme")))
            Dialogs::ShowMessage(QStringLiteral("Error"));
    }
    // Both looks get the same values, so the edited and the applied look agree on colours and font
    // after a reset.
    for (LookSettings *look : {&AppliedLook, &CurrentLook}) {
        look->BorderColor = QStringLiteral("cc0000");
        look->BorderTextColor = QStringLiteral("ffffff");
        look->BorderColor2 = QStringLiteral("dddddd");
        look->BorderColor2Inner = QStringLiteral("ffffff");
        look->TextLine1 = QStringLiteral("0000ff");
        look->TextLine2 = QStringLiteral("000000");
        look->TextLine3 = QStringLiteral("008000");
        look->FontWeb = QStringLiteral("Verdana");
        look->FontSize = QStringLiteral("-1");
    }
    PageFontSize = QStringLiteral("-1");
    // addItems appends, so without the clear every block would be listed twice.
    ListBoxDisplayItemsOrder->clear();
    ListBoxDisplayItemsOrder->addItems(SavedListing::DefaultBlockOrder());
    // The path is joined to WebRoot without a separator, so WebRoot has to end with a slash.
    CurrentLook.BackgroundImage = WebRoot + QStringLiteral("Common/BG/paper/paper.jpg");
    CurrentLook.BackgroundFromWeb = QStringLiteral("True");
    // These calls come last, when the look, the font size and the block order all hold their reset
    // values.
    RefreshSettingsPreview();
    PreviewUseTheseSettingsClick();
}

// Moving a block builds nothing: "APPLY" does.
void TForm1::ButtonmoveitemupClick()
{
    // The helper is shared with the image list; it does nothing for the top row or without a
    // selected row.
    Guarded([this] { MoveListItemUp(ListBoxDisplayItemsOrder); });
}

void TForm1::ButtonmoveitemdownClick()
{
    Guarded([this] { MoveListItemDown(ListBoxDisplayItemsOrder); });
}

// To be called once: a second call would connect the first two buttons again, and one click would
// save or ask twice.
void TForm1::WireDefaultTheme()
{
    connect(BitBtnGloabalSettingsOK, &QPushButton::clicked, this, [this] { BitBtnGloabalSettingsOKClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    WidgetEvents::OnClick(Buttonmoveitemup, [this] { ButtonmoveitemupClick(); });
    WidgetEvents::OnClick(Buttonmoveitemdown, [this] { ButtonmoveitemdownClick(); });
}
