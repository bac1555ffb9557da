#include "shell/TForm1.h"

#include "hosting/DefaultTheme.h"
#include "hosting/Workspace.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Program.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QUrl>

// The last stretch of the log-on: the workspace the seller starts from. Every
// step stands on its own; a failure in one does not stop the others.

void TForm1::SetUpLogonWorkspace()
{
    HelpPage = ProgramFolder() + QStringLiteral("help/help.html");

    // Both editors start from the blank document, whatever they held before.
    const QString blank = Workspace::BlankEditorDocument();
    const QString editorPage = DataFolder + QStringLiteral("/editor.html");
    const QString standardPage = DataFolder + QStringLiteral("/editorstandard.html");
    TextFile::SaveLines(editorPage, {blank});
    TextFile::SaveLines(standardPage, {blank});
    WebBrowserHtmlEditor->Navigate(QUrl::fromLocalFile(editorPage));
    WebBrowserHtmlEditor2->Navigate(QUrl::fromLocalFile(standardPage));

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
}
