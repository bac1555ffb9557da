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

} // namespace

void TForm1::BrowserWait(int ms)
{
    LocalWait::For(ProgramWaitMs(ms));
}

void TForm1::SetUpLogonWorkspace()
{
    HelpPage = ProgramFolder() + QStringLiteral("help/help.html");
    UploadList.Clear();

    const QString home = HostSettings::Value(QStringLiteral("ComparisonsHomeAddress"));
    if (!home.isEmpty())
        WebBrowserComparisons->Navigate(home);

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
    WebBrowserScrollbarExample->Navigate(QUrl::fromLocalFile(sample));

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

    ApplyThemeFloat(plan);
    ApplyThemeBackground(plan);
    ApplyThemePageOptions(plan);

    // Own flash file.
    LoadFlash1Edit->setText(plan.FlashFile);
    FlashFile_Height->setText(plan.FlashHeight);
    FlashFile_width->setText(plan.FlashWidth);
    if (!LoadFlash1Edit->text().isEmpty())
        FlashFileX->setText(QStringLiteral("X"));

    // Flash banner.
    AppliedLook.Banner = plan.Banner;
    CurrentLook.Banner = plan.Banner;
    ShowAppliedBanner();
}
