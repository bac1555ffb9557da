#include "shell/TForm1.h"

#include "hosting/DefaultTheme.h"
#include "hosting/Workspace.h"
#include "platform/LocalWait.h"
#include "platform/HostSettings.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"

#include <QAbstractButton>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QUrl>

// The last stretch of the log-on: the workspace the seller starts from. Every
// step stands on its own; a failure in one does not stop the others.

namespace {

// Controls of pages that later steps fill may not stand yet; until they do,
// the step leaves them out.
template<class T>
T *Control(const QObject *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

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
    const QSignalBlocker quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(name, Qt::CaseInsensitive) == 0) {
            list->setCurrentRow(i);
            return;
        }
    }
}

QString WithoutPrefix(const QString &address, const QString &prefix)
{
    QString name = address;
    if (!prefix.isEmpty())
        name.remove(prefix, Qt::CaseInsensitive);
    return name;
}

} // namespace

void TForm1::BrowserWait(int ms)
{
    LocalWait::For(ProgramWaitMs(ms));
}

void TForm1::ShowFlashBannerPreview(const QString &)
{
}

void TForm1::SetUpLogonWorkspace()
{
    HelpPage = ProgramFolder() + QStringLiteral("help/help.html");
    UploadList.Clear();

    const QString home = HostSettings::Value(QStringLiteral("ComparisonsHomeAddress"));
    if (auto *comparisons = Control<WebBrowser>(this, "WebBrowserComparisons"); comparisons && !home.isEmpty())
        comparisons->Navigate(home);

    // Both editors start from the blank document, whatever they held before;
    // editor 1's toolbar comes back when its document has loaded.
    EditorPagesState = 0;
    for (const char *twin : {"EboldC", "EitalicC", "EunderlinedC", "EleftC", "EmiddleC", "ErightC", "EfontColorC",
                             "EfontbgcolorC", "EhyperlinkC", "EhrC", "EbulletsC", "EorderedC", "EimageC"}) {
        if (auto *picture = Control<QWidget>(this, twin))
            picture->setEnabled(false);
    }
    const QString blank = Workspace::BlankEditorDocument();
    const QString editorPage = DataFolder + QStringLiteral("/editor.html");
    const QString standardPage = DataFolder + QStringLiteral("/editorstandard.html");
    TextFile::SaveLines(editorPage, {blank});
    TextFile::SaveLines(standardPage, {blank});
    WebBrowserHtmlEditor->Navigate(QUrl::fromLocalFile(editorPage));
    WebBrowserHtmlEditor2->Navigate(QUrl::fromLocalFile(standardPage));
    EditorPagesState = 99;

    const QString sample = DataFolder + QStringLiteral("/ScrollbarExample.html");
    if (!QFileInfo::exists(sample))
        TextFile::SavePage(sample, Workspace::ScrollbarExampleLines());
    if (auto *example = Control<WebBrowser>(this, "WebBrowserScrollbarExample"))
        example->Navigate(QUrl::fromLocalFile(sample));

    if (AppliedLook.BorderColor.isEmpty())
        ApplyLogonDefaultTheme();

    ImageNew->hide();
    Imageopen->hide();
    Imagesaveas->hide();
    ImageSave->hide();
    ImageHelp->show();

    QFile::remove(DataFolder + QStringLiteral("/tempsettings.ini"));

    EditEbayChange->setText(EditEbay->text());
    EditEbayNEW->setText(EditEbay->text());
    EditEmailChange->setText(EditEmail->text());
    EditEmailNEW->setText(EditEmail->text());

    Imageloading->hide();
    ShowPage(PanelStep1);
}

void TForm1::ApplyLogonDefaultTheme()
{
    const DefaultTheme theme = DefaultTheme::Read(DataFolder + QStringLiteral("/theme.ini"));
    if (!theme.Present())
        return;
    const LogonThemePlan plan = LogonThemePlan::From(theme);

    // Floating effect.
    if (plan.FloatButton == LogonThemePlan::FloatChoice::Off) {
        Check(this, "RadioButtonFloatOff", true);
        AppliedLook.Floateffect.clear();
        CurrentLook.Floateffect.clear();
        AppliedLook.Float.clear();
    } else {
        if (!plan.Floateffect.isEmpty()) {
            AppliedLook.Floateffect = plan.Floateffect;
            CurrentLook.Floateffect = plan.Floateffect;
            SelectItem(ListBoxEffectsFloating,
                       WithoutPrefix(plan.Floateffect, WebRoot + QStringLiteral("Common/EFFECTS/")));
        }
        AppliedLook.Float = QStringLiteral("Y");
        if (plan.FloatButton == LogonThemePlan::FloatChoice::Top)
            Check(this, "RadioButtonFloattop", true);
        else if (plan.FloatButton == LogonThemePlan::FloatChoice::Bottom)
            Check(this, "RadioButtonFloatBottom", true);
    }

    // Background.
    EditBackgroundImage->setText(plan.BackgroundEdit);
    CurrentLook.BackgroundImage = AppliedLook.BackgroundImage = plan.BackgroundImage;
    CurrentLook.BackgroundFromWeb = AppliedLook.BackgroundFromWeb = plan.BackgroundFromWeb;

    // Page options and gallery view; checking a box runs its handler.
    const std::pair<const char *, bool> unchecks[] = {{"CheckBox1Ad", plan.UncheckF}, {"CheckBox3Ad", plan.UncheckQ},
                                                      {"CheckBox4Ad", plan.UncheckI}, {"CheckBox5ad", plan.UncheckS},
                                                      {"CheckBoxTitlebars", plan.UncheckT}};
    for (const auto &[name, uncheck] : unchecks) {
        if (uncheck)
            Check(this, name, false);
    }
    Check(this, "CheckBoxButtonWatch", plan.WatchButtons);
    if (!plan.GalleryViewButton.isEmpty())
        Check(this, plan.GalleryViewButton.toLatin1().constData(), true);

    // Own flash file.
    LoadFlash1Edit->setText(plan.FlashFile);
    FlashFile_Height->setText(plan.FlashHeight);
    FlashFile_width->setText(plan.FlashWidth);
    if (!LoadFlash1Edit->text().isEmpty())
        FlashFileX->setText(QStringLiteral("X"));

    // Flash banner.
    AppliedLook.Banner = plan.Banner;
    CurrentLook.Banner = plan.Banner;
    auto *bannerPanel = Control<QWidget>(this, "Panelflashbanner");
    if (plan.Banner.isEmpty()) {
        if (bannerPanel)
            bannerPanel->hide();
        return;
    }
    SelectItem(ListBoxFlash, WithoutPrefix(plan.Banner, WebRoot + QStringLiteral("Common/FLASH/")));
    if (auto *banner = Control<WebBrowser>(this, "WebBrowserFlashbanner"))
        banner->Navigate(plan.Banner);
    if (bannerPanel) {
        bannerPanel->show();
        bannerPanel->raise();
    }
    ShowFlashBannerPreview(plan.Banner);
    BrowserWait(100);
}
