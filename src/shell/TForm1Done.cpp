/*
 * Saves the editors' contents to files in DataFolder, builds the listing page from them and brings
 * the design page to the front. The order matters: a page built before the saves would show the
 * previous texts. DoneStepReached is emitted as each named stage begins, and the stages share
 * ListingBuildComplete as the sign of a usable page.
 */
#include "shell/TForm1.h"

#include "platform/Dialogs.h"
#include "platform/TextFile.h"
#include "platform/WebBrowser.h"
#include "shell/Guarded.h"

#include <QFile>
#include <QWebEnginePage>

// "DONE": save the editors' documents, build the page, show the design page.

bool TForm1::SaveEditorDocumentForDone(WebBrowser *editor, const QString &file)
{
    // Starts as false, so a save cut short by an exception counts as not saved.
    bool saved = false;
    Guarded([&] { saved = SaveBrowserDocument(editor, file); });
    if (saved)
        return true;
    // After a failed save the editor is put back into design mode, so the seller can go on typing
    // and press the button again.
    Guarded([editor] {
        if (editor && !editor->url().isEmpty())
            editor->page()->runJavaScript(QStringLiteral("document.designMode = 'on';"));
    });
    return false;
}

void TForm1::BitBtnDONEClick()
{
    const ReentryGuard once(m_doneRunning);
    if (!once.Entered())
        return;
    HideAddItemHint();
    ButtonReturnToListing->show();
    PanelHidePreview->hide();
    PanelHidePreview->lower();
    ButtonSubmitarea->show();
    GroupBoxEditPresentation->show();
    if (ImageShowNavLeftBar->isHidden())
        ImageHideNavLeftBar->show();

    Q_EMIT DoneStepReached(QStringLiteral("CaptureMapPreview"));
    Guarded([this] { CaptureMapPreview(); });

    Q_EMIT DoneStepReached(QStringLiteral("SaveEditorDocuments"));
    // While a saved listing is being opened, "editoroutput.html" is the one the
    // opening wrote.
    // A description that could not be taken would leave the page built from
    // the previous one: say so, and keep the page from being published.
    bool descriptionTaken = true;
    if (ListingJustOpenedFlag != QLatin1String("yes") && QFile::exists(DataFolder + QStringLiteral("/editor.html")))
        descriptionTaken = SaveEditorDocumentForDone(WebBrowserHtmlEditor, DataFolder + QStringLiteral("/editoroutput.html"));
    if (!descriptionTaken)
        Dialogs::ShowMessage(QStringLiteral("The item description could not be taken from the editor - Please try again"));
    if (QFile::exists(DataFolder + QStringLiteral("/editorstandard.html")))
        SaveEditorDocumentForDone(WebBrowserHtmlEditor2, DataFolder + QStringLiteral("/editorstandardoutput.html"));
    // This copy outlives the listing: ReloadStandardInformation writes it back over
    // editorstandard.html when a new listing starts.
    SaveEditorDocumentForDone(WebBrowserHtmlEditor2, DataFolder + QStringLiteral("/editorstandarddescription.html"));
    Guarded([this] {
        TextFile::SaveLines(DataFolder + QStringLiteral("/htmldescriptionstandard.txt"),
                            TextFile::SplitLines(RichEdit2->toPlainText()));
    });

    Q_EMIT DoneStepReached(QStringLiteral("ApplyDefaultTheme"));
    Guarded([this] { ApplyDefaultThemeIfNoLook(); });

    Q_EMIT DoneStepReached(QStringLiteral("BuildListingPage"));
    Guarded([this] { BuildListingPage(); });
    // Cleared after the build, so that nothing the build sets can mark a page with an outdated
    // description as complete.
    if (!descriptionTaken)
        ListingBuildComplete = false;

    Q_EMIT DoneStepReached(QStringLiteral("ShowDesignPage"));
    ShowPage(PanelDesignSurveyPage1);
    Guarded([this] { PageControlItems->setCurrentIndex(0); });
    Guarded([this] { ResetAddMenuHighlight(); });
}
